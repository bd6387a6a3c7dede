// The strategy comparison: the four strategies side by side and their curves, modelled on every core while
// the window answers.
#include "ComparisonWindow.h"
#include "HelpWindow.h"
#include "Translation.h"

#include "BackgroundRun.h"
#include "ComparisonCsv.h"
#include "ElidedLabel.h"
#include "PictureExport.h"
#include "PrintChartLook.h"
#include "RunConfiguration.h"
#include "TableModel.h"
#include "TeachingFigures.h"
#include "Texts.h"
#include "ValueLabel.h"

#include <QAction>
#include <QAreaSeries>
#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>

using namespace mvs;

namespace {

// Models the strategies on a background job, both for the chosen configuration and along a curve
// of processor counts, and shows them as a table, a summary and a chart. compare() clears the old
// result, copies the parameters and starts the job; comparisonEnded() puts the outcome in FResult
// and sets FHasResult. The table, the chart, the tool tips and the saved files draw on these two,
// so they have to change together. Choosing another view redraws from the stored result, while
// changing a parameter in the visible window models again.
const char* const Caption = QT_TRANSLATE_NOOP("ComparisonWindow", "Сравнение стратегий");
const char* const GapText = QT_TRANSLATE_NOOP("ComparisonWindow", "нет");
const char* const IdealText = QT_TRANSLATE_NOOP("ComparisonWindow", "Идеальное ускорение");
const char* const BoundText = QT_TRANSLATE_NOOP("ComparisonWindow", "Граница критического пути");
const char* const GapBandText = QT_TRANSLATE_NOOP("ComparisonWindow", "Не смоделировано");
const char* const BestHint = QT_TRANSLATE_NOOP("ComparisonWindow", "Наименьшее общее время решения");
const char* const ChartHint = QT_TRANSLATE_NOOP(
    "ComparisonWindow",
    "Кривые стратегий по числу процессоров; наведите указатель на число процессоров, чтобы увидеть значения");
const char* const TableHint = QT_TRANSLATE_NOOP("ComparisonWindow", "Стратегии на заданной конфигурации");

// The buttons of the curves, the value axis' titles and formats, by ComparisonWindow::TView.
const char* const ViewTexts[ComparisonWindow::ViewCount] = {
    QT_TRANSLATE_NOOP("ComparisonWindow", "Время решения"),
    QT_TRANSLATE_NOOP("ComparisonWindow", "Ускорение"),
    QT_TRANSLATE_NOOP("ComparisonWindow", "Эффективность")};
const char* const ViewLabelFormats[ComparisonWindow::ViewCount] = {"%d", "%.1f", "%.2f"};

// The items of the curve's buses, in the order of TBusCurve.
const char* const BusCurveTexts[2] = {
    QT_TRANSLATE_NOOP("ComparisonWindow", "как задано (не больше числа процессоров)"),
    QT_TRANSLATE_NOOP("ComparisonWindow", "по числу процессоров")};

// The strategies' colours, told apart also by those who tell red from green badly. Each line is narrower
// than the one before, so lines that coincide still show every colour.
const QColor StrategyColors[StrategyCount] = {QColor(0, 114, 178), QColor(213, 94, 0), QColor(0, 158, 115),
                                              QColor(204, 121, 167)};
const qreal StrategyWidths[StrategyCount] = {5.5, 4, 2.5, 1.2};
// The markers shrink in the same order as the lines. Where points coincide, the smaller marker
// drawn later leaves a ring of the larger ones below it.
const qreal StrategyMarkers[StrategyCount] = {11, 8.5, 6, 3.5};
const QColor IdealColor(0, 0, 0);
const QColor BoundColor(160, 0, 0);
const QColor GapBandColor(128, 128, 128, 64);
const QColor BestRowColor(255, 250, 205);

constexpr int InitialLeft = 200;
constexpr int InitialTop = 90;
constexpr int InitialWidth = 960;
constexpr int InitialHeight = 720;
constexpr int MinimumWidth = 760;
constexpr int MinimumHeight = 600;

// Strategy counts from 0 but Cpus from 1: the point for p processors is at index p - 1. Neither is
// checked here, so callers keep Cpus within 1..ComparisonMaxCPUs.
const TComparisonPoint& CurvePoint(const TComparisonResult& Result, int Strategy, int Cpus) {
    return Result.Curves[static_cast<size_t>(Strategy)][static_cast<size_t>(Cpus - 1)];
}

// The point's figure that the view draws; none for a gap and for a run without figures.
std::optional<double> ViewValue(int View, const TComparisonPoint& Point) {
    // An absent time has to stay absent and not turn into 0: DrawChart breaks the curve at a
    // missing value, but would draw a zero as a point.
    if (View == ComparisonWindow::TimeView)
        return Point.TotalTime ? std::optional<double>(*Point.TotalTime) : std::nullopt;
    return View == ComparisonWindow::SpeedupView ? Point.Speedup : Point.Efficiency;
}

QString ViewValueText(int View, const TComparisonPoint& Point) {
    // The gap is tested first because the time is dereferenced below; a point that is not a gap
    // must have its TotalTime.
    if (Point.Gap())
        return ComparisonWindow::tr(GapText);
    if (View == ComparisonWindow::TimeView)
        return QString::number(*Point.TotalTime) + ModelText(TimeUnit);
    return QString::fromStdString(FormatFigure(ViewValue(View, Point)));
}

// Each arg() fills the lowest marker still left, so the calls follow the order of the numbers. The
// reason goes in last, so a percent marker inside its text is not taken for a place to fill.
QString GapHint(const TComparisonPoint& Point) {
    return QString(ComparisonWindow::tr("%1 (процессоров %2 , шин %3) : %4"))
        .arg(ComparisonWindow::tr(GapBandText))
        .arg(Point.Cpus)
        .arg(Point.Buses)
        .arg(ModelText(Point.Reason));
}

// The top of a value axis from 0 over Top and its tick count: steps of 1, 2 or 5 times a power of ten, at
// most eight of them; whole steps where the values are whole.
std::pair<double, int> NiceAxis(double Top, bool Whole) {
    // The logarithm below needs a positive number; a chart whose figures are all 0 gets an axis up
    // to 1.
    if (Top <= 0)
        Top = 1;
    // The first step is the power of ten at or below a fifth of Top, so Top holds from 5 to just
    // under 50 of them and one of the factors always fits. For Top 43.2 the step starts at 1;
    // factors 1, 2 and 5 would need 43.2, 21.6 and 8.64 steps, so 10 is taken. The axis then ends
    // at 50 with 6 ticks.
    double step = std::pow(10.0, std::floor(std::log10(Top / 5)));
    for (const double factor : {1.0, 2.0, 5.0, 10.0})
        if (Top / (step * factor) <= 8) {
            step *= factor;
            break;
        }
    // The time axis prints its labels with %d, so steps below 1 would repeat the same number. For
    // Top 1 the step 0.2 rounds to 0 and is raised to 1, which gives an axis from 0 to 1 with 2
    // ticks.
    if (Whole)
        step = std::max(1.0, std::round(step));
    // The small subtraction absorbs rounding: a quotient a hair above a whole number must not add
    // an empty step. There is one tick more than there are steps, as both ends carry one.
    const int steps = std::max(1, static_cast<int>(std::ceil(Top / step - 1e-9)));
    return {steps * step, steps + 1};
}

// The line is returned without an owner. The chart takes it over in addSeries, so each line made
// here has to be added to the chart or given a parent.
QLineSeries* MakeLine(const QString& Name, const QPen& Pen) {
    auto* line = new QLineSeries;
    line->setName(Name);
    line->setPen(Pen);
    return line;
}

QPen DashedPen(const QColor& Color, Qt::PenStyle Style) {
    QPen pen(Color);
    pen.setWidthF(1.5);
    pen.setStyle(Style);
    return pen;
}

// How the cells of a column stand: the names at the left, the mark in the middle, figures at the right.
Qt::Alignment ColumnAlignment(int Column) {
    return Column == ComparisonWindow::StrategyColumn ? Qt::AlignLeft | Qt::AlignVCenter
           : Column == ComparisonWindow::BestColumn   ? Qt::AlignCenter
                                                      : Qt::AlignRight | Qt::AlignVCenter;
}

} // namespace

