// Task graphs in DOT: what the reader takes and how it numbers it, what it refuses and why, what the writer
// writes, and the round trip of every example.
#include "DotFormat.h"
#include "../HostileFiles.h"
#include "Errors.h"
#include "TaskFile.h"
#include "TaskFileWriter.h"
#include "TaskSet.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <thread>

using namespace mvs;

namespace {

// The graph of a DOT text as a task file text, with LF ends for reading.
std::string Read(const std::string& Dot) {
    // A refused text leaves ParseDotFile as a TaskFileError, so the returned pointer is
    // dereferenced unchecked; in a test that expects success, that exception is itself the
    // failure.
    std::string text = TaskFileText(*ParseDotFile(Dot, "case.dot"));
    // TaskFileText ends its lines with CR LF. Dropping the CRs lets the tables below spell their
    // expected texts with a bare \n.
    std::erase(text, '\r');
    return text;
}

// Name becomes the tail of the gtest test name, so it must be unique within the table and made of
// letters, digits and underscores.
struct TAccepted {
    const char* Name;
    const char* Dot;
    const char* Dat; // LF line ends
};

// README's three-node example in the task file.
const char* const ThreeNodes = "3\n0 2 3\n0 0 1\n0 0 0\n10 20 5\n";

const TAccepted AcceptedCases[] = {
    {"plain",
     "digraph { a [time=10]; b [time=20]; c [time=5]; a -> b [volume=2]; a -> c [volume=3]; b -> c "
     "[volume=1] }",
     ThreeNodes},
    // The exit is named first and the entry last: numbers follow the arcs, not the text.
    {"renumbered_in_topological_order",
     "digraph { end [time=5]; middle [time=20]; start [time=10]; middle -> end [volume=1];"
     " start -> middle [volume=2]; start -> end [volume=3] }",
     ThreeNodes},
    // Between nodes free to go first, the one the text names first does.
    {"ties_in_the_order_of_the_text",
     "digraph { s [time=1]; y [time=3]; x [time=2]; t [time=4]; s -> x [volume=5]; s -> y [volume=6];"
     " x -> t [volume=7]; y -> t [volume=8] }",
     "4\n0 6 5 0\n0 0 0 8\n0 0 0 7\n0 0 0 0\n1 3 2 4\n"},
    {"labels_and_weights_in_place_of_time_and_volume",
     "digraph { a [label=10]; b [label=\"20\"]; c [time=5, label=\"not a number\"];"
     " a -> b [label=2]; a -> c [weight=3]; b -> c [volume=1, label=9, weight=8] }",
     ThreeNodes},
    {"defaults_subgraphs_and_clusters",
     "digraph { node [time=7]; edge [volume=4]; a; subgraph cluster_x { node [time=9]; b; c [time=1] }"
     " { rank=same; d } a -> {b c}; b -> d; c -> d [volume=2] }",
     "4\n0 4 4 0\n0 0 0 4\n0 0 0 2\n0 0 0 0\n7 9 1 7\n"},
    {"ports_comments_quotes_and_a_chain_statement",
     "/* made by hand */\n// a comment\n# a line of the preprocessor\n"
     "digraph \"task\" {\n  \"a b\" [time=\"010\"]; \"x\" [time=0]; y [time=65535]\n"
     "  \"a b\":out -> x:in:n -> y [volume=255]\n}\n",
     "3\n0 255 0\n0 0 255\n0 0 0\n10 0 65535\n"},
    {"strict_graph", "STRICT digraph { a [time=1]; b [time=2]; a -> b [volume=3] }", "2\n0 3\n0 0\n1 2\n"},
    {"one_node", "digraph { only [time=0] }", "1\n0\n0\n"},
    {"byte_order_mark",
     "\xEF\xBB\xBF"
     "digraph { a [time=3] }",
     "1\n0\n3\n"},
};

// The fixture holds no state; it exists to give TEST_P its parameter type.
class DotAccepted : public ::testing::TestWithParam<TAccepted> {};

// Dot is a std::string here, not a char pointer, because one row holds a NUL in its middle and
// another is built by ManyNodes. The NUL row passes its length, 25, explicitly: 22 characters of
// graph, the NUL, a space and the b. Without the length the text would end at the NUL and be a
// legal graph.
struct TRefused {
    const char* Name;
    std::string Dot;
    const char* Says; // a part of the message
};

std::string Nested(int Depth) {
    return "digraph { a [time=1]; " + std::string(Depth, '{') + "a" + std::string(Depth, '}') + " }";
}

std::string Repeated(const std::string& Head, const std::string& Part, int Count, const std::string& Tail) {
    std::string text = Head;
    for (int k = 0; k < Count; ++k)
        text += Part;
    return text + Tail;
}

// Name1 Tail Name2 Tail ... NameCount Tail.
std::string Listed(const std::string& Name, const std::string& Tail, int Count) {
    std::string text;
    for (int k = 1; k <= Count; ++k)
        text += Name + std::to_string(k) + Tail;
    return text;
}

// Builds one chain statement, whose closing attribute list applies to every arc in it.
// ManyNodes(3) gives "digraph { node [time=1]; n1 -> n2 -> n3 [volume=1] }", which has one entry
// and one exit, so the number of nodes is the one thing that can make it illegal.
std::string ManyNodes(int Count) {
    std::string text = "digraph { node [time=1]; ";
    for (int k = 1; k <= Count; ++k)
        text += "n" + std::to_string(k) + (k < Count ? " -> " : "");
    return text + " [volume=1] }";
}

const TRefused RefusedCases[] = {
    {"empty_text", "", "нет графа"},
    {"only_comments", "// nothing\n/* here */\n", "нет графа"},
    {"syntax_error", "digraph { a -> }", "syntax error in line 1"},
    {"syntax_error_in_line_3", "digraph {\n a [time=1]\n a -> ; }", "line 3"},
    {"text_after_the_graph", "digraph { a [time=1] } junk", "syntax error"},
    {"two_graphs", "digraph { a [time=1] } digraph { b [time=1] }", "больше одного графа"},
    {"badly_delimited_number", "digraph { a [time=1]; b [time=2]; a -> b [volume=1a] }", "badly delimited"},
    {"nul_byte", std::string("digraph { a [time=1] }\0 b", 25), "нулевой байт"},
    {"undirected", "graph { a [time=1]; b [time=1]; a -- b [volume=1] }", "неориентированный"},
    {"undirected_edge_in_a_digraph", "digraph { a -- b }", "syntax error"},
    {"no_nodes", "digraph { }", "нет узлов"},
    {"31_nodes", ManyNodes(31), "больше 30 узлов: 31"},
    {"cycle", "digraph { node [time=1]; edge [volume=1]; s -> a -> b -> c -> a; c -> t }",
     "цикл: «a» → «b» → «c» → «a»"},
    {"self_loop", "digraph { node [time=1]; a -> a [volume=1] }", "цикл: «a» → «a»"},
    {"missing_time", "digraph { a [time=1]; b; a -> b [volume=1] }", "У узла «b» не задано время"},
    {"missing_volume", "digraph { node [time=1]; a -> b }", "У дуги «a» → «b» не задан объём"},
    {"time_past_65535", "digraph { a [time=65536] }", "вне пределов 0..65535: 65536"},
    {"time_of_many_digits", "digraph { a [time=000000000000000000001234567] }", "вне пределов 0..65535"},
    {"volume_0", "digraph { node [time=1]; a -> b [volume=0] }", "вне пределов 1..255: 0"},
    {"volume_256", "digraph { node [time=1]; a -> b [volume=256] }", "вне пределов 1..255: 256"},
    {"fraction", "digraph { a [time=1.5] }", "не целое неотрицательное число: «1.5»"},
    {"negative", "digraph { a [time=-3] }", "не целое неотрицательное число: «-3»"},
    {"blank_around", "digraph { a [time=\" 3\"] }", "не целое"},
    {"label_not_a_number", "digraph { a [label=\"start\"] }", "(атрибут label) не целое"},
    {"label_of_the_node_name", "digraph { node [label=\"\\N\"]; a }", "(атрибут label) не целое"},
    {"html_label", "digraph { a [label=<5>] }", "HTML-метка"},
    {"two_edges_between_the_same_nodes", "digraph { node [time=1]; a -> b [volume=1]; a -> b [volume=2] }",
     "Две дуги «a» → «b»"},
    {"two_entries", "digraph { node [time=1]; edge [volume=1]; a -> c; b -> c }",
     "несколько входов (узлов без предшественников): «a», «b»"},
    {"two_exits", "digraph { node [time=1]; edge [volume=1]; a -> b; a -> c }",
     "несколько выходов (узлов без последователей): «b», «c»"},
    {"isolated_node", "digraph { node [time=1]; a -> b [volume=1]; c }", "несколько входов"},
    // A name is shown on one line, whatever it holds.
    {"name_with_a_line_break", "digraph { \"a\nb\" [time=1]; c [time=1]; \"a\nb\" -> c }", "«a?b» → «c»"},
    // Bytes that are not UTF-8 (stray, overlong, a surrogate) are shown by their value, the rest as they are.
    {"name_not_utf8",
     "digraph { \"a\xFF\xFE\xC0\xAF\xED\xA0\x80я\" [time=1]; c [time=1]; \"a\xFF\xFE\xC0\xAF\xED\xA0\x80я\" "
     "-> c }",
     "«a\\xFF\\xFE\\xC0\\xAF\\xED\\xA0\\x80я» → «c»"},
    {"strict_graph_two_edges",
     "strict digraph { a [time=1]; b [time=2]; a -> b [volume=3]; a -> b [volume=4] }", "Две дуги «a» → «b»"},
    // Graphviz's scanner ends a file in an open string as if it held no graph.
    {"stray_quote_at_the_start", "\"digraph { a [time=1] }",
     "Синтаксис DOT нарушен в строке 1: строка, начатая знаком «\"»"},
    {"stray_quote_after_the_graph", "digraph { a [time=1] }\n\n\"\n", "в строке 3"},
    // Lines counted as Graphviz counts them: a line of the preprocessor numbers the next one.
    {"open_string_after_comments_and_a_line_number",
     "/* one\ntwo */ // three\n# 9 \"x.dot\"\ndigraph {\n a [label=\"x\\\"] }\n", "в строке 10"},
    {"open_html_label", "digraph { a [label=<<b>5</b>] }", "знаком «<»"},
    // What Graphviz would build for seconds and gigabytes is refused before it builds anything.
    {"subgraphs_multiplying_edges", hostile::SubgraphsMultiplyingEdges(45, 1),
     "Файл DOT слишком сложен для графа задачи: дуг, которые построил бы Graphviz, больше 2000"},
    {"nested_subgraphs_multiplying_edges",
     "digraph { subgraph s { " + Listed("n", " ", 33) +
         "} { subgraph s {} } -> { subgraph s {} z } -> { { subgraph s {} } } }",
     "дуг, которые построил бы Graphviz, больше 2000"},
    {"attributes_after_many_nodes", hostile::AttributesAfterManyNodes(10, 65), "имён атрибутов больше 64"},
    {"graph_attributes_of_many_names", "digraph { " + Listed("a", "=1;", 65) + " }",
     "имён атрибутов больше 64"},
    {"many_attributes", Repeated("digraph { a [time=1] a [", "x=1, ", 10001, "] }"),
     "объявлений атрибутов больше 10000"},
    {"many_node_mentions", ManyNodes(2001), "упоминаний узлов больше 2000"},
    {"many_subgraphs", Repeated("digraph { ", "{ a } ", 501, "}"), "подграфов больше 500"},
    {"nesting_65_deep", Nested(65), "уровней вложенности больше 64"},
};

class DotRefused : public ::testing::TestWithParam<TRefused> {};

// Needs nothing of T but a Name, so one template serves both tables. Without it gtest would number
// the cases, and a failure would not tell which row it came from.
template <typename T> std::string CaseName(const ::testing::TestParamInfo<T>& Info) {
    return Info.param.Name;
}

} // namespace

