// A chart dressed for paper: each change made is paired with the step that undoes it.
#include "PrintChartLook.h"

#include <QAbstractAxis>
#include <QAbstractBarSeries>
#include <QAreaSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>

#include <array>

namespace {

// Greys apart enough to tell side by side, each with its own hatching, for the bar sets and the marks.
struct TPrintFill {
    int Grey;
    Qt::BrushStyle Pattern;
};
constexpr std::array<TPrintFill, 6> PrintFills = {{{90, Qt::SolidPattern},
                                                   {170, Qt::SolidPattern},
                                                   {255, Qt::BDiagPattern},
                                                   {220, Qt::SolidPattern},
                                                   {255, Qt::CrossPattern},
                                                   {130, Qt::SolidPattern}}};
constexpr std::array<Qt::PenStyle, 5> PrintLines = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                                    Qt::DashDotDotLine};

constexpr std::array<int, 4> PrintLineGreys = {0, 110, 60, 160};

QBrush FillOf(size_t k) {
    const TPrintFill& fill = PrintFills[k % PrintFills.size()];
    return fill.Pattern == Qt::SolidPattern ? QBrush(QColor(fill.Grey, fill.Grey, fill.Grey))
                                            : QBrush(Qt::black, fill.Pattern);
}

} // namespace

TPrintChartLook::TPrintChartLook(QChartView* View, const QString& Title) {
    // Remembers the old value of a setting and sets the new one.
    const auto change = [this](auto Get, auto Set, auto Value) {
        auto old = Get();
        Restore.push_back([Set, old] { Set(old); });
        Set(Value);
    };
    // The view's ground round the chart, and the chart's own corners, white too.
    change([View] { return View->backgroundBrush(); },
           [View](const QBrush& B) { View->setBackgroundBrush(B); }, QBrush(Qt::white));
    QChart* Chart = View->chart();
    change([Chart] { return Chart->backgroundRoundness(); },
           [Chart](qreal R) { Chart->setBackgroundRoundness(R); }, qreal(0));
    change([Chart] { return Chart->isDropShadowEnabled(); },
           [Chart](bool V) { Chart->setDropShadowEnabled(V); }, false);
    change([Chart] { return Chart->backgroundBrush(); },
           [Chart](const QBrush& B) { Chart->setBackgroundBrush(B); }, QBrush(Qt::white));
    if (!Title.isEmpty())
        change([Chart] { return Chart->title(); }, [Chart](const QString& T) { Chart->setTitle(T); }, Title);
    change([Chart] { return Chart->titleBrush(); }, [Chart](const QBrush& B) { Chart->setTitleBrush(B); },
           QBrush(Qt::black));
    change([Chart] { return Chart->isPlotAreaBackgroundVisible(); },
           [Chart](bool V) { Chart->setPlotAreaBackgroundVisible(V); }, false);
    QLegend* legend = Chart->legend();
    // A line's marker a piece of its line, which tells the dashes apart.
    change([legend] { return legend->markerShape(); },
           [legend](QLegend::MarkerShape M) { legend->setMarkerShape(M); }, QLegend::MarkerShapeFromSeries);
    // The legend's own label colour would also reset each marker's border, which the theme set apart.
    for (QLegendMarker* marker : legend->markers())
        change([marker] { return marker->labelBrush(); },
               [marker](const QBrush& B) { marker->setLabelBrush(B); }, QBrush(Qt::black));
    for (QAbstractAxis* axis : Chart->axes()) {
        change([axis] { return axis->labelsBrush(); }, [axis](const QBrush& B) { axis->setLabelsBrush(B); },
               QBrush(Qt::black));
        change([axis] { return axis->titleBrush(); }, [axis](const QBrush& B) { axis->setTitleBrush(B); },
               QBrush(Qt::black));
        change([axis] { return axis->linePen(); }, [axis](const QPen& P) { axis->setLinePen(P); },
               QPen(Qt::black, 1));
        change([axis] { return axis->gridLinePen(); }, [axis](const QPen& P) { axis->setGridLinePen(P); },
               QPen(QColor(200, 200, 200), 1));
    }
    size_t fills = 0, lines = 0;
    for (QAbstractSeries* series : Chart->series()) {
        if (auto* bars = qobject_cast<QAbstractBarSeries*>(series)) {
            for (QBarSet* set : bars->barSets()) {
                change([set] { return set->brush(); }, [set](const QBrush& B) { set->setBrush(B); },
                       FillOf(fills++));
                change([set] { return set->pen(); }, [set](const QPen& P) { set->setPen(P); },
                       QPen(Qt::black, 1));
                change([set] { return set->labelBrush(); }, [set](const QBrush& B) { set->setLabelBrush(B); },
                       QBrush(Qt::black));
            }
        } else if (auto* area = qobject_cast<QAreaSeries*>(series)) {
            change([area] { return area->brush(); }, [area](const QBrush& B) { area->setBrush(B); },
                   QBrush(QColor(160, 160, 160), Qt::Dense6Pattern));
        } else if (auto* scatter = qobject_cast<QScatterSeries*>(series)) {
            change([scatter] { return scatter->brush(); },
                   [scatter](const QBrush& B) { scatter->setBrush(B); }, FillOf(fills++));
            change([scatter] { return scatter->pen(); }, [scatter](const QPen& P) { scatter->setPen(P); },
                   QPen(Qt::black, 1));
        } else if (auto* line = qobject_cast<QLineSeries*>(series)) {
            // Greys as well as dashes: the points of lines that meet lie in rings of their own grey.
            const int grey = PrintLineGreys[lines % PrintLineGreys.size()];
            QPen pen(QColor(grey, grey, grey), std::max<qreal>(line->pen().widthF(), 1.5),
                     PrintLines[lines % PrintLines.size()]);
            ++lines;
            change([line] { return line->pen(); }, [line](const QPen& P) { line->setPen(P); }, pen);
        }
    }
}

TPrintChartLook::~TPrintChartLook() {
    for (auto step = Restore.rbegin(); step != Restore.rend(); ++step)
        (*step)();
}
