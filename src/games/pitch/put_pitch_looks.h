// What differs between the put-pitch games: the singers on pillars (type 6), the same with nested sound lists
// (107), and the birds sent home to their nests in the new look (31). One implementation (put_pitch_game.h) reads
// its row of this table; the class names hosts and templates know stay, as thin subclasses.
#pragma once

#include "game_kit/base/game_result.h"

#include <optional>

namespace pellomar {

struct PutPitchLook {
    int gameType;
    /// A round's "material_data" is a list of lists; the first inner list is read.
    bool nestedSounds;
    /// The game reads the framework's raw material text again instead of the node it is handed.
    bool reparsesText;
    /// The figure template a new round instantiates.
    const char* figureTemplate;
    /// The success effect and the guide-video button are there.
    bool hasEffect;
    /// Seconds all figures must stand on pillars, no song playing, before the arrow shows.
    float arrowDelay;
    /// A round of two stands on the first two pillars, not the middle ones.
    bool twoAtLeft;
    /// A pass threshold of its own, instead of the data's "passRate".
    std::optional<float> fixedPassRate;
    /// A wrong figure shows its wrong face (the new look's birds have none).
    bool wrongFace;
    /// The host hears the capture callbacks on play and pause.
    bool captureCallbacks;
    /// In a challenge: no retries, no sounds, and a failed round ends the game with status 1.
    bool challengeRules;
    /// After the demonstration the arrow comes back (not the again button) to judge the shown layout.
    bool arrowAfterDemonstration;
    ResultChannel channel;
};

inline constexpr PutPitchLook kPutPitchLooks[] = {
    {6, false, false, "games/pitch/put_pitch_face.lua", true, 1.1f, false, std::nullopt, true, true, false, false,
     ResultChannel::Numbers},
    {107, true, false, "games/pitch/put_pitch_face2.lua", true, 1.1f, false, std::nullopt, true, true, false, false,
     ResultChannel::Numbers},
    {31, false, true, "games/pitch/put_pitch_newface.lua", false, 0, true, 0.6f, false, false, true, true,
     ResultChannel::Record},
};

/// The row of a game type (the first row for a type the table does not hold).
inline const PutPitchLook& putPitchLook(int gameType) {
    for (const PutPitchLook& look : kPutPitchLooks)
        if (look.gameType == gameType) return look;
    return kPutPitchLooks[0];
}

} // namespace pellomar
