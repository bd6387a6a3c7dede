// The task editor window: the graph drawn as the graph picture draws it, edited on the canvas, in two tables
// and from the generator; every edit one undo step holding the graph before and after it.
#include "TaskEditorWindow.h"
#include "Translation.h"

#include "CriticalPath.h"
#include "DotFormat.h"
#include "Errors.h"
#include "GenerateDialog.h"
#include "GraphPainter.h"
#include "TaskFile.h"
#include "TaskFileWriter.h"
#include "Texts.h"
#include "ValueLabel.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>
#include <QVBoxLayout>

#include <cmath>

using namespace mvs;

namespace {

const char* const Caption = QT_TRANSLATE_NOOP("TaskEditorWindow", "Редактор задачи");
const char* const UntitledTask = QT_TRANSLATE_NOOP("TaskEditorWindow", "Новая задача");
const char* const NotSavedText = QT_TRANSLATE_NOOP("TaskEditorWindow", "Граф не сохранён");
const char* const OpenFilters = QT_TRANSLATE_NOOP(
    "TaskEditorWindow",
    "Файлы задач (*.dat *.dot *.gv);;Файлы задач .dat (*.dat);;Файлы DOT (*.dot *.gv);;Все файлы (*)");
const char* const SaveFilters =
    QT_TRANSLATE_NOOP("TaskEditorWindow", "Файлы задач .dat (*.dat);;Файлы DOT (*.dot *.gv)");
const char* const CanvasHint = QT_TRANSLATE_NOOP(
    "TaskEditorWindow", "Двойной щелчок — новый узел или правка числа; протяните мышью от узла к узлу — "
                        "дуга; Shift и протянуть — передвинуть узел; Delete — удалить выбранное");

constexpr QSize InitialSize(1100, 680);
constexpr QSize CanvasMinimum(560, 420);
constexpr int BallRadius = NodePictureSize / 2;
// How near a line a click picks its arc.
constexpr int ArcPickDistance = 5;
constexpr int ArrowLength = 11;
constexpr int ArrowHalfWidth = 5;
constexpr int ReasonSlack = 6;
// Free places for a node added from the menu: a grid of this step.
constexpr int PlaceStep = 70;

const QColor SelectionColour(255, 255, 0);
const QColor ProblemColour(255, 64, 64);
const QColor HintColour(150, 150, 150);
const QColor DragColour(255, 255, 255);

double DistanceToSegment(QPointF P, QPointF A, QPointF B) {
    const QPointF ab = B - A;
    const double length2 = QPointF::dotProduct(ab, ab);
    const double t = length2 == 0 ? 0 : std::clamp(QPointF::dotProduct(P - A, ab) / length2, 0.0, 1.0);
    const QPointF nearest = A + t * ab;
    return std::hypot(P.x() - nearest.x(), P.y() - nearest.y());
}

// A table cell's editor: a spin box over the values the cell may hold.
class TRangeDelegate : public QStyledItemDelegate {
  public:
    TRangeDelegate(int Min, int Max, QObject* Parent) : QStyledItemDelegate(Parent), FMin(Min), FMax(Max) {}
    QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* box = new QSpinBox(Parent);
        box->setRange(FMin, FMax);
        box->setFrame(false);
        return box;
    }

  private:
    int FMin;
    int FMax;
};

QTableWidgetItem* ReadOnlyItem(const QString& Text) {
    auto* item = new QTableWidgetItem(Text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

} // namespace

QIcon TaskEditorIcon() {
    QPixmap picture(24, 24);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF top(7, 4), left(3, 15), right(13, 15);
    p.setPen(QPen(GraphArcColour, 1.6));
    p.drawLine(top, left);
    p.drawLine(top, right);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 120, 90));
    for (const QPointF& node : {top, left, right})
        p.drawEllipse(node, 2.8, 2.8);
    // The pencil, point down to the right.
    QPainterPath pencil;
    pencil.moveTo(21, 9);
    pencil.lineTo(23, 11);
    pencil.lineTo(14, 20);
    pencil.lineTo(11, 21);
    pencil.lineTo(12, 18);
    pencil.closeSubpath();
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(QColor(230, 170, 40));
    p.drawPath(pencil);
    return QIcon(picture);
}

// One edit: the graph before and after it.
class TEditorStep : public QUndoCommand {
  public:
    TEditorStep(TaskEditorWindow* Window, TEditorGraph Before, TEditorGraph After, const QString& Text)
        : QUndoCommand(Text), FWindow(Window), FBefore(std::move(Before)), FAfter(std::move(After)) {}
    void undo() override { FWindow->SetGraph(FBefore); }
    void redo() override { FWindow->SetGraph(FAfter); }

  private:
    TaskEditorWindow* FWindow;
    TEditorGraph FBefore;
    TEditorGraph FAfter;
};

