// What the lesson screen knows of a lesson's practices: which events are practices and their numbers, which of them
// block a seek, which are passed, and the dots of the slider that show them. Plain functions over the lesson's
// events, so that both lesson players and their tests read the same rules.
//
//   PracticeBook book = buildPracticeBook(events, resources, progress);
//   if (int back = book.blockingTarget(events, ms); back >= 0) seekTo(back);
//
// Practices are numbered 1, 2, ... in timeline order; the stored progress of a lesson names how many practices it
// counted and the furthest practice passed, so a practice is passed when its number is at most that.
#pragma once

#include "lesson/model/lesson_records.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace pellomar {

/// What the app remembers of the learner's way through a lesson.
struct PracticeProgress {
    /// The lesson was completed before: everything counts as passed.
    bool completed = false;
    /// The stored text "count-passed", or empty.
    std::string statusText;
    /// The stored pass status of mini-game practice n (0 passed cleanly), for the stored count.
    std::function<int(int count, int n)> gameStatus;
    /// Combined lessons: whether the item of a merged event index is finished; unset for a single lesson.
    std::function<bool(int eventIndex)> itemFinished;
};

enum class DotColour { Template, Green, Red, White, Blue };

struct SliderDot {
    enum Kind { Plain, Recognition, Numbered };
    Kind kind = Plain;
    int eventIndex = 0;
    int time = 0;
    /// The number shown on a numbered dot.
    int label = 0;
    DotColour colour = DotColour::Template;
    int resourceId = 0;
    /// Whether the teacher's event list gets a row, and its status (1 ahead, 3 passed).
    bool listed = false;
    int listStatus = 1;
    /// Whether a numbered dot shows its label.
    bool labelShown = true;
};

struct PracticeBook {
    /// Event index → practice number (1-based).
    std::map<int, int> _practiceIndexEventDict;
    int _allPracticeCount = 0;
    /// Combined lessons: the practices counted up to the last finished item.
    int calcPassedCountForCombine = 0;
    /// How many practices count as passed.
    int passedCount = 0;
    /// The practices that block a seek, by event index.
    std::map<int, ZIR::BITEvent> _practiceEventsDict;
    /// Event indices of the practices that block a seek, in timeline order.
    std::vector<int> _practiceEventIndexArr;
    std::vector<int> _practiceTimesArr;
    std::map<int, bool> _practiceEventPassedDict;
    /// The practices passed in this visit by their skip button, not played: they count as passed, and the lesson's
    /// end card shows them as skipped. A practice played to its pass afterwards leaves the set.
    std::set<int> skippedPractices;
    std::vector<SliderDot> dots;

    /// The lesson time to go back to when `ms` lies past a blocking practice that is not passed; nothing when the
    /// learner may stand there. With `arriving`, a practice whose event has not fired yet (index at or after
    /// `nextEventIndex`) is one the lesson is coming to, not one it passed.
    std::optional<int> blockingTarget(const std::vector<ZIR::BITEvent>& events, int ms, bool arriving = false,
                                      int nextEventIndex = 0) const;
    /// Whether every blocking practice is passed (an empty book is).
    bool allPassed() const;
    /// The practice number of an event, or 0.
    int practiceNumber(int eventIndex) const;
};

/// A practice of a lesson as the lesson's end card shows it: the kit icon of its kind and whether it is passed.
struct PracticeDone {
    std::string icon;
    bool passed = false;
    /// Passed by its skip button, not played.
    bool skipped = false;
};
/// The kit icon that pictures a practice of this kind (a tuner's guitar, a score, a drum, a game...).
const char* practiceIcon(ZIR::ResourceType type);
/// The practices a lesson holds the child to, in timeline order, each with its picture, whether it is passed and
/// whether that pass was a skip.
std::vector<PracticeDone> practicesDone(const PracticeBook& book, const std::vector<ZIR::BITEvent>& events,
                                        const ZIR::ResourceMap& resources);

/// Where the number badges over the slider's practice dots go so that none covers another: each as near its dot as
/// the others allow. `xs` are the dots' places in increasing order, `badge` a badge's width with its gap; the badges
/// stay within 0 .. `width` when they fit there.
std::vector<float> spreadBadges(const std::vector<float>& xs, float badge, float width);

/// The stored progress after practice number n was passed: the furthest practice passed stays.
std::string progressAfterPass(const std::string& statusText, int practiceCount, int n);
/// The passed count of a stored text for a lesson of `practiceCount` practices; 0 when it counted differently.
int passedCountOf(const std::string& statusText, int practiceCount);

/// Whether the branch event is a recognition point (sub type 11) rather than a practice.
bool isRecognitionPoint(const ZIR::BITEvent& event);
/// Whether event `index` is followed by a recognition point.
bool followedByRecognition(const std::vector<ZIR::BITEvent>& events, int index);

PracticeBook buildPracticeBook(const std::vector<ZIR::BITEvent>& events, const ZIR::ResourceMap& resources,
                               const PracticeProgress& progress);

/// The book of a lesson assembled from materials: every material gets a numbered dot (a video's without its label);
/// pictures, sounds and practices are numbered, and those and drum games are coloured and must be passed. Nothing
/// blocks a seek.
PracticeBook buildMediaBlockPracticeBook(const std::vector<ZIR::BITEvent>& events, const ZIR::ResourceMap& resources,
                                         const PracticeProgress& progress);

/// The stored-settings keys of a lesson's progress.
std::string practiceStatusKey(const std::string& uid, const std::string& lessonId);
std::string lastPlayedTimeKey(const std::string& uid, const std::string& lessonId);

} // namespace pellomar
