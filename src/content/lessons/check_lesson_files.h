// Fetching a lesson ahead of time: turns the lesson-description reply into the download description the lesson
// download manager reads, listing only what the device lacks, and fills the lesson record on the way.
//
//   const std::string description = CheckLessonFiles::Instance().DealLessonData(replyText, "600");
//   if (!description.empty() && description != CheckLessonFiles::kNoVideo)
//       LessonDownloadManager::Instance().DownloadLessonDataSimple(description);
#pragma once

#include "content/lessons/download_records.h"
#include "utils/engine/singletons.h"

#include <string>

namespace pellomar {

class JsonNode;

class CheckLessonFiles : public Singleton<CheckLessonFiles> {
public:
    static constexpr const char* kNoVideo = "没有课件视频";

    /// The description as JSON text; empty when the reply reports an error, `kNoVideo` for a lesson without its
    /// video (outside the nursery edition).
    std::string DealLessonData(const std::string& replyText, const std::string& lessonId);
    /// Adds a file that is not on the device yet; its local path, or the empty text.
    std::string addDownloadQueue(const std::string& lessonId, const std::string& url, bool isMp4);
    /// The files of every material.
    void dealLessResource(const std::string& lessonId, const JsonNode& materials);
    /// Keeps the first entry of every address.
    void RemoveDuplicates();
    /// The files of one game material, by its type.
    void SetDataForGame(const JsonNode& material, const std::string& lessonId);

    NeedDownloadData data;
};

} // namespace pellomar
