// Malformed and hostile task files, made at test time, with what reading and running each must give.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <sys/stat.h>

// What the reader gives: a graph (read leniently) or an error naming the file.
enum class THostileRead { Graph, FileError };
// What a run on two processors and one bus gives: results, a rejection naming the file (by the reader or
// by the analysis), a run error, or either of results and run error (bytes no rule orders).
enum class THostileRun { Completes, FileError, RunError, CompletesOrRunError };

struct THostileCase {
    const char* Name;
    THostileRead Read;
    THostileRun Run;
    // Makes the file (or whatever stands at the path) inside an existing folder.
    std::function<void(const std::filesystem::path&)> Make;
    // The run error is the clock's limit, which a sweep or a search records as a result.
    bool PastTheClock = false;
    // The file's suffix, which chooses its reader.
    const char* Suffix = ".dat";
};

// The file a test makes for a case: its name and its suffix.
inline std::string HostileFileName(const THostileCase& c) {
    return std::string(c.Name) + c.Suffix;
}

// Test names and messages show a case by its name.
inline void PrintTo(const THostileCase& c, std::ostream* os) {
    *os << c.Name;
}

namespace hostile {

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::function<void(const std::filesystem::path&)> Text(std::string text) {
    return [text](const std::filesystem::path& path) { WriteBytes(path, text); };
}

// Bytes of every value, the same on every run.
inline std::string Garbage(size_t size, uint32_t seed) {
    std::string bytes(size, '\0');
    for (char& c : bytes) {
        seed = seed * 1103515245u + 12345u;
        c = static_cast<char>(seed >> 23);
    }
    return bytes;
}

const std::string ThreeNodes = "3\r\n0 2 3\r\n0 0 1\r\n0 0 0\r\n10 20 5\r\n";
// The same task in DOT.
const std::string ThreeNodesDot = "digraph { a [time=10]; b [time=20]; c [time=5];\n"
                                  "  a -> b [volume=2]; a -> c [volume=3]; b -> c [volume=1] }\n";

// A subgraph of Nodes nodes opened again (with an empty body, which holds its nodes) on both sides of Arrows
// arrows: Graphviz would make Nodes² edges for each arrow.
inline std::string SubgraphsMultiplyingEdges(int Nodes, int Arrows) {
    std::string text = "digraph { node [time=1]; edge [volume=1]; subgraph s {";
    for (int k = 0; k < Nodes; ++k) {
        const std::string number = std::to_string(k);
        text += " n" + std::string(9 - number.size(), '0') + number;
    }
    text += " }\n subgraph s {}";
    for (int k = 0; k < Arrows; ++k)
        text += " -> subgraph s {}";
    return text + "\n}\n";
}

// Nodes nodes, then Declarations defaults of nodes, each naming a new attribute that every node made before
// gets.
inline std::string AttributesAfterManyNodes(int Nodes, int Declarations) {
    std::string text = "digraph {\n";
    for (int k = 0; k < Nodes; ++k)
        text += "n" + std::to_string(k) + ";";
    text += "\n";
    for (int k = 0; k < Declarations; ++k)
        text += "node [a" + std::to_string(k) + "=1];";
    return text + "\n}\n";
}

} // namespace hostile

// An unreadable file can be made only where permissions bind (not as root).
inline bool MakeUnreadable(const std::filesystem::path& path) {
    hostile::WriteBytes(path, hostile::ThreeNodes);
    ::chmod(path.c_str(), 0);
    std::ifstream probe(path);
    return !probe.is_open();
}

