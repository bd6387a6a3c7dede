// The tables of a finished run: the cells every view shows, slots and list positions, the full-width sums.
#include "RunTables.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

using namespace mvs;

// Each task is one node of 40000 ticks, so together they need 80000, more than 16 bits hold. With
// a processor for each task the run ends at 40000, and 80000 / 40000 gives the speedup of 2.0.
TEST(RunTables, TheTaskSetOnOneProcessorIsSummedInFullWidth) {
    TTempFolder folder;
    const std::string big = folder.Write("big.dat", {"1", "0", "40000"});
    TTestSystem s(2, 1, 2, 0, {big, big});
    s.Run();
    const TRunTables tables = MakeRunTables(s, DefaultTaskPriorities());
    EXPECT_EQ(tables.OneProcessorTime, 80000); // not 80000 mod 65536
    EXPECT_EQ(tables.UnlimitedTime, 40000);
    EXPECT_EQ(tables.TotalTime, 40000);
    ASSERT_TRUE(tables.Figures);
    EXPECT_DOUBLE_EQ(tables.Figures->Speedup, 2.0);
}

// The priorities map a list position to a slot: A goes to slot 2, B to slot 3 and C to slot 1.
// Tables indexed by slot therefore start with C, while the task list text keeps the order A, B, C.
TEST(RunTables, RowsComeBySlotAndNamesByPosition) {
    TTempFolder folder;
    const std::string a = folder.Write("A.dat", {"2", "0 1", "0 0", "3 4"});
    const std::string b = folder.Write("B.dat", {"1", "0", "5"});
    const std::string c = folder.Write("C.dat", {"1", "0", "6"});
    TTaskPriorities priorities = DefaultTaskPriorities();
    priorities[1] = 2;
    priorities[2] = 3;
    priorities[3] = 1;
    TTestSystem s(3, 1, 3, 1, {a, b, c}, priorities);
    s.Run();
    const TRunTables tables = MakeRunTables(s, priorities);
    EXPECT_EQ(tables.SlotNames, (std::vector<std::string>{"C.dat", "A.dat", "B.dat"}));
    EXPECT_EQ(tables.TaskListText(), "A.dat ,  B.dat ,  C.dat");
    ASSERT_EQ(tables.Tasks.size(), 3u);
    EXPECT_EQ(tables.Tasks[0].Position, 3);
    EXPECT_EQ(tables.Tasks[1].Position, 1);

    const std::vector<TCsvRow> nodes = tables.NodeTable();
    // A header, then C's one node, A's two and B's one, which puts node 2 of A in row 3.
    ASSERT_EQ(nodes.size(), 1u + 4u);
    EXPECT_EQ(nodes[0], (TCsvRow{"Задача", "Узел", "Процессор", "Начало", "Окончание"}));
    EXPECT_EQ(nodes[1][0], "C.dat");
    EXPECT_EQ(nodes[2][0], "A.dat");
    // The expected cells are read from slot 2 of the run, so this checks which node fills the row,
    // not the schedule.
    EXPECT_EQ(nodes[3],
              (TCsvRow{"A.dat", "2", std::to_string(s.Node(2, 2).CPU), std::to_string(s.Node(2, 2).StartTime),
                       std::to_string(s.Node(2, 2).EndTime)}));
    // C has no arcs, so its single node of 6 ticks accounts for both figures.
    EXPECT_EQ(tables.TaskTimeTable()[1], (TCsvRow{"C.dat", "6", "6"}));

    const std::vector<TCsvRow> loads = tables.LoadTable();
    ASSERT_EQ(loads.size(), 4u); // header and processors 1..3; the one bus only in row 1
    EXPECT_EQ(loads[0], (TCsvRow{"", "Процессоры", "Шины"}));
    EXPECT_EQ(loads[1][0], "#1");
    EXPECT_FALSE(loads[1][2].empty());
    EXPECT_TRUE(loads[3][2].empty());
}
