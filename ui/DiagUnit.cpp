// The summary diagram: runs the sweep on every showing and draws it as a 3D bar chart with a legend.
#include "DiagUnit.h"

#include "Errors.h"
#include "FlashUnit.h"
#include "PictureExport.h"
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

namespace {

const char* const Caption = "Общая диаграмма";
const char* const ErrorCaption = "Моделирование МВС";
const char* const ChartHint = "Время решения набора задач по количеству процессоров и шин";
const char* const LegendHint = "Цвета серий: количество процессоров";
const char* const NoChartText = "Трёхмерная диаграмма недоступна (%1), время решения показано таблицей.";
const char* const TimeUnit = " MT";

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
const QColor SixCPUSeriesColor(128, 64, 0);

const char* const BarMesh = ":/diag_bar.obj";
constexpr float BarSeriesMargin = 0.9f;
constexpr int LabelPointSize = 40;
constexpr float MarkScale = 1.5f;

// The processor count whose series fills chart row Row.
int CpusOfRow(int Row) {
    return SweepMaxCPUs - Row;
}

QLabel* MakeValueLabel(const char* name, const QString& spoken, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    ShowAsValue(label);
    label->setAccessibleName(spoken);
    return label;
}

// Black or white text, whichever reads better on the colour.
QColor TextOn(const QColor& background) {
    const double luminance =
        0.299 * background.red() + 0.587 * background.green() + 0.114 * background.blue();
    return luminance > 140 ? Qt::black : Qt::white;
}

// The frame behind the chart and the legend: the chart's background gradient.
class TGradientPanel : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QLinearGradient gradient(0, height(), 0, 0);
        gradient.setColorAt(0, GradientBottom);
        gradient.setColorAt(1, GradientTop);
        painter.fillRect(rect(), gradient);
    }
};

} // namespace

QColor BarColor(int Cpus) {
    return BarColors[Cpus];
}

QColor SeriesColor(int Cpus) {
    return Cpus == 6 ? SixCPUSeriesColor : BarColors[Cpus];
}

QString SeriesTitle(int Cpus) {
    return QString::number(Cpus) + "CPU";
}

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

TDiagForm::TDiagForm(QWidget* parent) : QDialog(parent) {
    setObjectName("DiagForm");
    setWindowTitle(Caption);
    setGeometry(InitialLeft, InitialTop, InitialWidth, InitialHeight);
    setMinimumSize(InitialWidth, InitialHeight);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(BuildTopStrip());

    SavePictureAction = MakeSaveAction(this, SavePictureText, "SavePictureAction");
    SaveTableAction = MakeSaveAction(this, SaveTableText, "SaveTableAction");
    connect(SavePictureAction, &QAction::triggered, this, &TDiagForm::SavePictureActionExecute);
    connect(SaveTableAction, &QAction::triggered, this, &TDiagForm::SaveTableActionExecute);

    auto* chartPanel = new TGradientPanel(this);
    chartPanel->setObjectName("ChartPanel");
    ChartPanel = chartPanel;
    auto* chartRow = new QHBoxLayout(chartPanel);
    chartRow->setContentsMargins(6, 6, 6, 6);
    QString why;
    Chart1 = OpenGLAvailable(&why) ? BuildChart(chartPanel) : nullptr;
    if (!Chart1)
        Chart1 = BuildTable(chartPanel, why.isEmpty() ? QString("диаграмма не создана") : why);
    chartRow->addWidget(Chart1, 1);
    Legend = new TSeriesLegend(chartPanel);
    chartRow->addWidget(Legend, 0, Qt::AlignTop);
    column->addWidget(chartPanel, 1);
    // The 3D chart turns the camera with the right button, so the menu lies on the ground around it.
    for (QWidget* target : {static_cast<QWidget*>(chartPanel), static_cast<QWidget*>(Legend),
                            static_cast<QWidget*>(ChartTable)})
        if (target) {
            AddToContextMenu(target, SavePictureAction);
            target->addAction(SaveTableAction);
        }

    column->addWidget(BuildBottomStrip());
    ClearChart();
}

