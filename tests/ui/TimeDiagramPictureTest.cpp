// The time diagram's picture files: an SVG as large as it is counted before it is written, a long box
// written as one shape, and an SVG too large to write refused before any file is touched.
#include "PictureFile.h"
#include "Random.h"
#include "TaskSet.h"
#include "TempFolder.h"
#include "TimeDiagramPainter.h"

#include "../MadeUpTimeLines.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <random>

using namespace mvs;

namespace {

// A system whose devices' time lines are T ticks of random stretches of 1..Longest ticks: working,
// waiting and free, of three tasks; or, with Longest 0, one box of task 1 over the whole run.
class TStretchedRun : public TDecisionSystem {
  public:
    TStretchedRun(int CPUs, int Buses, int T, int Longest)
        : TDecisionSystem(uint8_t(CPUs), uint8_t(Buses), StrategyMinTime,
                          ReadTaskSet({MVS_EXAMPLES "/F1.dat"}, false)) {
        TRandom random(5);
        auto fill = [&](TDevice& device, bool waits) {
            FillMadeUpTimeLine(device, T, Longest, waits, random, TTimeSlot{1, 1, DeviceWorking});
        };
        for (int i = 1; i <= CPUs; ++i)
            fill(*FCPUs[size_t(i)], true);
        for (int b = 1; b <= Buses; ++b)
            fill(*FBuses[size_t(b)], false);
        FTotalTime = uint16_t(T);
        FTaskCount = 3;
    }
};

QByteArray ReadAll(const QString& FileName) {
    QFile file(FileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TimeDiagramPictureTest : public QObject {
    Q_OBJECT

  private slots:
    // The count the refusal rests on: the SVG written is the size DiagramSvgBytes gave for it.
    void svgIsTheSizeCounted_data() {
        QTest::addColumn<int>("T");
        QTest::addColumn<int>("longest");
        QTest::addColumn<int>("scale");
        QTest::addColumn<bool>("waiting");
        QTest::addRow("short boxes") << 1200 << 6 << 1 << true;
        QTest::addRow("long boxes") << 3000 << 200 << 2 << false;
        QTest::addRow("node numbers") << 800 << 6 << 4 << true;
        // Five-digit labels reach into the next one's ground at scale 1, which is then drawn.
        QTest::addRow("labels of 10000 on") << 10400 << 6 << 1 << false;
    }
    void svgIsTheSizeCounted() {
        QFETCH(int, T);
        QFETCH(int, longest);
        QFETCH(int, scale);
        QFETCH(bool, waiting);
        const TStretchedRun system(3, 2, T, longest);
        const TDiagramOptions options = DiagramOptionsOf(system, scale, waiting);
        const TTempFolder folder;
        const QString file = folder.filePath("diagram.svg");
        QString error;
        QVERIFY2(SaveTimeDiagram(file, system, options, &error), qPrintable(error));
        const double written = double(QFileInfo(file).size());
        const double counted = double(DiagramSvgBytes(system, options));
        QVERIFY2(std::abs(counted - written) < 0.02 * written,
                 qPrintable(QString("counted %1, written %2").arg(counted).arg(written)));
    }

    // A box of 2000 ticks is a handful of rectangles in a handful of groups, not a few for every tick.
    void aLongBoxIsOneShape() {
        const int T = 2000;
        const TStretchedRun system(1, 1, T, 0);
        const TTempFolder folder;
        const QString file = folder.filePath("box.svg");
        QVERIFY(SaveTimeDiagram(file, system, DiagramOptionsOf(system, 2)));
        const QByteArray svg = ReadAll(file);
        // Each of the two rows: the caption, the ticks with the axis, the labels, the box's three colours.
        QVERIFY2(svg.count("<g ") <= 20, qPrintable(QString::number(svg.count("<g "))));
        // A rectangle a tick of the ruler, and a few more.
        QVERIFY2(svg.count("<rect ") <= 2 * T + 30, qPrintable(QString::number(svg.count("<rect "))));
    }

    // Beyond the limit nothing is written: an old file stays as it was, a new one is not made.
    void svgTooLargeIsRefusedBeforeWriting() {
        // 40 rows of 60 000 ticks: some 200 MB of ticks and labels.
        const TStretchedRun system(20, 20, 60000, 0);
        const TDiagramOptions options = DiagramOptionsOf(system, 2);
        QVERIFY(DiagramSvgBytes(system, options) > MaxDiagramSvgBytes);
        const QSize size = DiagramSize(system, options);
        const QString refusal = "Рисунок слишком велик для SVG: " + QString::number(size.width()) + " × " +
                                QString::number(size.height()) + ". Сохраните его в PDF.";
        const TTempFolder folder;
        const QString old = folder.filePath("old.svg");
        {
            QFile file(old);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("old picture");
        }
        for (const QString& name : {old, folder.filePath("new.SVG")}) {
            QString error;
            QVERIFY(!SaveTimeDiagram(name, system, options, &error));
            QCOMPARE(error, refusal);
        }
        QCOMPARE(ReadAll(old), QByteArray("old picture"));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"old.svg"});
    }
};

QTEST_MAIN(TimeDiagramPictureTest)
#include "TimeDiagramPictureTest.moc"
