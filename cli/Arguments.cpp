// The command line of mvs-cli: subcommands, flags and their ranges, read with CLI11.
#include "Arguments.h"

#include "GraphCommands.h"

#include "DecisionSystem.h"
#include "Sweep.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <functional>
#include <limits>

using namespace mvs;

#ifndef MVS_VERSION
#error "MVS_VERSION names the project version"
#endif

// Turns the argument strings into a TCliOptions or throws UsageError with a one-line problem and a
// help hint. ParseArguments takes --lang out first, then TCommandLine declares the subcommands,
// bound to the fields of one shared options object, and Parse hands the rest to CLI11. Validators
// check each value as text, and several rewrite it plainly before CLI11 converts it. Finish runs
// only after a successful parse and makes the checks that need several options at once. CLI11's
// own errors are reworded by Problem.
UsageError::UsageError(const std::string& Problem, const std::string& Subcommand)
    : std::runtime_error(Problem), HintLine("Run 'mvs-cli " + (Subcommand.empty() ? "" : Subcommand + " ") +
                                            "--help' for more information.") {}

namespace {

// Kept as an int so that the same bound serves both the range shown in the help and the check of
// the value.
constexpr int MaxRequiredTime = SearchMaxRequiredTime;
constexpr int MaxCriterion = CriterionMaxLoad;
// Far more threads than a sweep has configurations to share out.
constexpr int MaxJobs = 1024;
// Files one generate may write.
constexpr int MaxGenerated = 10000;

// Used for the help's type names as well as for the refusals, so both show a bound in the same
// form: Range(1, 4) gives "1..4".
std::string Range(int Min, int Max) {
    return std::to_string(Min) + ".." + std::to_string(Max);
}

// A decimal whole number as std::from_chars reads it: no '+', no blanks, no base prefix.
std::optional<int> WholeNumber(const std::string& Text) {
    // The number is read in base 10, so "010" gives 10, while "0x10" stops at the x and is refused
    // below. A leading minus is accepted here and left to the caller's range check.
    int value = 0;
    const char* end = Text.data() + Text.size();
    auto [ptr, ec] = std::from_chars(Text.data(), end, value);
    // Reading must succeed and end exactly at the end of the text: "12x" leaves ptr at the x. A
    // number too large for int sets ec, so it is reported as no whole number rather than as out of
    // range.
    if (Text.empty() || ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

// Checks a whole number in Min..Max() and writes it back plainly: CLI11's own conversion would read
// "010" and "0x10" as 8 and 16, and "true" as 1.
CLI::Validator WholeNumberIn(int Min, const std::function<int()>& Max) {
    // Max is a function called at each check, not a value fixed when the option is declared. The
    // overload below wraps a constant in such a function. The validator must be attached with
    // transform, because CLI11's check does not keep a changed text.
    return CLI::Validator(
        [Min, Max](std::string& Text) -> std::string {
            const std::optional<int> value = WholeNumber(Text);
            if (!value)
                return "expects a whole number, got '" + Text + "'";
            // The message quotes the text as typed, so this test has to come before the text is
            // rewritten.
            if (*value < Min || *value > Max())
                return "must lie in " + Range(Min, Max()) + ", got " + Text;
            // CLI11 converts the text after this validator has run. Handing it "10" in place of
            // "010" keeps its own base rules from changing the value.
            Text = std::to_string(*value);
            // An empty string tells CLI11 that the value is accepted; any other string becomes the
            // error message.
            return "";
        },
        "");
}

CLI::Validator WholeNumberIn(int Min, int Max) {
    return WholeNumberIn(Min, [Max] { return Max; });
}

// A seed as a decimal whole number 0..2^64-1: CLI11's own conversion would take -1 as 2^64-1 and clamp
// larger numbers to it.
CLI::Validator SeedNumber() {
    // Reads straight into an unsigned 64-bit number, for which std::from_chars knows no minus
    // sign, so "-1" is refused as no whole number instead of wrapping round.
    return CLI::Validator(
        [](std::string& Text) -> std::string {
            uint64_t value = 0;
            const char* end = Text.data() + Text.size();
            const auto [ptr, ec] = std::from_chars(Text.data(), end, value);
            // Out of range is let through here to get its own message below. On overflow ptr still
            // moves past all the digits, so a long number with a letter behind it is refused as no
            // whole number, not as too large.
            if (Text.empty() || (ec != std::errc() && ec != std::errc::result_out_of_range) || ptr != end)
                return "expects a whole number, got '" + Text + "'";
            // The first value refused here is 18446744073709551616, one more than the largest
            // 64-bit number.
            if (ec == std::errc::result_out_of_range)
                return "must lie in 0.." + std::to_string(std::numeric_limits<uint64_t>::max()) + ", got " +
                       Text;
            // Written back without leading zeros, so CLI11's conversion sees a plain decimal
            // number.
            Text = std::to_string(value);
            return "";
        },
        "");
}

// The task slot of each of TaskCount files, a permutation of 1..TaskCount; an empty Problem when it is.
std::vector<int> Slots(const std::string& Text, size_t TaskCount, std::string& Problem) {
    // The result keeps the order of the files: "2,3,1" puts the first file in slot 2, the second
    // in slot 3 and the third in slot 1.
    std::vector<int> slots;
    size_t from = 0;
    while (true) {
        // Each round cuts out the item up to the next comma, or up to the end when no comma is
        // left. An empty item, as in "1,,2", is not a whole number and ends the reading with a
        // problem.
        const size_t comma = Text.find(',', from);
        const std::string item =
            Text.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        const std::optional<int> slot = WholeNumber(item);
        if (!slot) {
            Problem = "expects whole numbers, got '" + item + "'";
            return {};
        }
        slots.push_back(*slot);
        // The end is tested only after the item has been stored, so a text without commas still
        // gives one slot. With a trailing comma, from equals the text's length, the next item is
        // empty and the list is refused.
        if (comma == std::string::npos)
            break;
        from = comma + 1;
    }
    // A copy is sorted, because the order of slots is the answer itself.
    std::vector<int> sorted = slots;
    std::sort(sorted.begin(), sorted.end());
    // The count is compared first, then each sorted value with its place. "1,1,3" for three files
    // has the right count but fails at the second place, where 2 is expected. The same comparison
    // catches zeros, negatives and slots above the count.
    bool permutation = sorted.size() == TaskCount;
    for (size_t k = 0; permutation && k < sorted.size(); ++k)
        permutation = sorted[k] == static_cast<int>(k) + 1;
    Problem = permutation ? ""
                          : "must be a permutation of 1.." + std::to_string(TaskCount) + " for the " +
                                std::to_string(TaskCount) + " task(s) in use, got '" + Text + "'";
    // The slots are returned even when they form no permutation, so Problem is the only sign of
    // failure.
    return slots;
}

// "640x480", each side within the bounds; an empty Problem when it is.
std::pair<int, int> Size(const std::string& Text, std::string& Problem) {
    // Only a small x separates the sides, and the first one counts. In "640x480x2" the second side
    // is "480x2", which is no whole number.
    const size_t x = Text.find('x');
    // The problem is set before anything is read, so the early returns below need no message of
    // their own. It is replaced only when both sides are whole numbers.
    Problem = "expects WxH, got '" + Text + "'";
    if (x == std::string::npos)
        return {};
    // The value -1 stands for an unreadable side, so one test below refuses unreadable and
    // negative sides alike. "x480" has an empty width and ends there too.
    const int width = WholeNumber(Text.substr(0, x)).value_or(-1);
    const int height = WholeNumber(Text.substr(x + 1)).value_or(-1);
    if (width < 0 || height < 0)
        return {};
    // The smaller side is held against the lower bound and the larger against the upper one, which
    // covers both sides with two comparisons. The pair is returned even when this fails, so
    // callers go by Problem.
    Problem = std::min(width, height) < MinPictureSide || std::max(width, height) > MaxPictureSide
                  ? "each side must lie in " + Range(MinPictureSide, MaxPictureSide) + ", got " + Text
                  : "";
    return {width, height};
}

// Judges the name by its text alone and opens nothing. An empty result accepts it, as CLI11's
// validators expect.
std::string OutProblem(const std::string& Text) {
    const size_t dot = Text.find_last_of('.');
    const size_t slash = Text.find_last_of('/');
    // A dot counts only within the last part of the path: in "out.png/chart" the dot stands before
    // the slash, so the suffix is empty and the name is refused.
    std::string suffix =
        dot == std::string::npos || (slash != std::string::npos && dot < slash) ? "" : Text.substr(dot + 1);
    // The suffix is compared in small letters, so "A.PNG" passes. The parameter is an unsigned
    // char because std::tolower is undefined for negative values other than EOF, which bytes
    // outside ASCII can be in a signed char.
    std::transform(suffix.begin(), suffix.end(), suffix.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (suffix != "png" && suffix != "svg" && suffix != "pdf")
        return "must name a .png, .svg or .pdf file, got '" + Text + "'";
    return "";
}

#ifdef MVS_CLI_PICTURES
// A report is written as PDF, or as SVG for its golden files; never as PNG.
std::string ReportOutProblem(const std::string& Text) {
    // Builds on OutProblem and takes PNG away from what it accepts. The last four characters are
    // enough to tell, because an accepted name ends in a dot and three letters.
    const std::string problem = OutProblem(Text);
    std::string suffix = Text.size() >= 4 ? Text.substr(Text.size() - 4) : "";
    std::transform(suffix.begin(), suffix.end(), suffix.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    // OutProblem's own message is not passed on, since it would offer .png as well.
    if (!problem.empty() || suffix == ".png")
        return "must name a .pdf or .svg file, got '" + Text + "'";
    return "";
}
#endif

// --lang, a global option that may stand before or after the subcommand, taken out of Args before the
// subcommand's own options are read. Russian unless given.
TLanguage TakeLanguage(std::vector<std::string>& Args) {
    // Stays empty until --lang is found, which tells a second --lang from the first.
    std::optional<TLanguage> language;
    // The search ends at "--", behind which arguments are plain names. There is no increment in
    // the loop's head: after an erase the next argument has moved to index k, and stepping on
    // would skip it.
    for (size_t k = 0; k < Args.size() && Args[k] != "--";) {
        std::string value;
        if (Args[k] == "--lang") {
            // A following "--" is not taken as the value, since that would remove the mark that
            // ends the options. Other text is taken even with a leading dash, so "--lang --json"
            // goes to ParseLanguage as the value "--json".
            if (k + 1 == Args.size() || Args[k + 1] == "--")
                throw UsageError("--lang needs a value");
            value = Args[k + 1];
            // The flag and its value go together. A value left behind would be read as a
            // subcommand or a file name.
            Args.erase(Args.begin() + static_cast<std::ptrdiff_t>(k),
                       Args.begin() + static_cast<std::ptrdiff_t>(k + 2));
        } else if (Args[k].starts_with("--lang=")) {
            value = Args[k].substr(std::string_view("--lang=").size());
            Args.erase(Args.begin() + static_cast<std::ptrdiff_t>(k));
        } else {
            ++k;
            continue;
        }
        // Checked for both spellings, so "--lang en --lang=en" is refused even though the two
        // agree.
        if (language)
            throw UsageError("--lang given twice");
        TLanguage parsed{};
        if (!ParseLanguage(value, parsed))
            throw UsageError("--lang expects en or ru, got '" + value + "'");
        language = parsed;
    }
    return language.value_or(TLanguage::Russian);
}

// The command line as CLI11 reads it into Options; --size and --priorities stay text until the parse is over.
class TCommandLine {
  public:
    // Binds the options to fields of Options and to this object's own text members by reference.
    // CLI11 writes to them during the parse, so Options must outlive this object. Several
    // subcommands share a field such as Json or Files; this works because exactly one subcommand
    // is parsed.
    explicit TCommandLine(TCliOptions& Options) : Options(Options) {
        App.name("mvs-cli");
        App.description("The model of a multiprocessor system: graph analysis, runs, sweeps and searches of "
                        "task files, as text or JSON.");
        App.require_subcommand(1);
        // CLI11 reports the flag by throwing CallForVersion, which Parse catches and turns into
        // the text to print.
        App.set_version_flag("--version", "mvs-cli " MVS_VERSION, "Print the version and exit");
        // Read before the parse (TakeLanguage); declared here for the help.
        App.add_option("--lang", LanguageText, "The language of reports and errors: ru (the default) or en")
            ->type_name("en|ru");
        App.footer("Exit status: 0 success, 1 a file that cannot be read or is rejected or a run that fails, "
                   "2 a usage error, 3 remarks from check or mistakes found by grade.");

        CLI::App* graph =
            Subcommand(TCliCommand::Graph, "graph",
                       "Levels, arcs, the critical path, its length and the time on one processor");
        OneFile(graph);

        CLI::App* run =
            Subcommand(TCliCommand::Run, "run", "One run: total time, device loads and node table");
        // Files must come before RunOptions, which looks up the subcommand's file option and
        // throws when it is not there. The same order is needed for trace, grade, render and
        // report.
        Files(run);
        RunOptions(run);

        CLI::App* trace = Subcommand(TCliCommand::Trace, "trace",
                                     "The decisions of one run, tick by tick, with the options of run");
        Files(trace);
        RunOptions(trace);
        // Each end is checked against its own range here. Whether --to lies before --from can be
        // told only in Finish, once both are known.
        trace->add_option("--from", Options.From, "The first tick shown (0)")
            ->type_name(Range(0, NoEvent))
            ->transform(WholeNumberIn(0, NoEvent));
        trace->add_option("--to", Options.To, "The last tick shown (the end of the run)")
            ->type_name(Range(0, NoEvent))
            ->transform(WholeNumberIn(0, NoEvent));
        Switch(trace, "--preliminary", Options.Preliminary,
               "The preliminary pass's events too, before those of the main pass");
        // The flag comes from Subcommand, which gives it to each subcommand; only its description
        // is replaced here.
        trace->get_option("--json")->description("One JSON object per event, each on a line of its own");

        CLI::App* sweep = Subcommand(TCliCommand::Sweep, "sweep",
                                     "Solution times on " + Range(1, SweepMaxCPUs) + " processors by " +
                                         Range(1, SweepMaxBuses) + " buses and the fastest configuration");
        Files(sweep);
        StrategyOption(sweep);
        JobsOption(sweep);

        CLI::App* optimize = Subcommand(TCliCommand::Optimize, "optimize",
                                        "The best configuration within the required time under a criterion");
        Files(optimize);
        optimize->add_option("--time", Options.RequiredTime, "Required time in ticks")
            ->required()
            ->type_name(Range(1, MaxRequiredTime))
            ->transform(WholeNumberIn(1, MaxRequiredTime));
        optimize
            ->add_option("--criterion", Options.Criterion,
                         "0 shortest time, 1 fewest processors, 2 highest processor load")
            ->required()
            ->type_name(Range(0, MaxCriterion))
            ->transform(WholeNumberIn(0, MaxCriterion));
        JobsOption(optimize);

        CLI::App* compare = Subcommand(TCliCommand::Compare, "compare",
                                       "The four strategies side by side on P processors and B buses, and "
                                       "their time, speedup and efficiency over " +
                                           Range(1, MaxCPUs) + " processors");
        Files(compare);
        CpusAndBuses(compare);
        compare
            ->add_option("--curve", Options.Curve,
                         "The curves' buses: fixed (B, fewer where P < B, the default) or equal (one per "
                         "processor)")
            ->type_name("fixed|equal")
            ->check(CLI::IsMember({"fixed", "equal"}));
        // CLI11 applies an exclusion in both directions, so --csv and --json refuse each other in
        // either order.
        compare->add_flag("--csv", Options.Csv, "One CSV table instead of the report")
            ->excludes(compare->get_option("--json"));
        JobsOption(compare);

        CLI::App* check =
            Subcommand(TCliCommand::Check, "check",
                       "Lists every place where the lenient reading of a task file changed what a "
                       "line seems to say: line, column, what was read and what was probably "
                       "meant");
        // Subcommand adds --json everywhere, so a subcommand without JSON output has to take it
        // away again.
        check->remove_option(check->get_option("--json"));
        // Declared here rather than through Files because check keeps the whole list: Finish does
        // not cut it to MaxTasks. The entry in FileOptions is still needed, as Problem uses it to
        // word errors about files.
        FileOptions["check"] = check->add_option("FILE", Options.Files, "Task files, every one checked")
                                   ->required()
                                   ->type_name("");
        check->footer(
            "Exit status: 0 when every file reads as written, 3 when there are remarks, 1 when a file "
            "cannot be read or is rejected.");

        CLI::App* grade =
            Subcommand(TCliCommand::Grade, "grade",
                       "Grades a hand-made node table against the run with the options of run "
                       "(task files and --cpus, --buses, --strategy needed), gives the table to fill in, "
                       "or carries out a hand-made schedule; with --class and --answers, every answer of a "
                       "course pack");
        Files(grade);
        RunOptions(grade);
        // --answer, --schedule and --template are three ways to use grade, and the exclusions
        // below allow at most one of them. That one is given at all, unless --answers is, is
        // checked in Finish.
        CLI::Option* answer =
            grade
                ->add_option("--answer", Options.Answer,
                             "The answer: a CSV with the header task,node,processor,start,end (or the node "
                             "table's captions), commas or semicolons, rows in any order")
                ->type_name("ANSWER.csv");
        CLI::Option* schedule =
            grade
                ->add_option(
                    "--schedule", Options.Schedule,
                    "A schedule: a CSV with the header processor,task,node, each processor's rows in "
                    "the order it takes them; it is carried out under the machine's rules (a "
                    "processor waits for its next node to be ready) and set beside the four "
                    "strategies")
                ->type_name("ORDER.csv")
                ->excludes(answer);
        // The Throw policy makes a repeated flag an error. The template is itself a CSV, so --json
        // is excluded as well.
        grade->add_flag("--template", Options.Template, "The table to fill in, as CSV, instead of grading")
            ->multi_option_policy(CLI::MultiOptionPolicy::Throw)
            ->excludes(answer)
            ->excludes(schedule)
            ->excludes(grade->get_option("--json"));
        grade->get_option("--json")->description(
            "One JSON object instead of the report, for a grading script");
        // Must follow the declarations above, because it fetches --template, --schedule, --json
        // and the run's options by name, and CLI11 throws when a name is not declared yet.
        FolderGrading(grade, answer);
        grade->footer(
            "Exit status: 0 when every cell is right or the schedule can be carried out, 3 when the answer "
            "has mistakes or the schedule cannot be carried out (with --answers: when any student has "
            "mistakes or no answer), 1 when a file cannot be read or is refused (the answer or schedule with "
            "its line) or the run fails, 2 a usage error.");

        CLI::App* generate = Subcommand(TCliCommand::Generate, "generate",
                                        "Writes K distinct task files of a graph family made from a seed");
        generate->remove_option(generate->get_option("--json"));
        // The name stays text here. Finish turns it into the family once the parse is over,
        // relying on this list to have refused unknown names.
        generate
            ->add_option("--family", Options.Family,
                         "chain, fork-join, in-tree, out-tree, diamond, gaussian, fft or random")
            ->required()
            ->check(CLI::IsMember(
                {"chain", "fork-join", "in-tree", "out-tree", "diamond", "gaussian", "fft", "random"}));
        generate
            ->add_option("--seed", Options.Seed,
                         "The seed: the same seed gives the same files everywhere (1); file 1 is the graph "
                         "of this seed, "
                         "file k one of a seed mixed from it and k, so nearby seeds share no files (files "
                         "after the first differ from those of earlier versions)")
            ->type_name("0.." + std::to_string(std::numeric_limits<uint64_t>::max()))
            ->transform(SeedNumber());
        generate->add_option("--count", Options.Count, "How many distinct files (1)")
            ->type_name(Range(1, MaxGenerated))
            ->transform(WholeNumberIn(1, MaxGenerated));
        generate->add_option("--out", Options.Out, "The folder the files go to")
            ->required()
            ->type_name("DIR");
        GeneratorOptions(generate);
        generate->footer("Each option lies in its range; a family's graph has at most " +
                         std::to_string(MaxNodes) +
                         " nodes in all (entry and exit included), or it is refused with exit status 1.");

#ifdef MVS_CLI_PICTURES
        Exercise();
#endif

        CLI::App* convert = Subcommand(TCliCommand::Convert, "convert",
                                       "Converts a task file to DOT or back, by the suffixes");
        convert->remove_option(convert->get_option("--json"));
        // CLI11 fills positional arguments in the order they are declared, so IN must stay before
        // OUT. Neither is entered in FileOptions, which is how Problem knows that convert takes no
        // task files.
        convert->add_option("IN", Options.In, "Task file (.dat) or DOT (.dot, .gv)")
            ->required()
            ->type_name("");
        convert->add_option("OUT", Options.Out, "The file to write; its suffix gives the format")
            ->required()
            ->type_name("");

#ifdef MVS_CLI_PICTURES
        CLI::App* render =
            Subcommand(TCliCommand::Render, "render",
                       "The time diagram of a run with the options of run, as its window draws it");
        Files(render);
        RunOptions(render);
        render->add_option("--scale", Options.Scale, "Time scale: 5 pixels a tick times this")
            ->type_name(Range(1, 4))
            ->transform(WholeNumberIn(1, 4));
        Switch(render, "--wait", Options.Wait, "With the waiting ticks");
        StyleOption(render);
        OutOption(render);

        CLI::App* picture =
            Subcommand(TCliCommand::Picture, "picture", "The task graph, as its window draws it");
        OneFile(picture);
        Switch(picture, "--crit", Options.Crit, "With the critical path");
        // The text is only checked here. The size itself is set in Finish, where an absent option
        // also gets its default.
        picture
            ->add_option("--size", SizeText,
                         "Picture size in pixels, each side " + Range(MinPictureSide, MaxPictureSide) + "; " +
                             std::to_string(DefaultPictureWidth) + "x" +
                             std::to_string(DefaultPictureHeight) + " unless given")
            ->type_name("WxH")
            ->check(CLI::Validator(
                [](const std::string& Text) {
                    std::string problem;
                    Size(Text, problem);
                    return problem;
                },
                ""));
        StyleOption(picture);
        OutOption(picture);

        CLI::App* report = Subcommand(
            TCliCommand::Report, "report",
            "One run as a lab report for print: configuration, time diagram, loads, node table, figures");
        report->remove_option(report->get_option("--json"));
        Files(report);
        RunOptions(report);
        report->add_option("--scale", Options.Scale, "The time diagram's scale: 5 pixels a tick times this")
            ->type_name(Range(1, 4))
            ->transform(WholeNumberIn(1, 4));
        Switch(report, "--wait", Options.Wait, "With the waiting ticks");
        // OutOption is not used here, since its check would accept PNG.
        report
            ->add_option("--out", Options.Out,
                         "The report file: PDF, or SVG with its pages one below another")
            ->required()
            ->type_name("FILE.pdf|svg")
            ->check(CLI::Validator(ReportOutProblem, ""));
#endif
    }

    // Throws UsageError; Help with its text for --help and --version.
    void Parse(std::vector<std::string> Args) {
        // "help run" becomes "run --help", and "help" alone becomes "--help". The flag goes in
        // after the subcommand, so that the first argument still names it.
        if (!Args.empty() && Args[0] == "help") {
            Args.erase(Args.begin());
            Args.insert(Args.begin() + (Args.empty() ? 0 : 1), "--help");
        }
        // The name is empty when there are no arguments or when the first one is an option. The
        // tests below rely on telling these cases apart.
        std::string subcommand = Args.empty() || Args[0].starts_with('-') ? "" : Args[0];
        // Checked before CLI11 sees the arguments, so an unknown name gets this tool's wording.
        // Commands holds just the names declared through Subcommand.
        if (!subcommand.empty() && !Commands.contains(subcommand)) {
#ifndef MVS_CLI_PICTURES
            if (subcommand == "render" || subcommand == "picture" || subcommand == "exercise" ||
                subcommand == "report")
                throw UsageError("this mvs-cli was built without the windows (MVS_BUILD_UI=OFF) and draws no "
                                 "pictures");
#endif
            throw UsageError("unknown subcommand '" + subcommand + "'");
        }
        // An option in front of the subcommand is refused, apart from a request for help and
        // --version. An empty command line passes on to CLI11, which then misses the required
        // subcommand.
        if (subcommand.empty() && !Args.empty() && !AsksForHelp(Args) && Args[0] != "--version")
            throw UsageError("expected a subcommand first, got '" + Args[0] + "'");
        // Help answers even when other values are wrong: CLI11 checks the values before it looks for --help.
        if (AsksForHelp(Args))
            Args = subcommand.empty() ? std::vector<std::string>{"--help"}
                                      : std::vector<std::string>{subcommand, "--help"};
        // CLI11's parse of a string vector takes the arguments from the back, so they must be in
        // reverse order, without a program name.
        std::reverse(Args.begin(), Args.end());
        try {
            // The option callbacks of this class may throw UsageError from within the parse. It is
            // no CLI::ParseError, so it passes the handlers below and reaches the caller
            // unchanged.
            App.parse(Args);
        } catch (const CLI::CallForHelp&) {
            // The handlers for help and version must stand before the one for ParseError, from
            // which both exceptions derive; otherwise a request for help would be reported as a
            // usage error.
            Options.Command = TCliCommand::Help;
            // When a subcommand has been parsed, CLI11 gives that subcommand's help rather than
            // the general one.
            Options.Text = App.help();
            return;
        } catch (const CLI::CallForVersion& version) {
            Options.Command = TCliCommand::Help;
            Options.Text = std::string(version.what()) + "\n";
            return;
        } catch (const CLI::ParseError& error) {
            // Without a subcommand there is none whose leftover arguments Problem could look up,
            // so this case is answered first with the list of names.
            if (subcommand.empty())
                throw UsageError("no subcommand given; one of " + SubcommandList());
            throw UsageError(Problem(subcommand, error), subcommand);
        }
        Finish(subcommand);
    }

  private:
    static bool AsksForHelp(const std::vector<std::string>& Args) {
        // The search stops at "--", so a file named "--help" behind it does not count as a request
        // for help.
        const auto end = std::find(Args.begin(), Args.end(), "--");
        return std::find_if(Args.begin(), end,
                            [](const std::string& Arg) { return Arg == "--help" || Arg == "-h"; }) != end;
    }

    CLI::App* Subcommand(TCliCommand Command, const std::string& Name, const std::string& Description) {
        CLI::App* sub = App.add_subcommand(Name, Description);
        // The same name goes to CLI11 and to Commands. Parse uses the map to know the name and
        // Finish to find its command, so a subcommand added to App directly would be refused as
        // unknown.
        Commands.emplace(Name, Command);
        sub->add_flag("--json", Options.Json, "One JSON object instead of the report");
        return sub;
    }

    void Files(CLI::App* Sub) {
        // More than MaxTasks files are accepted here and cut in Finish. The option is kept by the
        // subcommand's name for RunOptions and Problem.
        FileOptions[Sub->get_name()] =
            Sub->add_option("FILE", Options.Files,
                            "Task files; at most the first " + std::to_string(MaxTasks) + " are used")
                ->required()
                ->type_name("");
    }

    void OneFile(CLI::App* Sub) {
        // The field is a list, for which CLI11 would take many values, so expected(1) limits it to
        // one. Problem reads this limit back to say "a task file" instead of "at least one task
        // file".
        FileOptions[Sub->get_name()] =
            Sub->add_option("FILE", Options.Files, "Task file")->required()->expected(1)->type_name("");
    }

    // The generator's options: each family takes its own and the common ones; GeneratorOptionsOf refuses the
    // others, naming the families that take them.
    void GeneratorOptions(CLI::App* Sub) {
        // Min..Max as the generator takes them, so that --help says what is refused.
        auto whole = [&](const char* Flag, std::optional<int>& Field, const char* What, int Min, int Max) {
            // The optional field stays empty unless the flag is given, which lets a family tell an
            // absent option from a given one. CLI11 runs the transform before the callback, so
            // std::stoi sees only plain digits within Min..Max.
            Sub->add_option_function<std::string>(
                   Flag, [&Field](const std::string& Text) { Field = std::stoi(Text); }, What)
                ->type_name(Range(Min, Max))
                ->transform(WholeNumberIn(Min, Max));
        };
        auto fraction = [&](const char* Flag, std::optional<double>& Field, const char* What) {
            // CLI11 converts the text to a double itself, and no range check is attached here.
            Sub->add_option_function<double>(
                   Flag, [&Field](double Value) { Field = Value; }, What)
                ->type_name("X");
        };
        auto range = [&](const char* Flag, std::optional<mvs::TValueRange>& Field, const std::string& What) {
            // The range is read inside the callback, where a bad text throws UsageError directly.
            // The subcommand is named so that the error's hint leads to the help of generate.
            Sub->add_option_function<std::string>(
                   Flag,
                   [&Field, Flag](const std::string& Text) {
                       mvs::TValueRange value;
                       if (!ParseValueRange(Text, value))
                           throw UsageError(std::string(Flag) + " takes A..B or A, got " + Text, "generate");
                       Field = value;
                   },
                   What)
                ->type_name("A..B");
        };
        // A reference into Options. The callbacks keep references to its fields after this method
        // has returned, so it must not become a local copy.
        TGenerateOptions& g = Options.Generate;
        whole("--nodes", g.Nodes, "chain, random: the nodes (random: entry and exit included)", 1, MaxNodes);
        whole("--width", g.Width, "fork-join: branches of a stage; random: most nodes in a layer", 1,
              MaxNodes);
        fraction("--density", g.Density, "random: the chance 0..1 of each possible arc");
        whole("--jump", g.Jump, "random: the most layers an arc spans", 1, MaxNodes);
        whole("--levels", g.Levels, "in-tree, out-tree: levels, 1 the root alone; fork-join: stages", 1,
              MaxNodes);
        whole("--branching", g.Branching, "in-tree, out-tree: children of an inner node", 1, MaxNodes);
        whole("--rows", g.Rows, "diamond: rows", 1, MaxNodes);
        whole("--cols", g.Cols, "diamond: columns", 1, MaxNodes);
        whole("--size", g.Size, "gaussian: the matrix size", 2, 7);
        // The three texts are compared as they stand, so "08" is refused and std::stoi cannot fail
        // on what is left.
        Sub->add_option_function<std::string>(
               "--points", [&g](const std::string& Text) { g.Points = std::stoi(Text); }, "fft: the points")
            ->type_name("2|4|8")
            ->check(CLI::Validator(
                [](const std::string& Text) -> std::string {
                    return Text == "2" || Text == "4" || Text == "8" ? "" : "must be 2, 4 or 8, got " + Text;
                },
                ""));
        range("--times", g.Times,
              "every family: node times within 0..65535; a graph's time on one processor at most " +
                  std::to_string(mvs::GeneratedMaxTime));
        range("--volumes", g.Volumes, "every family: arc volumes within 1..255");
        fraction(
            "--ccr", g.Ccr,
            "every family: volumes from this ratio (above 0, at most 1000) of a transfer to a node's time "
            "(not with --volumes)");
    }

    // mvs-cli exercise: a course pack, a variant for every student of a class list.
    void Exercise() {
        CLI::App* exercise = Subcommand(TCliCommand::Exercise, "exercise",
                                        "A course pack: for every student of a class list a variant of their "
                                        "own (task file, sheet, answer template), the answers, a quiz for "
                                        "Moodle and the grades table");
        exercise->remove_option(exercise->get_option("--json"));
        exercise
            ->add_option("--class", Options.ClassFile,
                         "The students: a CSV with a header, an id and a name a line")
            ->required()
            ->type_name("CLASS.csv");
        exercise
            ->add_option("--seed", Options.Seed,
                         "The seed: with the same class list it gives the same variants everywhere (1); a "
                         "student's variant depends on it and their id only")
            ->type_name("0.." + std::to_string(std::numeric_limits<uint64_t>::max()))
            ->transform(SeedNumber());
        exercise->add_option("--out", Options.Out, "The pack's folder, a new one")
            ->required()
            ->type_name("DIR");
        Switch(exercise, "--force", Options.Force,
               "Rewrite the pack's files in an existing folder (nothing else in it is touched)");
        exercise
            ->add_option(
                "--family", Options.Family,
                "chain, fork-join, in-tree, out-tree, diamond, gaussian, fft or random (the default)")
            ->check(CLI::IsMember(
                {"chain", "fork-join", "in-tree", "out-tree", "diamond", "gaussian", "fft", "random"}));
        // Fixes the subcommand for the three calls below. The fields are plain ranges, not
        // optional ones, so without the flag they keep the values they start with.
        auto range = [&](const char* Flag, mvs::TValueRange& Field, const std::string& What, int Min,
                         int Max) { RangeOption(exercise, Flag, Field, What, Min, Max); };
        range("--nodes", Options.NodeRange, "chain, random: the nodes of a variant, drawn from A..B (8..12)",
              1, MaxNodes);
        range("--cpus", Options.CpuRange, "The processors of a variant, drawn from A..B (2..4)", 1, MaxCPUs);
        range("--buses", Options.BusRange, "The buses of a variant, drawn from A..B (1..2)", 1, MaxBuses);
        TGenerateOptions& g = Options.Generate;
        // --times and --volumes go to the optional fields that generate also uses, so the field is
        // reached through a pointer. The callback copies the whole entry, because the list the
        // loop walks over is gone by the time of the parse.
        struct TTimesOption {
            const char* Flag;
            std::optional<mvs::TValueRange>* Field;
            const char* What;
        };
        for (const TTimesOption& option :
             {TTimesOption{"--times", &g.Times, "Node times within 0..65535 (1..20)"},
              TTimesOption{"--volumes", &g.Volumes, "Arc volumes within 1..255 (1..9)"}})
            exercise
                ->add_option_function<std::string>(
                    option.Flag,
                    [option](const std::string& Text) {
                        mvs::TValueRange value;
                        if (!ParseValueRange(Text, value))
                            throw UsageError(std::string(option.Flag) + " takes A..B or A, got " + Text,
                                             "exercise");
                        *option.Field = value;
                    },
                    option.What)
                ->type_name("A..B");
        exercise
            ->add_option(
                "--quiz-load", Options.QuizLoad,
                "A second category of the quiz: the load of processor 1 of each variant, in per cent, "
                "within this tolerance (above 0, at most 100)")
            ->type_name("TOLERANCE")
            ->check(CLI::Validator(
                [](const std::string& Text) -> std::string {
                    // std::strtod must use up the whole text, so "5x" is refused. Empty text needs
                    // its own test, since there end already points at the final zero. A NaN fails
                    // the comparison with 0 and infinity the one with 100.
                    char* end = nullptr;
                    const double value = std::strtod(Text.c_str(), &end);
                    return !Text.empty() && *end == 0 && value > 0 && value <= 100
                               ? ""
                               : "must be a number above 0 and at most 100, got " + Text;
                },
                ""));
        JobsOption(exercise);
        exercise->footer(
            "The strategy of each variant is drawn from 0..3. Exit status: 0 the pack written, 1 a "
            "class list that cannot be read or is refused (with its line) or a folder that "
            "cannot be written, 2 a usage error.");
    }

    // A range option A..B (or A) whose both ends lie in Min..Max.
    static void RangeOption(CLI::App* App, const char* Flag, mvs::TValueRange& Field, const std::string& What,
                            int Min, int Max) {
        // The callback does not look at the result of ParseValueRange, because CLI11 runs the
        // check below first and stops at a text that cannot be read.
        App->add_option_function<std::string>(
               Flag,
               [&Field](const std::string& Text) {
                   mvs::TValueRange value;
                   ParseValueRange(Text, value);
                   Field = value;
               },
               What)
            ->type_name(Range(Min, Max))
            ->check(CLI::Validator(
                [Min, Max](const std::string& Text) -> std::string {
                    mvs::TValueRange value;
                    if (!ParseValueRange(Text, value))
                        return "takes A..B or A, got " + Text;
                    // Both ends are tested, and so is their order: "12..8" is refused even when 8
                    // and 12 each lie within the bounds.
                    if (value.Min < Min || value.Max > Max || value.Max < value.Min)
                        return "must lie in " + Range(Min, Max) + " with A <= B, got " + Text;
                    return "";
                },
                ""));
    }

    // grade --class CLASS.csv --answers DIR/submitted/: every answer of a pack's folder graded into its
    // grades table, instead of a task file and its run's options.
    void FolderGrading(CLI::App* Grade, CLI::Option* Answer) {
        CLI::Option* answers =
            Grade
                ->add_option("--answers", Options.Answers,
                             "With --class: the pack's folder of submitted answers, ID.csv each; graded into "
                             "the pack's grades.csv beside it, no task file or run options given")
                ->type_name("DIR/submitted/");
        CLI::Option* classFile =
            Grade->add_option("--class", Options.ClassFile, "With --answers: the class list of the pack")
                ->type_name("CLASS.csv");
        // --answers and --class need each other, here and in the line after the exclusions, so
        // either one alone is an error.
        answers->needs(classFile)
            ->excludes(Answer)
            ->excludes(Grade->get_option("--template"))
            ->excludes(Grade->get_option("--schedule"));
        classFile->needs(answers);
        // Given a folder, the run's options come from the pack: they are no longer required, and are checked
        // for in Finish instead, in the order CLI11 would.
        for (const char* name : {"FILE", "--cpus", "--buses", "--strategy"}) {
            CLI::Option* option = Grade->get_option(name);
            // A required option would make every use with --answers fail, so the requirement is
            // lifted for both ways of grading and made good in Finish.
            option->required(false);
            // FILE gets no exclusion here. Finish refuses task files given with --answers in words
            // of its own.
            if (std::string(name) != "FILE")
                answers->excludes(option);
        }
        answers->excludes(Grade->get_option("--priorities"))->excludes(Grade->get_option("--json"));
    }

    void JobsOption(CLI::App* Sub) {
        Sub->add_option("--jobs", Options.Jobs, "Threads to model on; 0, the default, for every core")
            ->type_name(Range(0, MaxJobs))
            ->transform(WholeNumberIn(0, MaxJobs));
    }

    void StrategyOption(CLI::App* Sub) {
        Sub->add_option("--strategy", Options.Strategy,
                        "0 minimum execution time, 1 maximum execution time, 2 most successors, 3 on the "
                        "critical path")
            ->required()
            ->type_name(Range(0, StrategyCount - 1))
            ->transform(WholeNumberIn(0, StrategyCount - 1));
    }

    // --cpus and --buses; buses for any processor count, as the summary sweep models them (5 on 3), so the
    // configuration it recommends can be run and drawn.
    void CpusAndBuses(CLI::App* Sub) {
        // The two ranges are independent of each other: no check ties the buses to the processors,
        // and 0 buses are allowed.
        Sub->add_option("--cpus", Options.Cpus, "Processors")
            ->required()
            ->type_name(Range(1, MaxCPUs))
            ->transform(WholeNumberIn(1, MaxCPUs));
        Sub->add_option("--buses", Options.Buses, "Buses")
            ->required()
            ->type_name(Range(0, MaxBuses))
            ->transform(WholeNumberIn(0, MaxBuses));
    }

    // --cpus, --buses, --strategy and --priorities of run and render; the files come first, so the check of
    // --priorities finds the files already read.
    void RunOptions(CLI::App* Sub) {
        CpusAndBuses(Sub);
        StrategyOption(Sub);
        // at throws std::out_of_range when Files has not been called for this subcommand.
        CLI::Option* files = FileOptions.at(Sub->get_name());
        Sub->add_option("--priorities", PrioritiesText, "The task slot of each file, a permutation of 1..n")
            ->type_name("p1,p2,...")
            ->check(CLI::Validator(
                [this, files](const std::string& Text) {
                    std::string problem;
                    // Without files there is no count to compare with, so the check passes and the
                    // missing file is reported instead. CLI11 handles the options in the order
                    // they were declared, so Options.Files is filled when TasksInUse counts it.
                    if (files->count() > 0)
                        Slots(Text, TasksInUse(), problem);
                    return problem;
                },
                ""));
    }

    void OutOption(CLI::App* Sub) {
        Sub->add_option("--out", Options.Out, "The picture file; its suffix gives the format")
            ->required()
            ->type_name("FILE.png|svg|pdf")
            ->check(CLI::Validator(OutProblem, ""));
    }

    void StyleOption(CLI::App* Sub) {
        // IsMember has limited the text to the two names, so anything but "print" means screen.
        Sub->add_option_function<std::string>(
               "--style", [this](const std::string& Text) { Options.Print = Text == "print"; },
               "screen, the windows' look (the default), or print: white, greys and hatching, a title and "
               "a legend")
            ->type_name("screen|print")
            ->check(CLI::IsMember({"screen", "print"}));
    }

    // A flag that may be given once.
    static void Switch(CLI::App* Sub, const std::string& Name, bool& Value, const std::string& Description) {
        // CLI11 would quietly accept a repeated flag. With this policy it throws an
        // ArgumentMismatch, which Problem words as "given twice".
        Sub->add_flag(Name, Value, Description)->multi_option_policy(CLI::MultiOptionPolicy::Throw);
    }

    // The number of files that take part, which is also the length --priorities must have. It
    // holds before the cut in Finish as well as after it.
    size_t TasksInUse() const {
        return std::min(Options.Files.size(), static_cast<size_t>(MaxTasks));
    }

    std::string SubcommandList() const {
        std::string list;
        // An empty filter makes CLI11 return every declared subcommand. Without an argument the
        // call would return only those parsed, which are none when this list is needed.
        for (const CLI::App* sub : App.get_subcommands({}))
            list += (list.empty() ? "" : ", ") + sub->get_name();
        return list;
    }

    // CLI11's error in the words of this tool, on one line. An option the subcommand does not know comes
    // first: CLI11 may have taken its value for a file and complain of the files instead.
    std::string Problem(const std::string& Subcommand, const CLI::ParseError& Error) const {
        // CLI11 collects the arguments it could not place on the subcommand. Those of more than
        // one character that start with a dash are taken for options, so a lone "-" is not.
        const std::vector<std::string> extras = App.get_subcommand(Subcommand)->remaining();
        const auto unknown = std::find_if(extras.begin(), extras.end(), [](const std::string& Arg) {
            return Arg.size() > 1 && Arg[0] == '-';
        });
        // The part from the equals sign on is dropped: "--foo=3" is reported as '--foo'. Without
        // one, find gives npos and the whole argument is kept.
        if (unknown != extras.end())
            return "unknown option '" + unknown->substr(0, unknown->find('=')) + "' for " + Subcommand;
        const std::string what = Error.what();
        // CLI11 says "NAME: problem" or "NAME is required".
        const std::string name = what.substr(0, std::min(what.find(':'), what.find(' ')));
        // generate and convert take no task files.
        const auto fileOption = FileOptions.find(Subcommand);
        // Whether the error concerns task files depends on both the option's name and an entry in
        // FileOptions. A subcommand without an entry keeps the plain name of the option.
        const bool files = name == "FILE" && fileOption != FileOptions.end();
        const bool oneFile = fileOption != FileOptions.end() && fileOption->second->get_expected_max() == 1;
        // CLI11 throws one ParseError type for many causes, so the actual class is asked for, case
        // by case. What none of the cases matches, such as two options that exclude each other,
        // ends in the last line with CLI11's own text.
        if (dynamic_cast<const CLI::RequiredError*>(&Error))
            return Subcommand + " needs " +
                   (!files    ? name
                    : oneFile ? "a task file"
                              : "at least one task file");
        if (fileOption == FileOptions.end() && dynamic_cast<const CLI::ExtrasError*>(&Error))
            return Subcommand + " takes no more arguments";
        if (dynamic_cast<const CLI::ExtrasError*>(&Error) || (files && oneFile))
            return Subcommand + " takes exactly one task file";
        // The same class covers a missing value and too many of them; only the end of CLI11's text
        // tells them apart.
        if (dynamic_cast<const CLI::ArgumentMismatch*>(&Error))
            return name + (what.ends_with(" missing") ? " needs a value" : " given twice");
        // Skips the name with the colon and blank behind it. In "--seed: expects a whole number,
        // got 'x'" the name has 6 characters, so the text is taken from position 8 and reads
        // "--seed expects a whole number, got 'x'".
        if (dynamic_cast<const CLI::ValidationError*>(&Error))
            return name + " " + what.substr(name.size() + 2);
        return Subcommand + ": " + what;
    }

    void Finish(const std::string& Subcommand) {
        // Parse has already found the name in Commands, so at does not throw here.
        Options.Command = Commands.at(Subcommand);
        if (Options.Command == TCliCommand::Picture) {
            std::string problem;
            // An empty text means that --size was not given. Otherwise its check has passed during
            // the parse, so the problem is not looked at again.
            std::tie(Options.Width, Options.Height) =
                SizeText.empty() ? std::pair{DefaultPictureWidth, DefaultPictureHeight}
                                 : Size(SizeText, problem);
        }
        if (Options.Command == TCliCommand::Generate) {
            // An option of another family, or --volumes with --ccr, is a usage error like any other.
            mvs::TGraphFamily family{};
            // The result is not needed: the list of allowed names on --family has already refused
            // the others.
            mvs::FindGraphFamily(Options.Family, family);
            try {
                // Called for its exception alone; the options it returns are dropped. The message
                // uses Options.Language, which is why ParseArguments sets the language before the
                // parse.
                GeneratorOptionsOf(family, Options.Generate);
            } catch (const mvs::GeneratorError& error) {
                throw UsageError(error.Text(Options.Language), Subcommand);
            }
        }
        // Equal values are allowed and ask for a single tick.
        if (Options.Command == TCliCommand::Trace && Options.To < Options.From)
            throw UsageError("--to " + std::to_string(Options.To) + " lies before --from " +
                                 std::to_string(Options.From),
                             Subcommand);
        // Makes good the requirements that FolderGrading lifted. Files are asked for first, then
        // the flags in this order, so the first one missing is the one named.
        if (Options.Command == TCliCommand::Grade && Options.Answers.empty()) {
            if (Options.Files.empty())
                throw UsageError("grade needs at least one task file", Subcommand);
            for (const char* name : {"--cpus", "--buses", "--strategy"})
                if (App.get_subcommand(Subcommand)->get_option(name)->count() == 0)
                    throw UsageError("grade needs " + std::string(name), Subcommand);
        }
        if (Options.Command == TCliCommand::Grade && !Options.Answers.empty() && !Options.Files.empty())
            throw UsageError("grade with --answers takes no task files: the pack names them", Subcommand);
        // The exclusions keep the ways of grading from being combined, and this test makes sure
        // that one of them was chosen.
        if (Options.Command == TCliCommand::Grade && !Options.Template && Options.Answer.empty() &&
            Options.Schedule.empty() && Options.Answers.empty())
            throw UsageError("grade needs --answer, --schedule or --template", Subcommand);
        // Drops the files beyond the first MaxTasks. TasksInUse is never above the present size,
        // so this can only shorten the list.
        if (Options.Command != TCliCommand::Check)
            Options.Files.resize(TasksInUse());
        // Must follow the cut, so that the slots are compared with the number of files kept. The
        // text was checked during the parse against the same number, so the problem is not looked
        // at again.
        if (!PrioritiesText.empty()) {
            std::string problem;
            Options.Priorities = Slots(PrioritiesText, Options.Files.size(), problem);
        }
    }

    // Belongs to the caller, as the results must remain after this object is gone.
    TCliOptions& Options;
    CLI::App App;
    std::map<std::string, TCliCommand> Commands;
    // The options belong to App; the pointers are valid only as long as it is.
    std::map<std::string, CLI::Option*> FileOptions;
    // Empty when not given: the checks refuse an empty value.
    std::string PrioritiesText;
    // Checked during the parse and turned into width and height in Finish. Empty means the default
    // size.
    std::string SizeText;
    // Gives the declared --lang somewhere to write. The language in use is the one TakeLanguage
    // returned.
    std::string LanguageText;
};

} // namespace

// Works on a copy, because TakeLanguage removes arguments from the list. The language is stored
// before the command line is built, so errors raised in Finish can use it. The TCommandLine lasts
// for this one statement, and what it read stays in options.
TCliOptions ParseArguments(const std::vector<std::string>& Args) {
    TCliOptions options;
    std::vector<std::string> rest = Args;
    options.Language = TakeLanguage(rest);
    TCommandLine(options).Parse(rest);
    return options;
}
