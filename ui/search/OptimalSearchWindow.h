// The optimal configuration window OptimalSearchWindow: searches strategies, processor and bus counts for the
// best one.
#pragma once

#include "Sweep.h"
#include "TaskSet.h"

#include <QDialog>
#include <QPointer>
#include <QString>

#include <cstdint>

class QComboBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class BackgroundRun;
class WaitingPicture;

// The criterion number of a combo box text, or -1 when the text is none of the three items.
int CriterionFromText(const QString& Text);

class OptimalSearchWindow : public QDialog {
    Q_OBJECT
  public:
    explicit OptimalSearchWindow(QWidget* parent = nullptr);
    // Stops a search still running and waits until its threads have let go.
    ~OptimalSearchWindow() override;

    // The tasks in use as listed, read again when the search starts; their names show in the window.
    void SetTaskSet(const mvs::TTaskSet& Listed);

    // The criterion number of the chosen item, or of the item whose whole text was typed last.
    uint8_t Criterion() const { return FCriterion; }
    // The most processors the search tries on the task set shown.
    int MaxCPUCount() const { return FMaxCPUCount; }
    // Whether a search runs.
    bool Searching() const;
    // Waits until every search started here, stopped ones too, has let its threads go.
    void WaitForWorkers();

    // Starts the search on other threads and returns; a second start while one runs is ignored. The
    // result, or the message, comes when it ends (searchFinished).
    void search();

  signals:
    // A search has ended and what it found, or its message, is shown; not sent for a stopped search.
    void searchFinished();

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    int BuildInputs();
    void BuildResultGroup(int Top);
    // Resets the result area and the progress range, arms "Найти" as the default button; done on every
    // showing.
    void ResetShowing();
    void criterionChosen(int Index);
    void criterionTyped(const QString& Text);
    void searchEnded(const mvs::TSearchResult& Result, const QString& Failure);
    // Stops the running search; whatever it still sends is dropped.
    void StopSearch();
    void SetSearching(bool Searching);
    void ShowResult(const mvs::TSearchResult& Result);
    void ResetResult();

    mvs::TTaskSet FListedTasks;
    uint8_t FCriterion = mvs::CriterionMinTime;
    int FMaxCPUCount = 0;
    // Where the focus was when the search started, given back when it ends.
    QPointer<QWidget> FFocusBefore;

    QLabel* taskSetLabel;
    QSpinBox* requiredTimeSpinBox;
    QComboBox* criterionComboBox;
    QGroupBox* resultGroup; // "Оптимальная конфигурация"
    // The captions of the five values, in the order of the values below.
    QLabel* resultCaptions[5];
    QLabel* cpusLabel;
    QLabel* busesLabel;
    QLabel* strategyLabel;
    QLabel* timeLabel;
    QLabel* loadLabel; // mean processor load
    QProgressBar* progressBar;
    WaitingPicture* waitingPicture;
    QPushButton* searchButton;
    QPushButton* closeButton;

    BackgroundRun* FBackground;
};