// The strategies' table: a row per strategy, its name beside the colour of its line on the chart.
class StrategyTableModel : public TableModel {
  public:
    using TableModel::TableModel;
    // Shows Rows in the cells in place, so that the view keeps how it sized its columns.
    void ShowRows(const std::vector<Row>& Rows) {
        // Goes through SetCell, which reports each cell as changed instead of resetting the model.
        // SetCell ignores cells outside the grid, so Rows must have the shape that BuildTable gave
        // to SetRows; no row can be added this way.
        for (int s = 0; s < static_cast<int>(Rows.size()); ++s)
            for (int c = 0; c < static_cast<int>(Rows[static_cast<size_t>(s)].size()); ++c)
                SetCell(s, c, Rows[static_cast<size_t>(s)][static_cast<size_t>(c)]);
    }
    QVariant data(const QModelIndex& Index, int Role) const override {
        if (Role == Qt::DecorationRole && Index.isValid() &&
            Index.column() == ComparisonWindow::StrategyColumn) {
            QPixmap swatch(12, 12);
            // The row number serves as the strategy number, so the rows have to stay in strategy
            // order and must not outnumber the colours.
            swatch.fill(StrategyColors[Index.row()]);
            return QIcon(swatch);
        }
        return TableModel::data(Index, Role);
    }
};

