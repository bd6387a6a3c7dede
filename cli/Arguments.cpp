// The command line of mvs-cli: subcommands, flags and their ranges.
#include "Arguments.h"

#include "DecisionSystem.h"
#include "Sweep.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <set>
#include <tuple>

using namespace mvs;

const char* const UsageText = R"(Usage:
  mvs-cli graph [--json] FILE
  mvs-cli run --cpus P --buses B --strategy S [--priorities p1,p2,...] [--json] FILE...
  mvs-cli sweep --strategy S [--json] FILE...
  mvs-cli optimize --time R --criterion C [--json] FILE...
  mvs-cli render --cpus P --buses B --strategy S [--priorities p1,p2,...] [--scale 1..4] [--wait]
                 --out FILE.png|svg|pdf [--json] FILE...
  mvs-cli picture [--crit] [--size WxH] --out FILE.png|svg|pdf [--json] FILE

  P processors 1..20, B buses 0..P; S strategy: 0 minimum time, 1 maximum time,
  2 most successors, 3 critical path; R required time 1..65000; C criterion: 0 shortest
  time, 1 fewest processors, 2 highest load. At most the first 8 files are used;
  --priorities gives the task slot of each of them, a permutation of 1..n.
  render draws the time diagram of that run (--wait: with the waiting ticks), picture the task
  graph (--crit: with its critical path; size 640x480 unless given), as the windows draw them.
)";

