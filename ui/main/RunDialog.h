// The run confirmation dialog RunDialog and the task priorities it accepts.
#pragma once

#include "DecisionSystem.h"
#include "RunConfiguration.h"
#include "TaskSet.h"

#include <QDialog>
#include <QStringList>

class QFrame;
class QLabel;
class QPushButton;
class QSpinBox;

// Position of a window of size Size centred over one at Pos of size OwnerSize; the half is rounded to even.
int CentredPosition(int OwnerPos, int OwnerSize, int Size);

class RunDialog : public QDialog {
    Q_OBJECT
  public:
    explicit RunDialog(QWidget* parent = nullptr);

    // Layout widths: the narrow dialog, and the wide one with the priority column.
    static constexpr int NarrowWidth = 368;
    static constexpr int NarrowBevelWidth = 344;
    static constexpr int WideWidth = 450;
    static constexpr int WideBevelWidth = 426;

    // Width, frame and position over Owner, and the coming run in words: Tasks (the ones in use, list
    // order) with Configuration; the priority column when PrioritiesShown.
    void Prepare(const mvs::TTaskSet& Tasks, const TRunConfiguration& Configuration, bool PrioritiesShown,
                 const QRect& OwnerFrame);

    // The priorities of the last accepted showing: entry p is the task slot of the task at list position p.
    // The defaults 1..8 until then and past the task count.
    const mvs::TTaskPriorities& Priorities() const { return FPriorities; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    // The priority column as the task count and the check want it, and the focus on "Да".
    void ShowPriorities();
    // Accepts unless two tasks have the same priority.
    void confirm();

    QLabel* questionLabel;
    QLabel* cpuLabel;
    QLabel* busLabel;
    QLabel* tasksLabel;
    QLabel* workingModeLabel;
    QLabel* strategyLabel;
    QLabel* prioritiesCaption;
    // Row k (1..8) of the priority column: the task name and its priority.
    QLabel* nameLabels[mvs::MaxTasks + 1]{};
    QSpinBox* prioritySpinBoxes[mvs::MaxTasks + 1]{};
    QPushButton* okButton;
    QPushButton* cancelButton;
    QFrame* bevel;

    QStringList FTaskNames; // list order
    bool FPrioritiesShown = false;
    mvs::TTaskPriorities FPriorities = mvs::DefaultTaskPriorities();
};