// Paints the window's icon in code: two axes and three curves in the first three strategy colours.
// As y grows downwards, the falling y values make the curves climb.
QIcon CompareIcon() {
    QPixmap picture(24, 24);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(64, 64, 64), 1.5));
    painter.drawPolyline(QPolygonF({QPointF(3, 2), QPointF(3, 21), QPointF(22, 21)}));
    const QPolygonF curves[3] = {
        QPolygonF({QPointF(5, 18), QPointF(10, 11), QPointF(15, 7), QPointF(21, 4)}),
        QPolygonF({QPointF(5, 18), QPointF(10, 14), QPointF(15, 12), QPointF(21, 11)}),
        QPolygonF({QPointF(5, 18), QPointF(10, 17), QPointF(15, 16), QPointF(21, 16)}),
    };
    for (int s = 0; s < 3; ++s) {
        painter.setPen(QPen(StrategyColors[s], 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(curves[s]);
    }
    return QIcon(picture);
}

ComparisonWindow::ComparisonWindow(QWidget* parent) : QDialog(parent) {
    setObjectName("comparisonWindow");
    InstallHelp(this, "window-comparison");
    setWindowTitle(ComparisonWindow::tr(Caption));
    setWindowIcon(CompareIcon());
    setGeometry(InitialLeft, InitialTop, InitialWidth, InitialHeight);
    setMinimumSize(MinimumWidth, MinimumHeight);

    // The actions are made before the strips, because BuildViewStrip hands them to its save
    // buttons and the context menus below take them as well.
    savePictureAction = MakeSaveAction(this, SavePictureText, QStringLiteral("savePictureAction"));
    saveTableAction = MakeSaveAction(this, SaveTableText, QStringLiteral("saveTableAction"));
    connect(savePictureAction, &QAction::triggered, this, &ComparisonWindow::savePicture);
    connect(saveTableAction, &QAction::triggered, this, &ComparisonWindow::saveTable);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(BuildTopStrip());
    auto* results = new QWidget(this);
    results->setObjectName("resultsPanel");
    auto* resultColumn = new QVBoxLayout(results);
    resultColumn->setContentsMargins(6, 6, 6, 6);
    BuildTable();
    resultColumn->addWidget(strategyTable);
    resultColumn->addWidget(BuildSummary());
    resultColumn->addWidget(BuildViewStrip());
    BuildChart();
    resultColumn->addWidget(chartView, 1);
    progressBar = new QProgressBar(results);
    progressBar->setObjectName("progressBar");
    // compare() passes the number of finished runs on unscaled, so the bar's maximum has to be the
    // number of runs in a whole comparison.
    progressBar->setRange(0, ComparisonRunCount);
    progressBar->setAccessibleName(tr("Ход сравнения"));
    progressBar->setFormat(tr("Моделирование : %v из %m"));
    // Its room stays when it hides, so the chart keeps its size from one comparison to the next.
    QSizePolicy keepRoom = progressBar->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    progressBar->setSizePolicy(keepRoom);
    resultColumn->addWidget(progressBar);
    column->addWidget(results, 1);
    column->addWidget(BuildBottomStrip());

    AddToContextMenu(chartView, savePictureAction);
    chartView->addAction(saveTableAction);
    AddToContextMenu(strategyTable, saveTableAction);

    FBackground = new BackgroundRun(this);
    connect(FBackground, &BackgroundRun::progressed, progressBar, &QProgressBar::setValue);

    progressBar->hide();
    // Comes last because it writes to the table, the value labels, the save actions and the chart,
    // and reads the boxes of the top strip. Any of them still unbuilt would be a bad pointer here.
    ClearResult();
}

// The service stops its comparison and waits for it.
ComparisonWindow::~ComparisonWindow() = default;

bool ComparisonWindow::Running() const {
    return FBackground->Running();
}

QWidget* ComparisonWindow::BuildTopStrip() {
    auto* strip = new QFrame(this);
    strip->setObjectName("topStrip");
    strip->setFrameShape(QFrame::Panel);
    strip->setFrameShadow(QFrame::Raised);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(8, 6, 8, 6);

    const auto addCaption = [&](const QString& Text, QWidget* Buddy) {
        auto* caption = new QLabel(Text, strip);
        caption->setBuddy(Buddy);
        row->addWidget(caption);
        row->addWidget(Buddy);
        row->addSpacing(12);
    };
    cpuSpinBox = new QSpinBox(strip);
    cpuSpinBox->setObjectName("cpuSpinBox");
    cpuSpinBox->setRange(1, ComparisonMaxCPUs);
    cpuSpinBox->setToolTip(tr("Количество процессоров"));
    cpuSpinBox->setAccessibleName(tr("Процессоров"));
    // Without tracking the box reports a typed number when it is complete. Otherwise typing 12
    // would start a comparison for 1 and then another for 12.
    cpuSpinBox->setKeyboardTracking(false);
    busSpinBox = new QSpinBox(strip);
    busSpinBox->setObjectName("busSpinBox");
    // The upper end matches the processor box, which starts at 1. It follows that box later, in
    // the handler below and in SetConfiguration. No bus at all is a valid choice.
    busSpinBox->setRange(0, 1);
    busSpinBox->setToolTip(tr("Количество шин, не больше числа процессоров"));
    busSpinBox->setAccessibleName(tr("Шин"));
    busSpinBox->setKeyboardTracking(false);
    busCurveComboBox = new QComboBox(strip);
    busCurveComboBox->setObjectName("busCurveComboBox");
    // Each item carries its TBusCurve.
    busCurveComboBox->addItem(ComparisonWindow::tr(BusCurveTexts[0]), static_cast<int>(TBusCurve::Fixed));
    busCurveComboBox->addItem(ComparisonWindow::tr(BusCurveTexts[1]), static_cast<int>(TBusCurve::Equal));
    busCurveComboBox->setToolTip(tr("Шины на кривых по числу процессоров 1..") +
                                 QString::number(ComparisonMaxCPUs));
    busCurveComboBox->setAccessibleName(tr("Шины на графике"));
    addCaption(tr("Процессоров :"), cpuSpinBox);
    addCaption(tr("Шин :"), busSpinBox);
    addCaption(tr("Шины на графике :"), busCurveComboBox);
    row->addStretch(1);

    compareButton = new QPushButton(tr("Сравнить"), strip);
    compareButton->setObjectName("compareButton");
    compareButton->setToolTip(tr("Сравнить стратегии заново, прочитав файлы задач"));
    compareButton->setDefault(true);
    connect(compareButton, &QPushButton::clicked, this, &ComparisonWindow::compare);
    closeButton = new QPushButton(tr("Закрыть"), strip);
    closeButton->setObjectName("closeButton");
    // Buttons in a dialog become the default one when they get the focus. With that turned off
    // here, Enter keeps meaning the compare button.
    closeButton->setAutoDefault(false);
    connect(closeButton, &QPushButton::clicked, this, &ComparisonWindow::reject);
    row->addWidget(compareButton);
    row->addWidget(closeButton);

    // The signals are connected after the ranges and items are set, so filling the boxes, which
    // itself changes their values, calls no handler.
    connect(cpuSpinBox, &QSpinBox::valueChanged, this, [this](int Cpus) {
        // At most a bus per processor; the bus count it brings down starts no comparison of its own.
        const QSignalBlocker quiet(busSpinBox);
        // The limit comes before the comparison, which reads both boxes: going from 8 processors
        // with 5 buses to 2 processors first cuts the buses to 2.
        busSpinBox->setMaximum(Cpus);
        parametersChanged();
    });
    connect(busSpinBox, &QSpinBox::valueChanged, this, &ComparisonWindow::parametersChanged);
    connect(busCurveComboBox, &QComboBox::currentIndexChanged, this, &ComparisonWindow::parametersChanged);
    return strip;
}

void ComparisonWindow::BuildTable() {
    // SetRows runs once, here, and fixes the grid and its headers. Later changes go through
    // ShowRows, which fills cells inside that grid.
    FStrategyRows = new StrategyTableModel(this);
    // mvs-cli's headers, broken where the columns would be wider than their numbers.
    FStrategyRows->SetRows(StrategyRows(), {tr("Стратегия назначения"), tr("Общее время\nрешения"),
                                            tr("Загрузка\nпроцессоров , %"), tr("Загрузка\nшин , %"),
                                            tr("Ускорение"), tr("Эффективность"), tr("Лучшая")});
    strategyTable = new QTableView(this);
    strategyTable->setObjectName("strategyTable");
    strategyTable->setModel(FStrategyRows);
    strategyTable->setAccessibleName(ComparisonWindow::tr(TableHint));
    strategyTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    strategyTable->setSelectionMode(QAbstractItemView::NoSelection);
    strategyTable->setWordWrap(false);
    strategyTable->verticalHeader()->hide();
    QHeaderView* header = strategyTable->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(StrategyColumn, QHeaderView::Stretch);
    strategyTable->resizeRowsToContents();
    strategyTable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With the scroll bar off, a table too low would cut its last row. The height is therefore
    // added up from the header, the rows, the frame at top and bottom and 2 spare pixels. The
    // hidden vertical header still knows the total height of the rows, but has it right only after
    // resizeRowsToContents.
    strategyTable->setFixedHeight(header->sizeHint().height() + strategyTable->verticalHeader()->length() +
                                  2 * strategyTable->frameWidth() + 2);
}

// Builds each cell anew, blank ones included, so handing the rows to ShowRows also wipes the
// figures, tool tips and colours of an earlier result. Without a result a row has just its
// strategy's name and the alignments.
std::vector<TableModel::Row> ComparisonWindow::StrategyRows() const {
    std::vector<TableModel::Row> rows(StrategyCount, TableModel::Row(ColumnCount));
    for (int s = 0; s < StrategyCount; ++s) {
        TableModel::Row& row = rows[static_cast<size_t>(s)];
        for (int c = 0; c < ColumnCount; ++c)
            row[static_cast<size_t>(c)].Alignment = ColumnAlignment(c);
        row[StrategyColumn].Text = ModelText(StrategyName(static_cast<uint8_t>(s)));
        if (!FHasResult)
            continue;
        const TComparisonPoint& point = FResult.Strategies[static_cast<size_t>(s)];
        const bool best = s == FResult.BestStrategy;
        // As mvs-cli's report writes them: a gap is "нет" in every figure.
        const bool gap = point.Gap();
        // The figure comes as a function and not as a ready text, so for a gap it is never called.
        // The calls below dereference optional values that a gap does not have.
        const auto text = [gap](const std::function<std::string()>& Figure) {
            return gap ? ComparisonWindow::tr(GapText) : QString::fromStdString(Figure());
        };
        row[TimeColumn].Text = text([&] { return std::to_string(*point.TotalTime); });
        row[CpuLoadColumn].Text = text([&] { return FormatLoad(*point.CPULoad); });
        row[BusLoadColumn].Text = text([&] { return FormatLoad(*point.BusLoad); });
        row[SpeedupColumn].Text = text([&] { return FormatFigure(point.Speedup); });
        row[EfficiencyColumn].Text = text([&] { return FormatFigure(point.Efficiency); });
        row[BestColumn].Text = best ? QStringLiteral("*") : QString();
        // In a gap's row the five figures get the reason into their spoken text. The strategy's
        // name is left out, and an empty mark has nothing to attach a reason to.
        for (TableModel::Cell& cell : row) {
            cell.ToolTip = gap ? GapHint(point) : best ? ComparisonWindow::tr(BestHint) : QString();
            // A screen reader gets no tool tip: a gap's figure says its reason itself.
            if (gap && !cell.Text.isEmpty() && &cell != &row[StrategyColumn])
                cell.Spoken = cell.Text + QStringLiteral(" — ") + cell.ToolTip;
            cell.Bold = best;
            if (best)
                cell.Background = BestRowColor;
        }
    }
    return rows;
}

QWidget* ComparisonWindow::BuildSummary() {
    auto* panel = new QWidget(this);
    panel->setObjectName("summaryPanel");
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 6, 0, 6);

    bestStrategyLabel = MakeValueLabel("bestStrategyLabel", tr("Наиболее быстро решает стратегия"), panel);
    bestTimeLabel = MakeValueLabel("bestTimeLabel", tr("Общее время решения"), panel);
    oneProcessorTimeLabel = MakeValueLabel("oneProcessorTimeLabel", tr("на одном процессоре за"), panel);
    unlimitedTimeLabel =
        MakeValueLabel("unlimitedTimeLabel", tr("при \"неограниченных\" аппаратных ресурсах"), panel);
    speedupBoundLabel = MakeValueLabel("speedupBoundLabel", tr("Предельное ускорение"), panel);

    const auto addRow = [panel](QGridLayout* Grid, const QString& Text, QLabel* Value) {
        auto* caption = new QLabel(Text, panel);
        caption->setBuddy(Value);
        // A new grid layout already counts one row, so the first pair lands in row 1. In the left
        // grid row 0 stays empty; in the right one it holds the heading, so the pairs of both
        // grids start in the same row.
        const int at = Grid->rowCount();
        Grid->addWidget(caption, at, 0);
        Grid->addWidget(Value, at, 1);
    };
    auto* best = new QGridLayout;
    best->setVerticalSpacing(2);
    addRow(best, tr("Наиболее быстро решает стратегия :"), bestStrategyLabel);
    addRow(best, tr("Общее время решения :"), bestTimeLabel);
    // An empty row below the last pair takes up the spare height, so the pairs stay together at
    // the top.
    best->setRowStretch(best->rowCount(), 1);
    auto* bounds = new QGridLayout;
    bounds->setVerticalSpacing(2);
    bounds->addWidget(new QLabel(tr("Данный набор задач может быть решен"), panel), 0, 0, 1, 2);
    addRow(bounds, tr("на одном процессоре за :"), oneProcessorTimeLabel);
    addRow(bounds, tr("при \"неограниченных\" аппаратных ресурсах :"), unlimitedTimeLabel);
    addRow(bounds, tr("Предельное ускорение :"), speedupBoundLabel);
    row->addLayout(best, 1);
    row->addSpacing(16);
    row->addLayout(bounds);
    return panel;
}

