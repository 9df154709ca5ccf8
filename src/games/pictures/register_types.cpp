#include "games/pictures/register_types.h"

#include "game_kit/base/game_catalogue.h"
#include "games/pictures/single_picture_play_game_layer.h"
#include "platform/script/type.h"

namespace pellomar::games::pictures {

void registerTypes(Registry& registry) {
    using pellomar::pictures::SinglePicturePlayGameLayer;
    registry.add<SinglePicturePlayGameLayer, LittleGameBase>("SinglePicturePlayGameLayer");
    GameCatalogue::add(SinglePicturePlayGameLayer::kGameType, "games/pictures/single_picture.lua");
    GameCatalogue::add(SinglePicturePlayGameLayer::kUrlGameType, "games/pictures/single_picture.lua");
}

} // namespace pellomar::games::pictures
