// The optimal configuration window OptimalSearchWindow: searches strategies, processor and bus counts for the
// best one.
#pragma once

#include "Sweep.h"
#include "TaskSet.h"

#include <QDialog>
#include <QFutureWatcher>
#include <QPointer>
#include <QString>
#include <QThreadPool>

#include <cstdint>
#include <memory>
#include <stop_token>

class QComboBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class ProgressShown;
class WaitingPicture;

// The criterion number of a combo box text, or -1 when the text is none of the three items.
int CriterionFromText(const QString& Text);

class OptimalSearchWindow : public QDialog {
    Q_OBJECT
  public:
    explicit OptimalSearchWindow(QWidget* parent = nullptr);
    // Stops a search still running and waits until its threads have let go.
    ~OptimalSearchWindow() override;

    // What the optimal configuration command hands over before showing the window: the tasks in use as
    // listed (read again when the search starts) and their names.
    void SetTaskSet(const mvs::TTaskSet& Listed);
    void SetTaskText(const QString& Text);

    // The criterion number of the chosen item, or of the item whose whole text was typed last.
    uint8_t Criterion() const { return FCriterion; }
    int MaxCPUCount() const { return FMaxCPUCount; }
    bool Searching() const { return FSearching; }
    // Waits until every search started here, stopped ones too, has let its threads go.
    void WaitForWorkers() { FWorkers.waitForDone(); }

    // Resets the result area and the progress range, arms "Найти" as the default button; done on every
    // showing.
    void prepareShowing();
    void criterionChosen(int Index);
    void criterionTyped(const QString& Text);
    // Starts the search on other threads and returns; a second start while one runs is ignored. The
    // result, or the message, comes when it ends (searchFinished).
    void search();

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

  signals:
    // From the search's threads: processor counts done so far in the search numbered Search.
    void searchProgressed(int Search, int StepsDone);
    // A search has ended and what it found, or its message, is shown; not sent for a stopped search.
    void searchFinished();

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    int BuildInputs();
    void BuildResultGroup(int Top);
    // What a search hands back to the window's thread.
    struct TOutcome {
        mvs::TSearchResult Result;
        QString Failure;
    };

    void progressed(int Search, int StepsDone);
    void searchEnded(int Search, const TOutcome& Outcome);
    // Stops the running search; whatever it still sends is dropped.
    void StopSearch();
    void SetSearching(bool Searching);
    void ShowResult(const mvs::TSearchResult& Result);
    void ResetResult();

    mvs::TTaskSet FListedTasks;
    uint8_t FCriterion = mvs::CriterionMinTime;
    int FMaxCPUCount = 0;
    bool FSearching = false;
    // The number of the search whose signals are taken; a stopped one keeps its old number.
    int FSearch = 0;
    std::stop_source FStop;
    // Where the focus was when the search started, given back when it ends.
    QPointer<QWidget> FFocusBefore;
    // The searches' own threads: a stopped search still finishing beside a new one, all waited for at the
    // end.
    QThreadPool FWorkers;
    std::unique_ptr<ProgressShown> FProgressShown;
};