namespace {

constexpr int MaxRequiredTime = SearchMaxRequiredTime;
constexpr int MaxCriterion = CriterionMaxLoad;

// The value flags each subcommand takes; --json goes with all of them.
const std::map<std::string, std::set<std::string>> CommandFlags = {
    {"graph", {}},
    {"run", {"--cpus", "--buses", "--strategy", "--priorities"}},
    {"sweep", {"--strategy"}},
    {"optimize", {"--time", "--criterion"}},
    {"render", {"--cpus", "--buses", "--strategy", "--priorities", "--scale", "--out"}},
    {"picture", {"--size", "--out"}},
};

// Flags without a value, by subcommand.
const std::map<std::string, std::set<std::string>> CommandSwitches = {
    {"render", {"--wait"}},
    {"picture", {"--crit"}},
};

const std::map<std::string, std::vector<std::string>> RequiredFlags = {
    {"graph", {}},
    {"run", {"--cpus", "--buses", "--strategy"}},
    {"sweep", {"--strategy"}},
    {"optimize", {"--time", "--criterion"}},
    {"render", {"--cpus", "--buses", "--strategy", "--out"}},
    {"picture", {"--out"}},
};

int ParseInt(const std::string& Flag, const std::string& Text) {
    int value = 0;
    const char* end = Text.data() + Text.size();
    auto [ptr, ec] = std::from_chars(Text.data(), end, value);
    if (Text.empty() || ec != std::errc() || ptr != end)
        throw UsageError(Flag + " expects a whole number, got '" + Text + "'");
    return value;
}

int ParseInRange(const std::string& Flag, const std::string& Text, int Min, int Max) {
    int value = ParseInt(Flag, Text);
    if (value < Min || value > Max)
        throw UsageError(Flag + " must lie in " + std::to_string(Min) + ".." + std::to_string(Max) +
                         ", got " + Text);
    return value;
}

std::vector<int> ParsePriorities(const std::string& Text, size_t TaskCount) {
    std::vector<int> slots;
    size_t from = 0;
    while (true) {
        size_t comma = Text.find(',', from);
        std::string item = Text.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        slots.push_back(ParseInt("--priorities", item));
        if (comma == std::string::npos)
            break;
        from = comma + 1;
    }
    std::vector<int> sorted = slots;
    std::sort(sorted.begin(), sorted.end());
    bool permutation = sorted.size() == TaskCount;
    for (size_t k = 0; permutation && k < sorted.size(); ++k)
        permutation = sorted[k] == static_cast<int>(k) + 1;
    if (!permutation)
        throw UsageError("--priorities must be a permutation of 1.." + std::to_string(TaskCount) +
                         " for the " + std::to_string(TaskCount) + " task(s) in use, got '" + Text + "'");
    return slots;
}

std::string ParseOut(const std::string& Text) {
    const size_t dot = Text.find_last_of('.');
    const size_t slash = Text.find_last_of('/');
    std::string suffix =
        dot == std::string::npos || (slash != std::string::npos && dot < slash) ? "" : Text.substr(dot + 1);
    std::transform(suffix.begin(), suffix.end(), suffix.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (suffix != "png" && suffix != "svg" && suffix != "pdf")
        throw UsageError("--out must name a .png, .svg or .pdf file, got '" + Text + "'");
    return Text;
}

// "640x480" within the bounds of a side.
std::pair<int, int> ParseSize(const std::string& Text) {
    const size_t x = Text.find('x');
    if (x == std::string::npos)
        throw UsageError("--size expects WxH, got '" + Text + "'");
    return {ParseInRange("--size", Text.substr(0, x), MinPictureSide, MaxPictureSide),
            ParseInRange("--size", Text.substr(x + 1), MinPictureSide, MaxPictureSide)};
}

} // namespace

TCliOptions ParseArguments(const std::vector<std::string>& Args) {
    TCliOptions options;
    if (Args.empty())
        throw UsageError("no subcommand given");
    const std::string& command = Args[0];
    if (command == "help" || command == "--help" || command == "-h")
        return options;
    auto flags = CommandFlags.find(command);
    if (flags == CommandFlags.end())
        throw UsageError("unknown subcommand '" + command + "'");

    std::map<std::string, std::string> values;
    std::vector<std::string> files;
    bool onlyFiles = false;
    for (size_t k = 1; k < Args.size(); ++k) {
        std::string arg = Args[k];
        if (onlyFiles || arg.size() < 2 || arg[0] != '-') {
            files.push_back(arg);
            continue;
        }
        if (arg == "--") {
            onlyFiles = true;
            continue;
        }
        if (arg == "--json") {
            options.Json = true;
            continue;
        }
        if (auto switches = CommandSwitches.find(command);
            switches != CommandSwitches.end() && switches->second.contains(arg)) {
            if (!values.emplace(arg, "").second)
                throw UsageError(arg + " given twice");
            continue;
        }
        std::string value;
        bool inlineValue = false;
        if (size_t eq = arg.find('='); eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            inlineValue = true;
        }
        if (!flags->second.contains(arg))
            throw UsageError("unknown flag '" + arg + "' for " + command);
        if (!inlineValue) {
            if (k + 1 >= Args.size())
                throw UsageError(arg + " needs a value");
            value = Args[++k];
        }
        if (!values.emplace(arg, value).second)
            throw UsageError(arg + " given twice");
    }
    for (const std::string& flag : RequiredFlags.at(command))
        if (!values.contains(flag))
            throw UsageError(command + " needs " + flag);
    if (files.empty())
        throw UsageError(command + " needs at least one task file");

    auto take = [&](const std::string& flag, int min, int max) {
        return ParseInRange(flag, values.at(flag), min, max);
    };
    if (command == "graph" || command == "picture") {
        if (files.size() != 1)
            throw UsageError(command + " takes exactly one task file");
        options.Command = command == "graph" ? TCliCommand::Graph : TCliCommand::Picture;
        if (command == "picture") {
            options.Crit = values.contains("--crit");
            options.Width = DefaultPictureWidth;
            options.Height = DefaultPictureHeight;
            if (values.contains("--size"))
                std::tie(options.Width, options.Height) = ParseSize(values.at("--size"));
            options.Out = ParseOut(values.at("--out"));
        }
    } else if (command == "run" || command == "render") {
        options.Command = command == "run" ? TCliCommand::Run : TCliCommand::Render;
        options.Cpus = take("--cpus", 1, MaxCPUs);
        options.Buses = take("--buses", 0, options.Cpus);
        options.Strategy = take("--strategy", 0, StrategyCount - 1);
        if (command == "render") {
            options.Scale = values.contains("--scale") ? take("--scale", 1, 4) : 1;
            options.Wait = values.contains("--wait");
            options.Out = ParseOut(values.at("--out"));
        }
    } else if (command == "sweep") {
        options.Command = TCliCommand::Sweep;
        options.Strategy = take("--strategy", 0, StrategyCount - 1);
    } else {
        options.Command = TCliCommand::Optimize;
        options.RequiredTime = take("--time", 1, MaxRequiredTime);
        options.Criterion = take("--criterion", 0, MaxCriterion);
    }
    if (files.size() > static_cast<size_t>(MaxTasks))
        files.resize(MaxTasks);
    options.Files = files;
    if (values.contains("--priorities"))
        options.Priorities = ParsePriorities(values.at("--priorities"), files.size());
    return options;
}
