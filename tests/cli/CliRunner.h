// Runs the built mvs-cli and keeps what it printed and how it ended.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

struct TCliResult {
    int Exit = -1;
    std::string Out;
    std::string Err;
};

TCliResult RunCli(const std::vector<std::string>& Args);

// Runs mvs-cli with --json, expects exit 0 and one JSON object on standard output.
nlohmann::json RunCliJson(std::vector<std::string> Args);

// A fixture beside the tests, or an example of Grafs/.
std::string Fixture(const std::string& Name);
std::string Example(const std::string& Name);
