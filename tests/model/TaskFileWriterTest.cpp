// The task file writer: the reader's format to the byte, and what it writes reads back as the same graph.
#include "TaskFileWriter.h"
#include "TaskFile.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

using namespace mvs;

namespace {

std::string FileBytes(const std::filesystem::path& Path) {
    std::ifstream in(Path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

TEST(TaskFileWriter, WritesAGraphMadeInMemoryInTheReadersFormat) {
    TArcMatrix matrix{};
    matrix[1][2] = 2;
    matrix[1][3] = 3;
    matrix[2][3] = 1;
    const TNodeTimes times{0, 10, 20, 5};
    const TTaskGraph graph = BuildGraph(3, matrix, times);
    EXPECT_EQ(TaskFileText(graph), "3\r\n0 2 3\r\n0 0 1\r\n0 0 0\r\n10 20 5\r\n");
    EXPECT_EQ(ArcMatrixOf(graph), matrix);
    EXPECT_EQ(NodeTimesOf(graph), times);
    EXPECT_EQ(TaskFileText(BuildGraph(1, {}, {0, 65535})), "1\r\n0\r\n65535\r\n");
}

// Every example is already written the way the writer writes, so reading and writing it changes no byte; the
// file the writer leaves reads back as the same arcs and times.
TEST(TaskFileWriter, EveryExampleReadAndWrittenKeepsItsBytes) {
    TTempFolder folder;
    int examples = 0;
    for (const auto& entry : std::filesystem::directory_iterator(MVS_EXAMPLES)) {
        if (entry.path().extension() != ".dat")
            continue;
        ++examples;
        SCOPED_TRACE(entry.path().string());
        const std::unique_ptr<TTaskGraph> graph = LoadTaskFile(entry.path().string());
        EXPECT_EQ(TaskFileText(*graph), FileBytes(entry.path()));

        const std::string copy = (folder.Path / entry.path().filename()).string();
        TMessage error;
        ASSERT_TRUE(WriteTaskFile(copy, *graph, &error)) << error;
        const std::unique_ptr<TTaskGraph> back = LoadTaskFile(copy);
        EXPECT_EQ(ArcMatrixOf(*back), ArcMatrixOf(*graph));
        EXPECT_EQ(NodeTimesOf(*back), NodeTimesOf(*graph));
        EXPECT_EQ(FileBytes(copy), FileBytes(entry.path()));
    }
    EXPECT_GE(examples, 9);
}

TEST(TaskFileWriter, AFileThatCannotBeWrittenIsToldAndNothingIsLeft) {
    TTempFolder folder;
    const std::string path = (folder.Path / "no-such-folder" / "t.dat").string();
    TMessage error;
    EXPECT_FALSE(WriteTaskFile(path, BuildGraph(1, {}, {0, 1}), &error));
    EXPECT_NE(Text(error).find(path), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(path));
}
