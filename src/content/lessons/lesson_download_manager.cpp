/*
 * Runs one batch of downloads at a time and keeps the stored list of lessons. A description goes
 * through `begin`, which resets the batch state; files are queued with `add`, then `requestSize`
 * and `downloadOneFile` each walk the queue one request at a time, every answer starting the next
 * step. `finishWhenDone` is reached from the last file and from the unpacking, and `CheckFileEx`
 * may open a second batch there for what is still missing. Asynchronous answers carry the batch
 * number they began with and drop out once `batch_` has moved on.
 */
#include "content/lessons/lesson_download_manager.h"

#include "bridge/api/api_request.h"
#include "content/lessons/lesson_util.h"
#include "content/lessons/zip_manager.h"
#include "content/minigames/handle_download_ab_data.h"
#include "content/router/file_checks.h"
#include "content/router/load_resource_scene.h"
#include "core/events/event_manager.h"
#include "core/lua/panel_manager.h"
#include "core/state/user_helper.h"
#include "core/timing/timer.h"
#include "core/tools/json_util.h"
#include "platform/base/log.h"
#include "platform/io/files.h"
#include "platform/io/storage.h"
#include "utils/io/file_sources.h"
#include "utils/io/player_prefs.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <filesystem>

namespace fs = std::filesystem;

namespace pellomar {

namespace {
std::string text(const JsonNode& node) { return node.exists() ? node.asString() : std::string(); }

// Takes counts sent as text too: "12" and "12abc" both give 12, while text with no leading digits,
// or a value past the range of int, leaves 0.
int number(const JsonNode& node) {
    if (node.isNumber()) return node.asInt();
    const std::string t = node.asString();
    int value = 0;
    std::from_chars(t.data(), t.data() + t.size(), value);
    return value;
}

/// A save path from a description: inside the data folder, or nothing.
bool insideData(const std::string& path) {
    // Works on the text of the path, so the file need not exist yet. With the data folder
    // "/data/app", the path "/data/app/lessons/../../x" becomes "/data/x", which is "../x"
    // relative to the root and is refused.
    const fs::path normal = fs::path(path).lexically_normal();
    const fs::path root = fs::path(dataFolder()).lexically_normal();
    const auto rel = normal.lexically_relative(root);
    return !path.empty() && !rel.empty() && *rel.begin() != ".." && rel.is_relative();
}

// The -1 for an unreadable file matches no reported size, so `arrived` sees it as a wrong length
// whenever the size is known.
std::int64_t lengthOf(const std::string& path) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    return ec ? -1 : static_cast<std::int64_t>(size);
}

/// The length a size request answered: a byte count that a file can have, or 0 (not known).
int reportedSize(const std::string& reply) {
    // The whole reply must be digits: "1024" gives 1024, but "1024 B", "-5" and a count above the
    // int range all give 0.
    int size = 0;
    const auto [end, ec] = std::from_chars(reply.data(), reply.data() + reply.size(), size);
    return ec == std::errc() && end == reply.data() + reply.size() && size > 0 ? size : 0;
}

bool existsFile(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}
} // namespace

// The manager is made on first use and is not destroyed at exit, so an answer that comes late and
// still holds `this` finds a live object.
LessonDownloadManager& LessonDownloadManager::Instance() {
    static LessonDownloadManager* manager = new LessonDownloadManager();
    return *manager;
}

LessonDownloadManager::LessonDownloadManager() { loadList(); }

void LessonDownloadManager::loadList() {
    // Memory is emptied first, so the stored list replaces the rows rather than being merged into
    // them.
    downloadItemDatasDict.clear();
    const std::string stored = CPlayerPrefs::GetString(DownloadTag);
    if (stored.empty()) return;
    const auto items = JSONUtil::FromJson(stored);
    logInfo("dataArr______{}", items.size());
    for (const auto& item : items) {
        DownloadItemData row = DownloadItemData::fromJson(item);
        // The key is rebuilt from the row's own ids; of two stored rows with the same lesson and
        // course, the later one stays.
        if (row.stateInt == 0) downloadItemDatasDict[listKey(row.lessonId, row.courseid)] = row;
    }
}

