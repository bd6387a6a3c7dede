// The task editor's canvas: the graph picture's drawing of the nodes where they stand, with arrows, the halo
// of what is picked, the marks of broken rules and the last refusal; edits by clicks, drags and the keyboard.
#include "TaskCanvas.h"
#include "ProblemMarks.h"
#include "TaskEditorWindow.h"

#include "GraphPainter.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpressionValidator>

#include <cmath>

using namespace mvs;

namespace {

// Draws the window's graph and turns mouse and key input into calls on the window, which owns the
// graph and makes the edits. A left press picks what is under it and starts an arc or, with Shift,
// a move; moving the mouse changes only the gesture's fields, and the release hands over the
// finished edit. An arc started from the keyboard is kept apart in FKeyArcFrom. Numbers are typed
// into a line edit laid over the canvas, closed before another gesture starts. Each paint draws
// anew from the window's state and these fields.
const char* const CanvasHint = QT_TRANSLATE_NOOP(
    "TaskEditorWindow", "Двойной щелчок — новый узел или правка числа; протяните мышью от узла к узлу — "
                        "дуга; Shift и протянуть — передвинуть узел; Delete — удалить выбранное; стрелки — "
                        "выбрать узел, пробел — начать дугу от выбранного узла, Enter — закончить её на "
                        "выбранном");

constexpr QSize CanvasMinimum(560, 420);
// Shared by the hit test, the arrow tips, the halos and the clamping at the edges, so they all
// follow the picture's node size.
constexpr int BallRadius = NodePictureSize / 2;
// How near a line a click picks its arc.
constexpr int ArcPickDistance = 5;
constexpr int ArrowLength = 11;
constexpr int ArrowHalfWidth = 5;
constexpr int ReasonSlack = 6;
// Free places for a node added from the menu: a grid of at least this step, with this gap between the
// marks of neighbours.
constexpr int PlaceStep = 70;
constexpr int PlaceGap = 12;
constexpr int NumberEditorWidth = 70;

const QColor SelectionColour(255, 255, 0);
const QColor HintColour(150, 150, 150);
const QColor DragColour(255, 255, 255);

// Projects P onto the line and holds the foot between the ends by clamping t. For A (0, 0), B (10,
// 0) and P (5, 3), t is 50 / 100 and the distance 3; for P (13, 4), t is cut from 1.3 to 1 and the
// distance is 5, measured to B. Ends that coincide give t = 0, which avoids a division by zero.
double DistanceToSegment(QPointF P, QPointF A, QPointF B) {
    const QPointF ab = B - A;
    const double length2 = QPointF::dotProduct(ab, ab);
    const double t = length2 == 0 ? 0 : std::clamp(QPointF::dotProduct(P - A, ab) / length2, 0.0, 1.0);
    const QPointF nearest = A + t * ab;
    return std::hypot(P.x() - nearest.x(), P.y() - nearest.y());
}

// An id the graph does not hold gives (0, 0), the canvas corner, so callers whose id may be stale
// check the node first.
QPoint Centre(const TEditableGraph& Graph, int Id) {
    const TEditorNode* node = Graph.Node(Id);
    return node ? QPoint(node->X, node->Y) : QPoint();
}

// An arrowhead where the arc meets its target's ball.
void DrawArrow(QPainter& Canvas, TLayoutPoint Start, TLayoutPoint End, const QColor& Colour) {
    const QPointF a(Start.X, Start.Y), b(End.X, End.Y);
    const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
    // The balls touch or overlap, so no line shows between them. The test also keeps the division
    // below from a length of 0.
    if (length <= 2 * BallRadius)
        return;
    const QPointF unit = (b - a) / length;
    const QPointF normal(-unit.y(), unit.x());
    // The arc runs to the centre of the target; stepping back by the radius puts the tip on the
    // ball's edge. The base lies 11 pixels further back and reaches 5 to either side.
    const QPointF tip = b - unit * BallRadius;
    const QPointF base = tip - unit * ArrowLength;
    Canvas.setPen(Qt::NoPen);
    Canvas.setBrush(Colour);
    Canvas.drawPolygon(QPolygonF({tip, base + normal * ArrowHalfWidth, base - normal * ArrowHalfWidth}));
}

} // namespace

