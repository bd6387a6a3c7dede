// The window CoursePackWindow "Задания для группы": a course pack for a class list, written on the background
// service with its progress, as mvs-cli exercise writes it.
#pragma once

#include "CoursePackWriter.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class BackgroundRun;

class CoursePackWindow : public QDialog {
    Q_OBJECT
  public:
    explicit CoursePackWindow(QWidget* parent = nullptr);
    // Stops a pack still being written (a new folder is then not made) and waits for its thread.
    ~CoursePackWindow() override;

    // The request the controls make.
    mvs::TPackRequest Request() const;
    bool Writing() const;
    // Starts writing the pack on another thread and returns; packFinished follows unless it is cancelled.
    void makePack();
    // Stops the pack being written: a new folder is not made.
    void cancelPack();

  signals:
    // The pack is written, or its failure shown.
    void packFinished();

  private:
    void familyChosen();
    void chooseClassFile();
    void chooseFolder();
    void packEnded(const mvs::TPackResult& Result, const QString& Failure);
    void SetWriting(bool Writing);

    QLineEdit* classFileEdit;
    QPushButton* classFileButton;
    QSpinBox* seedSpinBox;
    QComboBox* familyComboBox;
    QSpinBox* nodesFromSpinBox;
    QSpinBox* nodesToSpinBox;
    QSpinBox* cpusFromSpinBox;
    QSpinBox* cpusToSpinBox;
    QSpinBox* busesFromSpinBox;
    QSpinBox* busesToSpinBox;
    QLineEdit* folderEdit;
    QPushButton* folderButton;
    QCheckBox* forceCheckBox;
    QProgressBar* progressBar;
    QLabel* resultLabel;
    QPushButton* makeButton;
    QPushButton* cancelButton;
    QPushButton* closeButton;
    BackgroundRun* FBackground;
};
