// The summary diagram: runs the sweep on every showing and draws it as a 3D bar chart with a legend.
#include "DiagUnit.h"

#include "Errors.h"
#include "FlashUnit.h"
#include "PictureExport.h"
#include "Texts.h"
#include "ValueLabel.h"

#include <QAction>
#include <QBrush>
#include <QCheckBox>
#include <QColor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLinearGradient>
#include <QMessageBox>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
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
#include <utility>
#include <vector>

using namespace mvs;

namespace {

// Serves as the window title and, with ".png" or ".csv" added, as the file name offered by both
// save commands.
const char* const Caption = "Общая диаграмма";
const char* const ChartHint = "Время решения набора задач по количеству процессоров и шин";
const char* const LegendHint = "Цвета серий: количество процессоров";
// %1 receives the reason the 3D chart could not be made; BuildTable fills it in.
const char* const NoChartText = "Трёхмерная диаграмма недоступна (%1), время решения показано таблицей.";

// The starting width and height are also the minimum size. At 530 high, the strips take 65 and 57,
// so the chart panel keeps at least 408.
constexpr int InitialLeft = 290;
constexpr int InitialTop = 139;
constexpr int InitialWidth = 600;
constexpr int InitialHeight = 530;
constexpr int TopStripHeight = 65;
constexpr int BottomStripHeight = 57;
constexpr int ResultPanelWidth = 455;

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
// Used by SeriesColor for the legend swatch; the bars and the table cells take BarColors[6]
// instead.
const QColor SixCPUSeriesColor(128, 64, 0);

const char* const BarMesh = ":/diag_bar.obj";
constexpr float BarSeriesMargin = 0.9f;
constexpr int LabelPointSize = 40;
constexpr float MarkScale = 1.5f;

// The processor count whose series fills chart row Row.
int CpusOfRow(int Row) {
    // Rows run against the processor count: with ten processors at most, row 0 is 10CPU and row 9
    // is 1CPU. BuildChart labels the row axis through this, so it must stay the inverse of RowOf,
    // which places the bars.
    return SweepMaxCPUs - Row;
}

// Black or white text, whichever reads better on the colour.
QColor TextOn(const QColor& background) {
    // Weighted brightness from 0 to 255, green counting most. Yellow (255, 255, 0) gives about 226
    // and takes black text; red (255, 0, 0) gives about 76 and takes white.
    const double luminance =
        0.299 * background.red() + 0.587 * background.green() + 0.114 * background.blue();
    return luminance > 140 ? Qt::black : Qt::white;
}

// The frame behind the chart and the legend: the chart's background gradient.
class TGradientPanel : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    // The gradient is rebuilt from the current height on each paint, so it stretches with the
    // window. It starts at y = height(), which makes position 0 the bottom edge and position 1 the
    // top.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QLinearGradient gradient(0, height(), 0, 0);
        gradient.setColorAt(0, GradientBottom);
        gradient.setColorAt(1, GradientTop);
        painter.fillRect(rect(), gradient);
    }
};

} // namespace

// Cpus must lie in 1..SweepMaxCPUs: the index is not checked, and entry 0 is an invalid colour
// that just keeps the table indexed by processor count.
QColor BarColor(int Cpus) {
    return BarColors[Cpus];
}

// The legend's colour for a series; it differs from BarColor for 6 processors alone.
QColor SeriesColor(int Cpus) {
    return Cpus == 6 ? SixCPUSeriesColor : BarColors[Cpus];
}

// Gives "6CPU" for 6. The same text names the series objects, the axis and table headers, the
// legend lines and the rows of the saved table, so a change here reaches all of them.
QString SeriesTitle(int Cpus) {
    return QString::number(Cpus) + "CPU";
}

