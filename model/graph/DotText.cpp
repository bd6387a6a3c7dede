// Task graphs in DOT, the plain-text side: naming DOT files, taking one whole from disk, writing a graph.
#include "AtomicFile.h"
#include "DotFormat.h"
#include "Errors.h"
#include "TaskFile.h"
#include "TaskFileWriter.h"
#include "Texts.h"

#include <cstdio>

namespace mvs {

namespace {

// A DOT file of 30 nodes takes a few kilobytes; Graphviz would build whatever a bigger one holds first.
constexpr size_t MaxDotFileSize = 1024 * 1024;

// Puts a backslash before each quote and backslash, so a"b is written as "a\"b". Without it a
// quote in the text would end the string early, and a backslash at its end would swallow the
// closing quote.
std::string DotString(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + '"';
}

} // namespace

bool IsDotFileName(const std::string& FileName) {
    const std::string name = AsciiLowercase(FileName);
    return name.ends_with(".dot") || name.ends_with(".gv");
}

std::unique_ptr<TTaskGraph> LoadDotFile(const std::string& FileName) {
    const auto file = OpenTaskFile(FileName);
    std::string text;
    char buffer[65536];
    size_t got;
    do {
        got = std::fread(buffer, 1, sizeof buffer, file.get());
        text.append(buffer, got);
        // Checked after each buffer, so a huge file is given up at most one buffer past the limit;
        // exactly 1048576 bytes still pass.
        if (text.size() > MaxDotFileSize)
            throw TaskFileError(FileName, TMessageId::TaskFileTooLarge);
    } while (got == sizeof buffer);
    // A short read ends the loop at the end of the file and on a failure alike; only ferror tells
    // them apart, and a cut-off text must not reach the parser.
    if (std::ferror(file.get()))
        throw TaskFileError(FileName, TMessageId::TaskFileNotRead);
    return ParseDotFile(text, FileName);
}

// Node lines come before arc lines, so the nodes first appear in number order, which is how
// ParseDotFile breaks ties.
std::string DotText(const TTaskGraph& Graph, const std::string& Name) {
    const int n = Graph.NodeCount;
    std::string text = "digraph " + DotString(Name) + " {\n";
    auto append = [&text](std::initializer_list<std::string_view> Parts) {
        for (std::string_view part : Parts)
            text += part;
    };
    for (int k = 1; k <= n; ++k) {
        const std::string node = std::to_string(k);
        const std::string time = std::to_string(Graph.Nodes[k].Time);
        // The label gets a backslash and an n, which Graphviz draws as a line break: node 3 with
        // time 12 shows 3 above 12.
        append({"    n", node, " [time=", time, ", label=\"", node, "\\n", time, "\"];\n"});
    }
    const TArcMatrix matrix = ArcMatrixOf(Graph);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            if (matrix[i][j] != 0) {
                const std::string volume = std::to_string(matrix[i][j]);
                // The views point at temporary strings that live until this statement ends; append
                // copies them before that.
                append({"    n", std::to_string(i), " -> n", std::to_string(j), " [volume=", volume,
                        ", label=\"", volume, "\"];\n"});
            }
    return text + "}\n";
}

bool WriteDotFile(const std::string& FileName, const TTaskGraph& Graph, const std::string& Name,
                  TMessage* Error) {
    return WriteFileAtomically(FileName, DotText(Graph, Name), Error);
}

} // namespace mvs
