// One edit of the task editor as an undo step: the task graph before and after it.
#pragma once

#include "EditableGraph.h"

#include <QUndoCommand>

#include <functional>

class EditStep : public QUndoCommand {
  public:
    // What sets the graph the step goes back or forth to.
    using TApply = std::function<void(const mvs::TEditableGraph& Graph)>;

    EditStep(mvs::TEditableGraph Before, mvs::TEditableGraph After, const QString& Text, TApply Apply);
    void undo() override;
    void redo() override;

  private:
    mvs::TEditableGraph FBefore;
    mvs::TEditableGraph FAfter;
    TApply FApply;
};