// Tries a real context on an offscreen surface, since creating one can succeed where making it
// current fails. Why may be null; otherwise it is always written, and an empty text means success.
bool OpenGLAvailable(QString* Why) {
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    QString reason;
    if (!context.create())
        reason = "не удалось создать контекст OpenGL";
    else if (!surface.isValid() || !context.makeCurrent(&surface))
        reason = "контекст OpenGL не работает";
    else
        context.doneCurrent();
    if (Why)
        *Why = reason;
    return reason.isEmpty();
}

// The build order matters. The top strip creates the check box that AddPoint reads, the actions
// must exist before the bottom strip makes buttons from them, and the series must exist before
// ClearChart fills them. The order of the addWidget calls also sets the order from top to bottom.
TDiagForm::TDiagForm(QWidget* parent) : QDialog(parent) {
    setObjectName("DiagForm");
    setWindowTitle(Caption);
    setGeometry(InitialLeft, InitialTop, InitialWidth, InitialHeight);
    setMinimumSize(InitialWidth, InitialHeight);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(BuildTopStrip());

    savePictureAction = MakeSaveAction(this, SavePictureText, "savePictureAction");
    saveTableAction = MakeSaveAction(this, SaveTableText, "saveTableAction");
    connect(savePictureAction, &QAction::triggered, this, &TDiagForm::savePicture);
    connect(saveTableAction, &QAction::triggered, this, &TDiagForm::saveTable);

    auto* ground = new TGradientPanel(this);
    ground->setObjectName("chartPanel");
    chartPanel = ground;
    auto* chartRow = new QHBoxLayout(ground);
    chartRow->setContentsMargins(6, 6, 6, 6);
    QString why;
    // There are two ways to end up with the table: the OpenGL probe fails and leaves its reason in
    // why, or the probe passes but BuildChart still returns null. In the second case why is empty,
    // so a general reason is put in its place.
    chartWidget = OpenGLAvailable(&why) ? BuildChart(ground) : nullptr;
    if (!chartWidget)
        chartWidget = BuildTable(ground, why.isEmpty() ? QString("диаграмма не создана") : why);
    chartRow->addWidget(chartWidget, 1);
    legend = new TSeriesLegend(ground);
    chartRow->addWidget(legend, 0, Qt::AlignTop);
    column->addWidget(ground, 1);
    // The 3D chart turns the camera with the right button, so the menu lies on the ground around it.
    for (QWidget* target :
         {static_cast<QWidget*>(ground), static_cast<QWidget*>(legend), static_cast<QWidget*>(chartTable)})
        if (target) {
            // chartTable is null when the 3D chart was built, hence the test above. When the table
            // is there it gets the same menu as the ground and the legend.
            AddToContextMenu(target, savePictureAction);
            target->addAction(saveTableAction);
        }

    column->addWidget(BuildBottomStrip());
    // Gives each series its empty rows. AddPoint copies an existing row, so it must not run before
    // this.
    ClearChart();
}

