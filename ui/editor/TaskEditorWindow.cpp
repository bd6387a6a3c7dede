// The task editor window: the graph on the canvas and in two tables, edited in either, every edit one undo
// step holding the graph before and after it; the checks, the files and the way to the task set.
#include "TaskEditorWindow.h"
#include "ArcTableModel.h"
#include "BackgroundRead.h"
#include "EditStep.h"
#include "GenerateDialog.h"
#include "HelpWindow.h"
#include "NodeTableModel.h"
#include "ProblemMarks.h"
#include "ReadingNote.h"
#include "TaskCanvas.h"
#include "Translation.h"

#include "DotFormat.h"
#include "Errors.h"
#include "GraphPainter.h"
#include "TaskFile.h"
#include "TaskFileWriter.h"
#include "Texts.h"
#include "ValueLabel.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>
#include <QVBoxLayout>

using namespace mvs;

namespace {

// QT_TRANSLATE_NOOP only marks these texts for the translation tools; the lookup happens at each
// tr() call. The context given here must stay equal to the class name, since that is what tr()
// searches under.
const char* const Caption = QT_TRANSLATE_NOOP("TaskEditorWindow", "Редактор задачи");
const char* const UntitledTask = QT_TRANSLATE_NOOP("TaskEditorWindow", "Новая задача");
const char* const NotSavedText = QT_TRANSLATE_NOOP("TaskEditorWindow", "Граф не сохранён");
const char* const OpenFilters = QT_TRANSLATE_NOOP(
    "TaskEditorWindow",
    "Файлы задач (*.dat *.dot *.gv);;Файлы задач .dat (*.dat);;Файлы DOT (*.dot *.gv);;Все файлы (*)");
// saveAs() looks for the capitals "DOT" in the filter picked to choose a suffix for a name typed
// without one. A translation has to keep them in the second entry and out of the first, or files
// get the wrong suffix.
const char* const SaveFilters =
    QT_TRANSLATE_NOOP("TaskEditorWindow", "Файлы задач .dat (*.dat);;Файлы DOT (*.dot *.gv)");

constexpr QSize InitialSize(1100, 680);

// A table cell's editor: digits as typed, as the canvas's editor takes them, so that a number out of range
// reaches the graph whole and is refused there with its reason (a spin box would cut 70000 to 7000).
class TNumberDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The view owns the line edit through Parent, and the line edit owns its validator. The
    // pattern takes at most nine digits, so the largest number that can be typed is 999999999.
    QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* editor = new QLineEdit(Parent);
        editor->setValidator(new QRegularExpressionValidator(NumberPattern(), editor));
        editor->setFrame(false);
        return editor;
    }
    // The cast here and in setModelData relies on createEditor making nothing but line edits.
    void setEditorData(QWidget* Editor, const QModelIndex& Index) const override {
        static_cast<QLineEdit*>(Editor)->setText(Index.data(Qt::EditRole).toString());
    }
    void setModelData(QWidget* Editor, QAbstractItemModel* Model, const QModelIndex& Index) const override {
        const QString text = static_cast<QLineEdit*>(Editor)->text();
        // An emptied cell changes nothing: without this test toLongLong would turn the empty text
        // into 0 and send that as an edit.
        if (!text.isEmpty())
            Model->setData(Index, text.toLongLong());
    }
};

// Shows Row picked in Table, -1 nothing; a row picked already is left alone, so the table's signal that
// follows a change comes back to no change.
void ShowPicked(QTableView* Table, int Row) {
    // Both calls make the table signal when its selection really changes. After selectRow the slot
    // finds the row and calls Select again with the same pick; after clearSelection it finds
    // nothing picked and returns.
    if (Row >= 0)
        Table->selectRow(Row);
    else
        Table->clearSelection();
}

} // namespace

