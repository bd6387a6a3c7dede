// The summary diagram: the sweep's result labels, the bars of every series, value marks, failures, the
// command.
#include "DiagUnit.h"

#include "AnalysisTestSupport.h"
#include "DecisionSystem.h"
#include "Errors.h"
#include "FlashUnit.h"
#include "MainUnit.h"
#include "Texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QtDataVisualization/QBar3DSeries>
#include <QtDataVisualization/QCustom3DLabel>
#include <QtTest>

using namespace mvs;

namespace {

// Every value mark has the given visibility, in the chart and in the table standing in for it.
void ExpectMarks(const TDiagForm& Form, bool Visible) {
    // Configurations count from 1 and table cells from 0, so 3 processors with 2 buses is
    // marks[3][2] but item(2, 1). A hidden mark in the chart keeps its text, while the table has
    // no visibility for a cell and shows an empty one instead.
    for (int i = 1; i <= SweepMaxCPUs; ++i)
        for (int j = 1; j <= SweepMaxBuses; ++j) {
            if (Form.ChartAvailable()) {
                QVERIFY(Form.marks[i][j]);
                QCOMPARE(Form.marks[i][j]->isVisible(), Visible);
                QCOMPARE(Form.marks[i][j]->text(), QString::fromStdString(SweepCellText(Form.Shown(), i, j)));
            } else
                QCOMPARE(Form.chartTable->item(i - 1, j - 1)->text(),
                         Visible ? QString::fromStdString(SweepCellText(Form.Shown(), i, j)) : QString());
        }
}

// Calls Watch with every event of the application while it lives.
class TEventSpy : public QObject {
  public:
    // Installed on the application, the filter sees events of every object, including windows
    // created after it. Qt drops the filter by itself when this object is destroyed.
    explicit TEventSpy(std::function<void(QObject*, QEvent*)> Watch) : FWatch(std::move(Watch)) {
        qApp->installEventFilter(this);
    }
    // Returning false passes the event on, so watching changes nothing in how the windows behave.
    bool eventFilter(QObject* watched, QEvent* event) override {
        FWatch(watched, event);
        return false;
    }

  private:
    std::function<void(QObject*, QEvent*)> FWatch;
};

} // namespace

// Checks the form from the sweep's figures to what the user sees, with or without OpenGL. Showing
// the form runs the sweep, so a test sets the task set first, then shows the form and reads
// Shown(), the labels and the bars; to run another sweep it hides the form and shows it again. The
// last test goes through the main window instead and watches the order in which the waiting window
// and the result appear.
class DiagUnitTest : public QObject {
    Q_OBJECT
  private slots:
    void tieShowsTheFewestProcessorsAndBuses() {
        TTaskFiles files;
        TDiagForm form;
        // Two one-node tasks: a second processor halves the time, a third has nothing left to do.
        form.SetTaskSet(ListTaskFiles({files.Ten, files.Ten}));
        form.SetStrategy(StrategyMaxTime);
        form.SetTaskText("ten.dat ,  ten.dat");
        form.SetStrategyText("С  максимальным  временем  выполнения");
        form.show();
        const auto& times = form.Shown().Times;
        // Each task takes 10 ticks: one processor needs 10 + 10 = 20, two need 10, and three need
        // 10 as well. Of the tied configurations the labels must name the smallest, 2 processors
        // and 1 bus.
        QCOMPARE(times[2][1], times[3][1]);
        QVERIFY(times[2][1] < times[1][1]);
        QCOMPARE(form.bestCpusLabel->text(), QString("2"));
        QCOMPARE(form.bestBusesLabel->text(), QString("1"));
        QCOMPARE(form.bestTimeLabel->text(), QString("10 MT"));
        // The texts appear just as they were handed over, doubled spaces included.
        QCOMPARE(form.taskSetLabel->text(), QString("ten.dat ,  ten.dat"));
        QCOMPARE(form.strategyLabel->text(), QString("С  максимальным  временем  выполнения"));
    }

