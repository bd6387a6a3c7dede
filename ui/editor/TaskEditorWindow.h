// The window "Редактор задачи": a task graph drawn and edited with the mouse, in tables and from the
// generator, checked as it is edited, saved as a task file or DOT and handed to the main window's task set.
#pragma once

#include "EditableGraph.h"
#include "TaskSet.h"

#include <QMainWindow>
#include <QMessageBox>

#include <functional>

class QAction;
class QLabel;
class QListWidget;
class QTableView;
class QUndoStack;
class BackgroundRun;
class ReadingNote;
struct TFileRemarks;
class ArcTableModel;
class NodeTableModel;
class TaskCanvas;

// The tool bar icon of the editor: a small graph and a pencil.
QIcon TaskEditorIcon();

class TaskEditorWindow : public QMainWindow {
    Q_OBJECT
  public:
    explicit TaskEditorWindow(QWidget* parent = nullptr);
    ~TaskEditorWindow() override;

    // The task graph as it stands.
    const mvs::TEditableGraph& Graph() const { return FGraph; }
    // Its checks and critical path, as the canvas and the tables show them.
    const mvs::TEditorAnalysis& Analysis() const { return FAnalysis; }
    // The file the graph was read from or saved to; empty for a graph not saved yet.
    QString FileName() const { return FFileName; }
    // Whether saving now would write something other than what was read or saved last.
    bool IsModified() const;
    // Why the last edit was refused; empty once an edit is made.
    QString RefusedReason() const { return FRefusedReason; }
    // The arc the last refusal was about, crossed out on the canvas; (0, 0) for none.
    std::pair<int, int> RefusedArc() const { return FRefusedArc; }
    // The node picked with the mouse or in a table (0 for none).
    int SelectedNode() const { return FSelectedNode; }
    // The arc picked with the mouse or in a table ((0, 0) for none).
    std::pair<int, int> SelectedArc() const { return FSelectedArc; }

    // Opens Task (asking first about unsaved changes): its file when it has one, else the graph it holds.
    bool OpenTask(const mvs::TTask& Task);
    // Reads a task file or DOT file by its suffix; the message of a failure in a message box.
    bool OpenFile(const QString& Name);
    // Renumbers the nodes in topological order and writes a task file, or DOT by the suffix .dot or .gv.
    bool SaveFile(const QString& Name);

    // Adds a node at At: each edit one undo step, or false with the reason beside the graph and in the list.
    bool AddNodeAt(const QPoint& At);
    // Removes a node with its arcs.
    bool RemoveNode(int Id);
    // Adds an arc From → To.
    bool AddArc(int From, int To);
    // Removes an arc.
    bool RemoveArc(int From, int To);
    // Sets a node's time, as the canvas and the node table do.
    bool SetNodeTime(int Id, long long Time);
    // Sets an arc's volume, as the canvas and the arc table do.
    bool SetArcVolume(int From, int To, long long Volume);
    // Puts a node at To on the canvas (no change of the file, but an undo step).
    void MoveNode(int Id, const QPoint& To);
    // Picks a node or an arc, on the canvas and in the tables.
    void Select(int Node, std::pair<int, int> Arc = {0, 0});

    // Where the save dialog starts: the graph's file, else its name in the folder of the file last read or
    // saved, else in the user's home (never the folder the program was started in).
    QString SaveDialogStart() const;

    // Replaces the dialog choosing a file to open, when set (tests).
    std::function<QString()> ChooseOpenFile;
    // Replaces the dialog choosing a file to save to, when set (tests).
    std::function<QString()> ChooseSaveFile;
    // Replaces the question about unsaved changes, when set (tests).
    std::function<QMessageBox::StandardButton()> AskSaveChanges;
    // What puts a task into the main window's set: false and the reason when it cannot.
    using TUseTask = std::function<bool(const mvs::TTask& Task, QString* Reason)>;
    // Set by the main window; "Использовать в наборе задач" is enabled once it is set.
    void SetUseTask(TUseTask Use);

  public slots:
    // Saves to the file the graph came from, else as saveAs does.
    bool save();
    // Asks for a file and saves there.
    bool saveAs();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildActions();
    QWidget* BuildSidePanel();
    void newGraph();
    void openGraph();
    void generate();
    void useInTaskSet();
    void addNode();
    void deleteSelection();
    void layOut();
    // The name the graph goes into the task set under: its file's name, else the name it came with.
    QString TaskName() const;
    // Makes Next the graph in one undo step named Text.
    void Push(const mvs::TEditableGraph& Next, const QString& Text);
    // Replaces the whole graph in one step (a new graph, a generated one) with nothing picked.
    void ReplaceGraph(const mvs::TEditableGraph& Graph, const QString& Text);
    // Sets the graph as an undo step left it.
    void SetGraph(const mvs::TEditableGraph& Graph);
    // Shows everything that follows from the graph: checks, times, tables, title, picture.
    void Refresh();
    void ShowRefusal(const mvs::TMessage& Reason, std::pair<int, int> Arc = {0, 0});
    // Asks about unsaved changes; false when the user cancels or the save fails. With Drop, the changes a
    // user chose not to save are dropped: the window shows again what was read or saved last.
    bool MayDiscard(bool Drop = false);
    // Shows the remarks of the file being opened (none: hides the note) before its nodes are placed.
    void ShowReadingRemarks(const TFileRemarks& Remarks);
    // Starts afresh on Graph as read from Name (empty for none).
    void StartOn(const mvs::TEditableGraph& Graph, const QString& Name, const QString& TaskName);
    // Takes the nodes to the places the graph picture gives them on the canvas.
    void PlaceNodes(mvs::TEditableGraph& Graph) const;
    // A message with the graph's problems when there are any.
    bool CheckValid(const QString& What);
    // Renumbers the nodes in topological order, in a step of its own, when they are not.
    void RenumberForSaving();
    // A row picked in a table picks its node or arc.
    void nodeRowPicked();
    void arcRowPicked();

    mvs::TEditableGraph FGraph;
    mvs::TEditorAnalysis FAnalysis;
    QString FFileName;
    QString FTaskName;
    // What was read or saved last, and its file (empty for none), to go back to when changes are dropped.
    mvs::TEditableGraph FSavedGraph;
    QString FSavedFileName;
    std::string FSavedSignature;
    QString FRefusedReason;
    std::pair<int, int> FRefusedArc{0, 0};
    int FSelectedNode = 0;
    std::pair<int, int> FSelectedArc{0, 0};
    TUseTask FUseTask;
    NodeTableModel* FNodeModel = nullptr;
    ArcTableModel* FArcModel = nullptr;

    // The widgets, each named as its object is.
    QUndoStack* undoStack;
    // What the lenient reading changed in the file just opened.
    ReadingNote* readingNote;
    // Reads the files opened off the window's thread.
    BackgroundRun* readingService;
    QAction* newAction;
    QAction* openAction;
    QAction* saveAction;
    QAction* saveAsAction;
    QAction* generateAction;
    QAction* useAction;
    QAction* closeAction;
    QAction* undoAction;
    QAction* redoAction;
    QAction* addNodeAction;
    QAction* deleteAction;
    QAction* layOutAction;
    TaskCanvas* canvas;
    QTableView* nodeTable;
    QTableView* arcTable;
    QListWidget* problemList;
    QLabel* nodeCountLabel;
    QLabel* maxTimeLabel;
    QLabel* minTimeLabel;
};
