/*
 * Makes the walk-home game known to the program: its template kit, its two scriptable types and a
 * catalogue panel for each of game types 55 and 66.
 */
#include "games/walkhome/register_types.h"

#include "game_kit/base/game_catalogue.h"
#include "games/walkhome/lolo_go_home.h"
#include "platform/script/template.h"
#include "platform/script/type.h"

namespace pellomar::walkhome {

void registerTypes(Registry& registry) {
    TemplateLibrary::global().addKit("games/walkhome/kit.lua");
    registry.add<LoloGoHome, LittleGameBase>("LoloGoHome");
    // Names LoloGoHome as its base, which is therefore registered first.
    registry.add<LoloGoHome_New, LoloGoHome>("LoloGoHome_New");
    GameCatalogue::add(55, "games/walkhome/panel_lolo_go_home.lua");
    GameCatalogue::add(66, "games/walkhome/panel_lolo_go_home_new.lua");
}

} // namespace pellomar::walkhome
