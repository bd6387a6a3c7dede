// The main window MainWindow: parameters, loaded tasks and the commands that open the other windows.
#pragma once

#include "DecisionSystem.h"
#include "Language.h"
#include "RunConfiguration.h"
#include "RunTables.h"
#include "TaskSet.h"

#include <QMainWindow>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMediaPlayer;
class QPushButton;
class QSpinBox;
class QVideoSink;
class BackgroundRun;
class ReadingNote;
class ComparisonWindow;
class SummaryWindow;
class GraphWindow;
class RunDialog;
class OptimalSearchWindow;
class PracticeWindow;
class TaskEditorWindow;
class TimeDiagramWindow;

class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // What the other windows are handed.
    const mvs::TTaskSet& ListedTasks() const { return FListedTasks; } // every chosen file, dialog order
    uint8_t LoadedTaskCount() const { return FLoadedTaskCount; }
    uint8_t SelectedStrategy() const { return FSelectedStrategy; }
    // The processors, buses and strategy set, with the priorities the run dialog last accepted.
    TRunConfiguration Configuration() const;
    // The priorities the run dialog last accepted.
    const mvs::TTaskPriorities& Priorities() const { return FPriorities; }
    // The last finished run and its tables; null when there is none to show.
    const mvs::TDecisionSystem* LastRun() const { return FLastRun.get(); }
    const mvs::TRunTables& LastRunTables() const { return FLastRunTables; }

    // The windows this one opens.
    RunDialog* runDialog() const { return FRunDialog; }
    TimeDiagramWindow* timeDiagramWindow() const { return FTimeDiagramWindow; }
    GraphWindow* graphWindow() const { return FGraphWindow; }
    SummaryWindow* summaryWindow() const { return FSummaryWindow; }
    OptimalSearchWindow* searchWindow() const { return FOptimalSearchWindow; }
    ComparisonWindow* comparisonWindow() const { return FComparisonWindow; }
    TaskEditorWindow* editorWindow() const { return FTaskEditorWindow; }
    PracticeWindow* practiceWindow() const { return FPracticeWindow; }

    // Puts a graph made in the task editor among the tasks in use: in place of the task of its name, else
    // after the others; false and the reason when the set is full.
    bool UseEditedTask(const mvs::TTask& Task, QString* Reason);

    // Replaces the file dialog when set (tests): returns the chosen paths, empty when cancelled.
    std::function<QStringList()> ChooseTaskFiles;

    // Where the file dialog starts: the bundled examples at first, then the folder of the last choice.
    QString OpenDialogFolder() const { return FOpenDialogFolder; }

    // What a main window built again in another language takes over: the tasks in use, the processors,
    // buses, strategy and priorities, and whether "Приоритеты" is ticked.
    struct TChoices {
        mvs::TTaskSet Tasks;
        TRunConfiguration Configuration;
        bool AskPriorities = false;
    };
    TChoices Choices() const;
    // Takes them over; with no tasks, the configuration alone.
    void TakeChoices(const TChoices& Kept);

  public slots:
    // Shows Listed as the opened tasks, as if they had been opened (the windows built again in another
    // language keep them); an empty set changes nothing.
    void ShowTasks(const mvs::TTaskSet& Listed);
    // The first LoadedTaskCount listed tasks: the ones in use.
    mvs::TTaskSet TasksInUse() const;
    // "Общая диаграмма" and "Выбор оптимальных параметров" on the tasks in use.
    void showSummaryDiagram();
    void showOptimalSearch();

  signals:
    // The language picked in the "Язык / Language" menu, other than the one the windows speak.
    void languageChosen(mvs::TLanguage Language);

  protected:
    // The first showing starts the clip and sets the bus range and the strategy.
    void showEvent(QShowEvent* event) override;
    // The editor's unsaved changes are asked about first; a cancel there keeps the program open.
    void closeEvent(QCloseEvent* event) override;

  private:
    void StartClip();
    void cpuCountChanged(int Value);
    // The strategy of the chosen item.
    void strategyChosen(int Index);
    // A text the user typed: the strategy whose item text it is, or none.
    void strategyTyped(const QString& Text);
    void openTasks();
    void startRun();
    void showGraph();
    void showTimeDiagram();
    void showComparison();
    // "Практикум" on the tasks in use and the configuration set.
    void showPractice();
    // The task editor, on a new graph the first time.
    void showTaskEditor();
    // The task editor on Task (the graph window's "Редактировать").
    void editTask(const mvs::TTask& Task);
    // The run after the dialog's "Да": reloads the tasks in use, runs them and shows the time diagram.
    void RunModel();
    // Forgets the last run; the time diagram has nothing to show until the next one.
    void DiscardLastRun();
    void BuildMenuAndToolBar();
    void BuildParameters(QWidget* Client);
    void BuildTasks(QWidget* Client);
    QStringList ShowOpenDialog();
    void ShowStillPicture();
    void ResetTasks();
    // Shows the listed tasks (at least one) as the tasks in use and enables what needs them.
    void ShowTaskSet();

    QAction* graphWindowAction;
    QAction* timeDiagramAction;
    QAction* diagAction;
    QAction* findAction;
    QAction* compareAction;
    QAction* taskEditorAction;
    QAction* practiceAction;

    QSpinBox* cpuSpinBox;
    QSpinBox* busSpinBox;
    QComboBox* strategyComboBox;
    QLabel* workingModeCaption;
    QLabel* countCaption;
    QLabel* tasksCaption;
    QLabel* workingModeLabel;
    QLabel* countLabel;
    QLabel* tasksLabel;
    // What the lenient reading changed in the files just opened.
    ReadingNote* readingNote;
    // Reads the files just opened for the note, off the window's thread.
    BackgroundRun* readingService;
    QCheckBox* prioritiesCheckBox;
    QPushButton* openButton;
    QPushButton* modelButton;
    // The clip of processors on their buses, and the still picture in its place where it cannot play.
    QWidget* animation;
    QLabel* stillPicture;

    mvs::TTaskSet FListedTasks;
    uint8_t FLoadedTaskCount = 0;
    uint8_t FSelectedStrategy = 0;
    mvs::TTaskPriorities FPriorities = mvs::DefaultTaskPriorities();
    std::unique_ptr<mvs::TDecisionSystem> FLastRun;
    mvs::TRunTables FLastRunTables;
    QString FOpenDialogFolder;
    bool FShown = false;
    QMediaPlayer* Player = nullptr;
    QVideoSink* Video = nullptr;

    RunDialog* FRunDialog;
    TimeDiagramWindow* FTimeDiagramWindow;
    GraphWindow* FGraphWindow;
    SummaryWindow* FSummaryWindow;
    OptimalSearchWindow* FOptimalSearchWindow;
    ComparisonWindow* FComparisonWindow;
    TaskEditorWindow* FTaskEditorWindow;
    PracticeWindow* FPracticeWindow;
};

// The folder with the bundled example task files beside the program, or empty.
QString ExamplesFolder();
