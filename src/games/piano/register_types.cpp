#include "games/piano/register_types.h"

#include "game_kit/base/game_catalogue.h"
#include "games/piano/left_right_hand.h"
#include "platform/script/type.h"

namespace pellomar::games::piano {

void registerTypes(Registry& registry) {
    registry.add<DiffLeftRightHand, LittleGameBase>("DiffLeftRightHand");
    GameCatalogue::add(DiffLeftRightHand::kGameType, "games/piano/left_right_hand.lua");
}

} // namespace pellomar::games::piano
