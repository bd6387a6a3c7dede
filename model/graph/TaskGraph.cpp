// Building a task graph from its arcs and times: the lists, the levels, the initial run fields.
#include "TaskGraph.h"

#include <bit>
#include <cstddef>

#if (defined(__SSE2__) || defined(_M_X64)) && !defined(MVS_NO_SIMD)
#include <emmintrin.h>
#endif

namespace mvs {

uint32_t ArcColumns(const std::array<uint8_t, MaxNodes + 1>& Row) {
    static_assert(MaxNodes + 1 == 31);
#if (defined(__SSE2__) || defined(_M_X64)) && !defined(MVS_NO_SIMD)
    const __m128i zero = _mm_setzero_si128();
    const auto low = static_cast<uint32_t>(_mm_movemask_epi8(
        _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(Row.data())), zero)));
    const auto high = static_cast<uint32_t>(_mm_movemask_epi8(
        _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(Row.data() + 15)), zero)));
    return ~(low | high << 15) & 0x7FFFFFFFu;
#else
    uint32_t columns = 0;
    for (size_t j = 0; j < Row.size(); ++j)
        columns |= static_cast<uint32_t>(Row[j] != 0) << j;
    return columns;
#endif
}

TTaskGraph BuildGraph(int N, const TArcMatrix& Volumes, const TNodeTimes& Times) {
    TTaskGraph graph;
    graph.NodeCount = static_cast<uint8_t>(N);
    for (int k = 1; k <= N; ++k)
        graph.Nodes[k].Time = Times[k];
    // Rows in order give each node's successors in node order and each node's predecessors too.
    const uint32_t columns = (uint32_t{2} << N) - 2;
    for (int i = 1; i <= N; ++i) {
        TNode& v = graph.Nodes[i];
        for (uint32_t m = ArcColumns(Volumes[i]) & columns; m != 0; m &= m - 1) {
            const int j = std::countr_zero(m);
            const uint8_t volume = Volumes[i][j];
            ++v.SuccCount;
            v.Succs[v.SuccCount] = static_cast<uint8_t>(j);
            v.SuccVolumes[v.SuccCount] = volume;
            TNode& w = graph.Nodes[j];
            ++w.PredCount;
            w.Preds[w.PredCount] = static_cast<uint8_t>(i);
            w.PredVolumes[w.PredCount] = volume;
        }
    }
    // A node's level follows its highest-numbered predecessor (the last in the list), as that one's level
    // stands now.
    graph.Nodes[1].Level = 1;
    for (int p = 2; p <= N; ++p)
        if (const TNode& w = graph.Nodes[p]; w.PredCount > 0)
            graph.Nodes[p].Level = static_cast<uint8_t>(graph.Nodes[w.Preds[w.PredCount]].Level + 1);
    for (int k = 1; k <= N; ++k) {
        TNode& v = graph.Nodes[k];
        v.State = k == 1 ? NodeReady : NodeWaiting;
        v.Taken = 0;
        v.CPU = 0;
        v.InCriticalPath = 0;
        if (v.Level > graph.LevelCount)
            graph.LevelCount = v.Level;
    }
    return graph;
}

} // namespace mvs
