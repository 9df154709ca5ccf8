/*
 * Works out from a lesson's events, resources and stored progress which events are practices, how
 * they are numbered, which of them hold the learner back and what dots the slider shows. The type
 * tests at the top feed buildPracticeBook, which numbers first and lays the dots second; lessons
 * made of materials go through a builder with tests of its own. Both key their maps by position in
 * the event list, so a book belongs to the list it was built from. The finished book answers seeks
 * through blockingTarget and fills the end card through practicesDone.
 */
#include "lesson/screen/practice_book.h"

#include "lesson/timeline/media_block_timeline.h"

#include <algorithm>
#include <charconv>

namespace pellomar {

using namespace ZIR;

namespace {

// Compared with a branch's subType, which the timeline parser casts from the file's number without
// checking it against the enumerators.
constexpr int kRecognitionPoint = 11;

// Null for every other kind of event, so callers test the pointer instead of the type and the
// payload is asked for only when the type matches.
const BITEvent_BranchTimeline* branchOf(const BITEvent& event) {
    return event.type == BITEventType_BranchTimeline ? event.payload<BITEvent_BranchTimeline>() : nullptr;
}

bool scoreLike(ResourceType t) {
    switch (t) {
    case ResourceType_Stave:
    case ResourceType_VideoStaveInternal:
    case ResourceType_VideoStaveExternal:
    case ResourceType_ZqGamePractice:
    case ResourceType_NumberedScoreVideo:
    case ResourceType_DrumStavePractice:
    case ResourceType_MusicalNotationVideo: return true;
    default: return false;
    }
}

// Only the first entry decides: {1} and {2, 0} are on, {0, 5} and an empty list are off.
bool ruleOn(const BITEvent_BranchTimeline& b) { return !b.ruleArr.empty() && b.ruleArr[0] >= 1; }

/// Whether a branch is a practice with a number. Score practices count only in practice mode; a score game counts
/// but is never coloured; a drum game practice is coloured and so counts too.
bool counted(ResourceType t, const BITEvent_BranchTimeline& b) {
    if (scoreLike(t) || t == ResourceType_StaveGame) return b.subType == BITEventType_Play;
    switch (t) {
    case ResourceType_Chord:
    case ResourceType_Tuner:
    case ResourceType_Quiz:
    case ResourceType_ChordNew:
    case ResourceType_KalimbaTuner:
    case ResourceType_DrumGamePractice:
    case ResourceType_MusicalBasisGame: return true;
    default: return false;
    }
}

/// Whether the practice's dot shows passed or not (else it keeps the template's colour).
bool colouredByRule(ResourceType t, const BITEvent_BranchTimeline& b) {
    // Covers the types of counted except StaveGame. Keep the two in step: a type coloured here but
    // not counted has practice number 0, and its dot would stay red until the whole lesson is
    // completed.
    if (scoreLike(t)) return b.subType == BITEventType_Play;
    switch (t) {
    case ResourceType_Chord:
    case ResourceType_ChordNew:
    case ResourceType_Tuner:
    case ResourceType_KalimbaTuner:
    case ResourceType_Quiz:
    case ResourceType_DrumGamePractice:
    case ResourceType_MusicalBasisGame: return true;
    default: return false;
    }
}

/// Whether the practice keeps the learner from moving past it until it is passed.
bool blocks(ResourceType t, const BITEvent_BranchTimeline& b) {
    if (scoreLike(t)) return b.subType == BITEventType_Play && ruleOn(b);
    switch (t) {
    // A chord holds the learner only with its rule on and a tuner only with limitTime 1, while the
    // last group below holds without looking at the branch.
    case ResourceType_Chord: return ruleOn(b);
    case ResourceType_Tuner:
    case ResourceType_KalimbaTuner: return b.limitTime == 1;
    case ResourceType_ChordNew:
    case ResourceType_Quiz:
    case ResourceType_DrumGamePractice:
    case ResourceType_MusicalBasisGame: return true;
    default: return false;
    }
}

ResourceType typeOf(const ResourceMap& resources, int id) {
    auto it = resources.find(id);
    // An unknown id and an empty pointer both give ResourceType_Null, which falls to the default
    // of the tests above, so such a branch is neither counted, coloured nor blocking.
    return it == resources.end() || !it->second ? ResourceType_Null : it->second->type;
}

/// "7-3" → {7, 3}; nothing for anything else.
std::optional<std::pair<int, int>> splitStatus(const std::string& text) {
    // The first dash splits the text. With a leading dash the count is empty and parsing fails, so
    // a returned count is not negative; the passed number can be, as in "7--3", and passedCountOf
    // clamps it.
    const auto dash = text.find('-');
    if (dash == std::string::npos) return std::nullopt;
    int count = 0, passed = 0;
    const char* b = text.data();
    if (std::from_chars(b, b + dash, count).ec != std::errc{}) return std::nullopt;
    if (std::from_chars(b + dash + 1, b + text.size(), passed).ec != std::errc{}) return std::nullopt;
    return std::pair{count, passed};
}

} // namespace

bool isRecognitionPoint(const BITEvent& event) {
    const auto* b = branchOf(event);
    return b && b->subType == kRecognitionPoint;
}

bool followedByRecognition(const std::vector<BITEvent>& events, int index) {
    // The last event and a negative index give false, so a caller that got true may read
    // events[index + 1] without a check of its own.
    return index >= 0 && index + 1 < static_cast<int>(events.size()) &&
           isRecognitionPoint(events[static_cast<std::size_t>(index) + 1]);
}

// A stored count that differs means the lesson's practices have changed, so the old position is
// dropped: with 7 practices "7-3" gives 3 and "7-9" gives 7, with 8 practices "7-3" gives 0. Text
// that can't be split gives 0 too.
int passedCountOf(const std::string& statusText, int practiceCount) {
    const auto status = splitStatus(statusText);
    return status && status->first == practiceCount ? std::clamp(status->second, 0, practiceCount) : 0;
}

// Takes the dots from left to right, starts each as a group of its own and merges it with the
// group before as long as the two overlap. With badge 30 and width 400, dots at 100 and 110 would
// cover 85..115 and 95..125; merged they span 60 around 105, and the badges' centres come out at
// 90 and 120. The result has one centre for each dot, in the same order.
std::vector<float> spreadBadges(const std::vector<float>& xs, float badge, float width) {
    // Badges that would touch sit side by side as one group, centred on the mean of their dots.
    struct Group {
        std::size_t first, count;
        float sum;
        float left(float badge, float width) const {
            const float span = static_cast<float>(count) * badge;
            const float centred = sum / static_cast<float>(count) - span / 2;
            // A row wider than the slider is centred and hangs over equally at both ends. Taking
            // this case first also keeps the bounds of the clamp below in order, which std::clamp
            // requires.
            if (span >= width) return (width - span) / 2;
            // The limits let half a badge stand out at either end, so a lone dot at 0 or at width
            // keeps its badge centred on it.
            return std::clamp(centred, -badge / 2, width + badge / 2 - span);
        }
    };
    std::vector<Group> groups;
    for (std::size_t i = 0; i < xs.size(); ++i) {
        groups.push_back({i, 1, xs[i]});
        // A loop and not a single test, because a merged group is wider and its centre moves, so
        // it may now run into the group before it.
        while (groups.size() > 1) {
            Group& a = groups[groups.size() - 2];
            const Group& b = groups.back();
            // Edges that just meet count as apart, so a finished group isn't merged again for
            // rounding-free contact.
            if (a.left(badge, width) + static_cast<float>(a.count) * badge <= b.left(badge, width)) break;
            // Count and sum are all a group needs for its mean, so merging is two additions. Both
            // must be read from b before pop_back ends its life.
            a.count += b.count;
            a.sum += b.sum;
            groups.pop_back();
        }
    }
    std::vector<float> out;
    out.reserve(xs.size());
    for (const Group& g : groups)
        for (std::size_t k = 0; k < g.count; ++k)
            out.push_back(g.left(badge, width) + (static_cast<float>(k) + 0.5f) * badge);
    return out;
}

// With 7 practices and "7-5" stored, passing 3 again gives "7-5" and passing 6 gives "7-6". If the
// stored count no longer matches, the old part counts as 0, so passing 3 of 8 gives "8-3".
std::string progressAfterPass(const std::string& statusText, int practiceCount, int n) {
    // Passing an earlier practice again keeps the furthest one passed.
    const int furthest = std::max(n, passedCountOf(statusText, practiceCount));
    return std::to_string(practiceCount) + "-" + std::to_string(furthest);
}

// Progress is stored under this exact text, one entry for each learner and lesson; with another
// spelling the entries already saved would not be found.
std::string practiceStatusKey(const std::string& uid, const std::string& lessonId) {
    return "LessonPracticeStatus-" + uid + "-" + lessonId;
}

std::string lastPlayedTimeKey(const std::string& uid, const std::string& lessonId) {
    return "lastPlayedTimeKey-" + uid + "-" + lessonId;
}

namespace {

/// Numbers the counted practices in event order and works out how many of them are passed.
void numberPractices(PracticeBook& book, const std::vector<BITEvent>& events, const ResourceMap& resources,
                     const PracticeProgress& progress) {
    // Recognition points are left out. Branches that aren't counted get no number, yet their
    // finished item can still move calcPassedCountForCombine.
    for (std::size_t k = 0; k < events.size(); ++k) {
        const auto* b = branchOf(events[k]);
        if (!b || b->subType == kRecognitionPoint) continue;
        const int index = static_cast<int>(k);
        if (counted(typeOf(resources, events[k].resourceId), *b))
            book._practiceIndexEventDict[index] = ++book._allPracticeCount;
        // Overwritten at each finished item, so the last one decides: if the items of practices 2
        // and 4 are finished, the value is 4 and practice 3 counts as passed with them.
        if (progress.itemFinished && progress.itemFinished(index))
            book.calcPassedCountForCombine = book._allPracticeCount;
    }
    // Has to wait for the loop, since the stored text is valid only for the full number of
    // practices.
    book.passedCount =
        progress.completed ? book._allPracticeCount : passedCountOf(progress.statusText, book._allPracticeCount);
    // A combined lesson takes the further of the two sources, so neither the stored text nor the
    // finished items can set the learner back.
    if (progress.itemFinished && !progress.completed)
        book.passedCount = std::max(book.passedCount, book.calcPassedCountForCombine);
}

/// One slider dot a shown view, recognition point and practice; practices that block the slider are listed too.
void addDots(PracticeBook& book, const std::vector<BITEvent>& events, const ResourceMap& resources,
             const PracticeProgress& progress) {
    // Number 0 marks an event that isn't a counted practice; it passes only with a completed
    // lesson. This reads passedCount, so numberPractices must have run before.
    auto passed = [&](int index) {
        const int n = book.practiceNumber(index);
        return progress.completed || (n > 0 && n <= book.passedCount);
    };
    // Counts the branches that get a numbered dot, not the practices. A score branch that isn't in
    // play mode followed by a quiz gives the quiz label 2 but practice number 1.
    int label = 1;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const BITEvent& e = events[i];
        const int index = static_cast<int>(i);
        SliderDot dot{.eventIndex = index, .time = e.absoluteTime, .resourceId = e.resourceId};
        // A shown view keeps the plain kind and the template's colour, but still gets a row in the
        // list.
        if (e.type == BITEventType_Show) {
            dot.listed = true;
            book.dots.push_back(dot);
            continue;
        }
        const auto* b = branchOf(e);
        if (!b) continue;
        if (b->subType == kRecognitionPoint) {
            dot.kind = SliderDot::Recognition;
            dot.colour = DotColour::White;
            book.dots.push_back(dot);
            continue;
        }
        const ResourceType t = typeOf(resources, e.resourceId);
        dot.kind = SliderDot::Numbered;
        dot.label = label++;
        dot.listed = true;
        if (colouredByRule(t, *b)) {
            bool green = passed(index);
            // A mini-game that was passed with a status other than 0 is drawn red. That concerns
            // the dot and the list only: the passed flag stored further down doesn't ask
            // gameStatus, so the game no longer holds the learner.
            if (t == ResourceType_MusicalBasisGame && green && progress.gameStatus)
                green = progress.gameStatus(book._allPracticeCount, book.practiceNumber(index)) == 0;
            dot.colour = green ? DotColour::Green : DotColour::Red;
            dot.listStatus = green ? 3 : 1;
        }
        // The index and time lists grow together, because blockingTarget reads both with the same
        // position. The two maps hold the same practices by event index.
        if (blocks(t, *b)) {
            book._practiceEventsDict[index] = e;
            book._practiceEventIndexArr.push_back(index);
            book._practiceTimesArr.push_back(e.absoluteTime);
            book._practiceEventPassedDict[index] = passed(index);
        }
        book.dots.push_back(dot);
    }
}

} // namespace

