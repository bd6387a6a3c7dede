// Critical path analysis: earliest and latest finish times, the marks and the two bounds.
#include "CritWay.h"

#include "Errors.h"

#include <array>
#include <string>

namespace mvs {

void CalcCritWay(TGraf& Graf) {
    const int n = Graf.VertexCount;
    // An arc's transfer costs twice its volume.
    long long maxTime = 0;
    for (int k = 1; k <= n; ++k) {
        const TVertex& v = Graf.Vertices[k];
        maxTime += v.Time;
        for (int s = 1; s <= v.SuccCount; ++s)
            maxTime += 2LL * v.SuccVolumes[s];
    }
    if (maxTime > MaxClock)
        throw RunError("Время решения задачи на одном процессоре (" + std::to_string(maxTime) +
                       ") превышает " + std::to_string(MaxClock) + " тактов");

    std::array<uint16_t, MaxVertices + 1> early{}, late{};
    if (n >= 1)
        early[1] = Graf.Vertices[1].Time;
    for (int j = 1; j <= n - 1; ++j) {
        const TVertex& v = Graf.Vertices[j];
        for (int k = 1; k <= v.SuccCount; ++k) {
            int s = v.Succs[k];
            int candidate = early[j] + 2 * v.SuccVolumes[k] + Graf.Vertices[s].Time;
            if (candidate > early[s])
                early[s] = static_cast<uint16_t>(candidate);
        }
    }
    late.fill(n >= 1 ? early[n] : 0);
    for (int i = n; i >= 2; --i) {
        const TVertex& v = Graf.Vertices[i];
        for (int k = 1; k <= v.PredCount; ++k) {
            int p = v.Preds[k];
            int candidate = late[i] - 2 * v.PredVolumes[k] - v.Time;
            // Compared signed, stored in 16 bits: only a graph out of precedence order goes negative.
            if (candidate < late[p])
                late[p] = static_cast<uint16_t>(candidate);
        }
    }
    for (int k = 1; k <= n; ++k)
        Graf.Vertices[k].InCritWay = early[k] == late[k] ? 1 : 0;
    Graf.MinTime = n >= 1 ? early[n] : 0;
    Graf.MaxTime = static_cast<uint16_t>(maxTime);
    Graf.Analysed = true;
}

} // namespace mvs