// The drawing of the graph, where it is edited with the mouse.
class TaskCanvas : public QWidget {
  public:
    TaskCanvas(TaskEditorWindow* Window, QWidget* Parent) : QWidget(Parent), FWindow(Window) {
        setObjectName("canvas");
        setAttribute(Qt::WA_OpaquePaintEvent);
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);
        setMinimumSize(CanvasMinimum);
        setAccessibleName(TaskEditorWindow::tr("Граф задачи"));
        setAccessibleDescription(TaskEditorWindow::tr(CanvasHint));
        setToolTip(TaskEditorWindow::tr(CanvasHint));
        setFont(DrawGraphFont());
    }

    int NodeAt(QPoint At) const {
        const auto& nodes = FWindow->Model().Graph().Nodes;
        for (auto node = nodes.rbegin(); node != nodes.rend(); ++node)
            if (std::hypot(At.x() - node->X, At.y() - node->Y) <= BallRadius)
                return node->Id;
        return 0;
    }

    std::pair<int, int> ArcAt(QPoint At) const {
        const TEditableGraph& model = FWindow->Model();
        for (const TEditorArc& arc : model.Graph().Arcs) {
            const TEditorNode* from = model.Node(arc.From);
            const TEditorNode* to = model.Node(arc.To);
            if (DistanceToSegment(At, QPointF(from->X, from->Y), QPointF(to->X, to->Y)) <= ArcPickDistance)
                return {arc.From, arc.To};
        }
        return {0, 0};
    }

    // The in-place editor of a node's time (Arc empty) or an arc's volume.
    void EditNumber(int Node, std::pair<int, int> Arc) {
        const TEditableGraph& model = FWindow->Model();
        CloseEditor(false);
        QPoint at;
        QString value, spoken;
        if (Node != 0) {
            const TEditorNode* node = model.Node(Node);
            at = QPoint(node->X + BallRadius, node->Y - 10);
            value = QString::number(node->Time);
            spoken = QString(TaskEditorWindow::tr("Время узла %1")).arg(model.NumberOf(Node));
        } else {
            const TEditorArc* arc = model.Arc(Arc.first, Arc.second);
            const TEditorNode* from = model.Node(Arc.first);
            const TEditorNode* to = model.Node(Arc.second);
            at = QPoint((from->X + to->X) / 2, (from->Y + to->Y) / 2 - 10);
            value = QString::number(arc->Volume);
            spoken = QString(TaskEditorWindow::tr("Объём дуги %1 → %2"))
                         .arg(model.NumberOf(Arc.first))
                         .arg(model.NumberOf(Arc.second));
        }
        FEditor = new QLineEdit(value, this);
        FEditor->setObjectName("numberEditor");
        FEditor->setAccessibleName(spoken);
        FEditor->setToolTip(spoken);
        FEditor->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{1,9}")), FEditor));
        FEditor->setFixedWidth(70);
        FEditor->move(std::clamp(at.x(), 0, std::max(0, width() - 70)),
                      std::clamp(at.y(), 0, std::max(0, height() - FEditor->sizeHint().height())));
        FEditor->selectAll();
        FEditor->show();
        FEditor->setFocus();
        FEditNode = Node;
        FEditArc = Arc;
        connect(FEditor, &QLineEdit::returnPressed, this, [this] { CloseEditor(true); });
        connect(FEditor, &QLineEdit::editingFinished, this, [this] { CloseEditor(true); });
    }

    QLineEdit* Editor() const { return FEditor; }

    // Commits or drops what the in-place editor holds, once.
    void CloseEditor(bool Commit) {
        if (!FEditor)
            return;
        QLineEdit* editor = FEditor;
        FEditor = nullptr;
        const long long value = editor->text().toLongLong();
        editor->hide();
        editor->deleteLater();
        setFocus();
        if (!Commit || editor->text().isEmpty())
            return;
        if (FEditNode != 0)
            FWindow->SetNodeTime(FEditNode, value);
        else
            FWindow->SetArcVolume(FEditArc.first, FEditArc.second, value);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter canvas(this);
        canvas.fillRect(rect(), Qt::black);
        const TEditableGraph& model = FWindow->Model();
        const TEditorAnalysis& analysis = FWindow->Analysis();
        if (model.Count() == 0) {
            canvas.setPen(HintColour);
            canvas.drawText(rect().adjusted(40, 40, -40, -40), Qt::AlignCenter | Qt::TextWordWrap,
                            TaskEditorWindow::tr(CanvasHint));
        }
        // Beneath the picture: the halo of what is picked and the red ring of a node that breaks a rule.
        canvas.setRenderHint(QPainter::Antialiasing);
        const auto [arcFrom, arcTo] = FWindow->SelectedArc();
        if (arcFrom != 0) {
            canvas.setPen(QPen(SelectionColour, 7, Qt::SolidLine, Qt::RoundCap));
            canvas.drawLine(Centre(arcFrom), Centre(arcTo));
        }
        std::map<int, QStringList> marks;
        for (const TEditorProblem& problem : analysis.Problems)
            for (int id : problem.Nodes)
                marks[id] << ModelText(problem.Mark);
        canvas.setPen(Qt::NoPen);
        for (const auto& [id, texts] : marks) {
            canvas.setBrush(ProblemColour);
            canvas.drawEllipse(QPointF(Centre(id)), BallRadius + 4, BallRadius + 4);
        }
        if (FWindow->SelectedNode() != 0) {
            canvas.setBrush(SelectionColour);
            canvas.drawEllipse(QPointF(Centre(FWindow->SelectedNode())), BallRadius + 3, BallRadius + 3);
        }
        canvas.setRenderHint(QPainter::Antialiasing, false);

        const TGraphLayout layout = model.PictureLayout(analysis);
        DrawGraphLayout(layout, canvas, font());
        // The graph picture needs no arrows, its arcs run down; here they run anywhere.
        canvas.setRenderHint(QPainter::Antialiasing);
        for (const TArcLayout& arc : layout.Arcs)
            DrawArrow(canvas, arc.Start, arc.End, arc.Critical ? GraphCriticalPathColour : GraphArcColour);

        QFont markFont = font();
        markFont.setPointSize(GraphVolumePointSize);
        canvas.setFont(markFont);
        canvas.setBackgroundMode(Qt::OpaqueMode);
        canvas.setBackground(Qt::black);
        canvas.setPen(ProblemColour);
        for (const auto& [id, texts] : marks) {
            const QPoint centre = Centre(id);
            int y = centre.y() + BallRadius + 4 + canvas.fontMetrics().ascent();
            for (const QString& text : texts) {
                canvas.drawText(QPoint(centre.x() - canvas.fontMetrics().horizontalAdvance(text) / 2, y),
                                text);
                y += canvas.fontMetrics().lineSpacing();
            }
        }
        // A problem of the whole graph, in the corner.
        int y = 6;
        for (const TEditorProblem& problem : analysis.Problems)
            if (problem.Nodes.empty() && model.Count() > 0) {
                const QRect box = canvas.fontMetrics().boundingRect(
                    QRect(6, y, width() - 12, 200), Qt::TextWordWrap, ModelText(problem.Text));
                canvas.drawText(box, Qt::TextWordWrap, ModelText(problem.Text));
                y = box.bottom() + 4;
            }
        DrawRefusal(canvas);
        if (FArcFrom != 0 && FDragging) {
            canvas.setPen(QPen(DragColour, 1.5, Qt::DashLine));
            canvas.drawLine(Centre(FArcFrom), FMouse);
        }
    }

    void mousePressEvent(QMouseEvent* Event) override {
        CloseEditor(true);
        setFocus();
        if (Event->button() != Qt::LeftButton)
            return;
        const QPoint at = Event->position().toPoint();
        FPress = at;
        FDragging = false;
        if (const int node = NodeAt(at)) {
            FWindow->Select(node);
            if (Event->modifiers() & Qt::ShiftModifier) {
                FMoving = node;
                const TEditorNode* n = FWindow->Model().Node(node);
                FMoveStart = QPoint(n->X, n->Y);
            } else {
                FArcFrom = node;
            }
            return;
        }
        FWindow->Select(0, ArcAt(at));
    }

    void mouseMoveEvent(QMouseEvent* Event) override {
        FMouse = Event->position().toPoint();
        if (!(Event->buttons() & Qt::LeftButton))
            return;
        if ((FMouse - FPress).manhattanLength() >= QApplication::startDragDistance())
            FDragging = true;
        if (FMoving != 0 && FDragging) {
            // Shown as it goes; one undo step when the button is let go.
            const QPoint to = Clamped(FMoveStart + FMouse - FPress);
            FWindow->FModel.MoveNode(FMoving, to.x(), to.y());
        }
        update();
    }

    void mouseReleaseEvent(QMouseEvent* Event) override {
        if (Event->button() != Qt::LeftButton)
            return;
        const QPoint at = Event->position().toPoint();
        const int from = FArcFrom;
        const int moving = FMoving;
        const bool dragged =
            FDragging || (at - FPress).manhattanLength() >= QApplication::startDragDistance();
        FArcFrom = 0;
        FMoving = 0;
        FDragging = false;
        if (moving != 0 && dragged)
            FWindow->MoveNode(moving, FMoveStart, Clamped(FMoveStart + at - FPress));
        if (from != 0 && dragged) {
            const int to = NodeAt(at);
            if (to != 0 && to != from)
                FWindow->AddArc(from, to);
            else if (to == from)
                FWindow->AddArc(from, to); // refused with its reason: an arc from a node to itself
        }
        update();
    }

    void mouseDoubleClickEvent(QMouseEvent* Event) override {
        if (Event->button() != Qt::LeftButton)
            return;
        const QPoint at = Event->position().toPoint();
        FArcFrom = 0;
        FMoving = 0;
        if (const int node = NodeAt(at))
            EditNumber(node, {0, 0});
        else if (const auto arc = ArcAt(at); arc.first != 0)
            EditNumber(0, arc);
        else
            FWindow->AddNodeAt(at);
    }

    void contextMenuEvent(QContextMenuEvent* Event) override {
        const QPoint at = Event->pos();
        QMenu menu(this);
        if (const int node = NodeAt(at)) {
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
            menu.addAction(TaskEditorWindow::tr("Добавить узел"), this,
                           [this, at] { FWindow->AddNodeAt(at); });
            menu.addAction(FWindow->layOutAction);
        }
        menu.exec(Event->globalPos());
    }

    void keyPressEvent(QKeyEvent* Event) override {
        if (Event->key() == Qt::Key_Escape && (FArcFrom != 0 || FMoving != 0)) {
            if (FMoving != 0)
                FWindow->FModel.MoveNode(FMoving, FMoveStart.x(), FMoveStart.y());
            FArcFrom = 0;
            FMoving = 0;
            update();
            return;
        }
        if ((Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) &&
            FWindow->SelectedNode() != 0) {
            EditNumber(FWindow->SelectedNode(), {0, 0});
            return;
        }
        QWidget::keyPressEvent(Event);
    }

  private:
    QPoint Centre(int Id) const {
        const TEditorNode* node = FWindow->Model().Node(Id);
        return node ? QPoint(node->X, node->Y) : QPoint();
    }

    QPoint Clamped(QPoint At) const {
        return {std::clamp(At.x(), BallRadius, std::max(BallRadius, width() - BallRadius)),
                std::clamp(At.y(), BallRadius, std::max(BallRadius, height() - BallRadius))};
    }

    // An arrowhead where the arc meets its target's ball.
    static void DrawArrow(QPainter& Canvas, TLayoutPoint Start, TLayoutPoint End, const QColor& Colour) {
        const QPointF a(Start.X, Start.Y), b(End.X, End.Y);
        const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
        if (length <= 2 * BallRadius)
            return;
        const QPointF unit = (b - a) / length;
        const QPointF normal(-unit.y(), unit.x());
        const QPointF tip = b - unit * BallRadius;
        const QPointF base = tip - unit * ArrowLength;
        Canvas.setPen(Qt::NoPen);
        Canvas.setBrush(Colour);
        Canvas.drawPolygon(QPolygonF({tip, base + normal * ArrowHalfWidth, base - normal * ArrowHalfWidth}));
    }

    // The arc just refused, crossed out, with its reason beside it.
    void DrawRefusal(QPainter& Canvas) {
        const auto [from, to] = FWindow->FRefusedArc;
        if (from == 0 || FWindow->FRefusedReason.isEmpty() || !FWindow->Model().Node(from) ||
            !FWindow->Model().Node(to))
            return;
        const QPoint a = Centre(from), b = Centre(to);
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
        Canvas.setPen(QPen(ProblemColour, 3));
        Canvas.drawLine(middle + QPoint(-6, -6), middle + QPoint(6, 6));
        Canvas.drawLine(middle + QPoint(-6, 6), middle + QPoint(6, -6));
        Canvas.setBackgroundMode(Qt::OpaqueMode);
        const QString reason = FWindow->FRefusedReason;
        const int wide = std::min(320, std::max(120, width() - 20));
        QRect box = Canvas.fontMetrics().boundingRect(QRect(0, 0, wide, 200), Qt::TextWordWrap, reason);
        // Drawn antialiased, the text runs a little past what it measures.
        box.setWidth(box.width() + ReasonSlack);
        box.moveTopLeft(middle + QPoint(12, 8));
        if (box.right() > width() - 4)
            box.moveRight(width() - 4);
        if (box.bottom() > height() - 4)
            box.moveBottom(middle.y() - 8);
        box.moveLeft(std::max(box.left(), 4));
        box.moveTop(std::max(box.top(), 4));
        Canvas.fillRect(box.adjusted(-3, -2, 3, 2), Qt::black);
        Canvas.setPen(ProblemColour);
        Canvas.drawRect(box.adjusted(-3, -2, 3, 2));
        Canvas.drawText(box, Qt::TextWordWrap, reason);
    }

    TaskEditorWindow* FWindow;
    QLineEdit* FEditor = nullptr;
    int FEditNode = 0;
    std::pair<int, int> FEditArc{0, 0};
    QPoint FPress;
    QPoint FMouse;
    bool FDragging = false;
    int FArcFrom = 0;
    int FMoving = 0;
    QPoint FMoveStart;
};

