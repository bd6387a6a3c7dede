// Placeholder of the window TOKModelDlg; its own change fills it in.
#pragma once

#include <QDialog>

class TOKModelDlg : public QDialog {
    Q_OBJECT
public:
    explicit TOKModelDlg(QWidget* parent = nullptr);
};
