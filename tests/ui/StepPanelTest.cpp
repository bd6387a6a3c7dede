// The step-through of the time diagram window: the tick cursor and its controls, the events and the state
// of a tick, a click on a node's box, the player, the log saved as CSV, and what a screen reader speaks.
#include "StepPanel.h"
#include "TempFolder.h"
#include "TimeDiagramWindow.h"
#include "Widgets.h"

#include "DecisionSystem.h"
#include "RunTables.h"
#include "TaskSet.h"
#include "ValueLabel.h"

#include <QAccessible>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace mvs;

namespace {

// Runs small task files through a real TDecisionSystem and shows each run in a TimeDiagramWindow,
// whose step panel is then driven as a user would drive it. LoggedRun makes the run, and TShownRun
// takes it over, publishes it to the window and opens the panel's page. The slots move the cursor,
// click, and compare list rows, spoken names, pixels or the saved file with fixed expectations.
// Each slot builds its own run and window, so none relies on another. The folder path ends in a
// slash because file names are appended to it directly.
const QString CliData = QStringLiteral(MVS_TEST_DATA "/cli/data/");

// One processor and a fixed strategy keep the timetable the same on each run, which the fixed
// ticks in the slots rely on. The result is held by pointer, so its address stays the same when
// ownership moves to TShownRun.
std::unique_ptr<TDecisionSystem> LoggedRun(const char* File, int Buses = 1, bool Logged = true) {
    auto system = std::make_unique<TDecisionSystem>(uint8_t(1), uint8_t(Buses), StrategyMaxTime,
                                                    ReadTaskSet({(CliData + File).toStdString()}));
    // Set before Run, because the log is kept while the run takes place.
    system->SetKeepRunLog(Logged);
    system->Run();
    return system;
}

// Rows from top to bottom, so a whole list can be compared at once, order included.
QStringList Lines(const QListWidget* List) {
    QStringList lines;
    for (int k = 0; k < List->count(); ++k)
        lines << List->item(k)->text();
    return lines;
}

// Gives an empty string for a widget without an accessible interface, so a comparison fails
// instead of crashing.
QString Spoken(QWidget* W) {
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(W);
    return spoken ? spoken->text(QAccessible::Name) : QString();
}

// A window showing a run, its step page open.
struct TShownRun {
    // Declared before Window and therefore destroyed after it: the window keeps a plain pointer to
    // this system.
    std::unique_ptr<TDecisionSystem> System;
    TimeDiagramWindow Window;
    // Found inside Window and owned by it. It must stay below Window, since members are
    // initialised in the order of declaration.
    StepPanel* Panel;

    explicit TShownRun(std::unique_ptr<TDecisionSystem> Run)
        : System(std::move(Run)), Panel(Child<StepPanel>(Window, "stepPanel")) {
        Window.SetSystem(System.get());
        // The name list is "two.dat" for each run, also for that of instant.dat. The panel's texts
        // in that test name instant.dat, so they do not come from this list.
        Window.PublishConfiguration({System->CPUCount(), System->BusCount()}, {}, {"two.dat"});
        Window.PublishResults(MakeRunTables(*System, DefaultTaskPriorities()));
        Window.show();
        // The information part is opened first and then the page is chosen by its widget, so the
        // order of the pages does not matter here.
        Child<QCheckBox>(Window, "informationCheckBox")->setChecked(true);
        Child<QTabWidget>(Window, "infoPages")->setCurrentWidget(Panel);
    }
};

} // namespace

