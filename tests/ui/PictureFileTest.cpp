// Picture files of any size open in every viewer: a PDF page never passes the 14 400 units the PDF reference
// allows, a wider or taller picture goes on several pages that together hold all of it.
#include "PictureFile.h"
#include "TempFolder.h"

#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QtTest>

using namespace mvs;

namespace {

// The page sizes of a PDF file in points, in page order.
QList<QSizeF> PageSizes(const QString& FileName) {
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromLatin1(file.readAll());
    QList<QSizeF> sizes;
    static const QRegularExpression box(QStringLiteral("/MediaBox \\[([-0-9. ]+)\\]"));
    for (auto match = box.globalMatch(text); match.hasNext();) {
        const QStringList numbers = match.next().captured(1).split(' ', Qt::SkipEmptyParts);
        if (numbers.size() == 4)
            sizes << QSizeF(numbers[2].toDouble() - numbers[0].toDouble(),
                            numbers[3].toDouble() - numbers[1].toDouble());
    }
    return sizes;
}

} // namespace

class PictureFileTest : public QObject {
    Q_OBJECT
  private slots:
    void pdfPagesStayWithinTheLimit_data() {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QList<QSizeF>>("pages");
        QTest::newRow("small: one page of its size") << QSize(640, 480) << QList<QSizeF>{{640, 480}};
        QTest::newRow("at the limit: one page") << QSize(14400, 300) << QList<QSizeF>{{14400, 300}};
        QTest::newRow("wide: pages left to right, the last one narrower")
            << QSize(30000, 200) << QList<QSizeF>{{14400, 200}, {14400, 200}, {1200, 200}};
        QTest::newRow("wide and tall: row by row")
            << QSize(20000, 15000) << QList<QSizeF>{{14400, 14400}, {5600, 14400}, {14400, 600}, {5600, 600}};
    }
    void pdfPagesStayWithinTheLimit() {
        QFETCH(QSize, picture);
        QFETCH(QList<QSizeF>, pages);
        TTempFolder folder;
        const QString file = folder.filePath("picture.pdf");
        QString error;
        QVERIFY2(SavePicture(
                     file, picture, [](QPainter& Canvas) { Canvas.fillRect(0, 0, 10, 10, Qt::red); }, &error),
                 qPrintable(error));
        QCOMPARE(PageSizes(file), pages);
    }

    // Each page is painted with the picture moved so that its own part shows, clipped to the page.
    void eachPageShowsItsOwnPart() {
        TTempFolder folder;
        QList<QRect> clips;
        QVERIFY(SavePicture(folder.filePath("parts.pdf"), QSize(30000, 100),
                            [&](QPainter& Canvas) { clips << Canvas.clipBoundingRect().toAlignedRect(); }));
        QCOMPARE(clips, (QList<QRect>{QRect(0, 0, 14400, 100), QRect(14400, 0, 14400, 100),
                                      QRect(28800, 0, 1200, 100)}));
    }
};

QTEST_MAIN(PictureFileTest)
#include "PictureFileTest.moc"
