// The summary diagram: runs the sweep on every showing and draws it as a 3D bar chart with a legend.
#include "SummaryWindow.h"
#include "HelpWindow.h"
#include "Translation.h"

#include "BackgroundRun.h"
#include "ElidedLabel.h"
#include "Errors.h"
#include "PictureExport.h"
#include "RunConfiguration.h"
#include "TableModel.h"
#include "Texts.h"
#include "ValueLabel.h"
#include "WaitingWindow.h"

#include <QAction>
#include <QBrush>
#include <QCheckBox>
#include <QColor>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMessageBox>
#include <QMouseEvent>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtDataVisualization/Q3DBars>
#include <QtDataVisualization/Q3DCamera>
#include <QtDataVisualization/Q3DScene>
#include <QtDataVisualization/Q3DTheme>
#include <QtDataVisualization/QBar3DSeries>
#include <QtDataVisualization/QBarDataProxy>
#include <QtDataVisualization/QCategory3DAxis>
#include <QtDataVisualization/QCustom3DLabel>
#include <QtDataVisualization/QValue3DAxis>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

using namespace mvs;

namespace {

const char* const Caption = QT_TRANSLATE_NOOP("SummaryWindow", "Общая диаграмма");

QString FastestText() {
    return SummaryWindow::tr(
        "Данный набор задач наиболее \nбыстро можно решить на МВС\nследующей конфигурации :");
}

// In the lines of the panel's text: every configuration passes the last tick.
QString NoBestText() {
    return SummaryWindow::tr("Ни одна конфигурация\nне решает набор задач\nв пределах такта %1")
        .arg(SweepLimitTime);
}
const char* const ChartHint =
    QT_TRANSLATE_NOOP("SummaryWindow", "Время решения набора задач по количеству процессоров и шин");
const char* const LegendHint = QT_TRANSLATE_NOOP("SummaryWindow", "Цвета серий: количество процессоров");
const char* const NoChartText = QT_TRANSLATE_NOOP(
    "SummaryWindow", "Трёхмерная диаграмма недоступна (%1), время решения показано таблицей.");
const char* const ExtraBusText =
    QT_TRANSLATE_NOOP("SummaryWindow", "Светлее —\nшин больше,\nчем процессоров");

constexpr int InitialLeft = 290;
constexpr int InitialTop = 139;
constexpr int InitialWidth = 600;
constexpr int InitialHeight = 530;
constexpr int TopStripHeight = 65;
constexpr int BottomStripHeight = 57;
// At least this wide, wider where the texts of a language need it.
constexpr int ResultPanelWidth = 455;
constexpr int ConfigurationCount = SweepMaxCPUs * SweepMaxBuses;

// The chart's colours.
const QColor BackColor(255, 128, 0);
const QColor GradientBottom(255, 206, 170);
const QColor GradientTop(112, 112, 56);
const QColor LegendColor(64, 128, 128);
const QColor LegendShadow(87, 87, 87);
constexpr int LegendColorWidth = 20;
constexpr int LegendTop = 24;
constexpr int LegendShadowOffset = 3;

// Bar colours by processor count; the legend of 6 processors takes its own brown.
const QColor BarColors[SweepMaxCPUs + 1] = {QColor(),
                                            QColor(255, 0, 0),
                                            QColor(0, 0, 255),
                                            QColor(0, 255, 0),
                                            QColor(255, 255, 255),
                                            QColor(255, 255, 0),
                                            QColor(128, 0, 0),
                                            QColor(0, 128, 0),
                                            QColor(128, 128, 0),
                                            QColor(255, 0, 255),
                                            QColor(192, 192, 192)};
const QColor SixCPUSeriesColor(128, 64, 0);
// How far the bars with more buses than processors are washed towards white.
constexpr double PaleShare = 0.6;

const char* const BarMesh = ":/diag_bar.obj";
// The bar mesh is this many times as wide as deep (see diag_bar.obj).
constexpr float BarMeshWidth = 100;
// Ten series of up to as many buses as processors, and four of more buses than that (1..4 processors).
constexpr int ExtraBusSeriesCount = SweepMaxBuses - 1;
constexpr int SeriesCount = SweepMaxCPUs + ExtraBusSeriesCount;
constexpr int LabelPointSize = 40;
constexpr float MarkScale = 1.2f;
const QColor MarkColor(255, 255, 225);

// The processor count whose series fills chart row Row.
int CpusOfRow(int Row) {
    return SweepMaxCPUs - Row;
}

// Black or white text, whichever reads better on the colour.
QColor TextOn(const QColor& background) {
    const double luminance =
        0.299 * background.red() + 0.587 * background.green() + 0.114 * background.blue();
    return luminance > 140 ? Qt::black : Qt::white;
}

void FillGradient(QPainter& Painter, const QRect& Area) {
    QLinearGradient gradient(0, Area.bottom() + 1, 0, Area.top());
    gradient.setColorAt(0, GradientBottom);
    gradient.setColorAt(1, GradientTop);
    Painter.fillRect(Area, gradient);
}

// The frame behind the chart and the legend: the chart's background gradient, seen through the chart.
class TGradientPanel : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        FillGradient(painter, rect());
    }
};

} // namespace

