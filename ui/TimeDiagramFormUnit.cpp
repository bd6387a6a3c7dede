// The time diagram window: the diagram of the last run, its options, scale and legend, the information
// panel with its tables and charts, and the publication of a finished run into them.
#include "TimeDiagramFormUnit.h"

#include "PictureExport.h"
#include "TaskFile.h"
#include "TeachingFigures.h"
#include "Texts.h"
#include "ValueLabel.h"

#include <QAction>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QShowEvent>
#include <QSlider>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

const char* const Caption = "Временная диаграмма моделирования";
const char* const CPUCaption = " Процессор ";
const char* const BusCaption = " Шина ";
const char* const DiagramName = "Временная диаграмма";
const char* const SmallHint = "Уменьшить диаграмму";
const char* const LargeHint = "Увеличить диаграмму";
const char* const ScaleTitle = "Масштаб диаграммы";
const char* const CPUPanelText = "Процессоров : ";
const char* const BusPanelText = "Шин : ";
const char* const TasksPanelText = "Задачи : ";
const char* const TotalPanelText = "Общее время решения: ";
// Looks the same on screen as the unit below but is a different string, so a search or comparison
// for one does not find the other.
const char* const RunTimeUnit = " MT";     // Latin letters: the run results
const char* const DiagramTimeUnit = " МТ"; // Cyrillic letters: the window's own total
const char* const PercentUnit = " %";
// Joined with an empty separator in BuildNodesPage, so the blanks inside the pieces are all that
// keeps the words apart and indents the text.
const char* const NodesNote[4] = {"               В колонке \"Начало\" указано время ", "начала обработки  ",
                                  "узла, а в колонке \"Окончание\" - время ", "окончания обработки."};

constexpr QSize FormSize(836, 549);
constexpr QPoint FormPosition(119, 120);
constexpr QSize FormMinimumSize(570, 330);
constexpr int RightColumnWidth = 130;
constexpr int InfoPanelDesignHeight = 244;
constexpr int InfoPanelHeight = 300;
constexpr int SplitterWidth = 8;
constexpr int SplitterMinimum = 50;
// Starting widths of the first three status panels; the fourth takes the rest of the bar.
// PublishConfiguration later replaces the third width with one that follows the length of the task
// list.
constexpr int StatusPanelWidths[3] = {130, 80, 50};
// The tasks panel gets this many pixels per character plus TasksPanelExtra: a list of 12
// characters gives 5 * 12 + 60 = 120.
constexpr int TasksPanelPerChar = 5;
constexpr int TasksPanelExtra = 60;
constexpr QSize SwatchSize(41, 13);
constexpr QSize SpeedButtonSize(25, 21);
constexpr int GlyphSide = 19;
constexpr int TrackBarWidth = 59;
constexpr double BarWidth = 0.55;
constexpr int ChartTitlePixels = 13;
constexpr int ChartLabelPixels = 10;
constexpr double LoadAxisMaximum = 100;

// Diagram geometry, relative to a row's Top.
constexpr int AxisOffset = 15;
constexpr int LongTickLength = 10;
constexpr int ShortTickLength = 5;
constexpr int LabelOffset = 25;
constexpr int TicksPerGroup = 5;
// A box runs from Top - 5 to Top + 13. Its lower edge, two pixels thick, ends on Top + 13, which
// leaves one free row of pixels above the axis at Top + 15.
constexpr int BoxTop = -5;
constexpr int BoxBottom = 13;
constexpr int ThickLine = 2;
constexpr int CaptionX = 10;
// Cell heights of the diagram's texts.
constexpr int CaptionHeight = 10;
constexpr int LabelHeight = 8;
constexpr int NumberHeight = 10;

const QColor Black(0, 0, 0);
const QColor White(255, 255, 255);
const QColor Gray(128, 128, 128);
const QColor Red(255, 0, 0);
const QColor Green(0, 128, 0);
// Stored from index 0 but numbered from 1 everywhere else, so read it through TaskColour, which
// shifts the index and checks the range.
const QColor TaskColours[MaxTasks] = {{255, 0, 0},   {0, 255, 0},   {0, 0, 255},   {255, 255, 255},
                                      {255, 255, 0}, {255, 0, 255}, {0, 255, 255}, {192, 192, 192}};

