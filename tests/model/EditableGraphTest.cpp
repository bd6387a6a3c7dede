// The task editor's graph: what an edit may do, the checks of the graph as it stands and what saving writes.
#include "EditableGraph.h"

#include "CriticalPath.h"
#include "GraphLayout.h"
#include "TaskFile.h"
#include "TaskFileWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace mvs;

namespace {

// Adds N nodes with the given times and returns their ids.
std::vector<int> AddNodes(TEditableGraph& Graph, const std::vector<int>& Times) {
    // Ids come back in the order of Times, so in a graph that was empty ids[k] belongs to the node
    // numbered k + 1. The later tests lean on this when they expect numbers in a message. A failed
    // add is recorded with EXPECT_TRUE because an ASSERT_ macro returns without a value and cannot
    // be used in a function that returns one.
    std::vector<int> ids;
    for (int time : Times) {
        const TEditResult result = Graph.AddNode(0, 0, time);
        EXPECT_TRUE(result) << result.Reason;
        ids.push_back(result.NodeId);
    }
    return ids;
}

// A diamond 1 → 2, 1 → 3, 2 → 4, 3 → 4 with the ids of its nodes.
TEditableGraph Diamond(std::vector<int>& Ids) {
    TEditableGraph graph;
    Ids = AddNodes(graph, {10, 20, 5, 7});
    // The pairs are indices into Ids, one less than the node numbers. The volume from + to + 1
    // gives the four arcs 2, 3, 5 and 6, so no two arcs share a volume and a mixed-up arc would
    // show.
    for (auto [from, to] : {std::pair{0, 1}, {0, 2}, {1, 3}, {2, 3}})
        EXPECT_TRUE(graph.AddArc(Ids[from], Ids[to], from + to + 1));
    return graph;
}

std::string FileBytes(const std::filesystem::path& File) {
    // Binary mode keeps each \r\n as it is on disk; text mode on Windows would turn it into \n and
    // break the byte for byte comparison.
    std::ifstream in(File, std::ios::binary);
    std::ostringstream bytes;
    // A file that is empty or cannot be opened gives an empty string here, not an exception.
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace

TEST(EditableGraph, OneNodeIsAWholeGraph) {
    TEditableGraph graph;
    // With no nodes there is neither an entry nor an exit, yet one problem of kind Empty is
    // expected and not a list of several.
    const TEditorAnalysis empty = graph.Analyse();
    ASSERT_EQ(empty.Problems.size(), 1u);
    EXPECT_EQ(empty.Problems[0].Kind, TProblemKind::Empty);

    const int node = AddNodes(graph, {42})[0];
    const TEditorAnalysis analysis = graph.Analyse();
    EXPECT_TRUE(analysis.Valid());
    // The times mean something only when HasTimes is set, so this is an ASSERT that stops the test
    // before they are read.
    ASSERT_TRUE(analysis.HasTimes);
    EXPECT_EQ(analysis.MinTime, 42);
    EXPECT_EQ(analysis.MaxTime, 42);
    EXPECT_EQ(analysis.CriticalPath, std::vector<int>{node});
    // The saved text is the node count, one row of arc volumes per node and a last line of times,
    // each ended by \r\n. A single node gives a row with one 0.
    EXPECT_EQ(TaskFileText(graph.ToGraph()), "1\r\n0\r\n42\r\n");
}

TEST(EditableGraph, RemovingTheEntryTakesItsArcsAndLeavesTwoEntriesMarked) {
    std::vector<int> ids;
    TEditableGraph graph = Diamond(ids);
    ASSERT_TRUE(graph.Analyse().Valid());
    ASSERT_TRUE(graph.RemoveNode(ids[0]));
    EXPECT_EQ(graph.Count(), 3);
    // The diamond's four arcs lose 1 → 2 and 1 → 3; the two into the exit remain.
    EXPECT_EQ(graph.Arcs().size(), 2u);
    // The nodes that follow move up one number.
    EXPECT_EQ(graph.NumberOf(ids[1]), 1);
    // NumberOf gives 0 for an id that is no longer in the graph, which cannot be mistaken for a
    // node because numbers start at 1.
    EXPECT_EQ(graph.NumberOf(ids[0]), 0);

    const TEditorAnalysis analysis = graph.Analyse();
    ASSERT_EQ(analysis.Problems.size(), 1u);
    const TEditorProblem& problem = analysis.Problems[0];
    EXPECT_EQ(problem.Kind, TProblemKind::Entries);
    // Nodes holds ids, which outlive the removal, while the message names the same nodes by their
    // new numbers 1 and 2.
    EXPECT_EQ(problem.Nodes, (std::vector<int>{ids[1], ids[2]}));
    EXPECT_EQ(Text(problem.Text),
              "Входов 2 (узлы 1, 2): у графа должен быть один вход — узел без предшественников");
    EXPECT_EQ(Text(problem.Mark), "один из 2 входов");
    EXPECT_FALSE(analysis.HasTimes);
    // Number 1 is in use again by now, but the id of the removed node finds nothing, so a second
    // removal is refused.
    EXPECT_FALSE(graph.RemoveNode(ids[0]));
}

TEST(EditableGraph, TwoExitsAreMarked) {
    TEditableGraph graph;
    const std::vector<int> ids = AddNodes(graph, {1, 2, 3});
    ASSERT_TRUE(graph.AddArc(ids[0], ids[1]));
    ASSERT_TRUE(graph.AddArc(ids[0], ids[2]));
    const TEditorAnalysis analysis = graph.Analyse();
    // Node 1 is still the single entry, so the missing join must be reported once, as a problem of
    // the exits alone.
    ASSERT_EQ(analysis.Problems.size(), 1u);
    EXPECT_EQ(analysis.Problems[0].Kind, TProblemKind::Exits);
    EXPECT_EQ(analysis.Problems[0].Nodes, (std::vector<int>{ids[1], ids[2]}));
}

TEST(EditableGraph, AnArcThatClosesACycleIsRefusedNamingTheCycle) {
    struct TCase {
        int From, To; // indices into the diamond's ids
        std::string Reason;
    };
    // The cycle is told from the arc's end along the existing path and back: for 4 → 1 that is 1 →
    // 2 → 4 → 1. The path through 3 is just as long, and the text expects the one through 2. The
    // last row closes no cycle and is refused as a duplicate.
    const std::vector<TCase> cases{
        {0, 0, "Дуга 1 → 1 замкнула бы цикл 1 → 1"},
        {1, 0, "Дуга 2 → 1 замкнула бы цикл 1 → 2 → 1"},
        {3, 0, "Дуга 4 → 1 замкнула бы цикл 1 → 2 → 4 → 1"},
        {0, 1, "Дуга 1 → 2 уже есть"},
    };
    for (const TCase& c : cases) {
        std::vector<int> ids;
        TEditableGraph graph = Diamond(ids);
        // The copy lets the whole graph be compared afterwards: a refused edit must leave nothing
        // behind.
        const TEditableGraph before = graph;
        const TEditResult result = graph.AddArc(ids[c.From], ids[c.To]);
        EXPECT_FALSE(result);
        EXPECT_EQ(Text(result.Reason), c.Reason);
        EXPECT_EQ(graph, before);
    }
}

TEST(EditableGraph, TheThirtyFirstNodeIsRefused) {
    TEditableGraph graph;
    // The parentheses matter: they make MaxNodes elements of time 1, while braces would make a
    // list of two times.
    AddNodes(graph, std::vector<int>(MaxNodes, 1));
    const TEditableGraph before = graph;
    const TEditResult result = graph.AddNode(5, 5);
    EXPECT_FALSE(result);
    EXPECT_EQ(Text(result.Reason), "Узлов в графе не больше 30: 31-й узел не добавлен");
    EXPECT_EQ(graph, before);
}

TEST(EditableGraph, TimesAndVolumesOutsideTheirRangesAreRefusedNotClipped) {
    struct TCase {
        long long Value;
        bool Taken;
    };
    std::vector<int> ids;
    TEditableGraph graph = Diamond(ids);
    for (const TCase& c : std::vector<TCase>{{-1, false}, {0, true}, {65535, true}, {65536, false}}) {
        // The graph is carried from case to case. The time starts at 20 and stays so after -1,
        // then becomes 0 and 65535, and 65536 has to leave it at 65535.
        const int before = graph.Node(ids[1])->Time;
        EXPECT_EQ(static_cast<bool>(graph.SetTime(ids[1], c.Value)), c.Taken) << c.Value;
        EXPECT_EQ(graph.Node(ids[1])->Time, c.Taken ? c.Value : before);
    }
    EXPECT_EQ(Text(graph.SetTime(ids[1], 70000).Reason),
              "Время узла 2 — целое от 0 до 65535: 70000 не принято");
    for (const TCase& c : std::vector<TCase>{{0, false}, {1, true}, {255, true}, {256, false}}) {
        const int before = graph.Arc(ids[0], ids[1])->Volume;
        EXPECT_EQ(static_cast<bool>(graph.SetVolume(ids[0], ids[1], c.Value)), c.Taken) << c.Value;
        EXPECT_EQ(graph.Arc(ids[0], ids[1])->Volume, c.Taken ? c.Value : before);
    }
    EXPECT_EQ(Text(graph.SetVolume(ids[0], ids[1], 300).Reason),
              "Объём дуги 1 → 2 — целое от 1 до 255: 300 не принят");
    // The arc 2 → 3 would be new and close no cycle, so only its volume can be the reason for the
    // refusal. A 0 in the saved matrix stands for no arc.
    EXPECT_FALSE(graph.AddArc(ids[1], ids[2], 0));
    // A new node's time is checked alike: 70000 would be saved as 4464, -1 as 65535.
    const TEditableGraph before = graph;
    for (long long time : {-1LL, 65536LL, 70000LL}) {
        const TEditResult result = graph.AddNode(0, 0, time);
        EXPECT_FALSE(result) << time;
        // The message names the number the node would have had, 5 after the diamond's four. It
        // stays 5 through the loop because refused nodes use up no number.
        EXPECT_EQ(Text(result.Reason),
                  "Время узла 5 — целое от 0 до 65535: " + std::to_string(time) + " не принято");
        EXPECT_EQ(graph, before);
    }
    EXPECT_TRUE(graph.AddNode(0, 0, MaxNodeTime));
    EXPECT_EQ(graph.Node(graph.IdAt(5))->Time, MaxNodeTime);
}

TEST(EditableGraph, AGraphPastTheClockIsAProblemOfTheWholeGraph) {
    TEditableGraph graph;
    const std::vector<int> ids = AddNodes(graph, {MaxNodeTime, MaxNodeTime});
    ASSERT_TRUE(graph.AddArc(ids[0], ids[1]));
    const TEditorAnalysis analysis = graph.Analyse();
    // One entry, one exit and no cycle: the shape is in order, and only the sum of the two times
    // is too large. No single node is to blame, so Nodes is empty.
    ASSERT_EQ(analysis.Problems.size(), 1u);
    EXPECT_EQ(analysis.Problems[0].Kind, TProblemKind::Clock);
    EXPECT_TRUE(analysis.Problems[0].Nodes.empty());
    EXPECT_FALSE(analysis.HasTimes);
}

TEST(EditableGraph, SavingRenumbersInTopologicalOrderAndTheReaderTakesItBack) {
    // Drawn exit first: 1 is the exit, 3 the entry, 2 between them.
    TEditableGraph graph;
    const std::vector<int> ids = AddNodes(graph, {30, 20, 10});
    ASSERT_TRUE(graph.AddArc(ids[2], ids[1], 4));
    ASSERT_TRUE(graph.AddArc(ids[1], ids[0], 5));
    ASSERT_TRUE(graph.AddArc(ids[2], ids[0], 6));
    EXPECT_FALSE(graph.IsTopological());
    EXPECT_EQ(graph.TopologicalOrder(), (std::vector<int>{ids[2], ids[1], ids[0]}));

    // Row is the arc's start and column its end, in the new numbers. The entry's arcs of 4 and 6
    // become "0 4 6", the middle node's arc of 5 becomes "0 0 5", and the times turn round to 10
    // 20 30.
    const std::string text = TaskFileText(graph.ToGraph());
    EXPECT_EQ(text, "3\r\n0 4 6\r\n0 0 5\r\n0 0 0\r\n10 20 30\r\n");
    const std::string signature = graph.Signature();
    graph.Renumber();
    EXPECT_TRUE(graph.IsTopological());
    // Renumber changes numbers and not ids, so the ids taken at the start still find their nodes.
    EXPECT_EQ(graph.NumberOf(ids[2]), 1);
    EXPECT_EQ(graph.NumberOf(ids[0]), 3);
    // Renumbering changes nothing that is saved.
    EXPECT_EQ(graph.Signature(), signature);

    const std::unique_ptr<TTaskGraph> read = ParseTaskFile(text, "drawn.dat");
    EXPECT_EQ(TaskFileText(*read), text);
    const TEditableGraph again = TEditableGraph::FromGraph(*read);
    EXPECT_EQ(again.Signature(), signature);
}

TEST(EditableGraph, BundledExamplesComeBackByteForByte) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(MVS_EXAMPLES)) {
        if (entry.path().extension() != ".dat")
            continue;
        ++files;
        SCOPED_TRACE(entry.path().string());
        const std::unique_ptr<TTaskGraph> read = LoadTaskFile(entry.path().string());
        TEditableGraph graph = TEditableGraph::FromGraph(*read);
        graph.LayOut(640, 480);
        EXPECT_TRUE(graph.IsTopological());
        // The signature is the text that would be saved. The layout made just before must leave no
        // trace in it.
        EXPECT_EQ(graph.Signature(), FileBytes(entry.path()));
        // The editor's times are the graph window's.
        TTaskGraph analysed = *read;
        // CalcCriticalPath writes its results into the graph it is given, hence the copy.
        CalcCriticalPath(analysed);
        const TEditorAnalysis analysis = graph.Analyse();
        ASSERT_TRUE(analysis.HasTimes);
        EXPECT_EQ(analysis.MinTime, analysed.MinTime);
        EXPECT_EQ(analysis.MaxTime, analysed.MaxTime);
        for (int k = 1; k <= analysed.NodeCount; ++k)
            EXPECT_EQ(analysis.OnCriticalPath(graph.IdAt(k)), analysed.Nodes[k].InCriticalPath == 1) << k;
    }
    // Without this count a wrong or empty directory would pass, as the loop would check nothing.
    EXPECT_GE(files, 9);
}