// The times as a table, a row per processor count and a column per bus count: the table in place of the 3D
// chart shows it, the saved CSV file is read from it. A cell holds the time as the file writes it, and shows
// it in the bar's colour once its configuration has been swept, while "Значения" is checked.
class SummaryTableModel : public TableModel {
  public:
    explicit SummaryTableModel(QObject* Parent = nullptr) : TableModel(Parent) { Clear(); }
    // Every configuration not swept yet.
    void Clear() {
        const TSweepResult none;
        std::vector<Row> rows(SweepMaxCPUs, Row(SweepMaxBuses));
        for (int i = 1; i <= SweepMaxCPUs; ++i)
            for (int j = 1; j <= SweepMaxBuses; ++j)
                rows[static_cast<size_t>(i - 1)][static_cast<size_t>(j - 1)] = Unswept(none, i, j);
        QStringList buses;
        for (int j = 1; j <= SweepMaxBuses; ++j)
            buses << QStringLiteral("BUS ") + QString::number(j);
        SetRows(std::move(rows), buses);
    }
    // The time of a configuration swept, in the colour of its bar.
    void ShowPoint(int Cpus, int Buses, const TSweepResult& Found) {
        Cell cell = Unswept(Found, Cpus, Buses);
        const QColor color = HasExtraBuses(Cpus, Buses) ? ExtraBusColor(Cpus) : BarColor(Cpus);
        cell.Background = color;
        cell.Foreground = TextOn(color);
        SetCell(Cpus - 1, Buses - 1, cell);
    }
    void SetValuesShown(bool Shown) {
        FValuesShown = Shown;
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }
    // The header of the bus counts, then a row per processor count under its title, as the file holds them.
    std::vector<TCsvRow> FileRows() const {
        std::vector<TCsvRow> rows = CsvRows();
        for (size_t k = 0; k < rows.size(); ++k)
            rows[k].insert(rows[k].begin(),
                           k == 0 ? std::string() : SeriesTitle(static_cast<int>(k)).toStdString());
        return rows;
    }

    QVariant data(const QModelIndex& Index, int Role) const override {
        if (Role == Qt::DisplayRole || Role == Qt::AccessibleTextRole) {
            const Cell& cell = At(Index.row(), Index.column());
            return FValuesShown && cell.Background ? cell.Text : QString();
        }
        return TableModel::data(Index, Role);
    }
    QVariant headerData(int Section, Qt::Orientation Orientation, int Role) const override {
        if (Orientation == Qt::Vertical && Role == Qt::DisplayRole)
            return SeriesTitle(Section + 1);
        return TableModel::headerData(Section, Orientation, Role);
    }

  private:
    static Cell Unswept(const TSweepResult& Found, int Cpus, int Buses) {
        Cell cell;
        cell.Text = QString::fromStdString(SweepCellText(Found, Cpus, Buses));
        cell.Alignment = Qt::AlignCenter;
        return cell;
    }

    bool FValuesShown = true;
};

QColor BarColor(int Cpus) {
    return BarColors[Cpus];
}

QColor SeriesColor(int Cpus) {
    return Cpus == 6 ? SixCPUSeriesColor : BarColors[Cpus];
}

QColor ExtraBusColor(int Cpus) {
    const QColor full = BarColor(Cpus);
    // White has no paler shade: its bars turn light grey instead.
    if (full.lightness() > 240)
        return QColor(200, 200, 200);
    const auto pale = [](int channel) {
        return static_cast<int>(std::lround(channel + (255 - channel) * PaleShare));
    };
    return QColor(pale(full.red()), pale(full.green()), pale(full.blue()));
}

QString SeriesTitle(int Cpus) {
    return QString::number(Cpus) + QStringLiteral("CPU");
}

bool OpenGLAvailable(QString* Why) {
    QString reason;
    const QString platform = QGuiApplication::platformName();
    // These platforms put no window on a screen; with a display in reach the OpenGL check below passes
    // there, and the chart then fails inside its own start-up.
    if (platform == QStringLiteral("offscreen") || platform == QStringLiteral("minimal")) {
        reason = QString(SummaryWindow::tr("платформа %1 не показывает окон OpenGL")).arg(platform);
    } else {
        QOffscreenSurface surface;
        surface.create();
        QOpenGLContext context;
        if (!context.create())
            reason = SummaryWindow::tr("не удалось создать контекст OpenGL");
        else if (!surface.isValid() || !context.makeCurrent(&surface))
            reason = SummaryWindow::tr("контекст OpenGL не работает");
        else
            context.doneCurrent();
    }
    if (Why)
        *Why = reason;
    return reason.isEmpty();
}

