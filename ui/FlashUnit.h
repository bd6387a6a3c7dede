// The waiting window TFlashForm: a borderless picture that asks the user to wait.
#pragma once

#include <QDialog>

class QLabel;

class TFlashForm : public QDialog {
    Q_OBJECT
  public:
    explicit TFlashForm(QWidget* parent = nullptr);

    QLabel* picture;
};
