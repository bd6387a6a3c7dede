// Building a task graph from its arcs and times: the lists, the levels, the initial run fields.
#include "Graf.h"

#include <bit>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

namespace mvs {

uint32_t ArcColumns(const std::array<uint8_t, MaxVertices + 1>& Row) {
    static_assert(MaxVertices + 1 == 31);
#if defined(__SSE2__) || defined(_M_X64)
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

TGraf BuildGraf(int N, const TArcMatrix& Volumes, const TVertexTimes& Times) {
    TGraf graf;
    graf.VertexCount = static_cast<uint8_t>(N);
    for (int k = 1; k <= N; ++k)
        graf.Vertices[k].Time = Times[k];
    // Rows in order give each node's successors in node order and each node's predecessors too.
    const uint32_t columns = (uint32_t{2} << N) - 2;
    for (int i = 1; i <= N; ++i) {
        TVertex& v = graf.Vertices[i];
        for (uint32_t m = ArcColumns(Volumes[i]) & columns; m != 0; m &= m - 1) {
            const int j = std::countr_zero(m);
            const uint8_t volume = Volumes[i][j];
            ++v.SuccCount;
            v.Succs[v.SuccCount] = static_cast<uint8_t>(j);
            v.SuccVolumes[v.SuccCount] = volume;
            TVertex& w = graf.Vertices[j];
            ++w.PredCount;
            w.Preds[w.PredCount] = static_cast<uint8_t>(i);
            w.PredVolumes[w.PredCount] = volume;
        }
    }
    // A node's level follows its highest-numbered predecessor (the last in the list), as that one's level
    // stands now.
    graf.Vertices[1].Level = 1;
    for (int p = 2; p <= N; ++p)
        if (const TVertex& w = graf.Vertices[p]; w.PredCount > 0)
            graf.Vertices[p].Level = static_cast<uint8_t>(graf.Vertices[w.Preds[w.PredCount]].Level + 1);
    for (int k = 1; k <= N; ++k) {
        TVertex& v = graf.Vertices[k];
        v.State = k == 1 ? VertexReady : VertexWaiting;
        v.Taken = 0;
        v.CPU = 0;
        v.InCritWay = 0;
        if (v.Level > graf.LevelCount)
            graf.LevelCount = v.Level;
    }
    return graf;
}

} // namespace mvs
