#include "platform/io/storage.h"

#include "platform/io/files.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace pellomar {
namespace {

namespace fs = std::filesystem;

TEST(Storage, AFailedWriteTellsAFullDiskFromOneThatCannotBeWritten) {
    const struct {
        int error;
        StorageFault fault;
    } cases[] = {
        {ENOSPC, StorageFault::Full},       {EDQUOT, StorageFault::Full},
        {EROFS, StorageFault::NotWritable}, {EACCES, StorageFault::NotWritable},
        {EPERM, StorageFault::NotWritable}, {ENOTDIR, StorageFault::NotWritable},
        {ECONNRESET, StorageFault::None},   {0, StorageFault::None},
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

/// Lets others search (not list) the folders above `folder` up to the program's own temporary root for as long as it
/// lives, so that an unprivileged child can reach `folder`; the folders above that root are not the test's to change.
class SearchablePath {
public:
    explicit SearchablePath(const fs::path& folder) {
        const fs::path ours = fs::temp_directory_path().parent_path();
        for (fs::path at = folder.parent_path(); !at.empty(); at = at.parent_path()) {
            const auto relative = at.lexically_relative(ours);
            if (relative.empty() || *relative.begin() == "..") break;
            const fs::perms mode = fs::status(at).permissions();
            if ((mode & fs::perms::others_exec) == fs::perms::none) {
                fs::permissions(at, fs::perms::others_exec, fs::perm_options::add);
                opened_.push_back(at);
            }
            if (at == ours) break;
        }
    }
    ~SearchablePath() {
        for (const fs::path& at : opened_) fs::permissions(at, fs::perms::others_exec, fs::perm_options::remove);
    }

private:
    std::vector<fs::path> opened_;
};

/// What went wrong in `body`, run in a child process that has given up root first (a folder's mode does not bind
/// root); `reasonNotRun` is set instead when the child could not become an unprivileged user.
struct DroppedRun {
    std::string failures;
    std::string reasonNotRun;
};

DroppedRun runUnprivileged(const fs::path& folder, const std::function<std::string()>& body) {
    const passwd* user = ::getpwnam("nobody");
    const uid_t uid = user ? user->pw_uid : 65534;
    const gid_t gid = user ? user->pw_gid : 65534;
    if (::chown(folder.c_str(), uid, gid) != 0)
        return {{}, std::string("cannot hand the folder over: ") + std::strerror(errno)};

    const SearchablePath reachable(folder);
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return {{}, std::string("no pipe: ") + std::strerror(errno)};
    const pid_t child = ::fork();
    if (child < 0) return {{}, std::string("no child: ") + std::strerror(errno)};
    if (child == 0) {
        ::close(pipeEnds[0]);
        // 'N' starts a reason it could not run, 'R' the failures of a run.
        std::string out;
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
            out = std::string("N") + "cannot drop to an unprivileged user: " + std::strerror(errno);
        else if (::access(folder.c_str(), X_OK) != 0)
            out = "N" + folder.string() + " is out of an unprivileged user's reach";
        else out = "R" + body();
        const ssize_t written = ::write(pipeEnds[1], out.data(), out.size());
        ::_exit(written == static_cast<ssize_t>(out.size()) ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    std::string in;
    char buffer[512];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        in.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || in.empty())
        return {"the unprivileged child did not report (status " + std::to_string(status) + ")", {}};
    if (in[0] == 'N') return {{}, in.substr(1)};
    return {in.substr(1), {}};
}

TEST(Storage, AFileThatCannotBeMadeUnderAFolderThatCannotBeWrittenIsTheDisksFault) {
    const fs::path root = fs::temp_directory_path() / ("storage_locked_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    const auto lockedFolderFaults = [&root]() -> std::string {
        fs::permissions(root, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                  fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
        if (::access(root.c_str(), W_OK) == 0) return "the locked folder can still be written";
        std::string failures;
        const auto expectNotWritable = [&failures](const fs::path& file) {
            noteStorageFault(StorageFault::None);
            if (writeFileAtomic(file.string(), "x")) failures += file.string() + " was written; ";
            else if (lastStorageFault() != StorageFault::NotWritable)
                failures += file.string() + " failed as no fault of the disk; ";
        };
        expectNotWritable(root / "missing/file");
        expectNotWritable(root / "file");
        noteStorageFault(StorageFault::None);
        return failures;
    };
    DroppedRun run;
    if (::geteuid() != 0) run.failures = lockedFolderFaults();
    else run = runUnprivileged(root, lockedFolderFaults);
    fs::permissions(root, fs::perms::owner_all);
    fs::remove_all(root);
    if (!run.reasonNotRun.empty()) GTEST_SKIP() << "run as root, and " << run.reasonNotRun;
    EXPECT_EQ(run.failures, "");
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
