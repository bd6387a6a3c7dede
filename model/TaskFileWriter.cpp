// The task file writer: the reader's format, line for line.
#include "TaskFileWriter.h"

#include "AtomicFile.h"

namespace mvs {

// Turns a graph back into task file text: the arc volumes go into a matrix, the node times follow,
// and the whole text is ready in memory before WriteFileAtomically gets it. Nodes count from 1
// throughout, so row and column 0 of the matrix are never written.
TArcMatrix ArcMatrixOf(const TGraf& Graf) {
    TArcMatrix matrix{};
    for (int i = 1; i <= Graf.VertexCount; ++i) {
        const TVertex& v = Graf.Vertices[i];
        for (int s = 1; s <= v.SuccCount; ++s)
            matrix[i][v.Succs[s]] = static_cast<uint8_t>(v.SuccVolumes[s]);
    }
    return matrix;
}

TVertexTimes VertexTimesOf(const TGraf& Graf) {
    TVertexTimes times{};
    for (int k = 1; k <= Graf.VertexCount; ++k)
        times[k] = Graf.Vertices[k].Time;
    return times;
}

std::string TaskFileText(const TGraf& Graf) {
    const int n = Graf.VertexCount;
    const TArcMatrix matrix = ArcMatrixOf(Graf);
    std::string text = std::to_string(n) + "\r\n";
    // Appends value(1) to value(n) as one line: for n = 3 and the values 0, 5, 2 it adds "0 5 2"
    // and CR LF.
    auto row = [&](auto value) {
        for (int j = 1; j <= n; ++j) {
            if (j > 1)
                text += ' ';
            text += std::to_string(value(j));
        }
        text += "\r\n";
    };
    for (int i = 1; i <= n; ++i)
        row([&](int j) { return int(matrix[i][j]); });
    row([&](int k) { return int(Graf.Vertices[k].Time); });
    return text;
}

bool WriteTaskFile(const std::string& FileName, const TGraf& Graf, std::string* Error) {
    return WriteFileAtomically(FileName, TaskFileText(Graf), Error);
}

} // namespace mvs
