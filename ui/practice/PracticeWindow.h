// The practice window PracticeWindow: on the main window's tasks and configuration the student predicts the
// strategy's choices of the main pass, or takes the nodes by hand, decision by decision.
#pragma once

#include "ChosenRun.h"
#include "DecisionSystem.h"
#include "RunConfiguration.h"
#include "TaskSet.h"

#include <QDialog>
#include <QIcon>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTableView;
class TableModel;

// The practice window's icon, on its window and the main window's action.
QIcon PracticeIcon();

class PracticeWindow : public QDialog {
    Q_OBJECT
  public:
    // Predict: the student names the node the strategy takes, the run goes on with the strategy's choice.
    // Schedule: the student takes any ready node and the run goes on with it.
    enum class TMode { Predict, Schedule };

    explicit PracticeWindow(QWidget* parent = nullptr);
    ~PracticeWindow() override;

    // The tasks in use and the configuration of the main window; a new session starts on them.
    void SetTaskSet(const mvs::TTaskSet& Tasks, const TRunConfiguration& Configuration);

    TMode Mode() const;
    // The decisions answered so far, and (predict) those answered right first time.
    int Answered() const { return static_cast<int>(FChoices.size()); }
    int RightFirstTime() const { return FRight; }
    // The run as the choices so far leave it: stopped at the decision asked, or ended; nullptr without one.
    const mvs::TDecisionSystem* System() const;
    // The decision asked now; none when the run ended or could not be made.
    const std::optional<mvs::TDecisionPoint>& Decision() const { return FDecision; }
    // Every node ran.
    bool Finished() const { return FFinished; }

  private:
    QGroupBox* BuildTaskGroup();
    QGroupBox* BuildDecisionGroup();
    QWidget* BuildDiagram();
    // A new session on the mode and the setting chosen: the choices forgotten, the run from its start.
    void restart();
    // The candidate of the current row taken: the student's, or in predict mode the strategy's after the
    // student's answer.
    void take();
    // The last choice taken back (schedule mode).
    void undo();
    // Runs the choices and shows where the run stopped.
    void Advance();
    void ShowDecision();
    void ShowEnd();
    void ShowScore();
    void ShowHistory();
    // The strategies' ordinary runs on the same configuration and the bounds of the task set.
    void ShowResults();
    // The take of answered decision Number (from 0) in the decision log's words.
    QString TakeSentence(size_t Number) const;
    QString NodeName(const mvs::TDecisionCandidate& Candidate) const;
    // The diagram of the run so far: every device's time line to the decision's tick.
    void paintDiagram(QPainter& Canvas, const QRect& Exposed);
    void ResizeDiagram();

    QLabel* cpuCountLabel;
    QLabel* busCountLabel;
    QLabel* strategyLabel;
    QLabel* tasksLabel;
    QRadioButton* predictRadioButton;
    QRadioButton* scheduleRadioButton;
    QCheckBox* askSingleCheckBox;
    QLabel* passNoteLabel;
    QLabel* tickLabel;
    QLabel* processorLabel;
    QLabel* questionLabel;
    TableModel* candidateModel;
    QTableView* candidateTable;
    QPushButton* takeButton;
    QPushButton* undoButton;
    QPushButton* restartButton;
    QLabel* answerLabel;
    QLabel* scoreCaption;
    QLabel* scoreLabel;
    QLabel* totalTimeLabel;
    TableModel* resultModel;
    QTableView* resultTable;
    QListWidget* historyList;
    QScrollArea* diagramScrollArea;
    QWidget* diagramPaintBox;

    mvs::TTaskSet FTasks;
    TRunConfiguration FConfiguration;
    std::unique_ptr<mvs::TChosenRun> FRun;
    std::vector<mvs::TChoice> FChoices;
    // The answered decisions as the history lists them.
    QStringList FAnswers;
    std::optional<mvs::TDecisionPoint> FDecision;
    bool FFinished = false;
    int FRight = 0;
    // Why the run cannot be made (a run past the clock limit, a task that cannot be analysed).
    QString FFailure;
    // Why the tasks could not be read.
    QString FReadFailure;
};
