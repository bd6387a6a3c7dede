// The summary diagram SummaryWindow: solution times on 1..10 processors and 1..5 buses as a 3D bar chart.
#pragma once

#include "CsvTable.h"
#include "PictureExport.h"
#include "Sweep.h"
#include "TaskSet.h"

#include <QDialog>
#include <QImage>
#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QColor;
class QCustom3DLabel;
class QLabel;
class QAction;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTableView;
class SummaryTableModel;
class QToolButton;
class ChartView;
class WaitingWindow;
class SeriesLegend;
class BackgroundRun;
class WaitingPicture;

class Q3DBars;
class QBar3DSeries;

// Bar colour and legend colour of the series of i processors (1..10); they differ only for 6.
QColor BarColor(int Cpus);
QColor SeriesColor(int Cpus);
// The paler colour of the bars with more buses than processors, made from the series' colour.
QColor ExtraBusColor(int Cpus);
// The series title of i processors: "1CPU" .. "10CPU".
QString SeriesTitle(int Cpus);
// Whether a configuration has more buses than processors (the sweep models it all the same).
inline bool HasExtraBuses(int Cpus, int Buses) {
    return Buses > Cpus;
}

// The 10 × 5 times as a table: a header of the bus counts, then one row per processor count.
std::vector<mvs::TCsvRow> SummaryRows(const mvs::TSweepResult& Result);

// Whether the 3D chart can be made here; Why says what failed when not. It is not made on the platforms
// that show no windows (offscreen, minimal), where the chart's own start-up fails even when an OpenGL
// context can be made; elsewhere a context must be made current on an offscreen surface.
bool OpenGLAvailable(QString* Why = nullptr);

class SummaryWindow : public QDialog {
    Q_OBJECT
  public:
    explicit SummaryWindow(QWidget* parent = nullptr);
    // Stops a sweep still running and waits until its threads have let go.
    ~SummaryWindow() override;

    // The tasks in use as listed (read again when the sweep starts) and the strategy; the bottom strip names
    // both.
    void SetTaskSet(const mvs::TTaskSet& Listed);
    void SetStrategy(uint8_t Strategy);
    // The waiting window, hidden once this window shows its own waiting picture; not owned, may be null.
    void SetWaitingWindow(WaitingWindow* Flash) { FWaitingWindow = Flash; }

    // Whether a sweep runs; every showing starts one.
    bool Sweeping() const;
    // Waits until every sweep started here, stopped ones too, has let its threads go.
    void WaitForWorkers();

    // The 3D chart or the table in its place: made when the window is first shown.
    void setVisible(bool Visible) override;
    // True when the 3D chart is shown; otherwise chartTable with chartMessage saying why. False until the
    // window is first shown.
    bool ChartAvailable() const { return bars != nullptr; }
    // The times shown, by processors (1..10) and buses (1..5); 0 where the last sweep did not get to.
    const mvs::TSweepResult& Shown() const { return FShown; }
    // The bar count of i processors, in both their series.
    int PointCount(int Cpus) const;
    // The series that holds the bar of a configuration: barSeries, or extraBusSeries with more buses
    // than processors.
    QBar3DSeries* SeriesOf(int Cpus, int Buses) const;
    // The height of a configuration's bar; -1 when it has none.
    float BarValue(int Cpus, int Buses) const;
    // The chart row of the series of i processors: 10 processors in front, the tall bars of 1 at the back.
    static int RowOf(int Cpus) { return mvs::SweepMaxCPUs - Cpus; }
    // The processor count whose row of value marks is shown (see ShowMarksOf).
    int MarkedCpus() const { return FMarkedCpus; }
    // Shows the value marks of the row of Cpus processors only (while "Значения" is checked).
    void ShowMarksOf(int Cpus);

    // The parts of the 3D chart: the chart, null where it cannot be made; the series of i processors with at
    // most as many buses (1..10) and with more (1..4); the value mark of a configuration, null until swept.
    Q3DBars* Bars() const { return bars; }
    QBar3DSeries* BarSeries(int Cpus) const { return barSeries[static_cast<size_t>(Cpus)]; }
    QBar3DSeries* ExtraBusSeries(int Cpus) const { return extraBusSeries[static_cast<size_t>(Cpus)]; }
    QCustom3DLabel* Mark(int Cpus, int Buses) const {
        return marks[static_cast<size_t>(Cpus)][static_cast<size_t>(Buses)];
    }

    // Where the picture and the table go; the save dialogs when not set (tests set them).
    std::function<TPictureChoice()> ChoosePictureFile;
    std::function<QString()> ChooseTableFile;

    // The size of the saved picture: the chart area as shown and below it a caption naming the task set, the
    // strategy and the fastest configuration.
    QSize PictureSize() const;
    // The caption's lines as the picture shows them.
    QStringList CaptionLines() const;

