// The windows that run long work in the background, one table over all of them: progress while the window
// answers, closing at work in every way, a failure with its reason, a stopped run's late result dropped, a
// second start while one runs.
#include "AnalysisTestSupport.h"
#include "BackgroundRun.h"
#include "ComparisonWindow.h"
#include "MainWindow.h"
#include "OptimalSearchWindow.h"
#include "SummaryWindow.h"
#include "Sweep.h"
#include "Widgets.h"

#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace mvs;

namespace {

enum TKind { Summary, Search, Comparison };

// One of the windows, made on a task set and started as a user starts it.
struct TWindowAtWork {
    explicit TWindowAtWork(TKind Kind, const std::vector<std::string>& Files) : Kind(Kind) {
        if (Kind == Summary) {
            auto* window = new SummaryWindow;
            window->SetTaskSet(ListTaskFiles(Files));
            Window.reset(window);
            FinishedSignal = SIGNAL(sweepFinished());
        } else if (Kind == Search) {
            auto* window = new OptimalSearchWindow;
            window->SetTaskSet(ListTaskFiles(Files));
            Window.reset(window);
            FinishedSignal = SIGNAL(searchFinished());
            // The longest time allowed: the search goes through every processor count.
            Child<QSpinBox>(*Window, "requiredTimeSpinBox")->setValue(SearchMaxRequiredTime);
        } else {
            auto* window = new ComparisonWindow;
            window->SetTaskSet(ListTaskFiles(Files));
            window->SetConfiguration(8, 4);
            Window.reset(window);
            FinishedSignal = SIGNAL(comparisonFinished());
        }
        Finished = std::make_unique<QSignalSpy>(Window.get(), FinishedSignal);
        Service = Child<BackgroundRun>(*Window, "backgroundRun");
        Started = std::make_unique<QSignalSpy>(Service, &BackgroundRun::started);
        Progress = Child<QProgressBar>(*Window, "progressBar");
    }
    // Showing starts the sweep and the comparison; the search starts with its button.
    void Start() {
        Window->show();
        if (Kind == Search)
            Child<QPushButton>(*Window, "searchButton")->click();
    }
    // The button that starts the work again; the summary diagram has none.
    QPushButton* StartButton() const {
        return Kind == Search       ? Child<QPushButton>(*Window, "searchButton")
               : Kind == Comparison ? Child<QPushButton>(*Window, "compareButton")
                                    : nullptr;
    }
    // The widgets locked while the work runs.
    QList<QWidget*> Locked() const {
        const QStringList names =
            Kind == Summary  ? QStringList{"savePictureButton", "saveTableButton"}
            : Kind == Search ? QStringList{"searchButton", "criterionComboBox", "requiredTimeSpinBox"}
                             : QStringList{"compareButton", "savePictureButton", "saveTableButton"};
        QList<QWidget*> widgets;
        for (const QString& name : names)
            widgets << Child<QWidget>(*Window, name);
        return widgets;
    }
    // The label that shows the time of what the work found.
    QLabel* TimeLabel() const {
        return Child<QLabel>(*Window, Kind == Search ? "timeLabel" : "bestTimeLabel");
    }
    bool Running() const { return Service->Running(); }

    TKind Kind;
    std::unique_ptr<QDialog> Window;
    const char* FinishedSignal = nullptr;
    std::unique_ptr<QSignalSpy> Finished;
    BackgroundRun* Service = nullptr;
    std::unique_ptr<QSignalSpy> Started;
    QProgressBar* Progress = nullptr;
};

void AddWindows() {
    QTest::addColumn<int>("kind");
    QTest::newRow("summary") << int(Summary);
    QTest::newRow("search") << int(Search);
    QTest::newRow("comparison") << int(Comparison);
}

} // namespace