TaskCanvas::TaskCanvas(TaskEditorWindow* Window, QWidget* Parent) : QWidget(Parent), FWindow(Window) {
    setObjectName("canvas");
    // paintEvent fills the whole rectangle itself, so Qt need not clear it first. A paint that
    // left parts out would show stale pixels.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    // Focus by both Tab and click: the keyboard editing depends on it.
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(CanvasMinimum);
    setAccessibleName(TaskEditorWindow::tr("Граф задачи"));
    setAccessibleDescription(TaskEditorWindow::tr(CanvasHint));
    setToolTip(TaskEditorWindow::tr(CanvasHint));
    // The graph's font is set on the widget because FreePlace measures with it and paintEvent
    // draws with it.
    setFont(DrawGraphFont());
}

QPoint TaskCanvas::FreePlace() const {
    // Far enough apart that the red marks beneath two nodes (two lines at most) do not run into each other.
    QFont markFont = font();
    // The same size as paintEvent gives the marks, so the widths measured here are the widths
    // drawn.
    markFont.setPointSize(GraphVolumePointSize);
    const QFontMetrics marks(markFont);
    int widest = 0;
    for (TMessageId mark : {TMessageId::OneOfEntries, TMessageId::OneOfExits})
        widest = std::max(widest, marks.horizontalAdvance(ModelText(TMessage(mark, {MaxNodes}))));
    // The grid widens when a translated mark needs more than 70 pixels.
    const int stepX = std::max(PlaceStep, widest + PlaceGap);
    const int stepY = std::max(PlaceStep, 2 * BallRadius + 4 + 2 * marks.lineSpacing() + PlaceGap);
    const auto& nodes = FWindow->Graph().Nodes();
    // Half a step is kept free on the left. At a width of 560 and a step of 70 this gives 525 / 70
    // = 7 columns, centred from 35 to 455. A narrow canvas still gets one column, which also keeps
    // the division by columns below valid.
    const int columns = std::max(1, (width() - stepX / 2) / stepX);
    // A node blocks at most two grid places along each axis, four in all, so this many places
    // cannot all be taken while there are fewer than MaxNodes nodes.
    for (int k = 0; k < 4 * MaxNodes; ++k) {
        const QPoint at(stepX / 2 + (k % columns) * stepX, stepY / 2 + (k / columns) * stepY);
        const bool free = std::none_of(nodes.begin(), nodes.end(), [&](const TEditorNode& node) {
            // Strictly less than a step: a node exactly one step away is a proper neighbour and
            // does not block the place.
            return std::abs(node.X - at.x()) < stepX && std::abs(node.Y - at.y()) < stepY;
        });
        if (free)
            return at;
    }
    return rect().center();
}

QSize TaskCanvas::LayOutSize() const {
    // Each side is raised to the minimum on its own, so a layout made while the widget is still
    // small does not get cramped.
    return size().expandedTo(CanvasMinimum);
}

int TaskCanvas::NodeAt(QPoint At) const {
    const auto& nodes = FWindow->Graph().Nodes();
    // Searched from the end of the list, so that of two overlapping balls the later node is taken.
    for (auto node = nodes.rbegin(); node != nodes.rend(); ++node)
        if (std::hypot(At.x() - node->X, At.y() - node->Y) <= BallRadius)
            return node->Id;
    return 0;
}

std::pair<int, int> TaskCanvas::ArcAt(QPoint At) const {
    const TEditableGraph& graph = FWindow->Graph();
    for (const TEditorArc& arc : graph.Arcs()) {
        const TEditorNode* from = graph.Node(arc.From);
        const TEditorNode* to = graph.Node(arc.To);
        // Relies on every arc of the graph having both its nodes. The first arc in the list within
        // reach wins where lines cross.
        if (DistanceToSegment(At, QPointF(from->X, from->Y), QPointF(to->X, to->Y)) <= ArcPickDistance)
            return {arc.From, arc.To};
    }
    return {0, 0};
}

TEditableGraph TaskCanvas::Shown() const {
    // A copy, so the move shown during a drag does not touch the window's graph.
    TEditableGraph graph = FWindow->Graph();
    // Shown as it goes; one undo step when the button is let go.
    if (FMoving != 0 && FDragging)
        graph.MoveNode(FMoving, FMoveTo.x(), FMoveTo.y());
    return graph;
}

