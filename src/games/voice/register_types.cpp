/*
 * Adds the voice game classes to the script registry under the names scripts use, and enters a
 * template for each game number in GameCatalogue.
 */
#include "games/voice/register_types.h"

#include "game_kit/base/game_catalogue.h"
#include "games/voice/listen_sing_game.h"
#include "games/voice/pitch_game_ctrl.h"
#include "games/voice/pitch_test.h"
#include "games/voice/rescue_bird_game.h"
#include "platform/script/type.h"

namespace pellomar::games::voice {

void registerTypes(Registry& registry) {
    registry.add<PitchGameCtrl, LittleGameBase>("PitchGameCtrl");
    registry.add<NewPitchGameCtrl, PitchGameCtrl>("NewPitchGameCtrl");
    registry.add<PitchTest, LittleGameBase>("PitchTest");
    registry.add<ListenSingGameLayer, LittleGameBase>("ListenSingGameLayer");
    // The second type argument names the direct base: this game extends ListenSingGameLayer, not
    // LittleGameBase, and its base is added first.
    registry.add<GWait_RescueBirdGameLayer, ListenSingGameLayer>("GWait_RescueBirdGameLayer");
    GameCatalogue::add(22, "games/voice/volume_lamps.lua");
    GameCatalogue::add(32, "games/voice/fireflies.lua");
    GameCatalogue::add(46, "games/voice/pitch_test.lua");
    GameCatalogue::add(113, "games/voice/listen_sing.lua");
    GameCatalogue::add(119, "games/voice/rescue_bird.lua");
}

} // namespace pellomar::games::voice
