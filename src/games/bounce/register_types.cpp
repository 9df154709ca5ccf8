/*
 * Makes the bounce games known to the program: adds their template kit, registers both game
 * classes by name and ties catalogue number 48 to the bounce-off-master template.
 */
#include "games/bounce/register_types.h"

#include "game_kit/base/game_catalogue.h"
#include "games/bounce/bounce_game.h"
#include "games/bounce/bounce_off_master.h"
#include "platform/script/template.h"
#include "platform/script/type.h"

namespace pellomar::bounce {

void registerTypes(Registry& registry) {
    TemplateLibrary::global().addKit("games/bounce/kit.lua");
    registry.add<BounceOffMasterMain, LittleGameBase>("BounceOffMasterMain");
    registry.add<BounceGame>("BounceGame");
    GameCatalogue::add(48, "games/bounce/bounce_off_master.lua");
}

} // namespace pellomar::bounce
