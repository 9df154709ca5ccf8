/*
 * Gathers the start-up of the piano games in one place: registerTypes names their script types,
 * links game types to Lua templates and adds the waterfall kit, then hands on to the play-along
 * and melody groups. addScenes does the same for scenes, adding the practice scene and then those
 * of the play-along group. A new group has to be called from here to be registered along with the
 * rest.
 */
#include "games/piano/register_types.h"

#include "bridge/host/native_bridge_helper.h"
#include "game_kit/base/game_catalogue.h"
#include "games/piano/know_fingering.h"
#include "games/piano/left_right_hand.h"
#include "games/piano/lighten_piano_key.h"
#include "games/piano/melody/register_types.h"
#include "games/piano/playalong/register_types.h"
#include "games/piano/single_piano_beat.h"
#include "games/piano/tiles/chord_egg_waterfall.h"
#include "games/piano/tiles/white_block_game.h"
#include "games/piano/waterfall/keyboard_waterfall.h"
#include "platform/scene/engine.h"
#include "platform/script/template.h"
#include "platform/script/type.h"

namespace pellomar::games::piano {

// The second template argument names the base, and each base from this group is added before the
// types built on it, as KeyboardWaterfallFlow is before WaterfallFlowMoved. The string is the
// type's registered name, and the catalogue path names the template for that game type, so a
// renamed class or a moved Lua file needs its line here changed too.
void registerTypes(Registry& registry) {
    registry.add<DiffLeftRightHand, LittleGameBase>("DiffLeftRightHand");
    GameCatalogue::add(DiffLeftRightHand::kGameType, "games/piano/left_right_hand.lua");
    registry.add<LightenPianoKey, LittleGameBase>("LightenPianoKey");
    GameCatalogue::add(LightenPianoKey::kGameType, "games/piano/lighten_piano_key.lua");
    registry.add<SinglePianoBeat, LittleGameBase>("SinglePianoBeat");
    GameCatalogue::add(SinglePianoBeat::kGameType, "games/piano/single_piano_beat.lua");
    registry.add<WhiteBlockGameObjectPool>("WhiteBlockGameObjectPool");
    registry.add<BlockTouchControl>("BlockTouchControl");
    registry.add<WhiteBlockGameManager, LittleGameBase>("WhiteBlockGameManager");
    GameCatalogue::add(WhiteBlockGameManager::kGameType, "games/piano/white_block.lua");
    registry.add<GRhythm_ChordEggWaterfall, LittleGameBase>("GRhythm_ChordEggWaterfall");
    GameCatalogue::add(GRhythm_ChordEggWaterfall::kGameType, "games/piano/chord_egg_waterfall.lua");
    registry.add<KnowFingering, LittleGameBase>("KnowFingering");
    GameCatalogue::add(KnowFingering::kGameType, "games/piano/know_fingering.lua");
    TemplateLibrary::global().addKit("games/piano/waterfall/kit.lua");
    registry.add<KeyboardWaterfallFlow>("KeyboardWaterfallFlow");
    registry.add<GRhythm_PianoWaterfallFlowGameScript, KeyboardWaterfallFlow>("GRhythm_PianoWaterfallFlowGameScript");
    registry.add<WaterfallFlowMoved, KeyboardWaterfallFlow>("WaterfallFlowMoved");
    registry.add<KeyboardWaterfallGameMgr>("KeyboardWaterfallGameMgr");
    registry.add<GRhythm_PianoWaterfallPianoGameMgr, KeyboardWaterfallGameMgr>("GRhythm_PianoWaterfallPianoGameMgr");
    registry.add<PianoGameMgr, KeyboardWaterfallGameMgr>("PianoGameMgr");
    registry.add<KeyboardWaterfallController, LittleGameBase>("KeyboardWaterfallController");
    registry.add<GRhythm_PianoWaterfallPianoController, KeyboardWaterfallController>(
        "GRhythm_PianoWaterfallPianoController");
    GameCatalogue::add(GRhythm_PianoWaterfallPianoController::kGameType, "games/piano/waterfall/waterfall_game.lua");
    // This controller gets no catalogue line here; it is reached through the scene builder that
    // addScenes registers under kScene.
    registry.add<PianoController, KeyboardWaterfallController>("PianoController");
    // Signed in on another device: a falling score stops before the dialog shows.
    PauseSteps::add(PianoController::kScene, [](PauseContext&) {
        // The step calls the play button's own handler, so the isPlay test matters: without it the
        // handler would also run for a score that is already stopped.
        if (PianoController* scene = PianoController::current.get(); scene && scene->isPlay) scene->OnPlayButtonClick();
    });
    playalong::registerTypes(registry);
    melody::registerTypes(registry);
}

void addScenes(Engine& engine) {
    engine.scenes().addBuilder(PianoController::kScene, TemplateLibrary::global().sceneBuilder(PianoController::kTemplate));
    playalong::addScenes(engine);
}

} // namespace pellomar::games::piano
