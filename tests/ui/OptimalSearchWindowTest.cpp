// The optimal configuration window: criteria, the shown result, progress, the search on other threads with
// its inputs locked, stopping it, the default button, failures, the command.
#include "OptimalSearchWindow.h"
#include "Widgets.h"

#include "AnalysisTestSupport.h"
#include "DecisionSystem.h"
#include "MainWindow.h"
#include "Texts.h"
#include "WaitingWindow.h"
#include "Widgets.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>

using namespace mvs;

namespace {

// The leading and trailing spaces and the \n\r order are part of the comparison.
const QString NotFound = " Данный набор задач не может быть\n\rрешен за указанное время ";

// Lets the data rows name files by key, as the paths exist only once a test has made its
// TTaskFiles. Anything but "ten" and "thirty" means the fork file.
std::vector<std::string> Pick(const TTaskFiles& Files, const QStringList& Keys) {
    std::vector<std::string> picked;
    for (const QString& key : Keys)
        picked.push_back(key == "ten" ? Files.Ten : key == "thirty" ? Files.Thirty : Files.Fork);
    return picked;
}

// Needs a window that is on show: isVisible() is false for a child of a hidden one, whatever its
// own state. Captions are judged by being enabled, values by being visible. A failed comparison
// ends only this helper, and the calling test goes on.
void ExpectResultShown(const OptimalSearchWindow& Window, bool Shown) {
    for (const char* caption :
         {"cpusCaption", "busesCaption", "strategyCaption", "timeCaption", "loadCaption"})
        QCOMPARE(Child<QLabel>(Window, caption)->isEnabled(), Shown);
    for (QLabel* value : {Child<QLabel>(Window, "cpusLabel"), Child<QLabel>(Window, "busesLabel"),
                          Child<QLabel>(Window, "timeLabel"), Child<QLabel>(Window, "strategyLabel"),
                          Child<QLabel>(Window, "loadLabel")})
        QCOMPARE(value->isVisible(), Shown);
}

// Types Text key by key, as on a keyboard: the box completes what it can as each key arrives.
void Press(QWidget* Edit, const QString& Text) {
    for (const QChar c : Text)
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            // The edit takes the character from the event's text, so the key code needn't be
            // known. sendEvent() delivers at once and doesn't take ownership, which is why the
            // event can live on the stack.
            QKeyEvent key(type, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(Edit, &key);
        }
}

// Starts the search and lets the window run until it has ended.
void Search(OptimalSearchWindow& Window) {
    // search() returns while the work is still going on in other threads, so the event loop has to
    // run before results can be read. A search that doesn't end in time fails in this helper.
    Window.search();
    QVERIFY(WaitUntil([&] { return !Window.Searching(); }));
}

// Saves a picture of the window into the folder MVS_SHOT_DIR names, when it names one.
void Shoot(QWidget& Window, const QString& Name) {
    const QString folder = qEnvironmentVariable("MVS_SHOT_DIR");
    if (!folder.isEmpty())
        Window.grab().save(folder + "/" + Name);
}

} // namespace

