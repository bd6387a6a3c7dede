#include "TimeDiagramFormUnit.h"

TTimeDiagramForm::TTimeDiagramForm(QWidget* parent) : QDialog(parent) {}
