// The time diagram window: the pixels of the diagram, painting only what is exposed, the tables, labels and
// charts a run publishes, and the options, scale and information panel.
#include "TimeDiagramFormUnit.h"

#include "DecisionSystem.h"
#include "Texts.h"

#include <QAction>
#include <QBarSet>
#include <QChartView>
#include <QCheckBox>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QSlider>
#include <QSplitter>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

#include <memory>
#include <random>

namespace {

const QString Data = QStringLiteral(MVS_TEST_DATA "/ui/data/timediagram/");
const QColor Back(120, 145, 55);
const QColor Red(255, 0, 0);
const QColor White(255, 255, 255);
const QColor Gray(128, 128, 128);
const QColor Green(0, 128, 0);

std::string Fixture(const char* Name) {
    return (Data + Name).toStdString();
}

std::unique_ptr<TDecisionSystem> Run(int CPUs, int Buses, const std::vector<std::string>& Files,
                                     const TTaskPriorities& Priorities = DefaultTaskPriorities()) {
    auto system = std::make_unique<TDecisionSystem>(uint8_t(CPUs), uint8_t(Buses), uint8_t(Files.size()), 0,
                                                    Files, Priorities);
    system->PreliminaryPass();
    system->MainPass();
    return system;
}

// A system whose time lines are T ticks of random stretches: working, waiting and free, of three tasks.
std::unique_ptr<TDecisionSystem> LongRun(int CPUs, int Buses, int T, unsigned Seed = 7) {
    auto system = std::make_unique<TDecisionSystem>(uint8_t(CPUs), uint8_t(Buses), 1, 0,
                                                    std::vector<std::string>{Fixture("twonode.dat")});
    std::mt19937 random(Seed);
    auto fill = [&](TDevice& device, bool waits) {
        device.TimeLine.assign(size_t(T) + 1, TTimeSlot{});
        for (int k = 1; k <= T;) {
            const int length = 1 + int(random() % 6);
            const int kind = int(random() % 10);
            TTimeSlot slot{uint8_t(1 + random() % 3), uint8_t(1 + random() % 30), DeviceWorking};
            if (kind < 2)
                slot = TTimeSlot{0, 0, DeviceFree};
            else if (kind < 4 && waits)
                slot.Status = DeviceWaiting;
            for (int i = 0; i < length && k <= T; ++i)
                device.TimeLine[size_t(k++)] = slot;
        }
    };
    for (int i = 1; i <= CPUs; ++i)
        fill(*system->CPUs[i], true);
    for (int b = 1; b <= Buses; ++b)
        fill(*system->Buses[b], false);
    system->TotalTime = uint16_t(T);
    system->TaskCount = 3;
    return system;
}

QImage Render(const TDecisionSystem& System, const TDiagramOptions& Options) {
    QImage image(DiagramSize(System, Options), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter canvas(&image);
    DrawTimeDiagram(canvas, System, Options, image.rect());
    return image;
}

QColor At(const QImage& Image, int x, int y) {
    return Image.pixelColor(x, y);
}

// Whether every pixel of Area has the colour Colour.
bool AllOf(const QImage& Image, const QRect& Area, const QColor& Colour) {
    for (int y = Area.top(); y <= Area.bottom(); ++y)
        for (int x = Area.left(); x <= Area.right(); ++x)
            if (Image.pixelColor(x, y) != Colour)
                return false;
    return true;
}

// Whether Area holds a pixel of text: black, or nearly so where it is smoothed.
bool AnyDark(const QImage& Image, const QRect& Area) {
    for (int y = Area.top(); y <= Area.bottom(); ++y)
        for (int x = Area.left(); x <= Area.right(); ++x)
            if (Image.pixelColor(x, y).value() < 60)
                return true;
    return false;
}

bool AnyOf(const QImage& Image, const QRect& Area, const QColor& Colour) {
    for (int y = Area.top(); y <= Area.bottom(); ++y)
        for (int x = Area.left(); x <= Area.right(); ++x)
            if (Image.pixelColor(x, y) == Colour)
                return true;
    return false;
}

// The columns of row y, from 120 on, whose pixel is black.
QList<int> BlackColumns(const QImage& Image, int y) {
    QList<int> columns;
    for (int x = DiagramLeft; x < Image.width(); ++x)
        if (Image.pixelColor(x, y) == Qt::black)
            columns << x;
    return columns;
}

QString Cell(const QTableWidget* Grid, int Column, int Row) {
    const QTableWidgetItem* item = Grid->item(Row, Column);
    return item ? item->text() : QString();
}

QStringList Column(const QTableWidget* Grid, int Column) {
    QStringList cells;
    for (int r = 1; r < Grid->rowCount(); ++r)
        cells << Cell(Grid, Column, r);
    return cells;
}

QList<qreal> Values(const QBarSet* Set) {
    QList<qreal> values;
    for (int i = 0; i < Set->count(); ++i)
        values << Set->at(i);
    return values;
}

// Publishes a finished run into Form the way the run command does.
void Publish(TTimeDiagramForm& Form, const TDecisionSystem& System, const QStringList& Names,
             const QString& TasksText = QString()) {
    Form.PublishConfiguration(System.CPUCount, System.BusCount, TasksText, Names);
    Form.PublishResults(System, Names);
    Form.SetSystem(&System);
    Form.FormActivate();
}

// Shows a made-up run, whose time lines are all it has.
void Show(TTimeDiagramForm& Form, const TDecisionSystem& System, const QStringList& Names) {
    Form.PublishConfiguration(System.CPUCount, System.BusCount, QString(), Names);
    Form.SetSystem(&System);
    Form.FormActivate();
}

} // namespace

class TimeDiagramFormTest : public QObject {
    Q_OBJECT
  private slots:
    // The two-node run: processor 1..5 node 1, 6..8 free, 9..11 waiting for node 2's input, 12..18 node 2;
    // the bus carries node 1's output in 6..8 and node 2's input in 9..11.
    void twoNodeRunIsDrawnBoxByBox_data() {
        QTest::addColumn<int>("scale");
        for (int s = DiagramMinScale; s <= DiagramMaxScale; ++s)
            QTest::addRow("scale %d", s) << s;
    }
    void twoNodeRunIsDrawnBoxByBox() {
        QFETCH(int, scale);
        const auto system = Run(1, 1, {Fixture("twonode.dat")});
        QCOMPARE(int(system->TotalTime), 18);
        const TDiagramOptions options = DiagramOptionsOf(*system, scale);
        QCOMPARE(DiagramSize(*system, options), QSize(5 * 18 * scale + 150, 180));
        const QImage image = Render(*system, options);
        const int tick = 5 * scale;
        auto left = [&](int k) { return 120 + tick * (k - 1); };
        const int cpuTop = 60 - 5, busTop = 120 - 5, boxRows = 18;

        // The first box: white top and left edges, grey bottom, the separator at 118..119, red inside.
        QCOMPARE(At(image, 119, cpuTop + 8), Gray);
        QCOMPARE(At(image, 118, cpuTop + 8), Gray);
        QCOMPARE(At(image, 117, cpuTop + 8), Back);
        QCOMPARE(At(image, 120, cpuTop + 8), White);
        QCOMPARE(At(image, 122, cpuTop), White);
        QCOMPARE(At(image, 122, cpuTop + boxRows - 1), Gray);
        QCOMPARE(At(image, 122, cpuTop + boxRows), Gray);
        QCOMPARE(At(image, 122, cpuTop + boxRows + 1), Back);
        QCOMPARE(At(image, 122, cpuTop + 14), Red);
        // One stretch: no edges inside it, its closing edge after tick 5, nothing in the free ticks.
        QCOMPARE(At(image, left(3), cpuTop + 14), Red);
        QCOMPARE(At(image, left(6) - 1, cpuTop + 8), Gray);
        QCOMPARE(At(image, left(6), cpuTop + 8), Gray);
        QVERIFY(AllOf(image, QRect(left(6) + 1, cpuTop, 3 * tick - 1, boxRows), Back));
        // Waiting ticks are not drawn while "Ожидание" is unchecked.
        QVERIFY(AllOf(image, QRect(left(9), cpuTop, 3 * tick, boxRows), Back));
        // Node 2 starts after a waiting tick: white left edge, no separator; closing edge at the end.
        QCOMPARE(At(image, left(12), cpuTop + 8), White);
        QCOMPARE(At(image, left(12) - 1, cpuTop + 8), Back);
        QCOMPARE(At(image, left(19) - 1, cpuTop + 8), Gray);
        QCOMPARE(At(image, left(19), cpuTop + 8), Gray);
        QCOMPARE(At(image, left(19) + 1, cpuTop + 8), Back);

        // Bus: two touching stretches of different nodes, divided by the separator, no closing edge between.
        QVERIFY(AllOf(image, QRect(118, busTop, left(6) - 2 - 118, boxRows), Back));
        QCOMPARE(At(image, left(6) - 1, busTop + 8), Back); // after a free tick: no separator
        QCOMPARE(At(image, left(6), busTop + 8), White);
        QCOMPARE(At(image, left(9) - 2, busTop + 8), Gray);
        QCOMPARE(At(image, left(9) - 1, busTop + 8), Gray);
        QCOMPARE(At(image, left(9), busTop + 8), White);
        QCOMPARE(At(image, left(9) + 2, busTop + 14), Red);
        QCOMPARE(At(image, left(12) - 1, busTop + 8), Gray);
        QCOMPARE(At(image, left(12), busTop + 8), Gray);
        QVERIFY(AllOf(image, QRect(left(12) + 1, busTop, 7 * tick - 1, boxRows), Back));

        // Node numbers once per stretch at scales 3 and 4 only: the box interior keeps its colour otherwise.
        const QRect firstInterior(121, cpuTop + 1, tick - 2, boxRows - 3);
        const QRect bus2Interior(left(9) + 1, busTop + 1, tick - 2, boxRows - 3);
        if (scale < DiagramNumberScale) {
            QVERIFY(AllOf(image, firstInterior, Red));
            QVERIFY(AllOf(image, bus2Interior, Red));
        } else {
            QVERIFY(!AllOf(image, firstInterior, Red));
            QVERIFY(!AllOf(image, bus2Interior, Red));
        }
        QVERIFY(AllOf(image, QRect(left(4) + 1, cpuTop + 1, tick - 2, boxRows - 3), Red));

        // Captions stand left of the time lines, on the diagram's colour.
        QVERIFY(AnyDark(image, QRect(10, 60, 100, 12)));
        QVERIFY(AnyDark(image, QRect(10, 120, 100, 12)));
    }