// Checks the window through its named child widgets while the search runs on other threads. A test
// starts a search, lets the event loop run until Searching() is false or searchFinished has
// arrived, and only then reads the labels. Checks during a search hang on the progress bar's
// valueChanged, and signal spies and message catchers are set up before the start so that they
// miss nothing. Each test has a window and task files of its own.
class OptimalSearchWindowTest : public QObject {
    Q_OBJECT
  private slots:
    // The criterion is held as a number here, which serves both as the index in the box and as the
    // value Criterion() must return.
    void eachCriterionShowsItsBest_data() {
        QTest::addColumn<QStringList>("tasks");
        QTest::addColumn<int>("requiredTime");
        QTest::addColumn<int>("criterion");
        QTest::addColumn<QString>("cpus");
        QTest::addColumn<QString>("buses");
        QTest::addColumn<int>("strategy");
        QTest::addColumn<QString>("time");
        // The share of processors times time spent working: one processor busy for all of its 10
        // ticks gives 100 %, and 40 ticks of work on two processors in 30 ticks give 40 / 60 =
        // 66.7 %.
        QTest::addColumn<QString>("load");
        // Every strategy meets the time on 1 x 1; the one tried last stays.
        QTest::newRow("fewest processors, generous time")
            << QStringList{"ten"} << 1000 << int(CriterionMinCPUs) << "1"
            << "1" << 3 << "10 MT"
            << "100.0 %";
        // Two processors offer 2 x 18 = 36 ticks, of which 21 are busy: 58.3 %.
        QTest::newRow("shortest time") << QStringList{"fork"} << 1000 << int(CriterionMinTime) << "2"
                                       << "2" << 3 << "18 MT"
                                       << "58.3 %";
        // One processor would be busy all the time but needs 40 ticks; two share 40 ticks of work in 30.
        QTest::newRow("highest load within the time")
            << QStringList{"ten", "thirty"} << 35 << int(CriterionMaxLoad) << "2"
            << "1" << 1 << "30 MT"
            << "66.7 %";
    }
    void eachCriterionShowsItsBest() {
        QFETCH(QStringList, tasks);
        QFETCH(int, requiredTime);
        QFETCH(int, criterion);
        TTaskFiles files;
        OptimalSearchWindow form;
        form.SetTaskSet(ListTaskFiles(Pick(files, tasks)));
        form.show();
        // No search has run yet, so the captions are grey and there are no values.
        ExpectResultShown(form, false);
        // Item k is criterion k.
        Child<QComboBox>(form, "criterionComboBox")->setCurrentIndex(criterion);
        // Guards the order of the items: if the box listed them differently, the index would
        // choose one criterion and show the name of another.
        QCOMPARE(Child<QComboBox>(form, "criterionComboBox")->currentText(),
                 QString::fromStdString(CriterionText(criterion)));
        QCOMPARE(int(form.Criterion()), criterion);
        Child<QSpinBox>(form, "requiredTimeSpinBox")->setValue(requiredTime);
        TMessageCatcher messages;
        Search(form);
        // Joins the caught texts into the failure report, so an unexpected message can be read
        // there.
        QVERIFY2(messages.Texts.isEmpty(), qPrintable(messages.Texts.join("|")));
        ExpectResultShown(form, true);
        // The picture and the bar belong to a running search and must go when it ends.
        QVERIFY(!Child<QLabel>(form, "waitingPicture")->isVisible());
        QVERIFY(!Child<QProgressBar>(form, "progressBar")->isVisible());
        QTEST(Child<QLabel>(form, "cpusLabel")->text(), "cpus");
        QTEST(Child<QLabel>(form, "busesLabel")->text(), "buses");
        // The row holds the number, the label its text, so this column can't be compared with
        // QTEST.
        QFETCH(int, strategy);
        QCOMPARE(Child<QLabel>(form, "strategyLabel")->text(),
                 QString::fromStdString(StrategyText(static_cast<uint8_t>(strategy))));
        QTEST(Child<QLabel>(form, "timeLabel")->text(), "time");
        QTEST(Child<QLabel>(form, "loadLabel")->text(), "load");
    }

    void aTimeBelowEveryConfigurationShowsTheMessageAndNoValues() {
        TTaskFiles files;
        OptimalSearchWindow form;
        form.SetTaskSet(ListTaskFiles({files.Fork}));
        form.show();
        // One catcher spans both searches, so the single text expected below also shows that the
        // first search raised none.
        TMessageCatcher messages;
        Search(form); // 100 ticks: found
        ExpectResultShown(form, true);
        // The shortest time for the fork is 18 ticks, so 5 is out of reach for every
        // configuration.
        Child<QSpinBox>(form, "requiredTimeSpinBox")->setValue(5);
        Search(form);
        QCOMPARE(messages.Texts, QStringList{NotFound});
        QCOMPARE(messages.Icons[0], QMessageBox::Information);
        // The first search's values must not stay on show once the second has found nothing.
        ExpectResultShown(form, false);
    }

