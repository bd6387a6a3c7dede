// The time diagram of a run: its rows TInfoLine, its size and colours, and the drawing of any part of it.
#include "TimeDiagramPainter.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <memory>

namespace mvs {

namespace {

const char* const CPUCaption = " Процессор ";
const char* const BusCaption = " Шина ";

// Diagram geometry, relative to a row's Top.
constexpr int AxisOffset = 15;
constexpr int LongTickLength = 10;
constexpr int ShortTickLength = 5;
constexpr int LabelOffset = 25;
constexpr int TicksPerGroup = 5;
constexpr int BoxTop = -5;
constexpr int BoxBottom = 13;
constexpr int ThickLine = 2;
constexpr int CaptionX = 10;
// Cell heights of the diagram's texts.
constexpr int CaptionHeight = 10;
constexpr int LabelHeight = 8;
constexpr int NumberHeight = 10;

const QColor Black(0, 0, 0);
const QColor White(255, 255, 255);
const QColor Gray(128, 128, 128);
const QColor Green(0, 128, 0);
const QColor TaskColours[MaxTasks] = {{255, 0, 0},   {0, 255, 0},   {0, 0, 255},   {255, 255, 255},
                                      {255, 255, 0}, {255, 0, 255}, {0, 255, 255}, {192, 192, 192}};

int FloorDiv(int a, int b) {
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

struct TDiagramFonts {
    QFont Caption = DiagramFont(CaptionHeight, true);
    QFont Label = DiagramFont(LabelHeight, false);
    QFont Number = DiagramFont(NumberHeight, true);
    QFontMetrics CaptionMetrics{Caption};
    QFontMetrics LabelMetrics{Label};
    QFontMetrics NumberMetrics{Number};
    int NumberReach = NumberMetrics.horizontalAdvance("888") + 1; // the widest node number
};

const TDiagramFonts& DiagramFonts() {
    static QFont base;
    static std::unique_ptr<TDiagramFonts> fonts;
    if (!fonts || QGuiApplication::font() != base) {
        base = QGuiApplication::font();
        fonts = std::make_unique<TDiagramFonts>();
    }
    return *fonts;
}

// Text with its cell's top-left at (x, y), on Ground when one is given.
void WriteText(QPainter& Canvas, const QFont& Font, const QFontMetrics& Metrics, int x, int y,
               const QString& Text, const QColor* Ground) {
    if (Ground)
        Canvas.fillRect(QRect(x, y, Metrics.horizontalAdvance(Text), Metrics.height()), *Ground);
    Canvas.setFont(Font);
    Canvas.setPen(Black);
    Canvas.drawText(QPoint(x, y + Metrics.ascent()), Text);
}

// The lowest row of pixels a row's drawing can reach, below its Top.
int RowReach() {
    return LabelOffset + DiagramFonts().LabelMetrics.height() + 1;
}

} // namespace

QFont DiagramFont(int Height, bool Bold) {
    QFont font = QGuiApplication::font();
    font.setPixelSize(Height);
    font.setBold(Bold);
    return font;
}

QColor TaskColour(int k) {
    return k >= 1 && k <= MaxTasks ? TaskColours[k - 1] : Black;
}

TDiagramOptions DiagramOptionsOf(const TDecisionSystem& System, int Scale, bool ShowWaiting) {
    return {Scale, ShowWaiting, System.CPUCount(), System.BusCount(), System.TaskCount()};
}

QSize DiagramSize(const TDecisionSystem& System, const TDiagramOptions& Options) {
    const int width =
        DiagramTickWidth * int(System.TotalTime()) * Options.Scale + DiagramLeft + DiagramRightMargin;
    return {width, (Options.CPURows + Options.BusRows) * DiagramRowHeight + DiagramRowHeight};
}

TInfoLine::TInfoLine(const TDecisionSystem& System, int Number, int Row, uint8_t Kind)
    : Top(DiagramRowHeight * Row), Kind(Kind), Number(uint8_t(Number)) {
    const TDevice* device = nullptr;
    if (Kind == InfoLineCPU && Number >= 1 && Number <= System.CPUCount())
        device = &System.CPU(Number);
    else if (Kind == InfoLineBus && Number >= 1 && Number <= System.BusCount())
        device = &System.Bus(Number);
    if (!device)
        return;
    TimeLine = device->TimeLine;
    Caption =
        QString::fromUtf8(Kind == InfoLineCPU ? CPUCaption : BusCaption) + QString::number(Number % 100);
}

void TInfoLine::DrawCaption(QPainter& Canvas) const {
    const TDiagramFonts& fonts = DiagramFonts();
    WriteText(Canvas, fonts.Caption, fonts.CaptionMetrics, CaptionX, Top, Caption, &DiagramBackColor);
}

void TInfoLine::DrawTimeLine(QPainter& Canvas, const TDiagramOptions& Options, int Width,
                             const QRect& Exposed) const {
    const TDiagramFonts& fonts = DiagramFonts();
    const int s = std::clamp(Options.Scale, DiagramMinScale, DiagramMaxScale);
    const int tick = DiagramTickWidth * s;
    const int y = Top;

    // Axis, then the ticks in groups of five; a group once begun is drawn whole.
    Canvas.fillRect(QRect(DiagramLeft, y + AxisOffset, Width - DiagramLeft, 1), Black);
    const int group = TicksPerGroup * tick;
    const int end = Width - DiagramRightMargin;
    const int groups = end > DiagramLeft ? (end - DiagramLeft + group - 1) / group : 0;
    if (groups > 0) {
        // A label may reach into the groups after its own.
        const int widest =
            fonts.LabelMetrics.horizontalAdvance(QString::number(TicksPerGroup * (groups - 1))) + 1;
        const int first = std::max(0, FloorDiv(Exposed.left() - DiagramLeft - widest, group));
        for (int g = first; g < groups; ++g) {
            const int x = DiagramLeft + g * group;
            if (x > Exposed.right())
                break;
            Canvas.fillRect(QRect(x, y + AxisOffset, 1, LongTickLength), Black);
            WriteText(Canvas, fonts.Label, fonts.LabelMetrics, x + 1, y + LabelOffset,
                      QString::number(TicksPerGroup * g), &DiagramBackColor);
            for (int i = 1; i < TicksPerGroup; ++i)
                Canvas.fillRect(QRect(x + i * tick, y + AxisOffset, 1, ShortTickLength), Black);
        }
    }

    // Boxes. Slot k draws from its separator (left - 2) to its closing edge (right) or the end of its number.
    const int high = int(TimeLine.size()) - 1;
    const bool numbers = s >= DiagramNumberScale;
    const int reach = std::max(tick, numbers ? fonts.NumberReach + 1 : 0);
    const int kFirst = std::max(1, FloorDiv(Exposed.left() - DiagramLeft - reach, tick) + 1);
    const int kLast = std::min(high, FloorDiv(Exposed.right() + ThickLine - DiagramLeft, tick) + 1);
    const int top = y + BoxTop, bottom = y + BoxBottom, height = bottom - top;
    const QBrush hatch(Green, Qt::DiagCrossPattern);
    const TTimeSlot none{};
    const int colours = Options.TaskColours + 1;
    for (int k = kFirst; k <= kLast; ++k) {
        const TTimeSlot& slot = TimeLine[k];
        if (slot.Status != DeviceWorking && !(slot.Status == DeviceWaiting && Options.ShowWaiting))
            continue;
        const TTimeSlot& before = k > 1 ? TimeLine[k - 1] : none;
        const bool starts = !(before == slot && before.TaskNo != 0 && before.VertexNo != 0);
        const int left = DiagramLeft + tick * (k - 1), right = left + tick;
        const QString number = numbers && starts ? QString::number(slot.VertexNo) : QString();
        if (slot.Status == DeviceWaiting) {
            Canvas.fillRect(QRect(left, top, tick, height), hatch);
            if (!number.isEmpty())
                WriteText(Canvas, fonts.Number, fonts.NumberMetrics, left + 1, top + 1, number, nullptr);
            continue;
        }
        Canvas.fillRect(QRect(left, top, tick, height), TaskColour(colours - slot.TaskNo));
        Canvas.fillRect(QRect(left, top, tick, 1), White);
        Canvas.fillRect(QRect(left, bottom - 1, tick, ThickLine), Gray);
        if (starts) {
            Canvas.fillRect(QRect(left, top, 1, height), White);
            if (before.Status == DeviceWorking)
                Canvas.fillRect(QRect(left - ThickLine, top, ThickLine, height), Gray);
            if (!number.isEmpty())
                WriteText(Canvas, fonts.Number, fonts.NumberMetrics, left + 1, top + 1, number, nullptr);
        }
        if (k == high || TimeLine[k + 1].Status != DeviceWorking)
            Canvas.fillRect(QRect(right - 1, top, ThickLine, height), Gray);
    }
}

void DrawTimeDiagram(QPainter& Canvas, const TDecisionSystem& System, const TDiagramOptions& Options,
                     const QRect& Exposed) {
    const QSize size = DiagramSize(System, Options);
    const QRect area = Exposed & QRect(QPoint(0, 0), size);
    if (area.isEmpty())
        return;
    Canvas.save();
    Canvas.setClipRect(area, Canvas.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    Canvas.setBackgroundMode(Qt::TransparentMode);
    Canvas.setRenderHint(QPainter::Antialiasing, false);
    Canvas.fillRect(area, DiagramBackColor);
    const int reach = RowReach();
    const int cpus = std::min<int>(Options.CPURows, System.CPUCount());
    const int buses = std::min<int>(Options.BusRows, System.BusCount());
    for (int row = 1; row <= cpus + buses; ++row) {
        const int top = DiagramRowHeight * row;
        if (top + BoxTop > area.bottom() || top + reach < area.top())
            continue;
        const TInfoLine line = row <= cpus ? TInfoLine(System, row, row, InfoLineCPU)
                                           : TInfoLine(System, row - cpus, row, InfoLineBus);
        line.DrawCaption(Canvas);
        line.DrawTimeLine(Canvas, Options, size.width(), area);
    }
    Canvas.restore();
}

} // namespace mvs