QIcon TaskEditorIcon() {
    QPixmap picture(24, 24);
    // A new pixmap holds undefined pixels, so it is cleared before anything is drawn on it.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF top(7, 4), left(3, 15), right(13, 15);
    p.setPen(QPen(GraphArcColour, 1.6));
    p.drawLine(top, left);
    p.drawLine(top, right);
    // The nodes are drawn after the arcs so that they cover the ends of the lines.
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

// The order of building matters: the undo stack comes before the actions made from it, the canvas
// and the tables before the first Refresh(), which writes to both, and the status bar labels
// before it too.
TaskEditorWindow::TaskEditorWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName("editorWindow");
    InstallHelp(this, "window-editor");
    setWindowIcon(TaskEditorIcon());
    // Keeps the editor a window of its own when it is given a parent, rather than a widget drawn
    // inside that parent.
    setWindowFlag(Qt::Window);
    resize(InitialSize);
    undoStack = new QUndoStack(this);
    undoStack->setObjectName("undoStack");
    FTaskName = tr(UntitledTask);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName("splitter");
    canvas = new TaskCanvas(this, splitter);
    splitter->addWidget(canvas);
    splitter->addWidget(BuildSidePanel());
    // When the window is resized the canvas takes the change in width and the side panel keeps its
    // own.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
    // The note of reading remarks stands above the canvas and the tables while it is shown.
    auto* client = new QWidget(this);
    auto* column = new QVBoxLayout(client);
    column->setContentsMargins(0, 0, 0, 0);
    readingNote = new ReadingNote(client);
    column->addWidget(readingNote);
    readingService = new BackgroundRun(this);
    readingService->setObjectName("readingService");
    column->addWidget(splitter, 1);
    setCentralWidget(client);
    BuildActions();
    // Possible only now: layOutAction is made in BuildActions(), after the canvas.
    canvas->SetLayOutAction(layOutAction);

    // Adds a caption and its value as permanent widgets, which the temporary messages of refusals
    // and saves do not cover. The minimum width keeps room for a value while it is empty, as both
    // times are when the analysis has none.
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

    // The stack signals here after a push, an undo, a redo or a clear, so whatever depends on the
    // graph or on the saved state is shown anew without each caller asking for it.
    connect(undoStack, &QUndoStack::indexChanged, this, [this] { Refresh(); });
    // Stays off until SetUseTask() supplies a function to call.
    useAction->setEnabled(false);
    Refresh();
}

TaskEditorWindow::~TaskEditorWindow() {
    // The steps, the tables and an open in-place editor call back into the window; they go quiet before it
    // goes.
    canvas->CloseEditor(false);
    // The disconnection has to come first: clearing a stack that holds steps emits indexChanged,
    // which would run Refresh() in a window being torn down.
    undoStack->disconnect(this);
    undoStack->clear();
    // The tables are child widgets, destroyed by the base class after this class's own members are
    // gone. A selection signal arriving then would reach a slot that reads those members.
    nodeTable->selectionModel()->disconnect(this);
    arcTable->selectionModel()->disconnect(this);
}