    void progressRunsOverFourStepsPerProcessorCount() {
        TTaskFiles files;
        OptimalSearchWindow form;
        form.SetTaskSet(ListTaskFiles(std::vector<std::string>(8, files.Ten)));
        form.show();
        // 8 tasks give 20 processors, one task gives 13 and two give 14: the number of tasks plus
        // 12 in each case. Four steps for each make 80, 52 and 56.
        QCOMPARE(form.MaxCPUCount(), 20);
        QCOMPARE(Child<QProgressBar>(form, "progressBar")->maximum(), 80);
        // The second set is handed over while the window is hidden, and the limits are read after
        // it is shown again.
        form.hide();

        form.SetTaskSet(ListTaskFiles({files.Ten}));
        form.show();
        QCOMPARE(form.MaxCPUCount(), 13);
        QCOMPARE(Child<QProgressBar>(form, "progressBar")->maximum(), 52);
        QList<int> values;
        // Connected after show(), so that only what the search does to the bar is recorded.
        connect(Child<QProgressBar>(form, "progressBar"), &QProgressBar::valueChanged,
                [&](int value) { values << value; });
        Search(form);
        QVERIFY(!values.isEmpty());
        // As valueChanged is emitted only for a new value, this also means that the bar didn't
        // stand at 0 before the search.
        QCOMPARE(values.first(), 0);
        // The full 4 x 13 steps must have reached the bar by the time Searching() turns false.
        QCOMPARE(values.last(), 52);
        // Progress comes from work on other threads, yet the bar must never step back; equal
        // neighbours would pass.
        QVERIFY(std::is_sorted(values.begin(), values.end()));
    }

    void aTypedCriterionTextKeepsThePreviousCriterion() {
        OptimalSearchWindow form;
        QCOMPARE(form.Criterion(), CriterionMinCPUs); // the start item's, shown or not
        form.show();
        QCOMPARE(Child<QComboBox>(form, "criterionComboBox")->currentText(),
                 QString("Минимальное количество процессоров"));
        QCOMPARE(form.Criterion(), CriterionMinCPUs);
        Child<QComboBox>(form, "criterionComboBox")->setCurrentIndex(2);
        QCOMPARE(form.Criterion(), CriterionMaxLoad);
        // Typed piece by piece: the text matches an item only once it is whole.
        QLineEdit* edit = Child<QComboBox>(form, "criterionComboBox")->lineEdit();
        // Clearing the text leaves no match, and the criterion set by index has to outlast that.
        edit->clear();
        edit->insert("Минимальное время");
        QCOMPARE(form.Criterion(), CriterionMaxLoad);
        edit->insert(" решения");
        QCOMPARE(form.Criterion(), CriterionMinTime);
        // Breaks the match again: neither this nor the new showing may change the criterion.
        edit->insert("!");
        form.hide();
        form.show();
        QCOMPARE(form.Criterion(), CriterionMinTime);
        // Typing must not add items.
        QCOMPARE(Child<QComboBox>(form, "criterionComboBox")->count(), 3);
        // A beginning typed on the keyboard that the box completes to an item's text chooses it.
        form.activateWindow();
        // A widget gets the keyboard focus only in an active window.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        edit->setFocus();
        // The old text is still there with its "!"; selected, it is replaced by the first key.
        edit->selectAll();
        // Only the third item begins this way, the other two begin with "Мин", so there is one
        // possible completion. The criterion was the shortest time until now, so the change can be
        // seen.
        Press(edit, "Макс");
        QCOMPARE(edit->text(), QString("Максимальная загрузка процессоров"));
        QCOMPARE(form.Criterion(), CriterionMaxLoad);
    }

    void aFailingFileShowsItsOwnTextAndKeepsTheResult() {
        TTaskFiles files;
        OptimalSearchWindow form;
        form.SetTaskSet(ListTaskFiles({files.Ten}));
        form.show();
        Search(form);
        QCOMPARE(Child<QLabel>(form, "timeLabel")->text(), QString("10 MT"));

        form.SetTaskSet(ListTaskFiles({files.Missing()}));
        TMessageCatcher messages;
        // Set up before the start, or a signal sent early would be missed.
        QSignalSpy finished(&form, &OptimalSearchWindow::searchFinished);
        Search(form);
        // The end of the search is also awaited through its signal, which a failing search has to
        // send exactly like a successful one.
        QVERIFY(WaitUntil([&] { return finished.count() == 1; }));
        QCOMPARE(messages.Texts.size(), 1);
        QVERIFY2(messages.Texts[0].contains("missing.dat"), qPrintable(messages.Texts[0]));
        // Critical for a file that can't be read, Information for a search that finds nothing.
        QCOMPARE(messages.Icons[0], QMessageBox::Critical);
        QVERIFY(!Child<QLabel>(form, "waitingPicture")->isVisible());
        QVERIFY(!Child<QProgressBar>(form, "progressBar")->isVisible());
        // A failure leaves the last good result on show, here the 10 ticks of the first search.
        ExpectResultShown(form, true);
        QCOMPARE(Child<QLabel>(form, "timeLabel")->text(), QString("10 MT"));
        // The inputs are locked during a search, and a failure must unlock them too.
        for (QWidget* input : std::initializer_list<QWidget*>{Child<QPushButton>(form, "searchButton"),
                                                              Child<QComboBox>(form, "criterionComboBox"),
                                                              Child<QSpinBox>(form, "requiredTimeSpinBox")})
            QVERIFY(input->isEnabled());

        form.SetTaskSet(ListTaskFiles({files.Fork}));
        Search(form);
        // The catcher is still in place, so the count shows that the good search raised no
        // message.
        QCOMPARE(messages.Texts.size(), 1);
        QCOMPARE(Child<QLabel>(form, "cpusLabel")->text(), QString("1"));
    }