TaskEditorWindow::TaskEditorWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName("editorWindow");
    setWindowIcon(TaskEditorIcon());
    setWindowFlag(Qt::Window);
    resize(InitialSize);
    undoStack = new QUndoStack(this);
    FTaskName = tr(UntitledTask);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName("splitter");
    FCanvas = new TaskCanvas(this, splitter);
    canvas = FCanvas;
    splitter->addWidget(FCanvas);
    splitter->addWidget(BuildSidePanel());
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
    setCentralWidget(splitter);
    BuildActions();

    auto addValue = [this](const char* Name, const QString& CaptionText) {
        auto* caption = new QLabel(u' ' + CaptionText + QStringLiteral(" :"), statusBar());
        statusBar()->addPermanentWidget(caption);
        QLabel* value = MakeValueLabel(Name, CaptionText, statusBar());
        value->setMinimumWidth(70);
        statusBar()->addPermanentWidget(value);
        return value;
    };
    nodeCountLabel = addValue("nodeCountLabel", tr("Узлов"));
    maxTimeLabel = addValue("maxTimeLabel", tr("Максимальное время"));
    minTimeLabel = addValue("minTimeLabel", tr("Минимальное время"));
    statusBar()->setObjectName("statusBar");

    connect(undoStack, &QUndoStack::indexChanged, this, [this] { Refresh(); });
    useAction->setEnabled(false);
    Refresh();
}

