/*
 * Parses a lesson reply and gathers the files to fetch in `data`, a record the methods share. The
 * video, the caption and the files MaterialRules finds all go through addDownloadQueue, which
 * works out the local path and, unless an archive is to be fetched, drops files already held.
 * CheckQueue is the link from MaterialRules back to it. Repeated addresses are then removed and
 * the record is returned as JSON text.
 */
#include "content/lessons/check_lesson_files.h"

#include "content/lessons/deal_game_data.h"
#include "content/lessons/lesson_data.h"
#include "content/lessons/lesson_download_manager.h"
#include "content/lessons/lesson_util.h"
#include "content/router/lesson_reply.h"
#include "content/router/material_rules.h"
#include "core/state/application_data.h"
#include "platform/base/log.h"
#include "platform/data/json.h"
#include "platform/io/files.h"
#include "utils/io/file_sources.h"

#include <filesystem>
#include <set>

namespace pellomar {

namespace {
/// Hands the material walk's files to the list being built.
class CheckQueue final : public MediaQueue {
public:
    explicit CheckQueue(CheckLessonFiles& owner) : owner_(owner) {}
    std::string addDownloadQueue(const std::string& lessonId, const std::string& url, bool isMp4) override {
        return owner_.addDownloadQueue(lessonId, url, isMp4);
    }

private:
    CheckLessonFiles& owner_;
};

} // namespace

std::string CheckLessonFiles::DealLessonData(const std::string& replyText, const std::string& lessonId) {
    // Cleared before the reply is checked, so a rejected reply leaves an empty record and the
    // previous lesson's archive address cannot change how this lesson is queued.
    data = NeedDownloadData{};
    const JsonNode reply = JsonNode::parse(replyText);
    if (reply["error"].asInt() != 0 || !reply["data"].isObject()) return {};
    const JsonNode& d = reply["data"];
    const std::string video = d["video_url"].asString();
    const bool hasVideo = d["video_url"].exists() && !video.empty();
    // The nursery edition goes on without a video; addDownloadQueue later ignores the empty
    // address.
    if (!hasVideo && !ApplicationData::Instance().isNursery()) return kNoVideo;

    data.id = lessonId;
    data.course_id = d["course_id"].asString();
    data.name = d["name"].asString();

    LessonData& lesson = LessonData::Instance();
    readLessonBasics(d, lessonId, lesson);
    // The lesson record gets the local path, the same one addDownloadQueue computes for the video.
    if (!ApplicationData::Instance().isNursery()) lesson.video_url = LessonUtil::URLtoLessonPath(video, lessonId, true);

    LessonUtil::CreateLessonPath(lessonId);
    writeFileAtomic(LessonUtil::lessonPath(lessonId) + "main.json", d["event_data"].asString());

    const std::string zip = d["zip_src"].asString();
    if (d["is_use_zip"].asBool() && !zip.empty() &&
        !holdsSource(LessonUtil::lessonPath(lessonId) + LessonUtil::getLastPath(zip) + ".dat", zip)) {
        // A set zip_url makes addDownloadQueue list held files too, so this block has to stay
        // ahead of the calls below.
        data.zip_url = zip;
        data.zip_savaPath = LessonUtil::URLtoLessonPath(zip, lessonId, false);
    }
    if (hasVideo || ApplicationData::Instance().isNursery()) {
        // Queued first, the video keeps its own entry when a material repeats its address, because
        // RemoveDuplicates keeps the earliest.
        addDownloadQueue(lessonId, video, true);
        addDownloadQueue(lessonId, d["caption"].asString(), false);
        dealLessResource(lessonId, d["materials"]);
        RemoveDuplicates();
        data.total = static_cast<int>(data._downloadUrlArr.size());
    }
    return data.toJson().dump();
}

std::string CheckLessonFiles::addDownloadQueue(const std::string& lessonId, const std::string& url, bool isMp4) {
    if (url.empty()) return {};
    const std::string path = LessonUtil::URLtoLessonPath(url, lessonId, isMp4);
    // With an archive to fetch every file is listed, so that the check after the unpack names what it brought anew
    // (a video under its bare name); files it holds are not fetched again.
    if (!data.zip_url && holdsSource(path, url)) return {};
    data.add(url, isMp4 ? int(DownloadFileType::Video) : int(DownloadFileType::Other), path);
    logInfo("下载文件..{}______{}", url, path);
    return path;
}

void CheckLessonFiles::dealLessResource(const std::string& lessonId, const JsonNode& materials) {
    CheckQueue queue(*this);
    MaterialRules rules(queue);
    for (const auto& m : materials.items()) {
        // Fetched ahead, a picture with its voice is not among a lesson's files.
        if (m["type"].asString() == "image_voice") continue;
        rules.material(lessonId, m, MaterialForm::Array);
    }
}

// The three parallel arrays are rebuilt together through add, which also recounts total. Addresses
// A, B, A become A, B with the type and path of the first A; the id, the names and the archive
// fields come along in the copy.
void CheckLessonFiles::RemoveDuplicates() {
    NeedDownloadData kept = data;
    kept._downloadUrlArr.clear();
    kept.types.clear();
    kept._savePathArr.clear();
    std::set<std::string> seen;
    for (std::size_t i = 0; i < data._downloadUrlArr.size(); ++i)
        if (seen.insert(data._downloadUrlArr[i]).second)
            kept.add(data._downloadUrlArr[i], data.types[i], data._savePathArr[i]);
    data = std::move(kept);
}

void CheckLessonFiles::SetDataForGame(const JsonNode& material, const std::string& lessonId) {
    // The files are looked for where they will be saved: in this lesson's folder.
    const NeedDownloadData list = DealGameData::Instance().SetDataForGame(material["game_group"], lessonId,
                                                                          material["game_type"].asInt(), true, false);
    // The list carries DealGameData's type codes, so kMp4 is turned back into the isMp4 flag and
    // each address is queued again, which gives it this class's type code and places it in `data`.
    for (std::size_t i = 0; i < list._downloadUrlArr.size(); ++i)
        addDownloadQueue(lessonId, list._downloadUrlArr[i], list.types[i] == DealGameData::kMp4);
}

} // namespace pellomar
