#include "DrawGrafUnit.h"

TDrawForm::TDrawForm(QWidget* parent) : QDialog(parent) {}
