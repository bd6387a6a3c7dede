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

// QT_TRANSLATE_NOOP only marks these literals for the translation files and leaves them as they
// are. The text is looked up later by StepPanel::tr, so the context named here must stay
// "StepPanel" or the lookup finds nothing and shows the source text.
const char* const TickCaption = QT_TRANSLATE_NOOP("StepPanel", "Такт");
const char* const LastTickCaption = QT_TRANSLATE_NOOP("StepPanel", "Последний такт");
const char* const PreviousText = QT_TRANSLATE_NOOP("StepPanel", "Предыдущее событие");
const char* const NextText = QT_TRANSLATE_NOOP("StepPanel", "Следующее событие");
const char* const PlayText = QT_TRANSLATE_NOOP("StepPanel", "Пуск");
const char* const PauseText = QT_TRANSLATE_NOOP("StepPanel", "Пауза");
const char* const EventsCaption = QT_TRANSLATE_NOOP("StepPanel", "События такта");
const char* const EventCountCaption = QT_TRANSLATE_NOOP("StepPanel", "Событий");
const char* const StateCaption = QT_TRANSLATE_NOOP("StepPanel", "Состояние");
const char* const NodeCaption = QT_TRANSLATE_NOOP("StepPanel", "Выбранный узел");
const char* const NoNodeText = QT_TRANSLATE_NOOP("StepPanel", "Щёлкните узел на диаграмме");
const char* const SaveLogText = QT_TRANSLATE_NOOP("StepPanel", "Сохранить журнал…");
const char* const LogFileName = QT_TRANSLATE_NOOP("StepPanel", "Журнал решений.csv");

// One step of the player.
constexpr int PlayIntervalMs = 600;
// The cursor line and the selected node's frame, and the strips they repaint.
constexpr int CursorWidth = 2;
// NodeRect grows the node's box by this width on each side, and PaintOver draws the frame wholly
// inside that margin.
constexpr int FrameWidth = 2;
// The top and bottom of a node's box as offsets from its row's axis: from 5 pixels above to 13
// below.
constexpr int NodeBoxTop = -5;
constexpr int NodeBoxBottom = 13;
// A click within this far above or below a row's axis is on that row.
constexpr int RowReachAbove = 10;
constexpr int RowReachBelow = 20;
const QColor CursorColour(220, 0, 0);
const QColor FrameColour(255, 255, 0);

