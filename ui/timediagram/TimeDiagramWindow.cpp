// The time diagram window: the diagram of the last run, its options, scale and legend, the information
// panel with its tables and charts, and the publication of a finished run into them.
#include "TimeDiagramWindow.h"

#include "BarChartView.h"
#include "DiagramLegend.h"
#include "ElidedLabel.h"
#include "HelpWindow.h"
#include "PaintBox.h"
#include "PictureExport.h"
#include "PrintChartLook.h"
#include "StepPanel.h"
#include "TeachingFigures.h"
#include "Texts.h"
#include "Translation.h"
#include "ValueLabel.h"

#include <QAction>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChartView>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QShowEvent>
#include <QSlider>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

using namespace mvs;

namespace {

// QT_TRANSLATE_NOOP only marks a text for the translation tools and leaves the literal as it is.
// The translation happens where TimeDiagramWindow::tr() is called on the constant, so the context
// named here has to stay the class whose tr() looks it up.
const char* const Caption = QT_TRANSLATE_NOOP("TimeDiagramWindow", "Временная диаграмма моделирования");
const char* const DiagramName = QT_TRANSLATE_NOOP("TimeDiagramWindow", "Временная диаграмма");
const char* const SmallHint = QT_TRANSLATE_NOOP("TimeDiagramWindow", "Уменьшить диаграмму");
const char* const LargeHint = QT_TRANSLATE_NOOP("TimeDiagramWindow", "Увеличить диаграмму");
const char* const ScaleTitle = QT_TRANSLATE_NOOP("TimeDiagramWindow", "Масштаб диаграммы");
const char* const CPUPanelText = QT_TRANSLATE_NOOP("TimeDiagramWindow", "Процессоров : ");
const char* const BusPanelText = QT_TRANSLATE_NOOP("TimeDiagramWindow", "Шин : ");
const char* const TasksPanelText = QT_TRANSLATE_NOOP("TimeDiagramWindow", "Задачи : ");
const char* const TotalPanelText = QT_TRANSLATE_NOOP("TimeDiagramWindow", "Общее время решения: ");
const char* const StepPageTitle = QT_TRANSLATE_NOOP("TimeDiagramWindow", "Пошагово");
// The four parts are translated one by one and joined end to end in BuildNodesPage with nothing
// put between them. The spaces at the ends of the parts are therefore the spaces between the
// words, and a translation has to keep them.
const char* const NodesNote[4] = {
    QT_TRANSLATE_NOOP("TimeDiagramWindow", "               В колонке \"Начало\" указано время "),
    QT_TRANSLATE_NOOP("TimeDiagramWindow", "начала обработки  "),
    QT_TRANSLATE_NOOP("TimeDiagramWindow", "узла, а в колонке \"Окончание\" - время "),
    QT_TRANSLATE_NOOP("TimeDiagramWindow", "окончания обработки.")};

// Also the height from which the constructor works out the diagram's first share of the splitter:
// 549 - 244 = 305.
constexpr QSize WindowSize(836, 549);
constexpr QPoint WindowPosition(119, 120);
constexpr QSize WindowMinimumSize(570, 330);
constexpr int RightColumnWidth = 130;
// The panel's share when the splitter is first divided. InfoPanelHeight below is its upper limit,
// both for dragging the handle and for the height informationToggled gives it.
constexpr int InfoPanelDesignHeight = 244;
constexpr int InfoPanelHeight = 300;
constexpr int SplitterWidth = 8;
// The least height of the information panel. Since the splitter's children can't collapse,
// dragging stops here and the panel is put away only by hiding it.
constexpr int SplitterMinimum = 50;
// The diagram's view keeps room for its first row, which lies in the second 60 pixels of the diagram.
constexpr int DiagramViewRows = 2;
// The processor and bus panels as designed, wider where the platform's font needs it for 20 devices.
constexpr int CountPanelWidths[2] = {130, 80};
// Serves here only as a sample number: BuildStatusBar measures the count panels' captions with it.
// It limits no run.
constexpr int MaxDeviceCount = 20;
constexpr int StatusPanelPadding = 8;
constexpr QSize SwatchSize(41, 13);
constexpr QSize ScaleButtonSize(25, 21);
constexpr int GlyphSide = 19;
constexpr int ScaleSliderWidth = 59;
constexpr int ChartTitlePixels = 13;
constexpr int ChartLabelPixels = 10;

const QColor Red(255, 0, 0);
const QColor Green(0, 128, 0);

// Columns as designed, wider where a cell needs it (task names, headers in a wider font); the grid as wide
// as its columns.
void FitColumns(QTableView* Grid) {
    // The designed widths travel with the view as a dynamic property, so MakeGrid has to set it
    // before the first call. PublishResults calls this again after each refill, and widths are
    // worked out anew each time, so a column widened for a long name can shrink back.
    const QVariantList design = Grid->property("DesignWidths").toList();
    int width = 0;
    for (int c = 0; c < Grid->model()->columnCount(); ++c) {
        Grid->resizeColumnToContents(c);
        // resizeColumnToContents has just overwritten the width, so the designed one is applied
        // again as a lower bound. With a design of 64, contents of 50 give 64 and contents of 90
        // give 90. A column without a designed width reads as 0 and keeps the width of its
        // contents.
        Grid->setColumnWidth(c, std::max(Grid->columnWidth(c), design.value(c).toInt()));
        width += Grid->columnWidth(c);
    }
    // The frame and a vertical scroll bar are added to the columns, so that a bar appearing for a
    // long table doesn't hide the end of the last column or force a horizontal bar.
    Grid->setFixedWidth(width + 2 * Grid->frameWidth() +
                        Grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}

// A view over Model, one empty row until a run fills it, spoken as Spoken.
QTableView* MakeGrid(const char* Name, std::initializer_list<int> Widths, TableModel* Model,
                     const QString& Spoken) {
    // Made without a parent: the layout of the page it is added to takes it over. The view doesn't
    // own Model, which is why the pages create their models with the window as parent.
    auto* grid = new QTableView;
    grid->setModel(Model);
    grid->setObjectName(Name);
    grid->setAccessibleName(Spoken);
    grid->setToolTip(Spoken);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QVariantList design;
    for (int w : Widths)
        design << w;
    // Has to be set before FitColumns below, which reads it back.
    grid->setProperty("DesignWidths", design);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    FitColumns(grid);
    return grid;
}

QLabel* MakeLabel(const QString& Text, bool Bold = false) {
    auto* label = new QLabel(Text);
    if (Bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

// Empties a bar set and fills it with Values.
void FillBars(QBarSet* Set, const QList<qreal>& Values) {
    // The set is refilled rather than replaced, so the chart keeps the same object with its colour
    // and name, and the window's pointer to it stays valid.
    Set->remove(0, Set->count());
    Set->append(Values);
}

QString LoadText(double Load) {
    return QString::fromStdString(FormatLoad(Load));
}

QImage MagnifierGlyph(bool Plus) {
    return QImage(Plus ? QStringLiteral(":/timediagram-large.png")
                       : QStringLiteral(":/timediagram-small.png"));
}

// A sample box of the diagram on its ground, for the legend of the boxes.
class TLegendSample : public QWidget {
  public:
    // The fixed size equals that of the task swatches, so both legends line up in the right
    // column. The box itself is drawn by the diagram's own painter code, always in the screen
    // style, so a change of the boxes' look reaches the legend too.
    TLegendSample(TBoxKind Kind, QWidget* Parent) : QWidget(Parent), Kind(Kind) { setFixedSize(SwatchSize); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter canvas(this);
        canvas.fillRect(rect(), DiagramBackColor);
        DrawLegendSample(canvas, rect().adjusted(2, 0, -2, 0), Kind, 1, TPictureStyle::Screen);
    }

  private:
    TBoxKind Kind;
};

} // namespace

RunTableModel::RunTableModel(int Columns, bool FixedColumn, QObject* Parent)
    : TableModel(Parent), FColumns(Columns), FFixedColumn(FixedColumn) {
    // One row of Columns default cells, so that the view has columns to measure before the first
    // run arrives.
    SetRows({Row(size_t(Columns))});
}

// Turns the run's text rows into cells and replaces the whole contents. Each row comes out with
// exactly FColumns cells: extra strings are dropped and a short row is filled up with empty cells.
// With FColumns = 3, a row of two strings gives two texts and one empty cell. An empty Rows leaves
// no row at all.
void RunTableModel::SetTable(const std::vector<TCsvRow>& Rows, const QColor& Fixed) {
    std::vector<Row> rows;
    for (size_t r = 0; r < Rows.size(); ++r) {
        Row row(static_cast<size_t>(FColumns));
        for (size_t c = 0; c < row.size() && c < Rows[r].size(); ++c) {
            row[c].Text = QString::fromStdString(Rows[r][c]);
            // Row 0 is the header and takes the Fixed ground throughout; the first column takes it
            // only in tables made with FFixedColumn. Cells beyond the end of a short row are not
            // reached by the loop and keep the default ground.
            if (r == 0 || (c == 0 && FFixedColumn))
                row[c].Background = Fixed;
        }
        rows.push_back(std::move(row));
    }
    SetRows(std::move(rows));
}

// Builds the widgets in the order they need each other: the actions before the buttons that show
// them, the pages before their tabs, the paint box before the caption column and step panel laid
// over it, and the save commands last, because they attach to tables, charts and captions made
// before. The window opens without a run; SetSystem, PublishConfiguration and PublishResults fill
// it later, and each ends in ShowRun.
TimeDiagramWindow::TimeDiagramWindow(QWidget* parent) : QDialog(parent) {
    setObjectName("timeDiagramWindow");
    InstallHelp(this, "window-time-diagram");
    setWindowTitle(TimeDiagramWindow::tr(Caption));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    // The grip goes in the status bar, where it covers none of the panels.
    setSizeGripEnabled(false);
    resize(WindowSize);
    move(WindowPosition);
    setMinimumSize(WindowMinimumSize);

    // The zoom actions are made here, before BuildRightColumn, which hands them to its two buttons
    // as default actions.
    zoomOutAction =
        new QAction(QIcon(QPixmap::fromImage(MagnifierGlyph(false))), TimeDiagramWindow::tr(SmallHint), this);
    zoomOutAction->setObjectName("zoomOutAction");
    zoomOutAction->setToolTip(TimeDiagramWindow::tr(SmallHint));
    zoomInAction =
        new QAction(QIcon(QPixmap::fromImage(MagnifierGlyph(true))), TimeDiagramWindow::tr(LargeHint), this);
    zoomInAction->setObjectName("zoomInAction");
    zoomInAction->setToolTip(TimeDiagramWindow::tr(LargeHint));
    connect(zoomOutAction, &QAction::triggered, this, &TimeDiagramWindow::zoomOut);
    connect(zoomInAction, &QAction::triggered, this, &TimeDiagramWindow::zoomIn);
    savePictureAction = MakeSaveAction(this, SavePictureText, QStringLiteral("savePictureAction"));
    connect(savePictureAction, &QAction::triggered, this, &TimeDiagramWindow::savePicture);

    // The information panel over the diagram; the splitter's handle shows and hides with it.
    infoPanel = new QFrame;
    infoPanel->setObjectName("infoPanel");
    infoPanel->setMaximumHeight(InfoPanelHeight);
    infoPanel->setMinimumHeight(SplitterMinimum);
    auto* panelLayout = new QVBoxLayout(infoPanel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    infoPages = new QTabWidget(infoPanel);
    infoPages->setObjectName("infoPages");
    infoPages->setAccessibleName(tr("Информация"));
    infoPages->setTabPosition(QTabWidget::South);
    loadsPage = BuildLoadsPage();
    nodesPage = BuildNodesPage();
    timesPage = BuildTimesPage();
    infoPages->addTab(loadsPage, tr("Загруженность устройств"));
    infoPages->addTab(nodesPage, tr("Распределение узлов"));
    infoPages->addTab(timesPage, tr("Временные характеристики"));
    panelLayout->addWidget(infoPages);

    diagramScrollArea = new QScrollArea;
    diagramScrollArea->setObjectName("diagramScrollArea");
    diagramScrollArea->setAccessibleName(TimeDiagramWindow::tr(DiagramName));
    // The frame and the horizontal scroll bar are counted on top of the rows, so the rows stay in
    // view when the bar is there. informationToggled reads this minimum back as the least height
    // to leave the diagram.
    diagramScrollArea->setMinimumHeight(DiagramRowHeight * DiagramViewRows +
                                        2 * diagramScrollArea->frameWidth() +
                                        style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    diagramScrollArea->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The paint box keeps the fixed size DrawInfo gives it, and the area scrolls over it. A
    // resizable widget would be fitted to the view instead.
    diagramScrollArea->setWidgetResizable(false);
    // The view is usually not filled exactly by the diagram, so the area and its viewport get the
    // diagram's own ground and the rest of the view doesn't stand out.
    QPalette ground = diagramScrollArea->palette();
    ground.setColor(QPalette::Window, DiagramBackColor);
    diagramScrollArea->setPalette(ground);
    diagramScrollArea->viewport()->setPalette(ground);
    diagramScrollArea->viewport()->setAutoFillBackground(true);
    diagramPaintBox =
        new PaintBox([this](QPainter& Canvas, const QRect& Exposed) { paintDiagram(Canvas, Exposed); });
    diagramPaintBox->setObjectName("diagramPaintBox");
    diagramPaintBox->setAccessibleName(TimeDiagramWindow::tr(DiagramName));
    // Nothing to show until a run is set; DrawInfo then gives the box the size of the diagram at
    // the current scale.
    diagramPaintBox->setFixedSize(0, 0);
    // The filter brings the box's tool tip requests to eventFilter of this window, which looks up
    // the box under the pointer.
    diagramPaintBox->installEventFilter(this);
    diagramScrollArea->setWidget(diagramPaintBox);
    // Paints through the same paintDiagram as the box under it, so the captions can't differ from
    // the diagram. It is a widget of its own, however, and each place that updates the paint box
    // has to update it as well.
    captionColumn =
        new CaptionColumn(diagramScrollArea->viewport(), diagramPaintBox,
                          [this](QPainter& Canvas, const QRect& Exposed) { paintDiagram(Canvas, Exposed); });
    captionColumn->setObjectName("captionColumn");
    captionColumn->setAccessibleName(tr("Подписи процессоров и шин"));
    // Options() reads the scale slider and the waiting check box, which BuildRightColumn creates
    // further down, so the callback can be used only once the constructor has got past that call.
    stepPanel = new StepPanel(diagramPaintBox, [this] { return Options(); });
    stepPanel->SetCover(captionColumn);
    infoPages->addTab(stepPanel, tr(StepPageTitle));
    // A click on a node's box opens the step-through at that node.
    connect(stepPanel, &StepPanel::NodeClicked, this, [this] {
        // Goes through the check box rather than showing the panel directly, so the tick and the
        // panel stay in step. If the box is already ticked, setChecked emits nothing, the open
        // panel is left as it is and only the page changes.
        informationCheckBox->setChecked(true);
        infoPages->setCurrentWidget(stepPanel);
    });

    infoSplitter = new QSplitter(Qt::Vertical);
    infoSplitter->setObjectName("infoSplitter");
    infoSplitter->setHandleWidth(SplitterWidth);
    infoSplitter->setOpaqueResize(true);
    infoSplitter->setChildrenCollapsible(false);
    infoSplitter->addWidget(infoPanel);
    infoSplitter->addWidget(diagramScrollArea);
    // Extra height of the window goes to the diagram (index 1); the panel has no stretch of its
    // own.
    infoSplitter->setStretchFactor(1, 1);
    infoSplitter->setSizes({InfoPanelDesignHeight, WindowSize.height() - InfoPanelDesignHeight});
    // The start state has to match the unticked check box, because informationToggled flips the
    // panel from its own state. Starting visible would make the first tick hide it.
    infoPanel->hide();

    BuildStatusBar();

    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    body->addWidget(infoSplitter, 1);
    // BuildRightColumn also creates the slider and check boxes that Options() reads, so no run may
    // be drawn before this line.
    body->addWidget(BuildRightColumn());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(body, 1);
    column->addWidget(statusBar);

    BuildSaveCommands();
    informationCheckBox->setFocus();
}

TimeDiagramWindow::~TimeDiagramWindow() = default;

// Four panels: the processor and bus counts as wide as their widest texts, the tasks, which give way to the
// total time in a narrow window and show "…" for what they cannot, and the total time, never covered.
void TimeDiagramWindow::BuildStatusBar() {
    statusBar = new QStatusBar;
    statusBar->setObjectName("statusBar");
    statusBar->setSizeGripEnabled(true);
    const char* const names[4] = {"statusPanel1", "statusPanel2", "statusPanel3", "statusPanel4"};
    const QString captions[4] = {tr("Процессоров"), tr("Шин"), tr("Задачи"), tr("Общее время решения")};
    for (int i = 0; i < 4; ++i) {
        // Only the task list can grow without a fixed limit, so panel 2 alone is an eliding label;
        // PublishConfiguration puts the full text in its tool tip.
        statusPanels[i] = i == 2 ? new ElidedLabel : new QLabel;
        MakeCaptioned(statusPanels[i], names[i], captions[i]);
    }
    // Both count panels are measured with the caption plus "20" in the panel's own font, with 8
    // pixels added, and get at least 130 and 80 pixels. As the width is then fixed, the panels
    // after them don't move when a run with another count is published.
    const QString widest = QString::number(MaxDeviceCount);
    const QFontMetrics metrics = statusPanels[0]->fontMetrics();
    for (int i = 0; i < 2; ++i) {
        const QString text =
            (i == 0 ? TimeDiagramWindow::tr(CPUPanelText) : TimeDiagramWindow::tr(BusPanelText)) + widest;
        statusPanels[i]->setFixedWidth(
            std::max(CountPanelWidths[i], metrics.horizontalAdvance(text) + StatusPanelPadding));
        statusBar->addWidget(statusPanels[i]);
    }
    statusBar->addWidget(statusPanels[2]);
    statusBar->addWidget(statusPanels[3], 1);
}

// Keeps the pointer and makes no copy of the run, so the run has to stay alive while the window
// shows it. The step panel gets the run before ShowRun asks for a repaint, because paintDiagram
// draws the step cursor over the diagram and both have to speak of the same run. A null System
// empties the diagram and the total time.
void TimeDiagramWindow::SetSystem(const TDecisionSystem* System) {
    FSystem = System;
    stepPanel->SetRun(System);
    ShowRun();
}

// Makes the column of options, scale and legends inside a scroll area, so that a low window can
// still reach all of it. The zoom actions and the save action have to exist already. The legend
// rows are made hidden here and shown by ShowRun.
QWidget* TimeDiagramWindow::BuildRightColumn() {
    optionsScrollArea = new QScrollArea;
    optionsScrollArea->setObjectName("optionsScrollArea");
    optionsScrollArea->setAccessibleName(tr("Опции, масштаб и легенда"));
    optionsScrollArea->setWidgetResizable(true);
    optionsScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* inner = new QWidget;
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(4, 4, 4, 4);

    auto* options = new QGroupBox(tr("Опции"));
    options->setObjectName("optionsGroup");
    auto* optionsLayout = new QVBoxLayout(options);
    waitingCheckBox = new QCheckBox(tr("Ожидание"));
    waitingCheckBox->setObjectName("waitingCheckBox");
    informationCheckBox = new QCheckBox(tr("Информация"));
    informationCheckBox->setObjectName("informationCheckBox");
    optionsLayout->addWidget(waitingCheckBox);
    optionsLayout->addWidget(informationCheckBox);
    connect(waitingCheckBox, &QCheckBox::toggled, this, &TimeDiagramWindow::waitingToggled);
    connect(informationCheckBox, &QCheckBox::toggled, this, &TimeDiagramWindow::informationToggled);
    column->addWidget(options);

    auto* scaleLabel = new QLabel(TimeDiagramWindow::tr(ScaleTitle));
    scaleLabel->setObjectName("scaleLabel");
    column->addWidget(scaleLabel);
    auto* scale = new QHBoxLayout;
    scale->setSpacing(0);
    zoomOutButton = new QToolButton;
    zoomOutButton->setObjectName("zoomOutButton");
    // The button takes its icon, tool tip and click from the action, so zoomOut has a single
    // connection, made in the constructor.
    zoomOutButton->setDefaultAction(zoomOutAction);
    zoomOutButton->setAccessibleName(TimeDiagramWindow::tr(SmallHint));
    zoomInButton = new QToolButton;
    zoomInButton->setObjectName("zoomInButton");
    zoomInButton->setDefaultAction(zoomInAction);
    zoomInButton->setAccessibleName(TimeDiagramWindow::tr(LargeHint));
    for (QToolButton* button : {zoomOutButton, zoomInButton}) {
        button->setAutoRaise(true);
        button->setFixedSize(ScaleButtonSize);
        button->setIconSize(QSize(GlyphSide, GlyphSide));
    }
    scaleSlider = new QSlider(Qt::Horizontal);
    scaleSlider->setObjectName("scaleSlider");
    scaleSlider->setFixedWidth(ScaleSliderWidth);
    // Range and value are set before valueChanged is connected, so filling in the slider doesn't
    // call DrawInfo while the window is still being built.
    scaleSlider->setRange(DiagramMinScale, DiagramMaxScale);
    scaleSlider->setPageStep(1);
    scaleSlider->setValue(DiagramMinScale);
    scaleSlider->setTickPosition(QSlider::TicksAbove);
    scaleSlider->setTickInterval(1);
    scaleSlider->setAccessibleName(TimeDiagramWindow::tr(ScaleTitle));
    scaleLabel->setBuddy(scaleSlider);
    // The one path from a new scale to the drawing: dragging, keys and the zoom actions all change
    // the slider's value, and DrawInfo reads it back through Options().
    connect(scaleSlider, &QSlider::valueChanged, this, &TimeDiagramWindow::DrawInfo);
    scale->addWidget(zoomOutButton);
    scale->addWidget(scaleSlider);
    scale->addWidget(zoomInButton);
    scale->addStretch(1);
    column->addLayout(scale);

    auto* line = new QFrame;
    line->setObjectName("legendLine");
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    column->addWidget(line);

    // Legend row k: the task drawn in colour k.
    auto* legend = new QGridLayout;
    legend->setHorizontalSpacing(6);
    // Rows count from 1 to match the colour numbers, so element 0 of both arrays stays unused and
    // row k lies in grid line k - 1. All rows for MaxTasks are made once; a run only changes their
    // names and how many are shown.
    for (int k = 1; k <= MaxTasks; ++k) {
        legendLabels[k] = new QLabel;
        legendLabels[k]->setObjectName(QStringLiteral("legendLabel%1").arg(k));
        legendSwatches[k] = new QFrame;
        legendSwatches[k]->setObjectName(QStringLiteral("legendSwatch%1").arg(k));
        legendSwatches[k]->setFixedSize(SwatchSize);
        legendSwatches[k]->setFrameShape(QFrame::Box);
        legendSwatches[k]->setAutoFillBackground(true);
        QPalette palette = legendSwatches[k]->palette();
        // The colour belongs to the row and is never changed afterwards. Which task it stands for
        // is decided by the order of LegendNames in PublishConfiguration.
        palette.setColor(QPalette::Window, TaskColour(k));
        legendSwatches[k]->setPalette(palette);
        legendLabels[k]->hide();
        legendSwatches[k]->hide();
        legend->addWidget(legendLabels[k], k - 1, 0);
        legend->addWidget(legendSwatches[k], k - 1, 1);
    }
    column->addLayout(legend);

    // What the boxes mean: a node computed, the hatched waiting, and a bus's box, a transfer.
    boxLegend = new QWidget;
    boxLegend->setObjectName("boxLegend");
    auto* boxes = new QGridLayout(boxLegend);
    boxes->setContentsMargins(0, 0, 0, 0);
    boxes->setHorizontalSpacing(6);
    const std::array<std::pair<TBoxKind, QString>, 3> meanings{
        {{TBoxKind::Computing, tr("Счёт узла; на нём номер узла")},
         {TBoxKind::Waiting, tr("Штриховка: ожидание входных данных узла («Ожидание»)")},
         {TBoxKind::Transfer, tr("В строке шины: передача данных дуги, запись и чтение")}}};
    for (size_t k = 0; k < meanings.size(); ++k) {
        auto* text = new QLabel(meanings[k].second);
        text->setWordWrap(true);
        text->setObjectName(QStringLiteral("boxLegendLabel%1").arg(k + 1));
        boxes->addWidget(new TLegendSample(meanings[k].first, boxLegend), int(k), 0, Qt::AlignTop);
        boxes->addWidget(text, int(k), 1);
    }
    boxLegend->setAccessibleName(tr("Обозначения диаграммы"));
    savePictureButton = MakeSaveButton(inner, savePictureAction, QStringLiteral("savePictureButton"));
    column->addWidget(savePictureButton, 0, Qt::AlignLeft);
    column->addStretch(1);
    optionsScrollArea->setWidget(inner);
    // At least the designed width, and room for the texts in the platform's font; the boxes' legend wraps
    // its lines in what the rest needs.
    const int needed = inner->sizeHint().width() + 2 * optionsScrollArea->frameWidth() +
                       optionsScrollArea->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The column never scrolls sideways, as its horizontal bar is switched off, so its width has
    // to hold the widest text plus the frame and a vertical bar. If these need 150 pixels, the
    // column gets 150; if 110, it keeps the designed 130.
    optionsScrollArea->setFixedWidth(std::max(RightColumnWidth, needed));
    // Inserted only now, because in the layout earlier its long lines would have counted in the
    // width measured above. The index of the save button puts it just above that button, under the
    // task legend.
    column->insertWidget(column->indexOf(savePictureButton), boxLegend);
    return optionsScrollArea;
}

QWidget* TimeDiagramWindow::BuildLoadsPage() {
    auto* page = new QWidget;
    page->setObjectName("loadsPage");
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->addWidget(MakeLabel(tr("Коэффициенты загрузки , %"), true), 0, 0);
    grid->addWidget(MakeLabel(tr("Средняя загруженность"), true), 0, 1);
    // Models 0, 1 and 2 belong to the loads, the nodes and the task times. PublishResults,
    // BuildSaveCommands and saveTable list their tables, rows and names in this same order, so a
    // change of one has to be made in all of them.
    tableModels[0] = new RunTableModel(3, true, this);
    loadTable = MakeGrid("loadTable", {40, 112, 65}, tableModels[0], tr("Коэффициенты загрузки , %"));
    grid->addWidget(loadTable, 1, 0);

    auto* right = new QScrollArea;
    right->setObjectName("averagesScrollArea");
    right->setAccessibleName(tr("Средняя загруженность"));
    right->setWidgetResizable(true);
    auto* inner = new QWidget;
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(2, 2, 2, 2);
    // One line each, so that the strip is no wider than the charts under it.
    auto* averages = new QGridLayout;
    averageCpuLoadLabel = MakeValueLabel("averageCpuLoadLabel", tr("Средняя загруженность процессоров"));
    averageBusLoadLabel = MakeValueLabel("averageBusLoadLabel", tr("Средняя загруженность шин"));
    averages->addWidget(new QLabel(tr("Средняя загруженность процессоров :")), 0, 0);
    averages->addWidget(averageCpuLoadLabel, 0, 1);
    averages->addWidget(new QLabel(tr("Средняя загруженность шин :")), 1, 0);
    averages->addWidget(averageBusLoadLabel, 1, 1);
    averages->setColumnStretch(2, 1);
    column->addLayout(averages);

    // The window keeps the bar sets so that PublishResults can refill them; the chart is built
    // around them once and isn't rebuilt for a new run.
    cpuLoadBars = new QBarSet(QStringLiteral("cpuLoadBars"));
    cpuLoadBars->setObjectName("cpuLoadBars");
    cpuLoadBars->setColor(Red);
    busLoadBars = new QBarSet(QStringLiteral("busLoadBars"));
    busLoadBars->setObjectName("busLoadBars");
    busLoadBars->setColor(Green);
    const QFont titleFont = DiagramFont(ChartTitlePixels, false);
    cpuLoadChart = MakeBarChart("cpuLoadChart", tr("Загруженность процессоров"),
                                tr("Загруженность процессоров"), {cpuLoadBars}, titleFont);
    cpuLoadChart->Labels()->setLabelsFont(DiagramFont(ChartLabelPixels, true));
    busLoadChart = MakeBarChart("busLoadChart", tr("Загруженность шин"), tr("Загруженность шин"),
                                {busLoadBars}, titleFont);

    loadChartsSplitter = new QSplitter(Qt::Horizontal);
    loadChartsSplitter->setObjectName("loadChartsSplitter");
    loadChartsSplitter->setChildrenCollapsible(false);
    loadChartsSplitter->setOpaqueResize(true);
    for (auto [caption, view] :
         {std::pair{tr("Процессоры"), cpuLoadChart}, std::pair{tr("Шины"), busLoadChart}}) {
        // As narrow as its chart allows: the page scrolls beyond that.
        auto* half = new QWidget;
        auto* halfLayout = new QVBoxLayout(half);
        halfLayout->setContentsMargins(0, 0, 0, 0);
        halfLayout->addWidget(MakeLabel(caption, true), 0, Qt::AlignHCenter);
        halfLayout->addWidget(view, 1);
        loadChartsSplitter->addWidget(half);
    }
    column->addWidget(loadChartsSplitter, 1);
    right->setWidget(inner);
    grid->addWidget(right, 1, 1);
    // The table has a fixed width from FitColumns, so all spare width goes to the charts in column
    // 1.
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);
    return page;
}

QWidget* TimeDiagramWindow::BuildNodesPage() {
    auto* page = new QWidget;
    page->setObjectName("nodesPage");
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->addWidget(MakeLabel(tr("Распределение узлов"), true), 0, 0);
    // Without a fixed column: only the header row gets the darker ground, unlike the other two
    // tables, whose first column is tinted too.
    tableModels[1] = new RunTableModel(5, false, this);
    nodeTable = MakeGrid("nodeTable", {64, 61, 80, 59, 79}, tableModels[1], tr("Распределение узлов"));
    grid->addWidget(nodeTable, 1, 0);
    auto* note = new QPlainTextEdit;
    note->setObjectName("nodesNote");
    note->setReadOnly(true);
    note->setPlainText(QStringList{TimeDiagramWindow::tr(NodesNote[0]), TimeDiagramWindow::tr(NodesNote[1]),
                                   TimeDiagramWindow::tr(NodesNote[2]), TimeDiagramWindow::tr(NodesNote[3])}
                           .join(QString()));
    QFont italic = note->font();
    italic.setItalic(true);
    note->setFont(italic);
    note->setAccessibleName(tr("Пояснение"));
    grid->addWidget(note, 1, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);
    return page;
}

QWidget* TimeDiagramWindow::BuildTimesPage() {
    auto* page = new QWidget;
    page->setObjectName("timesPage");
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->addWidget(MakeLabel(tr("max и min время решения"), true), 0, 0);
    grid->addWidget(MakeLabel(tr("Общие временные характеристики"), true), 0, 1);
    tableModels[2] = new RunTableModel(3, true, this);
    taskTimeTable = MakeGrid("taskTimeTable", {64, 65, 61}, tableModels[2], tr("max и min время решения"));
    grid->addWidget(taskTimeTable, 1, 0);

    // The times and the chart scroll where the chart needs more room for its task names.
    auto* right = new QScrollArea;
    right->setObjectName("timesScrollArea");
    right->setAccessibleName(tr("Общие временные характеристики"));
    right->setWidgetResizable(true);
    right->setFrameShape(QFrame::NoFrame);
    auto* inner = new QWidget;
    auto* column = new QHBoxLayout(inner);
    column->setContentsMargins(2, 2, 2, 2);
    auto* times = new QGridLayout;
    auto* totalCaption = MakeLabel(tr("Общее время решения :"), true);
    QFont underlined = totalCaption->font();
    underlined.setUnderline(true);
    totalCaption->setFont(underlined);
    totalTimeLabel = MakeValueLabel("totalTimeLabel", tr("Общее время решения"));
    QFont emphasis = totalTimeLabel->font();
    emphasis.setBold(true);
    emphasis.setUnderline(true);
    totalTimeLabel->setFont(emphasis);
    oneProcessorTimeLabel = MakeValueLabel("oneProcessorTimeLabel", tr("на одном процессоре за"));
    unlimitedTimeLabel =
        MakeValueLabel("unlimitedTimeLabel", tr("при \"неограниченных\" аппаратных ресурсах"));
    times->addWidget(totalCaption, 0, 0);
    times->addWidget(totalTimeLabel, 0, 1);
    // The captions in this grid carry no object name, and the loop further down picks the labels
    // that may wrap by just that. Naming one of them would keep it on a single line and widen the
    // page.
    times->addWidget(new QLabel(tr("Данный набор задач может быть решен")), 1, 0, 1, 2);
    times->addWidget(new QLabel(tr("на одном процессоре за :")), 2, 0);
    times->addWidget(oneProcessorTimeLabel, 2, 1);
    times->addWidget(new QLabel(tr("при \"неограниченных\" аппаратных ресурсах :")), 3, 0);
    times->addWidget(unlimitedTimeLabel, 3, 1);
    speedupLabel = MakeValueLabel("speedupLabel", tr("Ускорение"));
    efficiencyLabel = MakeValueLabel("efficiencyLabel", tr("Эффективность"));
    times->addWidget(new QLabel(tr("Ускорение :")), 4, 0);
    times->addWidget(speedupLabel, 4, 1);
    times->addWidget(new QLabel(tr("Эффективность :")), 5, 0);
    times->addWidget(efficiencyLabel, 5, 1);
    times->setColumnStretch(2, 1);
    // Rows 0 to 5 are in use, so rowCount() is 6 and the stretch goes to an empty row 6 below
    // them, which keeps the lines together at the top.
    times->setRowStretch(times->rowCount(), 1);
    // The captions may wrap, so that the chart beside them keeps some room in a narrow window.
    for (int i = 0; i < times->count(); ++i)
        if (auto* label = qobject_cast<QLabel*>(times->itemAt(i)->widget());
            label && label->objectName().isEmpty())
            label->setWordWrap(true);
    column->addLayout(times);
    // The chart beside the times, not under them: the panel is at most 300 high.
    auto* chartColumn = new QVBoxLayout;
    QLabel* chartCaption = MakeLabel(tr("Минимальное и максимальное время решения"), true);
    chartCaption->setWordWrap(true);
    chartCaption->setAlignment(Qt::AlignHCenter);
    chartColumn->addWidget(chartCaption);
    // Two sets in one chart give each task a pair of bars. Both are filled in the same loop of
    // PublishResults, so that bar i of each set and category i stand for the same task.
    minTimeBars = new QBarSet(QStringLiteral("minTimeBars"));
    minTimeBars->setObjectName("minTimeBars");
    minTimeBars->setColor(Red);
    maxTimeBars = new QBarSet(QStringLiteral("maxTimeBars"));
    maxTimeBars->setObjectName("maxTimeBars");
    maxTimeBars->setColor(Green);
    taskTimeChart = MakeBarChart("taskTimeChart", QString(), tr("Минимальное и максимальное время решения"),
                                 {minTimeBars, maxTimeBars}, QFont());
    chartColumn->addWidget(taskTimeChart, 1);
    column->addLayout(chartColumn, 1);
    right->setWidget(inner);
    grid->addWidget(right, 1, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);
    return page;
}

// Shows what was run: the device counts and tasks in the status bar, and the task names for the
// legend. It also sets the counts that Options() uses as the upper limit of rows, and the legend
// count that it passes on as the number of task colours. The results come separately through
// PublishResults.
void TimeDiagramWindow::PublishConfiguration(const TRunConfiguration& Configuration, const TTaskSet& Tasks,
                                             const QStringList& SlotNames) {
    const int CPUCount = Configuration.CPUCount;
    const int BusCount = Configuration.BusCount;
    const QString TasksText = ShownTaskList(Tasks);
    SetShownValue(statusPanels[0], TimeDiagramWindow::tr(CPUPanelText) + QString::number(CPUCount),
                  QString::number(CPUCount));
    SetShownValue(statusPanels[1], TimeDiagramWindow::tr(BusPanelText) + QString::number(BusCount),
                  QString::number(BusCount));
    SetShownValue(statusPanels[2], TimeDiagramWindow::tr(TasksPanelText) + TasksText, TasksText);
    statusPanels[2]->setToolTip(TimeDiagramWindow::tr(TasksPanelText) +
                                TasksText); // whole where the panel shows u'…'
    // Kept as 8-bit numbers, the type std::min in Options() compares with the system's own counts,
    // so a configuration's counts have to fit in 0 to 255.
    RunCPUCount = uint8_t(CPUCount);
    RunBusCount = uint8_t(BusCount);
    // Names beyond MaxTasks are left out, since there are no legend rows for them; n also bounds
    // the index in the loop below.
    const int n = std::min<int>(int(SlotNames.size()), MaxTasks);
    LegendCount = uint8_t(n);
    // The names are taken in reverse: with three slots, row 1 gets SlotNames[2], row 2
    // SlotNames[1] and row 3 SlotNames[0]. The legend's row number is the colour number, so this
    // order ties the names to the colours in the diagram and can't be changed on its own.
    for (int k = 1; k <= n; ++k)
        LegendNames[k] = SlotNames[n - k];
    ShowRun();
}

// Fills the information pages from the finished run's tables: averages, the three grids, the times
// and figures, then the charts. Nothing is added to what an earlier run left: texts, rows, bars
// and categories are all replaced.
void TimeDiagramWindow::PublishResults(const TRunTables& Tables) {
    SetValueText(averageCpuLoadLabel, LoadText(Tables.CPULoad) + ModelText(PercentUnit));
    SetValueText(averageBusLoadLabel, LoadText(Tables.BusLoad) + ModelText(PercentUnit));
    // The same order as tableModels, since index k below joins a grid, its rows and its model.
    const std::array<QTableView*, 3> grids{loadTable, nodeTable, taskTimeTable};
    const std::vector<TCsvRow> rows[3] = {Tables.LoadTable(ShownLanguage()),
                                          Tables.NodeTable(ShownLanguage()),
                                          Tables.TaskTimeTable(ShownLanguage())};
    for (size_t k = 0; k < 3; ++k) {
        tableModels[k]->SetTable(rows[k], grids[k]->palette().button().color());
        // After SetTable, because the widths are measured from the new cells.
        FitColumns(grids[k]);
    }
    SetValueText(oneProcessorTimeLabel, QString::number(Tables.OneProcessorTime) + ModelText(TimeUnit));
    SetValueText(unlimitedTimeLabel, QString::number(Tables.UnlimitedTime) + ModelText(TimeUnit));
    const std::optional<TTeachingFigures>& figures = Tables.Figures;
    // Figures may be missing for a run; the formatter is then given an empty optional rather than
    // a number, so that a missing speedup isn't shown as a zero.
    SetValueText(speedupLabel, QString::fromStdString(
                                   FormatFigure(figures ? std::optional(figures->Speedup) : std::nullopt)));
    SetValueText(efficiencyLabel, QString::fromStdString(FormatFigure(
                                      figures ? std::optional(figures->Efficiency) : std::nullopt)));

    QList<qreal> cpuLoads, busLoads, minTimes, maxTimes;
    QStringList cpuLabels, busLabels, taskLabels;
    // Devices are counted from 0 in the vector and from 1 on the axis: CPULoads[0] is the bar
    // labelled "1".
    for (size_t i = 0; i < Tables.CPULoads.size(); ++i) {
        cpuLoads << Tables.CPULoads[i];
        cpuLabels << QString::number(i + 1);
    }
    for (size_t j = 0; j < Tables.BusLoads.size(); ++j) {
        busLoads << Tables.BusLoads[j];
        busLabels << QString::number(j + 1);
    }
    qreal longest = 0;
    for (const TTaskTimeRow& task : Tables.Tasks) {
        minTimes << task.MinTime;
        maxTimes << task.MaxTime;
        taskLabels << QString::fromStdString(task.Task);
        // Only the maximum times are compared, as they decide how high the axis has to reach for
        // both bar sets.
        longest = std::max<qreal>(longest, task.MaxTime);
    }
    FillBars(cpuLoadBars, cpuLoads);
    cpuLoadChart->SetCategories(cpuLabels);
    FillBars(busLoadBars, busLoads);
    busLoadChart->SetCategories(busLabels);
    FillBars(minTimeBars, minTimes);
    FillBars(maxTimeBars, maxTimes);
    taskTimeChart->SetCategories(taskLabels);
    // The upper end is at least 1, so a run without tasks or with zero times doesn't give the axis
    // an empty range: a longest time of 0 gives 0 to 1, and 23 gives 0 to 23.
    taskTimeChart->Values()->setRange(0, std::max<qreal>(longest, 1));
    // applyNiceNumbers rounds the axis's present range once and doesn't follow later changes, so
    // it has to run after each setRange.
    taskTimeChart->Values()->applyNiceNumbers();
    ShowRun();
}

// Gathers the current state of the controls into one value. Painting, the diagram's size, the tool
// tip's search, the step panel and the saved picture all start from it, so that they agree on
// where a box lies.
TDiagramOptions TimeDiagramWindow::Options() const {
    TDiagramOptions options;
    options.Scale = scaleSlider->value();
    options.ShowWaiting = waitingCheckBox->isChecked();
    options.TaskColours = LegendCount;
    if (const TDecisionSystem* system = System()) {
        // The published count and the system's count may differ for a while, as they are set by
        // separate calls; the smaller one keeps the rows within both. A published 3 and a system
        // of 5 processors give 3 rows. Without a system the row counts keep their defaults.
        options.CPURows = std::min(RunCPUCount, system->CPUCount());
        options.BusRows = std::min(RunBusCount, system->BusCount());
    }
    return options;
}

// The painter of both the paint box and the caption column. Each passes the part to be drawn in
// Exposed, and without a run that part is just filled with the ground.
void TimeDiagramWindow::paintDiagram(QPainter& Canvas, const QRect& Exposed) {
    if (const TDecisionSystem* system = System()) {
        DrawTimeDiagram(Canvas, *system, Options(), Exposed);
        // After the diagram, because the cursor and the selected node's frame lie over the boxes
        // and would otherwise be painted out.
        stepPanel->PaintOver(Canvas, Exposed);
    } else
        Canvas.fillRect(Exposed, DiagramBackColor);
}

// The text for the box at a point in paint box coordinates: device and ticks, then task and node,
// then what the box means. It is empty where there is no run or no box, and eventFilter takes that
// as the sign to hide the tip.
QString TimeDiagramWindow::BoxToolTip(const QPoint& At) const {
    const TDecisionSystem* system = System();
    if (!system)
        return {};
    // The search uses the same options as the painting, so the tip belongs to the box the user
    // sees at this scale and with waiting shown or not.
    const std::optional<TDiagramBox> box = DiagramBoxAt(*system, Options(), At);
    if (!box)
        return {};
    const QString device =
        box->Device == InfoLineCPU ? tr("Процессор %1, такты %2–%3") : tr("Шина %1, такты %2–%3");
    // Task numbers count from 1. A number outside 1 to TaskCount() isn't passed to TaskName; the
    // tip then shows the number with an empty name.
    const QString task = box->TaskNo >= 1 && box->TaskNo <= system->TaskCount()
                             ? QString::fromStdString(system->TaskName(box->TaskNo))
                             : QString();
    const QString what = box->Kind == TBoxKind::Computing ? tr("Счёт узла")
                         : box->Kind == TBoxKind::Waiting
                             ? tr("Ожидание входных данных узла")
                             : tr("Передача данных дуги: запись отправителем, чтение получателем");
    // The arguments fill the placeholders in order: number 2 with ticks 5 to 9 on a processor
    // gives "Процессор 2, такты 5–9" as the first line.
    return device.arg(box->Number).arg(box->From).arg(box->To) + u'\n' +
           tr("Задача %1 (%2), узел %3").arg(box->TaskNo).arg(task).arg(box->NodeNo) + u'\n' + what;
}

// Answers tool tip requests of the paint box, whose text depends on the point and so can't be a
// fixed tool tip. All other events go on to QDialog unchanged.
bool TimeDiagramWindow::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == diagramPaintBox && Event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(Event);
        // pos() is relative to the paint box, which is what the box search expects, however far
        // the view is scrolled; showText below needs the screen position instead.
        const QString tip = BoxToolTip(help->pos());
        diagramPaintBox->setAccessibleDescription(tip);
        // Over empty ground the tip has to be taken away explicitly, or the one of the box last
        // pointed at could stay up.
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, diagramPaintBox);
        // The request is answered in full here, so the paint box doesn't get to handle it with its
        // own tool tip.
        return true;
    }
    return QDialog::eventFilter(Watched, Event);
}

void TimeDiagramWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, for instance when a minimised window is
    // restored, and changes nothing in the run. Only a show by the program refreshes the contents.
    if (!event->spontaneous())
        ShowRun();
}

