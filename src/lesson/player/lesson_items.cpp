/*
 * Turns the entries of a combined lesson into parallel arrays, then into item records and one
 * merged timeline. Index i means the same item in all the arrays, and the conversions between
 * lesson time and item time, or merged and inner event indexes, are running sums over them. The
 * arrays are filled first, by read or by the caller, and join builds the rest from them. Later
 * changes to the arrays do not reach the joined records until join runs again.
 */
#include "lesson/player/lesson_items.h"

#include "content/lessons/lesson_util.h"
#include "lesson/timeline/bit_parse.h"
#include "platform/data/json.h"

namespace pellomar {

using namespace ZIR;

// Starts from a fresh object, so nothing of an earlier lesson survives. Each entry pushes one
// value to each array, with an empty or zero default for absent fields, which keeps the indexes
// aligned.
void LessonItems::read(const JsonNode& set) {
    const std::size_t n = set.isArray() ? set.size() : 0;
    *this = LessonItems();
    itemTopicCount = static_cast<int>(n);
    for (const JsonNode& e : set.items()) {
        const std::string id = e["id"].exists() ? e["id"].asString() : std::string();
        durArr.push_back(e["duration"].asInt());
        pathArr.push_back(LessonUtil::URLtoLessonPath(e["video_url"].asString(), id, true));
        remoteOf[pathArr.back()] = e["video_url"].asString();
        lessonIdArr.push_back(id);
        lessonNameArr.push_back(e["name"].exists() ? e["name"].asString() : std::string());
        lessonTipsArr.push_back(e["transfer_tips"].exists() ? e["transfer_tips"].asString() : std::string());
        jsonArr.push_back(e["event_data"].exists() ? e["event_data"].asString() : std::string());
        subtitleArr.push_back(e["caption"].exists() ? e["caption"].asString() : std::string());
        bCompleteArr.push_back(e["study_status"].asString() == "completed");
        practiceIdArr.push_back(e["practice_material_id"].asInt());
        ResourceMap practices;
        BITParse::ParseAPIResourceArr(e["practice_materials"], practices);
        // Looks at the reply's list, not at the parsed map, so an item counts as having a practice
        // even when none of its materials could be parsed.
        bHasPracticeArr.push_back(e["practice_materials"].isArray() && e["practice_materials"].size() > 0);
        practiceResMapArr.push_back(std::move(practices));
    }
}

void LessonItems::join() {
    const auto n = static_cast<std::size_t>(itemTopicCount);
    // Arrays filled by hand may be shorter than itemTopicCount; a missing value becomes the type's
    // default instead of an out-of-range read.
    auto at = [](const auto& v, std::size_t i) {
        return i < v.size() ? v[i] : typename std::decay_t<decltype(v)>::value_type{};
    };
    eventArrArr.assign(n, {});
    bitResMapArr.assign(n, {});
    // Resized, not assigned like its neighbours: read has already put the parsed practices here.
    practiceResMapArr.resize(n);
    playerDataArr.assign(n, {});
    pathMap.clear();
    for (std::size_t i = 0; i < n; ++i) {
        eventArrArr[i] = BITParse::ParseEvents(at(jsonArr, i), bitResMapArr[i], false);
        // If two items share a path, the later index wins.
        pathMap[at(pathArr, i)] = static_cast<int>(i);
        ZEZErizuzData& d = playerDataArr[i];
        d.duration = at(durArr, i);
        d.videoPath = at(pathArr, i);
        d.subtitle = at(subtitleArr, i);
        d.lessonId = at(lessonIdArr, i);
        d.lessonName = at(lessonNameArr, i);
        d.lessonTips = at(lessonTipsArr, i);
        d.curPracticeMaterialId = at(practiceIdArr, i);
        d.hasPractice = at(bHasPracticeArr, i);
        d.isFinished = at(bCompleteArr, i);
        d.eventArr = eventArrArr[i];
        d.bitResMap = bitResMapArr[i];
        d.practiceResMap = practiceResMapArr[i];
    }
    currentItemIndex = 0;
    if (n > 0) {
        curLessonId = playerDataArr[0].lessonId;
        curPlayerData = playerDataArr[0];
        curResMap = curPlayerData.bitResMap;
        curEventArr = curPlayerData.eventArr;
    }
    allEventArr = mergeEvent(eventArrArr, durArr);
    allResMap = mergeResourceMap(bitResMapArr);
    allPracticeResMap = mergeResourceMap(practiceResMapArr);
    allDur = getDuration();
}

bool LessonItems::switchToItem(int k) {
    // The comparison uses currentItemIndex, which this method leaves alone, so the caller has to
    // update it after a successful switch.
    if (k == currentItemIndex || k < 0 || k >= static_cast<int>(playerDataArr.size())) return false;
    curPlayerData = playerDataArr[static_cast<std::size_t>(k)];
    curResMap = curPlayerData.bitResMap;
    curEventArr = curPlayerData.eventArr;
    return true;
}

int LessonItems::getDuration() const {
    int sum = 0;
    for (int d : durArr) sum += d;
    return sum;
}

// With durations 1000, 2000 and 500, 300 ms inside item 2 is 3300 ms of lesson time.
int LessonItems::subTime2AllTime(int ms, int k) const {
    if (durArr.empty()) return ms;
    if (k < 0 || k >= static_cast<int>(durArr.size())) return 0;
    for (int i = 0; i < k; ++i) ms += durArr[static_cast<std::size_t>(i)];
    return ms;
}

int LessonItems::allTime2SubTime(int ms, int& k) const {
    k = 0;
    if (durArr.empty()) return ms;
    int start = 0;
    for (std::size_t i = 0; i < durArr.size(); ++i) {
        const int end = start + durArr[i];
        // With durations 1000 and 2000, 1000 gives item 0 at 1000, 1001 gives item 1 at 1, and
        // 3001 leaves the loop with k = -1.
        if (ms <= end) {
            k = static_cast<int>(i);
            return ms - start;
        }
        start = end;
    }
    k = -1;
    return 0;
}

int LessonItems::subIndex2AllIndex(int k, int i) const {
    if (eventArrArr.empty() || k < 0 || k >= static_cast<int>(eventArrArr.size())) return -1;
    for (int j = 0; j < k; ++j) i += static_cast<int>(eventArrArr[static_cast<std::size_t>(j)].size());
    return i;
}

int LessonItems::allIndex2SubIndex(int n, int& k) const {
    k = 0;
    if (eventArrArr.empty()) return n;
    int before = 0;
    for (std::size_t i = 0; i < eventArrArr.size(); ++i) {
        const int through = before + static_cast<int>(eventArrArr[i].size());
        // With 3 and 4 events, 3 gives item 0 index 3, one past its last event, and 4 gives item 1
        // index 1.
        if (through >= n) {
            k = static_cast<int>(i);
            return n - before;
        }
        before = through;
    }
    k = 0;
    return 0;
}

int LessonItems::blockingItemBetween(int oldMs, int newMs) const {
    if (oldMs >= newMs || playerDataArr.empty()) return -1;
    int from = 0, to = 0;
    allTime2SubTime(oldMs, from);
    allTime2SubTime(newMs, to);
    // A target past the end yields -1; counting it as one past the last item makes the last item's
    // practice block too.
    if (to < 0) to = static_cast<int>(playerDataArr.size());
    for (int i = std::max(from, 0); i < to && i < static_cast<int>(playerDataArr.size()); ++i) {
        const ZEZErizuzData& d = playerDataArr[static_cast<std::size_t>(i)];
        if (d.hasPractice && !d.isFinished) return i;
    }
    return -1;
}

int LessonItems::itemOfPath(const std::string& path) const {
    auto it = pathMap.find(path);
    return it == pathMap.end() ? -1 : it->second;
}

std::vector<BITEvent> LessonItems::mergeEvent(const std::vector<std::vector<BITEvent>>& arrs,
                                              const std::vector<int>& durations) {
    std::vector<BITEvent> out;
    std::size_t total = 0;
    for (auto& a : arrs) total += a.size();
    out.reserve(total);
    int offset = 0;
    for (std::size_t i = 0; i < arrs.size(); ++i) {
        // Taken by copy: the per-item events keep their times relative to their own video.
        for (BITEvent e : arrs[i]) {
            e.absoluteTime += offset;
            out.push_back(std::move(e));
        }
        offset += i < durations.size() ? durations[i] : 0;
    }
    return out;
}

ResourceMap LessonItems::mergeResourceMap(const std::vector<ResourceMap>& maps) {
    ResourceMap out;
    // emplace keeps the first resource when several items use the same id.
    for (const ResourceMap& m : maps)
        for (const auto& [id, r] : m) out.emplace(id, r);
    return out;
}

} // namespace pellomar