// Mixes two ways of placing: the button and the check box sit at fixed coordinates, while the
// layout made at the end holds just the result panel, pushed to the right edge by a stretch.
QWidget* TDiagForm::BuildTopStrip() {
    auto* topStrip = new QFrame(this);
    topStrip->setObjectName("topStrip");
    topStrip->setFrameShape(QFrame::Panel);
    topStrip->setFrameShadow(QFrame::Raised);
    topStrip->setFixedHeight(TopStripHeight);

    closeButton = new QPushButton("Закрыть", topStrip);
    closeButton->setObjectName("closeButton");
    closeButton->setGeometry(8, 8, 121, 25);
    // Push buttons in a QDialog are auto-default; without this, Enter could press the button and
    // close the window.
    closeButton->setAutoDefault(false);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);

    valuesCheckBox = new QCheckBox("Значения", topStrip);
    valuesCheckBox->setObjectName("valuesCheckBox");
    valuesCheckBox->move(24, 40);
    valuesCheckBox->adjustSize();
    // Checked before the signal is connected, so ShowMarks is not called while the chart is still
    // unbuilt.
    valuesCheckBox->setChecked(true);
    valuesCheckBox->setToolTip("Показать время решения над столбцами");
    connect(valuesCheckBox, &QCheckBox::toggled, this, &TDiagForm::valuesToggled);

    auto* bestPanel = new QFrame(topStrip);
    bestPanel->setObjectName("bestPanel");
    bestPanel->setFrameShape(QFrame::Panel);
    bestPanel->setFrameShadow(QFrame::Sunken);
    bestPanel->setFixedWidth(ResultPanelWidth);
    auto* memo = new QLabel(
        "Данный набор задач наиболее \nбыстро можно решить на МВС\nследующей конфигурации :", bestPanel);
    memo->setObjectName("bestText");
    auto* captions = new QGridLayout;
    captions->setVerticalSpacing(0);
    bestCpusLabel = MakeValueLabel("bestCpusLabel", "Процессоров", bestPanel);
    bestBusesLabel = MakeValueLabel("bestBusesLabel", "Шин", bestPanel);
    bestTimeLabel = MakeValueLabel("bestTimeLabel", "Время решения", bestPanel);
    int row = 0;
    // Each caption and its value label share a grid row; row counts up by hand because the loop
    // runs over pairs.
    for (auto [text, value] : {std::pair{"Процессоров :", bestCpusLabel}, std::pair{"Шин :", bestBusesLabel},
                               std::pair{"Время решения :", bestTimeLabel}}) {
        auto* caption = new QLabel(text, bestPanel);
        caption->setBuddy(value);
        captions->addWidget(caption, row, 0, Qt::AlignRight);
        captions->addWidget(value, row, 1);
        ++row;
    }
    captions->setColumnStretch(1, 1);
    auto* inner = new QHBoxLayout(bestPanel);
    inner->setContentsMargins(6, 2, 6, 2);
    inner->addWidget(memo);
    inner->addSpacing(8);
    inner->addLayout(captions, 1);

    auto* strip = new QHBoxLayout(topStrip);
    strip->setContentsMargins(2, 2, 2, 2);
    strip->addStretch(1);
    strip->addWidget(bestPanel);
    return topStrip;
}

// Call it after savePictureAction and saveTableAction are created: both buttons are built from
// them.
QWidget* TDiagForm::BuildBottomStrip() {
    auto* bottomStrip = new QFrame(this);
    bottomStrip->setObjectName("bottomStrip");
    bottomStrip->setFrameShape(QFrame::Panel);
    bottomStrip->setFrameShadow(QFrame::Raised);
    bottomStrip->setFixedHeight(BottomStripHeight);
    taskSetLabel = MakeValueLabel("taskSetLabel", "Набор задач", bottomStrip);
    strategyLabel = MakeValueLabel("strategyLabel", "Стратегия", bottomStrip);
    auto* grid = new QGridLayout(bottomStrip);
    grid->setContentsMargins(8, 4, 8, 4);
    grid->setVerticalSpacing(2);
    auto* tasks = new QLabel("Набор задач :", bottomStrip);
    auto* strategy = new QLabel("Стратегия :", bottomStrip);
    tasks->setBuddy(taskSetLabel);
    strategy->setBuddy(strategyLabel);
    grid->addWidget(tasks, 0, 0);
    grid->addWidget(taskSetLabel, 0, 1);
    grid->addWidget(strategy, 1, 0);
    grid->addWidget(strategyLabel, 1, 1);
    grid->setColumnStretch(1, 1);
    savePictureButton = MakeSaveButton(bottomStrip, savePictureAction, "savePictureButton");
    saveTableButton = MakeSaveButton(bottomStrip, saveTableAction, "saveTableButton");
    auto* saving = new QHBoxLayout;
    saving->setSpacing(2);
    saving->addWidget(savePictureButton);
    saving->addWidget(saveTableButton);
    // Starts at row 0, column 2 and spans two rows and one column, so the buttons stand centred
    // beside both text lines.
    grid->addLayout(saving, 0, 2, 2, 1, Qt::AlignVCenter);
    return bottomStrip;
}

