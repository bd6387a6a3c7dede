// The graph picture drawn from a layout: the balls are pictures made once, the texts hide what lies beneath.
#include "GraphPainter.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QRadialGradient>

#include <QLineF>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace mvs {

namespace {

// Serves the screen look alone; print lines, the legend's samples included, get their width from
// ArcPen.
constexpr int ArcPenWidth = 2;

// Draws the ball of one node with its number baked in. The picture is as large as the layout's
// node square, and the ellipse is inset by a pixel on each side so that its smoothed rim is not
// cut off at the edge.
QImage MakeNodeImage(int Number) {
    QImage image(NodePictureSize, NodePictureSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Lit from the upper left: a pale spot fading into a dark olive-grey rim.
    QRadialGradient shade(QPointF(15, 13), 27, QPointF(13, 11));
    shade.setColorAt(0.0, QColor(238, 238, 218));
    shade.setColorAt(0.4, QColor(168, 168, 132));
    shade.setColorAt(1.0, QColor(70, 70, 46));
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawEllipse(QRectF(1, 1, NodePictureSize - 2, NodePictureSize - 2));
    QFont font;
    font.setBold(true);
    // Two digits are wider than one, so numbers from 10 up take a smaller font to stay inside the
    // ball.
    font.setPixelSize(Number < 10 ? 18 : 16);
    p.setFont(font);
    p.setPen(GraphNumberColour);
    p.drawText(QRect(0, 0, NodePictureSize, NodePictureSize), Qt::AlignCenter, QString::number(Number));
    return image;
}

// A text with its top left corner at Corner.
void DrawLabel(QPainter& Canvas, const TLayoutPoint& Corner, const std::string& Text) {
    // drawText takes the baseline, not the top, so the ascent of the font now set on Canvas is
    // added. The caller must set the label's font first.
    Canvas.drawText(QPoint(Corner.X, Corner.Y + Canvas.fontMetrics().ascent()), QString::fromStdString(Text));
}

// A time longer than the room beside its ball moves left by what it has more, over its own ball's rim.
TLayoutPoint TimeCorner(const QPainter& Canvas, const TNodeLayout& Node) {
    // Measured in the font Canvas holds at the moment, so the time font has to be set before this
    // is called, or the shift comes out wrong.
    const QFontMetrics metrics = Canvas.fontMetrics();
    const int room = metrics.horizontalAdvance(QString(LabelRoomDigits, QLatin1Char('0')));
    const int width = metrics.horizontalAdvance(QString::fromStdString(Node.TimeLabel));
    // With room for 20 pixels, a text 27 wide starts 7 further left, so its right end stays where
    // the room ends; a text of 20 or less keeps its corner.
    return {Node.TimeCorner.X - std::max(width - room, 0), Node.TimeCorner.Y};
}

// The print look: black on white, the critical path thick and dashed, an arrowhead where an arc meets its
// target's ball.
const QColor Ink(0, 0, 0);
const QColor VolumeInk(70, 70, 70);
// Both the drawn ball and the shortening of arrows use this radius, which is what makes an arrow's
// tip touch the rim.
constexpr int PrintBallRadius = 16;
constexpr double ArrowLength = 10;
constexpr double ArrowHalfWidth = 4.5;
constexpr int PrintMargin = 8;
constexpr int PrintTitlePixels = 14;
constexpr int PrintLegendPixels = 11;
constexpr int LegendSampleWidth = 30;

// Shared by the arrows and the legend's samples, so the two cannot drift apart. The flat cap ends
// a line exactly at its points; Qt's default square cap would add half the pen's width to each end
// and to each dash, narrowing the gaps.
QPen ArcPen(bool Critical) {
    QPen pen(Ink, Critical ? 3 : 1.5, Critical ? Qt::DashLine : Qt::SolidLine);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

// From and To are the centres of the balls; the arrow covers only the stretch between their rims.
void DrawArrow(QPainter& Canvas, const QPointF& From, const QPointF& To, bool Critical) {
    const QLineF line(From, To);
    // Balls whose centres are this close touch or overlap, leaving no gap to draw in. The test
    // also keeps a zero length out of the division below.
    if (line.length() <= 2 * PrintBallRadius)
        return;
    // From (0, 0) to (100, 0) the unit is (1, 0), the tip (84, 0) and the base (74, 0): the line
    // runs from x = 16 to 74 and the head's back corners are (74, 4.5) and (74, -4.5).
    const QPointF unit = (To - From) / line.length();
    const QPointF tip = To - unit * PrintBallRadius;
    const QPointF base = tip - unit * ArrowLength;
    const QPointF across(-unit.y() * ArrowHalfWidth, unit.x() * ArrowHalfWidth);
    Canvas.setPen(ArcPen(Critical));
    Canvas.drawLine(From + unit * PrintBallRadius, base);
    // Without an outline the head keeps its exact size and does not take the dashes of a critical
    // arc.
    Canvas.setPen(Qt::NoPen);
    Canvas.setBrush(Ink);
    Canvas.drawPolygon(QPolygonF({tip, base + across, base - across}));
}

// Works in layers over the whole graph, arrows, volumes, balls, then times, so that no arrow
// crosses a text and no ball covers a time.
void DrawPrintLayout(const TGraphLayout& Layout, QPainter& Canvas, const QFont& Font) {
    Canvas.save();
    Canvas.setRenderHint(QPainter::Antialiasing);
    QFont volumeFont = Font;
    volumeFont.setPointSize(GraphVolumePointSize);
    QFont timeFont = Font;
    timeFont.setPointSize(GraphTimePointSize);
    QFont numberFont = Font;
    numberFont.setBold(true);
    numberFont.setPixelSize(15);
    const auto point = [](const TLayoutPoint& P) { return QPointF(P.X, P.Y); };
    for (const TArcLayout& arc : Layout.Arcs)
        DrawArrow(Canvas, point(arc.Start), point(arc.End), arc.Critical);
    // The text boxes are filled with the page's own white, so they blank out the arrows beneath
    // without showing as boxes.
    Canvas.setBackgroundMode(Qt::OpaqueMode);
    Canvas.setBackground(Qt::white);
    Canvas.setFont(volumeFont);
    Canvas.setPen(VolumeInk);
    for (const TArcLayout& arc : Layout.Arcs)
        DrawLabel(Canvas, arc.LabelCorner, arc.Label);
    // A number stands on its ball's white fill and needs no box of its own.
    Canvas.setBackgroundMode(Qt::TransparentMode);
    for (const TNodeLayout& node : Layout.Nodes) {
        const QPointF centre = point(node.Centre);
        Canvas.setPen(QPen(Ink, 2));
        Canvas.setBrush(Qt::white);
        Canvas.drawEllipse(centre, PrintBallRadius, PrintBallRadius);
        Canvas.setFont(numberFont);
        Canvas.drawText(QRectF(centre.x() - PrintBallRadius, centre.y() - PrintBallRadius,
                               2 * PrintBallRadius, 2 * PrintBallRadius),
                        Qt::AlignCenter, QString::number(node.Number));
    }
    Canvas.setBackgroundMode(Qt::OpaqueMode);
    Canvas.setFont(timeFont);
    Canvas.setPen(Ink);
    for (const TNodeLayout& node : Layout.Nodes)
        DrawLabel(Canvas, TimeCorner(Canvas, node), node.TimeLabel);
    Canvas.restore();
}

// The legend's items left to right on one line at Top: the arc, the critical path when it is drawn, the time.
int DrawGraphLegend(QPainter& Canvas, const TGraphLayout& Layout, const QFont& Font, int Top, bool Draw,
                    TLanguage Language) {
    // Returns the line's height whether it draws or not. With Draw false it leaves Canvas alone
    // and the height does not depend on Layout, so the caller can reserve room before a layout
    // exists.
    QFont font = Font;
    font.setPixelSize(PrintLegendPixels);
    const QFontMetrics metrics(font);
    const bool critical = std::any_of(Layout.Arcs.begin(), Layout.Arcs.end(),
                                      [](const TArcLayout& Arc) { return Arc.Critical; });
    if (!Draw)
        return metrics.height();
    Canvas.save();
    Canvas.setRenderHint(QPainter::Antialiasing);
    Canvas.setFont(font);
    int x = PrintMargin;
    const double middle = Top + metrics.height() / 2.0;
    const auto item = [&](bool Critical, const QString& Text) {
        Canvas.setPen(ArcPen(Critical));
        Canvas.drawLine(QPointF(x, middle), QPointF(x + LegendSampleWidth, middle));
        Canvas.setPen(Ink);
        Canvas.drawText(QPoint(x + LegendSampleWidth + 6, Top + metrics.ascent()), Text);
        // A text 50 wide in the first item starts at 8 + 30 + 6 = 44, and the next item at 44 + 50
        // + 16 = 110.
        x += LegendSampleWidth + 6 + metrics.horizontalAdvance(Text) + 16;
    };
    item(false, PictureText(TMessageId::PictureLegendArc, Language));
    if (critical)
        item(true, PictureText(TMessageId::PictureLegendCriticalPath, Language));
    // The last item explains a number, not a line, so it has no sample and starts where the items
    // before it left x.
    Canvas.setPen(Ink);
    Canvas.drawText(QPoint(x, Top + metrics.ascent()),
                    PictureText(TMessageId::PictureLegendNodeTime, Language));
    Canvas.restore();
    return metrics.height();
}

} // namespace

const TNodeImageList& NodeImageList() {
    // Made on the first call and kept until the program ends. Building them at start-up instead
    // would draw text before the application object that Qt's fonts need exists.
    static const TNodeImageList images = [] {
        TNodeImageList list;
        for (int k = 1; k <= MaxNodes; ++k)
            list[k - 1] = MakeNodeImage(k);
        return list;
    }();
    return images;
}

void DrawGraphLayout(const TGraphLayout& Layout, QPainter& Canvas, const QFont& Font,
                     const TNodeImageList& Images) {
    Canvas.save();
    // Lines stay crisp and single-coloured; the balls were smoothed when their pictures were made.
    Canvas.setRenderHint(QPainter::Antialiasing, false);
    // A label hides the part of a line beneath it.
    Canvas.setBackgroundMode(Qt::OpaqueMode);
    // Must match the ground the caller filled, or each text would show as a box.
    Canvas.setBackground(QBrush(Qt::black));
    QFont volumeFont = Font;
    volumeFont.setPointSize(GraphVolumePointSize);
    QFont timeFont = Font;
    timeFont.setPointSize(GraphTimePointSize);

    for (const TArcLayout& arc : Layout.Arcs) {
        Canvas.setPen(arc.Critical ? QPen(GraphCriticalPathColour, ArcPenWidth, Qt::DashLine)
                                   : QPen(GraphArcColour, ArcPenWidth, Qt::SolidLine));
        Canvas.drawLine(arc.Start.X, arc.Start.Y, arc.End.X, arc.End.Y);
        Canvas.setPen(GraphVolumeColour);
        Canvas.setFont(volumeFont);
        DrawLabel(Canvas, arc.LabelCorner, arc.Label);
    }
    for (const TNodeLayout& node : Layout.Nodes) {
        // Guards the index into Images: a node numbered outside the range gets no ball, but its
        // time is still written.
        if (node.Number >= 1 && node.Number <= MaxNodes)
            Canvas.drawImage(QPoint(node.PictureCorner.X, node.PictureCorner.Y), Images[node.Number - 1]);
        Canvas.setPen(GraphTimeColour);
        Canvas.setFont(timeFont);
        DrawLabel(Canvas, TimeCorner(Canvas, node), node.TimeLabel);
    }
    Canvas.restore();
}

QFont DrawGraphFont() {
    QFont font = QGuiApplication::font();
    font.setPixelSize(GraphFontPixels);
    return font;
}

void DrawGraph(const TTaskGraph& Graph, QPainter& Canvas, const QSize& Size, const QFont& Font,
               const TNodeImageList& Images) {
    DrawGraphLayout(LayoutGraph(Graph, Size.width(), Size.height()), Canvas, Font, Images);
}

void DrawGraphPicture(const TTaskGraph& Graph, QPainter& Canvas, const QSize& Size, const QFont& Font,
                      TPictureStyle Style, const QString& Name, TLanguage Language) {
    // The screen look has no title or legend, so Name and Language go unused here.
    if (Style == TPictureStyle::Screen) {
        Canvas.fillRect(QRect(QPoint(0, 0), Size), Qt::black);
        DrawGraph(Graph, Canvas, Size, Font);
        return;
    }
    Canvas.fillRect(QRect(QPoint(0, 0), Size), Qt::white);
    QFont titleFont = Font;
    titleFont.setPixelSize(PrintTitlePixels);
    titleFont.setBold(true);
    const int titleHeight = QFontMetrics(titleFont).height() + 2 * PrintMargin;
    // Measured with an empty layout, because the real one depends on the height that title and
    // legend leave over.
    const int legendHeight = DrawGraphLegend(Canvas, {}, Font, 0, false, Language) + 2 * PrintMargin;
    // For a picture 400 high with a title font of 17 and a legend font of 13, the title takes 33
    // and the legend 29, leaving the graph 338. A very low picture still gives the graph room for
    // a ball, and the legend then falls past the bottom edge.
    const int height = std::max(Size.height() - titleHeight - legendHeight, NodePictureSize + 10);
    const TGraphLayout layout = LayoutGraph(Graph, Size.width(), height);
    Canvas.save();
    Canvas.setFont(titleFont);
    Canvas.setPen(Ink);
    Canvas.drawText(
        QRect(PrintMargin, PrintMargin, Size.width() - 2 * PrintMargin, titleHeight - PrintMargin),
        Qt::AlignLeft | Qt::AlignTop,
        PictureText(TMessage(TMessageId::PictureGraphTitle, {Name.toStdString()}), Language));
    // The layout counts from its own top, so the canvas is moved below the title for it.
    Canvas.translate(0, titleHeight);
    DrawPrintLayout(layout, Canvas, Font);
    Canvas.restore();
    // Drawn after the restore, so Top is in whole-picture coordinates: in the example 33 + 338 + 8
    // = 379, which leaves a margin of 8 below the text.
    DrawGraphLegend(Canvas, layout, Font, titleHeight + height + PrintMargin, true, Language);
}

} // namespace mvs
