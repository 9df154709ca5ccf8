/*
 * Turns the JSON of a song's guide, segments, strumming patterns and rankings into plain structs,
 * and derives from them the chord sequences and settings of the chord games. The parsing functions
 * are static and return fresh values, so a refused guide leaves the shared instance as it was.
 * `GotoNextLevel` works on that shared state: it picks a game from `practiceData`, copies its rule
 * and builds `currentBeatDic` out of `simplebeatRhythmDic`. Both sources therefore have to be
 * filled before a game is selected. Sequences are maps from position to chord, so gaps between
 * positions can stand for silent beats.
 */
#include "practice/chords/song/score_practice_data.h"

#include "platform/base/log.h"
#include "platform/data/json.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace pellomar {

namespace {

/// A whole number of a JSON value read from its text ("3" and 3 alike); none for anything else.
std::optional<int> wholeNumber(const JsonNode& v) {
    if (v.isNumber()) {
        const double d = v.asDouble();
        // The size limit keeps the cast below within the range of int. NaN fails the first test
        // because it differs from itself, and infinity fails the second.
        if (std::floor(d) != d || std::fabs(d) > 1e9) return std::nullopt;
        return static_cast<int>(d);
    }
    if (v.isText()) {
        const std::string t = v.asString();
        if (t.empty()) return std::nullopt;
        std::size_t i = t[0] == '-' ? 1 : 0;
        // A lone "-" ends here, since no digit follows the sign. The digit loop then refuses text
        // such as "+3" or "3.0", although the JSON number 3.0 is accepted above.
        if (i == t.size() || t.size() > 10) return std::nullopt;
        for (; i < t.size(); ++i)
            if (t[i] < '0' || t[i] > '9') return std::nullopt;
        return std::stoi(t);
    }
    return std::nullopt;
}

std::vector<int> intList(const JsonNode& v) {
    std::vector<int> out;
    for (const JsonNode& e : v.items()) out.push_back(e.asInt());
    return out;
}

std::vector<std::int8_t> byteList(const JsonNode& v) {
    std::vector<std::int8_t> out;
    // Clamped before narrowing, so an out-of-range 300 becomes 127 instead of wrapping round to
    // 44.
    for (const JsonNode& e : v.items()) out.push_back(static_cast<std::int8_t>(std::clamp(e.asInt(), -128, 127)));
    return out;
}

/// Every value of a strumming pattern must be a whole number.
bool readRhythm(const JsonNode& r, StrumRhythm& out) {
    // A missing key counts as success and leaves the field's default; a value that is present but
    // not whole fails. On failure `out` may already be partly filled, so callers have to discard
    // it.
    auto take = [](const JsonNode& obj, const char* key, int& into) {
        const JsonNode& v = obj[key];
        if (!v.exists()) return true;
        const auto n = wholeNumber(v);
        if (!n) return false;
        into = *n;
        return true;
    };
    if (!take(r, "measureLength", out.measureLength) || !take(r, "beatIndexLength", out.beatIndexLength)) return false;
    for (const JsonNode& m : r["measureRhythmArr"].items()) {
        MeasureRhythm measure;
        if (!take(m, "numerator", measure.numerator) || !take(m, "denominator", measure.denominator) ||
            !take(m, "beatLength", measure.beatLength))
            return false;
        for (const JsonNode& b : m["beatRhythmArr"].items()) {
            BeatRhythm beat;
            // Pairs each JSON key with the address of its field in the local `beat`, so one loop
            // can read them all. The beat is copied into the measure after every field has been
            // accepted.
            const std::pair<const char*, int*> fields[] = {
                {"duration", &beat.duration},   {"numerator", &beat.numerator},   {"denominator", &beat.denominator},
                {"isDotted", &beat.isDotted},   {"isDoubleDotted", &beat.isDoubleDotted},
                {"nTuplet", &beat.nTuplet},     {"isEmpty", &beat.isEmpty},       {"isDead", &beat.isDead},
                {"isTied", &beat.isTied},       {"direction", &beat.direction},   {"type", &beat.type},
                {"beatIndex", &beat.beatIndex}};
            for (auto [key, into] : fields)
                if (!take(b, key, *into)) return false;
            measure.beatRhythmArr.push_back(beat);
        }
        out.measureRhythmArr.push_back(std::move(measure));
    }
    return true;
}

// Logs the reason and returns null, which lets the parser refuse a guide in a single return
// statement.
std::shared_ptr<PracticeData> refuse(const std::string& why) {
    logError("score guide refused: {}", why);
    return nullptr;
}

} // namespace