// Lesson "12" in course "5" is kept as "12-5", and without a course as "12". A lookup or deletion
// must therefore name the same course the row was added with.
std::string LessonDownloadManager::listKey(const std::string& lesson, const std::string& course) {
    return course.empty() ? lesson : lesson + "-" + course;
}

// Clears what belongs to one batch but leaves `isDownloading`, the lesson's id and name, the
// course and the data type alone, because `CheckFileEx` calls this in the middle of a lesson and
// goes on with them.
void LessonDownloadManager::reset() {
    currentSize = 0;
    allSize = 0;
    allProgress = 0;
    needDownloadCount = currentDownloadingIndex = requestedSizeCount = needUnZIPCount = currentUnZipingIndex = 0;
    _downloadFileArr.clear();
    _downloadFileUrlArr.clear();
    _downloadFilePathArr.clear();
    _needUnZipDic.clear();
    _fileIsMp4List.clear();
    ids.clear();
    refetches_ = 0;
    // Answers still on their way hold the old number and are ignored from here on; without this
    // they would write sizes and progress into the new queue.
    ++batch_;
}

void LessonDownloadManager::add(DownloadFile file) {
    _downloadFileUrlArr.push_back(file.url);
    _downloadFilePathArr.push_back(file.savePath);
    // The file is moved last, after its address and path have been copied out. `needDownloadCount`
    // follows the length of the queue, and the index checks elsewhere depend on that.
    _downloadFileArr.push_back(std::move(file));
    needDownloadCount = static_cast<int>(_downloadFileArr.size());
}

std::optional<JsonNode> LessonDownloadManager::begin(const std::string& description, int dataType) {
    JsonNode data = JsonNode::parse(description);
    if (!data.isObject()) {
        logError("JsonException {}  data:{}", "not an object", description);
        return std::nullopt;
    }
    // Nothing is touched until the description has proved to be an object, so a bad one leaves a
    // running batch as it was.
    reset();
    currentData = data;
    // Set before it is known whether there is anything to fetch; the callers take it back when
    // their queue stays empty.
    isDownloading = true;
    lessonId = text(data["id"]);
    lessonName = text(data["name"]);
    currentCourseId = text(data["course_id"]);
    downloadDataType = dataType;
    return data;
}

// Two routes lead from here. Without an archive every accepted entry is queued. With one, the
// archive alone is queued and the entries wait in `_fileIsMp4List`, to be compared with what the
// unpacking brought. The result is true once the first size request has been made.
bool LessonDownloadManager::start(const std::string& description, bool withArchive, bool toast) {
    const std::optional<JsonNode> read = begin(description, 0);
    if (!read) {
        if (toast) PanelManager::Instance().ShowToast(1, " 无法下载，数据解析出错", nullptr, 1);
        return false;
    }
    const JsonNode& data = *read;
    const auto urls = data["_downloadUrlArr"].items(), paths = data["_savePathArr"].items(),
               types = data["types"].items();
    // No entry lies past the lists: a larger total only counts over nothing.
    const int count = std::min(number(data["total"]), static_cast<int>(std::min(urls.size(), paths.size())));
    // An entry without a type code counts as `Other`, so a short `types` list costs no file. An
    // entry whose path is refused is left out and the rest still go ahead.
    auto entry = [&](int i) -> std::optional<DownloadFile> {
        if (i >= static_cast<int>(urls.size()) || i >= static_cast<int>(paths.size())) return std::nullopt;
        DownloadFile f{
            text(urls[i]), text(paths[i]),
            i < static_cast<int>(types.size()) ? DownloadFileType(number(types[i])) : DownloadFileType::Other, 0};
        // A description names files of this device's data folder only.
        if (!insideData(f.savePath)) {
            logError("LessonDownloadManager: a path outside the data folder: {}", f.savePath);
            return std::nullopt;
        }
        return f;
    };
    const std::string zip = withArchive ? text(data["zip_url"]) : "";
    // An archive address that reads "null" as text counts as none.
    if (zip.empty() || zip == "null") {
        if (count < 1) {
            isDownloading = false;
            return false;
        }
        for (int i = 0; i < count; ++i)
            if (auto f = entry(i)) add(*f);
    } else {
        DownloadFile archive{zip, text(data["zip_savaPath"]), DownloadFileType::Zip, 0};
        if (!insideData(archive.savePath)) {
            logError("LessonDownloadManager: a path outside the data folder: {}", archive.savePath);
            isDownloading = false;
            return false;
        }
        add(archive);
        needUnZIPCount = 1;
        // Keyed by save path because the unpacker reports back with that path, and `unzipped`
        // needs the address that belongs to it.
        _needUnZipDic[archive.savePath] = archive;
        // A count of zero or less adds nothing to check, and the archive is still fetched.
        for (int i = 0; i < count; ++i)
            if (auto f = entry(i)) _fileIsMp4List.push_back(*f);
    }
    // Reached with an empty queue when every entry was refused. It has to stop here, since
    // `requestSize(0)` reads the first element.
    if (_downloadFileArr.empty()) {
        isDownloading = false;
        return false;
    }
    requestSize(0);
    return true;
}

