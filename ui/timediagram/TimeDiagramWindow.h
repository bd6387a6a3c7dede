// The time diagram window TimeDiagramWindow: the diagram of the last run with its options, scale and legend,
// and the information panel with the tables and charts of the run.
#pragma once

#include "BarChartView.h"
#include "DecisionSystem.h"
#include "PictureExport.h"
#include "RunConfiguration.h"
#include "RunTables.h"
#include "TableModel.h"
#include "TaskSet.h"
#include "TimeDiagramPainter.h"

#include <QDialog>
#include <QRect>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>

class QAction;
class QBarSet;
class QCheckBox;
class QFrame;
class QLabel;
class QPainter;
class QScrollArea;
class QSlider;
class QSplitter;
class QStatusBar;
class QTabWidget;
class QTableView;
class QToolButton;
class StepPanel;

// One of the run's tables as the window shows it, its header row first: the header row, and with
// FixedColumn the first column, on the background of buttons.
class RunTableModel : public TableModel {
    Q_OBJECT
  public:
    RunTableModel(int Columns, bool FixedColumn, QObject* Parent);
    // Rows (the header row first) in the windows' language, Fixed the background of the fixed cells.
    void SetTable(const std::vector<mvs::TCsvRow>& Rows, const QColor& Fixed);

  private:
    int FColumns;
    bool FFixedColumn;
};

class TimeDiagramWindow : public QDialog {
    Q_OBJECT
  public:
    explicit TimeDiagramWindow(QWidget* parent = nullptr);
    ~TimeDiagramWindow() override;

    // The run drawn, and stepped through when it kept its decision log; nullptr: nothing to draw.
    void SetSystem(const mvs::TDecisionSystem* System);
    // The run drawn, or nullptr.
    const mvs::TDecisionSystem* System() const { return FSystem; }

    // The status bar's configuration and tasks (the ones in use) and the legend's task names in slot order.
    void PublishConfiguration(const TRunConfiguration& Configuration, const mvs::TTaskSet& Tasks,
                              const QStringList& SlotNames);
    // After the main pass: averages, the three tables, the task set times and the charts.
    void PublishResults(const mvs::TRunTables& Tables);

    // The diagram as the controls set it, for the run drawn.
    mvs::TDiagramOptions Options() const;
    // Paints Exposed of the diagram's paint box.
    void paintDiagram(QPainter& Canvas, const QRect& Exposed);

    // The tool tip of the box at At of the diagram's paint box: its device and ticks, its task and node and
    // what it is; empty where there is no box.
    QString BoxToolTip(const QPoint& At) const;

    // Where pictures and tables go; the save dialogs when not set (tests set them).
    std::function<TPictureChoice()> ChoosePictureFile;
    std::function<QString()> ChooseTableFile;

  protected:
    void showEvent(QShowEvent* event) override;
    // The boxes' tool tips, also given to the paint box as its spoken description.
    bool eventFilter(QObject* Watched, QEvent* Event) override;

  private:
    void BuildStatusBar();
    QWidget* BuildRightColumn();
    QWidget* BuildLoadsPage();
    QWidget* BuildNodesPage();
    QWidget* BuildTimesPage();
    void BuildSaveCommands();
    TPictureChoice ChoosePicture(const QString& SuggestedName);
    // The legend, the total time and the diagram's size for what was published.
    void ShowRun();
    // The diagram's size at the present scale and options, drawn anew.
    void DrawInfo();
    void zoomIn();
    void zoomOut();
    void waitingToggled();
    void informationToggled();
    // The whole diagram at the current scale and options, as PNG, SVG or PDF.
    void savePicture();
    // Chart k (1..3) as it is shown; table k (1..3) as CSV, from the rows it shows.
    void saveChartPicture(int k);
    void saveTable(int k);

    const mvs::TDecisionSystem* FSystem = nullptr;
    // Legend data of the run shown.
    uint8_t RunCPUCount = 0;
    uint8_t RunBusCount = 0;
    uint8_t LegendCount = 0;
    std::array<QString, mvs::MaxTasks + 1> LegendNames; // entry k names the task drawn in colour k

    QAction* zoomOutAction;
    QAction* zoomInAction;
    QCheckBox* waitingCheckBox;
    QCheckBox* informationCheckBox;
    QToolButton* zoomOutButton;
    QSlider* scaleSlider;
    QToolButton* zoomInButton;
    std::array<QLabel*, mvs::MaxTasks + 1> legendLabels{};   // legend rows 1..8
    std::array<QFrame*, mvs::MaxTasks + 1> legendSwatches{}; // their colours
    QWidget* boxLegend; // what the boxes, the hatching and the bus boxes mean
    QScrollArea* diagramScrollArea;
    QScrollArea* optionsScrollArea;
    QWidget* diagramPaintBox;
    QWidget* captionColumn; // the row captions, kept in view over the diagram's left
    QSplitter* infoSplitter;
    QFrame* infoPanel;
    QTabWidget* infoPages;
    QWidget* loadsPage;
    QWidget* nodesPage;
    QWidget* timesPage;
    // The three tables of the run, each a view over its rows.
    std::array<RunTableModel*, 3> tableModels{};
    QTableView* loadTable;
    QTableView* nodeTable;
    QTableView* taskTimeTable;
    QLabel* averageCpuLoadLabel;
    QLabel* averageBusLoadLabel;
    QLabel* totalTimeLabel;
    QLabel* oneProcessorTimeLabel;
    QLabel* unlimitedTimeLabel;
    QLabel* speedupLabel;
    QLabel* efficiencyLabel;
    QSplitter* loadChartsSplitter;
    BarChartView* cpuLoadChart;
    BarChartView* busLoadChart;
    BarChartView* taskTimeChart;
    QBarSet* cpuLoadBars;
    QBarSet* busLoadBars;
    QBarSet* minTimeBars;
    QBarSet* maxTimeBars;
    // "Пошаговый просмотр": the tick cursor over the diagram and the decisions of its tick.
    StepPanel* stepPanel;
    QStatusBar* statusBar;
    std::array<QLabel*, 4> statusPanels{}; // panels 1..4 at 0..3
    // "Сохранить изображение…" of the whole diagram: its tool button and the diagram's context menu.
    QAction* savePictureAction;
    QToolButton* savePictureButton;
    // The context menus of the three tables ("Сохранить таблицу…") and the three charts
    // ("Сохранить изображение…"), in the order of the pages.
    std::array<QAction*, 3> saveTableActions{};
    std::array<QAction*, 3> saveChartActions{};
};
