// Node selection: which ready node a free processor takes under each strategy.
#include "DecisionSystem.h"

TVertexRef TDecisionSystem::SelectVertex(int i) const {
    TVertexRef chosen;
    if (MayTake[i] != 1)
        return chosen;
    auto eligible = [&](const TVertex& v) { return v.State == VertexReady && v.Taken == 0; };

    if (Strategy == StrategyCritWay) {
        // The last eligible critical node in scan order, else the last eligible node.
        for (int pass = 0; pass < 2 && chosen.TaskNo == 0; ++pass)
            for (int t = 1; t <= TaskCount; ++t)
                for (int n = 1; n <= Tasks[t]->VertexCount; ++n) {
                    const TVertex& v = Vertex(t, n);
                    if (eligible(v) && (pass == 1 || v.InCritWay == 1))
                        chosen = {static_cast<uint8_t>(t), static_cast<uint8_t>(n)};
                }
        return chosen;
    }

    // Ties go to the candidate found last: the higher slot, then the higher node.
    int best = 0;
    for (int t = 1; t <= TaskCount; ++t)
        for (int n = 1; n <= Tasks[t]->VertexCount; ++n) {
            const TVertex& v = Vertex(t, n);
            if (!eligible(v))
                continue;
            int key = Strategy == StrategyMostSuccessors ? v.SuccCount : v.Time;
            bool better = chosen.TaskNo == 0 || (Strategy == StrategyMinTime ? key <= best : key >= best);
            if (better) {
                chosen = {static_cast<uint8_t>(t), static_cast<uint8_t>(n)};
                best = key;
            }
        }
    return chosen;
}
