// What the reports read from a finished run: time lines as runs of equal ticks, tasks by slot.
#include "RunView.h"

#include "TaskFile.h"

#include <algorithm>

std::vector<TTimeRun> TimeRuns(const TDevice& Device, int TotalTime) {
    std::vector<TTimeRun> runs;
    const int last = std::min<int>(TotalTime, static_cast<int>(Device.TimeLine.size()) - 1);
    for (int tick = 1; tick <= last; ++tick) {
        const TTimeSlot& slot = Device.TimeLine[tick];
        if (!runs.empty() && runs.back().Slot == slot)
            runs.back().To = tick;
        else
            runs.push_back({tick, tick, slot});
    }
    return runs;
}

std::vector<TSlotTask> TasksBySlot(const TDecisionSystem& System, const TTaskPriorities& Priorities,
                                   const std::vector<std::string>& Files) {
    std::vector<TSlotTask> tasks;
    for (int slot = 1; slot <= System.TaskCount; ++slot)
        for (int position = 1; position <= System.TaskCount; ++position)
            if (Priorities[position] == slot)
                tasks.push_back({slot, position, ExtractTaskName(Files[position - 1])});
    return tasks;
}

std::string TaskListText(const std::vector<std::string>& Files) {
    std::string text;
    for (const std::string& file : Files) {
        if (!text.empty())
            text += " ,  ";
        text += ExtractTaskName(file);
    }
    return text;
}

TTaskPriorities PrioritiesOf(const TCliOptions& Options) {
    TTaskPriorities priorities = DefaultTaskPriorities();
    if (Options.Priorities)
        for (size_t p = 0; p < Options.Priorities->size(); ++p)
            priorities[p + 1] = (*Options.Priorities)[p];
    return priorities;
}

std::unique_ptr<TDecisionSystem> RunOf(const TCliOptions& Options, const TTaskPriorities& Priorities) {
    auto system = std::make_unique<TDecisionSystem>(Options.Cpus, Options.Buses, Options.Files.size(),
                                                    Options.Strategy, Options.Files, Priorities);
    system->PreliminaryPass();
    system->MainPass();
    return system;
}
