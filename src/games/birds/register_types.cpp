/*
 * Enters the bird games' layers and touch components in the script registry and gives each game
 * number its Lua script. A second template argument names the base class; where that base is
 * itself registered here, it comes before the type built on it, and new entries should keep that
 * order.
 */
#include "games/birds/register_types.h"

#include "game_kit/base/game_catalogue.h"
#include "games/birds/bird_game_layer.h"
#include "games/birds/bird_touch.h"
#include "games/birds/new_rhythm_bird_game.h"
#include "games/birds/pecker_game.h"
#include "games/birds/rhythm_bird_game.h"
#include "platform/script/template.h"
#include "platform/script/type.h"

namespace pellomar::games::birds {

void registerTypes(Registry& registry) {
    // The kit's templates go into one global library, not into the registry passed in.
    TemplateLibrary::global().addKit("games/birds/kit.lua");
    registry.add<BirdGameLayer, LittleGameBase>("BirdGameLayer");
    registry.add<BirdGameLayer_new, BirdGameLayer>("BirdGameLayer_new");
    registry.add<BGTouch>("BGTouch");
    registry.add<BGTouch_new, BGTouch>("BGTouch_new");
    registry.add<TouchBird>("TouchBird");
    registry.add<PutBirdGameTouch>("PutBirdGameTouch");
    registry.add<NewRhythmBirdGameLayer, LittleGameBase>("NewRhythmBirdGameLayer");
    registry.add<PeckerGameAnimEvent>("PeckerGameAnimEvent");
    registry.add<PeckerGameMain, LittleGameBase>("PeckerGameMain");
    registry.add<RhythmBirdGameLayer, LittleGameBase>("RhythmBirdGameLayer");
    registry.add<PlayDrumGameLayer, RhythmBirdGameLayer>("PlayDrumGameLayer");
    registry.add<PlayDrumTouch>("PlayDrumTouch");
    GameCatalogue::add(1, "games/birds/shoot_birds.lua");
    // Numbers 73 and 99 open the same script, so a change to shoot_birds_new.lua reaches both.
    GameCatalogue::add(73, "games/birds/shoot_birds_new.lua");
    GameCatalogue::add(99, "games/birds/shoot_birds_new.lua");
    GameCatalogue::add(2, "games/birds/two_birds.lua");
    GameCatalogue::add(9, "games/birds/five_birds.lua");
    GameCatalogue::add(10, "games/birds/put_birds.lua");
    GameCatalogue::add(92, "games/birds/new_rhythm_bird.lua");
    GameCatalogue::add(27, "games/birds/pecker.lua");
    GameCatalogue::add(11, "games/birds/rhythm_bird.lua");
    GameCatalogue::add(15, "games/birds/play_drum.lua");
}

} // namespace pellomar::games::birds
