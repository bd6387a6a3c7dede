// The readable reports of mvs-cli carry the figures of the run in the terms of the windows.
#include "RunCli.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Runs mvs-cli through RunCli and searches the text it prints for whole lines of the expected
// report. Report requires exit code 0 and an empty error stream and hands back standard output;
// ExpectLines then looks up each wanted line in that text. Tests put a line feed in front of the
// output, because a line is found only with a line feed on both sides. The last two tests look at
// exit codes and at CSV rows instead.
std::string Report(const std::vector<std::string>& Args) {
    TCliResult result = RunCli(Args);
    EXPECT_EQ(result.Exit, 0) << result.Err;
    EXPECT_EQ(result.Err, "");
    return result.Out;
}

// Each search starts at the beginning of the text, so the order of the lines is not checked. A
// match must fill its line completely: extra figures or trailing spaces make it a miss.
void ExpectLines(const std::string& Text, const std::vector<std::string>& Lines) {
    for (const std::string& line : Lines)
        EXPECT_NE(Text.find("\n" + line + "\n"), std::string::npos) << "missing line '" << line << "' in\n"
                                                                    << Text;
}

} // namespace

TEST(CliReport, RunShowsConfigurationLoadsAndNodeTable) {
    std::string text =
        "\n" + Report({"run", "--cpus", "1", "--buses", "1", "--strategy", "0", Fixture("two.dat")});
    // The figures hang together: node 1 works 0 to 5 and node 2 works 11 to 18, so the processor
    // is busy 5 + 7 = 12 of 18 ticks, 66.7 %. The 6 ticks between them are the bus transfer, 6 /
    // 18 = 33.3 %.
    ExpectLines(text, {"Процессоров : 1", "Шин : 1", "Задачи : two.dat", "Общее время решения : 18 MT",
                       "Коэффициенты загрузки , %", "    Процессоры  Шины", "#1  66.7        33.3",
                       "Средняя загруженность процессоров : 66.7 %", "Средняя загруженность шин : 33.3 %",
                       "Задача   Узел  Процессор  Начало  Окончание", "two.dat  1     1          0       5",
                       "two.dat  2     1          11      18", "на одном процессоре за : 18 MT",
                       "при \"неограниченных\" аппаратных ресурсах : 18 MT"});
}

TEST(CliReport, RunNamesTasksBySlotAndSumsTheirTimes) {
    // two.dat goes to slot 2, three.dat to slot 1: the tables list three.dat first.
    std::string text = "\n" + Report({"run", "--cpus", "3", "--buses", "1", "--strategy", "1", "--priorities",
                                      "2,1", Fixture("two.dat"), Fixture("three.dat")});
    // On one processor the maximum times add up, 47 + 18 = 65. With unlimited hardware the slowest
    // task decides, the larger of the minimum times 41 and 18.
    ExpectLines(text, {"Задачи : two.dat ,  three.dat", "Задача     min  max", "three.dat  41   47",
                       "two.dat    18   18", "на одном процессоре за : 65 MT",
                       "при \"неограниченных\" аппаратных ресурсах : 41 MT"});
    // ExpectLines ignores order, so the order of the tasks is checked by comparing positions in
    // the text.
    EXPECT_LT(text.find("three.dat  1"), text.find("two.dat    1"));
}

TEST(CliReport, GraphSearchAndSweepGiveTheirResults) {
    std::string graph = "\n" + Report({"graph", Fixture("three.dat")});
    ExpectLines(graph,
                {"Название задачи : three.dat", "Максимальное время : 47 MT", "Минимальное время : 41 MT"});

    std::string sweep = "\n" + Report({"sweep", "--strategy", "0", Fixture("one.dat")});
    // One row holds a processor count and its five bus counts. All give 7 here, and the
    // configuration reported is the smallest one.
    ExpectLines(sweep,
                {"Стратегия : С  минимальным  временем  выполнения", "1CPU   7      7      7      7      7",
                 "Процессоров : 1", "Шин : 1", "Время решения : 7 MT"});

    std::string found = "\n" + Report({"optimize", "--time", "100", "--criterion", "1", Fixture("one.dat")});
    // The single task takes 7 ticks, well inside the limit of 100, and keeps its one processor
    // busy for 7 of 7 ticks.
    ExpectLines(found, {"Процессоров : 1", "Шин : 1",
                        "Стратегия назначения : По принадлежности  к  критическому  пути",
                        "Общее время решения : 7 MT", "Средний коэффициент загрузки процессоров : 100.0 %"});

    // A limit of 6 is one tick below the 7 the task needs. Report still expects exit code 0, so
    // finding no configuration counts as an ordinary answer and not as an error.
    std::string none = "\n" + Report({"optimize", "--time", "6", "--criterion", "1", Fixture("one.dat")});
    ExpectLines(none, {"Данный набор задач не может быть решен за указанное время"});
}

TEST(CliReport, TheSweepsConfigurationsAreTakenByEveryCommand) {
    // The sweep models up to five buses on any processor count; each command takes them, and up to 20.
    const std::string two = Fixture("two.dat");
    TTempFolder folder;
    // The bus count must stay at index 4 of each command, since the failure message below prints
    // it from there.
    const std::vector<std::vector<std::string>> commands{
        {"run", "--cpus", "3", "--buses", "5", "--strategy", "0", two},
        {"run", "--cpus", "1", "--buses", "20", "--strategy", "0", two},
        {"trace", "--cpus", "3", "--buses", "5", "--strategy", "0", two},
        {"compare", "--cpus", "3", "--buses", "5", two},
#ifdef MVS_CLI_PICTURES
        {"render", "--cpus", "3", "--buses", "5", "--strategy", "0", "--out", folder.File("d.png"), two},
#endif
    };
    for (const std::vector<std::string>& command : commands) {
        TCliResult result = RunCli(command);
        EXPECT_EQ(result.Exit, 0) << command[0] << " " << command[4] << ": " << result.Err;
    }
}

TEST(CliReport, CompareCsvMarksEveryTiedStrategyAndNamesTheTaskSet) {
    // Two single nodes on two processors: every strategy takes 7 ticks, all four are the best.
    TTempFolder folder;
    // The two nodes run side by side, so the length is the larger of 7 and 5.
    const std::string csv =
        Report({"compare", "--csv", "--cpus", "2", "--buses", "1", folder.Write("a.dat", {"1", "0", "7"}),
                folder.Write("b.dat", {"1", "0", "5"})});
    std::istringstream lines(csv);
    std::string line;
    // Rows end in CR LF, as spreadsheets write them.
    const auto next = [&lines, &line] {
        std::getline(lines, line);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
    };
    next();
    EXPECT_EQ(line.substr(line.rfind(',') + 1), "tasks");
    for (int s = 0; s < 4; ++s) {
        next();
        // The list of tasks contains a comma itself, so the CSV field has to be quoted.
        const std::string tasks = ",\"a.dat ,  b.dat\"";
        // Stops the test before the subtraction below could wrap around on a short row.
        ASSERT_GT(line.size(), tasks.size()) << line;
        EXPECT_EQ(line.substr(line.size() - tasks.size()), tasks) << line;
        // The figures hold no comma: the tenth field is the mark.
        std::istringstream fields(line);
        std::string field;
        // After ten reads the variable holds the tenth field. Splitting at plain commas works
        // because the quoted field comes last.
        for (int k = 0; k < 10; ++k)
            std::getline(fields, field, ',');
        EXPECT_EQ(field, "1") << line;
    }
}
