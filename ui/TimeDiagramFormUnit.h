// The time diagram window TTimeDiagramForm, the rows TInfoLine it draws, and the publication of a run into
// it.
#pragma once

#include "DecisionSystem.h"

#include <QColor>
#include <QDialog>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <span>

class QAction;
class QBarCategoryAxis;
class QBarSet;
class QChartView;
class QCheckBox;
class QFrame;
class QLabel;
class QPainter;
class QScrollArea;
class QSlider;
class QSplitter;
class QStatusBar;
class QTabWidget;
class QTableWidget;
class QToolButton;
class QValueAxis;

// Background of the diagram area, and the ground of its captions and tick labels.
inline const QColor DiagramBackColor{120, 145, 55};

constexpr int DiagramRowHeight = 60;
constexpr int DiagramLeft = 120;       // x where every time line begins
constexpr int DiagramRightMargin = 30; // room after the last tick
constexpr int DiagramTickWidth = 5;    // pixels per tick at scale 1
constexpr int DiagramMinScale = 1;
constexpr int DiagramMaxScale = 4;
constexpr int DiagramNumberScale = 3; // node numbers are written from this scale on
constexpr uint8_t InfoLineCPU = 0;
constexpr uint8_t InfoLineBus = 1;

// Task colour k (1..8): legend row k and the boxes of task slot N + 1 - k.
QColor TaskColour(int k);

// What the diagram shows of a run besides its time lines.
struct TDiagramOptions {
    int Scale = DiagramMinScale;
    bool ShowWaiting = false; // "Ожидание": hatch the ticks a processor waits for its input data
    int CPURows = 0;          // processors drawn, rows 1..CPURows
    int BusRows = 0;          // buses drawn, the rows after them
    int TaskColours = 0;      // N: task slot t is drawn in colour N + 1 - t
};

// The options that show every device of System with its own task count.
TDiagramOptions DiagramOptionsOf(const TDecisionSystem& System, int Scale = DiagramMinScale,
                                 bool ShowWaiting = false);

// Width 5 × T × scale + 150 (not bound to 16 bits), height 60 per row plus 60.
QSize DiagramSize(const TDecisionSystem& System, const TDiagramOptions& Options);

// One row of the diagram: a processor (kind 0) or a bus (kind 1). It reads the device's time line where
// it lies, so building a row costs nothing whatever the length of the run.
class TInfoLine {
  public:
    TInfoLine(const TDecisionSystem& System, int Number, int Row, uint8_t Kind);

    void DrawCaption(QPainter& Canvas) const;
    // Axis, ticks and boxes; only what can reach into Exposed is drawn. Width is the diagram's width.
    void DrawTimeLine(QPainter& Canvas, const TDiagramOptions& Options, int Width,
                      const QRect& Exposed) const;

    int Top = 0;
    std::span<const TTimeSlot> TimeLine;
    uint8_t Kind = InfoLineCPU;
    QString Caption;
    uint8_t Number = 0;
};

// Draws the part of the diagram that lies in Exposed (diagram coordinates, origin top-left), clipped to
// it, pixel for pixel as drawing the whole diagram would leave it there.
void DrawTimeDiagram(QPainter& Canvas, const TDecisionSystem& System, const TDiagramOptions& Options,
                     const QRect& Exposed);

// The task name of every task slot (entry t - 1 for slot t): slot Priorities[p] holds list position p.
QStringList SlotTaskNames(const QStringList& TaskFiles, int TaskCount, const TTaskPriorities& Priorities);

class TTimeDiagramForm : public QDialog {
    Q_OBJECT
  public:
    explicit TTimeDiagramForm(QWidget* parent = nullptr);
    ~TTimeDiagramForm() override;

    // The run shown; nullptr (the default) means CurrentSystem.
    void SetSystem(const TDecisionSystem* System) { FSystem = System; }
    const TDecisionSystem* System() const;

