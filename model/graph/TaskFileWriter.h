// Writing a task graph as a task file (.dat) the reader takes back unchanged.
#pragma once

#include "Message.h"
#include "TaskGraph.h"

#include <string>

namespace mvs {

// The arc matrix and the node times a graph was built from (BuildGraph's inputs).
TArcMatrix ArcMatrixOf(const TTaskGraph& Graph);
TNodeTimes NodeTimesOf(const TTaskGraph& Graph);

// The task file text of a graph of 1..MaxNodes nodes: the node count, the matrix rows and the times, one
// blank between numbers, CR LF after every line.
std::string TaskFileText(const TTaskGraph& Graph);

// Writes TaskFileText to FileName through WriteFileAtomically; false (and Error) when it cannot be written.
bool WriteTaskFile(const std::string& FileName, const TTaskGraph& Graph, TMessage* Error = nullptr);

} // namespace mvs
