// A time line kept as runs reads as the tick list it stands for.
#include "TimeLine.h"
#include "Random.h"

#include <gtest/gtest.h>

#include <vector>

using namespace mvs;

namespace {
const TTimeSlot A{1, 2, 0}, B{1, 3, 0}, Idle{0, 0, 1};
}

TEST(TimeLine, AppendsMergeEqualRunsAndIgnoreTicksAlreadyHeld) {
    TTimeLine line;
    EXPECT_EQ(line.size(), 1u);
    line.Append(0, A); // tick 0 is the placeholder's
    EXPECT_TRUE(line.Runs().empty());
    line.Append(3, A);
    line.Append(5, A);
    line.Append(5, B); // no tick past 5
    line.Append(4, B);
    line.Append(6, B);
    line.Append(9, Idle);
    const std::vector<TTimeLine::TRun> runs{{5, A}, {6, B}, {9, Idle}};
    EXPECT_EQ(std::vector<TTimeLine::TRun>(line.Runs().begin(), line.Runs().end()), runs);
    EXPECT_EQ(line.size(), 10u);
    EXPECT_EQ(line.Ticks(), (std::vector<TTimeSlot>{{}, A, A, A, A, A, B, Idle, Idle, Idle}));
    EXPECT_EQ(line[0], TTimeSlot{});
    EXPECT_EQ(line[1], A);
    EXPECT_EQ(line[5], A);
    EXPECT_EQ(line[6], B);
    EXPECT_EQ(line[9], Idle);
    EXPECT_EQ(line[10], TTimeSlot{});
    EXPECT_EQ(line.RunOf(6), 1u);
    EXPECT_EQ(line.FirstTick(2), 7u);
}

// Any tick list, its placeholder none, comes back whole and its runs are the fewest that hold it.
TEST(TimeLine, AssignedTickListsComeBackWholeAndCompareByTicks) {
    TRandom random(7);
    for (int round = 0; round < 200; ++round) {
        std::vector<TTimeSlot> ticks(1 + random() % 60);
        for (size_t k = 1; k < ticks.size(); ++k)
            ticks[k] = TTimeSlot{uint8_t(random() % 2), uint8_t(random() % 2), uint8_t(random() % 3)};
        TTimeLine line;
        line.Assign(ticks);
        ASSERT_EQ(line.Ticks(), ticks);
        EXPECT_TRUE(line == ticks);
        size_t changes = 0;
        for (size_t k = 2; k < ticks.size(); ++k)
            changes += ticks[k] != ticks[k - 1];
        EXPECT_EQ(line.Runs().size(), ticks.size() == 1 ? 0 : changes + 1);
        for (size_t k = 0; k < ticks.size(); ++k)
            ASSERT_EQ(line[k], ticks[k]) << k;
        if (ticks.size() > 1) {
            std::vector<TTimeSlot> other = ticks;
            other[1 + random() % (ticks.size() - 1)].Status ^= 3;
            EXPECT_FALSE(line == other);
            other = ticks;
            other.push_back(ticks.back());
            EXPECT_FALSE(line == other);
        }
    }
}

// Copies are whole and apart; a line moved from is empty and takes runs again.
TEST(TimeLine, CopiesAndMovesLeaveUsableLines) {
    TTimeLine line;
    for (uint16_t k = 1; k <= 40; ++k)
        line.Append(k, k % 2 == 0 ? A : B);
    TTimeLine copy = line;
    copy.Append(41, Idle);
    EXPECT_EQ(line.size(), 41u);
    EXPECT_EQ(copy.size(), 42u);
    TTimeLine moved = std::move(line);
    EXPECT_EQ(moved.size(), 41u);
    EXPECT_EQ(line.size(), 1u); // NOLINT(bugprone-use-after-move): the state a move leaves is the point
    line.Append(3, A);
    EXPECT_EQ(line.Ticks(), (std::vector<TTimeSlot>{{}, A, A, A}));
    copy = std::move(moved);
    EXPECT_EQ(copy.size(), 41u);
    moved.Append(2, B); // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(moved.size(), 3u);
}
