// The time diagram of a run: its rows TInfoLine, its size and colours, and the drawing of any part of it.
#pragma once

#include "DecisionSystem.h"
#include "PictureStyle.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>
#include <QtGlobal>

#include <cstdint>

class QPainter;

namespace mvs {

// Background of the diagram area, and the ground of its captions and tick labels.
inline const QColor DiagramBackColor{120, 145, 55};

constexpr int DiagramRowHeight = 60;
constexpr int DiagramLeft = 120;       // x where every time line begins
constexpr int DiagramRightMargin = 30; // room after the last tick
constexpr int DiagramTickWidth = 5;    // pixels per tick at scale 1
constexpr int DiagramMinScale = 1;
constexpr int DiagramMaxScale = 4;
constexpr int DiagramNumberScale = 3; // node numbers are written from this scale on
constexpr uint8_t InfoLineCPU = 0;
constexpr uint8_t InfoLineBus = 1;

// Task colour k (1..8): legend row k and the boxes of task slot N + 1 - k.
QColor TaskColour(int k);

// The platform's default font at a cell height in pixels.
QFont DiagramFont(int Height, bool Bold);

// What the diagram shows of a run besides its time lines.
struct TDiagramOptions {
    int Scale = DiagramMinScale;
    bool ShowWaiting = false; // "Ожидание": hatch the ticks a processor waits for its input data
    int CPURows = 0;          // processors drawn, rows 1..CPURows
    int BusRows = 0;          // buses drawn, the rows after them
    int TaskColours = 0;      // N: task slot t is drawn in colour N + 1 - t
    TPictureStyle Style = TPictureStyle::Screen;
    TLanguage Language = TLanguage::Russian; // of a printed diagram's title and legend
};

// The options that show every device of System with its own task count.
TDiagramOptions DiagramOptionsOf(const TDecisionSystem& System, int Scale = DiagramMinScale,
                                 bool ShowWaiting = false);

// Width 5 × T × scale + 150 (not bound to 16 bits), height 60 per row plus 60; in print, wide enough for
// its title and with room for the title above and the legend below.
QSize DiagramSize(const TDecisionSystem& System, const TDiagramOptions& Options);

// One row of the diagram: a processor (kind 0) or a bus (kind 1). It reads the device's time line where
// it lies, so building a row costs nothing whatever the length of the run.
class TInfoLine {
  public:
    TInfoLine(const TDecisionSystem& System, int Number, int Row, uint8_t Kind);

    void DrawCaption(QPainter& Canvas) const;
    // Axis, ticks and boxes; only what can reach into Exposed is drawn. Width is the diagram's width.
    void DrawTimeLine(QPainter& Canvas, const TDiagramOptions& Options, int Width,
                      const QRect& Exposed) const;

    int Top = 0;
    const TTimeLine* TimeLine = nullptr;
    uint8_t Kind = InfoLineCPU;
    QString Caption;
    uint8_t Number = 0;
};

// Draws the part of the diagram that lies in Exposed (diagram coordinates, origin top-left), clipped to
// it, pixel for pixel as drawing the whole diagram would leave it there. In print the whole picture is
// drawn, clipped to Exposed.
void DrawTimeDiagram(QPainter& Canvas, const TDecisionSystem& System, const TDiagramOptions& Options,
                     const QRect& Exposed);

// The largest SVG of a diagram written: the SVG generator holds the whole text in memory, five times its
// size at its peak.
constexpr qint64 MaxDiagramSvgBytes = 100'000'000;

// The bytes of the whole diagram's SVG, counted from the shapes and texts its drawing writes.
qint64 DiagramSvgBytes(const TDecisionSystem& System, const TDiagramOptions& Options);

// Saves the whole diagram as SavePicture does, in the format of the file's suffix; an SVG of more than
// MaxDiagramSvgBytes is refused before anything is written, with a hint to save it in PDF.
bool SaveTimeDiagram(const QString& FileName, const TDecisionSystem& System, const TDiagramOptions& Options,
                     QString* Error = nullptr);

} // namespace mvs
