// The strategy comparison ComparisonWindow: the four strategies side by side on one configuration and their
// curves over 1..20 processors, beside the ideal speedup and the critical path's bound.
#pragma once

#include "Comparison.h"
#include "PictureExport.h"
#include "TableModel.h"
#include "TaskSet.h"

#include <QDialog>
#include <QIcon>
#include <QList>
#include <QString>

#include <array>
#include <functional>

class QAction;
class BackgroundRun;
class QButtonGroup;
class QChart;
class QChartView;
class QComboBox;
class QLabel;
class QLineSeries;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableView;
class StrategyTableModel;
class QToolButton;
class QValueAxis;

// The icon of the comparison command: a curve per strategy.
QIcon CompareIcon();

class ComparisonWindow : public QDialog {
    Q_OBJECT
  public:
    // The three curves, in the order of their buttons.
    enum TView { TimeView, SpeedupView, EfficiencyView };
    static constexpr int ViewCount = 3;
    // The columns of the strategies' table.
    enum TColumn {
        StrategyColumn,
        TimeColumn,
        CpuLoadColumn,
        BusLoadColumn,
        SpeedupColumn,
        EfficiencyColumn,
        BestColumn,
        ColumnCount
    };

    explicit ComparisonWindow(QWidget* parent = nullptr);
    ~ComparisonWindow() override;

    // The tasks in use as listed (read again when the comparison starts); their names show in the window.
    void SetTaskSet(const mvs::TTaskSet& Listed);
    // The main window's processors and buses, which the spin boxes start from.
    void SetConfiguration(int Cpus, int Buses);

    // Starts the comparison on the spin boxes' configuration, on every core but one; a comparison under way
    // is stopped and what it still sends dropped. The window answers meanwhile. Every showing starts one.
    void compare();
    // Shows another curve of the comparison shown.
    void setView(int View);

    // Whether a comparison runs.
    bool Running() const;
    // The last comparison that finished and is shown; HasResult() false while none is.
    bool HasResult() const { return FHasResult; }
    const mvs::TComparisonResult& Shown() const { return FResult; }
    // The curve shown (a TView) and the buses the curves are modelled on, as chosen.
    int View() const { return FView; }
    mvs::TBusCurve BusCurve() const;

    // What hovering the chart over Cpus processors shows: the buses there, each strategy's figure of the
    // view or "нет" with the reason its run failed, and the references of the view.
    QString ColumnToolTip(int Cpus) const;
    // The chart's lines of strategy s: one series per run of modelled points (a gap splits the line), and
    // at least one, empty where nothing was modelled, so the legend names every strategy.
    const QList<QLineSeries*>& StrategyLines(int Strategy) const {
        return FStrategyLines[static_cast<size_t>(Strategy)];
    }
    // The reference lines of the view; null where the view has none.
    QLineSeries* IdealLine() const { return FIdealLine; }
    QLineSeries* BoundLine() const { return FBoundLine; }
    // The processor counts under the gap bands of the view.
    const QList<int>& GapCpus() const { return FGapCpus; }

    // The chart as drawn and its processor axis.
    QChart* Chart() const { return chart; }
    QValueAxis* CpuAxis() const { return cpuAxis; }

    // Where the picture and the table go; the save dialogs when not set (tests set them).
    std::function<TPictureChoice()> ChoosePictureFile;
    std::function<QString()> ChooseTableFile;
    // Called on the comparison's thread after each modelled run, before the window hears of it (tests hold
    // the work there).
    std::function<void(int Done)> OnWorkerProgress;

  signals:
    // A comparison has finished or failed, and the window shows what it left; not sent for a stopped one.
    void comparisonFinished();

  public slots:
    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // "Сохранить изображение…" (the chart as shown, as vectors into SVG and PDF) and "Сохранить таблицу…"
    // (the comparison's CSV table), enabled while a comparison is shown.
    void savePicture();
    void saveTable();
    QWidget* BuildTopStrip();
    QWidget* BuildSummary();
    QWidget* BuildViewStrip();
    QWidget* BuildBottomStrip();
    void BuildChart();
    void BuildTable();
    void parametersChanged();
    void comparisonEnded(const mvs::TComparisonResult& Result, const QString& Failure);
    void ClearResult();
    void ShowResult();
    // The rows of the strategies' table: their names, and the figures of the comparison shown.
    std::vector<TableModel::Row> StrategyRows() const;
    void DrawChart();
    void SetRunning(bool Running);

    QSpinBox* cpuSpinBox;
    QSpinBox* busSpinBox;
    QComboBox* busCurveComboBox;
    QPushButton* compareButton;
    QPushButton* closeButton;
    QTableView* strategyTable;
    QLabel* bestStrategyLabel;
    QLabel* bestTimeLabel;
    QLabel* oneProcessorTimeLabel;
    QLabel* unlimitedTimeLabel;
    QLabel* speedupBoundLabel;
    QLabel* taskSetLabel;
    QButtonGroup* viewGroup;
    std::array<QRadioButton*, ViewCount> viewButtons{};
    QChartView* chartView;
    QChart* chart;
    QValueAxis* cpuAxis;
    QValueAxis* valueAxis;
    QProgressBar* progressBar;

    // "Сохранить изображение…" (the chart as shown, as vectors into SVG and PDF) and "Сохранить таблицу…"
    // (the comparison's CSV table): tool buttons beside the view switch and the context menus of the chart
    // and the table; enabled while a comparison is shown.
    QAction* savePictureAction;
    QAction* saveTableAction;
    QToolButton* savePictureButton;
    QToolButton* saveTableButton;
    mvs::TTaskSet FListedTasks;
    mvs::TComparisonResult FResult;
    bool FHasResult = false;
    int FView = TimeView;
    BackgroundRun* FBackground;
    StrategyTableModel* FStrategyRows;
    std::array<QList<QLineSeries*>, mvs::StrategyCount> FStrategyLines;
    QLineSeries* FIdealLine = nullptr;
    QLineSeries* FBoundLine = nullptr;
    QList<int> FGapCpus;
};
