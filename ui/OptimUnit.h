// The optimal configuration window TOptimForm: searches strategies, processor and bus counts for the best
// one.
#pragma once

#include "Sweep.h"
#include "TaskSet.h"

#include <QDialog>

#include <cstdint>

class QComboBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;

// The criterion number of a combo box text, or -1 when the text is none of the three items.
int CriterionFromText(const QString& Text);

class TOptimForm : public QDialog {
    Q_OBJECT
  public:
    explicit TOptimForm(QWidget* parent = nullptr);
    ~TOptimForm() override;

    // What the optimal configuration command hands over before showing the window: the tasks in use as
    // listed (read again when the search starts) and their names.
    void SetTaskSet(const mvs::TTaskSet& Listed);
    void SetTaskText(const QString& Text);

    // The criterion number of the chosen item, or of the item whose whole text was typed last.
    uint8_t Criterion() const { return FCriterion; }
    int MaxCPUCount() const { return FMaxCPUCount; }
    bool Searching() const { return FSearching; }

    // Resets the result area and the progress range; done on every showing.
    void FormActivate();
    void criterionChosen(int Index);
    void criterionTyped(const QString& Text);
    // The search; the window stays responsive while it runs, and ignores a second start.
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
    QLabel* waitingPicture;
    QPushButton* searchButton;
    QPushButton* closeButton;

  public slots:
    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ShowResult(const mvs::TSearchResult& Result);
    void ResetResult();
    void SetInputsEnabled(bool Enabled);

    mvs::TTaskSet FListedTasks;
    uint8_t FCriterion = mvs::CriterionMinTime;
    int FMaxCPUCount = 0;
    bool FSearching = false;
    bool FCloseRequested = false;
};