SummaryWindow::SummaryWindow(QWidget* parent) : QDialog(parent) {
    setObjectName("summaryWindow");
    InstallHelp(this, "window-summary");
    setWindowTitle(SummaryWindow::tr(Caption));
    setGeometry(InitialLeft, InitialTop, InitialWidth, InitialHeight);
    setMinimumSize(InitialWidth, InitialHeight);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(BuildTopStrip());

    savePictureAction = MakeSaveAction(this, SavePictureText, QStringLiteral("savePictureAction"));
    saveTableAction = MakeSaveAction(this, SaveTableText, QStringLiteral("saveTableAction"));
    connect(savePictureAction, &QAction::triggered, this, &SummaryWindow::savePicture);
    connect(saveTableAction, &QAction::triggered, this, &SummaryWindow::saveTable);

    auto* ground = new TGradientPanel(this);
    ground->setObjectName("chartPanel");
    chartPanel = ground;
    auto* chartRow = new QHBoxLayout(ground);
    chartRow->setContentsMargins(6, 6, 6, 6);
    chartStack = new QStackedWidget(ground);
    chartStack->setObjectName("chartStack");
    waitingPage = new QWidget(chartStack);
    waitingPage->setObjectName("waitingPage");
    auto* waiting = new QVBoxLayout(waitingPage);
    waitingPicture = new WaitingPicture(waitingPage);
    waitingPicture->setAccessibleName(tr("Подождите, идёт моделирование"));
    progressBar = new QProgressBar(waitingPage);
    progressBar->setObjectName("progressBar");
    progressBar->setRange(0, ConfigurationCount);
    progressBar->setAccessibleName(tr("Ход моделирования"));
    waiting->addWidget(waitingPicture, 1);
    waiting->addWidget(progressBar);
    chartStack->addWidget(waitingPage);
    chartRow->addWidget(chartStack, 1);
    legend = new SeriesLegend(ground);
    chartRow->addWidget(legend, 0, Qt::AlignTop);
    column->addWidget(ground, 1);
    // The 3D chart turns the camera with the right button, so the menu lies on the ground around it.
    for (QWidget* target : {static_cast<QWidget*>(ground), static_cast<QWidget*>(legend)}) {
        AddToContextMenu(target, savePictureAction);
        target->addAction(saveTableAction);
    }

    column->addWidget(BuildBottomStrip());

    // The series hold what is shown; the chart, once made, draws them.
    for (int i = 1; i <= SweepMaxCPUs; ++i) {
        barSeries[i] = new QBar3DSeries(this);
        barSeries[i]->setObjectName(SeriesTitle(i));
        barSeries[i]->setName(SeriesTitle(i));
        barSeries[i]->setBaseColor(BarColor(i));
    }
    for (int i = 1; i <= ExtraBusSeriesCount; ++i) {
        extraBusSeries[i] = new QBar3DSeries(this);
        extraBusSeries[i]->setObjectName(SeriesTitle(i) + u'+');
        extraBusSeries[i]->setName(SeriesTitle(i));
        extraBusSeries[i]->setBaseColor(ExtraBusColor(i));
    }
    FTimes = new SummaryTableModel(this);
    FBackground = new BackgroundRun(this);
    connect(FBackground, &BackgroundRun::progressed, progressBar, &QProgressBar::setValue);
    ClearChart();
}

// The service stops its sweep and waits for it.
SummaryWindow::~SummaryWindow() = default;

bool SummaryWindow::Sweeping() const {
    return FBackground->Running();
}

void SummaryWindow::WaitForWorkers() {
    FBackground->WaitForDone();
}

QWidget* SummaryWindow::BuildTopStrip() {
    auto* topStrip = new QFrame(this);
    topStrip->setObjectName("topStrip");
    topStrip->setFrameShape(QFrame::Panel);
    topStrip->setFrameShadow(QFrame::Raised);
    topStrip->setFixedHeight(TopStripHeight);

    closeButton = new QPushButton(tr("Закрыть"), topStrip);
    closeButton->setObjectName("closeButton");
    closeButton->setGeometry(8, 8, 121, 25);
    closeButton->setAutoDefault(false);
    // Closing during the sweep stops it.
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);

    valuesCheckBox = new QCheckBox(tr("Значения"), topStrip);
    valuesCheckBox->setObjectName("valuesCheckBox");
    valuesCheckBox->move(24, 40);
    valuesCheckBox->adjustSize();
    valuesCheckBox->setChecked(true);
    valuesCheckBox->setToolTip(tr("Показать время решения над столбцами"));
    connect(valuesCheckBox, &QCheckBox::toggled, this, &SummaryWindow::valuesToggled);

    auto* bestPanel = new QFrame(topStrip);
    bestPanel->setObjectName("bestPanel");
    bestPanel->setFrameShape(QFrame::Panel);
    bestPanel->setFrameShadow(QFrame::Sunken);
    bestPanel->setMinimumWidth(ResultPanelWidth);
    bestText = new QLabel(FastestText(), bestPanel);
    bestText->setObjectName("bestText");
    auto* captions = new QGridLayout;
    captions->setVerticalSpacing(0);
    bestCpusLabel = MakeValueLabel("bestCpusLabel", tr("Процессоров"), bestPanel);
    bestBusesLabel = MakeValueLabel("bestBusesLabel", tr("Шин"), bestPanel);
    bestTimeLabel = MakeValueLabel("bestTimeLabel", tr("Время решения"), bestPanel);
    int row = 0;
    for (auto [text, value] :
         {std::pair{tr("Процессоров :"), bestCpusLabel}, std::pair{tr("Шин :"), bestBusesLabel},
          std::pair{tr("Время решения :"), bestTimeLabel}}) {
        auto* caption = new QLabel(text, bestPanel);
        caption->setBuddy(value);
        captions->addWidget(caption, row, 0, Qt::AlignRight);
        captions->addWidget(value, row, 1);
        ++row;
    }
    captions->setColumnStretch(1, 1);
    auto* inner = new QHBoxLayout(bestPanel);
    inner->setContentsMargins(6, 2, 6, 2);
    inner->addWidget(bestText);
    inner->addSpacing(8);
    inner->addLayout(captions, 1);

    auto* strip = new QHBoxLayout(topStrip);
    strip->setContentsMargins(2, 2, 2, 2);
    strip->addStretch(1);
    strip->addWidget(bestPanel);
    return topStrip;
}

