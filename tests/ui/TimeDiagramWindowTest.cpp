// The time diagram window: the pixels of the diagram, painting only what is exposed, the tables, labels and
// charts a run publishes, and the options, scale and information panel.
#include "TimeDiagramWindow.h"
#include "Random.h"
#include "TempFolder.h"
#include "Widgets.h"

#include "CsvTable.h"
#include "DecisionSystem.h"
#include "ElidedLabel.h"
#include "RunTables.h"
#include "TaskSet.h"
#include "Texts.h"

#include "../MadeUpTimeLines.h"

#include <QAction>
#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChartView>
#include <QCheckBox>
#include <QFrame>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QHeaderView>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QToolTip>
#include <QtTest>

#include <memory>
#include <random>
#include <utility>

using namespace mvs;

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

std::unique_ptr<TDecisionSystem> Run(int CPUs, int Buses, const TTaskSet& Tasks,
                                     const TTaskPriorities& Priorities = DefaultTaskPriorities()) {
    auto system =
        std::make_unique<TDecisionSystem>(uint8_t(CPUs), uint8_t(Buses), StrategyMinTime, Tasks, Priorities);
    system->Run();
    return system;
}

std::unique_ptr<TDecisionSystem> Run(int CPUs, int Buses, const std::vector<std::string>& Files,
                                     const TTaskPriorities& Priorities = DefaultTaskPriorities()) {
    return Run(CPUs, Buses, ReadTaskSet(Files, false), Priorities);
}

// A system whose time lines are T ticks of random stretches: working, waiting and free, of three tasks.
class TMadeUpRun : public TDecisionSystem {
  public:
    TMadeUpRun(int CPUs, int Buses, int T, unsigned Seed = 7)
        : TDecisionSystem(uint8_t(CPUs), uint8_t(Buses), StrategyMinTime,
                          ReadTaskSet({Fixture("twonode.dat")}, false)) {
        TRandom random(Seed);
        auto fill = [&](TDevice& device, bool waits) { FillMadeUpTimeLine(device, T, 6, waits, random); };
        for (int i = 1; i <= CPUs; ++i)
            fill(CPUDevice(i), true);
        for (int b = 1; b <= Buses; ++b)
            fill(BusDevice(b), false);
        FTotalTime = uint16_t(T);
        FTaskCount = 3;
    }
    TDevice& CPUDevice(int i) { return *FCPUs[size_t(i)]; }
    TDevice& BusDevice(int b) { return *FBuses[size_t(b)]; }
};

std::unique_ptr<TMadeUpRun> LongRun(int CPUs, int Buses, int T) {
    return std::make_unique<TMadeUpRun>(CPUs, Buses, T);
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

QString Cell(const QTableView* Grid, int Column, int Row) {
    return Grid->model()->index(Row, Column).data().toString();
}

QStringList Column(const QTableView* Grid, int Column) {
    QStringList cells;
    for (int r = 1; r < Grid->model()->rowCount(); ++r)
        cells << Cell(Grid, Column, r);
    return cells;
}

QList<qreal> Values(const QBarSet* Set) {
    QList<qreal> values;
    for (int i = 0; i < Set->count(); ++i)
        values << Set->at(i);
    return values;
}

// Bar set k of the chart named Chart.
const QBarSet* Bars(const TimeDiagramWindow& Window, const char* Chart, int k) {
    const auto* series =
        qobject_cast<QBarSeries*>(Child<QChartView>(Window, Chart)->chart()->series().value(0));
    return series ? series->barSets().value(k) : nullptr;
}

QStringList SlotNames(const TRunTables& Tables) {
    QStringList names;
    for (const std::string& name : Tables.SlotNames)
        names << QString::fromStdString(name);
    return names;
}

// Publishes a finished run into Form the way the run command does; the tables it shows.
TRunTables Publish(TimeDiagramWindow& Window, const TDecisionSystem& System, const TTaskSet& Tasks = {},
                   const TTaskPriorities& Priorities = DefaultTaskPriorities()) {
    const TRunTables tables = MakeRunTables(System, Priorities);
    Window.PublishConfiguration({System.CPUCount(), System.BusCount()}, Tasks, SlotNames(tables));
    Window.PublishResults(tables);
    Window.SetSystem(&System);
    return tables;
}

// Shows a made-up run, whose time lines are all it has.
void Show(TimeDiagramWindow& Window, const TDecisionSystem& System, const QStringList& Names) {
    Window.PublishConfiguration({System.CPUCount(), System.BusCount()}, {}, Names);
    Window.SetSystem(&System);
}

// The texts a chart shows, as drawn: titles and axis labels.
QStringList ShownTexts(const QChartView* Chart) {
    QStringList texts;
    for (const QGraphicsItem* item : Chart->scene()->items())
        if (const auto* text = dynamic_cast<const QGraphicsTextItem*>(item))
            texts << text->toPlainText();
    return texts;
}

// Eight tasks of one node each, named like the files of a user's folder.
TTaskSet EightTasks() {
    TTaskSet tasks;
    for (int t = 1; t <= MaxTasks; ++t) {
        TNodeTimes times{};
        times[1] = uint16_t(10 * t);
        tasks.Tasks.push_back(
            MakeTask("task0" + std::to_string(t) + ".dat", BuildGraph(1, TArcMatrix{}, times)));
    }
    return tasks;
}

// The tasks as the main window lists them, every name.
QString TasksText(const TTaskSet& Tasks) {
    QStringList names;
    for (const TTask& task : Tasks.Tasks)
        names << "  " + QString::fromStdString(task.Name);
    return names.join(" ,");
}

// Publishes the run of Tasks as the run command does, shows the window and opens its information panel;
// false when the window is never exposed.
bool ShowWithInformation(TimeDiagramWindow& Window, const TDecisionSystem& System, const TTaskSet& Tasks) {
    Publish(Window, System, Tasks);
    Window.show();
    if (!QTest::qWaitForWindowExposed(&Window))
        return false;
    Child<QCheckBox>(Window, "informationCheckBox")->setChecked(true);
    return true;
}

// One node of Time ticks.
TTask OneNodeTask(const std::string& Name, uint16_t Time) {
    TNodeTimes times{};
    times[1] = Time;
    return MakeTask(Name, BuildGraph(1, TArcMatrix{}, times));
}

} // namespace

