// The task editor's graph: nodes with their places on the drawing and their times, arcs with their volumes,
// and the rules every edit is checked against. No Qt here, so the rules are tested without a window.
#pragma once

#include "GraphLayout.h"
#include "Message.h"
#include "TaskGraph.h"

#include <string>
#include <vector>

namespace mvs {

// A node keeps its Id while it lives; its number is its place in the node list and changes as nodes before
// it come and go.
struct TEditorNode {
    int Id = 0;
    int Time = 0;
    int X = 0;
    int Y = 0;
    bool operator==(const TEditorNode&) const = default;
};

// An arc between two nodes, named by their ids.
struct TEditorArc {
    int From = 0;
    int To = 0;
    int Volume = 0;
    bool operator==(const TEditorArc&) const = default;
};

// An edit made, or refused with its reason.
struct TEditResult {
    bool Done = false;
    TMessage Reason;
    int NodeId = 0; // the node added
    explicit operator bool() const { return Done; }
};

inline TEditResult Made(int NodeId = 0) {
    return {true, {}, NodeId};
}
inline TEditResult Refused(TMessage Reason) {
    return {false, std::move(Reason), 0};
}

// A rule the graph breaks as it stands; the graph can be neither saved nor used until it is mended.
enum class TProblemKind { Empty, Entries, Exits, Clock };

struct TEditorProblem {
    TProblemKind Kind = TProblemKind::Empty;
    TMessage Text;          // for the list of remarks
    std::vector<int> Nodes; // the nodes it concerns (ids)
    TMessage Mark;          // shown beside each of them
};

// The checks and the critical path of the graph as it stands.
struct TEditorAnalysis {
    std::vector<TEditorProblem> Problems;
    bool HasTimes = false; // the critical path and both times are known (a graph without problems)
    int MinTime = 0;
    int MaxTime = 0;
    std::vector<int> CriticalPath; // ids of the nodes on the critical path
    bool Valid() const { return Problems.empty(); }
    bool OnCriticalPath(int Id) const;
};

constexpr int DefaultNodeTime = 1;
constexpr int DefaultArcVolume = 1;
constexpr int MaxNodeTime = 65535;
constexpr int MinArcVolume = 1;
constexpr int MaxArcVolume = 255;

// The task graph as the editor holds it, a value: the undo steps keep copies of it.
class TEditableGraph {
  public:
    TEditableGraph() = default;
    // Nodes 1..N of Graph with their times and arcs, all placed at (0, 0).
    static TEditableGraph FromGraph(const TTaskGraph& Graph);

    // Node k is Nodes()[k - 1].
    const std::vector<TEditorNode>& Nodes() const { return FNodes; }
    // In the order they were drawn.
    const std::vector<TEditorArc>& Arcs() const { return FArcs; }
    int Count() const { return static_cast<int>(FNodes.size()); }
    // The number of the node Id (1..N), 0 when there is none.
    int NumberOf(int Id) const;
    int IdAt(int Number) const { return FNodes.at(static_cast<size_t>(Number - 1)).Id; }
    const TEditorNode* Node(int Id) const;
    const TEditorArc* Arc(int From, int To) const;

    // A time outside 0..65535 is refused, as SetTime refuses it.
    TEditResult AddNode(int X, int Y, long long Time = DefaultNodeTime);
    // Removes the node and every arc that touches it.
    TEditResult RemoveNode(int Id);
    // Refuses an arc that is there already and one that would close a cycle, naming the cycle.
    TEditResult AddArc(int From, int To, int Volume = DefaultArcVolume);
    TEditResult RemoveArc(int From, int To);
    // Values outside 0..65535 and 1..255 are refused, not clipped.
    TEditResult SetTime(int Id, long long Time);
    TEditResult SetVolume(int From, int To, long long Volume);
    void MoveNode(int Id, int X, int Y);

    // The ids of a path To → … → From when there is one (an arc From → To would then close a cycle).
    std::vector<int> PathBetween(int From, int To) const;
    // The nodes in topological order, ties in number order: the order they are saved in.
    std::vector<int> TopologicalOrder() const;
    bool IsTopological() const;
    // Numbers the nodes in topological order; arcs then run from lower to higher numbers.
    void Renumber();
    // The graph numbered in topological order, as it is saved and used (1..MaxNodes nodes).
    TTaskGraph ToGraph() const;
    // What saving writes: differs exactly when a save would write something else.
    std::string Signature() const;

    TEditorAnalysis Analyse() const;
    // The graph picture of the nodes where they stand, numbered as they are now, the critical path marked.
    TGraphLayout PictureLayout(const TEditorAnalysis& Analysis) const;
    // Places the nodes where the graph picture puts them on a picture of Width by Height.
    void LayOut(int Width, int Height);

    bool operator==(const TEditableGraph&) const = default;

  private:
    TEditorNode* MutableNode(int Id);
    std::string ArcName(int From, int To) const;
    // The task graph with node k the k-th of Order.
    TTaskGraph InOrder(const std::vector<int>& Order) const;

    std::vector<TEditorNode> FNodes;
    std::vector<TEditorArc> FArcs;
    int FNextId = 1;
};

} // namespace mvs
