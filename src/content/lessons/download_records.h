// What is still to fetch for a lesson, game or question set, and one row of the stored list of downloaded lessons.
#pragma once

#include "platform/data/json.h"
#include "ui/lists/warp_content.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pellomar {

/// Files to fetch: three parallel lists (address, type code, local path), plus the lesson and its archive. The
/// meaning of a type code is the builder's: the lesson file check writes `DownloadFileType` codes, the game lists
/// 3 for a video saved as MP4 and 0 for anything else.
class NeedDownloadData {
public:
    std::string id;
    std::string course_id;
    std::string name;
    /// None when no archive is to be fetched.
    std::optional<std::string> zip_url;
    std::string zip_savaPath;
    int total = 0;
    std::vector<std::string> _downloadUrlArr;
    std::vector<int> types;
    std::vector<std::string> _savePathArr;

    void add(std::string url, int type, std::string savePath);
    /// Keys in field order; the lists as arrays, a missing archive as null.
    JsonNode toJson() const;
    /// Lenient: a missing key keeps the field's default; lists of unequal length are cut to the shortest.
    static NeedDownloadData fromJson(const JsonNode& node);
};

/// One row of the download list screen.
class DownloadItemData : public DataBase {
public:
    static constexpr const char* kItemPath = "Prefabs/UIBuild/DownloadItem";

    DownloadItemData() { itemPath = kItemPath; }
    DownloadItemData(std::string name, int state, float progress, std::string size);

    /// "4M" for 5,000,000 bytes: whole mebibytes, rounded down.
    static std::string sizeText(std::int64_t bytes);

    float Progress() const { return progress; }
    void Progress(float value) { progress = value; }

    JsonNode toJson() const;
    static DownloadItemData fromJson(const JsonNode& node);

    /// Only rows of state 0 are loaded and stored.
    int stateInt = 0;
    std::string lessonId;
    std::string coursenameStr;
    std::string sizeStr;
    /// 1 for a combined lesson.
    int type = 0;
    std::vector<std::string> ids;
    std::string instrumentype;
    std::string courseid;

private:
    float progress = 0;
};

} // namespace pellomar