TaskEditorWindow::~TaskEditorWindow() {
    // The steps call back into the window; they go before it does.
    undoStack->disconnect(this);
    undoStack->clear();
}

void TaskEditorWindow::BuildActions() {
    auto make = [this](const char* Name, const QString& Text, const QKeySequence& Key, auto Slot,
                       QStyle::StandardPixmap Glyph = QStyle::SP_CustomBase) {
        auto* action = new QAction(Text, this);
        action->setObjectName(Name);
        if (!Key.isEmpty())
            action->setShortcut(Key);
        if (Glyph != QStyle::SP_CustomBase)
            action->setIcon(style()->standardIcon(Glyph));
        QString tip = QString(Text).remove(QChar(0x2026));
        if (!Key.isEmpty())
            tip += QStringLiteral(" (") + Key.toString(QKeySequence::NativeText) + u')';
        action->setToolTip(tip);
        action->setStatusTip(QString(Text).remove(QChar(0x2026)));
        connect(action, &QAction::triggered, this, Slot);
        addAction(action);
        return action;
    };
    newAction = make("newAction", tr("Новая задача"), QKeySequence::New, &TaskEditorWindow::newGraph,
                     QStyle::SP_FileIcon);
    openAction = make("openAction", tr("Открыть…"), QKeySequence::Open, &TaskEditorWindow::openGraph,
                      QStyle::SP_DialogOpenButton);
    saveAction = make("saveAction", tr("Сохранить"), QKeySequence::Save, &TaskEditorWindow::save,
                      QStyle::SP_DialogSaveButton);
    saveAsAction = make("saveAsAction", tr("Сохранить как…"), QKeySequence(QStringLiteral("Ctrl+Shift+S")),
                        &TaskEditorWindow::saveAs);
    generateAction = make("generateAction", tr("Создать…"), QKeySequence(QStringLiteral("Ctrl+G")),
                          &TaskEditorWindow::generate);
    useAction = make("useAction", tr("Использовать в наборе задач"), QKeySequence(QStringLiteral("Ctrl+U")),
                     &TaskEditorWindow::useInTaskSet);
    closeAction =
        make("closeAction", tr("Закрыть"), QKeySequence(QStringLiteral("Ctrl+W")), &TaskEditorWindow::close);
    addNodeAction =
        make("addNodeAction", tr("Добавить узел"), QKeySequence(Qt::Key_Insert), &TaskEditorWindow::addNode);
    deleteAction = make("deleteAction", tr("Удалить"), QKeySequence::Delete,
                        &TaskEditorWindow::deleteSelection, QStyle::SP_TrashIcon);
    layOutAction = make("layOutAction", tr("Разместить"), QKeySequence(QStringLiteral("Ctrl+L")),
                        &TaskEditorWindow::layOut);

    undoAction = undoStack->createUndoAction(this, tr("Отменить"));
    undoAction->setObjectName("undoAction");
    undoAction->setShortcut(QKeySequence::Undo);
    undoAction->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    redoAction = undoStack->createRedoAction(this, tr("Повторить"));
    redoAction->setObjectName("redoAction");
    redoAction->setShortcuts(
        {QKeySequence(QStringLiteral("Ctrl+Y")), QKeySequence(QStringLiteral("Ctrl+Shift+Z"))});
    redoAction->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
    addAction(undoAction);
    addAction(redoAction);

    QMenu* file = menuBar()->addMenu(tr("Файл"));
    file->setObjectName("fileMenu");
    file->addActions({newAction, openAction, saveAction, saveAsAction});
    file->addSeparator();
    file->addAction(generateAction);
    file->addSeparator();
    file->addAction(useAction);
    file->addSeparator();
    file->addAction(closeAction);
    QMenu* edit = menuBar()->addMenu(tr("Правка"));
    edit->setObjectName("editMenu");
    edit->addActions({undoAction, redoAction});
    edit->addSeparator();
    edit->addActions({addNodeAction, deleteAction});
    edit->addSeparator();
    edit->addAction(layOutAction);

    auto* bar = addToolBar(tr("Команды"));
    bar->setObjectName("toolBar");
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    bar->toggleViewAction()->setEnabled(false);
    bar->addActions({newAction, openAction, saveAction});
    bar->addSeparator();
    bar->addActions({undoAction, redoAction});
    bar->addSeparator();
    bar->addActions({addNodeAction, deleteAction, layOutAction});
    bar->addSeparator();
    bar->addActions({generateAction, useAction});
    for (QAction* action : bar->actions())
        if (QWidget* button = bar->widgetForAction(action); button && !action->isSeparator())
            button->setAccessibleName(QString(action->text()).remove(QChar(0x2026)));
    // Their texts name the step and grow long; the arrows say enough, the tool tips the rest.
    for (QAction* action : {undoAction, redoAction})
        if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action)))
            button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The undo buttons say what they would undo, as the menu items do.
    for (QAction* action : {undoAction, redoAction})
        connect(action, &QAction::changed, this, [bar, action] {
            if (QWidget* button = bar->widgetForAction(action))
                button->setAccessibleName(action->text());
        });
}

