// The keyboard games' rules, as plain functions over plain data: the animals of the three registers and the sounds
// of the register game, and its result record.
#pragma once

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

} // namespace pellomar
