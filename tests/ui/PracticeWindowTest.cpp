// The practice window: predicting the strategy (a wrong pick explained and counted), scheduling by hand
// (the strategy's picks give its run, undo, the results beside the strategies and the bounds), the ways to
// take a node, the single-candidate setting, the main window's action and the English window.
#include "PracticeWindow.h"

#include "Comparison.h"
#include "DecisionSystem.h"
#include "MainWindow.h"
#include "ModalWindows.h"
#include "TableModel.h"
#include "TaskSet.h"
#include "TeachingFigures.h"
#include "Texts.h"
#include "TimeDiagramPainter.h"
#include "ValueLabel.h"
#include "Widgets.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableView>
#include <QTranslator>
#include <QtTest>

#include <memory>
#include <string>
#include <vector>

using namespace mvs;

namespace {

TTaskSet Examples(const std::vector<std::string>& Names) {
    std::vector<std::string> files;
    for (const std::string& name : Names)
        files.push_back(MVS_EXAMPLES "/" + name);
    return ListTaskFiles(files);
}

TRunConfiguration Configuration(int Cpus, int Buses, int Strategy) {
    TRunConfiguration configuration;
    configuration.CPUCount = Cpus;
    configuration.BusCount = Buses;
    configuration.Strategy = static_cast<uint8_t>(Strategy);
    return configuration;
}

// The ordinary run of the configuration, with its time lines.
std::unique_ptr<TDecisionSystem> OrdinaryRun(const TTaskSet& Tasks, const TRunConfiguration& C) {
    auto system =
        std::make_unique<TDecisionSystem>(static_cast<uint8_t>(C.CPUCount), static_cast<uint8_t>(C.BusCount),
                                          C.Strategy, ReloadTaskSet(Tasks), C.Priorities);
    system->Run();
    return system;
}

QString ValueOf(const PracticeWindow& Window, const char* Name) {
    return Child<QLabel>(Window, QString::fromLatin1(Name))->property(ValueTextProperty).toString();
}

// Selects candidate Row and takes it with the button.
void TakeRow(PracticeWindow& Window, size_t Row) {
    auto* table = Child<QTableView>(Window, "candidateTable");
    table->setCurrentIndex(table->model()->index(static_cast<int>(Row), 0));
    Child<QPushButton>(Window, "takeButton")->click();
}

// Takes the strategy's pick at every decision to the end; false if the run asks more than Limit.
bool TakeStrategysPicks(PracticeWindow& Window, int Limit = 1000) {
    for (int k = 0; Window.Decision() && k < Limit; ++k)
        TakeRow(Window, Window.Decision()->StrategyPick);
    return Window.Finished();
}

// The result table's row whose first cell is Name: its time.
QString ResultTime(const PracticeWindow& Window, const QString& Name) {
    const auto* model = Child<QTableView>(Window, "resultTable")->model();
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->index(r, 0).data().toString() == Name)
            return model->index(r, 1).data().toString();
    return QStringLiteral("no row ") + Name;
}

bool HasCyrillic(const QString& Text) {
    static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    return Text.contains(cyrillic);
}

} // namespace

class PracticeWindowTest : public QObject {
    Q_OBJECT

  private slots:
    // A wrong pick is answered with the strategy's reason and the run goes on as the strategy goes; the
    // score counts it, a right pick is said to be right, and the run ends as the strategy's own.
    void predictExplainsAWrongPickAndScoresIt() {
        const TTaskSet tasks = Examples({"forkjoin.dat"});
        const TRunConfiguration configuration = Configuration(2, 1, StrategyMinTime);
        PracticeWindow window;
        window.SetTaskSet(tasks, configuration);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.Mode(), PracticeWindow::TMode::Predict);
        QVERIFY(!Child<QPushButton>(window, "undoButton")->isVisible());
        QVERIFY(window.Decision().has_value());
        const TDecisionPoint first = *window.Decision();
        QVERIFY(first.Candidates.size() > 1);
        QCOMPARE(ValueOf(window, "tickLabel"), QString::number(first.Time));
        QCOMPARE(ValueOf(window, "processorLabel"), QString::number(first.CPU));
        const size_t wrong = first.StrategyPick == 0 ? 1 : 0;
        const TDecisionCandidate strategys = first.Candidates[first.StrategyPick];
        TakeRow(window, wrong);
        const QString answer = Child<QLabel>(window, "answerLabel")->text();
        QVERIFY2(answer.startsWith("Неверно"), qPrintable(answer));
        QVERIFY2(answer.contains(QString("взял узел %1 задачи forkjoin.dat").arg(strategys.NodeNo)),
                 qPrintable(answer));
        QVERIFY2(answer.contains("стратегия «С  минимальным  временем  выполнения» выбрала меньшее время"),
                 qPrintable(answer));
        QCOMPARE(ValueOf(window, "scoreLabel"), QString("0 из 1"));
        QCOMPARE(Child<QListWidget>(window, "historyList")->count(), 1);

