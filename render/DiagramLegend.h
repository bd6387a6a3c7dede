// The time diagram's legend (what the boxes, the hatching and the bus boxes mean) and its printed picture.
#pragma once

#include "TimeDiagramPainter.h"

#include <QRect>
#include <QSize>

class QPainter;

namespace mvs {

// The height the legend takes laid out in Width, in the look of Options.Style.
int DiagramLegendHeight(const TDecisionSystem& System, const TDiagramOptions& Options, int Width);

// Draws the legend into Area (its width as DiagramLegendHeight was given), left to right, line by line.
void DrawDiagramLegend(QPainter& Canvas, const TDecisionSystem& System, const TDiagramOptions& Options,
                       const QRect& Area);

// The rows of the printed diagram alone, from y = 0 (room for the small numbers above row 1 included): their
// height and their drawing, as wide as the screen's diagram.
int PrintRowsHeight(const TDiagramOptions& Options);
void DrawPrintRows(QPainter& Canvas, const TDecisionSystem& System, const TDiagramOptions& Options);

// The printed diagram: its size, and the whole of it with the title above the rows and the legend below.
QSize PrintDiagramSize(const TDecisionSystem& System, const TDiagramOptions& Options);
void DrawPrintDiagram(QPainter& Canvas, const TDecisionSystem& System, const TDiagramOptions& Options);

} // namespace mvs
