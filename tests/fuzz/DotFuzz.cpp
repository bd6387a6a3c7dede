// libFuzzer target: the DOT reader on arbitrary bytes. What it accepts is a legal task that DOT writes and
// reads back unchanged; whatever it refuses leaves Graphviz's parser fit for the next file.
#include "DotFormat.h"
#include "Errors.h"
#include "TaskFileWriter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace mvs;

namespace {

void CheckLegal(const TTaskGraph& Graph) {
    const int n = Graph.NodeCount;
    if (n < 1 || n > MaxNodes)
        std::abort();
    for (int k = 1; k <= n; ++k) {
        const TNode& v = Graph.Nodes[k];
        if ((v.PredCount == 0) != (k == 1) || (v.SuccCount == 0) != (k == n))
            std::abort();
        for (int s = 1; s <= v.SuccCount; ++s)
            if (v.Succs[s] <= k || v.Succs[s] > n || v.SuccVolumes[s] < 1 || v.SuccVolumes[s] > 255)
                std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    const std::string_view text(reinterpret_cast<const char*>(Data), Size);
    try {
        const std::unique_ptr<TTaskGraph> graph = ParseDotFile(text, "fuzz.dot");
        CheckLegal(*graph);
        if (TaskFileText(*ParseDotFile(DotText(*graph, "fuzz"), "back.dot")) != TaskFileText(*graph))
            std::abort();
    } catch (const TaskFileError& error) {
        if (error.FileName != "fuzz.dot")
            std::abort();
    }
    if (ParseDotFile("digraph { a [time=1] }", "next.dot")->NodeCount != 1)
        std::abort();
    return 0;
}