inline const std::vector<THostileCase>& HostileCases() {
    using namespace hostile;
    using R = THostileRead;
    using U = THostileRun;
    static const std::vector<THostileCase> cases = {
        {"empty_file", R::FileError, U::FileError, Text("")},
        {"binary_garbage", R::FileError, U::FileError, Text("\xff" + Garbage(4096, 7))},
        {"garbage_after_a_node_count", R::Graph, U::CompletesOrRunError, Text("3\r\n" + Garbage(4096, 11))},
        {"ten_megabytes", R::Graph, U::Completes,
         [](const std::filesystem::path& path) {
             std::string text = ThreeNodes;
             text.reserve(10u << 20);
             while (text.size() < (10u << 20))
                 text += "1 2 3 4 5 6 7 8 9\r\n";
             WriteBytes(path, text);
         }},
        {"line_of_one_megabyte", R::Graph, U::Completes,
         [](const std::filesystem::path& path) {
             std::string row = "0 2 3";
             while (row.size() < (1u << 20))
                 row += " 9";
             WriteBytes(path, "3\r\n" + row + "\r\n0 0 1\r\n0 0 0\r\n10 20 5\r\n");
         }},
        {"node_count_0", R::FileError, U::FileError, Text("0\r\n0\r\n1\r\n")},
        {"node_count_31", R::FileError, U::FileError, Text("31\r\n")},
        {"node_count_255", R::FileError, U::FileError, Text("255\r\n")},
        {"node_count_minus_1", R::FileError, U::FileError, Text("-1\r\n0\r\n1\r\n")},
        // Arcs that do not run from a lower to a higher node number are refused.
        {"self_loop", R::FileError, U::FileError, Text("2\r\n1 1\r\n0 0\r\n1 1\r\n")},
        {"arc_below_the_diagonal", R::FileError, U::FileError,
         Text("3\r\n0 1 0\r\n0 0 0\r\n0 1 0\r\n1 1 1\r\n")},
        {"cycle", R::FileError, U::FileError, Text("3\r\n0 1 0\r\n0 0 1\r\n1 0 0\r\n1 1 1\r\n")},
        {"arc_into_node_1", R::FileError, U::FileError, Text("2\r\n0 1\r\n1 0\r\n1 1\r\n")},
        // Text in an encoding the reader does not take.
        {"utf8_byte_order_mark", R::FileError, U::FileError, Text("\xEF\xBB\xBF" + ThreeNodes)},
        {"utf16_text", R::FileError, U::FileError,
         [](const std::filesystem::path& path) {
             std::string text = "\xFF\xFE";
             for (char c : ThreeNodes)
                 text += std::string{c, '\0'};
             WriteBytes(path, text);
         }},
        // Node 2 waits for input that nobody sends.
        {"second_entry_node", R::Graph, U::RunError, Text("3\r\n0 0 1\r\n0 0 1\r\n0 0 0\r\n1 1 1\r\n")},
        // More ticks on one processor than the clock holds: rejected by the analysis.
        {"times_overflow_the_clock", R::Graph, U::FileError, Text("2\r\n0 255\r\n0 0\r\n65535 65535\r\n")},
        // Within the analysis' bound, but the run would reach the end of the clock.
        {"run_reaches_the_end_of_the_clock", R::Graph, U::RunError, Text("1\r\n0\r\n65000\r\n"), true},
        {"directory", R::FileError, U::FileError,
         [](const std::filesystem::path& path) { std::filesystem::create_directory(path); }},
        {"missing_file", R::FileError, U::FileError, [](const std::filesystem::path&) {}},
        {"unreadable_file", R::FileError, U::FileError,
         [](const std::filesystem::path& path) { MakeUnreadable(path); }},
        // DOT files, read by Graphviz's parser; everything a task file cannot say is refused.
        {"dot_three_nodes", R::Graph, U::Completes, Text(ThreeNodesDot), false, ".dot"},
        {"dot_syntax_error", R::FileError, U::FileError, Text("digraph { a -> }"), false, ".dot"},
        {"dot_binary_garbage", R::FileError, U::FileError, Text("digraph {" + Garbage(4096, 5)), false,
         ".dot"},
        {"dot_task_file_text", R::FileError, U::FileError, Text(ThreeNodes), false, ".gv"},
        {"dot_cycle", R::FileError, U::FileError,
         Text("digraph { node [time=1]; edge [volume=1]; a -> b -> c -> b; c -> d }"), false, ".dot"},
        {"dot_undirected", R::FileError, U::FileError,
         Text("graph { a [time=1]; b [time=1]; a -- b [volume=1] }"), false, ".dot"},
        {"dot_second_entry_node", R::FileError, U::FileError,
         Text("digraph { node [time=1]; edge [volume=1]; a -> c; b -> c }"), false, ".dot"},
        {"dot_html_label", R::FileError, U::FileError, Text("digraph { a [label=<<b>5</b>>] }"), false,
         ".dot"},
        {"dot_100000_nodes", R::FileError, U::FileError,
         [](const std::filesystem::path& path) {
             std::string text = "digraph {";
             for (int k = 0; k < 100000; ++k)
                 text += "n" + std::to_string(k) + ";";
             WriteBytes(path, text + "}");
         },
         false, ".dot"},
        {"dot_nested_100000_deep", R::FileError, U::FileError,
         Text("digraph {" + std::string(100000, '{') + std::string(100000, '}') + "}"), false, ".dot"},
        {"dot_two_megabytes", R::FileError, U::FileError,
         Text(ThreeNodesDot + "/*" + std::string(2u << 20, '*') + "*/"), false, ".dot"},
        // Files Graphviz took seconds and gigabytes to build before they could be refused.
        {"dot_subgraphs_multiplying_edges", R::FileError, U::FileError,
         Text(SubgraphsMultiplyingEdges(1500, 4)), false, ".dot"},
        {"dot_attributes_after_many_nodes", R::FileError, U::FileError,
         Text(AttributesAfterManyNodes(50000, 15880)), false, ".dot"},
        {"dot_stray_quote", R::FileError, U::FileError, Text("\"" + ThreeNodesDot), false, ".dot"},
        {"dot_strict_two_edges", R::FileError, U::FileError,
         Text("strict digraph { a [time=1]; b [time=2]; a -> b [volume=3]; a -> b [volume=4] }"), false,
         ".dot"},
        {"dot_times_overflow_the_clock", R::Graph, U::FileError,
         Text("digraph { a [time=65535]; b [time=65535]; a -> b [volume=255] }"), false, ".DOT"},
    };
    return cases;
}

// The case that needs permissions to bind.
inline bool IsUnreadableCase(const THostileCase& c) {
    return std::string(c.Name) == "unreadable_file";
}
