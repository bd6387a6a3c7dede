// What mvs-cli prints, pinned byte for byte: each folder here is one case, run as its own test.
//
// A case folder holds `cmd`, the tool's arguments one a line, with task files named from the repository
// root (the tool runs there, so its reports and messages name them as given), and what the tool gave:
//   expected.txt or expected.json  standard output (.json when the arguments hold --json);
//   expected.svg                   the picture written to --out NAME (given here as a bare file name);
//   expected.err, exit             standard error and exit status, when not empty and 0.
// In standard output, the temporary folder the picture went to is cut from its path. Cases of render and
// picture and report are listed only where mvs-cli draws pictures (built with the windows); a report's case
// writes it as SVG, its pages one below another.
//
// After a deliberate change of the output, rewrite the expected files from the built tool with
//   MVS_UPDATE_GOLDEN=1 ctest --test-dir BUILD -R Golden
// and read the diff before committing it.
//
// The SVG pictures are compared whole: QSvgGenerator writes no date, and the title it writes is the
// picture's file name, which the case fixes. The text's glyph positions come from the fonts installed,
// so the pictures hold only where the fonts are those they were made with.
#include "RunCli.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct TGoldenCase {
    std::string Name;
    fs::path Folder;
    std::vector<std::string> Args;
};

// gtest names the case by its folder rather than its bytes.
void PrintTo(const TGoldenCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

std::string ReadText(const fs::path& Path) {
    std::ifstream in(Path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const fs::path& Path, const std::string& Text) {
    std::ofstream out(Path, std::ios::binary | std::ios::trunc);
    out << Text;
    ASSERT_TRUE(out.flush()) << "cannot write " << Path;
}

std::vector<std::string> ReadArgs(const fs::path& Path) {
    std::vector<std::string> args;
    std::istringstream lines(ReadText(Path));
    for (std::string line; std::getline(lines, line);)
        if (!line.empty())
            args.push_back(line);
    return args;
}

#ifdef MVS_CLI_PICTURES
constexpr bool CliDrawsPictures = true;
#else
constexpr bool CliDrawsPictures = false;
#endif

bool DrawsPicture(const std::vector<std::string>& Args) {
    return !Args.empty() && (Args[0] == "render" || Args[0] == "picture" || Args[0] == "report");
}

// Every case folder, in name order; picture cases only where this mvs-cli draws pictures.
std::vector<TGoldenCase> Cases() {
    std::vector<TGoldenCase> cases;
    for (const fs::directory_entry& entry : fs::directory_iterator(MVS_GOLDEN_CASES)) {
        if (!entry.is_directory() || !fs::exists(entry.path() / "cmd"))
            continue;
        TGoldenCase one{entry.path().filename().string(), entry.path(), ReadArgs(entry.path() / "cmd")};
        if (!CliDrawsPictures && DrawsPicture(one.Args))
            continue;
        cases.push_back(std::move(one));
    }
    std::sort(cases.begin(), cases.end(),
              [](const TGoldenCase& A, const TGoldenCase& B) { return A.Name < B.Name; });
    return cases;
}

std::vector<std::string> SplitLines(const std::string& Text) {
    std::vector<std::string> lines;
    size_t from = 0;
    while (from < Text.size()) {
        size_t end = Text.find('\n', from);
        if (end == std::string::npos)
            end = Text.size();
        lines.push_back(Text.substr(from, end - from));
        from = end + 1;
    }
    return lines;
}

bool Continues(const std::string& Text, size_t At) {
    return At < Text.size() && (static_cast<unsigned char>(Text[At]) & 0xC0) == 0x80;
}

// Long lines (JSON is one) are shown around the first byte that differs, cut between characters.
std::string Around(const std::string& Line, size_t Byte) {
    size_t from = Byte > 60 ? Byte - 60 : 0;
    size_t to = std::min(Line.size(), Byte + 100);
    while (Continues(Line, from))
        --from;
    while (Continues(Line, to))
        ++to;
    return (from > 0 ? "…" : "") + Line.substr(from, to - from) + (to < Line.size() ? "…" : "");
}

// Empty when equal; otherwise the first line that differs, expected against actual.
std::string FirstDifference(const std::string& Expected, const std::string& Actual) {
    if (Expected == Actual)
        return "";
    const std::vector<std::string> expected = SplitLines(Expected);
    const std::vector<std::string> actual = SplitLines(Actual);
    size_t line = 0;
    while (line < expected.size() && line < actual.size() && expected[line] == actual[line])
        ++line;
    std::ostringstream text;
    text << "first difference at line " << line + 1 << " (expected " << expected.size() << " lines, got "
         << actual.size() << ")\n";
    if (line >= expected.size() && line >= actual.size()) {
        text << "  the lines agree; the ends of the text differ (a final newline?)\n";
        return text.str();
    }
    const std::string want = line < expected.size() ? expected[line] : "";
    const std::string got = line < actual.size() ? actual[line] : "";
    size_t byte = 0;
    while (byte < want.size() && byte < got.size() && want[byte] == got[byte])
        ++byte;
    text << "  byte " << byte + 1 << "\n";
    text << "  expected: " << (line < expected.size() ? Around(want, byte) : "<no line>") << "\n";
    text << "  actual:   " << (line < actual.size() ? Around(got, byte) : "<no line>") << "\n";
    return text.str();
}

bool Updating() {
    const char* update = std::getenv("MVS_UPDATE_GOLDEN");
    return update != nullptr && std::string(update) == "1";
}

// A file the case expects; absent means empty.
std::string Expected(const fs::path& Path) {
    return fs::exists(Path) ? ReadText(Path) : "";
}

// Absent means empty, unless the case needs the file.
void ExpectSame(const std::string& What, const fs::path& File, const std::string& Actual,
                bool Needed = false) {
    if (!fs::exists(File) && (Needed || !Actual.empty())) {
        ADD_FAILURE() << What << ": " << File << " is missing (MVS_UPDATE_GOLDEN=1 writes it)";
        return;
    }
    const std::string difference = FirstDifference(Expected(File), Actual);
    if (!difference.empty())
        ADD_FAILURE() << What << " differs from " << File << ": " << difference;
}

// Writes the file, or removes it when Text is what its absence means.
void Keep(const fs::path& Path, const std::string& Text, bool Needed) {
    if (Needed)
        WriteText(Path, Text);
    else
        fs::remove(Path);
}

void ReplaceAll(std::string& Text, const std::string& From, const std::string& To) {
    for (size_t at = Text.find(From); at != std::string::npos; at = Text.find(From, at + To.size()))
        Text.replace(at, From.size(), To);
}

class Golden : public testing::TestWithParam<TGoldenCase> {};

TEST_P(Golden, OutputIsAsPinned) {
    const TGoldenCase& golden = GetParam();
    ASSERT_FALSE(golden.Args.empty()) << golden.Folder / "cmd"
                                      << " names no subcommand";
    // Task files are named from the repository root.
    fs::current_path(MVS_SOURCE_DIR);
    // The pictures as drawn offscreen, whatever display the tests run beside.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);

    const TTempFolder folder;
    std::vector<std::string> args = golden.Args;
    std::string picture;
    for (size_t k = 0; k + 1 < args.size(); ++k)
        if (args[k] == "--out") {
            picture = (folder.Path / args[k + 1]).string();
            args[k + 1] = picture;
        }
    const bool json = std::find(args.begin(), args.end(), "--json") != args.end();

    TCliResult result = RunCli(args);
    ReplaceAll(result.Out, folder.Path.string() + "/", "");
    const std::string pictureText = picture.empty() ? "" : ReadText(picture);

    const fs::path outFile = golden.Folder / (json ? "expected.json" : "expected.txt");
    const fs::path errFile = golden.Folder / "expected.err";
    const fs::path exitFile = golden.Folder / "exit";
    const fs::path svgFile = golden.Folder / "expected.svg";

    if (Updating()) {
        Keep(outFile, result.Out, result.Exit == 0 || !result.Out.empty());
        Keep(errFile, result.Err, !result.Err.empty());
        Keep(exitFile, std::to_string(result.Exit) + "\n", result.Exit != 0);
        if (!picture.empty())
            Keep(svgFile, pictureText, !pictureText.empty());
        return;
    }

    const std::string exitText = Expected(exitFile);
    const int exit = exitText.empty() ? 0 : std::stoi(exitText);
    EXPECT_EQ(result.Exit, exit) << "exit status; standard error:\n" << result.Err;
    ExpectSame("standard output", outFile, result.Out);
    ExpectSame("standard error", errFile, result.Err);
    if (!picture.empty())
        ExpectSame("the picture", svgFile, pictureText, true);
}

INSTANTIATE_TEST_SUITE_P(Cases, Golden, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<TGoldenCase>& Info) { return Info.param.Name; });

} // namespace
