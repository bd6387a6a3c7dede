// A task set in memory: the graphs a run, a sweep or a search models, their names and where they came from.
#pragma once

#include "Graf.h"

#include <string>
#include <vector>

namespace mvs {

constexpr int MaxTasks = 8;

// One task: its graph as read, the name it is shown under and the file it was read from (empty for a
// graph made in memory).
struct TTask {
    std::string Name;
    std::string Source;
    TGraf Graf;
};

// The tasks in list order (list position p is entry p - 1).
struct TTaskSet {
    std::vector<TTask> Tasks;

    int Count() const { return static_cast<int>(Tasks.size()); }
    // The task names in list order joined as the windows show a task set: "a.dat ,  b.dat".
    std::string ListText() const;
};

// Reads one task file. Throws TaskFileError.
TTask ReadTask(const std::string& FileName);

// A task made in memory under Name.
TTask MakeTask(std::string Name, TGraf Graf);

// Reads the files in order, each once; with Analyse, each graph's critical path right after it is read,
// so the first failure is the one a run meets. Throws TaskFileError naming the file.
TTaskSet ReadTaskSet(const std::vector<std::string>& FileNames, bool Analyse = true);

// The first Count tasks of Set.
TTaskSet FirstTasks(const TTaskSet& Set, int Count);

// Runs the critical path analysis on Task's graph; its failure becomes a TaskFileError naming the task.
void AnalyseTask(TTask& Task);

} // namespace mvs