// Brings the diagram, the legend and the total time in line with the current run. It works
// everything out from the stored state, so SetSystem, the two publishing methods and showEvent can
// call it in any order and as often as they like; after the last of them the window shows all
// parts together.
void TimeDiagramWindow::ShowRun() {
    DrawInfo();
    // All rows are hidden first, so that a run of three tasks after one of five doesn't leave rows
    // 4 and 5 on screen.
    for (int k = 1; k <= MaxTasks; ++k) {
        legendLabels[k]->hide();
        legendSwatches[k]->hide();
    }
    for (int k = 1; k <= LegendCount; ++k) {
        legendLabels[k]->show();
        legendSwatches[k]->show();
    }
    // Names are written to hidden rows too. Those above LegendCount may hold a name from an
    // earlier run, which does no harm as long as the row is hidden.
    for (int k = 1; k <= MaxTasks; ++k) {
        legendLabels[k]->setText(LegendNames[k]);
        legendSwatches[k]->setAccessibleName(LegendNames[k]);
    }
    const TDecisionSystem* system = System();
    const QString total =
        system ? QString::number(system->TotalTime()) + ModelText(DiagramTimeUnit) : QString();
    // On the page of the times, in the unit of the times beside it; the status bar keeps its own.
    SetValueText(totalTimeLabel,
                 system ? QString::number(system->TotalTime()) + ModelText(TimeUnit) : QString());
    // Without a run the panel is emptied together with its caption, rather than left with a
    // caption and no number.
    SetShownValue(statusPanels[3], system ? TimeDiagramWindow::tr(TotalPanelText) + total : QString(), total);
}

