// Writing a task graph as a task file (.dat) the reader takes back unchanged.
#pragma once

#include "Graf.h"

#include <string>

namespace mvs {

// The arc matrix and the node times a graph was built from (BuildGraf's inputs).
TArcMatrix ArcMatrixOf(const TGraf& Graf);
TVertexTimes VertexTimesOf(const TGraf& Graf);

// The task file text of a graph of 1..MaxVertices nodes: the node count, the matrix rows and the times, one
// blank between numbers, CR LF after every line.
std::string TaskFileText(const TGraf& Graf);

// Writes TaskFileText to FileName through WriteFileAtomically; false (and Error) when it cannot be written.
bool WriteTaskFile(const std::string& FileName, const TGraf& Graf, std::string* Error = nullptr);

} // namespace mvs