QWidget* ComparisonWindow::BuildViewStrip() {
    auto* strip = new QWidget(this);
    strip->setObjectName("viewStrip");
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(tr("Кривая :"), strip));
    viewGroup = new QButtonGroup(this);
    for (int v = 0; v < ViewCount; ++v) {
        viewButtons[static_cast<size_t>(v)] = new QRadioButton(ComparisonWindow::tr(ViewTexts[v]), strip);
        viewButtons[static_cast<size_t>(v)]->setObjectName(QStringLiteral("viewButton%1")
                                                               .arg(v == TimeView ? QStringLiteral("Time")
                                                                    : v == SpeedupView
                                                                        ? QStringLiteral("Speedup")
                                                                        : QStringLiteral("Efficiency")));
        // The view's number is the button's id, so a click hands setView the view itself and no
        // table is needed between them.
        viewGroup->addButton(viewButtons[static_cast<size_t>(v)], v);
        row->addWidget(viewButtons[static_cast<size_t>(v)]);
    }
    viewButtons[TimeView]->setChecked(true);
    // idClicked comes from clicks and not from setChecked, so setView can check a button without
    // being called again.
    connect(viewGroup, &QButtonGroup::idClicked, this, &ComparisonWindow::setView);
    row->addStretch(1);
    savePictureButton = MakeSaveButton(strip, savePictureAction, QStringLiteral("savePictureButton"));
    saveTableButton = MakeSaveButton(strip, saveTableAction, QStringLiteral("saveTableButton"));
    row->addWidget(savePictureButton);
    row->addWidget(saveTableButton);
    return strip;
}

