// mvs-cli exercise: a course pack written into its folder, with a progress line on a terminal.
#pragma once

#include "../Arguments.h"

#include <string>

// The pack the options ask for, and the line that names it; throws MvsError. Needs a GUI application (the
// sheets and pictures are drawn).
std::string ExerciseCommand(const TCliOptions& Options);
