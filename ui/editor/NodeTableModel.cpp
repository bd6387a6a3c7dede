// The rows of the node table, read from the graph in number order.
#include "NodeTableModel.h"
#include "ProblemMarks.h"

#include <algorithm>

using namespace mvs;

// Joins two sources by node id: the graph gives the numbers and times, the analysis the critical
// path and the broken rules. ReadRows also records each row's id in FIds, which IdAt, RowOf and
// SetValue rely on until the next reading. Both sources are held by reference, must outlive the
// model, and have to be up to date before GraphChanged is called.
NodeTableModel::NodeTableModel(const TEditableGraph& Graph, const TEditorAnalysis& Analysis, TSetTime SetTime,
                               QStringList Header, QObject* Parent)
    : GraphTableModel(std::move(Header), 1, Parent), FGraph(Graph), FAnalysis(Analysis),
      FSetTime(std::move(SetTime)) {}

int NodeTableModel::IdAt(int Row) const {
    return Row >= 0 && Row < static_cast<int>(FIds.size()) ? FIds[static_cast<size_t>(Row)] : 0;
}

int NodeTableModel::RowOf(int Id) const {
    const auto at = std::find(FIds.begin(), FIds.end(), Id);
    // Id 0 stands for no node and gives -1, as an unknown id does.
    return Id == 0 || at == FIds.end() ? -1 : static_cast<int>(at - FIds.begin());
}

GraphTableModel::TRows NodeTableModel::ReadRows() {
    std::map<int, QStringList> marks = ProblemMarks(FAnalysis);
    TRows rows;
    FIds.clear();
    for (const TEditorNode& node : FGraph.Nodes()) {
        const QString shown = QString::number(FGraph.NumberOf(node.Id));
        Cell number = Plain(shown);
        // The bold and the red say what they mean to a screen reader too.
        number.Bold = FAnalysis.OnCriticalPath(node.Id);
        if (number.Bold)
            number.Spoken = tr("%1, на критическом пути").arg(shown);
        if (marks.count(node.Id)) {
            number.Foreground = RemarkColour;
            number.ToolTip = marks[node.Id].join(QStringLiteral("; "));
            number.Spoken = tr("%1, замечания: %2").arg(shown, number.ToolTip);
        }
        // Cells, values and ids are appended together, so one row index fits all three.
        rows.Cells.push_back({number, Plain(QString::number(node.Time))});
        rows.Values.push_back(node.Time);
        FIds.push_back(node.Id);
    }
    return rows;
}

bool NodeTableModel::SetValue(int Row, long long Value) {
    const int id = IdAt(Row);
    // A row out of range has id 0 and is refused without calling the callback.
    return id != 0 && FSetTime(id, Value);
}