QWidget* TaskEditorWindow::BuildSidePanel() {
    auto* panel = new QSplitter(Qt::Vertical, this);
    panel->setObjectName("sidePanel");
    auto section = [panel](const QString& Title, QWidget* Content) {
        auto* box = new QWidget(panel);
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(4, 4, 4, 4);
        auto* title = new QLabel(Title, box);
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        title->setBuddy(Content);
        column->addWidget(title);
        Content->setParent(box);
        column->addWidget(Content, 1);
        panel->addWidget(box);
    };
    nodeTable = new QTableWidget(0, 2);
    nodeTable->setObjectName("nodeTable");
    nodeTable->setHorizontalHeaderLabels({tr("Узел"), tr("Время")});
    nodeTable->setItemDelegateForColumn(1, new TRangeDelegate(0, MaxNodeTime, nodeTable));
    nodeTable->setAccessibleName(tr("Узлы"));
    arcTable = new QTableWidget(0, 3);
    arcTable->setObjectName("arcTable");
    arcTable->setHorizontalHeaderLabels({tr("Из"), tr("В"), tr("Объём")});
    arcTable->setItemDelegateForColumn(2, new TRangeDelegate(MinArcVolume, MaxArcVolume, arcTable));
    arcTable->setAccessibleName(tr("Дуги"));
    for (QTableWidget* table : {nodeTable, arcTable}) {
        table->verticalHeader()->hide();
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        table->setSelectionMode(QAbstractItemView::SingleSelection);
        table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::AnyKeyPressed);
        connect(table, &QTableWidget::itemSelectionChanged, this, &TaskEditorWindow::tableSelectionChanged);
    }
    connect(nodeTable, &QTableWidget::cellChanged, this, &TaskEditorWindow::nodeCellChanged);
    connect(arcTable, &QTableWidget::cellChanged, this, &TaskEditorWindow::arcCellChanged);
    problemList = new QListWidget;
    problemList->setObjectName("problemList");
    problemList->setAccessibleName(tr("Замечания"));
    problemList->setWordWrap(true);
    section(tr("Узлы"), nodeTable);
    section(tr("Дуги"), arcTable);
    section(tr("Замечания"), problemList);
    panel->setMinimumWidth(260);
    return panel;
}

void TaskEditorWindow::SetUseTask(TUseTask Use) {
    FUseTask = std::move(Use);
    useAction->setEnabled(static_cast<bool>(FUseTask));
}

QString TaskEditorWindow::TaskName() const {
    return FFileName.isEmpty() ? FTaskName : QFileInfo(FFileName).fileName();
}

bool TaskEditorWindow::IsModified() const {
    return FModel.Signature() != FSavedSignature;
}

void TaskEditorWindow::Push(const TEditableGraph& Next, const QString& StepText) {
    undoStack->push(new TEditorStep(this, FModel.Graph(), Next.Graph(), StepText));
}

void TaskEditorWindow::SetGraph(const TEditorGraph& Graph) {
    FModel = TEditableGraph(Graph);
    // A refusal is forgotten once an edit is made or taken back.
    if (!FRefusedReason.isEmpty())
        statusBar()->clearMessage();
    FRefusedReason.clear();
    FRefusedArc = {0, 0};
    if (!FModel.Node(FSelectedNode))
        FSelectedNode = 0;
    if (!FModel.Arc(FSelectedArc.first, FSelectedArc.second))
        FSelectedArc = {0, 0};
    Refresh();
}

void TaskEditorWindow::ShowRefusal(const TMessage& Reason, std::pair<int, int> Arc) {
    FRefusedReason = ModelText(Reason);
    FRefusedArc = Arc;
    statusBar()->showMessage(FRefusedReason);
    QApplication::beep();
    Refresh();
}

bool TaskEditorWindow::AddNodeAt(const QPoint& At) {
    TEditableGraph next = FModel;
    const TEditResult result = next.AddNode(At.x(), At.y());
    if (!result) {
        ShowRefusal(result.Reason);
        return false;
    }
    Push(next, tr("добавление узла"));
    Select(result.NodeId);
    return true;
}

