// mvs-cli render and picture: the time diagram of a run and a task graph, drawn by the windows' own code.
#pragma once

#include "../Arguments.h"

#include <string>

// Each writes its picture to Options.Out and returns the line that names it. Throw MvsError.
std::string RenderCommand(const TCliOptions& Options);
std::string PictureCommand(const TCliOptions& Options);
