/*
 * Reads the material of a play and scores a row of notes, with no screen or clock of its own:
 * callers hand in the time. RhythmTally keeps one state per note; tap, lateTap, strayTap, passed
 * and finish move notes out of Pending, and a settled note does not change again. The tallies are
 * updated in the same step as the state. tap and nextTarget both measure with judgeWindow, so they
 * agree on when a note is open.
 */
#include "games/rhythm/scrolling/rhythm_game_rules.h"

#include "game_kit/rhythm/judged_lane.h"
#include "platform/data/json.h"

#include <algorithm>

namespace pellomar::rhythm_games {

bool readRhythmGameJson(const JsonNode& root, RhythmGameJsonData& out) {
    const JsonNode& group = root["game_group"].exists() ? root["game_group"] : root;
    const JsonNode& materials = group["game_data"][0]["material_data"];
    if (!materials.isArray() || materials.size() == 0) return false;
    const JsonNode& m = materials[0];
    out.qvtUrl = m["qvt"].asString();
    out.bgMusic = m["bgMusic"].asString();
    // dump keeps the JSON form, so the number 1 arrives bare and the string arrives with its
    // quotes, the two spellings canPassOf accepts. A missing key means no free pass.
    out.canPass = m.has("canPass") ? m["canPass"].dump() : "0";
    out.passScore = m.has("passScore") ? m["passScore"].asString() : "A";
    return true;
}

int GetScoreLevel(const std::string& passScore, int previous) {
    auto level = lane::gradeLevelOf(passScore);
    if (!level) return previous;
    return *level > kGradeS ? kGradeS : *level;
}

bool canPassOf(const std::string& canPass) { return canPass == "1" || canPass == "\"1\""; }

RhythmTally::RhythmTally(std::vector<RowNote> notes) : notes_(std::move(notes)), state_(notes_.size()) {}

bool RhythmTally::settled(int index) const { return valid(index) && state_[std::size_t(index)] != State::Pending; }

bool RhythmTally::wasGood(int index) const { return valid(index) && state_[std::size_t(index)] == State::Good; }

bool RhythmTally::wasMissed(int index) const { return valid(index) && state_[std::size_t(index)] == State::Missed; }

int RhythmTally::soundingNotes() const {
    return static_cast<int>(std::count_if(notes_.begin(), notes_.end(), [](const RowNote& n) { return !n.rest; }));
}

int RhythmTally::counted() const {
    // Leading rests end up Uncounted, so they leave the total: rest, rest, note, rest, note gives
    // 5 - 2 = 3. A row of rests alone keeps its full count, because finish settles those as
    // missed.
    int leading = 0;
    while (leading < notes() && notes_[std::size_t(leading)].rest) ++leading;
    return leading == notes() ? notes() : notes() - leading;
}

int RhythmTally::soundingGoods() const {
    int n = 0;
    for (int i = 0; i < notes(); ++i)
        if (!notes_[std::size_t(i)].rest && wasGood(i)) ++n;
    return n;
}

bool passes(int goods, int soundingGoods, int soundingNotes, int scoreLevel, bool canPass) {
    if (canPass) return true;
    // playerLevelOf yields 0 or 4, so any level asked from 1 to 4 needs 7 goods. goods may include
    // rests, soundingGoods may not: 7 good notes of 12 reach the grade but fail the share, which
    // asks for 8.
    if (playerLevelOf(goods) < scoreLevel) return false;
    return scoreLevel == 0 ||
           static_cast<float>(soundingGoods) >= kSoundingShareToPass * static_cast<float>(soundingNotes);
}

float judgeWindow(const std::vector<RowNote>& notes, int index, float widest) {
    const int n = static_cast<int>(notes.size());
    if (index < 0 || index >= n) return widest;
    // Notes at 1.0, 1.5 and 2.5 s give the middle one the least of widest, 0.125 and 0.25. Two
    // notes at the same time get 0, and the strict comparisons in tap then accept no tap for them.
    float window = widest;
    const float t = notes[std::size_t(index)].time;
    if (index > 0) window = std::min(window, kWindowShareOfGap * (t - notes[std::size_t(index - 1)].time));
    if (index + 1 < n) window = std::min(window, kWindowShareOfGap * (notes[std::size_t(index + 1)].time - t));
    return std::max(window, 0.f);
}

bool RhythmTally::tap(int index, float now, float widest) {
    if (!valid(index) || settled(index) || notes_[std::size_t(index)].rest) return false;
    const float window = judgeWindow(notes_, index, widest);
    const float t = notes_[std::size_t(index)].time;
    if (!(now > t - window && now < t + window)) return false;
    state_[std::size_t(index)] = State::Good;
    ++good;
    ++combo;
    settleLeadingRests(index);
    return true;
}

bool RhythmTally::lateTap(int index) {
    if (!valid(index) || settled(index) || notes_[std::size_t(index)].rest) return false;
    state_[std::size_t(index)] = State::Missed;
    ++miss;
    combo = 0;
    settleLeadingRests(index);
    return true;
}

bool RhythmTally::strayTap(int index) {
    for (int i = std::max(index, 0); i < notes(); ++i)
        if (!settled(i) && !notes_[std::size_t(i)].rest) return lateTap(i);
    return false;
}

bool RhythmTally::passed(int index) {
    if (!valid(index) || settled(index)) return false;
    if (notes_[std::size_t(index)].rest) {
        // A run of rests shares the verdict of the sounding note before it. That note must be
        // settled first: while Pending it is not good, and the rest would count as missed.
        int before = index - 1;
        while (before >= 0 && notes_[std::size_t(before)].rest) --before;
        // A rest before any note waits for the first one: it is kept as that note is played.
        if (before < 0) return false;
        settleRest(index, wasGood(before));
        return true;
    }
    state_[std::size_t(index)] = State::Missed;
    ++miss;
    combo = 0;
    settleLeadingRests(index);
    return true;
}

// combo is left alone: a rest neither lengthens nor breaks it.
void RhythmTally::settleRest(int index, bool kept) {
    state_[std::size_t(index)] = kept ? State::Good : State::Missed;
    if (kept) ++good;
    else ++miss;
}

void RhythmTally::settleLeadingRests(int index) {
    for (int i = 0; i < index; ++i)
        if (!notes_[std::size_t(i)].rest) return;
    // No note came before them for the child to keep: they count neither way.
    for (int i = 0; i < index; ++i)
        if (!settled(i)) state_[std::size_t(i)] = State::Uncounted;
}

void RhythmTally::finish() {
    // Row order matters: each note is settled before the rests after it read its verdict. Only a
    // row without a sounding note leaves anything for the second loop.
    for (int i = 0; i < notes(); ++i) passed(i);
    // A row of rests alone has no note to be kept by.
    for (int i = 0; i < notes(); ++i)
        if (!settled(i)) settleRest(i, false);
}

float musicStart(float runTime, float length) { return std::clamp(runTime - kMusicLag, 0.f, std::max(length, 0.f)); }

int nextTarget(const std::vector<RowNote>& notes, int target, float now, float widest) {
    const int n = static_cast<int>(notes.size());
    if (target < 0 || target >= n) return target;
    // In the gap between two windows the target stays on the earlier note.
    if (!(now > notes[std::size_t(target)].time + judgeWindow(notes, target, widest))) return target;
    if (target + 1 < n && now > notes[std::size_t(target + 1)].time - judgeWindow(notes, target + 1, widest))
        return target + 1;
    // The last note stays under judgement until the play ends; the note after it does not exist.
    if (target + 1 == n) return n;
    return target;
}

std::string clockText(int seconds) {
    if (seconds < 0) seconds = 0;
    // The minutes without a leading zero, the seconds always two digits: 65 s is "1:05", never "1:5".
    const int s = seconds % 60;
    return std::to_string(seconds / 60) + (s < 10 ? ":0" : ":") + std::to_string(s);
}

std::string resultCallJson(int goodCount, int missCount, int replayTimes) {
    return "{\"goodCount\":" + std::to_string(goodCount) + ",\"missCount\":" + std::to_string(missCount) +
           ",\"replayTimes\":" + std::to_string(replayTimes) + "}";
}

} // namespace pellomar::rhythm_games
