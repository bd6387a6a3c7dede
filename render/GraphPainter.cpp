// The graph picture drawn from a layout: the balls are pictures made once, the texts hide what lies beneath.
#include "GraphPainter.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>

namespace mvs {

namespace {

constexpr int ArcPenWidth = 2;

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
    font.setPixelSize(Number < 10 ? 18 : 16);
    p.setFont(font);
    p.setPen(GraphNumberColour);
    p.drawText(QRect(0, 0, NodePictureSize, NodePictureSize), Qt::AlignCenter, QString::number(Number));
    return image;
}

// A text with its top left corner at Corner.
void DrawLabel(QPainter& Canvas, const TLayoutPoint& Corner, const std::string& Text) {
    Canvas.drawText(QPoint(Corner.X, Corner.Y + Canvas.fontMetrics().ascent()), QString::fromStdString(Text));
}

// A time longer than the room beside its ball moves left by what it has more, over its own ball's rim.
TLayoutPoint TimeCorner(const QPainter& Canvas, const TNodeLayout& Node) {
    const QFontMetrics metrics = Canvas.fontMetrics();
    const int room = metrics.horizontalAdvance(QString(LabelRoomDigits, QLatin1Char('0')));
    const int width = metrics.horizontalAdvance(QString::fromStdString(Node.TimeLabel));
    return {Node.TimeCorner.X - std::max(width - room, 0), Node.TimeCorner.Y};
}

} // namespace

const TNodeImageList& NodeImageList() {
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
    Canvas.setRenderHint(QPainter::Antialiasing, false);
    // A label hides the part of a line beneath it.
    Canvas.setBackgroundMode(Qt::OpaqueMode);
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

} // namespace mvs