QWidget* SummaryWindow::BuildBottomStrip() {
    auto* bottomStrip = new QFrame(this);
    bottomStrip->setObjectName("bottomStrip");
    bottomStrip->setFrameShape(QFrame::Panel);
    bottomStrip->setFrameShadow(QFrame::Raised);
    bottomStrip->setFixedHeight(BottomStripHeight);
    taskSetLabel = MakeValueLabel<ElidedLabel>("taskSetLabel", tr("Набор задач"), bottomStrip);
    strategyLabel = MakeValueLabel("strategyLabel", tr("Стратегия"), bottomStrip);
    auto* grid = new QGridLayout(bottomStrip);
    grid->setContentsMargins(8, 4, 8, 4);
    grid->setVerticalSpacing(2);
    auto* tasks = new QLabel(tr("Набор задач :"), bottomStrip);
    auto* strategy = new QLabel(tr("Стратегия :"), bottomStrip);
    tasks->setBuddy(taskSetLabel);
    strategy->setBuddy(strategyLabel);
    grid->addWidget(tasks, 0, 0);
    grid->addWidget(taskSetLabel, 0, 1);
    grid->addWidget(strategy, 1, 0);
    grid->addWidget(strategyLabel, 1, 1);
    grid->setColumnStretch(1, 1);
    savePictureButton = MakeSaveButton(bottomStrip, savePictureAction, QStringLiteral("savePictureButton"));
    saveTableButton = MakeSaveButton(bottomStrip, saveTableAction, QStringLiteral("saveTableButton"));
    auto* saving = new QHBoxLayout;
    saving->setSpacing(2);
    saving->addWidget(savePictureButton);
    saving->addWidget(saveTableButton);
    grid->addLayout(saving, 0, 2, 2, 1, Qt::AlignVCenter);
    return bottomStrip;
}

void SummaryWindow::setVisible(bool Visible) {
    // Made at the first showing, not with the window: the main window makes this one at its start, and a
    // chart that cannot start must not take the program down with it.
    if (Visible && !chartWidget)
        BuildChartArea();
    QDialog::setVisible(Visible);
}

void SummaryWindow::BuildChartArea() {
    QString why;
    chartWidget = OpenGLAvailable(&why) ? BuildChart(chartStack) : nullptr;
    if (!chartWidget)
        chartWidget = BuildTable(chartStack, why.isEmpty() ? QString(tr("диаграмма не создана")) : why);
    chartStack->addWidget(chartWidget);
    chartStack->setCurrentWidget(Sweeping() ? waitingPage : chartWidget);
    if (chartTable) {
        AddToContextMenu(chartTable, savePictureAction);
        chartTable->addAction(saveTableAction);
    }
    // The marks of a sweep shown before the chart was made.
    const TSweepResult shown = FShown;
    const int marked = FMarkedCpus;
    ClearChart();
    for (int i = 1; i <= SweepMaxCPUs; ++i)
        for (int j = 1; j <= SweepMaxBuses; ++j)
            if (shown.Times[i][j] || shown.OverLimit[i][j])
                AddPoint(i, j, shown);
    ShowMarksOf(marked);
}

QWidget* SummaryWindow::BuildChart(QWidget* Parent) {
    auto* graph = new Q3DBars;
    if (!graph->hasContext()) {
        delete graph;
        return nullptr;
    }
    bars = graph;
    Q3DTheme* theme = bars->activeTheme();
    theme->setType(Q3DTheme::ThemeQt);
    theme->setBackgroundEnabled(true);
    theme->setBackgroundColor(BackColor);
    theme->setGridEnabled(true);
    theme->setGridLineColor(BackColor.darker(160));
    theme->setLabelTextColor(Qt::black);
    theme->setLabelBackgroundEnabled(true);
    theme->setLabelBackgroundColor(QColor(255, 255, 255, 210));
    theme->setLabelBorderEnabled(false);
    QFont labelFont = theme->font();
    labelFont.setFamily(font().family());
    labelFont.setPointSize(LabelPointSize);
    theme->setFont(labelFont);

    bars->setShadowQuality(QAbstract3DGraph::ShadowQualityNone);
    bars->setSelectionMode(QAbstract3DGraph::SelectionItem);
    // Fourteen series share every category side by side; the wide bar mesh and this margin make each
    // series' bar fill its category, so the series stand one behind the other, one row each.
    bars->setBarSeriesMargin(QSizeF(1.0 - SeriesCount / BarMeshWidth, 0));
    bars->setBarThickness(1.0f);
    bars->setBarSpacing(QSizeF(0.5, 0.5));

    bars->columnAxis()->setTitle(QStringLiteral("BUS"));
    bars->columnAxis()->setTitleVisible(true);
    QStringList buses;
    for (int j = 1; j <= SweepMaxBuses; ++j)
        buses << QString::number(j);
    bars->columnAxis()->setLabels(buses);
    bars->columnAxis()->setRange(0, SweepMaxBuses - 1);
    QStringList cpus;
    for (int r = 0; r < SweepMaxCPUs; ++r)
        cpus << SeriesTitle(CpusOfRow(r));
    bars->rowAxis()->setLabels(cpus);
    bars->rowAxis()->setRange(0, SweepMaxCPUs - 1);
    bars->valueAxis()->setTitle(QStringLiteral("TIME"));
    bars->valueAxis()->setTitleVisible(true);
    bars->valueAxis()->setLabelFormat(QStringLiteral("%d"));
    bars->valueAxis()->setAutoAdjustRange(true);

    const auto addSeries = [this](QBar3DSeries* series, const QColor& color) {
        series->setItemLabelFormat(QStringLiteral("@seriesName, BUS @colLabel: @valueLabel"));
        series->setMesh(QAbstract3DSeries::MeshUserDefined);
        series->setUserDefinedMesh(QLatin1String(BarMesh));
        bars->addSeries(series);
        // Set after adding: the theme resets the colours of the series it receives.
        series->setColorStyle(Q3DTheme::ColorStyleObjectGradient);
        QLinearGradient gradient(0, 0, 1, 100);
        gradient.setColorAt(0, color);
        gradient.setColorAt(1, color.darker(170));
        series->setBaseGradient(gradient);
        series->setBaseColor(color);
    };
    for (int i = 1; i <= SweepMaxCPUs; ++i)
        addSeries(barSeries[i], BarColor(i));
    for (int i = 1; i <= ExtraBusSeriesCount; ++i)
        addSeries(extraBusSeries[i], ExtraBusColor(i));
    // A bar picked with the mouse shows the value marks of its row.
    for (int i = 1; i <= SweepMaxCPUs; ++i)
        for (QBar3DSeries* series : {barSeries[i], i <= ExtraBusSeriesCount ? extraBusSeries[i] : nullptr})
            if (series)
                connect(series, &QBar3DSeries::selectedBarChanged, this, [this, i](const QPoint& position) {
                    if (position != QBar3DSeries::invalidSelectionPosition())
                        ShowMarksOf(i);
                });
    bars->scene()->activeCamera()->setCameraPosition(-20, 22, 118);

    chartView = new ChartView(bars, Parent);
    chartView->setObjectName("chartWidget");
    chartView->setToolTip(SummaryWindow::tr(ChartHint));
    chartView->setAccessibleName(SummaryWindow::tr(ChartHint));
    return chartView;
}

