// The strategy comparison window: the table and the chart of the four strategies, gaps with their reasons,
// the curves' buses, the work on its own thread with closing and restarting under way, saving.
#include "ComparisonWindow.h"
#include "TempFolder.h"
#include "Widgets.h"

#include "AnalysisTestSupport.h"
#include "ComparisonCsv.h"
#include "MainWindow.h"
#include "SavedPictures.h"
#include "TeachingFigures.h"
#include "Texts.h"
#include "Widgets.h"

#include <QAction>
#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QValueAxis>
#include <QtTest>

#include <atomic>
#include <semaphore>

using namespace mvs;

namespace {

const QString Examples = QStringLiteral(MVS_EXAMPLES "/");
const QString NoBusReason = "передача данных невозможна без шин";

// Saves a picture of the window into the folder MVS_SHOT_DIR names, when it names one.
void Shoot(QWidget& Window, const QString& Name) {
    const QString folder = qEnvironmentVariable("MVS_SHOT_DIR");
    if (folder.isEmpty())
        return;
    // As the screen would show it, once the chart has been laid out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // Whatever the layout has queued, repaints among it, is handled before the grab.
    QCoreApplication::processEvents();
    Window.grab().save(folder + "/" + Name);
}

// Shows the window on the given configuration and waits for the comparison it starts.
bool ShowAndWait(ComparisonWindow& Window, const std::vector<std::string>& Files, int Cpus, int Buses,
                 TBusCurve Curve = TBusCurve::Fixed) {
    // The tasks, the counts and the curve are set before the window is shown, because showing it
    // starts the comparison and it should start on these values.
    Window.SetTaskSet(ListTaskFiles(Files));
    Window.SetConfiguration(Cpus, Buses);
    Child<QComboBox>(Window, "busCurveComboBox")->setCurrentIndex(Curve == TBusCurve::Fixed ? 0 : 1);
    Window.show();
    // A comparison that did not start is reported as a failure. Otherwise the wait below would
    // succeed at once with nothing compared.
    if (!Window.Running())
        return false;
    // The wait keeps the event loop turning, so the worker's result can reach the window. It gives
    // false if a minute passes first.
    return QTest::qWaitFor([&] { return !Window.Running(); }, 60000);
}

// What the strategies' table shows in a cell, in the role asked for.
QVariant Cell(const ComparisonWindow& Window, int Strategy, int Column, int Role) {
    const QAbstractItemModel* rows = Child<QTableView>(Window, "strategyTable")->model();
    return rows->data(rows->index(Strategy, Column), Role);
}
QString Cell(const ComparisonWindow& Window, int Strategy, int Column) {
    return Cell(Window, Strategy, Column, Qt::DisplayRole).toString();
}

// The y of strategy s's point on Cpus processors, or none where no line of s passes there.
std::optional<double> LineValue(const ComparisonWindow& Window, int Strategy, int Cpus) {
    // A gap can split a strategy's curve into several series, so all of them are searched. The x
    // is a floating-point number and is rounded before it is compared with a processor count.
    for (const QLineSeries* line : Window.StrategyLines(Strategy))
        for (const QPointF& point : line->points())
            if (qRound(point.x()) == Cpus)
                return point.y();
    return std::nullopt;
}

// The legend's entries once it has been laid out.
int LegendEntries(const ComparisonWindow& Window) {
    // The layout request is delivered by hand, since a marker's visibility is not up to date until
    // the legend has been laid out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    int visible = 0;
    for (QLegendMarker* marker : Window.Chart()->legend()->markers())
        visible += marker->isVisible() ? 1 : 0;
    return visible;
}

} // namespace

