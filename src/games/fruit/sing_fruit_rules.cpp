/*
 * Works out pictures, colours, positions, layout and scores for the singing game from its
 * arguments alone, keeping no state between calls. For scoring, `bookJudged` adds judged beats to
 * a `SingCounts`, `withoutTeacherBeats` takes one such set from another, and `singScore` turns
 * counts into shares and a total. `hostScore` and `panelScore` round that total in opposite
 * directions, and `playEnd` weighs a share of right beats against the pass rate. Out-of-range
 * degrees, empty lists and zero counts give a neutral answer instead of an error.
 */
#include "games/fruit/sing_fruit_rules.h"

#include "notation/judge/stave_score_rules.h"
#include "platform/data/json.h"

#include <algorithm>
#include <cmath>

namespace pellomar::fruit {

namespace {
constexpr float kCaughtHz = 7;
constexpr float kCaughtAt = -100;
constexpr float kColumnLimit = 318;
constexpr float kHighest = 200, kLowest = -380;

// Equal temperament from A4: pitch 69 gives 440 Hz, and twelve semitones double it, so 81 gives
// 880 and 57 gives 220.
float midiFrequency(float pitch) { return 440.0f * std::pow(2.0f, (pitch - 69) / 12.0f); }
} // namespace

// A whole note and a sixteenth wear the cherry even when note pictures are asked for; an eighth
// shares the quarter's note picture.
SingPicture singNotePicture(int duration, bool notePicture) {
    switch (duration) {
    case 1:
    case 16: return SingPicture::Cherry;
    case 2: return notePicture ? SingPicture::TwoNote : SingPicture::Peach;
    case 4: return notePicture ? SingPicture::FourNote : SingPicture::Pear;
    case 8: return notePicture ? SingPicture::FourNote : SingPicture::Cherry;
    default: return SingPicture::SetOwn;
    }
}

std::optional<glm::vec2> singNoteSize(int duration) {
    switch (duration) {
    case 2: return glm::vec2{156, 163};
    case 4: return glm::vec2{122, 191};
    case 8: return glm::vec2{74, 218};
    default: return std::nullopt;
    }
}

std::optional<std::string> solfegeColor(int numbered, int octave) {
    static constexpr const char* kColors[] = {"C04237", "DE7331", "FFD42A", "73D04C", "61BCDF", "4E37DE", "813588"};
    // Checked before the table is read, as the degree less one is the index: degree 3 reads entry
    // 2, "FFD42A".
    if (numbered < 1 || numbered > 7) return std::nullopt;
    if (numbered == 1 && octave == 1) return std::string("FFFFFF");
    return std::string(kColors[numbered - 1]);
}

int rollCallColorIndex(int numbered, int octave) {
    if (numbered < 1 || numbered > 7) return -1;
    // Index 7 is the eighth entry of `kRollCallColors`, kept for the high do. A caller must test
    // for -1 before indexing.
    if (numbered == 1 && octave == 1) return 7;
    return numbered - 1;
}

std::string rollCallName(int number) {
    static constexpr const char* kNames[] = {"do", "re", "mi", "fa", "sol", "la", "si"};
    return number >= 1 && number <= 7 ? kNames[number - 1] : "";
}

// Both ends belong to a range: 4 to 7 holds beats 4 and 7. A pair whose end lies before its start
// holds none.
bool FollowRanges::contains(int beatIndex) const {
    return std::any_of(ranges.begin(), ranges.end(),
                       [beatIndex](const auto& r) { return r.first <= beatIndex && beatIndex <= r.second; });
}

FollowRanges followRanges(const JsonNode& starts, const JsonNode& ends) {
    FollowRanges out;
    if (!starts.isArray() || starts.size() == 0) return out;
    const std::size_t endCount = ends.isArray() ? ends.size() : 0;
    for (std::size_t k = 0; k < starts.size(); ++k) {
        // Three starts with two ends give two ranges and `unmatched` 1. Surplus ends are ignored,
        // and if the ends are no array, every start is unmatched.
        if (k >= endCount) {
            ++out.unmatched;
            continue;
        }
        out.ranges.emplace_back(starts[k].asInt(), ends[k].asInt());
    }
    return out;
}

float chickOffset(float fre, int pitch, float columnHeight, float standardOffset, bool& caught) {
    const float target = midiFrequency(static_cast<float>(pitch));
    const float low = midiFrequency(static_cast<float>(pitch - 2)), high = midiFrequency(static_cast<float>(pitch + 2));
    caught = std::fabs(fre - target) < kCaughtHz;
    // The distance is measured against the span from two semitones below to two above. For pitch
    // 69 and 460 Hz in a column of 636: 20 / 101.9 * 318, about 62. A caught note takes the fixed
    // height instead, and `standardOffset` is added in both cases.
    const float a = caught ? kCaughtAt : (fre - target) / (high - low) * columnHeight * 0.5f;
    const float r = a + standardOffset;
    if (r > kColumnLimit) return kHighest;
    if (r < -kColumnLimit) return kLowest;
    return r;
}

float chickStandardOffset(float beatY, float partY, float contentHeight, float screenHeight) {
    // The half-screen terms cancel: beatY 50, partY -300 and a content height of 400 give -450 on
    // any screen.
    return beatY + (screenHeight * 0.5f + partY - contentHeight * 0.5f) - screenHeight * 0.5f;
}

// Returns a reference to one of the arguments, so the strings passed in must outlive its use.
const std::string& singerHead(int headType, const std::string& avatar, const std::string& teacherHeadUrl) {
    return headType == 1 ? avatar : teacherHeadUrl;
}

SingScore singScore(const SingCounts& counts) {
    const auto [involveCount, e0, e1, e2] = counts;
    SingScore s;
    // Guards the divisions below; all fields stay 0.
    if (involveCount <= 0) return s;
    const float n = static_cast<float>(involveCount);
    s.right = std::clamp((e0 + e1 + e2) / n, 0.0f, 1.0f);
    s.rhythm = std::clamp(e2 / n, 0.0f, 1.0f);
    // Right beats weigh 65 in all and rhythm 35. With 10 beats judged and counts 2, 3 and 4, right
    // is 0.9 and rhythm 0.4, so the total is 9 + 18 + 14 + 31.5 = 72.5.
    s.total = 10 * s.right + 20 * s.right + 35 * s.rhythm + 35 * s.right;
    s.rightCount = std::min(e0 + e1 + e2, involveCount);
    return s;
}

void bookJudged(SingCounts& counts, int points) {
    // Counted for every judged beat, wrong ones included, since this is the divisor of both
    // shares.
    ++counts.involveCount;
    const Array<float> levels = stavescore::statusLevels();
    // The order must match `statusLevels`: the first level books into e0, the second into e1, the
    // third into e2.
    int* classes[] = {&counts.e0, &counts.e1, &counts.e2};
    for (std::size_t i = 0; i < 3 && i < levels.size(); ++i)
        if (points != 0 && static_cast<float>(points) == levels[i]) ++*classes[i];
}

SingCounts withoutTeacherBeats(const SingCounts& scorer, const SingCounts& teacher) {
    // Held at zero, so a teacher's count larger than the scorer's cannot turn negative: 2 less 3
    // gives 0.
    auto less = [](int a, int b) { return std::max(a - b, 0); };
    return {less(scorer.involveCount, teacher.involveCount), less(scorer.e0, teacher.e0), less(scorer.e1, teacher.e1),
            less(scorer.e2, teacher.e2)};
}

// The small margin keeps float noise from adding a point: 72.00005 gives 72, while 72.5 gives 73.
int hostScore(float total) { return static_cast<int>(std::ceil(total - 1e-4f)); }

// Here the margin works the other way: 71.99995 still shows 72, and 72.5 shows 72, one below the
// host's score.
int panelScore(float total) { return static_cast<int>(std::trunc(total + 1e-4f)); }

PlayEnd playEnd(int mode, int playTimes, bool followSing, float right, float passRate, bool hasNotPassAudio,
                bool hasPassAudio) {
    if (playTimes > 1 || followSing) return PlayEnd::Result;
    if (mode == 1) {
        // Both announcements must exist in this mode, whichever one would be played.
        if (!hasNotPassAudio || !hasPassAudio) return PlayEnd::Result;
        return right < passRate ? PlayEnd::SecondTryNotPassed : PlayEnd::SecondTryPassed;
    }
    // A share equal to the pass rate passes, and only the not-passed announcement is needed here.
    if (mode == 0) return right >= passRate || !hasNotPassAudio ? PlayEnd::Result : PlayEnd::SecondTryNotPassed;
    return PlayEnd::Result;
}

float partSpeed(float temp, int tempo) {
    // Keeps a missing tempo from giving a zero speed or a division by zero. Otherwise 90 against
    // 120 gives 0.75.
    if (temp <= 0 || tempo <= 0) return 1;
    return temp / static_cast<float>(tempo);
}

int judgedColorStatus(int status, bool judgedListEmpty, bool inJudgedList, bool teacherBeat) {
    // An empty judged list means no filter, so the beat's own status can still come through.
    if (!judgedListEmpty && !inJudgedList) return 1;
    if (teacherBeat) return 1;
    return status;
}

namespace {
/// Beside the video the stave is drawn smaller, so that its clef stays under the screen's top bar, and rises by the
/// video's height less what it keeps under its staff for the low notes' ledger lines and the words.
constexpr float kBesideVideoScale = 0.8f, kRoomUnderStaff = 313;
} // namespace

// Without the video the struct's defaults are returned, and `tablet` makes no difference.
SingLayout singLayout(bool teacherVideo, bool tablet) {
    SingLayout l;
    if (teacherVideo) {
        // The video takes the bottom of the screen: the staff is drawn smaller above it, its strips shorter and
        // higher, and the column shrinks to 464 of its 636.
        l.video = true;
        l.lineSpace = 44;
        l.columnShare = 464.f / 636.f;
        l.cursorY = -40;
        l.bgBottom = tablet ? 470 : 348;
        // Depends on `bgBottom` set just above: 470 - 313 = 157 on a tablet, 348 - 313 = 35
        // otherwise.
        l.practiceRise = l.bgBottom - kRoomUnderStaff;
        l.practiceScale = kBesideVideoScale;
        l.lyricsOffset = tablet ? 0 : -35;
        l.stripHeight = 300;
        l.stripY = 9;
    }
    return l;
}

// Matches by the start of the name, so "SingFruit_12" gives "SingFruitBeat". A null result must be
// checked before it is used as a pool name.
const char* beatChildPool(std::string_view childName) {
    static constexpr std::pair<const char*, const char*> kOwners[] = {
        {kFruitPrefix, "SingFruitBeat"}, {kRestPrefix, "SingFruitEmptyBeat"}, {kVoiceTubePrefix, "voiceTube"}};
    for (const auto& [prefix, pool] : kOwners)
        if (childName.starts_with(prefix)) return pool;
    return nullptr;
}

} // namespace pellomar::fruit
