// The summary diagram's 3D chart drawn with OpenGL: axes, series, value marks, the gradient seen behind
// the bars, the mouse handed to the chart.
#include "SummaryWindow.h"
#include "Widgets.h"

#include "AnalysisTestSupport.h"
#include "DecisionSystem.h"

#include <QCheckBox>
#include <QScreen>
#include <QTableView>
#include <QtDataVisualization/Q3DBars>
#include <QtDataVisualization/Q3DCamera>
#include <QtDataVisualization/Q3DScene>
#include <QtDataVisualization/QBar3DSeries>
#include <QtDataVisualization/QCustom3DLabel>
#include <QtTest>

#include <functional>

using namespace mvs;

namespace {

// The first point of Image, row by row from the top, whose colour passes Test; (-1, -1) when none does.
QPoint FindPixel(const QImage& Image, const std::function<bool(const QColor&)>& Test) {
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x)
            if (Test(Image.pixelColor(x, y)))
                return {x, y};
    return {-1, -1};
}

void ShowSwept(SummaryWindow& Window) {
    Window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&Window));
    QVERIFY(WaitUntil([&] { return !Window.Sweeping(); }));
    QVERIFY(WaitUntil([&] { return !Child<ChartView>(Window, "chartWidget")->Picture().isNull(); }));
}

} // namespace

class SummaryWindowGlTest : public QObject {
    Q_OBJECT
  private slots:
    void chartShowsTheSweep() {
        QString why;
        QVERIFY2(OpenGLAvailable(&why), qPrintable(why));
        TTaskFiles files;
        SummaryWindow form;
        form.SetTaskSet(ListTaskFiles({files.Fork, files.Ten}));
        form.SetStrategy(StrategyCriticalPath);
        ShowSwept(form);
        QVERIFY(form.ChartAvailable());
        QVERIFY(!form.findChild<QTableView*>("chartTable"));

        Q3DBars* bars = form.Bars();
        // Ten series of processors, then the four paler ones of more buses than processors.
        QCOMPARE(bars->seriesList().size(), SweepMaxCPUs + SweepMaxBuses - 1);
        for (int i = 1; i <= SweepMaxCPUs; ++i) {
            QCOMPARE(bars->seriesList().at(i - 1), form.BarSeries(i));
            QCOMPARE(form.PointCount(i), SweepMaxBuses);
            QCOMPARE(form.BarSeries(i)->baseColor(), BarColor(i));
        }
        for (int i = 1; i < SweepMaxBuses; ++i) {
            QCOMPARE(bars->seriesList().at(SweepMaxCPUs + i - 1), form.ExtraBusSeries(i));
            QCOMPARE(form.ExtraBusSeries(i)->baseColor(), ExtraBusColor(i));
        }
        QCOMPARE(bars->columnAxis()->title(), QString("BUS"));
        QCOMPARE(bars->columnAxis()->labels(), (QStringList{"1", "2", "3", "4", "5"}));
        QCOMPARE(bars->columnAxis()->min(), 0.0f);
        QCOMPARE(bars->columnAxis()->max(), float(SweepMaxBuses - 1));
        for (int i = 1; i <= SweepMaxCPUs; ++i)
            QCOMPARE(bars->rowAxis()->labels().at(SummaryWindow::RowOf(i)), SeriesTitle(i));
        QCOMPARE(bars->valueAxis()->title(), QString("TIME"));
        QCOMPARE(bars->customItems().size(), SweepMaxCPUs * SweepMaxBuses);
        QCOMPARE(form.Mark(3, 2)->text(), QString::number(form.Shown().Times[3][2]));
        // The fastest configuration's row carries the marks.
        QCOMPARE(form.MarkedCpus(), 3);
        for (int i = 1; i <= SweepMaxCPUs; ++i)
            for (int j = 1; j <= SweepMaxBuses; ++j)
                QCOMPARE(form.Mark(i, j)->isVisible(), i == 3);

        const QImage picture = bars->renderToImage(0, QSize(400, 300));
        QVERIFY(!picture.isNull());
        // The orange back wall is drawn.
        int orange = 0;
        for (int y = 0; y < picture.height(); y += 2)
            for (int x = 0; x < picture.width(); x += 2) {
                const QColor c = picture.pixelColor(x, y);
                orange += c.red() > 150 && c.green() > 50 && c.green() < 140 && c.blue() < 60;
            }
        QVERIFY2(orange > 500, qPrintable(QString::number(orange)));

        // Around the walls the chart is see-through, and the chart area's gradient shows there: at the
        // view's top and bottom corners the colours of the ground's own margin beside them.
        const QImage drawn = Child<ChartView>(form, "chartWidget")->Picture();
        QCOMPARE(drawn.pixelColor(1, 1).alpha(), 0);
        QVERIFY(drawn.pixelColor(drawn.width() / 2, drawn.height() / 2).alpha() > 0 ||
                drawn.pixelColor(drawn.width() / 2, drawn.height() / 3).alpha() > 0);
        const QImage panel =
            Child<QWidget>(form, "chartPanel")->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QPoint corner =
            Child<ChartView>(form, "chartWidget")->mapTo(Child<QWidget>(form, "chartPanel"), QPoint(1, 1));
        QCOMPARE(panel.pixelColor(corner), panel.pixelColor(1, corner.y()));
        const QPoint low = Child<ChartView>(form, "chartWidget")
                               ->mapTo(Child<QWidget>(form, "chartPanel"),
                                       QPoint(1, Child<ChartView>(form, "chartWidget")->height() - 2));
        if (drawn.pixelColor(1, Child<ChartView>(form, "chartWidget")->height() - 2).alpha() == 0)
            QCOMPARE(panel.pixelColor(low), panel.pixelColor(1, low.y()));
        QVERIFY(panel.pixelColor(1, corner.y()) != panel.pixelColor(1, low.y()));

        const QString shots = qEnvironmentVariable("MVS_SHOT_DIR");
        if (!shots.isEmpty()) {
            QTest::qWait(300);
            form.screen()->grabWindow(0).save(shots + "/diag.png");
        }

        Child<QCheckBox>(form, "valuesCheckBox")->click();
        for (QCustom3DItem* item : bars->customItems())
            QVERIFY(!item->isVisible());
        Child<QCheckBox>(form, "valuesCheckBox")->click();
        for (int j = 1; j <= SweepMaxBuses; ++j)
            QVERIFY(form.Mark(3, j)->isVisible());

        // A bar picked shows the marks of its row.
        form.ExtraBusSeries(1)->setSelectedBar(QPoint(SummaryWindow::RowOf(1), 3));
        QCOMPARE(form.MarkedCpus(), 1);
        for (int j = 1; j <= SweepMaxBuses; ++j) {
            QVERIFY(form.Mark(1, j)->isVisible());
            QVERIFY(!form.Mark(3, j)->isVisible());
        }

        // A second opening replaces the marks rather than adding to them.
        form.hide();
        ShowSwept(form);
        QCOMPARE(bars->customItems().size(), SweepMaxCPUs * SweepMaxBuses);
    }