// The tests work the window through its child widgets, found by name, and read the outcome from
// the table's model, the chart's series and Shown(). Comparisons run on a worker thread, so a test
// waits for Running() to turn false or for comparisonFinished before it reads figures. Changing a
// count or the curve while the window is shown starts another comparison, and the same wait is
// then needed again.
class ComparisonWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void oneNodeSpeedsUpNothingHoweverManyProcessors() {
        TTaskFiles files;
        ComparisonWindow form;
        QVERIFY(ShowAndWait(form, {files.Ten}, 4, 2));
        QVERIFY(form.HasResult());
        QVERIFY(!Child<QProgressBar>(form, "progressBar")->isVisible());
        for (int s = 0; s < StrategyCount; ++s) {
            QCOMPARE(Cell(form, s, ComparisonWindow::StrategyColumn),
                     QString::fromStdString(StrategyText(static_cast<uint8_t>(s))));
            QCOMPARE(Cell(form, s, ComparisonWindow::TimeColumn), QString("10"));
            // One processor of four is busy the whole time; no transfers.
            QCOMPARE(Cell(form, s, ComparisonWindow::CpuLoadColumn), QString("25.0"));
            QCOMPARE(Cell(form, s, ComparisonWindow::BusLoadColumn), QString(" 0.0"));
            // The efficiency below is this speedup over the processors: 1.00 / 4 = 0.25.
            QCOMPARE(Cell(form, s, ComparisonWindow::SpeedupColumn), QString("1.00"));
            QCOMPARE(Cell(form, s, ComparisonWindow::EfficiencyColumn), QString("0.25"));
        }
        QCOMPARE(Child<QLabel>(form, "oneProcessorTimeLabel")->text(), QString("10 MT"));
        QCOMPARE(Child<QLabel>(form, "unlimitedTimeLabel")->text(), QString("10 MT"));
        // The bound is the one-processor time over the unlimited-hardware time, here 10 / 10.
        QCOMPARE(Child<QLabel>(form, "speedupBoundLabel")->text(), QString("1.00"));

        // Every curve is level: the ideal speedup climbs away, the bound stays at 1.
        Child<QRadioButton>(form, "viewButtonSpeedup")->click();
        QCOMPARE(form.View(), int(ComparisonWindow::SpeedupView));
        QVERIFY(form.GapCpus().isEmpty());
        for (int s = 0; s < StrategyCount; ++s) {
            // With no gap a strategy has a single series with a point for each processor count.
            QCOMPARE(form.StrategyLines(s).size(), 1);
            QCOMPARE(form.StrategyLines(s)[0]->count(), ComparisonMaxCPUs);
            for (int p = 1; p <= ComparisonMaxCPUs; ++p)
                QCOMPARE(*LineValue(form, s, p), 1.0);
        }
        QVERIFY(form.IdealLine());
        QCOMPARE(form.IdealLine()->count(), ComparisonMaxCPUs);
        // Points are indexed from 0 and processors from 1, so index 19 is the point for 20
        // processors, where the ideal speedup is 20.
        QCOMPARE(form.IdealLine()->at(19), QPointF(20, 20));
        QVERIFY(form.BoundLine());
        QCOMPARE(form.BoundLine()->at(0).y(), 1.0);
        // Four strategies and two references.
        QCOMPARE(LegendEntries(form), 6);
        Shoot(form, "compare-speedup.png");

        Child<QRadioButton>(form, "viewButtonEfficiency")->click();
        // Neither reference belongs to the efficiency view, which is why the legend drops from six
        // entries to the four strategies.
        QVERIFY(!form.IdealLine());
        QVERIFY(!form.BoundLine());
        // With the speedup fixed at 1, efficiency is 1 / p: 0.5 on two processors and 0.05 on
        // twenty.
        for (int p : {1, 2, 5, 20})
            QCOMPARE(*LineValue(form, 3, p), 1.0 / p);
        QCOMPARE(LegendEntries(form), 4);

