// Critical path analysis: earliest and latest finish times, the marks and the two bounds.
#include "CriticalPath.h"

#include "Errors.h"

#include <array>
#include <string>

namespace mvs {

void CalcCriticalPath(TTaskGraph& Graph) {
    const int n = Graph.NodeCount;
    // An arc's transfer costs twice its volume.
    long long maxTime = 0;
    for (int k = 1; k <= n; ++k) {
        const TNode& v = Graph.Nodes[k];
        maxTime += v.Time;
        for (int s = 1; s <= v.SuccCount; ++s)
            maxTime += 2LL * v.SuccVolumes[s];
    }
    if (maxTime > MaxClock)
        throw RunError(TMessage(TMessageId::OneProcessorTimeTooLong, {maxTime, MaxClock}));

    std::array<uint16_t, MaxNodes + 1> early{}, late{};
    if (n >= 1)
        early[1] = Graph.Nodes[1].Time;
    for (int j = 1; j <= n - 1; ++j) {
        const TNode& v = Graph.Nodes[j];
        for (int k = 1; k <= v.SuccCount; ++k) {
            int s = v.Succs[k];
            int candidate = early[j] + 2 * v.SuccVolumes[k] + Graph.Nodes[s].Time;
            if (candidate > early[s])
                early[s] = static_cast<uint16_t>(candidate);
        }
    }
    late.fill(n >= 1 ? early[n] : 0);
    for (int i = n; i >= 2; --i) {
        const TNode& v = Graph.Nodes[i];
        for (int k = 1; k <= v.PredCount; ++k) {
            int p = v.Preds[k];
            int candidate = late[i] - 2 * v.PredVolumes[k] - v.Time;
            // Compared signed, stored in 16 bits: only a graph out of precedence order goes negative.
            if (candidate < late[p])
                late[p] = static_cast<uint16_t>(candidate);
        }
    }
    for (int k = 1; k <= n; ++k)
        Graph.Nodes[k].InCriticalPath = early[k] == late[k] ? 1 : 0;
    Graph.MinTime = n >= 1 ? early[n] : 0;
    Graph.MaxTime = static_cast<uint16_t>(maxTime);
    Graph.Analysed = true;
}

} // namespace mvs
