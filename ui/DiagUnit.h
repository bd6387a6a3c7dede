// The summary diagram TDiagForm: solution times on 1..10 processors and 1..5 buses as a 3D bar chart.
#pragma once

#include "CsvTable.h"
#include "Sweep.h"
#include "TaskSet.h"

#include <QDialog>
#include <QList>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class QCheckBox;
class QColor;
class QCustom3DLabel;
class QLabel;
class QAction;
class QPushButton;
class QTableWidget;
class QToolButton;
class TFlashForm;
class TSeriesLegend;

class Q3DBars;
class QBar3DSeries;

// Bar colour and legend colour of the series of i processors (1..10); they differ only for 6.
QColor BarColor(int Cpus);
QColor SeriesColor(int Cpus);
// The series title of i processors: "1CPU" .. "10CPU".
QString SeriesTitle(int Cpus);

// The 10 × 5 times as a table: a header of the bus counts, then one row per processor count.
std::vector<mvs::TCsvRow> SummaryRows(const mvs::TSweepResult& Result);

// Whether an OpenGL context can be made here; Why says what failed when not.
bool OpenGLAvailable(QString* Why = nullptr);

class TDiagForm : public QDialog {
    Q_OBJECT
  public:
    explicit TDiagForm(QWidget* parent = nullptr);

    // What the summary diagram command hands over before showing the window: the tasks in use as listed
    // (read again when the sweep starts), the strategy and the texts of the bottom strip.
    void SetTaskSet(const mvs::TTaskSet& Listed);
    void SetStrategy(uint8_t Strategy);
    void SetTaskText(const QString& Text);
    void SetStrategyText(const QString& Text);
    // The waiting window hidden when the sweep ends; not owned, may be null.
    void SetFlashForm(TFlashForm* Flash) { FFlashForm = Flash; }

    // The sweep with the current task set, shown in the chart and the three result labels.
    void FormActivate();
    // "Значения": the value marks shown or hidden.
    void valuesToggled(bool Checked);

    // True when the 3D chart is shown; otherwise chartTable with chartMessage saying why.
    bool ChartAvailable() const { return bars != nullptr; }
    // The times shown, by processors (1..10) and buses (1..5); 0 where the last sweep did not get to.
    const mvs::TSweepResult& Shown() const { return FShown; }
    // The bar count of the series of i processors.
    int PointCount(int Cpus) const;
    // The chart row of the series of i processors: 10 processors in front, the tall bars of 1 at the back.
    static int RowOf(int Cpus) { return mvs::SweepMaxCPUs - Cpus; }

    QPushButton* closeButton;
    QCheckBox* valuesCheckBox;
    // The fastest configuration: its processors, buses and time.
    QLabel* bestCpusLabel;
    QLabel* bestBusesLabel;
    QLabel* bestTimeLabel;
    QLabel* taskSetLabel;
    QLabel* strategyLabel;
    // The 3D chart's container, or the table in its place.
    QWidget* chartWidget;
    TSeriesLegend* legend;

    // The 3D chart; null where OpenGL is missing.
    Q3DBars* bars = nullptr;
    // The series of i processors at i (1..10).
    std::array<QBar3DSeries*, mvs::SweepMaxCPUs + 1> barSeries{};
    // The value marks of the bars, [processors][buses], visible while "Значения" is checked; the table
    // stands in for them without OpenGL, its cells showing the times only while it is checked.
    std::array<std::array<QCustom3DLabel*, mvs::SweepMaxBuses + 1>, mvs::SweepMaxCPUs + 1> marks{};

    QTableWidget* chartTable = nullptr;
    QLabel* chartMessage = nullptr;
    // The chart area: the gradient ground, the chart (or its table) and the legend.
    QWidget* chartPanel;

    // "Сохранить изображение…" (the chart area as shown) and "Сохранить таблицу…" (the times as CSV):
    // tool buttons in the bottom strip and the chart area's context menu.
    QAction* savePictureAction;
    QAction* saveTableAction;
    QToolButton* savePictureButton;
    QToolButton* saveTableButton;
    // Where the picture and the table go; the save dialogs when not set (tests set them).
    std::function<QString()> ChoosePictureFile;
    std::function<QString()> ChooseTableFile;

    // The chart area as shown; the 3D chart drawn by OpenGL into it.
    QImage ChartPicture() const;
    void savePicture();
    void saveTable();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QWidget* BuildTopStrip();
    QWidget* BuildBottomStrip();
    QWidget* BuildChart(QWidget* Parent);
    QWidget* BuildTable(QWidget* Parent, const QString& Why);
    void ClearChart();
    // The bar and the mark of one configuration the sweep has just modelled.
    void AddPoint(int Cpus, int Buses, const mvs::TSweepResult& Found);
    void ShowMarks(bool Visible);

    mvs::TTaskSet FListedTasks;
    uint8_t FStrategy = 0;
    TFlashForm* FFlashForm = nullptr;
    mvs::TSweepResult FShown;
};

// The legend beside the chart: one colour box and title per series.
class TSeriesLegend : public QWidget {
    Q_OBJECT
  public:
    explicit TSeriesLegend(QWidget* parent = nullptr);
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
};
