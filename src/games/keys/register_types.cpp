#include "games/keys/register_types.h"

#include "game_kit/base/game_catalogue.h"
#include "games/keys/drag_anim.h"
#include "platform/script/type.h"

namespace pellomar::keys {

void registerTypes(Registry& registry) {
    registry.add<DragAnim, LittleGameBase>("DragAnim");
    GameCatalogue::add(75, "games/keys/panel_drag_anim.lua");
}

} // namespace pellomar::keys
