// The step-through of a run in the time diagram window.
#include "StepPanel.h"

#include "PictureExport.h"
#include "RunLogText.h"
#include "Translation.h"
#include "ValueLabel.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace mvs;

namespace {

// Moves a tick cursor through a logged run and keeps three lists, two tick inputs and the marks on
// the diagram in step with it. SetRun takes the run and builds its trace; after that the spin box,
// the slider, the event buttons, the play timer and a click on a node's box lead to setTick, which
// clamps the tick, repaints two strips of the diagram and refills the lists through ShowTick.
// System and Trace are set together, so a test of System also vouches for Trace. The diagram is a
// separate widget: the panel filters its mouse presses, asks it to repaint areas, and draws on it
// when PaintOver is called.
const char* const TickCaption = QT_TRANSLATE_NOOP("TStepPanel", "Такт");
const char* const LastTickCaption = QT_TRANSLATE_NOOP("TStepPanel", "Последний такт");
const char* const PreviousText = QT_TRANSLATE_NOOP("TStepPanel", "Предыдущее событие");
const char* const NextText = QT_TRANSLATE_NOOP("TStepPanel", "Следующее событие");
const char* const PlayText = QT_TRANSLATE_NOOP("TStepPanel", "Пуск");
const char* const PauseText = QT_TRANSLATE_NOOP("TStepPanel", "Пауза");
const char* const EventsCaption = QT_TRANSLATE_NOOP("TStepPanel", "События такта");
const char* const EventCountCaption = QT_TRANSLATE_NOOP("TStepPanel", "Событий");
const char* const StateCaption = QT_TRANSLATE_NOOP("TStepPanel", "Состояние");
const char* const NodeCaption = QT_TRANSLATE_NOOP("TStepPanel", "Выбранный узел");
const char* const NoNodeText = QT_TRANSLATE_NOOP("TStepPanel", "Щёлкните узел на диаграмме");
const char* const SaveLogText = QT_TRANSLATE_NOOP("TStepPanel", "Сохранить журнал…");
const char* const LogFileName = QT_TRANSLATE_NOOP("TStepPanel", "Журнал решений.csv");

// One step of the player.
constexpr int PlayIntervalMs = 600;
// The cursor line and the selected node's frame, and the strips they repaint.
constexpr int CursorWidth = 2;
constexpr int FrameWidth = 2;
// Offsets from the axis of the node's row: a node on CPU 2 is boxed from 2 * DiagramRowHeight - 5
// down to 2 * DiagramRowHeight + 13.
constexpr int NodeBoxTop = -5;
constexpr int NodeBoxBottom = 13;
// A click within this far above or below a row's axis is on that row.
constexpr int RowReachAbove = 10;
constexpr int RowReachBelow = 20;
const QColor CursorColour(220, 0, 0);
const QColor FrameColour(255, 255, 0);

QListWidget* MakeList(const char* Name, const QString& Spoken) {
    auto* list = new QListWidget;
    list->setObjectName(Name);
    list->setAccessibleName(Spoken);
    list->setWordWrap(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setAlternatingRowColors(true);
    return list;
}

QToolButton* MakeStepButton(const char* Name, const QString& Text, QStyle::StandardPixmap Icon,
                            QWidget* Parent) {
    auto* button = new QToolButton(Parent);
    button->setObjectName(Name);
    button->setIcon(Parent->style()->standardIcon(Icon));
    button->setText(Text);
    button->setToolTip(Text);
    button->setAccessibleName(Text);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

// Lines the model wrote in the windows' language.
void FillList(QListWidget* List, const std::vector<std::string>& Lines) {
    List->clear();
    for (const std::string& line : Lines)
        List->addItem(QString::fromStdString(line));
}

// The columns of the panel: a caption over its list.
QWidget* Column(const QString& Caption, QWidget* Beside, QListWidget* List) {
    // Made without a parent: the layouts hand the caption, Beside and List over to this widget,
    // which then owns them.
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* head = new QHBoxLayout;
    auto* caption = new QLabel(Caption);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    caption->setBuddy(List);
    head->addWidget(caption);
    if (Beside)
        head->addWidget(Beside);
    head->addStretch(1);
    layout->addLayout(head);
    layout->addWidget(List, 1);
    return column;
}

// Pixels per tick at the diagram's present scale. CursorRect and NodeRect multiply by it and
// NodeAt divides by it, so the three must share it or clicks would miss the drawn boxes.
int TickWidth(const TDiagramOptions& Options) {
    return DiagramTickWidth * Options.Scale;
}

} // namespace

// Options is a function because scale and row counts can change while the panel lives; each use
// asks for them again and nothing is cached.
TStepPanel::TStepPanel(QWidget* Diagram, std::function<TDiagramOptions()> Options, QWidget* Parent)
    : QWidget(Parent), Diagram(Diagram), Options(std::move(Options)) {
    setObjectName("stepPanel");
    auto* tickCaption = new QLabel(TStepPanel::tr(TickCaption) + QStringLiteral(" :"));
    tickSpinBox = new QSpinBox;
    tickSpinBox->setObjectName("tickSpinBox");
    tickSpinBox->setAccessibleName(TStepPanel::tr(TickCaption));
    tickCaption->setBuddy(tickSpinBox);
    lastTickLabel = MakeValueLabel("lastTickLabel", TStepPanel::tr(LastTickCaption));
    previousEventButton = MakeStepButton("previousEventButton", TStepPanel::tr(PreviousText),
                                         QStyle::SP_MediaSeekBackward, this);
    playButton = MakeStepButton("playButton", TStepPanel::tr(PlayText), QStyle::SP_MediaPlay, this);
    nextEventButton =
        MakeStepButton("nextEventButton", TStepPanel::tr(NextText), QStyle::SP_MediaSeekForward, this);
    tickSlider = new QSlider(Qt::Horizontal);
    tickSlider->setObjectName("tickSlider");
    tickSlider->setAccessibleName(TStepPanel::tr(TickCaption));
    saveLogButton = new QPushButton(TStepPanel::tr(SaveLogText));
    saveLogButton->setObjectName("saveLogButton");
    saveLogButton->setAccessibleName(TStepPanel::tr(SaveLogText));
    // Enter in the window does not save.
    saveLogButton->setAutoDefault(false);
    playTimer = new QTimer(this);
    playTimer->setInterval(PlayIntervalMs);

    auto* controls = new QHBoxLayout;
    controls->addWidget(tickCaption);
    controls->addWidget(tickSpinBox);
    controls->addWidget(new QLabel(tr("из")));
    controls->addWidget(lastTickLabel);
    controls->addWidget(previousEventButton);
    controls->addWidget(playButton);
    controls->addWidget(nextEventButton);
    controls->addWidget(tickSlider, 1);
    controls->addWidget(saveLogButton);

    eventCountLabel = MakeValueLabel("eventCountLabel", TStepPanel::tr(EventCountCaption));
    eventList = MakeList("eventList", TStepPanel::tr(EventsCaption));
    stateList = MakeList("stateList", TStepPanel::tr(StateCaption));
    nodeList = MakeList("nodeList", TStepPanel::tr(NodeCaption));
    auto* columns = new QHBoxLayout;
    columns->addWidget(Column(TStepPanel::tr(EventsCaption), eventCountLabel, eventList), 5);
    columns->addWidget(Column(TStepPanel::tr(StateCaption), nullptr, stateList), 4);
    columns->addWidget(Column(TStepPanel::tr(NodeCaption), nullptr, nodeList), 3);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(controls);
    layout->addLayout(columns, 1);

    connect(tickSpinBox, &QSpinBox::valueChanged, this, &TStepPanel::setTick);
    connect(tickSlider, &QSlider::valueChanged, this, &TStepPanel::setTick);
    connect(previousEventButton, &QToolButton::clicked, this, &TStepPanel::previousEvent);
    connect(nextEventButton, &QToolButton::clicked, this, &TStepPanel::nextEvent);
    connect(playButton, &QToolButton::clicked, this, &TStepPanel::togglePlay);
    // The player is a repeated press on the next event button, so 600 ms pass between two events
    // however many ticks lie between them.
    connect(playTimer, &QTimer::timeout, this, &TStepPanel::nextEvent);
    connect(saveLogButton, &QPushButton::clicked, this, &TStepPanel::saveLog);
    // The log is a table of the window like the others: saved from its list's context menu too.
    saveLogAction = MakeSaveAction(this, SaveTableText, QStringLiteral("saveLogAction"));
    AddToContextMenu(eventList, saveLogAction);
    connect(saveLogAction, &QAction::triggered, this, &TStepPanel::saveLog);
    Diagram->installEventFilter(this);
    // Comes last, because SetRun stops the timer and disables the buttons, the slider and
    // saveLogAction made above.
    SetRun(nullptr);
}

TStepPanel::~TStepPanel() = default;

// Run is kept as a plain pointer and not owned, so it has to stay alive until another SetRun
// replaces it. Playing stops first, so that the timer cannot step a run that has just been loaded.
void TStepPanel::SetRun(const TDecisionSystem* Run) {
    StopPlaying();
    // Asked for while System, Trace and Selected still describe the old run; a few lines further
    // down the old places could no longer be computed.
    UpdateDiagram(CursorRect(ShownTick));
    UpdateDiagram(NodeRect());
    // A run without a log counts as no run. That is why the other methods may dereference
    // System->RunLog() after testing System alone.
    System = Run && Run->RunLog() ? Run : nullptr;
    Trace = System ? std::make_unique<TRunTrace>(*System, *System->RunLog()) : nullptr;
    Selected.reset();
    const int last = System ? System->TotalTime() : 0;
    for (QWidget* control : std::initializer_list<QWidget*>{tickSpinBox, tickSlider, previousEventButton,
                                                            nextEventButton, playButton, saveLogButton})
        control->setEnabled(System != nullptr);
    saveLogAction->setEnabled(System != nullptr);
    {
        // setRange may move the value and emit valueChanged, which would call setTick while
        // ShownTick still belongs to the old run.
        const QSignalBlocker spin(tickSpinBox), slider(tickSlider);
        tickSpinBox->setRange(0, last);
        tickSlider->setRange(0, last);
        tickSpinBox->setValue(0);
        tickSlider->setValue(0);
    }
    SetValueText(lastTickLabel, System ? QString::number(last) : QString());
    // Set directly and not by setTick, which returns early when the old tick was 0 too and would
    // leave the old run's events on show.
    ShownTick = 0;
    ShowTick();
    ShowNode();
}

int TStepPanel::Tick() const {
    return ShownTick;
}

bool TStepPanel::CursorShown() const {
    return Trace && isVisible();
}

// The one place where the cursor moves within a run. The inputs are set before the early return,
// so a value that was clamped back to the present tick is corrected in both of them.
void TStepPanel::setTick(int Value) {
    if (!System)
        return;
    // With TotalTime() 40, a Value of 55 becomes 40 and -3 becomes 0.
    const int tick = std::clamp<int>(Value, 0, System->TotalTime());
    {
        // Each input reports its change to setTick; the blockers keep writing the tick back from
        // calling it again.
        const QSignalBlocker spin(tickSpinBox), slider(tickSlider);
        tickSpinBox->setValue(tick);
        tickSlider->setValue(tick);
    }
    if (tick == ShownTick)
        return;
    // Only the two strips of the cursor are painted again.
    UpdateDiagram(CursorRect(ShownTick));
    ShownTick = tick;
    UpdateDiagram(CursorRect(ShownTick));
    ShowTick();
}

void TStepPanel::previousEvent() {
    if (System) {
        const int tick = System->RunLog()->PreviousEventTick(ShownTick);
        if (tick >= 0)
            setTick(tick);
    }
}

// A negative tick from the log means there is no later event. Stopping here is also how the player
// ends, since its timer calls this slot.
void TStepPanel::nextEvent() {
    const int tick = System ? System->RunLog()->NextEventTick(ShownTick) : -1;
    if (tick < 0) {
        StopPlaying();
        return;
    }
    setTick(tick);
}

void TStepPanel::togglePlay() {
    if (playTimer->isActive()) {
        StopPlaying();
        return;
    }
    if (!System)
        return;
    // At the end the player starts again from the first tick.
    if (System->RunLog()->NextEventTick(ShownTick) < 0)
        setTick(0);
    // The first step comes one interval from now, so the starting tick is seen for 600 ms as well.
    playTimer->start();
    playButton->setText(TStepPanel::tr(PauseText));
    playButton->setToolTip(TStepPanel::tr(PauseText));
    playButton->setAccessibleName(TStepPanel::tr(PauseText));
    playButton->setIcon(style()->standardIcon(QStyle::SP_MediaPause));
}

// Harmless when nothing plays: the button is simply given its play look again. SetRun, hideEvent
// and the end of the run count on that.
void TStepPanel::StopPlaying() {
    playTimer->stop();
    playButton->setText(TStepPanel::tr(PlayText));
    playButton->setToolTip(TStepPanel::tr(PlayText));
    playButton->setAccessibleName(TStepPanel::tr(PlayText));
    playButton->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
}

void TStepPanel::saveLog() {
    if (!System)
        return;
    const QString name =
        ChooseLogFile ? ChooseLogFile() : AskTableFileName(this, TStepPanel::tr(LogFileName));
    if (name.isEmpty())
        return;
    QString error;
    if (!SaveTable(name, RunLogTable(*System, *System->RunLog(), ShownLanguage()), &error))
        ReportSaveError(this, error);
}

// Rebuilds what depends on ShownTick from the log and the trace. The event buttons are enabled
// here by whether the log has an event on that side, which refines the plain on or off that SetRun
// gave them.
void TStepPanel::ShowTick() {
    if (!System) {
        eventList->clear();
        stateList->clear();
        SetValueText(eventCountLabel, QString());
        previousEventButton->setEnabled(false);
        nextEventButton->setEnabled(false);
        return;
    }
    const TRunLog& log = *System->RunLog();
    const TLanguage language = ShownLanguage();
    std::vector<std::string> events;
    for (const TRunEvent& e : log.EventsAt(ShownTick))
        events.push_back(EventText(*System, log, e, language));
    FillList(eventList, events);
    FillList(stateList, TickStateText(*System, *Trace, Trace->StateAt(ShownTick), language));
    SetValueText(eventCountLabel, QString::number(events.size()));
    previousEventButton->setEnabled(log.PreviousEventTick(ShownTick) >= 0);
    nextEventButton->setEnabled(log.NextEventTick(ShownTick) >= 0);
}

// Depends on Selected and not on the tick, so setTick leaves this list alone. A run with no node
// chosen gets the hint, no run gets an empty line.
void TStepPanel::ShowNode() {
    if (!System || !Selected) {
        nodeList->clear();
        nodeList->addItem(System ? TStepPanel::tr(NoNodeText) : QStringLiteral(""));
        return;
    }
    FillList(nodeList,
             NodeDetailText(*System, *Trace, Selected->TaskNo, Selected->VertexNo, ShownLanguage()));
}

// Task and vertex numbers count from 1; a node outside the run is ignored and the old selection
// stays. NodeRect is asked for on both sides of the assignment, to wipe the old frame and draw the
// new one.
void TStepPanel::SelectNode(TVertexRef Node) {
    if (!System || Node.TaskNo < 1 || Node.TaskNo > System->TaskCount() || Node.VertexNo < 1 ||
        Node.VertexNo > System->Task(Node.TaskNo).VertexCount)
        return;
    UpdateDiagram(NodeRect());
    Selected = Node;
    UpdateDiagram(NodeRect());
    ShowNode();
    // Comes after the frame and the details, because setTick does nothing when the cursor already
    // stands at the node's start.
    setTick(Trace->Node(Node.TaskNo, Node.VertexNo).StartAt);
}

// The inverse of the drawing. Adding RowReachAbove before dividing gives a row the pixels just
// above its axis: were DiagramRowHeight 40, y = 75 gives 85 / 40 = 2, and y = 62 gives row 1 but
// lies 22 below that axis, more than RowReachBelow, so it hits nothing.
std::optional<TVertexRef> TStepPanel::NodeAt(const QPoint& Point) const {
    if (!System)
        return std::nullopt;
    const TDiagramOptions options = Options();
    const int row = (Point.y() + RowReachAbove) / DiagramRowHeight;
    if (row < 1 || row > options.CPURows + options.BusRows ||
        Point.y() - row * DiagramRowHeight > RowReachBelow)
        return std::nullopt;
    const int x = Point.x() - DiagramLeft;
    if (x < 0)
        return std::nullopt;
    // Entry 1 of a time line spans tick 0 to tick 1. At 8 pixels a tick, x = 19 gives 19 / 8 + 1 =
    // 3, the slot from tick 2 to tick 3.
    const int entry = x / TickWidth(options) + 1;
    // Bus rows follow the CPU rows: with three CPU rows, row 5 is Bus(2).
    const TDevice& device = row <= options.CPURows ? static_cast<const TDevice&>(System->CPU(row))
                                                   : System->Bus(row - options.CPURows);
    if (entry >= static_cast<int>(device.TimeLine.size()))
        return std::nullopt;
    const TTimeSlot& slot = device.TimeLine[entry];
    if (slot.TaskNo == 0 || slot.Status == DeviceFree)
        return std::nullopt;
    return TVertexRef{slot.TaskNo, slot.VertexNo};
}

QRect TStepPanel::CursorRect(int At) const {
    if (!System)
        return {};
    const int x = DiagramLeft + TickWidth(Options()) * At;
    // Two pixels to each side of the tick, five wide in all, so the strip is wider than the
    // two-pixel line and its centre is exactly x.
    return {x - CursorWidth, 0, 2 * CursorWidth + 1, Diagram->height()};
}

// Spans StartAt to EndAt on the row of the node's CPU, then grows by FrameWidth so that repainting
// it also covers the frame.
QRect TStepPanel::NodeRect() const {
    if (!System || !Selected)
        return {};
    const TNodeTrace& node = Trace->Node(Selected->TaskNo, Selected->VertexNo);
    const int tick = TickWidth(Options());
    const int top = DiagramRowHeight * node.CPU;
    return QRect(QPoint(DiagramLeft + tick * node.StartAt, top + NodeBoxTop),
                 QPoint(DiagramLeft + tick * node.EndAt, top + NodeBoxBottom))
        .adjusted(-FrameWidth, -FrameWidth, FrameWidth, FrameWidth);
}

void TStepPanel::UpdateDiagram(const QRect& Area) const {
    if (!Area.isEmpty())
        Diagram->update(Area);
}

// Meant for the diagram's own painting, after its picture. The clip and the intersects tests limit
// the work to the exposed part, which for a cursor step is two narrow strips.
void TStepPanel::PaintOver(QPainter& Canvas, const QRect& Exposed) const {
    if (!CursorShown())
        return;
    Canvas.save();
    Canvas.setClipRect(Exposed);
    const QRect frame = NodeRect();
    if (frame.intersects(Exposed)) {
        Canvas.setPen(QPen(FrameColour, FrameWidth));
        Canvas.setBrush(Qt::NoBrush);
        // A pen is centred on its outline, so the rectangle shrinks by half the pen to keep the
        // frame inside NodeRect, the area that gets repainted.
        Canvas.drawRect(frame.adjusted(FrameWidth / 2, FrameWidth / 2, -FrameWidth / 2, -FrameWidth / 2));
    }
    const QRect cursor = CursorRect(ShownTick);
    if (cursor.intersects(Exposed))
        Canvas.fillRect(QRect(cursor.center().x() - CursorWidth / 2, 0, CursorWidth, Diagram->height()),
                        CursorColour);
    Canvas.restore();
}

// NodeClicked is emitted after SelectNode, so a listener finds the cursor already at the node's
// start.
bool TStepPanel::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == Diagram && Event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(Event);
        if (mouse->button() == Qt::LeftButton)
            if (const std::optional<TVertexRef> node = NodeAt(mouse->position().toPoint())) {
                SelectNode(*node);
                emit NodeClicked();
            }
    }
    // The press is not swallowed: the base class returns false and the diagram handles the click
    // as well.
    return QWidget::eventFilter(Watched, Event);
}

void TStepPanel::showEvent(QShowEvent* Event) {
    QWidget::showEvent(Event);
    UpdateDiagram(CursorRect(ShownTick));
    UpdateDiagram(NodeRect());
}

// Stops the player so that it does not step on unseen. CursorShown is false by now, so the two
// repaints remove the line and the frame.
void TStepPanel::hideEvent(QHideEvent* Event) {
    QWidget::hideEvent(Event);
    StopPlaying();
    UpdateDiagram(CursorRect(ShownTick));
    UpdateDiagram(NodeRect());
}