void TaskEditorWindow::addNode() {
    // The first place of a grid that no node stands near.
    const int columns = std::max(1, (FCanvas->width() - PlaceStep / 2) / PlaceStep);
    for (int k = 0; k < 4 * MaxNodes; ++k) {
        const QPoint at(PlaceStep / 2 + (k % columns) * PlaceStep + BallRadius,
                        PlaceStep / 2 + (k / columns) * PlaceStep + BallRadius);
        const bool free = std::none_of(FModel.Graph().Nodes.begin(), FModel.Graph().Nodes.end(),
                                       [&](const TEditorNode& node) {
                                           return std::hypot(node.X - at.x(), node.Y - at.y()) < PlaceStep;
                                       });
        if (free) {
            AddNodeAt(at);
            return;
        }
    }
    AddNodeAt(FCanvas->rect().center());
}

bool TaskEditorWindow::RemoveNode(int Id) {
    TEditableGraph next = FModel;
    const int number = FModel.NumberOf(Id);
    const TEditResult result = next.RemoveNode(Id);
    if (!result) {
        ShowRefusal(result.Reason);
        return false;
    }
    Push(next, QString(tr("удаление узла %1")).arg(number));
    return true;
}

bool TaskEditorWindow::AddArc(int From, int To) {
    TEditableGraph next = FModel;
    const TEditResult result = next.AddArc(From, To);
    if (!result) {
        ShowRefusal(result.Reason, {From, To});
        return false;
    }
    Push(next, QString(tr("дуга %1 → %2")).arg(FModel.NumberOf(From)).arg(FModel.NumberOf(To)));
    Select(0, {From, To});
    return true;
}

bool TaskEditorWindow::RemoveArc(int From, int To) {
    TEditableGraph next = FModel;
    const TEditResult result = next.RemoveArc(From, To);
    if (!result) {
        ShowRefusal(result.Reason);
        return false;
    }
    Push(next, QString(tr("удаление дуги %1 → %2")).arg(FModel.NumberOf(From)).arg(FModel.NumberOf(To)));
    return true;
}

bool TaskEditorWindow::SetNodeTime(int Id, long long Time) {
    const TEditorNode* node = FModel.Node(Id);
    if (node && node->Time == Time)
        return true;
    TEditableGraph next = FModel;
    const TEditResult result = next.SetTime(Id, Time);
    if (!result) {
        ShowRefusal(result.Reason);
        return false;
    }
    Push(next, QString(tr("время узла %1")).arg(FModel.NumberOf(Id)));
    return true;
}

bool TaskEditorWindow::SetArcVolume(int From, int To, long long Volume) {
    const TEditorArc* arc = FModel.Arc(From, To);
    if (arc && arc->Volume == Volume)
        return true;
    TEditableGraph next = FModel;
    const TEditResult result = next.SetVolume(From, To, Volume);
    if (!result) {
        ShowRefusal(result.Reason, {0, 0});
        return false;
    }
    Push(next, QString(tr("объём дуги %1 → %2")).arg(FModel.NumberOf(From)).arg(FModel.NumberOf(To)));
    return true;
}

void TaskEditorWindow::MoveNode(int Id, const QPoint& From, const QPoint& To) {
    TEditableGraph before = FModel;
    before.MoveNode(Id, From.x(), From.y());
    FModel = before;
    if (From == To) {
        Refresh();
        return;
    }
    TEditableGraph next = before;
    next.MoveNode(Id, To.x(), To.y());
    Push(next, QString(tr("перемещение узла %1")).arg(FModel.NumberOf(Id)));
}

void TaskEditorWindow::ReplaceGraph(const TEditableGraph& Model, const QString& StepText) {
    FSelectedNode = 0;
    FSelectedArc = {0, 0};
    Push(Model, StepText);
}

void TaskEditorWindow::LayOutModel(TEditableGraph& Model) const {
    const QSize size = FCanvas->size().expandedTo(CanvasMinimum);
    Model.LayOut(size.width(), size.height());
}

void TaskEditorWindow::layOut() {
    TEditableGraph next = FModel;
    LayOutModel(next);
    if (next.Graph() != FModel.Graph())
        Push(next, tr("размещение узлов"));
}

void TaskEditorWindow::Select(int Node, std::pair<int, int> Arc) {
    FSelectedNode = FModel.Node(Node) ? Node : 0;
    FSelectedArc = FModel.Arc(Arc.first, Arc.second) ? Arc : std::pair{0, 0};
    deleteAction->setEnabled(FSelectedNode != 0 || FSelectedArc.first != 0);
    // The tables follow, without taking it back as a choice of theirs.
    FFilling = true;
    nodeTable->clearSelection();
    arcTable->clearSelection();
    for (int row = 0; row < nodeTable->rowCount(); ++row)
        if (nodeTable->item(row, 0)->data(Qt::UserRole).toInt() == FSelectedNode && FSelectedNode != 0)
            nodeTable->selectRow(row);
    for (int row = 0; row < arcTable->rowCount(); ++row) {
        const QTableWidgetItem* item = arcTable->item(row, 0);
        if (FSelectedArc.first != 0 && item->data(Qt::UserRole).toInt() == FSelectedArc.first &&
            item->data(Qt::UserRole + 1).toInt() == FSelectedArc.second)
            arcTable->selectRow(row);
    }
    FFilling = false;
    FCanvas->update();
}

void TaskEditorWindow::deleteSelection() {
    if (FSelectedNode != 0)
        RemoveNode(FSelectedNode);
    else if (FSelectedArc.first != 0)
        RemoveArc(FSelectedArc.first, FSelectedArc.second);
}