// Most slots use two.dat on one processor and one bus. Its data is written from tick 5 to 8 and
// read from 8 to 11, and node 2 runs from 11 to 18. The expected ticks below follow from these
// figures.
class StepPanelTest : public QObject {
    Q_OBJECT
  private slots:
    // The two-node run: the write of the arc ends at 8, node 2 is taken and its read starts.
    void aTickShowsItsEventsAndTheStateThen() {
        TShownRun shown(LoggedRun("two.dat"));
        StepPanel* panel = shown.Panel;
        QCOMPARE(Child<QSpinBox>(*panel, "tickSpinBox")->maximum(), 18);
        QCOMPARE(Child<QSlider>(*panel, "tickSlider")->maximum(), 18);
        // Set through the spin box here and through the slider further down, so both directions of
        // keeping the two in step are checked.
        Child<QSpinBox>(*panel, "tickSpinBox")->setValue(8);
        QCOMPARE(panel->Tick(), 8);
        QCOMPARE(Child<QSlider>(*panel, "tickSlider")->value(), 8);
        const QStringList events = Lines(Child<QListWidget>(*panel, "eventList"));
        QCOMPARE(events.size(), 6);
        // The row naming the tick is one of the six and is counted as such by the label checked
        // below.
        QCOMPARE(events.front(), "Такт 8");
        QVERIFY(events.contains("Шина 1: процессор 1 читает данные дуги 1→2 задачи two.dat (3 такта)"));
        QCOMPARE(Lines(Child<QListWidget>(*panel, "stateList")),
                 QStringList({"Процессор 1: ждёт входные данные узла 2 задачи two.dat",
                              "Шина 1: чтение данных дуги 1→2 задачи two.dat процессором 1 до такта 11",
                              "Готовы: нет", "Ждут данных: узел 2 задачи two.dat"}));
        QCOMPARE(Spoken(Child<QLabel>(*panel, "eventCountLabel")), "Событий: 6");
        QCOMPARE(Spoken(Child<QLabel>(*panel, "lastTickLabel")), "Последний такт: 18");
        // A tick without events lists none and says so.
        Child<QSlider>(*panel, "tickSlider")->setValue(9);
        // At tick 9 the read is still going on and nothing starts or ends, so even the row naming
        // the tick is absent.
        QCOMPARE(Child<QListWidget>(*panel, "eventList")->count(), 0);
        QCOMPARE(Spoken(Child<QLabel>(*panel, "eventCountLabel")), "Событий: 0");
        QCOMPARE(Child<QSpinBox>(*panel, "tickSpinBox")->value(), 9);
    }

    void theStepButtonsGoFromEventToEventAndStopAtTheEnds() {
        TShownRun shown(LoggedRun("two.dat"));
        StepPanel* panel = shown.Panel;
        // The cursor starts at tick 0, and no event lies before it.
        QVERIFY(!Child<QToolButton>(*panel, "previousEventButton")->isEnabled());
        QList<int> ticks;
        // The button has to disable itself at the last event, as that is what ends this loop.
        while (Child<QToolButton>(*panel, "nextEventButton")->isEnabled()) {
            Child<QToolButton>(*panel, "nextEventButton")->click();
            ticks << panel->Tick();
        }
        QCOMPARE(ticks, QList<int>({5, 8, 11, 18}));
        Child<QToolButton>(*panel, "previousEventButton")->click();
        QCOMPARE(panel->Tick(), 11);
        // Tick 10 lies between the events at 8 and 11. Going back from there must reach 8, the
        // nearest earlier event, and not skip one.
        Child<QSpinBox>(*panel, "tickSpinBox")->setValue(10);
        Child<QToolButton>(*panel, "previousEventButton")->click();
        QCOMPARE(panel->Tick(), 8);
    }

    void thePlayerStepsUntilTheLastEvent() {
        TShownRun shown(LoggedRun("two.dat"));
        StepPanel* panel = shown.Panel;
        // One millisecond replaces the viewing pace, so the test does not wait for it.
        Child<QTimer>(*panel, "playTimer")->setInterval(1);
        Child<QToolButton>(*panel, "playButton")->click();
        // Read before the event loop runs again, so the timer has had no chance to step and the
        // button still offers the pause.
        QCOMPARE(Spoken(Child<QToolButton>(*panel, "playButton")), "Пауза");
        QTRY_COMPARE(panel->Tick(), 18);
        // Waited for separately, as the timer may stop a moment after the cursor has reached 18.
        QTRY_VERIFY(!Child<QTimer>(*panel, "playTimer")->isActive());
        QCOMPARE(Spoken(Child<QToolButton>(*panel, "playButton")), "Пуск");
        // Played again from the end, it starts over; paused, it stays.
        Child<QTimer>(*panel, "playTimer")->setInterval(60000);
        Child<QToolButton>(*panel, "playButton")->click();
        QCOMPARE(panel->Tick(), 0);
        Child<QToolButton>(*panel, "playButton")->click();
        QVERIFY(!Child<QTimer>(*panel, "playTimer")->isActive());
    }

