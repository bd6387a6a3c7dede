// The task editor's rules: what an edit may do, the checks of the graph as it stands, the order it is saved
// in.
#include "EditableGraph.h"

#include "CriticalPath.h"
#include "Errors.h"
#include "TaskFileWriter.h"

#include <algorithm>
#include <queue>

namespace mvs {

namespace {

const char* const Arrow = " → ";

std::string NumberList(const std::vector<int>& Numbers) {
    std::string list;
    for (int number : Numbers)
        list += (list.empty() ? "" : ", ") + std::to_string(number);
    return list;
}

} // namespace

// Takes an id, not a number. While the analysis has problems the path is empty, so the answer is
// false for every node.
bool TEditorAnalysis::OnCriticalPath(int Id) const {
    return std::find(CriticalPath.begin(), CriticalPath.end(), Id) != CriticalPath.end();
}

// Ids start out equal to the numbers 1..n and part from them once nodes are removed or renumbered.
// Arcs go in without AddArc's checks, so Graph has to be free of cycles already.
TEditableGraph TEditableGraph::FromGraph(const TTaskGraph& Graph) {
    TEditableGraph graph;
    const int n = std::min<int>(Graph.NodeCount, MaxNodes);
    for (int k = 1; k <= n; ++k)
        graph.FNodes.push_back({k, Graph.Nodes[k].Time, 0, 0});
    // In the matrix's order, as the task file lists them.
    const TArcMatrix matrix = ArcMatrixOf(Graph);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            if (matrix[i][j] != 0)
                graph.FArcs.push_back({i, j, matrix[i][j]});
    // Ids are handed out upwards and not reused, so FNextId stays above every id in use; the
    // tables indexed by id are sized from it.
    graph.FNextId = n + 1;
    return graph;
}

// Searches by position, so numbers close up after a removal: with ids 1, 2, 3 and node 2 gone, id
// 3 has number 2.
int TEditableGraph::NumberOf(int Id) const {
    for (size_t k = 0; k < FNodes.size(); ++k)
        if (FNodes[k].Id == Id)
            return static_cast<int>(k) + 1;
    return 0;
}

// The pointer leads into FNodes and holds only until a node is added or removed or the list is
// renumbered.
const TEditorNode* TEditableGraph::Node(int Id) const {
    const int number = NumberOf(Id);
    return number == 0 ? nullptr : &FNodes[static_cast<size_t>(number - 1)];
}

// Casting const away is allowed here because this method is not const, so the node behind the
// pointer is not const either.
TEditorNode* TEditableGraph::MutableNode(int Id) {
    return const_cast<TEditorNode*>(Node(Id));
}

const TEditorArc* TEditableGraph::Arc(int From, int To) const {
    for (const TEditorArc& arc : FArcs)
        if (arc.From == From && arc.To == To)
            return &arc;
    return nullptr;
}

// Messages name nodes by their current numbers, the ones Nodes() is counted by, not by ids.
std::string TEditableGraph::ArcName(int From, int To) const {
    return std::to_string(NumberOf(From)) + Arrow + std::to_string(NumberOf(To));
}

TEditResult TEditableGraph::AddNode(int X, int Y, long long Time) {
    if (Count() >= MaxNodes)
        return Refused(TMessage(TMessageId::EditorTooManyNodes, {MaxNodes, MaxNodes + 1}));
    // Stored in 16 bits when saved: a time past them would come back as another number.
    if (Time < 0 || Time > MaxNodeTime)
        return Refused(TMessage(TMessageId::NodeTimeRefused, {Count() + 1, MaxNodeTime, Time}));
    // The id is taken only after both checks, so a refused node uses none up.
    const int id = FNextId++;
    FNodes.push_back({id, static_cast<int>(Time), X, Y});
    return Made(id);
}

TEditResult TEditableGraph::RemoveNode(int Id) {
    if (!Node(Id))
        return Refused(TMessageId::NoSuchNode);
    std::erase_if(FNodes, [Id](const TEditorNode& node) { return node.Id == Id; });
    // Arcs name ids, so those that remain need no change though later nodes move down a number.
    // Arcs left on the removed id would have no node to lead to.
    std::erase_if(FArcs, [Id](const TEditorArc& arc) { return arc.From == Id || arc.To == Id; });
    return Made();
}

// Both nodes are looked up first because PathBetween uses the ids as indexes. The checks all come
// before the arc is stored, so a refusal leaves the graph as it was.
TEditResult TEditableGraph::AddArc(int From, int To, int Volume) {
    if (!Node(From) || !Node(To))
        return Refused(TMessageId::NoSuchNode);
    if (Arc(From, To))
        return Refused(TMessage(TMessageId::ArcExists, {ArcName(From, To)}));
    if (Volume < MinArcVolume || Volume > MaxArcVolume)
        return Refused(TMessageId::ArcVolumeWhole);
    const std::vector<int> path = PathBetween(From, To);
    if (!path.empty()) {
        // With arcs 1 → 2 and 2 → 3, adding 3 → 1 finds the path 1, 2, 3 and names the cycle 1 → 2
        // → 3 → 1. An arc from node 2 to itself gives 2 → 2.
        std::string cycle;
        for (int id : path)
            cycle += std::to_string(NumberOf(id)) + Arrow;
        cycle += std::to_string(NumberOf(To));
        return Refused(TMessage(TMessageId::ArcClosesCycle, {ArcName(From, To), cycle}));
    }
    FArcs.push_back({From, To, Volume});
    return Made();
}

TEditResult TEditableGraph::RemoveArc(int From, int To) {
    if (!Arc(From, To))
        return Refused(TMessageId::NoSuchArc);
    std::erase_if(FArcs, [&](const TEditorArc& arc) { return arc.From == From && arc.To == To; });
    return Made();
}

TEditResult TEditableGraph::SetTime(int Id, long long Time) {
    TEditorNode* node = MutableNode(Id);
    if (!node)
        return Refused(TMessageId::NoSuchNode);
    // Compared as long long before the cast below, so a value too big for int is refused rather
    // than wrapped into range.
    if (Time < 0 || Time > MaxNodeTime)
        return Refused(TMessage(TMessageId::NodeTimeRefused, {NumberOf(Id), MaxNodeTime, Time}));
    node->Time = static_cast<int>(Time);
    return Made();
}

TEditResult TEditableGraph::SetVolume(int From, int To, long long Volume) {
    // Searched here rather than through Arc, which gives only a const pointer.
    auto arc = std::find_if(FArcs.begin(), FArcs.end(),
                            [&](const TEditorArc& a) { return a.From == From && a.To == To; });
    if (arc == FArcs.end())
        return Refused(TMessageId::NoSuchArc);
    if (Volume < MinArcVolume || Volume > MaxArcVolume)
        return Refused(
            TMessage(TMessageId::ArcVolumeRefused, {ArcName(From, To), MinArcVolume, MaxArcVolume, Volume}));
    arc->Volume = static_cast<int>(Volume);
    return Made();
}

// An unknown id is passed over silently. Places are not part of what ToGraph builds, so a move
// leaves Signature as it was.
void TEditableGraph::MoveNode(int Id, int X, int Y) {
    if (TEditorNode* node = MutableNode(Id)) {
        node->X = X;
        node->Y = Y;
    }
}

std::vector<int> TEditableGraph::PathBetween(int From, int To) const {
    // Breadth first from To along the arcs, so the cycle named is a shortest one.
    if (From == To)
        return {From};
    // Indexed by id: the node each one was reached from, 0 while not reached, which works because
    // ids start at 1. Both From and To must be nodes of the graph.
    std::vector<int> previous(static_cast<size_t>(FNextId) + 1, 0);
    std::queue<int> queue;
    queue.push(To);
    // The start is its own predecessor, so it counts as reached and no arc leads the search back
    // into it.
    previous[static_cast<size_t>(To)] = To;
    while (!queue.empty()) {
        const int at = queue.front();
        queue.pop();
        for (const TEditorArc& arc : FArcs) {
            if (arc.From != at || previous[static_cast<size_t>(arc.To)] != 0)
                continue;
            previous[static_cast<size_t>(arc.To)] = at;
            if (arc.To == From) {
                // Walks back from From to To and then turns the list round. For 1 → 2 → 3 with
                // From 3 and To 1 it gathers 3, 2, 1 and returns 1, 2, 3.
                std::vector<int> path{From};
                for (int back = at; back != To; back = previous[static_cast<size_t>(back)])
                    path.push_back(back);
                path.push_back(To);
                std::reverse(path.begin(), path.end());
                return path;
            }
            queue.push(arc.To);
        }
    }
    return {};
}

// Counts the arcs into each node and places a node once its count falls to 0. Counting and
// choosing go by number, but the result holds ids. Arcs 3 → 1 and 1 → 2 give the order 3, 1, 2.
// Each node appears exactly once, so callers may index the result up to Count().
std::vector<int> TEditableGraph::TopologicalOrder() const {
    const int n = Count();
    std::vector<int> inArcs(static_cast<size_t>(n) + 1, 0);
    for (const TEditorArc& arc : FArcs)
        ++inArcs[static_cast<size_t>(NumberOf(arc.To))];
    // The lowest number ready first: a graph in topological order keeps its numbers.
    std::priority_queue<int, std::vector<int>, std::greater<int>> ready;
    for (int k = 1; k <= n; ++k)
        if (inArcs[static_cast<size_t>(k)] == 0)
            ready.push(k);
    std::vector<int> order;
    std::vector<bool> placed(static_cast<size_t>(n) + 1, false);
    while (!ready.empty()) {
        const int number = ready.top();
        ready.pop();
        placed[static_cast<size_t>(number)] = true;
        const int id = IdAt(number);
        order.push_back(id);
        for (const TEditorArc& arc : FArcs)
            if (arc.From == id) {
                const int to = NumberOf(arc.To);
                // The count reaches 0 only with the last arc into the node, so a node is queued
                // once and after all its predecessors.
                if (--inArcs[static_cast<size_t>(to)] == 0)
                    ready.push(to);
            }
    }
    // The editor lets no cycle in; were there one, its nodes would keep their order at the end.
    for (int k = 1; k <= n; ++k)
        if (!placed[static_cast<size_t>(k)])
            order.push_back(IdAt(k));
    return order;
}

// True when Renumber would change nothing, and so for an empty graph too.
bool TEditableGraph::IsTopological() const {
    const std::vector<int> order = TopologicalOrder();
    for (int k = 1; k <= Count(); ++k)
        if (order[static_cast<size_t>(k - 1)] != IdAt(k))
            return false;
    return true;
}

void TEditableGraph::Renumber() {
    // Gathered in a separate list because Node points into FNodes, which must stay whole until the
    // last copy is made. Arcs hold ids and need no change.
    std::vector<TEditorNode> nodes;
    for (int id : TopologicalOrder())
        nodes.push_back(*Node(id));
    FNodes = std::move(nodes);
}

// Every id in Order must belong to a node. With Order 3, 1, 2 the node with id 3 becomes node 1,
// and an arc from id 3 to id 1 lands in matrix[1][2].
TTaskGraph TEditableGraph::InOrder(const std::vector<int>& Order) const {
    const int n = std::min<int>(static_cast<int>(Order.size()), MaxNodes);
    // Maps an id to its new number; 0 marks an id outside Order, and arcs touching such a node are
    // left out below.
    std::vector<int> numberOf(static_cast<size_t>(FNextId) + 1, 0);
    TNodeTimes times{};
    for (int k = 1; k <= n; ++k) {
        const int id = Order[static_cast<size_t>(k - 1)];
        numberOf[static_cast<size_t>(id)] = k;
        times[k] = static_cast<uint16_t>(Node(id)->Time);
    }
    TArcMatrix matrix{};
    for (const TEditorArc& arc : FArcs) {
        const int from = numberOf[static_cast<size_t>(arc.From)];
        const int to = numberOf[static_cast<size_t>(arc.To)];
        if (from != 0 && to != 0)
            matrix[from][to] = static_cast<uint8_t>(arc.Volume);
    }
    return BuildGraph(n, matrix, times);
}

TTaskGraph TEditableGraph::ToGraph() const {
    return InOrder(TopologicalOrder());
}

// Built from the saved text, so places and the order arcs were drawn in do not count. An empty
// graph is answered apart, as ToGraph needs at least one node.
std::string TEditableGraph::Signature() const {
    return Count() == 0 ? std::string() : TaskFileText(ToGraph());
}

TEditorAnalysis TEditableGraph::Analyse() const {
    TEditorAnalysis analysis;
    const int n = Count();
    if (n == 0) {
        analysis.Problems.push_back({TProblemKind::Empty, TMessageId::GraphHasNoNodes, {}, {}});
        return analysis;
    }
    // A node without arcs is both an entry and an exit: alone it is a valid graph, while two of
    // them break both rules. A graph without cycles has at least one of each, so only more than
    // one is tested.
    std::vector<int> entries, exits;
    for (const TEditorNode& node : FNodes) {
        const bool hasPredecessor =
            std::any_of(FArcs.begin(), FArcs.end(), [&](const TEditorArc& arc) { return arc.To == node.Id; });
        const bool hasSuccessor = std::any_of(FArcs.begin(), FArcs.end(),
                                              [&](const TEditorArc& arc) { return arc.From == node.Id; });
        if (!hasPredecessor)
            entries.push_back(node.Id);
        if (!hasSuccessor)
            exits.push_back(node.Id);
    }
    // Texts show numbers, while the Nodes of a problem keep ids, which stay right when the numbers
    // change.
    auto numbers = [this](const std::vector<int>& Ids) {
        std::vector<int> list;
        list.reserve(Ids.size());
        for (int id : Ids)
            list.push_back(NumberOf(id));
        return NumberList(list);
    };
    if (entries.size() > 1)
        analysis.Problems.push_back({TProblemKind::Entries,
                                     TMessage(TMessageId::EditorEntries, {entries.size(), numbers(entries)}),
                                     entries, TMessage(TMessageId::OneOfEntries, {entries.size()})});
    if (exits.size() > 1)
        analysis.Problems.push_back({TProblemKind::Exits,
                                     TMessage(TMessageId::EditorExits, {exits.size(), numbers(exits)}), exits,
                                     TMessage(TMessageId::OneOfExits, {exits.size()})});

    // Calculated even when entries or exits are already at fault, so that a failure here is listed
    // along with them.
    TTaskGraph graph = ToGraph();
    try {
        CalcCriticalPath(graph);
    } catch (const RunError& error) {
        analysis.Problems.push_back({TProblemKind::Clock, error.Message, {}, {}});
        return analysis;
    }
    // Times and path are filled in only for a graph without problems; until then HasTimes stays
    // false.
    if (!analysis.Valid())
        return analysis;
    analysis.HasTimes = true;
    analysis.MinTime = graph.MinTime;
    analysis.MaxTime = graph.MaxTime;
    // ToGraph numbers by this same order, so node k of graph is order[k - 1] here; this turns its
    // numbers back into ids.
    const std::vector<int> order = TopologicalOrder();
    for (int k = 1; k <= graph.NodeCount; ++k)
        if (graph.Nodes[k].InCriticalPath == 1)
            analysis.CriticalPath.push_back(order[static_cast<size_t>(k - 1)]);
    return analysis;
}

// Goes through InOrder with the list as it stands, not ToGraph, so the picture shows the editor's
// present numbers even when they are not topological. Analysis has to come from this same state of
// the graph.
TGraphLayout TEditableGraph::PictureLayout(const TEditorAnalysis& Analysis) const {
    std::vector<int> numberOrder;
    for (const TEditorNode& node : FNodes)
        numberOrder.push_back(node.Id);
    TTaskGraph graph = InOrder(numberOrder);
    // Slot 0 is a filler, so that points[k] belongs to node k.
    std::vector<TLayoutPoint> points(1);
    for (int k = 1; k <= graph.NodeCount; ++k) {
        const TEditorNode& node = FNodes[static_cast<size_t>(k - 1)];
        points.push_back({node.X, node.Y});
        // The graph was just built and has had no critical path calculated, so the marks are
        // carried over by id.
        graph.Nodes[k].InCriticalPath = Analysis.OnCriticalPath(node.Id) ? 1 : 0;
    }
    return LayoutGraphAt(graph, points);
}

void TEditableGraph::LayOut(int Width, int Height) {
    if (Count() == 0)
        return;
    // The layout numbers nodes topologically, and order leads from those numbers to ids. Moving
    // nodes does not alter the order, so it holds through the loop, and the editor's own numbers
    // stay as they are.
    const std::vector<int> order = TopologicalOrder();
    const TGraphLayout layout = LayoutGraph(ToGraph(), Width, Height);
    for (const TNodeLayout& node : layout.Nodes)
        MoveNode(order[static_cast<size_t>(node.Number - 1)], node.Centre.X, node.Centre.Y);
}

} // namespace mvs