void TaskCanvas::EditNumber(int Node, std::pair<int, int> Arc) {
    const TEditableGraph& graph = FWindow->Graph();
    // An editor still open is dropped without its value. Exactly one of Node and Arc is to be
    // given, the other being 0 or {0, 0}, and it must be in the graph, since its data is read
    // below.
    CloseEditor(false);
    QPoint at;
    QString value, spoken;
    if (Node != 0) {
        const TEditorNode* node = graph.Node(Node);
        at = QPoint(node->X + BallRadius, node->Y - 10);
        value = QString::number(node->Time);
        spoken = QString(TaskEditorWindow::tr("Время узла %1")).arg(graph.NumberOf(Node));
    } else {
        const TEditorArc* arc = graph.Arc(Arc.first, Arc.second);
        const TEditorNode* from = graph.Node(Arc.first);
        const TEditorNode* to = graph.Node(Arc.second);
        at = QPoint((from->X + to->X) / 2, (from->Y + to->Y) / 2 - 10);
        value = QString::number(arc->Volume);
        spoken = QString(TaskEditorWindow::tr("Объём дуги %1 → %2"))
                     .arg(graph.NumberOf(Arc.first))
                     .arg(graph.NumberOf(Arc.second));
    }
    FEditor = new QLineEdit(value, this);
    FEditor->setObjectName("numberEditor");
    FEditor->setAccessibleName(spoken);
    FEditor->setToolTip(spoken);
    FEditor->setValidator(new QRegularExpressionValidator(NumberPattern(), FEditor));
    FEditor->setFixedWidth(NumberEditorWidth);
    // The inner max keeps the upper bound from going below 0 on a canvas smaller than the editor;
    // std::clamp needs its bounds in order.
    FEditor->move(std::clamp(at.x(), 0, std::max(0, width() - NumberEditorWidth)),
                  std::clamp(at.y(), 0, std::max(0, height() - FEditor->sizeHint().height())));
    FEditor->selectAll();
    FEditor->installEventFilter(this);
    FEditor->show();
    FEditor->setFocus();
    // CloseEditor goes by FEditNode: 0 there means that the number belongs to FEditArc.
    FEditNode = Node;
    FEditArc = Arc;
    // Covers the ways of finishing that eventFilter does not take, such as losing the focus, and
    // keeps the value.
    connect(FEditor, &QLineEdit::editingFinished, this, [this] { CloseEditor(true); });
}

bool TaskCanvas::eventFilter(QObject* Watched, QEvent* Event) {
    if (FEditor && Watched == FEditor && Event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(Event)->key();
        // Taken here: the line edit passes Return on, and the canvas would open the editor again.
        if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
            CloseEditor(key != Qt::Key_Escape);
            return true;
        }
    }
    return QWidget::eventFilter(Watched, Event);
}

void TaskCanvas::CloseEditor(bool Commit) {
    if (!FEditor)
        return;
    QLineEdit* editor = FEditor;
    // Cleared before the editor is hidden: hiding it takes its focus away, which can signal
    // editingFinished and come back here. The second call then finds no editor and the value is
    // not committed twice.
    FEditor = nullptr;
    editor->removeEventFilter(this);
    const long long value = editor->text().toLongLong();
    editor->hide();
    // Deferred because this may run inside the editor's own signal or event; the text can still be
    // read below for the same reason.
    editor->deleteLater();
    setFocus();
    // An emptied field leaves the old number as it was and does not become 0.
    if (!Commit || editor->text().isEmpty())
        return;
    if (FEditNode != 0)
        FWindow->SetNodeTime(FEditNode, value);
    else
        FWindow->SetArcVolume(FEditArc.first, FEditArc.second, value);
}