void LessonDownloadManager::DownloadLessonDataSimple(const std::string& t) { start(t, true, true); }
void LessonDownloadManager::DownloadLessonData(const std::string& t) { start(t, false, false); }

// Queues the files of all parts of a combined lesson as one batch. No archive is involved and
// `_fileIsMp4List` stays empty, so the final check passes at once.
void LessonDownloadManager::DownloadLessonArrData(const std::string& description) {
    const std::optional<JsonNode> read = begin(description, 1);
    if (!read) return;
    const JsonNode& data = *read;
    for (const auto& part : data["item"].items()) {
        const std::string partId = text(part["id"]);
        // Every part is noted, even one that ends up with no file to fetch, because `ids` becomes
        // the part list of the stored row.
        ids.push_back(partId);
        for (const auto& file : part["files"].items()) {
            const std::string url = text(file["url"]);
            const auto type = DownloadFileType(number(file["type"]));
            const std::string path = LessonUtil::URLtoLessonPath(url, partId, type == DownloadFileType::Video);
            // A part's id names a folder of this device's data folder only.
            if (!url.empty() && !insideData(path)) {
                logError("LessonDownloadManager: a path outside the data folder: {}", path);
                continue;
            }
            // Two entries that lead to the same local path are fetched once, and the first one
            // wins; otherwise the size would be counted twice and the file replaced by its own
            // double.
            if (url.empty() ||
                std::find(_downloadFilePathArr.begin(), _downloadFilePathArr.end(), path) != _downloadFilePathArr.end())
                continue;
            add({url, path, type, 0});
        }
    }
    if (_downloadFileArr.empty()) {
        isDownloading = false;
        return;
    }
    requestSize(0);
}

// Asks for one size and lets the answer ask for the next. Within a batch `requestedSizeCount`
// equals `index + 1` after each answer, so the step to the next index stays inside the queue.
void LessonDownloadManager::requestSize(int index) {
    currentRequest = APIRequest::Create();
    const int batch = batch_;
    currentRequest->RequestContentSize(_downloadFileArr[index].url,
                                       detached([this, batch, index](APIRequest&, bool ok, const std::string& reply) {
                                           // Both tests are needed: the flag covers a batch that
                                           // has ended, the number covers one that was replaced
                                           // while a new batch has already set the flag again.
                                           if (!isDownloading || batch != batch_) return;
                                           ++requestedSizeCount;
                                           // A size that could not be learned does not stop the
                                           // batch. The file keeps 0, adds nothing to the total,
                                           // and its length is not compared in `arrived`.
                                           _downloadFileArr[index].size = ok ? reportedSize(reply) : 0;
                                           // Sizes a server made up must not carry the sum round to nothing.
                                           allSize = static_cast<int>(std::min<std::int64_t>(
                                               std::int64_t(allSize) + _downloadFileArr[index].size, INT32_MAX));
                                           // Downloading waits for the last size because `allSize`
                                           // is the divisor of the progress; starting earlier
                                           // would make the reported fraction jump back.
                                           if (requestedSizeCount >= needDownloadCount) {
                                               logInfo("allSize = {}", allSize);
                                               LessonUtil::CreateLessonPath(lessonId);
                                               downloadOneFile();
                                           } else {
                                               requestSize(index + 1);
                                           }
                                       }));
}