class BackgroundWindowsTest : public QObject {
    Q_OBJECT
  private slots:
    void progressArrivesInOrderWhileTheWindowAnswers_data() { AddWindows(); }
    void progressArrivesInOrderWhileTheWindowAnswers() {
        QFETCH(int, kind);
        TWindowAtWork work(TKind(kind), BenchTasks());
        // Progress reaches the window through its event loop: a count shown while the work runs is the
        // window answering meanwhile.
        QList<int> values;
        int shownWhileRunning = 0;
        connect(work.Progress, &QProgressBar::valueChanged, [&](int value) {
            values << value;
            if (value < 1 || !work.Running() || shownWhileRunning++ > 0)
                return;
            QVERIFY(work.Progress->isVisible());
            for (QWidget* input : work.Locked())
                QVERIFY2(!input->isEnabled(), qPrintable(input->objectName()));
            QVERIFY(Child<QPushButton>(*work.Window, "closeButton")->isEnabled());
        });
        TMessageCatcher messages;
        work.Start();
        QVERIFY(work.Running());
        QVERIFY(WaitUntil([&] { return work.Finished->count() == 1; }));
        QVERIFY(shownWhileRunning > 0);
        QVERIFY2(messages.Texts.isEmpty(), qPrintable(messages.Texts.join("|")));
        // The comparison's bar starts again from nothing and hides; the others show the end.
        if (kind == Comparison) {
            QCOMPARE(values.takeLast(), 0);
            QVERIFY(!work.Progress->isVisible());
        } else
            QCOMPARE(values.last(), work.Progress->maximum());
        QVERIFY(!values.isEmpty());
        QVERIFY(std::is_sorted(values.begin(), values.end()));
        for (QWidget* input : work.Locked())
            QVERIFY2(input->isEnabled(), qPrintable(input->objectName()));
        QVERIFY(!work.TimeLabel()->text().isEmpty());
    }