    // "Ожидание" hatches the waiting ticks green and changes nothing else.
    void waitingAddsTheHatchAndNothingElse_data() {
        QTest::addColumn<int>("scale");
        QTest::addRow("scale 1") << 1;
        QTest::addRow("scale 4") << 4;
    }
    void waitingAddsTheHatchAndNothingElse() {
        QFETCH(int, scale);
        const auto system = Run(1, 1, {Fixture("twonode.dat")});
        const QImage plain = Render(*system, DiagramOptionsOf(*system, scale, false));
        const QImage hatched = Render(*system, DiagramOptionsOf(*system, scale, true));
        const int tick = 5 * scale;
        const QRect waiting(120 + 8 * tick, 55, 3 * tick, 18);
        QVERIFY(AnyOf(hatched, waiting, Green));
        QVERIFY(AnyOf(hatched, waiting, Back)); // a hatch, not a fill
        int changed = 0;
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x)
                if (plain.pixelColor(x, y) != hatched.pixelColor(x, y)) {
                    QVERIFY2(waiting.contains(x, y), qPrintable(QString("pixel %1,%2").arg(x).arg(y)));
                    ++changed;
                }
        QVERIFY(changed > 0);
    }

    // A group of five ticks once begun is drawn whole: T = 10 gives ticks 0..9, T = 11 gives 0..14.
    void ticksComeInWholeGroups_data() {
        QTest::addColumn<int>("T");
        QTest::addColumn<int>("scale");
        QTest::addColumn<int>("groups");
        QTest::addRow("T 10") << 10 << 1 << 2;
        QTest::addRow("T 11") << 11 << 1 << 3;
        QTest::addRow("T 11 scale 3") << 11 << 3 << 3;
        QTest::addRow("T 1") << 1 << 2 << 1;
    }
    void ticksComeInWholeGroups() {
        QFETCH(int, T);
        QFETCH(int, scale);
        QFETCH(int, groups);
        const auto system = LongRun(1, 1, T);
        for (TDevice* device :
             {static_cast<TDevice*>(system->CPUs[1].get()), static_cast<TDevice*>(system->Buses[1].get())})
            device->TimeLine.assign(size_t(T) + 1, TTimeSlot{0, 0, DeviceFree});
        const QImage image = Render(*system, DiagramOptionsOf(*system, scale));
        const int y = 60, tick = 5 * scale;
        QList<int> longTicks, allTicks;
        for (int g = 0; g < groups; ++g) {
            longTicks << 120 + 5 * tick * g;
            for (int i = 0; i < 5; ++i)
                allTicks << 120 + 5 * tick * g + i * tick;
        }
        // Short ticks reach y + 19, long ones y + 24; the axis is the whole row y + 15.
        while (!allTicks.isEmpty() && allTicks.last() >= image.width())
            allTicks.removeLast();
        QCOMPARE(BlackColumns(image, y + 22), longTicks);
        QCOMPARE(BlackColumns(image, y + 17), allTicks);
        QCOMPARE(BlackColumns(image, y + 15).size(), image.width() - 120);
        // Every group has its label under its long tick.
        for (int x : longTicks)
            QVERIFY(AnyDark(image, QRect(x + 1, y + 25, 4, 10)));
    }

