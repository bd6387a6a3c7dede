// mvs-cli generate and convert, run as a user would: files from a seed, DOT and back, refusals.
#include "RunCli.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Binary mode keeps line endings as they are, so the comparison is exact. A file that cannot be
// opened gives an empty string, so two missing files would compare equal; callers need another
// check that the file is there.
std::string Bytes(const fs::path& File) {
    std::ifstream in(File, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST(CliGraphCommands, TheSameSeedGivesTheSameDistinctFilesThatRunAsTasks) {
    // Two folders, so the second command makes its files afresh instead of finding those of the
    // first.
    TTempFolder first, second;
    for (const fs::path& out : {first.Path, second.Path}) {
        const TCliResult made = RunCli({"generate", "--family", "random", "--seed", "7", "--count", "4",
                                        "--nodes", "15", "--out", out.string()});
        ASSERT_EQ(made.Exit, 0) << made.Err;
        // The command prints one line for each file it makes.
        EXPECT_EQ(std::count(made.Out.begin(), made.Out.end(), '\n'), 4);
    }
    // Equal contents collapse into one entry, so a final size of 4 means that no two of the files
    // are the same.
    std::set<std::string> contents;
    for (int k = 1; k <= 4; ++k) {
        // Names are made of the family, the seed and a number counted from 1, so the first file is
        // random-7-1.dat.
        const std::string name = "random-7-" + std::to_string(k) + ".dat";
        const std::string bytes = Bytes(first.Path / name);
        EXPECT_EQ(bytes, Bytes(second.Path / name)) << name;
        contents.insert(bytes);
        // Every file is a task the model runs.
        EXPECT_EQ(
            RunCli({"run", "--cpus", "3", "--buses", "2", "--strategy", "3", (first.Path / name).string()})
                .Exit,
            0);
    }
    EXPECT_EQ(contents.size(), 4u);
}

TEST(CliGraphCommands, EveryFamilyMakesATaskWithItsDefaults) {
    TTempFolder out;
    for (const char* family :
         {"chain", "fork-join", "in-tree", "out-tree", "diamond", "gaussian", "fft", "random"}) {
        const TCliResult made = RunCli({"generate", "--family", family, "--out", out.Path.string()});
        ASSERT_EQ(made.Exit, 0) << family << ": " << made.Err;
        // Neither a seed nor a count was given, so the name shows both defaults: seed 1 and a
        // single file with number 1.
        const fs::path file = out.Path / (std::string(family) + "-1-1.dat");
        // Reading the file back with graph shows that the output is a valid task, not just that a
        // file appeared.
        EXPECT_EQ(RunCli({"graph", file.string()}).Exit, 0) << family;
    }
}

TEST(CliGraphCommands, ConvertGoesToDotAndBackToTheSameBytes) {
    TTempFolder out;
    for (const char* example : {"F1.dat", "graph30.dat", "diamond.dat", "pipeline.dat"}) {
        // The suffix is added to the whole name, as in F1.dat.gv, so the DOT file and the file
        // converted back can share the folder.
        const fs::path dot = out.Path / (std::string(example) + ".gv");
        const fs::path back = out.Path / example;
        ASSERT_EQ(RunCli({"convert", Example(example), dot.string()}).Exit, 0) << example;
        ASSERT_EQ(RunCli({"convert", dot.string(), back.string()}).Exit, 0) << example;
        // The bytes are compared, not the graphs, so an example added to this list must already
        // have exactly the layout that convert writes.
        EXPECT_EQ(Bytes(back), Bytes(Example(example))) << example;
        // The tool reads DOT wherever it reads tasks, with the same numbers.
        EXPECT_EQ(
            RunCliJson({"run", "--cpus", "2", "--buses", "1", "--strategy", "1", dot.string()})["total_time"],
            RunCliJson(
                {"run", "--cpus", "2", "--buses", "1", "--strategy", "1", Example(example)})["total_time"]);
    }
}

TEST(CliGraphCommands, RefusalsSayWhy) {
    TTempFolder out;
    // Usage errors: exit 2 and one line naming the problem.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"generate", "--family", "spiral", "--out", out.Path.string()},
          std::vector<std::string>{"generate", "--family", "chain", "--width", "3", "--out",
                                   out.Path.string()},
          std::vector<std::string>{"generate", "--family", "random", "--times", "9..x", "--out",
                                   out.Path.string()},
          std::vector<std::string>{"generate", "--family", "chain"},
          std::vector<std::string>{"convert", Example("F1.dat")},
          // Read as 2^64-1 and clamped to it before.
          std::vector<std::string>{"generate", "--family", "chain", "--seed", "-1", "--out",
                                   out.Path.string()},
          std::vector<std::string>{"generate", "--family", "chain", "--seed", "18446744073709551616", "--out",
                                   out.Path.string()},
          // Taken by the options and refused by the generator with exit 1 before, while --help said 0..30.
          std::vector<std::string>{"generate", "--family", "chain", "--nodes", "0", "--out",
                                   out.Path.string()},
          std::vector<std::string>{"generate", "--family", "gaussian", "--size", "8", "--out",
                                   out.Path.string()},
          std::vector<std::string>{"generate", "--family", "fft", "--points", "3", "--out",
                                   out.Path.string()}}) {
        const TCliResult result = RunCli(args);
        EXPECT_EQ(result.Exit, 2) << args[1] << " " << result.Err;
        // Searching backwards from position 0 can match only at the very start, so this is a test
        // for the prefix.
        EXPECT_EQ(result.Err.rfind("mvs-cli: ", 0), 0u) << result.Err;
    }
    // A class with fewer members than asked for, and a DOT file with a cycle: exit 1, one line.
    std::ofstream(out.Path / "cycle.dot")
        << "digraph { a -> b [volume=1]; b -> a [volume=1]; a [time=1]; b [time=1]; }";
    // With a single time and a single volume allowed there is only one such chain, so two
    // different ones cannot be made. The stream that wrote cycle.dot was a temporary, closed at
    // the end of its statement, so the file is complete before the tool reads it.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"generate", "--family", "chain", "--times", "5", "--volumes", "1",
                                   "--count", "2", "--out", out.Path.string()},
          std::vector<std::string>{"graph", (out.Path / "cycle.dot").string()},
          std::vector<std::string>{"convert", (out.Path / "cycle.dot").string(),
                                   (out.Path / "c.dat").string()}}) {
        const TCliResult result = RunCli(args);
        EXPECT_EQ(result.Exit, 1) << args[0] << " " << result.Err;
        EXPECT_EQ(std::count(result.Err.begin(), result.Err.end(), '\n'), 1) << result.Err;
        EXPECT_TRUE(result.Out.empty());
    }
    // A refused conversion must not leave an output file behind, not even an empty one.
    EXPECT_FALSE(fs::exists(out.Path / "c.dat"));
}