    void closingAtWorkStopsAtOnceAndDropsWhatFollows_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("how");
        for (const auto& [window, kind] : {std::pair{"summary", Summary}, std::pair{"search", Search},
                                           std::pair{"comparison", Comparison}})
            for (const auto& [way, how] :
                 {std::pair{"Закрыть", 0}, std::pair{"close box", 1}, std::pair{"Escape", 2}})
                QTest::addRow("%s, %s", window, way) << int(kind) << how;
    }
    void closingAtWorkStopsAtOnceAndDropsWhatFollows() {
        QFETCH(int, kind);
        QFETCH(int, how);
        TWindowAtWork work(TKind(kind), BenchTasks());
        TMessageCatcher messages;
        // Closed as the first progress shows, so the work surely still runs then.
        bool closed = false, wasRunning = false;
        const auto connection = connect(work.Progress, &QProgressBar::valueChanged, [&](int value) {
            if (value < 1 || closed)
                return;
            closed = true;
            wasRunning = work.Running();
            CloseBy(how, *work.Window, *Child<QPushButton>(*work.Window, "closeButton"));
        });
        work.Start();
        QVERIFY(WaitUntil([&] { return closed; }));
        disconnect(connection);
        QVERIFY(wasRunning);
        // At once, not when the work has let go.
        QVERIFY(!work.Window->isVisible());
        QVERIFY(!work.Running());
        const int shown = work.Progress->value();
        // What the stopped work still sends comes to nothing.
        work.Service->WaitForDone();
        QTest::qWait(50);
        QCOMPARE(work.Finished->count(), 0);
        QVERIFY(messages.Texts.isEmpty());
        QCOMPARE(work.Progress->value(), shown);
        QVERIFY(work.TimeLabel()->text().isEmpty());
        // The next showing starts afresh.
        work.Start();
        QVERIFY(WaitUntil([&] { return work.Finished->count() == 1; }));
        QVERIFY(!work.TimeLabel()->text().isEmpty());
    }

    void aFailureShowsItsReasonAndLeavesTheWindowUsable_data() { AddWindows(); }
    void aFailureShowsItsReasonAndLeavesTheWindowUsable() {
        QFETCH(int, kind);
        TTaskFiles files;
        TWindowAtWork work(TKind(kind), {files.Missing()});
        TMessageCatcher messages;
        work.Start();
        QVERIFY(WaitUntil([&] { return work.Finished->count() == 1; }));
        QCOMPARE(messages.Texts.size(), 1);
        QVERIFY2(messages.Texts[0].contains("missing.dat"), qPrintable(messages.Texts[0]));
        QCOMPARE(messages.Icons[0], QMessageBox::Critical);
        QVERIFY(work.Window->isVisible());
        QVERIFY(!work.Running());
        QVERIFY(Child<QPushButton>(*work.Window, "closeButton")->isEnabled());
        if (QPushButton* again = work.StartButton())
            QVERIFY(again->isEnabled());
    }

    void aStoppedRunsLateResultNeverShows_data() { AddWindows(); }
    void aStoppedRunsLateResultNeverShows() {
        QFETCH(int, kind);
        TTaskFiles files;
        TWindowAtWork work(TKind(kind), BenchTasks());
        TMessageCatcher messages;
        work.Start();
        QVERIFY(work.Running());
        // Closed and opened again on one small task at once: the long run still lets go meanwhile.
        work.Window->close();
        if (kind == Summary)
            static_cast<SummaryWindow*>(work.Window.get())->SetTaskSet(ListTaskFiles({files.Ten}));
        else if (kind == Search)
            static_cast<OptimalSearchWindow*>(work.Window.get())->SetTaskSet(ListTaskFiles({files.Ten}));
        else
            static_cast<ComparisonWindow*>(work.Window.get())->SetTaskSet(ListTaskFiles({files.Ten}));
        work.Start();
        QVERIFY(WaitUntil([&] { return work.Finished->count() == 1; }));
        QCOMPARE(work.TimeLabel()->text(), QString("10 MT"));
        work.Service->WaitForDone();
        QTest::qWait(50);
        QCOMPARE(work.Finished->count(), 1);
        QCOMPARE(work.TimeLabel()->text(), QString("10 MT"));
        QCOMPARE(work.Progress->value(), kind == Comparison ? 0 : work.Progress->maximum());
        QVERIFY(messages.Texts.isEmpty());
    }

    void theTaskSetIsNamedAsTheMainWindowNamesIt_data() { AddWindows(); }
    void theTaskSetIsNamedAsTheMainWindowNamesIt() {
        QFETCH(int, kind);
        TTaskFiles files;
        QStringList names;
        for (int i = 1; i <= 8; ++i)
            names << QString::fromStdString(
                files.Write(QString("Длинное_имя_задачи_%1.dat").arg(i), {"1", "0", "10"}));
        MainWindow main;
        main.ChooseTaskFiles = [&] { return names; };
        Child<QPushButton>(main, "openButton")->click();
        const QString whole = "  " + QFileInfo(names[0]).fileName();
        QVERIFY2(Child<QLabel>(main, "tasksLabel")->text().startsWith(whole), "every name");
        QVERIFY2(Child<QLabel>(main, "tasksLabel")->text().endsWith("Длинное_имя_задачи_8.dat"),
                 "every name");
        // Handed the task set, the window words it itself: the same text, whole in its tool tip.
        TWindowAtWork work(TKind(kind), {});
        if (kind == Summary)
            static_cast<SummaryWindow*>(work.Window.get())->SetTaskSet(main.TasksInUse());
        else if (kind == Search)
            static_cast<OptimalSearchWindow*>(work.Window.get())->SetTaskSet(main.TasksInUse());
        else
            static_cast<ComparisonWindow*>(work.Window.get())->SetTaskSet(main.TasksInUse());
        QCOMPARE(Child<QLabel>(*work.Window, "taskSetLabel")->text(),
                 Child<QLabel>(main, "tasksLabel")->text());
        QCOMPARE(Child<QLabel>(*work.Window, "taskSetLabel")->toolTip(),
                 Child<QLabel>(main, "tasksLabel")->text());
    }

    void aSecondStartWhileOneRunsIsIgnored_data() { AddWindows(); }
    void aSecondStartWhileOneRunsIsIgnored() {
        QFETCH(int, kind);
        TWindowAtWork work(TKind(kind), BenchTasks());
        bool probed = false;
        connect(work.Progress, &QProgressBar::valueChanged, [&](int value) {
            if (value < 1 || probed)
                return;
            probed = true;
            // Enter wherever the focus is, and the start button, locked.
            if (QWidget* focus = QApplication::focusWidget())
                QTest::keyClick(focus, Qt::Key_Return);
            QTest::keyClick(work.Window.get(), Qt::Key_Enter);
            if (QPushButton* again = work.StartButton())
                again->click();
            if (kind == Search)
                static_cast<OptimalSearchWindow*>(work.Window.get())->search();
        });
        TMessageCatcher messages;
        work.Start();
        QVERIFY(WaitUntil([&] { return work.Finished->count() == 1; }));
        QVERIFY(probed);
        QVERIFY(work.Progress->value() >= 0);
        QVERIFY(work.Window->isVisible());
        QCOMPARE(work.Started->count(), 1);
        QVERIFY(messages.Texts.isEmpty());
    }
};

QTEST_MAIN(BackgroundWindowsTest)
#include "BackgroundWindowsTest.moc"