PracticeBook buildPracticeBook(const std::vector<BITEvent>& events, const ResourceMap& resources,
                               const PracticeProgress& progress) {
    PracticeBook book;
    // The dots need both the numbers and passedCount, so this order is fixed.
    numberPractices(book, events, resources, progress);
    addDots(book, events, resources, progress);
    return book;
}

PracticeBook buildMediaBlockPracticeBook(const std::vector<BITEvent>& events, const ResourceMap& resources,
                                         const PracticeProgress& progress) {
    PracticeBook book;
    // The event's type and sub type play no part here; the resource type alone decides what is
    // counted.
    for (std::size_t k = 0; k < events.size(); ++k)
        if (isCountedPractice(typeOf(resources, events[k].resourceId)))
            book._practiceIndexEventDict[static_cast<int>(k)] = ++book._allPracticeCount;
    book.passedCount =
        progress.completed ? book._allPracticeCount : passedCountOf(progress.statusText, book._allPracticeCount);
    // Runs over the registered practices from 0, apart from the numbers given above. With
    // passedCount 2, the registered practices 0 and 1 are passed and 2 is not.
    int practice = 0;
    for (std::size_t k = 0; k < events.size(); ++k) {
        const BITEvent& e = events[k];
        const int index = static_cast<int>(k);
        const ResourceType t = typeOf(resources, e.resourceId);
        // Labels follow the position in the list, so a video still uses up a number although its
        // label is hidden: picture, video, quiz show 1, nothing, 3.
        SliderDot dot{.kind = SliderDot::Numbered,
                      .eventIndex = index,
                      .time = e.absoluteTime,
                      .label = index + 1,
                      .resourceId = e.resourceId,
                      .listed = true,
                      .labelShown = t != ResourceType_Video};
        if (isRegisteredPractice(t)) {
            bool passed = progress.completed || practice < book.passedCount;
            // A completed lesson stays green without asking gameStatus, unlike in addDots. The
            // status is asked with a number that starts at 1, hence practice + 1.
            if (t == ResourceType_MusicalBasisGame && passed && !progress.completed && progress.gameStatus)
                passed = progress.gameStatus(book._allPracticeCount, practice + 1) == 0;
            dot.colour = passed ? DotColour::Green : DotColour::Red;
            dot.listStatus = passed ? 3 : 1;
            book._practiceEventsDict[index] = e;
            book._practiceEventIndexArr.push_back(index);
            book._practiceTimesArr.push_back(e.absoluteTime);
            // Kept apart from the dot's colour on purpose of the rule: a game shown red for its
            // status still counts as passed here.
            book._practiceEventPassedDict[index] = practice < book.passedCount || progress.completed;
            ++practice;
        }
        book.dots.push_back(dot);
    }
    return book;
}

