// The readable reports of mvs-cli carry the figures of the run in the terms of the windows.
#include "RunCli.h"

#include <gtest/gtest.h>

namespace {

std::string Report(const std::vector<std::string>& Args) {
    TCliResult result = RunCli(Args);
    EXPECT_EQ(result.Exit, 0) << result.Err;
    EXPECT_EQ(result.Err, "");
    return result.Out;
}

void ExpectLines(const std::string& Text, const std::vector<std::string>& Lines) {
    for (const std::string& line : Lines)
        EXPECT_NE(Text.find("\n" + line + "\n"), std::string::npos) << "missing line '" << line << "' in\n"
                                                                    << Text;
}

} // namespace

TEST(CliReport, RunShowsConfigurationLoadsAndNodeTable) {
    std::string text =
        "\n" + Report({"run", "--cpus", "1", "--buses", "1", "--strategy", "0", Fixture("two.dat")});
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
    ExpectLines(text, {"Задачи : two.dat ,  three.dat", "Задача     min  max", "three.dat  41   47",
                       "two.dat    18   18", "на одном процессоре за : 65 MT",
                       "при \"неограниченных\" аппаратных ресурсах : 41 MT"});
    EXPECT_LT(text.find("three.dat  1"), text.find("two.dat    1"));
}

TEST(CliReport, GraphSearchAndSweepGiveTheirResults) {
    std::string graph = "\n" + Report({"graph", Fixture("three.dat")});
    ExpectLines(graph,
                {"Название задачи : three.dat", "Максимальное время : 47 MT", "Минимальное время : 41 MT"});

    std::string sweep = "\n" + Report({"sweep", "--strategy", "0", Fixture("one.dat")});
    ExpectLines(sweep,
                {"Стратегия : С  минимальным  временем  выполнения", "1CPU   7      7      7      7      7",
                 "Процессоров : 1", "Шин : 1", "Время решения : 7 MT"});

    std::string found = "\n" + Report({"optimize", "--time", "100", "--criterion", "1", Fixture("one.dat")});
    ExpectLines(found, {"Процессоров : 1", "Шин : 1",
                        "Стратегия назначения : По принадлежности  к  критическому  пути",
                        "Общее время решения : 7 MT", "Средний коэффициент загрузки процессоров : 100.0 %"});

    std::string none = "\n" + Report({"optimize", "--time", "6", "--criterion", "1", Fixture("one.dat")});
    ExpectLines(none, {"Данный набор задач не может быть решен за указанное время"});
}
