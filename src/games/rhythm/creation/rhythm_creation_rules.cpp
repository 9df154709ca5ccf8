/*
 * Turns the game's JSON into typed data, judges whether it can be played, and derives grid size,
 * timing and display text from it. The functions keep no state between calls, so each result
 * depends on its arguments alone. Reading does not reject bad values: readMonoData fills the
 * struct, and dataProblem must then be asked before the numbers are used. The time signature
 * drives both the column arithmetic and the periods, while cell names carry a palette position and
 * an instrument that splitCellName takes apart again.
 */
#include "games/rhythm/creation/rhythm_creation_rules.h"

#include "platform/data/json.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace pellomar::creation {

namespace {
// Order must match InstrumentType, because the index is cast to the enum and back.
constexpr const char* kNames[kInstrumentCount] = {"Bell",     "Guiro",     "Triangle",      "Castanet",
                                                  "HandDrum", "EggShaker", "TwinToneBlock", "Candy"};
// Sixteenth columns in a whole note; dividing by the lower number of the time signature gives the
// columns of a beat.
constexpr int kSixteenths = 16;
/// The largest note value whose beat still has a column.
constexpr int kSmallestBeat = 16;

// The whole text must be consumed, so "4 " and "+4" fail, as does a value too large for int. A
// minus sign is accepted, which leaves range checks to the caller.
std::optional<int> decimal(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || at != end || text.empty()) return std::nullopt;
    return value;
}

/// A member as text: numbers are written as their decimal text.
std::string textOf(const JsonNode& node) {
    if (node.isNumber()) {
        const double v = node.asDouble();
        // The bound keeps whole doubles exact and the cast within long long; 3.0 becomes "3",
        // while a fraction falls through to asString.
        if (std::floor(v) == v && std::fabs(v) < 9e15) return std::to_string(static_cast<long long>(v));
    }
    return node.asString();
}
} // namespace

const char* instrumentName(InstrumentType type) {
    const int i = static_cast<int>(type);
    return i >= 0 && i < kInstrumentCount ? kNames[i] : "";
}

std::optional<InstrumentType> instrumentOf(const std::string& name) {
    for (int i = 0; i < kInstrumentCount; ++i)
        if (name == kNames[i]) return static_cast<InstrumentType>(i);
    return std::nullopt;
}

std::optional<TimeSignData> parseTimeSign(const std::string& text) {
    // Splits at the first slash, so "4/4/4" fails when "4/4" is read as the second number.
    const auto slash = text.find('/');
    if (slash == std::string::npos) return std::nullopt;
    const auto fenzi = decimal(text.substr(0, slash)), fenmu = decimal(text.substr(slash + 1));
    if (!fenzi || !fenmu) return std::nullopt;
    return TimeSignData{*fenzi, *fenmu};
}

RhythmCreation_MonoJson readMonoData(const std::string& json) {
    const JsonNode root = JsonNode::parse(json);
    const JsonNode& material = root["game_data"][0]["material_data"][0];
    RhythmCreation_MonoJson data;
    data.speedMin = material["speedMin"].asFloat();
    data.speedMax = material["speedMax"].asFloat();
    data.speedDefault = material["speedDefault"].asFloat();
    data.timeSign = textOf(material["timeSign"]);
    data.countdown = material["countdown"].asFloat();
    for (const JsonNode& entry : material["instrumentList"].items())
        data.instrumentList.push_back({textOf(entry["instrument"]), entry["note"].asInt(), textOf(entry["id"])});
    // An unreadable signature leaves 0/0, for which the column functions return 0.
    if (const auto sign = parseTimeSign(data.timeSign)) data.timeSignData = *sign;
    return data;
}

