// The names of a task set as the windows' captions show them.
#pragma once

#include "TaskSet.h"
#include "Texts.h"

#include <QString>

// The task names joined, cut after 98 characters as the main window's task list has room for.
inline QString TaskSetCaption(const mvs::TTaskSet& Tasks) {
    constexpr int Cut = 100;
    constexpr int Skip = 2;
    const QString text = QString::fromUtf8(mvs::TaskListSeparator) + QString::fromStdString(Tasks.ListText());
    return text.left(Cut).mid(Skip);
}
