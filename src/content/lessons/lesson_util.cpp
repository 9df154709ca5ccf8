/*
 * Maps lesson, demo, game and question addresses to paths under the data folder, and keeps the
 * lessons folder within its size limit. The path builders get the file name from getLastPath and
 * pass ids through safePart, so one address and id give the same path when saving and when reading
 * back. CreateLessonPath and RefreshLessonTag also note the id in a set that lasts for the run.
 * LimitLessonLocalFileSize reads that set together with the times of the tag files, so a lesson
 * has to be tagged or created before the trim to be spared.
 */
#include "content/lessons/lesson_util.h"

#include "content/archives/text_lines.h"
#include "platform/io/files.h"
#include "utils/log/log.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <set>
#include <vector>

namespace fs = std::filesystem;

namespace pellomar {

namespace {
constexpr std::string_view kTag = "LessonUtil";

// Ids are stored in the form safePart gives them, because the trim compares them with folder names
// on disk. A raw id that safePart changes would not match its own folder.
std::set<std::string>& inUse() {
    static std::set<std::string> ids;
    return ids;
}

struct DirData {
    static constexpr int64_t mb = 1048576;
    std::string fullName;
    int64_t size = 0;
    int64_t refreshTime = 0;
};

/// The time of the tag's last write, in Unix seconds.
int64_t refreshSeconds(const std::string& path) {
    // The file clock may count from another epoch than the system clock, so the age is measured on
    // the file clock and applied to the system time. A tag written 90 seconds ago gives sinceNow =
    // -90 s, hence now minus 90. A time that can't be read gives 0, which sorts as the oldest.
    std::error_code ec;
    const auto written = fs::last_write_time(path, ec);
    if (ec) return 0;
    const auto sinceNow = written - fs::file_time_type::clock::now();
    const auto system =
        std::chrono::system_clock::now() + std::chrono::duration_cast<std::chrono::system_clock::duration>(sinceNow);
    return std::chrono::duration_cast<std::chrono::seconds>(system.time_since_epoch()).count();
}

/// A path below the data folder given in place of an id, with nothing that climbs out.
bool isDataPath(std::string_view id) {
    const std::string d = dataFolder();
    if (!id.starts_with(d)) return false;
    // Whole segments are compared, so a name such as "a..b" passes while "a/../b" is refused.
    for (auto part : splitAll(id.substr(d.size()), "/"))
        if (part == "..") return false;
    return id.find('\0') == std::string_view::npos;
}
} // namespace

std::string LessonUtil::safePart(std::string_view part) {
    // The length 3 is given explicitly because the set ends in a NUL, which a plain literal would
    // lose. The whole part is replaced, not just the bad character: "a/b" becomes "_", and so does
    // "..". An empty part comes back empty.
    if (part == "." || part == ".." || part.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos)
        return "_";
    return std::string(part);
}

std::string LessonUtil::getLastPath(std::string_view url) {
    if (url.empty()) return {};
    auto slash = url.rfind('/');
    std::string_view last = slash == std::string_view::npos ? url : url.substr(slash + 1);
    // The query is cut after the last segment is taken: "a/b/clip.mp4?x=1" gives "clip.mp4". An
    // address that ends in "/" gives an empty name, and the path built from it is then just the
    // folder.
    last = last.substr(0, last.find('?'));
    if (last.empty()) return {};
    return safePart(last);
}

std::string LessonUtil::lessonPath(std::string_view lessonId) {
    // A full path below the data folder is returned exactly as given, with no "/" added. Callers
    // append a file name directly, so such a path has to end in "/" already.
    if (!lessonId.empty() && isDataPath(lessonId)) return std::string(lessonId);
    return dataFolder() + "/lessons/" + (lessonId.empty() ? std::string() : safePart(lessonId)) + "/";
}

std::string LessonUtil::demosPath(std::string_view lessonId) {
    return dataFolder() + "/demos/" + safePart(lessonId) + "/";
}

std::string LessonUtil::URLtoLessonPath(std::string_view url, std::string_view lessonId, bool isMp4) {
    // The suffix is added just when the address lacks it, so "clip" and "clip.mp4" lead to the
    // same file.
    const bool addMp4 = isMp4 && !trim(url).ends_with(".mp4");
    return lessonPath(lessonId) + getLastPath(url) + (addMp4 ? ".mp4" : "");
}

std::string LessonUtil::URLtoDemoPath(std::string_view url, std::string_view demoId, bool isMp4) {
    return demosPath(demoId) + getLastPath(url) + (isMp4 ? ".mp4" : "");
}

std::string LessonUtil::URLGamePath(std::string_view url, std::string_view id, bool isMp4) {
    return lessonPath(id) + getLastPath(url) + (isMp4 ? ".mp4" : "");
}

std::string LessonUtil::lessonLastFilePath(std::string_view lessonId, std::string_view url,
                                           std::string_view extension) {
    // The result starts at "/lessons/" and leaves out the data folder, so it has to be joined to a
    // root before it can be opened.
    if (url.empty()) return {};
    return "/lessons/" + safePart(lessonId) + "/" + getLastPath(url) + std::string(extension);
}

std::string LessonUtil::lessonFilePath1(std::string_view lessonId, std::string_view url, std::string_view extension) {
    return lessonPath(lessonId) + getLastPath(url) + std::string(extension);
}

void LessonUtil::CreateLessonPath(std::string_view lessonId) {
    // Marked before the folder exists, so a trim that runs after this call finds the lesson in use
    // even if it has no tag yet.
    inUse().insert(safePart(lessonId));
    makeFolders(dataFolder() + "/lessons/" + safePart(lessonId) + "/");
}

void LessonUtil::CreateGamePath(std::string_view id) { makeFolders(dataFolder() + "/games/" + safePart(id) + "/"); }

std::string LessonUtil::findQvtPath(std::string name) {
    if (!name.starts_with('/')) name = "/" + name;
    // The first regular file wins, so the name as given comes before the data folder, and the data
    // folder before the packaged one; the "/qvt" subfolders are tried last. The demo path at the
    // end is returned without a check that it exists.
    const std::string d = dataFolder(), packaged = folders().packaged;
    for (const std::string& candidate :
         {name, d + name, packaged + name, d + "/qvt" + name, packaged + "/qvt" + name}) {
        std::error_code ec;
        if (candidate.find("/../") == std::string::npos && fs::is_regular_file(candidate, ec)) return candidate;
    }
    return packaged + "/qvt/demo.qvt";
}

// In the default rounding mode halves go to the even number: 2.5 gives 2 and 3.5 gives 4.
int64_t LessonUtil::GetTimeStamp(double unixSecondsUtc) { return int64_t(std::nearbyint(unixSecondsUtc)); }

void LessonUtil::RefreshLessonTag(std::string_view lessonId) {
    const std::string folder = dataFolder() + "/lessons";
    makeFolders(folder);
    if (lessonId.empty()) return;
    inUse().insert(safePart(lessonId));
    // The tag lies beside the lesson folder, not in it: folder "12" has tag "12.txt". The trim
    // goes by the tag's modification time and does not read the number inside, so rewriting the
    // file is what makes a lesson recent.
    const std::string tag = folder + "/" + safePart(lessonId) + ".txt";
    const auto now = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    const int64_t seconds = GetTimeStamp(now);
    Log::i(kTag, "限制本地下载课程大小.设置标签.....path=" + tag + ".....totalSeconds=" + std::to_string(seconds),
           false);
    writeFileAtomic(tag, std::to_string(seconds));
}

void LessonUtil::clearInUse() { inUse().clear(); }

void LessonUtil::LimitLessonLocalFileSize() {
    const std::string folder = dataFolder() + "/lessons";
    std::error_code ec;
    std::vector<DirData> dirs;
    for (auto& entry : fs::directory_iterator(folder, ec)) {
        if (!entry.is_directory(ec) || entry.is_symlink(ec)) continue;
        DirData dir;
        dir.fullName = entry.path().string();
        // Files directly in the lesson folder are counted; what lies in its subfolders does not
        // add to the size.
        for (auto& file : fs::directory_iterator(entry.path(), ec))
            if (file.is_regular_file(ec)) dir.size += int64_t(file.file_size(ec));
        const std::string tag = dir.fullName + ".txt";
        // A folder without a tag is dated by its own last write.
        dir.refreshTime = refreshSeconds(fs::exists(tag, ec) ? tag : dir.fullName);
        Log::i(kTag,
               "限制本地下载课程大小.文件信息..........size=" + std::to_string(dir.size / DirData::mb) +
                   ".MB..........refreshTime=" + std::to_string(dir.refreshTime) +
                   "............fullName=" + dir.fullName,
               false);
        dirs.push_back(std::move(dir));
    }
    if (ec) {
        Log::Ex(kTag, "限制本地下载课程大小.失败......" + ec.message());
        return;
    }
    // Newest first, so that the running sum below is used up by recent lessons and the oldest go
    // over the limit.
    std::stable_sort(dirs.begin(), dirs.end(),
                     [](const DirData& a, const DirData& b) { return a.refreshTime > b.refreshTime; });
    int64_t sum = 0;
    for (std::size_t i = 0; i < dirs.size(); ++i) {
        // The sum is not lowered when a folder is removed. With folders of 300,000,000 bytes, the
        // seventh brings it to 2,100,000,000, still under kLimitBytes, and stays; the eighth
        // brings it to 2,400,000,000 and goes, as do all older ones not in use.
        sum += dirs[i].size;
        if (int(i) < kAlwaysKept || sum < kLimitBytes) continue;
        // A lesson that this run is about to play, or is playing, keeps its files.
        if (inUse().count(fs::path(dirs[i].fullName).filename().string())) continue;
        std::error_code remove;
        fs::remove(dirs[i].fullName + ".txt", remove);
        fs::remove_all(dirs[i].fullName, remove);
        if (remove) Log::Ex(kTag, "限制本地下载课程大小.删除失败......" + dirs[i].fullName + "  " + remove.message());
    }
}

std::string QuestionBankUtils::GetRootPath() {
    const std::string root = dataFolder() + "/questionBank/";
    makeFolders(root);
    return root;
}

std::string QuestionBankUtils::URLtoQuestionPath(std::string_view url, std::string_view questionId, bool isMp4) {
    // GetRootPath creates the root as it returns it, and the question's folder is made here too,
    // so the caller can write to the result at once.
    const std::string folder = GetRootPath() + LessonUtil::safePart(questionId);
    makeFolders(folder);
    return folder + "/" + getLastPath(url) + (isMp4 ? ".mp4" : "");
}

} // namespace pellomar
