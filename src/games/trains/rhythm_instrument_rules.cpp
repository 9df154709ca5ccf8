/*
 * These functions work from their arguments and the constants below and keep no state, so they can
 * be called in any order. Reading a material passes its instrument through instrumentTemplateName,
 * and the two pool functions compare against that capitalised spelling. A run's counts become one
 * rounded percentage, and the verdict and the record both take that rounded figure.
 */
#include "games/trains/rhythm_instrument_rules.h"

#include "platform/data/format.h"

#include <cctype>
#include <cmath>

namespace pellomar::trains {

namespace {
constexpr int kRestPicturePitch = 100;
constexpr int kWinningRate = 59;
constexpr const char* kDefaultInstrument = "Bunch_bell";

constexpr std::array<std::array<glm::vec2, 3>, 3> kStarRows{{
    {glm::vec2{-51, -10}, glm::vec2{15, 35}, glm::vec2{30, -36}},
    {glm::vec2{-35, 17}, glm::vec2{-5, 22}, glm::vec2{3, -47}},
    {glm::vec2{32, -2}, glm::vec2{-19, 40}, glm::vec2{-27, -37}},
}};
} // namespace

std::optional<RhythmInstrumentMaterial> readRhythmInstrumentMaterial(const JsonNode& data, bool hostPlaysGuide) {
    const JsonNode& levels = data["game_data"];
    // The sizes are checked before index 0 is read at either level, so an empty list ends in no
    // material.
    if (levels.size() == 0 || levels[0]["material_data"].size() == 0) return std::nullopt;
    const JsonNode& m = levels[0]["material_data"][0];
    RhythmInstrumentMaterial out;
    out.config = {m["bgMusic"].asString(), m["qvt"].asString(), m["showLyric"].asString(), m["showNote"].asString(),
                  instrumentTemplateName(m["instrument"].asString())};
    if (!hostPlaysGuide) out.guideAudio = m["guide_audio"].asString();
    for (const JsonNode& entry : m["pitchImgArr"].items()) {
        const int pitch = entry["pitch"].asInt();
        const std::string url = entry["imgUrl"].asString();
        // A pitch listed twice keeps the later picture, since the assignment overwrites the
        // earlier one.
        out.pitchImgDict[pitch] = url;
        if (pitch != kRestPicturePitch) continue;
        // The rests' picture: the entry's own "instrument_url", else its picture.
        const std::string rest = entry["instrument_url"].asString();
        out.instrumentUrl = rest.empty() ? url : rest;
    }
    return out;
}

std::string instrumentTemplateName(const std::string& name) {
    if (name.empty()) return kDefaultInstrument;
    std::string out = name;
    // The inner cast keeps toupper defined for bytes above 127; "fish_instrument" becomes
    // "Fish_instrument".
    out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    return out;
}

std::string instrumentPoolFor(const std::string& instrument, int firstPitch) {
    // Each name returned here must also be listed by instrumentPoolsOf for the same instrument, or
    // the note would ask for a pool that was not announced.
    if (instrument == "Sand_egg_gold") {
        if (firstPitch == 69) return "Sand_egg_redIns";
        if (firstPitch == 72) return "Sand_egg_shakerIns";
    }
    if (instrument == "Fish_instrument" && firstPitch == 65) return "Fish_instrument_red";
    return "Instrument";
}

std::vector<InstrumentPool> instrumentPoolsOf(const std::string& instrument) {
    std::vector<InstrumentPool> pools{{"Instrument", 10}};
    if (instrument == "Sand_egg_gold") {
        pools.push_back({"Sand_egg_redIns", 5});
        pools.push_back({"Sand_egg_shakerIns", 5});
    }
    if (instrument == "Fish_instrument") pools.push_back({"Fish_instrument_red", 5});
    return pools;
}

std::optional<float> tapWindowSeconds(float beatNodeX, float moveSpeed) {
    // Written as a negated comparison so that NaN is turned away too. A distance of 100 at speed
    // 50 gives 4 seconds.
    if (!(moveSpeed > 0) || !std::isfinite(moveSpeed)) return std::nullopt;
    return beatNodeX / moveSpeed * 2;
}

std::array<glm::vec2, 3> touchStarOffsets(int row) {
    // A row outside the table is clamped: -1 reads row 0 and 7 reads row 2.
    return kStarRows[static_cast<std::size_t>(row < 0 ? 0 : row > 2 ? 2 : row)];
}

int instrumentCorrectRate(int rightCount, int allBeatCount) {
    if (allBeatCount <= 0) return 0;
    const float rate = static_cast<float>(rightCount) / static_cast<float>(allBeatCount) * 100.0f;
    // 1 of 8 is 12.5 and gives 12, while 3 of 8 is 37.5 and gives 38.
    return static_cast<int>(roundHalfEven(rate));
}

// The rate arrives already rounded, so 149 of 250, or 59.6, counts as 60 and wins.
bool instrumentRateWins(int correctRate) { return correctRate > kWinningRate; }

std::string rhythmInstrumentResultJson(int replayCount, int correctRate) {
    JsonNode out = JsonNode::object();
    out.set("replayTimes", JsonNode(replayCount));
    out.set("playTimes", JsonNode(replayCount + 1));
    out.set("correctRate", JsonNode(correctRate));
    return out.dump();
}

} // namespace pellomar::trains
