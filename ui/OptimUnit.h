// Placeholder of the window TOptimForm; its own change fills it in.
#pragma once

#include <QDialog>

class TOptimForm : public QDialog {
    Q_OBJECT
public:
    explicit TOptimForm(QWidget* parent = nullptr);
};