    // Node 2 runs on processor 1 from 11 to 18: a click on its box selects it and moves the cursor to 11.
    void aClickOnABoxSelectsItsNode() {
        TShownRun shown(LoggedRun("two.dat"));
        StepPanel* panel = shown.Panel;
        // The information part is closed first, so that the click on the box can be seen to open
        // it again.
        Child<QCheckBox>(shown.Window, "informationCheckBox")->setChecked(false);
        // Tick 14 lies inside node 2's box, which spans 11 to 18, and 4 pixels down is within the
        // processor's row.
        const int x = DiagramLeft + DiagramTickWidth * 14, y = DiagramRowHeight + 4;
        QCOMPARE(panel->NodeAt({x, y}), std::optional<TNodeRef>(TNodeRef{1, 2}));
        // At tick 6 the bus is writing and the processor has no node, so there is nothing to
        // select.
        QCOMPARE(panel->NodeAt({DiagramLeft + DiagramTickWidth * 6, y}), std::nullopt); // free
        QCOMPARE(panel->NodeAt({x, y + DiagramRowHeight / 2}), std::nullopt);           // between rows
        QTest::mouseClick(Child<QWidget>(shown.Window, "diagramPaintBox"), Qt::LeftButton, {}, QPoint(x, y));
        // The cursor goes to the start of the node, 11, and not to the tick under the mouse, 14.
        QCOMPARE(panel->Tick(), 11);
        QVERIFY(Child<QFrame>(shown.Window, "infoPanel")->isVisible());
        QCOMPARE(Child<QTabWidget>(shown.Window, "infoPages")->currentWidget(), panel);
        QCOMPARE(Lines(Child<QListWidget>(*panel, "nodeList")),
                 QStringList({"Задача: two.dat", "Узел: 2", "Процессор: 1", "Начало: 11", "Окончание: 18",
                              "Запись данных от узла 1: процессор 1, шина 1, такты 5–8",
                              "Чтение данных от узла 1: процессор 1, шина 1, такты 8–11"}));
        // A click on the bus row selects the node that owns the transfer there: the read of node 2.
        QCOMPARE(panel->NodeAt({DiagramLeft + DiagramTickWidth * 9, 2 * DiagramRowHeight + 4}),
                 std::optional<TNodeRef>(TNodeRef{1, 2}));
    }

    // The cursor is a line over the diagram at the tick, drawn only while the step page is shown.
    void theCursorIsDrawnAtItsTickWhileThePageIsShown() {
        TShownRun shown(LoggedRun("two.dat"));
        StepPanel* panel = shown.Panel;
        Child<QSpinBox>(*panel, "tickSpinBox")->setValue(15);
        const int x = DiagramLeft + DiagramTickWidth * 15;
        // Paints the diagram into an image through the window's own paint method, so the result
        // does not depend on when the screen is repainted.
        auto pixel = [&] {
            QImage image(Child<QWidget>(shown.Window, "diagramPaintBox")->size(), QImage::Format_RGB32);
            QPainter canvas(&image);
            shown.Window.paintDiagram(canvas, image.rect());
            // Half-way down the second row, the bus row. At tick 15 the bus is idle, so no
            // transfer box covers the point.
            return image.pixelColor(x, 5 * DiagramRowHeight / 2);
        };
        QCOMPARE(pixel(), QColor(220, 0, 0));
        Child<QTabWidget>(shown.Window, "infoPages")->setCurrentIndex(0);
        // The same point without the cursor shows the diagram's own colour, which proves that the
        // red came from the line.
        QCOMPARE(pixel(), QColor(120, 145, 55));
    }

    // The cursor at tick 0 reaches under the fixed captions: when the page changes, they are painted again
    // there too, and no stale red line stays on them.
    void theCaptionsLoseTheCursorWithThePage() {
        TShownRun shown(LoggedRun("two.dat"));
        // Paint events are delivered only once the window is exposed, and the test counts such
        // events.
        QVERIFY(QTest::qWaitForWindowExposed(&shown.Window));
        QWidget* captions = Child<QWidget>(shown.Window, "captionColumn");
        // Lets the first paints pass before the filter is installed, so that only those caused by
        // the page change are recorded.
        QCoreApplication::processEvents();
        struct TPaints : QObject {
            // Joins the regions of all paints seen, as the repaint may arrive in several pieces.
            QRegion Painted;
            bool eventFilter(QObject*, QEvent* Event) override {
                if (Event->type() == QEvent::Paint)
                    Painted += static_cast<QPaintEvent*>(Event)->region();
                // False passes the event on, so the captions are still painted as usual.
                return false;
            }
        } paints;
        captions->installEventFilter(&paints);
        Child<QTabWidget>(shown.Window, "infoPages")->setCurrentIndex(0);
        // The point is the last pixel column of the captions, just left of where tick 0 begins.
        // The repaint comes through the event loop, hence the wait.
        QTRY_VERIFY(paints.Painted.contains(QPoint(DiagramLeft - 1, captions->height() / 2)));
        captions->removeEventFilter(&paints);
    }

