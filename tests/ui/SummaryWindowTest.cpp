// The summary diagram: the sweep's result labels, the bars of every configuration, value marks, the sweep
// on other threads while the window answers, failures, the command.
#include "SummaryWindow.h"
#include "Widgets.h"

#include "AnalysisTestSupport.h"
#include "DecisionSystem.h"
#include "Errors.h"
#include "MainWindow.h"
#include "Texts.h"
#include "WaitingWindow.h"
#include "Widgets.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableView>
#include <QtDataVisualization/QBar3DSeries>
#include <QtDataVisualization/QCustom3DLabel>
#include <QtTest>

using namespace mvs;

namespace {

// Shows the window and lets it run the sweep it starts to its end.
void ShowSwept(SummaryWindow& Window) {
    Window.show();
    QVERIFY(WaitUntil([&] { return !Window.Sweeping(); }));
}

// What the table in place of the chart shows for a configuration, in the role asked for.
QVariant TableCell(const SummaryWindow& Window, int Cpus, int Buses, int Role = Qt::DisplayRole) {
    const QAbstractItemModel* times = Child<QTableView>(Window, "chartTable")->model();
    return times->data(times->index(Cpus - 1, Buses - 1), Role);
}

// The value marks as "Значения" says: in the chart those of the marked row, in the table standing in for
// it every time.
void ExpectMarks(const SummaryWindow& Window, bool Visible) {
    for (int i = 1; i <= SweepMaxCPUs; ++i)
        for (int j = 1; j <= SweepMaxBuses; ++j) {
            const QString text = QString::fromStdString(SweepCellText(Window.Shown(), i, j));
            if (Window.ChartAvailable()) {
                QVERIFY(Window.Mark(i, j));
                QCOMPARE(Window.Mark(i, j)->isVisible(), Visible && i == Window.MarkedCpus());
                QCOMPARE(Window.Mark(i, j)->text(), text);
            } else
                QCOMPARE(TableCell(Window, i, j).toString(), Visible ? text : QString());
        }
}

// Calls Watch with every event of the application while it lives.
class TEventSpy : public QObject {
  public:
    explicit TEventSpy(std::function<void(QObject*, QEvent*)> Watch) : FWatch(std::move(Watch)) {
        qApp->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        FWatch(watched, event);
        return false;
    }

  private:
    std::function<void(QObject*, QEvent*)> FWatch;
};

} // namespace

class SummaryWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void tieShowsTheFewestProcessorsAndBuses() {
        TTaskFiles files;
        SummaryWindow form;
        // Two one-node tasks: a second processor halves the time, a third has nothing left to do.
        form.SetTaskSet(ListTaskFiles({files.Ten, files.Ten}));
        form.SetStrategy(StrategyMaxTime);
        ShowSwept(form);
        const auto& times = form.Shown().Times;
        QCOMPARE(times[2][1], times[3][1]);
        QVERIFY(times[2][1] < times[1][1]);
        QCOMPARE(Child<QLabel>(form, "bestCpusLabel")->text(), QString("2"));
        QCOMPARE(Child<QLabel>(form, "bestBusesLabel")->text(), QString("1"));
        QCOMPARE(Child<QLabel>(form, "bestTimeLabel")->text(), QString("10 MT"));
        QCOMPARE(Child<QLabel>(form, "taskSetLabel")->text(), QString("  ten.dat ,  ten.dat"));
        QCOMPARE(Child<QLabel>(form, "strategyLabel")->text(),
                 QString("С  максимальным  временем  выполнения"));
        // Spoken with their captions.
        QCOMPARE(Child<QLabel>(form, "bestTimeLabel")->accessibleName(), QString("Время решения: 10 MT"));
        QCOMPARE(Child<QLabel>(form, "taskSetLabel")->accessibleName(),
                 QString("Набор задач: ten.dat , ten.dat"));
    }

    void everyConfigurationHasItsBarInItsRow() {
        TTaskFiles files;
        SummaryWindow form;
        form.SetTaskSet(ListTaskFiles({files.Fork}));
        form.SetStrategy(StrategyMaxTime);
        ShowSwept(form);
        QCOMPARE(Child<QLabel>(form, "bestCpusLabel")->text(), QString("2"));
        QCOMPARE(Child<QLabel>(form, "bestBusesLabel")->text(), QString("2"));
        QCOMPARE(Child<QLabel>(form, "bestTimeLabel")->text(), QString("18 MT"));
        for (int i = 1; i <= SweepMaxCPUs; ++i) {
            QCOMPARE(form.BarSeries(i)->name(), SeriesTitle(i));
            QCOMPARE(form.BarSeries(i)->baseColor(), BarColor(i));
            QCOMPARE(form.PointCount(i), SweepMaxBuses);
            for (int j = 1; j <= SweepMaxBuses; ++j) {
                // More buses than processors: the paler series of those processors, in the same row.
                QBar3DSeries* expected = j > i ? form.ExtraBusSeries(i) : form.BarSeries(i);
                QVERIFY(expected);
                QCOMPARE(form.SeriesOf(i, j), expected);
                QCOMPARE(form.BarValue(i, j), float(form.Shown().Times[i][j]));
                QVERIFY(form.Shown().Times[i][j] > 0);
            }
        }
        // The paler colours: the series' own washed out, each of its own, white turned grey; the legend
        // says what they mean.
        for (int i = 1; i < SweepMaxBuses; ++i) {
            const QColor full = BarColor(i), pale = ExtraBusColor(i);
            QCOMPARE(form.ExtraBusSeries(i)->baseColor(), pale);
            QVERIFY(pale != full);
            if (full != Qt::white)
                QVERIFY(pale.red() >= full.red() && pale.green() >= full.green() &&
                        pale.blue() >= full.blue());
            for (int k = 1; k <= SweepMaxCPUs; ++k)
                QVERIFY(pale != BarColor(k));
        }
        QCOMPARE(SeriesLegend::ExtraBusNote(), QString("Светлее — шин больше, чем процессоров"));
        QCOMPARE(Child<SeriesLegend>(form, "legend")->accessibleDescription(), SeriesLegend::ExtraBusNote());
        if (!form.ChartAvailable()) {
            QCOMPARE(TableCell(form, 1, 2, Qt::BackgroundRole).value<QColor>(), ExtraBusColor(1));
            QCOMPARE(TableCell(form, 2, 2, Qt::BackgroundRole).value<QColor>(), BarColor(2));
        }
        // Only the bars of 6 processors differ from their legend colour.
        QCOMPARE(BarColor(6), QColor(128, 0, 0));
        QCOMPARE(SeriesColor(6), QColor(128, 64, 0));
        for (int i = 1; i <= SweepMaxCPUs; ++i)
            if (i != 6)
                QCOMPARE(SeriesColor(i), BarColor(i));
        // A second opening on another task set keeps nothing of the first.
        form.hide();
        form.SetTaskSet(ListTaskFiles({files.Ten, files.Ten}));
        ShowSwept(form);
        for (int i = 1; i <= SweepMaxCPUs; ++i)
            QCOMPARE(form.PointCount(i), SweepMaxBuses);
        QCOMPARE(Child<QLabel>(form, "bestTimeLabel")->text(), QString("10 MT"));
        QCOMPARE(form.BarValue(1, 1), 20.0f);
        QCOMPARE(form.BarValue(1, 5), 20.0f);
    }

    void valuesCheckBoxShowsAndHidesTheMarks() {
        TTaskFiles files;
        SummaryWindow form;
        form.SetTaskSet(ListTaskFiles({files.Fork}));
        QVERIFY(Child<QCheckBox>(form, "valuesCheckBox")->isChecked());
        ShowSwept(form);
        // The fastest configuration's row is marked first.
        QCOMPARE(form.MarkedCpus(), 2);
        ExpectMarks(form, true);
        Child<QCheckBox>(form, "valuesCheckBox")->click();
        ExpectMarks(form, false);
        // The choice holds for the next opening too.
        form.hide();
        ShowSwept(form);
        ExpectMarks(form, false);
        Child<QCheckBox>(form, "valuesCheckBox")->click();
        ExpectMarks(form, true);
        form.ShowMarksOf(7);
        QCOMPARE(form.MarkedCpus(), 7);
        ExpectMarks(form, true);
    }

    void aFailingFileShowsItsOwnTextAndLeavesTheWindowUsable_data() {
        QTest::addColumn<bool>("missing");
        QTest::newRow("a file that cannot be read") << true;
        QTest::newRow("a run that cannot be modelled") << false;
    }
    void aFailingFileShowsItsOwnTextAndLeavesTheWindowUsable() {
        QFETCH(bool, missing);
        TTaskFiles files;
        const std::vector<std::string> failing = missing ? std::vector<std::string>{files.Missing()}
                                                         : std::vector<std::string>{files.Ten, files.Stuck};
        QString expected;
        try {
            RunSweep(ReadTaskSet(failing), StrategyMaxTime);
        } catch (const MvsError& error) {
            expected = QString::fromStdString(error.what());
        }
        QVERIFY(!expected.isEmpty());
        SummaryWindow form;
        WaitingWindow flash;
        form.SetWaitingWindow(&flash);
        form.SetTaskSet(ListTaskFiles({files.Ten, files.Ten}));
        flash.show();
        ShowSwept(form);
        QVERIFY(!flash.isVisible());
        form.hide();

        form.SetTaskSet(ListTaskFiles(failing));
        flash.show();
        TMessageCatcher messages;
        QSignalSpy finished(&form, &SummaryWindow::sweepFinished);
        ShowSwept(form);
        QVERIFY(WaitUntil([&] { return finished.count() == 1; }));
        QCOMPARE(messages.Texts, QStringList{expected});
        if (missing)
            QVERIFY2(expected.contains("missing.dat"), qPrintable(expected));
        QCOMPARE(messages.Icons[0], QMessageBox::Critical);
        QVERIFY(!flash.isVisible());
        // The labels keep the last sweep that ended; the chart holds nothing of it.
        QCOMPARE(Child<QLabel>(form, "bestCpusLabel")->text(), QString("2"));
        QCOMPARE(Child<QLabel>(form, "bestTimeLabel")->text(), QString("10 MT"));
        QCOMPARE(form.PointCount(1), 0);
        QVERIFY(form.isVisible());
        QVERIFY(Child<QPushButton>(form, "closeButton")->isEnabled());
        QVERIFY(Child<QAction>(form, "saveTableAction")->isEnabled());
        QCOMPARE(Child<QStackedWidget>(form, "chartStack")->currentWidget(),
                 Child<QWidget>(form, "chartWidget"));

        form.hide();
        form.SetTaskSet(ListTaskFiles({files.Fork}));
        ShowSwept(form);
        QCOMPARE(messages.Texts.size(), 1);
        QCOMPARE(Child<QLabel>(form, "bestTimeLabel")->text(), QString("18 MT"));
    }

    void theSweepReadsTheFilesWhenItStarts() {
        TTaskFiles files;
        SummaryWindow form;
        form.SetTaskSet(ListTaskFiles({files.Ten}));
        ShowSwept(form);
        QCOMPARE(Child<QLabel>(form, "bestTimeLabel")->text(), QString("10 MT"));
        form.hide();
        // Changed, then deleted after it was handed over: each opening meets the file as it is then.
        files.Write("ten.dat", {"1", "0", "30"});
        ShowSwept(form);
        QCOMPARE(Child<QLabel>(form, "bestTimeLabel")->text(), QString("30 MT"));
        QCOMPARE(form.Shown().Times[1][1], uint16_t(30));
        form.hide();
        QVERIFY(QFile::remove(QString::fromStdString(files.Ten)));
        TMessageCatcher messages;
        ShowSwept(form);
        QCOMPARE(messages.Texts.size(), 1);
        QVERIFY2(messages.Texts[0].contains("ten.dat"), qPrintable(messages.Texts[0]));
        QCOMPARE(Child<QLabel>(form, "bestTimeLabel")->text(), QString("30 MT"));
        QCOMPARE(form.PointCount(1), 0);
    }

    void configurationsPastTheClockAreMarkedAndNeverTheBest() {
        TTaskFiles files;
        SummaryWindow form;
        // 65000 ticks on one processor; the ten-tick task beside it on another processor changes nothing.
        form.SetTaskSet(ListTaskFiles({files.Huge, files.Ten}));
        TMessageCatcher messages;
        ShowSwept(form);
        QVERIFY2(messages.Texts.isEmpty(), qPrintable(messages.Texts.join("|")));
        for (int i = 1; i <= SweepMaxCPUs; ++i)
            for (int j = 1; j <= SweepMaxBuses; ++j)
                QVERIFY(form.Shown().OverLimit[i][j]);
        // None is the fastest: the front row is marked.
        QCOMPARE(form.MarkedCpus(), SweepMaxCPUs);
        ExpectMarks(form, true);
        if (!form.ChartAvailable())
            QCOMPARE(TableCell(form, 1, 1).toString(), QString("> 64999"));
        // No configuration is the fastest: the panel says so and names none.
        QCOMPARE(Child<QLabel>(form, "bestText")->text(),
                 QString("Ни одна конфигурация\nне решает набор задач\nв пределах такта 64999"));
        for (const char* value : {"bestCpusLabel", "bestBusesLabel", "bestTimeLabel"})
            QCOMPARE(Child<QLabel>(form, value)->text(), QString());
        QCOMPARE(form.CaptionLines().last(),
                 QString("Ни одна конфигурация не решает набор задач в пределах такта 64999"));
        const std::vector<TCsvRow> rows = SummaryRows(form.Shown());
        QCOMPARE(rows[1][1], std::string("> 64999"));
        QCOMPARE(rows[10][5], std::string("> 64999"));
        // A sweep with a fastest configuration names it again.
        form.hide();
        form.SetTaskSet(ListTaskFiles({files.Ten}));
        ShowSwept(form);
        QCOMPARE(
            Child<QLabel>(form, "bestText")->text(),
            QString("Данный набор задач наиболее \nбыстро можно решить на МВС\nследующей конфигурации :"));
        QCOMPARE(Child<QLabel>(form, "bestCpusLabel")->text(), QString("1"));
    }

    void withoutOpenGLTheTableSaysWhy() {
        // The offscreen platform never gets the 3D chart, whether or not a display is in reach.
        QString why;
        QVERIFY(!OpenGLAvailable(&why));
        QVERIFY2(why.contains("offscreen"), qPrintable(why));
        TTaskFiles files;
        SummaryWindow form;
        // Nothing of the chart is made before the window is shown.
        QVERIFY(!form.findChild<QWidget*>("chartWidget"));
        QVERIFY(!form.findChild<QTableView*>("chartTable"));
        form.SetTaskSet(ListTaskFiles({files.Fork}));
        ShowSwept(form);
        QVERIFY(!form.ChartAvailable());
        const QAbstractItemModel* times = Child<QTableView>(form, "chartTable")->model();
        QCOMPARE(times->rowCount(), SweepMaxCPUs);
        QCOMPARE(times->columnCount(), SweepMaxBuses);
        QCOMPARE(times->headerData(5, Qt::Vertical).toString(), QString("6CPU"));
        QCOMPARE(times->headerData(1, Qt::Horizontal).toString(), QString("BUS 2"));
        QVERIFY(Child<QLabel>(form, "chartMessage")->text().contains("OpenGL"));
        QVERIFY(Child<QLabel>(form, "chartMessage")->isVisible());
        QCOMPARE(TableCell(form, 2, 1).toString(), QString("19"));
        QCOMPARE(TableCell(form, 2, 1, Qt::BackgroundRole).value<QColor>(), BarColor(2));
        QCOMPARE(TableCell(form, 2, 1, Qt::AccessibleTextRole).toString(), QString("19"));
        const QString shots = qEnvironmentVariable("MVS_SHOT_DIR");
        if (!shots.isEmpty())
            form.grab().save(shots + "/diag-table.png");
    }

    // Progress, closing and stale sweeps are in BackgroundWindowsTest with the other windows at work.
    void theSweepShowsItsWaitingPageAndTheTimesOfOneThread() {
        SummaryWindow form;
        form.SetTaskSet(ListTaskFiles(BenchTasks()));
        form.SetStrategy(StrategyCriticalPath);
        bool checked = false;
        connect(Child<QProgressBar>(form, "progressBar"), &QProgressBar::valueChanged, [&](int value) {
            if (value < 1 || checked || !form.Sweeping())
                return;
            checked = true;
            // Its waiting picture stands where the chart will be; nothing to save yet.
            QCOMPARE(Child<QStackedWidget>(form, "chartStack")->currentWidget(),
                     Child<QWidget>(form, "waitingPage"));
            QVERIFY(Child<QLabel>(form, "waitingPicture")->isVisible());
            QCOMPARE(Child<QProgressBar>(form, "progressBar")->maximum(), SweepMaxCPUs * SweepMaxBuses);
            QVERIFY(!Child<QAction>(form, "savePictureAction")->isEnabled());
            QVERIFY(!Child<QAction>(form, "saveTableAction")->isEnabled());
            const QString shots = qEnvironmentVariable("MVS_SHOT_DIR");
            if (!shots.isEmpty())
                form.grab().save(shots + "/diag-sweeping.png");
        });
        QSignalSpy finished(&form, &SummaryWindow::sweepFinished);
        form.show();
        QVERIFY(WaitUntil([&] { return finished.count() == 1; }));
        QVERIFY(checked);
        QCOMPARE(Child<QStackedWidget>(form, "chartStack")->currentWidget(),
                 Child<QWidget>(form, "chartWidget"));
        QVERIFY(Child<QAction>(form, "savePictureAction")->isEnabled());
        // The same times as a sweep on one thread.
        const TSweepResult alone =
            RunSweep(ReadTaskSet(BenchTasks()), StrategyCriticalPath, {}, nullptr, {1, {}});
        QVERIFY(form.Shown().Times == alone.Times);
        QCOMPARE(Child<QLabel>(form, "bestTimeLabel")->text(), QString::number(alone.BestTime) + " MT");
    }

    void commandHandsOverTheTaskSetAndCoversTheWindow() {
        TTaskFiles files;
        MainWindow main;
        main.show();
        main.ChooseTaskFiles = [&] {
            return QStringList{QString::fromStdString(files.Fork), QString::fromStdString(files.Ten)};
        };
        Child<QPushButton>(main, "openButton")->click();
        Child<QComboBox>(main, "strategyComboBox")->setCurrentIndex(3);
        SummaryWindow* diag = main.summaryWindow();
        // Both openings: the waiting window covers the window's place until it shows its own waiting
        // picture for the sweep.
        for (int opening = 1; opening <= 2; ++opening) {
            Child<QLabel>(*diag, "bestTimeLabel")->clear();
            const QRect place = diag->frameGeometry();
            QStringList seen; // the time label when the waiting window appears and when it goes
            WaitingWindow* flash = nullptr;
            TEventSpy spy([&](QObject* watched, QEvent* event) {
                if (!flash && event->type() == QEvent::Show)
                    flash = qobject_cast<WaitingWindow*>(watched);
                if (watched != flash || (event->type() != QEvent::Show && event->type() != QEvent::Hide))
                    return;
                seen << (event->type() == QEvent::Show ? "show:" : "hide:") +
                            Child<QLabel>(*diag, "bestTimeLabel")->text();
                if (event->type() == QEvent::Show)
                    QCOMPARE(flash->geometry(), place);
            });
            QTimer whenShown;
            bool checked = false;
            connect(&whenShown, &QTimer::timeout, diag, [&] {
                if (QApplication::activeModalWidget() != diag || diag->Sweeping())
                    return;
                whenShown.stop();
                Child<QPushButton>(*diag, "closeButton")->click(); // closes once this check returns
                QVERIFY(!flash->isVisible());
                QCOMPARE(Child<QLabel>(*diag, "taskSetLabel")->text(),
                         Child<QLabel>(main, "tasksLabel")->text());
                QCOMPARE(Child<QLabel>(*diag, "strategyLabel")->text(),
                         QString("По принадлежности  к  критическому  пути"));
                // Both tasks are modelled: the one-node task takes a third processor.
                QCOMPARE(Child<QLabel>(*diag, "bestCpusLabel")->text(), QString("3"));
                QCOMPARE(Child<QLabel>(*diag, "bestTimeLabel")->text(), QString("18 MT"));
                checked = true;
            });
            flash = main.findChild<WaitingWindow*>("waitingWindow");
            whenShown.start(5);
            main.showSummaryDiagram();
            QVERIFY(checked);
            QCOMPARE(seen, (QStringList{"show:", "hide:"}));
        }
    }
};

QTEST_MAIN(SummaryWindowTest)
#include "SummaryWindowTest.moc"
