/*
 * Adds the drag-animation and drag-keyboard types to the registry it is given and enters games 74
 * and 75 in the catalogue, each with its Lua script.
 */
#include "games/keys/register_types.h"

#include "game_kit/base/game_catalogue.h"
#include "games/keys/drag_anim.h"
#include "games/keys/drag_keyboard.h"
#include "platform/script/type.h"

namespace pellomar::keys {

void registerTypes(Registry& registry) {
    registry.add<DragAnim, LittleGameBase>("DragAnim");
    registry.add<DragKeyboard>("DragKeyboard");
    registry.add<DragKeyboardGameLayer, LittleGameBase>("DragKeyboardGameLayer");
    GameCatalogue::add(74, "games/keys/drag_keyboard_game_layer.lua");
    GameCatalogue::add(75, "games/keys/panel_drag_anim.lua");
}

} // namespace pellomar::keys