// Returns string literals, so the pointer stays valid for the whole run. A type without a case,
// ResourceType_Null included, gets the star.
const char* practiceIcon(ResourceType type) {
    switch (type) {
    case ResourceType_Image: return "eye";
    case ResourceType_Audio: return "headphones";
    case ResourceType_Video: return "film";
    case ResourceType_Chord:
    case ResourceType_ChordNew:
    case ResourceType_Tuner:
    case ResourceType_KalimbaTuner: return "guitar";
    case ResourceType_Stave:
    case ResourceType_VideoStaveInternal:
    case ResourceType_VideoStaveExternal:
    case ResourceType_NumberedScore:
    case ResourceType_NumberedScoreVideo:
    case ResourceType_MusicalNotation:
    case ResourceType_MusicalNotationVideo:
    case ResourceType_StaveGame: return "score";
    case ResourceType_Metronome: return "clock";
    case ResourceType_Quiz: return "help";
    case ResourceType_DrumGamePractice:
    case ResourceType_DrumStave:
    case ResourceType_DrumStavePractice: return "drum";
    case ResourceType_ZqGamePractice:
    case ResourceType_MusicalBasisGame:
    case ResourceType_GuideGame: return "game";
    default: return "star";
    }
}

std::vector<PracticeDone> practicesDone(const PracticeBook& book, const std::vector<BITEvent>& events,
                                        const ResourceMap& resources) {
    std::vector<PracticeDone> done;
    // The map is sorted by event index, which gives the timeline order without sorting.
    for (const auto& [index, passed] : book._practiceEventPassedDict) {
        if (index < 0 || index >= static_cast<int>(events.size())) continue;
        done.push_back({practiceIcon(typeOf(resources, events[static_cast<std::size_t>(index)].resourceId)), passed,
                        passed && book.skippedPractices.count(index) > 0});
    }
    return done;
}