void LessonDownloadManager::downloadOneFile() {
    if (currentDownloadingIndex >= needDownloadCount) return;
    const DownloadFile& file = _downloadFileArr[currentDownloadingIndex];
    const std::string temp = file.savePath + ".tmp";
    std::error_code ec;
    // A partial file left by an earlier attempt is removed first, so that what `arrived` measures
    // comes from this request.
    fs::remove(temp, ec);
    // The parent folder is made for each file, since the parts of a combined lesson do not share
    // the one folder made for `lessonId`.
    makeFolders(fs::path(file.savePath).parent_path().string());
    const int batch = batch_;
    currentRequest = APIRequest::Create();
    // A body that runs past the size the server gave is not this file: it is stopped at once.
    currentRequest->expectedLength = file.size;
    currentRequest->DownloadFile(
        file.url, temp, detached([this, batch](APIRequest&, float fraction) {
            if (!isDownloading || batch != batch_ || currentDownloadingIndex >= needDownloadCount) return;
            const float size = static_cast<float>(_downloadFileArr[currentDownloadingIndex].size);
            // Finished bytes plus the running share of the current file: with files of 300 and 100
            // bytes, the second half done gives (300 + 50) / 400 = 0.875. When no size is known
            // the progress stays 0 until the end.
            allProgress = allSize > 0 ? (currentSize + size * fraction) / static_cast<float>(allSize) : 0;
            report(false, allProgress);
        }),
        detached([this, batch](APIRequest& request, bool ok, int code, const std::string& path) {
            if (!isDownloading || batch != batch_) return;
            arrived(request, ok, code, path);
        }),
        // An earlier version of a mini-game archive stays in place while the current one is fetched beside it.
        LittleGameAssetsTools::HandleDownloadABData::awaitsVersion(file.savePath));
}