TEST_P(DotAccepted, ReadsTheTaskInTopologicalOrder) {
    // The whole text is compared, so a wrong node number, volume or time shows up even when the
    // shape of the graph is right.
    EXPECT_EQ(Read(GetParam().Dot), GetParam().Dat);
}

INSTANTIATE_TEST_SUITE_P(Cases, DotAccepted, ::testing::ValuesIn(AcceptedCases), CaseName<TAccepted>);

TEST_P(DotRefused, NamesTheFileAndTheReasonOnOneLine) {
    const TRefused& c = GetParam();
    try {
        ParseDotFile(c.Dot, "case.dot");
        // Reached when the text was accepted. FAIL returns from the test; an exception of another
        // type passes the catch below and is reported by gtest as a failure too.
        FAIL() << "read";
    } catch (const TaskFileError& error) {
        const std::string message = error.what();
        EXPECT_EQ(error.FileName, "case.dot");
        // The reason comes first and the file name closes the message, so the search for Says
        // below does not depend on where in the message the reason stands.
        EXPECT_TRUE(message.ends_with(": case.dot")) << message;
        EXPECT_NE(message.find(c.Says), std::string::npos) << message;
        // Names quoted in a message come from the text, and a quoted DOT name may hold a line
        // break, as the last row of the table has it.
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DotRefused, ::testing::ValuesIn(RefusedCases), CaseName<TRefused>);

// The pre-scan's limits leave room for the largest task written by hand: every arc of 30 nodes in a statement
// of its own, with attributes for the picture, in clusters, nested, with defaults.
TEST(DotReader, TheLargestTaskWrittenByHandPassesThePreScan) {
    std::string text = "digraph big {\n graph [rankdir=LR, label=\"big\"];\n node [shape=box, color=blue];\n";
    for (int k = 1; k <= 30; ++k)
        text += " subgraph cluster_" + std::to_string(k) + " { { { n" + std::to_string(k) +
                " [time=" + std::to_string(k) + ", label=\"" + std::to_string(k) +
                "\", fontsize=10, style=bold] } } }\n";
    for (int i = 1; i <= 30; ++i)
        for (int j = i + 1; j <= 30; ++j)
            text += " n" + std::to_string(i) + " -> n" + std::to_string(j) +
                    " [volume=1, label=\"1\", color=red, penwidth=2, arrowhead=vee];\n";
    const std::unique_ptr<TTaskGraph> graph = ParseDotFile(text + "}\n", "big.dot");
    EXPECT_EQ(graph->NodeCount, 30);
    int arcs = 0;
    for (int k = 1; k <= 30; ++k)
        arcs += graph->Nodes[k].SuccCount;
    EXPECT_EQ(arcs, 435);
    EXPECT_EQ(Read(Nested(64)), "1\n0\n1\n");
}

// What passes the pre-scan can still make cgraph allocate without end (a file is read whole only up to 1 MB,
// a text in memory has no such bound): past 32 MB the reading stops, and Graphviz does not crash on it.
TEST(DotReader, GraphvizMemoryIsBounded) {
    std::string text = "digraph { a [time=1";
    for (int k = 0; k < 2500; ++k) {
        const std::string number = std::to_string(k);
        text += ", x=\"" + number + std::string(15000, 'x') + "\"";
    }
    text += "] }";
    try {
        ParseDotFile(text, "big.dot");
        ADD_FAILURE() << "read";
    } catch (const TaskFileError& error) {
        EXPECT_NE(std::string(error.what()).find("памяти Graphviz (МБ) больше 32"), std::string::npos)
            << error.what();
    }
    EXPECT_EQ(ParseDotFile("digraph { a [time=1] }", "next.dot")->NodeCount, 1);
}

// Graphviz reports into the exception, never onto the terminal; a file it chokes on leaves the next one
// unharmed (a lone quote mark once left its scanner stuck for good).
TEST(DotReader, GraphvizSaysNothingOnStderrAndForgetsTheFileBefore) {
    // Several of these texts stop inside a token: a string, a comment or an HTML string. That is
    // where a scanner is left in a special state, so the order matters: each bad text is followed
    // at once by a good one.
    for (const std::string& bad :
         {std::string("\""), std::string("digraph { a -> }"), std::string("digraph { a [label=\"open string"),
          std::string("digraph { /* open"), std::string("digraph { a [label=<open <html"),
          "digraph {" + hostile::Garbage(4096, 7), "digraph {" + hostile::Garbage(4096, 5)}) {
        SCOPED_TRACE(bad);
        ::testing::internal::CaptureStderr();
        // EXPECT rather than ASSERT: leaving the test here would skip GetCapturedStderr, which
        // ends the capture, and gtest allows one stderr capture at a time.
        EXPECT_THROW(ParseDotFile(bad, "bad.dot"), TaskFileError);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        // The good text must give its full, exact graph, not merely be accepted, so leftovers of
        // the bad text in names, attributes or scanner state would be seen.
        EXPECT_EQ(Read("digraph { a [time=10]; b [time=20]; c [time=5]; a -> b [volume=2];"
                       " a -> c [volume=3]; b -> c [volume=1] }"),
                  ThreeNodes);
    }
}

// Graphviz's parser is one per process: readings from several threads at once take turns.
TEST(DotReader, ThreadsReadingAtOnceGetTheirOwnGraphs) {
    std::vector<std::thread> threads;
    std::vector<int> wrong(4, 0);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t, &wrong] {
            const std::string dot = ManyNodes(t + 2);
            for (int k = 0; k < 50; ++k) {
                if (ParseDotFile(dot, "t.dot")->NodeCount != t + 2)
                    ++wrong[t];
                try {
                    ParseDotFile("digraph { a -> }", "bad.dot");
                    ++wrong[t];
                } catch (const TaskFileError&) {
                }
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(wrong, std::vector<int>(4, 0));
}

TEST(DotWriter, WritesNodesWithTimesAndArcsWithVolumesAndLabelsForPeople) {
    const std::unique_ptr<TTaskGraph> graph =
        ParseTaskFile("3\r\n0 2 3\r\n0 0 1\r\n0 0 0\r\n10 20 5\r\n", "t.dat");
    EXPECT_EQ(DotText(*graph, "three \"nodes\""), "digraph \"three \\\"nodes\\\"\" {\n"
                                                  "    n1 [time=10, label=\"1\\n10\"];\n"
                                                  "    n2 [time=20, label=\"2\\n20\"];\n"
                                                  "    n3 [time=5, label=\"3\\n5\"];\n"
                                                  "    n1 -> n2 [volume=2, label=\"2\"];\n"
                                                  "    n1 -> n3 [volume=3, label=\"3\"];\n"
                                                  "    n2 -> n3 [volume=1, label=\"1\"];\n"
                                                  "}\n");
}

// .dat → .dot → .dat gives the example's bytes back, in memory and through files read by their suffix.
TEST(DotWriter, EveryExampleGoesToDotAndBackByteForByte) {
    TTempFolder folder;
    int examples = 0;
    for (const auto& entry : std::filesystem::directory_iterator(MVS_EXAMPLES)) {
        if (entry.path().extension() != ".dat")
            continue;
        ++examples;
        SCOPED_TRACE(entry.path().string());
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const TTask task = ReadTask(entry.path().string());
        const std::string dot = DotText(task.Graph, entry.path().stem().string());
        EXPECT_EQ(TaskFileText(*ParseDotFile(dot, "x.dot")), bytes);

        const std::string dotFile = (folder.Path / (entry.path().stem().string() + ".gv")).string();
        ASSERT_TRUE(WriteDotFile(dotFile, task.Graph, "x"));
        const std::string datFile = (folder.Path / entry.path().filename()).string();
        ASSERT_TRUE(WriteTaskFile(datFile, ReadTask(dotFile).Graph));
        std::ifstream back(datFile, std::ios::binary);
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(back)), std::istreambuf_iterator<char>()),
                  bytes);
    }
    EXPECT_GE(examples, 9);
}

