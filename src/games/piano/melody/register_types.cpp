/*
 * Makes the melody folder's classes known to the script registry and enters its two games in the
 * catalogue, each under its kGameType with the Lua script that goes with it. The player and the
 * piano listener are plain types, while the games are registered with LittleGameBase.
 */
#include "games/piano/melody/register_types.h"

#include "game_kit/base/game_catalogue.h"
#include "games/piano/melody/music_creation_game.h"
#include "games/piano/melody/snow_monster_game.h"
#include "platform/script/type.h"

namespace pellomar::games::piano::melody {

void registerTypes(Registry& registry) {
    registry.add<QVTPlayer>("QVTPlayer");
    registry.add<PianoModel>("PianoModel");
    registry.add<GWait_PianoGameSnowMonster, LittleGameBase>("GWait_PianoGameSnowMonster");
    GameCatalogue::add(GWait_PianoGameSnowMonster::kGameType, "games/piano/melody/snow_monster.lua");
    registry.add<PianoGameMusicCreation, LittleGameBase>("PianoGameMusicCreation");
    registry.add<PianoGameMusicCreationOver>("PianoGameMusicCreationOver");
    GameCatalogue::add(PianoGameMusicCreation::kGameType, "games/piano/creation/music_creation.lua");
}

} // namespace pellomar::games::piano::melody
