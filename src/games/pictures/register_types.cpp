/*
 * Makes the picture games known to the rest of the program under the names and type constants they
 * are looked up by. registerTypes enters the component types, the scripts of the game types, the
 * view of a lesson branch, the template kit and a pause step; addScenes gives the engine the
 * builder of the stand-alone scene. The scene's kScene constant ties its pause step to its
 * builder, so both have to use the same one.
 */
#include "games/pictures/register_types.h"

#include "bridge/host/native_bridge_helper.h"
#include "game_kit/base/game_catalogue.h"
#include "games/pictures/move_picture_play_game_layer.h"
#include "games/pictures/move_picture_play_game_practice.h"
#include "games/pictures/move_picture_play_game_scene.h"
#include "games/pictures/move_picture_result_panel.h"
#include "games/pictures/single_picture_play_game_layer.h"
#include "lesson/branches/bit_branch_timeline_layer.h"
#include "platform/scene/engine.h"
#include "platform/script/template.h"
#include "platform/script/type.h"

namespace pellomar::games::pictures {

void registerTypes(Registry& registry) {
    using pellomar::pictures::SinglePicturePlayGameLayer;
    registry.add<SinglePicturePlayGameLayer, LittleGameBase>("SinglePicturePlayGameLayer");
    // Two game types open the same script, so a change to single_picture.lua shows in both.
    GameCatalogue::add(SinglePicturePlayGameLayer::kGameType, "games/pictures/single_picture.lua");
    GameCatalogue::add(SinglePicturePlayGameLayer::kUrlGameType, "games/pictures/single_picture.lua");
    using pellomar::pictures::MovePicturePlayGameLayer;
    using pellomar::pictures::MovePicturePlayGamePractice;
    // Added without LittleGameBase, unlike the practice type below, and without a catalogue entry
    // of its own.
    registry.add<MovePicturePlayGameLayer>("MovePicturePlayGameLayer");
    registry.add<pellomar::pictures::MovePictureResultPanel>("MovePictureResultPanel");
    registry.add<MovePicturePlayGamePractice, LittleGameBase>("MovePicturePlayGamePractice");
    // The follow and the parts game also share one script; the type constant is what tells them
    // apart in the catalogue.
    GameCatalogue::add(MovePicturePlayGamePractice::kFollowType, "games/pictures/move_picture.lua");
    GameCatalogue::add(MovePicturePlayGamePractice::kPartsType, "games/pictures/move_picture.lua");
    // A lesson's game-practice branch: its score followed picture by picture.
    BITBranchTimelineLayer::registerBranchView(ZIR::ResourceType_ZqGamePractice,
                                               [](Node& parent) -> ZIR::IBITResourceObject* {
                                                   // The branch layer gets its view through this
                                                   // factory, so it needs no knowledge of the practice
                                                   // class beyond the resource interface.
                                                   return MovePicturePlayGamePractice::CreateBranchView(parent);
                                               });
    using pellomar::pictures::MovePicturePlayGameScene;
    registry.add<MovePicturePlayGameScene>("MovePicturePlayGameScene");
    TemplateLibrary::global().addKit("games/pictures/kit.lua");
    // Signed in on another device: the scene ends paused, whether it was playing or not.
    PauseSteps::add(MovePicturePlayGameScene::kScene, [](PauseContext&) {
        // The step may run while no such scene is up; current is then empty and nothing happens.
        if (MovePicturePlayGameScene* scene = MovePicturePlayGameScene::current.get()) scene->pauseForSignIn();
    });
}

void addScenes(Engine& engine) {
    using pellomar::pictures::MovePicturePlayGameScene;
    // The scene is built from the template named kTemplate but is asked for by kScene.
    engine.scenes().addBuilder(MovePicturePlayGameScene::kScene,
                               TemplateLibrary::global().sceneBuilder(MovePicturePlayGameScene::kTemplate));
}

} // namespace pellomar::games::pictures
