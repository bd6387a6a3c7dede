// Reading task files off the window's thread: the window waits for a quick reading as before, and keeps
// painting with the waiting picture over it while a slow file is read.
#pragma once

#include "BackgroundRun.h"

#include <QString>
#include <QWidget>

#include <chrono>
#include <functional>

// How long the window waits for a reading before it shows the waiting picture and lets its own events go
// on; a task file is read long before, so no event of the window comes between.
inline constexpr std::chrono::milliseconds ReadingBlockTime{100};

// Runs Read on Service's threads and returns once it has ended: the failure's message in the window's
// language, or empty. A reading that takes longer than ReadingBlockTime shows the waiting picture over
// Window, whose own events then go on (it repaints) while the user's input waits, so nothing the window
// holds changes under the reading.
QString ReadAndWait(BackgroundRun& Service, QWidget* Window, const std::function<void()>& Read);