    void everySeriesHoldsFiveBarsInItsOwnRow() {
        TTaskFiles files;
        TDiagForm form;
        form.SetTaskSet(ListTaskFiles({files.Fork}));
        form.SetStrategy(StrategyMaxTime);
        form.show();
        QCOMPARE(form.bestCpusLabel->text(), QString("2"));
        QCOMPARE(form.bestBusesLabel->text(), QString("2"));
        QCOMPARE(form.bestTimeLabel->text(), QString("18 MT"));
        for (int i = 1; i <= SweepMaxCPUs; ++i) {
            QBar3DSeries* series = form.barSeries[i];
            QCOMPARE(series->name(), SeriesTitle(i));
            QCOMPARE(series->baseColor(), BarColor(i));
            QCOMPARE(form.PointCount(i), SweepMaxBuses);
            // Each series keeps its bars in the row RowOf gives for its processor count, so the
            // row has to be asked for by that index and not by i.
            const QBarDataRow* row = series->dataProxy()->rowAt(TDiagForm::RowOf(i));
            QVERIFY(row);
            for (int j = 1; j <= SweepMaxBuses; ++j)
                QCOMPARE(row->at(j - 1).value(), float(form.Shown().Times[i][j]));
        }
        // Only the bars of 6 processors differ from their legend colour.
        QCOMPARE(BarColor(6), QColor(128, 0, 0));
        // The exception is pinned from both sides: these two colours are fixed here, and the loop
        // below requires equality for all other counts.
        QCOMPARE(SeriesColor(6), QColor(128, 64, 0));
        for (int i = 1; i <= SweepMaxCPUs; ++i)
            if (i != 6)
                QCOMPARE(SeriesColor(i), BarColor(i));
        // A second opening on another task set keeps nothing of the first.
        form.hide();
        form.SetTaskSet(ListTaskFiles({files.Ten, files.Ten}));
        form.show();
        for (int i = 1; i <= SweepMaxCPUs; ++i)
            QCOMPARE(form.PointCount(i), SweepMaxBuses);
        QCOMPARE(form.bestTimeLabel->text(), QString("10 MT"));
        // One processor with one bus runs the two ten-tick tasks one after the other, 10 + 10 =
        // 20, so this bar comes from the new task set.
        QCOMPARE(form.barSeries[1]->dataProxy()->rowAt(TDiagForm::RowOf(1))->at(0).value(), 20.0f);
    }

    void valuesCheckBoxShowsAndHidesTheMarks() {
        TTaskFiles files;
        TDiagForm form;
        form.SetTaskSet(ListTaskFiles({files.Fork}));
        // Marks are on by default, before the form is ever shown.
        QVERIFY(form.valuesCheckBox->isChecked());
        form.show();
        ExpectMarks(form, true);
        form.valuesCheckBox->click();
        ExpectMarks(form, false);
        // The choice holds for the next opening too.
        form.hide();
        form.show();
        ExpectMarks(form, false);
        form.valuesCheckBox->click();
        ExpectMarks(form, true);
    }

    void aFailingFileShowsItsOwnTextAndLeavesTheWindowUsable_data() {
        QTest::addColumn<bool>("missing");
        // The two rows fail at different stages: the first while the task set is read, the second
        // with files that exist but whose run cannot be modelled.
        QTest::newRow("a file that cannot be read") << true;
        QTest::newRow("a run that cannot be modelled") << false;
    }
    void aFailingFileShowsItsOwnTextAndLeavesTheWindowUsable() {
        QFETCH(bool, missing);
        TTaskFiles files;
        const std::vector<std::string> failing = missing ? std::vector<std::string>{files.Missing()}
                                                         : std::vector<std::string>{files.Ten, files.Stuck};
        QString expected;
        // The expected words come from running the same sweep directly, so the window has to show
        // the error's own text. If nothing were thrown, expected would stay empty and the check
        // below would stop the test.
        try {
            RunSweep(ReadTaskSet(failing), StrategyMaxTime);
        } catch (const MvsError& error) {
            expected = QString::fromStdString(error.what());
        }
        QVERIFY(!expected.isEmpty());
        TDiagForm form;
        TFlashForm flash;
        form.SetFlashForm(&flash);
        // A good sweep comes first, so that there are known labels, 2 processors and 10 MT, for
        // the failing one to leave in place.
        form.SetTaskSet(ListTaskFiles({files.Ten, files.Ten}));
        // The waiting window is shown by hand here; the form has to hide it once its sweep is
        // over, after a success and after a failure alike.
        flash.show();
        form.show();
        QVERIFY(!flash.isVisible());
        form.hide();

        form.SetTaskSet(ListTaskFiles(failing));
        flash.show();
        // Has to exist before the form is shown, since the failure is reported during show().
        TMessageCatcher messages;
        form.show();
        QCOMPARE(messages.Texts, QStringList{expected});
        if (missing)
            QVERIFY2(expected.contains("missing.dat"), qPrintable(expected));
        QCOMPARE(messages.Icons[0], QMessageBox::Critical);
        QVERIFY(!flash.isVisible());
        // The labels keep the last sweep that ended; the chart holds nothing of it.
        QCOMPARE(form.bestCpusLabel->text(), QString("2"));
        QCOMPARE(form.bestTimeLabel->text(), QString("10 MT"));
        // Unlike the labels, the series are emptied, so no bars of the earlier sweep can be taken
        // for the failed one.
        QCOMPARE(form.PointCount(1), 0);
        QVERIFY(form.isVisible());
        QVERIFY(form.closeButton->isEnabled());

        form.hide();
        form.SetTaskSet(ListTaskFiles({files.Fork}));
        form.show();
        // Still the one message of the failed opening: the good sweep after it reports nothing.
        QCOMPARE(messages.Texts.size(), 1);
        QCOMPARE(form.bestTimeLabel->text(), QString("18 MT"));
    }