QWidget* ComparisonWindow::BuildBottomStrip() {
    auto* strip = new QFrame(this);
    strip->setObjectName("bottomStrip");
    strip->setFrameShape(QFrame::Panel);
    strip->setFrameShadow(QFrame::Raised);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(8, 4, 8, 4);
    taskSetLabel = MakeValueLabel<ElidedLabel>("taskSetLabel", tr("Набор задач"), strip);
    auto* caption = new QLabel(tr("Набор задач :"), strip);
    caption->setBuddy(taskSetLabel);
    row->addWidget(caption);
    row->addWidget(taskSetLabel, 1);
    return strip;
}

void ComparisonWindow::BuildChart() {
    // The chart belongs to the view made below, and the axes belong to the chart once added.
    // DrawChart deletes the series at each redraw but keeps these axes and just gives them new
    // ranges and titles.
    chart = new QChart;
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->legend()->setAlignment(Qt::AlignRight);
    cpuAxis = new QValueAxis;
    cpuAxis->setObjectName("cpuAxis");
    // A tick at every processor count, with room around the first and the last.
    cpuAxis->setRange(0.5, ComparisonMaxCPUs + 0.5);
    cpuAxis->setTickType(QValueAxis::TicksDynamic);
    // Counted from the start of the range the ticks would fall on 0.5 and 1.5; anchored at 1 with
    // an interval of 1 they fall on the processor counts.
    cpuAxis->setTickAnchor(1);
    cpuAxis->setTickInterval(1);
    cpuAxis->setLabelFormat(QStringLiteral("%d"));
    cpuAxis->setMinorTickCount(0);
    chart->addAxis(cpuAxis, Qt::AlignBottom);
    valueAxis = new QValueAxis;
    valueAxis->setObjectName("valueAxis");
    chart->addAxis(valueAxis, Qt::AlignLeft);
    chartView = new QChartView(chart, this);
    chartView->setObjectName("chartView");
    chartView->setRenderHint(QPainter::Antialiasing);
    // The markers at the plot's edges reach past what the series report as theirs; a redrawn chart
    // repaints the whole view, so none of the last curve's markers stays behind.
    chartView->setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    chartView->setAccessibleName(ComparisonWindow::tr(ChartHint));
    chartView->setMinimumHeight(240);
    chartView->setFocusPolicy(Qt::StrongFocus);
    // The mouse is over the viewport, not the view itself, so the tool tip events that eventFilter
    // answers arrive there.
    chartView->viewport()->installEventFilter(this);
}

// Stores the set and shows its names without starting anything. The next compare() takes its copy
// from FListedTasks, so the set has to be given before the window is opened.
void ComparisonWindow::SetTaskSet(const TTaskSet& Listed) {
    FListedTasks = Listed;
    // Eight tasks do not fit: the middle gives way, the whole list is in the tool tip.
    const QString text = ShownTaskList(Listed);
    SetValueText(taskSetLabel, text);
    taskSetLabel->setToolTip(text);
}

// Sets both boxes silently, so no comparison starts. The processor box's own handler is silenced
// too, hence the bus limit is set here, and before the bus value: coming from 1 processor, a
// request for 4 and 3 would otherwise have its buses cut to 1. The limit is read back from the box
// because the box may have clamped Cpus to its range.
void ComparisonWindow::SetConfiguration(int Cpus, int Buses) {
    const QSignalBlocker quietCpus(cpuSpinBox);
    const QSignalBlocker quietBuses(busSpinBox);
    cpuSpinBox->setValue(Cpus);
    busSpinBox->setMaximum(cpuSpinBox->value());
    busSpinBox->setValue(Buses);
}

TBusCurve ComparisonWindow::BusCurve() const {
    return static_cast<TBusCurve>(busCurveComboBox->currentData().toInt());
}

// Before the window is open, a change just stays in the boxes; showEvent starts the comparison
// that picks it up. This keeps an opening from modelling twice.
void ComparisonWindow::parametersChanged() {
    if (isVisible())
        compare();
}

// Puts the button and the bar in step with the job. The bar goes back to 0 both ways, so the next
// comparison never opens on the last one's count.
void ComparisonWindow::SetRunning(bool Running) {
    compareButton->setEnabled(!Running);
    progressBar->setValue(0);
    progressBar->setVisible(Running);
}

