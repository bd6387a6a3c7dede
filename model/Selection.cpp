// Node selection: which ready node a free processor takes under each strategy.
#include "DecisionSystem.h"

#include <bit>

namespace mvs {

TDecisionSystem::TEligibleMasks TDecisionSystem::EligibleFromNodes() const {
    TEligibleMasks masks{};
    for (int t = 1; t <= FTaskCount; ++t)
        for (int n = 1; n <= FTasks[t]->VertexCount; ++n)
            if (Vertex(t, n).State == VertexReady && Vertex(t, n).Taken == 0)
                masks[t] |= 1u << n;
    return masks;
}

void TDecisionSystem::UpdateEligible(int t, int n) {
    const TVertex& v = Vertex(t, n);
    if (v.State == VertexReady && v.Taken == 0)
        Eligible[t] |= 1u << n;
    else
        Eligible[t] &= ~(1u << n);
}

TVertexRef TDecisionSystem::SelectFrom(int i, const TEligibleMasks& Masks) const {
    TVertexRef chosen;
    if (MayTake[i] != 1)
        return chosen;

    if (FStrategy == StrategyCritWay) {
        // The last eligible critical node in scan order, else the last eligible node.
        for (int pass = 0; pass < 2; ++pass)
            for (int t = FTaskCount; t >= 1; --t)
                for (uint32_t m = Masks[t]; m != 0; m &= ~(1u << (31 - std::countl_zero(m)))) {
                    const int n = 31 - std::countl_zero(m);
                    if (pass == 1 || Vertex(t, n).InCritWay == 1)
                        return {static_cast<uint8_t>(t), static_cast<uint8_t>(n)};
                }
        return chosen;
    }

    // Ties go to the candidate found last: the higher slot, then the higher node.
    int best = 0;
    for (int t = 1; t <= FTaskCount; ++t)
        for (uint32_t m = Masks[t]; m != 0; m &= m - 1) {
            const int n = std::countr_zero(m);
            const TVertex& v = Vertex(t, n);
            int key = FStrategy == StrategyMostSuccessors ? v.SuccCount : v.Time;
            bool better = chosen.TaskNo == 0 || (FStrategy == StrategyMinTime ? key <= best : key >= best);
            if (better) {
                chosen = {static_cast<uint8_t>(t), static_cast<uint8_t>(n)};
                best = key;
            }
        }
    return chosen;
}

} // namespace mvs
