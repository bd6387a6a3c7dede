// The step-through of a run in the time diagram window: a tick cursor over the diagram, the events of that
// tick in sentences, the state of every device and node then, and the node selected by a click on its box.
#pragma once

#include "DecisionSystem.h"
#include "RunTrace.h"
#include "TimeDiagramPainter.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QListWidget;
class QPushButton;
class QSlider;
class QSpinBox;
class QTimer;
class QToolButton;

class StepPanel : public QWidget {
    Q_OBJECT
  public:
    // Diagram is the paint box the cursor is drawn over and whose boxes are clicked; Options gives the
    // diagram's scale and rows as the window shows them.
    StepPanel(QWidget* Diagram, std::function<mvs::TDiagramOptions()> Options, QWidget* Parent = nullptr);
    ~StepPanel() override;

    // The run stepped through; nullptr, or a run without its decision log, leaves the panel empty.
    void SetRun(const mvs::TDecisionSystem* System);
    // The tick the cursor stands at.
    int Tick() const;
    // Whether the cursor is drawn: while the panel is shown.
    bool CursorShown() const;
    // Draws the cursor line and the selected node's frame where they reach into Exposed.
    void PaintOver(QPainter& Canvas, const QRect& Exposed) const;
    // The diagram point (paint box coordinates) as a node's box: the node, or nothing.
    std::optional<mvs::TNodeRef> NodeAt(const QPoint& Point) const;
    // Selects a node: the cursor moves to its start and its details are shown.
    void SelectNode(mvs::TNodeRef Node);
    // A widget over the diagram's edge that draws it again (the fixed captions): repainted with the diagram
    // where the cursor and the frame come and go, so that no stale line stays on it.
    void SetCover(QWidget* Cover) { this->Cover = Cover; }

    // Where the log's CSV goes; the save dialog when not set (tests set it).
    std::function<QString()> ChooseLogFile;

  signals:
    // A box of the diagram was clicked and its node selected.
    void NodeClicked();

  protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    void hideEvent(QHideEvent* Event) override;

  private:
    void setTick(int Tick);
    void previousEvent();
    void nextEvent();
    void togglePlay();
    void saveLog();
    void ShowTick();
    void ShowNode();
    // The diagram's strip of the cursor at Tick, and the selected node's frame.
    QRect CursorRect(int Tick) const;
    QRect NodeRect() const;
    void UpdateDiagram(const QRect& Area) const;
    void StopPlaying();

    QSpinBox* tickSpinBox;
    QSlider* tickSlider;
    QLabel* lastTickLabel;
    QToolButton* previousEventButton;
    QToolButton* nextEventButton;
    QToolButton* playButton;
    QLabel* eventCountLabel;
    QListWidget* eventList;
    QListWidget* stateList;
    QListWidget* nodeList;
    QPushButton* saveLogButton;
    QAction* saveLogAction;
    QTimer* playTimer;

    QWidget* Diagram;
    QPointer<QWidget> Cover;
    std::function<mvs::TDiagramOptions()> Options;
    const mvs::TDecisionSystem* System = nullptr;
    std::unique_ptr<mvs::TRunTrace> Trace;
    int ShownTick = 0;
    std::optional<mvs::TNodeRef> Selected;
};