std::shared_ptr<PracticeData> ScorePracticeData::parseGuideData(const JsonNode& g) {
    if (!g.exists()) return nullptr;
    auto p = std::make_shared<PracticeData>();
    p->title = g["title"].asString();
    p->collection = g["collected"].asInt();
    // A guide without chords is still valid, but carries title and collection alone: capo, tuning
    // and games are not read for it.
    if (!g.has("chords")) return p;
    const JsonNode& chords = g["chords"];
    if (!chords.isArray()) return refuse("\"chords\" is not a list");
    const int oldCapo = p->capo;
    for (const JsonNode& c : chords.items()) {
        const std::vector<std::int8_t> fingers = byteList(c["fingerArr"]);
        // `all_of` is true for an empty list, so a chord without fingers is skipped like one whose
        // fingers are all -1. Skipping before either push keeps `chords` and `chordInforArr` equal
        // in length and order. A beat's `beatIndex` refers to positions in this filtered list.
        if (std::all_of(fingers.begin(), fingers.end(), [](std::int8_t f) { return f == -1; })) continue;
        ChordData d;
        d.baseFret = 0;
        d.freArr = byteList(c["fretArr"]);
        d.fingerArr = fingers;
        d.chordName = c["name"].asString();
        // Has to come before the push below, which moves `d` and with it the name and lists copied
        // here.
        p->chordInforArr.push_back({d.chordName, 1, {d.freArr.begin(), d.freArr.end()},
                                    {d.fingerArr.begin(), d.fingerArr.end()}, {}});
        p->chords.push_back(std::move(d));
    }
    p->capo = g["capo"].asInt();
    p->describe = g.has("describe") ? g["describe"].asString() : p->describe;
    if (g.has("tune_arr")) p->tuner_arr = intList(g["tune_arr"]);
    if (g.has("into_condition")) p->into_condition = intList(g["into_condition"]);
    logInfo("parseGuideData capo {} -> {}, {} chords", oldCapo, p->capo, p->chords.size());
    if (g["games"].isArray()) {
        for (const JsonNode& game : g["games"].items()) {
            PracticeRule r;
            if (game.has("tempo")) r.tempo = game["tempo"].asInt();
            r.stepTitle = game["step_title"].asString();
            r.targetTitle = game["target_title"].asString();
            // The flags become exactly 0 or 1 because `GotoNextLevel` compares four of them for
            // equality with its table.
            r.has3d = game["has_3d"].asBool() ? 1 : 0;
            r.hasPicture = game["has_pic"].asBool() ? 1 : 0;
            r.hasBgMusic = game["has_bg"].asBool() ? 1 : 0;
            r.hasFinger = game["has_finger"].asBool() ? 1 : 0;
            r.hasTimer = game["has_timer"].asBool() ? 1 : 0;
            const JsonNode& rows = game["pass_condition"];
            // Without rows `how_pass` stays empty, so `firstPass` yields zeros, and `ruleSize`
            // keeps its default of 5.
            if (rows.isArray() && rows.size() > 0) {
                for (const JsonNode& row : rows.items()) {
                    const std::vector<int> values = intList(row);
                    // The check protects the reads of `values[0]` to `values[4]`. Longer rows are
                    // accepted: `how_pass` takes the first five values, while `pass_condition` and
                    // `passRule` keep the whole row.
                    if (values.size() < 5) return refuse("a pass condition row holds fewer than five values");
                    r.pass_condition.push_back(values);
                    r.how_pass.push_back({values[0], values[1], values[2], values[3], values[4]});
                    r.passRule.insert(r.passRule.end(), values.begin(), values.end());
                }
                // The row length when all rows are equally long: three rows of five give 15 / 3 =
                // 5. At least one row has been stored here, so the divisor is not zero.
                r.ruleSize = static_cast<int>(r.passRule.size() / r.pass_condition.size());
            }
            // A game without a rhythm keeps an empty pattern. A bad value refuses the whole guide,
            // including the chords and games already read.
            if (game.has("rhythm") && !readRhythm(game["rhythm"], r.rhythm))
                return refuse("a strumming value is not a whole number");
            p->games.push_back(std::move(r));
        }
    }
    return p;
}

std::vector<StavePart> ScorePracticeData::ParsePartData(const std::string& text) {
    std::vector<StavePart> parts;
    if (text.empty()) return parts;
    const JsonNode list = JsonNode::parse(text);
    for (const JsonNode& e : list.items()) parts.push_back({e["title"].asString(), e["start"].asInt(), e["end"].asInt()});
    return parts;
}

StrumRhythm ScorePracticeData::ParseRhythm(const std::string& text) {
    StrumRhythm r;
    // Returns a new empty pattern rather than `r`, which may hold the measures read before the bad
    // value.
    if (!readRhythm(JsonNode::parse(text), r)) return {};
    return r;
}

