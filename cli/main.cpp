// mvs-cli: the model's graph analysis, runs, sweeps and searches from the command line.
#include "Arguments.h"
#include "CompareReports.h"
#include "Comparison.h"
#include "CriticalPath.h"
#include "DecisionSystem.h"
#include "DotFormat.h"
#include "Errors.h"
#include "FolderGrading.h"
#include "GradeReports.h"
#include "GraphCommands.h"
#include "JsonReports.h"
#include "Language.h"
#include "RunView.h"
#include "Sweep.h"
#include "TaskFile.h"
#include "TaskSet.h"
#include "TextReports.h"
#include "TraceReports.h"
#ifdef MVS_CLI_PICTURES
#include "pictures/PictureCommands.h"

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#endif

#include <cerrno>
#include <csignal>
#include <cstring>
#include <iostream>

using namespace mvs;

namespace {

constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;
constexpr int ExitRemarks = 3;

// One line on standard error for each file read with remarks, before the command reads them: a slip may be
// what makes the command fail. A file that cannot be read is left to the command's own message.
void WarnOfRemarks(const TCliOptions& Options) {
    for (const std::string& warning : RemarkWarnings(Options))
        std::cerr << "mvs-cli: " << warning << '\n';
}

// Every remark as "FILE:LINE:COLUMN: what was read", each file's in the order of its text.
int CheckCommand(const TCliOptions& Options) {
    bool remarks = false, failed = false;
    std::string report;
    for (const std::string& file : Options.Files) {
        try {
            for (const TReadingRemark& remark : CheckTaskFile(file)) {
                report += file + ':' + std::to_string(remark.Line) + ':' + std::to_string(remark.Column) +
                          ": " + Text(remark.Message, Options.Language) + '\n';
                remarks = true;
            }
        } catch (const std::exception& error) {
            std::cerr << "mvs-cli: " << ErrorText(error, Options.Language) << '\n';
            failed = true;
        }
    }
    std::cout << report << std::flush;
    if (!std::cout) {
        std::cerr << "mvs-cli: " << Text(TMessageId::StandardOutputNotWritten, Options.Language) << '\n';
        return ExitFailure;
    }
    return failed ? ExitFailure : remarks ? ExitRemarks : 0;
}

// The answer graded, the table to fill in, or the schedule carried out; Mistakes tells whether a cell is
// wrong or missing, or the schedule cannot be carried out.
std::string GradeCommand(const TCliOptions& Options, bool& Mistakes) {
    WarnOfRemarks(Options);
    if (!Options.Schedule.empty()) {
        const TCliRun run = RunOf(Options);
        const TScheduleGrading grading = GradeScheduleFile(Options.Schedule, ReadTaskSet(Options.Files),
                                                           PrioritiesOf(Options), run.Tables);
        Mistakes = !grading.Feasible();
        return Options.Json ? JsonText(ScheduleJson(run.Tables, grading, Options.Language))
                            : ScheduleReport(run.Tables, grading, Options.Language);
    }
    const TCliRun run = RunOf(Options, !Options.Template);
    if (Options.Template)
        return CsvText(AnswerTemplate(run.Tables));
    const TGrading grading = GradeAnswerFile(Options.Answer, run.Tables);
    Mistakes = !grading.AllRight();
    return Options.Json ? JsonText(GradeJson(*run.System, run.Tables, grading, Options.Language))
                        : GradeReport(*run.System, run.Tables, grading, Options.Language);
}

std::string GraphCommand(const TCliOptions& Options) {
    WarnOfRemarks(Options);
    TTask task = ReadTask(Options.Files.front());
    AnalyseTask(task);
    return Options.Json ? JsonText(GraphJson(task.Name, task.Graph))
                        : GraphReport(task.Name, task.Graph, Options.Language);
}

std::string RunCommand(const TCliOptions& Options) {
    WarnOfRemarks(Options);
    const TCliRun run = RunOf(Options);
    return Options.Json ? JsonText(RunJson(*run.System, run.Tables))
                        : RunReport(run.Tables, Options.Language);
}

// The true keeps the decision log, which both trace reports dereference. The JSON form leaves out
// the run's header and tables.
std::string TraceCommand(const TCliOptions& Options) {
    const TCliRun run = RunOf(Options, true);
    return Options.Json ? TraceJsonLines(*run.System, Options.From, Options.To, Options.Language)
                        : TraceReport(*run.System, run.Tables, Options.From, Options.To, Options.Language);
}

// The task set is kept in a variable because the text report needs its list as well as the sweep.
std::string SweepCommand(const TCliOptions& Options) {
    const TTaskSet tasks = ReadTaskSet(Options.Files);
    const TSweepResult result = RunSweep(tasks, Options.Strategy, {}, nullptr, {Options.Jobs, {}});
    return Options.Json ? JsonText(SweepJson(Options.Strategy, result))
                        : SweepReport(Options.Strategy, result, tasks.ListText(), Options.Language);
}

// The JSON form holds the result alone; the required time, the criterion and the task list are
// repeated only in the text.
std::string OptimizeCommand(const TCliOptions& Options) {
    const TTaskSet tasks = ReadTaskSet(Options.Files);
    const TSearchResult result =
        RunOptimalSearch(tasks, Options.RequiredTime, Options.Criterion, {}, {Options.Jobs, {}});
    return Options.Json ? JsonText(SearchJson(result))
                        : SearchReport(Options.RequiredTime, Options.Criterion, result, tasks.ListText(),
                                       Options.Language);
}

std::string CompareCommand(const TCliOptions& Options) {
    const TTaskSet tasks = ReadTaskSet(Options.Files);
    const TComparisonResult result = RunComparison(tasks, Options.Cpus, Options.Buses,
                                                   *BusCurveFromName(Options.Curve), {}, {Options.Jobs, {}});
    if (Options.Json)
        return JsonText(CompareJson(result, Options.Language));
    if (!Options.Csv)
        return CompareReport(result, tasks.ListText(), Options.Language);
    // The column names stay; a gap's reason is in the language.
    return CsvText(CompareCsvRows(result, tasks.ListText(), Options.Language));
}

#ifdef MVS_CLI_PICTURES
// The picture module lies beside the tool in the build folder, and in the library folder once installed.
std::string PictureCommand(const TCliOptions& Options) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    std::string tried;
    void* module = nullptr;
    for (const std::filesystem::path& folder :
         {self.parent_path(), self.parent_path() / MVS_PICTURES_INSTALLED}) {
        const std::string path = (folder / MVS_PICTURES_MODULE).lexically_normal().string();
        module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module)
            break;
        tried += (tried.empty() ? "" : "; ") + std::string(::dlerror());
    }
    if (!module)
        throw MvsError(TMessage(TMessageId::PictureModuleNotLoaded, {tried}));
    const auto command = reinterpret_cast<TPictureCommand>(::dlsym(module, PictureCommandSymbol));
    if (!command)
        throw MvsError(TMessage(TMessageId::PictureModuleDamaged, {std::string(::dlerror())}));
    std::string report, failure;
    // The module words its report and its failure in the tool's language.
    if (command(&Options, &report, &failure) != 0)
        throw MvsError(TMessage(TMessageId::Verbatim, {failure}));
    return report;
}
#endif

} // namespace