void LessonDownloadManager::arrived(APIRequest& request, bool ok, int code, const std::string& reported) {
    DownloadFile& file = _downloadFileArr[currentDownloadingIndex];
    logInfo("课程在完成............savePath={}.._______________ {} {}", reported, maskCredentials(request.url()), ok);
    if (!ok) return failed(fmt::format("下载失败 : {} : {}", reported, maskCredentials(request.url())), code);
    const std::string temp = file.savePath + ".tmp";
    if (existsFile(temp)) {
        const std::int64_t length = lengthOf(temp);
        // A size of 0 means unknown, so only a known size can be wrong.
        const bool sizeWrong = file.size != 0 && length != file.size;
        // Both checks get the final path and the temporary one: the content is judged while it
        // still lies beside the old file, which stays in place until `replaceFile` below.
        const bool archiveWrong = !LittleGameAssetsTools::HandleDownloadABData::acceptDownload(file.savePath, temp) ||
                                  !readableAs(file.savePath, temp);
        if (sizeWrong || archiveWrong) {
            logError("文件大小校验失败 - {}/{} - {}", length, file.size, code);
            std::error_code ec;
            fs::remove(temp, ec);
            forgetSource(file.savePath);
            // With a limit of 3 a file gets four attempts in all: the first, then three more after
            // waits of 1, 2 and 3 on the timer. The fourth bad arrival fails the batch.
            if (++refetches_ > kMaxRefetch)
                return failed(fmt::format("下载失败 : {} : {}", reported, maskCredentials(request.url())), code);
            // Again after a pause, a bounded number of times.
            const int batch = batch_;
            Timer::AddTimer(1.0f * static_cast<float>(refetches_))->OnCompleted(detached([this, batch] {
                if (isDownloading && batch == batch_) downloadOneFile();
            }));
            return;
        }
        if (!replaceFile(temp, file.savePath)) return failed(fmt::format("下载失败 : {} : 文件无法保存", reported), code);
        logInfo("移动文件");
    }
    // The count starts over with each file, so one troublesome file does not use up the attempts
    // of the next.
    refetches_ = 0;
    // Adds the size that was reported, not the measured length, so the sum stays in step with
    // `allSize`.
    currentSize += static_cast<float>(file.size);
    LittleGameAssetsTools::HandleDownloadABData::DownloadCompleteSaveMd5(file.savePath);
    if (file.type == DownloadFileType::Zip) {
        const std::string zip = file.savePath;
        const int batch = batch_;
        ZipManager::Instance().UnZip(zip, LessonUtil::lessonPath(lessonId), "",
                                     [this, batch](const std::string& zipFile, const std::string&, ZipStatusType state,
                                                   float, const std::string&) {
                                         if (batch != batch_) return;
                                         // Other states are only steps on the way; reacting to
                                         // them would count the same archive more than once.
                                         if (state == ZipStatusType::Finish || state == ZipStatusType::Error)
                                             unzipped(zipFile, state == ZipStatusType::Finish);
                                     });
    }
    // Moved on only after the unpacking was started. If the unpacker answers at once,
    // `finishWhenDone` still sees a file open and returns, and the call below finishes; if it
    // answers later, the call below returns and that answer finishes.
    ++currentDownloadingIndex;
    if (currentDownloadingIndex < needDownloadCount) return downloadOneFile();
    finishWhenDone();
}

void LessonDownloadManager::unzipped(const std::string& zip, bool whole) {
    auto found = _needUnZipDic.find(zip);
    const std::string url = found != _needUnZipDic.end() ? found->second.url : zip;
    // Only a whole unpack is marked: after a failed one the archive is fetched again next time, and the check of the
    // lesson's own list fetches what it should have brought one by one now.
    if (whole) {
        // The marker keeps the archive's address, so that a republished archive is fetched and unpacked again.
        const std::string marker = LessonUtil::lessonPath(lessonId) + LessonUtil::getLastPath(url) + ".dat";
        // The marker has no content; its presence and the source passed to it on the next line are
        // what count. That hand-over has to come before `forgetSource(zip)` below.
        writeFileAtomic(marker, std::string_view());
        passSource(zip, marker);
    } else {
        logWarning("LessonDownloadManager: unpacking {} failed", zip);
    }
    // A failed unpack counts as well, otherwise `finishWhenDone` would wait for it without end.
    ++currentUnZipingIndex;
    std::error_code ec;
    fs::remove(zip, ec);
    forgetSource(zip);
    finishWhenDone();
}

void LessonDownloadManager::finishWhenDone() {
    if (!isDownloading) return;
    // Downloads and unpacking can end in either order, so whichever comes last gets past this
    // line.
    if (currentDownloadingIndex < needDownloadCount || currentUnZipingIndex < needUnZIPCount) return;
    if (CheckFileEx()) finish();
}