std::string dataProblem(const RhythmCreation_MonoJson& data) {
    for (const InstrumentList& entry : data.instrumentList)
        if (!instrumentOf(entry.instrument)) return "unknown instrument \"" + entry.instrument + "\"";
    const auto sign = parseTimeSign(data.timeSign);
    if (!sign || sign->fenzi < 1 || sign->fenmu < 1 || sign->fenmu > kSmallestBeat)
        return "time signature \"" + data.timeSign + "\" cannot be played";
    // Written as negated comparisons so that NaN is refused too.
    if (!(data.speedMin > 0) || !(data.speedMax > data.speedMin)) return "speeds are not positive and rising";
    if (!std::isfinite(data.countdown) || data.countdown < 0) return "the length of the game is not a number";
    return {};
}

int columnsPerBeat(const TimeSignData& sign) {
    if (sign.fenmu <= 0) return 0;
    // Truncates: 4 gives 4 columns, 8 gives 2, 16 gives 1, and anything larger would give none.
    return static_cast<int>((1.0f / static_cast<float>(sign.fenmu)) * kSixteenths);
}

int columnCount(const TimeSignData& sign) { return columnsPerBeat(sign) * sign.fenzi; }

float tickPeriod(const TimeSignData& sign, float speed) {
    if (!(speed > 0)) return 0;
    // The factor is 1 for a lower number of 4, so 3/4 at 120 ticks every 0.5 s; its 12 columns
    // make a 6 s sweep.
    return (60.0f / speed) * (static_cast<float>(sign.fenmu) * 0.25f);
}

float sweepPeriod(const TimeSignData& sign, float speed) {
    if (sign.fenmu <= 0) return 0;
    const int ticks =
        static_cast<int>((1.0f / static_cast<float>(sign.fenmu)) * kSixteenths * static_cast<float>(sign.fenzi));
    return tickPeriod(sign, speed) * static_cast<float>(ticks);
}

bool plainColumn(int column, int perBeat) {
    if (perBeat <= 0) return true;
    // With 4 columns a beat, columns 0 to 3 are plain, 4 to 7 coloured, and 8 starts plain again.
    return column % (2 * perBeat) < perBeat;
}

std::string cellName(int palettePosition, const std::string& instrument) {
    return std::to_string(palettePosition) + "_" + instrument;
}

std::optional<CellName> splitCellName(const std::string& name) {
    const auto bar = name.find('_');
    if (bar == std::string::npos) return std::nullopt;
    return CellName{name.substr(0, bar), name.substr(bar + 1)};
}

int animalOfPosition(const std::string& position) {
    if (position == "1") return 1;
    if (position == "2") return 2;
    if (position == "3") return 3;
    return 0;
}

std::string clockText(int seconds) {
    if (seconds < 0) seconds = 0;
    char out[32];
    std::snprintf(out, sizeof out, "%02d:%02d", seconds / 60, seconds % 60);
    return out;
}

std::string speedText(float speed) {
    char out[32];
    // Under the default rounding mode halves go to the even number, so 72.5 shows "72".
    std::snprintf(out, sizeof out, "%02d", static_cast<int>(std::nearbyint(speed)));
    return out;
}

float sliderValue(float speed, float speedMin, float speedMax) {
    // An empty range would divide by zero. From 60 to 180, speed 90 gives 0.25, which speedAt
    // turns back into 90; neither function clamps.
    if (!(speedMax > speedMin)) return 0;
    return (speed - speedMin) / (speedMax - speedMin);
}

float speedAt(float value, float speedMin, float speedMax) { return (speedMax - speedMin) * value + speedMin; }

std::string resultRecord(float countdown) {
    // The shortest text that reads back as the same number.
    char number[32];
    // to_chars adds no terminating null, so the string is built from the returned end pointer.
    const auto [end, error] = std::to_chars(number, number + sizeof number, countdown);
    const std::string text = error == std::errc{} ? std::string(number, end) : "0";
    return "{\"countdown\":" + text + "}";
}

GameVerdict endVerdict(int placed) {
    if (placed > 0) return GameVerdict::unjudged("你的节奏编好了");
    return GameVerdict::of(false, 0, 0, std::nullopt, "这次格子里没有乐器，把乐器拖到格子上试试吧！");
}

} // namespace pellomar::creation
