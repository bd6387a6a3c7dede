#include "FlashUnit.h"

TFlashForm::TFlashForm(QWidget* parent) : QDialog(parent) {}
