// The summary diagram: the sweep's result labels, the bars of every series, value marks, failures, the
// command.
#include "DiagUnit.h"

#include "AnalysisTestSupport.h"
#include "DecisionSystem.h"
#include "Errors.h"
#include "FlashUnit.h"
#include "MainUnit.h"
#include "ModelDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QtDataVisualization/QBar3DSeries>
#include <QtDataVisualization/QCustom3DLabel>
#include <QtTest>

namespace {

// Every value mark has the given visibility, in the chart and in the table standing in for it.
void ExpectMarks(const TDiagForm& Form, bool Visible) {
    for (int i = 1; i <= SweepMaxCPUs; ++i)
        for (int j = 1; j <= SweepMaxBuses; ++j) {
            if (Form.ChartAvailable()) {
                QVERIFY(Form.Marks[i][j]);
                QCOMPARE(Form.Marks[i][j]->isVisible(), Visible);
                QCOMPARE(Form.Marks[i][j]->text(), QString::number(Form.Shown().Times[i][j]));
            } else
                QCOMPARE(Form.ChartTable->item(i - 1, j - 1)->text(),
                         Visible ? QString::number(Form.Shown().Times[i][j]) : QString());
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

class DiagUnitTest : public QObject {
    Q_OBJECT
  private slots:
    void tieShowsTheFewestProcessorsAndBuses() {
        TTaskFiles files;
        TDiagForm form;
        // Two one-node tasks: a second processor halves the time, a third has nothing left to do.
        form.SetTaskSet({files.Ten, files.Ten}, 2);
        form.SetStrategy(StrategyMaxTime);
        form.SetTaskText("ten.dat ,  ten.dat");
        form.SetStrategyText("С  максимальным  временем  выполнения");
        form.show();
        const auto& times = form.Shown().Times;
        QCOMPARE(times[2][1], times[3][1]);
        QVERIFY(times[2][1] < times[1][1]);
        QCOMPARE(form.Label8->text(), QString("2"));
        QCOMPARE(form.Label9->text(), QString("1"));
        QCOMPARE(form.Label10->text(), QString("10 MT"));
        QCOMPARE(form.Label2->text(), QString("ten.dat ,  ten.dat"));
        QCOMPARE(form.Label4->text(), QString("С  максимальным  временем  выполнения"));
    }

    void everySeriesHoldsFiveBarsInItsOwnRow() {
        TTaskFiles files;
        TDiagForm form;
        form.SetTaskSet({files.Fork}, 1);
        form.SetStrategy(StrategyMaxTime);
        form.show();
        QCOMPARE(form.Label8->text(), QString("2"));
        QCOMPARE(form.Label9->text(), QString("2"));
        QCOMPARE(form.Label10->text(), QString("18 MT"));
        for (int i = 1; i <= SweepMaxCPUs; ++i) {
            QBar3DSeries* series = form.Series[i];
            QCOMPARE(series->name(), SeriesTitle(i));
            QCOMPARE(series->baseColor(), BarColor(i));
            QCOMPARE(form.PointCount(i), SweepMaxBuses);
            const QBarDataRow* row = series->dataProxy()->rowAt(TDiagForm::RowOf(i));
            QVERIFY(row);
            for (int j = 1; j <= SweepMaxBuses; ++j)
                QCOMPARE(row->at(j - 1).value(), float(form.Shown().Times[i][j]));
        }
        // Only the bars of 6 processors differ from their legend colour.
        QCOMPARE(BarColor(6), QColor(128, 0, 0));
        QCOMPARE(SeriesColor(6), QColor(128, 64, 0));
        for (int i = 1; i <= SweepMaxCPUs; ++i)
            if (i != 6)
                QCOMPARE(SeriesColor(i), BarColor(i));
        // A second opening on another task set keeps nothing of the first.
        form.hide();
        form.SetTaskSet({files.Ten, files.Ten}, 2);
        form.show();
        for (int i = 1; i <= SweepMaxCPUs; ++i)
            QCOMPARE(form.PointCount(i), SweepMaxBuses);
        QCOMPARE(form.Label10->text(), QString("10 MT"));
        QCOMPARE(form.Series[1]->dataProxy()->rowAt(TDiagForm::RowOf(1))->at(0).value(), 20.0f);
    }

    void valuesCheckBoxShowsAndHidesTheMarks() {
        TTaskFiles files;
        TDiagForm form;
        form.SetTaskSet({files.Fork}, 1);
        QVERIFY(form.CheckBox1->isChecked());
        form.show();
        ExpectMarks(form, true);
        form.CheckBox1->click();
        ExpectMarks(form, false);
        // The choice holds for the next opening too.
        form.hide();
        form.show();
        ExpectMarks(form, false);
        form.CheckBox1->click();
        ExpectMarks(form, true);
    }

    void aFailingFileShowsItsOwnTextAndLeavesTheWindowUsable_data() {
        QTest::addColumn<bool>("missing");
        QTest::newRow("a file that cannot be read") << true;
        QTest::newRow("a run past the model's clock") << false;
    }
    void aFailingFileShowsItsOwnTextAndLeavesTheWindowUsable() {
        QFETCH(bool, missing);
        TTaskFiles files;
        const std::vector<std::string> failing = missing ? std::vector<std::string>{files.Missing()}
                                                         : std::vector<std::string>{files.Ten, files.Huge};
        QString expected;
        try {
            RunSweep(failing, static_cast<uint8_t>(failing.size()), StrategyMaxTime);
        } catch (const MvsError& error) {
            expected = QString::fromStdString(error.what());
        }
        QVERIFY(!expected.isEmpty());
        TDiagForm form;
        TFlashForm flash;
        form.SetFlashForm(&flash);
        form.SetTaskSet({files.Ten, files.Ten}, 2);
        flash.show();
        form.show();
        QVERIFY(!flash.isVisible());
        form.hide();

        form.SetTaskSet(failing, static_cast<uint8_t>(failing.size()));
        flash.show();
        TMessageCatcher messages;
        form.show();
        QCOMPARE(messages.Texts, QStringList{expected});
        if (missing)
            QVERIFY2(expected.contains("missing.dat"), qPrintable(expected));
        QCOMPARE(messages.Icons[0], QMessageBox::Critical);
        QVERIFY(!flash.isVisible());
        // The labels keep the last sweep that ended; the chart holds nothing of it.
        QCOMPARE(form.Label8->text(), QString("2"));
        QCOMPARE(form.Label10->text(), QString("10 MT"));
        QCOMPARE(form.PointCount(1), 0);
        QVERIFY(form.isVisible());
        QVERIFY(form.Button2->isEnabled());

        form.hide();
        form.SetTaskSet({files.Fork}, 1);
        form.show();
        QCOMPARE(messages.Texts.size(), 1);
        QCOMPARE(form.Label10->text(), QString("18 MT"));
    }

    void withoutOpenGLTheTableSaysWhy() {
        if (OpenGLAvailable())
            QSKIP("OpenGL is available here; the 3D chart is tested under Xvfb");
        TTaskFiles files;
        TDiagForm form;
        QVERIFY(!form.ChartAvailable());
        QVERIFY(form.ChartTable);
        QCOMPARE(form.ChartTable->rowCount(), SweepMaxCPUs);
        QCOMPARE(form.ChartTable->columnCount(), SweepMaxBuses);
        QCOMPARE(form.ChartTable->verticalHeaderItem(5)->text(), QString("6CPU"));
        QVERIFY(form.ChartMessage->text().contains("OpenGL"));
        form.SetTaskSet({files.Fork}, 1);
        form.show();
        QVERIFY(form.ChartMessage->isVisible());
        QCOMPARE(form.ChartTable->item(1, 0)->text(), QString("19"));
        QCOMPARE(form.ChartTable->item(1, 0)->background().color(), BarColor(2));
        const QString shots = qEnvironmentVariable("MVS_SHOT_DIR");
        if (!shots.isEmpty())
            form.grab().save(shots + "/diag-table.png");
    }

    void commandHandsOverTheTaskSetAndCoversTheWindow() {
        TTaskFiles files;
        TMainForm main;
        main.show();
        main.ChooseTaskFiles = [&] {
            return QStringList{QString::fromStdString(files.Fork), QString::fromStdString(files.Ten)};
        };
        main.OpenBitBtn->click();
        main.StrategyComboBox->setCurrentIndex(3);
        TDiagForm* diag = main.DiagForm();
        // Both openings: the waiting window appears over the window before the sweep and goes after it.
        for (int opening = 1; opening <= 2; ++opening) {
            TaskPriorities = {0, 2, 1, 3, 4, 5, 6, 7, 8};
            diag->Label10->clear();
            const QRect place = diag->frameGeometry();
            QStringList seen; // the time label when the waiting window appears and when it goes
            TFlashForm* flash = nullptr;
            TEventSpy spy([&](QObject* watched, QEvent* event) {
                if (!flash && event->type() == QEvent::Show)
                    flash = qobject_cast<TFlashForm*>(watched);
                if (watched != flash || (event->type() != QEvent::Show && event->type() != QEvent::Hide))
                    return;
                seen << (event->type() == QEvent::Show ? "show:" : "hide:") + diag->Label10->text();
                if (event->type() == QEvent::Show)
                    QCOMPARE(flash->geometry(), place);
            });
            QTimer whenShown;
            bool checked = false;
            connect(&whenShown, &QTimer::timeout, diag, [&] {
                if (QApplication::activeModalWidget() != diag)
                    return;
                whenShown.stop();
                diag->Button2->click(); // closes once this check returns
                QVERIFY(!flash->isVisible());
                QCOMPARE(diag->Label2->text(), main.TasksLabel->text());
                QCOMPARE(diag->Label4->text(), QString("По принадлежности  к  критическому  пути"));
                QVERIFY(TaskPriorities == DefaultTaskPriorities());
                // Both tasks are modelled: the one-node task takes a third processor.
                QCOMPARE(diag->Label8->text(), QString("3"));
                QCOMPARE(diag->Label10->text(), QString("18 MT"));
                checked = true;
            });
            flash = main.findChild<TFlashForm*>("FlashForm");
            whenShown.start(5);
            main.DiagActionExecute();
            QVERIFY(checked);
            QCOMPARE(seen, (QStringList{"show:", "hide:18 MT"}));
        }
    }
};

QTEST_MAIN(DiagUnitTest)
#include "DiagUnitTest.moc"
