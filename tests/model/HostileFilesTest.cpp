// Malformed and hostile task files through the reader and a whole run: a lenient reading, an error naming
// the file or a run error, never a crash or a hang.
#include "../HostileFiles.h"
#include "DecisionSystem.h"
#include "Errors.h"
#include "TaskFile.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

using namespace mvs;

namespace {

void ExpectNamesFile(const TaskFileError& error, const std::string& path) {
    EXPECT_EQ(error.FileName, path);
    EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
}

// Runs one task on two processors and one bus; the outcome as the table names it.
THostileRun RunOutcome(const std::string& path, uint16_t& totalTime) {
    try {
        TTestSystem system(2, 1, 1, StrategyMinTime, {path});
        system.PreliminaryPass();
        system.MainPass();
        totalTime = system.TotalTime();
        return THostileRun::Completes;
    } catch (const TaskFileError& error) {
        ExpectNamesFile(error, path);
        return THostileRun::FileError;
    } catch (const RunError& error) {
        EXPECT_NE(std::string(error.what()), "");
        return THostileRun::RunError;
    }
}

class HostileFile : public ::testing::TestWithParam<THostileCase> {
  protected:
    TTempFolder folder;
};

} // namespace

TEST_P(HostileFile, EndsInALenientReadingAFileErrorOrARunError) {
    const THostileCase& c = GetParam();
    const std::string path = (folder.Path / HostileFileName(c)).string();
    c.Make(path);
    if (IsUnreadableCase(c) && std::ifstream(path).is_open())
        GTEST_SKIP() << "permissions do not bind for this user (root)";

    try {
        const TTask task = ReadTask(path);
        EXPECT_EQ(c.Read, THostileRead::Graph) << "read leniently";
        EXPECT_GE(task.Graph.NodeCount, 1);
        EXPECT_LE(task.Graph.NodeCount, MaxNodes);
    } catch (const TaskFileError& error) {
        EXPECT_EQ(c.Read, THostileRead::FileError) << error.what();
        ExpectNamesFile(error, path);
    }

    uint16_t totalTime = 0;
    const THostileRun outcome = RunOutcome(path, totalTime);
    if (c.Run == THostileRun::CompletesOrRunError)
        EXPECT_TRUE(outcome == THostileRun::Completes || outcome == THostileRun::RunError);
    else
        EXPECT_EQ(outcome, c.Run);
    // The files that complete carry the three-node task; whatever surrounds it changes nothing.
    if (c.Run == THostileRun::Completes) {
        uint16_t plain = 0;
        ASSERT_EQ(RunOutcome(folder.WriteRaw("plain.dat", hostile::ThreeNodes), plain),
                  THostileRun::Completes);
        EXPECT_EQ(totalTime, plain);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileFile, ::testing::ValuesIn(HostileCases()),
                         [](const auto& info) { return std::string(info.param.Name); });

// A file rejected after others were read fails the whole construction, naming that file; under the leak
// checker of the sanitizer build the graphs already read must not survive.
TEST(HostileFileSet, ARejectedFileAmongOthersFailsTheWholeConstruction) {
    TTempFolder folder;
    const std::string good = folder.WriteRaw("good.dat", hostile::ThreeNodes);
    const std::string rejected = folder.WriteRaw("count.dat", "31\r\n");
    const std::string tooLong = folder.WriteRaw("long.dat", "2\r\n0 255\r\n0 0\r\n65535 65535\r\n");
    const std::string missing = (folder.Path / "gone.dat").string();
    for (const std::vector<std::string>& files :
         {std::vector<std::string>{good, good, rejected}, std::vector<std::string>{good, tooLong, good},
          std::vector<std::string>{good, good, missing}}) {
        const std::string& bad = files[1] == good ? files[2] : files[1];
        SCOPED_TRACE(bad);
        try {
            auto system = std::make_unique<TTestSystem>(3, 2, 3, StrategyCriticalPath, files);
            ADD_FAILURE() << "constructed";
        } catch (const TaskFileError& error) {
            ExpectNamesFile(error, bad);
        }
    }
    // A failed run leaves a system that is destroyed as usual.
    const std::string stuck = folder.WriteRaw("stuck.dat", "3\r\n0 0 1\r\n0 0 1\r\n0 0 0\r\n1 1 1\r\n");
    auto system = std::make_unique<TTestSystem>(2, 1, 2, StrategyMinTime, std::vector{good, stuck});
    EXPECT_THROW(system->PreliminaryPass(), RunError);
}

// Files that are not regular files. A FIFO blocks fopen until some writer opens it, and /dev/zero never ends,
// so either would freeze the program (the second until memory runs out).
TEST(HostileFileSet, WhatIsNotARegularFileIsRefusedWithoutWaiting) {
    TTempFolder folder;
    const std::string fifo = (folder.Path / "fifo.dat").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    auto reading = std::async(std::launch::async, [&] { return LoadTaskFile(fifo); });
    // A reader that opened the FIFO lets a writer in; the writer ends its wait with an empty text.
    bool readerOpened = false;
    while (reading.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
        const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) {
            readerOpened = true;
            ::close(fd);
        }
    }
    EXPECT_THROW(reading.get(), TaskFileError);
    EXPECT_FALSE(readerOpened) << "the reader waited on the FIFO for a writer";

    try {
        LoadTaskFile("/dev/zero");
        ADD_FAILURE() << "read /dev/zero";
    } catch (const TaskFileError& error) {
        ExpectNamesFile(error, "/dev/zero");
    }
}
