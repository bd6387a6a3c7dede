// The summary diagram's picture with its 3D chart, drawn by OpenGL into the saved file with its caption.
#include "DecisionSystem.h"
#include "PictureExport.h"
#include "SummaryWindow.h"
#include "TempFolder.h"
#include "Widgets.h"

#include "SavedPictures.h"

#include <QtDataVisualization/Q3DBars>
#include <QtTest>

#include <functional>

using namespace mvs;

namespace {

const QString Examples = QStringLiteral(MVS_EXAMPLES "/");

// Pixels of Image within Area whose colour passes Test.
int PixelsWhere(const QImage& Image, const QRect& Area, const std::function<bool(const QColor&)>& Test) {
    int count = 0;
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence <=. An
    // empty rectangle gives no turns and a count of 0.
    for (int y = Area.top(); y <= Area.bottom(); ++y)
        for (int x = Area.left(); x <= Area.right(); ++x)
            count += Test(Image.pixelColor(x, y));
    return count;
}

} // namespace

// One window is saved in three formats. The PNG is then examined from top to bottom: the chart by
// its colours, the legend pixel for pixel, the chart against the window within a tolerance, and
// the caption by its dark pixels.
class SavePictureGlTest : public QObject {
    Q_OBJECT
  private slots:
    void ChartIsInTheSavedPicture() {
        QString why;
        // Without OpenGL the test fails with the reason in why; it is not skipped.
        QVERIFY2(OpenGLAvailable(&why), qPrintable(why));
        SummaryWindow form;
        form.SetTaskSet(ListTaskFiles(
            {(Examples + "forkjoin.dat").toStdString(), (Examples + "tree.dat").toStdString()}));
        form.SetStrategy(StrategyCriticalPath);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The picture is taken once the sweep has ended, so the chart no longer changes between
        // the saves and the grab below. The wait gives up after 60 seconds.
        QVERIFY(QTest::qWaitFor([&] { return !form.Sweeping(); }, 60000));
        QVERIFY(form.ChartAvailable());
        TTempFolder dir;
        QString next;
        // The hook reads next by reference, so setting next before a trigger decides where that
        // save goes and, by its suffix, in which format.
        form.ChoosePictureFile = [&] { return next; };
        for (const QString name : {"s.png", "s.svg", "s.pdf"}) {
            next = dir.filePath(name);
            Child<QAction>(form, "savePictureAction")->trigger();
        }
        const QSize size = form.PictureSize();
        QCOMPARE(size.width(), Child<QWidget>(form, "chartPanel")->width());
        const QImage saved(dir.filePath("s.png"));
        QCOMPARE(saved.size(), size);
        QCOMPARE(SvgProblem(dir.filePath("s.svg"), size), QString());
        QCOMPARE(PdfProblem(dir.filePath("s.pdf"), size), QString());
        // Where the chart stands the file shows the orange walls the chart draws, and its red bars of one
        // processor; the legend beside it is there too, and the caption below.
        const QRect chart(
            Child<QWidget>(form, "chartWidget")->mapTo(Child<QWidget>(form, "chartPanel"), QPoint(0, 0)),
            Child<QWidget>(form, "chartWidget")->size());
        // A pixel such as (255, 125, 0) counts as orange. Pure red (255, 0, 0) does not, as its
        // green is too low, so the two counts cannot share a pixel.
        const int orange = PixelsWhere(saved, chart, [](const QColor& c) {
            return c.red() > 200 && c.green() > 90 && c.green() < 160 && c.blue() < 60;
        });
        const int red = PixelsWhere(
            saved, chart, [](const QColor& c) { return c.red() > 120 && c.green() < 70 && c.blue() < 70; });
        QVERIFY2(orange > 500, qPrintable(QString::number(orange)));
        QVERIFY2(red > 200, qPrintable(QString::number(red)));
        // Both sides of the comparisons below are brought to RGB32, since images of different
        // formats do not compare as equal.
        const QImage panel =
            Child<QWidget>(form, "chartPanel")->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // pos() is relative to the legend's parent, so this rectangle fits the picture as long as
        // chartPanel is that parent.
        const QRect legend(Child<SeriesLegend>(form, "legend")->pos(),
                           Child<SeriesLegend>(form, "legend")->size());
        QCOMPARE(saved.copy(legend).convertToFormat(QImage::Format_RGB32), panel.copy(legend));
        // The chart as the window shows it, over the gradient (blended onto another ground, a colour may
        // round one step apart).
        const QImage savedChart = saved.copy(chart).convertToFormat(QImage::Format_RGB32);
        const QImage shownChart = panel.copy(chart);
        // Counts a pixel once if at least one of its channels differs by more than 2. A difference
        // of exactly 2 still passes.
        int apart = 0;
        for (int y = 0; y < shownChart.height(); ++y)
            for (int x = 0; x < shownChart.width(); ++x) {
                const QColor a = savedChart.pixelColor(x, y), b = shownChart.pixelColor(x, y);
                apart += std::abs(a.red() - b.red()) > 2 || std::abs(a.green() - b.green()) > 2 ||
                         std::abs(a.blue() - b.blue()) > 2;
            }
        // Less than one pixel in a hundred may differ: for a chart of 800 by 500 that is fewer
        // than 4000.
        QVERIFY2(apart < shownChart.width() * shownChart.height() / 100, qPrintable(QString::number(apart)));
        // The caption takes what the picture has below the height of the panel, over the full
        // width.
        const QRect caption(0, Child<QWidget>(form, "chartPanel")->height(), size.width(),
                            size.height() - Child<QWidget>(form, "chartPanel")->height());
        QVERIFY(PixelsWhere(saved, caption, [](const QColor& c) { return c.lightness() < 100; }) > 100);
        // When the variable names a folder, the PNG is copied there to be looked at. Unset or
        // empty, it changes nothing.
        const QString shots = qEnvironmentVariable("MVS_SHOT_DIR");
        if (!shots.isEmpty())
            QFile::copy(dir.filePath("s.png"), shots + "/diag-saved.png");
    }
};

QTEST_MAIN(SavePictureGlTest)
#include "SavePictureGlTest.moc"
