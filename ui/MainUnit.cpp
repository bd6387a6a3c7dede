#include "MainUnit.h"

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {}
