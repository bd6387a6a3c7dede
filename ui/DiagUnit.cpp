#include "DiagUnit.h"

TDiagForm::TDiagForm(QWidget* parent) : QDialog(parent) {}
