// generate and convert as the tool calls them: the files they write, the lines they report, what they refuse.
#include "GraphCommands.h"
#include "DotFormat.h"
#include "Errors.h"
#include "TaskFile.h"
#include "TaskFileWriter.h"
#include "TaskSet.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <sys/resource.h>

using namespace mvs;

namespace {

// Calls the commands as functions and checks three things: the text they return, the files they
// leave on disk and the messages of the errors they throw. Bytes reads a file in binary mode, so
// line ends count in every comparison; Lines splits a returned report, and ErrorOf turns a thrown
// MvsError into its message. Files are compared with a graph generated again from its seed, with a
// literal text, or with the file a conversion started from. The last test lowers the file size
// limit of the whole process and has to put it back.
std::string Bytes(const std::string& Path) {
    std::ifstream in(Path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The line feed at the end of the text adds no empty line, so the number of lines equals the
// number of reports.
std::vector<std::string> Lines(const std::string& Text) {
    std::vector<std::string> lines;
    std::istringstream in(Text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// An empty string means that the call succeeded, so a search for part of a message fails when
// nothing was thrown. Exceptions of other types pass through to the test.
template <typename Call> std::string ErrorOf(Call call) {
    try {
        call();
    } catch (const MvsError& error) {
        return error.what();
    }
    return "";
}

} // namespace

TEST(GraphCommands, RangesAreReadAsTheFlagsGiveThem) {
    // A single number stands for a range of that one value. Signs are read here as well, so -1..3
    // is well formed at this stage.
    const std::vector<std::pair<std::string, std::optional<TValueRange>>> cases = {
        {"1..20", TValueRange{1, 20}},
        {"7", TValueRange{7, 7}},
        {"0..65535", TValueRange{0, 65535}},
        {"-1..3", TValueRange{-1, 3}},
        {"5..", std::nullopt},
        {"..5", std::nullopt},
        {"", std::nullopt},
        {"1-5", std::nullopt},
        {"1..5x", std::nullopt},
        {"1...5", std::nullopt},
        {" 1..5", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        // The start value -9..-9 shows whether a refused text left the caller's range untouched,
        // as it must.
        TValueRange range{-9, -9};
        EXPECT_EQ(ParseValueRange(text, range), expected.has_value()) << text;
        EXPECT_EQ(range, expected.value_or(TValueRange{-9, -9})) << text;
    }
}

TEST(GraphCommands, GenerateWritesDistinctLegalFilesNamedByFamilySeedAndNumber) {
    TTempFolder folder;
    TGenerateOptions options;
    options.Nodes = 10;
    options.Width = 3;
    options.Times = TValueRange{5, 9};
    // Two nested folders that do not exist yet, so the command has to create the whole path.
    const std::string out = folder / "made/here";
    const std::vector<std::string> lines = Lines(GenerateCommand("random", options, 77, 5, out));
    ASSERT_EQ(lines.size(), 5u);
    std::set<std::string> texts;
    // Files are numbered from 1 while the lines are indexed from 0.
    for (int k = 1; k <= 5; ++k) {
        const std::string path =
            (std::filesystem::path(out) / ("random-77-" + std::to_string(k) + ".dat")).string();
        SCOPED_TRACE(path);
        EXPECT_TRUE(lines[k - 1].starts_with(path + " : узлов 10, дуг ")) << lines[k - 1];
        const TTask task = ReadTask(path);
        EXPECT_EQ(task.Graph.NodeCount, 10);
        texts.insert(Bytes(path));
        // The line's seed makes the file's graph again.
        const std::string seed = lines[k - 1].substr(lines[k - 1].rfind(' ') + 1);
        // The family called random on the command line is Layered in the generator. The options go
        // through the same translation as in the command, otherwise the same seed would give
        // another graph.
        EXPECT_EQ(TaskFileText(GenerateGraph(TGraphFamily::Layered,
                                             GeneratorOptionsOf(TGraphFamily::Layered, options),
                                             std::stoull(seed))),
                  Bytes(path));
    }
    // A set keeps equal texts once, so five entries mean five different files.
    EXPECT_EQ(texts.size(), 5u);
    // The first file uses the seed exactly as it was given.
    EXPECT_TRUE(lines[0].ends_with(", зерно 77")) << lines[0];
}

TEST(GraphCommands, GenerateReportsTheTimesOfEachGraph) {
    TTempFolder folder;
    TGenerateOptions options;
    options.Nodes = 3;
    // Ranges of a single value leave nothing to chance, so the output can be written out in full.
    // A volume of 2 costs 2 ticks to write and 2 to read, which is the 4 in the sum below.
    options.Times = TValueRange{10, 10};
    options.Volumes = TValueRange{2, 2};
    // 10 + 4 + 10 + 4 + 10 on one processor, the same along the one path.
    EXPECT_EQ(GenerateCommand("chain", options, 0, 1, folder.Path.string()),
              folder / "chain-0-1.dat" +
                  " : узлов 3, дуг 2, максимальное время 38 MT, минимальное время 38 MT, " + "зерно 0\n");
    // The file holds the node count, one row of arc volumes for each node, then the row of node
    // times, every line ending in CR LF. The 2 in the first row and second column is the arc from
    // node 1 to node 2.
    EXPECT_EQ(Bytes(folder / "chain-0-1.dat"), "3\r\n0 2 0\r\n0 0 2\r\n0 0 0\r\n10 10 10\r\n");
}

TEST(GraphCommands, GenerateRefusesWhatTheFamilyDoesNotTake) {
    TTempFolder folder;
    // Returns the message of the refusal, or an empty string when the command went through.
    auto generate = [&](const std::string& family, const TGenerateOptions& options, int count = 1) {
        return ErrorOf([&] { GenerateCommand(family, options, 1, count, folder.Path.string()); });
    };
    TGenerateOptions points;
    points.Points = 8;
    EXPECT_NE(generate("chain", points).find("--points не относится к семейству chain (только к fft)"),
              std::string::npos);
    TGenerateOptions levels;
    levels.Levels = 2;
    EXPECT_NE(generate("diamond", levels).find("только к fork-join, in-tree, out-tree"), std::string::npos);
    TGenerateOptions both;
    // The two options exclude each other, so giving both is refused even though each is set to a
    // usable value.
    both.Volumes = TValueRange{1, 2};
    both.Ccr = 1.0;
    EXPECT_NE(generate("fft", both).find("--volumes и --ccr"), std::string::npos);
    TGenerateOptions zeroCcr;
    zeroCcr.Ccr = 0.0;
    EXPECT_NE(generate("fft", zeroCcr).find("--ccr"), std::string::npos);
    EXPECT_NE(generate("tree", {}).find("Неизвестное семейство графов «tree»; есть chain, fork-join"),
              std::string::npos);
    TGenerateOptions fixed;
    // With one possible time and one possible volume the family yields a single graph, so two
    // different files cannot be made.
    fixed.Times = TValueRange{1, 1};
    fixed.Volumes = TValueRange{1, 1};
    EXPECT_NE(generate("gaussian", fixed, 2).find("только 1 различных"), std::string::npos);
    // Has to come before the next command, which is accepted and writes a file into this folder.
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path)) << "a refused command writes nothing";
    EXPECT_EQ(generate("fork-join", levels), "") << "the option of another family";

    // A folder that cannot be made is named.
    const std::string blocker = folder / "file";
    // A plain file where a parent folder is needed makes creating the subfolder impossible. The
    // temporary stream is closed at the end of the statement, so the file exists before the
    // command runs.
    std::ofstream(blocker) << "x";
    EXPECT_NE(ErrorOf([&] { GenerateCommand("chain", {}, 1, 1, blocker + "/sub"); }).find(blocker),
              std::string::npos);
}

// .dat → .dot → .dat gives every example its own bytes; the suffixes choose the formats in any case.
TEST(GraphCommands, ConvertTurnsEveryExampleIntoDotAndBack) {
    TTempFolder folder;
    for (const auto& entry : std::filesystem::directory_iterator(MVS_EXAMPLES)) {
        if (entry.path().extension() != ".dat")
            continue;
        SCOPED_TRACE(entry.path().string());
        // The mixed case of the suffix checks that the format is recognised regardless of case.
        const std::string dot = folder / (entry.path().stem().string() + ".Gv");
        const std::string dat = folder / entry.path().filename().string();
        // A search that may only match at position 0 tests for a prefix; the counts that follow it
        // are left open.
        EXPECT_EQ(ConvertCommand(entry.path().string(), dot)
                      .rfind(entry.path().string() + " → " + dot + " : узлов ", 0),
                  0u);
        // The graph in the DOT text is named after the source file without its suffix.
        EXPECT_EQ(Bytes(dot), DotText(*LoadTaskFile(entry.path().string()), entry.path().stem().string()));
        ConvertCommand(dot, dat);
        EXPECT_EQ(Bytes(dat), Bytes(entry.path().string()));
    }
}

TEST(GraphCommands, ConvertRefusesAnUnknownSuffixAndWhatDotCannotHold) {
    TTempFolder folder;
    const std::string twoEntries = folder / "two.dat";
    // Nodes 1 and 2 each send an arc to node 3 and their own columns are all zero, so neither has
    // a predecessor and the graph has two entries.
    std::ofstream(twoEntries, std::ios::binary) << "3\r\n0 0 1\r\n0 0 1\r\n0 0 0\r\n1 1 1\r\n";
    // Caught by hand and not through ErrorOf, because the file name carried by the error is
    // checked as well.
    try {
        ConvertCommand(twoEntries, folder / "two.dot");
        ADD_FAILURE() << "converted";
    } catch (const TaskFileError& error) {
        EXPECT_EQ(error.FileName, twoEntries);
        EXPECT_EQ(std::string(error.what()), "Граф не записать в DOT: В графе несколько входов (узлов без "
                                             "предшественников): «n1», «n2»; нужен один: " +
                                                 twoEntries);
    }
    // The refusal must not leave an empty or partial target behind.
    EXPECT_FALSE(std::filesystem::exists(folder / "two.dot"));
    // The task file takes it as it is.
    EXPECT_NO_THROW(ConvertCommand(twoEntries, folder / "copy.DAT"));
    EXPECT_EQ(Bytes(folder / "copy.DAT"), Bytes(twoEntries));

    EXPECT_NE(
        ErrorOf([&] { ConvertCommand(twoEntries, folder / "two.png"); }).find("нужен .dat, .dot или .gv"),
        std::string::npos);
    EXPECT_NE(
        ErrorOf([&] { ConvertCommand(folder / "missing.dot", folder / "x.dat"); }).find("файл не найден"),
        std::string::npos);
    // Unlike generate, convert does not create missing folders, so the write fails.
    EXPECT_NE(
        ErrorOf([&] { ConvertCommand(twoEntries, folder / "no/such/x.dat"); }).find("Не удалось записать"),
        std::string::npos);
}

// Past a file size limit (as on a full disk) the files written before the failure stayed unnamed.
TEST(GraphCommands, GenerateNamesTheFilesWrittenBeforeAFailure) {
    // The first folder is filled without a limit to learn the sizes, the second under the limit.
    TTempFolder sizes, limited;
    // The same family, seed and count give the same files again, so the sizes measured here
    // predict where the limited run stops.
    GenerateCommand("random", {}, 3, 12, sizes.Path.string());
    // The first file larger than every one before it is the one the limit stops.
    uintmax_t limit = 0;
    int stopped = 0;
    // The limit is the largest size so far, and a file of exactly that size still fits. With sizes
    // 90, 85 and 100 the limit becomes 90 and the third file is the one stopped.
    for (int k = 1; k <= 12 && stopped == 0; ++k) {
        const uintmax_t size = std::filesystem::file_size(sizes / ("random-3-" + std::to_string(k) + ".dat"));
        if (k > 1 && size > limit)
            stopped = k;
        else
            limit = std::max(limit, size);
    }
    // At least one file has to be written before the failure, and some later file has to be
    // larger, or the test would show nothing.
    ASSERT_GT(stopped, 1);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default this signal ends the process when a write passes the limit. Ignored, it lets the
    // write fail with EFBIG, which the command can report.
    void (*oldSignal)(int) = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered; the hard one stays, so the old value can be restored without
    // privileges.
    small.rlim_cur = limit;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::string error = ErrorOf([&] { GenerateCommand("random", {}, 3, 12, limited.Path.string()); });
    // Restored before any expectation runs, because the limit covers every file the process
    // writes, including the output of later tests.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);
    // Every file when few, else the first and the last.
    std::string written;
    // Up to three written files are all named. With stopped = 6 the five written ones are
    // shortened to the first, an ellipsis and the fifth.
    for (int k = 1; k < stopped; ++k)
        if (stopped <= 4 || k == 1 || k == stopped - 1)
            written += (written.empty() ? "" : (stopped > 4 ? ", …, " : ", ")) +
                       limited / ("random-3-" + std::to_string(k) + ".dat");
    EXPECT_EQ(error, "Не удалось записать файл " +
                         limited / ("random-3-" + std::to_string(stopped) + ".dat") + ": " +
                         std::strerror(EFBIG) + "; до сбоя записано файлов: " + std::to_string(stopped - 1) +
                         " из 12 — " + written);
    // The failed file left nothing behind, the ones before it are whole.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(limited.Path),
                            std::filesystem::directory_iterator()),
              stopped - 1);
    // Comparing with the unlimited run shows that none of the earlier files was cut short.
    for (int k = 1; k < stopped; ++k) {
        const std::string name = "random-3-" + std::to_string(k) + ".dat";
        EXPECT_EQ(Bytes(limited / name), Bytes(sizes / name)) << name;
    }
}
