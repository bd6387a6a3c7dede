// "Сохранить изображение…" and the tables of the windows: what is saved is what the window shows.
#include "GraphWindow.h"
#include "PictureExport.h"
#include "RunTables.h"
#include "SummaryWindow.h"
#include "TaskSet.h"
#include "TempFolder.h"
#include "Texts.h"
#include "TimeDiagramWindow.h"
#include "Widgets.h"

#include "SavedPictures.h"

#include <QAction>
#include <QApplication>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace mvs;

namespace {

const QString Examples = QStringLiteral(MVS_EXAMPLES "/");

// Answers every message box that opens while Action runs with OK and returns their texts.
QStringList MessagesDuring(const std::function<void()>& Action) {
    // A message box opened with exec() blocks Action but runs an event loop of its own, and in
    // that loop the timer below still ticks. This lets the box be answered from outside while
    // Action waits for it.
    QStringList texts;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // With no modal widget open, or one that is not a message box, the cast gives null and the
        // tick does nothing. Another kind of modal dialog would therefore stay open and hold up
        // the test.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            // The text is read before the click, because the click closes the box. The box must
            // have an OK button, as button() returns null for one it lacks.
            texts << box->text();
            box->button(QMessageBox::Ok)->click();
        }
    });
    // Started before Action, since Action may not return until a box has been answered.
    watch.start(10);
    Action();
    return texts;
}

// Brings images to one format without transparency. QImage's == takes images of different formats
// as unequal, and a loaded PNG need not have the format of a grabbed widget.
QImage Rgb(const QImage& Image) {
    return Image.convertToFormat(QImage::Format_RGB32);
}

// Whether a right click on Target opens a menu that offers Action. Scroll areas get the click on their
// viewport.
bool ContextMenuOffers(QWidget* Target, QAction* Action) {
    auto* area = qobject_cast<QAbstractScrollArea*>(Target);
    // A scroll area's contents lie on its viewport, so the event has to be sent there. Other
    // widgets get it themselves.
    QWidget* clicked = area ? area->viewport() : Target;
    const QPoint at(clicked->width() / 2, clicked->height() / 2);
    bool offered = false;
    // Set up before the event is sent: if the menu opens with exec(), sendEvent() does not return
    // until the menu is closed, and this shot is what closes it.
    QTimer::singleShot(50, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            // The very same QAction object must be in the menu. Another action with the same text
            // does not count.
            offered = menu->actions().contains(Action);
            // Closed even when the action is not there, or a blocking menu would keep the test
            // waiting.
            menu->close();
        }
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, clicked->mapToGlobal(at));
    QApplication::sendEvent(clicked, &event);
    // Waits longer than the 50 ms of the shot, for a menu that opens without blocking. The shot
    // writes to offered by reference, so it has to fire before this function returns.
    QTest::qWait(100);
    return offered;
}

// The command's tool button carries the hint, the context menu of Target carries the command.
void CheckCommand(QAction* Action, QToolButton* Button, QWidget* Target) {
    // A failed check leaves this helper and not the calling test. The test is marked as failed,
    // but its next lines still run.
    QCOMPARE(Action->text(), QString("Сохранить изображение…"));
    QCOMPARE(Button->defaultAction(), Action);
    QCOMPARE(Button->toolTip(), QString("Сохранить изображение…"));
    QCOMPARE(Button->accessibleName(), QString("Сохранить изображение…"));
    QVERIFY(ContextMenuOffers(Target, Action));
}

// A finished run of the examples on Cpus processors and Buses buses by the critical path strategy.
std::unique_ptr<TDecisionSystem> Run(int Cpus, int Buses, const QStringList& Files) {
    // Files are bare names in the examples folder, and their order gives the numbers of the tasks,
    // from 1. Cpus and Buses must fit in uint8_t.
    std::vector<std::string> files;
    for (const QString& file : Files)
        files.push_back((Examples + file).toStdString());
    auto system = std::make_unique<TDecisionSystem>(uint8_t(Cpus), uint8_t(Buses), StrategyCriticalPath,
                                                    ReadTaskSet(files, false));
    // Run before it is handed out, so callers can read loads, times and sizes from the system at
    // once.
    system->Run();
    return system;
}