// Returns the widget holding the 3D chart, or null if the graph got no OpenGL context. bars is
// assigned after that check, so a failed try leaves it untouched, and the other methods can test
// bars to learn whether the 3D chart exists.
QWidget* TDiagForm::BuildChart(QWidget* Parent) {
    auto* graph = new Q3DBars;
    if (!graph->hasContext()) {
        // The graph has no parent yet, so it must be deleted by hand here.
        delete graph;
        return nullptr;
    }
    bars = graph;
    Q3DTheme* theme = bars->activeTheme();
    // Must come before the other theme settings: choosing a predefined type resets the theme's
    // colours and fonts to its own.
    theme->setType(Q3DTheme::ThemeQt);
    theme->setBackgroundEnabled(true);
    theme->setBackgroundColor(BackColor);
    theme->setWindowColor(GradientBottom);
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
    // Ten series share every category side by side; the wide bar mesh and this margin make each
    // series' bar fill its category, so the series stand one behind the other, one row each.
    bars->setBarSeriesMargin(QSizeF(BarSeriesMargin, 0));
    bars->setBarThickness(1.0f);
    bars->setBarSpacing(QSizeF(0.5, 0.5));

    bars->columnAxis()->setTitle("BUS");
    bars->columnAxis()->setTitleVisible(true);
    QStringList buses;
    // Labels count from 1 but chart columns from 0, so 3 buses stand in column 2.
    for (int j = 1; j <= SweepMaxBuses; ++j)
        buses << QString::number(j);
    bars->columnAxis()->setLabels(buses);
    bars->columnAxis()->setRange(0, SweepMaxBuses - 1);
    QStringList cpus;
    // Labels are listed by chart row, which puts the largest processor count first.
    for (int r = 0; r < SweepMaxCPUs; ++r)
        cpus << SeriesTitle(CpusOfRow(r));
    bars->rowAxis()->setLabels(cpus);
    bars->rowAxis()->setRange(0, SweepMaxCPUs - 1);
    bars->valueAxis()->setTitle("TIME");
    bars->valueAxis()->setTitleVisible(true);
    bars->valueAxis()->setLabelFormat("%d");
    bars->valueAxis()->setAutoAdjustRange(true);

    for (int i = 1; i <= SweepMaxCPUs; ++i) {
        auto* series = new QBar3DSeries;
        series->setObjectName(SeriesTitle(i));
        series->setName(SeriesTitle(i));
        // The library fills in the @ tags when a bar is selected, giving for example "6CPU, BUS 2:
        // 340".
        series->setItemLabelFormat("@seriesName, BUS @colLabel: @valueLabel");
        series->setMesh(QAbstract3DSeries::MeshUserDefined);
        series->setUserDefinedMesh(BarMesh);
        bars->addSeries(series);
        // Set after adding: the theme resets the colours of the series it receives.
        series->setColorStyle(Q3DTheme::ColorStyleObjectGradient);
        QLinearGradient gradient(0, 0, 1, 100);
        // The bar colour runs to a darker shade of itself: darker(170) divides the brightness by
        // 1.7, so a red of 255 ends at 150.
        gradient.setColorAt(0, BarColor(i));
        gradient.setColorAt(1, BarColor(i).darker(170));
        series->setBaseGradient(gradient);
        series->setBaseColor(BarColor(i));
        // The series are kept by processor count, so index 0 stays unused here and in BuildTable.
        barSeries[i] = series;
    }
    // The opening view: turned 20 degrees sideways, raised 22 degrees, at 118 percent zoom.
    bars->scene()->activeCamera()->setCameraPosition(-20, 22, 118);

    // The graph is a window, not a widget, so it needs a container to sit in the layout. The
    // container takes ownership of it, and bars must not be deleted separately from here on.
    QWidget* container = QWidget::createWindowContainer(bars, Parent);
    container->setObjectName("chartWidget");
    container->setToolTip(ChartHint);
    container->setAccessibleName(ChartHint);
    container->setMinimumSize(200, 150);
    container->setFocusPolicy(Qt::StrongFocus);
    return container;
}