class TimeDiagramWindowTest : public QObject {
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
        QCOMPARE(int(system->TotalTime()), 18);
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
        for (TDevice* device : {&system->CPUDevice(1), &system->BusDevice(1)})
            device->TimeLine.Assign(std::vector<TTimeSlot>(size_t(T) + 1, TTimeSlot{0, 0, DeviceFree}));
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
        TRandom random(11);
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
        TimeDiagramWindow form;
        Show(form, *system, {"A", "B", "C"});
        Child<QCheckBox>(form, "waitingCheckBox")->setChecked(true);
        Child<QSlider>(form, "scaleSlider")->setValue(3);
        const QImage full = Render(*system, form.Options());
        QCOMPARE(Child<QWidget>(form, "diagramPaintBox")->size(), full.size());
        for (const QRect& exposed :
             {QRect(0, 0, 300, 200), QRect(2000, 40, 333, 111), QRect(5117, 170, 91, 80),
              QRect(full.width() - 50, 0, 50, full.height())}) {
            QImage shot(full.size(), QImage::Format_RGB32);
            shot.fill(Qt::magenta);
            Child<QWidget>(form, "diagramPaintBox")->render(&shot, exposed.topLeft(), QRegion(exposed));
            QCOMPARE(shot.copy(exposed), full.copy(exposed));
            QCOMPARE(At(shot, exposed.left() > 0 ? exposed.left() - 1 : exposed.right() + 1, exposed.top()),
                     QColor(Qt::magenta));
        }
    }

    // A long run keeps its full width: no 16-bit limit on the width or the coordinates.
    void longRunKeepsItsFullWidth() {
        const int T = 14000;
        const auto system = LongRun(1, 1, T);
        TDevice& cpu = system->CPUDevice(1);
        std::vector<TTimeSlot> ticks = cpu.TimeLine.Ticks();
        ticks[T] = TTimeSlot{1, 5, DeviceWorking};
        ticks[T - 1] = TTimeSlot{0, 0, DeviceFree};
        cpu.TimeLine.Assign(ticks);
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

        TimeDiagramWindow form;
        Show(form, *system, {"A", "B", "C"});
        QCOMPARE(Child<QWidget>(form, "diagramPaintBox")->width(), 5 * T + 150);
    }

    // The tables' look: no headers of the view's own, the header row, and where the table has one the
    // first column, on the background of buttons, the other cells plain; the columns at least as designed
    // and as wide as their texts, the view as wide as its columns; each cell spoken as its text.
    void tablesKeepTheirLook_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("fixedColumn");
        QTest::addColumn<QList<int>>("design");
        QTest::newRow("loads") << "loadTable" << true << QList<int>{40, 112, 65};
        QTest::newRow("nodes") << "nodeTable" << false << QList<int>{64, 61, 80, 59, 79};
        QTest::newRow("task times") << "taskTimeTable" << true << QList<int>{64, 65, 61};
    }
    void tablesKeepTheirLook() {
        QFETCH(QString, table);
        QFETCH(bool, fixedColumn);
        QFETCH(QList<int>, design);
        TimeDiagramWindow form;
        QTableView* grid = Child<QTableView>(form, table);
        // Before a run: one empty row of the designed columns.
        QCOMPARE(grid->model()->rowCount(), 1);
        QCOMPARE(grid->model()->columnCount(), design.size());
        const auto system = Run(3, 2, {Fixture("A.dat"), Fixture("B.dat"), Fixture("C.dat")});
        Publish(form, *system);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(grid->horizontalHeader()->isHidden() && grid->verticalHeader()->isHidden());
        const QAbstractItemModel* model = grid->model();
        QVERIFY(model->rowCount() > 2);
        QCOMPARE(model->columnCount(), design.size());
        const QColor button = grid->palette().button().color();
        for (int r = 0; r < model->rowCount(); ++r)
            for (int c = 0; c < model->columnCount(); ++c) {
                const QModelIndex cell = model->index(r, c);
                const bool fixed = r == 0 || (c == 0 && fixedColumn);
                const QVariant background = cell.data(Qt::BackgroundRole);
                QVERIFY2(fixed ? background.value<QColor>() == button : !background.isValid(),
                         qPrintable(QString("cell %1, %2").arg(r).arg(c)));
                QCOMPARE(cell.data(Qt::AccessibleTextRole).toString(), cell.data().toString());
            }
        int width = 0;
        for (int c = 0; c < model->columnCount(); ++c) {
            QVERIFY(grid->columnWidth(c) >= design[c]);
            QVERIFY(grid->columnWidth(c) >= static_cast<QAbstractItemView*>(grid)->sizeHintForColumn(c));
            width += grid->columnWidth(c);
        }
        QCOMPARE(grid->width(),
                 width + 2 * grid->frameWidth() + grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    }

    // Three tasks A, B, C with priorities 2, 3, 1: slot 1 holds C, slot 2 A, slot 3 B.
    void publishedTablesFollowTheTaskSlots() {
        const QStringList files{Data + "A.dat", Data + "B.dat", Data + "C.dat"};
        const TTaskPriorities priorities{0, 2, 3, 1, 4, 5, 6, 7, 8};
        const auto system =
            Run(3, 1, {files[0].toStdString(), files[1].toStdString(), files[2].toStdString()}, priorities);
        TimeDiagramWindow form;
        const QString tasksText = "  A.dat ,  B.dat ,  C.dat";
        Publish(form, *system,
                ReadTaskSet({files[0].toStdString(), files[1].toStdString(), files[2].toStdString()}, false),
                priorities);

        QCOMPARE(Child<QLabel>(form, "statusPanel1")->text(), QString("Процессоров : 3"));
        QCOMPARE(Child<QLabel>(form, "statusPanel2")->text(), QString("Шин : 1"));
        QCOMPARE(Child<QLabel>(form, "statusPanel3")->text(), "Задачи : " + tasksText);
        const QString total = QString::number(system->TotalTime()) + " МТ";
        QCOMPARE(Child<QLabel>(form, "statusPanel4")->text(), "Общее время решения: " + total);
        // The page of the times uses one unit: the Latin one of the times beside it.
        QCOMPARE(Child<QLabel>(form, "totalTimeLabel")->text(), QString::number(system->TotalTime()) + " MT");

        // Legend: colour k names the task in slot n + 1 - k.
        int legendRows = 0;
        for (int k = 1; k <= MaxTasks; ++k)
            legendRows += !Child<QLabel>(form, QString("legendLabel%1").arg(k))->isHidden();
        QCOMPARE(legendRows, 3);
        QStringList legend;
        for (int k = 1; k <= MaxTasks; ++k)
            if (!Child<QLabel>(form, QString("legendLabel%1").arg(k))->isHidden()) {
                legend << Child<QLabel>(form, QString("legendLabel%1").arg(k))->text();
                QCOMPARE(
                    Child<QFrame>(form, QString("legendSwatch%1").arg(k))->palette().color(QPalette::Window),
                    TaskColour(k));
                QVERIFY(!Child<QFrame>(form, QString("legendSwatch%1").arg(k))->isHidden());
            }
        QCOMPARE(legend, (QStringList{"B.dat", "A.dat", "C.dat"}));

        // Loads: three processors, one bus; the bus column only in row 1.
        QCOMPARE(Child<QTableView>(form, "loadTable")->model()->rowCount(), 4);
        QCOMPARE(Cell(Child<QTableView>(form, "loadTable"), 1, 0), QString("Процессоры"));
        QCOMPARE(Cell(Child<QTableView>(form, "loadTable"), 2, 0), QString("Шины"));
        QCOMPARE(Column(Child<QTableView>(form, "loadTable"), 0), (QStringList{"#1", "#2", "#3"}));
        QCOMPARE(Column(Child<QTableView>(form, "loadTable"), 1),
                 (QStringList{QString::fromStdString(FormatLoad(system->CPU(1).Load)),
                              QString::fromStdString(FormatLoad(system->CPU(2).Load)),
                              QString::fromStdString(FormatLoad(system->CPU(3).Load))}));
        QCOMPARE(Column(Child<QTableView>(form, "loadTable"), 2),
                 (QStringList{QString::fromStdString(FormatLoad(system->Bus(1).Load)), "", ""}));

        // Nodes: C's one node, A's two, B's three, each row with its own task's name.
        QCOMPARE(Child<QTableView>(form, "nodeTable")->model()->rowCount(), 7);
        QCOMPARE(Cell(Child<QTableView>(form, "nodeTable"), 0, 0), QString("Задача"));
        QCOMPARE(Cell(Child<QTableView>(form, "nodeTable"), 4, 0), QString("Окончание"));
        QCOMPARE(Column(Child<QTableView>(form, "nodeTable"), 0),
                 (QStringList{"C.dat", "A.dat", "A.dat", "B.dat", "B.dat", "B.dat"}));
        QCOMPARE(Column(Child<QTableView>(form, "nodeTable"), 1),
                 (QStringList{"1", "1", "2", "1", "2", "3"}));
        const TNode& b3 = std::as_const(*system).Node(3, 3);
        QCOMPARE(Cell(Child<QTableView>(form, "nodeTable"), 2, 6), QString::number(b3.CPU));
        QCOMPARE(Cell(Child<QTableView>(form, "nodeTable"), 3, 6), QString::number(b3.StartTime));
        QCOMPARE(Cell(Child<QTableView>(form, "nodeTable"), 4, 6), QString::number(b3.EndTime));

        // Times per task, and of the task set: on one processor the sum of the single times, else the longest
        // path.
        QCOMPARE(Child<QTableView>(form, "taskTimeTable")->model()->rowCount(), 4);
        QCOMPARE(Column(Child<QTableView>(form, "taskTimeTable"), 0),
                 (QStringList{"C.dat", "A.dat", "B.dat"}));
        QCOMPARE(Column(Child<QTableView>(form, "taskTimeTable"), 2), (QStringList{"6", "9", "10"}));
        QCOMPARE(Child<QLabel>(form, "oneProcessorTimeLabel")->text(), QString("25 MT"));
        const int longest =
            std::max({system->Task(1).MinTime, system->Task(2).MinTime, system->Task(3).MinTime});
        QCOMPARE(Child<QLabel>(form, "unlimitedTimeLabel")->text(), QString::number(longest) + " MT");

        QCOMPARE(Values(Bars(form, "cpuLoadChart", 0)),
                 (QList<qreal>{system->CPU(1).Load, system->CPU(2).Load, system->CPU(3).Load}));
        QCOMPARE(Values(Bars(form, "busLoadChart", 0)), QList<qreal>{system->Bus(1).Load});
        QCOMPARE(Values(Bars(form, "taskTimeChart", 1)), (QList<qreal>{6, 9, 10}));
        QCOMPARE(Values(Bars(form, "taskTimeChart", 0)),
                 (QList<qreal>{qreal(system->Task(1).MinTime), qreal(system->Task(2).MinTime),
                               qreal(system->Task(3).MinTime)}));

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

    // Two tasks of one 40 000-tick node each take 80 000 ticks on one processor: more than 16 bits hold.
    void oneProcessorTimeIsShownInFullWidth() {
        TTaskSet tasks;
        tasks.Tasks = {OneNodeTask("first.dat", 40000), OneNodeTask("second.dat", 40000)};
        const auto system = Run(2, 1, tasks);
        QCOMPARE(int(system->TotalTime()), 40000);
        TimeDiagramWindow form;
        Publish(form, *system);
        QCOMPARE(Child<QLabel>(form, "oneProcessorTimeLabel")->text(), QString("80000 MT"));
        QCOMPARE(Child<QLabel>(form, "unlimitedTimeLabel")->text(), QString("40000 MT"));
        QCOMPARE(Child<QLabel>(form, "speedupLabel")->text(), QString("2.00"));
        QCOMPARE(Child<QLabel>(form, "efficiencyLabel")->text(), QString("1.00"));
        QCOMPARE(Column(Child<QTableView>(form, "taskTimeTable"), 2), (QStringList{"40000", "40000"}));
        QCOMPARE(Child<QLabel>(form, "totalTimeLabel")->text(), QString("40000 MT"));
    }

    // The tables are saved as the rows they show, which are the run's rows, and cannot be edited on the
    // screen.
    void tablesAreSavedFromTheRun() {
        const auto system = Run(3, 2, {Fixture("A.dat"), Fixture("B.dat"), Fixture("C.dat")});
        TimeDiagramWindow form;
        const TRunTables tables = Publish(form, *system);
        for (QTableView* grid : {Child<QTableView>(form, "loadTable"), Child<QTableView>(form, "nodeTable"),
                                 Child<QTableView>(form, "taskTimeTable")}) {
            QVERIFY(!(grid->model()->flags(grid->model()->index(1, 0)) & Qt::ItemIsEditable));
            QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
        }
        TTempFolder dir;
        QString next;
        form.ChooseTableFile = [&] { return next; };
        const std::vector<TCsvRow> rows[3] = {tables.LoadTable(), tables.NodeTable(), tables.TaskTimeTable()};
        for (int k = 1; k <= 3; ++k) {
            next = dir.filePath(QString("table%1.csv").arg(k));
            Child<QAction>(form, QString("saveTable%1Action").arg((size_t(k - 1)) + 1))->trigger();
            QFile file(next);
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(next));
            QCOMPARE(file.readAll().toStdString(), CsvText(rows[k - 1]));
        }
    }

    // A run of one task after one of three: one legend row, fewer node rows, every box red.
    void aSecondRunReplacesTheFirst() {
        TimeDiagramWindow form;
        const auto first = Run(3, 1, {Fixture("A.dat"), Fixture("B.dat"), Fixture("C.dat")});
        Publish(form, *first);
        const auto second = Run(2, 2, {Fixture("B.dat")});
        Publish(form, *second);
        QCOMPARE(Child<QTableView>(form, "loadTable")->model()->rowCount(), 3);
        QCOMPARE(Column(Child<QTableView>(form, "loadTable"), 2).size(), 2);
        QVERIFY(!Column(Child<QTableView>(form, "loadTable"), 2).contains(QString()));
        QCOMPARE(Child<QTableView>(form, "nodeTable")->model()->rowCount(), 4);
        QCOMPARE(Column(Child<QTableView>(form, "nodeTable"), 0), (QStringList{"B.dat", "B.dat", "B.dat"}));
        QCOMPARE(Child<QTableView>(form, "taskTimeTable")->model()->rowCount(), 2);
        QCOMPARE(Values(Bars(form, "cpuLoadChart", 0)).size(), 2);
        QCOMPARE(Values(Bars(form, "taskTimeChart", 1)), QList<qreal>{10});
        QVERIFY(!Child<QLabel>(form, "legendLabel1")->isHidden());
        QCOMPARE(Child<QLabel>(form, "legendLabel1")->text(), QString("B.dat"));
        for (int k = 2; k <= MaxTasks; ++k)
            QVERIFY(Child<QLabel>(form, QString("legendLabel%1").arg(k))->isHidden() &&
                    Child<QFrame>(form, QString("legendSwatch%1").arg(k))->isHidden());
        const QImage image = Render(*second, form.Options());
        for (const QColor& other : {TaskColour(2), TaskColour(3)})
            QVERIFY(!AnyOf(image, QRect(120, 0, image.width() - 120, image.height()), other));
        QVERIFY(AnyOf(image, QRect(120, 0, image.width() - 120, image.height()), Red));
        QCOMPARE(Child<QWidget>(form, "diagramPaintBox")->height(), 4 * 60 + 60);
    }

    // One task of one node on one processor: the processor never rests, the bus never works.
    void fullLoadIsWrittenAs100Point0() {
        const auto system = Run(1, 1, {Fixture("C.dat")});
        TimeDiagramWindow form;
        Publish(form, *system);
        QCOMPARE(Child<QLabel>(form, "averageCpuLoadLabel")->text(), QString("100.0 %"));
        QCOMPARE(Child<QLabel>(form, "averageBusLoadLabel")->text(), QString(" 0.0 %"));
        QCOMPARE(Cell(Child<QTableView>(form, "loadTable"), 1, 1), QString("100.0"));
        QCOMPARE(Cell(Child<QTableView>(form, "loadTable"), 2, 1), QString(" 0.0"));
    }

    // The options and the scale keep their values; the actions stop at the ends of the scale.
    void scaleAndOptions() {
        const auto system = Run(1, 1, {Fixture("twonode.dat")});
        TimeDiagramWindow form;
        Publish(form, *system);
        QCOMPARE(Child<QSlider>(form, "scaleSlider")->value(), 1);
        QCOMPARE(Child<QWidget>(form, "diagramPaintBox")->size(), QSize(5 * 18 + 150, 180));
        Child<QAction>(form, "zoomOutAction")->trigger();
        QCOMPARE(Child<QSlider>(form, "scaleSlider")->value(), 1);
        for (int s = 2; s <= 4; ++s) {
            Child<QAction>(form, "zoomInAction")->trigger();
            QCOMPARE(Child<QSlider>(form, "scaleSlider")->value(), s);
            QCOMPARE(Child<QWidget>(form, "diagramPaintBox")->width(), 5 * 18 * s + 150);
        }
        Child<QAction>(form, "zoomInAction")->trigger();
        QCOMPARE(Child<QSlider>(form, "scaleSlider")->value(), 4);
        Child<QSlider>(form, "scaleSlider")->setValue(2);
        QCOMPARE(Child<QWidget>(form, "diagramPaintBox")->width(), 5 * 18 * 2 + 150);
        Child<QAction>(form, "zoomOutAction")->trigger();
        QCOMPARE(Child<QSlider>(form, "scaleSlider")->value(), 1);
        QCOMPARE(Child<QWidget>(form, "diagramPaintBox")->width(), 5 * 18 + 150);
    }

    void informationOpensThePanel300High() {
        const auto system = Run(1, 1, {Fixture("twonode.dat")});
        TimeDiagramWindow form;
        Publish(form, *system);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(!Child<QFrame>(form, "infoPanel")->isVisible());
        QVERIFY(!Child<QSplitter>(form, "infoSplitter")->handle(1)->isVisible());
        Child<QCheckBox>(form, "informationCheckBox")->click();
        QVERIFY(Child<QFrame>(form, "infoPanel")->isVisible());
        QTRY_VERIFY(Child<QSplitter>(form, "infoSplitter")->handle(1)->isVisible());
        QTRY_COMPARE(Child<QFrame>(form, "infoPanel")->height(), 300);
        Child<QCheckBox>(form, "informationCheckBox")->click();
        QVERIFY(!Child<QFrame>(form, "infoPanel")->isVisible());
        QTRY_VERIFY(!Child<QSplitter>(form, "infoSplitter")->handle(1)->isVisible());
        // Resizing the window changes only what is visible of the diagram.
        const QSize box = Child<QWidget>(form, "diagramPaintBox")->size();
        form.resize(600, 400);
        QCOMPARE(Child<QWidget>(form, "diagramPaintBox")->size(), box);
    }

    // The status bar at the window's sizes: no panel runs into the next, the total time is always whole,
    // and the tasks show as much as there is room for, "…" in the middle, the whole text in the tool tip.
    void statusBarPanelsNeverOverlap_data() {
        QTest::addColumn<int>("tasks");
        QTest::addColumn<QSize>("size");
        for (int tasks : {1, 8})
            for (const QSize size : {QSize(836, 549), QSize(1200, 800), QSize(570, 330)})
                QTest::addRow("%d tasks at %dx%d", tasks, size.width(), size.height()) << tasks << size;
    }
    void statusBarPanelsNeverOverlap() {
        QFETCH(int, tasks);
        QFETCH(QSize, size);
        TTaskSet set = EightTasks();
        set.Tasks.resize(size_t(tasks));
        const auto system = Run(8, 2, set);
        TimeDiagramWindow form;
        const QString tasksText = TasksText(set);
        Publish(form, *system, set);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.resize(size);
        QTRY_COMPARE(form.size(), size.expandedTo(form.minimumSize()));
        QTRY_VERIFY(Child<QStatusBar>(form, "statusBar")->width() == form.width());
        auto overlaps = [&] {
            QStringList found;
            for (int i = 0; i + 1 < 4; ++i)
                if (Child<QLabel>(form, QString("statusPanel%1").arg((i) + 1))->geometry().right() >=
                    Child<QLabel>(form, QString("statusPanel%1").arg((i + 1) + 1))->geometry().left())
                    found << QString("panel %1 runs into panel %2").arg(i + 1).arg(i + 2);
            return found.join(", ");
        };
        QTRY_COMPARE(overlaps(), QString());
        // Each panel's text within its panel and the panels within the window.
        for (QLabel* panel : form.findChildren<QLabel*>(QRegularExpression("^statusPanel[1-4]$"))) {
            QVERIFY2(panel->isVisible(), qPrintable(panel->objectName()));
            QVERIFY2(panel->mapTo(&form, QPoint(panel->width(), 0)).x() <= form.width(),
                     qPrintable(panel->objectName()));
        }
        for (int i : {0, 1, 3})
            QVERIFY2(Child<QLabel>(form, QString("statusPanel%1").arg((i) + 1))
                             ->fontMetrics()
                             .horizontalAdvance(
                                 Child<QLabel>(form, QString("statusPanel%1").arg((i) + 1))->text()) <=
                         Child<QLabel>(form, QString("statusPanel%1").arg((i) + 1))->contentsRect().width(),
                     qPrintable(Child<QLabel>(form, QString("statusPanel%1").arg((i) + 1))->text()));
        QCOMPARE(Child<QLabel>(form, "statusPanel4")->text(),
                 "Общее время решения: " + QString::number(system->TotalTime()) + " МТ");

        const auto* tasksPanel = static_cast<ElidedLabel*>(Child<QLabel>(form, "statusPanel3"));
        const QString whole = "Задачи : " + tasksText;
        QCOMPARE(tasksPanel->text(), whole);
        QCOMPARE(tasksPanel->toolTip(), whole);
        const QString shown = tasksPanel->ShownText();
        QVERIFY(tasksPanel->fontMetrics().horizontalAdvance(shown) <= tasksPanel->contentsRect().width());
        if (shown != whole) {
            QVERIFY2(shown.contains(QChar(0x2026)), qPrintable(shown));
            QVERIFY2(shown.startsWith("Задачи") && shown.endsWith(whole.right(2)), qPrintable(shown));
        }
        // One task has room but at the minimum size.
        if (tasks == 1 && size != form.minimumSize())
            QCOMPARE(shown, whole);
    }

    // Chart titles and axis labels are drawn whole: with 20 processors, eight tasks, at the window's sizes.
    void chartTextsAreShownWhole_data() {
        QTest::addColumn<QSize>("size");
        for (const QSize size : {QSize(836, 549), QSize(1200, 800), QSize(570, 330)})
            QTest::addRow("%dx%d", size.width(), size.height()) << size;
    }
    void chartTextsAreShownWhole() {
        QFETCH(QSize, size);
        const TTaskSet tasks = EightTasks();
        const auto system = Run(20, 2, tasks);
        TimeDiagramWindow form;
        QVERIFY(ShowWithInformation(form, *system, tasks));
        form.resize(size);
        QTRY_COMPARE(form.size(), size.expandedTo(form.minimumSize()));

        QStringList cpus, tasksShown;
        for (int i = 1; i <= 20; ++i)
            cpus << QString::number(i);
        for (const TTask& task : tasks.Tasks)
            tasksShown << QString::fromStdString(task.Name);
        const struct {
            BarChartView* Chart;
            QWidget* Page;
            QStringList Expected;
        } charts[3] = {{static_cast<BarChartView*>(Child<QChartView>(form, "cpuLoadChart")),
                        Child<QWidget>(form, "loadsPage"), cpus + QStringList{"Загруженность процессоров"}},
                       {static_cast<BarChartView*>(Child<QChartView>(form, "busLoadChart")),
                        Child<QWidget>(form, "loadsPage"),
                        {"1", "2", "Загруженность шин"}},
                       {static_cast<BarChartView*>(Child<QChartView>(form, "taskTimeChart")),
                        Child<QWidget>(form, "timesPage"), tasksShown}};
        // What is elided or missing in a chart as drawn now; the layout settles after the page is shown.
        auto problems = [](BarChartView* Chart, const QStringList& Expected) {
            QStringList found;
            const QStringList shown = ShownTexts(Chart);
            for (const QString& text : shown)
                if (text.contains("...") || text.contains(QChar(0x2026)))
                    found << "elided " + text;
            // A wrapped title reads as its words.
            const QString joined = shown.join(' ').simplified();
            for (const QString& text : Expected)
                if (!shown.contains(text) && !joined.contains(text))
                    found << "no " + text;
            return found.join(", ");
        };
        for (const auto& chart : charts) {
            Child<QTabWidget>(form, "infoPages")->setCurrentWidget(chart.Page);
            QTRY_COMPARE(problems(chart.Chart, chart.Expected), QString());
        }
    }

    // The charts ask for the same room however often the window is resized: what they ask for does not
    // feed on the size they were given.
    void chartsAskForTheSameRoomAfterResizes() {
        const TTaskSet tasks = EightTasks();
        const auto system = Run(20, 2, tasks);
        TimeDiagramWindow form;
        QVERIFY(ShowWithInformation(form, *system, tasks));
        const std::array<BarChartView*, 3> charts{
            static_cast<BarChartView*>(Child<QChartView>(form, "cpuLoadChart")),
            static_cast<BarChartView*>(Child<QChartView>(form, "busLoadChart")),
            static_cast<BarChartView*>(Child<QChartView>(form, "taskTimeChart"))};
        auto asked = [&] {
            QList<QSize> sizes;
            for (BarChartView* chart : charts)
                sizes << chart->minimumSize();
            return sizes;
        };
        QTest::qWait(50);
        const QList<QSize> first = asked();
        for (int round = 0; round < 3; ++round)
            for (const QSize size : {QSize(1200, 800), QSize(570, 330), QSize(836, 549)}) {
                form.resize(size);
                for (QWidget* page : {Child<QWidget>(form, "loadsPage"), Child<QWidget>(form, "timesPage")}) {
                    Child<QTabWidget>(form, "infoPages")->setCurrentWidget(page);
                    QTest::qWait(20);
                }
            }
        form.resize(836, 549);
        QTest::qWait(50);
        QCOMPARE(asked(), first);
    }

    // A run without buses after one with two: the bus chart shows no bar and no label, as in a window that
    // never showed buses.
    void aRunWithoutBusesClearsTheBusAxis() {
        const auto withBuses = Run(2, 2, {Fixture("A.dat"), Fixture("B.dat")});
        const auto withoutBuses = Run(1, 0, {Fixture("C.dat")});
        TimeDiagramWindow reused, fresh;
        for (TimeDiagramWindow* form : {&reused, &fresh}) {
            form->show();
            QVERIFY(QTest::qWaitForWindowExposed(form));
            Child<QCheckBox>(*form, "informationCheckBox")->setChecked(true);
        }
        Publish(reused, *withBuses);
        QTRY_VERIFY(
            ShownTexts(static_cast<BarChartView*>(Child<QChartView>(reused, "busLoadChart"))).contains("2"));
        Publish(reused, *withoutBuses);
        Publish(fresh, *withoutBuses);
        QTRY_COMPARE(static_cast<BarChartView*>(Child<QChartView>(reused, "busLoadChart"))->size(),
                     static_cast<BarChartView*>(Child<QChartView>(fresh, "busLoadChart"))->size());
        QVERIFY(static_cast<BarChartView*>(Child<QChartView>(reused, "busLoadChart"))
                    ->Labels()
                    ->categories()
                    .isEmpty());
        // Both charts lay out after the run is published.
        QTRY_COMPARE(static_cast<BarChartView*>(Child<QChartView>(reused, "busLoadChart"))->grab().toImage(),
                     static_cast<BarChartView*>(Child<QChartView>(fresh, "busLoadChart"))->grab().toImage());
    }

    // Scrolled right and down, the view keeps the captions of the rows it shows at its left, as the diagram
    // draws them; unscrolled it shows the diagram as it is.
    void captionsStayInViewWhenScrolled() {
        const auto system = LongRun(8, 4, 600);
        TimeDiagramWindow form;
        Show(form, *system, {"A", "B", "C"});
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QImage whole = Render(*system, form.Options());
        QWidget* view = Child<QScrollArea>(form, "diagramScrollArea")->viewport();
        const QRect strip(0, 0, DiagramLeft, view->height());
        QCOMPARE(view->grab(strip).toImage().convertToFormat(QImage::Format_RGB32),
                 whole.copy(strip).convertToFormat(QImage::Format_RGB32));

        QScrollBar* across = Child<QScrollArea>(form, "diagramScrollArea")->horizontalScrollBar();
        QScrollBar* down = Child<QScrollArea>(form, "diagramScrollArea")->verticalScrollBar();
        QVERIFY(across->maximum() > 1000 && down->maximum() > 100);
        across->setValue(across->maximum() / 2);
        down->setValue(down->maximum());
        const QImage scrolled = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const int top = down->value();
        // The captions' strip, less the line that parts it from the time lines.
        const QRect captions(0, 0, DiagramLeft - 1, view->height());
        QCOMPARE(scrolled.copy(captions),
                 whole.copy(captions.translated(0, top)).convertToFormat(QImage::Format_RGB32));
        QVERIFY(AnyDark(scrolled, captions));
        // Right of them, the time lines as scrolled.
        const QRect lines(DiagramLeft, 0, view->width() - DiagramLeft, view->height());
        QCOMPARE(scrolled.copy(lines),
                 whole.copy(lines.translated(across->value(), top)).convertToFormat(QImage::Format_RGB32));
        // The save command is offered over the captions too.
        QVERIFY(Child<QWidget>(form, "captionColumn")
                    ->actions()
                    .contains(Child<QAction>(form, "savePictureAction")));
    }

    // At the minimum size with the information panel open, the view still shows a whole row of the
    // diagram, and the legend's column its scroll bar.
    void minimumSizeKeepsARowAndTheLegendsScrollBar() {
        const TTaskSet tasks = EightTasks();
        const auto system = Run(8, 2, tasks);
        TimeDiagramWindow form;
        QVERIFY(ShowWithInformation(form, *system, tasks));
        form.resize(form.minimumSize());
        QTRY_COMPARE(form.size(), form.minimumSize());
        // Row 1 lies from 55 to the labels under its ruler, at 60 + 25 + their height.
        QTRY_VERIFY2(
            Child<QScrollArea>(form, "diagramScrollArea")->viewport()->height() >= 2 * DiagramRowHeight,
            qPrintable(QString::number(Child<QScrollArea>(form, "diagramScrollArea")->viewport()->height())));
        QScrollBar* legendBar = Child<QScrollArea>(form, "optionsScrollArea")->verticalScrollBar();
        QTRY_VERIFY(legendBar->isVisible());
        const QRect bar(legendBar->mapTo(&form, QPoint(0, 0)), legendBar->size());
        QVERIFY2(bar.bottom() < Child<QStatusBar>(form, "statusBar")->geometry().top(),
                 qPrintable(QString::number(bar.bottom())));
        QVERIFY(Child<QFrame>(form, "infoPanel")->isVisible() &&
                Child<QFrame>(form, "infoPanel")->height() >= 50);
    }

    // Node numbers are written in the colour that reads on their box: white on blue, black on red.
    void nodeNumbersReadOnTheirBoxes() {
        const auto system = LongRun(1, 1, 20);
        TDevice& cpu = system->CPUDevice(1);
        cpu.TimeLine.Clear();
        cpu.TimeLine.Append(10, TTimeSlot{1, 7, DeviceWorking});
        cpu.TimeLine.Append(20, TTimeSlot{3, 8, DeviceWorking});
        const TDiagramOptions options = DiagramOptionsOf(*system, DiagramNumberScale);
        const QImage image = Render(*system, options);
        const int tick = DiagramTickWidth * DiagramNumberScale;
        // Task slot 1 of 3 in colour 3, blue; slot 3 in colour 1, red. The number's cell inside the edges.
        const QRect blueNumber(122, 57, 2 * tick - 4, 10), redNumber(122 + 10 * tick, 57, 2 * tick - 4, 10);
        QCOMPARE(At(image, 130, 70), QColor(Qt::blue));
        QCOMPARE(At(image, 130 + 10 * tick, 70), Red);
        auto light = [](const QColor& c) { return c.red() > 160 && c.green() > 160 && c.blue() > 160; };
        auto any = [&](const QRect& area, auto&& test) {
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    if (test(image.pixelColor(x, y)))
                        return true;
            return false;
        };
        QVERIFY(any(blueNumber, light));
        QVERIFY(!AnyDark(image, blueNumber));
        QVERIFY(AnyDark(image, redNumber));
        QVERIFY(!any(redNumber, light));
    }

    // A box's tool tip names its device and ticks, its task and node and what it is, and the paint box
    // speaks it; free ticks, hidden waiting, the captions and the rulers have none. The two-node run of
    // twoNodeRunIsDrawnBoxByBox.
    void boxesTellWhatTheyAre_data() {
        QTest::addColumn<int>("scale");
        QTest::addColumn<bool>("waiting");
        QTest::addColumn<QPoint>("at"); // tick, row
        QTest::addColumn<QString>("tip");
        const QString task = "Задача 1 (twonode.dat), ";
        QTest::newRow("computing") << 1 << false << QPoint(3, 1)
                                   << "Процессор 1, такты 1–5\n" + task + "узел 1\nСчёт узла";
        QTest::newRow("computing at scale 4, last tick")
            << 4 << false << QPoint(18, 1) << "Процессор 1, такты 12–18\n" + task + "узел 2\nСчёт узла";
        QTest::newRow("waiting hidden") << 1 << false << QPoint(10, 1) << QString();
        QTest::newRow("waiting") << 2 << true << QPoint(9, 1)
                                 << "Процессор 1, такты 9–11\n" + task +
                                        "узел 2\nОжидание входных данных узла";
        QTest::newRow("bus") << 1 << false << QPoint(7, 2)
                             << "Шина 1, такты 6–8\n" + task +
                                    "узел 1\nПередача данных дуги: запись отправителем, чтение получателем";
        QTest::newRow("free") << 1 << true << QPoint(7, 1) << QString();
        QTest::newRow("caption") << 1 << false << QPoint(-10, 1) << QString();
        QTest::newRow("past the end") << 1 << false << QPoint(19, 1) << QString();
    }
    void boxesTellWhatTheyAre() {
        QFETCH(int, scale);
        QFETCH(bool, waiting);
        QFETCH(QPoint, at);
        QFETCH(QString, tip);
        const auto system = Run(1, 1, {Fixture("twonode.dat")});
        TimeDiagramWindow form;
        Publish(form, *system);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        Child<QSlider>(form, "scaleSlider")->setValue(scale);
        Child<QCheckBox>(form, "waitingCheckBox")->setChecked(waiting);
        QWidget* box = Child<QWidget>(form, "diagramPaintBox");
        const QPoint point(DiagramLeft + DiagramTickWidth * scale * (at.x() - 1) + 1,
                           DiagramRowHeight * at.y() + 2);
        QCOMPARE(form.BoxToolTip(point), tip);
        // The ruler under the box has none.
        QCOMPARE(form.BoxToolTip(point + QPoint(0, 20)), QString());
        QHelpEvent help(QEvent::ToolTip, point, box->mapToGlobal(point));
        QApplication::sendEvent(box, &help);
        QCOMPARE(box->accessibleDescription(), tip);
        QCOMPARE(QToolTip::isVisible() ? QToolTip::text() : QString(), tip);
        QToolTip::hideText();
        // The legend beside the diagram explains the boxes.
        QVERIFY(Child<QWidget>(form, "boxLegend")->isVisible());
    }

    void controlsHaveSpokenNames() {
        TimeDiagramWindow form;
        for (QWidget* control : std::initializer_list<QWidget*>{
                 Child<QWidget>(form, "diagramPaintBox"), Child<QSlider>(form, "scaleSlider"),
                 Child<QToolButton>(form, "zoomOutButton"), Child<QToolButton>(form, "zoomInButton"),
                 static_cast<BarChartView*>(Child<QChartView>(form, "cpuLoadChart")),
                 static_cast<BarChartView*>(Child<QChartView>(form, "busLoadChart")),
                 static_cast<BarChartView*>(Child<QChartView>(form, "taskTimeChart")),
                 Child<QTableView>(form, "loadTable"), Child<QTableView>(form, "nodeTable"),
                 Child<QTableView>(form, "taskTimeTable")})
            QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
        QCOMPARE(Child<QToolButton>(form, "zoomOutButton")->toolTip(), QString("Уменьшить диаграмму"));
        QCOMPARE(Child<QToolButton>(form, "zoomInButton")->toolTip(), QString("Увеличить диаграмму"));
        QVERIFY(!Child<QToolButton>(form, "zoomOutButton")->icon().isNull());
        QVERIFY(!Child<QToolButton>(form, "zoomInButton")->icon().isNull());
        QCOMPARE(form.windowTitle(), QString("Временная диаграмма моделирования"));
    }
};

QTEST_MAIN(TimeDiagramWindowTest)
#include "TimeDiagramWindowTest.moc"