void TaskCanvas::paintEvent(QPaintEvent*) {
    QPainter canvas(this);
    canvas.fillRect(rect(), Qt::black);
    // Everything below takes its positions from this copy, so halo, rings and marks follow a node
    // being dragged, while the analysis is still that of the window's graph.
    const TEditableGraph graph = Shown();
    const TEditorAnalysis& analysis = FWindow->Analysis();
    if (graph.Count() == 0) {
        canvas.setPen(HintColour);
        canvas.drawText(rect().adjusted(40, 40, -40, -40), Qt::AlignCenter | Qt::TextWordWrap,
                        TaskEditorWindow::tr(CanvasHint));
    }
    // Beneath the picture: the halo of what is picked and the red ring of a node that breaks a rule.
    canvas.setRenderHint(QPainter::Antialiasing);
    const auto [arcFrom, arcTo] = FWindow->SelectedArc();
    if (arcFrom != 0) {
        canvas.setPen(QPen(SelectionColour, 7, Qt::SolidLine, Qt::RoundCap));
        canvas.drawLine(Centre(graph, arcFrom), Centre(graph, arcTo));
    }
    const std::map<int, QStringList> marks = ProblemMarks(analysis);
    canvas.setPen(Qt::NoPen);
    for (const auto& [id, texts] : marks) {
        canvas.setBrush(ProblemColour);
        canvas.drawEllipse(QPointF(Centre(graph, id)), BallRadius + 4, BallRadius + 4);
    }
    // Drawn after the red ring and one pixel smaller, 3 against 4 beyond the ball, so a picked
    // node that breaks a rule keeps a red rim.
    if (FWindow->SelectedNode() != 0) {
        canvas.setBrush(SelectionColour);
        canvas.drawEllipse(QPointF(Centre(graph, FWindow->SelectedNode())), BallRadius + 3, BallRadius + 3);
    }
    canvas.setRenderHint(QPainter::Antialiasing, false);

    const TGraphLayout layout = graph.PictureLayout(analysis);
    DrawGraphLayout(layout, canvas, font());
    // The graph picture needs no arrows, its arcs run down; here they run anywhere.
    canvas.setRenderHint(QPainter::Antialiasing);
    for (const TArcLayout& arc : layout.Arcs)
        DrawArrow(canvas, arc.Start, arc.End, arc.Critical ? GraphCriticalPathColour : GraphArcColour);

    QFont markFont = font();
    markFont.setPointSize(GraphVolumePointSize);
    canvas.setFont(markFont);
    // The black behind the letters keeps the marks readable where arcs pass under them.
    canvas.setBackgroundMode(Qt::OpaqueMode);
    canvas.setBackground(Qt::black);
    canvas.setPen(ProblemColour);
    for (const auto& [id, texts] : marks) {
        const QPoint centre = Centre(graph, id);
        // drawText at a point takes the baseline, so the ascent is added to put the top of the
        // first line just below the ring.
        int y = centre.y() + BallRadius + 4 + canvas.fontMetrics().ascent();
        for (const QString& text : texts) {
            canvas.drawText(QPoint(centre.x() - canvas.fontMetrics().horizontalAdvance(text) / 2, y), text);
            y += canvas.fontMetrics().lineSpacing();
        }
    }
    // A problem of the whole graph, in the corner.
    int y = 6;
    for (const TEditorProblem& problem : analysis.Problems)
        if (problem.Nodes.empty() && graph.Count() > 0) {
            const QRect box = canvas.fontMetrics().boundingRect(QRect(6, y, width() - 12, 200),
                                                                Qt::TextWordWrap, ModelText(problem.Text));
            canvas.drawText(box, Qt::TextWordWrap, ModelText(problem.Text));
            // The next text starts below the height this one took when wrapped, so several do not
            // overlap.
            y = box.bottom() + 4;
        }
    // Uses the small font set above, for measuring as well as drawing the reason.
    DrawRefusal(canvas, graph);
    if (FArcFrom != 0 && FDragging) {
        canvas.setPen(QPen(DragColour, 1.5, Qt::DashLine));
        canvas.drawLine(Centre(graph, FArcFrom), FMouse);
    }
    // The node may have been removed since the arc was started, so it is looked up first. The
    // dashed ring lies 6 pixels out, clear of the halo and the red ring.
    if (FKeyArcFrom != 0 && graph.Node(FKeyArcFrom)) {
        canvas.setPen(QPen(DragColour, 1.5, Qt::DashLine));
        canvas.setBrush(Qt::NoBrush);
        canvas.drawEllipse(QPointF(Centre(graph, FKeyArcFrom)), BallRadius + 6, BallRadius + 6);
        if (FWindow->SelectedNode() != 0 && FWindow->SelectedNode() != FKeyArcFrom)
            canvas.drawLine(Centre(graph, FKeyArcFrom), Centre(graph, FWindow->SelectedNode()));
    }
}