QWidget* TDiagForm::BuildTopStrip() {
    auto* panel2 = new QFrame(this);
    panel2->setObjectName("Panel2");
    panel2->setFrameShape(QFrame::Panel);
    panel2->setFrameShadow(QFrame::Raised);
    panel2->setFixedHeight(TopStripHeight);

    Button2 = new QPushButton("Закрыть", panel2);
    Button2->setObjectName("Button2");
    Button2->setGeometry(8, 8, 121, 25);
    Button2->setAutoDefault(false);
    connect(Button2, &QPushButton::clicked, this, &QDialog::accept);

    CheckBox1 = new QCheckBox("Значения", panel2);
    CheckBox1->setObjectName("CheckBox1");
    CheckBox1->move(24, 40);
    CheckBox1->adjustSize();
    CheckBox1->setChecked(true);
    CheckBox1->setToolTip("Показать время решения над столбцами");
    connect(CheckBox1, &QCheckBox::toggled, this, &TDiagForm::CheckBox1Click);

    auto* panel3 = new QFrame(panel2);
    panel3->setObjectName("Panel3");
    panel3->setFrameShape(QFrame::Panel);
    panel3->setFrameShadow(QFrame::Sunken);
    panel3->setFixedWidth(ResultPanelWidth);
    auto* memo = new QLabel(
        "Данный набор задач наиболее \nбыстро можно решить на МВС\nследующей конфигурации :", panel3);
    memo->setObjectName("Memo1");
    auto* captions = new QGridLayout;
    captions->setVerticalSpacing(0);
    Label8 = MakeValueLabel("Label8", "Процессоров", panel3);
    Label9 = MakeValueLabel("Label9", "Шин", panel3);
    Label10 = MakeValueLabel("Label10", "Время решения", panel3);
    int row = 0;
    for (auto [text, value] : {std::pair{"Процессоров :", Label8}, std::pair{"Шин :", Label9},
                               std::pair{"Время решения :", Label10}}) {
        auto* caption = new QLabel(text, panel3);
        caption->setBuddy(value);
        captions->addWidget(caption, row, 0, Qt::AlignRight);
        captions->addWidget(value, row, 1);
        ++row;
    }
    captions->setColumnStretch(1, 1);
    auto* inner = new QHBoxLayout(panel3);
    inner->setContentsMargins(6, 2, 6, 2);
    inner->addWidget(memo);
    inner->addSpacing(8);
    inner->addLayout(captions, 1);

    auto* strip = new QHBoxLayout(panel2);
    strip->setContentsMargins(2, 2, 2, 2);
    strip->addStretch(1);
    strip->addWidget(panel3);
    return panel2;
}

QWidget* TDiagForm::BuildBottomStrip() {
    auto* panel1 = new QFrame(this);
    panel1->setObjectName("Panel1");
    panel1->setFrameShape(QFrame::Panel);
    panel1->setFrameShadow(QFrame::Raised);
    panel1->setFixedHeight(BottomStripHeight);
    Label2 = MakeValueLabel("Label2", "Набор задач", panel1);
    Label4 = MakeValueLabel("Label4", "Стратегия", panel1);
    auto* grid = new QGridLayout(panel1);
    grid->setContentsMargins(8, 4, 8, 4);
    grid->setVerticalSpacing(2);
    auto* tasks = new QLabel("Набор задач :", panel1);
    auto* strategy = new QLabel("Стратегия :", panel1);
    tasks->setBuddy(Label2);
    strategy->setBuddy(Label4);
    grid->addWidget(tasks, 0, 0);
    grid->addWidget(Label2, 0, 1);
    grid->addWidget(strategy, 1, 0);
    grid->addWidget(Label4, 1, 1);
    grid->setColumnStretch(1, 1);
    SavePictureToolButton = MakeSaveButton(panel1, SavePictureAction, "SavePictureToolButton");
    SaveTableToolButton = MakeSaveButton(panel1, SaveTableAction, "SaveTableToolButton");
    auto* saving = new QHBoxLayout;
    saving->setSpacing(2);
    saving->addWidget(SavePictureToolButton);
    saving->addWidget(SaveTableToolButton);
    grid->addLayout(saving, 0, 2, 2, 1, Qt::AlignVCenter);
    return panel1;
}

