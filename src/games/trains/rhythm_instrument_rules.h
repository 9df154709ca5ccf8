// The rules of the rhythm-instrument games as plain functions: reading a material, the instrument a note shows,
// the tap window, the touch effect's stars, and the run's rate, verdict and record.
#pragma once

#include "platform/data/json.h"

#include <glm/vec2.hpp>

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pellomar::trains {

/// A rhythm-instrument material: the score, its backing, what shows under the instruments and the pictures by pitch.
struct RhythmInstrumentGameJsonData {
    std::string bgmUrl;
    std::string qvtUrl;
    std::string showLyric;
    std::string showNote;
    std::string instrument;
};

struct RhythmInstrumentMaterial {
    RhythmInstrumentGameJsonData config;
    /// The guide voice: read only when the host plays none of its own.
    std::string guideAudio;
    /// Pictures by MIDI pitch; pitch 100 also names the picture on the rest monsters.
    std::map<int, std::string> pitchImgDict;
    std::string instrumentUrl;
};

/// The first material of the first level; none when "game_data" or its "material_data" is empty, so that the
/// game keeps what it had.
std::optional<RhythmInstrumentMaterial> readRhythmInstrumentMaterial(const JsonNode& data, bool hostPlaysGuide);

/// The instrument template a material names: its first letter upper-cased, "Bunch_bell" when it names none.
std::string instrumentTemplateName(const std::string& name);

/// The pool an instrument's note takes its picture from, by the instrument and the note's first pitch.
std::string instrumentPoolFor(const std::string& instrument, int firstPitch);

/// The pools an instrument's notes fly from, each with the number of pictures made ahead: the instrument's own
/// ("Instrument", ten), and the five of each other picture a two-coloured instrument shows.
struct InstrumentPool {
    std::string name;
    int size;
};
std::vector<InstrumentPool> instrumentPoolsOf(const std::string& instrument);

/// How long a beat that reached the judge line may still be tapped: the time the score needs to scroll by twice
/// `beatNodeX`; none when the score does not move.
std::optional<float> tapWindowSeconds(float beatNodeX, float moveSpeed);

/// The three stars of the touch effect, by one random row 0 to 2.
std::array<glm::vec2, 3> touchStarOffsets(int row);

/// The share of the beats that were tapped right, in whole percent (halves to even); 0 when there were none.
int instrumentCorrectRate(int rightCount, int allBeatCount);
/// At least 60 wins.
bool instrumentRateWins(int correctRate);
/// The kind's record: the replays, the plays (always one more) and the rate.
std::string rhythmInstrumentResultJson(int replayCount, int correctRate);

} // namespace pellomar::trains
