/*
 * Makes the play-along games known at start-up: registerTypes names the script types with their
 * bases, ties two game types to their Lua templates, adds the kit and hooks the pause step, while
 * addScenes gives the engine a builder for the score scene. The pause step and the scene builder
 * share the key kScene, so both speak of the same scene.
 */
#include "games/piano/playalong/register_types.h"

#include "bridge/host/native_bridge_helper.h"
#include "game_kit/base/game_catalogue.h"
#include "games/piano/playalong/piano_game_end.h"
#include "games/piano/playalong/piano_game_scene.h"
#include "games/piano/playalong/play_along_game.h"
#include "platform/scene/engine.h"
#include "platform/script/template.h"
#include "platform/script/type.h"

namespace pellomar::games::piano::playalong {

void registerTypes(Registry& registry) {
    registry.add<PianoPlayAlongGame, LittleGameBase>("PianoPlayAlongGame");
    registry.add<PianoGameMusicPlay, PianoPlayAlongGame>("PianoGameMusicPlay");
    GameCatalogue::add(PianoGameMusicPlay::kGameType, "games/piano/playalong/piano_game_for_music_score.lua");
    registry.add<NewPianoGameMusicPlay, PianoPlayAlongGame>("NewPianoGameMusicPlay");
    GameCatalogue::add(NewPianoGameMusicPlay::kGameType, "games/piano/playalong/new_piano_game_for_music_score.lua");
    registry.add<PianoGameEndPanel>("PianoGameEndPanel");
    registry.add<PianoGameEnd, PianoGameEndPanel>("PianoGameEnd");
    registry.add<NewPianoGameEnd, PianoGameEndPanel>("NewPianoGameEnd");
    registry.add<PianoGameMusicPalyScene>("PianoGameMusicPalyScene");
    TemplateLibrary::global().addKit("games/piano/playalong/kit.lua");
    // Signed in on another device: a playing score pauses before the dialog shows; a waiting one stays waiting.
    PauseSteps::add(PianoGameMusicPalyScene::kScene, [](PauseContext&) {
        // The current scene is looked up when the step runs, not when it is added, and an empty
        // reference means there is nothing to pause.
        if (PianoGameMusicPalyScene* scene = PianoGameMusicPalyScene::current.get()) scene->pauseForSignIn();
    });
}

void addScenes(Engine& engine) {
    engine.scenes().addBuilder(PianoGameMusicPalyScene::kScene,
                               TemplateLibrary::global().sceneBuilder(PianoGameMusicPalyScene::kTemplate));
}

} // namespace pellomar::games::piano::playalong
