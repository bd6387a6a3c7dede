// The main window: start-up state, parameter rules, strategy choice, opening tasks and the run command.
#include "MainUnit.h"
#include "ModalWindows.h"

#include "DecisionSystem.h"
#include "DiagUnit.h"
#include "DrawGrafUnit.h"
#include "ModelDialog.h"
#include "OptimUnit.h"
#include "TimeDiagramFormUnit.h"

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
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <functional>

namespace {

// Nothing creates these files. Opening works from the names alone, so such paths do for tests that
// stop before a run reads the tasks.
QStringList Paths(const QStringList& Names) {
    QStringList paths;
    for (const QString& name : Names)
        paths << "/data/tasks/" + name;
    return paths;
}

// Replaces the file dialog with a fixed answer; an empty list stands for a cancelled dialog. The
// hook stays in the form until the next call, and a new form for every test keeps it from reaching
// the next one.
void Open(TMainForm& Form, const QStringList& Files) {
    Form.ChooseTaskFiles = [Files] { return Files; };
    QTest::mouseClick(Form.OpenBitBtn, Qt::LeftButton);
}

// Types Text as an input method would, so any script arrives as typed.
void Type(QWidget* Edit, const QString& Text) {
    // A commit string replaces the selection or goes in at the cursor, so callers that want to
    // replace the whole text select it first. sendEvent delivers at once, and the result can be
    // checked on the next line.
    QInputMethodEvent event;
    event.setCommitString(Text);
    QApplication::sendEvent(Edit, &event);
}

// A real task file, for the tests whose run has to read its tasks.
const QString Example = QStringLiteral(MVS_EXAMPLES "/F1.dat");

} // namespace

