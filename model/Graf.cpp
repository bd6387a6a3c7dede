// Building a task graph from its arcs and times: the lists, the levels, the initial run fields.
#include "Graf.h"

namespace mvs {

TGraf BuildGraf(int N, const TArcMatrix& Volumes, const TVertexTimes& Times) {
    TGraf graf;
    graf.VertexCount = static_cast<uint8_t>(N);
    for (int k = 1; k <= N; ++k)
        graf.Vertices[k].Time = Times[k];
    // Rows in order give each node's successors in node order and each node's predecessors too.
    for (int i = 1; i <= N; ++i) {
        TVertex& v = graf.Vertices[i];
        for (int j = 1; j <= N; ++j)
            if (const uint8_t volume = Volumes[i][j]; volume != 0) {
                ++v.SuccCount;
                v.Succs[v.SuccCount] = static_cast<uint8_t>(j);
                v.SuccVolumes[v.SuccCount] = volume;
                TVertex& w = graf.Vertices[j];
                ++w.PredCount;
                w.Preds[w.PredCount] = static_cast<uint8_t>(i);
                w.PredVolumes[w.PredCount] = volume;
            }
    }
    // A node's level follows its highest-numbered predecessor, as that one's level stands now.
    graf.Vertices[1].Level = 1;
    for (int p = 2; p <= N; ++p)
        for (int m = N; m >= 1; --m)
            if (Volumes[m][p] != 0) {
                graf.Vertices[p].Level = static_cast<uint8_t>(graf.Vertices[m].Level + 1);
                break;
            }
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
