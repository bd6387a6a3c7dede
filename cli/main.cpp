// mvs-cli: the model's graph analysis, runs, sweeps and searches from the command line.
#include "Arguments.h"
#include "CritWay.h"
#include "DecisionSystem.h"
#include "Errors.h"
#include "JsonReports.h"
#include "RunView.h"
#include "Sweep.h"
#include "TaskFile.h"
#include "TextReports.h"
#ifdef MVS_CLI_PICTURES
#include "pictures/PictureCommands.h"
#endif

#include <iostream>

namespace {

constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;

std::string GraphCommand(const TCliOptions& Options) {
    const std::string& file = Options.Files.front();
    std::unique_ptr<TGraf> graf = LoadTaskFile(file);
    CalcCritWay(*graf);
    const std::string name = ExtractTaskName(file);
    return Options.Json ? JsonText(GraphJson(name, *graf)) : GraphReport(name, *graf);
}

std::string RunCommand(const TCliOptions& Options) {
    const TTaskPriorities priorities = PrioritiesOf(Options);
    const auto system = RunOf(Options, priorities);
    return Options.Json ? JsonText(RunJson(*system, priorities, Options.Files))
                        : RunReport(*system, priorities, Options.Files);
}

std::string SweepCommand(const TCliOptions& Options) {
    TSweepResult result = RunSweep(Options.Files, Options.Files.size(), Options.Strategy);
    return Options.Json ? JsonText(SweepJson(Options.Strategy, result))
                        : SweepReport(Options.Strategy, result, Options.Files);
}

std::string OptimizeCommand(const TCliOptions& Options) {
    TSearchResult result =
        RunOptimalSearch(Options.Files, Options.Files.size(), Options.RequiredTime, Options.Criterion);
    return Options.Json ? JsonText(SearchJson(result))
                        : SearchReport(Options.RequiredTime, Options.Criterion, result, Options.Files);
}

} // namespace

int main(int argc, char** argv) {
    TCliOptions options;
    try {
        options = ParseArguments(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const UsageError& error) {
        std::cerr << "mvs-cli: " << error.what() << '\n' << error.Hint() << '\n';
        return ExitUsage;
    }
    // The whole report is built first, so a failure leaves standard output empty.
    std::string report;
    try {
        switch (options.Command) {
        case TCliCommand::Help:
            report = options.Text;
            break;
        case TCliCommand::Graph:
            report = GraphCommand(options);
            break;
        case TCliCommand::Run:
            report = RunCommand(options);
            break;
        case TCliCommand::Sweep:
            report = SweepCommand(options);
            break;
        case TCliCommand::Optimize:
            report = OptimizeCommand(options);
            break;
        case TCliCommand::Render:
        case TCliCommand::Picture:
#ifdef MVS_CLI_PICTURES
            report =
                options.Command == TCliCommand::Render ? RenderCommand(options) : PictureCommand(options);
            break;
#else
            std::cerr
                << "mvs-cli: this mvs-cli was built without the windows (MVS_BUILD_UI=OFF) and draws no "
                   "pictures\n";
            return ExitUsage;
#endif
        }
    } catch (const MvsError& error) {
        std::cerr << "mvs-cli: " << error.what() << '\n';
        return ExitFailure;
    } catch (const std::exception& error) {
        std::cerr << "mvs-cli: " << error.what() << '\n';
        return ExitFailure;
    }
    std::cout << report << std::flush;
    return std::cout ? 0 : ExitFailure;
}
