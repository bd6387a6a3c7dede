// A finished run read back from its decision log: when each node was ready, taken, started and ended,
// every transfer with its bus and ticks, and the state of every device at any tick.
#pragma once

#include "DecisionSystem.h"
#include "RunLog.h"

#include <vector>

namespace mvs {

// Ticks of a node's main pass; -1 for what did not happen.
struct TNodeTrace {
    int CPU = 0;
    int ReadyAt = -1;
    int TakenAt = -1;
    int StartAt = -1;
    int EndAt = -1;
    int CompleteAt = -1;
};

// One bus operation: the owner node (TaskNo, NodeNo) on CPU writes its output to PeerNodeNo or reads
// its input from PeerNodeNo, on Bus from From to To.
struct TTransferTrace {
    int Bus = 0;
    int CPU = 0;
    int PeerCPU = 0;
    uint8_t TaskNo = 0;
    uint8_t NodeNo = 0;
    uint8_t PeerNodeNo = 0;
    bool Write = false;
    int From = 0;
    int To = -1;
};

// What the run holds once every event of Tick has happened.
struct TTickState {
    int Tick = 0;
    std::vector<TTimeSlot> CPUs; // processor i at i - 1: its node and status
    std::vector<int> Buses;      // bus b at b - 1: the transfer on it (an index of Transfers()), -1 free
    std::vector<TNodeRef> Ready; // ready, taken by none
    std::vector<TNodeRef> WaitingForData; // taken, their inputs not all read
};

class TRunTrace {
  public:
    // System's finished main pass as Log describes it.
    TRunTrace(const TDecisionSystem& System, const TRunLog& Log);

    const TNodeTrace& Node(int TaskNo, int NodeNo) const { return Nodes[TaskNo][NodeNo]; }
    const std::vector<TTransferTrace>& Transfers() const { return FTransfers; }
    // The writes of the node's input data by its predecessors and the node's reads of them, in time order.
    std::vector<int> InputTransfers(int TaskNo, int NodeNo) const;
    TTickState StateAt(int Tick) const;

  private:
    int CPUCount = 0;
    std::vector<std::vector<TNodeTrace>> Nodes;
    std::vector<TTransferTrace> FTransfers;
    std::vector<std::vector<int>> BusTransfers; // bus b at b - 1: its transfers in time order
};

} // namespace mvs
