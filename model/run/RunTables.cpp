// The tables of a finished run.
#include "RunTables.h"

#include "Texts.h"

#include <algorithm>

namespace mvs {

// Call it after the main pass, which sets the total time and loads and overwrites the nodes' times
// and processors. Priorities holds slot numbers at positions 1 to TaskCount; entry 0 is not read.
TRunTables MakeRunTables(const TDecisionSystem& System, const TTaskPriorities& Priorities) {
    TRunTables tables;
    tables.CPUCount = System.CPUCount();
    tables.BusCount = System.BusCount();
    tables.Strategy = System.Strategy();
    tables.TotalTime = System.TotalTime();
    tables.CPULoad = System.CPULoad();
    tables.BusLoad = System.BusLoad();
    for (int i = 1; i <= System.CPUCount(); ++i)
        tables.CPULoads.push_back(System.CPU(i).Load);
    for (int j = 1; j <= System.BusCount(); ++j)
        tables.BusLoads.push_back(System.Bus(j).Load);
    const int n = System.TaskCount();
    // Priorities maps a list position to a slot: with 2, 3, 1 the list names are those of slots 2,
    // 3 and 1.
    for (int p = 1; p <= n; ++p)
        tables.ListNames.push_back(System.TaskName(Priorities[p]));
    for (int t = 1; t <= n; ++t) {
        const TTaskGraph& graph = System.Task(t);
        tables.SlotNames.push_back(System.TaskName(t));
        // The inverse lookup. The search starts at entry 1 but the distance is taken from entry 0,
        // which makes the position 1-based: with 2, 3, 1 slot 1 is at position 3. A slot not in
        // the list would get n + 1.
        const int position = static_cast<int>(
            std::find(Priorities.begin() + 1, Priorities.begin() + n + 1, t) - Priorities.begin());
        tables.Tasks.push_back({t, position, System.TaskName(t), graph.MinTime, graph.MaxTime});
        for (int k = 1; k <= graph.NodeCount; ++k) {
            const TNode& v = graph.Nodes[k];
            tables.Nodes.push_back({t, System.TaskName(t), k, v.CPU, v.StartTime, v.EndTime});
        }
        // Tasks with min/max times 4/10 and 6/7 give 17 on one processor, the sum of the maxima,
        // and 6 on unlimited hardware, the largest minimum.
        tables.OneProcessorTime += graph.MaxTime;
        tables.UnlimitedTime = std::max<int>(tables.UnlimitedTime, graph.MinTime);
    }
    tables.Figures = TeachingFigures(System);
    return tables;
}

// The separator goes before each name once there is text, so none leads or trails when the names
// are not empty. An empty list gives an empty string.
std::string TRunTables::TaskListText() const {
    std::string text;
    for (const std::string& name : ListNames) {
        if (!text.empty())
            text += TaskListSeparator;
        text += name;
    }
    return text;
}

std::vector<TCsvRow> TRunTables::LoadTable(TLanguage L) const {
    std::vector<TCsvRow> rows{
        {"", Text(TMessageId::ProcessorsCaption, L), Text(TMessageId::BusesCaption, L)}};
    // The longer column sets the row count and the shorter one is padded with empty cells: 3
    // processors and 1 bus give rows #1 to #3, the last two without a bus load.
    const int count = std::max(CPUCount, BusCount);
    for (int r = 1; r <= count; ++r)
        rows.push_back({"#" + std::to_string(r), r <= CPUCount ? FormatLoad(CPULoads[r - 1]) : "",
                        r <= BusCount ? FormatLoad(BusLoads[r - 1]) : ""});
    return rows;
}

std::vector<TCsvRow> TRunTables::NodeTable(TLanguage L) const {
    std::vector<TCsvRow> rows{{Text(TMessageId::TaskCaption, L), Text(TMessageId::NodeCaption, L),
                               Text(TMessageId::ProcessorCaption, L), Text(TMessageId::StartCaption, L),
                               Text(TMessageId::EndCaption, L)}};
    for (const TNodeRow& node : Nodes)
        rows.push_back({node.Task, std::to_string(node.Node), std::to_string(node.CPU),
                        std::to_string(node.Start), std::to_string(node.End)});
    return rows;
}

std::vector<TCsvRow> TRunTables::TaskTimeTable(TLanguage L) const {
    // The min and max headings are the same in every language. Rows follow slot order, not list
    // position.
    std::vector<TCsvRow> rows{{Text(TMessageId::TaskCaption, L), "min", "max"}};
    for (const TTaskTimeRow& task : Tasks)
        rows.push_back({task.Task, std::to_string(task.MinTime), std::to_string(task.MaxTime)});
    return rows;
}

} // namespace mvs