void ComparisonWindow::compare() {
    // The parameters are read here, on the window's own thread, and given to the job as copies,
    // since widgets must not be touched from another thread.
    const int cpus = cpuSpinBox->value();
    const int buses = busSpinBox->value();
    const TBusCurve curve = BusCurve();
    // From here until the job ends there is no result, so the table shows names without figures
    // and the chart takes its titles from the boxes instead of from FResult.
    ClearResult();
    // Shown before the work takes the cores.
    SetRunning(true);
    // Start takes two functions: the work, which captures copies and not the window, and the
    // ending, which does use the window and gets either a result or the text of a failure.
    FBackground->Start<TComparisonResult>(
        [listed = FListedTasks, cpus, buses, curve, hold = OnWorkerProgress](TComparisonResult& Result,
                                                                             const BackgroundRun::TJob& Job) {
            // Read again now: a file changed or gone since it was opened gives its message here.
            const TTaskSet tasks = ReloadTaskSet(listed);
            Result = RunComparison(
                tasks, cpus, buses, curve,
                [&](uint8_t, int, int, int Done) {
                    // An empty std::function throws when called, hence the test. When set, it runs
                    // on the thread that reports, before the progress is passed on, so it can hold
                    // that thread back.
                    if (hold)
                        hold(Done);
                    Job.Progress(Done);
                },
                Job.Parallel());
        },
        [this](const TComparisonResult& Result, const QString& Failure) {
            comparisonEnded(Result, Failure);
        });
    // Repeated so that the button is off and the bar at 0 whatever happened to them while Start
    // ran.
    SetRunning(true);
}

void ComparisonWindow::comparisonEnded(const TComparisonResult& Result, const QString& Failure) {
    // Comes before the message box, which blocks until it is answered: the bar is already gone and
    // the button usable again behind it. After a failure FHasResult stays false, as compare() left
    // it, so the figures stay blank. comparisonFinished is sent either way, on a failure once the
    // box is closed.
    SetRunning(false);
    if (!Failure.isEmpty()) {
        QMessageBox::critical(this, ProgramTitleText(), Failure, QMessageBox::Ok);
        emit comparisonFinished();
        return;
    }
    FResult = Result;
    FHasResult = true;
    ShowResult();
    emit comparisonFinished();
}

void ComparisonWindow::ClearResult() {
    // The flag drops first, because StrategyRows and DrawChart below read it to decide whether to
    // show figures.
    FHasResult = false;
    FResult = TComparisonResult{};
    FStrategyRows->ShowRows(StrategyRows());
    for (QLabel* value :
         {bestStrategyLabel, bestTimeLabel, oneProcessorTimeLabel, unlimitedTimeLabel, speedupBoundLabel})
        SetValueText(value, QString());
    savePictureAction->setEnabled(false);
    saveTableAction->setEnabled(false);
    DrawChart();
}

void ComparisonWindow::ShowResult() {
    FStrategyRows->ShowRows(StrategyRows());
    // A negative BestStrategy means that no strategy is best, and both labels then say so. A best
    // strategy must have a time, which is dereferenced here.
    if (FResult.BestStrategy >= 0) {
        const TComparisonPoint& best = FResult.Strategies[static_cast<size_t>(FResult.BestStrategy)];
        SetValueText(bestStrategyLabel, ModelText(StrategyName(static_cast<uint8_t>(FResult.BestStrategy))));
        SetValueText(bestTimeLabel, QString::number(*best.TotalTime) + ModelText(TimeUnit));
    } else {
        SetValueText(bestStrategyLabel, ComparisonWindow::tr(GapText));
        SetValueText(bestTimeLabel, ComparisonWindow::tr(GapText));
    }
    SetValueText(oneProcessorTimeLabel, QString::number(FResult.OneProcessorTime) + ModelText(TimeUnit));
    SetValueText(unlimitedTimeLabel, QString::number(FResult.UnlimitedTime) + ModelText(TimeUnit));
    SetValueText(speedupBoundLabel, QString::fromStdString(FormatFigure(FResult.SpeedupBound)));
    savePictureAction->setEnabled(true);
    saveTableAction->setEnabled(true);
    DrawChart();
}

void ComparisonWindow::setView(int View) {
    // The number indexes the buttons and the text tables, so one outside the views is ignored and
    // the current view stays.
    if (View < 0 || View >= ViewCount)
        return;
    FView = View;
    // Changes nothing after a click, but brings the buttons in step when the view is set by a
    // call.
    viewButtons[static_cast<size_t>(View)]->setChecked(true);
    DrawChart();
}

