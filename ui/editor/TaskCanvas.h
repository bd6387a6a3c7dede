// The canvas of the task editor: the task graph drawn as the graph picture draws it, edited with the mouse.
#pragma once

#include "EditableGraph.h"

#include <QWidget>

#include <utility>

class QAction;
class QLineEdit;
class QPainter;
class TaskEditorWindow;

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

  private:
    int NodeAt(QPoint At) const;
    std::pair<int, int> ArcAt(QPoint At) const;
    // The graph as drawn: the window's, with the node being dragged where the mouse has it.
    mvs::TEditableGraph Shown() const;
    // The in-place editor of a node's time (Arc empty) or an arc's volume.
    void EditNumber(int Node, std::pair<int, int> Arc);
    QPoint Clamped(QPoint At) const;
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
    int FMoving = 0;
    QPoint FMoveStart;
    QPoint FMoveTo;
};
