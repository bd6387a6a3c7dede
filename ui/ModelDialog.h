// The run confirmation dialog TOKModelDlg and the task priorities it accepts.
#pragma once

#include "DecisionSystem.h"

#include <QDialog>
#include <QStringList>

class QFrame;
class QLabel;
class QPushButton;
class QSpinBox;

// Entry p is the task slot (the priority) of the task at list position p. Zero until the first run.
extern TTaskPriorities TaskPriorities;

// Sets TaskPriorities[1..8] to 1..8.
void ResetTaskPriorities();

// Position of a window of size Size centred over one at Pos of size OwnerSize; the half is rounded to even.
int CentredPosition(int OwnerPos, int OwnerSize, int Size);

class TOKModelDlg : public QDialog {
    Q_OBJECT
  public:
    explicit TOKModelDlg(QWidget* parent = nullptr);

    // Layout widths: the narrow dialog, and the wide one with the priority column.
    static constexpr int NarrowWidth = 368;
    static constexpr int NarrowBevelWidth = 344;
    static constexpr int WideWidth = 450;
    static constexpr int WideBevelWidth = 426;

    // What the run command hands over before showing the dialog.
    struct TRunSettings {
        int CPUCount = 1;
        int BusCount = 1;
        QString StrategyText;
        QString TasksText;
        QString WorkingModeText;
        bool PrioritiesChecked = false;
        int TaskCount = 0;
        QStringList TaskFiles; // full paths, list order
    };

    // Width, frame, position over Owner and value labels, as the run command prepares them.
    void Prepare(const TRunSettings& Settings, const QRect& OwnerFrame);

    QLabel* Label1;
    QLabel* CPULabel;
    QLabel* BusLabel;
    QLabel* Label6;
    QLabel* WorkingModeLabel;
    QLabel* StrategyLabel;
    QLabel* Label16;
    QLabel* NameLabels[MaxTasks + 1]{};  // Label8..Label15 at 1..8
    QSpinBox* SpinEdits[MaxTasks + 1]{}; // SpinEdit1..SpinEdit8 at 1..8
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QFrame* Bevel1;

  public slots:
    void FormActivate();
    void OKBtnClick();
    void CancelBtnClick();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    TRunSettings Settings;
};
