// The summary diagram's 3D chart drawn with OpenGL: axes, series, value marks and a rendered picture.
#include "DiagUnit.h"

#include "AnalysisTestSupport.h"
#include "DecisionSystem.h"

#include <QCheckBox>
#include <QScreen>
#include <QtDataVisualization/Q3DBars>
#include <QtDataVisualization/QCustom3DLabel>
#include <QtTest>

using namespace mvs;

// Runs one sweep over two task files and follows it into the 3D chart: series, axis labels, value
// marks and finally the pixels of a rendered picture. The form is given its tasks, strategy and
// texts first, because showing it is what runs the sweep and fills the chart. The test reads the
// form's own members and compares them with the sweep constants and with the times in Shown().
class DiagUnitGlTest : public QObject {
    Q_OBJECT
  private slots:
    void chartShowsTheSweep() {
        QString why;
        // Lack of OpenGL fails this test with the reason, rather than skipping it.
        QVERIFY2(OpenGLAvailable(&why), qPrintable(why));
        TTaskFiles files;
        TDiagForm form;
        QVERIFY(form.ChartAvailable());
        QVERIFY(!form.chartTable);
        form.SetTaskSet(ListTaskFiles({files.Fork, files.Ten}));
        form.SetStrategy(StrategyCritWay);
        form.SetTaskText("fork.dat ,  ten.dat");
        form.SetStrategyText("По принадлежности  к  критическому  пути");
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        Q3DBars* bars = form.bars;
        QCOMPARE(bars->seriesList().size(), SweepMaxCPUs);
        for (int i = 1; i <= SweepMaxCPUs; ++i) {
            // The chart's list counts from 0 while barSeries counts from 1 by processors, hence i
            // - 1.
            QCOMPARE(bars->seriesList().at(i - 1), form.barSeries[i]);
            QCOMPARE(form.PointCount(i), SweepMaxBuses);
            QCOMPARE(form.barSeries[i]->baseColor(), BarColor(i));
        }
        QCOMPARE(bars->columnAxis()->title(), QString("BUS"));
        QCOMPARE(bars->columnAxis()->labels(), (QStringList{"1", "2", "3", "4", "5"}));
        // The axis range is in column indices, not bus counts: labels 1 to 5 stand at positions 0
        // to 4.
        QCOMPARE(bars->columnAxis()->min(), 0.0f);
        QCOMPARE(bars->columnAxis()->max(), float(SweepMaxBuses - 1));
        for (int i = 1; i <= SweepMaxCPUs; ++i)
            QCOMPARE(bars->rowAxis()->labels().at(TDiagForm::RowOf(i)), SeriesTitle(i));
        QCOMPARE(bars->valueAxis()->title(), QString("TIME"));
        QCOMPARE(bars->customItems().size(), SweepMaxCPUs * SweepMaxBuses);
        QCOMPARE(form.marks[3][2]->text(), QString::number(form.Shown().Times[3][2]));

        const QImage picture = bars->renderToImage(0, QSize(400, 300));
        QVERIFY(!picture.isNull());
        // The orange back wall is drawn.
        int orange = 0;
        // Every second pixel is taken both ways, so 400 by 300 gives 200 * 150 = 30000 samples, of
        // which more than 500 must be orange.
        for (int y = 0; y < picture.height(); y += 2)
            for (int x = 0; x < picture.width(); x += 2) {
                const QColor c = picture.pixelColor(x, y);
                orange += c.red() > 150 && c.green() > 50 && c.green() < 140 && c.blue() < 60;
            }
        QVERIFY2(orange > 500, qPrintable(QString::number(orange)));

        const QString shots = qEnvironmentVariable("MVS_SHOT_DIR");
        if (!shots.isEmpty()) {
            // Gives the window time to be painted before the screen is grabbed.
            QTest::qWait(300);
            form.screen()->grabWindow(0).save(shots + "/diag.png");
        }

        form.valuesCheckBox->click();
        // Hidden marks stay in the chart's item list and only turn invisible, so the same items
        // can be checked again after the next click.
        for (QCustom3DItem* item : bars->customItems())
            QVERIFY(!item->isVisible());
        form.valuesCheckBox->click();
        for (QCustom3DItem* item : bars->customItems())
            QVERIFY(item->isVisible());

        // A second opening replaces the marks rather than adding to them.
        form.hide();
        form.show();
        QCOMPARE(bars->customItems().size(), SweepMaxCPUs * SweepMaxBuses);
    }
};

QTEST_MAIN(DiagUnitGlTest)
#include "DiagUnitGlTest.moc"
