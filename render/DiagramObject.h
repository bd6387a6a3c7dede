// The report's time diagram as objects of its text document: strips of the printed rows and their legend.
#pragma once

#include "DiagramLegend.h"

#include <QObject>
#include <QPainter>
#include <QSizeF>
#include <QTextFormat>
#include <QTextObjectInterface>

#include <algorithm>
#include <cmath>

namespace mvs {

// The printed diagram's rows in strips of ticks one below another, each an object character of the document
// as wide as the text at most, then its legend. A strip repeats the row captions.
class TDiagramObject : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
  public:
    static constexpr int StripProperty = QTextFormat::UserProperty + 1;
    static constexpr int Legend = -1;

    TDiagramObject(const TDecisionSystem& System, const TDiagramOptions& Options, double Width)
        : System(System), Options(Options), Width(Width) {
        TDiagramOptions screen = Options;
        screen.Style = TPictureStyle::Screen;
        const int rows =
            DiagramSize(System, screen).width() - DiagramLeft; // the ticks and the margin after them
        Factor = std::clamp(Width / (DiagramLeft + rows), MinFactor, 1.0);
        // A strip ends at a group of five ticks.
        const int group = 5 * DiagramTickWidth * std::clamp(Options.Scale, DiagramMinScale, DiagramMaxScale);
        Strip = std::max(group, int(std::floor((Width / Factor - DiagramLeft - DiagramRightMargin) / group)) *
                                    group);
        const bool whole = DiagramLeft + rows <= Width / Factor;
        Strips = whole ? 1 : std::max(1, (rows - DiagramRightMargin + Strip - 1) / Strip);
        if (whole)
            Strip = rows;
        Rows = rows;
    }
    int StripCount() const { return Strips; }

    QSizeF intrinsicSize(QTextDocument*, int, const QTextFormat& Format) override {
        const int strip = Format.intProperty(StripProperty);
        if (strip == Legend)
            return {Width, double(DiagramLegendHeight(System, Options, int(Width)))};
        return QSizeF(DiagramLeft + StripWidth(strip), PrintRowsHeight(Options)) * Factor;
    }
    void drawObject(QPainter* Canvas, const QRectF& Rect, QTextDocument*, int,
                    const QTextFormat& Format) override {
        const int strip = Format.intProperty(StripProperty);
        Canvas->save();
        Canvas->translate(Rect.topLeft());
        if (strip == Legend) {
            DrawDiagramLegend(*Canvas, System, Options, QRect(0, 0, int(Width), int(Rect.height())));
        } else {
            Canvas->scale(Factor, Factor);
            const int height = PrintRowsHeight(Options);
            // The captions as they are, the ticks of the strip moved beside them.
            Canvas->save();
            Canvas->setClipRect(QRect(0, 0, DiagramLeft, height), Qt::IntersectClip);
            DrawPrintRows(*Canvas, System, Options);
            Canvas->restore();
            Canvas->setClipRect(QRect(DiagramLeft, 0, StripWidth(strip), height), Qt::IntersectClip);
            Canvas->translate(-strip * Strip, 0);
            DrawPrintRows(*Canvas, System, Options);
        }
        Canvas->restore();
    }

  private:
    // The smallest the diagram is drawn: below it, the ticks go on in another strip.
    static constexpr double MinFactor = 0.7;

    // The last strip takes the margin after the last tick too.
    int StripWidth(int Index) const { return Index + 1 < Strips ? Strip : Rows - Index * Strip; }

    const TDecisionSystem& System;
    TDiagramOptions Options;
    double Width;
    double Factor = 1;
    int Strip = 0, Strips = 1, Rows = 0;
};

} // namespace mvs
