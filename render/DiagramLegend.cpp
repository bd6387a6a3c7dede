// The time diagram's legend and its printed picture: white ground, black lines, greys and hatching.
#include "DiagramLegend.h"

#include "DiagramGeometry.h"

#include <QFontMetrics>
#include <QList>
#include <QPainter>

#include <algorithm>
#include <limits>
#include <vector>

namespace mvs {

namespace {

using namespace diagram;

// Above a box too narrow for its number the number is written small.
constexpr int SmallNumberHeight = 8;
constexpr int TitleHeight = 13;
constexpr int LegendTextHeight = 11;

constexpr int Margin = 10;
// A short run's picture is widened to this, which leaves the title and the legend 540 pixels
// between the margins.
constexpr int PrintMinWidth = 560;
// From the title's bottom to the rows, from the rows' top to row 1's Top, and from the last row's Top to the
// rows' bottom.
constexpr int RowsOffset = 4;
constexpr int FirstRowTop = 20;
constexpr int LastRowReach = 36;

constexpr int SampleWidth = 26;
constexpr int SampleGap = 6;
constexpr int ItemGap = 16;
constexpr int LineGap = 6;

const QColor Ink(0, 0, 0);
const QColor Paper(255, 255, 255);
const QColor ScreenHatch(0, 128, 0);

// A box of the diagram as the look draws it; Colour is the task colour k (1..8).
void DrawBox(QPainter& Canvas, const QRect& Box, TBoxKind Kind, int Colour, TPictureStyle Style) {
    // Saved and restored around the box, so callers keep their own pen and brush.
    Canvas.save();
    if (Style == TPictureStyle::Screen) {
        Canvas.setPen(Qt::NoPen);
        if (Kind == TBoxKind::Waiting) {
            // The pattern brush leaves the gaps between its lines unpainted, so the ground is
            // filled first.
            Canvas.fillRect(Box, DiagramBackColor);
            Canvas.fillRect(Box, QBrush(ScreenHatch, Qt::DiagCrossPattern));
        } else {
            Canvas.fillRect(Box, TaskColour(Colour));
            // White along the top and left, then two pixels of grey along the bottom and right,
            // give a raised look. The grey comes last and so wins where the edges meet.
            Canvas.fillRect(QRect(Box.left(), Box.top(), Box.width(), 1), Qt::white);
            Canvas.fillRect(QRect(Box.left(), Box.top(), 1, Box.height()), Qt::white);
            Canvas.fillRect(QRect(Box.left(), Box.bottom() - 1, Box.width(), 2), QColor(128, 128, 128));
            Canvas.fillRect(QRect(Box.right() - 1, Box.top(), 2, Box.height()), QColor(128, 128, 128));
        }
    } else {
        // The ground and the outline in one shape, the pattern over it.
        Canvas.setPen(QPen(Ink, 1));
        Canvas.setBrush(Kind == TBoxKind::Waiting ? Paper : PrintTaskGrey(Colour));
        // A one-pixel outline adds a pixel to the width and height; taking one off makes the drawn
        // shape cover exactly Box.
        Canvas.drawRect(Box.adjusted(0, 0, -1, -1));
        if (Kind != TBoxKind::Computing)
            Canvas.fillRect(Box.adjusted(1, 1, -1, -1),
                            QBrush(Ink, Kind == TBoxKind::Waiting ? Qt::BDiagPattern : Qt::Dense7Pattern));
    }
    Canvas.restore();
}

// One sample with its caption. Colour is 0 for a waiting item, whose drawing does not read it.
struct TLegendItem {
    TBoxKind Kind;
    int Colour;
    QString Text;
};

// Both the height measurement and the drawing build their list here, so they see the same items in
// the same order.
std::vector<TLegendItem> LegendItems(const TDecisionSystem& System, const TDiagramOptions& Options) {
    const TLanguage language = Options.Language;
    std::vector<TLegendItem> items{{TBoxKind::Computing, Options.TaskColours,
                                    PictureText(TMessageId::PictureLegendComputing, language)}};
    if (Options.ShowWaiting)
        items.push_back({TBoxKind::Waiting, 0, PictureText(TMessageId::PictureLegendWaiting, language)});
    if (Options.BusRows > 0)
        items.push_back({TBoxKind::Transfer, Options.TaskColours,
                         PictureText(TMessageId::PictureLegendTransfer, language)});
    // Colours run backwards: with 8 task colours, task 1 has colour 8 and task 3 has colour 6.
    // DrawPrintRow uses the same formula, and the two must change together. Tasks beyond
    // TaskColours get no item.
    for (int t = 1; t <= std::min<int>(System.TaskCount(), Options.TaskColours); ++t)
        items.push_back(
            {TBoxKind::Computing, Options.TaskColours + 1 - t,
             PictureText(TMessage(TMessageId::PictureLegendTask, {t, System.TaskName(t)}), language)});
    return items;
}

// The top-left corners of the items flowed into Width; the last entry is (0, the height taken).
std::vector<QPoint> FlowLegend(const std::vector<TLegendItem>& Items, const QFontMetrics& Metrics,
                               int Width) {
    const int line = std::max(Metrics.height(), BoxHeight - 4) + LineGap;
    std::vector<QPoint> corners;
    int x = 0, y = 0;
    for (const TLegendItem& item : Items) {
        const int width = SampleWidth + SampleGap + Metrics.horizontalAdvance(item.Text);
        // Three items 200 wide in a width of 540 start at 0, 216 and, since 432 + 200 is too much,
        // at 0 on the next line. The test x > 0 keeps an item wider than the whole width from
        // leaving an empty line before it.
        if (x > 0 && x + width > Width) {
            x = 0;
            y += line;
        }
        corners.emplace_back(x, y);
        x += width + ItemGap;
    }
    // One entry more than there are items: DiagramLegendHeight reads its y, and the drawing loop
    // stops before it.
    corners.emplace_back(0, Items.empty() ? 0 : y + line);
    return corners;
}

QFont LegendFont() {
    return DiagramFont(LegendTextHeight, false);
}

// Positions in the printed picture from top to bottom. PrintDiagramSize and DrawPrintDiagram both
// take them from PrintLayout, so the size reported fits what is drawn.
struct TPrintLayout {
    int Width = 0;
    QRect Title;
    int RowsTop = 0;
    int LegendTop = 0;
    int Height = 0;
};

TPrintLayout PrintLayout(const TDecisionSystem& System, const TDiagramOptions& Options) {
    // The rows are as wide as on the screen, so DiagramSize is asked with the Screen style
    // whatever Options says.
    TDiagramOptions screen = Options;
    screen.Style = TPictureStyle::Screen;
    TPrintLayout layout;
    layout.Width = std::max(DiagramSize(System, screen).width(), PrintMinWidth);
    const QFontMetrics title(DiagramFont(TitleHeight, true));
    // The height of 10000 is merely room enough; wrapping at the given width decides the real one.
    // DrawPrintDiagram must draw with the same font, flag and text, or the title would not fill
    // this rectangle.
    layout.Title = title.boundingRect(QRect(Margin, Margin, layout.Width - 2 * Margin, 10000),
                                      Qt::TextWordWrap, RunTitle(System, Options.Language));
    // QRect's bottom is its last row of pixels, hence the 1: a title from 10, 16 high, has its
    // bottom at 25, and the rows start at 30.
    layout.RowsTop = layout.Title.bottom() + 1 + RowsOffset;
    layout.LegendTop = layout.RowsTop + PrintRowsHeight(Options) + Margin;
    layout.Height =
        layout.LegendTop + DiagramLegendHeight(System, Options, layout.Width - 2 * Margin) + Margin;
    return layout;
}

// The axis and the ticks under one brush, then the labels: a vector file writes them as one group each.
void DrawRuler(QPainter& Canvas, int Top, int Tick, int End, const QFont& Font) {
    const QFontMetrics metrics(Font);
    // The axis goes on past End by the right margin, while ticks and labels stop before End.
    QList<QRect> marks{QRect(DiagramLeft, Top + AxisOffset, End + DiagramRightMargin - DiagramLeft, 1)};
    for (int k = 0, x = DiagramLeft; x < End; ++k, x += Tick)
        marks.append(
            QRect(x, Top + AxisOffset, 1, k % TicksPerGroup == 0 ? LongTickLength : ShortTickLength));
    Canvas.save();
    Canvas.setPen(Qt::NoPen);
    Canvas.setBrush(Ink);
    Canvas.drawRects(marks);
    Canvas.restore();
    Canvas.setFont(Font);
    Canvas.setPen(Ink);
    // Steps a whole group at a time, so the labels 0, 5, 10 stand beside the long ticks. k and x
    // must advance together: with Tick 12, label 10 belongs to the tick at DiagramLeft + 120.
    for (int k = 0, x = DiagramLeft; x < End; k += TicksPerGroup, x += TicksPerGroup * Tick)
        Canvas.drawText(QPoint(x + 1, Top + LabelOffset + metrics.ascent()), QString::number(k));
}

void DrawPrintRow(QPainter& Canvas, const TInfoLine& Line, const TDiagramOptions& Options, int End) {
    const QFont caption = DiagramFont(CaptionHeight, true);
    const QFont label = DiagramFont(LabelHeight, false);
    const QFont number = DiagramFont(NumberHeight, true);
    const QFont small = DiagramFont(SmallNumberHeight, false);
    const QFontMetrics numberMetrics(number), smallMetrics(small);
    Canvas.setFont(caption);
    Canvas.setPen(Ink);
    // In the picture's language, whichever the windows speak.
    const TMessageId name =
        Line.Kind == InfoLineCPU ? TMessageId::PictureProcessorCaption : TMessageId::PictureBusCaption;
    Canvas.drawText(QPoint(CaptionX, Line.Top + QFontMetrics(caption).ascent()),
                    PictureText(TMessage(name, {int(Line.Number)}), Options.Language));
    // Clamped as in DiagramBoxAt, so both count the same tick width for one Scale.
    const int scale = std::clamp(Options.Scale, DiagramMinScale, DiagramMaxScale);
    const int tick = DiagramTickWidth * scale;
    DrawRuler(Canvas, Line.Top, tick, End, label);
    // A row without a time line keeps its caption and ruler and has no boxes.
    if (!Line.TimeLine)
        return;
    // A run stores its last tick alone, so its start is the previous end plus 1: ends 3 and 7 give
    // the ticks 1..3 and 4..7. Ticks count from 1; a run that ends at 0 is passed over by the test
    // below.
    int first = 1;
    int smallRight = std::numeric_limits<int>::min(); // where the last small number above the boxes ends
    for (const TTimeLine::TRun& run : Line.TimeLine->Runs()) {
        const int from = std::max(first, 1), to = run.End;
        first = run.End + 1;
        if (to < from)
            continue;
        const TTimeSlot& slot = run.Slot;
        const bool waiting = slot.Status == DeviceWaiting;
        // Anything but work, or waiting when it is shown, leaves the axis bare. DiagramBoxAt
        // applies the same rule.
        if (slot.Status != DeviceWorking && !(waiting && Options.ShowWaiting))
            continue;
        const TBoxKind kind = waiting                    ? TBoxKind::Waiting
                              : Line.Kind == InfoLineBus ? TBoxKind::Transfer
                                                         : TBoxKind::Computing;
        // Tick 1 starts at DiagramLeft, hence from - 1. With a tick of 10, the run 4..7 begins 30
        // pixels to the right and is 40 wide.
        const QRect box(DiagramLeft + tick * (from - 1), Line.Top + BoxTop, tick * (to - from + 1),
                        BoxHeight);
        DrawBox(Canvas, box, kind, Options.TaskColours + 1 - slot.TaskNo, TPictureStyle::Print);
        if (slot.NodeNo == 0)
            continue;
        const QString text = QString::number(slot.NodeNo);
        // Two pixels are the inset on the left and one is spare on the right: a number 12 wide
        // needs a box of 15.
        if (numberMetrics.horizontalAdvance(text) + 3 <= box.width()) {
            // On its own white ground where the pattern would cross it.
            Canvas.setFont(number);
            const QRect ink(box.left() + 2, box.top() + 2, numberMetrics.horizontalAdvance(text) + 1,
                            numberMetrics.height() - 2);
            if (kind != TBoxKind::Computing)
                Canvas.fillRect(ink, Paper);
            Canvas.drawText(QPoint(box.left() + 2, box.top() + 2 + numberMetrics.ascent() - 1), text);
        } else if (box.left() > smallRight + 1) {
            // Too narrow for the number inside, so it goes above the box, if it clears the last
            // small one. When that ended at 50, a box at 51 stays without a number and one at 52
            // gets it. smallRight moves only when a number is written.
            Canvas.setFont(small);
            Canvas.drawText(QPoint(box.left(), box.top() - 2 - smallMetrics.descent()), text);
            smallRight = box.left() + smallMetrics.horizontalAdvance(text);
        }
    }
}

} // namespace

// Turns a point of the screen diagram back into the box under it, or nothing. The answer describes
// the whole run of equal ticks, not the single tick pointed at.
std::optional<TDiagramBox> DiagramBoxAt(const TDecisionSystem& System, const TDiagramOptions& Options,
                                        const QPoint& Point) {
    const int tick = DiagramTickWidth * std::clamp(Options.Scale, DiagramMinScale, DiagramMaxScale);
    // Boxes start 5 pixels above their row's Top, so the shift by BoxTop makes the division change
    // rows at a box's upper edge. With rows 50 high, y from 95 to 112 is a box of row 2, and 113
    // is already below it. Points above row 1 give row 0 or less and are refused.
    const int row = (Point.y() - BoxTop) / DiagramRowHeight;
    if (Point.x() < DiagramLeft || row < 1 || Point.y() - row * DiagramRowHeight - BoxTop >= BoxHeight)
        return std::nullopt;
    const int cpus = std::min<int>(Options.CPURows, System.CPUCount());
    const int buses = std::min<int>(Options.BusRows, System.BusCount());
    if (row > cpus + buses)
        return std::nullopt;
    // Processors fill the first rows and buses follow, numbered from 1 again: with 2 processors,
    // row 3 is bus 1.
    const TInfoLine line = row <= cpus ? TInfoLine(System, row, row, InfoLineCPU)
                                       : TInfoLine(System, row - cpus, row, InfoLineBus);
    const int tickNo = (Point.x() - DiagramLeft) / tick + 1;
    // At least 1, because points left of DiagramLeft were refused above; the conversion to an
    // unsigned type cannot wrap.
    const auto k = size_t(tickNo);
    if (!line.TimeLine || k >= line.TimeLine->size())
        return std::nullopt;
    const size_t r = line.TimeLine->RunOf(k);
    const TTimeSlot& slot = line.TimeLine->Runs()[r].Slot;
    const bool waiting = slot.Status == DeviceWaiting;
    if (slot.Status != DeviceWorking && !(waiting && Options.ShowWaiting))
        return std::nullopt;
    return TDiagramBox{line.Kind,
                       line.Number,
                       int(line.TimeLine->FirstTick(r)),
                       int(line.TimeLine->Runs()[r].End),
                       waiting                    ? TBoxKind::Waiting
                       : line.Kind == InfoLineBus ? TBoxKind::Transfer
                                                  : TBoxKind::Computing,
                       slot.TaskNo,
                       slot.NodeNo};
}

// Gives code outside this file the same box drawing as the legend and the printed rows.
void DrawLegendSample(QPainter& Canvas, const QRect& Box, TBoxKind Kind, int Colour, TPictureStyle Style) {
    DrawBox(Canvas, Box, Kind, Colour, Style);
}

// Width must be the width of the Area later given to DrawDiagramLegend, or the items wrap
// differently and the height no longer fits.
int DiagramLegendHeight(const TDecisionSystem& System, const TDiagramOptions& Options, int Width) {
    return FlowLegend(LegendItems(System, Options), QFontMetrics(LegendFont()), Width).back().y();
}

void DrawDiagramLegend(QPainter& Canvas, const TDecisionSystem& System, const TDiagramOptions& Options,
                       const QRect& Area) {
    const std::vector<TLegendItem> items = LegendItems(System, Options);
    const QFont font = LegendFont();
    const QFontMetrics metrics(font);
    // The width of Area alone steers the flow. Its height is not looked at, so the caller has to
    // provide enough through DiagramLegendHeight.
    const std::vector<QPoint> corners = FlowLegend(items, metrics, Area.width());
    Canvas.save();
    Canvas.setFont(font);
    for (size_t k = 0; k < items.size(); ++k) {
        const QPoint at = Area.topLeft() + corners[k];
        // Centred on the line of text: with text 18 high the sample, 14 high, sits 2 pixels lower
        // than the line's top.
        const QRect sample(at.x(), at.y() + (metrics.height() - (BoxHeight - 4)) / 2, SampleWidth,
                           BoxHeight - 4);
        DrawBox(Canvas, sample, items[k].Kind, items[k].Colour, Options.Style);
        // On the screen the captions keep the caller's pen colour, which DrawBox has restored; in
        // print they are black.
        Canvas.setPen(Options.Style == TPictureStyle::Print ? Ink : Canvas.pen().color());
        Canvas.drawText(QPoint(at.x() + SampleWidth + SampleGap, at.y() + metrics.ascent()), items[k].Text);
    }
    Canvas.restore();
}

// From the first row's Top to the last one's there are rows - 1 steps: three rows take 20 + 2 *
// DiagramRowHeight + 36. No rows take no height at all.
int PrintRowsHeight(const TDiagramOptions& Options) {
    const int rows = Options.CPURows + Options.BusRows;
    return rows > 0 ? FirstRowTop + DiagramRowHeight * (rows - 1) + LastRowReach : 0;
}

void DrawPrintRows(QPainter& Canvas, const TDecisionSystem& System, const TDiagramOptions& Options) {
    TDiagramOptions screen = Options;
    screen.Style = TPictureStyle::Screen;
    // Comes from the diagram's own width, not from the widened picture, so in a short run the axis
    // ends before the picture's right edge.
    const int end = DiagramSize(System, screen).width() - DiagramRightMargin;
    const int cpus = std::min<int>(Options.CPURows, System.CPUCount());
    const int buses = std::min<int>(Options.BusRows, System.BusCount());
    for (int row = 1; row <= cpus + buses; ++row) {
        TInfoLine line = row <= cpus ? TInfoLine(System, row, row, InfoLineCPU)
                                     : TInfoLine(System, row - cpus, row, InfoLineBus);
        // Replaces the Top the row was built with by one counted from the rows' own origin: 20 for
        // row 1, one DiagramRowHeight more for row 2.
        line.Top = FirstRowTop + DiagramRowHeight * (row - 1);
        DrawPrintRow(Canvas, line, Options, end);
    }
}

QSize PrintDiagramSize(const TDecisionSystem& System, const TDiagramOptions& Options) {
    const TPrintLayout layout = PrintLayout(System, Options);
    return {layout.Width, layout.Height};
}

// The canvas needs at least the size PrintDiagramSize gives for the same arguments.
void DrawPrintDiagram(QPainter& Canvas, const TDecisionSystem& System, const TDiagramOptions& Options) {
    const TPrintLayout layout = PrintLayout(System, Options);
    Canvas.save();
    // Keeps one-pixel lines and box edges sharp instead of blurred over two pixels.
    Canvas.setRenderHint(QPainter::Antialiasing, false);
    Canvas.fillRect(QRect(0, 0, layout.Width, layout.Height), Paper);
    Canvas.setPen(Ink);
    Canvas.setFont(DiagramFont(TitleHeight, true));
    Canvas.drawText(layout.Title, Qt::TextWordWrap, RunTitle(System, Options.Language));
    Canvas.save();
    // DrawPrintRows counts from y = 0, so the origin moves to the rows' top. It is restored before
    // the legend, whose rectangle is in the picture's coordinates.
    Canvas.translate(0, layout.RowsTop);
    DrawPrintRows(Canvas, System, Options);
    Canvas.restore();
    DrawDiagramLegend(
        Canvas, System, Options,
        QRect(Margin, layout.LegendTop, layout.Width - 2 * Margin, layout.Height - layout.LegendTop));
    Canvas.restore();
}

} // namespace mvs