void TaskEditorWindow::BuildActions() {
    // Makes an action, names it, ties it to its slot and adds it to the window. SP_CustomBase
    // serves as the mark for "no icon", and an empty Key leaves the action without a shortcut.
    auto make = [this](const char* Name, const QString& Text, const QKeySequence& Key, auto Slot,
                       QStyle::StandardPixmap Glyph = QStyle::SP_CustomBase) {
        auto* action = new QAction(Text, this);
        action->setObjectName(Name);
        if (!Key.isEmpty())
            action->setShortcut(Key);
        if (Glyph != QStyle::SP_CustomBase)
            action->setIcon(style()->standardIcon(Glyph));
        // The ellipsis belongs to the menu text only: "Открыть…" with Ctrl+O gets the tool tip
        // "Открыть (Ctrl+O)".
        QString tip = QString(Text).remove(QChar(0x2026));
        if (!Key.isEmpty())
            tip += QStringLiteral(" (") + Key.toString(QKeySequence::NativeText) + u')';
        action->setToolTip(tip);
        action->setStatusTip(QString(Text).remove(QChar(0x2026)));
        connect(action, &QAction::triggered, this, Slot);
        // Held by the window as well as by the menu and the tool bar, so the shortcut does not
        // depend on either of them showing the action.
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
    // Goes through QWidget::close() and so through closeEvent(), which asks about unsaved changes
    // just as the window's own close button does.
    closeAction =
        make("closeAction", tr("Закрыть"), QKeySequence(QStringLiteral("Ctrl+W")), &TaskEditorWindow::close);
    addNodeAction =
        make("addNodeAction", tr("Добавить узел"), QKeySequence(Qt::Key_Insert), &TaskEditorWindow::addNode);
    deleteAction = make("deleteAction", tr("Удалить"), QKeySequence::Delete,
                        &TaskEditorWindow::deleteSelection, QStyle::SP_TrashIcon);
    layOutAction = make("layOutAction", tr("Разместить"), QKeySequence(QStringLiteral("Ctrl+L")),
                        &TaskEditorWindow::layOut);

    // The stack itself enables these two actions and appends the step's text to the prefix given
    // here: after a node is added the menu reads "Отменить добавление узла". That is why step
    // texts are phrased to follow a verb.
    undoAction = undoStack->createUndoAction(this, tr("Отменить"));
    undoAction->setObjectName("undoAction");
    undoAction->setShortcut(QKeySequence::Undo);
    undoAction->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    redoAction = undoStack->createRedoAction(this, tr("Повторить"));
    redoAction->setObjectName("redoAction");
    redoAction->setShortcuts(
        {QKeySequence(QStringLiteral("Ctrl+Y")), QKeySequence(QStringLiteral("Ctrl+Shift+Z"))});
    redoAction->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
    // Actions made by the stack do not pass through make(), so they are added to the window by
    // hand.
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
    // Together with the disabled toggle action this keeps the bar from being hidden:
    // PreventContextMenu also stops the request from going on to the main window, whose menu would
    // list the bar.
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    bar->toggleViewAction()->setEnabled(false);
    bar->addActions({newAction, openAction, saveAction});
    bar->addSeparator();
    bar->addActions({undoAction, redoAction});
    bar->addSeparator();
    bar->addActions({addNodeAction, deleteAction, layOutAction});
    bar->addSeparator();
    bar->addActions({generateAction, useAction});
    // A separator has a widget in the bar too, hence the second test. The names read out by
    // assistive tools go without the ellipsis, like the tool tips.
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

// Called before BuildActions(). The selection slots connected here end in Select(), which uses
// deleteAction, so no row may be picked until the actions exist.
QWidget* TaskEditorWindow::BuildSidePanel() {
    auto* panel = new QSplitter(Qt::Vertical, this);
    panel->setObjectName("sidePanel");
    // Puts Content under a bold title in a box of its own. The tables and the list are created
    // without a parent; it is here that they get one, and with it an owner.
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
    // The tables read the graph through their models; what is typed in them is an edit as on the canvas.
    FNodeModel = new NodeTableModel(
        FGraph, FAnalysis, [this](int Id, long long Time) { return SetNodeTime(Id, Time); },
        {tr("Узел"), tr("Время")}, this);
    FArcModel = new ArcTableModel(
        FGraph, [this](int From, int To, long long Volume) { return SetArcVolume(From, To, Volume); },
        {tr("Из"), tr("В"), tr("Объём")}, this);
    nodeTable = new QTableView;
    nodeTable->setObjectName("nodeTable");
    nodeTable->setModel(FNodeModel);
    // Column 1 is the time, as in the headers given to the model; the node's number in column 0
    // gets no number editor. In the arc table the volume is column 2, after the two ends.
    nodeTable->setItemDelegateForColumn(1, new TNumberDelegate(nodeTable));
    nodeTable->setAccessibleName(tr("Узлы"));
    arcTable = new QTableView;
    arcTable->setObjectName("arcTable");
    arcTable->setModel(FArcModel);
    arcTable->setItemDelegateForColumn(2, new TNumberDelegate(arcTable));
    arcTable->setAccessibleName(tr("Дуги"));
    for (QTableView* table : {nodeTable, arcTable}) {
        table->verticalHeader()->hide();
        // Whole rows and one at a time: nodeRowPicked() and arcRowPicked() count on this when they
        // take the row of the first selected cell as the pick.
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        table->setSelectionMode(QAbstractItemView::SingleSelection);
        table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::AnyKeyPressed);
    }
    // setModel() gives a view a new selection model, so these connections must follow it; made
    // earlier, they would listen to one no longer in use.
    connect(nodeTable->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TaskEditorWindow::nodeRowPicked);
    connect(arcTable->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TaskEditorWindow::arcRowPicked);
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

// An empty function switches the command off again. The test reads the member, since Use has been
// moved from by then.
void TaskEditorWindow::SetUseTask(TUseTask Use) {
    FUseTask = std::move(Use);
    useAction->setEnabled(static_cast<bool>(FUseTask));
}

// The file's name wins over the task's: with "tasks/graph.dat" open this is "graph.dat", whatever
// FTaskName holds. FTaskName shows through when there is no file.
QString TaskEditorWindow::TaskName() const {
    return FFileName.isEmpty() ? FTaskName : QFileInfo(FFileName).fileName();
}

// Compares contents, not the place in the undo stack. A time changed from 4 to 5 and then typed
// back to 4 leaves two steps to undo, yet the graph counts as unmodified.
bool TaskEditorWindow::IsModified() const {
    return FGraph.Signature() != FSavedSignature;
}

// QUndoStack redoes a step as it is pushed, and the step sets the graph through the callback given
// here. So FGraph is already Next when Push returns, which callers that select a new node or arc
// afterwards rely on.
void TaskEditorWindow::Push(const TEditableGraph& Next, const QString& StepText) {
    undoStack->push(
        new EditStep(FGraph, Next, StepText, [this](const TEditableGraph& Graph) { SetGraph(Graph); }));
}

// Every step, done, undone or redone, comes through here. The graph is replaced first and the
// selection then tested against it: undoing the addition of a picked node leaves nothing picked
// rather than an id with no node.
void TaskEditorWindow::SetGraph(const TEditableGraph& Graph) {
    FGraph = Graph;
    // A refusal is forgotten once an edit is made or taken back.
    if (!FRefusedReason.isEmpty())
        statusBar()->clearMessage();
    FRefusedReason.clear();
    FRefusedArc = {0, 0};
    if (!FGraph.Node(FSelectedNode))
        FSelectedNode = 0;
    if (!FGraph.Arc(FSelectedArc.first, FSelectedArc.second))
        FSelectedArc = {0, 0};
    Refresh();
}

// Reports an edit the graph did not take; FGraph and the undo stack stay as they were. Arc is the
// arc to cross out on the canvas, {0, 0} for none. Refresh() then puts the reason at the top of
// the remarks.
void TaskEditorWindow::ShowRefusal(const TMessage& Reason, std::pair<int, int> Arc) {
    FRefusedReason = ModelText(Reason);
    FRefusedArc = Arc;
    statusBar()->showMessage(FRefusedReason);
    QApplication::beep();
    Refresh();
}

// Shows the pattern the edits share: change a copy, on refusal show the reason and drop the copy,
// otherwise push it as one step. FGraph is not touched directly, so a refused edit leaves nothing
// to undo.
bool TaskEditorWindow::AddNodeAt(const QPoint& At) {
    TEditableGraph next = FGraph;
    const TEditResult result = next.AddNode(At.x(), At.y());
    if (!result) {
        ShowRefusal(result.Reason);
        return false;
    }
    Push(next, tr("добавление узла"));
    // Must follow Push: until then FGraph has no node with this id and Select would turn it into
    // 0.
    Select(result.NodeId);
    return true;
}

void TaskEditorWindow::addNode() {
    AddNodeAt(canvas->FreePlace());
}

bool TaskEditorWindow::RemoveNode(int Id) {
    TEditableGraph next = FGraph;
    // Taken while the node still exists. The step text names the number the user sees, which is
    // looked up from the id and need not equal it.
    const int number = FGraph.NumberOf(Id);
    const TEditResult result = next.RemoveNode(Id);
    if (!result) {
        ShowRefusal(result.Reason);
        return false;
    }
    Push(next, QString(tr("удаление узла %1")).arg(number));
    return true;
}

// On refusal the two ends go along with the reason, so the canvas can show which arc was meant
// although the graph has no such arc.
bool TaskEditorWindow::AddArc(int From, int To) {
    TEditableGraph next = FGraph;
    const TEditResult result = next.AddArc(From, To);
    if (!result) {
        ShowRefusal(result.Reason, {From, To});
        return false;
    }
    // Completes the undo action's text: an arc from node 1 to node 2 reads "Отменить дугу 1 → 2".
    Push(next, QString(tr("дугу %1 → %2")).arg(FGraph.NumberOf(From)).arg(FGraph.NumberOf(To)));
    Select(0, {From, To});
    return true;
}

bool TaskEditorWindow::RemoveArc(int From, int To) {
    TEditableGraph next = FGraph;
    const TEditResult result = next.RemoveArc(From, To);
    if (!result) {
        ShowRefusal(result.Reason);
        return false;
    }
    Push(next, QString(tr("удаление дуги %1 → %2")).arg(FGraph.NumberOf(From)).arg(FGraph.NumberOf(To)));
    return true;
}

// Used by the tables and the canvas alike; the result says whether the value stands. The time the
// node already has counts as success and makes no step, so closing an editor unchanged adds
// nothing to the history. An unknown Id goes on to SetTime, whose refusal is shown.
bool TaskEditorWindow::SetNodeTime(int Id, long long Time) {
    const TEditorNode* node = FGraph.Node(Id);
    if (node && node->Time == Time)
        return true;
    TEditableGraph next = FGraph;
    const TEditResult result = next.SetTime(Id, Time);
    if (!result) {
        ShowRefusal(result.Reason);
        return false;
    }
    Push(next, QString(tr("время узла %1")).arg(FGraph.NumberOf(Id)));
    return true;
}

bool TaskEditorWindow::SetArcVolume(int From, int To, long long Volume) {
    const TEditorArc* arc = FGraph.Arc(From, To);
    if (arc && arc->Volume == Volume)
        return true;
    TEditableGraph next = FGraph;
    const TEditResult result = next.SetVolume(From, To, Volume);
    if (!result) {
        // What is refused is the number, not the arc, so no arc is crossed out.
        ShowRefusal(result.Reason, {0, 0});
        return false;
    }
    Push(next, QString(tr("объём дуги %1 → %2")).arg(FGraph.NumberOf(From)).arg(FGraph.NumberOf(To)));
    return true;
}

// Ends the drag of a node. Dropped where it was, or gone from the graph, it makes no step, but the
// canvas is still repainted because it may be showing the node at the mouse.
void TaskEditorWindow::MoveNode(int Id, const QPoint& To) {
    const TEditorNode* node = FGraph.Node(Id);
    if (!node || QPoint(node->X, node->Y) == To) {
        canvas->update();
        return;
    }
    TEditableGraph next = FGraph;
    next.MoveNode(Id, To.x(), To.y());
    Push(next, QString(tr("перемещение узла %1")).arg(FGraph.NumberOf(Id)));
}

// Puts a whole new graph in place as one step that can be undone. The selection is dropped first
// because SetGraph keeps any id the next graph also has, and there the same id would be an
// unrelated node.
void TaskEditorWindow::ReplaceGraph(const TEditableGraph& Graph, const QString& StepText) {
    FSelectedNode = 0;
    FSelectedArc = {0, 0};
    Push(Graph, StepText);
}

// Places the nodes by the canvas's present size, so anything that changes that size, such as the
// note of reading remarks, has to be settled before the call.
void TaskEditorWindow::PlaceNodes(TEditableGraph& Graph) const {
    const QSize size = canvas->LayOutSize();
    Graph.LayOut(size.width(), size.height());
}

// Pushes a step only if some node moved, so repeating the command does not fill the history.
void TaskEditorWindow::layOut() {
    TEditableGraph next = FGraph;
    PlaceNodes(next);
    if (next != FGraph)
        Push(next, tr("размещение узлов"));
}

// Sets the one selection that the canvas and both tables show; ids not in the graph become 0. The
// fields are set before the tables because the tables call back. With a node picked, Select(0, {2,
// 5}) clears the node table, whose slot finds nothing picked, then selects the arc's row, whose
// slot calls Select(0, {2, 5}) again and changes nothing.
void TaskEditorWindow::Select(int Node, std::pair<int, int> Arc) {
    FSelectedNode = FGraph.Node(Node) ? Node : 0;
    FSelectedArc = FGraph.Arc(Arc.first, Arc.second) ? Arc : std::pair{0, 0};
    deleteAction->setEnabled(FSelectedNode != 0 || FSelectedArc.first != 0);
    ShowPicked(nodeTable, FNodeModel->RowOf(FSelectedNode));
    ShowPicked(arcTable, FArcModel->RowOf(FSelectedArc));
    canvas->update();
}

void TaskEditorWindow::deleteSelection() {
    if (FSelectedNode != 0)
        RemoveNode(FSelectedNode);
    else if (FSelectedArc.first != 0)
        RemoveArc(FSelectedArc.first, FSelectedArc.second);
}

void TaskEditorWindow::nodeRowPicked() {
    const QModelIndexList picked = nodeTable->selectionModel()->selectedIndexes();
    // The pick is empty whenever Select clears this table, for instance because an arc was picked.
    // There is no row to read then, and the selection just made must stand.
    if (!picked.isEmpty())
        Select(FNodeModel->IdAt(picked.first().row()));
}

void TaskEditorWindow::arcRowPicked() {
    const QModelIndexList picked = arcTable->selectionModel()->selectedIndexes();
    if (!picked.isEmpty())
        Select(0, FArcModel->ArcAt(picked.first().row()));
}

// Brings everything shown into line with FGraph and the saved state. The analysis comes first
// since the node table and the labels read it, the models next, and Select after them because it
// asks the models for rows of the new graph.
void TaskEditorWindow::Refresh() {
    FAnalysis = FGraph.Analyse();
    // The tables follow the graph by their models' signals, then show what is picked.
    FNodeModel->GraphChanged();
    FArcModel->GraphChanged();
    Select(FSelectedNode, FSelectedArc);
    problemList->clear();
    if (!FRefusedReason.isEmpty()) {
        auto* item = new QListWidgetItem(tr("Не сделано: ") + FRefusedReason, problemList);
        item->setForeground(RemarkColour);
    }
    // An item constructed with a list adds itself to it and belongs to it, so the pointer need not
    // be kept.
    for (const TEditorProblem& problem : FAnalysis.Problems)
        new QListWidgetItem(ModelText(problem.Text), problemList);
    if (problemList->count() == 0)
        new QListWidgetItem(tr("Замечаний нет"), problemList);
    SetValueText(nodeCountLabel, QString::number(FGraph.Count()));
    // Without times in the analysis the value is set empty rather than to a misleading 0.
    SetValueText(maxTimeLabel,
                 FAnalysis.HasTimes ? QString::number(FAnalysis.MaxTime) + ModelText(TimeUnit) : QString());
    SetValueText(minTimeLabel,
                 FAnalysis.HasTimes ? QString::number(FAnalysis.MinTime) + ModelText(TimeUnit) : QString());
    // Qt shows "[*]" in a title as an asterisk while the window is marked modified and as nothing
    // otherwise; without it setWindowModified would have no place to put the mark.
    setWindowTitle(tr(Caption) + QStringLiteral(" — ") + TaskName() + QStringLiteral("[*]"));
    setWindowModified(IsModified());
    canvas->update();
}

// Reads the analysis made by the last Refresh(), which is current because every change of the
// graph ends in one. What opens the message, and each problem follows on a line of its own.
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

// Tells whether the present graph may be left. Drop also returns the editor to the last saved
// state, which closeEvent() wants. The other callers leave it off: openGraph() may still be
// cancelled at the choice of file, and the edits must survive that.
bool TaskEditorWindow::MayDiscard(bool Drop) {
    if (!IsModified())
        return true;
    QMessageBox::StandardButton answer;
    // When AskSaveChanges is set, its answer takes the place of the message box.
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
    // A save that fails or is cancelled returns false, so the caller stops and the changes remain.
    if (answer == QMessageBox::Save)
        return save();
    // Cancel, and with it dismissing the box, keeps the graph and stops the caller.
    if (answer != QMessageBox::Discard)
        return false;
    if (Drop)
        StartOn(FSavedGraph, FSavedFileName,
                FSavedFileName.isEmpty() ? QString() : QFileInfo(FSavedFileName).fileName());
    return true;
}

// Starts afresh on Graph, with no history, selection or refusal from before, so that undo cannot
// lead back into another task. Name is the file, empty for none; NameInSet is what the task is
// called while it has no file. It does not ask about unsaved changes: that is for the caller to do
// first.
void TaskEditorWindow::StartOn(const TEditableGraph& Graph, const QString& Name, const QString& NameInSet) {
    undoStack->clear();
    FGraph = Graph;
    FFileName = Name;
    FTaskName = NameInSet.isEmpty() ? tr(UntitledTask) : NameInSet;
    // A graph from memory has no file yet: it counts as changed until it is saved.
    FSavedSignature = Name.isEmpty() && Graph.Count() > 0 ? std::string("\n") : Graph.Signature();
    // The state MayDiscard(true) goes back to. A graph that came without a file has no saved
    // state, so discarding it leaves an empty graph.
    FSavedGraph = Name.isEmpty() ? TEditableGraph() : Graph;
    FSavedFileName = Name;
    FSelectedNode = 0;
    FSelectedArc = {0, 0};
    FRefusedReason.clear();
    FRefusedArc = {0, 0};
    statusBar()->clearMessage();
    Refresh();
}

void TaskEditorWindow::newGraph() {
    if (!MayDiscard())
        return;
    ShowReadingRemarks({});
    StartOn(TEditableGraph(), QString(), QString());
}

void TaskEditorWindow::ShowReadingRemarks(const TFileRemarks& Remarks) {
    readingNote->ShowRemarks({Remarks});
    // The note takes or gives back its room before nodes are placed on what the canvas has left.
    centralWidget()->layout()->activate();
}

// Asks about unsaved changes before the file is chosen; if no file is chosen after that, the graph
// stays as it is. OpenFile() itself does not ask.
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
    const std::string file = QFile::encodeName(Name).toStdString();
    TTask task;
    TFileRemarks remarks;
    // The reading is handed to the service and waited for, which is why the lambda may fill the
    // local task and remarks by reference. A failure comes back as text, and the open graph is
    // then left untouched.
    const QString failure = ReadAndWait(*readingService, this, [&] {
        task = ReadTask(file);
        remarks = RemarksOf(file);
    });
    if (!failure.isEmpty()) {
        QMessageBox::critical(this, tr(Caption), failure, QMessageBox::Ok);
        return false;
    }
    // The remarks go first: showing or hiding their note changes the height of the canvas, and
    // PlaceNodes lays the nodes out on that size.
    ShowReadingRemarks(remarks);
    TEditableGraph graph = TEditableGraph::FromGraph(task.Graph);
    PlaceNodes(graph);
    StartOn(graph, Name, QFileInfo(Name).fileName());
    return true;
}

bool TaskEditorWindow::OpenTask(const TTask& Task) {
    if (!MayDiscard())
        return false;
    // A task that came from a file is read from that file again, so that saving goes back to it.
    // One without a source is taken from memory and, unless empty, counts as modified.
    if (!Task.Source.empty())
        return OpenFile(QFile::decodeName(Task.Source.c_str()));
    ShowReadingRemarks({});
    TEditableGraph graph = TEditableGraph::FromGraph(Task.Graph);
    PlaceNodes(graph);
    StartOn(graph, QString(), QString::fromStdString(Task.Name));
    return true;
}

// The saved state moves on only after the file is written. If writing fails, the file name, the
// title and the modified mark still speak of the last good save.
bool TaskEditorWindow::SaveFile(const QString& Name) {
    if (!CheckValid(tr(NotSavedText)))
        return false;
    // Before ToGraph(), so the file holds the same numbers as the editor. The renumbering is a
    // step of its own and can be undone after the save.
    RenumberForSaving();
    const std::string file = QFile::encodeName(Name).toStdString();
    const TTaskGraph graph = FGraph.ToGraph();
    TMessage error;
    // The name alone decides the format: DOT for names IsDotFileName() accepts, the task format
    // for the rest. The DOT graph is titled with the file name less its last suffix.
    const bool written =
        IsDotFileName(file)
            ? WriteDotFile(file, graph, QFileInfo(Name).completeBaseName().toStdString(), &error)
            : WriteTaskFile(file, graph, &error);
    if (!written) {
        QMessageBox::critical(this, tr(Caption), ModelText(error), QMessageBox::Ok);
        return false;
    }
    FFileName = Name;
    FSavedSignature = FGraph.Signature();
    FSavedGraph = FGraph;
    FSavedFileName = Name;
    statusBar()->showMessage(tr("Сохранено: ") + Name, 5000);
    Refresh();
    return true;
}

// Does nothing when the numbers already follow the arcs, so saving twice in a row adds no second
// step.
void TaskEditorWindow::RenumberForSaving() {
    if (FGraph.IsTopological())
        return;
    TEditableGraph next = FGraph;
    next.Renumber();
    Push(next, tr("перенумерацию узлов"));
}

// The result matters to MayDiscard(), which lets the graph go only after a save that succeeded.
bool TaskEditorWindow::save() {
    return FFileName.isEmpty() ? saveAs() : SaveFile(FFileName);
}

// Proposes the open file or, without one, the task's name in the folder of the last saved file,
// else in the home folder. After "tasks/a.dat" is opened and a graph generated, FFileName is empty
// but FSavedFileName is not, so the dialog starts at "Новая задача.dat" in "tasks".
QString TaskEditorWindow::SaveDialogStart() const {
    if (!FFileName.isEmpty())
        return QFileInfo(FFileName).absoluteFilePath();
    const QDir folder = FSavedFileName.isEmpty() ? QDir::home() : QFileInfo(FSavedFileName).absoluteDir();
    return folder.filePath(TaskName() + QStringLiteral(".dat"));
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
        name = QFileDialog::getSaveFileName(this, tr("Сохранить задачу"), SaveDialogStart(), tr(SaveFilters),
                                            &filter);
        // A name without a known suffix gets that of the filter picked: "graph" becomes
        // "graph.dot" under the DOT filter, and "graph.v2" becomes "graph.v2.dat" under the other.
        // "graph.GV" stays, since case is ignored.
        const QString suffix = QFileInfo(name).suffix().toLower();
        if (!name.isEmpty() && suffix != u"dat" && suffix != u"dot" && suffix != u"gv")
            name += filter.contains(u"DOT") ? QStringLiteral(".dot") : QStringLiteral(".dat");
    }
    return !name.isEmpty() && SaveFile(name);
}

