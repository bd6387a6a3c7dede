#include "ModelDialog.h"

TOKModelDlg::TOKModelDlg(QWidget* parent) : QDialog(parent) {}
