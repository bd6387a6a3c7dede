// The summary diagram's picture with its 3D chart, drawn by OpenGL into the saved file.
#include "DecisionSystem.h"
#include "DiagUnit.h"
#include "PictureExport.h"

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
    for (int y = Area.top(); y <= Area.bottom(); ++y)
        for (int x = Area.left(); x <= Area.right(); ++x)
            count += Test(Image.pixelColor(x, y));
    return count;
}

} // namespace

class SavePictureGlTest : public QObject {
    Q_OBJECT
  private slots:
    void ChartIsInTheSavedPicture() {
        QString why;
        QVERIFY2(OpenGLAvailable(&why), qPrintable(why));
        TDiagForm form;
        QVERIFY(form.ChartAvailable());
        form.SetTaskSet(ListTaskFiles(
            {(Examples + "forkjoin.dat").toStdString(), (Examples + "tree.dat").toStdString()}));
        form.SetStrategy(StrategyCritWay);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTemporaryDir dir;
        QString next;
        form.ChoosePictureFile = [&] { return next; };
        for (const QString name : {"s.png", "s.svg", "s.pdf"}) {
            next = dir.filePath(name);
            form.savePictureAction->trigger();
        }
        const QSize size = form.chartPanel->size();
        const QImage saved(dir.filePath("s.png"));
        QCOMPARE(saved.size(), size);
        QCOMPARE(SvgProblem(dir.filePath("s.svg"), size), QString());
        QCOMPARE(PdfProblem(dir.filePath("s.pdf"), size), QString());
        // Where the chart stands the file shows the orange walls the chart draws, and its red bars of one
        // processor; the legend beside it is there too.
        const QRect chart(form.chartWidget->pos(), form.chartWidget->size());
        const int orange = PixelsWhere(saved, chart, [](const QColor& c) {
            return c.red() > 200 && c.green() > 90 && c.green() < 160 && c.blue() < 60;
        });
        const int red = PixelsWhere(
            saved, chart, [](const QColor& c) { return c.red() > 120 && c.green() < 70 && c.blue() < 70; });
        QVERIFY2(orange > 500, qPrintable(QString::number(orange)));
        QVERIFY2(red > 200, qPrintable(QString::number(red)));
        const QRect legend(form.legend->pos(), form.legend->size());
        const QImage panel = form.chartPanel->grab().toImage();
        QCOMPARE(saved.copy(legend).convertToFormat(QImage::Format_RGB32),
                 panel.copy(legend).convertToFormat(QImage::Format_RGB32));
    }
};

QTEST_MAIN(SavePictureGlTest)
#include "SavePictureGlTest.moc"