bool LessonDownloadManager::CheckFileEx() {
    std::vector<DownloadFile> missing;
    for (const auto& file : _fileIsMp4List) {
        if (file.type == DownloadFileType::Video) {
            std::string bare = file.savePath;
            // Takes ".mp4" out wherever it occurs in the path: "clip.mp4" is looked for as "clip",
            // the name an archive may have given it.
            for (auto at = bare.find(".mp4"); at != std::string::npos; at = bare.find(".mp4")) bare.erase(at, 4);
            std::error_code ec;
            // A video an archive has just brought under its bare name replaces the one it had brought before.
            if (bare != file.savePath && replacesStored(bare, file.savePath)) {
                forgetSource(file.savePath);
                fs::rename(bare, file.savePath, ec);
            }
        }
        // A file kept from another address is out of date: it is fetched as if it were missing.
        if (!holdsSource(file.savePath, file.url)) missing.push_back(file);
    }
    if (missing.empty()) return true;
    // Empties `_fileIsMp4List` too, so the follow-up batch finds nothing to compare when it ends
    // and there is at most one such round. `missing` holds copies and survives the reset.
    reset();
    for (auto& file : missing) add({file.url, file.savePath, file.type, 0});
    requestSize(0);
    // False tells `finishWhenDone` that a new batch is under way; the lesson is finished when that
    // one comes through.
    return false;
}

void LessonDownloadManager::finish() {
    // Cleared before the report, so that a listener may start the next lesson from its callback
    // without having the flag taken away again.
    isDownloading = false;
    logInfo("都下载完了");
    // The row is listed before the report goes out, so a listener that reads the list on
    // completion already finds the lesson.
    addLesson(lessonId, currentCourseId);
    report(true, 1);
    PanelManager::Instance().ShowToast(1, "课程下载完成");
}

// Ends the whole batch at the first file that cannot be had. Clearing the flag is enough to
// silence later answers, and files already in place are kept.
void LessonDownloadManager::failed(const std::string& message, int code) {
    isDownloading = false;
    logWarning("{}", message);
    if (auto& event = LoadResourceScene::services().analyticsEvent)
        event("error-601", UserHelper::Instance().UID() + " - " + message);
    // A full or read-only disk is told as such: trying again would not help.
    const StorageFault fault = lastStorageFault();
    PanelManager::Instance().ShowToast(1, fault != StorageFault::None ? std::string(storageFaultWords(fault))
                                                                      : "文件下载失败：" + std::to_string(code));
    report(false, -1);
}

// The event bus hears first, then the single callback if one is set.
void LessonDownloadManager::report(bool complete, float progress) {
    EventManager::Instance().Send(ZqEventType::OnLessonDownloading, {Value(complete), Value(progress)});
    if (onDownloadProgress) onDownloadProgress(complete, progress);
}

void LessonDownloadManager::Cancel() {
    if (currentRequest) currentRequest->Cancel();
    currentRequest.reset();
    isDownloading = false;
    // The flag alone would not do: a new batch sets it again, and an answer from the cancelled one
    // would then pass as current.
    ++batch_;
    report(true, -1);
}

// A change of network ends the batch outright; it is not resumed from here.
void LessonDownloadManager::netWorkChanged() {
    logInfo("oplex netWorkChanged");
    Cancel();
}

bool LessonDownloadManager::CheckLessonIsDownloadOrUnZip(const std::string& id) const {
    // `lessonId` keeps its value after a batch has ended, hence the test of the flag. For a
    // combined lesson the id is that of the whole, not of a part, and the time spent asking for
    // sizes counts as downloading.
    return isDownloading && id == lessonId &&
           (currentDownloadingIndex < needDownloadCount || currentUnZipingIndex < needUnZIPCount);
}

std::vector<DownloadItemData> LessonDownloadManager::getDownloadList() const {
    std::vector<DownloadItemData> rows;
    // Rows come in the text order of their keys, so lesson "10" stands before lesson "9".
    for (const auto& [_, row] : downloadItemDatasDict) rows.push_back(row);
    return rows;
}

// Tells whether the list has a row; the files on disk are not looked at.
bool LessonDownloadManager::CheckIsDownLoad(const std::string& lesson, const std::string& course) const {
    return downloadItemDatasDict.count(listKey(lesson, course)) > 0;
}

std::map<std::string, DownloadItemData> LessonDownloadManager::getDownloadDic() const { return downloadItemDatasDict; }

