/*
 * Holds the arithmetic and decisions of the three falling-note games, without touching nodes.
 * kLooks supplies each game's figures; the placing functions compare a beat's offset, less the
 * distance scrolled, with the line; LaneJudge turns presses into hits and wrongs. A run's tallies
 * come in as RunCounts, from which the percentages, the pass rule and the JSON records are
 * computed. LaneJudge is the only part that keeps state between calls.
 */
#include "games/percussion/falling_note_rules.h"

#include "platform/data/json.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace pellomar::percussion {

namespace {
// fieldLook indexes this table by the enum's value, so the rows must stay in FieldKind order and a
// new kind needs its row at the matching place.
constexpr std::array<FieldLook, 3> kLooks{{
    {FieldKind::HandCatch, 81, "HandCatchMonsterBeatNote", LaneJudging::ReleaseCatches, 50, false, 600, 1, true, 10},
    {FieldKind::BodyPercussion, 21, "BodyPercussionBeatNote", LaneJudging::PressHits, 50, true, 0, 0.5f, true, 0},
    {FieldKind::RhythmDrum, 18, "ZqGameNote", LaneJudging::PressHits, 10, true, 0, 0.5f, false, 0},
}};

/// The staff place that the hand-catch-monster's first version gives the left hand.
constexpr int kLeftHandPlace = 4;
} // namespace

const FieldLook& fieldLook(FieldKind kind) { return kLooks[static_cast<std::size_t>(kind)]; }

std::optional<float> trackSpeed(float width, float totalTime) {
    // The finite test also turns away NaN, which the <= comparisons alone would let through. A
    // width of 6000 over 60 seconds gives 100.
    if (!std::isfinite(width) || !std::isfinite(totalTime) || width <= 0 || totalTime <= 0) return std::nullopt;
    return width / totalTime;
}

bool shouldSpawn(float beatOffsetWidth, float moveDis, float lineHeight, float halfHeight) {
    // With the line at 150 and a half height of 50 the limit is 650: a beat at 2000 is placed once
    // moveDis passes 1350.
    return beatOffsetWidth - moveDis < kScreenHeight - lineHeight + halfHeight;
}

bool shouldRecycle(const FieldLook& look, float beatOffsetWidth, float moveDis, float lineHeight, float halfHeight) {
    // With the line at 150 and a half height of 50, a drum note goes below -200. The others count
    // the full height and twice the lift: body percussion goes below -350 and hand-catch, with its
    // margin of 600, below -950.
    if (look.kind == FieldKind::RhythmDrum) return beatOffsetWidth - moveDis < -halfHeight - lineHeight;
    return beatOffsetWidth - moveDis + look.recycleMargin < -2 * halfHeight - lineHeight - 2 * look.noteLift;
}

float noteHeight(const FieldLook& look, float beatOffsetWidth, float halfHeight) {
    return beatOffsetWidth + look.noteLift + (look.liftByHalfHeight ? halfHeight : 0);
}

std::string noteName(std::string_view prefix, int listIndex, int noteIndex) {
    std::string name(prefix);
    // The underscore keeps list 1, note 12 apart from list 11, note 2, which would otherwise both
    // end in 112.
    if (listIndex > 0) name += std::to_string(listIndex) + "_";
    return name + std::to_string(noteIndex);
}

HandLane handCatchLane(int version, int positionIndex, bool isGhost, int listIndex) {
    switch (version) {
    case 0: return {positionIndex == kLeftHandPlace ? 0 : 1, true};
    case 1: return {isGhost ? 0 : 1, true};
    // Every list after the first goes left, not just the second.
    case 2: return {listIndex == 0 ? 1 : 0, true};
    default: return {0, false};
    }
}

int bodyPercussionLane(int positionIndex) {
    if (positionIndex == 0) return 0;
    if (positionIndex == 2) return 1;
    return 2;
}

std::optional<int> drumLane(int positionIndex, int laneCount) {
    // Checked before the clamp, whose upper bound must not be below its lower one. Two
    // neighbouring places share a lane: with five lanes, 6 and 7 give 3, while 11 gives 5 and is
    // held to 4.
    if (laneCount <= 0) return std::nullopt;
    return std::clamp(positionIndex / 2, 0, laneCount - 1);
}