    void theSweepReadsTheFilesWhenItStarts() {
        TTaskFiles files;
        TDiagForm form;
        form.SetTaskSet(ListTaskFiles({files.Ten}));
        form.show();
        QCOMPARE(form.bestTimeLabel->text(), QString("10 MT"));
        form.hide();
        // Changed after it was handed over: the next opening models what the file holds now.
        files.Write("ten.dat", {"1", "0", "30"});
        form.show();
        // The file now holds one node of 30 ticks in place of 10, and the task set was not handed
        // over again.
        QCOMPARE(form.bestTimeLabel->text(), QString("30 MT"));
        QCOMPARE(form.Shown().Times[1][1], uint16_t(30));
    }

    void configurationsPastTheClockAreMarkedAndNeverTheBest() {
        TTaskFiles files;
        TDiagForm form;
        // 65000 ticks on one processor; the ten-tick task beside it on another processor changes nothing.
        form.SetTaskSet(ListTaskFiles({files.Huge, files.Ten}));
        TMessageCatcher messages;
        form.show();
        // Running past the clock is a result and not an error, so no message box appears.
        QVERIFY2(messages.Texts.isEmpty(), qPrintable(messages.Texts.join("|")));
        for (int i = 1; i <= SweepMaxCPUs; ++i)
            for (int j = 1; j <= SweepMaxBuses; ++j)
                QVERIFY(form.Shown().OverLimit[i][j]);
        ExpectMarks(form, true);
        if (!form.ChartAvailable())
            QCOMPARE(form.chartTable->item(0, 0)->text(), QString("> 64999"));
        // No configuration is the fastest: the sweep's own "none".
        QCOMPARE(form.bestCpusLabel->text(), QString("0"));
        // Zero processors and zero buses stand for "none", as real configurations count from 1.
        QCOMPARE(form.bestBusesLabel->text(), QString("0"));
        // The time label still shows 65000, while the single configurations are marked as lying
        // above 64999.
        QCOMPARE(form.bestTimeLabel->text(), QString("65000 MT"));
        const std::vector<TCsvRow> rows = SummaryRows(form.Shown());
        // Row and column 0 are not configurations, so the indices are the counts themselves:
        // rows[10][5] is 10 processors with 5 buses.
        QCOMPARE(rows[1][1], std::string("> 64999"));
        QCOMPARE(rows[10][5], std::string("> 64999"));
    }