// The list has no parent yet; the layout in Column gives it one.
QListWidget* MakeList(const char* Name, const QString& Spoken) {
    auto* list = new QListWidget;
    list->setObjectName(Name);
    list->setAccessibleName(Spoken);
    list->setWordWrap(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setAlternatingRowColors(true);
    return list;
}

// The text serves as tooltip and accessible name too, since a tool button shows only its icon by
// default.
QToolButton* MakeStepButton(const char* Name, const QString& Text, QStyle::StandardPixmap Icon,
                            QWidget* Parent) {
    auto* button = new QToolButton(Parent);
    button->setObjectName(Name);
    button->setIcon(Parent->style()->standardIcon(Icon));
    button->setText(Text);
    button->setToolTip(Text);
    button->setAccessibleName(Text);
    button->setAutoRaise(true);
    // By default a tool button takes the focus from the Tab key only; this lets a click give it as
    // well.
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
    // The widgets are made without a parent. They get this column as parent when their layouts are
    // attached to it.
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

// Pixels per tick at the current scale. CursorRect, NodeRect and NodeAt all convert through it, so
// what is painted and what a click hits stay in step.
int TickWidth(const TDiagramOptions& Options) {
    return DiagramTickWidth * Options.Scale;
}

} // namespace

// Builds the controls and the three lists, connects them and ends in the state without a run. In
// this body Options names the moved-from parameter, not the member, so it must not be called here;
// the methods use the member.
StepPanel::StepPanel(QWidget* Diagram, std::function<TDiagramOptions()> Options, QWidget* Parent)
    : QWidget(Parent), Diagram(Diagram), Options(std::move(Options)) {
    setObjectName("stepPanel");
    auto* tickCaption = new QLabel(StepPanel::tr(TickCaption) + QStringLiteral(" :"));
    tickSpinBox = new QSpinBox;
    tickSpinBox->setObjectName("tickSpinBox");
    tickSpinBox->setAccessibleName(StepPanel::tr(TickCaption));
    tickCaption->setBuddy(tickSpinBox);
    lastTickLabel = MakeValueLabel("lastTickLabel", StepPanel::tr(LastTickCaption));
    previousEventButton = MakeStepButton("previousEventButton", StepPanel::tr(PreviousText),
                                         QStyle::SP_MediaSeekBackward, this);
    playButton = MakeStepButton("playButton", StepPanel::tr(PlayText), QStyle::SP_MediaPlay, this);
    nextEventButton =
        MakeStepButton("nextEventButton", StepPanel::tr(NextText), QStyle::SP_MediaSeekForward, this);
    tickSlider = new QSlider(Qt::Horizontal);
    tickSlider->setObjectName("tickSlider");
    tickSlider->setAccessibleName(StepPanel::tr(TickCaption));
    saveLogButton = new QPushButton(StepPanel::tr(SaveLogText));
    saveLogButton->setObjectName("saveLogButton");
    saveLogButton->setAccessibleName(StepPanel::tr(SaveLogText));
    // Enter in the window does not save.
    saveLogButton->setAutoDefault(false);
    playTimer = new QTimer(this);
    playTimer->setObjectName("playTimer");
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

    eventCountLabel = MakeValueLabel("eventCountLabel", StepPanel::tr(EventCountCaption));
    eventList = MakeList("eventList", StepPanel::tr(EventsCaption));
    stateList = MakeList("stateList", StepPanel::tr(StateCaption));
    nodeList = MakeList("nodeList", StepPanel::tr(NodeCaption));
    auto* columns = new QHBoxLayout;
    columns->addWidget(Column(StepPanel::tr(EventsCaption), eventCountLabel, eventList), 5);
    columns->addWidget(Column(StepPanel::tr(StateCaption), nullptr, stateList), 4);
    columns->addWidget(Column(StepPanel::tr(NodeCaption), nullptr, nodeList), 3);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(controls);
    layout->addLayout(columns, 1);

    // The spin box and the slider both lead to setTick, which copies the value to the other one.
    connect(tickSpinBox, &QSpinBox::valueChanged, this, &StepPanel::setTick);
    connect(tickSlider, &QSlider::valueChanged, this, &StepPanel::setTick);
    connect(previousEventButton, &QToolButton::clicked, this, &StepPanel::previousEvent);
    connect(nextEventButton, &QToolButton::clicked, this, &StepPanel::nextEvent);
    connect(playButton, &QToolButton::clicked, this, &StepPanel::togglePlay);
    // The player steps from event to event, not tick by tick: each timeout does what the
    // next-event button does.
    connect(playTimer, &QTimer::timeout, this, &StepPanel::nextEvent);
    connect(saveLogButton, &QPushButton::clicked, this, &StepPanel::saveLog);
    // The log is a table of the window like the others: saved from its list's context menu too.
    saveLogAction = MakeSaveAction(this, SaveTableText, QStringLiteral("saveLogAction"));
    AddToContextMenu(eventList, saveLogAction);
    connect(saveLogAction, &QAction::triggered, this, &StepPanel::saveLog);
    // Clicks on the diagram reach the panel through eventFilter.
    Diagram->installEventFilter(this);
    // Must come last, as it touches the buttons, lists, timer and save action made above.
    SetRun(nullptr);
}

StepPanel::~StepPanel() = default;

// Replaces the run shown and goes back to tick 0 with no node selected. A run without a log counts
// as no run. The panel keeps the pointer, so the run must stay alive until the next call.
void StepPanel::SetRun(const TDecisionSystem* Run) {
    StopPlaying();
    // The old cursor and frame are marked for repainting first: their places are worked out from
    // the old run, trace and selection, which are replaced below.
    UpdateDiagram(CursorRect(ShownTick));
    UpdateDiagram(NodeRect());
    System = Run && Run->RunLog() ? Run : nullptr;
    Trace = System ? std::make_unique<TRunTrace>(*System, *System->RunLog()) : nullptr;
    Selected.reset();
    const int last = System ? System->TotalTime() : 0;
    for (QWidget* control : std::initializer_list<QWidget*>{tickSpinBox, tickSlider, previousEventButton,
                                                            nextEventButton, playButton, saveLogButton})
        control->setEnabled(System != nullptr);
    saveLogAction->setEnabled(System != nullptr);
    {
        // Setting a range can change the value and emit valueChanged; unblocked, that would enter
        // setTick while ShownTick still belongs to the old run.
        const QSignalBlocker spin(tickSpinBox), slider(tickSlider);
        tickSpinBox->setRange(0, last);
        tickSlider->setRange(0, last);
        tickSpinBox->setValue(0);
        tickSlider->setValue(0);
    }
    SetValueText(lastTickLabel, System ? QString::number(last) : QString());
    // Set directly, not through setTick, which returns early when the tick is already 0 and would
    // leave the old run's lists in place.
    ShownTick = 0;
    ShowTick();
    ShowNode();
}

int StepPanel::Tick() const {
    return ShownTick;
}

// Trace exists exactly when a run is set, so a hidden panel or one without a run paints nothing
// over the diagram.
bool StepPanel::CursorShown() const {
    return Trace && isVisible();
}

// The one way to move the cursor within a run: the controls, the player, the event buttons and
// SelectNode all come through here.
void StepPanel::setTick(int Value) {
    if (!System)
        return;
    // With a total time of 20, a value of 25 becomes 20 and -1 becomes 0.
    const int tick = std::clamp<int>(Value, 0, System->TotalTime());
    {
        // Without the blockers each control would call setTick again while the other is being set.
        const QSignalBlocker spin(tickSpinBox), slider(tickSlider);
        tickSpinBox->setValue(tick);
        tickSlider->setValue(tick);
    }
    // Checked only after both controls are set, so they agree even when the tick itself does not
    // change.
    if (tick == ShownTick)
        return;
    // Only the two strips of the cursor are painted again.
    UpdateDiagram(CursorRect(ShownTick));
    // The strip depends on ShownTick, so it is marked once before the change, to erase the old
    // line, and once after it, to draw the new one.
    ShownTick = tick;
    UpdateDiagram(CursorRect(ShownTick));
    ShowTick();
}

void StepPanel::previousEvent() {
    if (System) {
        // A negative tick means there is no earlier event; the cursor then stays where it is.
        const int tick = System->RunLog()->PreviousEventTick(ShownTick);
        if (tick >= 0)
            setTick(tick);
    }
}

// Serves both the button and the play timer. With no later event, or no run, it stops the player,
// so playing ends one interval after the last event is shown.
void StepPanel::nextEvent() {
    const int tick = System ? System->RunLog()->NextEventTick(ShownTick) : -1;
    if (tick < 0) {
        StopPlaying();
        return;
    }
    setTick(tick);
}

void StepPanel::togglePlay() {
    if (playTimer->isActive()) {
        StopPlaying();
        return;
    }
    if (!System)
        return;
    // At the end the player starts again from the first tick.
    if (System->RunLog()->NextEventTick(ShownTick) < 0)
        setTick(0);
    // The first step comes one interval after this, so the starting tick stays in view for that
    // time. In a run with no later event the first timeout stops the player again.
    playTimer->start();
    playButton->setText(StepPanel::tr(PauseText));
    playButton->setToolTip(StepPanel::tr(PauseText));
    playButton->setAccessibleName(StepPanel::tr(PauseText));
    playButton->setIcon(style()->standardIcon(QStyle::SP_MediaPause));
}

// Can be called when nothing is playing, as SetRun and hideEvent do; it then just sets the play
// button's texts and icon again.
void StepPanel::StopPlaying() {
    playTimer->stop();
    playButton->setText(StepPanel::tr(PlayText));
    playButton->setToolTip(StepPanel::tr(PlayText));
    playButton->setAccessibleName(StepPanel::tr(PlayText));
    playButton->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
}

void StepPanel::saveLog() {
    if (!System)
        return;
    // ChooseLogFile, when set, takes the place of the dialog. An empty name from either one ends
    // the save without a message.
    const QString name = ChooseLogFile ? ChooseLogFile() : AskTableFileName(this, StepPanel::tr(LogFileName));
    if (name.isEmpty())
        return;
    QString error;
    if (!SaveTable(name, RunLogTable(*System, *System->RunLog(), ShownLanguage()), &error))
        ReportSaveError(this, error);
}

// Fills the event and state lists for ShownTick and sets the event buttons. It reads ShownTick, so
// callers change that first.
void StepPanel::ShowTick() {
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
    // SetRun enables both buttons for any run; here each is narrowed to whether there is an event
    // on its side, so they go grey at the two ends.
    previousEventButton->setEnabled(log.PreviousEventTick(ShownTick) >= 0);
    nextEventButton->setEnabled(log.NextEventTick(ShownTick) >= 0);
}

// Shows the details of the selected node; with a run but no selection, a hint to click one.
void StepPanel::ShowNode() {
    if (!System || !Selected) {
        nodeList->clear();
        nodeList->addItem(System ? StepPanel::tr(NoNodeText) : QStringLiteral(""));
        return;
    }
    FillList(nodeList, NodeDetailText(*System, *Trace, Selected->TaskNo, Selected->NodeNo, ShownLanguage()));
}

void StepPanel::SelectNode(TNodeRef Node) {
    // Task and node numbers start at 1. The task number is checked before Task() is called with
    // it, and a node outside the run leaves the selection as it was.
    if (!System || Node.TaskNo < 1 || Node.TaskNo > System->TaskCount() || Node.NodeNo < 1 ||
        Node.NodeNo > System->Task(Node.TaskNo).NodeCount)
        return;
    // NodeRect follows Selected, so the old frame's place is marked before the change and the new
    // one's after it.
    UpdateDiagram(NodeRect());
    Selected = Node;
    UpdateDiagram(NodeRect());
    // Needed apart from setTick, which does not touch the node list and returns early when the
    // cursor is already at the node's start.
    ShowNode();
    setTick(Trace->Node(Node.TaskNo, Node.NodeNo).StartAt);
}

// Turns a point of the diagram into the node drawn there, or nothing when the point misses the
// rows, lies outside the time line or hits a free slot.
std::optional<TNodeRef> StepPanel::NodeAt(const QPoint& Point) const {
    if (!System)
        return std::nullopt;
    const TDiagramOptions options = Options();
    // Adding the reach above before dividing lets a point up to 10 pixels above an axis count for
    // that row; the check below drops points more than 20 under it.
    const int row = (Point.y() + RowReachAbove) / DiagramRowHeight;
    if (row < 1 || row > options.CPURows + options.BusRows ||
        Point.y() - row * DiagramRowHeight > RowReachBelow)
        return std::nullopt;
    const int x = Point.x() - DiagramLeft;
    // Must come before the division, which rounds towards zero: a point 3 pixels left of the
    // origin would otherwise land in the first entry.
    if (x < 0)
        return std::nullopt;
    // Entries count from 1. If a tick were 10 pixels wide, x from 0 to 9 would give entry 1 and 10
    // to 19 entry 2.
    const int entry = x / TickWidth(options) + 1;
    // The processors' rows come first and the buses' follow: with 4 processor rows, row 6 is bus
    // 2. The cast gives both branches a common type.
    const TDevice& device = row <= options.CPURows ? static_cast<const TDevice&>(System->CPU(row))
                                                   : System->Bus(row - options.CPURows);
    // The diagram can be clicked to the right of the device's last entry.
    if (entry >= static_cast<int>(device.TimeLine.size()))
        return std::nullopt;
    const TTimeSlot& slot = device.TimeLine[entry];
    if (slot.TaskNo == 0 || slot.Status == DeviceFree)
        return std::nullopt;
    return TNodeRef{slot.TaskNo, slot.NodeNo};
}

QRect StepPanel::CursorRect(int At) const {
    if (!System)
        return {};
    const int x = DiagramLeft + TickWidth(Options()) * At;
    // For a line at x the strip covers x-2 to x+2, a little more than the 2 pixels PaintOver
    // fills, so the old line is erased completely.
    return {x - CursorWidth, 0, 2 * CursorWidth + 1, Diagram->height()};
}

// The selected node's box on its processor's row, from its start to its end, with room for the
// frame. A click on a bus slot therefore also frames the node on its processor. Empty without a
// selection.
QRect StepPanel::NodeRect() const {
    if (!System || !Selected)
        return {};
    const TNodeTrace& node = Trace->Node(Selected->TaskNo, Selected->NodeNo);
    const int tick = TickWidth(Options());
    const int top = DiagramRowHeight * node.CPU;
    return QRect(QPoint(DiagramLeft + tick * node.StartAt, top + NodeBoxTop),
                 QPoint(DiagramLeft + tick * node.EndAt, top + NodeBoxBottom))
        .adjusted(-FrameWidth, -FrameWidth, FrameWidth, FrameWidth);
}

void StepPanel::UpdateDiagram(const QRect& Area) const {
    // CursorRect and NodeRect return an empty rectangle when there is nothing to show, so callers
    // need not check.
    if (Area.isEmpty())
        return;
    Diagram->update(Area);
    // The same area in the cover's own coordinates, mapped through the screen so that it does not
    // matter how the two widgets are nested.
    if (Cover)
        Cover->update(QRect(Cover->mapFromGlobal(Diagram->mapToGlobal(Area.topLeft())), Area.size()));
}

// Paints the frame and then the cursor over it, in the diagram's coordinates. The painter's state
// is saved and restored, so the clip, pen and brush set here do not reach the caller's later
// drawing.
void StepPanel::PaintOver(QPainter& Canvas, const QRect& Exposed) const {
    if (!CursorShown())
        return;
    Canvas.save();
    Canvas.setClipRect(Exposed);
    const QRect frame = NodeRect();
    if (frame.intersects(Exposed)) {
        Canvas.setPen(QPen(FrameColour, FrameWidth));
        Canvas.setBrush(Qt::NoBrush);
        // The pen is centred on the rectangle's edge, so moving it in by half the width keeps the
        // whole stroke inside NodeRect, the area that gets repainted.
        Canvas.drawRect(frame.adjusted(FrameWidth / 2, FrameWidth / 2, -FrameWidth / 2, -FrameWidth / 2));
    }
    const QRect cursor = CursorRect(ShownTick);
    // The strip's centre is the tick's x, so the line fills x-1 and x.
    if (cursor.intersects(Exposed))
        Canvas.fillRect(QRect(cursor.center().x() - CursorWidth / 2, 0, CursorWidth, Diagram->height()),
                        CursorColour);
    Canvas.restore();
}

// Selects the node under a left press. The event is passed on and not consumed, so the diagram
// still gets its click.
bool StepPanel::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == Diagram && Event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(Event);
        if (mouse->button() == Qt::LeftButton)
            if (const std::optional<TNodeRef> node = NodeAt(mouse->position().toPoint())) {
                SelectNode(*node);
                // Sent for clicks on a node only, also when it is already selected; a call of
                // SelectNode from elsewhere does not send it.
                emit NodeClicked();
            }
    }
    return QWidget::eventFilter(Watched, Event);
}

// CursorShown turns true with the panel's visibility, so the cursor and frame have to be painted
// in now.
void StepPanel::showEvent(QShowEvent* Event) {
    QWidget::showEvent(Event);
    UpdateDiagram(CursorRect(ShownTick));
    UpdateDiagram(NodeRect());
}

void StepPanel::hideEvent(QHideEvent* Event) {
    QWidget::hideEvent(Event);
    // Otherwise the timer would go on moving the tick while the panel is hidden.
    StopPlaying();
    // update() paints later, when CursorShown is already false, so these two areas come out
    // without cursor and frame.
    UpdateDiagram(CursorRect(ShownTick));
    UpdateDiagram(NodeRect());
}
