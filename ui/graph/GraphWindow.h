// The window GraphWindow, which draws the graph of one open task.
#pragma once

#include "PictureExport.h"
#include "TaskSet.h"

#include <QDialog>
#include <QString>

#include <array>
#include <functional>
#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QPainter;
class QPushButton;
class QStatusBar;
class QToolButton;
class BackgroundRun;
class ReadingNote;

class GraphWindow : public QDialog {
    Q_OBJECT
  public:
    explicit GraphWindow(QWidget* parent = nullptr);
    ~GraphWindow() override;

    // Hands over the main window's listed tasks, of which the first Count are open; their files are read
    // when the window is shown or a task is chosen.
    void SetTasks(const mvs::TTaskSet& Listed, int Count);
    // The open tasks, in list order.
    const mvs::TTaskSet& Tasks() const { return FTasks; }
    // The chosen task as last read (analysed while the critical path is shown), or nullptr.
    const mvs::TTask* ShownTask() const { return FShown ? &*FShown : nullptr; }

    // Draws the chosen task on Canvas, a picture of Size already filled black (the picture box's paint).
    void paintPicture(QPainter& Canvas, const QSize& Size);

    // Whether the picture shows the critical path; kept from one showing to the next.
    bool CriticalPathShown() const { return ShowCriticalPath; }

    // Where the picture goes; the save dialog when not set (tests set it).
    std::function<TPictureChoice()> ChoosePictureFile;
    // "Редактировать": the window closes and hands the chosen task to the task editor (the main window sets
    // it; without it the button is hidden).
    std::function<void(const mvs::TTask& Task)> EditTask;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    // The open tasks in the combo box, the first chosen, its picture and, while the critical path is shown,
    // its times.
    void FillTasks();
    // Another task in the combo box: its picture without the critical path, no times.
    void taskChosen();
    // Marks the critical path of the chosen task and shows its two times.
    void drawCriticalPath();
    // Saves the picture as the picture box shows it, as PNG, SVG or PDF.
    void savePicture();
    // Closes the window and opens the chosen task in the task editor.
    void editChosenTask();
    // The index of the first open task named Name, or -1.
    int FindTask(const QString& Name) const;
    // Reads the task named in the combo box again (analysed while the critical path is shown) and keeps it.
    // False when no open task has that name, and when it cannot be read (its message then on its way).
    bool ReloadChosenTask();
    void ShowTimes();
    // A task file that cannot be read: one message with Reason, then the window closes.
    void ReportFileError(const QString& Reason);
    void ShowFileError();
    QWidget* BuildLegend();

    bool ShowCriticalPath = false;
    QComboBox* taskComboBox;
    QToolButton* criticalPathButton;
    QWidget* pictureBox;
    // What the lenient reading changed in the chosen task's file.
    ReadingNote* readingNote;
    // Reads the chosen task's file off the window's thread.
    BackgroundRun* readingService;
    QStatusBar* statusBar;
    // The status bar's panels in order: a caption, the value, a spare one, for the maximal then the minimal
    // time.
    std::array<QLabel*, 6> statusPanels;
    QLabel* maxTimeLabel;
    QLabel* minTimeLabel;
    QPushButton* closeButton;
    // "Сохранить изображение…": the tool button beside the critical path button and the picture's context
    // menu.
    QAction* savePictureAction;
    QToolButton* savePictureButton;
    QToolButton* editButton;

    mvs::TTaskSet FTasks;
    std::optional<mvs::TTask> FShown;
    bool FFileErrorPending = false;
    QString FFileErrorReason;
};