void TaskCanvas::mousePressEvent(QMouseEvent* Event) {
    // The typed number is committed before the press is interpreted, so the click acts on the
    // graph as edited.
    CloseEditor(true);
    setFocus();
    if (Event->button() != Qt::LeftButton)
        return;
    const QPoint at = Event->position().toPoint();
    FPress = at;
    FDragging = false;
    FLeftStart = false;
    // A press with the mouse gives up an arc begun with the keyboard.
    FKeyArcFrom = 0;
    // Nodes are tried before arcs, because the arcs run to the centres and would be hit inside the
    // balls too.
    if (const int node = NodeAt(at)) {
        FWindow->Select(node);
        if (Event->modifiers() & Qt::ShiftModifier) {
            FMoving = node;
            FMoveStart = Centre(FWindow->Graph(), node);
            FMoveTo = FMoveStart;
        } else {
            FArcFrom = node;
        }
        return;
    }
    // On empty ground ArcAt gives {0, 0}, which clears the pick.
    FWindow->Select(0, ArcAt(at));
}

void TaskCanvas::mouseMoveEvent(QMouseEvent* Event) {
    FMouse = Event->position().toPoint();
    if (!(Event->buttons() & Qt::LeftButton))
        return;
    // Once set, it stays until the button is let go: a drag that returns near its start is still a
    // drag.
    if ((FMouse - FPress).manhattanLength() >= QApplication::startDragDistance())
        FDragging = true;
    // The offset is taken from the press, so the ball does not jump to the pointer: a node at
    // (100, 100) pressed at (105, 102) and dragged to (125, 112) goes to (120, 110).
    if (FMoving != 0 && FDragging)
        FMoveTo = Clamped(FMoveStart + FMouse - FPress);
    if (FArcFrom != 0 && NodeAt(FMouse) != FArcFrom)
        FLeftStart = true;
    update();
}

void TaskCanvas::mouseReleaseEvent(QMouseEvent* Event) {
    if (Event->button() != Qt::LeftButton)
        return;
    const QPoint at = Event->position().toPoint();
    // The gesture is copied and its fields cleared before the window is called, so a repaint
    // caused by the edit no longer shows the gesture.
    const int from = FArcFrom;
    const int moving = FMoving;
    // Measured once more, as the release can lie further off than the last move event reported.
    const bool dragged = FDragging || (at - FPress).manhattanLength() >= QApplication::startDragDistance();
    FArcFrom = 0;
    FMoving = 0;
    FDragging = false;
    if (moving != 0 && dragged)
        FWindow->MoveNode(moving, Clamped(FMoveStart + at - FPress));
    // Back on its start node after leaving it, an arc is refused with its reason; a hand that only
    // shook on the node meant a click.
    const int to = NodeAt(at);
    // Let go over empty ground, the arc is dropped without a refusal.
    if (from != 0 && dragged && to != 0 && (to != from || FLeftStart))
        FWindow->AddArc(from, to);
    FLeftStart = false;
    update();
}

void TaskCanvas::mouseDoubleClickEvent(QMouseEvent* Event) {
    if (Event->button() != Qt::LeftButton)
        return;
    const QPoint at = Event->position().toPoint();
    // The first click has already picked the node. Clearing the gesture keeps the release that
    // follows the double click from ending an arc or a move.
    FArcFrom = 0;
    FMoving = 0;
    if (const int node = NodeAt(at))
        EditNumber(node, {0, 0});
    else if (const auto arc = ArcAt(at); arc.first != 0)
        EditNumber(0, arc);
    else
        FWindow->AddNodeAt(at);
}

