// The layout of a task graph picture, in whole pixels with halves rounded to even.
#include "GraphLayout.h"

#include <algorithm>
#include <array>
#include <string>

namespace mvs {

namespace {

// Where a node's point lies relative to its place in the row: its picture is centred there.
constexpr int NodeShiftX = NodePictureSize / 2;
constexpr int RowShiftY = 50;
// The time label starts at the right edge of the picture, half a row of text above the point.
constexpr int TimeShiftX = NodePictureSize / 2;
constexpr int TimeShiftY = -10;
// The volume label sits two sevenths of the way along its arc (1 / 3.5), a little up and left.
constexpr int ArcLabelNumerator = 2;
constexpr int ArcLabelDenominator = 7;
constexpr int ArcLabelShift = -5;
// Kept free above the first row's balls and below the last row's when the rows are moved to fit.
constexpr int PictureMargin = 5;

// The y of each row's points, rows 1..Rows. Row r lies at r * round(Height / Rows) - 50, which cuts the
// first row's balls off at the top when the rows are low; then all rows move down until the first one is
// whole, and only if the last one would leave the picture are they spread evenly between the margins.
std::vector<int> RowYs(int Rows, int Height) {
    const int rowStep = RoundHalfEven(Height, Rows);
    std::vector<int> ys(Rows + 1, 0);
    for (int row = 1; row <= Rows; ++row)
        ys[row] = row * rowStep - RowShiftY;
    const int half = NodePictureSize / 2;
    const int highest = PictureMargin + half;
    const int lowest = Height - PictureMargin - half;
    if (ys[1] >= highest)
        return ys;
    const int shift = highest - ys[1];
    if (ys[Rows] + shift <= lowest) {
        for (int row = 1; row <= Rows; ++row)
            ys[row] += shift;
        return ys;
    }
    // Too low a picture for its rows at their spacing: they close up.
    const int span = std::max(lowest - highest, 0);
    for (int row = 1; row <= Rows; ++row)
        ys[row] = highest + (Rows == 1 ? 0 : RoundHalfEven((row - 1) * span, Rows - 1));
    return ys;
}

} // namespace

int RoundHalfEven(int Numerator, int Denominator) {
    int quotient = Numerator / Denominator;
    int remainder = Numerator % Denominator;
    if (remainder < 0) { // floor division
        --quotient;
        remainder += Denominator;
    }
    const int twice = 2 * remainder;
    if (twice > Denominator || (twice == Denominator && quotient % 2 != 0))
        ++quotient;
    return quotient;
}

int DrawingRow(const TNode& Node) {
    return Node.Level == 0 ? 1 : Node.Level;
}

TGraphLayout LayoutGraph(const TTaskGraph& Graph, int Width, int Height) {
    const int count = std::min<int>(Graph.NodeCount, MaxNodes);
    int rows = 1;
    for (int k = 1; k <= count; ++k)
        rows = std::max(rows, DrawingRow(Graph.Nodes[k]));
    rows = std::max<int>(rows, Graph.LevelCount);

    std::vector<int> inRow(rows + 1, 0);
    for (int k = 1; k <= count; ++k)
        ++inRow[DrawingRow(Graph.Nodes[k])];
    const std::vector<int> rowY = RowYs(rows, Height);

    std::array<TLayoutPoint, MaxNodes + 1> point{};
    std::vector<int> placed(rows + 1, 0);
    for (int k = 1; k <= count; ++k) {
        const int row = DrawingRow(Graph.Nodes[k]);
        const int step = RoundHalfEven(Width, inRow[row] + 1);
        point[k] = {++placed[row] * step - NodeShiftX, rowY[row]};
    }
    return LayoutGraphAt(Graph, std::vector<TLayoutPoint>(point.begin(), point.begin() + count + 1));
}

TGraphLayout LayoutGraphAt(const TTaskGraph& Graph, const std::vector<TLayoutPoint>& Points) {
    const int count = std::min<int>({Graph.NodeCount, MaxNodes, static_cast<int>(Points.size()) - 1});
    const auto point = [&Points](int k) { return Points[static_cast<std::size_t>(k)]; };
    TGraphLayout layout;
    for (int k = 1; k <= count; ++k) {
        const TNode& node = Graph.Nodes[k];
        for (int i = 1; i <= node.SuccCount; ++i) {
            const int s = node.Succs[i];
            if (s < 1 || s > count)
                continue;
            TArcLayout arc;
            arc.From = k;
            arc.To = s;
            arc.Start = point(k);
            arc.End = point(s);
            arc.Critical = node.InCriticalPath == 1 && Graph.Nodes[s].InCriticalPath == 1;
            arc.LabelCorner = {
                point(k).X +
                    RoundHalfEven(ArcLabelNumerator * (point(s).X - point(k).X), ArcLabelDenominator) +
                    ArcLabelShift,
                point(k).Y +
                    RoundHalfEven(ArcLabelNumerator * (point(s).Y - point(k).Y), ArcLabelDenominator) +
                    ArcLabelShift};
            arc.Label = std::to_string(node.SuccVolumes[i]);
            layout.Arcs.push_back(arc);
        }
    }

    for (int k = 1; k <= count; ++k) {
        TNodeLayout v;
        v.Number = k;
        v.Centre = point(k);
        v.PictureCorner = {point(k).X - NodePictureSize / 2, point(k).Y - NodePictureSize / 2};
        v.TimeCorner = {point(k).X + TimeShiftX, point(k).Y + TimeShiftY};
        v.TimeLabel = std::to_string(Graph.Nodes[k].Time);
        layout.Nodes.push_back(v);
    }
    return layout;
}

} // namespace mvs
