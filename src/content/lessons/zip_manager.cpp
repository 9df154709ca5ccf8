/*
 * Unpacks archives on worker threads, reads archives held in memory and packs files into new ones.
 * A ZipWorker's thread writes files and sets atomic counters and flags; the timer calls
 * ZipManager::Update, which has each worker turn those into callbacks on the main thread. The
 * manager owns the workers and drops one after an update that followed its end. The in-memory
 * calls and MakeZipFile do all their work on the calling thread and use neither timer nor workers.
 */
#include "content/lessons/zip_manager.h"

#include "core/timing/timer.h"
#include "platform/archive/zip.h"
#include "platform/io/files.h"
#include "platform/scene/engine.h"
#include "utils/log/log.h"

#include <chrono>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace pellomar {

namespace {
constexpr std::size_t kBlock = 2048;
}

// The thread starts in the body, after all members are initialised, because Work reads them at
// once. It captures `this`, so the worker must keep its address: that is why the manager holds it
// by unique_ptr.
ZipWorker::ZipWorker(std::string zip, std::string out, std::string password, OnZipallBack back, OnPreUnzip filter)
    : zipFilePath(std::move(zip)), outdirPath(std::move(out)), passWord(std::move(password)),
      onZipallBack(std::move(back)), onPreUnzip(std::move(filter)) {
    // A headless frame waits for the unpack, so that runs repeat exactly.
    Engine* engine = &Engine::current();
    // Counted on the calling thread before the worker starts, so there is no gap in which the
    // engine could miss the pending work. The matching endIo comes after Work has returned, on
    // failure too.
    engine->beginIo();
    mThread = std::thread([this, engine] {
        Work();
        engine->endIo();
    });
}

ZipWorker::~ZipWorker() {
    // Work uses this object's members, so the thread must end first. Nothing cancels an unpack:
    // destroying a worker in mid-archive blocks until Work returns.
    if (mThread.joinable()) mThread.join();
}

// The order in `fail` matters: the message is stored before isError, and isError is set before
// isFinish. Whoever sees isFinish after a failure therefore also sees isError, and whoever sees
// isError finds the message in place.
void ZipWorker::Work() {
    auto fail = [this](const std::string& message) {
        {
            std::lock_guard lock(errorLock_);
            errorMsg = message;
        }
        isError = true;
        isFinish = true;
    };
    std::string error;
    auto zip = ZipReader::openFile(zipFilePath, &error);
    if (!zip) return fail(error.empty() ? "cannot open " + zipFilePath : error);
    if (!passWord.empty()) zip->setPassword(passWord);
    // At least 1, so that Update never divides by zero for an archive without entries.
    fileCount = std::max<int64_t>(1, int64_t(zip->entries().size()));
    for (const ZipEntry& entry : zip->entries()) {
        // Counted when an entry is begun, including those then skipped, so filtered archives still
        // reach the full count. With four entries the progress stands at 0.25 while the first is
        // being written.
        ++fileCompletedCount;
        if (entry.name.empty() || (onPreUnzip && !onPreUnzip(entry))) continue;
        const std::string target = safeEntryPath(outdirPath, entry.name);
        if (target.empty()) continue; // it would leave the output folder
        std::error_code ec;
        if (entry.isDirectory) {
            fs::create_directories(target, ec);
            if (ec) return fail(ec.message());
            continue;
        }
        // Archives often list no folder entries: a file's folders are made for it.
        fs::create_directories(fs::path(target).parent_path(), ec);
        // Written beside its name and moved there when whole, so that an unpack cut off half-way never leaves a
        // short file that looks complete.
        const std::string partial = target + ".part";
        // The stream is truncated on opening, so what an earlier broken unpack left under the same
        // ".part" name is overwritten.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        if (!out) return fail("cannot write " + target);
        curFileTotalByteCount = int64_t(entry.size);
        const bool ok = zip->readBlocks(
            entry, kBlock,
            [&](std::span<const std::byte> block) {
                curFileProcessByteCount += int64_t(kBlock);
                out.write(reinterpret_cast<const char*>(block.data()), std::streamsize(block.size()));
                // A failed write returns false to the reader, so a full disk is noticed at the
                // block where it happens.
                return bool(out);
            },
            &error);
        curFileProcessByteCount += int64_t(kBlock); // the last read, which returns nothing
        // Closed before the test below, because buffered bytes may fail to be written just at the
        // close. It also has to come before the rename.
        out.close();
        if (!ok || !out) {
            fs::remove(partial, ec);
            return fail(error.empty() ? "cannot write " + target : error);
        }
        // Both names are in the same folder, so this is a move within one file system and replaces
        // an older file of that name.
        fs::rename(partial, target, ec);
        if (ec) return fail(ec.message());
    }
    isFinish = true;
}

