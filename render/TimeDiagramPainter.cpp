// The time diagram of a run: its rows TInfoLine, its size and colours, and the drawing of any part of it.
#include "TimeDiagramPainter.h"

#include "DiagramGeometry.h"
#include "DiagramLegend.h"
#include "PictureFile.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QList>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace mvs {

namespace {

// In the windows' language where they have installed a translation; pictures of mvs-cli stay Russian.
const char* const CPUCaption = QT_TRANSLATE_NOOP("TimeDiagramPainter", " Процессор ");
const char* const BusCaption = QT_TRANSLATE_NOOP("TimeDiagramPainter", " Шина ");

using namespace diagram;

constexpr int ThickLine = 2;

// What the SVG generator writes but the numbers, the font's family and the text: a group of attributes
// for fills and one for texts (both with the font), a rectangle, a text; and the document round them.
constexpr std::string_view SvgFillGroup =
    "</g>\n\n<g fill=\"#000000\" fill-opacity=\"1\" stroke=\"none\" "
    "transform=\"matrix(1,0,0,1,0,0)\"\nfont-family=\"\" font-size=\"\" "
    "font-weight=\"\" font-style=\"normal\" \n>\n";
constexpr std::string_view SvgTextGroup =
    "</g>\n\n<g fill=\"#000000\" fill-opacity=\"1\" stroke=\"#000000\" stroke-opacity=\"1\" "
    "stroke-width=\"1\" "
    "stroke-linecap=\"square\" stroke-linejoin=\"bevel\" transform=\"matrix(1,0,0,1,0,0)\"\nfont-family=\"\" "
    "font-size=\"\" font-weight=\"\" font-style=\"normal\" \n>\n";
constexpr std::string_view SvgRect = "<rect x=\"\" y=\"\" width=\"\" height=\"\"/>\n";
constexpr std::string_view SvgText = "<text fill=\"#000000\" fill-opacity=\"1\" stroke=\"none\" "
                                     "xml:space=\"preserve\" x=\"\" y=\"\" font-family=\"\" font-size=\"\" "
                                     "font-weight=\"\" font-style=\"normal\" \n ></text>\n";
constexpr qint64 SvgDocumentBytes = 2000;

const QColor Black(0, 0, 0);
const QColor White(255, 255, 255);
const QColor Gray(128, 128, 128);
const QColor Green(0, 128, 0);
const QColor TaskColours[MaxTasks] = {{255, 0, 0},   {0, 255, 0},   {0, 0, 255},   {255, 255, 255},
                                      {255, 255, 0}, {255, 0, 255}, {0, 255, 255}, {192, 192, 192}};

// The linear light of one sRGB channel.
double Linear(int Channel) {
    const double c = Channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Whether white text reads better than black on Ground: the contrast of the two against its relative
// luminance, white winning below 0.179 (blue and black boxes).
bool LightTextOn(const QColor& Ground) {
    const double luminance =
        0.2126 * Linear(Ground.red()) + 0.7152 * Linear(Ground.green()) + 0.0722 * Linear(Ground.blue());
    return (1.0 + 0.05) / (luminance + 0.05) > (luminance + 0.05) / 0.05;
}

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

// One brush object a colour, given to the painter again and again: a painter takes the same brush as no
// change, so a vector file writes no new group of attributes for it.
struct TDiagramBrushes {
    QBrush Back{DiagramBackColor};
    QBrush Black{mvs::Black};
    QBrush White{mvs::White};
    QBrush Gray{mvs::Gray};
    QBrush Hatch{Green, Qt::DiagCrossPattern};
    std::array<QBrush, MaxTasks> Tasks{TaskColours[0], TaskColours[1], TaskColours[2], TaskColours[3],
                                       TaskColours[4], TaskColours[5], TaskColours[6], TaskColours[7]};

    std::array<bool, MaxTasks> LightNumbers{};
    TDiagramBrushes() {
        for (size_t k = 0; k < MaxTasks; ++k)
            LightNumbers[k] = LightTextOn(TaskColours[k]);
    }

    // The box brush of TaskColour(k).
    const QBrush& Task(int k) const { return k >= 1 && k <= MaxTasks ? Tasks[size_t(k - 1)] : Black; }
    // Whether a node number on that box is written in white rather than black.
    bool LightNumber(int k) const { return k >= 1 && k <= MaxTasks ? LightNumbers[size_t(k - 1)] : true; }
};

const TDiagramBrushes& DiagramBrushes() {
    static const TDiagramBrushes brushes;
    return brushes;
}

// The characters of Value written in decimal.
qint64 Digits(int Value) {
    qint64 digits = Value < 0 ? 2 : 1;
    for (Value = std::abs(Value); Value >= 10; Value /= 10)
        ++digits;
    return digits;
}

// The bytes of Text in UTF-8: one more for each letter past ASCII (all the Cyrillic ones).
qint64 Utf8Bytes(const QString& Text) {
    qint64 bytes = Text.size();
    for (const QChar c : Text)
        bytes += c.unicode() >= 0x80;
    return bytes;
}

// The diagram's rectangles and texts in painting order. A vector engine (SVG, PDF) writes a group of
// attributes at every change of pen, brush or font, and QPainter::fillRect changes two: fill by fill, the
// SVG of a long run took a gigabyte. Here fills of one brush that follow each other go out under one
// setting of the brush and a font is set only when it changes; the order stays, so every pixel is the one
// the fills and texts drawn one by one would leave. Each rectangle is drawn by itself all the same: the
// PDF engine makes one path of a drawRects, and a PDF viewer (poppler) smears the one-pixel lines of such
// a path over two. Without a painter the bytes of the SVG are counted instead.
class TShapes {
  public:
    explicit TShapes(QPainter* Canvas) : Canvas(Canvas) {}
    TShapes(const TShapes&) = delete;
    TShapes& operator=(const TShapes&) = delete;
    ~TShapes() { Flush(); }

    // Brush is one of DiagramBrushes().
    void Fill(const QRect& Rect, const QBrush& Brush) {
        if (&Brush != Batch)
            Flush();
        Batch = &Brush;
        Rects.append(Rect);
    }

    // Text with its cell's top-left at (x, y), in black, or in white where Light.
    void Text(const QFont& Font, const QFontMetrics& Metrics, int x, int y, const QString& Text,
              bool Light = false) {
        Flush();
        const QPoint baseline(x, y + Metrics.ascent());
        const TPen pen = Light ? TPen::LightText : TPen::DarkText;
        if (!Canvas) {
            if (Pen != pen || &Font != FontSet)
                SvgBytes += qint64(SvgTextGroup.size()) + FontBytes(&Font);
            SvgBytes += qint64(SvgText.size()) + Digits(baseline.x()) + Digits(baseline.y()) +
                        FontBytes(&Font) + Utf8Bytes(Text);
        } else {
            if (&Font != FontSet)
                Canvas->setFont(Font);
            if (Pen != pen)
                Canvas->setPen(Light ? White : Black);
            Canvas->drawText(baseline, Text);
        }
        Pen = pen;
        FontSet = &Font;
    }

    void Flush() {
        if (Rects.isEmpty())
            return;
        if (!Canvas) {
            if (Pen != TPen::None || Batch != BrushSet)
                SvgBytes += qint64(SvgFillGroup.size()) + FontBytes(FontSet);
            for (const QRect& rect : Rects)
                SvgBytes += qint64(SvgRect.size()) + Digits(rect.x()) + Digits(rect.y()) +
                            Digits(rect.width()) + Digits(rect.height());
        } else {
            if (Pen != TPen::None)
                Canvas->setPen(Qt::NoPen);
            Canvas->setBrush(*Batch);
            for (const QRect& rect : Rects)
                Canvas->drawRect(rect);
        }
        Pen = TPen::None;
        BrushSet = Batch;
        Rects.clear();
    }

    qint64 SvgBytes = 0;

  private:
    // The font's attributes but their names: family, size and weight; before any font is set, the
    // painter's, the application's.
    static qint64 FontBytes(const QFont* Font) {
        const QFont font = Font ? *Font : QGuiApplication::font();
        const int size = font.pixelSize() > 0 ? font.pixelSize() : qRound(font.pointSizeF());
        return Utf8Bytes(font.family()) + Digits(size) + Digits(font.weight());
    }

    QPainter* const Canvas;
    QList<QRect> Rects;
    const QBrush* Batch = nullptr;
    // The painter's state as set here; at first none is known.
    enum class TPen { Unknown, None, DarkText, LightText };
    TPen Pen = TPen::Unknown;
    const QBrush* BrushSet = nullptr;
    const QFont* FontSet = nullptr;
};

// Text on DiagramBackColor, the ground as wide as the text's advance.
void WriteOnGround(TShapes& Shapes, const QFont& Font, const QFontMetrics& Metrics, int x, int y,
                   const QString& Text, int Advance) {
    Shapes.Fill(QRect(x, y, Advance, Metrics.height()), DiagramBrushes().Back);
    Shapes.Text(Font, Metrics, x, y, Text);
}

// The lowest row of pixels a row's drawing can reach, below its Top.
int RowReach() {
    return LabelOffset + DiagramFonts().LabelMetrics.height() + 1;
}

void DrawCaption(TShapes& Shapes, const TInfoLine& Line) {
    const TDiagramFonts& fonts = DiagramFonts();
    WriteOnGround(Shapes, fonts.Caption, fonts.CaptionMetrics, CaptionX, Line.Top, Line.Caption,
                  fonts.CaptionMetrics.horizontalAdvance(Line.Caption));
}

// A row's ruler: the axis, the ticks in groups of five and their labels, the same in every row, so the
// labels are measured once a drawing. A group once begun is drawn whole.
struct TRuler {
    TRuler(int Scale, int Width, const QRect& Exposed);

    int Width, Tick, Group;
    int First = 0, Past = 0; // the groups drawn
    struct TLabel {
        QString Text;
        int Ground; // the width of its ground where an earlier label's ink reaches into it, else 0
    };
    std::vector<TLabel> Labels; // of groups First..Past - 1
};

TRuler::TRuler(int Scale, int Width, const QRect& Exposed)
    : Width(Width), Tick(DiagramTickWidth * Scale), Group(TicksPerGroup * Tick) {
    const QFontMetrics& metrics = DiagramFonts().LabelMetrics;
    const int end = Width - DiagramRightMargin;
    const int groups = end > DiagramLeft ? (end - DiagramLeft + Group - 1) / Group : 0;
    if (groups <= 0)
        return;
    // A label may reach into the groups after its own.
    const int widest = metrics.horizontalAdvance(QString::number(TicksPerGroup * (groups - 1))) + 1;
    First = std::max(0, FloorDiv(Exposed.left() - DiagramLeft - widest, Group));
    Past = First;
    while (Past < groups && DiagramLeft + Past * Group <= Exposed.right())
        ++Past;
    // A label's ground only matters where an earlier label's ink reaches in (five digits at scale 1);
    // elsewhere it would fill the ground's colour over itself. The ink is taken a pixel wider for smoothing.
    int inked = std::numeric_limits<int>::min(); // the first column right of every label's ink so far
    for (int g = First; g < Past; ++g) {
        QString label = QString::number(TicksPerGroup * g);
        const int x = DiagramLeft + g * Group + 1;
        const int ground = inked > x ? metrics.horizontalAdvance(label) : 0;
        inked = std::max(inked, x + metrics.boundingRect(label).right() + 2);
        Labels.push_back({std::move(label), ground});
    }
}

// The ticks and the labels below them do not meet, so all the ticks go first, in one batch.
void DrawRuler(TShapes& Shapes, const TRuler& Ruler, int Top) {
    const TDiagramFonts& fonts = DiagramFonts();
    const TDiagramBrushes& brushes = DiagramBrushes();
    const int y = Top + AxisOffset;
    Shapes.Fill(QRect(DiagramLeft, y, Ruler.Width - DiagramLeft, 1), brushes.Black);
    for (int g = Ruler.First; g < Ruler.Past; ++g) {
        const int x = DiagramLeft + g * Ruler.Group;
        for (int i = 0; i < TicksPerGroup; ++i)
            Shapes.Fill(QRect(x + i * Ruler.Tick, y, 1, i == 0 ? LongTickLength : ShortTickLength),
                        brushes.Black);
    }
    for (int g = Ruler.First; g < Ruler.Past; ++g) {
        const TRuler::TLabel& label = Ruler.Labels[size_t(g - Ruler.First)];
        const int x = DiagramLeft + g * Ruler.Group + 1;
        if (label.Ground > 0)
            WriteOnGround(Shapes, fonts.Label, fonts.LabelMetrics, x, Top + LabelOffset, label.Text,
                          label.Ground);
        else
            Shapes.Text(fonts.Label, fonts.LabelMetrics, x, Top + LabelOffset, label.Text);
    }
}

// Boxes: a run of ticks that continue one box is drawn as one. Painted tick by tick, a box's first tick
// draws its separator (left - 2) and number and each tick after it covers what of the number reaches in;
// the last tick draws the closing edge (right).
void DrawBoxes(TShapes& Shapes, const TInfoLine& Line, const TDiagramOptions& Options, int Scale,
               const QRect& Exposed) {
    const TDiagramFonts& fonts = DiagramFonts();
    const TDiagramBrushes& brushes = DiagramBrushes();
    if (Line.TimeLine == nullptr)
        return;
    const std::span<const TTimeLine::TRun> runs = Line.TimeLine->Runs();
    const int tick = DiagramTickWidth * Scale;
    const int high = int(Line.TimeLine->size()) - 1;
    const bool numbers = Scale >= DiagramNumberScale;
    const int reach = std::max(tick, numbers ? fonts.NumberReach + 1 : 0);
    const int kFirst = std::max(1, FloorDiv(Exposed.left() - DiagramLeft - reach, tick) + 1);
    const int kLast = std::min(high, FloorDiv(Exposed.right() + ThickLine - DiagramLeft, tick) + 1);
    const int top = Line.Top + BoxTop, bottom = Line.Top + BoxBottom, height = bottom - top;
    const TTimeSlot none{};
    const int colours = Options.TaskColours + 1;
    // The run that holds tick k, followed as k moves on.
    size_t r = kFirst <= kLast ? Line.TimeLine->RunOf(size_t(kFirst)) : 0;
    for (int k = kFirst, last = kFirst; k <= kLast; k = last + 1) {
        while (runs[r].End < k)
            ++r;
        const TTimeSlot& slot = runs[r].Slot;
        const int runEnd = std::min<int>(runs[r].End, kLast);
        last = runEnd;
        if (slot.Status != DeviceWorking && !(slot.Status == DeviceWaiting && Options.ShowWaiting))
            continue;
        // A tick of no node is a box of its own.
        const bool continues = slot.TaskNo != 0 && slot.NodeNo != 0;
        if (!continues)
            last = k;
        const TTimeSlot& before = size_t(k) > Line.TimeLine->FirstTick(r) ? slot
                                  : r > 0                                 ? runs[r - 1].Slot
                                                                          : none;
        const bool starts = !(before == slot && continues);
        const int left = DiagramLeft + tick * (k - 1), right = DiagramLeft + tick * last;
        const QString number = numbers && starts ? QString::number(slot.NodeNo) : QString();
        // The first column right of the number's ink, a pixel wider for smoothing.
        const int inked =
            number.isEmpty() ? left : left + 1 + fonts.NumberMetrics.boundingRect(number).right() + 2;
        // What of the number reaches past the first tick, covered as the ticks after it cover it.
        const QRect tail(left + tick, top, std::min(right, inked) - left - tick, height);
        if (slot.Status == DeviceWaiting) {
            Shapes.Fill(QRect(left, top, right - left, height), brushes.Hatch);
            if (!number.isEmpty())
                Shapes.Text(fonts.Number, fonts.NumberMetrics, left + 1, top + 1, number);
            if (tail.width() > 0)
                Shapes.Fill(tail, brushes.Hatch);
            continue;
        }
        const bool closes =
            last == high || (last < int(runs[r].End) ? slot : runs[r + 1].Slot).Status != DeviceWorking;
        // The closing edge goes with the other grey unless the number may reach under it.
        const bool closeFirst = closes && inked < right - 1;
        Shapes.Fill(QRect(left, top, right - left, height), brushes.Task(colours - slot.TaskNo));
        Shapes.Fill(QRect(left, bottom - 1, right - left, ThickLine), brushes.Gray);
        if (starts && before.Status == DeviceWorking)
            Shapes.Fill(QRect(left - ThickLine, top, ThickLine, height), brushes.Gray);
        if (closeFirst)
            Shapes.Fill(QRect(right - 1, top, ThickLine, height), brushes.Gray);
        Shapes.Fill(QRect(left, top, right - left - (closeFirst ? 1 : 0), 1), brushes.White);
        if (starts)
            Shapes.Fill(QRect(left, top, 1, height), brushes.White);
        if (!number.isEmpty())
            Shapes.Text(fonts.Number, fonts.NumberMetrics, left + 1, top + 1, number,
                        brushes.LightNumber(colours - slot.TaskNo));
        if (tail.width() > 0) {
            Shapes.Fill(tail, brushes.Task(colours - slot.TaskNo));
            Shapes.Fill(QRect(tail.left(), top, tail.width(), 1), brushes.White);
            Shapes.Fill(QRect(tail.left(), bottom - 1, tail.width(), ThickLine), brushes.Gray);
        }
        if (closes && !closeFirst)
            Shapes.Fill(QRect(right - 1, top, ThickLine, height), brushes.Gray);
    }
}

int ScaleOf(const TDiagramOptions& Options) {
    return std::clamp(Options.Scale, DiagramMinScale, DiagramMaxScale);
}

void DrawTimeLine(TShapes& Shapes, const TInfoLine& Line, const TDiagramOptions& Options, const TRuler& Ruler,
                  const QRect& Exposed) {
    DrawRuler(Shapes, Ruler, Line.Top);
    DrawBoxes(Shapes, Line, Options, ScaleOf(Options), Exposed);
}

// The rows that reach into Area, on its ground.
void DrawRows(TShapes& Shapes, const TDecisionSystem& System, const TDiagramOptions& Options,
              const QSize& Size, const QRect& Area) {
    Shapes.Fill(Area, DiagramBrushes().Back);
    const int reach = RowReach();
    const int cpus = std::min<int>(Options.CPURows, System.CPUCount());
    const int buses = std::min<int>(Options.BusRows, System.BusCount());
    const TRuler ruler(ScaleOf(Options), Size.width(), Area);
    for (int row = 1; row <= cpus + buses; ++row) {
        const int top = DiagramRowHeight * row;
        if (top + BoxTop > Area.bottom() || top + reach < Area.top())
            continue;
        const TInfoLine line = row <= cpus ? TInfoLine(System, row, row, InfoLineCPU)
                                           : TInfoLine(System, row - cpus, row, InfoLineBus);
        DrawCaption(Shapes, line);
        DrawTimeLine(Shapes, line, Options, ruler, Area);
    }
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
    if (Options.Style == TPictureStyle::Print)
        return PrintDiagramSize(System, Options);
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
    TimeLine = &device->TimeLine;
    Caption =
        QCoreApplication::translate("TimeDiagramPainter", Kind == InfoLineCPU ? CPUCaption : BusCaption) +
        QString::number(Number % 100);
}

void TInfoLine::DrawCaption(QPainter& Canvas) const {
    Canvas.save();
    {
        TShapes shapes(&Canvas);
        mvs::DrawCaption(shapes, *this);
    }
    Canvas.restore();
}

void TInfoLine::DrawTimeLine(QPainter& Canvas, const TDiagramOptions& Options, int Width,
                             const QRect& Exposed) const {
    Canvas.save();
    {
        TShapes shapes(&Canvas);
        mvs::DrawTimeLine(shapes, *this, Options, TRuler(ScaleOf(Options), Width, Exposed), Exposed);
    }
    Canvas.restore();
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
    if (Options.Style == TPictureStyle::Print) {
        DrawPrintDiagram(Canvas, System, Options);
    } else {
        TShapes shapes(&Canvas);
        DrawRows(shapes, System, Options, size, area);
    }
    Canvas.restore();
}

qint64 DiagramSvgBytes(const TDecisionSystem& System, const TDiagramOptions& Options) {
    TDiagramOptions screen = Options;
    screen.Style = TPictureStyle::Screen;
    const QSize size = DiagramSize(System, screen);
    TShapes shapes(nullptr);
    DrawRows(shapes, System, screen, size, QRect(QPoint(0, 0), size));
    shapes.Flush();
    // Print sets the pen and brush of every box anew: taken at three times the screen's shapes.
    return SvgDocumentBytes + shapes.SvgBytes * (Options.Style == TPictureStyle::Print ? 3 : 1);
}

bool SaveTimeDiagram(const QString& FileName, const TDecisionSystem& System, const TDiagramOptions& Options,
                     QString* Error) {
    const QSize size = DiagramSize(System, Options);
    if (PictureFormatOf(FileName) == TPictureFormat::Svg &&
        DiagramSvgBytes(System, Options) > MaxDiagramSvgBytes) {
        if (Error)
            *Error = QCoreApplication::translate(
                         "PictureFile", "Рисунок слишком велик для SVG: %1 × %2. Сохраните его в PDF.")
                         .arg(size.width())
                         .arg(size.height());
        return false;
    }
    return SavePicture(
        FileName, size,
        [&](QPainter& Canvas) {
            // A page of a long PDF is clipped to its part of the picture, and only that part is drawn.
            const QRect whole(QPoint(0, 0), size);
            DrawTimeDiagram(Canvas, System, Options,
                            Canvas.hasClipping() ? Canvas.clipBoundingRect().toAlignedRect() & whole : whole);
        },
        Error);
}

} // namespace mvs