    void aNodeOfTimeZeroStartsAndEndsAtOneTick() {
        // No buses are given, so the state list below has no bus row.
        TShownRun shown(LoggedRun("instant.dat", 0));
        StepPanel* panel = shown.Panel;
        // The whole run fits in tick 0, so the start and the end of the node appear in the same
        // list, and neither step button has anywhere to go.
        QCOMPARE(Child<QSpinBox>(*panel, "tickSpinBox")->maximum(), 0);
        const QStringList events = Lines(Child<QListWidget>(*panel, "eventList"));
        QVERIFY(events.contains("Процессор 1 начал выполнять узел 1 задачи instant.dat"));
        QVERIFY(events.contains("Процессор 1 закончил узел 1 задачи instant.dat и свободен"));
        QVERIFY(!Child<QToolButton>(*panel, "nextEventButton")->isEnabled());
        QVERIFY(!Child<QToolButton>(*panel, "previousEventButton")->isEnabled());
        QCOMPARE(Lines(Child<QListWidget>(*panel, "stateList")),
                 QStringList({"Процессор 1: свободен", "Готовы: нет", "Ждут данных: нет"}));
    }

    void aRunWithoutItsLogLeavesThePanelEmpty() {
        // The last argument turns the log off: the run itself is complete, but the panel has no
        // events to step through.
        TShownRun shown(LoggedRun("two.dat", 1, false));
        StepPanel* panel = shown.Panel;
        QVERIFY(!Child<QSpinBox>(*panel, "tickSpinBox")->isEnabled());
        QVERIFY(!Child<QPushButton>(*panel, "saveLogButton")->isEnabled());
        QCOMPARE(Child<QListWidget>(*panel, "eventList")->count(), 0);
        QCOMPARE(Spoken(Child<QLabel>(*panel, "lastTickLabel")), "Последний такт");
        // Null takes the run away from the window while the run still exists in shown. The player
        // must be unavailable then.
        shown.Window.SetSystem(nullptr);
        QVERIFY(!Child<QToolButton>(*panel, "playButton")->isEnabled());
    }

    void theLogIsSavedAsCsv() {
        TShownRun shown(LoggedRun("two.dat"));
        TTempFolder folder;
        const QString file = folder.filePath("журнал.csv");
        // Answers in place of a file dialog. The path has Cyrillic letters, so a name outside
        // ASCII is tried as well.
        shown.Panel->ChooseLogFile = [&] { return file; };
        Child<QPushButton>(*shown.Panel, "saveLogButton")->click();
        QFile saved(file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // Rows end in CR LF, so the split leaves an empty part after the last one, which is
        // dropped; otherwise the count below would be one too high.
        const QStringList lines = QString::fromUtf8(saved.readAll()).split("\r\n", Qt::SkipEmptyParts);
        // One row for each event of the log, plus the heading.
        QCOMPARE(lines.size(), int(shown.System->RunLog()->Events().size()) + 1);
        QCOMPARE(lines.front(), "Такт,Событие,Процессор,Шина,Задача,Узел,Другой узел,Описание");
        // Columns that do not apply stay in place as empty fields. Here processor, bus and other
        // node are empty, so the commas still line up with the heading.
        QCOMPARE(lines.back(), "18,Завершён,,,two.dat,2,,Завершён узел 2 задачи two.dat");
        // The list's context menu saves the same table; Enter in the window saves nothing.
        QVERIFY(Child<QListWidget>(*shown.Panel, "eventList")
                    ->actions()
                    .contains(Child<QAction>(*shown.Panel, "saveLogAction")));
        // An auto-default button would be pressed by Enter in a dialog, and a save would start
        // unasked.
        QVERIFY(!Child<QPushButton>(*shown.Panel, "saveLogButton")->autoDefault());
        // The first file is removed, so the one found after the action must have been written by
        // the action.
        QVERIFY(QFile::remove(file));
        Child<QAction>(*shown.Panel, "saveLogAction")->trigger();
        QVERIFY(QFile::exists(file));
    }
};

// The slots need a QApplication for their widgets, and this main creates it before any of them
// runs.
QTEST_MAIN(StepPanelTest)
#include "StepPanelTest.moc"
