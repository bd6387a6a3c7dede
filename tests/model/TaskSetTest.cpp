// Task sets in memory: listing, reloading when an operation starts, graphs made in memory.
#include "TaskSet.h"
#include "Errors.h"
#include "TaskFile.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

using namespace mvs;

TEST(TaskSet, ListedFilesAreReadOnlyWhenAnOperationStarts) {
    TTempFolder folder;
    const std::string path = folder.Write("late.dat", {"1", "0", "5"});
    const TTaskSet listed = ListTaskFiles({path});
    ASSERT_EQ(listed.Count(), 1);
    EXPECT_EQ(listed.Tasks[0].Name, "late.dat");
    EXPECT_EQ(listed.Tasks[0].Source, path);

    // A change after listing is what the next operation sees; a deletion is its error.
    folder.Write("late.dat", {"2", "0 1", "0 0", "3 4"});
    const TTaskSet read = ReloadTaskSet(listed);
    EXPECT_EQ(read.Tasks[0].Graph.NodeCount, 2);
    EXPECT_EQ(read.Tasks[0].Graph.MaxTime, 3 + 4 + 2);
    std::filesystem::remove(path);
    EXPECT_THROW(ReloadTaskSet(listed), TaskFileError);
    // What was read stays as it was read.
    EXPECT_EQ(read.Tasks[0].Graph.NodeCount, 2);
}

TEST(TaskSet, GraphsMadeInMemoryAreTakenAsTheyAre) {
    TArcMatrix arcs{};
    arcs[1][2] = 7;
    TNodeTimes times{};
    times[1] = 1;
    times[2] = 2;
    TTaskSet set;
    set.Tasks.push_back(MakeTask("made", BuildGraph(2, arcs, times)));
    const TTaskSet read = ReloadTaskSet(set);
    EXPECT_EQ(read.Tasks[0].Name, "made");
    EXPECT_TRUE(read.Tasks[0].Source.empty());
    EXPECT_EQ(read.Tasks[0].Graph.MinTime, 1 + 14 + 2);
    EXPECT_EQ(read.Tasks[0].Graph.Nodes[2].Preds[1], 1);
}

TEST(TaskSet, TheFirstFailureIsTheOneARunMeetsAndNamesItsFile) {
    TTempFolder folder;
    // 40000 + 40000 on one processor passes the clock: the analysis of the first file fails before the
    // second, missing file is looked at.
    const std::string heavy = folder.Write("heavy.dat", {"2", "0 1", "0 0", "40000 40000"});
    const std::string missing = (folder.Path / "gone.dat").string();
    try {
        ReadTaskSet({heavy, missing});
        FAIL() << "read";
    } catch (const TaskFileError& error) {
        EXPECT_EQ(error.FileName, heavy);
    }
    // Without the analysis the missing file is the failure.
    try {
        ReadTaskSet({heavy, missing}, false);
        FAIL() << "read";
    } catch (const TaskFileError& error) {
        EXPECT_EQ(error.FileName, missing);
    }
}

TEST(TaskSet, ListTextAndFirstTasks) {
    TTaskSet set;
    for (const char* name : {"a.dat", "b.dat", "c.dat"})
        set.Tasks.push_back(MakeTask(name, {}));
    EXPECT_EQ(set.ListText(), "a.dat ,  b.dat ,  c.dat");
    EXPECT_EQ(FirstTasks(set, 2).ListText(), "a.dat ,  b.dat");
    EXPECT_EQ(FirstTasks(set, 9).Count(), 3);
}
