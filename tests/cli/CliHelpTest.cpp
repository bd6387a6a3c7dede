// The help mvs-cli prints, overall and for each subcommand, and its version.
#include "RunCli.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// Runs a command that must succeed without a word on standard error. It uses EXPECT because the
// ASSERT macros cannot be used in a function that returns a value, so a caller goes on with the
// result even after a failure.
TCliResult Answer(const std::vector<std::string>& Args) {
    TCliResult result = RunCli(Args);
    EXPECT_EQ(result.Exit, 0) << result.Err;
    EXPECT_EQ(result.Err, "");
    return result;
}

// An option or subcommand as the help lists it: indented, then its value or description.
bool Lists(const std::string& Help, const std::string& Name) {
    // The space or newline after the name keeps a longer one from matching: --time is not found in
    // a line that lists --times. The line start and indent rule out a mention within a
    // description.
    return Help.find("\n  " + Name + " ") != std::string::npos ||
           Help.find("\n  " + Name + "\n") != std::string::npos;
}

#ifdef MVS_CLI_PICTURES
// Follows the build's definition, so the same tests expect the picture subcommands in one build
// and their absence in the other.
constexpr bool Pictures = true;
#else
constexpr bool Pictures = false;
#endif

} // namespace

TEST(CliHelp, OverallHelpListsTheSubcommandsOfThisBuild) {
    const std::string help = Answer({"--help"}).Out;
    // The three spellings must give the same text, byte for byte.
    EXPECT_EQ(Answer({"-h"}).Out, help);
    EXPECT_EQ(Answer({"help"}).Out, help);
    for (const std::string sub : {"graph", "run", "sweep", "optimize", "compare", "generate", "convert"})
        EXPECT_TRUE(Lists(help, sub)) << sub << " in\n" << help;
    // Compared with Pictures rather than just expected, so a build without pictures fails if it
    // still lists them.
    for (const std::string sub : {"render", "picture", "report"})
        EXPECT_EQ(Lists(help, sub), Pictures) << sub << " in\n" << help;
    EXPECT_TRUE(Lists(help, "--version")) << help;
}

TEST(CliHelp, EachSubcommandListsExactlyTheOptionsItTakes) {
    const std::set<std::string> all = {"--json", "--cpus",      "--buses", "--strategy", "--priorities",
                                       "--time", "--criterion", "--scale", "--wait",     "--out",
                                       "--crit", "--size",      "--jobs",  "--style"};
    std::map<std::string, std::set<std::string>> taken = {
        {"graph", {"--json"}},
        {"run", {"--json", "--cpus", "--buses", "--strategy", "--priorities"}},
        {"sweep", {"--json", "--strategy", "--jobs"}},
        {"optimize", {"--json", "--time", "--criterion", "--jobs"}},
        {"compare", {"--json", "--cpus", "--buses", "--curve", "--csv", "--jobs"}},
    };
    if (Pictures) {
        taken["render"] = {"--json",  "--cpus", "--buses", "--strategy", "--priorities",
                           "--scale", "--wait", "--out",   "--style"};
        taken["picture"] = {"--json", "--crit", "--size", "--out", "--style"};
        taken["report"] = {"--cpus", "--buses", "--strategy", "--priorities", "--scale", "--wait", "--out"};
    }
    for (const auto& [sub, options] : taken) {
        SCOPED_TRACE(sub);
        const std::string help = Answer({sub, "--help"}).Out;
        EXPECT_NE(help.find("Usage: mvs-cli " + sub + " "), std::string::npos) << help;
        // Checked both ways: an option the subcommand takes must be listed, and one it does not
        // take must be absent.
        for (const std::string& option : all)
            EXPECT_EQ(Lists(help, option), options.contains(option)) << option << " in\n" << help;
        EXPECT_EQ(Answer({"help", sub}).Out, help);
    }
}

TEST(CliHelp, HelpAnswersEvenWhenOtherArgumentsAreWrong) {
    const std::string help = Answer({"run", "--help"}).Out;
    // A processor count of 99 and an unknown option come before -h, and neither may turn the help
    // into an error.
    EXPECT_EQ(Answer({"run", "--cpus", "99", "--fast", "-h"}).Out, help);
    // After "--" it is a file name.
    EXPECT_EQ(RunCli({"run", "--cpus", "1", "--buses", "1", "--strategy", "0", "--", "--help"}).Exit, 1);
}

TEST(CliHelp, VersionIsTheProjectVersion) {
    // MVS_VERSION has to be a string literal, since the compiler joins it with its neighbours.
    EXPECT_EQ(Answer({"--version"}).Out, "mvs-cli " MVS_VERSION "\n");
}