QWidget* TDiagForm::BuildChart(QWidget* Parent) {
    auto* bars = new Q3DBars;
    if (!bars->hasContext()) {
        delete bars;
        return nullptr;
    }
    Bars = bars;
    Q3DTheme* theme = Bars->activeTheme();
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

    Bars->setShadowQuality(QAbstract3DGraph::ShadowQualityNone);
    Bars->setSelectionMode(QAbstract3DGraph::SelectionItem);
    // Ten series share every category side by side; the wide bar mesh and this margin make each
    // series' bar fill its category, so the series stand one behind the other, one row each.
    Bars->setBarSeriesMargin(QSizeF(BarSeriesMargin, 0));
    Bars->setBarThickness(1.0f);
    Bars->setBarSpacing(QSizeF(0.5, 0.5));

    Bars->columnAxis()->setTitle("BUS");
    Bars->columnAxis()->setTitleVisible(true);
    QStringList buses;
    for (int j = 1; j <= SweepMaxBuses; ++j)
        buses << QString::number(j);
    Bars->columnAxis()->setLabels(buses);
    Bars->columnAxis()->setRange(0, SweepMaxBuses - 1);
    QStringList cpus;
    for (int r = 0; r < SweepMaxCPUs; ++r)
        cpus << SeriesTitle(CpusOfRow(r));
    Bars->rowAxis()->setLabels(cpus);
    Bars->rowAxis()->setRange(0, SweepMaxCPUs - 1);
    Bars->valueAxis()->setTitle("TIME");
    Bars->valueAxis()->setTitleVisible(true);
    Bars->valueAxis()->setLabelFormat("%d");
    Bars->valueAxis()->setAutoAdjustRange(true);

    for (int i = 1; i <= SweepMaxCPUs; ++i) {
        auto* series = new QBar3DSeries;
        series->setObjectName(QString("Series%1").arg(i));
        series->setName(SeriesTitle(i));
        series->setItemLabelFormat("@seriesName, BUS @colLabel: @valueLabel");
        series->setMesh(QAbstract3DSeries::MeshUserDefined);
        series->setUserDefinedMesh(BarMesh);
        Bars->addSeries(series);
        // Set after adding: the theme resets the colours of the series it receives.
        series->setColorStyle(Q3DTheme::ColorStyleObjectGradient);
        QLinearGradient gradient(0, 0, 1, 100);
        gradient.setColorAt(0, BarColor(i));
        gradient.setColorAt(1, BarColor(i).darker(170));
        series->setBaseGradient(gradient);
        series->setBaseColor(BarColor(i));
        Series[i] = series;
    }
    Bars->scene()->activeCamera()->setCameraPosition(-20, 22, 118);

    QWidget* container = QWidget::createWindowContainer(Bars, Parent);
    container->setObjectName("Chart1");
    container->setToolTip(ChartHint);
    container->setAccessibleName(ChartHint);
    container->setMinimumSize(200, 150);
    container->setFocusPolicy(Qt::StrongFocus);
    return container;
}

QWidget* TDiagForm::BuildTable(QWidget* Parent, const QString& Why) {
    for (int i = 1; i <= SweepMaxCPUs; ++i) {
        Series[i] = new QBar3DSeries(this);
        Series[i]->setObjectName(QString("Series%1").arg(i));
        Series[i]->setName(SeriesTitle(i));
        Series[i]->setBaseColor(BarColor(i));
    }
    auto* box = new QWidget(Parent);
    box->setObjectName("Chart1");
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    ChartMessage = new QLabel(QString(NoChartText).arg(Why), box);
    ChartMessage->setObjectName("ChartMessage");
    ChartMessage->setWordWrap(true);
    ChartMessage->setStyleSheet("background: rgba(255, 255, 255, 200); padding: 3px;");
    layout->addWidget(ChartMessage);
    ChartTable = new QTableWidget(SweepMaxCPUs, SweepMaxBuses, box);
    ChartTable->setObjectName("ChartTable");
    ChartTable->setToolTip(ChartHint);
    ChartTable->setAccessibleName(ChartHint);
    ChartTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QStringList buses, cpus;
    for (int j = 1; j <= SweepMaxBuses; ++j)
        buses << "BUS " + QString::number(j);
    for (int i = 1; i <= SweepMaxCPUs; ++i)
        cpus << SeriesTitle(i);
    ChartTable->setHorizontalHeaderLabels(buses);
    ChartTable->setVerticalHeaderLabels(cpus);
    ChartTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    ChartTable->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    for (int i = 1; i <= SweepMaxCPUs; ++i)
        for (int j = 1; j <= SweepMaxBuses; ++j) {
            auto* cell = new QTableWidgetItem;
            cell->setTextAlignment(Qt::AlignCenter);
            ChartTable->setItem(i - 1, j - 1, cell);
        }
    layout->addWidget(ChartTable, 1);
    return box;
}

