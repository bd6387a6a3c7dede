// The waiting window: its whole area is the waiting picture, stretched; it takes no input.
#include "FlashUnit.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int InitialWidth = 505;
constexpr int InitialHeight = 422;
} // namespace

TFlashForm::TFlashForm(QWidget* parent) : QDialog(parent) {
    setObjectName("FlashForm");
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setPixmap(QPixmap(":/waiting.png"));
    Image1->setScaledContents(true);
    Image1->setAccessibleName("Waiting.....");
    layout->addWidget(Image1);
    resize(InitialWidth, InitialHeight);
    setEnabled(false);
}