    // Painting any exposed rectangle leaves exactly the pixels of the full picture there and nothing outside.
    void exposedPaintingEqualsTheFullPicture_data() {
        QTest::addColumn<int>("scale");
        QTest::addColumn<bool>("waiting");
        QTest::addColumn<int>("T");
        QTest::addRow("scale 1") << 1 << true << 1200;
        QTest::addRow("scale 2") << 2 << false << 1200;
        QTest::addRow("scale 3") << 3 << true << 1200;
        QTest::addRow("scale 4") << 4 << true << 1200;
        // Five-digit labels are wider than a group at scale 1 and reach into the next one.
        QTest::addRow("labels of 10000 on") << 1 << true << 10400;
    }
    void exposedPaintingEqualsTheFullPicture() {
        QFETCH(int, scale);
        QFETCH(bool, waiting);
        QFETCH(int, T);
        const auto system = LongRun(3, 2, T);
        const TDiagramOptions options = DiagramOptionsOf(*system, scale, waiting);
        const QImage full = Render(*system, options);
        std::mt19937 random(11);
        QImage pieces(full.size(), QImage::Format_RGB32);
        pieces.fill(Qt::magenta);
        for (int i = 0; i < 60; ++i) {
            const QRect exposed(int(random() % full.width()), int(random() % full.height()),
                                1 + int(random() % 400), 1 + int(random() % 120));
            // A picture of the exposed rectangle and a margin round it, which must stay untouched.
            const QRect around = exposed.adjusted(-20, -20, 20, 20);
            QImage one(around.size(), QImage::Format_RGB32);
            one.fill(Qt::magenta);
            {
                QPainter canvas(&one);
                canvas.translate(-around.topLeft());
                DrawTimeDiagram(canvas, *system, options, exposed);
            }
            const QRect inside = exposed & full.rect();
            QCOMPARE(one.copy(inside.translated(-around.topLeft())), full.copy(inside));
            int touched = 0;
            for (int y = 0; y < one.height(); ++y)
                for (int x = 0; x < one.width(); ++x)
                    touched += !inside.contains(around.topLeft() + QPoint(x, y)) &&
                               one.pixelColor(x, y) != Qt::magenta;
            QCOMPARE(touched, 0);
        }
        // Narrow strips side by side rebuild the whole picture.
        for (int x = 0; x < full.width(); x += 7) {
            QPainter canvas(&pieces);
            DrawTimeDiagram(canvas, *system, options, QRect(x, 0, 7, full.height()));
        }
        QCOMPARE(pieces, full);
    }