void TDiagForm::SetTaskSet(const std::vector<std::string>& FileNames, uint8_t TaskCount) {
    FFileNames = FileNames;
    FTaskCount = TaskCount;
}

void TDiagForm::SetStrategy(uint8_t Strategy) {
    FStrategy = Strategy;
}

void TDiagForm::SetTaskText(const QString& Text) {
    Label2->setText(Text);
}

void TDiagForm::SetStrategyText(const QString& Text) {
    Label4->setText(Text);
}

int TDiagForm::PointCount(int Cpus) const {
    const QBarDataArray* rows = Series[Cpus]->dataProxy()->array();
    if (!rows)
        return 0;
    int count = 0;
    for (const QBarDataRow* row : *rows)
        count += row ? static_cast<int>(row->size()) : 0;
    return count;
}

void TDiagForm::ClearChart() {
    FShown = TSweepResult{};
    for (int i = 1; i <= SweepMaxCPUs; ++i) {
        // Every series spans all ten rows, only its own row holds bars.
        auto* rows = new QBarDataArray;
        for (int r = 0; r < SweepMaxCPUs; ++r)
            rows->append(new QBarDataRow);
        Series[i]->dataProxy()->resetArray(rows);
    }
    // The chart owns the marks.
    if (Bars)
        Bars->removeCustomItems();
    for (auto& row : Marks)
        row.fill(nullptr);
    if (ChartTable)
        for (int i = 1; i <= SweepMaxCPUs; ++i)
            for (int j = 1; j <= SweepMaxBuses; ++j) {
                QTableWidgetItem* cell = ChartTable->item(i - 1, j - 1);
                cell->setText(QString());
                cell->setData(Qt::UserRole, QVariant());
                cell->setBackground(QBrush());
            }
}

void TDiagForm::AddPoint(int Cpus, int Buses, uint16_t Time) {
    FShown.Times[Cpus][Buses] = Time;
    QBarDataProxy* proxy = Series[Cpus]->dataProxy();
    auto* row = new QBarDataRow(*proxy->rowAt(RowOf(Cpus)));
    row->append(QBarDataItem(Time));
    proxy->setRow(RowOf(Cpus), row);

    const bool visible = CheckBox1->isChecked();
    if (Bars) {
        auto* mark = new QCustom3DLabel;
        mark->setText(QString::number(Time));
        mark->setPosition(QVector3D(Buses - 1, Time, RowOf(Cpus)));
        mark->setFacingCamera(true);
        mark->setScaling(QVector3D(MarkScale, MarkScale, MarkScale));
        mark->setTextColor(Qt::black);
        mark->setBackgroundColor(QColor(255, 255, 225));
        mark->setBorderEnabled(true);
        mark->setVisible(visible);
        Bars->addCustomItem(mark);
        Marks[Cpus][Buses] = mark;
    }

    if (ChartTable) {
        QTableWidgetItem* cell = ChartTable->item(Cpus - 1, Buses - 1);
        cell->setData(Qt::UserRole, Time);
        cell->setText(visible ? QString::number(Time) : QString());
        cell->setBackground(BarColor(Cpus));
        cell->setForeground(TextOn(BarColor(Cpus)));
    }
}

