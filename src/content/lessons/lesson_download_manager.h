// Fetches every file of a lesson (or of the parts of a combined lesson) into its folder ahead of time, one after the
// other: first their sizes, then each file through a temporary name, size-checked before it takes its own; a lesson
// archive is unpacked and the files it should have held are checked and fetched one by one when missing. Keeps the
// stored list of lessons on the device.
//
//   LessonDownloadManager::Instance().onDownloadProgress = [](bool complete, float progress) { ... };
//   LessonDownloadManager::Instance().DownloadLessonDataSimple(description.toJson().dump());
//
// Reports go to the callback and, as `OnLessonDownloading` (complete, progress), to the event bus: progress
// (false, 0..1), done (true, 1), failed (false, -1), cancelled (true, -1).
#pragma once

#include "content/lessons/download_records.h"
#include "platform/data/json.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pellomar {

class APIRequest;

enum class DownloadFileType : int32_t { Video = 0, Audio = 1, Image = 2, Qvt = 3, Other = 4, Zip = 5 };
enum class DownloadStatus : int32_t { Unknown = -1, None = 0, Downloading = 1, Done = 2 };

using DownloadProgressDelegate = std::function<void(bool complete, float progress)>;

class LessonDownloadManager {
public:
    struct DownloadFile {
        std::string url;
        std::string savePath;
        DownloadFileType type = DownloadFileType::Other;
        int size = 0;
    };

    static constexpr const char* DownloadTag = "Download_List";
    /// How often a file that keeps arriving with the wrong size is fetched again before the batch fails.
    static constexpr int kMaxRefetch = 3;

    static LessonDownloadManager& Instance();

    void DownloadLessonDataSimple(const std::string& text);
    void DownloadLessonData(const std::string& text);
    void DownloadLessonArrData(const std::string& text);
    void Cancel();
    void netWorkChanged();

    bool CheckLessonIsDownloadOrUnZip(const std::string& lessonId) const;
    std::vector<DownloadItemData> getDownloadList() const;
    bool CheckIsDownLoad(const std::string& lessonId, const std::string& courseId) const;
    std::map<std::string, DownloadItemData> getDownloadDic() const;
    void addLesson(const std::string& lessonId, const std::string& courseId);
    void addLessonDownLoadData(const std::string& lessonId, const std::string& lessonName, std::int64_t size,
                               const std::string& courseId, const std::vector<std::string>& ids, int type);
    void deleteLesson(const std::string& lessonId, const std::string& courseId);
    void clearList();
    void updateJson();
    /// Reads the stored list again (done once when the manager is made).
    void loadList();

    static DownloadStatus LessonStatus(const std::string& lessonId);
    static float DownloadProgress(const std::string& lessonId);
    static std::string LessonPath(const std::string& lessonId);
    static std::string listKey(const std::string& lessonId, const std::string& courseId);

    DownloadProgressDelegate onDownloadProgress;
    bool isDownloading = false;
    JsonNode currentData;
    std::vector<DownloadFile> _downloadFileArr;
    std::vector<std::string> _downloadFileUrlArr;
    std::vector<std::string> _downloadFilePathArr;
    std::map<std::string, DownloadFile> _needUnZipDic;
    std::vector<DownloadFile> _fileIsMp4List;
    int needDownloadCount = 0;
    int currentDownloadingIndex = 0;
    int requestedSizeCount = 0;
    int needUnZIPCount = 0;
    int currentUnZipingIndex = 0;
    float currentSize = 0;
    int allSize = 0;
    float allProgress = 0;
    int downloadDataType = 0;
    std::string lessonId;
    std::string lessonName;
    std::vector<std::string> ids;
    std::string currentCourseId;
    std::map<std::string, DownloadItemData> downloadItemDatasDict;

private:
    LessonDownloadManager();
    void reset();
    /// Lists a lesson's row, with its parts and data type, unless the list has it already; the list is stored either
    /// way.
    void addRow(DownloadItemData row, const std::string& lesson, const std::string& course,
                const std::vector<std::string>& partIds, int type);
    void add(DownloadFile file);
    /// A new download of the lesson a description names, of that data type: the description read, or nothing (logged)
    /// when it is not an object.
    std::optional<JsonNode> begin(const std::string& description, int dataType);
    bool start(const std::string& text, bool withArchive, bool toast);
    void requestSize(int index);
    void downloadOneFile();
    void arrived(APIRequest& request, bool ok, int code, const std::string& savePath);
    /// One archive is through; `whole` when every entry was unpacked.
    void unzipped(const std::string& zip, bool whole);
    bool CheckFileEx();
    void finishWhenDone();
    void finish();
    void failed(const std::string& message, int code);
    void report(bool complete, float progress);

    std::shared_ptr<APIRequest> currentRequest;
    /// Counts batches, so that answers of an earlier batch are ignored.
    int batch_ = 0;
    int refetches_ = 0;
};

} // namespace pellomar
