// The graph picture drawn from a layout: the balls are pictures made once, the texts hide what lies beneath.
#include "GraphPainter.h"

#include <QGuiApplication>
#include <QPainter>
#include <QRadialGradient>

namespace mvs {

namespace {

// Paints a graph in two stages: DrawGraf has LayoutGraf place everything for the given size, then
// DrawGrafLayout draws the result without computing positions of its own. The node balls come from
// a picture list built once and shared by later calls, unless the caller passes another. Arcs go
// first, so that the balls cover their ends.
constexpr int ArcPenWidth = 2;

QImage MakeVertexImage(int Number) {
    QImage image(VertexPictureSize, VertexPictureSize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels; without this the corners around the ball would show them.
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
    // Inset by one pixel on each side, which leaves room for the smoothed rim.
    p.drawEllipse(QRectF(1, 1, VertexPictureSize - 2, VertexPictureSize - 2));
    QFont font;
    font.setBold(true);
    // Numbers from 10 up are wider and get the smaller size.
    font.setPixelSize(Number < 10 ? 18 : 16);
    p.setFont(font);
    p.setPen(GraphNumberColour);
    p.drawText(QRect(0, 0, VertexPictureSize, VertexPictureSize), Qt::AlignCenter, QString::number(Number));
    return image;
}

// A text with its top left corner at Corner.
void DrawLabel(QPainter& Canvas, const TLayoutPoint& Corner, const std::string& Text) {
    // drawText at a point takes the baseline, not the top: a corner at Y 20 with an ascent of 12
    // puts the baseline at 32.
    Canvas.drawText(QPoint(Corner.X, Corner.Y + Canvas.fontMetrics().ascent()), QString::fromStdString(Text));
}

} // namespace

const TVertexImageList& VertexImageList() {
    // Made on the first call rather than at program start, because fonts need a running
    // QGuiApplication.
    static const TVertexImageList images = [] {
        TVertexImageList list;
        for (int k = 1; k <= MaxVertices; ++k)
            list[k - 1] = MakeVertexImage(k);
        return list;
    }();
    return images;
}

void DrawGrafLayout(const TGraphLayout& Layout, QPainter& Canvas, const QFont& Font,
                    const TVertexImageList& Images) {
    // Paired with restore at the end, so the caller gets back its own pen, font and background
    // mode.
    Canvas.save();
    Canvas.setRenderHint(QPainter::Antialiasing, false);
    // A label hides the part of a line beneath it.
    Canvas.setBackgroundMode(Qt::OpaqueMode);
    Canvas.setBackground(QBrush(Qt::black));
    QFont volumeFont = Font;
    // Font lends its family and style; the point size set here replaces its own size.
    volumeFont.setPointSize(GraphVolumePointSize);
    QFont timeFont = Font;
    timeFont.setPointSize(GraphTimePointSize);

    for (const TArcLayout& arc : Layout.Arcs) {
        Canvas.setPen(arc.Critical ? QPen(GraphCritWayColour, ArcPenWidth, Qt::DashLine)
                                   : QPen(GraphArcColour, ArcPenWidth, Qt::SolidLine));
        Canvas.drawLine(arc.Start.X, arc.Start.Y, arc.End.X, arc.End.Y);
        Canvas.setPen(GraphVolumeColour);
        Canvas.setFont(volumeFont);
        DrawLabel(Canvas, arc.LabelCorner, arc.Label);
    }
    for (const TVertexLayout& vertex : Layout.Vertices) {
        // Node k has its picture at k - 1. A number out of range gets no ball, but its time is
        // still written.
        if (vertex.Number >= 1 && vertex.Number <= MaxVertices)
            Canvas.drawImage(QPoint(vertex.PictureCorner.X, vertex.PictureCorner.Y),
                             Images[vertex.Number - 1]);
        Canvas.setPen(GraphTimeColour);
        Canvas.setFont(timeFont);
        DrawLabel(Canvas, vertex.TimeCorner, vertex.TimeLabel);
    }
    Canvas.restore();
}

QFont DrawGrafFont() {
    QFont font = QGuiApplication::font();
    font.setPixelSize(GraphFontPixels);
    return font;
}

void DrawGraf(const TGraf& Graf, QPainter& Canvas, const QSize& Size, const QFont& Font,
              const TVertexImageList& Images) {
    DrawGrafLayout(LayoutGraf(Graf, Size.width(), Size.height()), Canvas, Font, Images);
}

} // namespace mvs
