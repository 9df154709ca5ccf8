/*
 * Checks how an update's file list is read, saved and compared, and how its version number is
 * parsed. Text with group headers, or fixed-size binary records, becomes an ordered list that can
 * be searched by path. Two such lists are then compared to give the files that differ. The round
 * trip works in a real temporary folder, while the other cases pass strings or lists built in
 * memory.
 */
#include "content/update/file_tool.h"
#include "platform/io/files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

namespace pellomar::AssetsUplate {
namespace {

namespace fs = std::filesystem;

// Keeps list order, so the expectations below check the order of records as well as their paths.
std::vector<std::string> paths(const Md5List& list) {
    std::vector<std::string> out;
    for (auto& r : list) out.push_back(r.m_path);
    return out;
}

TEST(Md5Lists, TextListGroupsAndHeaders) {
    // A line starting with █ sets the folder for the entries after it, and an empty one returns to
    // the root. "stray" and the two-field "c█3" are skipped without ending the list.
    auto list = FileTool::FileMd5DicReadTxt("\xEF\xBB\xBF█\r\n\ta█1█top.ab\r\n█ui/icons\r\n\tb█2█x.png\r\nstray\r\n"
                                            "\tc█3\r\n██\r\n\td█4█again.ab\r\n█games\r\ne█+5█bird.zip█extra\r\n");
    ASSERT_TRUE(list);
    EXPECT_EQ(paths(*list), (std::vector<std::string>{"top.ab", "ui/icons/x.png", "again.ab", "games/bird.zip"}));
    EXPECT_EQ(list->find("games/bird.zip")->m_fileSize, 5);
    // Skipped lines use up no index: bird.zip is the fourth record kept, so it gets 3.
    EXPECT_EQ(list->find("games/bird.zip")->index, 3u);
    // An unreadable size, unlike a short line, rejects the whole list.
    EXPECT_FALSE(FileTool::FileMd5DicReadTxt("█\n\ta█12x█bad.ab\n"));
}

TEST(Md5Lists, PathsThatLeaveTheFolderAreDropped) {
    // The path is judged with its folder joined on: "evil.ab" is dropped because it falls under
    // "..".
    auto list = FileTool::FileMd5DicReadTxt("█..\n\ta█1█evil.ab\n█\n\ta█1█/etc/passwd\n\ta█1█ok.ab\n█x\n\ta█1█..\n");
    ASSERT_TRUE(list);
    EXPECT_EQ(paths(*list), std::vector<std::string>{"ok.ab"});
}

TEST(Md5Lists, TextAndBinaryRoundTrip) {
    const fs::path folder = fs::temp_directory_path() / ("md5_lists_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    Md5List list;
    list.put(Md5File("kit.ab", "0123456789abcdef0123456789abcdef", 20480, 0));
    list.put(Md5File("games/birds.zip", "fedcba9876543210fedcba9876543210", 5120, 1));
    list.put(Md5File(std::string(300, 'p'), "", 0, 2));
    ASSERT_TRUE(FileTool::FileMd5DicSaveToTxt(list, "2612281730", folder.string()));
    // Must be read before the binary save below. The value exceeds 2147483647, so a 32-bit signed
    // int could not hold it.
    EXPECT_EQ(FileTool::readVersion(folder.string()), 2612281730);
    auto text = FileTool::FileMd5DicReadTxt_File(folder.string());
    EXPECT_EQ(text.size(), 3u);
    EXPECT_EQ(text.find("games/birds.zip")->m_md5, "fedcba9876543210fedcba9876543210");

    FileTool::FileMd5DicSaveToBytes(list, folder.string());
    EXPECT_FALSE(fileExists((folder / "ab-version.xen").string())); // the binary list takes the version away
    EXPECT_EQ(fs::file_size(folder / "ab-md5list.bytes"), 3u * Md5File::c_length);
    auto bytes = FileTool::FileMd5DicReadBytes(folder.string());
    ASSERT_EQ(bytes.size(), 3u);
    EXPECT_EQ(bytes.find("kit.ab")->m_fileSize, 20480);
    EXPECT_EQ(bytes.records()[2].m_path, std::string(256, 'p')); // cut to the field
    // Bytes after the last whole record are ignored.
    std::vector<uint8_t> raw(Md5File::c_length * 3 + 100);
    auto data = readFile((folder / "ab-md5list.bytes").string());
    std::memcpy(raw.data(), data->data(), data->size());
    // The 100 spare bytes are less than one record, whose path field alone takes 256.
    EXPECT_EQ(FileTool::FileMd5DicReadBytesFrom(raw).size(), 3u);
    fs::remove_all(folder);
}

TEST(Md5Lists, ComparisonMarksChangesAndRemovals) {
    Md5List fresh, old;
    fresh.put(Md5File("same.ab", "aa", 1, 0));
    fresh.put(Md5File("changed.ab", "bb", 2, 1));
    fresh.put(Md5File("resized.ab", "cc", 9, 2));
    fresh.put(Md5File("new.ab", "dd", 4, 3));
    old.put(Md5File("same.ab", "aa", 1, 0));
    // Differs only in letter case, which still counts as a change.
    old.put(Md5File("changed.ab", "BB", 2, 1));
    old.put(Md5File("resized.ab", "cc", 3, 2));
    old.put(Md5File("gone.ab", "ee", 5, 3));
    Md5List unchanged;
    auto changes = FileTool::CheckMd5Change(fresh, old, &unchanged);
    EXPECT_EQ(paths(unchanged), std::vector<std::string>{"same.ab"});
    // Changed and new files come first in the fresh list's order, then the removed ones.
    EXPECT_EQ(paths(changes), (std::vector<std::string>{"changed.ab", "resized.ab", "new.ab", "gone.ab"}));
    EXPECT_EQ(changes.find("changed.ab")->m_md5, "bb"); // checked against what the server lists
    EXPECT_EQ(changes.find("gone.ab")->e_fileType, E_FileType::e03_delete);
    EXPECT_EQ(old.find("same.ab")->e_fileType, E_FileType::e01_noChange);
    EXPECT_TRUE(FileTool::CheckMd5Change(fresh, fresh).empty());
}

TEST(Md5Lists, VersionsParseStrictly) {
    // Surrounding whitespace is accepted, but a trailing letter voids the number instead of
    // yielding 26.
    EXPECT_EQ(FileTool::parseVersion(" 2612281730\n"), 2612281730);
    EXPECT_EQ(FileTool::parseVersion("-10"), -10);
    EXPECT_FALSE(FileTool::parseVersion("26x"));
    EXPECT_FALSE(FileTool::parseVersion(""));
    EXPECT_EQ(FileTool::GetVersionTime().size(), 10u);
}

} // namespace
} // namespace pellomar::AssetsUplate
