// The task editor's graph: what an edit may do, the checks of the graph as it stands and what saving writes.
#include "TaskEditorModel.h"

#include "CritWay.h"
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
std::vector<int> AddNodes(TTaskEditorModel& Model, const std::vector<int>& Times) {
    // Ids stay with their nodes through later edits, while node numbers shift, so the tests hold
    // on to ids.
    std::vector<int> ids;
    for (int time : Times) {
        // All nodes are put on one spot, since position plays no part in the checks of the graph.
        // The reason is printed if the model refuses one.
        const TEditResult result = Model.AddNode(0, 0, time);
        EXPECT_TRUE(result) << result.Reason;
        ids.push_back(result.NodeId);
    }
    return ids;
}

// A diamond 1 → 2, 1 → 3, 2 → 4, 3 → 4 with the ids of its nodes.
TTaskEditorModel Diamond(std::vector<int>& Ids) {
    TTaskEditorModel model;
    Ids = AddNodes(model, {10, 20, 5, 7});
    // The volume is derived from the indices so that every arc has its own: 2 for 1 → 2, 3 for 1 →
    // 3, 5 for 2 → 4 and 6 for 3 → 4. A mixed-up arc would show.
    for (auto [from, to] : {std::pair{0, 1}, {0, 2}, {1, 3}, {2, 3}})
        EXPECT_TRUE(model.AddArc(Ids[from], Ids[to], from + to + 1));
    return model;
}