QWidget* TDiagForm::BuildTable(QWidget* Parent, const QString& Why) {
    for (int i = 1; i <= SweepMaxCPUs; ++i) {
        barSeries[i] = new QBar3DSeries(this);
        barSeries[i]->setObjectName(SeriesTitle(i));
        barSeries[i]->setName(SeriesTitle(i));
        barSeries[i]->setBaseColor(BarColor(i));
    }
    auto* box = new QWidget(Parent);
    box->setObjectName("chartWidget");
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    chartMessage = new QLabel(QString(NoChartText).arg(Why), box);
    chartMessage->setObjectName("chartMessage");
    chartMessage->setWordWrap(true);
    chartMessage->setStyleSheet("background: rgba(255, 255, 255, 200); padding: 3px;");
    layout->addWidget(chartMessage);
    chartTable = new QTableWidget(SweepMaxCPUs, SweepMaxBuses, box);
    chartTable->setObjectName("chartTable");
    chartTable->setToolTip(ChartHint);
    chartTable->setAccessibleName(ChartHint);
    chartTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QStringList buses, cpus;
    for (int j = 1; j <= SweepMaxBuses; ++j)
        buses << "BUS " + QString::number(j);
    for (int i = 1; i <= SweepMaxCPUs; ++i)
        cpus << SeriesTitle(i);
    // Unlike the chart's row axis, the table counts upwards: 1CPU is its top row.
    chartTable->setHorizontalHeaderLabels(buses);
    chartTable->setVerticalHeaderLabels(cpus);
    chartTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    chartTable->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    for (int i = 1; i <= SweepMaxCPUs; ++i)
        for (int j = 1; j <= SweepMaxBuses; ++j) {
            // A QTableWidget returns null for a cell that was never set, and ClearChart, AddPoint
            // and ShowMarks use the items without a check, so each cell gets one now. 3 processors
            // with 2 buses is row 2, column 1.
            auto* cell = new QTableWidgetItem;
            cell->setTextAlignment(Qt::AlignCenter);
            chartTable->setItem(i - 1, j - 1, cell);
        }
    layout->addWidget(chartTable, 1);
    return box;
}

// Just stores the set; the chart does not change until FormActivate next reloads it and sweeps.
void TDiagForm::SetTaskSet(const TTaskSet& Listed) {
    FListedTasks = Listed;
}

// Like the task set, this takes effect at the next sweep, not on the bars already shown.
void TDiagForm::SetStrategy(uint8_t Strategy) {
    FStrategy = Strategy;
}

// Changes the label alone; the tasks to be solved come from SetTaskSet, so the caller has to keep
// the two in step.
void TDiagForm::SetTaskText(const QString& Text) {
    taskSetLabel->setText(Text);
}

void TDiagForm::SetStrategyText(const QString& Text) {
    strategyLabel->setText(Text);
}

// Adds up the bars over all rows of one series. Since a series has bars in its own row alone, this
// is the number of bus counts shown for Cpus: 0 after ClearChart, and fewer than SweepMaxBuses if
// a sweep broke off early.
int TDiagForm::PointCount(int Cpus) const {
    const QBarDataArray* rows = barSeries[Cpus]->dataProxy()->array();
    if (!rows)
        return 0;
    int count = 0;
    for (const QBarDataRow* row : *rows)
        count += row ? static_cast<int>(row->size()) : 0;
    return count;
}

