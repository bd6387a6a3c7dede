#include "OptimUnit.h"

TOptimForm::TOptimForm(QWidget* parent) : QDialog(parent) {}
