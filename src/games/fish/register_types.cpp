/*
 * Makes the fish games known to the program at start-up: their types go into the registry it is
 * given, while the kit script and template paths go into tables shared by the whole program.
 */
#include "games/fish/register_types.h"

#include "game_kit/base/game_catalogue.h"
#include "game_kit/base/little_game_assets.h"
#include "games/fish/eat_fish_game.h"
#include "games/fish/fishing_game.h"
#include "platform/script/template.h"
#include "platform/script/type.h"

namespace pellomar::games::fish {

void registerTypes(Registry& registry) {
    TemplateLibrary::global().addKit("gwait_eatfishgame/kit.lua");
    registry.add<GWait_EatFishGame, LittleGameBase>("GWait_EatFishGame");
    registry.add<EatFishGameMain>("EatFishGameMain");
    // Ties a game type number to the template file that shows it.
    GameCatalogue::add(49, LittleGameAssets::templateFile(kEatFishGameLook.templatePath));
    registry.add<GWait_FishingGame, LittleGameBase>("GWait_FishingGame");
    GameCatalogue::add(GWait_FishingGame::kGameType, LittleGameAssets::templateFile(GWait_FishingGame::kTemplatePath));
}

} // namespace pellomar::games::fish
