// The time diagram's legend (what the boxes, the hatching and the bus boxes mean) and its printed picture.
#pragma once

#include "TimeDiagramPainter.h"

#include <QRect>
#include <QSize>

#include <optional>

class QPainter;

namespace mvs {

// What a box of the diagram shows: a node computed on a processor, a processor waiting for a node's input,
// a transfer of an arc's data over a bus.
enum class TBoxKind { Computing, Waiting, Transfer };

// A box of the diagram: its device's row, its ticks From..To and what it holds.
struct TDiagramBox {
    uint8_t Device = InfoLineCPU; // InfoLineCPU or InfoLineBus
    int Number = 0;               // the processor's or the bus's
    int From = 0, To = 0;
    TBoxKind Kind = TBoxKind::Computing;
    int TaskNo = 0, NodeNo = 0;
};

// The box at Point of the screen's diagram (its coordinates), as Options draw it; none over free ticks, the
// captions and the rulers.
std::optional<TDiagramBox> DiagramBoxAt(const TDecisionSystem& System, const TDiagramOptions& Options,
                                        const QPoint& Point);

// A sample box of Kind in task colour Colour (1..8), as the look draws it, for a legend.
void DrawLegendSample(QPainter& Canvas, const QRect& Box, TBoxKind Kind, int Colour, TPictureStyle Style);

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
