#include "platform/io/storage.h"

#include "platform/io/files.h"

#include <fcntl.h>
#include <grp.h>
#include <linux/capability.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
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

std::string failedCall(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

/// Takes every capability from this process, so that root is bound by a file's mode like its other owners.
bool dropCapabilities() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct none[_LINUX_CAPABILITY_U32S_3] = {};
    return ::syscall(SYS_capset, &header, none) == 0;
}

/// Takes the right to write `folder` from this process: its mode without the write bits, and where the process is root
/// (whom a mode does not bind) root without its capabilities, or else the process handed over to `nobody` (who must
/// be able to reach the folder). "" once done, else why it cannot be done here.
std::string lockByMode(const fs::path& folder) {
    if (::chmod(folder.c_str(), 0555) != 0) return failedCall("chmod");
    if (::geteuid() == 0 && !dropCapabilities()) {
        const passwd* user = ::getpwnam("nobody");
        const uid_t uid = user ? user->pw_uid : 65534;
        const gid_t gid = user ? user->pw_gid : 65534;
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
            return failedCall("cannot drop to an unprivileged user");
        if (::access(folder.c_str(), X_OK) != 0) return folder.string() + " is out of an unprivileged user's reach";
    }
    return {};
}

bool writeWhole(const char* file, const std::string& text) {
    const int fd = ::open(file, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool wrote = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    return ::close(fd) == 0 && wrote;
}

/// Makes `folder` read-only for this process by mounting it over itself read-only in a mount namespace of the
/// process's own, which binds root too.
std::string lockByReadOnlyMount(const fs::path& folder) {
    // Root needs no namespace but the mount namespace; root without the right to mount, as in a container, and
    // everyone else first become root of a user namespace of their own.
    if (::geteuid() != 0 || ::unshare(CLONE_NEWNS) != 0) {
        const std::string uid = std::to_string(::geteuid()), gid = std::to_string(::getegid());
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return failedCall("no user and mount namespace of its own");
        if (!writeWhole("/proc/self/setgroups", "deny") || !writeWhole("/proc/self/uid_map", "0 " + uid + " 1") ||
            !writeWhole("/proc/self/gid_map", "0 " + gid + " 1"))
            return failedCall("cannot map the user into its namespace");
    }
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return failedCall("cannot keep mounts private");
    if (::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0) return failedCall("no bind mount");
    // A remount inside a user namespace must keep the flags the mount was given outside it.
    struct statvfs held {};
    if (::statvfs(folder.c_str(), &held) != 0) return failedCall("statvfs");
    unsigned long flags = MS_REMOUNT | MS_BIND | MS_RDONLY;
    const std::pair<unsigned long, unsigned long> kept[] = {{ST_NOSUID, MS_NOSUID},       {ST_NODEV, MS_NODEV},
                                                            {ST_NOEXEC, MS_NOEXEC},       {ST_NOATIME, MS_NOATIME},
                                                            {ST_NODIRATIME, MS_NODIRATIME}, {ST_RELATIME, MS_RELATIME}};
    for (const auto& [heldFlag, mountFlag] : kept)
        if (held.f_flag & heldFlag) flags |= mountFlag;
    if (::mount(nullptr, folder.c_str(), nullptr, flags, nullptr) != 0) return failedCall("no read-only remount");
    return {};
}

/// What went wrong in `body`, run in a child process once `lock` has taken the right to write away, so that nothing
/// the lock changes (the user, the mounts) reaches the test program; `reasonNotRun` is set instead when `lock` could
/// not be done here.
struct LockedRun {
    std::string failures;
    std::string reasonNotRun;
};

LockedRun runLocked(const fs::path& folder, std::string (*lock)(const fs::path&), const std::function<std::string()>& body) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return {{}, failedCall("no pipe")};
    const pid_t child = ::fork();
    if (child < 0) return {{}, failedCall("no child")};
    if (child == 0) {
        ::close(pipeEnds[0]);
        // 'N' starts a reason it could not run, 'R' the failures of a run.
        std::string out = lock(folder);
        if (!out.empty()) out = "N" + out;
        else if (::access(folder.c_str(), W_OK) == 0) out = "R" + folder.string() + " can still be written; ";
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
        return {"the child did not report (status " + std::to_string(status) + ")", {}};
    if (in[0] == 'N') return {{}, in.substr(1)};
    return {in.substr(1), {}};
}

// A folder that cannot be written is locked each way this machine allows: by its mode (as an unprivileged user) and by
// a read-only mount (which binds root as well). Where neither can be made the case cannot be tried, and the test fails
// saying why rather than passing untried.
TEST(Storage, AFileThatCannotBeMadeUnderAFolderThatCannotBeWrittenIsTheDisksFault) {
    const fs::path root = fs::temp_directory_path() / ("storage_locked_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    const SearchablePath reachable(root);
    const auto lockedFolderFaults = [&root]() -> std::string {
        std::string failures;
        const auto expectNotWritable = [&failures](const fs::path& file) {
            noteStorageFault(StorageFault::None);
            if (writeFileAtomic(file.string(), "x")) failures += file.string() + " was written; ";
            else if (lastStorageFault() != StorageFault::NotWritable)
                failures += file.string() + " failed as no fault of the disk; ";
        };
        expectNotWritable(root / "missing/file");
        expectNotWritable(root / "file");
        return failures;
    };
    const struct {
        const char* name;
        std::string (*lock)(const fs::path&);
    } means[] = {{"its mode", lockByMode}, {"a read-only mount", lockByReadOnlyMount}};
    std::string tried, notTried;
    for (const auto& m : means) {
        const LockedRun run = runLocked(root, m.lock, lockedFolderFaults);
        fs::permissions(root, fs::perms::owner_all);
        if (!run.reasonNotRun.empty()) {
            notTried += std::string(m.name) + ": " + run.reasonNotRun + "; ";
            continue;
        }
        tried += std::string(tried.empty() ? "" : ", ") + m.name;
        EXPECT_EQ(run.failures, "") << "locked by " << m.name;
    }
    EXPECT_TRUE(fs::is_empty(root)) << "nothing was made in the locked folder";
    fs::remove_all(root);
    EXPECT_NE(tried, "") << "no way to lock a folder here: " << notTried;
    RecordProperty("locked_by", tried);
    if (!notTried.empty()) RecordProperty("not_locked_by", notTried);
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
