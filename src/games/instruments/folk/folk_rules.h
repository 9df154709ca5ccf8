// The rules of the folk-instrument game as plain functions: which instrument and music a material names, what the
// clock shows, how the music's place moves while the child plays, where a dragged bow may go and what the end card
// says.
#pragma once

#include "game_kit/base/game_result.h"
#include "platform/data/json.h"

#include <glm/vec3.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace pellomar::instruments {

/// The instruments of the game, by the names the data use.
enum class AnalogInstrumentType { erhu = 0, guzheng = 1, dizi = 2, pipa = 3, suona = 4, yangqin = 5 };

/// An instrument by its name, spelled as the data spell it ("erhu"), or by its number as text ("1").
std::optional<AnalogInstrumentType> parseInstrument(std::string_view text);
const char* instrumentName(AnalogInstrumentType type);
/// The name the child hears on the end card ("二胡").
const char* instrumentWord(AnalogInstrumentType type);

/// The game data as the game uses it.
struct GameJson {
    std::string QvtUrl;
    bool IsMp3 = false;
    float CountDown = 0;
    AnalogInstrumentType InstrumentType = AnalogInstrumentType::erhu;
    /// The data held a material; without one there is nothing to play.
    bool hasMaterial = false;
};

/// Reads "game_data"[0]: its "countdown" and its first material's "qvt" and "instrument". An instrument that is not
/// one of the six is the erhu, with the reason in `error`.
GameJson readFolkGame(const JsonNode& data, std::string* error = nullptr);
/// An address whose name ends in ".mp3", in any case.
bool isMp3(std::string_view url);

/// Whole seconds left when `progress` (0..1) of the count-down has passed.
int secondsLeft(float progress, float countDown);
/// Minutes and seconds, "01:30".
std::string clockText(int seconds);

/// Moves the music's place on by a played moment; at the music's end it starts over from 0. Returns whether it did.
bool advancePlayhead(float& played, float moment, float total);

/// A bow's place: the finger's point, kept inside the box of `min` to `max` when `clamp` says so.
glm::vec3 followFinger(glm::vec3 finger, glm::vec3 min, glm::vec3 max, bool clamp);

/// What the end card says: how long the child played the instrument.
std::string folkWords(AnalogInstrumentType type, float playedSeconds);
/// The end card's verdict: the child plays along as it likes and nothing is scored, so a run in which the instrument
/// sounded is finished, with its words and no stars; one in which it never sounded is told so, as a loss.
GameVerdict folkVerdict(AnalogInstrumentType type, float playedSeconds);

} // namespace pellomar::instruments
