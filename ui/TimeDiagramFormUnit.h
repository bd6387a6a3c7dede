// Placeholder of the window TTimeDiagramForm; its own change fills it in.
#pragma once

#include <QDialog>

class TTimeDiagramForm : public QDialog {
    Q_OBJECT
public:
    explicit TTimeDiagramForm(QWidget* parent = nullptr);
};