TEST(EditableGraph, LaidOutNodesArePlacedAsTheGraphPictureDrawsThem) {
    std::vector<int> ids;
    TEditableGraph graph = Diamond(ids);
    graph.LayOut(640, 480);
    TTaskGraph taskGraph = graph.ToGraph();
    CalcCriticalPath(taskGraph);
    // The size must be the one given to LayOut above, or the centres could not agree.
    const TGraphLayout picture = LayoutGraph(taskGraph, 640, 480);
    const TGraphLayout edited = graph.PictureLayout(graph.Analyse());
    ASSERT_EQ(edited.Nodes.size(), picture.Nodes.size());
    ASSERT_EQ(edited.Arcs.size(), picture.Arcs.size());
    for (size_t k = 0; k < picture.Nodes.size(); ++k) {
        EXPECT_EQ(edited.Nodes[k].Centre.X, picture.Nodes[k].Centre.X);
        EXPECT_EQ(edited.Nodes[k].Centre.Y, picture.Nodes[k].Centre.Y);
        EXPECT_EQ(edited.Nodes[k].TimeLabel, picture.Nodes[k].TimeLabel);
    }
    for (size_t k = 0; k < picture.Arcs.size(); ++k) {
        EXPECT_EQ(edited.Arcs[k].LabelCorner.X, picture.Arcs[k].LabelCorner.X);
        EXPECT_EQ(edited.Arcs[k].LabelCorner.Y, picture.Arcs[k].LabelCorner.Y);
        EXPECT_EQ(edited.Arcs[k].Critical, picture.Arcs[k].Critical);
    }
    // A node moved keeps its place: only the node and its own arcs follow it.
    graph.MoveNode(ids[1], 17, 23);
    // PictureLayout draws from the positions the graph holds, so the move shows without a new
    // LayOut. Its Nodes count from 0 in order of number: index 1 is node 2, the one moved.
    const TGraphLayout moved = graph.PictureLayout(graph.Analyse());
    EXPECT_EQ(moved.Nodes[1].Centre.X, 17);
    EXPECT_EQ(moved.Nodes[1].Centre.Y, 23);
    EXPECT_EQ(moved.Nodes[0].Centre.X, picture.Nodes[0].Centre.X);
}