void ZipWorker::Update() {
    if (isError) {
        if (onZipallBack) {
            std::string message;
            {
                std::lock_guard lock(errorLock_);
                message = errorMsg;
            }
            // Moved out before the call, so the error is reported once. The worker may see another
            // update before it is dropped, if isError was noticed just ahead of isFinish, and that
            // one then finds no callback.
            auto back = std::move(onZipallBack);
            onZipallBack = nullptr;
            back(zipFilePath, outdirPath, ZipStatusType::Error, -1, message);
        }
        return;
    }
    // Read before the counters: once it is true the thread changes them no more, so the percent
    // sent with Finish is the final one.
    const bool done = isFinish;
    // A single entry is measured in bytes, as counting entries would jump to 1 as soon as it
    // began. An empty archive also lands here, with a total of 0: it shows 0 until done and then
    // 1.
    if (fileCount == 1)
        percent = curFileTotalByteCount > 0 ? float(curFileProcessByteCount) / float(curFileTotalByteCount)
                                            : (done ? 1.f : 0.f);
    else percent = float(fileCompletedCount) / float(fileCount);
    if (!onZipallBack) return;
    onZipallBack(zipFilePath, outdirPath, ZipStatusType::Running, percent, "");
    if (done) onZipallBack(zipFilePath, outdirPath, ZipStatusType::Finish, percent, "");
}

void ZipManager::UnZip(const std::string& zipFilePath, const std::string& outdirPath, const std::string& passWord,
                       OnZipallBack onZipallBack, OnPreUnzip onPreUnzip) {
    mZipWorkerList.push_back(
        std::make_unique<ZipWorker>(zipFilePath, outdirPath, passWord, std::move(onZipallBack), std::move(onPreUnzip)));
    // One repeating timer serves all workers. It is added with the first unpack, and Update
    // deletes it when the list is empty, so a later unpack adds it anew.
    if (isUpdate) return;
    isUpdate = true;
    Timer::AddTimer(0.02f, ZIPMANAGER_UPDATE, true, true, -1)->OnCompleted(detached([] {
        ZipManager::Instance().Update();
    }));
}

void ZipManager::Update() {
    for (std::size_t i = 0; i < mZipWorkerList.size(); ++i) {
        ZipWorker& worker = *mZipWorkerList[i];
        // Read before the update, so that a worker is erased only after an update that already saw
        // it finished. Read afterwards, a worker ending in between would go without its last
        // report.
        const bool done = worker.finished();
        worker.Update();
        if (done) mZipWorkerList.erase(mZipWorkerList.begin() + std::ptrdiff_t(i));
    }
    if (mZipWorkerList.empty() && isUpdate) {
        isUpdate = false;
        Timer::DelTimer(ZIPMANAGER_UPDATE);
    }
}

bool ZipManager::UnZipData(const std::vector<std::byte>& bytes, const std::string& outdirPath) {
    std::string error;
    auto zip = ZipReader::openMemory(bytes, &error);
    if (!zip || !extractAll(*zip, outdirPath, {}, &error)) {
        Log::E("ZipManager", "Unzip Data error: " + error, true);
        return false;
    }
    return true;
}