void TimeDiagramWindow::DrawInfo() {
    const TDecisionSystem* system = System();
    // Scale and row counts both enter the size, so a new run or a new scale has to come through
    // here; a mere repaint would leave the scroll range as it was.
    const QSize size = system ? DiagramSize(*system, Options()) : QSize(0, 0);
    diagramPaintBox->setFixedSize(size);
    // Setting the same size again causes no repaint, and a new run can have the same size as the
    // last, so the repaint is asked for in any case.
    diagramPaintBox->update();
    captionColumn->update();
}

// Moves the slider one step, which already redraws through valueChanged. At the largest scale the
// slider stays put, and only the DrawInfo below runs.
void TimeDiagramWindow::zoomIn() {
    if (scaleSlider->value() < DiagramMaxScale)
        scaleSlider->setValue(scaleSlider->value() + 1);
    DrawInfo();
}

// The counterpart of zoomIn, stopping at DiagramMinScale.
void TimeDiagramWindow::zoomOut() {
    if (scaleSlider->value() > DiagramMinScale)
        scaleSlider->setValue(scaleSlider->value() - 1);
    DrawInfo();
}

// Only asks for a repaint and leaves the size alone: the new state of the check box is read by
// Options() when the diagram is next painted.
void TimeDiagramWindow::waitingToggled() {
    diagramPaintBox->update();
    captionColumn->update();
}

