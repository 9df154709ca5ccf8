/*
 * Writes zip files with ZipWriter and reads them back with ZipReader, from disk and from memory,
 * covering passwords, damaged input, entry paths and size limits. The fixture gives each test an
 * empty temporary folder, and its write helper sets password, level and comment before adding
 * entries, then closes the writer so that the file is complete. Several tests alter or cut the
 * finished bytes and open them from memory to see at which step they are refused. Failures come
 * back as empty results, with the reason in an optional error string.
 */
#include "platform/archive/zip.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace pellomar {
namespace {

namespace fs = std::filesystem;

std::vector<std::byte> bytes(std::string_view text) {
    std::vector<std::byte> out(text.size());
    if (!text.empty()) std::memcpy(out.data(), text.data(), text.size());
    return out;
}

std::string text(const std::vector<std::byte>& b) {
    return std::string(reinterpret_cast<const char*>(b.data()), b.size());
}

std::vector<std::byte> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses round the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<char> c((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return bytes(std::string_view(c.data(), c.size()));
}

class Zip : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("pellomar-zip-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // A name ending in a slash becomes a directory entry and its data is ignored. Checks here are
    // EXPECT rather than ASSERT because the function returns a value, and ASSERT needs one that
    // returns void.
    fs::path write(const std::string& name, const std::vector<std::pair<std::string, std::string>>& entries,
                   const std::string& password = {}, int level = 6) {
        auto path = dir / name;
        auto w = ZipWriter::create(path.string());
        EXPECT_TRUE(w);
        w->setPassword(password);
        w->setCompressionLevel(level);
        w->setComment("made by the tests");
        for (auto& [n, data] : entries) {
            if (n.ends_with("/")) EXPECT_TRUE(w->addDirectory(n));
            else EXPECT_TRUE(w->add(n, bytes(data), 1700000000));
        }
        std::string error;
        EXPECT_TRUE(w->close(&error)) << error;
        return path;
    }

    fs::path dir;
};

TEST_F(Zip, WritesAndReadsBackEntriesFromFileAndMemory) {
    std::string big(100000, 'a');
    auto path =
        write("lesson.zip", {{"video/", ""}, {"video/intro.txt", "hello"}, {"big.txt", big}, {"empty.txt", ""}});
    auto zip = ZipReader::openFile(path.string());
    ASSERT_TRUE(zip);
    ASSERT_EQ(zip->entries().size(), 4u);
    EXPECT_TRUE(zip->entries()[0].isDirectory);
    const ZipEntry* intro = zip->find("video/intro.txt");
    ASSERT_TRUE(intro);
    EXPECT_EQ(intro->size, 5u);
    // 1700000000 is even, so rounding to two seconds leaves it alone; dividing by ten accepts
    // anything up to nine seconds later.
    EXPECT_EQ(intro->mtime / 10, 1700000000 / 10); // zip times are kept to two seconds
    EXPECT_EQ(text(*zip->read(*intro)), "hello");
    EXPECT_LT(zip->find("big.txt")->compressedSize, 1000u);
    // An empty entry reads as a present result of size zero, which differs from the empty optional
    // of a failed read.
    EXPECT_EQ(zip->read(*zip->find("empty.txt"))->size(), 0u);

    auto fromMemory = ZipReader::openMemory(readFile(path));
    ASSERT_TRUE(fromMemory);
    EXPECT_EQ(text(*fromMemory->read(*fromMemory->find("big.txt"))), big);

    std::size_t blocks = 0, total = 0;
    EXPECT_TRUE(fromMemory->readBlocks(*fromMemory->find("big.txt"), 2048, [&](std::span<const std::byte> b) {
        EXPECT_LE(b.size(), 2048u);
        ++blocks, total += b.size();
        // The callback returns true to ask for the next block.
        return true;
    }));
    EXPECT_EQ(total, big.size());
    // Rounds up: 100000 bytes are 48 full blocks of 2048 and one of 1696, so 49. The count also
    // proves that blocks are filled before they are handed over.
    EXPECT_EQ(blocks, (big.size() + 2047) / 2048);
}

TEST_F(Zip, TraditionalPassword) {
    auto path = write("secret.zip", {{"a.txt", "for the right password"}}, "s3cret");
    auto zip = ZipReader::openFile(path.string());
    ASSERT_TRUE(zip);
    const ZipEntry& e = zip->entries()[0];
    EXPECT_TRUE(e.encrypted);
    std::string error;
    EXPECT_FALSE(zip->read(e, ZipReader::kDefaultLimit, &error)) << "no password";
    // The same reader is used throughout, so a failed read must leave it usable and a new password
    // must replace the old one.
    zip->setPassword("wrong!");
    EXPECT_FALSE(zip->read(e, ZipReader::kDefaultLimit, &error));
    zip->setPassword("s3cret");
    auto data = zip->read(e, ZipReader::kDefaultLimit, &error);
    ASSERT_TRUE(data) << error;
    EXPECT_EQ(text(*data), "for the right password");
}

TEST_F(Zip, EmptyArchiveAndFailures) {
    // A zip without entries still has its closing directory record, which makes it a valid
    // archive.
    auto path = write("empty.zip", {});
    auto zip = ZipReader::openFile(path.string());
    ASSERT_TRUE(zip);
    EXPECT_TRUE(zip->entries().empty());

    std::string error;
    EXPECT_FALSE(ZipReader::openFile((dir / "missing.zip").string(), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(ZipReader::openMemory(bytes("<html>not a zip</html>"), &error));
    auto cut = readFile(write("cut.zip", {{"a.txt", std::string(5000, 'x')}}));
    // A zip is found from the directory at its end, so keeping only the first half loses it even
    // though the entry's own header survives.
    cut.resize(cut.size() / 2);
    EXPECT_FALSE(ZipReader::openMemory(cut, &error)) << "the directory at the end is gone";
    auto nowhere = ZipWriter::create((dir / "no/such/folder/x.zip").string(), &error);
    // The missing folder may be noticed on create, on add or on close, and any of these counts.
    // The null test comes first so that a refused writer is not used.
    EXPECT_TRUE(!nowhere || !(nowhere->add("a", bytes("b"), 0) && nowhere->close(&error)));
}

TEST_F(Zip, EntriesNeverLeaveTheirFolder) {
    struct Case {
        const char* name;
        const char* expect; // relative to the folder, or "" when refused
    };
    // Any ".." segment is refused, even in "a/../b.txt", which would stay inside the folder.
    // Backslashes and drive letters are treated as path syntax on every platform, while "." and
    // empty segments are simply dropped.
    Case cases[] = {{"a/b.txt", "a/b.txt"}, {"./a//b.txt", "a/b.txt"}, {"a/../b.txt", ""},   {"../../etc/passwd", ""},
                    {"/etc/passwd", ""},    {"a\\..\\..\\x", ""},      {"C:/windows/x", ""}, {"..", ""},
                    {"a/./b/", "a/b"}};
    for (auto& c : cases) {
        std::string got = safeEntryPath("/out", c.name);
        EXPECT_EQ(got, *c.expect ? std::string("/out/") + c.expect : "") << c.name;
    }

    auto path = write("evil.zip", {{"ok.txt", "fine"}, {"../escaped.txt", "bad"}, {"deep/er/file.txt", "made"}});
    auto zip = ZipReader::openFile(path.string());
    ASSERT_TRUE(zip);
    std::string error;
    // The call succeeds although one entry has a refused path: such an entry is skipped and the
    // others are still written.
    ASSERT_TRUE(extractAll(*zip, (dir / "out").string(), {}, &error)) << error;
    EXPECT_TRUE(fs::exists(dir / "out/ok.txt"));
    EXPECT_TRUE(fs::exists(dir / "out/deep/er/file.txt"));
    // This is where "../escaped.txt" would land if joined to the out folder.
    EXPECT_FALSE(fs::exists(dir / "escaped.txt"));

    ExtractOptions strict;
    strict.createParents = false;
    // The filter keeps entries for which it returns true. With ok.txt gone, file.txt is what
    // fails, because its folders have no entries of their own and may not be created.
    strict.filter = [](const ZipEntry& e) { return e.name != "ok.txt"; };
    EXPECT_FALSE(extractAll(*zip, (dir / "strict").string(), strict, &error)) << "no folder entry for deep/er";
}

/// Sets the declared uncompressed size of the only entry, in its local header and in the central directory.
void lieAboutSize(std::vector<std::byte>& zip, std::uint32_t size) {
    auto put = [&](std::size_t at) {
        // Zip numbers are little-endian, lowest byte first: 100 is written as 100, 0, 0, 0.
        for (int i = 0; i < 4; ++i) zip[at + i] = std::byte(size >> (8 * i));
    };
    for (std::size_t i = 0; i + 4 < zip.size(); ++i) {
        if (zip[i] != std::byte('P') || zip[i + 1] != std::byte('K')) continue;
        // The signature PK 3 4 opens a local header, with the uncompressed size at byte 22, and PK
        // 1 2 a central directory record, with it at byte 24. Both are changed so that the two
        // copies agree.
        if (zip[i + 2] == std::byte(3) && zip[i + 3] == std::byte(4)) put(i + 22);
        if (zip[i + 2] == std::byte(1) && zip[i + 3] == std::byte(2)) put(i + 24);
    }
}

TEST_F(Zip, InflationIsBounded) {
    auto path = write("bomb.zip", {{"zeros.bin", std::string(2'000'000, '\0')}});
    auto honest = ZipReader::openFile(path.string());
    ASSERT_TRUE(honest);
    std::string error;
    EXPECT_FALSE(honest->read(honest->entries()[0], 1'000'000, &error)) << "over the caller's limit";
    EXPECT_NE(error.find("too large"), std::string::npos);

    auto data = readFile(path);
    lieAboutSize(data, 100);
    auto lying = ZipReader::openMemory(data, &error);
    // Opening accepts the false size, since nothing has been inflated yet; the mismatch shows only
    // when the entry is read.
    ASSERT_TRUE(lying) << error;
    EXPECT_EQ(lying->entries()[0].size, 100u);
    std::size_t seen = 0;
    EXPECT_FALSE(lying->readBlocks(
        lying->entries()[0], 2048,
        [&](std::span<const std::byte> b) {
            seen += b.size();
            return true;
        },
        &error));
    EXPECT_LE(seen, 100u) << "never more than the declared size";

    ExtractOptions small;
    small.maxTotalBytes = 1'000'000;
    EXPECT_FALSE(extractAll(*honest, (dir / "x").string(), small, &error));
    // An extraction stopped by the total limit leaves no partial file behind.
    EXPECT_FALSE(fs::exists(dir / "x/zeros.bin"));
}

} // namespace
} // namespace pellomar