void TaskEditorWindow::tableSelectionChanged() {
    if (FFilling)
        return;
    auto* table = qobject_cast<QTableWidget*>(sender());
    const QList<QTableWidgetItem*> items = table ? table->selectedItems() : QList<QTableWidgetItem*>();
    if (items.isEmpty())
        return;
    const QTableWidgetItem* first = table->item(items.first()->row(), 0);
    if (table == nodeTable)
        Select(first->data(Qt::UserRole).toInt());
    else
        Select(0, {first->data(Qt::UserRole).toInt(), first->data(Qt::UserRole + 1).toInt()});
}

void TaskEditorWindow::nodeCellChanged(int Row, int Column) {
    if (FFilling || Column != 1)
        return;
    const int id = nodeTable->item(Row, 0)->data(Qt::UserRole).toInt();
    const long long time = nodeTable->item(Row, 1)->data(Qt::EditRole).toLongLong();
    // Deferred: the step refills the table whose signal this is.
    QMetaObject::invokeMethod(
        this,
        [this, id, time] {
            if (!SetNodeTime(id, time))
                FillTables();
        },
        Qt::QueuedConnection);
}

void TaskEditorWindow::arcCellChanged(int Row, int Column) {
    if (FFilling || Column != 2)
        return;
    const QTableWidgetItem* first = arcTable->item(Row, 0);
    const int from = first->data(Qt::UserRole).toInt();
    const int to = first->data(Qt::UserRole + 1).toInt();
    const long long volume = arcTable->item(Row, 2)->data(Qt::EditRole).toLongLong();
    QMetaObject::invokeMethod(
        this,
        [this, from, to, volume] {
            if (!SetArcVolume(from, to, volume))
                FillTables();
        },
        Qt::QueuedConnection);
}

void TaskEditorWindow::FillTables() {
    FFilling = true;
    std::map<int, QStringList> marks;
    for (const TEditorProblem& problem : FAnalysis.Problems)
        for (int id : problem.Nodes)
            marks[id] << ModelText(problem.Mark);
    const auto& nodes = FModel.Graph().Nodes;
    nodeTable->setRowCount(static_cast<int>(nodes.size()));
    for (int row = 0; row < static_cast<int>(nodes.size()); ++row) {
        const TEditorNode& node = nodes[static_cast<size_t>(row)];
        auto* number = ReadOnlyItem(QString::number(row + 1));
        number->setData(Qt::UserRole, node.Id);
        if (marks.count(node.Id)) {
            number->setForeground(ProblemColour.darker(130));
            number->setToolTip(marks[node.Id].join(QStringLiteral("; ")));
        }
        if (FAnalysis.OnCriticalPath(node.Id)) {
            QFont bold = number->font();
            bold.setBold(true);
            number->setFont(bold);
        }
        nodeTable->setItem(row, 0, number);
        auto* time = new QTableWidgetItem;
        time->setData(Qt::EditRole, node.Time);
        nodeTable->setItem(row, 1, time);
    }
    // By their ends' numbers, as the task file's matrix lists them.
    std::vector<TEditorArc> arcs = FModel.Graph().Arcs;
    std::sort(arcs.begin(), arcs.end(), [this](const TEditorArc& a, const TEditorArc& b) {
        return std::pair(FModel.NumberOf(a.From), FModel.NumberOf(a.To)) <
               std::pair(FModel.NumberOf(b.From), FModel.NumberOf(b.To));
    });
    arcTable->setRowCount(static_cast<int>(arcs.size()));
    for (int row = 0; row < static_cast<int>(arcs.size()); ++row) {
        const TEditorArc& arc = arcs[static_cast<size_t>(row)];
        auto* from = ReadOnlyItem(QString::number(FModel.NumberOf(arc.From)));
        from->setData(Qt::UserRole, arc.From);
        from->setData(Qt::UserRole + 1, arc.To);
        arcTable->setItem(row, 0, from);
        arcTable->setItem(row, 1, ReadOnlyItem(QString::number(FModel.NumberOf(arc.To))));
        auto* volume = new QTableWidgetItem;
        volume->setData(Qt::EditRole, arc.Volume);
        arcTable->setItem(row, 2, volume);
    }
    FFilling = false;
    Select(FSelectedNode, FSelectedArc);
}

void TaskEditorWindow::Refresh() {
    FAnalysis = FModel.Analyse();
    FillTables();
    problemList->clear();
    if (!FRefusedReason.isEmpty()) {
        auto* item = new QListWidgetItem(tr("Не сделано: ") + FRefusedReason, problemList);
        item->setForeground(ProblemColour.darker(130));
    }
    for (const TEditorProblem& problem : FAnalysis.Problems)
        new QListWidgetItem(ModelText(problem.Text), problemList);
    if (problemList->count() == 0)
        new QListWidgetItem(tr("Замечаний нет"), problemList);
    SetValueText(nodeCountLabel, QString::number(FModel.Count()));
    SetValueText(maxTimeLabel,
                 FAnalysis.HasTimes ? QString::number(FAnalysis.MaxTime) + ModelText(TimeUnit) : QString());
    SetValueText(minTimeLabel,
                 FAnalysis.HasTimes ? QString::number(FAnalysis.MinTime) + ModelText(TimeUnit) : QString());
    setWindowTitle(tr(Caption) + QStringLiteral(" — ") + TaskName() + QStringLiteral("[*]"));
    setWindowModified(IsModified());
    FCanvas->update();
}

bool TaskEditorWindow::CheckValid(const QString& What) {
    if (FAnalysis.Valid())
        return true;
    QStringList reasons;
    for (const TEditorProblem& problem : FAnalysis.Problems)
        reasons << ModelText(problem.Text);
    QMessageBox::warning(this, tr(Caption), What + QStringLiteral(":\n") + reasons.join(u'\n'),
                         QMessageBox::Ok);
    return false;
}

