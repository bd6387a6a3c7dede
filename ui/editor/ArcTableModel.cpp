// The rows of the arc table, read from the graph by their ends' numbers.
#include "ArcTableModel.h"

#include <algorithm>

using namespace mvs;

// Lists the graph's arcs as rows and turns a row back into its arc. ReadRows fills FArcs in the
// same order as the cells, so ArcAt and RowOf hold good until the rows are next read. A typed
// volume goes through SetValue to the callback, with the ids of the row's arc. The graph is held
// by reference and must outlive the model.
ArcTableModel::ArcTableModel(const TEditableGraph& Graph, TSetVolume SetVolume, QStringList Header,
                             QObject* Parent)
    : GraphTableModel(std::move(Header), 2, Parent), FGraph(Graph), FSetVolume(std::move(SetVolume)) {}

std::pair<int, int> ArcTableModel::ArcAt(int Row) const {
    return Row >= 0 && Row < static_cast<int>(FArcs.size()) ? FArcs[static_cast<size_t>(Row)]
                                                            : std::pair{0, 0};
}

// A first id of 0 stands for no arc and gives -1, as an unlisted arc does.
int ArcTableModel::RowOf(std::pair<int, int> Arc) const {
    const auto at = std::find(FArcs.begin(), FArcs.end(), Arc);
    return Arc.first == 0 || at == FArcs.end() ? -1 : static_cast<int>(at - FArcs.begin());
}

GraphTableModel::TRows ArcTableModel::ReadRows() {
    // By their ends' numbers, as the task file's matrix lists them.
    std::vector<TEditorArc> arcs = FGraph.Arcs();
    // The start's number decides and the end's breaks ties: 2→1, 1→3, 1→2 become 1→2, 1→3, 2→1.
    std::sort(arcs.begin(), arcs.end(), [this](const TEditorArc& a, const TEditorArc& b) {
        return std::pair(FGraph.NumberOf(a.From), FGraph.NumberOf(a.To)) <
               std::pair(FGraph.NumberOf(b.From), FGraph.NumberOf(b.To));
    });
    TRows rows;
    FArcs.clear();
    for (const TEditorArc& arc : arcs) {
        rows.Cells.push_back({Plain(QString::number(FGraph.NumberOf(arc.From))),
                              Plain(QString::number(FGraph.NumberOf(arc.To))),
                              Plain(QString::number(arc.Volume))});
        rows.Values.push_back(arc.Volume);
        FArcs.emplace_back(arc.From, arc.To);
    }
    return rows;
}

bool ArcTableModel::SetValue(int Row, long long Value) {
    const auto [from, to] = ArcAt(Row);
    // A row out of range gives ids of 0, and the callback is not called.
    return from != 0 && FSetVolume(from, to, Value);
}
