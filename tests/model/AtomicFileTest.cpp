// Files written beside their target: a link keeps pointing at the new file, a device is written into.
#include "AtomicFile.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;
using namespace mvs;

namespace {

std::string ReadFile(const fs::path& Name) {
    std::ifstream file(Name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

} // namespace

// Renamed over the link itself, the new file took the link's place and what it pointed to kept the old bytes.
TEST(AtomicFile, LinksKeepPointingAtTheNewFile) {
    TTempFolder folder;
    fs::create_directories(folder.Path / "tables");
    folder.WriteRaw("tables/real.csv", "old");
    fs::create_symlink("tables/real.csv", folder.Path / "relative.csv");
    fs::create_symlink("relative.csv", folder.Path / "chain.csv");
    fs::create_symlink(folder.Path / "tables" / "real.csv", folder.Path / "absolute.csv");
    for (const std::string link : {"relative.csv", "chain.csv", "absolute.csv"}) {
        TMessage error;
        ASSERT_TRUE(WriteFileAtomically((folder.Path / link).string(), link, &error)) << error;
        EXPECT_TRUE(fs::is_symlink(folder.Path / link));
        EXPECT_EQ(ReadFile(folder.Path / "tables" / "real.csv"), link);
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path / "tables"), fs::directory_iterator()), 1);
}

// Renamed over /dev/full as root, a plain file would have taken the device's place and the write "succeeded".
TEST(AtomicFile, FullDeviceIsWrittenIntoAndFails) {
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full here";
    TTempFolder folder;
    fs::create_symlink("/dev/full", folder.Path / "full.csv");
    for (const fs::path& name : {fs::path("/dev/full"), folder.Path / "full.csv"}) {
        TMessage error;
        EXPECT_FALSE(WriteFileAtomically(name.string(), "x\r\n", &error));
        EXPECT_EQ(Text(error).rfind("Не удалось записать файл " + name.string() + ": ", 0), 0u) << error;
        EXPECT_TRUE(fs::is_character_file("/dev/full"));
    }
    EXPECT_TRUE(fs::is_symlink(folder.Path / "full.csv"));
    int beside = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator("/dev"))
        beside += entry.path().filename().string().rfind("full", 0) == 0;
    EXPECT_EQ(beside, 1);
}
