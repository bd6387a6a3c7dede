// The layout of a task graph picture: nodes in rows by level, arc colours and label corners.
#pragma once

#include "TaskGraph.h"

#include <cstddef>
#include <string>
#include <vector>

namespace mvs {

// A node picture is a square of this side centred on the node's point.
constexpr int NodePictureSize = 40;
// Between a node and the next there is room for a label of this many digits; a longer time (five digits at
// most) is drawn whole, ending where this many would end, so it reaches no nearer the next node.
constexpr int LabelRoomDigits = 4;

struct TLayoutPoint {
    int X = 0;
    int Y = 0;
    bool operator==(const TLayoutPoint&) const = default;
};

// One arc: a line from its source node's point to its target's, and its volume label.
struct TArcLayout {
    int From = 0;
    int To = 0;
    TLayoutPoint Start;
    TLayoutPoint End;
    bool Critical = false;    // both ends lie on the critical path
    TLayoutPoint LabelCorner; // top left of the label
    std::string Label;
};

// One node: its point, the corner of its picture and its time label.
struct TNodeLayout {
    int Number = 0;
    TLayoutPoint Centre;
    TLayoutPoint PictureCorner;
    TLayoutPoint TimeCorner; // top left of a time of LabelRoomDigits digits
    std::string TimeLabel;
};

struct TGraphLayout {
    std::vector<TNodeLayout> Nodes; // nodes 1..N in order
    std::vector<TArcLayout> Arcs;   // by source node, each in successor list order
};

// Numerator / Denominator (Denominator > 0) rounded to the nearest integer, halves to the even one.
int RoundHalfEven(int Numerator, int Denominator);

// The row a node is drawn in: its level, and the first row for a node without predecessors (level 0),
// so that every node of the file can be seen.
int DrawingRow(const TNode& Node);

// Lays the graph out on a picture of Width by Height pixels: the levels are rows from top to bottom,
// the nodes of a row are spread evenly across the width in node order. Rows that would cut the first
// row's balls off move down, so that every ball is whole on a picture at least 50 pixels high.
TGraphLayout LayoutGraph(const TTaskGraph& Graph, int Width, int Height);

// The layout of the graph with node k at Points[k] (entries 1..N; the task editor places its nodes freely):
// the arcs, their colours and every label placed as LayoutGraph places them around its points.
TGraphLayout LayoutGraphAt(const TTaskGraph& Graph, const std::vector<TLayoutPoint>& Points);

} // namespace mvs
