// The command line of mvs-cli: subcommands, flags and their ranges.
#pragma once

#include "DecisionSystem.h"
#include "GraphCommands.h"
#include "Language.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

enum class TCliCommand {
    Help,
    Graph,
    Run,
    Trace,
    Sweep,
    Optimize,
    Compare,
    Check,
    Grade,
    Generate,
    Convert,
    Render,
    Picture,
    Exercise,
    Report
};

struct TCliOptions {
    TCliCommand Command = TCliCommand::Help;
    // Help: what --help or --version prints.
    std::string Text;
    // --lang: the language of the reports and error lines (JSON keys and numbers stay as they are).
    mvs::TLanguage Language = mvs::TLanguage::Russian;
    bool Json = false;
    int Cpus = 0;
    int Buses = 0;
    int Strategy = 0;
    // Task slot of list positions 1..n, in list order; the identity when not given.
    std::optional<std::vector<int>> Priorities;
    // Trace: the ticks From..To of the log, and the preliminary pass's events before the main pass's.
    int From = 0;
    int To = mvs::NoEvent;
    bool Preliminary = false;
    int RequiredTime = 0;
    int Criterion = 0;
    // Sweep, optimize and compare: threads (0 for every core).
    int Jobs = 0;
    // Compare: the curves' buses ("fixed" or "equal") and CSV instead of the report.
    std::string Curve = "fixed";
    bool Csv = false;
    // Grade: the answer to grade, or the table to fill in instead, or a schedule to carry out.
    std::string Answer;
    bool Template = false;
    std::string Schedule;
    // Generate: the family, its options, the seed and how many files (into Out, a folder); convert: In to
    // Out.
    std::string Family;
    TGenerateOptions Generate;
    uint64_t Seed = 1;
    int Count = 1;
    std::string In;
    // Pictures: the time diagram's scale and waiting ticks, the graph's critical path and size, the file.
    int Scale = 1;
    bool Wait = false;
    bool Crit = false;
    int Width = 0;
    int Height = 0;
    // --style print: pictures and reports for paper rather than the screen's look.
    bool Print = false;
    std::string Out;
    // Exercise: the class list, the ranges variants are drawn from (its threads are Jobs), and whether an
    // existing folder's pack files are rewritten (the family, the seed, --times, --volumes and Out as
    // generate's); grade: with ClassFile, the pack's folder of submitted answers graded into its grades
    // table.
    std::string ClassFile;
    std::string Answers;
    mvs::TValueRange NodeRange{8, 12};
    mvs::TValueRange CpuRange{2, 4};
    mvs::TValueRange BusRange{1, 2};
    bool Force = false;
    // Exercise: above 0, the quiz's questions of processor 1's load within this tolerance in per cent.
    double QuizLoad = 0;
    // The files in use: at most the first MaxTasks of those given (exactly one for graph, every one for
    // check).
    std::vector<std::string> Files;
};

// A command line that asks for something the tool does not offer; exit status 2. What() is one line
// naming the problem; Hint() the line that points to the help.
class UsageError : public std::runtime_error {
  public:
    explicit UsageError(const std::string& Problem, const std::string& Subcommand = "");
    const std::string& Hint() const { return HintLine; }

  private:
    std::string HintLine;
};

// The graph picture's size when --size is not given, and the bounds of each side.
constexpr int DefaultPictureWidth = 640;
constexpr int DefaultPictureHeight = 480;
constexpr int MinPictureSide = 100;
constexpr int MaxPictureSide = 10000;

// Throws UsageError.
TCliOptions ParseArguments(const std::vector<std::string>& Args);
