/*
 * Makes the photo booth's classes known to the registry by name, the shared base before the two
 * games that name it as parent, then adds their template kit and ties each look's game type to its
 * own Lua template.
 */
#include "games/photobooth/register_types.h"

#include "game_kit/base/game_catalogue.h"
#include "games/photobooth/photo_booth_game.h"
#include "platform/script/template.h"
#include "platform/script/type.h"

namespace pellomar::photobooth {

void registerTypes(Registry& registry) {
    registry.add<TakePhotoGameBase, LittleGameBase>("TakePhotoGameBase");
    registry.add<TakePhotoGame, TakePhotoGameBase>("TakePhotoGame");
    registry.add<TakePhotoGame2, TakePhotoGameBase>("TakePhotoGame2");
    TemplateLibrary::global().addKit("games/photobooth/kit.lua");
    GameCatalogue::add(kBooth.gameType, "games/photobooth/take_photo_game.lua");
    GameCatalogue::add(kBooth2.gameType, "games/photobooth/take_photo_game2.lua");
}

} // namespace pellomar::photobooth
