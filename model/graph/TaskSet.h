// A task set in memory: the graphs a run, a sweep or a search models, their names and where they came from.
#pragma once

#include "TaskGraph.h"

#include <string>
#include <vector>

namespace mvs {

constexpr int MaxTasks = 8;

// One task: its graph as read, the name it is shown under and the file it was read from (empty for a
// graph made in memory).
struct TTask {
    std::string Name;
    std::string Source;
    TTaskGraph Graph;
};

// The tasks in list order (list position p is entry p - 1).
struct TTaskSet {
    std::vector<TTask> Tasks;

    int Count() const { return static_cast<int>(Tasks.size()); }
    // The task names in list order joined as the windows show a task set: "a.dat ,  b.dat".
    std::string ListText() const;
};

// Reads one task file: DOT by its suffix (IsDotFileName), every other file as a task file. Throws
// TaskFileError.
TTask ReadTask(const std::string& FileName);

// A task made in memory under Name.
TTask MakeTask(std::string Name, TTaskGraph Graph);

// Reads the files in order, each once; with Analyse, each graph's critical path right after it is read,
// so the first failure is the one a run meets. Throws TaskFileError naming the file.
TTaskSet ReadTaskSet(const std::vector<std::string>& FileNames, bool Analyse = true);

// Tasks that name their files only, their graphs not read yet, as the open dialog lists them.
TTaskSet ListTaskFiles(const std::vector<std::string>& FileNames);

// A task as an operation the user starts needs it: one from a file is read from it again, once, so that a
// file changed, deleted or broken since it was listed gives its message at that moment; a task made in
// memory is taken as it is.
TTask ReloadTask(const TTask& Listed);
// ReloadTask for each task in order; with Analyse, each graph's critical path right after it is reloaded.
TTaskSet ReloadTaskSet(const TTaskSet& Listed, bool Analyse = true);

// The first Count tasks of Set.
TTaskSet FirstTasks(const TTaskSet& Set, int Count);

// Runs the critical path analysis on Task's graph; its failure becomes a TaskFileError naming the task.
void AnalyseTask(TTask& Task);

} // namespace mvs
