/*
 * Makes the pitch games known to the engine: classes are registered under the names given here,
 * and game numbers are tied to the templates that open them. The put-pitch classes, the crocodile
 * game and the study game share this one entry point.
 */
#include "games/pitch/register_types.h"

#include "game_kit/base/game_catalogue.h"
#include "games/pitch/numbered_mgr.h"
#include "games/pitch/put_pitch_game.h"
#include "games/pitch/small_crocodile_game.h"
#include "games/pitch/study_pitch_game.h"
#include "platform/script/template.h"
#include "platform/script/type.h"

namespace pellomar::pitch {

void registerTypes(Registry& registry) {
    // `PutPitchGame` is added before the two classes that name it as their base.
    registry.add<PutPitchGame, LittleGameBase>("PutPitchGame");
    registry.add<PutPitchGameCtrl, PutPitchGame>("PutPitchGameCtrl");
    registry.add<NewPutPitchGameCtrl, PutPitchGame>("NewPutPitchGameCtrl");
    registry.add<PutPitchPlayerCtrl>("PutPitchPlayerCtrl");
    registry.add<NewPutPitchPlayerCtrl, PutPitchPlayerCtrl>("NewPutPitchPlayerCtrl");
    registry.add<PutPitchSuitScance>("PutPitchSuitScance");
    registry.add<PutPitchGameMove>("PutPitchGameMove");

    TemplateLibrary::global().addKit("games/pitch/kit.lua");
    // These three numbers are the rows of `kPutPitchLooks`. A further number needs a row there
    // too, or `putPitchLook` hands it the row of type 6.
    GameCatalogue::add(6, "games/pitch/put_pitch_game.lua");
    GameCatalogue::add(107, "games/pitch/put_pitch_game_new2.lua");
    GameCatalogue::add(31, "games/pitch/new_put_pitch_game.lua");
    registry.add<SmallCrocodileGame, LittleGameBase>("SmallCrocodileGame");
    registry.add<NumberedMgr>("NumberedMgr");
    // Both crocodile numbers open the same template.
    GameCatalogue::add(SmallCrocodileGame::kKeysType, "games/pitch/small_crocodile_game.lua");
    GameCatalogue::add(SmallCrocodileGame::kBellsType, "games/pitch/small_crocodile_game.lua");
    registry.add<GRhythm_StudyPitchGame, LittleGameBase>("GRhythm_StudyPitchGame");
    GameCatalogue::add(GRhythm_StudyPitchGame::kGameType, "games/pitch/study_pitch_game.lua");
}

} // namespace pellomar::pitch
