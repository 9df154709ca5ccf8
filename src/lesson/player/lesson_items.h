// The items of a combined lesson, played as one lesson on one timeline: each has its own video, timeline and
// practice, and lesson time runs from the start of the first item. With no items (a single lesson) every conversion
// passes its input through, so callers need not tell the two apart. Both lesson players use it.
//
//   int item = 0;
//   int inItem = items.allTime2SubTime(sliderMs, item);   // lesson time to (item, time in its video)
//   int merged = items.subIndex2AllIndex(item, eventIndex);
#pragma once

#include "lesson/model/lesson_records.h"

#include <map>
#include <string>
#include <vector>

namespace pellomar {

class JsonNode;

/// One item of a combined lesson.
struct ZEZErizuzData {
    /// Ms, from the reply (not from the video).
    int duration = 0;
    std::string videoPath;
    std::string jsonStr;
    std::string subtitle;
    std::string lessonId;
    std::string lessonName;
    std::string lessonTips;
    int curPracticeMaterialId = 0;
    bool hasPractice = false;
    bool isFinished = false;
    std::vector<ZIR::BITEvent> eventArr;
    ZIR::ResourceMap bitResMap;
    ZIR::ResourceMap practiceResMap;
};

class LessonItems {
public:
    /// Fills the per-item arrays from the entries of a "knowledge_set".
    void read(const JsonNode& knowledgeSet);
    /// Parses every item's timeline and joins the items: item records, merged events and resources, the first item
    /// current. `read` (or the arrays) first.
    void join();
    /// The current item becomes k (its record, events and resources); `currentItemIndex` is the caller's.
    /// Returns false when k is already current or not an item.
    bool switchToItem(int k);

    bool empty() const { return itemTopicCount == 0; }
    /// Total ms: the sum of the item durations.
    int getDuration() const;
    /// Lesson ms of a time inside item k; 0 for no such item.
    int subTime2AllTime(int ms, int k) const;
    /// The item of a lesson time and the time inside it. A time equal to an item's end belongs to that item; past
    /// the last item: k = -1 and 0.
    int allTime2SubTime(int ms, int& k) const;
    /// The merged index of event i of item k; -1 for no such item.
    int subIndex2AllIndex(int k, int i) const;
    /// The item of a merged index and the index inside it. An index equal to a running count is the end of that item.
    int allIndex2SubIndex(int n, int& k) const;
    /// The first unfinished item with a practice from the item of oldMs up to (not including) the item of newMs,
    /// or -1 when a move from oldMs to newMs skips none.
    int blockingItemBetween(int oldMs, int newMs) const;
    /// The item of a video path; -1 when none.
    int itemOfPath(const std::string& path) const;

    static std::vector<ZIR::BITEvent> mergeEvent(const std::vector<std::vector<ZIR::BITEvent>>& eveArrArr,
                                                 const std::vector<int>& durations);
    static ZIR::ResourceMap mergeResourceMap(const std::vector<ZIR::ResourceMap>& mapArr);

    int itemTopicCount = 0;
    std::vector<int> durArr;
    std::vector<std::string> pathArr, jsonArr, subtitleArr, lessonIdArr, lessonNameArr, lessonTipsArr;
    std::vector<int> practiceIdArr;
    std::vector<bool> bHasPracticeArr, bCompleteArr;
    std::vector<std::vector<ZIR::BITEvent>> eventArrArr;
    std::vector<ZIR::ResourceMap> bitResMapArr, practiceResMapArr;
    std::vector<ZIR::BITEvent> allEventArr;
    ZIR::ResourceMap allResMap, allPracticeResMap;
    std::vector<ZIR::BITEvent> curEventArr;
    ZIR::ResourceMap curResMap;
    std::map<std::string, int> pathMap;
    /// The server address of each item video by its local path.
    std::map<std::string, std::string> remoteOf;
    std::vector<ZEZErizuzData> playerDataArr;
    ZEZErizuzData curPlayerData;
    int currentItemIndex = 0;
    std::string curLessonId;
    int allDur = 0;
};

} // namespace pellomar