// Each test drives a newly built main window through its public widgets and compares the widgets,
// the getters and, after a run, the global CurrentSystem. Modal windows block the click that opens
// them, so a test hands its answer to WhenModal before clicking and checks what the answer
// recorded after the click returns.
class MainUnitTest : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        // CurrentSystem is global and outlives the form. Without the reset, the system of an
        // earlier run would still be there for a test that expects none.
        CurrentSystem.reset();
        Form = new TMainForm;
        Form->show();
        // Visibility, focus and simulated clicks depend on the window really being on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(Form));
    }
    void cleanup() {
        // The other windows are children of the form, so this deletes them as well.
        delete Form;
        Form = nullptr;
    }

    void startUpOnlyParametersOpenAndExitAreUsable() {
        for (QAction* action :
             {Form->DrawFormAction, Form->TimeDiagramAction, Form->DiagAction, Form->FindAction})
            QVERIFY2(!action->isEnabled(), qPrintable(action->objectName()));
        QVERIFY(!Form->ModelButton->isEnabled());
        QVERIFY(!Form->CheckBox1->isEnabled());
        QVERIFY(!Form->CheckBox1->isChecked());
        QVERIFY(Form->OpenBitBtn->isEnabled());
        QCOMPARE(Form->OpenBitBtn->toolTip(), QString("Начните работу с нажатия этой кнопки"));
        QVERIFY(Form->CPUSpinEdit->isEnabled() && Form->BusSpinEdit->isEnabled());
        QVERIFY(Form->StrategyComboBox->isEnabled());
        for (QLabel* caption : {Form->Label4, Form->Label5, Form->Label6})
            QVERIFY(!caption->isEnabled());
        for (QLabel* value : {Form->WorkingModeLabel, Form->CountLabel, Form->TasksLabel})
            QVERIFY(value->text().isEmpty());
        QCOMPARE(Form->CPUSpinEdit->value(), 1);
        QCOMPARE(Form->BusSpinEdit->value(), 1);
        // The first item of the list stands for strategy 1, not 0: the numbers do not follow the
        // order of the items.
        QCOMPARE(Form->SelectedStrategy(), uint8_t(1));
        QCOMPARE(Form->LoadedTaskCount(), uint8_t(0));
        QCOMPARE(Form->windowTitle(), QString("Моделирование МВС"));

        // Menu items and tool buttons share one action each, so they follow its state together.
        QMenuBar* menu = Form->menuBar();
        QList<QAction*> menus = menu->actions();
        QCOMPARE(menus.size(), 2);
        QCOMPARE(menus[0]->text(), QString("Граф"));
        QCOMPARE(menus[1]->text(), QString("Оптимизация"));
        QList<QAction*> graf = menus[0]->menu()->actions();
        // Two actions, a separator and the exit item. The separator counts as an action, so the
        // exit has index 3.
        QCOMPARE(graf.size(), 4);
        QCOMPARE(graf[0], Form->DrawFormAction);
        QCOMPARE(graf[1], Form->TimeDiagramAction);
        QVERIFY(graf[2]->isSeparator());
        QCOMPARE(graf[3]->text(), QString("Выход"));
        QVERIFY(graf[3]->isEnabled());
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(menus[1]->menu()->actions(), (QList<QAction*>{Form->DiagAction, Form->FindAction}));
        QToolBar* bar = Form->findChild<QToolBar*>();
        QVERIFY(bar);
        QList<QAction*> buttons = bar->actions();
        // Again the separator is counted: two actions, the separator, two actions.
        QCOMPARE(buttons.size(), 5);
        QCOMPARE(buttons[0], Form->DrawFormAction);
        QCOMPARE(buttons[1], Form->TimeDiagramAction);
        QVERIFY(buttons[2]->isSeparator());
        QCOMPARE(buttons[3], Form->DiagAction);
        QCOMPARE(buttons[4], Form->FindAction);
        QCOMPARE(bar->widgetForAction(Form->DiagAction)->toolTip(), QString("Общая диаграмма"));
        // The button shows only an icon, so its meaning has to reach a screen reader through the
        // accessible name.
        QCOMPARE(bar->widgetForAction(Form->FindAction)->accessibleName(),
                 QString("Выбор оптимальных параметров"));

        // The other windows exist from the start, hidden, in the main window's keeping.
        QList<QWidget*> windows{Form->OKModelDlg(), Form->TimeDiagramForm(), Form->DrawForm(),
                                Form->DiagForm(), Form->OptimForm()};
        for (QWidget* window : windows) {
            QVERIFY(window);
            QVERIFY(!window->isVisible());
            // Being children of the form ties their lifetime to it: they go when cleanup deletes
            // the form.
            QCOMPARE(window->parentWidget(), Form);
        }
        QCOMPARE(Form->focusWidget(), Form->OpenBitBtn);
        // Without the clip in the current folder the still picture stands in, silently.
        QVERIFY(Form->Image1->isVisible());
        QVERIFY(!Form->Animate1->isVisible());
    }

    void animationPlaysTheClipOrFallsBackToThePicture_data() {
        QTest::addColumn<QString>("clip"); // file copied as the clip into the current folder
        QTest::addColumn<bool>("plays");
        QTest::newRow("the program's clip") << QString(MVS_EXAMPLES "/../resources/мвс2.avi") << true;
        // The file exists under the clip's name but cannot be decoded, so the fallback has to come
        // from the player's failure and not from a missing file.
        QTest::newRow("a file that is no video") << QString(MVS_EXAMPLES "/F1.dat") << false;
    }
    void animationPlaysTheClipOrFallsBackToThePicture() {
        QFETCH(QString, clip);
        QFETCH(bool, plays);
        QTemporaryDir dir;
        QVERIFY(QFile::copy(clip, dir.filePath("мвс2.avi")));
        const QString previous = QDir::currentPath();
        // The clip is looked for in the current folder, so the folder is changed before a form is
        // built. The form from init() was built in the old folder and is of no use here.
        QDir::setCurrent(dir.path());
        TMainForm form;
        form.show();
        // Restored before the first check, because a failing check returns at once and would leave
        // the later tests in a folder that is deleted with dir.
        QDir::setCurrent(previous);
        auto* player = form.findChild<QMediaPlayer*>();
        QVERIFY(player);
        if (plays) {
            // Playback starts in the background, so the state is polled until it is reached or the
            // time limit passes.
            QTRY_COMPARE(player->playbackState(), QMediaPlayer::PlayingState);
            // A short clip may already have reached its end when the status is read, so both
            // states count as loaded.
            QTRY_VERIFY(player->mediaStatus() == QMediaPlayer::BufferedMedia ||
                        player->mediaStatus() == QMediaPlayer::EndOfMedia);
            QVERIFY(form.Animate1->isVisible());
            QVERIFY(!form.Image1->isVisible());
            QCOMPARE(player->loops(), int(QMediaPlayer::Infinite));
        } else {
            // The player can report a bad file some time after show(), so the picture is waited
            // for. Once it is there, the video is checked without a wait.
            QTRY_VERIFY(form.Image1->isVisible());
            QVERIFY(!form.Animate1->isVisible());
        }
    }

    void everyControlHasASpokenName() {
        // Two tasks enable the priorities check box and the commands, so the controls are examined
        // in their working state.
        Open(*Form, Paths({"A.dat", "B.dat"}));
        QToolBar* bar = Form->findChild<QToolBar*>();
        QList<QWidget*> controls;
        // Tool buttons take no keyboard focus by default, so those of the tool bar are let in by
        // their parent. The tool bar itself and the children of spin boxes are left out, as are
        // widgets of the other windows, which are children of the form too.
        for (QWidget* w : Form->findChildren<QWidget*>())
            if (w->isVisible() && w->window() == Form &&
                (w->focusPolicy() != Qt::NoFocus || (w->parent() == bar && qobject_cast<QToolButton*>(w))) &&
                !qobject_cast<QToolBar*>(w) && !qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
                controls << w;
        // The edit inside a spin box is spoken as the spin box.
        QVERIFY(controls.size() >= 8);
        // The minimum of eight checked above keeps this loop from passing because the filter found
        // nothing.
        for (QWidget* w : controls) {
            QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(w);
            QVERIFY(spoken);
            // Trimmed, so a name made only of blanks fails too. The message gives the object name
            // and the class, as the loop alone would not show which control failed.
            QVERIFY2(!spoken->text(QAccessible::Name).trimmed().isEmpty(),
                     qPrintable(w->objectName() + " " + w->metaObject()->className()));
        }
    }

    void busCountFollowsProcessorCount_data() {
        // Steps: "cpu N" and "bus N" set a count as typed, "up" steps the bus count up once.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("buses");
        // The bus maximum is the processor count: with 5 processors, 7 is cut to 5, and a step up
        // stays at 5.
        QTest::newRow("five processors cap the buses at five") << QStringList{"cpu 5", "bus 7", "up"} << 5;
        QTest::newRow("8 to 3 with six buses gives three") << QStringList{"cpu 8", "bus 6", "cpu 3"} << 3;
        QTest::newRow("fifteen processors allow fifteen buses") << QStringList{"cpu 15", "bus 15"} << 15;
        // The processor count itself stops at 20, so 25 becomes 20 and the buses can follow only
        // that far.
        QTest::newRow("twenty is the top") << QStringList{"cpu 25", "bus 25", "up"} << 20;
        QTest::newRow("at start-up the maximum is one") << QStringList{"bus 10", "up"} << 1;
        QTest::newRow("at start-up no zero buses") << QStringList{"bus 0"} << 1;
        QTest::newRow("two processors no zero buses") << QStringList{"cpu 2", "bus 0"} << 1;
        // The minimum depends on the way taken, not only on the processor count. One processor at
        // start-up turns 0 into 1, but one processor reached by going down from 2 accepts 0.
        QTest::newRow("after 2 to 1 zero buses") << QStringList{"cpu 2", "cpu 1", "bus 0"} << 0;
        // Going up to 2 processors brings the minimum of one bus back, and the 0 already entered
        // is raised to 1.
        QTest::newRow("back to 2 lifts zero buses to one")
            << QStringList{"cpu 2", "cpu 1", "bus 0", "cpu 2"} << 1;
        // Only the limit moves from 6 to 9; the chosen 4 is not pulled up with it.
        QTest::newRow("raising keeps the bus count") << QStringList{"cpu 6", "bus 4", "cpu 9"} << 4;
    }
    void busCountFollowsProcessorCount() {
        QFETCH(QStringList, steps);
        QFETCH(int, buses);
        for (const QString& step : steps) {
            // "up" is a single word, so words[1] is read only in the two branches that have a
            // number. Any other word is taken as a step up.
            const QStringList words = step.split(' ');
            if (words[0] == "cpu")
                Form->CPUSpinEdit->setValue(words[1].toInt());
            else if (words[0] == "bus")
                Form->BusSpinEdit->setValue(words[1].toInt());
            else
                QTest::keyClick(Form->BusSpinEdit, Qt::Key_Up);
        }
        QCOMPARE(Form->BusSpinEdit->value(), buses);
        QCOMPARE(Form->BusCount(), buses);
        // Holds after every row, whatever the order of steps: the maximum follows the processor
        // count down as well as up.
        QVERIFY(Form->BusSpinEdit->maximum() == Form->CPUSpinEdit->value());
    }

    void strategyFollowsTheWholeText_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("strategy");
        // The first two items are crossed: item 0 is strategy 1 and item 1 is strategy 0. The
        // other two have the same number as their place.
        QTest::newRow("maximum time first") << 0 << 1;
        QTest::newRow("minimum time second") << 1 << 0;
        QTest::newRow("most successors") << 2 << 2;
        QTest::newRow("critical path") << 3 << 3;
    }
    void strategyFollowsTheWholeText() {
        QFETCH(int, item);
        QFETCH(int, strategy);
        // Choosing the current item again signals no change, so another item is chosen first: 1
        // before item 0, and 0 before each of the others. Without it the start-up strategy could
        // pass for a chosen one.
        Form->StrategyComboBox->setCurrentIndex(item == 0 ? 1 : 0);
        Form->StrategyComboBox->setCurrentIndex(item);
        QCOMPARE(int(Form->SelectedStrategy()), strategy);
        QCOMPARE(Form->StrategyComboBox->count(), 4);
    }

    void typedStrategyTextKeepsTheNumber() {
        // Starts from 2, which is neither the start-up strategy nor the one typed below, so a kept
        // number can be told from a reset one.
        Form->StrategyComboBox->setCurrentIndex(2);
        QCOMPARE(Form->SelectedStrategy(), uint8_t(2));
        QLineEdit* edit = Form->StrategyComboBox->lineEdit();
        edit->selectAll();
        Type(edit, "Своя стратегия");
        // An editable combo box adds the typed text as a new item on Return unless told otherwise;
        // the count below shows that this one does not.
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(Form->SelectedStrategy(), uint8_t(2));
        QCOMPARE(Form->StrategyText(), QString("Своя стратегия"));
        QCOMPARE(Form->StrategyComboBox->count(), 4); // typing adds no item
        // Single blanks are not the item's text.
        edit->selectAll();
        // The items have two blanks between their words, so the same words with single blanks
        // match none of them and the number stays 2.
        Type(edit, "С минимальным временем выполнения");
        QCOMPARE(Form->SelectedStrategy(), uint8_t(2));
        // Typing an item's whole text chooses it.
        edit->selectAll();
        // The exact text selects item 1, whose strategy is 0. No Return is pressed: the change of
        // text is enough.
        Type(edit, "С  минимальным  временем  выполнения");
        QCOMPARE(Form->SelectedStrategy(), uint8_t(0));
    }

    void openingSetsModeCountAndTaskText_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("priorities");
        // Two blanks stand before every name, even a single one, and " ," follows each name but
        // the last. Priorities need more than one task, so one file leaves their check box
        // disabled.
        QTest::newRow("one file") << QStringList{"F1.dat"} << "Однозадачный" << 1 << "  F1.dat" << false;
        QTest::newRow("three files") << QStringList{"A.dat", "B.dat", "C.dat"} << "Многозадачный" << 3
                                     << "  A.dat ,  B.dat ,  C.dat" << true;
        QStringList ten;
        for (int i = 1; i <= 10; ++i)
            ten << QString("T%1.dat").arg(i);
        // Only eight tasks are used, in the count and in the text, while TaskList() still returns
        // all ten paths.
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
        // The rows hold bare names and the form gets full paths, so the expected texts also show
        // that the folder is dropped.
        Open(*Form, Paths(names));
        QCOMPARE(Form->WorkingModeLabel->text(), mode);
        QCOMPARE(Form->CountLabel->text(), QString::number(count));
        QCOMPARE(Form->TasksLabel->text(), text);
        QCOMPARE(Form->TasksText(), text);
        QCOMPARE(Form->WorkingModeText(), mode);
        QCOMPARE(int(Form->LoadedTaskCount()), count);
        QCOMPARE(Form->TaskList(), Paths(names)); // every chosen file, in the dialog's order
        QCOMPARE(Form->CheckBox1->isEnabled(), priorities);
        QVERIFY(!Form->CheckBox1->isChecked());
        QVERIFY(Form->ModelButton->isEnabled());
        for (QAction* action : {Form->DrawFormAction, Form->DiagAction, Form->FindAction})
            QVERIFY(action->isEnabled());
        // Opening alone gives no results to draw; this action waits for a run.
        QVERIFY(!Form->TimeDiagramAction->isEnabled());
        for (QLabel* caption : {Form->Label4, Form->Label5, Form->Label6})
            QVERIFY(caption->isEnabled());
        QCOMPARE(Form->OpenBitBtn->toolTip(), QString("Открытие задач"));
    }

    // Each piece is 2 blanks and a 24-character name, with " ," after it: 28 characters. Three of
    // them make 84, which leaves 14 for 2 blanks and the first 12 characters of the fourth name.
    // The text is cut inside a name, without an ellipsis.
    void longTaskNamesStopAfter98Characters() {
        QStringList names;
        for (int i = 1; i <= 8; ++i)
            names << QString("Длинное_имя_задачи_%1.dat").arg(i);
        Open(*Form, Paths(names));
        const QString expected = "  Длинное_имя_задачи_1.dat ,  Длинное_имя_задачи_2.dat ,  "
                                 "Длинное_имя_задачи_3.dat ,  Длинное_имя_";
        QCOMPARE(Form->TasksLabel->text().size(), 98);
        QCOMPARE(Form->TasksLabel->text(), expected);
    }

    void cancelledOpeningResetsButKeepsTheTimeDiagram() {
        Open(*Form, Paths({"A.dat", "B.dat"}));
        Form->CheckBox1->setChecked(true);
        // Set by hand, since the files do not exist and no run could enable it.
        Form->TimeDiagramAction->setEnabled(true); // as after a confirmed run
        Open(*Form, {});
        for (QLabel* value : {Form->WorkingModeLabel, Form->CountLabel, Form->TasksLabel})
            QVERIFY(value->text().isEmpty());
        for (QLabel* caption : {Form->Label4, Form->Label5, Form->Label6})
            QVERIFY(!caption->isEnabled());
        for (QAction* action : {Form->DrawFormAction, Form->DiagAction, Form->FindAction})
            QVERIFY(!action->isEnabled());
        QVERIFY(!Form->ModelButton->isEnabled());
        QVERIFY(!Form->CheckBox1->isEnabled());
        QVERIFY(!Form->CheckBox1->isChecked());
        QCOMPARE(Form->LoadedTaskCount(), uint8_t(0));
        // The results of the last run do not depend on the tasks chosen now, so a cancelled
        // opening leaves them within reach. A cancelled run, tested further down, does disable the
        // action.
        QVERIFY(Form->TimeDiagramAction->isEnabled());
    }

    // The check mark passes from two tasks to three, but a single task clears it, and going back
    // to two enables the box without bringing the mark back.
    void prioritiesCheckSurvivesOnlyMultiTaskOpenings() {
        Open(*Form, Paths({"A.dat", "B.dat"}));
        Form->CheckBox1->setChecked(true);
        Open(*Form, Paths({"A.dat", "B.dat", "C.dat"}));
        QVERIFY(Form->CheckBox1->isEnabled() && Form->CheckBox1->isChecked());
        Open(*Form, Paths({"A.dat"}));
        QVERIFY(!Form->CheckBox1->isEnabled() && !Form->CheckBox1->isChecked());
        Open(*Form, Paths({"A.dat", "B.dat"}));
        QVERIFY(Form->CheckBox1->isEnabled() && !Form->CheckBox1->isChecked());
    }

    void fileDialogStartsInExamplesThenWhereFilesWereChosen() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The dialog takes existing files only, so both have to be there before they are selected.
        for (const char* name : {"a.dat", "b.dat"}) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QVERIFY(!Form->OpenDialogFolder().isEmpty());
        QVERIFY(QFile::exists(Form->OpenDialogFolder() + "/F1.dat"));
        QString startedIn, filter, defaultName;
        bool multi = false;
        // This test does not set ChooseTaskFiles, so the click opens the real dialog and blocks
        // until this handler accepts it.
        WhenModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            QVERIFY(dialog);
            startedIn = dialog->directory().absolutePath();
            filter = dialog->nameFilters().join('|');
            multi = dialog->fileMode() == QFileDialog::ExistingFiles;
            // The edit is found by the object name that Qt's own dialog gives it. If it is not
            // found, defaultName stays empty and the comparison below fails.
            if (auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit"))
                defaultName = edit->text();
            // The folder is set first because the names selected next carry no path. Each name is
            // quoted, which is how the dialog's edit holds several files.
            dialog->setDirectory(dir.path());
            dialog->selectFile("\"a.dat\" \"b.dat\"");
            // accept() is protected in QFileDialog, so it is called by name through the
            // meta-object.
            QMetaObject::invokeMethod(dialog, "accept");
        });
        QTest::mouseClick(Form->OpenBitBtn, Qt::LeftButton);
        QCOMPARE(startedIn, ExamplesFolder());
        QCOMPARE(filter, QString("Файлы задач (*.dat)"));
        QCOMPARE(defaultName, QString("F1.dat"));
        QVERIFY(multi);
        QCOMPARE(Form->LoadedTaskCount(), uint8_t(2));
        QCOMPARE(Form->WorkingModeLabel->text(), QString("Многозадачный"));

        WhenModal([&](QWidget* modal) {
            // Reuses the variable: the second dialog has to start in the folder the files were
            // taken from, no longer in the examples.
            startedIn = qobject_cast<QFileDialog*>(modal)->directory().absolutePath();
            qobject_cast<QFileDialog*>(modal)->reject();
        });
        QTest::mouseClick(Form->OpenBitBtn, Qt::LeftButton);
        QCOMPARE(startedIn, QDir(dir.path()).absolutePath());
        // Rejecting the real dialog has the same effect as an empty list from the hook: the two
        // opened tasks are dropped.
        QCOMPARE(Form->LoadedTaskCount(), uint8_t(0));
    }

    void cancelledRunDiscardsTheLastResults() {
        Open(*Form, {Example});
        // Stands in for the results of an earlier run, so that there is something to discard.
        Form->TimeDiagramAction->setEnabled(true);
        bool sawDialog = false;
        WhenModal([&](QWidget* modal) {
            sawDialog = modal == Form->OKModelDlg();
            QTest::mouseClick(Form->OKModelDlg()->CancelBtn, Qt::LeftButton);
        });
        QTest::mouseClick(Form->ModelButton, Qt::LeftButton);
        // Shows that the handler ran and met the run dialog; without it the checks below would say
        // nothing about cancelling.
        QVERIFY(sawDialog);
        QVERIFY(!Form->TimeDiagramAction->isEnabled());
        QVERIFY(!CurrentSystem);
    }

    void confirmedRunShowsTheTimeDiagram() {
        // The same file twice counts as two tasks, which TaskCount confirms below.
        Open(*Form, {Example, Example});
        // Processors come before buses: at start-up the bus maximum is 1, and a 2 entered first
        // would be cut to 1.
        Form->CPUSpinEdit->setValue(3);
        Form->BusSpinEdit->setValue(2);
        Form->StrategyComboBox->setCurrentIndex(3);
        bool sawDiagram = false;
        // The answer to the diagram is prepared inside the answer to the run dialog, before OK is
        // clicked, because the outer click returns only after both windows are closed.
        WhenModal([&](QWidget* dialog) {
            WhenModal(
                [&](QWidget* diagram) {
                    sawDiagram = diagram == Form->TimeDiagramForm();
                    // Checked while the diagram is open: the action is enabled before the window
                    // is shown, not after it closes.
                    QVERIFY(Form->TimeDiagramAction->isEnabled());
                    diagram->close();
                },
                dialog);
            QTest::mouseClick(Form->OKModelDlg()->OKBtn, Qt::LeftButton);
        });
        QTest::mouseClick(Form->ModelButton, Qt::LeftButton);
        QVERIFY(sawDiagram);
        QVERIFY(Form->TimeDiagramAction->isEnabled());
        // Checked before the fields are read; a failed QVERIFY returns from the test, so an empty
        // pointer is not followed.
        QVERIFY(CurrentSystem);
        QCOMPARE(int(CurrentSystem->CPUCount), 3);
        QCOMPARE(int(CurrentSystem->BusCount), 2);
        QCOMPARE(int(CurrentSystem->TaskCount), 2);
        QCOMPARE(int(CurrentSystem->Strategy), 3);
        QVERIFY(CurrentSystem->TotalTime > 0);
    }

    void failedRunReportsOnceAndDisablesTheTimeDiagram() {
        QTemporaryDir dir;
        // The file was not created at all. Opening accepts the path, and the failure appears only
        // when the run tries to read it.
        Open(*Form, {dir.filePath("deleted.dat")});
        QString message;
        WhenModal([&](QWidget* dialog) {
            WhenModal(
                [&](QWidget* box) {
                    // A window of another kind is closed too, so the test does not hang; message
                    // then stays empty and the comparison fails.
                    if (auto* messageBox = qobject_cast<QMessageBox*>(box))
                        message = messageBox->text();
                    box->close();
                },
                dialog);
            QTest::mouseClick(Form->OKModelDlg()->OKBtn, Qt::LeftButton);
        });
        QTest::mouseClick(Form->ModelButton, Qt::LeftButton);
        QCOMPARE(message, QString(" Ошибка при создании МВС.\n\rПопробуйте изменить набор задач."));
        QVERIFY(!Form->TimeDiagramAction->isEnabled());
        // The tasks stay open after the error, and the run can be asked for again.
        QVERIFY(Form->ModelButton->isEnabled());
    }

    void runDialogIsPreparedFromTheMainWindow() {
        Open(*Form, Paths({"A.dat", "B.dat", "C.dat"}));
        Form->CheckBox1->setChecked(true);
        // As in the run above, 4 processors have to be set before 3 buses are allowed.
        Form->CPUSpinEdit->setValue(4);
        Form->BusSpinEdit->setValue(3);
        Form->StrategyComboBox->setCurrentIndex(1);
        TOKModelDlg* dialog = Form->OKModelDlg();
        QStringList shown;
        int width = 0;
        // Everything is read while the dialog is open, because isVisible() is false for all its
        // labels once it has closed.
        WhenModal([&](QWidget*) {
            width = dialog->width();
            shown << dialog->CPULabel->text() << dialog->BusLabel->text() << dialog->StrategyLabel->text()
                  << dialog->Label6->text() << dialog->WorkingModeLabel->text();
            // Name labels are numbered from 1 to MaxTasks. The hidden ones are passed over, so
            // three tasks add exactly three names to the list.
            for (int k = 1; k <= MaxTasks; ++k)
                if (dialog->NameLabels[k]->isVisible())
                    shown << dialog->NameLabels[k]->text();
            dialog->reject();
        });
        QTest::mouseClick(Form->ModelButton, Qt::LeftButton);
        // With several tasks and the priorities box checked, the dialog takes its wide form.
        QCOMPARE(width, TOKModelDlg::WideWidth);
        QCOMPARE(shown,
                 (QStringList{"4", "3", "С  минимальным  временем  выполнения", "  A.dat ,  B.dat ,  C.dat",
                              "Многозадачный", "A.dat", "B.dat", "C.dat"}));
    }

  private:
    // Built in init() and deleted in cleanup(), so it is valid inside a test and null between
    // tests.
    TMainForm* Form = nullptr;
};

QTEST_MAIN(MainUnitTest)
#include "MainUnitTest.moc"
