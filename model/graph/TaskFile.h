// The task file reader and the task name of a path.
#pragma once

#include "Message.h"
#include "TaskGraph.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mvs {

// A place where the lenient reading changed what a line seems to say: its line and column (from 1, in bytes)
// and what was read there, with what was probably meant.
struct TReadingRemark {
    int Line = 0;
    int Column = 0;
    TMessage Message;

    bool operator==(const TReadingRemark&) const = default;
};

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
// The same reading, its remarks added to Remarks in the order of the text: the graph is the one read without.
TTaskGraph ParseTaskGraph(std::string_view Text, const std::string& FileName,
                          std::vector<TReadingRemark>& Remarks);

// The remarks of reading FileName as a task file; none for a DOT file, whose reader takes no slips. Throws
// TaskFileError as LoadTaskGraph does.
std::vector<TReadingRemark> CheckTaskFile(const std::string& FileName);
// A remark as one line: "строка 3, столбец 2: ...".
TMessage RemarkText(const TReadingRemark& Remark);

// The part of a path after its last '/' or '\'.
std::string ExtractTaskName(const std::string& Path);

} // namespace mvs
