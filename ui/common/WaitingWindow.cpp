// The waiting window: its whole area is the waiting picture, stretched; it takes no input.
#include "WaitingWindow.h"

#include "ParallelRuns.h"
#include "Translation.h"

#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>

namespace {
constexpr int InitialWidth = 505;
constexpr int InitialHeight = 422;

// The circle of dots in waiting.png: its centre, radius and the dots' size; the picture's ground is a
// vertical gradient, the same at every x, so a dot is wiped with the colour of its row at the left edge.
constexpr double SpinnerX = 251.5;
constexpr double SpinnerY = 149.5;
constexpr double SpinnerRadius = 70;
constexpr double DotRadius = 11.5;
constexpr int DotCount = 12;
constexpr int GroundColumn = 20;
// The brightest dot and how much each one behind it fades, as in the picture.
constexpr double HeadAlpha = 0.9;
constexpr double AlphaStep = 0.065;
constexpr int StepMilliseconds = 100;

// The picture with the brightest dot at position Frame (0 is the picture's own, top right).
QPixmap WaitingFrame(int Frame) {
    static std::array<QPixmap, DotCount> frames;
    QPixmap& frame = frames[static_cast<size_t>(Frame)];
    if (!frame.isNull())
        return frame;
    QImage image = QImage(QStringLiteral(":/waiting.png")).convertToFormat(QImage::Format_RGB32);
    if (image.isNull())
        return frame;
    QPainter painter(&image);
    const int top = static_cast<int>(SpinnerY - SpinnerRadius - DotRadius) - 2;
    const int bottom = static_cast<int>(SpinnerY + SpinnerRadius + DotRadius) + 2;
    const int left = static_cast<int>(SpinnerX - SpinnerRadius - DotRadius) - 2;
    const int right = static_cast<int>(SpinnerX + SpinnerRadius + DotRadius) + 2;
    for (int y = top; y <= bottom; ++y)
        painter.fillRect(left, y, right - left + 1, 1, image.pixelColor(GroundColumn, y));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The picture's head is at -30 degrees (two o'clock) and steps clockwise; the fading dots trail it.
    const double head = -30 + 30.0 * Frame;
    for (int rank = 0; rank < DotCount; ++rank) {
        const double angle = (head - 30.0 * rank) * M_PI / 180;
        const QPointF centre(SpinnerX + SpinnerRadius * std::cos(angle),
                             SpinnerY + SpinnerRadius * std::sin(angle));
        QColor dot(232, 236, 248);
        dot.setAlphaF(std::max(0.05, HeadAlpha - AlphaStep * rank));
        painter.setBrush(dot);
        painter.drawEllipse(centre, DotRadius, DotRadius);
    }
    painter.end();
    frame = QPixmap::fromImage(image);
    return frame;
}

} // namespace

WaitingPicture::WaitingPicture(QWidget* parent) : QLabel(parent) {
    setObjectName("waitingPicture");
    setPixmap(QPixmap(QStringLiteral(":/waiting.png")));
    setScaledContents(true);
    FTimer.setInterval(StepMilliseconds);
    connect(&FTimer, &QTimer::timeout, this, &WaitingPicture::Advance);
}

void WaitingPicture::showEvent(QShowEvent* event) {
    QLabel::showEvent(event);
    FTimer.start();
}

void WaitingPicture::hideEvent(QHideEvent* event) {
    FTimer.stop();
    QLabel::hideEvent(event);
}

void WaitingPicture::Advance() {
    FFrame = (FFrame + 1) % DotCount;
    const QPixmap frame = WaitingFrame(FFrame);
    if (!frame.isNull())
        setPixmap(frame);
}

WaitingWindow::WaitingWindow(QWidget* parent) : QDialog(parent) {
    setObjectName("waitingWindow");
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    picture = new WaitingPicture(this);
    picture->setAccessibleName(tr("Waiting....."));
    layout->addWidget(picture);
    resize(InitialWidth, InitialHeight);
    setEnabled(false);
}

ProgressShown::ProgressShown(QProgressBar* Bar) : FBar(Bar) {
    FTimer.setSingleShot(true);
    QObject::connect(&FTimer, &QTimer::timeout, [this] { Apply(FPending); });
}

void ProgressShown::Apply(int Value) {
    FTimer.stop();
    FSinceShown.start();
    if (FBar)
        FBar->setValue(Value);
}

void ProgressShown::ShowNow(int Value) {
    FTimer.stop();
    FSinceShown.invalidate();
    FPending = Value;
    if (FBar)
        FBar->setValue(Value);
}

void ProgressShown::Show(int Value) {
    FPending = Value;
    if (FTimer.isActive())
        return;
    // Only a change counts: the first one after a pause shows at once.
    if (FBar && FBar->value() == Value)
        return;
    const qint64 since = FSinceShown.isValid() ? FSinceShown.elapsed() : Interval;
    if (since >= Interval)
        Apply(Value);
    else
        FTimer.start(static_cast<int>(Interval - since));
}

int WindowJobs() {
    return std::max(1, mvs::ThreadCount(0) - 1);
}

QString FailureOf(const std::function<void()>& Work) {
    try {
        Work();
        return QString();
    } catch (const std::exception& error) {
        const QString message = ModelText(error);
        return message.isEmpty() ? WaitingWindow::tr("Ошибка") : message;
    } catch (...) {
        return WaitingWindow::tr("Ошибка");
    }
}
