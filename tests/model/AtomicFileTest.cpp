// Files written beside their target: a link keeps pointing at the new file, a device is written into.
#include "AtomicFile.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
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

// A link to itself, or a ring of links, was replaced by a plain file and the write "succeeded".
TEST(AtomicFile, LinkLoopsAreRefusedWithTheirReason) {
    TTempFolder folder;
    fs::create_symlink("self.dat", folder.Path / "self.dat");
    fs::create_symlink("b.dat", folder.Path / "a.dat");
    fs::create_symlink("a.dat", folder.Path / "b.dat");
    for (const TLinks links : {TLinks::Follow, TLinks::Refuse}) {
        for (const char* name : {"self.dat", "a.dat"}) {
            const std::string path = (folder.Path / name).string();
            TMessage error;
            EXPECT_FALSE(WriteFileAtomically(path, "1", &error, links)) << name;
            EXPECT_EQ(Text(error), "Не удалось записать файл " + path + ": " + std::strerror(ELOOP));
            EXPECT_TRUE(fs::is_symlink(path)) << name;
        }
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path), fs::directory_iterator()), 3);
}

// Among a command's own names a link was followed and what it pointed to overwritten.
TEST(AtomicFile, RefusedLinksAreNeitherFollowedNorReplaced) {
    TTempFolder folder;
    folder.WriteRaw("victim.txt", "keep");
    fs::create_symlink("victim.txt", folder.Path / "planted.dat");
    fs::create_symlink("missing.txt", folder.Path / "dangling.dat");
    for (const char* name : {"planted.dat", "dangling.dat"}) {
        const std::string path = (folder.Path / name).string();
        TMessage error;
        EXPECT_FALSE(WriteFileAtomically(path, "new", &error, TLinks::Refuse)) << name;
        EXPECT_EQ(Text(error),
                  "Не удалось записать файл " + path + ": это символическая ссылка, а не файл этой команды");
        EXPECT_TRUE(fs::is_symlink(path)) << name;
    }
    EXPECT_EQ(ReadFile(folder.Path / "victim.txt"), "keep");
    EXPECT_FALSE(fs::exists(folder.Path / "missing.txt"));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path), fs::directory_iterator()), 3);
    // A plain file of the same name is still replaced.
    folder.WriteRaw("plain.dat", "old");
    ASSERT_TRUE(WriteFileAtomically((folder.Path / "plain.dat").string(), "new", nullptr, TLinks::Refuse));
    EXPECT_EQ(ReadFile(folder.Path / "plain.dat"), "new");
}

// The temporary name added ".XXXXXX" to the target's: a legal 249..255-byte name could not be written.
TEST(AtomicFile, LongestLegalNamesAreWritten) {
    TTempFolder folder;
    for (const size_t length : {248u, 249u, 254u, 255u}) {
        const std::string name = std::string(length - 4, 'n') + ".dat";
        for (const bool again : {false, true}) {
            TMessage error;
            ASSERT_TRUE(WriteFileAtomically((folder.Path / name).string(), name + (again ? "2" : ""), &error))
                << length << ": " << error;
            EXPECT_EQ(ReadFile(folder.Path / name), name + (again ? "2" : "")) << length;
        }
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path), fs::directory_iterator()), 4);
}