std::optional<E_AudioClip> drumSoundOf(int lane) {
    using enum E_AudioClip;
    static constexpr std::array<E_AudioClip, 5> kSounds{Drum_high, Drum_middle, Drum_Low, Drum_middle, Drum_high};
    if (lane < 0 || lane >= static_cast<int>(kSounds.size())) return std::nullopt;
    return kSounds[static_cast<std::size_t>(lane)];
}

std::optional<NoteVariant> noteVariant(int duration, bool dotted, bool rightLane) {
    struct Row {
        int duration;
        const char* prefix;
        float height, offset, radius, dottedHeight, dottedOffset, dottedRadius;
    };
    static constexpr std::array<Row, 4> kRows{{
        {1, "a", 600, 250, 300, 900, 400, 450},
        {2, "2", 300, 100, 150, 450, 175, 225},
        {4, "4", 150, 25, 75, 225, 62, 112},
        {8, "8", 75, 12.5f, 37.5f, 112, 30.5f, 55.5f},
    }};
    // A dotted quarter for the right hand gives 4r with height 225, offset 62 and radius 112; the
    // name is the same as the plain quarter's, so only the measures tell them apart.
    for (const Row& r : kRows)
        if (r.duration == duration)
            return NoteVariant{std::string(r.prefix) + (rightLane ? "r" : "l"), dotted ? r.dottedHeight : r.height,
                               dotted ? r.dottedOffset : r.offset, dotted ? r.dottedRadius : r.radius};
    return std::nullopt;
}

void LaneJudge::enter() {
    // A flag, not a count: a second note coming in leaves the state as it is, and one exit clears
    // it for both.
    inside_ = true;
    armed_ = true;
}

void LaneJudge::exit() {
    inside_ = false;
    armed_ = false;
}

void LaneJudge::reset() { exit(); }

LanePress LaneJudge::press(bool kindMatches) {
    if (judging_ == LaneJudging::ReleaseCatches) {
        // The order sets the answer: an empty lane is Wrong whatever kindMatches says, and only a
        // note of another kind gives None.
        if (!inside_) return LanePress::Wrong;
        if (!kindMatches) return LanePress::None;
        if (!armed_) return LanePress::Wrong;
        exit();
        return LanePress::Hit;
    }
    if (inside_ && armed_ && kindMatches) {
        // Taking the note out of the judge makes it count once; another press before a new enter
        // is Wrong.
        exit();
        return LanePress::Hit;
    }
    return LanePress::Wrong;
}

int wholePercent(int count, int total) {
    if (total <= 0) return 0;
    // Computed in double, so count times 100 cannot overflow an int. 1 of 8 is 12.5 and becomes
    // 13.
    return static_cast<int>(std::lround(static_cast<double>(count) * 100.0 / total));
}

double fractionOf(int count, int total) { return total <= 0 ? 0.0 : static_cast<double>(count) / total; }

int RunCounts::missed() const { return std::max(0, notes - correct); }

int RunCounts::earned() const { return std::max(0, correct - wrong); }

// Exactly half fails: 7 caught and 1 wrong of 12 earn 6, which is 0.5. A run with no notes fails
// too.
bool earnedMoreThanHalf(const RunCounts& counts) { return fractionOf(counts.earned(), counts.notes) > 0.5; }

std::string runWords(const RunCounts& counts, const std::string& verb, const std::string& unit,
                     const std::string& thing, bool withTotal) {
    std::string words = verb + std::to_string(counts.correct) + unit + thing;
    if (withTotal) words += "，共" + std::to_string(counts.notes) + unit;
    if (counts.wrong > 0) words += "，按错了" + std::to_string(counts.wrong) + "次";
    return words;
}

HandCatchOutcome handCatchOutcome(const RunCounts& counts) {
    HandCatchOutcome out;
    // The percent ignores wrong presses while failed counts them: 8 of 12 with 3 wrong shows 67
    // yet fails, as only 5 were earned.
    out.percent = wholePercent(counts.correct, counts.notes);
    out.failed = !earnedMoreThanHalf(counts);
    return out;
}