    // The window's own paint handler paints only the exposed region, and paints it as the full picture.
    void paintBoxPaintsExposedRegionsAsTheFullPicture() {
        const auto system = LongRun(2, 2, 600);
        TTimeDiagramForm form;
        Show(form, *system, {"A", "B", "C"});
        form.CheckBox1->setChecked(true);
        form.TrackBar1->setValue(3);
        const QImage full = Render(*system, form.Options());
        QCOMPARE(form.PaintBox1->size(), full.size());
        for (const QRect& exposed :
             {QRect(0, 0, 300, 200), QRect(2000, 40, 333, 111), QRect(5117, 170, 91, 80),
              QRect(full.width() - 50, 0, 50, full.height())}) {
            QImage shot(full.size(), QImage::Format_RGB32);
            shot.fill(Qt::magenta);
            form.PaintBox1->render(&shot, exposed.topLeft(), QRegion(exposed));
            QCOMPARE(shot.copy(exposed), full.copy(exposed));
            QCOMPARE(At(shot, exposed.left() > 0 ? exposed.left() - 1 : exposed.right() + 1, exposed.top()),
                     QColor(Qt::magenta));
        }
    }

    // A long run keeps its full width: no 16-bit limit on the width or the coordinates.
    void longRunKeepsItsFullWidth() {
        const int T = 14000;
        const auto system = LongRun(1, 1, T);
        TDevice& cpu = *system->CPUs[1];
        cpu.TimeLine[T] = TTimeSlot{1, 5, DeviceWorking};
        cpu.TimeLine[T - 1] = TTimeSlot{0, 0, DeviceFree};
        const TDiagramOptions options = DiagramOptionsOf(*system, 1);
        const QSize size = DiagramSize(*system, options);
        QCOMPARE(size.width(), 5 * T + 150);
        QVERIFY(size.width() > 65535);
        // Only the end of the time line, painted into a picture of its own.
        const QRect end(size.width() - 100, 0, 100, size.height());
        QImage image(end.size(), QImage::Format_RGB32);
        image.fill(Qt::magenta);
        {
            QPainter canvas(&image);
            canvas.translate(-end.topLeft());
            DrawTimeDiagram(canvas, *system, options, end);
        }
        const int lastLeft = 120 + 5 * (T - 1) - end.left();
        QCOMPARE(At(image, lastLeft, 63), White);
        QCOMPARE(At(image, lastLeft + 2, 70), QColor(Qt::blue)); // task slot 1 of 3: colour 3
        QCOMPARE(At(image, lastLeft + 5, 63), Gray);
        QCOMPARE(At(image, lastLeft + 6, 63), Back);

        TTimeDiagramForm form;
        Show(form, *system, {"A", "B", "C"});
        QCOMPARE(form.PaintBox1->width(), 5 * T + 150);
        QCOMPARE(form.DiagramWidth, 5 * T + 150);
    }

