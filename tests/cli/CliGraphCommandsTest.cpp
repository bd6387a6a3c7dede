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

std::string Bytes(const fs::path& File) {
    std::ifstream in(File, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST(CliGraphCommands, TheSameSeedGivesTheSameDistinctFilesThatRunAsTasks) {
    TTempFolder first, second;
    for (const fs::path& out : {first.Path, second.Path}) {
        const TCliResult made = RunCli({"generate", "--family", "random", "--seed", "7", "--count", "4",
                                        "--nodes", "15", "--out", out.string()});
        ASSERT_EQ(made.Exit, 0) << made.Err;
        EXPECT_EQ(std::count(made.Out.begin(), made.Out.end(), '\n'), 4);
    }
    std::set<std::string> contents;
    for (int k = 1; k <= 4; ++k) {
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
        const fs::path file = out.Path / (std::string(family) + "-1-1.dat");
        EXPECT_EQ(RunCli({"graph", file.string()}).Exit, 0) << family;
    }
}

TEST(CliGraphCommands, ConvertGoesToDotAndBackToTheSameBytes) {
    TTempFolder out;
    for (const char* example : {"F1.dat", "graph30.dat", "diamond.dat", "pipeline.dat"}) {
        const fs::path dot = out.Path / (std::string(example) + ".gv");
        const fs::path back = out.Path / example;
        ASSERT_EQ(RunCli({"convert", Example(example), dot.string()}).Exit, 0) << example;
        ASSERT_EQ(RunCli({"convert", dot.string(), back.string()}).Exit, 0) << example;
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
          std::vector<std::string>{"convert", Example("F1.dat")}}) {
        const TCliResult result = RunCli(args);
        EXPECT_EQ(result.Exit, 2) << args[1] << " " << result.Err;
        EXPECT_EQ(result.Err.rfind("mvs-cli: ", 0), 0u) << result.Err;
    }
    // A class with fewer members than asked for, and a DOT file with a cycle: exit 1, one line.
    std::ofstream(out.Path / "cycle.dot")
        << "digraph { a -> b [volume=1]; b -> a [volume=1]; a [time=1]; b [time=1]; }";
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
    EXPECT_FALSE(fs::exists(out.Path / "c.dat"));
}