// Binary mode keeps the carriage returns, which the comparison with the saved text depends on.
std::string FileBytes(const std::filesystem::path& File) {
    std::ifstream in(File, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace

TEST(TaskEditorModel, OneNodeIsAWholeGraph) {
    TTaskEditorModel model;
    const TEditorAnalysis empty = model.Analyse();
    // An empty graph has neither an entry nor an exit, yet it gets one problem of its own kind and
    // not three.
    ASSERT_EQ(empty.Problems.size(), 1u);
    EXPECT_EQ(empty.Problems[0].Kind, TProblemKind::Empty);

    const int node = AddNodes(model, {42})[0];
    const TEditorAnalysis analysis = model.Analyse();
    EXPECT_TRUE(analysis.Valid());
    ASSERT_TRUE(analysis.HasTimes);
    // With a single node both bounds are its own time, and it makes up the whole critical path.
    EXPECT_EQ(analysis.MinTime, 42);
    EXPECT_EQ(analysis.MaxTime, 42);
    EXPECT_EQ(analysis.CritWay, std::vector<int>{node});
    // The saved form is the node count, the matrix and the times, each line closed by CR LF, the
    // last one too.
    EXPECT_EQ(TaskFileText(model.ToGraf()), "1\r\n0\r\n42\r\n");
}

TEST(TaskEditorModel, RemovingTheEntryTakesItsArcsAndLeavesTwoEntriesMarked) {
    std::vector<int> ids;
    TTaskEditorModel model = Diamond(ids);
    ASSERT_TRUE(model.Analyse().Valid());
    ASSERT_TRUE(model.RemoveNode(ids[0]));
    EXPECT_EQ(model.Count(), 3);
    // Two of the diamond's four arcs left the removed node; 2 → 4 and 3 → 4 remain.
    EXPECT_EQ(model.Graph().Arcs.size(), 2u);
    // The nodes that follow move up one number.
    EXPECT_EQ(model.NumberOf(ids[1]), 1);
    // Zero stands for an id that is no longer in the graph; real numbers start at 1.
    EXPECT_EQ(model.NumberOf(ids[0]), 0);

    const TEditorAnalysis analysis = model.Analyse();
    // Node 4 is still the only exit, so the two entries are the only complaint.
    ASSERT_EQ(analysis.Problems.size(), 1u);
    const TEditorProblem& problem = analysis.Problems[0];
    EXPECT_EQ(problem.Kind, TProblemKind::Entries);
    EXPECT_EQ(problem.Nodes, (std::vector<int>{ids[1], ids[2]}));
    // The text names nodes by their numbers after the shift, 1 and 2, whereas Nodes above holds
    // ids.
    EXPECT_EQ(problem.Text,
              "Входов 2 (узлы 1, 2): у графа должен быть один вход — узел без предшественников");
    EXPECT_EQ(problem.Mark, "один из 2 входов");
    // Times are given only for a graph without problems.
    EXPECT_FALSE(analysis.HasTimes);
    // Removing an id that is already gone is refused like any other edit that cannot be done.
    EXPECT_FALSE(model.RemoveNode(ids[0]));
}

TEST(TaskEditorModel, TwoExitsAreMarked) {
    TTaskEditorModel model;
    const std::vector<int> ids = AddNodes(model, {1, 2, 3});
    ASSERT_TRUE(model.AddArc(ids[0], ids[1]));
    ASSERT_TRUE(model.AddArc(ids[0], ids[2]));
    // The graph has a single entry, so only the exits, nodes 2 and 3, are left to report.
    const TEditorAnalysis analysis = model.Analyse();
    ASSERT_EQ(analysis.Problems.size(), 1u);
    EXPECT_EQ(analysis.Problems[0].Kind, TProblemKind::Exits);
    EXPECT_EQ(analysis.Problems[0].Nodes, (std::vector<int>{ids[1], ids[2]}));
}

TEST(TaskEditorModel, AnArcThatClosesACycleIsRefusedNamingTheCycle) {
    struct TCase {
        int From, To; // indices into the diamond's ids
        std::string Reason;
    };
    // The cases are an arc from a node to itself, the reverse of an existing arc, a longer way
    // round, and a duplicate, which is refused for a reason of its own. From 1 to 4 two paths are
    // equally long; the text names the one through node 2.
    const std::vector<TCase> cases{
        {0, 0, "Дуга 1 → 1 замкнула бы цикл 1 → 1"},
        {1, 0, "Дуга 2 → 1 замкнула бы цикл 1 → 2 → 1"},
        {3, 0, "Дуга 4 → 1 замкнула бы цикл 1 → 2 → 4 → 1"},
        {0, 1, "Дуга 1 → 2 уже есть"},
    };
    for (const TCase& c : cases) {
        // Each case starts from a fresh diamond, so one case cannot affect the next.
        std::vector<int> ids;
        TTaskEditorModel model = Diamond(ids);
        const TEditorGraph before = model.Graph();
        const TEditResult result = model.AddArc(ids[c.From], ids[c.To]);
        EXPECT_FALSE(result);
        EXPECT_EQ(result.Reason, c.Reason);
        // A refusal must leave the graph exactly as it was, not partly edited.
        EXPECT_EQ(model.Graph(), before);
    }
}

TEST(TaskEditorModel, TheThirtyFirstNodeIsRefused) {
    TTaskEditorModel model;
    // Thirty nodes without arcs are far from a valid graph, but the model accepts them: it checks
    // the count on each edit and the shape only in Analyse.
    AddNodes(model, std::vector<int>(MaxVertices, 1));
    const TEditorGraph before = model.Graph();
    const TEditResult result = model.AddNode(5, 5);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.Reason, "Узлов в графе не больше 30: 31-й узел не добавлен");
    EXPECT_EQ(model.Graph(), before);
}

TEST(TaskEditorModel, TimesAndVolumesOutsideTheirRangesAreRefusedNotClipped) {
    struct TCase {
        // Wider than the stored fields, so that a value out of range reaches the model as it is
        // and not already cut down.
        long long Value;
        bool Taken;
    };
    std::vector<int> ids;
    TTaskEditorModel model = Diamond(ids);
    // Both edges of the range and the first values beyond them. An accepted value stays for the
    // next round, so 65536 has to leave the 65535 set just before.
    for (const TCase& c : std::vector<TCase>{{-1, false}, {0, true}, {65535, true}, {65536, false}}) {
        const int before = model.Node(ids[1])->Time;
        EXPECT_EQ(static_cast<bool>(model.SetTime(ids[1], c.Value)), c.Taken) << c.Value;
        EXPECT_EQ(model.Node(ids[1])->Time, c.Taken ? c.Value : before);
    }
    EXPECT_EQ(model.SetTime(ids[1], 70000).Reason, "Время узла 2 — целое от 0 до 65535: 70000 не принято");
    // Zero is outside the range of volumes because in the saved matrix it means that there is no
    // arc.
    for (const TCase& c : std::vector<TCase>{{0, false}, {1, true}, {255, true}, {256, false}}) {
        const int before = model.Arc(ids[0], ids[1])->Volume;
        EXPECT_EQ(static_cast<bool>(model.SetVolume(ids[0], ids[1], c.Value)), c.Taken) << c.Value;
        EXPECT_EQ(model.Arc(ids[0], ids[1])->Volume, c.Taken ? c.Value : before);
    }
    EXPECT_EQ(model.SetVolume(ids[0], ids[1], 300).Reason,
              "Объём дуги 1 → 2 — целое от 1 до 255: 300 не принят");
    // Nothing else stands against an arc 2 → 3: it does not exist yet and closes no cycle, so the
    // volume alone is the reason.
    EXPECT_FALSE(model.AddArc(ids[1], ids[2], 0));
}

TEST(TaskEditorModel, AGraphPastTheClockIsAProblemOfTheWholeGraph) {
    TTaskEditorModel model;
    // Two nodes in a chain, each with the longest time allowed. Each is acceptable alone; only
    // their sum passes the clock.
    const std::vector<int> ids = AddNodes(model, {MaxNodeTime, MaxNodeTime});
    ASSERT_TRUE(model.AddArc(ids[0], ids[1]));
    const TEditorAnalysis analysis = model.Analyse();
    ASSERT_EQ(analysis.Problems.size(), 1u);
    EXPECT_EQ(analysis.Problems[0].Kind, TProblemKind::Clock);
    // No single node is at fault, so there is none to mark.
    EXPECT_TRUE(analysis.Problems[0].Nodes.empty());
    EXPECT_FALSE(analysis.HasTimes);
}

TEST(TaskEditorModel, SavingRenumbersInTopologicalOrderAndTheReaderTakesItBack) {
    // Drawn exit first: 1 is the exit, 3 the entry, 2 between them.
    TTaskEditorModel model;
    const std::vector<int> ids = AddNodes(model, {30, 20, 10});
    // Distinct volumes let the saved matrix show where each arc went.
    ASSERT_TRUE(model.AddArc(ids[2], ids[1], 4));
    ASSERT_TRUE(model.AddArc(ids[1], ids[0], 5));
    ASSERT_TRUE(model.AddArc(ids[2], ids[0], 6));
    // Every arc here runs from a higher number to a lower one, which the file format does not
    // accept.
    EXPECT_FALSE(model.IsTopological());
    EXPECT_EQ(model.TopologicalOrder(), (std::vector<int>{ids[2], ids[1], ids[0]}));

    const std::string text = TaskFileText(model.ToGraf());
    // The entry, drawn last, becomes row 1 with 4 to the middle node and 6 to the exit, and the
    // times are turned round to 10 20 30. The saved text has this order before Renumber is called.
    EXPECT_EQ(text, "3\r\n0 4 6\r\n0 0 5\r\n0 0 0\r\n10 20 30\r\n");
    const std::string signature = model.Signature();
    model.Renumber();
    EXPECT_TRUE(model.IsTopological());
    EXPECT_EQ(model.NumberOf(ids[2]), 1);
    EXPECT_EQ(model.NumberOf(ids[0]), 3);
    // Renumbering changes nothing that is saved.
    EXPECT_EQ(model.Signature(), signature);

    const std::unique_ptr<TGraf> read = ParseTaskFile(text, "drawn.dat");
    // Reading the text and writing it again must give the same bytes, so saving and loading lose
    // nothing.
    EXPECT_EQ(TaskFileText(*read), text);
    const TTaskEditorModel again = TTaskEditorModel::FromGraf(*read);
    EXPECT_EQ(again.Signature(), signature);
}

TEST(TaskEditorModel, BundledExamplesComeBackByteForByte) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(MVS_EXAMPLES)) {
        if (entry.path().extension() != ".dat")
            continue;
        ++files;
        // Adds the file's name to any failure below, as the loop runs over many files.
        SCOPED_TRACE(entry.path().string());
        const std::unique_ptr<TGraf> graf = LoadTaskFile(entry.path().string());
        TTaskEditorModel model = TTaskEditorModel::FromGraf(*graf);
        // Placing the nodes must not affect the signature, which is compared with the file next.
        model.LayOut(640, 480);
        EXPECT_TRUE(model.IsTopological());
        EXPECT_EQ(model.Signature(), FileBytes(entry.path()));
        // The editor's times are the graph window's.
        TGraf analysed = *graf;
        // Fills in the times and the critical path flags in the graph it is given, hence the copy
        // made above.
        CalcCritWay(analysed);
        const TEditorAnalysis analysis = model.Analyse();
        ASSERT_TRUE(analysis.HasTimes);
        EXPECT_EQ(analysis.MinTime, analysed.MinTime);
        EXPECT_EQ(analysis.MaxTime, analysed.MaxTime);
        // IdAt turns the node's number into the id that the analysis works with.
        for (int k = 1; k <= analysed.VertexCount; ++k)
            EXPECT_EQ(analysis.OnCritWay(model.IdAt(k)), analysed.Vertices[k].InCritWay == 1) << k;
    }
    // Guards against a wrong or empty directory, with which the loop would check nothing and the
    // test would pass.
    EXPECT_GE(files, 9);
}

