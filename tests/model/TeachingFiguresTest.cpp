// Speedup and efficiency of finished runs, and their two-decimal text.
#include "TeachingFigures.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

using namespace mvs;

namespace {

// Runs the two passes in the order the system needs, the preliminary one before the main one, and
// only then takes the figures. Files.size() as the task count keeps every file in the set.
std::optional<TTeachingFigures> FiguresOfRun(int CPUs, int Buses, const std::vector<std::string>& Files) {
    TTestSystem system(CPUs, Buses, Files.size(), StrategyCriticalPath, Files);
    system.PreliminaryPass();
    system.MainPass();
    return TeachingFigures(system);
}

} // namespace

TEST(TeachingFigures, OneProcessorGainsNothing) {
    TTempFolder folder;
    // Times 5 and 7 and an arc of volume 3: 18 ticks on one processor, transfer included.
    const std::string two = folder.Write("two.dat", {"2", "0 3", "0 0", "5 7"});
    // The arc counts twice its volume, 5 + 2 * 3 + 7 = 18, in the one-processor time as in the run
    // itself, so the speedup is 18 / 18.
    auto figures = FiguresOfRun(1, 1, {two});
    ASSERT_TRUE(figures);
    EXPECT_DOUBLE_EQ(figures->Speedup, 1.0);
    EXPECT_DOUBLE_EQ(figures->Efficiency, 1.0);
}

TEST(TeachingFigures, IndependentTasksOnTheirOwnProcessorsScaleFully) {
    TTempFolder folder;
    const std::string a = folder.Write("a.dat", {"1", "0", "10"});
    const std::string b = folder.Write("b.dat", {"1", "0", "10"});
    auto figures = FiguresOfRun(2, 1, {a, b});
    ASSERT_TRUE(figures);
    // One processor needs 10 + 10 = 20 ticks and two side by side need 10: speedup 20 / 10 = 2,
    // efficiency 2 / 2 = 1.
    EXPECT_DOUBLE_EQ(figures->Speedup, 2.0);
    EXPECT_DOUBLE_EQ(figures->Efficiency, 1.0);
    // Two more processors than work: the same speedup, half the efficiency.
    figures = FiguresOfRun(4, 1, {a, b});
    ASSERT_TRUE(figures);
    EXPECT_DOUBLE_EQ(figures->Speedup, 2.0);
    EXPECT_DOUBLE_EQ(figures->Efficiency, 0.5);
}

TEST(TeachingFigures, OneProcessorTimeIsNotCutTo16Bits) {
    TTempFolder folder;
    std::vector<std::string> files;
    for (int t = 1; t <= MaxTasks; ++t)
        files.push_back(folder.Write("t" + std::to_string(t) + ".dat", {"1", "0", "10000"}));
    TTestSystem system(MaxTasks, 1, MaxTasks, StrategyCriticalPath, files);
    system.PreliminaryPass();
    system.MainPass();
    // The sum 8 * 10000 is past 65535; held in 16 bits it would wrap to 80000 - 65536 = 14464, and
    // the speedup below would come out near 1.45 instead of 80000 / 10000 = 8.
    EXPECT_EQ(OneProcessorTime(system), 80000);
    auto figures = TeachingFigures(system);
    ASSERT_TRUE(figures);
    EXPECT_DOUBLE_EQ(figures->Speedup, 8.0);
    EXPECT_DOUBLE_EQ(figures->Efficiency, 1.0);
}

TEST(TeachingFigures, NoFiguresForARunWithoutTime) {
    TTempFolder folder;
    const std::string two = folder.Write("two.dat", {"2", "0 3", "0 0", "5 7"});
    // Not yet run: TotalTime is still 0, and a division would give infinity or NaN.
    TTestSystem system(2, 1, 1, StrategyCriticalPath, {two});
    EXPECT_EQ(system.TotalTime(), 0);
    // The result is an empty optional, so callers must test it before reading a figure.
    EXPECT_FALSE(TeachingFigures(system));
}

TEST(TeachingFigures, FigureTextHasTwoDecimalsAndAPoint) {
    // The text is rounded, not cut: 19.996 carries into the whole part and gives 20.00, while
    // 0.004 drops to 0.00. A missing figure becomes a dash.
    const std::vector<std::pair<std::optional<double>, std::string>> cases = {
        {1.0, "1.00"},   {2.0 / 3, "0.67"}, {12.5, "12.50"},
        {0.004, "0.00"}, {19.996, "20.00"}, {std::nullopt, "-"},
    };
    // The -1.0 only marks a missing figure in the failure message.
    for (const auto& [figure, text] : cases)
        EXPECT_EQ(FormatFigure(figure), text) << (figure ? *figure : -1.0);
}
