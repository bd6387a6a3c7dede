// The main window: start-up state, parameter rules, strategy choice, opening tasks and the run command.
#include "MainWindow.h"
#include "ElidedLabel.h"
#include "ModalWindows.h"
#include "TempFolder.h"
#include "Widgets.h"

#include "DecisionSystem.h"
#include "GraphWindow.h"
#include "OptimalSearchWindow.h"
#include "RunDialog.h"
#include "SummaryWindow.h"
#include "TaskEditorWindow.h"
#include "TimeDiagramWindow.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMediaPlayer>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace mvs;

namespace {

// Puts a made-up folder before each name, so "A.dat" becomes "/data/tasks/A.dat". No such files
// have to exist, because opening only lists the paths and reads none; a test that needs a run to
// succeed must pass a real file such as Example.
QStringList Paths(const QStringList& Names) {
    QStringList paths;
    for (const QString& name : Names)
        paths << "/data/tasks/" + name;
    return paths;
}

// Swaps the window's file chooser for one that answers with Files, so the click opens no dialog.
// An empty list stands for a cancelled dialog. Files is captured by copy because the chooser stays
// in the window after this call and answers later clicks too.
void Open(MainWindow& Window, const QStringList& Files) {
    Window.ChooseTaskFiles = [Files] { return Files; };
    QTest::mouseClick(Child<QPushButton>(Window, "openButton"), Qt::LeftButton);
}

// Types Text as an input method would, so any script arrives as typed.
void Type(QWidget* Edit, const QString& Text) {
    // The whole text arrives in one event and replaces any selection, so callers select all first
    // when they want to replace the old text. sendEvent delivers at once, so the outcome can be
    // checked on the next line.
    QInputMethodEvent event;
    event.setCommitString(Text);
    QApplication::sendEvent(Edit, &event);
}

// Types Text key by key, as on a keyboard: the box completes what it can as each key arrives.
void Press(QWidget* Edit, const QString& Text) {
    for (const QChar c : Text)
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            // The edit inserts the text the event carries, so the key code may stay unknown and no
            // code has to be found for a Cyrillic letter.
            QKeyEvent key(type, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(Edit, &key);
        }
}

// A real task file from the examples folder built into the test, for tests whose run must read and
// model a task.
const QString Example = QStringLiteral(MVS_EXAMPLES "/F1.dat");

// Presses "Моделировать", lets Dialog look at the run dialog, presses "Да" and closes the time diagram.
void RunAndClose(MainWindow& Window, std::function<void(RunDialog*)> Dialog = {}) {
    // Clicking "modelButton" doesn't return until the modal windows are done, so the handler must
    // be set before the click. By the same rule the handler for the diagram is set inside, before
    // "okButton" is clicked. Both capture locals by reference, which holds only because they run
    // during the click.
    WhenModal([&](QWidget* dialog) {
        WhenModal([](QWidget* diagram) { diagram->close(); }, dialog);
        // The default is an empty function, and calling that would throw. The look comes before
        // the confirming click, while the dialog still shows what is about to be run.
        if (Dialog)
            Dialog(Window.runDialog());
        QTest::mouseClick(Child<QPushButton>(*Window.runDialog(), "okButton"), Qt::LeftButton);
    });
    QTest::mouseClick(Child<QPushButton>(Window, "modelButton"), Qt::LeftButton);
}

// Makes Folder the current one while it lives.
class TCurrentFolder {
  public:
    // Previous is filled in the initializer list, before the body changes the folder; taken any
    // later it would hold Folder itself.
    explicit TCurrentFolder(const QString& Folder) : Previous(QDir::currentPath()) {
        QDir::setCurrent(Folder);
    }
    // The current folder belongs to the whole process, so it must be put back on every way out,
    // including the early return of a failed QVERIFY.
    ~TCurrentFolder() { QDir::setCurrent(Previous); }

  private:
    QString Previous;
};

// Turns a start that blocks into a failure instead of a hang: after a minute it marks itself fired and keeps
// opening Fifo for writing, which releases a reader blocked opening it; a minute later it aborts the test.
class TWatchdog {
  public:
    // The thread starts in the body, when Path and FFired are already set up, since Watch reads
    // one and writes the other. It captures this, so the object has to stay where it was made.
    explicit TWatchdog(const QString& Fifo) : Path(QFile::encodeName(Fifo)) {
        Thread = std::jthread([this](std::stop_token Stop) { Watch(Stop); });
    }
    // Called from the test's thread while the watching thread may be setting the flag, hence the
    // atomic.
    bool Fired() const { return FFired; }

  private:
    // True when stopped before the time is over.
    static bool Stopped(std::stop_token Stop, std::chrono::milliseconds Time) {
        // Nobody notifies this condition and the predicate is constantly false, so the wait ends
        // either when Time is over or when a stop is requested. wait_for then returns false in
        // both cases, and stop_requested tells them apart. The "any" kind of condition variable is
        // needed because only it accepts a stop token.
        std::mutex mutex;
        std::condition_variable_any wake;
        std::unique_lock lock(mutex);
        return wake.wait_for(lock, Stop, Time, [] { return false; }) || Stop.stop_requested();
    }
    void Watch(std::stop_token Stop) {
        using namespace std::chrono_literals;
        // The usual way out: destroying the jthread requests a stop, which wakes this wait at
        // once, so a test that passes doesn't sit out the minute.
        if (Stopped(Stop, 1min))
            return;
        // Set before the first attempt to open, so that a start released by this thread finds the
        // flag already true when the test asks Fired.
        FFired = true;
        // 600 rounds with a pause of 100 ms make the second minute. Opening is repeated because
        // the reader may come to the FIFO late or more than once.
        for (int k = 0; k < 600; ++k) {
            // Without a reader waiting this fails at once and blocks nothing.
            const int fd = ::open(Path.constData(), O_WRONLY | O_NONBLOCK);
            // A descriptor means a reader was there. Opening the writing end lets its blocked open
            // return, and closing this end at once gives it end of file instead of a wait for
            // data.
            if (fd >= 0)
                ::close(fd);
            if (Stopped(Stop, 100ms))
                return;
        }
        // Reached when a minute of opening released nothing. The test's own thread is stuck then
        // and can report no failure, so the whole process is ended from here.
        qFatal("the main window is still blocked on the clip");
    }