    void theMouseReachesTheChart() {
        TTaskFiles files;
        SummaryWindow form;
        form.SetTaskSet(ListTaskFiles({files.Ten, files.Ten}));
        ShowSwept(form);
        QCOMPARE(form.MarkedCpus(), 2);
        ChartView* view = Child<ChartView>(form, "chartWidget");
        // The topmost red of the picture is the top of the tallest bar, one of a single processor.
        const auto red = [](const QColor& c) {
            return c.alpha() == 255 && c.red() > 100 && c.green() < 60 && c.blue() < 60;
        };
        const QPoint top = FindPixel(view->Picture(), red);
        QVERIFY(top != QPoint(-1, -1));
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, top + QPoint(1, 4));
        QVERIFY(WaitUntil([&] { return form.MarkedCpus() == 1; }));
        QVERIFY(form.BarSeries(1)->selectedBar() != QBar3DSeries::invalidSelectionPosition());
        // The right button turns the camera.
        const float turned = form.Bars()->scene()->activeCamera()->xRotation();
        const QPoint from(view->width() / 2, view->height() / 2);
        QTest::mousePress(view, Qt::RightButton, Qt::NoModifier, from);
        QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(60, 0)),
                         view->mapToGlobal(QPointF(from + QPoint(60, 0))), Qt::NoButton, Qt::RightButton,
                         Qt::NoModifier);
        QApplication::sendEvent(view, &move);
        QTest::mouseRelease(view, Qt::RightButton, Qt::NoModifier, from + QPoint(60, 0));
        QVERIFY(form.Bars()->scene()->activeCamera()->xRotation() != turned);
    }
};

QTEST_MAIN(SummaryWindowGlTest)
#include "SummaryWindowGlTest.moc"