namespace {
/// The game-over record both hand games serialise first, with its fields in their order.
JsonNode gameOverRecord(const HandCatchMonsterGameOverData& d) {
    JsonNode out = JsonNode::object();
    out.set("playerAmount", JsonNode(d.playerAmount));
    out.set("total_time", JsonNode(static_cast<double>(d.total_time)));
    out.set("isFullComplete", JsonNode(d.isFullComplete));
    out.set("correctNoteNum", JsonNode(d.correctNoteNum));
    out.set("wrongNoteNum", JsonNode(d.wrongNoteNum));
    out.set("missNote", JsonNode(d.missNote));
    out.set("tipsAmount", JsonNode(d.tipsAmount));
    out.set("retryAmount", JsonNode(d.retryAmount));
    return out;
}
} // namespace

HandCatchMonsterGameOverData HandCatchMonsterGameOverData::of(const RunCounts& c) {
    HandCatchMonsterGameOverData d;
    d.correctNoteNum = c.correct;
    d.wrongNoteNum = c.wrong;
    d.missNote = c.missed();
    d.tipsAmount = c.tips;
    d.retryAmount = c.retries;
    return d;
}

std::string HandCatchMonsterGameOverData::toJson() const { return gameOverRecord(*this).dump(); }

ZqRhythmDrumGameOverData ZqRhythmDrumGameOverData::of(const RunCounts& c, float totalTime) {
    ZqRhythmDrumGameOverData d;
    d.total_time = totalTime;
    d.totalNote = c.notes;
    d.correctNote = c.correct;
    d.wrongNote = c.wrong;
    d.tipsAmount = c.tips;
    d.retryAmount = c.retries;
    return d;
}

std::string ZqRhythmDrumGameOverData::toJson() const {
    JsonNode out = JsonNode::object();
    out.set("playerAmount", JsonNode(playerAmount));
    out.set("total_time", JsonNode(static_cast<double>(total_time)));
    out.set("totalNote", JsonNode(totalNote));
    out.set("correctNote", JsonNode(correctNote));
    out.set("wrongNote", JsonNode(wrongNote));
    out.set("tipsAmount", JsonNode(tipsAmount));
    out.set("retryAmount", JsonNode(retryAmount));
    return out.dump();
}

HandCatchMonsterJsonData GetJsonData(const std::string& reply) {
    return {JsonNode::parse(reply)["data"][0]["material_data"][0]["bgMusic"].asString()};
}

std::string handCatchRecord(const RunCounts& counts, float totalTime, int gameMode) {
    JsonNode out = gameOverRecord(HandCatchMonsterGameOverData::of(counts));
    // of() leaves total_time at 0, so the run's time is set here; bodyPercussionRecord does the
    // same.
    out.set("total_time", JsonNode(static_cast<double>(totalTime)));
    out.set("game_type", JsonNode(fieldLook(FieldKind::HandCatch).gameType));
    out.set("littleGameMode", JsonNode(gameMode));
    out.set("percentage", JsonNode(handCatchOutcome(counts).percent));
    return out.dump();
}

std::string bodyPercussionRecord(const RunCounts& counts, float totalTime, const std::string& gameId, int mode) {
    JsonNode out = gameOverRecord(HandCatchMonsterGameOverData::of(counts));
    out.set("total_time", JsonNode(static_cast<double>(totalTime)));
    out.set("game_type", JsonNode(fieldLook(FieldKind::BodyPercussion).gameType));
    out.set("game_id", JsonNode(gameId));
    out.set("mode", JsonNode(mode));
    // Rounded to a whole percent and then scaled down, so 1 of 3 is 0.33; handCatchRecord posts 33
    // and rhythmDrumRecord the unrounded fraction.
    out.set("percentage", JsonNode(wholePercent(counts.correct, counts.notes) / 100.0));
    return out.dump();
}

std::string rhythmDrumRecord(const RunCounts& counts, float totalTime, const std::string& gameId, int mode) {
    JsonNode out = JsonNode::object();
    out.set("total_time", JsonNode(static_cast<double>(totalTime)));
    out.set("game_type", JsonNode(fieldLook(FieldKind::RhythmDrum).gameType));
    out.set("game_id", JsonNode(gameId));
    out.set("mode", JsonNode(mode));
    out.set("total_beat", JsonNode(counts.notes));
    out.set("corrent_beat", JsonNode(counts.correct));
    out.set("wrong_beat", JsonNode(counts.wrong));
    out.set("retry_times", JsonNode(counts.retries));
    out.set("percentage", JsonNode(fractionOf(counts.correct, counts.notes)));
    out.set("time_consumed", JsonNode(static_cast<double>(totalTime)));
    return out.dump();
}

} // namespace pellomar::percussion