// Division rounded down, where C++ rounds towards zero: FloorDiv(-3, 10) is -1, while -3 / 10 is
// 0. The exposed area can begin left of the diagram's origin, and the first group or slot to draw
// is computed from that negative distance. The divisor must not be 0.
int FloorDiv(int a, int b) {
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

// The platform's default font at a cell height in pixels.
QFont DiagramFont(int Height, bool Bold) {
    QFont font = QGuiApplication::font();
    // A size in pixels, not points, keeps the texts in step with the row geometry, which is also
    // in pixels.
    font.setPixelSize(Height);
    font.setBold(Bold);
    return font;
}

// The order of the fields matters: each metrics object is built from a font declared above it, and
// NumberReach from NumberMetrics. Moving a font below its metrics would measure an object that is
// not yet constructed.
struct TDiagramFonts {
    QFont Caption = DiagramFont(CaptionHeight, true);
    QFont Label = DiagramFont(LabelHeight, false);
    QFont Number = DiagramFont(NumberHeight, true);
    QFontMetrics CaptionMetrics{Caption};
    QFontMetrics LabelMetrics{Label};
    QFontMetrics NumberMetrics{Number};
    int NumberReach = NumberMetrics.horizontalAdvance("888") + 1; // the widest node number
};

// Keeps one set of fonts and metrics between paints and rebuilds it when the application font
// differs from the one it was built from. A rebuild destroys the old set, so callers take the
// reference anew on each call and do not store it. The statics have no lock, which ties this to
// the GUI thread.
const TDiagramFonts& DiagramFonts() {
    static QFont base;
    static std::unique_ptr<TDiagramFonts> fonts;
    if (!fonts || QGuiApplication::font() != base) {
        base = QGuiApplication::font();
        fonts = std::make_unique<TDiagramFonts>();
    }
    return *fonts;
}

// Text with its cell's top-left at (x, y), on Ground when one is given.
void WriteText(QPainter& Canvas, const QFont& Font, const QFontMetrics& Metrics, int x, int y,
               const QString& Text, const QColor* Ground) {
    // The ground is as wide as the text's advance and as high as the font's cell, so Metrics must
    // belong to Font. Without a ground the text goes straight over what is already painted, as
    // node numbers do on their boxes.
    if (Ground)
        Canvas.fillRect(QRect(x, y, Metrics.horizontalAdvance(Text), Metrics.height()), *Ground);
    Canvas.setFont(Font);
    Canvas.setPen(Black);
    // drawText places the baseline, not the top of the cell, hence the added ascent.
    Canvas.drawText(QPoint(x, y + Metrics.ascent()), Text);
}

// The lowest row of pixels a row's drawing can reach, below its Top.
int RowReach() {
    // The time labels are the lowest thing in a row. DrawTimeDiagram uses this value to decide
    // whether a row above the exposed area still reaches into it.
    return LabelOffset + DiagramFonts().LabelMetrics.height() + 1;
}

// Columns as designed, wider where a cell needs it (task names, headers in a wider font); the grid as wide
// as its columns.
void FitColumns(QTableWidget* Grid) {
    // The list was stored by MakeGrid. Starting from the designed widths on each call lets a
    // column shrink again once a long task name is gone; a column beyond the list counts as 0 and
    // just fits its contents.
    const QVariantList design = Grid->property("DesignWidths").toList();
    int width = 0;
    for (int c = 0; c < Grid->columnCount(); ++c) {
        Grid->resizeColumnToContents(c);
        Grid->setColumnWidth(c, std::max(Grid->columnWidth(c), design.value(c).toInt()));
        width += Grid->columnWidth(c);
    }
    // Space for a vertical scroll bar is reserved even when none is shown, so that its appearance
    // does not cover part of the last column.
    Grid->setFixedWidth(width + 2 * Grid->frameWidth() +
                        Grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}

// Creates a grid with a single row, the header. The FixedColumn flag and the designed widths
// travel with the grid as dynamic properties, where SetCell and FitColumns read them back. The
// built-in Qt headers are hidden, because row 0 plays that part.
QTableWidget* MakeGrid(const char* Name, std::initializer_list<int> Widths, bool FixedColumn,
                       const QString& Spoken) {
    auto* grid = new QTableWidget(1, int(Widths.size()));
    grid->setObjectName(Name);
    grid->setAccessibleName(Spoken);
    grid->setToolTip(Spoken);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setProperty("FixedColumn", FixedColumn);
    QVariantList design;
    for (int w : Widths)
        design << w;
    grid->setProperty("DesignWidths", design);
    // Row height follows the grid's font, with 6 pixels to spare, so that a larger platform font
    // is not cut off.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    // Must come after DesignWidths is set, since the widths are read from that property.
    FitColumns(grid);
    return grid;
}

// Cell (Column, Row) as the grids count them: the header row is row 0.
void SetCell(QTableWidget* Grid, int Column, int Row, const QString& Text) {
    // The grid takes ownership of the new item and deletes the one it replaces. The row must exist
    // already, so callers raise the row count before they fill a row.
    auto* item = new QTableWidgetItem(Text);
    if (Row == 0 || (Column == 0 && Grid->property("FixedColumn").toBool()))
        item->setBackground(Grid->palette().button());
    // Qt takes the row first, the reverse of this function's own parameter order.
    Grid->setItem(Row, Column, item);
}

QLabel* MakeLabel(const QString& Text, bool Bold = false) {
    auto* label = new QLabel(Text);
    if (Bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

// A label for a value filled in later. The object name has a second use: BuildTimesPage turns on
// word wrap for labels without a name, so a value label without one would be wrapped like a
// caption.
QLabel* MakeValueLabel(const char* Name, const QString& Spoken, bool Bold = false, bool Underlined = false) {
    auto* label = new QLabel;
    label->setObjectName(Name);
    label->setAccessibleName(Spoken);
    ShowAsValue(label);
    QFont font = label->font();
    font.setBold(Bold);
    font.setUnderline(Underlined);
    label->setFont(font);
    return label;
}

// The parts of a chart that later code needs. The pointers do not own anything: the view owns its
// chart and the chart owns its axes, so they are valid as long as the view is.
struct TBarChart {
    QChartView* View;
    QBarCategoryAxis* Labels;
    QValueAxis* Values;
};

// Builds a bar chart and hands ownership up the chain: the sets go to the series, the series and
// axes to the chart, the chart to the view. The caller may keep the set pointers to refill them
// with FillBars, but must not delete them.
TBarChart MakeBarChart(const char* Name, const QString& Title, const QString& Spoken,
                       std::initializer_list<QBarSet*> Sets) {
    auto* series = new QBarSeries;
    series->setBarWidth(BarWidth);
    series->setLabelsVisible(false);
    for (QBarSet* set : Sets) {
        set->setBorderColor(Gray);
        series->append(set);
    }
    auto* chart = new QChart;
    // The series has to be in the chart before it can be attached to an axis, and so does the
    // axis; this is why both addAxis calls stand before their attachAxis.
    chart->addSeries(series);
    chart->legend()->hide();
    chart->setBackgroundBrush(White);
    chart->setMargins(QMargins(0, 0, 5, 0));
    // Chart3 passes an empty title and has a wrapping label above it instead.
    if (!Title.isEmpty()) {
        chart->setTitle(Title);
        chart->setTitleBrush(QColor(0, 0, 255));
        chart->setTitleFont(DiagramFont(ChartTitlePixels, false));
    }
    auto* labels = new QBarCategoryAxis;
    chart->addAxis(labels, Qt::AlignBottom);
    series->attachAxis(labels);
    auto* values = new QValueAxis;
    // The scale for loads in percent. Chart3 shows times, so PublishResults sets another range for
    // it through the returned Values pointer.
    values->setRange(0, LoadAxisMaximum);
    values->setLabelFormat("%d");
    chart->addAxis(values, Qt::AlignLeft);
    series->attachAxis(values);
    auto* view = new QChartView(chart);
    view->setObjectName(Name);
    view->setAccessibleName(Spoken);
    view->setToolTip(Spoken);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(100, 100);
    return {view, labels, values};
}

// Empties a bar set and fills it with Values.
void FillBars(QBarSet* Set, const QList<qreal>& Values) {
    // The set is emptied, not replaced, so its colour and its place in the series survive from run
    // to run.
    Set->remove(0, Set->count());
    Set->append(Values);
}

// Axis labels must differ from each other; tasks of the same name differ by trailing blanks.
QStringList DistinctLabels(const QStringList& Labels) {
    // Adds one blank at a time until the label is new: three tasks named A become "A", "A " and "A
    // ". The category axis refuses duplicates, and a missing category would shift the later names
    // to the wrong bars.
    QStringList distinct;
    for (QString label : Labels) {
        while (distinct.contains(label))
            label += ' ';
        distinct << label;
    }
    return distinct;
}

void SetCategories(QBarCategoryAxis* Axis, const QStringList& Labels) {
    // Without clearing, labels left from the previous run would remain, and new ones equal to them
    // would be refused as duplicates.
    Axis->clear();
    Axis->append(DistinctLabels(Labels));
}

QString LoadText(double Load) {
    return QString::fromStdString(FormatLoad(Load));
}

QImage MagnifierGlyph(bool Plus) {
    return QImage(Plus ? ":/timediagram-large.png" : ":/timediagram-small.png");
}

// The paint box: a plain surface that hands every paint request to the window.
class TPaintBox : public QWidget {
  public:
    // The parameter hides the member of the same name, so the initialiser moves the argument into
    // the member. In paintEvent the name means the member.
    explicit TPaintBox(std::function<void(QPainter&, const QRect&)> Paint) : Paint(std::move(Paint)) {
        // Qt then does not erase the background before a paint, so the callback has to cover the
        // exposed area itself. PaintBox1Paint does so in both branches: DrawTimeDiagram fills its
        // ground first, and without a system the rectangle is filled directly.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

  protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter canvas(this);
        Paint(canvas, event->rect());
    }

  private:
    std::function<void(QPainter&, const QRect&)> Paint;
};

} // namespace

// Colours are numbered from 1 to MaxTasks; a number outside that range gives black and does not
// read past the table. The diagram and the legend both take their colours here.
QColor TaskColour(int k) {
    return k >= 1 && k <= MaxTasks ? TaskColours[k - 1] : Black;
}

// Options that show a system in full, with rows and colour count taken from the system itself. The
// window's own Options() takes them from the published configuration instead.
TDiagramOptions DiagramOptionsOf(const TDecisionSystem& System, int Scale, bool ShowWaiting) {
    return {Scale, ShowWaiting, System.CPUCount, System.BusCount, System.TaskCount};
}

// Rows count from 1 and row r starts at r row heights, so one height stays free at the top. With 2
// processors and 1 bus the diagram is 4 heights high, and the last row starts at 3. Scale is used
// here as given, while DrawTimeLine clamps it, so it must lie within the slider's range for the
// two to agree.
QSize DiagramSize(const TDecisionSystem& System, const TDiagramOptions& Options) {
    const int width =
        DiagramTickWidth * int(System.TotalTime) * Options.Scale + DiagramLeft + DiagramRightMargin;
    return {width, (Options.CPURows + Options.BusRows) * DiagramRowHeight + DiagramRowHeight};
}

// Row sets the vertical position and Number picks the device, counted from 1 within its kind. If
// no device matches, the line keeps its initial time line and caption and has only its position.
TInfoLine::TInfoLine(const TDecisionSystem& System, int Number, int Row, uint8_t Kind)
    : Top(DiagramRowHeight * Row), Kind(Kind), Number(uint8_t(Number)) {
    const TDevice* device = nullptr;
    if (Kind == InfoLineCPU && Number >= 1 && Number <= System.CPUCount)
        device = System.CPUs[Number].get();
    else if (Kind == InfoLineBus && Number >= 1 && Number <= System.BusCount)
        device = System.Buses[Number].get();
    if (!device)
        return;
    TimeLine = device->TimeLine;
    // The number is cut to its last two digits, so device 12 shows 12 and device 103 shows 3.
    Caption =
        QString::fromUtf8(Kind == InfoLineCPU ? CPUCaption : BusCaption) + QString::number(Number % 100);
}

void TInfoLine::DrawCaption(QPainter& Canvas) const {
    const TDiagramFonts& fonts = DiagramFonts();
    // Drawn on the ground colour, so a repaint wipes the previous caption and does not write over
    // it.
    WriteText(Canvas, fonts.Caption, fonts.CaptionMetrics, CaptionX, Top, Caption, &DiagramBackColor);
}

// Draws the axis, the ticks with their labels, then the boxes, limited to what touches Exposed.
// Width is the width of the whole diagram, not of the exposed part, because the number of tick
// groups comes from it. The loops start and stop by calculation, so a long run costs little when a
// narrow strip is repainted.
void TInfoLine::DrawTimeLine(QPainter& Canvas, const TDiagramOptions& Options, int Width,
                             const QRect& Exposed) const {
    const TDiagramFonts& fonts = DiagramFonts();
    const int s = std::clamp(Options.Scale, DiagramMinScale, DiagramMaxScale);
    const int tick = DiagramTickWidth * s;
    const int y = Top;

    // Axis, then the ticks in groups of five; a group once begun is drawn whole.
    Canvas.fillRect(QRect(DiagramLeft, y + AxisOffset, Width - DiagramLeft, 1), Black);
    const int group = TicksPerGroup * tick;
    const int end = Width - DiagramRightMargin;
    // Rounded up, so that a started group counts. A time line of 23 ticks gives 5 groups, labelled
    // 0, 5, 10, 15 and 20; the last one still draws its tick at 24, in the right margin.
    const int groups = end > DiagramLeft ? (end - DiagramLeft + group - 1) / group : 0;
    if (groups > 0) {
        // A label may reach into the groups after its own.
        const int widest =
            fonts.LabelMetrics.horizontalAdvance(QString::number(TicksPerGroup * (groups - 1))) + 1;
        // Goes back by the width of the widest label, so that a label that starts left of the
        // exposed area and reaches into it is drawn again. Near the left edge the result is
        // negative and becomes group 0.
        const int first = std::max(0, FloorDiv(Exposed.left() - DiagramLeft - widest, group));
        for (int g = first; g < groups; ++g) {
            const int x = DiagramLeft + g * group;
            // Groups run from left to right, so once one starts beyond the exposed area the rest
            // do too.
            if (x > Exposed.right())
                break;
            Canvas.fillRect(QRect(x, y + AxisOffset, 1, LongTickLength), Black);
            WriteText(Canvas, fonts.Label, fonts.LabelMetrics, x + 1, y + LabelOffset,
                      QString::number(TicksPerGroup * g), &DiagramBackColor);
            for (int i = 1; i < TicksPerGroup; ++i)
                Canvas.fillRect(QRect(x + i * tick, y + AxisOffset, 1, ShortTickLength), Black);
        }
    }

    // Boxes. Slot k draws from its separator (left - 2) to its closing edge (right) or the end of its number.
    const int high = int(TimeLine.size()) - 1;
    const bool numbers = s >= DiagramNumberScale;
    // How far a slot's drawing extends to the right of its left edge: a whole tick, or the width
    // of a three-digit number when numbers are shown and that is more.
    const int reach = std::max(tick, numbers ? fonts.NumberReach + 1 : 0);
    // The first slot whose drawing can still reach the exposed area. With a tick of 10, a reach of
    // 10 and an exposed area starting 35 pixels into the time line, FloorDiv(25, 10) + 1 = 3: slot
    // 3 spans 20 to 30, and its closing edge also covers pixel 30, so it is taken along to be
    // sure.
    const int kFirst = std::max(1, FloorDiv(Exposed.left() - DiagramLeft - reach, tick) + 1);
    // A separator lies two pixels left of its slot, so a slot just past the exposed area can still
    // draw into it. With a tick of 10 and an exposed area ending at 28, (28 + 2) / 10 + 1 = 4:
    // slot 4 starts at 30, but its separator covers 28 and 29.
    const int kLast = std::min(high, FloorDiv(Exposed.right() + ThickLine - DiagramLeft, tick) + 1);
    const int top = y + BoxTop, bottom = y + BoxBottom, height = bottom - top;
    const QBrush hatch(Green, Qt::DiagCrossPattern);
    // Stands in for the slot before the first one, so that slot 1 needs no special case below.
    const TTimeSlot none{};
    // Colours run against the task numbers: with 3 tasks, task 1 gets colour 3 and task 3 gets
    // colour 1. PublishConfiguration reverses the legend names in the same way, and changing one
    // without the other would make the legend name the wrong tasks.
    const int colours = Options.TaskColours + 1;
    for (int k = kFirst; k <= kLast; ++k) {
        const TTimeSlot& slot = TimeLine[k];
        if (slot.Status != DeviceWorking && !(slot.Status == DeviceWaiting && Options.ShowWaiting))
            continue;
        // Read from the time line, not remembered from the previous pass, so a partial repaint
        // finds the same starts as a full one even when the earlier slot is outside the loop.
        const TTimeSlot& before = k > 1 ? TimeLine[k - 1] : none;
        // A slot continues the previous one if the two are equal and carry a task and a node
        // number. Equal slots with a 0 in either number do not merge, and each counts as a start.
        const bool starts = !(before == slot && before.TaskNo != 0 && before.VertexNo != 0);
        const int left = DiagramLeft + tick * (k - 1), right = left + tick;
        // Left empty below DiagramNumberScale and for slots that continue a node, so a node's
        // number appears once, in its first slot.
        const QString number = numbers && starts ? QString::number(slot.VertexNo) : QString();
        if (slot.Status == DeviceWaiting) {
            // The hatch leaves its gaps transparent, because DrawTimeDiagram selects the
            // transparent background mode; the ground shows through. A waiting slot gets no edges.
            Canvas.fillRect(QRect(left, top, tick, height), hatch);
            if (!number.isEmpty())
                WriteText(Canvas, fonts.Number, fonts.NumberMetrics, left + 1, top + 1, number, nullptr);
            continue;
        }
        // The order builds a raised box: the task's colour first, then the light top edge, then
        // the dark bottom edge, which extends one pixel below the fill. Drawing the fill later
        // would wipe the edges.
        Canvas.fillRect(QRect(left, top, tick, height), TaskColour(colours - slot.TaskNo));
        Canvas.fillRect(QRect(left, top, tick, 1), White);
        Canvas.fillRect(QRect(left, bottom - 1, tick, ThickLine), Gray);
        if (starts) {
            Canvas.fillRect(QRect(left, top, 1, height), White);
            // The separator takes the last two pixels of the previous slot's box, so it has to be
            // drawn after that box. The loop's left-to-right order sees to this. After an idle or
            // waiting slot there is no box to separate from.
            if (before.Status == DeviceWorking)
                Canvas.fillRect(QRect(left - ThickLine, top, ThickLine, height), Gray);
            if (!number.isEmpty())
                WriteText(Canvas, fonts.Number, fonts.NumberMetrics, left + 1, top + 1, number, nullptr);
        }
        // Closes a box when the next slot is not working. The edge takes the slot's last pixel and
        // the one after it. The test for the last slot must come first, or the comparison would
        // read past the end of the time line.
        if (k == high || TimeLine[k + 1].Status != DeviceWorking)
            Canvas.fillRect(QRect(right - 1, top, ThickLine, height), Gray);
    }
}

// Draws whatever part of the diagram lies in Exposed onto any painter, so the window and the saved
// picture share the same code. It works from the given system and options alone and does not touch
// the form.
void DrawTimeDiagram(QPainter& Canvas, const TDecisionSystem& System, const TDiagramOptions& Options,
                     const QRect& Exposed) {
    const QSize size = DiagramSize(System, Options);
    const QRect area = Exposed & QRect(QPoint(0, 0), size);
    if (area.isEmpty())
        return;
    Canvas.save();
    // A painter that already has a clip keeps it, narrowed by the area; one without a clip gets
    // the area itself. Replacing in both cases would let the drawing escape the caller's clip.
    Canvas.setClipRect(area, Canvas.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    Canvas.setBackgroundMode(Qt::TransparentMode);
    // Lines are filled rectangles one or two pixels thick; smoothing could blur them if the
    // painter is scaled.
    Canvas.setRenderHint(QPainter::Antialiasing, false);
    Canvas.fillRect(area, DiagramBackColor);
    const int reach = RowReach();
    // Rows are drawn for devices that exist in the system, even if the options ask for more. The
    // size still follows the options, so surplus rows stay blank.
    const int cpus = std::min<int>(Options.CPURows, System.CPUCount);
    const int buses = std::min<int>(Options.BusRows, System.BusCount);
    for (int row = 1; row <= cpus + buses; ++row) {
        const int top = DiagramRowHeight * row;
        // The boxes begin above the row's Top and the labels end below it, so both reaches count
        // when a row is tested against the exposed area.
        if (top + BoxTop > area.bottom() || top + reach < area.top())
            continue;
        // Processors come first, buses follow: with 2 processors, row 3 is bus 1.
        const TInfoLine line = row <= cpus ? TInfoLine(System, row, row, InfoLineCPU)
                                           : TInfoLine(System, row - cpus, row, InfoLineBus);
        line.DrawCaption(Canvas);
        line.DrawTimeLine(Canvas, Options, size.width(), area);
    }
    Canvas.restore();
}

// Turns the file list, which is in the order of the priorities table's index, into names by slot.
// If Priorities[1] is 3, the first file's name goes to names[2]. A slot number outside 1 to
// TaskCount is ignored, and a slot without a file keeps an empty name.
QStringList SlotTaskNames(const QStringList& TaskFiles, int TaskCount, const TTaskPriorities& Priorities) {
    QStringList names(TaskCount);
    for (int p = 1; p <= TaskCount && p <= int(TaskFiles.size()); ++p) {
        const int slot = Priorities[p];
        if (slot >= 1 && slot <= TaskCount)
            names[slot - 1] = QString::fromStdString(ExtractTaskName(TaskFiles[p - 1].toStdString()));
    }
    return names;
}

// The order of construction matters. The actions come first because BuildRightColumn puts them on
// its buttons, the pages and the paint box come before BuildSaveCommands, which attaches menus to
// them, and the check box must exist before it gets the focus.
TTimeDiagramForm::TTimeDiagramForm(QWidget* parent) : QDialog(parent) {
    setObjectName("TimeDiagramForm");
    setWindowTitle(Caption);
    // Added to the flags the dialog already has; setting the hint alone would drop them.
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    setSizeGripEnabled(true);
    resize(FormSize);
    move(FormPosition);
    setMinimumSize(FormMinimumSize);

    SmallAction = new QAction(QIcon(QPixmap::fromImage(MagnifierGlyph(false))), SmallHint, this);
    SmallAction->setObjectName("SmallAction");
    SmallAction->setToolTip(SmallHint);
    LargeAction = new QAction(QIcon(QPixmap::fromImage(MagnifierGlyph(true))), LargeHint, this);
    LargeAction->setObjectName("LargeAction");
    LargeAction->setToolTip(LargeHint);
    connect(SmallAction, &QAction::triggered, this, &TTimeDiagramForm::SmallActionExecute);
    connect(LargeAction, &QAction::triggered, this, &TTimeDiagramForm::LargeActionExecute);
    SavePictureAction = MakeSaveAction(this, SavePictureText, "SavePictureAction");
    connect(SavePictureAction, &QAction::triggered, this, &TTimeDiagramForm::SavePictureActionExecute);

    // The information panel over the diagram; the splitter's handle shows and hides with it.
    Panel4 = new QFrame;
    Panel4->setObjectName("Panel4");
    // The range in which the splitter can move the panel. CheckBox2Click computes its sizes from
    // the same two constants.
    Panel4->setMaximumHeight(InfoPanelHeight);
    Panel4->setMinimumHeight(SplitterMinimum);
    auto* panelLayout = new QVBoxLayout(Panel4);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    PageControl1 = new QTabWidget(Panel4);
    PageControl1->setObjectName("PageControl1");
    PageControl1->setAccessibleName("Информация");
    PageControl1->setTabPosition(QTabWidget::South);
    TabSheet1 = BuildLoadsPage();
    TabSheet2 = BuildNodesPage();
    TabSheet3 = BuildTimesPage();
    PageControl1->addTab(TabSheet1, "Загруженность устройств");
    PageControl1->addTab(TabSheet2, "Распределение узлов");
    PageControl1->addTab(TabSheet3, "Временные характеристики");
    panelLayout->addWidget(PageControl1);

    ScrollBox1 = new QScrollArea;
    ScrollBox1->setObjectName("ScrollBox1");
    ScrollBox1->setAccessibleName(DiagramName);
    ScrollBox1->setMinimumHeight(SplitterMinimum);
    ScrollBox1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The paint box keeps the size that DrawInfo gives it and the scroll box scrolls over it. A
    // resizable widget would be subject to the viewport's size instead.
    ScrollBox1->setWidgetResizable(false);
    // The area beside and below a small diagram gets the diagram's ground, so the edge of the
    // paint box is not visible.
    QPalette ground = ScrollBox1->palette();
    ground.setColor(QPalette::Window, DiagramBackColor);
    ScrollBox1->setPalette(ground);
    ScrollBox1->viewport()->setPalette(ground);
    ScrollBox1->viewport()->setAutoFillBackground(true);
    PaintBox1 =
        new TPaintBox([this](QPainter& Canvas, const QRect& Exposed) { PaintBox1Paint(Canvas, Exposed); });
    PaintBox1->setObjectName("PaintBox1");
    PaintBox1->setAccessibleName(DiagramName);
    // Empty until DrawInfo knows a system to measure.
    PaintBox1->setFixedSize(0, 0);
    ScrollBox1->setWidget(PaintBox1);

    Splitter1 = new QSplitter(Qt::Vertical);
    Splitter1->setObjectName("Splitter1");
    Splitter1->setHandleWidth(SplitterWidth);
    Splitter1->setOpaqueResize(true);
    // The panel can thus not be dragged out of sight, which would leave the check box saying that
    // it is shown.
    Splitter1->setChildrenCollapsible(false);
    Splitter1->addWidget(Panel4);
    Splitter1->addWidget(ScrollBox1);
    // Extra height of the window goes to the diagram, not to the panel.
    Splitter1->setStretchFactor(1, 1);
    Splitter1->setSizes({InfoPanelDesignHeight, FormSize.height() - InfoPanelDesignHeight});
    // Hidden to match the unchecked CheckBox2. The two must start in step, because CheckBox2Click
    // flips the panel and does not look at the box.
    Panel4->hide();

    StatusBar1 = new QStatusBar;
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->setSizeGripEnabled(false);
    for (int i = 0; i < 4; ++i) {
        StatusPanels[i] = new QLabel;
        StatusPanels[i]->setObjectName(QString("StatusPanel%1").arg(i + 1));
        if (i < 3) {
            StatusPanels[i]->setFixedWidth(StatusPanelWidths[i]);
            StatusBar1->addWidget(StatusPanels[i]);
        } else {
            StatusBar1->addWidget(StatusPanels[i], 1);
        }
    }

    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    body->addWidget(Splitter1, 1);
    body->addWidget(BuildRightColumn());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(body, 1);
    column->addWidget(StatusBar1);

    BuildSaveCommands();
    CheckBox2->setFocus();
}

TTimeDiagramForm::~TTimeDiagramForm() = default;

// Expects the scale and save actions to exist already. The column scrolls vertically when the
// window is low, but has no horizontal scroll bar, so its width must fit its contents from the
// start.
QWidget* TTimeDiagramForm::BuildRightColumn() {
    ScrollBox2 = new QScrollArea;
    ScrollBox2->setObjectName("ScrollBox2");
    ScrollBox2->setAccessibleName("Опции, масштаб и легенда");
    ScrollBox2->setWidgetResizable(true);
    ScrollBox2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* inner = new QWidget;
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(4, 4, 4, 4);

    auto* options = new QGroupBox("Опции");
    options->setObjectName("GroupBox1");
    auto* optionsLayout = new QVBoxLayout(options);
    CheckBox1 = new QCheckBox("Ожидание");
    CheckBox1->setObjectName("CheckBox1");
    CheckBox2 = new QCheckBox("Информация");
    CheckBox2->setObjectName("CheckBox2");
    optionsLayout->addWidget(CheckBox1);
    optionsLayout->addWidget(CheckBox2);
    // The toggled signal also comes when code changes a box, so a check mark set by program has
    // the same effect as one set by the user.
    connect(CheckBox1, &QCheckBox::toggled, this, &TTimeDiagramForm::CheckBox1Click);
    connect(CheckBox2, &QCheckBox::toggled, this, &TTimeDiagramForm::CheckBox2Click);
    column->addWidget(options);

    auto* scaleLabel = new QLabel(ScaleTitle);
    scaleLabel->setObjectName("Label1");
    column->addWidget(scaleLabel);
    auto* scale = new QHBoxLayout;
    scale->setSpacing(0);
    SpeedButton1 = new QToolButton;
    SpeedButton1->setObjectName("SpeedButton1");
    // The button takes its icon, tooltip and enabled state from the action and triggers it when
    // clicked; the accessible name is set afterwards.
    SpeedButton1->setDefaultAction(SmallAction);
    SpeedButton1->setAccessibleName(SmallHint);
    SpeedButton2 = new QToolButton;
    SpeedButton2->setObjectName("SpeedButton2");
    SpeedButton2->setDefaultAction(LargeAction);
    SpeedButton2->setAccessibleName(LargeHint);
    for (QToolButton* button : {SpeedButton1, SpeedButton2}) {
        button->setAutoRaise(true);
        button->setFixedSize(SpeedButtonSize);
        button->setIconSize(QSize(GlyphSide, GlyphSide));
    }
    TrackBar1 = new QSlider(Qt::Horizontal);
    TrackBar1->setObjectName("TrackBar1");
    TrackBar1->setFixedWidth(TrackBarWidth);
    TrackBar1->setRange(DiagramMinScale, DiagramMaxScale);
    TrackBar1->setPageStep(1);
    TrackBar1->setValue(DiagramMinScale);
    TrackBar1->setTickPosition(QSlider::TicksAbove);
    TrackBar1->setTickInterval(1);
    TrackBar1->setAccessibleName(ScaleTitle);
    scaleLabel->setBuddy(TrackBar1);
    // Connected after the range and the starting value are set, so building the column does not
    // start a redraw.
    connect(TrackBar1, &QSlider::valueChanged, this, &TTimeDiagramForm::TrackBar1Change);
    scale->addWidget(SpeedButton1);
    scale->addWidget(TrackBar1);
    scale->addWidget(SpeedButton2);
    scale->addStretch(1);
    column->addLayout(scale);

    auto* line = new QFrame;
    line->setObjectName("Bevel1");
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    column->addWidget(line);

    // Legend row k: the task drawn in colour k.
    auto* legend = new QGridLayout;
    legend->setHorizontalSpacing(6);
    // The names do not follow from k, so they are listed; the information panel, for one, is
    // already called Panel4.
    static const char* const swatchNames[MaxTasks] = {"Panel1", "Panel2", "Panel5", "Panel6",
                                                      "Panel7", "Panel8", "Panel9", "Panel10"};
    // Entry 0 of both arrays stays unused, so that the index is the colour number. All rows are
    // created once and hidden; FormActivate shows as many as the run has tasks.
    for (int k = 1; k <= MaxTasks; ++k) {
        LegendLabels[k] = new QLabel;
        // Shifted by one because Label1 is the scale's caption: legend row 1 is Label2.
        LegendLabels[k]->setObjectName(QString("Label%1").arg(k + 1));
        LegendSwatches[k] = new QFrame;
        LegendSwatches[k]->setObjectName(swatchNames[k - 1]);
        LegendSwatches[k]->setFixedSize(SwatchSize);
        LegendSwatches[k]->setFrameShape(QFrame::Box);
        LegendSwatches[k]->setAutoFillBackground(true);
        QPalette palette = LegendSwatches[k]->palette();
        palette.setColor(QPalette::Window, TaskColour(k));
        LegendSwatches[k]->setPalette(palette);
        LegendLabels[k]->hide();
        LegendSwatches[k]->hide();
        legend->addWidget(LegendLabels[k], k - 1, 0);
        legend->addWidget(LegendSwatches[k], k - 1, 1);
    }
    column->addLayout(legend);
    SavePictureToolButton = MakeSaveButton(inner, SavePictureAction, "SavePictureToolButton");
    column->addWidget(SavePictureToolButton, 0, Qt::AlignLeft);
    column->addStretch(1);
    ScrollBox2->setWidget(inner);
    // At least the designed width, and room for the texts in the platform's font.
    const int needed = inner->sizeHint().width() + 2 * ScrollBox2->frameWidth() +
                       ScrollBox2->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Measured while the legend rows are hidden and their labels empty, so task names do not count
    // towards the width.
    ScrollBox2->setFixedWidth(std::max(RightColumnWidth, needed));
    return ScrollBox2;
}

// Lays out the table of loads beside the average loads and the two bar charts. The right part
// scrolls on its own. Nothing is filled in here; PublishResults does that through the stored
// pointers.
QWidget* TTimeDiagramForm::BuildLoadsPage() {
    auto* page = new QWidget;
    page->setObjectName("TabSheet1");
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->addWidget(MakeLabel("Коэффициенты загрузки , %", true), 0, 0);
    grid->addWidget(MakeLabel("Средняя загруженность", true), 0, 1);
    StringGrid1 = MakeGrid("StringGrid1", {40, 112, 65}, true, "Коэффициенты загрузки , %");
    grid->addWidget(StringGrid1, 1, 0);

    auto* right = new QScrollArea;
    right->setObjectName("ScrollBox3");
    right->setAccessibleName("Средняя загруженность");
    right->setWidgetResizable(true);
    auto* inner = new QWidget;
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(2, 2, 2, 2);
    // One line each, so that the strip is no wider than the charts under it.
    auto* averages = new QGridLayout;
    Label13 = MakeValueLabel("Label13", "Средняя загруженность процессоров");
    Label15 = MakeValueLabel("Label15", "Средняя загруженность шин");
    averages->addWidget(new QLabel("Средняя загруженность процессоров :"), 0, 0);
    averages->addWidget(Label13, 0, 1);
    averages->addWidget(new QLabel("Средняя загруженность шин :"), 1, 0);
    averages->addWidget(Label15, 1, 1);
    averages->setColumnStretch(2, 1);
    column->addLayout(averages);

    Series1 = new QBarSet("Series1");
    Series1->setObjectName("Series1");
    Series1->setColor(Red);
    Series2 = new QBarSet("Series2");
    Series2->setObjectName("Series2");
    Series2->setColor(Green);
    TBarChart chart1 =
        MakeBarChart("Chart1", "Загруженность процессоров", "Загруженность процессоров", {Series1});
    TBarChart chart2 = MakeBarChart("Chart2", "Загруженность шин", "Загруженность шин", {Series2});
    Chart1 = chart1.View;
    Chart1Labels = chart1.Labels;
    QFont labelFont = DiagramFont(ChartLabelPixels, true);
    Chart1Labels->setLabelsFont(labelFont);
    Chart2 = chart2.View;
    Chart2Labels = chart2.Labels;

    Splitter2 = new QSplitter(Qt::Horizontal);
    Splitter2->setObjectName("Splitter2");
    Splitter2->setChildrenCollapsible(false);
    Splitter2->setOpaqueResize(true);
    // Each pair deduces to a const char pointer and a view, whatever the length of the caption.
    // The braced list needs this, since its elements must share one type.
    for (auto [caption, view] : {std::pair{"Процессоры", Chart1}, std::pair{"Шины", Chart2}}) {
        auto* half = new QWidget;
        // Keeps either half from being squeezed away, together with the ban on collapsing set
        // above.
        half->setMinimumWidth(SplitterMinimum);
        auto* halfLayout = new QVBoxLayout(half);
        halfLayout->setContentsMargins(0, 0, 0, 0);
        halfLayout->addWidget(MakeLabel(caption, true), 0, Qt::AlignHCenter);
        halfLayout->addWidget(view, 1);
        Splitter2->addWidget(half);
    }
    column->addWidget(Splitter2, 1);
    right->setWidget(inner);
    grid->addWidget(right, 1, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);
    return page;
}

QWidget* TTimeDiagramForm::BuildNodesPage() {
    auto* page = new QWidget;
    page->setObjectName("TabSheet2");
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->addWidget(MakeLabel("Распределение узлов", true), 0, 0);
    // No fixed column here: the task name repeats on each of its nodes' rows, so only the header
    // row is shaded.
    StringGrid2 = MakeGrid("StringGrid2", {64, 61, 80, 59, 79}, false, "Распределение узлов");
    grid->addWidget(StringGrid2, 1, 0);
    auto* note = new QPlainTextEdit;
    note->setObjectName("Memo1");
    note->setReadOnly(true);
    note->setPlainText(QStringList{NodesNote[0], NodesNote[1], NodesNote[2], NodesNote[3]}.join(QString()));
    QFont italic = note->font();
    italic.setItalic(true);
    note->setFont(italic);
    note->setAccessibleName("Пояснение");
    grid->addWidget(note, 1, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);
    return page;
}

// Lays out the table of shortest and longest times beside the overall figures and their chart.
// Label18 is filled by FormActivate, the other value labels by PublishResults.
QWidget* TTimeDiagramForm::BuildTimesPage() {
    auto* page = new QWidget;
    page->setObjectName("TabSheet3");
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->addWidget(MakeLabel("max и min время решения", true), 0, 0);
    grid->addWidget(MakeLabel("Общие временные характеристики", true), 0, 1);
    StringGrid3 = MakeGrid("StringGrid3", {64, 65, 61}, true, "max и min время решения");
    grid->addWidget(StringGrid3, 1, 0);

    auto* right = new QWidget;
    auto* column = new QHBoxLayout(right);
    column->setContentsMargins(2, 2, 2, 2);
    auto* times = new QGridLayout;
    auto* totalCaption = MakeLabel("Общее время решения :", true);
    QFont underlined = totalCaption->font();
    underlined.setUnderline(true);
    totalCaption->setFont(underlined);
    Label18 = MakeValueLabel("Label18", "Общее время решения", true, true);
    Label21 = MakeValueLabel("Label21", "на одном процессоре за");
    Label23 = MakeValueLabel("Label23", "при \"неограниченных\" аппаратных ресурсах");
    times->addWidget(totalCaption, 0, 0);
    times->addWidget(Label18, 0, 1);
    times->addWidget(new QLabel("Данный набор задач может быть решен"), 1, 0, 1, 2);
    times->addWidget(new QLabel("на одном процессоре за :"), 2, 0);
    times->addWidget(Label21, 2, 1);
    times->addWidget(new QLabel("при \"неограниченных\" аппаратных ресурсах :"), 3, 0);
    times->addWidget(Label23, 3, 1);
    Label25 = MakeValueLabel("Label25", "Ускорение");
    Label27 = MakeValueLabel("Label27", "Эффективность");
    times->addWidget(new QLabel("Ускорение :"), 4, 0);
    times->addWidget(Label25, 4, 1);
    times->addWidget(new QLabel("Эффективность :"), 5, 0);
    times->addWidget(Label27, 5, 1);
    times->setColumnStretch(2, 1);
    // An empty row after the last one takes the spare height, as the empty third column takes the
    // spare width, so the lines stay together at the top left.
    times->setRowStretch(times->rowCount(), 1);
    // The captions may wrap, so that the chart beside them keeps some room in a narrow window.
    for (int i = 0; i < times->count(); ++i)
        if (auto* label = qobject_cast<QLabel*>(times->itemAt(i)->widget());
            label && label->objectName().isEmpty())
            label->setWordWrap(true);
    column->addLayout(times);
    // The chart beside the times, not under them: the panel is at most 300 high.
    auto* chartColumn = new QVBoxLayout;
    QLabel* chartCaption = MakeLabel("Минимальное и максимальное время решения", true);
    chartCaption->setWordWrap(true);
    chartCaption->setAlignment(Qt::AlignHCenter);
    chartColumn->addWidget(chartCaption);
    // Two sets in one series put the bars side by side: for each task the minimum in red and the
    // maximum in green.
    Series3 = new QBarSet("Series3");
    Series3->setObjectName("Series3");
    Series3->setColor(Red);
    Series4 = new QBarSet("Series4");
    Series4->setObjectName("Series4");
    Series4->setColor(Green);
    TBarChart chart3 =
        MakeBarChart("Chart3", QString(), "Минимальное и максимальное время решения", {Series3, Series4});
    Chart3 = chart3.View;
    Chart3Labels = chart3.Labels;
    Chart3Values = chart3.Values;
    chartColumn->addWidget(Chart3, 1);
    column->addLayout(chartColumn, 1);
    grid->addWidget(right, 1, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);
    return page;
}

// A system set on the form has priority over the current one. The result may be null before there
// is a run, and the callers test for that. The pointer does not pass on ownership.
const TDecisionSystem* TTimeDiagramForm::System() const {
    return FSystem ? FSystem : CurrentSystem.get();
}

// Takes over the configuration of a run: the status texts, the row counts and the legend names.
// The visible legend does not change yet; FormActivate copies the names to the labels.
void TTimeDiagramForm::PublishConfiguration(int CPUCount, int BusCount, const QString& TasksText,
                                            const QStringList& SlotNames) {
    StatusPanels[0]->setText(CPUPanelText + QString::number(CPUCount));
    StatusPanels[1]->setText(BusPanelText + QString::number(BusCount));
    StatusPanels[2]->setFixedWidth(TasksPanelPerChar * int(TasksText.length()) + TasksPanelExtra);
    StatusPanels[2]->setText(TasksPanelText + TasksText);
    StatusPanels[2]->setToolTip(TasksText); // the panel may be too narrow for the platform's font
    // Options() compares these counts with the system's own, so the diagram shows no more rows
    // than were published here.
    RunCPUCount = uint8_t(CPUCount);
    RunBusCount = uint8_t(BusCount);
    const int n = std::min<int>(int(SlotNames.size()), MaxTasks);
    LegendCount = uint8_t(n);
    // Reversed to match the colours in DrawTimeLine: with 3 tasks, colour 1 gets the name of slot
    // 3 and colour 3 that of slot 1. Entries above n keep older names, which do no harm because
    // their rows stay hidden.
    for (int k = 1; k <= n; ++k)
        LegendNames[k] = SlotNames[n - k];
}

// Fills the tables, value labels and charts from a finished run. The parameter hides the method
// System(), so the figures come from the system passed in, whatever the form is showing. SlotNames
// is indexed by slot less one, the order that SlotTaskNames produces.
void TTimeDiagramForm::PublishResults(const TDecisionSystem& System, const QStringList& SlotNames) {
    const int P = System.CPUCount, B = System.BusCount, n = System.TaskCount;
    // A slot without a name gives an empty text, not a read past the list.
    auto name = [&](int t) { return SlotNames.value(t - 1); };

    Label13->setText(LoadText(System.CPULoad) + PercentUnit);
    Label15->setText(LoadText(System.BusLoad) + PercentUnit);

    // The table is as long as the longer device list. With 2 processors and 1 bus, row 2 has a
    // processor load and an empty bus cell.
    const int rows = std::max(P, B);
    StringGrid1->clearContents();
    StringGrid1->setRowCount(rows + 1);
    SetCell(StringGrid1, 0, 0, QString());
    SetCell(StringGrid1, 1, 0, "Процессоры");
    SetCell(StringGrid1, 2, 0, "Шины");
    for (int r = 1; r <= rows; ++r) {
        SetCell(StringGrid1, 0, r, "#" + QString::number(r));
        SetCell(StringGrid1, 1, r, r <= P ? LoadText(System.CPUs[r]->Load) : QString());
        SetCell(StringGrid1, 2, r, r <= B ? LoadText(System.Buses[r]->Load) : QString());
    }

    StringGrid2->clearContents();
    // Back to the header alone; the loop below adds one row per node, so the table ends up with as
    // many rows as the tasks have nodes, plus one.
    StringGrid2->setRowCount(1);
    const char* const header[5] = {"Задача", "Узел", "Процессор", "Начало", "Окончание"};
    for (int c = 0; c < 5; ++c)
        SetCell(StringGrid2, c, 0, header[c]);
    for (int t = 1; t <= n; ++t) {
        const TGraf& graf = *System.Tasks[t];
        for (int k = 1; k <= graf.VertexCount; ++k) {
            const TVertex& v = graf.Vertices[k];
            const int row = StringGrid2->rowCount();
            StringGrid2->setRowCount(row + 1);
            const QString cells[5] = {name(t), QString::number(k), QString::number(v.CPU),
                                      QString::number(v.StartTime), QString::number(v.EndTime)};
            for (int c = 0; c < 5; ++c)
                SetCell(StringGrid2, c, row, cells[c]);
        }
    }

    StringGrid3->clearContents();
    StringGrid3->setRowCount(n + 1);
    SetCell(StringGrid3, 0, 0, "Задача");
    SetCell(StringGrid3, 1, 0, "min");
    SetCell(StringGrid3, 2, 0, "max");
    // One processor has to work through the tasks one after another, so their maximum times add
    // up. With unlimited resources the tasks run side by side, and the longest minimum time
    // decides. Tasks with minimum 12 and 15 and maximum 30 and 20 give 50 and 15.
    uint16_t single = 0, unlimited = 0;
    for (int t = 1; t <= n; ++t) {
        const TGraf& graf = *System.Tasks[t];
        SetCell(StringGrid3, 0, t, name(t));
        SetCell(StringGrid3, 1, t, QString::number(graf.MinTime));
        SetCell(StringGrid3, 2, t, QString::number(graf.MaxTime));
        single = uint16_t(single + graf.MaxTime);
        unlimited = std::max(unlimited, graf.MinTime);
    }
    Label21->setText(QString::number(single) + RunTimeUnit);
    Label23->setText(QString::number(unlimited) + RunTimeUnit);
    Label25->setText(QString::fromStdString(SpeedupText(System)));
    Label27->setText(QString::fromStdString(EfficiencyText(System)));

    QList<qreal> cpuLoads, busLoads, minTimes, maxTimes;
    QStringList cpuLabels, busLabels, taskLabels;
    for (int i = 1; i <= P; ++i) {
        cpuLoads << System.CPUs[i]->Load;
        cpuLabels << QString::number(i);
    }
    for (int j = 1; j <= B; ++j) {
        busLoads << System.Buses[j]->Load;
        busLabels << QString::number(j);
    }
    qreal longest = 0;
    for (int t = 1; t <= n; ++t) {
        minTimes << System.Tasks[t]->MinTime;
        maxTimes << System.Tasks[t]->MaxTime;
        taskLabels << name(t);
        longest = std::max<qreal>(longest, System.Tasks[t]->MaxTime);
    }
    // Done after the cells are filled, because the column widths depend on the texts.
    for (QTableWidget* grid : {StringGrid1, StringGrid2, StringGrid3})
        FitColumns(grid);
    FillBars(Series1, cpuLoads);
    SetCategories(Chart1Labels, cpuLabels);
    FillBars(Series2, busLoads);
    SetCategories(Chart2Labels, busLabels);
    FillBars(Series3, minTimes);
    FillBars(Series4, maxTimes);
    SetCategories(Chart3Labels, taskLabels);
    // At least 1, so that a run without tasks, or with times of 0, does not leave the axis with an
    // empty range.
    Chart3Values->setRange(0, std::max<qreal>(longest, 1));
    // Moves the ends of the range to round numbers, so it has to follow setRange.
    Chart3Values->applyNiceNumbers();
}

// Gathers the state of the controls and the published configuration into one value, used alike for
// measuring, painting and saving. Without a system the row counts keep their defaults.
TDiagramOptions TTimeDiagramForm::Options() const {
    TDiagramOptions options;
    options.Scale = TrackBar1->value();
    options.ShowWaiting = CheckBox1->isChecked();
    // The same count that sized the legend, so that the boxes and the swatches agree on their
    // colours.
    options.TaskColours = LegendCount;
    if (const TDecisionSystem* system = System()) {
        // The smaller of the two counts, since the published configuration and the system shown
        // can differ.
        options.CPURows = std::min(RunCPUCount, system->CPUCount);
        options.BusRows = std::min(RunBusCount, system->BusCount);
    }
    return options;
}

void TTimeDiagramForm::PaintBox1Paint(QPainter& Canvas, const QRect& Exposed) {
    if (const TDecisionSystem* system = System())
        DrawTimeDiagram(Canvas, *system, Options(), Exposed);
    else
        Canvas.fillRect(Exposed, DiagramBackColor);
}

void TTimeDiagramForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, for instance when a minimised window is
    // restored. The contents have not changed then, so the refresh is left to shows made by the
    // program.
    if (!event->spontaneous())
        FormActivate();
}

// Brings the window up to date with the system and the published names: size and repaint of the
// diagram, then the legend, then the total time. Results published while the window is open do not
// reach the legend or the total until this runs again.
void TTimeDiagramForm::FormActivate() {
    DrawInfo();
    // Hidden first, so that a run with fewer tasks does not keep rows of the previous one.
    for (int k = 1; k <= MaxTasks; ++k) {
        LegendLabels[k]->hide();
        LegendSwatches[k]->hide();
    }
    for (int k = 1; k <= LegendCount; ++k) {
        LegendLabels[k]->show();
        LegendSwatches[k]->show();
    }
    for (int k = 1; k <= MaxTasks; ++k) {
        LegendLabels[k]->setText(LegendNames[k]);
        LegendSwatches[k]->setAccessibleName(LegendNames[k]);
    }
    const TDecisionSystem* system = System();
    const QString total = system ? QString::number(system->TotalTime) + DiagramTimeUnit : QString();
    Label18->setText(total);
    StatusPanels[3]->setText(system ? TotalPanelText + total : QString());
}

// Resizes the paint box to the diagram and asks for a repaint. Call it when the scale, the rows or
// the system change; without a system the box shrinks to nothing.
void TTimeDiagramForm::DrawInfo() {
    const TDecisionSystem* system = System();
    const QSize size = system ? DiagramSize(*system, Options()) : QSize(0, 0);
    DiagramWidth = size.width();
    PaintBox1->setFixedSize(size);
    // Needed even after the resize: another run of the same length and row count gives the same
    // size, and Qt would then have no reason to repaint.
    PaintBox1->update();
}

void TTimeDiagramForm::TrackBar1Change(int) {
    DrawInfo();
}

// A step within the range already redraws through TrackBar1Change. The call at the end also
// refreshes the diagram at the top of the scale, where the value does not move; repaint requests
// made together are merged by Qt.
void TTimeDiagramForm::LargeActionExecute() {
    if (TrackBar1->value() < DiagramMaxScale)
        TrackBar1->setValue(TrackBar1->value() + 1);
    DrawInfo();
}

void TTimeDiagramForm::SmallActionExecute() {
    if (TrackBar1->value() > DiagramMinScale)
        TrackBar1->setValue(TrackBar1->value() - 1);
    DrawInfo();
}

void TTimeDiagramForm::CheckBox1Click() {
    // Waiting slots do not alter the diagram's size, so a repaint is enough.
    PaintBox1->update();
}

void TTimeDiagramForm::CheckBox2Click() {
    // isHidden tells whether the panel itself was hidden. isVisible would also be false while the
    // whole window is not shown, and the panel could then not be switched off.
    const bool show = Panel4->isHidden();
    Panel4->setVisible(show);
    if (show) {
        const int total = Splitter1->height() - Splitter1->handleWidth();
        // The panel gets its full height if the diagram keeps at least SplitterMinimum. With 500
        // pixels to share the split is 300 and 200, with 200 it is 150 and 50. Below 100 both
        // sides ask for 50 and the splitter settles the rest.
        const int panel = std::min(InfoPanelHeight, std::max(SplitterMinimum, total - SplitterMinimum));
        Splitter1->setSizes({panel, std::max(SplitterMinimum, total - panel)});
    }
}

// Gives the diagram, the three tables and the three charts a save command in their context menus.
// It must run after the pages and the paint box are built, because it copies their pointers.
void TTimeDiagramForm::BuildSaveCommands() {
    AddToContextMenu(PaintBox1, SavePictureAction);
    const std::array<QTableWidget*, 3> grids{StringGrid1, StringGrid2, StringGrid3};
    const std::array<QChartView*, 3> charts{Chart1, Chart2, Chart3};
    for (int k = 1; k <= 3; ++k) {
        SaveGridActions[k - 1] = MakeSaveAction(this, SaveTableText, QString("SaveGrid%1Action").arg(k));
        AddToContextMenu(grids[k - 1], SaveGridActions[k - 1]);
        // k is captured by value, since the loop variable is gone when the action fires. It counts
        // from 1, as SaveGridTable and SaveChartPicture expect.
        connect(SaveGridActions[k - 1], &QAction::triggered, this, [this, k] { SaveGridTable(k); });
        SaveChartActions[k - 1] = MakeSaveAction(this, SavePictureText, QString("SaveChart%1Action").arg(k));
        AddToContextMenu(charts[k - 1], SaveChartActions[k - 1]);
        connect(SaveChartActions[k - 1], &QAction::triggered, this, [this, k] { SaveChartPicture(k); });
    }
}

QString TTimeDiagramForm::ChoosePicture(const QString& SuggestedName) {
    // A callback set in ChoosePictureFile replaces the dialog and gets no suggested name. An empty
    // result means that nothing was chosen, and the callers then stop without a message.
    return ChoosePictureFile ? ChoosePictureFile() : AskPictureFileName(this, SuggestedName);
}

void TTimeDiagramForm::SavePictureActionExecute() {
    const TDecisionSystem* system = System();
    if (!system)
        return;
    const QString name = ChoosePicture(QString(DiagramName) + ".png");
    if (name.isEmpty())
        return;
    // The whole paint box, not only what the scroll box shows, drawn as a paint of all of it.
    const TDiagramOptions options = Options();
    const QSize size = DiagramSize(*system, options);
    QString error;
    const bool saved = SavePicture(
        name, size,
        [&](QPainter& Canvas) { DrawTimeDiagram(Canvas, *system, options, QRect(QPoint(0, 0), size)); },
        &error);
    if (!saved)
        ReportSaveError(this, error);
}

// k runs from 1 to 3. The names and charts must stand in the same order as in BuildSaveCommands,
// or a command would save another chart than the one it was opened on.
void TTimeDiagramForm::SaveChartPicture(int k) {
    static const char* const names[3] = {"Загруженность процессоров", "Загруженность шин",
                                         "Минимальное и максимальное время решения"};
    QChartView* const charts[3] = {Chart1, Chart2, Chart3};
    const QString name = ChoosePicture(QString(names[k - 1]) + ".png");
    if (name.isEmpty())
        return;
    QString error;
    // The chart is saved from its widget, unlike the diagram, which is drawn afresh at full size.
    if (!SaveWidgetPicture(name, charts[k - 1], &error))
        ReportSaveError(this, error);
}

// Works as SaveChartPicture does, with k from 1 to 3 and the same order of tables as in
// BuildSaveCommands. An empty file name ends it without saving.
void TTimeDiagramForm::SaveGridTable(int k) {
    static const char* const names[3] = {"Коэффициенты загрузки", "Распределение узлов",
                                         "max и min время решения"};
    const QTableWidget* const grids[3] = {StringGrid1, StringGrid2, StringGrid3};
    const QString name =
        ChooseTableFile ? ChooseTableFile() : AskTableFileName(this, QString(names[k - 1]) + ".csv");
    if (name.isEmpty())
        return;
    // The grids keep their header in row 0.
    QString error;
    if (!SaveTable(name, TableRows(*grids[k - 1], true), &error))
        ReportSaveError(this, error);
}
