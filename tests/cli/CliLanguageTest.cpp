// mvs-cli --lang: the reports and error lines in English, the numbers and JSON as in Russian.
#include "RunCli.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

// Looks for the UTF-8 lead bytes D0 to D3, which begin the letters U+0400 to U+04FF; "Я", for
// example, is D0 AF. Continuation bytes lie between 80 and BF, so the second half of another
// character cannot be mistaken for one.
bool HasCyrillic(const std::string& Text) {
    return std::any_of(Text.begin(), Text.end(), [](char c) {
        // Where plain char is signed, D0 would be -48 and the range check could not match without
        // this cast.
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0xD0 && byte <= 0xD3;
    });
}

// Every number of a report, in order: runs of digits and points.
std::vector<std::string> Numbers(const std::string& Text) {
    std::vector<std::string> numbers;
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    // The loop has no step of its own: each pass skips one other character or consumes a whole
    // number. A point after a digit belongs to the number, so "12.5 x 3." gives "12.5" and "3.",
    // while a minus sign is dropped.
    for (size_t k = 0; k < Text.size();) {
        if (!digit(Text[k])) {
            ++k;
            continue;
        }
        const size_t from = k;
        while (k < Text.size() && (digit(Text[k]) || Text[k] == '.'))
            ++k;
        numbers.push_back(Text.substr(from, k - from));
    }
    return numbers;
}

// Args is taken by value, so the caller's list stays as it was. Swapping the two arguments puts an
// option before or after a command.
std::vector<std::string> With(std::vector<std::string> Args, const std::vector<std::string>& More) {
    Args.insert(Args.end(), More.begin(), More.end());
    return Args;
}

} // namespace

// The same numbers in the same order, English words round them and no Russian one; "--lang" before the
// subcommand, after it or as "--lang=en" alike.
TEST(CliLanguage, EveryReportInEnglishHasTheNumbersOfTheRussianOne) {
    const std::string f1 = Example("F1.dat"), tree = Example("tree.dat");
    TTempFolder folder;
    // Each command runs five times over the same folder, so those that write files must also
    // succeed when their earlier output is already there.
    std::vector<std::vector<std::string>> commands = {
        {"graph", f1},
        {"run", "--cpus", "3", "--buses", "2", "--strategy", "3", f1, tree},
        {"run", "--cpus", "2", "--buses", "1", "--strategy", "1", "--priorities", "2,1", f1, tree},
        {"sweep", "--strategy", "2", f1, tree},
        {"optimize", "--time", "150", "--criterion", "2", f1, tree},
        {"optimize", "--time", "1", "--criterion", "0", f1},
        {"compare", "--cpus", "4", "--buses", "0", f1},
        {"compare", "--cpus", "4", "--buses", "2", "--curve", "equal", f1, tree},
        {"compare", "--csv", "--cpus", "2", "--buses", "0", f1},
        {"generate", "--family", "diamond", "--count", "2", "--out", folder.Path.string()},
        {"convert", f1, (folder.Path / "f1.dot").string()},
    };
#ifdef MVS_CLI_PICTURES
    commands.push_back({"picture", "--out", (folder.Path / "f1.svg").string(), f1});
#endif
    for (const auto& command : commands) {
        // Needs at least two words in every command, which the list above keeps.
        SCOPED_TRACE(command.front() + " " + command[1]);
        const TCliResult russian = RunCli(command);
        ASSERT_EQ(russian.Exit, 0) << russian.Err;
        // The language is given as "en", "EN" and "english", so other case and the full word are
        // covered along with the place of the option. The last form splits the command to put the
        // option right after its first word.
        for (const auto& english :
             {RunCli(With({"--lang", "en"}, command)), RunCli(With(command, {"--lang", "EN"})),
              RunCli(With({command.front(), "--lang=english"}, {command.begin() + 1, command.end()}))}) {
            ASSERT_EQ(english.Exit, 0) << english.Err;
            EXPECT_FALSE(HasCyrillic(english.Out)) << english.Out;
            // Digits in printed file names count too, such as the 1 of F1.dat; they agree because
            // every run gets the same paths.
            EXPECT_EQ(Numbers(english.Out), Numbers(russian.Out));
            // For these two commands the output may be identical in both languages.
            if (command.front() != "generate" && command.front() != "convert") {
                EXPECT_NE(english.Out, russian.Out);
            }
        }
        // Naming Russian must give the same output as naming no language, which fixes Russian as
        // the default.
        EXPECT_EQ(RunCli(With({"--lang", "ru"}, command)).Out, russian.Out);
    }
}