void TaskCanvas::contextMenuEvent(QContextMenuEvent* Event) {
    const QPoint at = Event->pos();
    QMenu menu(this);
    if (const int node = NodeAt(at)) {
        // Picked first, so that the highlight shows what the menu's actions will apply to.
        FWindow->Select(node);
        menu.addAction(TaskEditorWindow::tr("Изменить время"), this, [this, node] {
            EditNumber(node, {0, 0});
        });
        menu.addAction(TaskEditorWindow::tr("Удалить узел"), this,
                       [this, node] { FWindow->RemoveNode(node); });
    } else if (const auto arc = ArcAt(at); arc.first != 0) {
        FWindow->Select(0, arc);
        menu.addAction(TaskEditorWindow::tr("Изменить объём"), this, [this, arc] { EditNumber(0, arc); });
        menu.addAction(TaskEditorWindow::tr("Удалить дугу"), this,
                       [this, arc] { FWindow->RemoveArc(arc.first, arc.second); });
    } else {
        menu.addAction(TaskEditorWindow::tr("Добавить узел"), this, [this, at] { FWindow->AddNodeAt(at); });
        // The action is optional; the menu does without it when none was set.
        if (FLayOutAction)
            menu.addAction(FLayOutAction);
    }
    // Blocks until the menu is closed, so the menu can live on the stack.
    menu.exec(Event->globalPos());
}

void TaskCanvas::keyPressEvent(QKeyEvent* Event) {
    const int key = Event->key();
    // Escape is taken only while there is a gesture to give up; otherwise it falls through to the
    // base class at the end.
    if (key == Qt::Key_Escape && (FArcFrom != 0 || FMoving != 0 || FKeyArcFrom != 0)) {
        // The node dragged goes back: it was only ever shown moved.
        FArcFrom = 0;
        FMoving = 0;
        FKeyArcFrom = 0;
        update();
        return;
    }
    if (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down) {
        // With no node in that direction the pick stays, and the key still counts as handled.
        if (const int node = NodeToward(key))
            FWindow->Select(node);
        return;
    }
    const int picked = FWindow->SelectedNode();
    // Space does both ends: the first press starts the arc here, and the next fails the test for 0
    // and finishes it below.
    if (key == Qt::Key_Space && FKeyArcFrom == 0 && picked != 0) {
        FKeyArcFrom = picked;
        update();
        return;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && FKeyArcFrom != 0) {
        // Cleared before the window is called, so the arc is over whether it is accepted or
        // refused.
        const int from = FKeyArcFrom;
        FKeyArcFrom = 0;
        // The end stays picked, so that the next arc can start from it.
        if (picked != 0 && FWindow->AddArc(from, picked))
            FWindow->Select(picked);
        update();
        return;
    }
    // Reached with Enter only when no arc is pending, which is why this test comes after the one
    // above.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && picked != 0) {
        EditNumber(picked, {0, 0});
        return;
    }
    QWidget::keyPressEvent(Event);
}

bool TaskCanvas::focusNextPrevChild(bool Next) {
    // While an arc is pending from the keyboard, Tab and Shift+Tab walk the nodes by number to
    // choose its end. At other times they move the focus on, so the canvas does not trap it.
    if (FKeyArcFrom == 0)
        return QWidget::focusNextPrevChild(Next);
    PickByNumber(Next ? 1 : -1);
    return true;
}

int TaskCanvas::NodeToward(int Key) const {
    const TEditableGraph& graph = FWindow->Graph();
    if (graph.Count() == 0)
        return 0;
    const TEditorNode* from = graph.Node(FWindow->SelectedNode());
    // With nothing picked, any arrow key starts at node number 1.
    if (!from)
        return graph.IdAt(1);
    const QPointF direction = Key == Qt::Key_Left    ? QPointF(-1, 0)
                              : Key == Qt::Key_Right ? QPointF(1, 0)
                              : Key == Qt::Key_Up    ? QPointF(0, -1)
                                                     : QPointF(0, 1);
    // Within 45 degrees of the arrow, the nearest; a node off the line counts as twice as far.
    int best = 0;
    double bestCost = 0;
    for (const TEditorNode& node : graph.Nodes()) {
        const QPointF offset(node.X - from->X, node.Y - from->Y);
        const double along = QPointF::dotProduct(offset, direction);
        const double across = std::abs(offset.x() * direction.y() - offset.y() * direction.x());
        // Leaves out the node itself, those behind or level with it, and those more than 45
        // degrees off: for the right arrow an offset of (10, 40) has 40 across and 10 along.
        if (node.Id == from->Id || along <= 0 || across > along)
            continue;
        // For the right arrow, an offset of (40, 10) costs 40 + 2 * 10 = 60 and loses to (50, 0)
        // at 50, although it is nearer.
        const double cost = along + 2 * across;
        if (best == 0 || cost < bestCost) {
            best = node.Id;
            bestCost = cost;
        }
    }
    return best;
}

