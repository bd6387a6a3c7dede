// The optimal configuration window TOptimForm: searches strategies, processor and bus counts for the best
// one.
#pragma once

#include "Sweep.h"

#include <QDialog>

#include <cstdint>
#include <string>
#include <vector>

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

    // What the optimal configuration command hands over before showing the window.
    void SetTaskSet(const std::vector<std::string>& FileNames, uint8_t TaskCount);
    void SetTaskText(const QString& Text); // Label1

    uint8_t Criterion() const { return FCriterion; }
    int MaxCPUCount() const { return FMaxCPUCount; }
    bool Searching() const { return FSearching; }

    // Resets the result area and the progress range; done on every showing.
    void FormActivate();
    void ComboBox1Change(const QString& Text);
    // The search; the window stays responsive while it runs, and ignores a second start.
    void Button1Click();

    QLabel* Label1; // task set
    QSpinBox* SpinEdit1;
    QComboBox* ComboBox1;
    QGroupBox* GroupBox4; // "Оптимальная конфигурация"
    QLabel* Captions[5];  // Label2, Label3, Label4, Label5, Label10
    QLabel* Label6;       // processors
    QLabel* Label7;       // buses
    QLabel* Label8;       // solution time
    QLabel* Label9;       // strategy text
    QLabel* Label11;      // mean processor load
    QProgressBar* ProgressBar1;
    QLabel* Image1;
    QPushButton* Button1;
    QPushButton* Button2;

  public slots:
    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ShowResult(const TSearchResult& Result);
    void ResetResult();
    void SetInputsEnabled(bool Enabled);

    std::vector<std::string> FFileNames;
    uint8_t FTaskCount = 0;
    uint8_t FCriterion = CriterionMinTime;
    int FMaxCPUCount = 0;
    bool FSearching = false;
    bool FCloseRequested = false;
};