void ComparisonWindow::DrawChart() {
    // This deletes the series as well as taking them off the chart. The pointers kept in the
    // members would dangle, so they are cleared before anything else can use them.
    chart->removeAllSeries();
    for (auto& lines : FStrategyLines)
        lines.clear();
    FIdealLine = nullptr;
    FBoundLine = nullptr;
    FGapCpus.clear();

    // With a result the titles name what was modelled; without one they follow what the boxes hold
    // now.
    const bool fixed = (FHasResult ? FResult.Curve : BusCurve()) == TBusCurve::Fixed;
    const int buses = FHasResult ? FResult.Buses : busSpinBox->value();
    cpuAxis->setTitleText(fixed
                              ? QString(tr("Процессоров (шин : %1 , не больше числа процессоров)")).arg(buses)
                              : QString(tr("Процессоров (шин : по числу процессоров)")));
    valueAxis->setTitleText(FView == TimeView ? QString(tr("Время решения ,")) + ModelText(TimeUnit)
                                              : ComparisonWindow::tr(ViewTexts[FView]));
    valueAxis->setLabelFormat(QLatin1String(ViewLabelFormats[FView]));
    if (!FHasResult) {
        // An empty chart still gets a scale from 0 to 1, with 2 ticks for the time and 6 for the
        // other views.
        const auto [axisTop, ticks] = NiceAxis(1, FView == TimeView);
        valueAxis->setRange(0, axisTop);
        valueAxis->setTickCount(ticks);
        return;
    }

    // The top of the value axis: every figure drawn and the references that stay level; the ideal
    // speedup climbs out of sight where the strategies stay far below it.
    double top = FView == EfficiencyView ? 1 : 0;
    for (int s = 0; s < StrategyCount; ++s)
        for (int p = 1; p <= ComparisonMaxCPUs; ++p) {
            const TComparisonPoint& point = CurvePoint(FResult, s, p);
            if (const std::optional<double> value = ViewValue(FView, point))
                top = std::max(top, *value);
            if (point.Gap() && !FGapCpus.contains(p))
                FGapCpus << p;
        }
    // The gaps are gathered strategy by strategy and so may be out of order: gaps at 5 and 6 for
    // one strategy and at 3 for the next give 5, 6, 3. The bands below join neighbours in the list
    // and need 3, 5, 6.
    std::sort(FGapCpus.begin(), FGapCpus.end());
    if (FView == TimeView)
        top = std::max<double>(top, FResult.UnlimitedTime);
    if (FView == SpeedupView)
        top = std::max({top, FResult.SpeedupBound.value_or(0), IdealSpeedup(1)});
    // A little room above the highest marker.
    const auto [axisTop, ticks] = NiceAxis(top * 1.08, FView == TimeView);
    // A highest time of 100 becomes 108 with the room, which NiceAxis turns into an axis up to 120
    // in steps of 20, with 7 ticks.
    valueAxis->setRange(0, axisTop);
    valueAxis->setTickCount(ticks);

    // The order matters: a series can be attached to an axis only once it is in the chart, and its
    // legend markers exist only from then on. Hiding markers lets several series share one entry
    // in the legend.
    const auto add = [this](QAbstractSeries* Series, bool InLegend) {
        chart->addSeries(Series);
        Series->attachAxis(cpuAxis);
        Series->attachAxis(valueAxis);
        if (!InLegend)
            for (QLegendMarker* marker : chart->legend()->markers(Series))
                marker->setVisible(false);
    };

    // Behind the lines: a band over every processor count where some strategy could not be modelled.
    for (qsizetype k = 0; k < FGapCpus.size();) {
        // Adjoining counts share one band that reaches half a step to each side. Gaps at 3, 5 and
        // 6 make two bands, from 2.5 to 3.5 and from 4.5 to 6.5, and just the first is named in
        // the legend.
        qsizetype last = k;
        while (last + 1 < FGapCpus.size() && FGapCpus[last + 1] == FGapCpus[last] + 1)
            ++last;
        auto* upper = new QLineSeries;
        auto* lower = new QLineSeries;
        // The band's height is read from the axis, so it is made after the range is set; otherwise
        // it would keep the height of the previous view.
        upper->append(FGapCpus[k] - 0.5, valueAxis->max());
        upper->append(FGapCpus[last] + 0.5, valueAxis->max());
        lower->append(FGapCpus[k] - 0.5, valueAxis->min());
        lower->append(FGapCpus[last] + 0.5, valueAxis->min());
        auto* band = new QAreaSeries(upper, lower);
        // An area series does not own its two edges. As its children they are deleted with it when
        // the chart is next cleared.
        upper->setParent(band);
        lower->setParent(band);
        band->setName(ComparisonWindow::tr(GapBandText));
        band->setBrush(GapBandColor);
        band->setPen(Qt::NoPen);
        add(band, k == 0);
        k = last + 1;
    }

    if (FView == SpeedupView) {
        FIdealLine = MakeLine(ComparisonWindow::tr(IdealText), DashedPen(IdealColor, Qt::DashLine));
        for (int p = 1; p <= ComparisonMaxCPUs; ++p)
            FIdealLine->append(p, IdealSpeedup(p));
        add(FIdealLine, true);
    }
    // The time has the shortest time on unlimited hardware as its bound and the speedup its own,
    // which may be absent; the efficiency has none. The line is level, so its two end points are
    // enough.
    const std::optional<double> bound = FView == TimeView      ? std::optional<double>(FResult.UnlimitedTime)
                                        : FView == SpeedupView ? FResult.SpeedupBound
                                                               : std::nullopt;
    if (bound) {
        FBoundLine = MakeLine(ComparisonWindow::tr(BoundText), DashedPen(BoundColor, Qt::DashDotLine));
        FBoundLine->append(1, *bound);
        FBoundLine->append(ComparisonMaxCPUs, *bound);
        add(FBoundLine, true);
    }

    // The strategies are added last, over the bands and the reference lines, and in their own
    // order, so the widest line lies at the bottom.
    for (int s = 0; s < StrategyCount; ++s) {
        QList<QLineSeries*>& lines = FStrategyLines[static_cast<size_t>(s)];
        QPen pen(StrategyColors[s]);
        pen.setWidthF(StrategyWidths[s]);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        const QString name = ModelText(StrategyName(static_cast<uint8_t>(s)));
        QLineSeries* line = nullptr;
        for (int p = 1; p <= ComparisonMaxCPUs; ++p) {
            const std::optional<double> value = ViewValue(FView, CurvePoint(FResult, s, p));
            // A missing value ends the current piece, and the next value starts a new series, so
            // no line is drawn across a gap. Values at 1 to 4 and from 7 on make two series; they
            // share name and pen, and just the first appears in the legend.
            if (!value) {
                line = nullptr;
                continue;
            }
            if (!line) {
                line = MakeLine(name, pen);
                // A piece with a single point between two gaps has no line to draw, so its marker
                // is all that shows it.
                line->setPointsVisible(true);
                line->setMarkerSize(StrategyMarkers[s]);
                lines << line;
            }
            line->append(p, *value);
        }
        // A strategy without any value still gets an empty series, which keeps its name and colour
        // in the legend.
        if (lines.isEmpty())
            lines << MakeLine(name, pen);
        for (qsizetype k = 0; k < lines.size(); ++k)
            add(lines[k], k == 0);
    }
}