void TaskCanvas::PickByNumber(int Step) {
    const TEditableGraph& graph = FWindow->Graph();
    const int n = graph.Count();
    if (n == 0)
        return;
    const int number = graph.NumberOf(FWindow->SelectedNode());
    // Wraps round at both ends; adding n keeps the remainder from going negative. With 5 nodes,
    // back from 1 is (0 - 1 + 5) % 5 + 1 = 5, and on from 5 is 10 % 5 + 1 = 1. With nothing picked
    // it begins at 1.
    const int next = number == 0 ? 1 : (number - 1 + Step + n) % n + 1;
    FWindow->Select(graph.IdAt(next));
    update();
}

QPoint TaskCanvas::Clamped(QPoint At) const {
    // Keeps the whole ball inside the canvas. The inner max keeps the bounds in order when the
    // canvas is narrower than a ball.
    return {std::clamp(At.x(), BallRadius, std::max(BallRadius, width() - BallRadius)),
            std::clamp(At.y(), BallRadius, std::max(BallRadius, height() - BallRadius))};
}

void TaskCanvas::DrawRefusal(QPainter& Canvas, const TEditableGraph& Graph) {
    const auto [from, to] = FWindow->RefusedArc();
    const QString reason = FWindow->RefusedReason();
    // The refusal is remembered by ids, and a node of it may be gone by the time it is drawn.
    if (from == 0 || reason.isEmpty() || !Graph.Node(from) || !Graph.Node(to))
        return;
    const QPoint a = Centre(Graph, from), b = Centre(Graph, to);
    // In opaque mode the gaps of the dashed line would be painted in the background colour; the
    // mode is set back for the text below.
    Canvas.setBackgroundMode(Qt::TransparentMode);
    Canvas.setPen(QPen(ProblemColour, 2, Qt::DashLine));
    QPoint middle = (a + b) / 2;
    if (from == to) {
        // A loop over the node's top.
        middle = a - QPoint(0, BallRadius + 18);
        Canvas.setBrush(Qt::NoBrush);
        Canvas.drawEllipse(QPointF(middle + QPoint(0, 6)), 12, 12);
    } else {
        Canvas.drawLine(a, b);
    }
    // A solid cross of 12 by 12 pixels marks the middle of the line, or the loop, as refused.
    Canvas.setPen(QPen(ProblemColour, 3));
    Canvas.drawLine(middle + QPoint(-6, -6), middle + QPoint(6, 6));
    Canvas.drawLine(middle + QPoint(-6, 6), middle + QPoint(6, -6));
    Canvas.setBackgroundMode(Qt::OpaqueMode);
    // Between 120 and 320 pixels: a canvas 300 wide gives 280, and one 560 wide gives 320.
    const int wide = std::min(320, std::max(120, width() - 20));
    QRect box = Canvas.fontMetrics().boundingRect(QRect(0, 0, wide, 200), Qt::TextWordWrap, reason);
    // Drawn antialiased, the text runs a little past what it measures.
    box.setWidth(box.width() + ReasonSlack);
    box.moveTopLeft(middle + QPoint(12, 8));
    if (box.right() > width() - 4)
        box.moveRight(width() - 4);
    // Too low, the box is moved above the cross and not merely pushed up, so that it does not
    // cover it.
    if (box.bottom() > height() - 4)
        box.moveBottom(middle.y() - 8);
    // Left and top are corrected last, so where the box fits neither way it is the end of the
    // reason that is cut off, not its beginning.
    box.moveLeft(std::max(box.left(), 4));
    box.moveTop(std::max(box.top(), 4));
    Canvas.fillRect(box.adjusted(-3, -2, 3, 2), Qt::black);
    Canvas.setPen(ProblemColour);
    Canvas.drawRect(box.adjusted(-3, -2, 3, 2));
    Canvas.drawText(box, Qt::TextWordWrap, reason);
}
