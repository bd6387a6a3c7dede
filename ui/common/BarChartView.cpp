// The bar charts of the time diagram window: a view that keeps its title and its category labels legible.
#include "BarChartView.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QFontMetrics>
#include <QResizeEvent>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

constexpr double BarWidth = 0.55;
constexpr double ValueMaximum = 100;
constexpr int MinimumSide = 100;
// Qt Charts elides a category label that would come near the next one: measured on Qt 6.4, a label of
// width w stays whole where the plot gives each of one more than the labels 1.3 × (w + 8) pixels (its text
// margins included).
constexpr int LabelMargins = 8;
constexpr double LabelSpread = 1.3;
// Room the view keeps beside its title: the chart's margins and the title's text margins, with some to
// spare, since Qt Charts elides a title a few pixels short of the view's width.
constexpr int TitlePadding = 30;
// What of the view lies beside the plot besides the value labels, and above and below it besides the title
// and the category labels: the axes' lines and ticks and the margins. Taken from the fonts, not from the
// chart's layout, which follows a resize only later: measured, it would ratchet the view ever larger.
constexpr int BesidePlotMargins = 40;
constexpr int AroundPlotMargins = 20;
// The widest value label: the times run to five digits.
const char* const WidestValue = "00000";
// The plot's height in value labels: Qt Charts elides its five value labels where the four gaps between
// them are lower than a label.
constexpr int ValueLabelRows = 4;

const QColor White(255, 255, 255);
const QColor Gray(128, 128, 128);
const QColor TitleColour(0, 0, 255);

// Text broken at its blanks into lines no wider than Width where a word allows, as centred HTML lines.
QString WrapAt(const QString& Text, const QFontMetrics& Metrics, int Width) {
    QStringList lines;
    QString line;
    for (const QString& word : Text.split(u' ', Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + u' ' + word;
        if (!line.isEmpty() && Metrics.horizontalAdvance(longer) > Width) {
            lines << line.toHtmlEscaped();
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.isEmpty())
        lines << line.toHtmlEscaped();
    return QStringLiteral("<div align=\"center\">") + lines.join(QStringLiteral("<br>")) +
           QStringLiteral("</div>");
}

} // namespace

BarChartView::BarChartView(QChart* Chart, QBarCategoryAxis* Labels, QValueAxis* Values)
    : QChartView(Chart), FLabels(Labels), FValues(Values) {
    setMinimumSize(MinimumSide, MinimumSide);
}

void BarChartView::SetCategories(const QStringList& Labels) {
    QStringList distinct;
    for (QString label : Labels) {
        while (distinct.contains(label))
            label += u' ';
        distinct << label;
    }
    FLabels->clear();
    FLabels->append(distinct);
    // An axis emptied keeps drawing the labels, ticks and grid lines it had: without labels it goes.
    FLabels->setVisible(!distinct.isEmpty());
    Fit();
}

void BarChartView::SetTitle(const QString& Title) {
    FTitle = Title;
    Fit();
}

QString BarChartView::ShownTitle() const {
    return chart()->title();
}

void BarChartView::resizeEvent(QResizeEvent* Event) {
    QChartView::resizeEvent(Event);
    Fit();
}

void BarChartView::Fit() {
    const QFontMetrics titleMetrics(chart()->titleFont());
    if (!FTitle.isEmpty()) {
        const int room = width() - TitlePadding;
        const QString title =
            titleMetrics.horizontalAdvance(FTitle) <= room ? FTitle : WrapAt(FTitle, titleMetrics, room);
        if (chart()->title() != title)
            chart()->setTitle(title);
    }
    // As wide as the labels side by side need, or the title's longest word.
    const QFontMetrics metrics(FLabels->labelsFont());
    int widest = 0;
    const QStringList labels = FLabels->categories();
    for (const QString& label : labels)
        widest = std::max(widest, metrics.horizontalAdvance(label));
    int longestWord = 0;
    for (const QString& word : FTitle.split(u' ', Qt::SkipEmptyParts))
        longestWord = std::max(longestWord, titleMetrics.horizontalAdvance(word));
    const QFontMetrics valueMetrics(FValues->labelsFont());
    const int besideWidth = valueMetrics.horizontalAdvance(QLatin1String(WidestValue)) + BesidePlotMargins;
    const int cells = labels.isEmpty() ? 0 : int(labels.size()) + 1;
    const int plotWidth = int(std::ceil(cells * LabelSpread * (widest + LabelMargins)));
    setMinimumWidth(std::max({MinimumSide, besideWidth + plotWidth, longestWord + TitlePadding}));
    // As high as the value labels one above the other need.
    const int valueHeight = valueMetrics.height() + LabelMargins;
    const int titleLines =
        chart()->title().isEmpty() ? 0 : int(chart()->title().count(QStringLiteral("<br>"))) + 1;
    const int besideHeight =
        titleLines * titleMetrics.height() + metrics.height() + LabelMargins + AroundPlotMargins;
    setMinimumHeight(std::max(MinimumSide, besideHeight + ValueLabelRows * valueHeight));
}

BarChartView* MakeBarChart(const char* Name, const QString& Title, const QString& Spoken,
                           std::initializer_list<QBarSet*> Sets, const QFont& TitleFont) {
    auto* series = new QBarSeries;
    series->setBarWidth(BarWidth);
    series->setLabelsVisible(false);
    for (QBarSet* set : Sets) {
        set->setBorderColor(Gray);
        series->append(set);
    }
    auto* chart = new QChart;
    chart->addSeries(series);
    chart->legend()->hide();
    chart->setBackgroundBrush(White);
    chart->setMargins(QMargins(0, 0, 5, 0));
    chart->setTitleBrush(TitleColour);
    chart->setTitleFont(TitleFont);
    auto* labels = new QBarCategoryAxis;
    chart->addAxis(labels, Qt::AlignBottom);
    series->attachAxis(labels);
    auto* values = new QValueAxis;
    values->setRange(0, ValueMaximum);
    values->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(values, Qt::AlignLeft);
    series->attachAxis(values);
    auto* view = new BarChartView(chart, labels, values);
    view->setObjectName(Name);
    view->setAccessibleName(Spoken);
    view->setToolTip(Spoken);
    view->setRenderHint(QPainter::Antialiasing);
    view->SetTitle(Title);
    return view;
}
