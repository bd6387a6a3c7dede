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

// The task list as the windows show it: the names joined, cut after 98 characters, which the main window's
// label has room for.
inline QString ShownTaskList(const mvs::TTaskSet& Tasks) {
    if (Tasks.Count() == 0)
        return QString();
    constexpr int Cut = 100;
    constexpr int Skip = 2;
    const QString text = QString::fromUtf8(mvs::TaskListSeparator) + QString::fromStdString(Tasks.ListText());
    return text.left(Cut).mid(Skip);
}

// One task runs alone, more share the system.
inline QString WorkingModeText(int TaskCount) {
    return TaskCount < 2 ? QCoreApplication::translate("MainWindow", "Однозадачный")
                         : QCoreApplication::translate("MainWindow", "Многозадачный");
}