        // The time view's bound is the unlimited-hardware time.
        Child<QRadioButton>(form, "viewButtonTime")->click();
        QVERIFY(!form.IdealLine());
        QCOMPARE(form.BoundLine()->at(0).y(), 10.0);
        QCOMPARE(*LineValue(form, 0, 7), 10.0);
        // The tip is asked for on 7 processors although the table was made for 4, as the curves
        // cover the whole range whatever the spin boxes hold. Its first line gives the
        // configuration, then come the strategies, and the bound closes it.
        const QString tip = form.ColumnToolTip(7);
        QVERIFY2(tip.startsWith("Процессоров : 7 , шин : 2\n"), qPrintable(tip));
        QVERIFY2(tip.contains(QString::fromStdString(StrategyText(0)) + " : 10 MT"), qPrintable(tip));
        QVERIFY2(tip.endsWith("Граница критического пути : 10 MT"), qPrintable(tip));
    }

    void processorsBeyondTheNodesWaitIdle() {
        TTaskFiles files;
        ComparisonWindow form;
        // Four nodes, at most two at a time; two buses from two processors on.
        QVERIFY(ShowAndWait(form, {files.Fork}, 8, 2));
        for (int s = 0; s < StrategyCount; ++s) {
            const std::optional<double> onThree = LineValue(form, s, 3);
            // The optionals are compared whole in the loop below, so a gap on more processors
            // would fail there. This check rules out the case where both sides are empty and
            // therefore equal.
            QVERIFY(onThree);
            for (int p = 4; p <= ComparisonMaxCPUs; ++p)
                QCOMPARE(LineValue(form, s, p), onThree);
        }
        form.setView(ComparisonWindow::SpeedupView);
        const double speedup = *LineValue(form, 1, 8);
        QCOMPARE(Cell(form, 1, ComparisonWindow::SpeedupColumn),
                 QString::fromStdString(FormatFigure(speedup)));
        form.setView(ComparisonWindow::EfficiencyView);
        QCOMPARE(*LineValue(form, 1, 8), speedup / 8);
        // The time does not change from 8 to 16 processors, so the same speedup is shared among
        // twice as many and the efficiency halves.
        QCOMPARE(*LineValue(form, 1, 16), speedup / 16);
        QCOMPARE(Cell(form, 1, ComparisonWindow::EfficiencyColumn),
                 QString::fromStdString(FormatFigure(speedup / 8)));
    }

    // The best column holds the strategy's number counted from 0, which is also its row in the
    // table.
    void theFastestStrategyIsMarked_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("cpus");
        QTest::addColumn<int>("buses");
        QTest::addColumn<int>("best");
        QTest::addColumn<QString>("time");
        QTest::newRow("graph30, the most successors") << "graph30.dat" << 2 << 1 << 2 << "770";
        QTest::newRow("forkjoin, the longest first") << "forkjoin.dat" << 4 << 2 << 1 << "105";
        // 1 and 3 both take 370 ticks: the lower number is the one marked.
        QTest::newRow("diamond, a tie") << "diamond.dat" << 2 << 1 << 1 << "370";
    }
    void theFastestStrategyIsMarked() {
        QFETCH(QString, file);
        QFETCH(int, cpus);
        QFETCH(int, buses);
        QFETCH(int, best);
        ComparisonWindow form;
        QVERIFY(ShowAndWait(form, {(Examples + file).toStdString()}, cpus, buses));
        QCOMPARE(form.Shown().BestStrategy, best);
        for (int s = 0; s < StrategyCount; ++s) {
            QCOMPARE(Cell(form, s, ComparisonWindow::BestColumn), s == best ? QString("*") : QString());
            // A cell with no font of its own gives a default QFont, which is not bold, so the same
            // comparison serves the marked row and the others.
            QCOMPARE(Cell(form, s, ComparisonWindow::TimeColumn, Qt::FontRole).value<QFont>().bold(),
                     s == best);
            // An unmarked row has no background, and an empty variant converts to an invalid
            // QColor, equal to QColor().
            QCOMPARE(Cell(form, s, ComparisonWindow::StrategyColumn, Qt::BackgroundRole).value<QColor>(),
                     s == best ? QColor(255, 250, 205) : QColor());
            QCOMPARE(Cell(form, s, ComparisonWindow::TimeColumn, Qt::ToolTipRole).toString(),
                     s == best ? QString("Наименьшее общее время решения") : QString());
        }
        // QTEST looks up the expected value in the data column "time" by itself, so the time is
        // fetched further down, where the label's text has to be built from it.
        QTEST(Cell(form, best, ComparisonWindow::TimeColumn), "time");
        QCOMPARE(Child<QLabel>(form, "bestStrategyLabel")->text(),
                 QString::fromStdString(StrategyText(static_cast<uint8_t>(best))));
        QFETCH(QString, time);
        QCOMPARE(Child<QLabel>(form, "bestTimeLabel")->text(), time + " MT");
        if (file == "graph30.dat")
            Shoot(form, "compare-time.png");
    }

    void noBusesWithArcsLeaveGapsWithTheirReasonNeverZeros() {
        TTaskFiles files;
        ComparisonWindow form;
        // The fork has arcs, and data cannot pass along them between processors without a bus, so
        // no strategy yields a time even though there are two processors.
        QVERIFY(ShowAndWait(form, {files.Fork}, 2, 0));
        QVERIFY(form.HasResult());
        for (int s = 0; s < StrategyCount; ++s) {
            // The loop relies on the figure columns being numbered without a break from TimeColumn
            // to EfficiencyColumn.
            for (int c = ComparisonWindow::TimeColumn; c <= ComparisonWindow::EfficiencyColumn; ++c)
                QCOMPARE(Cell(form, s, c), QString("нет"));
            QCOMPARE(Cell(form, s, ComparisonWindow::BestColumn), QString());
            const QString tip = Cell(form, s, ComparisonWindow::TimeColumn, Qt::ToolTipRole).toString();
            QVERIFY2(tip.contains("процессоров 2 , шин 0") && tip.contains(NoBusReason), qPrintable(tip));
            // Spoken with its reason, where a screen reader reaches it.
            for (int c = ComparisonWindow::TimeColumn; c <= ComparisonWindow::EfficiencyColumn; ++c)
                QCOMPARE(Cell(form, s, c, Qt::AccessibleTextRole).toString(), "нет — " + tip);
        }
        QCOMPARE(Child<QLabel>(form, "bestStrategyLabel")->text(), QString("нет"));
        QCOMPARE(Child<QLabel>(form, "bestTimeLabel")->text(), QString("нет"));
        // The bounds come from the graph alone.
        QCOMPARE(Child<QLabel>(form, "oneProcessorTimeLabel")->text(), QString("29 MT"));
        // 29 ticks on one processor against 16 on unlimited hardware give 1.8125, shown as 1.81.
        QCOMPARE(Child<QLabel>(form, "speedupBoundLabel")->text(), QString("1.81"));

        // The fixed curve has no bus anywhere: no line has a point, every processor count is under a band,
        // and the legend still names every strategy.
        for (int view = 0; view < ComparisonWindow::ViewCount; ++view) {
            form.setView(view);
            QCOMPARE(form.GapCpus().size(), ComparisonMaxCPUs);
            for (int s = 0; s < StrategyCount; ++s) {
                // A strategy without any point keeps one empty series, which is what gives the
                // legend something to name.
                QCOMPARE(form.StrategyLines(s).size(), 1);
                QCOMPARE(form.StrategyLines(s)[0]->count(), 0);
            }
            // This is a lower limit because the reference lines differ from view to view. The one
            // entry beyond the strategies has to be there even in the efficiency view, which draws
            // no references.
            QVERIFY(LegendEntries(form) >= StrategyCount + 1);
            const QString tip = form.ColumnToolTip(5);
            QVERIFY2(tip.startsWith("Процессоров : 5 , шин : 0\n"), qPrintable(tip));
            for (int s = 0; s < StrategyCount; ++s)
                QVERIFY2(tip.contains(QString::fromStdString(StrategyText(static_cast<uint8_t>(s))) +
                                      " : нет — Моделирование не может продолжаться: " + NoBusReason),
                         qPrintable(tip));
        }
        form.setView(ComparisonWindow::TimeView);
        Shoot(form, "compare-no-buses.png");

        // Hovering the gap over 5 processors shows why nothing is drawn there.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // The point is carried from axis values to the chart, then to the scene, then to the
        // view's viewport, which is the widget that receives the event.
        const QPointF inChart = form.Chart()->mapToPosition(QPointF(5, 1));
        const QPoint at =
            Child<QChartView>(form, "chartView")->mapFromScene(form.Chart()->mapToScene(inChart));
        QWidget* viewport = Child<QChartView>(form, "chartView")->viewport();
        // The event is built and sent directly, so the test depends neither on the real mouse
        // pointer nor on the time it must rest before a tip appears.
        QHelpEvent hover(QEvent::ToolTip, at, viewport->mapToGlobal(at));
        QApplication::sendEvent(viewport, &hover);
        QTRY_COMPARE(QToolTip::text(), form.ColumnToolTip(5));
        // The tip is shared by the whole application and would otherwise stay up for the tests
        // that follow.
        QToolTip::hideText();
    }

    void aGapSplitsTheLineAndNothingIsDrawnThere() {
        TTaskFiles files;
        // Two tasks of 40000 ticks: on one processor past the clock, on two side by side.
        const std::string forty = files.Write("forty.dat", {"1", "0", "40000"});
        ComparisonWindow form;
        // Naming the file twice makes two independent tasks. One after the other they need 80000
        // ticks, more than the 64999 allowed. On two processors they overlap and end at 40000.
        QVERIFY(ShowAndWait(form, {forty, forty}, 2, 1));
        QCOMPARE(Cell(form, 0, ComparisonWindow::TimeColumn), QString("40000"));
        for (int view = 0; view < ComparisonWindow::ViewCount; ++view) {
            form.setView(view);
            QCOMPARE(form.GapCpus(), QList<int>{1});
            for (int s = 0; s < StrategyCount; ++s) {
                // The gap is at the left end, so it shortens the line instead of cutting it in
                // two: the first point lies at 2 processors and there is one point fewer than
                // processor counts.
                QCOMPARE(form.StrategyLines(s).size(), 1);
                QVERIFY(!LineValue(form, s, 1));
                QCOMPARE(form.StrategyLines(s)[0]->at(0).x(), 2.0);
                QCOMPARE(form.StrategyLines(s)[0]->count(), ComparisonMaxCPUs - 1);
            }
            QVERIFY2(form.ColumnToolTip(1).contains(" : нет — Время моделирования превышает 64999 тактов"),
                     qPrintable(form.ColumnToolTip(1)));
        }
        form.setView(ComparisonWindow::SpeedupView);
        Shoot(form, "compare-gap-speedup.png");
    }

    void theCurvesBusesFixedOrOnePerProcessor() {
        TTaskFiles files;
        ComparisonWindow form;
        // On two processors the fork needs a second bus.
        QVERIFY(ShowAndWait(form, {files.Fork}, 2, 1, TBusCurve::Fixed));
        QCOMPARE(form.Shown().Curve, TBusCurve::Fixed);
        const QString sideBySide = Cell(form, 0, ComparisonWindow::TimeColumn);
        // The value is kept from the one-bus curve so that the second curve, with two buses on two
        // processors, can be shown to be faster there.
        const double fixedOnTwo = *LineValue(form, 0, 2);
        QVERIFY(form.ColumnToolTip(2).startsWith("Процессоров : 2 , шин : 1\n"));
        QVERIFY(form.ColumnToolTip(20).startsWith("Процессоров : 20 , шин : 1\n"));
        QVERIFY(form.CpuAxis()->titleText().contains("шин : 1 , не больше числа процессоров"));

        // Choosing the other buses while the window is shown compares again.
        Child<QComboBox>(form, "busCurveComboBox")->setCurrentIndex(1);
        // The new comparison is under way as soon as the index changes. Without this check the
        // wait below could pass on the old result.
        QVERIFY(form.Running());
        QTRY_VERIFY_WITH_TIMEOUT(!form.Running(), 60000);
        QCOMPARE(form.Shown().Curve, TBusCurve::Equal);
        QVERIFY(form.ColumnToolTip(2).startsWith("Процессоров : 2 , шин : 2\n"));
        QVERIFY(form.ColumnToolTip(20).startsWith("Процессоров : 20 , шин : 20\n"));
        QVERIFY(form.CpuAxis()->titleText().contains("по числу процессоров"));
        QVERIFY(*LineValue(form, 0, 2) < fixedOnTwo);
        // The strategies side by side keep the configuration of the spin boxes.
        QCOMPARE(Cell(form, 0, ComparisonWindow::TimeColumn), sideBySide);
        // On one processor both curves have their one bus.
        QCOMPARE(form.ColumnToolTip(1).section('\n', 0, 0), QString("Процессоров : 1 , шин : 1"));

        // No bus given: the equal curve still has one bus per processor, so no gaps there.
        Child<QSpinBox>(form, "busSpinBox")->setValue(0);
        QTRY_VERIFY_WITH_TIMEOUT(!form.Running(), 60000);
        QCOMPARE(Cell(form, 0, ComparisonWindow::TimeColumn), QString("нет"));
        QVERIFY(form.GapCpus().isEmpty());
        QCOMPARE(form.StrategyLines(0)[0]->count(), ComparisonMaxCPUs);
    }

    void changingTheConfigurationUnderWayComparesTheNewOne() {
        TTaskFiles files;
        ComparisonWindow form;
        // It starts at zero, so the worker that acquires it stops until the test releases it. That
        // gives the test a comparison it can hold under way for as long as it needs.
        std::binary_semaphore release(0);
        std::atomic<bool> held = false;
        // The callback runs again and again, and again in the comparison that follows. With one
        // release to hand out, a second acquire would block for good, so the first call alone is
        // let through to it.
        std::atomic<bool> once = false;
        // This is called on the worker's thread, which is why the flags are atomic and why
        // blocking here leaves the window responsive. It is set before the window is shown, or the
        // first progress could be missed.
        form.OnWorkerProgress = [&](int) {
            if (!once.exchange(true)) {
                held = true;
                release.acquire();
            }
        };
        form.SetTaskSet(ListTaskFiles({files.Fork}));
        form.SetConfiguration(2, 1);
        // The spy is attached before the window is shown, so it counts from the first comparison
        // on.
        QSignalSpy finished(&form, &ComparisonWindow::comparisonFinished);
        form.show();
        QTRY_VERIFY_WITH_TIMEOUT(held.load(), 60000);
        // The window answers meanwhile: another curve is drawn, of nothing yet.
        Child<QRadioButton>(form, "viewButtonSpeedup")->click();
        QCOMPARE(form.View(), int(ComparisonWindow::SpeedupView));
        // With no result there is nothing to save, so the action stays disabled.
        QVERIFY(!Child<QAction>(form, "savePictureAction")->isEnabled());
        QCoreApplication::processEvents();
        Shoot(form, "compare-running.png");
        // Both counts change while the worker is held, so the comparison under way is out of date
        // before it can end.
        Child<QSpinBox>(form, "cpuSpinBox")->setValue(5);
        Child<QSpinBox>(form, "busSpinBox")->setValue(3);
        release.release();
        // The outdated run does not announce itself: the first signal belongs to the comparison of
        // 5 processors and 3 buses, as the counts below confirm.
        QTRY_VERIFY_WITH_TIMEOUT(finished.count() == 1, 60000);
        QVERIFY(!form.Running());
        QCOMPARE(form.Shown().Cpus, 5);
        QCOMPARE(form.Shown().Buses, 3);
        QCOMPARE(Child<QProgressBar>(form, "progressBar")->maximum(), ComparisonRunCount);
        // Two processors fewer cap the buses.
        Child<QSpinBox>(form, "cpuSpinBox")->setValue(2);
        // The 3 buses set before are more than 2 processors can use, so the bus box follows the
        // processor box down and the comparison takes both new values.
        QCOMPARE(Child<QSpinBox>(form, "busSpinBox")->value(), 2);
        QTRY_VERIFY_WITH_TIMEOUT(finished.count() == 2, 60000);
        QCOMPARE(form.Shown().Buses, 2);
    }

    void theFilesAreReadWhenTheComparisonStarts() {
        TTaskFiles files;
        ComparisonWindow form;
        QVERIFY(ShowAndWait(form, {files.Ten}, 1, 1));
        QCOMPARE(Cell(form, 0, ComparisonWindow::TimeColumn), QString("10"));
        // The same path gets new contents and the window is not told. A time of 30 instead of 10
        // shows that the button reads the file again.
        files.Write("ten.dat", {"1", "0", "30"});
        Child<QPushButton>(form, "compareButton")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!form.Running(), 60000);
        QCOMPARE(Cell(form, 0, ComparisonWindow::TimeColumn), QString("30"));

        QVERIFY(QFile::remove(QString::fromStdString(files.Ten)));
        // The catcher has to be in place before the click, since the error is reported in a
        // message box that would otherwise wait for somebody to close it.
        TMessageCatcher messages;
        Child<QPushButton>(form, "compareButton")->click();
        // Both conditions are waited for together, so the test does not depend on whether the run
        // ends before or after the message.
        QTRY_VERIFY_WITH_TIMEOUT(!form.Running() && messages.Texts.size() == 1, 60000);
        QVERIFY2(messages.Texts[0].contains("ten.dat"), qPrintable(messages.Texts[0]));
        QCOMPARE(messages.Icons[0], QMessageBox::Critical);
        // A failed comparison discards the earlier result. The cell becomes empty, neither the old
        // 30 nor the word used for a gap, and the button is enabled for another attempt.
        QVERIFY(!form.HasResult());
        QCOMPARE(Cell(form, 0, ComparisonWindow::TimeColumn), QString());
        QVERIFY(Child<QPushButton>(form, "compareButton")->isEnabled());
    }

    void savesTheChartAsDrawnAndTheTableFromTheModel() {
        TTaskFiles files;
        ComparisonWindow form;
        QVERIFY(ShowAndWait(form, {files.Fork}, 2, 0));
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.setView(ComparisonWindow::SpeedupView);
        TTempFolder dir;
        QString target;
        // Both choosers return the variable by reference to the test's own copy, so a new file is
        // chosen by assigning target before the click. The format follows from its suffix.
        form.ChoosePictureFile = [&] { return target; };
        form.ChooseTableFile = [&] { return target; };
        for (const QString name : {"c.png", "c.svg", "c.pdf"}) {
            target = dir.filePath(name);
            Child<QToolButton>(form, "savePictureButton")->click();
            QVERIFY2(QFile::exists(target), qPrintable(name));
        }
        // The picture is as large as the viewport, which is the drawn area without the view's
        // frame.
        const QSize size = Child<QChartView>(form, "chartView")->viewport()->size();
        QCOMPARE(QImage(dir.filePath("c.png")).size(), size);
        QCOMPARE(SvgProblem(dir.filePath("c.svg"), size), QString());
        QCOMPARE(PdfProblem(dir.filePath("c.pdf"), size), QString());
        // Drawn as vectors, with the legend's texts as text.
        QFile svg(dir.filePath("c.svg"));
        QVERIFY(svg.open(QIODevice::ReadOnly));
        const QString drawn = QString::fromUtf8(svg.readAll());
        // A chart painted as a bitmap would be embedded as an image element, so its absence, along
        // with paths or polylines, shows real vector drawing.
        QVERIFY(!drawn.contains("<image"));
        QVERIFY(drawn.contains("<path") || drawn.contains("<polyline"));
        // The ideal speedup needs no simulation, so its legend entry is there even though no
        // strategy has a time.
        QVERIFY(drawn.contains("Идеальное ускорение"));

        target = dir.filePath("c.csv");
        Child<QToolButton>(form, "saveTableButton")->click();
        const std::vector<std::vector<std::string>> rows = ReadCsvFile(target);
        const std::string task = QFileInfo(QString::fromStdString(files.Fork)).fileName().toStdString();
        QCOMPARE(rows, CompareCsvRows(form.Shown(), task));
        // One header row, then for each strategy one row for the chosen configuration and one for
        // each processor count of the curve.
        QCOMPARE(rows.size(), size_t(1 + StrategyCount * (1 + ComparisonMaxCPUs)));
        // A gap: its figures empty, never 0, and its reason before the task set.
        QCOMPARE(rows[1][4], std::string());
        QCOMPARE(rows[0][13], std::string("reason"));
        QVERIFY(QString::fromStdString(rows[1][13]).contains(NoBusReason));
        QCOMPARE(rows[1].back(), task);
        // The save actions are also attached to the widgets whose contents they save, so they can
        // be reached from there and not just from the buttons.
        QVERIFY(Child<QChartView>(form, "chartView")
                    ->actions()
                    .contains(Child<QAction>(form, "savePictureAction")));
        QVERIFY(Child<QTableView>(form, "strategyTable")
                    ->actions()
                    .contains(Child<QAction>(form, "saveTableAction")));
    }

    // "Для печати": each view in greys and hatching on white, and the chart in its colours again after.
    void savesForPrintInGreysOnWhite() {
        TTaskFiles files;
        ComparisonWindow form;
        QVERIFY(ShowAndWait(form, {files.Fork}, 3, 2));
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        TTempFolder dir;
        QString target;
        form.ChoosePictureFile = [&] { return TPictureChoice(target, TPictureStyle::Print); };
        for (int view = 0; view < ComparisonWindow::ViewCount; ++view) {
            form.setView(view);
            QWidget* viewport = Child<QChartView>(form, "chartView")->viewport();
            // The legend laid out, as the save lays it out.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            // The screen picture is taken before saving so that it can be compared with the one
            // after, which shows that the print style leaves nothing behind.
            const QImage before = viewport->grab().toImage().convertToFormat(QImage::Format_RGB32);
            target = dir.filePath(QString("c%1.png").arg(view));
            Child<QToolButton>(form, "savePictureButton")->click();
            const QImage saved = QImage(target).convertToFormat(QImage::Format_RGB32);
            // The chart laid out again without the print title, as the event loop does it.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            const QImage after = viewport->grab().toImage().convertToFormat(QImage::Format_RGB32);
            QCOMPARE(saved.size(), viewport->size());
            // A pixel close to the corner lies outside the plot and the texts, so it shows the
            // background.
            QCOMPARE(saved.pixelColor(4, 4), QColor(Qt::white));
            QCOMPARE(ColouredPixels(saved), 0);
            // This guards the check above: the same count finds colours on the screen, so a zero
            // for the saved picture means something.
            QVERIFY(ColouredPixels(before) > 0);
            QCOMPARE(after, before);
        }
        // On paper the chart is titled with what it compares.
        target = dir.filePath("c.svg");
        // The loop has left the chart in its last view. The title is looked for in an SVG because
        // its words can be found there as text.
        Child<QToolButton>(form, "savePictureButton")->click();
        QFile svg(target);
        QVERIFY(svg.open(QIODevice::ReadOnly));
        const QString drawn = QString::fromUtf8(svg.readAll());
        for (const QString text : {"Набор задач : ", "Процессоров : 3", "Шин : 2"})
            QVERIFY2(drawn.contains(text), qPrintable(text));
    }

    void theCommandHandsOverTheTasksAndTheCounts() {
        TTaskFiles files;
        MainWindow main;
        main.show();
        QVERIFY(!Child<QAction>(main, "compareAction")->isEnabled());
        main.ChooseTaskFiles = [&] {
            return QStringList{QString::fromStdString(files.Fork), QString::fromStdString(files.Ten)};
        };
        Child<QPushButton>(main, "openButton")->click();
        QVERIFY(Child<QAction>(main, "compareAction")->isEnabled());
        // On the menu beside the search and on the tool bar, spoken by its hint.
        QVERIFY(
            main.findChild<QMenu*>("optimMenu")->actions().contains(Child<QAction>(main, "compareAction")));
        auto* bar = main.findChild<QToolBar*>("toolBar");
        QVERIFY(bar->actions().contains(Child<QAction>(main, "compareAction")));
        QCOMPARE(bar->widgetForAction(Child<QAction>(main, "compareAction"))->accessibleName(),
                 QString("Сравнение стратегий"));
        QVERIFY(!Child<QAction>(main, "compareAction")->icon().isNull());

        Child<QSpinBox>(main, "cpuSpinBox")->setValue(4);
        Child<QSpinBox>(main, "busSpinBox")->setValue(3);
        // The window can be had before the command is given, which lets the check be connected in
        // time.
        ComparisonWindow* compare = main.comparisonWindow();
        bool checked = false;
        // The command does not return until the comparison window closes, so the window has to be
        // examined from inside its own signal. The connection fires once and is then dropped,
        // because it refers to local variables of this test.
        connect(
            compare, &ComparisonWindow::comparisonFinished, compare,
            [&] {
                checked = true;
                // Closing is asked for before the comparisons, since a failed QCOMPARE leaves the
                // lambda at once. Asked for last, it could be skipped, and the command would then
                // never return.
                Child<QPushButton>(*compare, "closeButton")->click(); // closes once this check returns
                QCOMPARE(Child<QSpinBox>(*compare, "cpuSpinBox")->value(), 4);
                QCOMPARE(Child<QSpinBox>(*compare, "busSpinBox")->value(), 3);
                QCOMPARE(compare->Shown().Cpus, 4);
                QCOMPARE(compare->Shown().Buses, 3);
                QCOMPARE(Child<QLabel>(*compare, "taskSetLabel")->text(),
                         Child<QLabel>(main, "tasksLabel")->text());
                // Both tasks: 29 ticks of the fork and 10 of the other on one processor.
                QCOMPARE(Child<QLabel>(*compare, "oneProcessorTimeLabel")->text(), QString("39 MT"));
            },
            Qt::SingleShotConnection);
        Child<QAction>(main, "compareAction")->trigger();
        // A failure inside the lambda does not end this function, and neither does a signal that
        // was not sent. The flag shows that the check was reached.
        QVERIFY(checked);
        QVERIFY(!compare->isVisible());

        // An empty choice leaves the main window with no tasks, so the command is disabled again
        // as it was at the start.
        main.ChooseTaskFiles = [] { return QStringList(); };
        Child<QPushButton>(main, "openButton")->click();
        QVERIFY(!Child<QAction>(main, "compareAction")->isEnabled());
    }
};

QTEST_MAIN(ComparisonWindowTest)
#include "ComparisonWindowTest.moc"