QWidget* SummaryWindow::BuildTable(QWidget* Parent, const QString& Why) {
    auto* box = new QWidget(Parent);
    box->setObjectName("chartWidget");
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    chartMessage = new QLabel(SummaryWindow::tr(NoChartText).arg(Why), box);
    chartMessage->setObjectName("chartMessage");
    chartMessage->setWordWrap(true);
    chartMessage->setStyleSheet(QStringLiteral("background: rgba(255, 255, 255, 200); padding: 3px;"));
    layout->addWidget(chartMessage);
    chartTable = new QTableView(box);
    chartTable->setObjectName("chartTable");
    chartTable->setModel(FTimes);
    chartTable->setToolTip(SummaryWindow::tr(ChartHint));
    chartTable->setAccessibleName(SummaryWindow::tr(ChartHint));
    chartTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    chartTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    chartTable->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    layout->addWidget(chartTable, 1);
    return box;
}

void SummaryWindow::SetTaskSet(const TTaskSet& Listed) {
    FListedTasks = Listed;
    // Eight tasks do not fit: the middle gives way, the whole list is in the tool tip.
    const QString text = ShownTaskList(Listed);
    SetValueText(taskSetLabel, text);
    taskSetLabel->setToolTip(text);
}

void SummaryWindow::SetStrategy(uint8_t Strategy) {
    FStrategy = Strategy;
    SetValueText(strategyLabel, ModelText(StrategyName(Strategy)));
}

QBar3DSeries* SummaryWindow::SeriesOf(int Cpus, int Buses) const {
    return HasExtraBuses(Cpus, Buses) ? extraBusSeries[static_cast<size_t>(Cpus)]
                                      : barSeries[static_cast<size_t>(Cpus)];
}

float SummaryWindow::BarValue(int Cpus, int Buses) const {
    const QBarDataRow* row = SeriesOf(Cpus, Buses)->dataProxy()->rowAt(RowOf(Cpus));
    if (!row || row->size() < Buses)
        return -1;
    return row->at(Buses - 1).value();
}

int SummaryWindow::PointCount(int Cpus) const {
    int count = 0;
    for (int j = 1; j <= SweepMaxBuses; ++j)
        count += BarValue(Cpus, j) >= 0;
    return count;
}

void SummaryWindow::ClearChart() {
    FShown = TSweepResult{};
    FMarkedCpus = 0;
    // Every series spans all ten rows, only its own row holds bars.
    const auto empty = [](QBar3DSeries* series) {
        if (!series)
            return;
        auto* rows = new QBarDataArray;
        for (int r = 0; r < SweepMaxCPUs; ++r)
            rows->append(new QBarDataRow);
        series->dataProxy()->resetArray(rows);
    };
    std::for_each(barSeries.begin(), barSeries.end(), empty);
    std::for_each(extraBusSeries.begin(), extraBusSeries.end(), empty);
    // The chart owns the marks.
    if (bars)
        bars->removeCustomItems();
    for (auto& row : marks)
        row.fill(nullptr);
    FTimes->Clear();
    if (chartView)
        chartView->Refresh();
}

void SummaryWindow::AddPoint(int Cpus, int Buses, const TSweepResult& Found) {
    const uint16_t time = Found.Times[Cpus][Buses];
    FShown.Times[Cpus][Buses] = time;
    FShown.OverLimit[Cpus][Buses] = Found.OverLimit[Cpus][Buses];
    // A configuration over the clock's limit stands at the ground, marked "> 64999".
    const QString text = QString::fromStdString(SweepCellText(Found, Cpus, Buses));
    // A bar stands at its column's place in its series' row: the columns before it that the other
    // series of these processors holds are empty places there (bars of no height are not drawn).
    QBarDataProxy* proxy = SeriesOf(Cpus, Buses)->dataProxy();
    auto* row = new QBarDataRow(*proxy->rowAt(RowOf(Cpus)));
    while (row->size() < Buses - 1)
        row->append(QBarDataItem(0));
    if (row->size() < Buses)
        row->append(QBarDataItem(time));
    else
        (*row)[Buses - 1] = QBarDataItem(time);
    proxy->setRow(RowOf(Cpus), row);

    const bool visible = valuesCheckBox->isChecked();
    if (bars) {
        auto* mark = new QCustom3DLabel;
        mark->setText(text);
        mark->setPosition(QVector3D(Buses - 1, time, RowOf(Cpus)));
        mark->setFacingCamera(true);
        mark->setScaling(QVector3D(MarkScale, MarkScale, MarkScale));
        mark->setTextColor(Qt::black);
        mark->setBackgroundColor(MarkColor);
        mark->setBorderEnabled(true);
        mark->setVisible(visible && Cpus == FMarkedCpus);
        bars->addCustomItem(mark);
        marks[Cpus][Buses] = mark;
    }

    FTimes->ShowPoint(Cpus, Buses, Found);
}

