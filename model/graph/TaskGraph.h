// A task graph: nodes with times, arcs with data volumes, drawing levels and run fields.
#pragma once

#include <array>
#include <cstdint>

namespace mvs {

constexpr int MaxNodes = 30;

// Node states of a run.
constexpr uint8_t NodeWaiting = 0;
constexpr uint8_t NodeReady = 1;
constexpr uint8_t NodeComplete = 2;

// One node. Lists are indexed from 1; entries above the counts carry no meaning.
struct TNode {
    // The fields a run reads and writes at every step come first, in one cache line; the lists follow.
    uint8_t Level = 0;
    uint8_t PredCount = 0;
    uint16_t Time = 0;
    uint8_t SuccCount = 0;
    uint8_t Taken = 0;
    uint8_t State = NodeWaiting;
    uint8_t CPU = 0;
    uint8_t InCriticalPath = 0;
    uint16_t StartTime = 0;
    uint16_t EndTime = 0;
    std::array<uint8_t, MaxNodes + 1> Preds{};
    std::array<uint8_t, MaxNodes + 1> Succs{};
    std::array<uint16_t, MaxNodes + 1> PredVolumes{};
    std::array<uint16_t, MaxNodes + 1> SuccVolumes{};
};

// One task graph of up to MaxNodes nodes; node k is Nodes[k].
struct TTaskGraph {
    uint8_t NodeCount = 0;
    std::array<TNode, MaxNodes + 1> Nodes{};
    uint8_t LevelCount = 0;
    uint16_t MinTime = 0;
    uint16_t MaxTime = 0;
    // The critical path analysis has set InCriticalPath, MinTime and MaxTime from the nodes and arcs as they
    // are.
    bool Analysed = false;
};

// Arc volumes by [from][to], 0 for no arc, and node times; entries 1..N are used.
using TArcMatrix = std::array<std::array<uint8_t, MaxNodes + 1>, MaxNodes + 1>;
using TNodeTimes = std::array<uint16_t, MaxNodes + 1>;

// Bit j: the row has an arc to node j.
uint32_t ArcColumns(const std::array<uint8_t, MaxNodes + 1>& Row);

// A graph of N (1..MaxNodes) nodes from its arc matrix and times: the predecessor and successor
// lists in node order, the levels and the initial run fields.
TTaskGraph BuildGraph(int N, const TArcMatrix& Volumes, const TNodeTimes& Times);

} // namespace mvs
