// What a run is made with, handed from the main window to the run dialog and the time diagram as values,
// and the words the windows show for it.
#pragma once

#include "DecisionSystem.h"
#include "TaskSet.h"
#include "Texts.h"

#include <QCoreApplication>
#include <QString>

#include <cstdint>

struct TRunConfiguration {
    int CPUCount = 1;
    int BusCount = 1;
    uint8_t Strategy = 1;
    mvs::TTaskPriorities Priorities = mvs::DefaultTaskPriorities();
};

// The task list as the windows show it: every name, joined, after the separator's double blank; the labels
// elide it in the middle where it does not fit.
inline QString ShownTaskList(const mvs::TTaskSet& Tasks) {
    if (Tasks.Count() == 0)
        return QString();
    constexpr int Skip = 2;
    return QString::fromUtf8(mvs::TaskListSeparator).mid(Skip) + QString::fromStdString(Tasks.ListText());
}

// One task runs alone, more share the system.
inline QString WorkingModeText(int TaskCount) {
    return TaskCount < 2 ? QCoreApplication::translate("MainWindow", "Однозадачный")
                         : QCoreApplication::translate("MainWindow", "Многозадачный");
}