void TDiagForm::ShowMarks(bool Visible) {
    for (auto& row : Marks)
        for (QCustom3DLabel* mark : row)
            if (mark)
                mark->setVisible(Visible);
    if (ChartTable)
        for (int i = 1; i <= SweepMaxCPUs; ++i)
            for (int j = 1; j <= SweepMaxBuses; ++j) {
                QTableWidgetItem* cell = ChartTable->item(i - 1, j - 1);
                const QVariant time = cell->data(Qt::UserRole);
                cell->setText(Visible && time.isValid() ? time.toString() : QString());
            }
}

void TDiagForm::CheckBox1Click(bool Checked) {
    ShowMarks(Checked);
}

void TDiagForm::FormActivate() {
    ClearChart();
    TSweepResult found;
    try {
        RunSweep(
            FFileNames, FTaskCount, FStrategy,
            [&](int cpus, int buses, int) { AddPoint(cpus, buses, found.Times[cpus][buses]); }, &found);
    } catch (const std::exception& error) {
        // The bars found so far stay; the result labels keep what they said.
        if (FFlashForm)
            FFlashForm->hide();
        QMessageBox::critical(this, ErrorCaption, QString::fromStdString(error.what()), QMessageBox::Ok);
        return;
    }
    Label8->setText(QString::number(found.BestCPUs));
    Label9->setText(QString::number(found.BestBuses));
    Label10->setText(QString::number(found.BestTime) + TimeUnit);
    if (FFlashForm)
        FFlashForm->hide();
}

void TDiagForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only a real opening sweeps, not a window coming back from being minimised.
    if (!event->spontaneous())
        FormActivate();
}

TSeriesLegend::TSeriesLegend(QWidget* parent) : QWidget(parent) {
    setObjectName("Legend");
    setToolTip(LegendHint);
    setAccessibleName(LegendHint);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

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
    const QRect box(0, LegendTop, width() - LegendShadowOffset - 1, SweepMaxCPUs * line + 8 - 1);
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
        painter.setPen(Qt::white);
        painter.drawText(QRect(swatch.right() + 6, top, box.right() - swatch.right() - 6, line),
                         Qt::AlignVCenter | Qt::AlignLeft, SeriesTitle(i));
    }
}

std::vector<TCsvRow> SummaryRows(const TSweepResult& Result) {
    std::vector<TCsvRow> rows(1, TCsvRow{""});
    for (int j = 1; j <= SweepMaxBuses; ++j)
        rows[0].push_back("BUS " + std::to_string(j));
    for (int i = 1; i <= SweepMaxCPUs; ++i) {
        TCsvRow row{SeriesTitle(i).toStdString()};
        for (int j = 1; j <= SweepMaxBuses; ++j)
            row.push_back(std::to_string(Result.Times[i][j]));
        rows.push_back(row);
    }
    return rows;
}

QImage TDiagForm::ChartPicture() const {
    QImage picture =
        PaintedImage(ChartPanel->size(), [this](QPainter& Canvas) { ChartPanel->render(&Canvas); });
    // The 3D chart is an OpenGL window of its own that widgets do not paint; it draws itself into an image.
    if (Bars) {
        const QImage chart = Bars->renderToImage(0, Chart1->size() * Chart1->devicePixelRatioF());
        QPainter canvas(&picture);
        canvas.drawImage(QRect(Chart1->pos(), Chart1->size()), chart);
    }
    return picture;
}

void TDiagForm::SavePictureActionExecute() {
    const QString name =
        ChoosePictureFile ? ChoosePictureFile() : AskPictureFileName(this, QString(Caption) + ".png");
    if (name.isEmpty())
        return;
    QString error;
    // Without the 3D chart the table stands in it; as a widget it is drawn as vectors into SVG and PDF.
    const bool saved =
        Bars ? SaveImagePicture(name, ChartPicture(), &error) : SaveWidgetPicture(name, ChartPanel, &error);
    if (!saved)
        ReportSaveError(this, error);
}

void TDiagForm::SaveTableActionExecute() {
    const QString name =
        ChooseTableFile ? ChooseTableFile() : AskTableFileName(this, QString(Caption) + ".csv");
    if (name.isEmpty())
        return;
    QString error;
    if (!SaveTable(name, SummaryRows(FShown), &error))
        ReportSaveError(this, error);
}