void TDiagForm::ClearChart() {
    // The saved table is written from FShown, so it is emptied together with the bars.
    FShown = TSweepResult{};
    for (int i = 1; i <= SweepMaxCPUs; ++i) {
        // Every series spans all ten rows, only its own row holds bars.
        auto* rows = new QBarDataArray;
        for (int r = 0; r < SweepMaxCPUs; ++r)
            rows->append(new QBarDataRow);
        // The proxy takes ownership of the new array and frees the old one with its rows.
        barSeries[i]->dataProxy()->resetArray(rows);
    }
    // The chart owns the marks.
    if (bars)
        bars->removeCustomItems();
    // removeCustomItems has deleted the labels, so the pointers kept here would dangle and
    // ShowMarks would follow them.
    for (auto& row : marks)
        row.fill(nullptr);
    if (chartTable)
        for (int i = 1; i <= SweepMaxCPUs; ++i)
            for (int j = 1; j <= SweepMaxBuses; ++j) {
                QTableWidgetItem* cell = chartTable->item(i - 1, j - 1);
                cell->setText(QString());
                // An invalid QVariant marks a cell without a result; ShowMarks tests for it.
                cell->setData(Qt::UserRole, QVariant());
                cell->setBackground(QBrush());
            }
}

// Adds one result to the series, to FShown and to the mark or table cell. Bars are appended, so a
// bar's column comes from the order of calls, while its mark is placed by Buses. For one processor
// count the calls must therefore run 1, 2, 3 and so on after a ClearChart; starting at 3 would put
// the bar in column 0 and its mark over column 2.
void TDiagForm::AddPoint(int Cpus, int Buses, const TSweepResult& Found) {
    const uint16_t time = Found.Times[Cpus][Buses];
    FShown.Times[Cpus][Buses] = time;
    FShown.OverLimit[Cpus][Buses] = Found.OverLimit[Cpus][Buses];
    // A configuration over the clock's limit stands at the ground, marked "> 64999".
    const QString text = QString::fromStdString(SweepCellText(Found, Cpus, Buses));
    QBarDataProxy* proxy = barSeries[Cpus]->dataProxy();
    // A changed copy replaces the row instead of an edit in place: setRow takes ownership of the
    // copy, frees the old row and tells the chart to redraw it.
    auto* row = new QBarDataRow(*proxy->rowAt(RowOf(Cpus)));
    row->append(QBarDataItem(time));
    proxy->setRow(RowOf(Cpus), row);

    const bool visible = valuesCheckBox->isChecked();
    if (bars) {
        auto* mark = new QCustom3DLabel;
        mark->setText(text);
        // The position is in the chart's data coordinates: column, value, row. The label thus sits
        // at the top of its bar and moves with it when the value axis rescales.
        mark->setPosition(QVector3D(Buses - 1, time, RowOf(Cpus)));
        mark->setFacingCamera(true);
        mark->setScaling(QVector3D(MarkScale, MarkScale, MarkScale));
        mark->setTextColor(Qt::black);
        mark->setBackgroundColor(QColor(255, 255, 225));
        mark->setBorderEnabled(true);
        mark->setVisible(visible);
        bars->addCustomItem(mark);
        // The chart owns the label once it is added; this pointer is kept so that ShowMarks can
        // reach it, and ClearChart drops it.
        marks[Cpus][Buses] = mark;
    }

    if (chartTable) {
        QTableWidgetItem* cell = chartTable->item(Cpus - 1, Buses - 1);
        // The text is stored even while values are hidden, so that ShowMarks can bring it back
        // without a new sweep.
        cell->setData(Qt::UserRole, text);
        cell->setText(visible ? text : QString());
        cell->setBackground(BarColor(Cpus));
        cell->setForeground(TextOn(BarColor(Cpus)));
    }
}

// Switches the values on or off without touching the bars. Configurations without a result have a
// null mark or an invalid cell value and stay blank.
void TDiagForm::ShowMarks(bool Visible) {
    for (auto& row : marks)
        for (QCustom3DLabel* mark : row)
            if (mark)
                mark->setVisible(Visible);
    if (chartTable)
        for (int i = 1; i <= SweepMaxCPUs; ++i)
            for (int j = 1; j <= SweepMaxBuses; ++j) {
                QTableWidgetItem* cell = chartTable->item(i - 1, j - 1);
                // The stored text is the source, since the visible text is lost whenever the
                // values are hidden.
                const QVariant time = cell->data(Qt::UserRole);
                cell->setText(Visible && time.isValid() ? time.toString() : QString());
            }
}