// Does not ask about unsaved changes: the generated graph is an undoable step, and undoing it
// brings the former graph back.
void TaskEditorWindow::generate() {
    GenerateDialog dialog(this);
    if (dialog.exec() != QDialog::Accepted || !dialog.Generated())
        return;
    TEditableGraph graph = TEditableGraph::FromGraph(*dialog.Generated());
    PlaceNodes(graph);
    ReplaceGraph(graph, tr("создание графа «%1»").arg(FamilyText(dialog.Family())));
    // A graph of its own: saving it must not overwrite the file that was open.
    FFileName.clear();
    FTaskName = tr(UntitledTask);
    // Push has already refreshed the window, but with the old file name still in the title.
    Refresh();
}

// Hands the graph over under the task's present name. The receiver may refuse it and gives its
// reason through the pointer; the saved state is not touched either way.
void TaskEditorWindow::useInTaskSet() {
    if (!FUseTask || !CheckValid(tr("Граф не передан в набор задач")))
        return;
    // The set gets the numbers the editor shows.
    RenumberForSaving();
    QString reason;
    if (!FUseTask(MakeTask(TaskName().toStdString(), FGraph.ToGraph()), &reason)) {
        QMessageBox::warning(this, tr(Caption), reason, QMessageBox::Ok);
        return;
    }
    statusBar()->showMessage(tr("Задача «%1» в наборе задач").arg(TaskName()), 5000);
}

void TaskEditorWindow::closeEvent(QCloseEvent* event) {
    // The number still being typed on the canvas is taken first, so that it counts when
    // MayDiscard() looks for changes.
    canvas->CloseEditor(true);
    if (MayDiscard(true))
        event->accept();
    else
        event->ignore();
}
