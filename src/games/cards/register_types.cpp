/*
 * Registers the script types of the card games and enters game numbers 3 and 38 in the catalogue
 * with their template paths, so both are set up by one call to registerTypes.
 */
#include "games/cards/register_types.h"

#include "game_kit/base/game_catalogue.h"
#include "games/cards/card_game_controller.h"
#include "games/cards/find_difference.h"
#include "platform/script/type.h"

namespace pellomar::cards {

void registerTypes(Registry& registry) {
    registry.add<CardTurnOver>("CardTurnOver");
    registry.add<CardGameAudioPlay>("CardGameAudioPlay");
    registry.add<CardGameController, LittleGameBase>("CardGameController");
    registry.add<FindDifference, LittleGameBase>("FindDifference");
    GameCatalogue::add(3, "games/cards/card_game.lua");
    GameCatalogue::add(38, "games/cards/find_difference.lua");
}

} // namespace pellomar::cards
