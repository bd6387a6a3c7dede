// Placeholder of the window TFlashForm; its own change fills it in.
#pragma once

#include <QDialog>

class TFlashForm : public QDialog {
    Q_OBJECT
public:
    explicit TFlashForm(QWidget* parent = nullptr);
};