std::optional<std::vector<std::byte>> ZipManager::UnZipData(const std::vector<std::byte>& bytes) {
    std::string error;
    auto zip = ZipReader::openMemory(bytes, &error);
    if (!zip || zip->entries().empty()) {
        Log::E("ZipManager", "Unzip Data error: " + (error.empty() ? std::string("no entry") : error), true);
        return std::nullopt;
    }
    // Just the first entry is read, whatever else the archive holds. A failed read is logged and
    // the empty result is passed on.
    auto data = zip->read(zip->entries().front(), ZipReader::kDefaultLimit, &error);
    if (!data) Log::E("ZipManager", "Unzip Data error: " + error, true);
    return data;
}

// Reports go to onState in the order Ready, Running for each file, then Finish; an error ends the
// sequence and the call returns false.
bool ZipManager::MakeZipFile(const std::string& sourcePath, const std::string& zipFileName,
                             const std::function<void(ZipStatusType, const std::string&, float)>& onState, int level,
                             const std::string& password, const std::string& comment, const std::string& folderPrefix) {
    auto report = [&](ZipStatusType state, const std::string& text, float progress) {
        if (onState) onState(state, text, progress);
    };
    std::error_code ec;
    const bool isFolder = fs::is_directory(sourcePath, ec);
    if (!isFolder && !fs::is_regular_file(sourcePath, ec)) {
        report(ZipStatusType::Error, "目标路径不存在", 0);
        return false;
    }
    std::string error;
    auto zip = ZipWriter::create(zipFileName, &error);
    if (!zip) {
        report(ZipStatusType::Error, error, 0);
        return false;
    }
    if (!password.empty()) zip->setPassword(password);
    if (!comment.empty()) zip->setComment(comment);
    zip->setCompressionLevel(level);
    std::vector<fs::path> files;
    if (isFolder) {
        for (auto& entry : fs::recursive_directory_iterator(sourcePath, ec))
            if (entry.is_regular_file(ec)) files.push_back(entry.path());
        // Directory iteration has no fixed order, so sorting makes the entries come out in the
        // same order for the same tree.
        std::sort(files.begin(), files.end());
    } else {
        files.emplace_back(sourcePath);
    }
    report(ZipStatusType::Ready, "开始压缩", 0);
    const auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    for (std::size_t i = 0; i < files.size(); ++i) {
        // For source "a/b" the file "a/b/c/d.txt" leaves "/c/d.txt", and the loop below makes it
        // "c/d.txt", with or without a trailing "/" on the source.
        std::string name = isFolder ? files[i].string().substr(sourcePath.size()) : files[i].filename().string();
        // An entry name is relative: one that began with "/" would be refused by every safe unpacker.
        while (name.starts_with('/')) name.erase(0, 1);
        // The prefix is put in front as it stands: "x" and "c.txt" give "xc.txt". To mean a folder
        // it has to end in "/".
        if (!folderPrefix.empty()) name = folderPrefix + name;
        if (!zip->addFile(name, files[i].string(), now)) {
            fs::remove(zipFileName, ec);
            report(ZipStatusType::Error, "cannot add " + files[i].string(), 0);
            return false;
        }
        // The index counts from 0, so four files report 0, 0.25, 0.5 and 0.75. Completion is told
        // by the Finish state, whose progress is 0.
        report(ZipStatusType::Running, name, float(i) / float(files.size()));
    }
    // Closing can fail as well, and the file is then removed like one with a failed entry, so that
    // no broken archive stays under the final name.
    if (!zip->close(&error)) {
        fs::remove(zipFileName, ec);
        report(ZipStatusType::Error, error, 0);
        return false;
    }
    report(ZipStatusType::Finish, "压缩完成", 0);
    return true;
}

} // namespace pellomar
