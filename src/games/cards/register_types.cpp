#include "games/cards/register_types.h"

#include "game_kit/base/game_catalogue.h"
#include "games/cards/card_game_controller.h"
#include "platform/script/type.h"

namespace pellomar::cards {

void registerTypes(Registry& registry) {
    registry.add<CardTurnOver>("CardTurnOver");
    registry.add<CardGameAudioPlay>("CardGameAudioPlay");
    registry.add<CardGameController, LittleGameBase>("CardGameController");
    GameCatalogue::add(3, "games/cards/card_game.lua");
}

} // namespace pellomar::cards