void TDiagForm::valuesToggled(bool Checked) {
    ShowMarks(Checked);
}

// Clears the chart, reloads the tasks, sweeps, then draws. The sweep's callback merely notes which
// configurations were done; the bars are added afterwards from found, in that same order, which is
// the order AddPoint depends on. The success path and the failure path both draw through
// addModelled.
void TDiagForm::FormActivate() {
    ClearChart();
    TSweepResult found;
    // The configurations modelled, in order; the times of those before a failure are in found.
    std::vector<std::pair<int, int>> modelled;
    // Captures by reference, so it sees what found and modelled hold at the time of the call, not
    // at this point. If the reload itself fails, modelled is empty and nothing is drawn.
    const auto addModelled = [&] {
        for (auto [cpus, buses] : modelled)
            AddPoint(cpus, buses, found);
    };
    try {
        // Read again now: a file changed or gone since it was opened gives its message here.
        const TTaskSet tasks = ReloadTaskSet(FListedTasks);
        // One configuration after another on this thread, as the window waits for the sweep.
        TParallelOptions sequential;
        sequential.Jobs = 1;
        RunSweep(
            tasks, FStrategy, [&](int cpus, int buses, int) { modelled.emplace_back(cpus, buses); }, &found,
            sequential);
    } catch (const std::exception& error) {
        // The bars found so far stay; the result labels keep what they said.
        addModelled();
        // Hidden before the message, because the message box blocks until it is answered and the
        // flash window would stay up all that time.
        if (FFlashForm)
            FFlashForm->hide();
        QMessageBox::critical(this, ProgramTitle, QString::fromStdString(error.what()), QMessageBox::Ok);
        return;
    }
    addModelled();
    // Reached after a complete sweep alone, as the best configuration is not settled until all
    // have been compared.
    bestCpusLabel->setText(QString::number(found.BestCPUs));
    bestBusesLabel->setText(QString::number(found.BestBuses));
    bestTimeLabel->setText(QString::number(found.BestTime) + TimeUnit);
    if (FFlashForm)
        FFlashForm->hide();
}

// Spontaneous show events come from the window system, for example on restoring the window; those
// from show() or exec() are not spontaneous. So each opening clears the chart and sweeps again.
void TDiagForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only a real opening sweeps, not a window coming back from being minimised.
    if (!event->spontaneous())
        FormActivate();
}

TSeriesLegend::TSeriesLegend(QWidget* parent) : QWidget(parent) {
    setObjectName("legend");
    setToolTip(LegendHint);
    setAccessibleName(LegendHint);
    // With a fixed policy the layout gives the legend exactly its sizeHint, on which the drawing
    // in paintEvent relies.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Must use the same line height and margins as paintEvent, or the last lines are cut off. With a
// font 16 high, a line is 18, and ten lines make 24 + 180 + 8 + 3 = 215. The width is measured on
// "10CPU", the longest title.
QSize TSeriesLegend::sizeHint() const {
    const QFontMetrics metrics(font());
    const int line = std::max(metrics.height(), 12) + 2;
    const int width = 6 + LegendColorWidth + 6 + metrics.horizontalAdvance(SeriesTitle(10)) + 8;
    return QSize(width + LegendShadowOffset, LegendTop + SweepMaxCPUs * line + 8 + LegendShadowOffset);
}

void TSeriesLegend::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFontMetrics metrics(font());
    const int line = std::max(metrics.height(), 12) + 2;
    // The 1 is taken off because drawRect with a one-pixel pen covers one pixel more than the
    // rectangle's width and height. The shadow offset is left free at the right.
    const QRect box(0, LegendTop, width() - LegendShadowOffset - 1, SweepMaxCPUs * line + 8 - 1);
    // Drawn first, so that the box covers all but the shadow's right and bottom edges.
    painter.fillRect(box.translated(LegendShadowOffset, LegendShadowOffset), LegendShadow);
    painter.setPen(Qt::black);
    painter.setBrush(LegendColor);
    painter.drawRect(box);
    for (int i = 1; i <= SweepMaxCPUs; ++i) {
        // With lines of 18, the first starts at 24 + 4 = 28 and the second at 46; the swatch, 10
        // high, is moved down by (18 - 10) / 2 = 4 to sit in the middle.
        const int top = box.top() + 4 + (i - 1) * line;
        const QRect swatch(box.left() + 6, top + (line - 10) / 2, LegendColorWidth, 10);
        // Set again for each line, since the title below leaves the pen white.
        painter.setPen(Qt::black);
        painter.setBrush(SeriesColor(i));
        painter.drawRect(swatch);
        painter.setPen(Qt::white);
        painter.drawText(QRect(swatch.right() + 6, top, box.right() - swatch.right() - 6, line),
                         Qt::AlignVCenter | Qt::AlignLeft, SeriesTitle(i));
    }
}