// The run published into the window as the run command does, and the window shown.
void Show(TimeDiagramWindow& Window, const TDecisionSystem& System) {
    // The window is given the address of System, not a copy. The tests declare the system before
    // the window, so the window is destroyed first.
    const TRunTables tables = MakeRunTables(System, DefaultTaskPriorities());
    QStringList names;
    for (const std::string& name : tables.SlotNames)
        names << QString::fromStdString(name);
    // System, configuration and results go in before the window is shown, so the first exposed
    // picture already belongs to this run.
    Window.SetSystem(&System);
    Window.PublishConfiguration({System.CPUCount(), System.BusCount()}, {}, names);
    Window.PublishResults(tables);
    Window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&Window));
}

// Reads the grid through its model, so rows scrolled out of view are included. Column titles kept
// by a header view are not read: the titles in the saved file must match row 0 of the model
// itself.
std::vector<std::vector<std::string>> Cells(const QTableView& Grid) {
    std::vector<std::vector<std::string>> rows;
    for (int r = 0; r < Grid.model()->rowCount(); ++r) {
        rows.emplace_back();
        for (int c = 0; c < Grid.model()->columnCount(); ++c)
            rows.back().push_back(Grid.model()->index(r, c).data().toString().toStdString());
    }
    return rows;
}

} // namespace

// The tests share one pattern. A window is filled and shown, its file dialog is replaced by a hook
// that returns a name, the command is triggered as a user would do it, and the file is read back
// and compared with a grab of the widget. The graph comes first, then failures, the time diagram,
// its information panel, the print style and the summary, each in a window of its own.
class SavePictureTest : public QObject {
    Q_OBJECT
  private slots:
    void GraphPictureIsThePaintBoxPixelForPixel() {
        GraphWindow form;
        form.SetTasks(mvs::ListTaskFiles(
                          {(Examples + "unequal.dat").toStdString(), (Examples + "tree.dat").toStdString()}),
                      2);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        Child<QComboBox>(form, "taskComboBox")->setCurrentText("tree.dat");
        // The critical path is switched on before the grab, so the red that is sought in the SVG
        // further down is part of the expected picture.
        QTest::mouseClick(Child<QToolButton>(form, "criticalPathButton"), Qt::LeftButton);
        CheckCommand(Child<QAction>(form, "savePictureAction"), Child<QToolButton>(form, "savePictureButton"),
                     Child<QWidget>(form, "pictureBox"));
        // Grabbed before the first save, as the reference for all three files.
        const QImage shown = Rgb(Child<QWidget>(form, "pictureBox")->grab().toImage());

        TTempFolder dir;
        QString next;
        // The hook holds next by reference. Each turn of the loop sets it and then triggers, and
        // the suffix selects the format.
        form.ChoosePictureFile = [&] { return next; };
        for (const QString name : {"graph.png", "graph.svg", "graph.pdf"}) {
            next = dir.filePath(name);
            // A successful save is silent: one message box is enough to fail here.
            QVERIFY(MessagesDuring([&] { Child<QAction>(form, "savePictureAction")->trigger(); }).isEmpty());
            QVERIFY2(QFile::exists(next), qPrintable(name));
        }
        // PNG loses nothing, so it can be held to equality in each pixel. The SVG and the PDF go
        // to checks of their own, which get the size of the widget.
        QCOMPARE(Rgb(QImage(dir.filePath("graph.png"))), shown);
        QCOMPARE(SvgProblem(dir.filePath("graph.svg"), Child<QWidget>(form, "pictureBox")->size()),
                 QString());
        QCOMPARE(PdfProblem(dir.filePath("graph.pdf"), Child<QWidget>(form, "pictureBox")->size()),
                 QString());
        // The red critical path is in the vector picture too.
        const QImage fromSvg =
            Rgb(SvgImage(dir.filePath("graph.svg"), Child<QWidget>(form, "pictureBox")->size()));
        QVERIFY(fromSvg.pixelColor(shown.width() / 2, 2) == Qt::black);
        // Counts pure red alone. Pixels blended with the ground at the edges of a line do not
        // match, so the count is lower than the area of the path.
        int red = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                red += fromSvg.pixel(x, y) == qRgb(255, 0, 0);
        QVERIFY(red > 100);

        // Without the critical path the saved picture has none either.
        Child<QComboBox>(form, "taskComboBox")->setCurrentText("unequal.dat");
        // Grabbed again because choosing another task has changed the paint box.
        const QImage plain = Rgb(Child<QWidget>(form, "pictureBox")->grab().toImage());
        next = dir.filePath("plain.png");
        Child<QAction>(form, "savePictureAction")->trigger();
        QCOMPARE(Rgb(QImage(next)), plain);
        // Guards the comparison above: it would also hold if the choice of task had changed
        // nothing and the old picture had been saved again.
        QVERIFY(plain != shown);
    }

