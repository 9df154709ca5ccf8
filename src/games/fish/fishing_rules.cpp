/*
 * Turns the game's JSON into checked numbers and chords, then decides from plain state when fish
 * move, when chords count and when a run is over. Material is read as text first and converted in
 * a second step, so bad data is refused before play. Apart from the ear's own members, state lives
 * in structs the caller passes in, and time and distance come in as arguments.
 */
#include "games/fish/fishing_rules.h"

#include "platform/data/json.h"

#include <charconv>
#include <cmath>

namespace pellomar::fishing {

namespace {

/// A whole number written as text, all of it; none otherwise.
std::optional<int> wholeNumber(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing text such as "12a" or "4.5"; the error check also catches
    // numbers too large for an int.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

} // namespace

// Only the first material of the first level is used. The number fields stay unchecked text here;
// readNumbers judges them.
std::optional<FishingGameMainJsonData> readMaterial(const JsonNode& data) {
    const JsonNode& levels = data["game_data"];
    if (!levels.isArray() || levels.size() == 0) return std::nullopt;
    const JsonNode& materials = levels[0]["material_data"];
    if (!materials.isArray() || materials.size() == 0) return std::nullopt;
    const JsonNode& m = materials[0];
    FishingGameMainJsonData out;
    out.qvtUrl = m["qvt"].asString();
    out.countdown = m["countdown"].asString();
    out.maxRound = m["maxRound"].asString();
    out.notePlayNum = m["notePlayNum"].asString();
    out.fishDistance = m["fishDistance"].asString();
    out.bgMusic = m["bgMusic"].asString();
    return out;
}

// Stops at the first bad field and names it in `why`, which is left untouched on success.
std::optional<FishingNumbers> readNumbers(const FishingGameMainJsonData& material, std::string& why) {
    FishingNumbers out;
    const struct {
        const char* key;
        const std::string& text;
        int& into;
    } fields[] = {{"countdown", material.countdown, out.countdown},
                  {"maxRound", material.maxRound, out.maxRound},
                  {"notePlayNum", material.notePlayNum, out.notePlayNum},
                  {"fishDistance", material.fishDistance, out.fishDistance}};
    for (const auto& f : fields) {
        const std::optional<int> value = wholeNumber(f.text);
        if (!value || *value <= 0) {
            why = std::string(f.key) + " is no whole number above 0: \"" + f.text + "\"";
            return std::nullopt;
        }
        // `into` is a reference to a member of `out`, so this fills the result even though the
        // table is const.
        f.into = *value;
    }
    return out;
}

std::vector<ChordRender> namedChords(const Array<ChordRender>& chords) {
    std::vector<ChordRender> out;
    for (const ChordRender& chord : chords)
        if (!chord.markName.empty()) out.push_back(chord);
    return out;
}

// Fractions are dropped: 125.7 gives 125 whole seconds, 2 minutes and 5 left, so "02:05". Negative
// time shows "00:00".
std::string countdownText(float seconds) {
    const int whole = std::isfinite(seconds) && seconds > 0 ? static_cast<int>(seconds) : 0;
    const int minutes = whole / 60;
    const int rest = static_cast<int>(seconds - static_cast<float>(minutes * 60));
    auto two = [](int n) { return n < 10 ? "0" + std::to_string(n) : std::to_string(n); };
    return two(minutes) + ":" + two(whole > 0 ? std::max(0, rest) : 0);
}

// Fish k trails fish 0 by k gaps: with a gap of 400 and 500 scrolled, fish 2 is at 300.
float fishPosition(int k, float fishDis, float moveDis) { return fishDis * static_cast<float>(k) - moveDis; }

// Each counter holds the next fish due at its line and moves by at most one per call, so a second
// fish past the same line waits for the next call.
StreamStep advance(FishStream& s, const StreamLines& lines, float moveDis) {
    StreamStep step;
    auto at = [&](int k) { return fishPosition(k, lines.fishDis, moveDis); };
    if (at(s.fishIndex) < lines.spawnAt) step.spawn = s.fishIndex++;
    if (at(s.recyleNoteIndex) < lines.recycleAt) step.recycle = s.recyleNoteIndex++;
    // A fish can enter only once spawned, and leave only once entered, so outNetCount never
    // overtakes inNetCount here.
    if (s.inNetCount < s.fishIndex && at(s.inNetCount) < lines.rightFishingTranX) step.enter = s.inNetCount++;
    if (s.outNetCount < s.inNetCount && at(s.outNetCount) < lines.leftFishingTranX) step.leave = s.outNetCount++;
    return step;
}

int fishKind(std::string_view pictureName) {
    if (pictureName.empty()) return 0;
    const char last = pictureName.back();
    if (last < '1' || last > '6') return 0;
    return last - '0';
}

ChordBackground chordBackgroundFor(std::string_view borderSprite) {
    auto endsWith = [&](std::string_view tail) {
        // The size test must come first, or the unsigned subtraction would wrap on short names.
        return borderSprite.size() >= tail.size() && borderSprite.substr(borderSprite.size() - tail.size()) == tail;
    };
    if (endsWith("new_4_5")) return ChordBackground::Rows5;
    if (endsWith("new_4_6")) return ChordBackground::Rows6;
    return ChordBackground::Rows4;
}

bool hearsChords(const FishingRun& run) {
    return !run.isGameEnd && run.isGaming && run.isAudioPrecssBegin && !run.isAudioPrecssEnd;
}

bool hearsLevels(const FishingRun& run) { return run.isGaming && !run.isAudioPrecssEnd; }

// True means time has run out. isGameEnd is not set here, so the caller must end the run or the
// next tick reports true again.
bool tickCountdown(FishingRun& run, float dt) {
    if (run.isGameEnd || !run.isGaming) return false;
    run.countDownTime -= dt;
    if (run.countDownTime > 0) return false;
    run.isPass = false;
    return true;
}

// The smaller limit wins: with maxRound 5 and 3 chords, the third right round finishes.
bool roundsDone(int rightTimes, int maxRound, int chordCount) {
    return rightTimes >= maxRound || rightTimes >= chordCount;
}

int scoreAfterHaul(int shown, int caught) { return shown + caught; }

ChordEar::Heard ChordEar::hear(bool judged, bool right, float now) {
    const bool wrong = judged && !right;
    // Anything but a right chord arms the ear, silence included.
    if (!right) armed_ = true;
    if (!wrong) {
        wrongSince_.reset();
        wrongCounted_ = false;
        return right && armed_ ? Heard::Right : Heard::Nothing;
    }
    if (!wrongSince_) wrongSince_ = now;
    // A wrong chord must last kWrongChordSeconds without a break, and is reported once per
    // stretch; a right or unjudged result starts the wait afresh.
    if (wrongCounted_ || now - *wrongSince_ < kWrongChordSeconds) return Heard::Nothing;
    wrongCounted_ = true;
    return Heard::Wrong;
}

// Forgets the wrong stretch but keeps armed_, so a chord still ringing is not newly armed by a
// reset.
void ChordEar::reset() {
    wrongSince_.reset();
    wrongCounted_ = false;
}

} // namespace pellomar::fishing