TEST(TaskEditorModel, LaidOutNodesArePlacedAsTheGraphPictureDrawsThem) {
    std::vector<int> ids;
    TTaskEditorModel model = Diamond(ids);
    model.LayOut(640, 480);
    TGraf graf = model.ToGraf();
    // The critical path is computed before the layout, because the picture's arcs carry a Critical
    // flag that is compared below.
    CalcCritWay(graf);
    const TGraphLayout picture = LayoutGraf(graf, 640, 480);
    const TGraphLayout edited = model.PictureLayout(model.Analyse());
    // The sizes are asserted first, since the loops index both layouts by the picture's size.
    ASSERT_EQ(edited.Vertices.size(), picture.Vertices.size());
    ASSERT_EQ(edited.Arcs.size(), picture.Arcs.size());
    for (size_t k = 0; k < picture.Vertices.size(); ++k) {
        EXPECT_EQ(edited.Vertices[k].Centre.X, picture.Vertices[k].Centre.X);
        EXPECT_EQ(edited.Vertices[k].Centre.Y, picture.Vertices[k].Centre.Y);
        EXPECT_EQ(edited.Vertices[k].TimeLabel, picture.Vertices[k].TimeLabel);
    }
    for (size_t k = 0; k < picture.Arcs.size(); ++k) {
        EXPECT_EQ(edited.Arcs[k].LabelCorner.X, picture.Arcs[k].LabelCorner.X);
        EXPECT_EQ(edited.Arcs[k].LabelCorner.Y, picture.Arcs[k].LabelCorner.Y);
        EXPECT_EQ(edited.Arcs[k].Critical, picture.Arcs[k].Critical);
    }
    // A node moved keeps its place: only its own ball and arcs follow it.
    model.MoveNode(ids[1], 17, 23);
    // Without another LayOut, which would put the node back in its computed place.
    const TGraphLayout moved = model.PictureLayout(model.Analyse());
    EXPECT_EQ(moved.Vertices[1].Centre.X, 17);
    EXPECT_EQ(moved.Vertices[1].Centre.Y, 23);
    EXPECT_EQ(moved.Vertices[0].Centre.X, picture.Vertices[0].Centre.X);
}
