/*
 * Works out the assembly game's symbols, colours, times, places and record from its arguments
 * alone. Chance comes in only through the draw argument, so the same draws give the same places. A
 * scatter takes its lanes from scatterLanes and passes them one by one to scatterPlace; a failed
 * drop uses fallBack, which asks reachBelow how high the turned piece must lie.
 */
#include "games/puzzles/puzzle_musical_rules.h"

#include "game_kit/helpers/clock_text.h"
#include "platform/data/json.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace pellomar::assembly {

namespace {
constexpr float kDesignWidth = 1334;
/// The scattered pieces' band: x from 10 % to 90 % of the width, y low on the screen.
constexpr float kLeftShare = 0.1f, kRightShare = 0.9f;
// Heights in the tray; a piece that falls back may land a little higher than a scattered one.
constexpr float kTrayLow = 80, kTrayHigh = 180, kFallLow = 80, kFallHigh = 200;
constexpr float kScatterTurnLow = 80, kScatterTurnHigh = 100, kFallTurnLow = 50, kFallTurnHigh = 180;
/// How far from its lane's middle a piece may land, as a share of the lane's width, and how much of the band's
/// height a low or a high lane keeps to.
constexpr float kLaneJitter = 0.25f, kLaneBand = 0.3f;
/// The weights of the brightness test; green's is 0.578.
constexpr float kRed = 0.299f, kGreen = 0.578f, kBlue = 0.114f, kLight = 192;

/// The degree of the natural note at or below `pitch`, counted from `tonic` as "1": "i" an octave up and above,
/// "0" below the tonic.
std::string degreeFrom(int tonic, int pitch) {
    // With tonic 60, pitch 59 gives "0" and 72 gives "i". These two returns also keep the table's
    // index within 0 to 11.
    if (pitch < tonic) return "0";
    if (pitch >= tonic + 12) return "i";
    // A sharp repeats the natural note below it: 60 and 61 are both "1", 65 and 66 both "4".
    static const char* const degrees[] = {"1", "1", "2", "2", "3", "4", "4", "5", "5", "6", "6", "7"};
    return degrees[pitch - tonic];
}

float sign(const std::function<float(float, float)>& draw) { return draw(0, 1) < 0.5f ? -1.f : 1.f; }
} // namespace

std::optional<InstrumentPresentID> instrumentNamed(const std::string& instrucment) {
    // Must come first, as the first letter is written to below.
    if (instrucment.empty()) return std::nullopt;
    std::string name = instrucment;
    // The cast is needed because toupper is undefined for negative char values, which bytes of
    // non-ASCII text can be.
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    name += "_ID";
    for (InstrumentPresentID id :
         {InstrumentPresentID::Piano_ID, InstrumentPresentID::Xylophone_ID, InstrumentPresentID::Guitar_ID})
        if (nameOf(id) + "_ID" == name) return id;
    return std::nullopt;
}

std::string nameOf(InstrumentPresentID id) {
    switch (id) {
    case InstrumentPresentID::Piano_ID: return "Piano";
    case InstrumentPresentID::Xylophone_ID: return "Xylophone";
    case InstrumentPresentID::Guitar_ID: return "Guitar";
    }
    return {};
}

std::optional<std::string> GetMusicalSymbol(InstrumentPresentID id, int pitch) {
    switch (id) {
    case InstrumentPresentID::Guitar_ID: {
        static const char* const symbols[] = {"1", "#1", "2", "#2", "3", "4", "#4", "5", "#5", "6", "#6", "7", "i", "#i"};
        // Guards the fourteen entries: 60 is "1", 61 is "#1" and 73, the last, is "#i".
        if (pitch < 60 || pitch > 73) return std::nullopt;
        return symbols[pitch - 60];
    }
    // Counted an octave above the piano: 72 is "1" here but "i" there.
    case InstrumentPresentID::Xylophone_ID: return degreeFrom(72, pitch);
    // A child reads the piano's song in numbers too, from middle C as "1", not as key numbers.
    case InstrumentPresentID::Piano_ID: return degreeFrom(60, pitch);
    }
    return std::nullopt;
}

Color GetMusicalPitchItemColor(InstrumentPresentID id, const std::string& htmlColor) {
    if (id == InstrumentPresentID::Guitar_ID) return Color{0, 1, 1, 1};
    Color out;
    // Only text of seven characters reaches the parser; an empty colour, as colourOfPicture may
    // return, ends as white.
    if (htmlColor.size() == 7 && Color::parse(htmlColor, out)) return out;
    return Color{1, 1, 1, 1};
}

// Channels run from 0 to 1. White comes to about 253 and is light; cyan comes to about 176 and is
// not.
bool IsLightColor(Color c) { return (kRed * c.r + kGreen * c.g + kBlue * c.b) * 255 >= kLight; }

