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
    picture = new QLabel(this);
    picture->setObjectName("waitingPicture");
    picture->setPixmap(QPixmap(":/waiting.png"));
    picture->setScaledContents(true);
    picture->setAccessibleName("Waiting.....");
    layout->addWidget(picture);
    resize(InitialWidth, InitialHeight);
    setEnabled(false);
}
