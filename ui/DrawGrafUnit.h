// Placeholder of the window TDrawForm; its own change fills it in.
#pragma once

#include <QDialog>

class TDrawForm : public QDialog {
    Q_OBJECT
public:
    explicit TDrawForm(QWidget* parent = nullptr);
};