// Describes one processor count in the view now shown: the buses used there, each strategy's
// figure, then the references that belong to the view. The range check has to come before
// CurvePoint, which indexes without one.
QString ComparisonWindow::ColumnToolTip(int Cpus) const {
    if (!FHasResult || Cpus < 1 || Cpus > ComparisonMaxCPUs)
        return QString();
    QStringList lines;
    lines << QString(tr("Процессоров : %1 , шин : %2"))
                 .arg(Cpus)
                 .arg(CurveBusCount(FResult.Curve, Cpus, FResult.Buses));
    for (int s = 0; s < StrategyCount; ++s) {
        const TComparisonPoint& point = CurvePoint(FResult, s, Cpus);
        QString line = ModelText(StrategyName(static_cast<uint8_t>(s))) + QStringLiteral(" : ") +
                       ViewValueText(FView, point);
        // The figure already reads as missing for a gap; this adds why the point could not be
        // modelled.
        if (point.Gap())
            line += QStringLiteral(" — ") + ModelText(point.Reason);
        lines << line;
    }
    if (FView == SpeedupView)
        lines << ComparisonWindow::tr(IdealText) + QStringLiteral(" : ") +
                     QString::fromStdString(FormatFigure(IdealSpeedup(Cpus)));
    if (FView == TimeView)
        lines << ComparisonWindow::tr(BoundText) + QStringLiteral(" : ") +
                     QString::number(FResult.UnlimitedTime) + ModelText(TimeUnit);
    if (FView == SpeedupView)
        lines << ComparisonWindow::tr(BoundText) + QStringLiteral(" : ") +
                     QString::fromStdString(FormatFigure(FResult.SpeedupBound));
    return lines.join(u'\n');
}

bool ComparisonWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == chartView->viewport() && event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        // The event gives a position in the viewport; it goes through the scene to the chart's own
        // coordinates, which plotArea and mapToValue work in.
        const QPointF at = chart->mapFromScene(chartView->mapToScene(help->pos()));
        QString text = ComparisonWindow::tr(ChartHint);
        if (FHasResult && chart->plotArea().contains(at)) {
            // The nearest count is taken, so 3.4 means 3. The axis runs half a step past the last
            // count, and its right end would round to one count too many, hence the clamp below.
            const int cpus = qRound(chart->mapToValue(at).x());
            text = ColumnToolTip(std::clamp(cpus, 1, ComparisonMaxCPUs));
        }
        QToolTip::showText(help->globalPos(), text, chartView->viewport());
        // The event ends here; passed on, the view would handle the tool tip in its own way and
        // could replace this text.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Escape, the close button and the window frame's own close box all end up here, as QDialog
// rejects when it is closed.
void ComparisonWindow::reject() {
    // Closing stops a comparison under way at once; its threads let go on their own, what it still sends
    // is dropped.
    if (Running()) {
        FBackground->Stop();
        // A stopped comparison does not reach comparisonEnded(), so the button and the bar are put
        // back here, ready for the next opening.
        SetRunning(false);
    }
    QDialog::reject();
}

void ComparisonWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only a real opening compares, not a window coming back from being minimised.
    if (!event->spontaneous())
        compare();
}

void ComparisonWindow::savePicture() {
    if (!FHasResult)
        return;
    // A function set in ChoosePictureFile answers in place of the dialog. An empty name means that
    // nothing was chosen, and nothing is then saved.
    const TPictureChoice choice =
        ChoosePictureFile
            ? ChoosePictureFile()
            : AskPicture(this, ComparisonWindow::tr(Caption) + QStringLiteral(" - ") +
                                   ComparisonWindow::tr(ViewTexts[FView]) + QStringLiteral(".png"));
    const QString& name = choice.Name;
    if (name.isEmpty())
        return;
    // Declared outside the condition so that the print look lasts until the picture has been
    // drawn. Its destructor gives the chart its own look back on leaving the method, whether or
    // not saving worked.
    std::optional<TPrintChartLook> print;
    if (choice.Style == TPictureStyle::Print)
        // On paper the chart names what it compares.
        print.emplace(chartView, ModelText(TMessageId::TaskSetCaption) + QStringLiteral(" : ") +
                                     QString::fromStdString(FListedTasks.ListText()) + QStringLiteral(" ; ") +
                                     ModelText(TMessageId::ProcessorCountCaption) + QStringLiteral(" : ") +
                                     QString::number(FResult.Cpus) + QStringLiteral(" ; ") +
                                     ModelText(TMessageId::BusCountCaption) + QStringLiteral(" : ") +
                                     QString::number(FResult.Buses));
    // A chart drawn anew lays out its legend only when the events come round; the picture has it now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // The scene drawn onto the picture's painter: vectors in SVG and PDF.
    QWidget* viewport = chartView->viewport();
    const QSize size = viewport->size();
    QString error;
    const bool saved = SavePicture(
        name, size,
        [&](QPainter& Canvas) {
            // The target and the source have the same size, so nothing is stretched although the
            // aspect ratio is ignored.
            chartView->render(&Canvas, QRectF(QPointF(0, 0), size), viewport->rect(), Qt::IgnoreAspectRatio);
        },
        &error);
    if (!saved)
        ReportSaveError(this, error);
}

void ComparisonWindow::saveTable() {
    if (!FHasResult)
        return;
    // As with the picture, a function set in ChooseTableFile takes the dialog's place, and an
    // empty name saves nothing.
    const QString name = ChooseTableFile
                             ? ChooseTableFile()
                             : AskTableFileName(this, ComparisonWindow::tr(Caption) + QStringLiteral(".csv"));
    if (name.isEmpty())
        return;
    QString error;
    // The rows are made from FResult and not from the cells on the screen, so the view chosen for
    // the chart has no effect on the file.
    if (!SaveTable(name, CompareCsvRows(FResult, FListedTasks.ListText()), &error))
        ReportSaveError(this, error);
}