// Rounds down: 90 seconds at t = 0.5 leave 45, and the last second already shows 0. A t past 1
// gives 0 as well.
int remainingTime(float t, int countDown) {
    // Converting a NaN or an infinity to int is undefined.
    if (!std::isfinite(t)) return 0;
    const float left = (1 - t) * static_cast<float>(countDown);
    return left <= 0 ? 0 : static_cast<int>(left);
}

std::string countDownText(int remaining) {
    if (remaining < 0) remaining = 0;
    return twoDigits(remaining / 60) + ":" + twoDigits(remaining % 60);
}

Scatter scatterPlace(const std::function<float(float, float)>& draw) {
    Scatter s;
    s.x = draw(kLeftShare * kDesignWidth, kRightShare * kDesignWidth);
    s.y = draw(kTrayLow, kTrayHigh);
    s.angle = sign(draw) * draw(kScatterTurnLow, kScatterTurnHigh);
    return s;
}

Scatter scatterPlace(const std::function<float(float, float)>& draw, int lane, int count) {
    // A single piece or a lane outside the count uses the whole band; this also keeps the division
    // below from a count of zero.
    if (count <= 1 || lane < 0 || lane >= count) return scatterPlace(draw);
    // With eight pieces a lane is 133.4 wide. Lane 0 has its middle at 200.1, so x falls between
    // 166.75 and 233.45, and y between 80 and 110; lane 1 lies between 150 and 180.
    const float left = kLeftShare * kDesignWidth, width = (kRightShare - kLeftShare) * kDesignWidth / count;
    const float middle = left + (static_cast<float>(lane) + 0.5f) * width;
    const float band = (kTrayHigh - kTrayLow) * kLaneBand;
    Scatter s;
    s.x = draw(middle - kLaneJitter * width, middle + kLaneJitter * width);
    s.y = lane % 2 == 0 ? draw(kTrayLow, kTrayLow + band) : draw(kTrayHigh - band, kTrayHigh);
    s.angle = sign(draw) * draw(kScatterTurnLow, kScatterTurnHigh);
    return s;
}

std::vector<int> scatterLanes(int count, const std::function<float(float, float)>& draw) {
    std::vector<int> lanes;
    for (int i = 0; i < count; ++i) lanes.push_back(i);
    // A Fisher-Yates shuffle from the end. The clamp is needed because draw may return its upper
    // bound, i + 1, which is no valid index.
    for (int i = count - 1; i > 0; --i) {
        const int j = std::clamp(static_cast<int>(draw(0, static_cast<float>(i + 1))), 0, i);
        std::swap(lanes[i], lanes[j]);
    }
    return lanes;
}

Scatter fallBack(float x, float screenWidth, const std::function<float(float, float)>& draw, float width,
                 float height) {
    Scatter s;
    // Let go at x = 50 on a screen 1000 wide, lo is 100 and hi is 51; the empty range is then
    // replaced by the nearest edge, 100.
    const float lo = std::max(x - 1, kLeftShare * screenWidth), hi = std::min(x + 1, kRightShare * screenWidth);
    s.x = lo <= hi ? draw(lo, hi) : std::clamp(x, kLeftShare * screenWidth, kRightShare * screenWidth);
    s.y = draw(kFallLow, kFallHigh);
    s.angle = sign(draw) * draw(kFallTurnLow, kFallTurnHigh);
    // Has to follow the draw of the angle, on which the reach depends. It can lift the piece above
    // kFallHigh.
    s.y = std::max(s.y, reachBelow(width, height, s.angle));
    return s;
}

float reachBelow(float width, float height, float angle) {
    const float turned = angle * std::numbers::pi_v<float> / 180;
    // Half the height of the turned rectangle's bounding box: 100 by 40 reaches 20 down when
    // upright and 50 when turned by 90 degrees.
    return (std::abs(std::sin(turned)) * width + std::abs(std::cos(turned)) * height) / 2;
}

std::string generalNumber(float value) {
    // printf would write "nan" or "inf", which is no number to a reader of the record.
    if (!std::isfinite(value)) return "0";
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
    return text;
}

std::string resultJson(const std::string& title, int trackNum, float totalTime, int timeConsumed) {
    JsonNode out = JsonNode::object();
    out.set("title", title);
    out.set("trackNum", std::to_string(trackNum));
    out.set("totalTime", generalNumber(totalTime));
    out.set("time_consumed", std::to_string(timeConsumed));
    return out.dump();
}

SongCells songCells(const std::vector<SongNote>& notes, const std::function<bool(int pitch)>& hasPiece) {
    SongCells out;
    // Each note goes to exactly one list, and both lists keep the song's order.
    for (const SongNote& note : notes) (hasPiece(note.pitch) ? out.cells : out.skipped).push_back(note);
    return out;
}

} // namespace pellomar::assembly
