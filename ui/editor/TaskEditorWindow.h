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
class QTableWidget;
class QUndoStack;
class GenerateDialog;
class TaskCanvas;

// The tool bar icon of the editor: a small graph and a pencil.
QIcon TaskEditorIcon();

class TaskEditorWindow : public QMainWindow {
    Q_OBJECT
  public:
    explicit TaskEditorWindow(QWidget* parent = nullptr);
    ~TaskEditorWindow() override;

    const mvs::TEditableGraph& Model() const { return FModel; }
    const mvs::TEditorAnalysis& Analysis() const { return FAnalysis; }
    // The file the graph was read from or saved to; empty for a graph not saved yet.
    QString FileName() const { return FFileName; }
    // The name the graph goes into the task set under: its file's name, else the name it came with.
    QString TaskName() const;
    // Whether saving now would write something other than what was read or saved last.
    bool IsModified() const;
    // Why the last edit was refused; empty once an edit is made.
    QString RefusedReason() const { return FRefusedReason; }
    // The node and the arc picked with the mouse or in a table (0 for none).
    int SelectedNode() const { return FSelectedNode; }
    std::pair<int, int> SelectedArc() const { return FSelectedArc; }

    // Opens Task (asking first about unsaved changes): its file when it has one, else the graph it holds.
    bool OpenTask(const mvs::TTask& Task);
    // Reads a task file or DOT file by its suffix; the message of a failure in a message box.
    bool OpenFile(const QString& Name);
    // Renumbers the nodes in topological order and writes a task file, or DOT by the suffix .dot or .gv.
    bool SaveFile(const QString& Name);

    // Edits, each an undo step; false when refused, with the reason shown beside the graph and in the list.
    bool AddNodeAt(const QPoint& At);
    bool RemoveNode(int Id);
    bool AddArc(int From, int To);
    bool RemoveArc(int From, int To);
    bool SetNodeTime(int Id, long long Time);
    bool SetArcVolume(int From, int To, long long Volume);
    void MoveNode(int Id, const QPoint& From, const QPoint& To);
    // Replaces the whole graph in one step (a new graph, a generated one); Text names the step.
    void ReplaceGraph(const mvs::TEditableGraph& Model, const QString& Text);
    void Select(int Node, std::pair<int, int> Arc = {0, 0});

    // Replace the file dialogs and the question about unsaved changes when set (tests).
    std::function<QString()> ChooseOpenFile;
    std::function<QString()> ChooseSaveFile;
    std::function<QMessageBox::StandardButton()> AskSaveChanges;
    // What puts a task into the main window's set, false and the reason when it cannot (the main window sets
    // it); "Использовать в наборе задач" is enabled once it is set.
    using TUseTask = std::function<bool(const mvs::TTask& Task, QString* Reason)>;
    void SetUseTask(TUseTask Use);

    QUndoStack* undoStack;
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
    QWidget* canvas;
    QTableWidget* nodeTable;
    QTableWidget* arcTable;
    QListWidget* problemList;
    QLabel* nodeCountLabel;
    QLabel* maxTimeLabel;
    QLabel* minTimeLabel;

  public slots:
    void newGraph();
    void openGraph();
    bool save();
    bool saveAs();
    void generate();
    void useInTaskSet();
    void addNode();
    void deleteSelection();
    void layOut();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    friend class TEditorStep;
    friend class TaskCanvas;
    void BuildActions();
    QWidget* BuildSidePanel();
    // Makes Next the graph in one undo step named Text.
    void Push(const mvs::TEditableGraph& Next, const QString& Text);
    // Sets the graph as an undo step left it.
    void SetGraph(const mvs::TEditorGraph& Graph);
    // Shows everything that follows from the graph: checks, times, tables, title, picture.
    void Refresh();
    void FillTables();
    void ShowRefusal(const mvs::TMessage& Reason, std::pair<int, int> Arc = {0, 0});
    // Asks about unsaved changes; false when the user cancels or the save fails.
    bool MayDiscard();
    // Starts afresh on Model as read from Name (empty for none).
    void StartOn(const mvs::TEditableGraph& Model, const QString& Name, const QString& TaskName);
    // Takes Model's nodes to the places the graph picture gives them on the canvas.
    void LayOutModel(mvs::TEditableGraph& Model) const;
    // A message with the graph's problems when there are any.
    bool CheckValid(const QString& What);
    void nodeCellChanged(int Row, int Column);
    void arcCellChanged(int Row, int Column);
    void tableSelectionChanged();

    mvs::TEditableGraph FModel;
    mvs::TEditorAnalysis FAnalysis;
    TaskCanvas* FCanvas = nullptr;
    QString FFileName;
    QString FTaskName;
    std::string FSavedSignature;
    QString FRefusedReason;
    std::pair<int, int> FRefusedArc{0, 0};
    int FSelectedNode = 0;
    std::pair<int, int> FSelectedArc{0, 0};
    bool FFilling = false;
    TUseTask FUseTask;
};
