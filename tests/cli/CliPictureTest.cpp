// mvs-cli render and picture: the files they write, their sizes, a full disk and a full device, and the
// command lines they refuse.
#include "RunCli.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sys/mount.h>
#include <unistd.h>

namespace fs = std::filesystem;

#ifdef MVS_CLI_PICTURES

namespace {

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string, not
// an error, so the tests first assert that the command succeeded before they compare contents.
std::string ReadFile(const std::string& Name) {
    std::ifstream file(Name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Joins four bytes, the most significant first: 00 00 02 80 gives 2 * 256 + 128 = 640. The caller
// must make sure that At + 4 does not pass the end. The cast to unsigned char stops a byte from 80
// up from being sign-extended over the higher bits.
uint32_t BigEndian(const std::string& Bytes, size_t At) {
    uint32_t value = 0;
    for (size_t k = 0; k < 4; ++k)
        value = value << 8 | static_cast<unsigned char>(Bytes[At + k]);
    return value;
}

// Width and height of the picture in File, read from the format's own header; {0, 0} when it has none.
std::pair<int, int> PictureSize(const std::string& File) {
    const std::string data = ReadFile(File);
    // The match keeps iterators into data, which is therefore a named string that lives as long as
    // the match does.
    std::smatch match;
    // rfind with position 0 tests for a prefix without searching further. After the 8-byte
    // signature and a 4-byte chunk length comes the name IHDR at 12, then the width at 16 and the
    // height at 20.
    if (data.rfind("\x89PNG\r\n\x1a\n", 0) == 0 && data.substr(12, 4) == "IHDR")
        return {int(BigEndian(data, 16)), int(BigEndian(data, 20))};
    // The viewBox must start at 0 0 and have whole numbers; otherwise the size counts as not
    // found.
    if (data.rfind("<?xml", 0) == 0 &&
        std::regex_search(data, match, std::regex(R"re(viewBox="0 0 (\d+) (\d+)")re")))
        return {std::stoi(match[1]), std::stoi(match[2])};
    // The end mark is required as well, so a PDF cut short gives {0, 0}. The first MediaBox found
    // decides, which in a document of several pages says nothing of the others. Its sizes may be
    // fractions and are rounded to the nearest whole number: 841.89 + 0.5 is cut to 842.
    if (data.rfind("%PDF-1.", 0) == 0 && data.find("%%EOF") != std::string::npos &&
        std::regex_search(data, match, std::regex(R"(/MediaBox \[0 0 ([0-9.]+) ([0-9.]+)\])")))
        return {int(std::stod(match[1]) + 0.5), int(std::stod(match[2]) + 0.5)};
    return {0, 0};
}

std::vector<std::string> FilesIn(const fs::path& Folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(Folder))
        names.push_back(entry.path().filename().string());
    // A directory iterator has no fixed order, so the names are sorted before anyone compares them
    // with a list.
    std::sort(names.begin(), names.end());
    return names;
}

// A failed save: exit 1, nothing on standard output, one line on standard error that names the file.
void ExpectOneError(const TCliResult& Result, const std::string& Out, const std::string& Command) {
    // These checks do not stop the test, so the remaining commands and formats are still tried
    // after a failure; Command tells which one it was.
    EXPECT_EQ(Result.Exit, 1) << Command;
    EXPECT_EQ(Result.Out, "") << Command;
    EXPECT_EQ(Result.Err.rfind("mvs-cli: ", 0), 0u) << Command << ": " << Result.Err;
    EXPECT_NE(Result.Err.find(Out), std::string::npos) << Command << ": " << Result.Err;
    // Exactly one line break: a second line, such as a library's own message, would fail here.
    EXPECT_EQ(std::count(Result.Err.begin(), Result.Err.end(), '\n'), 1) << Command << ": " << Result.Err;
}

// A 64 KiB file system (tmpfs) mounted on a folder for one test, so a save runs out of room; mounting needs
// root, as the CI runs.
class TSmallDisk {
  public:
    // Failing to mount is not an error of the constructor: the reason goes into Why and the test
    // skips itself. The folder is created first because a mount needs an existing target.
    explicit TSmallDisk(const fs::path& Where) : Path(Where) {
        fs::create_directories(Path);
        if (::geteuid() != 0)
            Why = "mounting a small file system needs root";
        else if (::mount("tmpfs", Path.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") != 0)
            Why = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
    }
    // Unmounts only what the constructor mounted. MNT_DETACH takes the file system out of the tree
    // at once, even if something still has a file open on it.
    ~TSmallDisk() {
        if (Why.empty())
            ::umount2(Path.c_str(), MNT_DETACH);
    }
    fs::path Path;
    // Empty exactly when the file system is mounted; both the test and the destructor rely on
    // this.
    std::string Why;
};

// The two commands with a picture far larger than 64 KiB in every format.
std::vector<std::vector<std::string>> LargePictureCommands(const std::string& Out) {
    // Out goes in as the --out value of both commands, and its suffix picks the format, so one
    // list serves PNG, SVG and PDF.
    return {{"render", "--cpus", "2", "--buses", "1", "--strategy", "0", "--scale", "4", "--wait", "--out",
             Out, Example("graph30.dat"), Example("tree.dat"), Example("pipeline.dat"),
             Example("fanout.dat")},
            {"picture", "--crit", "--size", "2000x1500", "--out", Out, Example("graph30.dat")}};
}

} // namespace

TEST(CliPicture, RenderWritesTheWholeDiagramInEachFormat) {
    TTempFolder folder;
    const std::vector<std::string> tasks = {Example("forkjoin.dat"), Example("tree.dat")};
    nlohmann::json run =
        RunCliJson({"run", "--cpus", "3", "--buses", "2", "--strategy", "3", tasks[0], tasks[1]});
    // The length of the run comes from the program itself, with the same options, so the expected
    // widths follow the schedule. A total of 40 at scale 4 would give 5 * 40 * 4 + 150 = 950
    // pixels.
    const int total = run["total_time"];
    for (const std::string scale : {"1", "4"})
        for (const std::string suffix : {"png", "svg", "pdf"}) {
            // A name for each scale and format, so a picture left by an earlier pass cannot stand
            // in for one that was not written.
            const std::string out = folder.File("d" + scale + "." + suffix);
            TCliResult result = RunCli({"render", "--cpus", "3", "--buses", "2", "--strategy", "3", "--scale",
                                        scale, "--wait", "--out", out, tasks[0], tasks[1]});
            ASSERT_EQ(result.Exit, 0) << result.Err;
            // The height stays at 360 at either scale: (3 processors + 2 buses + 1) * 60. The
            // scale stretches the time axis alone.
            EXPECT_EQ(result.Out, "Рисунок : " + out + " (" +
                                      std::to_string(5 * total * std::stoi(scale) + 150) + " x 360)\n");
            // Five rows of 60 pixels and one more: as wide as the run at that scale, 150 pixels beside.
            EXPECT_EQ(PictureSize(out), std::make_pair(5 * total * std::stoi(scale) + 150, 360)) << out;
        }
}

TEST(CliPicture, PictureDrawsTheGraphAtItsSize) {
    TTempFolder folder;
    const std::string png = folder.File("g.png");
    nlohmann::json written = RunCliJson({"picture", "--crit", "--out", png, Example("graph30.dat")});
    // No --size was given, so 640 x 480 is the default. The path is pasted into the JSON text
    // unescaped, which works as long as it has no quote or backslash.
    EXPECT_EQ(written, nlohmann::json::parse(R"({"out":")" + png + R"(","width":640,"height":480})"));
    EXPECT_EQ(PictureSize(png), std::make_pair(640, 480));
    // The suffix in capitals must work too. PictureSize recognises a format by its content, so
    // this also proves that a real picture was written.
    for (const std::string suffix : {"PNG", "svg", "pdf"}) {
        const std::string out = folder.File("g." + suffix);
        TCliResult result = RunCli({"picture", "--size", "300x200", "--out", out, Example("tree.dat")});
        ASSERT_EQ(result.Exit, 0) << result.Err;
        EXPECT_EQ(PictureSize(out), std::make_pair(300, 200)) << out;
    }
}

TEST(CliPicture, FiveDigitTimesAreDrawnWhole) {
    TTempFolder folder;
    // The last line holds the times of the two nodes, which the picture has to show.
    const std::string task = folder.Write("big.dat", {"2", "0 7", "0 0", "65535 12345"});
    const std::string out = folder.File("g.svg");
    TCliResult result = RunCli({"picture", "--out", out, task});
    ASSERT_EQ(result.Exit, 0) << result.Err;
    const std::string svg = ReadFile(out);
    // The brackets make the match cover the whole text of an SVG element, so a time cut to 6553
    // would not be found.
    for (const std::string time : {">65535<", ">12345<"})
        EXPECT_NE(svg.find(time), std::string::npos) << time;
}

TEST(CliPicture, FailuresWriteNothingAndSayWhy) {
    TTempFolder folder;
    // The parent folders do not exist, and the command is expected to fail rather than create
    // them.
    const std::string out = folder.File("no/such/folder/d.png");
    TCliResult unwritable = RunCli(
        {"render", "--cpus", "1", "--buses", "1", "--strategy", "0", "--out", out, Fixture("two.dat")});
    EXPECT_EQ(unwritable.Exit, 1);
    EXPECT_EQ(unwritable.Out, "");
    EXPECT_NE(unwritable.Err.find("d.png"), std::string::npos) << unwritable.Err;

    // This time the output could be written but the task cannot be read, and no empty or half-made
    // picture may be left behind.
    TCliResult unreadable = RunCli({"picture", "--out", folder.File("g.png"), folder.File("missing.dat")});
    EXPECT_EQ(unreadable.Exit, 1);
    EXPECT_FALSE(fs::exists(folder.File("g.png")));
}

// The print style names what it shows and explains only what it draws; the screen stays the default.
TEST(CliPicture, PrintStyleHasItsTitleAndLegend) {
    TTempFolder folder;
    const std::string tree = Example("tree.dat"), fork = Example("forkjoin.dat");
    const std::vector<std::string> run = {"--cpus", "3", "--buses", "2", "--strategy", "3"};
    // A Shown text with > and < around it has to begin and end an SVG text element; one without
    // them may be any part of it. Absent texts must not occur anywhere in the file.
    struct TCase {
        std::vector<std::string> Args;
        std::vector<std::string> Shown, Absent;
    };
    // Puts the command first and the files last, with the options of the case between them. The
    // loop below relies on the first place when it inserts --out.
    const auto render = [&](std::vector<std::string> More) {
        std::vector<std::string> args = {"render"};
        args.insert(args.end(), run.begin(), run.end());
        args.insert(args.end(), More.begin(), More.end());
        args.insert(args.end(), {fork, tree});
        return args;
    };
    // A text is written in runs of one script.
    const std::vector<TCase> cases = {
        {render({"--style", "print"}),
         {">Набор задач: <", ">forkjoin.dat, tree.dat. <",
          ">Процессоров: 3, шин: 2. Стратегия: По принадлежности  к  критическому  пути<", ">Процессор 3<",
          ">Шина 2<", "счёт узла", "передача данных дуги по шине", ">задача 2: <", ">tree.dat<"},
         {"ожидание входных данных"}},
        {render({"--style", "print", "--wait"}), {">ожидание входных данных узла<"}, {}},
        {render({"--lang", "en", "--style", "print", "--wait"}),
         {">Task set: forkjoin.dat, tree.dat. Processors: 3, buses: 2. Strategy: On the critical path<",
          ">Processor 1<", ">Bus 1<", ">waiting for a node's input data<"},
         {"Процессор"}},
        {render({"--style", "screen"}), {"> Шина 2<"}, {"Набор задач", "счёт узла"}},
        {{"picture", "--crit", "--style", "print", tree},
         {">Граф задачи <", ">tree.dat<", ">критический путь<"},
         {}},
        {{"picture", "--style", "print", tree}, {"дуга и объём её данных"}, {"критический путь"}},
    };
    for (const TCase& one : cases) {
        std::string line;
        for (const std::string& arg : one.Args)
            line += arg + " ";
        // The cases are const, so --out goes into a copy, right after the command's name.
        std::vector<std::string> args = one.Args;
        // Every case writes over the same file. The assertion on the exit code keeps the texts of
        // an earlier case from being searched after a failed run.
        const std::string out = folder.File("p.svg");
        args.insert(args.begin() + 1, {"--out", out});
        const TCliResult result = RunCli(args);
        ASSERT_EQ(result.Exit, 0) << line << result.Err;
        const std::string svg = ReadFile(out);
        for (const std::string& text : one.Shown)
            EXPECT_NE(svg.find(text), std::string::npos) << line << ": " << text;
        for (const std::string& text : one.Absent)
            EXPECT_EQ(svg.find(text), std::string::npos) << line << ": " << text;
    }

    // --style screen is the picture without it, byte for byte; print is wider where the run is short and
    // taller by its title and legend; the graph keeps its size.
    // The SVG's title is the file's name.
    fs::create_directories(folder.Path / "screen");
    // Same file name in two folders, because the name becomes part of the SVG and would otherwise
    // make the two files differ.
    const std::string plain = folder.File("d.svg"), screen = folder.File("screen/d.svg");
    const std::string print = folder.File("print.svg");
    ASSERT_EQ(RunCli({"render", "--cpus", "1", "--buses", "1", "--strategy", "0", "--out", plain,
                      Fixture("two.dat")})
                  .Exit,
              0);
    ASSERT_EQ(RunCli({"render", "--cpus", "1", "--buses", "1", "--strategy", "0", "--style", "screen",
                      "--out", screen, Fixture("two.dat")})
                  .Exit,
              0);
    // Compared inside EXPECT_TRUE, so a failure does not print two whole SVG files.
    EXPECT_TRUE(ReadFile(plain) == ReadFile(screen));
    ASSERT_EQ(RunCli({"render", "--cpus", "1", "--buses", "1", "--strategy", "0", "--style", "print", "--out",
                      print, Fixture("two.dat")})
                  .Exit,
              0);
    const auto [plainWidth, plainHeight] = PictureSize(plain);
    const auto [printWidth, printHeight] = PictureSize(print);
    EXPECT_GT(printWidth, plainWidth);
    EXPECT_GT(printHeight, plainHeight);
    // With --size given, the title and legend of the print style must fit inside the 300 x 200 and
    // not add to it.
    const std::string graph = folder.File("g.pdf");
    ASSERT_EQ(RunCli({"picture", "--style", "print", "--size", "300x200", "--out", graph, tree}).Exit, 0);
    EXPECT_EQ(PictureSize(graph), std::make_pair(300, 200));
}

// The report: a PDF of A4 pages, more of them when the tables need them, the count said as it is written.
TEST(CliPicture, ReportIsAPdfOfA4Pages) {
    TTempFolder folder;
    struct TCase {
        std::vector<std::string> Args;
        std::string Said; // before the page count
        int MinPages, MaxPages;
    };
    const std::string out = folder.File("r.pdf");
    const std::vector<TCase> cases = {
        {{"report", "--cpus", "2", "--buses", "1", "--strategy", "0", "--out", out, Example("F1.dat")},
         "Отчёт : " + out + " (страниц: ",
         1,
         1},
        {{"report", "--lang", "en", "--cpus", "3", "--buses", "2", "--strategy", "3", "--wait", "--out", out,
          Example("graph30.dat"), Example("tree.dat"), Example("pipeline.dat"), Example("fanout.dat")},
         "Report : " + out + " (pages: ",
         2,
         20},
    };
    for (const TCase& one : cases) {
        const TCliResult result = RunCli(one.Args);
        ASSERT_EQ(result.Exit, 0) << result.Err;
        const std::string pdf = ReadFile(out);
        ASSERT_EQ(pdf.rfind("%PDF-1.", 0), 0u);
        EXPECT_NE(pdf.find("%%EOF"), std::string::npos);
        // The [^s] leaves out /Type /Pages, the node that groups the pages, so only single pages
        // are counted.
        const std::regex page(R"(/Type\s*/Page[^s])");
        const int pages =
            int(std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()));
        EXPECT_GE(pages, one.MinPages);
        EXPECT_LE(pages, one.MaxPages);
        // The number in the message must be the number of pages counted in the file, not just one
        // within the limits.
        EXPECT_EQ(result.Out, one.Said + std::to_string(pages) + ")\n");
        // A4 in points, rounded, read from the first MediaBox.
        EXPECT_EQ(PictureSize(out), std::make_pair(595, 842));
        // Both cases use the same name, so the first report is removed lest it be read in place of
        // a second one.
        fs::remove(out);
    }
}

// Written over in place, the old picture was cut at the full disk while SVG and PDF said "Рисунок : …"
// and PNG printed libpng's line beside ours.
TEST(CliPicture, FullDiskKeepsTheOldPictureAndSaysWhyOnce) {
    TTempFolder folder;
    // Declared after folder and so destroyed before it: the file system is unmounted before the
    // folder object goes.
    TSmallDisk disk(folder.Path / "disk");
    if (!disk.Why.empty())
        GTEST_SKIP() << disk.Why;
    for (const std::string suffix : {"png", "svg", "pdf"}) {
        const std::string name = "d." + suffix;
        const std::string out = (disk.Path / name).string();
        // At 100 x 100 the first picture fits on the small disk; it is the old content that the
        // failing saves must leave alone.
        ASSERT_EQ(RunCli({"picture", "--size", "100x100", "--out", out, Example("tree.dat")}).Exit, 0);
        const std::string old = ReadFile(out);
        for (const auto& args : LargePictureCommands(out)) {
            ExpectOneError(RunCli(args), out, args.front() + " " + suffix);
            EXPECT_TRUE(ReadFile(out) == old) << args.front() << " " << suffix;
            // The old picture must be the sole file left, so a partial or temporary file beside it
            // would fail here.
            EXPECT_EQ(FilesIn(disk.Path), std::vector<std::string>{name}) << args.front() << " " << suffix;
        }
        // Gives the next format the whole disk again.
        fs::remove(out);
    }
}

// A PDF into /dev/full said it was saved. Through a link, as --out wants a suffix; the device stays a device.
TEST(CliPicture, FullDeviceFailsAndStaysADevice) {
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full here";
    TTempFolder folder;
    for (const std::string suffix : {"png", "svg", "pdf"}) {
        const std::string out = folder.File("full." + suffix);
        // Opening /dev/full succeeds but every write fails as on a full disk, so the error comes
        // up only while the picture is being written.
        fs::create_symlink("/dev/full", out);
        for (const auto& args : LargePictureCommands(out))
            ExpectOneError(RunCli(args), out, args.front() + " " + suffix);
        // A save that renamed a finished file over its target would have replaced the link by a
        // regular file.
        EXPECT_TRUE(fs::is_symlink(out));
    }
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
    std::vector<std::string> beside;
    // Looks for files left beside the real target of the link, in /dev, where a save that follows
    // the link might put a temporary one.
    for (const std::string& name : FilesIn("/dev"))
        if (name.rfind("full", 0) == 0)
            beside.push_back(name);
    EXPECT_EQ(beside, std::vector<std::string>{"full"});
}

#else

TEST(CliPicture, WithoutTheWindowsPicturesAreRefused) {
    const TTempFolder folder;
    TCliResult result = RunCli({"render", "--cpus", "1", "--buses", "1", "--strategy", "0", "--out",
                                folder.File("never.png"), Fixture("two.dat")});
    EXPECT_EQ(result.Exit, 2);
    EXPECT_EQ(result.Out, "");
    EXPECT_NE(result.Err.find("MVS_BUILD_UI"), std::string::npos) << result.Err;
}

#endif

// Stands outside the #ifdef, so these lines must be refused in the same way with and without
// pictures built in.
TEST(CliPicture, CommandLinesThatAskForNoPictureAreUsageErrors) {
    const std::string two = Fixture("two.dat");
    const TTempFolder folder;
    const std::string out = folder.File("never.png");
    // Covers a missing --out, a suffix that is unknown or absent, values out of range or
    // malformed, a repeated option, options that belong to another command, and too many files. In
    // "--style --out" the style has no value of its own.
    const std::vector<std::vector<std::string>> cases = {
        {"render", "--cpus", "1", "--buses", "1", "--strategy", "0", two},
        {"render", "--cpus", "1", "--buses", "1", "--strategy", "0", "--out", "d.jpg", two},
        {"render", "--cpus", "1", "--buses", "1", "--strategy", "0", "--out", "png", two},
        {"render", "--cpus", "1", "--buses", "1", "--strategy", "0", "--scale", "5", "--out", out, two},
        {"render", "--cpus", "1", "--buses", "1", "--strategy", "0", "--wait", "--wait", "--out", out, two},
        {"render", "--cpus", "1", "--buses", "1", "--strategy", "0", "--crit", "--out", out, two},
        {"picture", "--out", out, two, two},
        {"picture", "--size", "50x50", "--out", out, two},
        {"picture", "--size", "640", "--out", out, two},
        {"picture", "--wait", "--out", out, two},
        {"render", "--cpus", "1", "--buses", "1", "--strategy", "0", "--style", "paper", "--out", out, two},
        {"picture", "--style", "--out", out, two},
        {"report", "--cpus", "1", "--buses", "1", "--strategy", "0", "--out", out, two},
        {"report", "--cpus", "1", "--buses", "1", "--strategy", "0", "--json", "--out", out + ".pdf", two},
        {"report", "--cpus", "1", "--buses", "1", "--strategy", "0", "--style", "print", "--out",
         out + ".pdf", two},
        {"run", "--cpus", "1", "--buses", "1", "--strategy", "0", "--wait", two},
    };
    for (const auto& args : cases) {
        TCliResult result = RunCli(args);
        std::string line;
        for (const std::string& arg : args)
            line += arg + " ";
        // Exit code 2 marks a command line that was refused, as against 1 for a picture that could
        // not be read or written.
        EXPECT_EQ(result.Exit, 2) << line;
        EXPECT_EQ(result.Out, "") << line;
        // Two names are checked because some of the report cases write to out with .pdf added.
        EXPECT_FALSE(fs::exists(out)) << line;
        EXPECT_FALSE(fs::exists(out + ".pdf")) << line;
    }
}