void SummaryWindow::ShowMarks(bool Visible) {
    // Fifty marks stand in ten rows one behind the other, and neighbouring rows mostly have the same or
    // close times (more processors than a task set can use change nothing), so the marks of all rows
    // cover each other for almost every task set, and which of them do depends on how the camera is
    // turned. The chart therefore marks one row, the fastest configuration's until a bar is picked, then
    // the picked bar's; the table, where nothing overlaps, shows every time.
    for (int i = 1; i <= SweepMaxCPUs; ++i)
        for (QCustom3DLabel* mark : marks[i])
            if (mark)
                mark->setVisible(Visible && i == FMarkedCpus);
    FTimes->SetValuesShown(Visible);
    if (chartView)
        chartView->Refresh();
}

void SummaryWindow::ShowMarksOf(int Cpus) {
    FMarkedCpus = Cpus;
    ShowMarks(valuesCheckBox->isChecked());
}

void SummaryWindow::valuesToggled(bool Checked) {
    ShowMarks(Checked);
}

void SummaryWindow::SetSweeping(bool Sweeping) {
    if (chartWidget)
        chartStack->setCurrentWidget(Sweeping ? waitingPage : chartWidget);
    // Nothing to save while the chart is empty.
    savePictureAction->setEnabled(!Sweeping);
    saveTableAction->setEnabled(!Sweeping);
}

void SummaryWindow::StartSweep() {
    ClearChart();
    const TTaskSet listed = FListedTasks;
    const uint8_t strategy = FStrategy;
    // Shown before the work takes the cores.
    progressBar->setValue(0);
    SetSweeping(true);
    // The window shows its own waiting picture now.
    if (FWaitingWindow)
        FWaitingWindow->hide();
    FBackground->Start<TSweepResult>(
        [listed, strategy](TSweepResult& Result, const BackgroundRun::TJob& Job) {
            // Read again now: a file changed or gone since it was opened gives its message here.
            const TTaskSet tasks = ReloadTaskSet(listed);
            RunSweep(
                tasks, strategy, [&Job](int, int, int Done) { Job.Progress(Done); }, &Result, Job.Parallel());
        },
        [this](const TSweepResult& Found, const QString& Failure) { sweepEnded(Found, Failure); });
}

void SummaryWindow::sweepEnded(const TSweepResult& Found, const QString& Failure) {
    SetSweeping(false);
    if (!Failure.isEmpty()) {
        // The bars of the configurations before the failing one stay, in order; the result labels keep
        // what they said. They are the configurations up to the last one the sweep kept a time or a mark
        // for (a run of no time before the failing one and after every other is left out).
        int kept = 0;
        for (int k = 0; k < ConfigurationCount; ++k) {
            const int i = k / SweepMaxBuses + 1, j = k % SweepMaxBuses + 1;
            if (Found.Times[i][j] || Found.OverLimit[i][j])
                kept = k + 1;
        }
        for (int k = 0; k < kept; ++k)
            AddPoint(k / SweepMaxBuses + 1, k % SweepMaxBuses + 1, Found);
        ShowMarksOf(kept ? (kept - 1) / SweepMaxBuses + 1 : 0);
        QMessageBox::critical(this, ProgramTitleText(), Failure, QMessageBox::Ok);
        emit sweepFinished();
        return;
    }
    progressBar->setValue(ConfigurationCount);
    for (int i = 1; i <= SweepMaxCPUs; ++i)
        for (int j = 1; j <= SweepMaxBuses; ++j)
            AddPoint(i, j, Found);
    // No configuration within the clock: the front row, and no fastest one named.
    ShowMarksOf(Found.HasBest() ? Found.BestCPUs : SweepMaxCPUs);
    if (!Found.HasBest()) {
        bestText->setText(NoBestText());
        for (QLabel* value : {bestCpusLabel, bestBusesLabel, bestTimeLabel})
            SetValueText(value, QString());
        emit sweepFinished();
        return;
    }
    bestText->setText(FastestText());
    SetValueText(bestCpusLabel, QString::number(Found.BestCPUs));
    SetValueText(bestBusesLabel, QString::number(Found.BestBuses));
    SetValueText(bestTimeLabel, QString::number(Found.BestTime) + ModelText(TimeUnit));
    emit sweepFinished();
}

void SummaryWindow::StopSweep() {
    if (!Sweeping())
        return;
    FBackground->Stop();
    SetSweeping(false);
}

void SummaryWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only a real opening sweeps, not a window coming back from being minimised.
    if (!event->spontaneous())
        StartSweep();
}

void SummaryWindow::hideEvent(QHideEvent* event) {
    // Closed: a running sweep stops and what it still sends is dropped. A minimised window keeps sweeping.
    if (!event->spontaneous())
        StopSweep();
    QDialog::hideEvent(event);
}

