// The task file writer: the reader's format, line for line.
#include "TaskFileWriter.h"

#include "AtomicFile.h"

namespace mvs {

// Turns a graph back into the text the reader parses: successor lists are spread over a zeroed
// matrix, so pairs without an arc come out as 0.
TArcMatrix ArcMatrixOf(const TTaskGraph& Graph) {
    TArcMatrix matrix{};
    for (int i = 1; i <= Graph.NodeCount; ++i) {
        const TNode& v = Graph.Nodes[i];
        // Lists start at 1; the narrowing to a byte loses nothing for volumes that BuildGraph took
        // from byte cells.
        for (int s = 1; s <= v.SuccCount; ++s)
            matrix[i][v.Succs[s]] = static_cast<uint8_t>(v.SuccVolumes[s]);
    }
    return matrix;
}

TNodeTimes NodeTimesOf(const TTaskGraph& Graph) {
    TNodeTimes times{};
    for (int k = 1; k <= Graph.NodeCount; ++k)
        times[k] = Graph.Nodes[k].Time;
    return times;
}

std::string TaskFileText(const TTaskGraph& Graph) {
    const int n = Graph.NodeCount;
    const TArcMatrix matrix = ArcMatrixOf(Graph);
    std::string text = std::to_string(n) + "\r\n";
    auto row = [&](auto value) {
        for (int j = 1; j <= n; ++j) {
            // No blank may lead the row: the reader would take it as an empty token, store 0 and
            // shift every number by one.
            if (j > 1)
                text += ' ';
            text += std::to_string(value(j));
        }
        text += "\r\n";
    };
    for (int i = 1; i <= n; ++i)
        row([&](int j) { return int(matrix[i][j]); });
    row([&](int k) { return int(Graph.Nodes[k].Time); });
    return text;
}

bool WriteTaskFile(const std::string& FileName, const TTaskGraph& Graph, TMessage* Error) {
    return WriteFileAtomically(FileName, TaskFileText(Graph), Error);
}

} // namespace mvs
