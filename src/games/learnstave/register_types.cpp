/*
 * Makes both learn-stave game classes known to the script registry under their names and enters
 * their scripts in the catalogue by type number: 12 for LearnStaveGameCtrl's game, 29 and 106 for
 * one shared script.
 */
#include "games/learnstave/register_types.h"

#include "game_kit/base/game_catalogue.h"
#include "games/learnstave/learn_stave_game_ctrl.h"
#include "games/learnstave/new_learn_stave_game_ctrl.h"
#include "platform/script/type.h"

namespace pellomar::learnstave {

void registerTypes(Registry& registry) {
    registry.add<NewLearnStaveGameCtrl, LittleGameBase>("NewLearnStaveGameCtrl");
    registry.add<LearnStaveGameCtrl, LittleGameBase>("LearnStaveGameCtrl");
    GameCatalogue::add(12, "games/learnstave/learn_stave_game.lua");
    // The new look plays the same game.
    GameCatalogue::add(29, "games/learnstave/new_learn_stave_game.lua");
    GameCatalogue::add(106, "games/learnstave/new_learn_stave_game.lua");
}

} // namespace pellomar::learnstave
