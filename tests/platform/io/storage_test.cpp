#include "platform/io/storage.h"

#include "platform/io/files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace pellomar {
namespace {

namespace fs = std::filesystem;

TEST(Storage, AFailedWriteTellsAFullDiskFromOneThatCannotBeWritten) {
    const struct {
        int error;
        StorageFault fault;
    } cases[] = {
        {ENOSPC, StorageFault::Full},          {EDQUOT, StorageFault::Full},
        {EROFS, StorageFault::NotWritable},    {EACCES, StorageFault::NotWritable},
        {EPERM, StorageFault::NotWritable},    {ENOTDIR, StorageFault::NotWritable},
        {ECONNRESET, StorageFault::None},      {0, StorageFault::None},
    };
    for (const auto& c : cases) EXPECT_EQ(storageFaultOf(c.error), c.fault) << c.error;
    EXPECT_TRUE(storageFaultWords(StorageFault::None).empty());
    EXPECT_NE(storageFaultWords(StorageFault::Full), storageFaultWords(StorageFault::NotWritable));
}

// A file whose folder is missing is a fault of the disk only where the nearest folder that is there cannot be
// written (a read-only data folder, where nothing below it could be made); elsewhere it is no fault of the disk.
// `make soak`'s read-only stage holds the first case on a read-only mount.
TEST(Storage, AWriteIntoAMissingFolderIsToldByTheFolderAboveIt) {
    const fs::path root = fs::temp_directory_path() / ("storage_missing_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    EXPECT_EQ(storageFaultOfWrite((root / "missing/below/file").string(), ENOENT), StorageFault::None);
    EXPECT_EQ(storageFaultOfWrite((root / "file").string(), EROFS), StorageFault::NotWritable);
    EXPECT_EQ(storageFaultOfWrite((root / "file").string(), ENOSPC), StorageFault::Full);
    ASSERT_TRUE(writeFileAtomic((root / "a-file").string(), "not a folder"));
    EXPECT_EQ(storageFaultOfWrite((root / "a-file/below/file").string(), ENOTDIR), StorageFault::NotWritable);
    fs::remove_all(root);
}

// What a failed write leaves for whoever tells the user is judged the same way: a file that cannot be made because
// its folder is missing under one that cannot be written is the disk's fault, one missing elsewhere is not.
TEST(Storage, AFailedWriteOfAFileLeavesItsFaultForWhoeverTellsTheUser) {
    const fs::path root = fs::temp_directory_path() / ("storage_atomic_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    ASSERT_TRUE(writeFileAtomic((root / "a-file").string(), "not a folder"));
    const struct {
        fs::path file;
        StorageFault fault;
    } cases[] = {
        {root / "missing/below/file", StorageFault::None},
        {root / "a-file/below/file", StorageFault::NotWritable},
    };
    for (const auto& c : cases) {
        noteStorageFault(StorageFault::Full);
        EXPECT_FALSE(writeFileAtomic(c.file.string(), "x")) << c.file;
        EXPECT_EQ(lastStorageFault(), c.fault) << c.file;
    }
    noteStorageFault(StorageFault::None);
    fs::remove_all(root);
}

TEST(Storage, AFileThatCannotBeMadeUnderAFolderThatCannotBeWrittenIsTheDisksFault) {
    const fs::path root = fs::temp_directory_path() / ("storage_locked_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    fs::permissions(root, fs::perms::owner_read | fs::perms::owner_exec);
    if (::access(root.c_str(), W_OK) == 0) {
        fs::permissions(root, fs::perms::owner_all);
        fs::remove_all(root);
        GTEST_SKIP() << "a folder's mode does not bind this user; the soak's read-only disk holds this case";
    }
    noteStorageFault(StorageFault::None);
    EXPECT_FALSE(writeFileAtomic((root / "missing/file").string(), "x"));
    EXPECT_EQ(lastStorageFault(), StorageFault::NotWritable);
    EXPECT_FALSE(writeFileAtomic((root / "file").string(), "x"));
    EXPECT_EQ(lastStorageFault(), StorageFault::NotWritable);
    fs::permissions(root, fs::perms::owner_all);
    noteStorageFault(StorageFault::None);
    fs::remove_all(root);
}

TEST(Storage, AFolderIsCheckedByWritingToItAndByTheRoomItHas) {
    const fs::path root = fs::temp_directory_path() / ("storage_check_" + std::to_string(::getpid()));
    fs::remove_all(root);
    EXPECT_EQ(checkStorage((root / "new/folder").string()), StorageFault::None) << "made when missing";
    EXPECT_TRUE(fs::is_empty(root / "new/folder")) << "the probe leaves nothing behind";
    EXPECT_EQ(checkStorage((root / "new").string(), int64_t(1) << 55), StorageFault::Full);
    ASSERT_TRUE(writeFileAtomic((root / "a-file").string(), "not a folder"));
    EXPECT_EQ(checkStorage((root / "a-file").string()), StorageFault::NotWritable);
    EXPECT_EQ(checkStorage((root / "a-file/below").string()), StorageFault::NotWritable);
    fs::remove_all(root);
}

} // namespace
} // namespace pellomar
