// The JSON objects mvs-cli prints with --json, one per subcommand.
#include "JsonReports.h"

#include "RunView.h"
#include "TeachingFigures.h"

using json = nlohmann::ordered_json;
using namespace mvs;

namespace {

// Both arrays are read from index 1, entry 0 being skipped. Each arc becomes a pair [node,
// volume]: Count 2 with nodes 3, 5 and volumes 4, 1 gives [[3,4],[5,1]].
json Arcs(int Count, const std::array<uint8_t, MaxNodes + 1>& Nodes,
          const std::array<uint16_t, MaxNodes + 1>& Volumes) {
    // Made an array up front because a default json value is null, and a node without arcs would
    // then print null instead of [].
    json arcs = json::array();
    for (int k = 1; k <= Count; ++k)
        arcs.push_back({Nodes[k], Volumes[k]});
    return arcs;
}

// A time line entry is a bare array [from, to, task, node, status], so a reader goes by position
// and the order must stay as it is. TimeRuns cuts the entries off at TotalTime.
json DeviceJson(const TDevice& Device, int TotalTime) {
    json timeline = json::array();
    for (const TTimeRun& run : TimeRuns(Device, TotalTime))
        timeline.push_back({run.From, run.To, run.Slot.TaskNo, run.Slot.NodeNo, run.Slot.Status});
    return {{"load", Device.Load}, {"timeline", timeline}};
}

} // namespace

json GraphJson(const std::string& Name, const TTaskGraph& Graph) {
    json nodes = json::array();
    // Nodes are numbered from 1, and "node" carries that number, so nodes[0] in the output is node
    // 1.
    for (int k = 1; k <= Graph.NodeCount; ++k) {
        const TNode& v = Graph.Nodes[k];
        nodes.push_back({{"node", k},
                         {"level", v.Level},
                         {"time", v.Time},
                         {"preds", Arcs(v.PredCount, v.Preds, v.PredVolumes)},
                         {"succs", Arcs(v.SuccCount, v.Succs, v.SuccVolumes)},
                         {"in_crit_way", v.InCriticalPath != 0}});
    }
    return {{"name", Name},
            {"vertex_count", Graph.NodeCount},
            {"level_count", Graph.LevelCount},
            {"min_time", Graph.MinTime},
            {"max_time", Graph.MaxTime},
            {"nodes", nodes}};
}

// Time lines and device loads come from System, the rest from Tables. The two must belong to the
// same run, since the device counts and the total time in Tables decide what is read from System.
json RunJson(const TDecisionSystem& System, const TRunTables& Tables) {
    json cpus = json::array();
    for (int i = 1; i <= Tables.CPUCount; ++i)
        cpus.push_back(DeviceJson(System.CPU(i), Tables.TotalTime));
    json buses = json::array();
    for (int j = 1; j <= Tables.BusCount; ++j)
        buses.push_back(DeviceJson(System.Bus(j), Tables.TotalTime));
    json tasks = json::array();
    // Node rows are matched by slot and not by name, so two tasks with the same name keep their
    // nodes apart. A task without rows gets an empty list.
    for (const TTaskTimeRow& task : Tables.Tasks) {
        json nodes = json::array();
        for (const TNodeRow& node : Tables.Nodes)
            if (node.Slot == task.Slot)
                nodes.push_back(
                    {{"node", node.Node}, {"cpu", node.CPU}, {"start", node.Start}, {"end", node.End}});
        tasks.push_back({{"slot", task.Slot},
                         {"position", task.Position},
                         {"name", task.Task},
                         {"min_time", task.MinTime},
                         {"max_time", task.MaxTime},
                         {"nodes", nodes}});
    }
    // Null for a run that took no time.
    const std::optional<TTeachingFigures>& figures = Tables.Figures;
    // Both figures go null together and their keys stay in place. The explicit json(...) gives the
    // two branches of the conditional one type.
    return {{"cpus", Tables.CPUCount},
            {"buses", Tables.BusCount},
            {"strategy", Tables.Strategy},
            {"total_time", Tables.TotalTime},
            {"cpu_load", Tables.CPULoad},
            {"bus_load", Tables.BusLoad},
            {"speedup", figures ? json(figures->Speedup) : json(nullptr)},
            {"efficiency", figures ? json(figures->Efficiency) : json(nullptr)},
            {"cpu_devices", cpus},
            {"bus_devices", buses},
            {"tasks", tasks}};
}

// The result is indexed from 1 but JSON arrays from 0: the time for 3 processors and 2 buses is
// times[2][1].
json SweepJson(uint8_t Strategy, const TSweepResult& Result) {
    json times = json::array();
    for (int i = 1; i <= SweepMaxCPUs; ++i) {
        json row = json::array();
        // A configuration over the limit prints null, which keeps the later buses at their own
        // index in the row.
        for (int j = 1; j <= SweepMaxBuses; ++j)
            row.push_back(Result.OverLimit[i][j] ? json(nullptr) : json(Result.Times[i][j]));
        times.push_back(row);
    }
    return {{"strategy", Strategy},
            {"times", times},
            {"best_cpus", Result.HasBest() ? json(Result.BestCPUs) : json(nullptr)},
            {"best_buses", Result.HasBest() ? json(Result.BestBuses) : json(nullptr)},
            {"best_time", Result.HasBest() ? json(Result.BestTime) : json(nullptr)}};
}

json SearchJson(const TSearchResult& Result) {
    // When nothing was found the object holds "found" alone, so a reader has to test it before
    // asking for the other keys.
    if (!Result.Found)
        return {{"found", false}};
    return {{"found", true},
            {"cpus", Result.BestCPUCount},
            {"buses", Result.BestBusCount},
            {"strategy", Result.BestStrategy},
            {"time", Result.BestTime},
            {"load", Result.BestLoad}};
}

// An indent of -1 puts the whole object on one line, which the trace output needs for its one
// object a line. Letters outside ASCII stay as UTF-8 and are not escaped. The replace handler
// matters because the default one throws on a malformed name.
std::string JsonText(const json& Object) {
    return Object.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
}