bool TaskEditorWindow::MayDiscard() {
    if (!IsModified())
        return true;
    QMessageBox::StandardButton answer;
    if (AskSaveChanges) {
        answer = AskSaveChanges();
    } else {
        QMessageBox box(QMessageBox::Question, tr(Caption),
                        tr("Сохранить изменения в задаче «%1»?").arg(TaskName()),
                        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
        box.setObjectName("saveChangesBox");
        box.button(QMessageBox::Save)->setText(tr("Сохранить"));
        box.button(QMessageBox::Discard)->setText(tr("Не сохранять"));
        box.button(QMessageBox::Cancel)->setText(tr("Отмена"));
        box.setDefaultButton(QMessageBox::Save);
        answer = static_cast<QMessageBox::StandardButton>(box.exec());
    }
    if (answer == QMessageBox::Save)
        return save();
    return answer == QMessageBox::Discard;
}

void TaskEditorWindow::StartOn(const TEditableGraph& Model, const QString& Name, const QString& NameInSet) {
    undoStack->clear();
    FModel = Model;
    FFileName = Name;
    FTaskName = NameInSet.isEmpty() ? tr(UntitledTask) : NameInSet;
    // A graph from memory has no file yet: it counts as changed until it is saved.
    FSavedSignature = Name.isEmpty() && Model.Count() > 0 ? std::string("\n") : Model.Signature();
    FSelectedNode = 0;
    FSelectedArc = {0, 0};
    FRefusedReason.clear();
    FRefusedArc = {0, 0};
    statusBar()->clearMessage();
    Refresh();
}

void TaskEditorWindow::newGraph() {
    if (MayDiscard())
        StartOn(TEditableGraph(), QString(), QString());
}

void TaskEditorWindow::openGraph() {
    if (!MayDiscard())
        return;
    const QString name =
        ChooseOpenFile ? ChooseOpenFile()
                       : QFileDialog::getOpenFileName(this, tr("Открыть задачу"),
                                                      QFileInfo(FFileName).absolutePath(), tr(OpenFilters));
    if (!name.isEmpty())
        OpenFile(name);
}

bool TaskEditorWindow::OpenFile(const QString& Name) {
    TTask task;
    try {
        task = ReadTask(QFile::encodeName(Name).toStdString());
    } catch (const MvsError& error) {
        QMessageBox::critical(this, tr(Caption), ModelText(error), QMessageBox::Ok);
        return false;
    }
    TEditableGraph model = TEditableGraph::FromGraph(task.Graph);
    LayOutModel(model);
    StartOn(model, Name, QFileInfo(Name).fileName());
    return true;
}

bool TaskEditorWindow::OpenTask(const TTask& Task) {
    if (!MayDiscard())
        return false;
    if (!Task.Source.empty())
        return OpenFile(QFile::decodeName(Task.Source.c_str()));
    TEditableGraph model = TEditableGraph::FromGraph(Task.Graph);
    LayOutModel(model);
    StartOn(model, QString(), QString::fromStdString(Task.Name));
    return true;
}

bool TaskEditorWindow::SaveFile(const QString& Name) {
    if (!CheckValid(tr(NotSavedText)))
        return false;
    if (!FModel.IsTopological()) {
        TEditableGraph next = FModel;
        next.Renumber();
        Push(next, tr("перенумерация узлов"));
    }
    const std::string file = QFile::encodeName(Name).toStdString();
    const TTaskGraph graph = FModel.ToGraph();
    TMessage error;
    const bool written =
        IsDotFileName(file)
            ? WriteDotFile(file, graph, QFileInfo(Name).completeBaseName().toStdString(), &error)
            : WriteTaskFile(file, graph, &error);
    if (!written) {
        QMessageBox::critical(this, tr(Caption), ModelText(error), QMessageBox::Ok);
        return false;
    }
    FFileName = Name;
    FSavedSignature = FModel.Signature();
    statusBar()->showMessage(tr("Сохранено: ") + Name, 5000);
    Refresh();
    return true;
}

bool TaskEditorWindow::save() {
    return FFileName.isEmpty() ? saveAs() : SaveFile(FFileName);
}

bool TaskEditorWindow::saveAs() {
    // A graph that cannot be saved says so before a file is chosen for it.
    if (!CheckValid(tr(NotSavedText)))
        return false;
    QString name;
    if (ChooseSaveFile) {
        name = ChooseSaveFile();
    } else {
        QString filter;
        const QString suggested = FFileName.isEmpty() ? TaskName() + QStringLiteral(".dat") : FFileName;
        name =
            QFileDialog::getSaveFileName(this, tr("Сохранить задачу"), suggested, tr(SaveFilters), &filter);
        const QString suffix = QFileInfo(name).suffix().toLower();
        if (!name.isEmpty() && suffix != u"dat" && suffix != u"dot" && suffix != u"gv")
            name += filter.contains(u"DOT") ? QStringLiteral(".dot") : QStringLiteral(".dat");
    }
    return !name.isEmpty() && SaveFile(name);
}

void TaskEditorWindow::generate() {
    GenerateDialog dialog(this);
    if (dialog.exec() != QDialog::Accepted || !dialog.Generated())
        return;
    TEditableGraph model = TEditableGraph::FromGraph(*dialog.Generated());
    LayOutModel(model);
    ReplaceGraph(model, tr("создание графа «%1»").arg(FamilyText(dialog.Family())));
}

void TaskEditorWindow::useInTaskSet() {
    if (!FUseTask || !CheckValid(tr("Граф не передан в набор задач")))
        return;
    // The set gets the numbers the editor shows.
    if (!FModel.IsTopological()) {
        TEditableGraph next = FModel;
        next.Renumber();
        Push(next, tr("перенумерация узлов"));
    }
    QString reason;
    if (!FUseTask(MakeTask(TaskName().toStdString(), FModel.ToGraph()), &reason)) {
        QMessageBox::warning(this, tr(Caption), reason, QMessageBox::Ok);
        return;
    }
    statusBar()->showMessage(tr("Задача «%1» в наборе задач").arg(TaskName()), 5000);
}

void TaskEditorWindow::closeEvent(QCloseEvent* event) {
    FCanvas->CloseEditor(true);
    if (MayDiscard())
        event->accept();
    else
        event->ignore();
}