    // Three tasks A, B, C with priorities 2, 3, 1: slot 1 holds C, slot 2 A, slot 3 B.
    void publishedTablesFollowTheTaskSlots() {
        const QStringList files{Data + "A.dat", Data + "B.dat", Data + "C.dat"};
        const TTaskPriorities priorities{0, 2, 3, 1, 4, 5, 6, 7, 8};
        const QStringList names = SlotTaskNames(files, 3, priorities);
        QCOMPARE(names, (QStringList{"C.dat", "A.dat", "B.dat"}));
        const auto system =
            Run(3, 1, {files[0].toStdString(), files[1].toStdString(), files[2].toStdString()}, priorities);
        TTimeDiagramForm form;
        const QString tasksText = "  A.dat ,  B.dat ,  C.dat";
        Publish(form, *system, names, tasksText);

        QCOMPARE(form.StatusPanels[0]->text(), QString("Процессоров : 3"));
        QCOMPARE(form.StatusPanels[1]->text(), QString("Шин : 1"));
        QCOMPARE(form.StatusPanels[2]->text(), "Задачи : " + tasksText);
        QCOMPARE(form.StatusPanels[2]->width(), 5 * int(tasksText.size()) + 60);
        const QString total = QString::number(system->TotalTime) + " МТ";
        QCOMPARE(form.StatusPanels[3]->text(), "Общее время решения: " + total);
        QCOMPARE(form.Label18->text(), total);

        // Legend: colour k names the task in slot n + 1 - k.
        QCOMPARE(int(form.LegendCount), 3);
        QStringList legend;
        for (int k = 1; k <= MaxTasks; ++k)
            if (!form.LegendLabels[k]->isHidden()) {
                legend << form.LegendLabels[k]->text();
                QCOMPARE(form.LegendSwatches[k]->palette().color(QPalette::Window), TaskColour(k));
                QVERIFY(!form.LegendSwatches[k]->isHidden());
            }
        QCOMPARE(legend, (QStringList{"B.dat", "A.dat", "C.dat"}));

        // Loads: three processors, one bus; the bus column only in row 1.
        QCOMPARE(form.StringGrid1->rowCount(), 4);
        QCOMPARE(Cell(form.StringGrid1, 1, 0), QString("Процессоры"));
        QCOMPARE(Cell(form.StringGrid1, 2, 0), QString("Шины"));
        QCOMPARE(Column(form.StringGrid1, 0), (QStringList{"#1", "#2", "#3"}));
        QCOMPARE(Column(form.StringGrid1, 1),
                 (QStringList{QString::fromStdString(FormatLoad(system->CPUs[1]->Load)),
                              QString::fromStdString(FormatLoad(system->CPUs[2]->Load)),
                              QString::fromStdString(FormatLoad(system->CPUs[3]->Load))}));
        QCOMPARE(Column(form.StringGrid1, 2),
                 (QStringList{QString::fromStdString(FormatLoad(system->Buses[1]->Load)), "", ""}));

        // Nodes: C's one node, A's two, B's three, each row with its own task's name.
        QCOMPARE(form.StringGrid2->rowCount(), 7);
        QCOMPARE(Cell(form.StringGrid2, 0, 0), QString("Задача"));
        QCOMPARE(Cell(form.StringGrid2, 4, 0), QString("Окончание"));
        QCOMPARE(Column(form.StringGrid2, 0),
                 (QStringList{"C.dat", "A.dat", "A.dat", "B.dat", "B.dat", "B.dat"}));
        QCOMPARE(Column(form.StringGrid2, 1), (QStringList{"1", "1", "2", "1", "2", "3"}));
        const TVertex& b3 = system->Tasks[3]->Vertices[3];
        QCOMPARE(Cell(form.StringGrid2, 2, 6), QString::number(b3.CPU));
        QCOMPARE(Cell(form.StringGrid2, 3, 6), QString::number(b3.StartTime));
        QCOMPARE(Cell(form.StringGrid2, 4, 6), QString::number(b3.EndTime));

        // Times per task, and of the task set: on one processor the sum of the single times, else the longest
        // path.
        QCOMPARE(form.StringGrid3->rowCount(), 4);
        QCOMPARE(Column(form.StringGrid3, 0), (QStringList{"C.dat", "A.dat", "B.dat"}));
        QCOMPARE(Column(form.StringGrid3, 2), (QStringList{"6", "9", "10"}));
        QCOMPARE(form.Label21->text(), QString("25 MT"));
        const int longest =
            std::max({system->Tasks[1]->MinTime, system->Tasks[2]->MinTime, system->Tasks[3]->MinTime});
        QCOMPARE(form.Label23->text(), QString::number(longest) + " MT");

        QCOMPARE(Values(form.Series1),
                 (QList<qreal>{system->CPUs[1]->Load, system->CPUs[2]->Load, system->CPUs[3]->Load}));
        QCOMPARE(Values(form.Series2), QList<qreal>{system->Buses[1]->Load});
        QCOMPARE(Values(form.Series4), (QList<qreal>{6, 9, 10}));
        QCOMPARE(Values(form.Series3),
                 (QList<qreal>{qreal(system->Tasks[1]->MinTime), qreal(system->Tasks[2]->MinTime),
                               qreal(system->Tasks[3]->MinTime)}));

        // The diagram: B, in slot 3, works in red; C, in slot 1, in blue.
        const QImage image = Render(*system, form.Options());
        bool redSeen = false, blueSeen = false;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 120; x < image.width(); ++x) {
                redSeen = redSeen || image.pixelColor(x, y) == Red;
                blueSeen = blueSeen || image.pixelColor(x, y) == QColor(Qt::blue);
            }
        QVERIFY(redSeen);
        QVERIFY(blueSeen);
    }

    // A run of one task after one of three: one legend row, fewer node rows, every box red.
    void aSecondRunReplacesTheFirst() {
        TTimeDiagramForm form;
        const auto first = Run(3, 1, {Fixture("A.dat"), Fixture("B.dat"), Fixture("C.dat")});
        Publish(form, *first, {"A.dat", "B.dat", "C.dat"});
        const auto second = Run(2, 2, {Fixture("B.dat")});
        Publish(form, *second, {"B.dat"});
        QCOMPARE(form.StringGrid1->rowCount(), 3);
        QCOMPARE(Column(form.StringGrid1, 2).size(), 2);
        QVERIFY(!Column(form.StringGrid1, 2).contains(QString()));
        QCOMPARE(form.StringGrid2->rowCount(), 4);
        QCOMPARE(Column(form.StringGrid2, 0), (QStringList{"B.dat", "B.dat", "B.dat"}));
        QCOMPARE(form.StringGrid3->rowCount(), 2);
        QCOMPARE(Values(form.Series1).size(), 2);
        QCOMPARE(Values(form.Series4), QList<qreal>{10});
        QVERIFY(!form.LegendLabels[1]->isHidden());
        QCOMPARE(form.LegendLabels[1]->text(), QString("B.dat"));
        for (int k = 2; k <= MaxTasks; ++k)
            QVERIFY(form.LegendLabels[k]->isHidden() && form.LegendSwatches[k]->isHidden());
        const QImage image = Render(*second, form.Options());
        for (const QColor& other : {TaskColour(2), TaskColour(3)})
            QVERIFY(!AnyOf(image, QRect(120, 0, image.width() - 120, image.height()), other));
        QVERIFY(AnyOf(image, QRect(120, 0, image.width() - 120, image.height()), Red));
        QCOMPARE(form.PaintBox1->height(), 4 * 60 + 60);
    }

    // One task of one node on one processor: the processor never rests, the bus never works.
    void fullLoadIsWrittenAs100Point0() {
        const auto system = Run(1, 1, {Fixture("C.dat")});
        TTimeDiagramForm form;
        Publish(form, *system, {"C.dat"});
        QCOMPARE(form.Label13->text(), QString("100.0 %"));
        QCOMPARE(form.Label15->text(), QString(" 0.0 %"));
        QCOMPARE(Cell(form.StringGrid1, 1, 1), QString("100.0"));
        QCOMPARE(Cell(form.StringGrid1, 2, 1), QString(" 0.0"));
    }

    // The options and the scale keep their values; the actions stop at the ends of the scale.
    void scaleAndOptions() {
        const auto system = Run(1, 1, {Fixture("twonode.dat")});
        TTimeDiagramForm form;
        Publish(form, *system, {"twonode.dat"});
        QCOMPARE(form.TrackBar1->value(), 1);
        QCOMPARE(form.PaintBox1->size(), QSize(5 * 18 + 150, 180));
        form.SmallAction->trigger();
        QCOMPARE(form.TrackBar1->value(), 1);
        for (int s = 2; s <= 4; ++s) {
            form.LargeAction->trigger();
            QCOMPARE(form.TrackBar1->value(), s);
            QCOMPARE(form.PaintBox1->width(), 5 * 18 * s + 150);
        }
        form.LargeAction->trigger();
        QCOMPARE(form.TrackBar1->value(), 4);
        form.TrackBar1->setValue(2);
        QCOMPARE(form.PaintBox1->width(), 5 * 18 * 2 + 150);
        form.SmallAction->trigger();
        QCOMPARE(form.TrackBar1->value(), 1);
        QCOMPARE(form.PaintBox1->width(), 5 * 18 + 150);
    }

    void informationOpensThePanel300High() {
        const auto system = Run(1, 1, {Fixture("twonode.dat")});
        TTimeDiagramForm form;
        Publish(form, *system, {"twonode.dat"});
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(!form.Panel4->isVisible());
        QVERIFY(!form.Splitter1->handle(1)->isVisible());
        form.CheckBox2->click();
        QVERIFY(form.Panel4->isVisible());
        QTRY_VERIFY(form.Splitter1->handle(1)->isVisible());
        QTRY_COMPARE(form.Panel4->height(), 300);
        form.CheckBox2->click();
        QVERIFY(!form.Panel4->isVisible());
        QTRY_VERIFY(!form.Splitter1->handle(1)->isVisible());
        // Resizing the window changes only what is visible of the diagram.
        const QSize box = form.PaintBox1->size();
        form.resize(600, 400);
        QCOMPARE(form.PaintBox1->size(), box);
    }

    void controlsHaveSpokenNames() {
        TTimeDiagramForm form;
        for (QWidget* control : std::initializer_list<QWidget*>{
                 form.PaintBox1, form.TrackBar1, form.SpeedButton1, form.SpeedButton2, form.Chart1,
                 form.Chart2, form.Chart3, form.StringGrid1, form.StringGrid2, form.StringGrid3})
            QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
        QCOMPARE(form.SpeedButton1->toolTip(), QString("Уменьшить диаграмму"));
        QCOMPARE(form.SpeedButton2->toolTip(), QString("Увеличить диаграмму"));
        QVERIFY(!form.SpeedButton1->icon().isNull());
        QVERIFY(!form.SpeedButton2->icon().isNull());
        QCOMPARE(form.windowTitle(), QString("Временная диаграмма моделирования"));
    }
};

QTEST_MAIN(TimeDiagramFormTest)
#include "TimeDiagramFormTest.moc"
