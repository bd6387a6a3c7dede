// Reading and analysing task sets.
#include "TaskSet.h"

#include "CriticalPath.h"
#include "DotFormat.h"
#include "Errors.h"
#include "TaskFile.h"
#include "Texts.h"

#include <algorithm>

namespace mvs {

std::string TTaskSet::ListText() const {
    std::string text;
    for (const TTask& task : Tasks) {
        if (!text.empty())
            text += TaskListSeparator;
        text += task.Name;
    }
    return text;
}

TTask ReadTask(const std::string& FileName) {
    return {ExtractTaskName(FileName), FileName,
            IsDotFileName(FileName) ? *LoadDotFile(FileName) : LoadTaskGraph(FileName)};
}

namespace {

// A task file listed by name, its graph not read yet.
TTask ListedTask(const std::string& FileName) {
    return {ExtractTaskName(FileName), FileName, {}};
}

// Task k for k = 0..Count-1 from Make, each analysed right after it is made when Analyse says so, so that the
// first failure is the one a run meets.
template <typename Make> TTaskSet TasksInOrder(size_t Count, bool Analyse, Make make) {
    TTaskSet set;
    set.Tasks.reserve(Count);
    for (size_t k = 0; k < Count; ++k) {
        set.Tasks.push_back(make(k));
        if (Analyse)
            AnalyseTask(set.Tasks.back());
    }
    return set;
}

} // namespace

TTask MakeTask(std::string Name, TTaskGraph Graph) {
    return {std::move(Name), {}, Graph};
}

void AnalyseTask(TTask& Task) {
    try {
        CalcCriticalPath(Task.Graph);
    } catch (const RunError& error) {
        throw TaskFileError(Task.Source.empty() ? Task.Name : Task.Source, error.Message);
    }
}

TTaskSet ReadTaskSet(const std::vector<std::string>& FileNames, bool Analyse) {
    // As ReloadTaskSet(ListTaskFiles(FileNames)), without a listed copy of every task: a task is kilobytes.
    return TasksInOrder(FileNames.size(), Analyse, [&](size_t k) {
        const std::string& file = FileNames[k];
        return file.empty() ? ListedTask(file) : ReadTask(file);
    });
}

TTaskSet ListTaskFiles(const std::vector<std::string>& FileNames) {
    return TasksInOrder(FileNames.size(), false, [&](size_t k) { return ListedTask(FileNames[k]); });
}

TTask ReloadTask(const TTask& Listed) {
    return Listed.Source.empty() ? Listed : ReadTask(Listed.Source);
}

TTaskSet ReloadTaskSet(const TTaskSet& Listed, bool Analyse) {
    return TasksInOrder(Listed.Tasks.size(), Analyse, [&](size_t k) { return ReloadTask(Listed.Tasks[k]); });
}

TTaskSet FirstTasks(const TTaskSet& Set, int Count) {
    TTaskSet first;
    const auto n = static_cast<size_t>(std::clamp(Count, 0, Set.Count()));
    first.Tasks.assign(Set.Tasks.begin(), Set.Tasks.begin() + static_cast<std::ptrdiff_t>(n));
    return first;
}

} // namespace mvs
