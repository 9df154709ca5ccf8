/*
 * Cuts a track into the measures the child must answer, gathers the accepted answers of a measure,
 * judges a finished run and lays out keyboard and progress bar. The functions hold no state:
 * `CalculateMeasureTime` makes the table, `AddMixRenderIndex` fills the map of extra answers, and
 * `allowedDegrees` and `allowedPitches` join the two. They are joined by the measure's index in
 * the track, not by its row in the table.
 */
#include "games/instruments/mascot_bells/bell_round_rules.h"

#include "game_kit/rules/tried_run.h"
#include "platform/data/json.h"

#include <algorithm>

namespace pellomar::instruments::mascot_bells {

namespace {
void addOnce(std::vector<int>& list, int value) {
    if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

// The pointer leads into `mix` and is null when the measure has no extra answers; it must not
// outlive the map's entry.
const std::vector<int>* mixOf(const MeasureRenderData& measure, const MixMap& mix) {
    auto it = mix.find(measure.measureIndex);
    return it == mix.end() ? nullptr : &it->second;
}
} // namespace

std::vector<MeasureRenderData> CalculateMeasureTime(const TrackRender& track) {
    std::vector<MeasureRenderData> table;
    const int beats = track.beatRenderArr.count();
    for (int i = 0; i < track.measureRenderArr.count(); ++i) {
        const MeasureRender& m = track.measureRenderArr[static_cast<std::size_t>(i)];
        // `e` is inclusive: offset 4 with length 4 covers beats 4 to 7. A length of 0 puts `e`
        // before `s`, and the loop below does not run.
        const int s = m.beatOffsetLength, e = s + m.length - 1;
        MeasureRenderData row{m.measureOffsetTime, m.measureOffsetTime + m.measureTime, i, s, e, {}};
        // The loop is cut to the beat array, but the row keeps the uncut `s` and `e`, so code that
        // indexes with them needs its own bounds check.
        for (int b = std::max(s, 0); b <= e && b < beats; ++b) {
            const BeatRender& beat = track.beatRenderArr[static_cast<std::size_t>(b)];
            if (!beat.isEmpty) row.List_BeatRenderIndex.push_back(beat);
        }
        // Rows and measure indices drift apart here: if measure 1 holds only rests, row 1 is
        // measure 2.
        if (!row.List_BeatRenderIndex.empty()) table.push_back(std::move(row));
    }
    return table;
}

void AddMixRenderIndex(MixMap& map, const JsonNode& material) {
    const JsonNode& entries = material["mixRenderArr"];
    if (!entries.exists()) return;
    for (const JsonNode& entry : entries.items()) {
        std::vector<int> values;
        for (const JsonNode& v : entry["mixData"].items()) values.push_back(v.asInt());
        // `emplace` ignores an index already present, so a second list for it is dropped whole,
        // not merged.
        map.emplace(entry["index"].asInt(), std::move(values));
    }
}

std::vector<int> allowedDegrees(const MeasureRenderData& measure, const MixMap& mix) {
    std::vector<int> list;
    for (const BeatRender& beat : measure.List_BeatRenderIndex) addOnce(list, beat.numbered);
    if (const auto* extra = mixOf(measure, mix))
        for (int degree : *extra) addOnce(list, degree);
    return list;
}

std::vector<int> allowedPitches(const MeasureRenderData& measure, const MixMap& mix) {
    std::vector<int> list;
    // The mix list goes first here, the reverse of `allowedDegrees`; code that takes the front of
    // the list depends on this order.
    if (const auto* extra = mixOf(measure, mix))
        for (int pitch : *extra) addOnce(list, pitch);
    for (const BeatRender& beat : measure.List_BeatRenderIndex)
        for (int pitch : beat.pitchArr) addOnce(list, pitch);
    return list;
}

int passStatus(int rightMeasures, int measureCount) {
    if (measureCount <= 0) return 1;
    // The division stays in float to match `kPassShare`: 3 of 5 gives exactly `0.6f` and passes,
    // whereas a double 0.6 would fall just below it.
    return static_cast<float>(rightMeasures) / static_cast<float>(measureCount) >= kPassShare ? 0 : 1;
}

bool bellRunPassed(const BellRun& run) {
    return passStatus(run.rungBack, run.measures) == 0 &&
           knewAnswers(TriedRun{run.rungBack, std::min(run.clean, run.rungBack), run.wrongBells});
}

std::string endWords(bool passed, int rightMeasures, int wrongBells) {
    // A failed run is told its wrong bells only when there were some, so the text never says "0
    // times".
    if (!passed) {
        const std::string wrong = wrongBells > 0 ? "，敲错了" + std::to_string(wrongBells) + "次" : "";
        return "你敲对了" + std::to_string(rightMeasures) + "段" + wrong + "，再来一次吧！";
    }
    if (wrongBells <= 0) return "你跟着洛洛敲对了" + std::to_string(rightMeasures) + "段！";
    return "你跟着洛洛敲对了" + std::to_string(rightMeasures) + "段，敲错了" + std::to_string(wrongBells) + "次";
}

std::vector<KeySpec> keyboardKeys(int pitch, int whiteKeys) {
    std::vector<KeySpec> keys;
    int p = pitch, group = 0;
    bool lowGroup = true; // C to E, with two black keys; F to B has three
    for (int i = 0; i < whiteKeys; ++i) {
        keys.push_back({p, false, i});
        // True after the third white key of C to E and the fourth of F to B, where the next white
        // key is one semitone up. From 60 the white keys run 60, 62, 64, 65, 67, 69, 71, and no
        // black key follows 64 or 71.
        if (group + (lowGroup ? 1 : 0) == 3) {
            group = 0;
            lowGroup = !lowGroup;
            p += 1;
        } else {
            // The black key shares the index of the white key before it. The last white key gets
            // one too: eight white keys from 60 end with 72 and 73.
            keys.push_back({p + 1, true, i});
            p += 2;
            group += 1;
        }
    }
    return keys;
}

// There is one gap more than there are keys: eight keys 50 wide take 53 * 8 + 3 = 427.
float keyboardWidth(float whiteWidth, int whiteKeys) { return (whiteWidth + kKeyGap) * whiteKeys + kKeyGap; }

// With eight keys 50 wide, key 0 is at -3 - 213.5 + 25 = -191.5, and each further key is 53 to the
// right.
float whiteKeyX(float whiteWidth, int whiteKeys, int i) {
    return -kKeyGap - keyboardWidth(whiteWidth, whiteKeys) / 2 + whiteWidth / 2 + i * (whiteWidth + kKeyGap);
}

// The `kProgressFixedUpTo` limit is not applied here; the caller has to test it.
float progressWidth(float margins, int measures) { return margins + kProgressItemWidth * measures; }

} // namespace pellomar::instruments::mascot_bells
