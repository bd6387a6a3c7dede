// The task file reader and the task name of a path.
#pragma once

#include "TaskGraph.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace mvs {

// Reads a task file into a new graph. Throws TaskFileError when the file cannot be read
// or its node count lies outside 1..MaxNodes.
std::unique_ptr<TTaskGraph> LoadTaskFile(const std::string& FileName);
// The same graph as a value, built where the caller puts it: a graph is kilobytes, and a task holds one.
TTaskGraph LoadTaskGraph(const std::string& FileName);

// Opens a task file (or a DOT file) for reading in binary; Size, when given, gets its size (0 when the system
// gives none). Throws TaskFileError saying whether it is missing, not a regular file (a FIFO would block the
// open and a device may never end) or not to be read.
std::unique_ptr<std::FILE, int (*)(std::FILE*)> OpenTaskFile(const std::string& FileName,
                                                             uintmax_t* Size = nullptr);

// The same reader on text already in memory; FileName only names the file in errors.
std::unique_ptr<TTaskGraph> ParseTaskFile(std::string_view Text, const std::string& FileName);
TTaskGraph ParseTaskGraph(std::string_view Text, const std::string& FileName);

// The part of a path after its last '/' or '\'.
std::string ExtractTaskName(const std::string& Path);

} // namespace mvs