TEST(CliLanguage, JsonIsTheSameInEveryLanguageButForTheReasonsOfGaps) {
    const std::string f1 = Example("F1.dat");
    const std::vector<std::vector<std::string>> commands = {
        {"graph", f1},
        {"run", "--cpus", "2", "--buses", "1", "--strategy", "0", f1},
        {"sweep", "--strategy", "1", f1},
        {"optimize", "--time", "200", "--criterion", "1", f1},
        {"compare", "--cpus", "3", "--buses", "1", f1},
    };
    for (const auto& command : commands)
        EXPECT_EQ(RunCliJson(With(command, {"--lang", "en"})), RunCliJson(command)) << command.front();
    // Without buses a strategy gets a reason in place of a result, and that text follows the
    // language. This is why the command is kept out of the loop above, where compare has one bus.
    const nlohmann::json gaps = RunCliJson({"compare", "--cpus", "2", "--buses", "0", f1, "--lang", "en"});
    EXPECT_EQ(gaps["strategies"][0]["reason"],
              "The modelling cannot go on: data cannot be transferred without buses");
}

TEST(CliLanguage, EveryErrorLineInEnglish) {
    TTempFolder folder;
    const std::string blocker = (folder.Path / "file").string();
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // any command runs. Being a regular file, it makes blocker + "/sub" impossible to create.
    std::ofstream(blocker) << "a file where a folder would be\n";
    std::vector<std::vector<std::string>> commands = {
        {"run", "--cpus", "1", "--buses", "1", "--strategy", "0", (folder.Path / "missing.dat").string()},
        {"run", "--cpus", "1", "--buses", "0", "--strategy", "0", Fixture("two.dat")},
        {"graph", Fixture("overflow.dat")},
        {"graph", folder.Path.string()},
        {"generate", "--family", "chain", "--nodes", "30", "--times", "65535", "--out", folder.Path.string()},
        {"generate", "--family", "chain", "--width", "3", "--out", folder.Path.string()},
        {"generate", "--family", "fft", "--volumes", "1..2", "--ccr", "1", "--out", folder.Path.string()},
        {"generate", "--family", "chain", "--out", blocker + "/sub"},
        {"convert", Example("F1.dat"), (folder.Path / "f1.png").string()},
        {"convert", Example("F1.dat"), (folder.Path / "no/such/f1.dat").string()},
    };
#ifdef MVS_CLI_PICTURES
    // The drawing library's own refusals, worded in the picture module.
    commands.push_back({"picture", "--out", (folder.Path / "no/such/f1.svg").string(), Example("F1.dat")});
#endif
    for (const auto& command : commands) {
        SCOPED_TRACE(command.front() + " " + command.back());
        const TCliResult russian = RunCli(command);
        const TCliResult english = RunCli(With({"--lang", "en"}, command));
        EXPECT_NE(russian.Exit, 0);
        EXPECT_EQ(english.Exit, russian.Exit);
        // Shows that the message has a Russian wording at all; otherwise the English check below
        // could pass on a line that was never translated.
        EXPECT_TRUE(HasCyrillic(russian.Err)) << russian.Err;
        // Error lines can quote paths, so the temporary folder's own path must hold no Cyrillic
        // letter either.
        EXPECT_FALSE(HasCyrillic(english.Err)) << english.Err;
        EXPECT_EQ(english.Out, "");
    }
}
