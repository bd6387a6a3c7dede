// Node selection: which ready node a free processor takes under each strategy.
#include "DecisionSystemState.h"

namespace mvs {

uint16_t TSystemState::RankValue(uint8_t Strategy, const TNode& v) {
    switch (Strategy) {
    case StrategyMinTime:
    case StrategyMaxTime:
        return v.Time;
    case StrategyMostSuccessors:
        return v.SuccCount;
    default:
        return v.InCriticalPath;
    }
}

void TSystemState::RankNodes() {
    RankedFor = FStrategy;
    // A stable sort of the nodes, taken in slot and node order, by their keys: a radix sort, a byte at a
    // time, and the high byte only where some key has one.
    std::array<TNodeRef, MaxTasks * MaxNodes> nodes, sorted;
    std::array<uint16_t, MaxTasks * MaxNodes> keys, sortedKeys;
    size_t count = 0;
    uint16_t highBits = 0;
    for (int t = 1; t <= FTaskCount; ++t)
        for (int n = 1; n <= FTasks[t]->NodeCount; ++n) {
            nodes[count] = {static_cast<uint8_t>(t), static_cast<uint8_t>(n)};
            // The eligible node with the greatest key is taken, the last in slot and node order among equal
            // keys; the least time comes first under its strategy.
            const uint16_t value = RankValue(FStrategy, Node(t, n));
            keys[count] = FStrategy == StrategyMinTime ? static_cast<uint16_t>(UINT16_MAX - value) : value;
            highBits |= keys[count];
            ++count;
        }
    for (int shift = 0; shift < 16 && (shift == 0 || highBits >> shift != 0); shift += 8) {
        std::array<uint16_t, 257> start{};
        for (size_t k = 0; k < count; ++k)
            ++start[(keys[k] >> shift & 0xFF) + 1];
        for (size_t b = 1; b < start.size(); ++b)
            start[b] = static_cast<uint16_t>(start[b] + start[b - 1]);
        for (size_t k = 0; k < count; ++k) {
            const uint16_t to = start[keys[k] >> shift & 0xFF]++;
            sorted[to] = nodes[k];
            sortedKeys[to] = keys[k];
        }
        nodes = sorted;
        keys = sortedKeys;
    }
    for (size_t r = 0; r < count; ++r) {
        RankedNode[r] = nodes[r];
        NodeRank[nodes[r].TaskNo][nodes[r].NodeNo] = static_cast<uint8_t>(r);
    }
}

void TSystemState::EligibleFromNodes() {
    EligibleRanks = {};
    for (int t = 1; t <= FTaskCount; ++t)
        for (int n = 1; n <= FTasks[t]->NodeCount; ++n)
            UpdateEligible(t, n);
}

void TSystemState::UpdateEligible(int t, int n) {
    const TNode& v = Node(t, n);
    const unsigned r = NodeRank[t][n];
    const uint64_t bit = uint64_t{1} << (r % 64);
    if (v.State == NodeReady && v.Taken == 0)
        EligibleRanks[r / 64] |= bit;
    else
        EligibleRanks[r / 64] &= ~bit;
}

bool TSystemState::IsEligible(int t, int n) const {
    const unsigned r = NodeRank[t][n];
    return (EligibleRanks[r / 64] >> (r % 64) & 1) != 0;
}

} // namespace mvs