void LessonDownloadManager::addLesson(const std::string& lesson, const std::string& course) {
    // Name, size, parts and type are those of the latest batch, so this describes the lesson that
    // batch fetched, whichever id is passed.
    addRow(DownloadItemData(lessonName, 0, allProgress, DownloadItemData::sizeText(allSize)), lesson, course, ids,
           downloadDataType);
}

void LessonDownloadManager::addLessonDownLoadData(const std::string& lesson, const std::string& name, std::int64_t size,
                                                  const std::string& course, const std::vector<std::string>& partIds,
                                                  int type) {
    // Lists a lesson without a batch: the caller supplies name and size, and the row is stored as
    // complete with progress 1.
    addRow(DownloadItemData(name, 0, 1, DownloadItemData::sizeText(size)), lesson, course, partIds, type);
}

void LessonDownloadManager::addRow(DownloadItemData row, const std::string& lesson, const std::string& course,
                                   const std::vector<std::string>& partIds, int type) {
    const std::string key = listKey(lesson, course);
    // A row already listed keeps its old name, size and parts; new values take hold only after
    // `deleteLesson`.
    if (!downloadItemDatasDict.count(key)) {
        row.lessonId = lesson;
        row.courseid = course;
        if (!partIds.empty()) row.ids = partIds;
        row.type = type;
        downloadItemDatasDict[key] = std::move(row);
    }
    updateJson();
}

// Removes the row and leaves the lesson's files where they are. An empty id is ignored, and a key
// that is not listed changes nothing.
void LessonDownloadManager::deleteLesson(const std::string& lesson, const std::string& course) {
    if (lesson.empty()) return;
    downloadItemDatasDict.erase(listKey(lesson, course));
    updateJson();
}

void LessonDownloadManager::clearList() {
    // A batch left running would put its lesson back into the emptied list when it finished.
    if (isDownloading) Cancel();
    downloadItemDatasDict.clear();
    CPlayerPrefs::SetString(DownloadTag, "");
}

void LessonDownloadManager::updateJson() {
    std::string stored;
    std::vector<JsonNode> items;
    for (const auto& [_, row] : downloadItemDatasDict)
        if (row.stateInt == 0) items.push_back(row.toJson());
    // With no rows at all the stored text is empty, which `loadList` reads as no list; rows that
    // are all of another state give an empty array instead.
    if (!items.empty() || !downloadItemDatasDict.empty()) stored = JSONUtil::ToJson(items);
    CPlayerPrefs::SetString(DownloadTag, stored);
    CPlayerPrefs::Save();
}

std::string LessonDownloadManager::LessonPath(const std::string& lesson) { return LessonUtil::lessonPath(lesson); }

// Judges by the lock files in the lesson's folder, not by the running batch. "done.lock" is asked
// for first, so it wins when both are there; a folder with neither is `Unknown`.
DownloadStatus LessonDownloadManager::LessonStatus(const std::string& lesson) {
    const std::string folder = LessonPath(lesson);
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return DownloadStatus::None;
    if (existsFile(folder + "done.lock")) return DownloadStatus::Done;
    if (existsFile(folder + "progress.lock")) return DownloadStatus::Downloading;
    return DownloadStatus::Unknown;
}

float LessonDownloadManager::DownloadProgress(const std::string& lesson) {
    auto t = readTextFile(LessonPath(lesson) + "progress.lock");
    if (!t) return 0;
    const auto first = t->find('|');
    if (first == std::string::npos) return 0;
    // Takes the second field: "a|0.42|b" gives 0.42. Without a second bar the length wraps to a
    // huge count and `substr` stops at the end of the text, so "a|0.42" gives the same.
    const std::string field = t->substr(first + 1, t->find('|', first + 1) - first - 1);
    // `std::stof` throws on text that is no number or is out of range, and either case reads as no
    // progress.
    try {
        std::size_t used = 0;
        const float value = std::stof(field, &used);
        return used == 0 ? 0 : value;
    } catch (const std::exception&) { return 0; }
}

} // namespace pellomar