std::vector<RankingData> ScorePracticeData::ParseRankingData(const JsonNode& d) {
    std::vector<RankingData> rows;
    for (const JsonNode& e : d["rank"].items()) {
        RankingData r;
        r.rank = e["rank"].asInt();
        r.score = e["score"].asInt();
        r.uid = e["uid"].asInt();
        r.level = e["level"].asInt();
        r.vip_level = e["vip_level"].asInt();
        r.plevel = e["plevel"].asString();
        r.nickname = e["nickname"].asString();
        r.share_url = e["share_url"].asString();
        r.avatar = e["avatar"].asString();
        rows.push_back(std::move(r));
    }
    return rows;
}

BeatDic ScorePracticeData::InitSimPleRhythmArr(const PracticeData* pData, int passCount) {
    BeatDic dic;
    if (!pData || pData->chords.empty() || passCount <= 0) return dic;
    const int n = static_cast<int>(pData->chords.size());
    // Here `passCount` is the number of rounds. With three chords and two rounds the keys run from
    // 1 to 6, and the first chord lands on 1 and on 1 * 3 + 0 + 1 = 4.
    for (int r = 0; r < passCount; ++r)
        for (int i = 0; i < n; ++i) dic[r * n + i + 1] = pData->chords[static_cast<std::size_t>(i)];
    return dic;
}

BeatDic ScorePracticeData::InitSimPleRhythmArr2(const BeatDic& pData, int passCount) {
    BeatDic dic;
    if (pData.empty()) return dic;
    // Here `passCount` is a target number of entries, rounded down to whole rounds with a minimum
    // of two. Six entries and a target of 20 give 3 rounds, or 18 entries; 50 entries and the same
    // target give 2 rounds, or 100. Keys are numbered anew from 1, whatever the source keys were.
    const int repeats = std::max(2, passCount / static_cast<int>(pData.size()));
    int key = 1;
    for (int r = 0; r < repeats; ++r)
        for (const auto& [k, chord] : pData) dic[key++] = chord;
    return dic;
}

std::vector<BeatRhythm> ScorePracticeData::InitRhythmList(const StrumRhythm& strumRhythm, const PracticeData* pData,
                                                          int passCount) {
    std::vector<BeatRhythm> list;
    if (!pData) return list;
    const int n = static_cast<int>(pData->chords.size());
    for (int r = 0; r < passCount; ++r)
        for (const MeasureRhythm& m : strumRhythm.measureRhythmArr)
            for (BeatRhythm b : m.beatRhythmArr) {
                // Wraps an index past the last chord back to the start: with four chords, 5
                // becomes 1. `b` is a copy, so the pattern itself stays unchanged for the next
                // round.
                if (n > 0 && b.beatIndex >= n) b.beatIndex %= n;
                list.push_back(b);
            }
    return list;
}

std::unique_ptr<BeatDic> ScorePracticeData::InitRhythmArr(const std::vector<BeatRhythm>& wrapRhythmArr,
                                                          const PracticeData& pData) const {
    if (wrapRhythmArr.empty()) {
        logError("wrapRhythmArr未初始化。请调用InitWrapRhythmArr方法");
        return nullptr;
    }
    auto dic = std::make_unique<BeatDic>();
    int position = 0;
    for (const BeatRhythm& b : wrapRhythmArr) {
        // Advances before the skips below, so an empty beat still takes up its place: with all
        // denominators equal to `minDenominator` and the second of three beats empty, the keys are
        // 1 and 3. `minDenominator` starts at 0 and has to be set first; at 0 the division is
        // avoided, but the position stays 0 and each chord replaces the one before.
        if (minDenominator != 0) position += b.denominator / minDenominator;
        if (b.isEmpty == 1) continue;
        // Covers negative indices too, which `InitRhythmList` passes through unwrapped.
        if (b.beatIndex < 0 || static_cast<std::size_t>(b.beatIndex) >= pData.chords.size()) continue;
        (*dic)[position] = pData.chords[static_cast<std::size_t>(b.beatIndex)];
        logInfo("{}  {}", position, pData.chords[static_cast<std::size_t>(b.beatIndex)].chordName);
    }
    return dic;
}

int ScorePracticeData::InitMinDenominator(const std::vector<BeatRhythm>& rhythmArr) {
    if (rhythmArr.empty()) return 0;
    const int first = rhythmArr.front().denominator;
    // With several denominators the first beat's is taken as well.
    return first;
}