    void withoutOpenGLTheTableSaysWhy() {
        // The table exists only where the chart cannot, so this test and the chart's own test need
        // opposite environments.
        if (OpenGLAvailable())
            QSKIP("OpenGL is available here; the 3D chart is tested under Xvfb");
        TTaskFiles files;
        TDiagForm form;
        QVERIFY(!form.ChartAvailable());
        QVERIFY(form.chartTable);
        QCOMPARE(form.chartTable->rowCount(), SweepMaxCPUs);
        QCOMPARE(form.chartTable->columnCount(), SweepMaxBuses);
        // Headers count from 0, so item 5 belongs to 6 processors.
        QCOMPARE(form.chartTable->verticalHeaderItem(5)->text(), QString("6CPU"));
        QVERIFY(form.chartMessage->text().contains("OpenGL"));
        form.SetTaskSet(ListTaskFiles({files.Fork}));
        form.show();
        QVERIFY(form.chartMessage->isVisible());
        // Row 1, column 0 is 2 processors with 1 bus. It takes 19 ticks, one more than the best
        // time of 18, which needs a second bus.
        QCOMPARE(form.chartTable->item(1, 0)->text(), QString("19"));
        QCOMPARE(form.chartTable->item(1, 0)->background().color(), BarColor(2));
        const QString shots = qEnvironmentVariable("MVS_SHOT_DIR");
        if (!shots.isEmpty())
            form.grab().save(shots + "/diag-table.png");
    }

    void commandHandsOverTheTaskSetAndCoversTheWindow() {
        TTaskFiles files;
        TMainForm main;
        main.show();
        // Takes the place of the file dialog, so that the click on the open button returns with
        // these two files.
        main.ChooseTaskFiles = [&] {
            return QStringList{QString::fromStdString(files.Fork), QString::fromStdString(files.Ten)};
        };
        main.openButton->click();
        // Index 3 is the critical path strategy, whose text is compared inside the timer check
        // below.
        main.strategyComboBox->setCurrentIndex(3);
        TDiagForm* diag = main.DiagForm();
        // Both openings: the waiting window appears over the window before the sweep and goes after it.
        for (int opening = 1; opening <= 2; ++opening) {
            // Emptied so that the label tells the order of events: no text when the waiting window
            // appears means that the sweep has not ended yet, and "18 MT" when it goes means that
            // the result is already in place. Without this the second opening would start with the
            // text of the first.
            diag->bestTimeLabel->clear();
            const QRect place = diag->frameGeometry();
            QStringList seen; // the time label when the waiting window appears and when it goes
            TFlashForm* flash = nullptr;
            TEventSpy spy([&](QObject* watched, QEvent* event) {
                // Used when the waiting window was not found beforehand: the first TFlashForm to
                // be shown is then the one watched. For other objects the cast gives null and the
                // search goes on.
                if (!flash && event->type() == QEvent::Show)
                    flash = qobject_cast<TFlashForm*>(watched);
                if (watched != flash || (event->type() != QEvent::Show && event->type() != QEvent::Hide))
                    return;
                seen << (event->type() == QEvent::Show ? "show:" : "hide:") + diag->bestTimeLabel->text();
                // The waiting window must lie exactly over the place of the diagram window, frame
                // included.
                if (event->type() == QEvent::Show)
                    QCOMPARE(flash->geometry(), place);
            });
            // showSummaryDiagram returns only after the modal window is closed, so the checks have
            // to run from a timer inside its event loop. The timer fires every 5 ms and does
            // nothing until the diagram is the active modal window.
            QTimer whenShown;
            bool checked = false;
            connect(&whenShown, &QTimer::timeout, diag, [&] {
                if (QApplication::activeModalWidget() != diag)
                    return;
                // Stopped first, so that the checks run once for each opening.
                whenShown.stop();
                diag->closeButton->click(); // closes once this check returns
                QVERIFY(!flash->isVisible());
                QCOMPARE(diag->taskSetLabel->text(), main.tasksLabel->text());
                QCOMPARE(diag->strategyLabel->text(), QString("По принадлежности  к  критическому  пути"));
                // Both tasks are modelled: the one-node task takes a third processor.
                QCOMPARE(diag->bestCpusLabel->text(), QString("3"));
                QCOMPARE(diag->bestTimeLabel->text(), QString("18 MT"));
                checked = true;
            });
            flash = main.findChild<TFlashForm*>("FlashForm");
            whenShown.start(5);
            main.showSummaryDiagram();
            // A check that fails inside the timer leaves only the lambda; the flag shows that it
            // was run to its end.
            QVERIFY(checked);
            // One appearance and one disappearance, with no flicker in between, and the result
            // written before the window goes.
            QCOMPARE(seen, (QStringList{"show:", "hide:18 MT"}));
        }
    }
};

QTEST_MAIN(DiagUnitTest)
#include "DiagUnitTest.moc"