    // Before the system is built: the status bar's configuration and the legend data.
    void PublishConfiguration(int CPUCount, int BusCount, const QString& TasksText,
                              const QStringList& SlotNames);
    // After the main pass: averages, the three tables, the task set times and the charts.
    void PublishResults(const TDecisionSystem& System, const QStringList& SlotNames);

    // The diagram as the controls set it, for the run shown.
    TDiagramOptions Options() const;
    // Paints Exposed of the paint box.
    void PaintBox1Paint(QPainter& Canvas, const QRect& Exposed);

    // Legend data of the run shown.
    uint8_t RunCPUCount = 0;
    uint8_t RunBusCount = 0;
    uint8_t LegendCount = 0;
    std::array<QString, MaxTasks + 1> LegendNames; // entry k names the task drawn in colour k
    int DiagramWidth = 0;

    QAction* SmallAction;
    QAction* LargeAction;
    QCheckBox* CheckBox1; // "Ожидание"
    QCheckBox* CheckBox2; // "Информация"
    QToolButton* SpeedButton1;
    QSlider* TrackBar1;
    QToolButton* SpeedButton2;
    std::array<QLabel*, MaxTasks + 1> LegendLabels{};   // Label2..Label9 at 1..8
    std::array<QFrame*, MaxTasks + 1> LegendSwatches{}; // Panel1, Panel2, Panel5..Panel10 at 1..8
    QScrollArea* ScrollBox1;
    QScrollArea* ScrollBox2;
    QWidget* PaintBox1;
    QSplitter* Splitter1;
    QFrame* Panel4;
    QTabWidget* PageControl1;
    QWidget* TabSheet1;
    QWidget* TabSheet2;
    QWidget* TabSheet3;
    QTableWidget* StringGrid1;
    QTableWidget* StringGrid2;
    QTableWidget* StringGrid3;
    QLabel* Label13;
    QLabel* Label15;
    QLabel* Label18;
    QLabel* Label21;
    QLabel* Label23;
    QLabel* Label25; // speedup
    QLabel* Label27; // efficiency
    QSplitter* Splitter2;
    QChartView* Chart1;
    QChartView* Chart2;
    QChartView* Chart3;
    QBarSet* Series1;
    QBarSet* Series2;
    QBarSet* Series3;
    QBarSet* Series4;
    QStatusBar* StatusBar1;
    std::array<QLabel*, 4> StatusPanels{}; // panels 1..4 at 0..3

    // "Сохранить изображение…" of the whole diagram: its tool button and the diagram's context menu.
    QAction* SavePictureAction;
    QToolButton* SavePictureToolButton;
    // The context menus of StringGrid1..3 ("Сохранить таблицу…") and Chart1..3 ("Сохранить изображение…").
    std::array<QAction*, 3> SaveGridActions{};
    std::array<QAction*, 3> SaveChartActions{};
    // Where pictures and tables go; the save dialogs when not set (tests set them).
    std::function<QString()> ChoosePictureFile;
    std::function<QString()> ChooseTableFile;

  public slots:
    void FormActivate();
    void DrawInfo();
    void TrackBar1Change(int Position);
    void LargeActionExecute();
    void SmallActionExecute();
    void CheckBox1Click();
    void CheckBox2Click();
    // The whole diagram at the current scale and options, as PNG, SVG or PDF.
    void SavePictureActionExecute();
    // Chart k (1..3) as it is shown; StringGrid k (1..3) as CSV.
    void SaveChartPicture(int k);
    void SaveGridTable(int k);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QWidget* BuildRightColumn();
    QWidget* BuildLoadsPage();
    QWidget* BuildNodesPage();
    QWidget* BuildTimesPage();
    void BuildSaveCommands();
    QString ChoosePicture(const QString& SuggestedName);

    const TDecisionSystem* FSystem = nullptr;
    QBarCategoryAxis* Chart1Labels;
    QBarCategoryAxis* Chart2Labels;
    QBarCategoryAxis* Chart3Labels;
    QValueAxis* Chart3Values;
};