// The ranges --help states are those the tool takes: the least and the greatest are taken, one past is not.
TEST(CliGraphCommands, HelpStatesTheRangesTheToolTakes) {
    const std::string help = RunCli({"generate", "--help"}).Out;
    for (const char* says : {"--nodes 1..30", "--size 2..7", "--points 2|4|8",
                             "--seed 0..18446744073709551615", "at most 64999"})
        EXPECT_NE(help.find(says), std::string::npos) << says << "\n" << help;
    TTempFolder out;
    // Options for generate with the exit status expected. One node past the limit is a usage
    // error, 2, while a time of 65000 gets 1. The chain with time 64999 has one node so that its
    // total stays within the limit too.
    const std::vector<std::pair<std::vector<std::string>, int>> cases = {
        {{"--family", "chain", "--nodes", "1"}, 0},
        {{"--family", "chain", "--nodes", "30"}, 0},
        {{"--family", "chain", "--nodes", "31"}, 2},
        {{"--family", "gaussian", "--size", "2"}, 0},
        {{"--family", "gaussian", "--size", "7"}, 0},
        {{"--family", "gaussian", "--size", "1"}, 2},
        {{"--family", "fft", "--points", "8"}, 0},
        {{"--family", "chain", "--seed", "0"}, 0},
        {{"--family", "chain", "--seed", "18446744073709551615"}, 0},
        {{"--family", "chain", "--nodes", "1", "--times", "64999"}, 0},
        {{"--family", "chain", "--nodes", "1", "--times", "65000"}, 1},
    };
    // Taken by value because the arguments are extended below and the list is const.
    for (auto [args, exit] : cases) {
        args.insert(args.begin(), "generate");
        args.insert(args.end(), {"--out", out.Path.string()});
        const TCliResult result = RunCli(args);
        // With generate in front, index 2 is the family and index 4 the value being tried, as in
        // generate --family chain --nodes 31.
        EXPECT_EQ(result.Exit, exit) << args[2] << " " << args[4] << ": " << result.Err;
    }
    // A range given backwards is said to be so.
    const TCliResult backwards =
        RunCli({"generate", "--family", "chain", "--times", "65535..0", "--out", out.Path.string()});
    // Both bounds can be read as numbers, and only their order is wrong. This gives 1, not the 2
    // of the malformed range 9..x above.
    EXPECT_EQ(backwards.Exit, 1);
    EXPECT_EQ(backwards.Err, "mvs-cli: Наибольшее время узла (times) меньше наименьшего: 65535..0\n");
}