    void theSearchReadsTheFilesWhenItStarts() {
        TTaskFiles files;
        OptimalSearchWindow form;
        // Handed over once for all three searches: only the file on disk changes between them,
        // never the task set in the window.
        form.SetTaskSet(ListTaskFiles({files.Ten}));
        form.show();
        Search(form);
        QCOMPARE(Child<QLabel>(form, "timeLabel")->text(), QString("10 MT"));
        // Changed, then deleted after it was handed over: each search meets the file as it is then.
        files.Write("ten.dat", {"1", "0", "30"});
        Search(form);
        // The result goes from 10 to 30 with the file, so contents read for the first search were
        // not used again.
        QCOMPARE(Child<QLabel>(form, "timeLabel")->text(), QString("30 MT"));
        // Checked, because if the file stayed on disk the last search would succeed and the wait
        // for a message would fail for the wrong reason.
        QVERIFY(QFile::remove(QString::fromStdString(files.Ten)));
        TMessageCatcher messages;
        Search(form);
        // Waits for the message itself, as Searching() turning false doesn't prove that it has
        // been shown yet.
        QVERIFY(WaitUntil([&] { return messages.Texts.size() == 1; }));
        QVERIFY2(messages.Texts[0].contains("ten.dat"), qPrintable(messages.Texts[0]));
        QCOMPARE(Child<QLabel>(form, "timeLabel")->text(), QString("30 MT"));
    }

    // Progress, locked inputs, closing and a second start are in BackgroundWindowsTest with the other
    // windows.
    void aRunningSearchArmsNoButtonForEnter() {
        TTaskFiles files;
        OptimalSearchWindow form;
        form.SetTaskSet(ListTaskFiles(BenchTasks()));
        Child<QSpinBox>(form, "requiredTimeSpinBox")->setValue(SearchMaxRequiredTime);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        bool probed = false;
        // Takes the first value of 1 or more, so the probe doesn't depend on the bar stopping at
        // exactly 1. A failed check leaves only this lambda; since the flag is set first, the
        // probe isn't repeated.
        connect(Child<QProgressBar>(form, "progressBar"), &QProgressBar::valueChanged, [&](int value) {
            if (value < 1 || probed)
                return;
            probed = true;
            QVERIFY(form.Searching());
            QVERIFY(Child<QLabel>(form, "waitingPicture")->isVisible());
            // No button is armed for Enter, wherever the focus is.
            for (QPushButton* button : form.findChildren<QPushButton*>())
                QVERIFY2(!button->isDefault() &&
                             (button == Child<QPushButton>(form, "searchButton") || !button->autoDefault()),
                         qPrintable(button->text()));
            Shoot(form, "optim-searching.png");
            // Return on the focused closing button and then in the time field: neither may close
            // the window, which is checked after the search.
            Child<QPushButton>(form, "closeButton")->setFocus();
            QTest::keyClick(Child<QPushButton>(form, "closeButton"), Qt::Key_Return);
            QTest::keyClick(Child<QSpinBox>(form, "requiredTimeSpinBox"), Qt::Key_Return);
        });
        TMessageCatcher messages;
        QSignalSpy finished(&form, &OptimalSearchWindow::searchFinished);
        form.search();
        QVERIFY(WaitUntil([&] { return finished.count() == 1; }));
        // Without this, a search that never moved the bar would pass with none of the checks above
        // having run.
        QVERIFY(probed);
        QVERIFY(form.isVisible());
        ExpectResultShown(form, true);
        QVERIFY(messages.Texts.isEmpty());
        // The button gave up its default state for the search and must have it back afterwards.
        QVERIFY(Child<QPushButton>(form, "searchButton")->isDefault());
        // The same answer as a search on one thread.
        const TSearchResult alone =
            RunOptimalSearch(ReadTaskSet(BenchTasks()), SearchMaxRequiredTime, CriterionMinCPUs, {}, {1, {}});
        // The criterion box was left at its start item, so the window searched with
        // CriterionMinCPUs and the same time limit. Only the processor count and the time are
        // compared.
        QCOMPARE(Child<QLabel>(form, "cpusLabel")->text(), QString::number(alone.BestCPUCount));
        QCOMPARE(Child<QLabel>(form, "timeLabel")->text(), QString::number(alone.BestTime) + " MT");
        Shoot(form, "optim-found.png");
    }

