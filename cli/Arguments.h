// The command line of mvs-cli: subcommands, flags and their ranges.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

enum class TCliCommand { Help, Graph, Run, Sweep, Optimize };

struct TCliOptions {
    TCliCommand Command = TCliCommand::Help;
    bool Json = false;
    int Cpus = 0;
    int Buses = 0;
    int Strategy = 0;
    // Task slot of list positions 1..n, in list order; the identity when not given.
    std::optional<std::vector<int>> Priorities;
    int RequiredTime = 0;
    int Criterion = 0;
    // The files in use: at most the first MaxTasks of those given (exactly one for graph).
    std::vector<std::string> Files;
};

// A command line that asks for something the tool does not offer; exit status 2.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

extern const char* const UsageText;

// Throws UsageError.
TCliOptions ParseArguments(const std::vector<std::string>& Args);
