/*
 * Registers the fruit games' layer classes and links game type numbers to the prefabs that show
 * them.
 */
#include "games/fruit/register_types.h"

#include "game_kit/base/game_catalogue.h"
#include "games/fruit/fruit_looks.h"
#include "games/fruit/rhythm_fruit_game.h"
#include "games/fruit/sing_fruit_game.h"
#include "platform/script/type.h"

namespace pellomar::games::fruit {

void registerTypes(Registry& registry) {
    registry.add<GRhythm_RhythmFruitGame, LittleGameBase>("GRhythm_RhythmFruitGame");
    // The looks share one prefab, and `InitData` later picks the look by game type.
    for (const FruitLook& look : kFruitLooks)
        GameCatalogue::add(look.gameType, "grhythm_rhythmfruitgame/prefabs/rhythmfruitgame/grhythm_rhythmfruitgameprefab.lua");
    registry.add<SingFruitGameLayer, LittleGameBase>("SingFruitGameLayer");
    GameCatalogue::add(93, "grhythm_singfruitgame/prefabs/singfruitgameprefabs/singfruitgamelayer.lua");
}

} // namespace pellomar::games::fruit