// Builds a header line and then a line per processor count from 1 upwards, each with a title cell
// and SweepMaxBuses values. The cells use SweepCellText, as the marks do, so file and chart show
// the same text.
std::vector<TCsvRow> SummaryRows(const TSweepResult& Result) {
    std::vector<TCsvRow> rows(1, TCsvRow{""});
    for (int j = 1; j <= SweepMaxBuses; ++j)
        rows[0].push_back("BUS " + std::to_string(j));
    for (int i = 1; i <= SweepMaxCPUs; ++i) {
        TCsvRow row{SeriesTitle(i).toStdString()};
        for (int j = 1; j <= SweepMaxBuses; ++j)
            row.push_back(SweepCellText(Result, i, j));
        rows.push_back(row);
    }
    return rows;
}

// Works in two passes: the panel with the legend is rendered as widgets, then the 3D image is laid
// over the place of the chart. In table mode the first pass is already the whole picture.
QImage TDiagForm::ChartPicture() const {
    QImage picture =
        PaintedImage(chartPanel->size(), [this](QPainter& Canvas) { chartPanel->render(&Canvas); });
    // The 3D chart is an OpenGL window of its own that widgets do not paint; it draws itself into an image.
    if (bars) {
        // Rendered in device pixels to stay sharp on scaled screens: a 400 by 300 widget at a
        // ratio of 1.5 gives a 600 by 450 image, which is then drawn into the widget's own
        // rectangle.
        const QImage chart = bars->renderToImage(0, chartWidget->size() * chartWidget->devicePixelRatioF());
        QPainter canvas(&picture);
        // chartWidget is a child of chartPanel, so its pos() is already in the picture's
        // coordinates.
        canvas.drawImage(QRect(chartWidget->pos(), chartWidget->size()), chart);
    }
    return picture;
}

// ChoosePictureFile, when set, supplies the name instead of the file dialog. An empty name ends
// the command without saving or a message.
void TDiagForm::savePicture() {
    const QString name =
        ChoosePictureFile ? ChoosePictureFile() : AskPictureFileName(this, QString(Caption) + ".png");
    if (name.isEmpty())
        return;
    QString error;
    // Without the 3D chart the table stands in it; as a widget it is drawn as vectors into SVG and PDF.
    const bool saved =
        bars ? SaveImagePicture(name, ChartPicture(), &error) : SaveWidgetPicture(name, chartPanel, &error);
    if (!saved)
        ReportSaveError(this, error);
}

// Takes its name the same way as savePicture, through ChooseTableFile or the dialog.
void TDiagForm::saveTable() {
    const QString name =
        ChooseTableFile ? ChooseTableFile() : AskTableFileName(this, QString(Caption) + ".csv");
    if (name.isEmpty())
        return;
    QString error;
    // Writes what is on show and does not sweep again, so after a sweep that failed midway the
    // file holds the results found up to then.
    if (!SaveTable(name, SummaryRows(FShown), &error))
        ReportSaveError(this, error);
}
