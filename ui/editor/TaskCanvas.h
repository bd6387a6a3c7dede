// The canvas of the task editor: the task graph drawn as the graph picture draws it, edited with the mouse.
#pragma once

#include "EditableGraph.h"

#include <QRegularExpression>
#include <QWidget>

#include <utility>

class QAction;
class QLineEdit;
class QPainter;
class TaskEditorWindow;

// What the editors of a time or a volume take: digits, enough of them that a number out of range is refused
// whole rather than cut.
inline QRegularExpression NumberPattern() {
    return QRegularExpression(QStringLiteral("[0-9]{1,9}"));
}

class TaskCanvas : public QWidget {
  public:
    // Shows Window's graph and makes its edits through Window, as the tables do.
    TaskCanvas(TaskEditorWindow* Window, QWidget* Parent);

    // The action the menu of the empty canvas offers beside adding a node.
    void SetLayOutAction(QAction* Action) { FLayOutAction = Action; }
    // Where a node added from the menu goes: the first place of a grid that no node stands near.
    QPoint FreePlace() const;
    // The size the nodes are laid out on: the canvas's, at least its smallest.
    QSize LayOutSize() const;
    // Commits or drops what the in-place editor holds, once.
    void CloseEditor(bool Commit);

  protected:
    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void contextMenuEvent(QContextMenuEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    // Tab picks the next node while an arc is made from the keyboard, rather than leaving the canvas.
    bool focusNextPrevChild(bool Next) override;
    // Escape drops what the in-place editor holds, Return takes it and closes the editor.
    bool eventFilter(QObject* Watched, QEvent* Event) override;

  private:
    int NodeAt(QPoint At) const;
    std::pair<int, int> ArcAt(QPoint At) const;
    // The graph as drawn: the window's, with the node being dragged where the mouse has it.
    mvs::TEditableGraph Shown() const;
    // The in-place editor of a node's time (Arc empty) or an arc's volume.
    void EditNumber(int Node, std::pair<int, int> Arc);
    QPoint Clamped(QPoint At) const;
    // The node nearest the picked one in the direction of an arrow key; the first node when none is
    // picked, 0 when there is none that way.
    int NodeToward(int Key) const;
    // Picks the node Step numbers on from the picked one, round the graph.
    void PickByNumber(int Step);
    // The arc just refused, crossed out, with its reason beside it.
    void DrawRefusal(QPainter& Canvas, const mvs::TEditableGraph& Graph);

    TaskEditorWindow* FWindow;
    QAction* FLayOutAction = nullptr;
    QLineEdit* FEditor = nullptr;
    int FEditNode = 0;
    std::pair<int, int> FEditArc{0, 0};
    QPoint FPress;
    QPoint FMouse;
    bool FDragging = false;
    int FArcFrom = 0;
    // Whether the drag of an arc has left its start node: a jiggle on the node makes no arc.
    bool FLeftStart = false;
    // The start of an arc made from the keyboard, 0 while none is.
    int FKeyArcFrom = 0;
    int FMoving = 0;
    QPoint FMoveStart;
    QPoint FMoveTo;
};