int PracticeBook::practiceNumber(int eventIndex) const {
    auto it = _practiceIndexEventDict.find(eventIndex);
    // Numbers start at 1, which leaves 0 free for "not a counted practice".
    return it == _practiceIndexEventDict.end() ? 0 : it->second;
}

bool PracticeBook::allPassed() const {
    // Reads the flags of the blocking practices and not passedCount, so a later pass shows here
    // only once its flag is set.
    return std::all_of(_practiceEventPassedDict.begin(), _practiceEventPassedDict.end(),
                       [](const auto& entry) { return entry.second; });
}

std::optional<int> PracticeBook::blockingTarget(const std::vector<BITEvent>& events, int ms, bool arriving,
                                                int nextEventIndex) const {
    // Goes through the practices in timeline order and returns at the first open one, so a jump
    // over several leads back to the earliest.
    for (std::size_t k = 0; k < _practiceEventIndexArr.size(); ++k) {
        const int t = _practiceTimesArr[k];
        const int e = _practiceEventIndexArr[k];
        if (ms <= t) continue;
        if (arriving && e >= nextEventIndex) continue;
        const bool recognition = followedByRecognition(events, e);
        // With a recognition point behind it, a practice holds the learner only from that point
        // on. Practice at 5000 and point at 8000: 7000 is allowed, 8000 leads back to 7990.
        // Without the point, 6000 leads back to 4990.
        const int r = recognition ? events[static_cast<std::size_t>(e) + 1].absoluteTime : t;
        if (recognition && ms < r) continue;
        auto it = _practiceEventPassedDict.find(e);
        // The target lies 10 before the limit, so asking again from there doesn't report the same
        // practice. A practice without a flag doesn't block.
        if (it != _practiceEventPassedDict.end() && !it->second) return r - 10;
    }
    return std::nullopt;
}

} // namespace pellomar