// Nothing is written through a link the command did not make, and a failure names what was written.
TEST(CliGraphCommands, GenerateNeverWritesThroughAPlantedLink) {
    TTempFolder out;
    // The file the link points to. Its text would change if the command wrote through the link.
    out.WriteRaw("victim.txt", "keep");
    // The link takes the second of the three names, so exactly one file is written before the
    // failure, and the message has to name it. The relative target is resolved from the link's own
    // folder.
    std::filesystem::create_symlink("victim.txt", out.Path / "chain-5-2.dat");
    std::filesystem::create_symlink("chain-5-3.dat", out.Path / "chain-5-3.dat");
    const TCliResult planted =
        RunCli({"generate", "--family", "chain", "--seed", "5", "--count", "3", "--out", out.Path.string()});
    EXPECT_EQ(planted.Exit, 1);
    EXPECT_EQ(planted.Err,
              "mvs-cli: Не удалось записать файл " + out.File("chain-5-2.dat") +
                  ": это символическая ссылка, а не файл этой команды; до сбоя записано файлов: 1 из 3 — " +
                  out.File("chain-5-1.dat") + "\n");
    // Two things are checked: the target keeps its text, and the link itself is neither replaced
    // nor removed.
    EXPECT_EQ(Bytes(out.Path / "victim.txt"), "keep");
    EXPECT_TRUE(fs::is_symlink(out.Path / "chain-5-2.dat"));
    // A link to itself keeps its place and is refused with the system's reason.
    std::filesystem::remove(out.Path / "chain-5-2.dat");
    // With the second name free, the command now gets as far as the third. The file chain-5-1.dat
    // left by the first attempt is no obstacle, and it is counted as written again: 2 of 3.
    const TCliResult loop =
        RunCli({"generate", "--family", "chain", "--seed", "5", "--count", "3", "--out", out.Path.string()});
    EXPECT_EQ(loop.Exit, 1);
    EXPECT_NE(loop.Err.find(out.File("chain-5-3.dat") +
                            ": Too many levels of symbolic links; до сбоя записано файлов: 2 из 3 — " +
                            out.File("chain-5-1.dat") + ", " + out.File("chain-5-2.dat") + "\n"),
              std::string::npos)
        << loop.Err;
    EXPECT_TRUE(fs::is_symlink(out.Path / "chain-5-3.dat"));
    // A dangling --out said only "File exists".
    std::filesystem::create_symlink("nowhere", out.Path / "folder");
    const TCliResult dangling =
        RunCli({"generate", "--family", "chain", "--out", (out.Path / "folder").string()});
    EXPECT_EQ(dangling.Exit, 1);
    EXPECT_EQ(dangling.Err, "mvs-cli: Не удалось создать папку " + out.File("folder") +
                                ": это символическая ссылка на nowhere, которого нет\n");
    // The folder the link points to must not be created as a side effect.
    EXPECT_FALSE(fs::exists(out.Path / "nowhere"));
}

// The temporary file beside a 255-byte name has a shorter name of its own.
TEST(CliGraphCommands, ConvertWritesTheLongestLegalNames) {
    TTempFolder out;
    for (const char* suffix : {".gv", ".dat"}) {
        // The suffix counts towards the 255 bytes: .gv leaves room for 252 letters and .dat for
        // 251.
        const fs::path file = out.Path / (std::string(255 - std::string(suffix).size(), 'g') + suffix);
        const TCliResult converted = RunCli({"convert", Example("F1.dat"), file.string()});
        EXPECT_EQ(converted.Exit, 0) << suffix << ": " << converted.Err;
        EXPECT_TRUE(fs::is_regular_file(file)) << suffix;
    }
    // Exactly the two converted files remain, so no temporary file was left beside them.
    EXPECT_EQ(std::distance(fs::directory_iterator(out.Path), fs::directory_iterator()), 2);
}
