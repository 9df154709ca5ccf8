/*
 * Adds this group's types to the script registry under fixed names and ties the game numbers 63, 8
 * and 67 to their Lua files.
 */
#include "games/choice/register_types.h"

#include "game_kit/base/game_catalogue.h"
#include "games/choice/choice_game_ctrl.h"
#include "games/choice/choice_game_layer.h"
#include "games/choice/choice_game_main.h"
#include "games/choice/gramophone_game.h"
#include "platform/script/type.h"

namespace pellomar::choice {

// The types added with LittleGameBase as a second argument are the games, and each is followed by
// its catalogue entry; the others stand without a number.
void registerTypes(Registry& registry) {
    registry.add<ChoiceGameLayer>("ChoiceGameLayer");
    registry.add<ChoiceGameMain, LittleGameBase>("ChoiceGameMain");
    GameCatalogue::add(63, "games/choice/choice_game_main.lua");
    registry.add<ChoiceGameState>("ChoiceGameState");
    registry.add<ChoiceGameDrag>("ChoiceGameDrag");
    registry.add<ChoiceGameNextCustom>("ChoiceGameNextCustom");
    registry.add<choiceGameAud>("choiceGameAud");
    registry.add<ChoiceGameAudioPlay>("ChoiceGameAudioPlay");
    registry.add<ChoiceGameCtrl, LittleGameBase>("ChoiceGameCtrl");
    GameCatalogue::add(8, "games/choice/choice_game_old.lua");
    registry.add<GramophoneGameLayer>("GramophoneGameLayer");
    registry.add<GramophoneGame, LittleGameBase>("GramophoneGame");
    GameCatalogue::add(67, "games/choice/gramophone_game.lua");
}

} // namespace pellomar::choice