    void CancelledOrFailedSaveLeavesTheWindowAsItWas() {
        GraphWindow form;
        form.SetTasks(mvs::ListTaskFiles({(Examples + "tree.dat").toStdString()}), 1);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        TTempFolder dir;
        // An empty name stands for a dialog that was cancelled. It must lead to no message and to
        // no file.
        form.ChoosePictureFile = [] { return QString(); };
        QVERIFY(MessagesDuring([&] { Child<QAction>(form, "savePictureAction")->trigger(); }).isEmpty());
        // The folder was created for this test, so a file that the cancelled save had written
        // would show here.
        QVERIFY(QDir(dir.path()).isEmpty());

        // The folder in this path does not exist, so the file cannot be created and the save must
        // fail.
        form.ChoosePictureFile = [&] { return dir.filePath("no/such/folder/graph.png"); };
        const QStringList messages =
            MessagesDuring([&] { Child<QAction>(form, "savePictureAction")->trigger(); });
        // Exactly one message, and it names the file, so the user learns which save went wrong and
        // is told once.
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].contains("graph.png"), qPrintable(messages[0]));
        QVERIFY(form.isVisible());
    }

    void TimeDiagramIsTheWholePaintBoxPixelForPixel() {
        const QStringList files = {"forkjoin.dat", "tree.dat", "pipeline.dat"};
        auto system = Run(3, 2, files);
        TimeDiagramWindow form;
        Show(form, *system);
        CheckCommand(Child<QAction>(form, "savePictureAction"), Child<QToolButton>(form, "savePictureButton"),
                     Child<QWidget>(form, "diagramPaintBox"));
        TTempFolder dir;
        QString next;
        form.ChoosePictureFile = [&] { return next; };

        // Scale 3 with the waiting ticks: node numbers, hatches, and a diagram wider than the window.
        Child<QSlider>(form, "scaleSlider")->setValue(3);
        Child<QCheckBox>(form, "waitingCheckBox")->setChecked(true);
        const QSize size = DiagramSize(*system, form.Options());
        QCOMPARE(Child<QWidget>(form, "diagramPaintBox")->size(), size);
        // Makes sure that part of the diagram is out of view. If it all fitted, a save of just the
        // visible part would pass unnoticed.
        QVERIFY(size.width() > Child<QScrollArea>(form, "diagramScrollArea")->viewport()->width());
        // grab() draws the whole widget, including what the scroll area hides, and so gives the
        // full picture to compare with.
        const QImage shown = Rgb(Child<QWidget>(form, "diagramPaintBox")->grab().toImage());
        for (const QString name : {"d.png", "d.svg", "d.pdf"}) {
            next = dir.filePath(name);
            QVERIFY(MessagesDuring([&] { Child<QAction>(form, "savePictureAction")->trigger(); }).isEmpty());
        }
        QCOMPARE(Rgb(QImage(dir.filePath("d.png"))), shown);
        QCOMPARE(SvgProblem(dir.filePath("d.svg"), size), QString());
        QCOMPARE(PdfProblem(dir.filePath("d.pdf"), size), QString());
        // Its boxes in the vector picture where the image has them: the first tick of processor 1.
        const QImage fromSvg = Rgb(SvgImage(dir.filePath("d.svg"), size));
        // A point just inside the box, clear of its left and upper edges: 2 pixels right of
        // DiagramLeft and 6 below the first row height.
        const QPoint box(DiagramLeft + 2, DiagramRowHeight + 6);
        QCOMPARE(fromSvg.pixel(box), shown.pixel(box));
        // Equal pixels would prove nothing if both were bare ground, so the point must have a
        // colour other than the ground.
        QVERIFY(shown.pixel(box) != DiagramBackColor.rgb());

        // Another scale and no waiting ticks: another picture, again the paint box's own.
        Child<QSlider>(form, "scaleSlider")->setValue(1);
        Child<QCheckBox>(form, "waitingCheckBox")->setChecked(false);
        next = dir.filePath("small.png");
        Child<QAction>(form, "savePictureAction")->trigger();
        const QImage small(next);
        // The size is worked out anew from the changed options. The size from the first half of
        // the test belongs to scale 3.
        QCOMPARE(small.size(), DiagramSize(*system, form.Options()));
        QCOMPARE(Rgb(small), Rgb(Child<QWidget>(form, "diagramPaintBox")->grab().toImage()));
    }

    void InformationPanelSavesChartsAndTables() {
        const QStringList files = {"forkjoin.dat", "unequal.dat"};
        auto system = Run(4, 2, files);
        TimeDiagramWindow form;
        Show(form, *system);
        Child<QCheckBox>(form, "informationCheckBox")->setChecked(true);
        TTempFolder dir;
        QString next;
        // Pictures and tables have separate hooks, but both read the same next. It has to be set
        // before each trigger, or the last file would be written again.
        form.ChoosePictureFile = [&] { return next; };
        form.ChooseTableFile = [&] { return next; };

        // The order matters: index 0 goes with saveChart1Action and chart1.png, index 2 with
        // saveChart3Action and chart3.png.
        const std::array<QChartView*, 3> charts{
            static_cast<BarChartView*>(Child<QChartView>(form, "cpuLoadChart")),
            static_cast<BarChartView*>(Child<QChartView>(form, "busLoadChart")),
            static_cast<BarChartView*>(Child<QChartView>(form, "taskTimeChart"))};
        // Runs parallel to charts. The processor and bus charts stand on one page, so loadsPage
        // appears twice.
        const std::array<QWidget*, 3> pages{Child<QWidget>(form, "loadsPage"),
                                            Child<QWidget>(form, "loadsPage"),
                                            Child<QWidget>(form, "timesPage")};
        for (int k = 0; k < 3; ++k) {
            // The chart's page is brought to the front first, so that the chart is laid out and
            // visible for the click and the grab.
            Child<QTabWidget>(form, "infoPages")->setCurrentWidget(pages[k]);
            QCOMPARE(Child<QAction>(form, QString("saveChart%1Action").arg((k) + 1))->text(),
                     QString("Сохранить изображение…"));
            QVERIFY(ContextMenuOffers(charts[k],
                                      Child<QAction>(form, QString("saveChart%1Action").arg((k) + 1))));
            // One grab per chart, before its three saves. The PNG is compared with it, and the SVG
            // and PDF are checked against the chart's size.
            const QImage shown = Rgb(charts[k]->grab().toImage());
            for (const QString suffix : {"png", "svg", "pdf"}) {
                next = dir.filePath(QString("chart%1.%2").arg(k + 1).arg(suffix));
                QVERIFY(MessagesDuring([&] {
                            Child<QAction>(form, QString("saveChart%1Action").arg((k) + 1))->trigger();
                        }).isEmpty());
            }
            QCOMPARE(Rgb(QImage(dir.filePath(QString("chart%1.png").arg(k + 1)))), shown);
            QCOMPARE(SvgProblem(dir.filePath(QString("chart%1.svg").arg(k + 1)), charts[k]->size()),
                     QString());
            QCOMPARE(PdfProblem(dir.filePath(QString("chart%1.pdf").arg(k + 1)), charts[k]->size()),
                     QString());
        }

        // Numbered like the charts: index 0 goes with saveTable1Action and grid1.csv.
        const std::array<QTableView*, 3> grids{Child<QTableView>(form, "loadTable"),
                                               Child<QTableView>(form, "nodeTable"),
                                               Child<QTableView>(form, "taskTimeTable")};
        for (int k = 0; k < 3; ++k) {
            QCOMPARE(Child<QAction>(form, QString("saveTable%1Action").arg((k) + 1))->text(),
                     QString("Сохранить таблицу…"));
            // Pages are turned by index here, so the order of the grids has to follow the order of
            // the tabs: loads, nodes, task times.
            Child<QTabWidget>(form, "infoPages")->setCurrentIndex(k);
            QVERIFY(
                ContextMenuOffers(grids[k], Child<QAction>(form, QString("saveTable%1Action").arg((k) + 1))));
            next = dir.filePath(QString("grid%1.csv").arg(k + 1));
            QVERIFY(MessagesDuring([&] {
                        Child<QAction>(form, QString("saveTable%1Action").arg((k) + 1))->trigger();
                    }).isEmpty());
            // The whole file is compared with the whole grid, cell by cell as text, so a lost,
            // added or reordered row fails.
            QCOMPARE(ReadCsvFile(next), Cells(*grids[k]));
        }
        // The header rows and a row of each, as a spreadsheet will show them.
        const auto loads = ReadCsvFile(dir.filePath("grid1.csv"));
        // A title row and one row for each of the 4 processors make 5. The 2 buses need no more
        // rows than that.
        QCOMPARE(loads.size(), size_t(5));
        QVERIFY((loads[0] == std::vector<std::string>{"", "Процессоры", "Шины"}));
        // Row 0 holds the titles, so row 3 is number 3. The run has 4 processors but 2 buses, so
        // the processor cell is filled and the bus cell stays empty.
        QVERIFY((loads[3] == std::vector<std::string>{"#3", FormatLoad(system->CPU(3).Load), ""}));
        const auto nodes = ReadCsvFile(dir.filePath("grid2.csv"));
        QVERIFY((nodes[0] == std::vector<std::string>{"Задача", "Узел", "Процессор", "Начало", "Окончание"}));
        // One title row, then a row for each node of both tasks.
        QCOMPARE(nodes.size(), size_t(1 + system->Task(1).NodeCount + system->Task(2).NodeCount));
        const auto times = ReadCsvFile(dir.filePath("grid3.csv"));
        // Row 1 is the first task, the first name in files, with its shortest and longest time.
        QVERIFY((times[1] == std::vector<std::string>{"forkjoin.dat", std::to_string(system->Task(1).MinTime),
                                                      std::to_string(system->Task(1).MaxTime)}));
    }

    // "Для печати": every picture in greys on white, the time diagram and the graph with their title.
    void PicturesForPrintAreGreysOnWhite() {
        TTempFolder dir;
        // The other tests return a bare file name from the hook. Here the print style goes with
        // it, so the choice of style takes the same path as the choice of file.
        const auto print = [&](const QString& Name) {
            return TPictureChoice(dir.filePath(Name), TPictureStyle::Print);
        };
        // A widget's picture has its frame round it.
        const auto check = [&](const QString& Name, const QSize& AtLeast) {
            // AtLeast is a lower bound, because a print picture may have a frame, title or legend
            // round the widget. The corner must be white and no pixel may have a colour. An
            // unreadable file gives a null image and fails first.
            const QImage saved = Rgb(QImage(dir.filePath(Name)));
            QVERIFY2(!saved.isNull(), qPrintable(Name));
            QVERIFY2(saved.width() >= AtLeast.width() && saved.height() >= AtLeast.height(),
                     qPrintable(Name));
            QCOMPARE(saved.pixelColor(4, 4), QColor(Qt::white));
            QCOMPARE(ColouredPixels(saved), 0);
        };

        GraphWindow graph;
        graph.SetTasks(mvs::ListTaskFiles({(Examples + "tree.dat").toStdString()}), 1);
        graph.show();
        QVERIFY(QTest::qWaitForWindowExposed(&graph));
        // Puts the red path into the graph, so there is a colour that the print style has to turn
        // grey.
        QTest::mouseClick(Child<QToolButton>(graph, "criticalPathButton"), Qt::LeftButton);
        graph.ChoosePictureFile = [&] { return print("graph.png"); };
        QVERIFY(MessagesDuring([&] { Child<QAction>(graph, "savePictureAction")->trigger(); }).isEmpty());
        check("graph.png", Child<QWidget>(graph, "pictureBox")->size());
        // Saved once more as SVG, where text stays text: the title can be searched for there,
        // which a PNG does not allow.
        graph.ChoosePictureFile = [&] { return print("graph.svg"); };
        Child<QAction>(graph, "savePictureAction")->trigger();
        QFile graphSvg(dir.filePath("graph.svg"));
        QVERIFY(graphSvg.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(graphSvg.readAll()).contains("Граф задачи"));

        auto system = Run(3, 2, {"forkjoin.dat", "tree.dat"});
        TimeDiagramWindow diagram;
        Show(diagram, *system);
        // Switches on the waiting ticks, whose entry is among the texts sought in the SVG below.
        Child<QCheckBox>(diagram, "waitingCheckBox")->setChecked(true);
        diagram.ChoosePictureFile = [&] { return print("d.png"); };
        QVERIFY(MessagesDuring([&] { Child<QAction>(diagram, "savePictureAction")->trigger(); }).isEmpty());
        // Taller than the window's diagram by the title and the legend.
        const QSize shown = DiagramSize(*system, diagram.Options());
        // Asks for at least one pixel more in height than the diagram in the window, which is
        // enough to show that something was added.
        check("d.png", shown + QSize(0, 1));
        diagram.ChoosePictureFile = [&] { return print("d.svg"); };
        Child<QAction>(diagram, "savePictureAction")->trigger();
        QFile diagramSvg(dir.filePath("d.svg"));
        QVERIFY(diagramSvg.open(QIODevice::ReadOnly));
        const QString drawn = QString::fromUtf8(diagramSvg.readAll());
        // The numbers in the second text are those of the run above, 3 processors and 2 buses.
        for (const QString text : {"Набор задач: ", "Процессоров: 3, шин: 2. Стратегия: По принадлежности",
                                   "ожидание входных данных узла", "передача данных дуги по шине"})
            QVERIFY2(drawn.contains(text), qPrintable(text));
        // The window's charts go back to their colours once saved.
        Child<QCheckBox>(diagram, "informationCheckBox")->setChecked(true);
        Child<QTabWidget>(diagram, "infoPages")->setCurrentWidget(Child<QWidget>(diagram, "loadsPage"));
        auto* chart = Child<QChartView>(diagram, "cpuLoadChart");
        // Taken in colour before the print save, to be compared with the chart after it.
        const QImage before = Rgb(chart->grab().toImage());
        diagram.ChoosePictureFile = [&] { return print("chart.png"); };
        QVERIFY(MessagesDuring([&] { Child<QAction>(diagram, "saveChart1Action")->trigger(); }).isEmpty());
        check("chart.png", chart->size());
        // The chart on screen must be the same after the save as before it, so a change to the
        // print style may not outlast the save.
        QCOMPARE(Rgb(chart->grab().toImage()), before);
        // Without colour in the first grab, the check for greys and the one for restored colours
        // would both pass on a grey chart.
        QVERIFY(ColouredPixels(before) > 0);

        SummaryWindow summary;
        summary.SetTaskSet(ListTaskFiles({(Examples + "tree.dat").toStdString()}));
        summary.SetStrategy(StrategyCriticalPath);
        summary.show();
        QVERIFY(QTest::qWaitForWindowExposed(&summary));
        // The summary computes its times while the window is open. Saving waits until that is
        // over, for up to 60 seconds.
        QVERIFY(QTest::qWaitFor([&] { return !summary.Sweeping(); }, 60000));
        summary.ChoosePictureFile = [&] { return print("s.png"); };
        QVERIFY(MessagesDuring([&] { Child<QAction>(summary, "savePictureAction")->trigger(); }).isEmpty());
        check("s.png", summary.PictureSize());
    }

    void SummaryDiagramSavesItsAreaAndItsTimes() {
        SummaryWindow form;
        form.SetTaskSet(ListTaskFiles(
            {(Examples + "forkjoin.dat").toStdString(), (Examples + "tree.dat").toStdString()}));
        form.SetStrategy(StrategyCriticalPath);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The labels, the caption and the table are read below, so the sweep has to be finished
        // first.
        QVERIFY(QTest::qWaitFor([&] { return !form.Sweeping(); }, 60000));
        CheckCommand(Child<QAction>(form, "savePictureAction"), Child<QToolButton>(form, "savePictureButton"),
                     Child<QWidget>(form, "chartPanel"));
        QCOMPARE(Child<QToolButton>(form, "saveTableButton")->toolTip(), QString("Сохранить таблицу…"));
        QVERIFY(
            ContextMenuOffers(Child<QWidget>(form, "chartPanel"), Child<QAction>(form, "saveTableAction")));
        TTempFolder dir;
        QString next;
        form.ChoosePictureFile = [&] { return next; };
        form.ChooseTableFile = [&] { return next; };

        // The picture names what it shows: the task set, the strategy and the fastest configuration.
        const QStringList caption = form.CaptionLines();
        QCOMPARE(caption.size(), 3);
        // Compared letter for letter, with the runs of spaces that the window puts between its
        // words.
        QCOMPARE(caption[0], QString("Набор задач :   forkjoin.dat ,  tree.dat"));
        QCOMPARE(caption[1], QString("Стратегия : По принадлежности  к  критическому  пути"));
        // The expected line is put together from the labels in the window, so the caption and the
        // window have to name the same fastest configuration.
        QCOMPARE(caption[2], "Процессоров : " + Child<QLabel>(form, "bestCpusLabel")->text() +
                                 "    Шин : " + Child<QLabel>(form, "bestBusesLabel")->text() +
                                 "    Время решения : " + Child<QLabel>(form, "bestTimeLabel")->text());
        QVERIFY(Child<QLabel>(form, "bestTimeLabel")->text().endsWith(" MT"));
        // Here (no OpenGL on the offscreen platform) the table stands in for the 3D chart.
        QVERIFY(!form.ChartAvailable());
        // Grabbed before the saves. It covers the panel without the caption, so it is compared
        // with the upper part of the picture alone.
        const QImage shown = Rgb(Child<QWidget>(form, "chartPanel")->grab().toImage());
        for (const QString name : {"s.png", "s.svg", "s.pdf"}) {
            next = dir.filePath(name);
            QVERIFY(MessagesDuring([&] { Child<QAction>(form, "savePictureAction")->trigger(); }).isEmpty());
        }
        const QSize size = form.PictureSize();
        QCOMPARE(size.width(), Child<QWidget>(form, "chartPanel")->width());
        // The picture is as wide as the panel but higher, and the difference is the room for the
        // caption.
        QVERIFY(size.height() > Child<QWidget>(form, "chartPanel")->height());
        const QImage saved = Rgb(QImage(dir.filePath("s.png")));
        QCOMPARE(saved.size(), size);
        // The chart area as the window shows it, the caption on white below it.
        QCOMPARE(saved.copy(QRect(QPoint(0, 0), shown.size())), shown);
        // The part below the panel: with a panel of 400 and a picture of 460 pixels in height,
        // this is the lower 60.
        const QImage strip = saved.copy(0, shown.height(), size.width(), size.height() - shown.height());
        // More than half of the strip must be pure white and over 100 pixels dark, which tells
        // text on white from an empty or a filled strip. Softened edges of letters may fall in
        // neither count.
        int white = 0, dark = 0;
        for (int y = 0; y < strip.height(); ++y)
            for (int x = 0; x < strip.width(); ++x) {
                const QColor c = strip.pixelColor(x, y);
                white += c == Qt::white;
                dark += c.lightness() < 100;
            }
        QVERIFY(white > strip.width() * strip.height() / 2);
        QVERIFY2(dark > 100, qPrintable(QString::number(dark)));
        QCOMPARE(SvgProblem(dir.filePath("s.svg"), size), QString());
        QCOMPARE(PdfProblem(dir.filePath("s.pdf"), size), QString());
        // The SVG keeps the caption as text, in runs of one script each.
        QFile svg(dir.filePath("s.svg"));
        QVERIFY(svg.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&svg);
        QString captionText;
        // Gathers the text elements that lie below the panel. Labels of the chart have a smaller y
        // and are passed over, as is an element without y, which reads as 0. The reader must reach
        // the runs in reading order for the joined text to match.
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("text") &&
                xml.attributes().value("y").toDouble() > shown.height())
                captionText += xml.readElementText();
        // The caption is split into runs, so its lines are joined without a separator on both
        // sides.
        QCOMPARE(captionText, caption.join(QString()));

        next = dir.filePath("s.csv");
        Child<QAction>(form, "saveTableAction")->trigger();
        const auto rows = ReadCsvFile(next);
        QCOMPARE(rows.size(), size_t(1 + SweepMaxCPUs));
        // Together with the row lengths checked below, these titles tie SweepMaxBuses to 5.
        QVERIFY((rows[0] == std::vector<std::string>{"", "BUS 1", "BUS 2", "BUS 3", "BUS 4", "BUS 5"}));
        // Starts at 1 on both axes: row 0 and column 0 of the file hold titles, so rows[i][j] and
        // Times[i][j] are both the time of i processors and j buses.
        for (int i = 1; i <= SweepMaxCPUs; ++i) {
            QCOMPARE(rows[i].size(), size_t(1 + SweepMaxBuses));
            QCOMPARE(rows[i][0], SeriesTitle(i).toStdString());
            for (int j = 1; j <= SweepMaxBuses; ++j)
                QCOMPARE(rows[i][j], std::to_string(form.Shown().Times[i][j]));
        }
        // The sweep's times are those of single runs.
        auto run = Run(3, 2, {"forkjoin.dat", "tree.dat"});
        QCOMPARE(rows[3][2], std::to_string(run->TotalTime()));
    }
};

QTEST_MAIN(SavePictureTest)
#include "SavePictureTest.moc"
