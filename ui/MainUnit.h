// The main window TMainForm: parameters, loaded tasks and the commands that open the other windows.
#pragma once

#include <QMainWindow>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMediaPlayer;
class QPushButton;
class QSpinBox;
class QVideoSink;
class TDiagForm;
class TDrawForm;
class TOKModelDlg;
class TOptimForm;
class TTimeDiagramForm;

class TMainForm : public QMainWindow {
    Q_OBJECT
  public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // What the other windows are handed.
    const QStringList& TaskList() const { return FTaskList; } // every chosen path, dialog order
    std::vector<std::string> TaskFiles() const;               // the same, for the model
    uint8_t LoadedTaskCount() const { return FLoadedTaskCount; }
    uint8_t SelectedStrategy() const { return FSelectedStrategy; }
    QString TasksText() const;
    QString WorkingModeText() const;
    QString StrategyText() const;
    int CPUCount() const;
    int BusCount() const;
    bool PrioritiesChecked() const;

    TOKModelDlg* OKModelDlg() const { return FOKModelDlg; }
    TTimeDiagramForm* TimeDiagramForm() const { return FTimeDiagramForm; }
    TDrawForm* DrawForm() const { return FDrawForm; }
    TDiagForm* DiagForm() const { return FDiagForm; }
    TOptimForm* OptimForm() const { return FOptimForm; }

    // Replaces the file dialog when set (tests): returns the chosen paths, empty when cancelled.
    std::function<QStringList()> ChooseTaskFiles;

    // Where the file dialog starts: the bundled examples at first, then the folder of the last choice.
    QString OpenDialogFolder() const { return FOpenDialogFolder; }

    QAction* DrawFormAction;
    QAction* TimeDiagramAction;
    QAction* DiagAction;
    QAction* FindAction;

    QSpinBox* CPUSpinEdit;
    QSpinBox* BusSpinEdit;
    QComboBox* StrategyComboBox;
    QLabel* Label4; // "Режим работы :"
    QLabel* Label5; // "Количество задач :"
    QLabel* Label6; // "Задачи :"
    QLabel* WorkingModeLabel;
    QLabel* CountLabel;
    QLabel* TasksLabel;
    QCheckBox* CheckBox1;
    QPushButton* OpenBitBtn;
    QPushButton* ModelButton;
    QWidget* Animate1;
    QLabel* Image1;

  public slots:
    void FormShow();
    void FormActivate();
    void CPUSpinEditChange(int Value);
    void BusSpinEditChange(int Value);
    void StrategyComboBoxChange(const QString& Text);
    void OpenBitBtnClick();
    void ModelButtonClick();
    void DrawFormActionExecute();
    void TimeDiagramActionExecute();
    void DiagActionExecute();
    void FindActionExecute();
    void N_ExitClick();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    // The run after the dialog's "Да": builds CurrentSystem, runs it and shows the time diagram.
    void RunModel();
    void BuildMenuAndToolBar();
    void BuildParameters(QWidget* Client);
    void BuildTasks(QWidget* Client);
    QStringList ShowOpenDialog();
    void ShowStillPicture();
    void ResetTasks();

    QStringList FTaskList;
    uint8_t FLoadedTaskCount = 0;
    uint8_t FSelectedStrategy = 0;
    QString FOpenDialogFolder;
    bool FShown = false;
    QMediaPlayer* Player = nullptr;
    QVideoSink* Video = nullptr;

    TOKModelDlg* FOKModelDlg;
    TTimeDiagramForm* FTimeDiagramForm;
    TDrawForm* FDrawForm;
    TDiagForm* FDiagForm;
    TOptimForm* FOptimForm;
};

// The folder with the bundled example task files beside the program, or empty.
QString ExamplesFolder();
