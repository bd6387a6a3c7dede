// mvs-cli render, picture and exercise, in a module the tool loads only for them.
#pragma once

#include "../Arguments.h"

#include <string>

// The module's one entry point: draws what Options ask for into Options.Out. Returns 0 with the line that
// names the picture in Report, or 1 with the reason in Error.
extern "C" int MvsPictureCommand(const TCliOptions* Options, std::string* Report, std::string* Error);
using TPictureCommand = int (*)(const TCliOptions*, std::string*, std::string*);
inline constexpr const char* PictureCommandSymbol = "MvsPictureCommand";