int main(int argc, char** argv) {
    // Past a file size limit a write then fails with its reason, as on a full disk, instead of killing the
    // tool.
    std::signal(SIGXFSZ, SIG_IGN);
    TCliOptions options;
    try {
        options = ParseArguments(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const UsageError& error) {
        std::cerr << "mvs-cli: " << error.what() << '\n' << error.Hint() << '\n';
        return ExitUsage;
    }
    if (options.Command == TCliCommand::Check)
        return CheckCommand(options);
    // The whole report is built first, so a failure leaves standard output empty.
    std::string report;
    bool mistakes = false;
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
        case TCliCommand::Trace:
            report = TraceCommand(options);
            break;
        case TCliCommand::Sweep:
            report = SweepCommand(options);
            break;
        case TCliCommand::Optimize:
            report = OptimizeCommand(options);
            break;
        case TCliCommand::Compare:
            report = CompareCommand(options);
            break;
        case TCliCommand::Generate:
            report = GenerateCommand(options.Family, options.Generate, options.Seed, options.Count,
                                     options.Out, options.Language);
            break;
        case TCliCommand::Convert:
            report = ConvertCommand(options.In, options.Out, options.Language);
            break;
        case TCliCommand::Grade:
            report = options.Answers.empty()
                         ? GradeCommand(options, mistakes)
                         : GradeFolderCommand(options.ClassFile, options.Answers, options.Language, mistakes);
            break;
        case TCliCommand::Check:
            break; // answered above: its exit status tells whether there are remarks
        case TCliCommand::Render:
        case TCliCommand::Picture:
        case TCliCommand::Exercise:
        case TCliCommand::Report:
#ifdef MVS_CLI_PICTURES
            report = PictureCommand(options);
            break;
#else
            std::cerr
                << "mvs-cli: this mvs-cli was built without the windows (MVS_BUILD_UI=OFF) and draws no "
                   "pictures\n";
            return ExitUsage;
#endif
        }
    } catch (const std::exception& error) {
        std::cerr << "mvs-cli: " << ErrorText(error, options.Language) << '\n';
        return ExitFailure;
    }
    errno = 0;
    std::cout << report << std::flush;
    if (!std::cout) {
        const int cause = errno;
        std::cerr << "mvs-cli: " << Text(TMessageId::StandardOutputNotWritten, options.Language)
                  << (cause ? ": " : "") << (cause ? std::strerror(cause) : "") << '\n';
        return ExitFailure;
    }
    return mistakes ? ExitRemarks : 0;
}