  signals:
    // A sweep has ended and the window shows it, or its message has been answered; not sent for a sweep
    // stopped by closing the window.
    void sweepFinished();

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    // "Значения": the value marks shown or hidden.
    void valuesToggled(bool Checked);
    void PaintPicture(QPainter& Canvas, mvs::TPictureStyle Style = mvs::TPictureStyle::Screen) const;
    void savePicture();
    void saveTable();
    QWidget* BuildTopStrip();
    QWidget* BuildBottomStrip();
    void BuildChartArea();
    QWidget* BuildChart(QWidget* Parent);
    QWidget* BuildTable(QWidget* Parent, const QString& Why);
    void ClearChart();
    // The bar and the mark of one configuration of a sweep.
    void AddPoint(int Cpus, int Buses, const mvs::TSweepResult& Found);
    void ShowMarks(bool Visible);
    // Starts the sweep with the current task set on other threads; the chart and the three result labels
    // show it when it ends (sweepFinished).
    void StartSweep();
    // Every time, or on a failure those of the configurations before the failing one and its message.
    void sweepEnded(const mvs::TSweepResult& Found, const QString& Failure);
    void StopSweep();
    void SetSweeping(bool Sweeping);

    QPushButton* closeButton;
    QCheckBox* valuesCheckBox;
    // The fastest configuration: its processors, buses and time; or, above them, that there is none.
    QLabel* bestText;
    QLabel* bestCpusLabel;
    QLabel* bestBusesLabel;
    QLabel* bestTimeLabel;
    QLabel* taskSetLabel;
    QLabel* strategyLabel;
    // The 3D chart, or the table in its place; null until the window is first shown.
    QWidget* chartWidget = nullptr;
    SeriesLegend* legend;
    // While the sweep runs the chart's place shows the waiting picture and how many of the 50
    // configurations are done.
    QStackedWidget* chartStack;
    QWidget* waitingPage;
    WaitingPicture* waitingPicture;
    QProgressBar* progressBar;

    // The 3D chart; null where it cannot be made. It draws into chartView, which shows it over the
    // chart area's gradient.
    Q3DBars* bars = nullptr;
    ChartView* chartView = nullptr;
    // The series of i processors at i (1..10): the bars with at most as many buses as processors.
    std::array<QBar3DSeries*, mvs::SweepMaxCPUs + 1> barSeries{};
    // The bars of i processors with more buses than that, at i (1..4), in the paler colour.
    std::array<QBar3DSeries*, mvs::SweepMaxBuses> extraBusSeries{};
    // The value marks of the bars, [processors][buses], shown for one row while "Значения" is checked;
    // the table stands in for them without OpenGL, its cells showing the times only while it is checked.
    std::array<std::array<QCustom3DLabel*, mvs::SweepMaxBuses + 1>, mvs::SweepMaxCPUs + 1> marks{};

    QTableView* chartTable = nullptr;
    QLabel* chartMessage = nullptr;
    // The chart area: the gradient ground, the chart (or its table) and the legend.
    QWidget* chartPanel;

    // "Сохранить изображение…" (the chart area as shown, with a caption) and "Сохранить таблицу…" (the
    // times as CSV): tool buttons in the bottom strip and the chart area's context menu.
    QAction* savePictureAction;
    QAction* saveTableAction;
    QToolButton* savePictureButton;
    QToolButton* saveTableButton;
    mvs::TTaskSet FListedTasks;
    uint8_t FStrategy = 0;
    WaitingWindow* FWaitingWindow = nullptr;
    mvs::TSweepResult FShown;
    int FMarkedCpus = 0;
    BackgroundRun* FBackground;
    // The times shown, read by chartTable and by the saved table.
    SummaryTableModel* FTimes;
};

// The legend beside the chart: one colour box and title per series, and the paler colour of the bars with
// more buses than processors.
class SeriesLegend : public QWidget {
    Q_OBJECT
  public:
    explicit SeriesLegend(QWidget* parent = nullptr);
    QSize sizeHint() const override;
    // The note under the series: "Светлее — шин больше, чем процессоров".
    static QString ExtraBusNote();

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// Shows the 3D chart over its parent's ground: the chart draws itself into an image (its own window is
// never shown), the colour of its empty surroundings is keyed out, and the mouse is handed to it, so the
// camera turns with the right button, the wheel zooms and a click picks a bar as in the chart's own window.
class ChartView : public QWidget {
    Q_OBJECT
  public:
    // Takes Graph over.
    ChartView(Q3DBars* Graph, QWidget* parent = nullptr);
    ~ChartView() override;
    // Draws the chart again soon; the window calls this after changing what it shows.
    void Refresh();
    // The chart as last drawn, its surroundings transparent.
    const QImage& Picture() const { return FPicture; }
    // Draws now.
    void RenderNow();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    void Forward(QMouseEvent* event);

    std::unique_ptr<Q3DBars> FGraph;
    QImage FPicture;
    bool FPending = false;
};
