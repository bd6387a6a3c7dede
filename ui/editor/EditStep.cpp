// The undo step of the task editor: whole graphs, so that every kind of edit is taken back alike.
#include "EditStep.h"

EditStep::EditStep(mvs::TEditableGraph Before, mvs::TEditableGraph After, const QString& Text, TApply Apply)
    : QUndoCommand(Text), FBefore(std::move(Before)), FAfter(std::move(After)), FApply(std::move(Apply)) {}

void EditStep::undo() {
    FApply(FBefore);
}

void EditStep::redo() {
    FApply(FAfter);
}