SeriesLegend::SeriesLegend(QWidget* parent) : QWidget(parent) {
    setObjectName("legend");
    setToolTip(SummaryWindow::tr(LegendHint));
    setAccessibleName(SummaryWindow::tr(LegendHint));
    setAccessibleDescription(ExtraBusNote());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QString SeriesLegend::ExtraBusNote() {
    return SummaryWindow::tr(ExtraBusText).replace(u'\n', u' ');
}

namespace {
// The legend's line height and how much room its note of the paler bars takes.
int LegendLine(const QFontMetrics& Metrics) {
    return std::max(Metrics.height(), 12) + 2;
}
QSize NoteSize(const QFontMetrics& Metrics) {
    const QStringList lines = SummaryWindow::tr(ExtraBusText).split(u'\n');
    int width = 0;
    for (const QString& line : lines)
        width = std::max(width, Metrics.horizontalAdvance(line));
    return QSize(width, static_cast<int>(lines.size()) * Metrics.height());
}
} // namespace

QSize SeriesLegend::sizeHint() const {
    const QFontMetrics metrics(font());
    const int line = LegendLine(metrics);
    const QSize note = NoteSize(metrics);
    const int listWidth = 6 + LegendColorWidth + 6 + metrics.horizontalAdvance(SeriesTitle(10)) + 8;
    const int width = std::max(listWidth, 6 + note.width() + 6);
    const int height = LegendTop + SweepMaxCPUs * line + 8 + 6 + LegendColorWidth / 2 + 4 + note.height() + 6;
    return QSize(width + LegendShadowOffset, height + LegendShadowOffset);
}

void SeriesLegend::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFontMetrics metrics(font());
    const int line = LegendLine(metrics);
    const QSize note = NoteSize(metrics);
    const int listHeight = SweepMaxCPUs * line + 8;
    const int noteHeight = 6 + LegendColorWidth / 2 + 4 + note.height() + 6;
    const QRect box(0, LegendTop, width() - LegendShadowOffset - 1, listHeight + noteHeight - 1);
    painter.fillRect(box.translated(LegendShadowOffset, LegendShadowOffset), LegendShadow);
    painter.setPen(Qt::black);
    painter.setBrush(LegendColor);
    painter.drawRect(box);
    for (int i = 1; i <= SweepMaxCPUs; ++i) {
        const int top = box.top() + 4 + (i - 1) * line;
        const QRect swatch(box.left() + 6, top + (line - 10) / 2, LegendColorWidth, 10);
        painter.setPen(Qt::black);
        painter.setBrush(SeriesColor(i));
        painter.drawRect(swatch);
        // The series that also sweep more buses than processors show their paler half.
        if (i <= ExtraBusSeriesCount) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(ExtraBusColor(i));
            painter.drawRect(swatch.adjusted(LegendColorWidth / 2 + 1, 1, 0, 0));
        }
        painter.setPen(Qt::white);
        painter.drawText(QRect(swatch.right() + 6, top, box.right() - swatch.right() - 6, line),
                         Qt::AlignVCenter | Qt::AlignLeft, SeriesTitle(i));
    }
    // The note: a full and a paler half as in the list, and what the paler half means.
    const int noteTop = box.top() + listHeight;
    painter.setPen(LegendColor.lighter(150));
    painter.drawLine(box.left() + 4, noteTop, box.right() - 4, noteTop);
    const QRect swatch(box.left() + 6, noteTop + 6, LegendColorWidth, LegendColorWidth / 2);
    painter.setPen(Qt::black);
    painter.setBrush(SeriesColor(1));
    painter.drawRect(swatch);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ExtraBusColor(1));
    painter.drawRect(swatch.adjusted(LegendColorWidth / 2 + 1, 1, 0, 0));
    painter.setPen(Qt::white);
    painter.drawText(QRect(box.left() + 6, swatch.bottom() + 4, box.width() - 12, note.height()),
                     Qt::AlignLeft | Qt::AlignTop, SummaryWindow::tr(ExtraBusText));
}

std::vector<TCsvRow> SummaryRows(const TSweepResult& Result) {
    SummaryTableModel times;
    for (int i = 1; i <= SweepMaxCPUs; ++i)
        for (int j = 1; j <= SweepMaxBuses; ++j)
            times.ShowPoint(i, j, Result);
    return times.FileRows();
}

namespace {
constexpr int CaptionMargin = 6;
}

QStringList SummaryWindow::CaptionLines() const {
    // No fastest configuration: the panel's text on one line in its place.
    if (bestText->text() != FastestText())
        return {tr("Набор задач : ") + taskSetLabel->text(), tr("Стратегия : ") + strategyLabel->text(),
                bestText->text().simplified()};
    return {tr("Набор задач : ") + taskSetLabel->text(), tr("Стратегия : ") + strategyLabel->text(),
            tr("Процессоров : ") + bestCpusLabel->text() + tr("    Шин : ") + bestBusesLabel->text() +
                tr("    Время решения : ") + bestTimeLabel->text()};
}

QSize SummaryWindow::PictureSize() const {
    const QFontMetrics metrics(font());
    const int caption = 2 * CaptionMargin + static_cast<int>(CaptionLines().size()) * metrics.lineSpacing();
    return QSize(chartPanel->width(), chartPanel->height() + caption);
}