    QByteArray Path;
    std::atomic<bool> FFired = false;
    std::jthread Thread; // last: stopped and joined before the rest goes
};

} // namespace

// QtTest calls each private slot as a test, with init before and cleanup after it, and once for
// each row where a slot of the same name ending in _data supplies rows. Tests drive the window
// through its widgets, found by object name, so renaming a widget breaks them. A QVERIFY inside a
// lambda leaves only the lambda, which is why most handlers store what they see and the comparison
// follows the click.
class MainWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        // A new window for each test and each row, so no count, strategy or opened task carries
        // over. It must really be on screen, because many checks use isVisible, which is false for
        // children of a hidden window.
        Window = new MainWindow;
        Window->show();
        QVERIFY(QTest::qWaitForWindowExposed(Window));
    }
    void cleanup() {
        // Runs after failed tests as well. The run dialog and the other windows are children of
        // this one and are deleted with it.
        delete Window;
        Window = nullptr;
    }

    void startUpOnlyParametersOpenAndExitAreUsable() {
        // These commands need opened tasks or a finished run. The object name goes into the
        // message because the failing line alone wouldn't tell which action of the loop it was.
        for (QAction* action :
             {Child<QAction>(*Window, "graphWindowAction"), Child<QAction>(*Window, "timeDiagramAction"),
              Child<QAction>(*Window, "diagAction"), Child<QAction>(*Window, "findAction")})
            QVERIFY2(!action->isEnabled(), qPrintable(action->objectName()));
        QVERIFY(!Child<QPushButton>(*Window, "modelButton")->isEnabled());
        QVERIFY(!Child<QCheckBox>(*Window, "prioritiesCheckBox")->isEnabled());
        QVERIFY(!Child<QCheckBox>(*Window, "prioritiesCheckBox")->isChecked());
        QVERIFY(Child<QPushButton>(*Window, "openButton")->isEnabled());
        QCOMPARE(Child<QPushButton>(*Window, "openButton")->toolTip(),
                 QString("Начните работу с нажатия этой кнопки"));
        QVERIFY(Child<QSpinBox>(*Window, "cpuSpinBox")->isEnabled() &&
                Child<QSpinBox>(*Window, "busSpinBox")->isEnabled());
        QVERIFY(Child<QComboBox>(*Window, "strategyComboBox")->isEnabled());
        // Before anything is opened the captions are greyed and the values beside them are empty;
        // opening tasks changes both together.
        for (QLabel* caption :
             {Child<QLabel>(*Window, "workingModeCaption"), Child<QLabel>(*Window, "countCaption"),
              Child<QLabel>(*Window, "tasksCaption")})
            QVERIFY(!caption->isEnabled());
        for (QLabel* value : {Child<QLabel>(*Window, "workingModeLabel"),
                              Child<QLabel>(*Window, "countLabel"), Child<QLabel>(*Window, "tasksLabel")})
            QVERIFY(value->text().isEmpty());
        QCOMPARE(Child<QSpinBox>(*Window, "cpuSpinBox")->value(), 1);
        QCOMPARE(Child<QSpinBox>(*Window, "busSpinBox")->value(), 1);
        QCOMPARE(Window->SelectedStrategy(), uint8_t(1));
        // QCOMPARE wants the same type on both sides, hence the uint8_t around the literals.
        QCOMPARE(Window->LoadedTaskCount(), uint8_t(0));
        QCOMPARE(Window->windowTitle(), QString("Моделирование МВС"));

        // The language menu reads the same in both languages; the one the windows speak is checked.
        QCOMPARE(Child<QMenu>(*Window, "languageMenu")->title(), QString("Язык / Language"));
        QCOMPARE(Child<QAction>(*Window, "russianAction")->text(), QString("Русский"));
        QCOMPARE(Child<QAction>(*Window, "englishAction")->text(), QString("English"));
        QVERIFY(Child<QAction>(*Window, "russianAction")->isChecked());
        QVERIFY(!Child<QAction>(*Window, "englishAction")->isChecked());
        // The editor makes tasks, so it needs none open.
        QVERIFY(Child<QAction>(*Window, "taskEditorAction")->isEnabled());
        QVERIFY(Child<QAction>(*Window, "exitAction")->isEnabled());

        // The other windows exist from the start, hidden, in the main window's keeping.
        QList<QWidget*> windows{Window->runDialog(),     Window->timeDiagramWindow(), Window->graphWindow(),
                                Window->summaryWindow(), Window->searchWindow(),      Window->editorWindow()};
        // A missing window has to end the test here, before the next lines use the pointer.
        for (QWidget* window : windows) {
            QVERIFY(window);
            QVERIFY(!window->isVisible());
            QCOMPARE(window->parentWidget(), Window);
        }
        // focusWidget gives the window's own focus child, so this holds even when the desktop
        // hasn't made the window active.
        QCOMPARE(Window->focusWidget(), Child<QPushButton>(*Window, "openButton"));
        // Without the clip in the current folder the still picture stands in, silently.
        QVERIFY(Child<QLabel>(*Window, "stillPicture")->isVisible());
        QVERIFY(!Child<QWidget>(*Window, "animation")->isVisible());
    }

    // The words in "made" are keys that the test below compares literally, so a new row needs a
    // branch there. "handed" and "plays" differ in one row: a task file is regular and small
    // enough to reach the player, which then finds no video in it.
    void clipPlaysOnlyFromARegularFileOfSaneSize_data() {
        // How the file named like the clip is made in the current folder.
        QTest::addColumn<QString>("made");
        QTest::addColumn<bool>("handed"); // to the player
        QTest::addColumn<bool>("plays");
        QTest::newRow("the program's clip") << "clip" << true << true;
        QTest::newRow("a link to the program's clip") << "link to clip" << true << true;
        QTest::newRow("a file that is no video") << "task" << true << false;
        QTest::newRow("a FIFO") << "fifo" << false << false;
        QTest::newRow("a link to a FIFO") << "link to fifo" << false << false;
        QTest::newRow("a link to a device") << "link to /dev/zero" << false << false;
        QTest::newRow("a file over 64 MiB") << "oversized" << false << false;
        QTest::newRow("a folder") << "folder" << false << false;
    }
    void clipPlaysOnlyFromARegularFileOfSaneSize() {
        QFETCH(QString, made);
        QFETCH(bool, handed);
        QFETCH(bool, plays);
        // The clip is found relative to the examples folder. Its name must be the same as that of
        // the file made in the temporary folder, since the window looks for the clip by name.
        const QString program = QStringLiteral(MVS_EXAMPLES "/../resources/мвс2.avi");
        TTempFolder dir;
        const QString clip = dir.filePath("мвс2.avi");
        const QString fifo = dir.filePath("fifo");
        // Made for every row: two rows use it as the clip or as the target of a link, and in the
        // others it gives the watchdog something harmless to open.
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        if (made == "clip")
            QVERIFY(QFile::copy(program, clip));
        else if (made == "link to clip")
            QVERIFY(QFile::link(program, clip));
        else if (made == "task")
            QVERIFY(QFile::copy(Example, clip));
        else if (made == "fifo")
            QVERIFY(QFile::rename(fifo, clip));
        else if (made == "link to fifo")
            QVERIFY(QFile::link(fifo, clip));
        else if (made == "link to /dev/zero")
            QVERIFY(QFile::link("/dev/zero", clip));
        else if (made == "oversized") {
            // 64 * 1024 * 1024 + 1 is 67108865 bytes, a single byte over the limit. resize sets
            // the length without the test writing that much data.
            QFile file(clip);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(64 * 1024 * 1024 + 1));
        } else
            QVERIFY(QDir(dir.path()).mkdir("мвс2.avi"));

        // Started before the window is created, so both construction and showing are covered. In
        // the "a FIFO" row the rename has moved the FIFO onto the clip's name, so the first path
        // no longer exists and clip is the one to open.
        TWatchdog watchdog(QFile::exists(fifo) ? fifo : clip);
        // A second window is needed, because the one from init was shown while another folder was
        // current.
        MainWindow form;
        {
            // The folder is changed only around show, so the rows that play rely on the clip being
            // looked for while the window is shown, neither in the constructor nor later.
            TCurrentFolder current(dir.path());
            form.show();
        }
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY2(!watchdog.Fired(), "the window's start waited on the clip");
        auto* player = form.findChild<QMediaPlayer*>();
        // No player at all and a player without a source both count as not handed over.
        QCOMPARE(player != nullptr && !player->source().isEmpty(), handed);
        if (plays) {
            // Loading and starting go on in the event loop, so the state is polled for a while and
            // not checked once.
            QTRY_COMPARE(player->playbackState(), QMediaPlayer::PlayingState);
            // The end counts as well as a full buffer, since a looping clip may be caught at
            // either.
            QTRY_VERIFY(player->mediaStatus() == QMediaPlayer::BufferedMedia ||
                        player->mediaStatus() == QMediaPlayer::EndOfMedia);
            QVERIFY(Child<QWidget>(form, "animation")->isVisible());
            QVERIFY(!Child<QLabel>(form, "stillPicture")->isVisible());
            QCOMPARE(player->loops(), int(QMediaPlayer::Infinite));
        } else {
            // Polled too: for the file that is no video, the player can report the failure only
            // after the window is up. For the other rows the still picture should be there
            // already.
            QTRY_VERIFY(Child<QLabel>(form, "stillPicture")->isVisible());
            QVERIFY(!Child<QWidget>(form, "animation")->isVisible());
        }
    }

    void everyControlHasASpokenName() {
        // With two tasks open, controls that are disabled at start-up, such as the priorities box,
        // are in use as well.
        Open(*Window, Paths({"A.dat", "B.dat"}));
        QToolBar* bar = Window->findChild<QToolBar*>();
        QList<QWidget*> controls;
        // Takes what a user can reach in this window. findChildren also goes down into the other
        // windows kept by this one, so the window is compared. Tool bar buttons are let in by
        // their parent, because they needn't take focus, and the tool bar itself is left out.
        for (QWidget* w : Window->findChildren<QWidget*>())
            if (w->isVisible() && w->window() == Window &&
                (w->focusPolicy() != Qt::NoFocus || (w->parent() == bar && qobject_cast<QToolButton*>(w))) &&
                !qobject_cast<QToolBar*>(w) && !qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
                controls << w;
        // The edit inside a spin box is spoken as the spin box.
        QVERIFY(controls.size() >= 8);
        for (QWidget* w : controls) {
            QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(w);
            QVERIFY(spoken);
            QVERIFY2(!spoken->text(QAccessible::Name).trimmed().isEmpty(),
                     qPrintable(w->objectName() + " " + w->metaObject()->className()));
        }
    }

    // In the first row "cpu 5" makes five the maximum, "bus 7" is cut to 5 and "up" can't go past
    // it. In the second, lowering the processors from 8 to 3 pulls the maximum under the six
    // buses, and the value follows down to 3.
    void busCountFollowsProcessorCount_data() {
        // Steps: "cpu N" and "bus N" set a count as typed, "up" steps the bus count up once.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("buses");
        QTest::newRow("five processors cap the buses at five") << QStringList{"cpu 5", "bus 7", "up"} << 5;
        QTest::newRow("8 to 3 with six buses gives three") << QStringList{"cpu 8", "bus 6", "cpu 3"} << 3;
        QTest::newRow("fifteen processors allow fifteen buses") << QStringList{"cpu 15", "bus 15"} << 15;
        QTest::newRow("twenty is the top") << QStringList{"cpu 25", "bus 25", "up"} << 20;
        QTest::newRow("at start-up the maximum is one") << QStringList{"bus 10", "up"} << 1;
        QTest::newRow("at start-up no zero buses") << QStringList{"bus 0"} << 1;
        QTest::newRow("two processors no zero buses") << QStringList{"cpu 2", "bus 0"} << 1;
        // Zero buses depend on the way taken, not just on the processor count: at start-up one
        // processor has a minimum of one bus, but after a change from 2 back to 1 zero is
        // accepted. The next row goes up to 2 again, which restores the minimum and lifts the
        // value from 0 to 1.
        QTest::newRow("after 2 to 1 zero buses") << QStringList{"cpu 2", "cpu 1", "bus 0"} << 0;
        QTest::newRow("back to 2 lifts zero buses to one")
            << QStringList{"cpu 2", "cpu 1", "bus 0", "cpu 2"} << 1;
        QTest::newRow("raising keeps the bus count") << QStringList{"cpu 6", "bus 4", "cpu 9"} << 4;
    }
    void busCountFollowsProcessorCount() {
        QFETCH(QStringList, steps);
        QFETCH(int, buses);
        for (const QString& step : steps) {
            // "up" is a single word, so words[1] may be read only in the branches for "cpu" and
            // "bus".
            const QStringList words = step.split(' ');
            if (words[0] == "cpu")
                Child<QSpinBox>(*Window, "cpuSpinBox")->setValue(words[1].toInt());
            else if (words[0] == "bus")
                Child<QSpinBox>(*Window, "busSpinBox")->setValue(words[1].toInt());
            else
                QTest::keyClick(Child<QSpinBox>(*Window, "busSpinBox"), Qt::Key_Up);
        }
        QCOMPARE(Child<QSpinBox>(*Window, "busSpinBox")->value(), buses);
        // The spin box and the configuration used for modelling are checked apart, so that one
        // can't lag behind the other unnoticed.
        QCOMPARE(Window->Configuration().BusCount, buses);
        QVERIFY(Child<QSpinBox>(*Window, "busSpinBox")->maximum() ==
                Child<QSpinBox>(*Window, "cpuSpinBox")->value());
    }

    // Each item runs the strategy it names, and the four items name the four strategies.
    void eachStrategyItemRunsItsStrategy() {
        // A real file, because every item is followed by a complete run.
        Open(*Window, {Example});
        QComboBox* strategies = Child<QComboBox>(*Window, "strategyComboBox");
        QCOMPARE(strategies->count(), StrategyCount);
        QSet<int> run;
        for (int item = 0; item < strategies->count(); ++item) {
            // From another item, so that choosing this one is a change.
            strategies->setCurrentIndex(item == 0 ? 1 : 0);
            // Position and strategy number are not the same thing: other tests here show item 1 as
            // strategy 0, while items 2 and 3 have their own numbers. So the loop compares texts
            // and never the item with the strategy.
            strategies->setCurrentIndex(item);
            QString confirmed;
            RunAndClose(*Window, [&](RunDialog* Dialog) {
                confirmed = Child<QLabel>(*Dialog, "strategyLabel")->text();
            });
            // Without a finished run LastRun is null, and the next line would dereference it.
            QVERIFY(Window->LastRun());
            const uint8_t strategy = Window->LastRun()->Strategy();
            QCOMPARE(Window->SelectedStrategy(), strategy);
            // The number that was run is turned back into its text and must match the item, and so
            // must the text the run dialog showed before confirmation.
            QCOMPARE(QString::fromStdString(StrategyText(strategy)), strategies->itemText(item));
            QCOMPARE(confirmed, strategies->itemText(item));
            run.insert(strategy);
        }
        // The set drops duplicates, so two items running the same strategy would leave it one
        // short.
        QCOMPARE(run.size(), StrategyCount);
    }

    // Each command is in its menu and on the tool bar as one action, so both follow its state, its button
    // is spoken by its hint, and it opens its window.
    void eachCommandOpensItsWindow_data() {
        // "action" and "window" are object names, "menu" is a menu's title, and "spoken" serves as
        // both the hint and the accessible name of the tool bar button.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("spoken");
        QTest::addColumn<QString>("window");
        QTest::newRow("graph") << "graphWindowAction"
                               << "Граф"
                               << "Изображение графа"
                               << "graphWindow";
        QTest::newRow("time diagram") << "timeDiagramAction"
                                      << "Граф"
                                      << "Временная диаграмма выполнения"
                                      << "timeDiagramWindow";
        QTest::newRow("task editor") << "taskEditorAction"
                                     << "Граф"
                                     << "Редактор задачи"
                                     << "editorWindow";
        QTest::newRow("summary") << "diagAction"
                                 << "Оптимизация"
                                 << "Общая диаграмма"
                                 << "summaryWindow";
        QTest::newRow("search") << "findAction"
                                << "Оптимизация"
                                << "Выбор оптимальных параметров"
                                << "searchWindow";
        QTest::newRow("comparison") << "compareAction"
                                    << "Оптимизация"
                                    << "Сравнение стратегий"
                                    << "comparisonWindow";
    }
    void eachCommandOpensItsWindow() {
        QFETCH(QString, action);
        QFETCH(QString, menu);
        QFETCH(QString, spoken);
        QFETCH(QString, window);
        QAction* command = Child<QAction>(*Window, action);
        QStringList holders;
        // Collects the titles of all menus that hold the action. Comparing with a list of one
        // fails both when the command is missing and when it sits in a second menu.
        for (const QMenu* shown : Window->menuBar()->findChildren<QMenu*>())
            if (shown->actions().contains(command))
                holders << shown->title();
        QCOMPARE(holders, QStringList{menu});
        QToolBar* bar = Child<QToolBar>(*Window, "toolBar");
        QVERIFY(bar->actions().contains(command));
        QCOMPARE(bar->widgetForAction(command)->accessibleName(), spoken);
        QCOMPARE(bar->widgetForAction(command)->toolTip(), spoken);

        // Done for every row, since the time diagram command is enabled only after a confirmed
        // run.
        Open(*Window, {Example});
        RunAndClose(*Window);
        QVERIFY(command->isEnabled());
        QString opened;
        // The editor is not modal: trigger returns while it is open, so it is looked at and hidden
        // directly. The other windows hold trigger until they close, so their handler has to be
        // set first.
        if (window == "editorWindow") {
            command->trigger();
            QVERIFY(Window->editorWindow()->isVisible());
            opened = Window->editorWindow()->objectName();
            Window->editorWindow()->hide();
        } else {
            WhenModal([&](QWidget* modal) {
                opened = modal->objectName();
                modal->close();
            });
            command->trigger();
        }
        // If nothing opened, the name is still empty and the comparison fails.
        QCOMPARE(opened, window);
    }

    void exitClosesTheWindow() {
        QAction* exit = Child<QAction>(*Window, "exitAction");
        QCOMPARE(exit->text(), QString("Выход"));
        QVERIFY(Child<QMenu>(*Window, "graphMenu")->actions().contains(exit));
        // cleanup still deletes the window after this, so closing must hide it and not delete it.
        exit->trigger();
        QVERIFY(!Window->isVisible());
    }

    void typedStrategyTextKeepsTheNumber() {
        Child<QComboBox>(*Window, "strategyComboBox")->setCurrentIndex(2);
        QCOMPARE(Window->SelectedStrategy(), uint8_t(2));
        QLineEdit* edit = Child<QComboBox>(*Window, "strategyComboBox")->lineEdit();
        edit->selectAll();
        Type(edit, "Своя стратегия");
        QTest::keyClick(edit, Qt::Key_Return);
        // Text that matches no item leaves the last chosen number alone and stays in the edit as
        // typed.
        QCOMPARE(Window->SelectedStrategy(), uint8_t(2));
        QCOMPARE(edit->text(), QString("Своя стратегия"));
        QCOMPARE(Child<QComboBox>(*Window, "strategyComboBox")->count(), 4); // typing adds no item
        // Single blanks are not the item's text.
        edit->selectAll();
        Type(edit, "С минимальным временем выполнения");
        QCOMPARE(Window->SelectedStrategy(), uint8_t(2));
        // Typing an item's whole text chooses it.
        edit->selectAll();
        Type(edit, "С  минимальным  временем  выполнения");
        QCOMPARE(Window->SelectedStrategy(), uint8_t(0));
        // So does a beginning the box completes to an item's whole text; typing on past it keeps that.
        Child<QComboBox>(*Window, "strategyComboBox")->setCurrentIndex(2);
        // The edit gets real keyboard focus only in an active window, so activation is waited for
        // before setFocus.
        Window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Window));
        edit->setFocus();
        edit->selectAll();
        Press(edit, "По");
        QCOMPARE(edit->text(), QString("По принадлежности  к  критическому  пути"));
        QCOMPARE(Window->SelectedStrategy(), uint8_t(3));
        // The completed part of the text is selected, so the next key replaces it: "По" stays, the
        // rest goes and "!" takes its place.
        Press(edit, "!");
        QCOMPARE(edit->text(), QString("По!"));
        QCOMPARE(Window->SelectedStrategy(), uint8_t(3));
        // The box's index is still the one set before typing, though strategy 3 is selected. The
        // index therefore can't stand in for SelectedStrategy once text has been typed.
        QCOMPARE(Child<QComboBox>(*Window, "strategyComboBox")->currentIndex(), 2);
    }

    void openingSetsModeCountAndTaskText_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("priorities");
        QTest::newRow("one file") << QStringList{"F1.dat"} << "Однозадачный" << 1 << "  F1.dat" << false;
        QTest::newRow("three files") << QStringList{"A.dat", "B.dat", "C.dat"} << "Многозадачный" << 3
                                     << "  A.dat ,  B.dat ,  C.dat" << true;
        // Two more files than can be loaded: the count and the text stop at the eighth name.
        QStringList ten;
        for (int i = 1; i <= 10; ++i)
            ten << QString("T%1.dat").arg(i);
        QTest::newRow("ten files use eight")
            << ten << "Многозадачный" << 8
            << "  T1.dat ,  T2.dat ,  T3.dat ,  T4.dat ,  T5.dat ,  T6.dat ,  T7.dat ,  T8.dat" << true;
    }
    void openingSetsModeCountAndTaskText() {
        QFETCH(QStringList, names);
        QFETCH(QString, mode);
        QFETCH(int, count);
        QFETCH(QString, text);
        QFETCH(bool, priorities);
        Open(*Window, Paths(names));
        QCOMPARE(Child<QLabel>(*Window, "workingModeLabel")->text(), mode);
        QCOMPARE(Child<QLabel>(*Window, "countLabel")->text(), QString::number(count));
        QCOMPARE(Child<QLabel>(*Window, "tasksLabel")->text(), text);
        QCOMPARE(int(Window->LoadedTaskCount()), count);
        // Every chosen file is listed, in the dialog's order, none read yet.
        QStringList listed;
        // The list is longer than the count in the last row: all ten paths are kept here while
        // LoadedTaskCount is 8. A node count of 0 shows that no file was read, which is what lets
        // invented paths work.
        for (const TTask& task : Window->ListedTasks().Tasks) {
            listed << QString::fromStdString(task.Source);
            QCOMPARE(task.Graph.NodeCount, 0);
        }
        QCOMPARE(listed, Paths(names));
        QCOMPARE(Child<QCheckBox>(*Window, "prioritiesCheckBox")->isEnabled(), priorities);
        QVERIFY(!Child<QCheckBox>(*Window, "prioritiesCheckBox")->isChecked());
        QVERIFY(Child<QPushButton>(*Window, "modelButton")->isEnabled());
        for (QAction* action : {Child<QAction>(*Window, "graphWindowAction"),
                                Child<QAction>(*Window, "diagAction"), Child<QAction>(*Window, "findAction")})
            QVERIFY(action->isEnabled());
        // Opening tasks alone gives no results to draw, so this command waits for a run.
        QVERIFY(!Child<QAction>(*Window, "timeDiagramAction")->isEnabled());
        for (QLabel* caption :
             {Child<QLabel>(*Window, "workingModeCaption"), Child<QLabel>(*Window, "countCaption"),
              Child<QLabel>(*Window, "tasksCaption")})
            QVERIFY(caption->isEnabled());
        QCOMPARE(Child<QPushButton>(*Window, "openButton")->toolTip(), QString("Открытие задач"));
    }

    void longTaskListsAreWholeAndGiveWayInTheMiddle() {
        // Each name has 24 characters, so the whole text comes to 2 + 8 * 24 + 7 * 4 = 222, far
        // more than the label can show.
        QStringList names;
        for (int i = 1; i <= 8; ++i)
            names << QString("Длинное_имя_задачи_%1.dat").arg(i);
        Open(*Window, Paths(names));
        const QString whole = "  " + names.join(" ,  ");
        // text() must keep the full list although the label paints a shortened one, and only the
        // derived class can tell what is shown, hence the cast.
        const auto* label = dynamic_cast<ElidedLabel*>(Child<QLabel>(*Window, "tasksLabel"));
        QVERIFY(label);
        QCOMPARE(label->text(), whole);
        QCOMPARE(label->toolTip(), whole);
        // simplified trims the ends and turns runs of blanks into one, so the spoken list lacks
        // the padding of the visible one.
        QCOMPARE(label->accessibleName(), "Задачи: " + whole.simplified());
        // Four lines hold about three names: the first and the last are seen, "…" between them.
        const QString shown = label->ShownText();
        QVERIFY2(shown.startsWith("  Длинное_имя_задачи_1.dat") && shown.endsWith("Длинное_имя_задачи_8.dat"),
                 qPrintable(shown));
        QVERIFY2(shown.contains(QChar(0x2026)) && shown.size() < whole.size(), qPrintable(shown));
        QVERIFY2(shown.size() > 60, qPrintable(shown)); // the box is used, not left nearly empty
        // A short list is shown as it is.
        Open(*Window, Paths({"A.dat", "B.dat"}));
        QCOMPARE(label->ShownText(), QString("  A.dat ,  B.dat"));
    }

    void cancelledOpeningResetsButKeepsTheTimeDiagram() {
        Open(*Window, Paths({"A.dat", "B.dat"}));
        Child<QCheckBox>(*Window, "prioritiesCheckBox")->setChecked(true);
        Child<QAction>(*Window, "timeDiagramAction")->setEnabled(true); // as after a confirmed run
        // An empty answer from the chooser, which the window takes as a cancelled dialog.
        Open(*Window, {});
        for (QLabel* value : {Child<QLabel>(*Window, "workingModeLabel"),
                              Child<QLabel>(*Window, "countLabel"), Child<QLabel>(*Window, "tasksLabel")})
            QVERIFY(value->text().isEmpty());
        for (QLabel* caption :
             {Child<QLabel>(*Window, "workingModeCaption"), Child<QLabel>(*Window, "countCaption"),
              Child<QLabel>(*Window, "tasksCaption")})
            QVERIFY(!caption->isEnabled());
        for (QAction* action : {Child<QAction>(*Window, "graphWindowAction"),
                                Child<QAction>(*Window, "diagAction"), Child<QAction>(*Window, "findAction")})
            QVERIFY(!action->isEnabled());
        QVERIFY(!Child<QPushButton>(*Window, "modelButton")->isEnabled());
        QVERIFY(!Child<QCheckBox>(*Window, "prioritiesCheckBox")->isEnabled());
        QVERIFY(!Child<QCheckBox>(*Window, "prioritiesCheckBox")->isChecked());
        QCOMPARE(Window->LoadedTaskCount(), uint8_t(0));
        // The reset leaves the last run's diagram within reach. Cancelling the run dialog is
        // different and disables this command.
        QVERIFY(Child<QAction>(*Window, "timeDiagramAction")->isEnabled());
    }

    void prioritiesCheckSurvivesOnlyMultiTaskOpenings() {
        Open(*Window, Paths({"A.dat", "B.dat"}));
        Child<QCheckBox>(*Window, "prioritiesCheckBox")->setChecked(true);
        // From two tasks to three the check stays. A single task clears it, and going back to two
        // enables the box but doesn't bring the check back.
        Open(*Window, Paths({"A.dat", "B.dat", "C.dat"}));
        QVERIFY(Child<QCheckBox>(*Window, "prioritiesCheckBox")->isEnabled() &&
                Child<QCheckBox>(*Window, "prioritiesCheckBox")->isChecked());
        Open(*Window, Paths({"A.dat"}));
        QVERIFY(!Child<QCheckBox>(*Window, "prioritiesCheckBox")->isEnabled() &&
                !Child<QCheckBox>(*Window, "prioritiesCheckBox")->isChecked());
        Open(*Window, Paths({"A.dat", "B.dat"}));
        QVERIFY(Child<QCheckBox>(*Window, "prioritiesCheckBox")->isEnabled() &&
                !Child<QCheckBox>(*Window, "prioritiesCheckBox")->isChecked());
    }

    void fileDialogStartsInExamplesThenWhereFilesWereChosen() {
        // The only test that goes through the real file dialog, so Open must not be used before it
        // here. The files have to exist for the dialog to accept them, but may be empty, as
        // opening reads nothing.
        TTempFolder dir;
        for (const char* name : {"a.dat", "b.dat"}) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // With an empty folder the next line would look for "/F1.dat" at the root and mislead.
        QVERIFY(!Window->OpenDialogFolder().isEmpty());
        QVERIFY(QFile::exists(Window->OpenDialogFolder() + "/F1.dat"));
        QString startedIn, filter, defaultName;
        bool multi = false;
        WhenModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            QVERIFY(dialog);
            startedIn = dialog->directory().absolutePath();
            filter = dialog->nameFilters().join('|');
            multi = dialog->fileMode() == QFileDialog::ExistingFiles;
            // If the edit isn't found, defaultName stays empty and the comparison after the click
            // fails.
            if (auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit"))
                defaultName = edit->text();
            dialog->setDirectory(dir.path());
            // Several names are given in quotes, the way the dialog writes a multiple choice in
            // its own edit.
            dialog->selectFile("\"a.dat\" \"b.dat\"");
            // accept is protected in QFileDialog, so it is invoked by name through the
            // meta-object.
            QMetaObject::invokeMethod(dialog, "accept");
        });
        QTest::mouseClick(Child<QPushButton>(*Window, "openButton"), Qt::LeftButton);
        QCOMPARE(startedIn, ExamplesFolder());
        QCOMPARE(filter, QString("Файлы задач (*.dat *.dot *.gv)"));
        QCOMPARE(defaultName, QString("F1.dat"));
        QVERIFY(multi);
        QCOMPARE(Window->LoadedTaskCount(), uint8_t(2));
        QCOMPARE(Child<QLabel>(*Window, "workingModeLabel")->text(), QString("Многозадачный"));

        // The second dialog must start where the files were chosen, and rejecting it empties the
        // task list as any cancelled opening does.
        WhenModal([&](QWidget* modal) {
            startedIn = qobject_cast<QFileDialog*>(modal)->directory().absolutePath();
            qobject_cast<QFileDialog*>(modal)->reject();
        });
        QTest::mouseClick(Child<QPushButton>(*Window, "openButton"), Qt::LeftButton);
        QCOMPARE(startedIn, QDir(dir.path()).absolutePath());
        QCOMPARE(Window->LoadedTaskCount(), uint8_t(0));
    }

    void cancelledRunDiscardsTheLastResults() {
        Open(*Window, {Example});
        // Enabled by hand as if a run had been shown, so that the check at the end sees it being
        // turned off.
        Child<QAction>(*Window, "timeDiagramAction")->setEnabled(true);
        bool sawDialog = false;
        WhenModal([&](QWidget* modal) {
            sawDialog = modal == Window->runDialog();
            QTest::mouseClick(Child<QPushButton>(*Window->runDialog(), "cancelButton"), Qt::LeftButton);
        });
        QTest::mouseClick(Child<QPushButton>(*Window, "modelButton"), Qt::LeftButton);
        QVERIFY(sawDialog);
        QVERIFY(!Child<QAction>(*Window, "timeDiagramAction")->isEnabled());
        QVERIFY(!Window->LastRun());
    }

    void confirmedRunShowsTheTimeDiagram() {
        // The same file twice counts as two tasks; repeated paths are not merged.
        Open(*Window, {Example, Example});
        // Processors come before buses, because the bus maximum follows the processor count: at
        // start-up it is 1, and a bus count of 2 set first would be cut to 1.
        Child<QSpinBox>(*Window, "cpuSpinBox")->setValue(3);
        Child<QSpinBox>(*Window, "busSpinBox")->setValue(2);
        Child<QComboBox>(*Window, "strategyComboBox")->setCurrentIndex(3);
        bool sawDiagram = false;
        WhenModal([&](QWidget* dialog) {
            WhenModal(
                [&](QWidget* diagram) {
                    sawDiagram = diagram == Window->timeDiagramWindow();
                    // Checked while the diagram is still open: the command must be enabled by the
                    // time the results are shown, not after they are closed.
                    QVERIFY(Child<QAction>(*Window, "timeDiagramAction")->isEnabled());
                    diagram->close();
                },
                dialog);
            QTest::mouseClick(Child<QPushButton>(*Window->runDialog(), "okButton"), Qt::LeftButton);
        });
        QTest::mouseClick(Child<QPushButton>(*Window, "modelButton"), Qt::LeftButton);
        QVERIFY(sawDiagram);
        QVERIFY(Child<QAction>(*Window, "timeDiagramAction")->isEnabled());
        // The window keeps this object, so the test only reads it and must not delete it.
        const TDecisionSystem* run = Window->LastRun();
        QVERIFY(run);
        QCOMPARE(int(run->CPUCount()), 3);
        QCOMPARE(int(run->BusCount()), 2);
        QCOMPARE(int(run->TaskCount()), 2);
        QCOMPARE(int(run->Strategy()), 3);
        QVERIFY(run->TotalTime() > 0);
        // The tables are those of this run.
        QCOMPARE(Window->LastRunTables().TotalTime, int(run->TotalTime()));
        QCOMPARE(Window->LastRunTables().CPUCount, 3);
    }

    void failedRunReportsOnceAndDisablesTheTimeDiagram() {
        TTempFolder dir;
        // The path is listed without complaint although no such file was ever made; the failure
        // comes only when the run has to read it.
        Open(*Window, {dir.filePath("deleted.dat")});
        QString message;
        WhenModal([&](QWidget* dialog) {
            WhenModal(
                [&](QWidget* box) {
                    // The box is closed whatever it turns out to be, since an open modal window
                    // would hold the click for good. A box of another kind leaves message empty
                    // and fails the comparison.
                    if (auto* messageBox = qobject_cast<QMessageBox*>(box))
                        message = messageBox->text();
                    box->close();
                },
                dialog);
            QTest::mouseClick(Child<QPushButton>(*Window->runDialog(), "okButton"), Qt::LeftButton);
        });
        QTest::mouseClick(Child<QPushButton>(*Window, "modelButton"), Qt::LeftButton);
        QCOMPARE(message, QString(" Ошибка при создании МВС.\n\rПопробуйте изменить набор задач."));
        QVERIFY(!Child<QAction>(*Window, "timeDiagramAction")->isEnabled());
        // The tasks stay open after the failure, so another run can be tried at once.
        QVERIFY(Child<QPushButton>(*Window, "modelButton")->isEnabled());
        QVERIFY(!Window->LastRun());
    }

    void runDialogIsPreparedFromTheMainWindow() {
        Open(*Window, Paths({"A.dat", "B.dat", "C.dat"}));
        Child<QCheckBox>(*Window, "prioritiesCheckBox")->setChecked(true);
        Child<QSpinBox>(*Window, "cpuSpinBox")->setValue(4);
        Child<QSpinBox>(*Window, "busSpinBox")->setValue(3);
        Child<QComboBox>(*Window, "strategyComboBox")->setCurrentIndex(1);
        RunDialog* dialog = Window->runDialog();
        QStringList shown;
        int width = 0;
        // Everything is read while the dialog is open, because isVisible would be false for all
        // its labels once it is closed.
        WhenModal([&](QWidget*) {
            width = dialog->width();
            shown << Child<QLabel>(*dialog, "cpuLabel")->text() << Child<QLabel>(*dialog, "busLabel")->text()
                  << Child<QLabel>(*dialog, "strategyLabel")->text()
                  << Child<QLabel>(*dialog, "tasksLabel")->text()
                  << Child<QLabel>(*dialog, "workingModeLabel")->text();
            // The dialog has a name label for each possible task, and only those in use are
            // visible: three here, which makes eight texts with the five above.
            for (int k = 1; k <= MaxTasks; ++k)
                if (Child<QLabel>(*dialog, QString("priorityName%1").arg(k))->isVisible())
                    shown << Child<QLabel>(*dialog, QString("priorityName%1").arg(k))->text();
            // Rejected and never confirmed, as the invented paths couldn't be read by a run.
            dialog->reject();
        });
        QTest::mouseClick(Child<QPushButton>(*Window, "modelButton"), Qt::LeftButton);
        // The wide form of the dialog is expected here, with several tasks open and priorities
        // checked.
        QCOMPARE(width, RunDialog::WideWidth);
        QCOMPARE(shown,
                 (QStringList{"4", "3", "С  минимальным  временем  выполнения", "  A.dat ,  B.dat ,  C.dat",
                              "Многозадачный", "A.dat", "B.dat", "C.dat"}));
    }

  private:
    // Made by init and deleted by cleanup, so it is valid only inside a test.
    MainWindow* Window = nullptr;
};

// Supplies main with an application object and runs the slots. The moc file is included below
// because the class with Q_OBJECT is declared in this source and not in a header.
QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