void TimeDiagramWindow::informationToggled() {
    // isHidden() tells whether the panel itself was hidden, even while the whole window isn't on
    // screen yet; isVisible() would be false for any panel of an unshown window and couldn't tell
    // the two apart.
    const bool show = infoPanel->isHidden();
    infoPanel->setVisible(show);
    if (show) {
        const int total = infoSplitter->height() - infoSplitter->handleWidth();
        const int diagram = diagramScrollArea->minimumHeight();
        // The panel takes what the diagram's minimum leaves, between 50 and 300 pixels. With 505
        // pixels to share and a diagram minimum of 140, 365 are left, so the panel gets 300 and
        // the diagram 205. With 180 to share, only 40 are left; the panel still asks for 50 and
        // the diagram for its 140, and the splitter settles the difference.
        const int panel = std::min(InfoPanelHeight, std::max(SplitterMinimum, total - diagram));
        infoSplitter->setSizes({panel, std::max(diagram, total - panel)});
    }
}

// Gives the diagram, the three tables and the three charts a save command in their context menus.
// It runs at the end of the constructor, since all of these have to exist.
void TimeDiagramWindow::BuildSaveCommands() {
    AddToContextMenu(diagramPaintBox, savePictureAction);
    // The caption column lies over the diagram's edge and receives the clicks there, so it needs
    // the command as well.
    AddToContextMenu(captionColumn, savePictureAction);
    const std::array<QTableView*, 3> grids{loadTable, nodeTable, taskTimeTable};
    const std::array<QChartView*, 3> charts{cpuLoadChart, busLoadChart, taskTimeChart};
    // k counts from 1 in the actions' object names and in saveTable and saveChartPicture, and the
    // arrays use k - 1. The lambdas capture k by value, because the loop variable is gone by the
    // time an action is triggered.
    for (int k = 1; k <= 3; ++k) {
        saveTableActions[k - 1] =
            MakeSaveAction(this, SaveTableText, QStringLiteral("saveTable%1Action").arg(k));
        AddToContextMenu(grids[k - 1], saveTableActions[k - 1]);
        connect(saveTableActions[k - 1], &QAction::triggered, this, [this, k] { saveTable(k); });
        saveChartActions[k - 1] =
            MakeSaveAction(this, SavePictureText, QStringLiteral("saveChart%1Action").arg(k));
        AddToContextMenu(charts[k - 1], saveChartActions[k - 1]);
        connect(saveChartActions[k - 1], &QAction::triggered, this, [this, k] { saveChartPicture(k); });
    }
}

