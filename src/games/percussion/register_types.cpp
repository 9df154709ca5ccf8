/*
 * Makes the percussion games known to the engine: registerTypes adds the kit template, then each
 * script type under its name, then three game scripts in the catalogue by game number. It changes
 * the global template library and the catalogue as well as the registry it is given.
 */
#include "games/percussion/register_types.h"

#include "game_kit/base/game_catalogue.h"
#include "games/percussion/cached_music_player.h"
#include "games/percussion/falling_note_game.h"
#include "games/percussion/falling_note_lane.h"
#include "platform/script/template.h"
#include "platform/script/type.h"

namespace pellomar::percussion {

void registerTypes(Registry& registry) {
    TemplateLibrary::global().addKit("games/percussion/kit.lua");
    // Within this list bases come before the types that name them: FallingNoteLane before its
    // three lanes, FallingNoteGame before its three games.
    registry.add<FallingNoteLane>("FallingNoteLane");
    registry.add<HandCatchMonsterButtonOnTrigger, FallingNoteLane>("HandCatchMonsterButtonOnTrigger");
    registry.add<BodyPercussionButtonOnTrigger, FallingNoteLane>("BodyPercussionButtonOnTrigger");
    registry.add<BeatNoteController, FallingNoteLane>("BeatNoteController");
    registry.add<BodyPercussionSpriteAnimation, SpriteFrameAnimation>("BodyPercussionSpriteAnimation");
    registry.add<FallingNoteGame, LittleGameBase>("FallingNoteGame");
    registry.add<HandCatchMonsterPlayBGM>("HandCatchMonsterPlayBGM");
    registry.add<BodyPercussionPlayBGM>("BodyPercussionPlayBGM");
    registry.add<HandCatchMonsterController, FallingNoteGame>("HandCatchMonsterController");
    registry.add<BodyPercussionController, FallingNoteGame>("BodyPercussionController");
    registry.add<GRhythm_RhythmDrumGame, FallingNoteGame>("GRhythm_RhythmDrumGame");
    // The numbers match gameType in fieldLook's table, which the posted records carry as
    // game_type; change both together.
    GameCatalogue::add(81, "games/percussion/hand_catch_monster.lua");
    GameCatalogue::add(21, "games/percussion/body_percussion.lua");
    GameCatalogue::add(18, "games/percussion/rhythm_drum.lua");
}

} // namespace pellomar::percussion