void ScorePracticeData::GotoNextLevel(int level) {
    // Counters are cleared before the level is checked, so selecting no game clears them as well.
    currentTimes = 0;
    chordResultList.clear();
    chordTrueResultList.clear();
    success = false;
    totalChord = 0;
    totalRealChord = 0;
    // From 0 this selects game 1. After the last game, say 3 of 3, it gives 4, which falls into
    // the branch below and ends with no game selected; `HasNext` tells this beforehand.
    if (level == -1) level = gameType == -1 ? 0 : gameType + 1;
    // A missing guide counts as zero games, so every level takes the branch below and
    // `practiceData` is not dereferenced further down.
    const int games = practiceData ? static_cast<int>(practiceData->games.size()) : 0;
    if (level <= 0 || level > games) {
        leftPadding = 150;
        rightPadding = 150;
        isCanDrag = 1;
        isAutoMove = 0;
        isCanCheck = 0;
        hasLoadTime = 0;
        hasRhythmLine = 0;
        gameType = 0;
        hasTime = 0;
        isOnlyName = 0;
        itemWigth = 300;
        currentGameType = ChordGameType::NULL_;
        return;
    }
    gameType = level;
    curRule = practiceData->games[static_cast<std::size_t>(level - 1)];
    // The order is 3D, music, picture, timer, unlike the declaration order in `PracticeRule`; the
    // table's first column must match it. `hasFinger` has no part in the choice.
    const auto flags = std::array<int, 4>{curRule.has3d, curRule.hasBgMusic, curRule.hasPicture, curRule.hasTimer};
    struct Row {
        std::array<int, 4> flags;
        ChordGameType type;
        int repeatTo; // 0: the song's chords once
        int tapo;     // 0: unchanged
        int itemWigth, isOnlyName, leftPadding, rightPadding, isCanCheck, isAutoMove, hasTime, hasRhythmLine;
    };
    // Values are positional and follow the fields of `Row`. The flag sets differ from each other,
    // so at most one row fits: 3D, picture and timer without music, {1, 0, 1, 1}, select
    // `TimeTrial`. For a combination without a row, the game type, sequence and layout keep their
    // earlier values.
    static const Row rows[] = {
        {{1, 0, 1, 0}, ChordGameType::SimpleTests, 0, 0, 300, 0, 200, 0, 0, 0, 0, 0},
        {{1, 0, 1, 1}, ChordGameType::TimeTrial, 120, 0, 300, 0, 200, 0, 0, 0, 1, 0},
        {{1, 1, 1, 0}, ChordGameType::PrecisionRate, 20, 60, 500, 0, 500, 1000, 1, 1, 0, 1},
        {{0, 1, 0, 0}, ChordGameType::AccordingToTheNameGuessChordsPrecisionRate, 20, 80, 500, 1, 500, 1000, 1, 1, 0, 1},
    };
    for (const Row& r : rows) {
        if (r.flags != flags) continue;
        currentGameType = r.type;
        // With four chords in `simplebeatRhythmDic`, a `repeatTo` of 120 gives 30 rounds of them.
        currentBeatDic = r.repeatTo == 0 ? simplebeatRhythmDic : InitSimPleRhythmArr2(simplebeatRhythmDic, r.repeatTo);
        if (r.tapo != 0) tapo = r.tapo;
        itemWigth = r.itemWigth;
        isOnlyName = r.isOnlyName;
        leftPadding = r.leftPadding;
        rightPadding = r.rightPadding;
        isCanCheck = r.isCanCheck;
        isCanDrag = 0;
        isAutoMove = r.isAutoMove;
        hasTime = r.hasTime;
        hasLoadTime = 1;
        hasRhythmLine = r.hasRhythmLine;
        // Counts how often each chord name occurs in the sequence, as the counterpart to the right
        // plays in `chordTrueResultList`. Five rounds of four differently named chords give 5 for
        // each name.
        if (r.isCanCheck == 1)
            for (const auto& [k, chord] : currentBeatDic) ++chordResultList[chord.chordName];
        break;
    }
    logInfo("设置gameType：{}", gameType);
}

bool ScorePracticeData::HasNext() const {
    // Levels count from 1, so `gameType` equals the number of games on the last one: true at 2 of
    // 3, false at 3 of 3.
    return practiceData && gameType < static_cast<int>(practiceData->games.size());
}

void ScorePracticeData::AddToResultChord(const std::string& chordName, bool isTrue) {
    // Wrong plays and nameless chords change nothing. The total and the per-name count below grow
    // together, and `GotoNextLevel` clears both.
    if (chordName.empty() || !isTrue) return;
    ++totalRealChord;
    ++chordTrueResultList[chordName];
}

void ScorePracticeData::reset() {
    // Drops this object's share of the guide; another holder of the pointer keeps it alive.
    // `curRule` is a copy and is not affected.
    practiceData.reset();
    partList.clear();
    qvtPath.clear();
    simplebeatRhythmDic.clear();
    currentBeatDic.clear();
    // Back to 0, so that `GotoNextLevel(-1)` begins the next song at its first game.
    gameType = 0;
    currentGameType = ChordGameType::NULL_;
}

} // namespace pellomar