void SummaryWindow::PaintPicture(QPainter& Canvas, TPictureStyle Style) const {
    // The chart view paints the 3D chart's last picture; widgets draw as vectors into SVG and PDF. For print
    // the chart goes in greys, which a black-and-white printer keeps apart.
    if (Style == TPictureStyle::Print) {
        // The chart alone on white, without the panel's coloured ground.
        QImage shown(chartPanel->size(), QImage::Format_ARGB32_Premultiplied);
        shown.fill(Qt::white);
        chartStack->render(&shown, chartStack->pos(), QRegion(), QWidget::DrawChildren);
        Canvas.drawImage(QPoint(0, 0), shown.convertToFormat(QImage::Format_Grayscale8));
    } else {
        chartPanel->render(&Canvas, QPoint(), QRegion(),
                           QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
    const QSize size = PictureSize();
    const QRect strip(0, chartPanel->height(), size.width(), size.height() - chartPanel->height());
    Canvas.fillRect(strip, Qt::white);
    Canvas.setPen(Qt::black);
    Canvas.setFont(font());
    const QFontMetrics metrics(font());
    int top = strip.top() + CaptionMargin;
    for (const QString& line : CaptionLines()) {
        Canvas.drawText(QRect(CaptionMargin, top, strip.width() - 2 * CaptionMargin, metrics.lineSpacing()),
                        Qt::AlignLeft | Qt::AlignVCenter, line);
        top += metrics.lineSpacing();
    }
}

void SummaryWindow::savePicture() {
    const TPictureChoice choice = ChoosePictureFile
                                      ? ChoosePictureFile()
                                      : AskPicture(this, SummaryWindow::tr(Caption) + QStringLiteral(".png"));
    if (choice.Name.isEmpty())
        return;
    if (chartView && chartView->isVisible())
        chartView->RenderNow();
    QString error;
    if (!SavePicture(
            choice.Name, PictureSize(), [&](QPainter& Canvas) { PaintPicture(Canvas, choice.Style); },
            &error))
        ReportSaveError(this, error);
}

void SummaryWindow::saveTable() {
    const QString name = ChooseTableFile
                             ? ChooseTableFile()
                             : AskTableFileName(this, SummaryWindow::tr(Caption) + QStringLiteral(".csv"));
    if (name.isEmpty())
        return;
    QString error;
    if (!SaveTable(name, FTimes->FileRows(), &error))
        ReportSaveError(this, error);
}

ChartView::ChartView(Q3DBars* Graph, QWidget* parent) : QWidget(parent), FGraph(Graph) {
    setMinimumSize(200, 150);
    setFocusPolicy(Qt::StrongFocus);
    // What the mouse does to the camera shows at once.
    Q3DCamera* camera = Graph->scene()->activeCamera();
    connect(camera, &Q3DCamera::xRotationChanged, this, &ChartView::Refresh);
    connect(camera, &Q3DCamera::yRotationChanged, this, &ChartView::Refresh);
    connect(camera, &Q3DCamera::zoomLevelChanged, this, &ChartView::Refresh);
    connect(camera, &Q3DCamera::targetChanged, this, &ChartView::Refresh);
}

ChartView::~ChartView() = default;

void ChartView::Refresh() {
    if (FPending)
        return;
    FPending = true;
    QTimer::singleShot(0, this, [this] {
        FPending = false;
        if (isVisible())
            RenderNow();
    });
}

void ChartView::RenderNow() {
    if (size().isEmpty())
        return;
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = size() * ratio;
    // Drawn on black and on white: the difference is how much of the ground shows through each pixel, so
    // the surroundings, the labels' soft edges and all come out exactly as over the gradient.
    Q3DTheme* theme = FGraph->activeTheme();
    theme->setWindowColor(Qt::black);
    const QImage onBlack = FGraph->renderToImage(0, pixels).convertToFormat(QImage::Format_RGB32);
    theme->setWindowColor(Qt::white);
    const QImage onWhite = FGraph->renderToImage(0, pixels).convertToFormat(QImage::Format_RGB32);
    if (onBlack.size() != pixels || onWhite.size() != pixels)
        return;
    QImage picture(pixels, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* black = reinterpret_cast<const QRgb*>(onBlack.constScanLine(y));
        const auto* white = reinterpret_cast<const QRgb*>(onWhite.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            const int through = (qRed(white[x]) - qRed(black[x]) + qGreen(white[x]) - qGreen(black[x]) +
                                 qBlue(white[x]) - qBlue(black[x])) /
                                3;
            const int alpha = std::clamp(255 - through, 0, 255);
            out[x] = qRgba(std::min(qRed(black[x]), alpha), std::min(qGreen(black[x]), alpha),
                           std::min(qBlue(black[x]), alpha), alpha);
        }
    }
    picture.setDevicePixelRatio(ratio);
    FPicture = picture;
    update();
}

void ChartView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!FPicture.isNull())
        painter.drawImage(QPoint(0, 0), FPicture);
}

void ChartView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The chart's own window takes the size, so the mouse lands where the picture shows it.
    FGraph->resize(size());
    Refresh();
}

void ChartView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Refresh();
}

void ChartView::Forward(QMouseEvent* event) {
    QMouseEvent copy(event->type(), event->position(), event->scenePosition(), event->globalPosition(),
                     event->button(), event->buttons(), event->modifiers());
    QCoreApplication::sendEvent(FGraph.get(), &copy);
    // A click asks the chart which bar lies under it, answered while it draws: draw once to answer, then
    // again to show the answer.
    if (event->type() == QEvent::MouseButtonPress && event->button() == Qt::LeftButton)
        FGraph->renderToImage(0, size() * devicePixelRatioF());
    Refresh();
}

void ChartView::mousePressEvent(QMouseEvent* event) {
    Forward(event);
}

void ChartView::mouseMoveEvent(QMouseEvent* event) {
    Forward(event);
}

void ChartView::mouseReleaseEvent(QMouseEvent* event) {
    Forward(event);
}

void ChartView::mouseDoubleClickEvent(QMouseEvent* event) {
    Forward(event);
}

void ChartView::wheelEvent(QWheelEvent* event) {
    QWheelEvent copy(event->position(), event->globalPosition(), event->pixelDelta(), event->angleDelta(),
                     event->buttons(), event->modifiers(), event->phase(), event->inverted());
    QCoreApplication::sendEvent(FGraph.get(), &copy);
    Refresh();
}
