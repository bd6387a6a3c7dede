// Placeholder of the window TDiagForm; its own change fills it in.
#pragma once

#include <QDialog>

class TDiagForm : public QDialog {
    Q_OBJECT
public:
    explicit TDiagForm(QWidget* parent = nullptr);
};
