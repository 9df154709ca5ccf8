// The keyboard games' rules, as plain functions over plain data: the animals of the three registers and the sounds
// of the register game, and its result record.
#pragma once

#include "game_kit/rules/tried_run.h"

#include <array>
#include <string>
#include <vector>

namespace pellomar {

class JsonNode;

/// One animal of the register game: its node, its area on the piano, the word its area's name holds, the register
/// (`audio_level`) it stands for, and how far above its area it dances (canvas units).
struct RegisterAnimal {
    const char* node;
    const char* area;
    const char* keyword;
    int level;
    float liftPad, lift;
};

/// The sheep (alto), the hippo (bass) and the bird (high), in the order the game keeps their start places.
inline constexpr std::array<RegisterAnimal, 3> kRegisterAnimals{{
    {"sheep", "altoArea", "alto", 1, 112, 150},
    {"hippo", "bassArea", "bass", 0, 90, 135},
    {"bird", "highArea", "high", 2, 135, 172},
}};

/// One sound of the register game.
struct RegisterSound {
    std::string audio;
    int level = 0;
};

/// The sounds of `material_data`[0] (an array of groups, each with its first `audios` entry).
std::vector<RegisterSound> readRegisterSounds(const JsonNode& gameData);

/// The result record: status 0, the points, the whole seconds played, the share of right drops in per cent (0 when
/// nothing was dropped), type 75 and the drop counts, in this order.
struct RegisterResult {
    int score = 0;
    int totalTime = 0;
    int dragNum = 0;
    int wrongNum = 0;
};
int registerPercentage(int dragNum, int wrongNum);
std::string registerResultJson(const RegisterResult& result);

/// The words of a drag game's pieces put in place only by dropping again and again.
std::string droppedThroughWords(int wrong);

} // namespace pellomar

namespace pellomar {

/// One round of the drag-keyboard game: the strip's groups left to right (their sizes and whether each is shown or a
/// gap), the loose groups of the top row and the round's sound.
struct KeyboardRound {
    std::vector<int> bottomSizes;
    std::vector<bool> shown;
    std::vector<int> topSizes;
    std::string audio;
};

/// The rounds of `material_data`[0] (an array of rounds); none when it is not an array.
std::vector<KeyboardRound> readKeyboardRounds(const JsonNode& gameData);

/// How far a group advances the strip: a three-key group 95 units, any other size 72.
float keyGroupAdvance(int size);
/// The x of loose group `i` of `n` in a row centred on `width`, 200 units between centres.
float topKeyX(float width, int n, int i);
/// The x of each group of the strip: the first where the strip starts on `width`, each next one the advance of the one
/// before and half its own width on; `halfWidths` gives each group's half width.
std::vector<float> bottomKeyXs(float width, const std::vector<int>& sizes, const std::vector<float>& halfWidths);

/// A gap of the strip: where it is (anchored in the top keyboard) and the size of group it takes.
struct KeyGap {
    float x = 0, y = 0;
    int size = 0;
    bool filled = false;
};
/// How far from a gap's centre a dropped group may land, in each direction.
inline constexpr float kGapReach = 100;
/// The gap a group of `size` dropped at (x, y) lands in: the nearest one of its size within reach, filled or not;
/// -1 when none is. One drop lands in one gap only.
int nearestGap(const std::vector<KeyGap>& gaps, float x, float y, int size);

/// A round's progress: gaps filled of those it has, and whether the change to the next round is due. The change
/// happens once a round, however many sounds, presses and resumes ask for it.
struct KeyboardRoundState {
    int round = 0;
    int rounds = 0;
    int gaps = 0;
    int filled = 0;
    /// Whether the round is complete (every gap filled; a round without gaps is complete at once).
    bool complete() const { return filled >= gaps; }
    /// Moves to the next round when the current one is complete; says whether it moved.
    bool advance();
    /// Every round has been played.
    bool over() const { return round >= rounds; }
};

} // namespace pellomar
