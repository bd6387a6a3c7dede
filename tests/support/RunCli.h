// Runs the built mvs-cli as a user would and keeps what it printed and how it ended.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

struct TCliResult {
    int Exit = -1;
    std::string Out;
    std::string Err;
};

// Standard input is empty; WithoutDisplay leaves DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM unset, as on
// a terminal with no display.
TCliResult RunCli(const std::vector<std::string>& Args, bool WithoutDisplay = false);

// Runs mvs-cli with --json, expects exit 0 and one JSON object on standard output.
nlohmann::json RunCliJson(std::vector<std::string> Args);

// A fixture of tests/cli/data, or an example of Grafs/.
std::string Fixture(const std::string& Name);
std::string Example(const std::string& Name);
