// The graph picture: arcs, node balls and times on a black ground, as the graph window and mvs-cli draw it.
#pragma once

#include "GraphLayout.h"
#include "PictureStyle.h"
#include "TaskGraph.h"

#include <QColor>
#include <QFont>
#include <QImage>

#include <array>

class QPainter;
class QSize;

namespace mvs {

// The colours of the picture, those of the classic sixteen-colour palette; the window's legend shows them.
inline const QColor GraphArcColour{128, 128, 0};        // olive
inline const QColor GraphCriticalPathColour{255, 0, 0}; // red
inline const QColor GraphVolumeColour{0, 255, 255};     // aqua
inline const QColor GraphTimeColour{0, 255, 0};         // lime
inline const QColor GraphNumberColour{128, 0, 0};       // dark red, the numbers on the balls
constexpr int GraphVolumePointSize = 8;
constexpr int GraphTimePointSize = 10;
// The graph window's font size, which its picture is drawn in.
constexpr int GraphFontPixels = 13;

// Picture k - 1 is the ball of node k, transparent outside the ball.
using TNodeImageList = std::array<QImage, MaxNodes>;
const TNodeImageList& NodeImageList();

// Draws a laid-out graph: arcs first, then the node balls over their ends, then the times.
// Texts are written in Font on an opaque black ground so that they hide the lines beneath them.
void DrawGraphLayout(const TGraphLayout& Layout, QPainter& Canvas, const QFont& Font,
                     const TNodeImageList& Images = NodeImageList());

// The font of the graph window and of its picture: the platform's default at GraphFontPixels.
QFont DrawGraphFont();

// Draws the graph on a picture of Size filled black beforehand. Changes nothing in the graph.
void DrawGraph(const TTaskGraph& Graph, QPainter& Canvas, const QSize& Size, const QFont& Font,
               const TNodeImageList& Images = NodeImageList());

// Draws the graph in a picture of Size in Style: Screen as DrawGraph on a black ground, Print on white with
// black arrows, outlined balls, the title "Граф задачи Name" above and a legend below, in Language.
void DrawGraphPicture(const TTaskGraph& Graph, QPainter& Canvas, const QSize& Size, const QFont& Font,
                      TPictureStyle Style, const QString& Name, TLanguage Language = TLanguage::Russian);

} // namespace mvs
