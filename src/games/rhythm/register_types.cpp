#include "games/rhythm/register_types.h"

#include "game_kit/base/game_catalogue.h"
#include "games/rhythm/quaver_jump.h"
#include "games/rhythm/rainbow_sugar.h"
#include "platform/script/type.h"

namespace pellomar::games::rhythm {

void registerTypes(Registry& registry) {
    registry.add<QuaverJumpMain, LittleGameBase>("QuaverJumpMain");
    GameCatalogue::add(45, "games/rhythm/quaver_jump.lua");
    registry.add<EatRainbowSugarMain, LittleGameBase>("EatRainbowSugarMain");
    GameCatalogue::add(59, "games/rhythm/rainbow_sugar.lua");
}

} // namespace pellomar::games::rhythm