TEST(DotFiles, TheSuffixChoosesTheReaderInAnyCase) {
    EXPECT_TRUE(IsDotFileName("a.dot"));
    EXPECT_TRUE(IsDotFileName("dir.dat/A.DOT"));
    EXPECT_TRUE(IsDotFileName("a.Gv"));
    EXPECT_FALSE(IsDotFileName("a.dat"));
    EXPECT_FALSE(IsDotFileName("a.dot.dat"));
    EXPECT_FALSE(IsDotFileName("dot"));

    TTempFolder folder;
    const std::string dot = "digraph { a [time=10]; b [time=20]; c [time=5]; a -> b [volume=2]; a -> c "
                            "[volume=3]; b -> c [volume=1] }";
    const TTask upper = ReadTask(folder.WriteRaw("Three.DOT", dot));
    EXPECT_EQ(upper.Name, "Three.DOT");
    EXPECT_EQ(TaskFileText(upper.Graph), "3\r\n0 2 3\r\n0 0 1\r\n0 0 0\r\n10 20 5\r\n");
    // The same text under another suffix goes to the task file reader, which takes no DOT.
    EXPECT_THROW(ReadTask(folder.WriteRaw("three.txt", dot)), TaskFileError);
}

TEST(DotFiles, WhatCannotBeReadIsNamed) {
    TTempFolder folder;
    const std::string missing = (folder.Path / "gone.dot").string();
    const std::string big = folder.WriteRaw("big.dot", "digraph { a [time=1] }" + std::string(2 << 20, ' '));
    std::filesystem::create_directory(folder.Path / "dir.gv");
    for (const auto& [path, says] : {std::pair{missing, "файл не найден"}, std::pair{big, "слишком велик"},
                                     std::pair{(folder.Path / "dir.gv").string(), "не обычный файл"}}) {
        try {
            ReadTask(path);
            ADD_FAILURE() << path;
        } catch (const TaskFileError& error) {
            EXPECT_EQ(error.FileName, path);
            EXPECT_NE(std::string(error.what()).find(says), std::string::npos) << error.what();
        }
    }
}
