#include "games/ninegrid/register_types.h"

#include "game_kit/base/game_catalogue.h"
#include "games/ninegrid/nine_game_controller.h"
#include "games/ninegrid/nine_game_pieces.h"
#include "platform/script/template.h"
#include "platform/script/type.h"

namespace pellomar::ninegrid {

void registerTypes(Registry& registry) {
    registry.add<NineGameController, LittleGameBase>("NineGameController");
    registry.add<NineGameDragLamp>("NineGameDragLamp");
    registry.add<NineGameNextCustom>("NineGameNextCustom");
    registry.add<NineGameAudioPlay>("NineGameAudioPlay");
    TemplateLibrary::global().addKit("games/ninegrid/kit.lua");
    GameCatalogue::add(7, "games/ninegrid/nine_place_game.lua");
}

} // namespace pellomar::ninegrid
