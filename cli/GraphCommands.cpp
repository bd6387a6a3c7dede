// generate and convert: the generator's and the DOT format's work as files and report lines.
#include "GraphCommands.h"

#include "AtomicFile.h"
#include "CriticalPath.h"
#include "DotFormat.h"
#include "Errors.h"
#include "TaskFile.h"
#include "TaskFileWriter.h"
#include "TaskSet.h"
#include "Texts.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <initializer_list>
#include <vector>

using namespace mvs;
using Id = TMessageId;

namespace {

// The whole text has to be used up: "12x" stops at the x and fails, and so does an empty text.
// Value may already hold 12 by then, so callers must not use it after false.
bool ParseWhole(std::string_view Text, int& Value) {
    const char* end = Text.data() + Text.size();
    const auto [stop, error] = std::from_chars(Text.data(), end, Value);
    return error == std::errc() && stop == end && !Text.empty();
}

// An option given for a family that does not read it.
template <typename T>
void OnlyFor(const std::optional<T>& Option, const char* Flag, TGraphFamily Family,
             std::initializer_list<TGraphFamily> Takers) {
    // An option that was not given passes for any family; one that was given passes only when
    // Family is among Takers.
    if (!Option || std::find(Takers.begin(), Takers.end(), Family) != Takers.end())
        return;
    // The refusal lists the families that do take the option, joined by commas.
    std::string takers;
    for (TGraphFamily taker : Takers)
        takers += (takers.empty() ? "" : ", ") + std::string(FamilyName(taker));
    throw GeneratorError(TMessage(Id::OptionNotForFamily, {Flag, std::string(FamilyName(Family)), takers}));
}

std::string FamilyList() {
    std::string list;
    for (TGraphFamily family : GraphFamilies())
        list += (list.empty() ? "" : ", ") + std::string(FamilyName(family));
    return list;
}

// Nodes are numbered from 1 to NodeCount. Summing successors counts an arc once, at the node it
// leaves.
int ArcCount(const TTaskGraph& Graph) {
    int arcs = 0;
    for (int k = 1; k <= Graph.NodeCount; ++k)
        arcs += Graph.Nodes[k].SuccCount;
    return arcs;
}

// Changes ASCII letters alone and does not depend on the locale; the bytes of other characters
// pass through untouched.
std::string Lowercase(std::string Text) {
    for (char& c : Text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return Text;
}

// The files written before a failure: all of them when few, else the first and the last (the names between
// differ only in their number).
std::string WrittenList(const std::vector<std::string>& Paths) {
    // Three paths are listed in full; with four or more only the ends are named.
    if (Paths.size() > 3)
        return Paths.front() + ", …, " + Paths.back();
    std::string list;
    for (const std::string& path : Paths)
        list += (list.empty() ? "" : ", ") + path;
    return list;
}

} // namespace

// Takes a single number or two joined by "..": "5" gives 5 to 5, and "2..8" gives 2 to 8. With an
// end missing, as in "2..", ParseWhole meets an empty text and the range is refused.
bool ParseValueRange(std::string_view Text, TValueRange& Range) {
    const size_t dots = Text.find("..");
    // Parsing goes into a local value, since ParseWhole may write before it fails; Range is
    // assigned only on success.
    TValueRange range;
    if (dots == std::string_view::npos) {
        if (!ParseWhole(Text, range.Min))
            return false;
        range.Max = range.Min;
    } else if (!ParseWhole(Text.substr(0, dots), range.Min) ||
               !ParseWhole(Text.substr(dots + 2), range.Max)) {
        return false;
    }
    Range = range;
    return true;
}

TGeneratorOptions GeneratorOptionsOf(TGraphFamily Family, const TGenerateOptions& Options) {
    using F = TGraphFamily;
    // Options that a family does not read are refused instead of being silently ignored. Times,
    // Volumes and Ccr have no such check here, so they are accepted for any family; a new family
    // option needs a line here and one in the merge below.
    OnlyFor(Options.Nodes, "--nodes", Family, {F::Chain, F::Layered});
    OnlyFor(Options.Width, "--width", Family, {F::ForkJoin, F::Layered});
    OnlyFor(Options.Density, "--density", Family, {F::Layered});
    OnlyFor(Options.Jump, "--jump", Family, {F::Layered});
    OnlyFor(Options.Levels, "--levels", Family, {F::ForkJoin, F::InTree, F::OutTree});
    OnlyFor(Options.Branching, "--branching", Family, {F::InTree, F::OutTree});
    OnlyFor(Options.Rows, "--rows", Family, {F::Diamond});
    OnlyFor(Options.Cols, "--cols", Family, {F::Diamond});
    OnlyFor(Options.Size, "--size", Family, {F::Gaussian});
    OnlyFor(Options.Points, "--points", Family, {F::Fft});
    if (Options.Volumes && Options.Ccr)
        throw GeneratorError(Id::VolumesWithCcr);
    // Written as a negated comparison so that NaN is refused too: any comparison with NaN is
    // false, and "<= 0" would let it through.
    if (Options.Ccr && !(*Options.Ccr > 0))
        throw GeneratorError(Id::CcrNotPositive);

    // The family's defaults are laid down first, and an option that was given replaces its own
    // field; value_or keeps the default for the rest.
    TGeneratorOptions options = DefaultGeneratorOptions(Family);
    options.Nodes = Options.Nodes.value_or(options.Nodes);
    options.Width = Options.Width.value_or(options.Width);
    options.Density = Options.Density.value_or(options.Density);
    options.Jump = Options.Jump.value_or(options.Jump);
    options.Levels = Options.Levels.value_or(options.Levels);
    options.Branching = Options.Branching.value_or(options.Branching);
    options.Rows = Options.Rows.value_or(options.Rows);
    options.Cols = Options.Cols.value_or(options.Cols);
    options.Size = Options.Size.value_or(options.Size);
    options.Points = Options.Points.value_or(options.Points);
    options.Times = Options.Times.value_or(options.Times);
    options.Volumes = Options.Volumes.value_or(options.Volumes);
    options.Ccr = Options.Ccr.value_or(options.Ccr);
    return options;
}

std::string GenerateCommand(const std::string& Family, const TGenerateOptions& Options, uint64_t Seed,
                            int Count, const std::string& OutDir, TLanguage Language) {
    TGraphFamily family{};
    if (!FindGraphFamily(Family, family))
        throw GeneratorError(TMessage(Id::UnknownFamilyName, {Family, FamilyList()}));
    // All graphs are made before the disk is touched, so a refused option or a failed generation
    // leaves no folder or file behind.
    const std::vector<TGeneratedGraph> graphs =
        GenerateDistinctGraphs(family, GeneratorOptionsOf(family, Options), Seed, Count);

    const std::filesystem::path folder = OutDir.empty() ? "." : OutDir;
    std::error_code error;
    // create_directories says only "File exists" for a link to nothing.
    if (std::filesystem::is_symlink(folder, error) && !std::filesystem::exists(folder, error) && !error)
        throw MvsError(TMessage(Id::FolderIsDanglingLink,
                                {folder.string(), std::filesystem::read_symlink(folder, error).string()}));
    std::filesystem::create_directories(folder, error);
    // The error code is tested and not the returned bool, which is also false when the folder
    // already exists.
    if (error)
        throw MvsError(TMessage(Id::FolderNotCreated, {folder.string(), error.message()}));
    std::string report;
    std::vector<std::string> written;
    for (size_t k = 0; k < graphs.size(); ++k) {
        // Names count from 1: seed 7 with two graphs gives names ending in "-7-1.dat" and
        // "-7-2.dat". Seed is the one asked for, while the report line below shows the graph's own
        // seed.
        const std::string name = Family + "-" + std::to_string(Seed) + "-" + std::to_string(k + 1) + ".dat";
        const std::string path = (folder / name).string();
        TMessage failure;
        // The names are the command's own: a link found under one was put there by someone else.
        if (!WriteFileAtomically(path, TaskFileText(graphs[k].Graph), &failure, TLinks::Refuse)) {
            // With no file written yet the plain failure says enough. Later failures also tell how
            // many files are already there and which, because the report built so far is lost with
            // the exception.
            if (written.empty())
                throw MvsError(failure);
            throw MvsError(
                TMessage(Id::WrittenBeforeFailure, {failure, static_cast<int>(written.size()),
                                                    static_cast<int>(graphs.size()), WrittenList(written)}));
        }
        written.push_back(path);
        // The analysis works on a copy, as graphs is const. It must come before the report line,
        // which reads MaxTime and MinTime.
        TTaskGraph analysed = graphs[k].Graph;
        CalcCriticalPath(analysed);
        const std::string unit = Text(TimeUnit, Language);
        report +=
            Text({Id::GeneratedGraph,
                  {path, analysed.NodeCount, ArcCount(analysed), std::to_string(analysed.MaxTime) + unit,
                   std::to_string(analysed.MinTime) + unit, graphs[k].Seed}},
                 Language) +
            "\n";
    }
    return report;
}

std::string ConvertCommand(const std::string& In, const std::string& Out, TLanguage Language) {
    // The suffix of Out alone chooses the format, without regard to case, so ".DOT" counts as
    // ".dot". An unknown suffix is refused before In is read.
    const std::string suffix = Lowercase(std::filesystem::path(Out).extension().string());
    if (suffix != ".dat" && suffix != ".dot" && suffix != ".gv")
        throw MvsError(TMessage(Id::UnknownFileFormat, {Out}));
    const TTask task = ReadTask(In);
    std::string text;
    if (suffix == ".dat") {
        text = TaskFileText(task.Graph);
    } else {
        // The graph is named after the input file without its folder and suffix: "a/b.dat" gives
        // "b".
        text = DotText(task.Graph, std::filesystem::path(In).stem().string());
        // Task files allow what DOT files refuse (several entries or exits): a DOT file is written only when
        // it reads back.
        try {
            // The parsed result is dropped; what matters is whether parsing throws. This happens
            // before the write, so a refused graph leaves Out untouched.
            ParseDotFile(text, In);
        } catch (const TaskFileError& error) {
            // The error is raised again under the name of In, since the cause lies in the source
            // graph and no DOT file exists to point at.
            throw TaskFileError(In, TMessage(Id::DotNotWritten, {error.Message}));
        }
    }
    TMessage failure;
    if (!WriteFileAtomically(Out, text, &failure))
        throw MvsError(failure);
    return Text({Id::ConvertedGraph, {In, Out, task.Graph.NodeCount, ArcCount(task.Graph)}}, Language) + "\n";
}
