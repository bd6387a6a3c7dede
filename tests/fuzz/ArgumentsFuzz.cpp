// libFuzzer target: mvs-cli's command line on arbitrary arguments (the input split at NUL bytes). A command
// line is refused with a UsageError or accepted with every value inside the range the tool documents.
#include "Arguments.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Splits the fuzzer's input into arguments, parses them and checks the options of every command
// line that was accepted. A UsageError is a proper refusal and ends the input quietly;
// CheckAccepted tests everything else against the ranges of its command. A broken rule goes to
// Fail, which prints the rule with the arguments and aborts, so that libFuzzer records the input
// as a crash. PictureSuffix and AmongArguments judge file names without using the parser, which
// keeps the check independent of the code under test.
[[noreturn]] void Fail(const std::string& Why, const std::vector<std::string>& Args) {
    std::string line;
    for (const std::string& arg : Args)
        line += " '" + arg + "'";
    std::fprintf(stderr, "%s:%s\n", Why.c_str(), line.c_str());
    std::abort();
}

// Works on the last dot and ignores case: out/D.PNG is a picture. In a.png/file the dot belongs to
// a folder, as a slash follows it, so the name has no suffix.
bool PictureSuffix(const std::string& File) {
    const size_t dot = File.find_last_of('.');
    if (dot == std::string::npos || File.find('/', dot) != std::string::npos)
        return false;
    std::string suffix = File.substr(dot + 1);
    // The character is taken as unsigned because tolower is undefined for negative values, and
    // arbitrary input contains such bytes.
    std::transform(suffix.begin(), suffix.end(), suffix.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return suffix == "png" || suffix == "svg" || suffix == "pdf";
}

// The files in use are the first of the arguments that name files, so they appear among them in order.
bool AmongArguments(const std::vector<std::string>& Files, const std::vector<std::string>& Args) {
    // Starts after the first argument, which is the name of the command.
    size_t at = 1;
    for (const std::string& file : Files) {
        while (at < Args.size() && Args[at] != file)
            ++at;
        if (at == Args.size())
            return false;
        // Each argument can be used once only, so a file listed twice in the options must also
        // appear twice on the command line.
        ++at;
    }
    return true;
}

// The order of the checks matters. Help and grading a folder of answers return first, then the
// commands that take no task files or any number of them. What is left must have one to eight
// files, and the second switch checks the values of each command.
void CheckAccepted(const TCliOptions& o, const std::vector<std::string>& Args) {
    // Fail does not return, so checks after a broken rule are not reached.
    auto require = [&](bool Holds, const char* What) {
        if (!Holds)
            Fail(What, Args);
    };
    // Requests for help and for the version arrive here as one command and need only a text to
    // print.
    if (o.Command == TCliCommand::Help) {
        require(!o.Text.empty(), "help or version with nothing to print");
        return;
    }
    if (o.Command == TCliCommand::Grade && !o.Answers.empty()) {
        // A pack's folder of answers: the pack names the task files and the runs.
        require(o.Files.empty() && !o.ClassFile.empty(), "grade --answers with task files or no class list");
        require(o.Answer.empty() && o.Schedule.empty() && !o.Template && !o.Json && !o.Priorities,
                "grade --answers with one answer's options");
        return;
    }
    // Each case here returns, so these commands never reach the limit on files below. The others
    // leave through the default.
    switch (o.Command) {
    case TCliCommand::Generate:
        require(o.Files.empty() && !o.Family.empty() && !o.Out.empty(),
                "generate without a family or a folder");
        require(o.Count >= 1, "generate of no file");
        return;
    case TCliCommand::Convert:
        require(o.Files.empty(), "convert with task files");
        return;
    case TCliCommand::Exercise:
        require(o.Files.empty() && !o.ClassFile.empty() && !o.Out.empty(),
                "exercise without a class or a folder");
        require(o.Jobs >= 0 && o.Jobs <= 1024, "jobs outside 0..1024");
        return;
    case TCliCommand::Check:
        // Every file is checked, not only the first eight.
        require(!o.Files.empty() && AmongArguments(o.Files, Args), "check's files are not its arguments");
        require(!o.Priorities && !o.Json, "check with a run's options");
        return;
    default:
        break;
    }
    // The general rule on files, applied before the values of any single command are looked at.
    require(!o.Files.empty() && o.Files.size() <= 8, "the files in use are not 1..8");
    require(AmongArguments(o.Files, Args), "a file in use is not one of the arguments, in order");
    switch (o.Command) {
    case TCliCommand::Graph:
    case TCliCommand::Picture:
        require(o.Files.size() == 1, "graph and picture take one file");
        // Graph shares this case for its file count but has no picture size or output file to
        // check.
        if (o.Command == TCliCommand::Picture) {
            require(o.Width >= 100 && o.Width <= 10000 && o.Height >= 100 && o.Height <= 10000,
                    "a picture side outside 100..10000");
            require(PictureSuffix(o.Out), "--out names no .png, .svg or .pdf file");
        }
        break;
    case TCliCommand::Run:
    case TCliCommand::Render:
    case TCliCommand::Report:
        require(o.Cpus >= 1 && o.Cpus <= 20, "processors outside 1..20");
        require(o.Buses >= 0 && o.Buses <= 20, "buses outside 0..20");
        require(o.Strategy >= 0 && o.Strategy <= 3, "strategy outside 0..3");
        if (o.Priorities) {
            // Sorted as a copy, so that a permutation of 1..n turns into exactly 1, 2, 3 and so
            // on. For three files 2,3,1 passes, while 1,1,3 fails at the second place, where 2 is
            // expected.
            std::vector<int> sorted = *o.Priorities;
            std::sort(sorted.begin(), sorted.end());
            // The number of priorities is compared first; when it differs from the number of
            // files, the loop does not run.
            bool permutation = sorted.size() == o.Files.size();
            for (size_t k = 0; permutation && k < sorted.size(); ++k)
                permutation = sorted[k] == static_cast<int>(k) + 1;
            require(permutation, "priorities that are no permutation of 1..n");
        }
        // Only render and report write a picture, so scale and output file are not checked for
        // run.
        if (o.Command != TCliCommand::Run) {
            require(o.Scale >= 1 && o.Scale <= 4, "scale outside 1..4");
            require(PictureSuffix(o.Out), "--out names no .png, .svg or .pdf file");
        }
        require(o.Command != TCliCommand::Report || !o.Out.ends_with(".png"), "a report into PNG");
        break;
    case TCliCommand::Grade:
        require(o.Cpus >= 1 && o.Cpus <= 20, "processors outside 1..20");
        require(o.Buses >= 0 && o.Buses <= 20, "buses outside 0..20");
        require(o.Strategy >= 0 && o.Strategy <= 3, "strategy outside 0..3");
        // Adding up the three conditions as 0 or 1 demands exactly one of them, so both none and
        // two at once are reported.
        require(int(o.Template) + int(!o.Answer.empty()) + int(!o.Schedule.empty()) == 1,
                "grade without exactly one of --answer, --schedule and --template");
        require(!(o.Template && o.Json), "a template as JSON");
        break;
    case TCliCommand::Compare:
        require(o.Cpus >= 1 && o.Cpus <= 20, "processors outside 1..20");
        require(o.Buses >= 0 && o.Buses <= 20, "buses outside 0..20");
        require(o.Curve == "fixed" || o.Curve == "equal", "a curve other than fixed or equal");
        require(!(o.Csv && o.Json), "CSV and JSON at once");
        require(o.Jobs >= 0 && o.Jobs <= 1024, "jobs outside 0..1024");
        break;
    case TCliCommand::Sweep:
        require(o.Strategy >= 0 && o.Strategy <= 3, "strategy outside 0..3");
        require(o.Jobs >= 0 && o.Jobs <= 1024, "jobs outside 0..1024");
        break;
    case TCliCommand::Optimize:
        require(o.RequiredTime >= 1 && o.RequiredTime <= 65000, "required time outside 1..65000");
        // The accepted criteria are 0, 1 and 2, one fewer than the four strategies.
        require(o.Criterion >= 0 && o.Criterion <= 2, "criterion outside 0..2");
        require(o.Jobs >= 0 && o.Jobs <= 1024, "jobs outside 0..1024");
        break;
    default:
        // Reached only by a command that neither switch names, so a newly added command is
        // reported until its rules are written here.
        Fail("an unknown command", Args);
    }
    // These four commands are the ones that may carry priorities; for the rest even a valid
    // permutation is an error.
    if (o.Command != TCliCommand::Run && o.Command != TCliCommand::Render &&
        o.Command != TCliCommand::Grade && o.Command != TCliCommand::Report)
        require(!o.Priorities, "priorities for a command without a run");
    if (o.Command != TCliCommand::Render && o.Command != TCliCommand::Picture)
        require(!o.Print, "a print style for a command without a picture");
}

} // namespace

// The return value is 0 for refused and accepted input alike; a finding is signalled by aborting
// and not by a code.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    // The length is passed along because the input has no terminator and may contain NUL bytes
    // anywhere.
    const std::string_view text(reinterpret_cast<const char*>(Data), Size);
    std::vector<std::string> args;
    // The loop also runs when from equals the size, so empty input gives one empty argument and a
    // NUL at the end adds an empty last one. For a, NUL, b it cuts at 1, takes b from 2 to 3, and
    // stops at 4.
    for (size_t from = 0; from <= text.size();) {
        // When no NUL is left the search returns npos, which is cut down to the end of the text.
        const size_t end = std::min(text.find('\0', from), text.size());
        args.emplace_back(text.substr(from, end - from));
        from = end + 1;
    }
    TCliOptions options;
    try {
        // Only UsageError is caught, so any other exception from the parser escapes and is
        // recorded as a crash.
        options = ParseArguments(args);
    } catch (const UsageError&) {
        return 0;
    }
    CheckAccepted(options, args);
    return 0;
}