        QVERIFY(window.Decision().has_value());
        TakeRow(window, window.Decision()->StrategyPick);
        QVERIFY2(Child<QLabel>(window, "answerLabel")->text().startsWith("Верно"),
                 qPrintable(Child<QLabel>(window, "answerLabel")->text()));
        QVERIFY(TakeStrategysPicks(window));
        const int all = window.Answered();
        QCOMPARE(window.RightFirstTime(), all - 1);
        QCOMPARE(ValueOf(window, "scoreLabel"), QString("%1 из %2").arg(all - 1).arg(all));
        QCOMPARE(Child<QListWidget>(window, "historyList")->count(), all);
        QCOMPARE(ValueOf(window, "totalTimeLabel"),
                 QString::number(OrdinaryRun(tasks, configuration)->TotalTime()));
        QVERIFY(!Child<QPushButton>(window, "takeButton")->isEnabled());
        QVERIFY(!Child<QTableView>(window, "resultTable")->isVisible());

        // "Начать заново" forgets the session.
        Child<QPushButton>(window, "restartButton")->click();
        QCOMPARE(window.Answered(), 0);
        QCOMPARE(window.Decision()->Candidates.size(), first.Candidates.size());
        QCOMPARE(Child<QListWidget>(window, "historyList")->count(), 0);
        QCOMPARE(ValueOf(window, "scoreLabel"), QString("0 из 0"));
        // So does the other mode.
        TakeRow(window, 0);
        QCOMPARE(window.Answered(), 1);
        Child<QRadioButton>(window, "scheduleRadioButton")->click();
        QCOMPARE(window.Answered(), 0);
        QCOMPARE(Child<QListWidget>(window, "historyList")->count(), 0);
        QVERIFY(Child<QPushButton>(window, "undoButton")->isVisible());
    }

    // Scheduling by hand with the strategy's picks is the strategy's run: the same total time and time
    // lines; the diagram grows with the choices; the results stand beside the four strategies' ordinary
    // runs and the bounds.
    void scheduleWithTheStrategysPicksIsItsRun_data() {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<int>("cpus");
        QTest::addColumn<int>("buses");
        QTest::addColumn<int>("strategy");
        QTest::newRow("forkjoin, 2 x 1, shortest") << QStringList{"forkjoin.dat"} << 2 << 1 << 0;
        QTest::newRow("three tasks, 3 x 2, longest")
            << QStringList{"diamond.dat", "tree.dat", "fanout.dat"} << 3 << 2 << 1;
        QTest::newRow("F1, 4 x 1, successors") << QStringList{"F1.dat"} << 4 << 1 << 2;
        QTest::newRow("graph30, 2 x 2, critical path") << QStringList{"graph30.dat"} << 2 << 2 << 3;
    }
    void scheduleWithTheStrategysPicksIsItsRun() {
        QFETCH(QStringList, files);
        QFETCH(int, cpus);
        QFETCH(int, buses);
        QFETCH(int, strategy);
        std::vector<std::string> names;
        for (const QString& file : files)
            names.push_back(file.toStdString());
        const TTaskSet tasks = Examples(names);
        const TRunConfiguration configuration = Configuration(cpus, buses, strategy);
        PracticeWindow window;
        window.SetTaskSet(tasks, configuration);
        Child<QRadioButton>(window, "scheduleRadioButton")->click();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.Mode(), PracticeWindow::TMode::Schedule);
        QWidget* diagram = Child<QWidget>(window, "diagramPaintBox");
        int width = diagram->width();
        while (window.Decision()) {
            TakeRow(window, window.Decision()->StrategyPick);
            QVERIFY(diagram->width() >= width);
            width = diagram->width();
        }
        QVERIFY(window.Finished());
        const auto ordinary = OrdinaryRun(tasks, configuration);
        const TDecisionSystem& own = *window.System();
        QCOMPARE(own.TotalTime(), ordinary->TotalTime());
        for (int i = 1; i <= cpus; ++i)
            QVERIFY(own.CPU(i).TimeLine == ordinary->CPU(i).TimeLine);
        for (int b = 1; b <= buses; ++b)
            QVERIFY(own.Bus(b).TimeLine == ordinary->Bus(b).TimeLine);
        QCOMPARE(diagram->width(),
                 DiagramSize(*ordinary, DiagramOptionsOf(*ordinary, DiagramNumberScale)).width());

        QVERIFY(Child<QTableView>(window, "resultTable")->isVisible());
        QCOMPARE(ResultTime(window, "Ваше расписание"), QString::number(ordinary->TotalTime()));
        const TComparisonResult comparison =
            RunComparison(ReloadTaskSet(tasks), cpus, buses, TBusCurve::Fixed);
        for (int s = 0; s < StrategyCount; ++s)
            QCOMPARE(
                ResultTime(window, "Стратегия «" +
                                       QString::fromStdString(Text(StrategyName(static_cast<uint8_t>(s)))) +
                                       "»"),
                QString::number(*comparison.Strategies[static_cast<size_t>(s)].TotalTime));
        QCOMPARE(ResultTime(window, "Критический путь (меньше нельзя)"),
                 QString::number(comparison.UnlimitedTime));
        // The computing of every node shared out, rounded up.
        long work = 0;
        for (const TTask& task : ReloadTaskSet(tasks).Tasks)
            for (int n = 1; n <= task.Graph.NodeCount; ++n)
                work += task.Graph.Nodes[n].Time;
        QCOMPARE(ResultTime(window, "Вся работа, делённая на число процессоров"),
                 QString::number((work + cpus - 1) / cpus));
        // The values are spoken with the row they belong to.
        const auto* results = Child<QTableView>(window, "resultTable")->model();
        QCOMPARE(results->index(0, 1).data(Qt::AccessibleTextRole).toString(),
                 "Ваше расписание: " + QString::number(ordinary->TotalTime()));
    }

    // Undo takes back the last choice, with the button or Ctrl+Z, and from the end of the run too; a choice
    // off the strategy's gives another run than the strategy's.
    void undoTakesBackTheLastChoice() {
        PracticeWindow window;
        window.SetTaskSet(Examples({"forkjoin.dat"}), Configuration(2, 1, StrategyMinTime));
        Child<QRadioButton>(window, "scheduleRadioButton")->click();
        window.show();
        window.activateWindow();
        // Ctrl+Z reaches the button in the active window.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto* undo = Child<QPushButton>(window, "undoButton");
        QVERIFY(undo->isVisible());
        QVERIFY(!undo->isEnabled());
        const TDecisionPoint first = *window.Decision();
        const size_t other = first.StrategyPick == 0 ? 1 : 0;
        TakeRow(window, other);
        // A pick off the strategy's is said to be made by hand, naming the strategy's.
        const QString taken = Child<QListWidget>(window, "historyList")->item(0)->text();
        QVERIFY2(
            taken.contains(QString("выбор сделан вручную; стратегия «") +
                           QString::fromStdString(Text(StrategyName(StrategyMinTime))) +
                           QString("» взяла бы узел %1").arg(first.Candidates[first.StrategyPick].NodeNo)),
            qPrintable(taken));
        const TDecisionPoint second = *window.Decision();
        QVERIFY(undo->isEnabled());
        TakeRow(window, 0);
        QCOMPARE(window.Answered(), 2);
        QCOMPARE(Child<QListWidget>(window, "historyList")->count(), 2);

        undo->click();
        QCOMPARE(window.Answered(), 1);
        QCOMPARE(Child<QListWidget>(window, "historyList")->count(), 1);
        QCOMPARE(window.Decision()->Time, second.Time);
        QCOMPARE(window.Decision()->CPU, second.CPU);
        QCOMPARE(window.Decision()->Candidates.size(), second.Candidates.size());
        QTest::keyClick(Child<QTableView>(window, "candidateTable"), Qt::Key_Z, Qt::ControlModifier);
        // A button's shortcut clicks it after a moment, as the press is shown.
        QTRY_COMPARE(window.Answered(), 0);
        QCOMPARE(window.Decision()->Candidates.size(), first.Candidates.size());
        QVERIFY(!undo->isEnabled());

        // To the end and one back: the last decision is asked again.
        TakeRow(window, other);
        while (window.Decision())
            TakeRow(window, 0);
        QVERIFY(window.Finished());
        const int answered = window.Answered();
        undo->click();
        QVERIFY(!window.Finished());
        QVERIFY(window.Decision().has_value());
        QCOMPARE(window.Answered(), answered - 1);
        QVERIFY(!Child<QTableView>(window, "resultTable")->isVisible());
    }

    // The current candidate is taken by the button, by Enter and by a double click, once each; keyboard only,
    // the arrows choose the row.
    void aCandidateIsTakenOnceByEachWay_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("button") << "button";
        QTest::newRow("Enter") << "Enter";
        QTest::newRow("Return") << "Return";
        QTest::newRow("double click") << "double click";
    }
    void aCandidateIsTakenOnceByEachWay() {
        QFETCH(QString, way);
        PracticeWindow window;
        window.SetTaskSet(Examples({"forkjoin.dat"}), Configuration(2, 1, StrategyMinTime));
        Child<QRadioButton>(window, "scheduleRadioButton")->click();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* table = Child<QTableView>(window, "candidateTable");
        table->setFocus();
        QCOMPARE(table->currentIndex().row(), 0);
        QTest::keyClick(table, Qt::Key_Down);
        QCOMPARE(table->currentIndex().row(), 1);
        const TDecisionCandidate second = window.Decision()->Candidates[1];
        if (way == "button") {
            Child<QPushButton>(window, "takeButton")->click();
        } else if (way == "double click") {
            const QRect cell = table->visualRect(table->model()->index(1, 0));
            // A double click's first press selects the row, the second takes it.
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        } else {
            QTest::keyClick(table, way == "Enter" ? Qt::Key_Enter : Qt::Key_Return);
        }
        QCOMPARE(window.Answered(), 1);
        const QString taken = Child<QListWidget>(window, "historyList")->item(0)->text();
        QVERIFY2(taken.contains(QString("взял узел %1 задачи forkjoin.dat").arg(second.NodeNo)),
                 qPrintable(taken));
        // The next decision is ready for the keyboard at once.
        QVERIFY(window.Decision().has_value());
        QCOMPARE(table->currentIndex().row(), 0);
    }

    // Each candidate's values are spoken with their captions.
    void candidatesAreSpokenWithTheirCaptions() {
        PracticeWindow window;
        window.SetTaskSet(Examples({"forkjoin.dat"}), Configuration(2, 1, StrategyCriticalPath));
        const TDecisionCandidate c = window.Decision()->Candidates[0];
        const auto* model = Child<QTableView>(window, "candidateTable")->model();
        QStringList spoken;
        for (int column = 0; column < model->columnCount(); ++column)
            spoken << model->index(0, column).data(Qt::AccessibleTextRole).toString();
        QCOMPARE(spoken, (QStringList{"Задача: forkjoin.dat", QString("Узел: %1").arg(c.NodeNo),
                                      QString("Время: %1").arg(c.Time),
                                      QString("Последователей: %1").arg(c.SuccCount),
                                      QString("Критический путь: ") + (c.InCriticalPath ? "да" : "нет")}));
        QCOMPARE(Child<QTableView>(window, "candidateTable")->accessibleName(), QString("Готовые узлы"));
    }

    // A chain on one processor has one candidate at every decision: skipped by default, every one asked
    // with the setting; the setting restarts the session.
    void singleCandidatesAreAskedOnlyWithTheSetting_data() {
        QTest::addColumn<bool>("askSingle");
        QTest::addColumn<bool>("schedule");
        QTest::newRow("skipped, predict") << false << false;
        QTest::newRow("asked, predict") << true << false;
        QTest::newRow("asked, schedule") << true << true;
    }
    void singleCandidatesAreAskedOnlyWithTheSetting() {
        QFETCH(bool, askSingle);
        QFETCH(bool, schedule);
        const TTaskSet tasks = Examples({"chain.dat"});
        PracticeWindow window;
        window.SetTaskSet(tasks, Configuration(1, 1, StrategyMaxTime));
        if (schedule)
            Child<QRadioButton>(window, "scheduleRadioButton")->click();
        QVERIFY(!Child<QCheckBox>(window, "askSingleCheckBox")->isChecked());
        QVERIFY(window.Finished());
        Child<QCheckBox>(window, "askSingleCheckBox")->setChecked(askSingle);
        QCOMPARE(window.Finished(), !askSingle);
        int asked = 0;
        while (window.Decision()) {
            QCOMPARE(window.Decision()->Candidates.size(), size_t{1});
            TakeRow(window, 0);
            ++asked;
        }
        QVERIFY(window.Finished());
        const int nodes = ReloadTaskSet(tasks).Tasks[0].Graph.NodeCount;
        QCOMPARE(asked, askSingle ? nodes : 0);
        if (!schedule)
            QCOMPARE(ValueOf(window, "scoreLabel"), QString("%1 из %1").arg(asked));
    }

    // The main window's "Практикум" opens the window on its tasks in use and its configuration.
    void theMainWindowOpensItOnItsTasksAndConfiguration() {
        MainWindow form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto* action = Child<QAction>(form, "practiceAction");
        QVERIFY(!action->isEnabled());
        form.ChooseTaskFiles = [] {
            return QStringList{MVS_EXAMPLES "/forkjoin.dat", MVS_EXAMPLES "/tree.dat"};
        };
        QTest::mouseClick(Child<QPushButton>(form, "openButton"), Qt::LeftButton);
        QVERIFY(action->isEnabled());
        Child<QSpinBox>(form, "cpuSpinBox")->setValue(3);
        QString cpus, tasks;
        bool asked = false;
        WhenModal([&](QWidget* Shown) {
            auto* window = qobject_cast<PracticeWindow*>(Shown);
            if (window) {
                cpus = ValueOf(*window, "cpuCountLabel");
                tasks = ValueOf(*window, "tasksLabel");
                asked = window->Decision().has_value();
            }
            Shown->close();
        });
        action->trigger();
        QCOMPARE(cpus, QString("3"));
        QVERIFY2(tasks.contains("forkjoin.dat") && tasks.contains("tree.dat"), qPrintable(tasks));
        QVERIFY(asked);
    }

    // A task file gone since it was opened is said so; nothing can be taken.
    void aTaskGoneIsSaidSo() {
        PracticeWindow window;
        window.SetTaskSet(ListTaskFiles({MVS_TEST_DATA "/no-such-task.dat"}), Configuration(2, 1, 0));
        QVERIFY(!window.Decision().has_value());
        QVERIFY(!Child<QPushButton>(window, "takeButton")->isEnabled());
        QVERIFY2(Child<QLabel>(window, "answerLabel")->text().contains("no-such-task.dat"),
                 qPrintable(Child<QLabel>(window, "answerLabel")->text()));
    }

    // In English the window and its answers speak English.
    void theEnglishWindowSpeaksEnglish() {
        QTranslator english;
        QVERIFY(english.load(QStringLiteral(":/i18n/mvs_en.qm")));
        QCoreApplication::installTranslator(&english);
        {
            PracticeWindow window;
            window.SetTaskSet(Examples({"forkjoin.dat"}), Configuration(2, 1, StrategyMaxTime));
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QCOMPARE(window.windowTitle(), QString("Practice"));
            const size_t wrong = window.Decision()->StrategyPick == 0 ? 1 : 0;
            TakeRow(window, wrong);
            const QString answer = Child<QLabel>(window, "answerLabel")->text();
            QVERIFY2(answer.startsWith("Wrong"), qPrintable(answer));
            QStringList russian;
            for (QWidget* w : window.findChildren<QWidget*>()) {
                if (auto* label = qobject_cast<QLabel*>(w); label && HasCyrillic(label->text()))
                    russian << label->objectName() + ": " + label->text();
                if (auto* button = qobject_cast<QAbstractButton*>(w); button && HasCyrillic(button->text()))
                    russian << button->objectName() + ": " + button->text();
            }
            const auto* model = Child<QTableView>(window, "candidateTable")->model();
            for (int c = 0; c < model->columnCount(); ++c)
                if (HasCyrillic(model->headerData(c, Qt::Horizontal).toString()) ||
                    HasCyrillic(model->index(0, c).data(Qt::AccessibleTextRole).toString()))
                    russian << "candidate column " + QString::number(c);
            QVERIFY2(russian.isEmpty(), qPrintable(russian.join("\n")));
        }
        QCoreApplication::removeTranslator(&english);
    }
};

QTEST_MAIN(PracticeWindowTest)
#include "PracticeWindowTest.moc"