    void findIsTheDefaultButtonAtEveryShowing() {
        TTaskFiles files;
        OptimalSearchWindow form;
        form.SetTaskSet(ListTaskFiles({files.Ten}));
        // The second round matters most: the first ends with the focus on the closing button, and
        // the next showing must not keep it there.
        for (int showing = 1; showing <= 2; ++showing) {
            form.show();
            QVERIFY(QTest::qWaitForWindowActive(&form));
            QVERIFY(Child<QPushButton>(form, "searchButton")->isDefault());
            // focusWidget() is null while no window of the application is active, hence the wait
            // above.
            QCOMPARE(QApplication::focusWidget(), Child<QPushButton>(form, "searchButton"));
            QVERIFY(!Child<QPushButton>(form, "closeButton")->isDefault());
            // "Закрыть" clicked takes the focus with it.
            Child<QPushButton>(form, "closeButton")->setFocus();
            QTest::mouseClick(Child<QPushButton>(form, "closeButton"), Qt::LeftButton);
            QVERIFY(!form.isVisible());
        }
        // Enter on the window searches.
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // Counts over both searches that follow, so the second one is awaited as a count of 2.
        QSignalSpy finished(&form, &OptimalSearchWindow::searchFinished);
        // Sent to whatever has the focus, which after a showing has to be the search button.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Return must start the search and not close the window.
        QVERIFY(form.isVisible());
        QVERIFY(WaitUntil([&] { return finished.count() == 1; }));
        ExpectResultShown(form, true);
        // The button is locked while searching, and Qt takes the focus from a disabled widget, so
        // it has to be given back at the end.
        QCOMPARE(QApplication::focusWidget(), Child<QPushButton>(form, "searchButton"));
        // Typed into the time field, Enter searches too.
        Child<QSpinBox>(form, "requiredTimeSpinBox")->setFocus();
        QTest::keyClick(Child<QSpinBox>(form, "requiredTimeSpinBox"), Qt::Key_Return);
        QVERIFY(WaitUntil([&] { return finished.count() == 2; }));
        QVERIFY(form.isVisible());
        Shoot(form, "optim-idle.png");
    }

    void commandHandsOverTheTaskSet() {
        TTaskFiles files;
        MainWindow main;
        main.show();
        // Stands in for the choice of files, so opening needs no answer from a user.
        main.ChooseTaskFiles = [&] {
            return QStringList{QString::fromStdString(files.Fork), QString::fromStdString(files.Ten)};
        };
        Child<QPushButton>(main, "openButton")->click();
        OptimalSearchWindow* optim = main.searchWindow();
        bool checked = false;
        // Has to be queued first, as showOptimalSearch() returns only when the window has closed.
        // The timer fires in the event loop that runs meanwhile, and is dropped if the window is
        // destroyed before.
        QTimer::singleShot(0, optim, [&] {
            // Comes before the comparisons because a failed one leaves the lambda at once, and the
            // window would then stay open and the command never return.
            Child<QPushButton>(*optim, "closeButton")->click(); // closes once this check returns
            QCOMPARE(Child<QLabel>(*optim, "taskSetLabel")->text(),
                     Child<QLabel>(main, "tasksLabel")->text());
            // Two tasks allow 14 processors, so the window has taken over both files.
            QCOMPARE(Child<QProgressBar>(*optim, "progressBar")->maximum(), 4 * 14);
            checked = true;
        });
        main.showOptimalSearch();
        // Shows that the queued check ran to its end; if a comparison failed, the flag stays
        // false.
        QVERIFY(checked);
    }
};

QTEST_MAIN(OptimalSearchWindowTest)
#include "OptimalSearchWindowTest.moc"