TPictureChoice TimeDiagramWindow::ChoosePicture(const QString& SuggestedName) {
    // When ChoosePictureFile is set, it answers in place of the dialog and isn't told the
    // suggested name. An empty name in the answer means that nothing is to be saved.
    return ChoosePictureFile ? ChoosePictureFile() : AskPicture(this, SuggestedName);
}

void TimeDiagramWindow::savePicture() {
    const TDecisionSystem* system = System();
    if (!system)
        return;
    const TPictureChoice choice = ChoosePicture(TimeDiagramWindow::tr(DiagramName) + QStringLiteral(".png"));
    if (choice.Name.isEmpty())
        return;
    // The whole paint box, not only what the scroll box shows, drawn as a paint of all of it.
    TDiagramOptions options = Options();
    // The style and language are set in the local copy only, so a picture in print style leaves
    // the diagram on the screen as it is.
    options.Style = choice.Style;
    options.Language = ShownLanguage();
    QString error;
    if (!SaveTimeDiagram(choice.Name, *system, options, &error))
        ReportSaveError(this, error);
}

// Saves chart k, from 1 to 3, in the order processor loads, bus loads, task times. The names array
// follows the same order and gives the suggested file name.
void TimeDiagramWindow::saveChartPicture(int k) {
    const QString names[3] = {tr("Загруженность процессоров"), tr("Загруженность шин"),
                              tr("Минимальное и максимальное время решения")};
    QChartView* const charts[3] = {cpuLoadChart, busLoadChart, taskTimeChart};
    const TPictureChoice choice = ChoosePicture(QString(names[k - 1]) + QStringLiteral(".png"));
    if (choice.Name.isEmpty())
        return;
    // Declared outside the condition so that the print look lasts until the method returns. Inside
    // the block it would be destroyed before SaveWidgetPicture draws the chart.
    std::optional<TPrintChartLook> print;
    if (choice.Style == TPictureStyle::Print)
        print.emplace(charts[k - 1]);
    QString error;
    if (!SaveWidgetPicture(choice.Name, charts[k - 1], &error))
        ReportSaveError(this, error);
}

// Saves table k, from 1 to 3, from its model rather than from the run. The file therefore has the
// language and rows of the last publication, even if the shown language has changed since. An
// empty file name means the user gave up, and nothing is written.
void TimeDiagramWindow::saveTable(int k) {
    const QString names[3] = {tr("Коэффициенты загрузки"), tr("Распределение узлов"),
                              tr("max и min время решения")};
    const QString name = ChooseTableFile
                             ? ChooseTableFile()
                             : AskTableFileName(this, QString(names[k - 1]) + QStringLiteral(".csv"));
    if (name.isEmpty())
        return;
    // The rows the table shows.
    QString error;
    if (!SaveTable(name, tableModels[size_t(k - 1)]->CsvRows(), &error))
        ReportSaveError(this, error);
}
