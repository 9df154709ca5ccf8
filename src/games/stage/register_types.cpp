/*
 * Makes the stage layers and stage games known to the script registry under their template names,
 * adds their template kit, and lists an entry template for each of the two game types.
 */
#include "games/stage/register_types.h"

#include "game_kit/base/game_catalogue.h"
#include "games/stage/stage_game.h"
#include "games/stage/stage_layer.h"
#include "platform/script/template.h"
#include "platform/script/type.h"

namespace pellomar::stage {

void registerTypes(Registry& registry) {
    // StageLayer and StageGame are added ahead of the types that name them as parent.
    registry.add<StageLayer>("StageLayer");
    registry.add<ZqStageGameLayerNew, StageLayer>("ZqStageGameLayerNew");
    registry.add<ZqStageGameLayer, StageLayer>("ZqStageGameLayer");
    registry.add<StageGame, LittleGameBase>("StageGame");
    registry.add<ZqStageGameNew, StageGame>("ZqStageGameNew");
    registry.add<ZqStageGame, StageGame>("ZqStageGame");
    TemplateLibrary::global().addKit("games/stage/kit.lua");
    GameCatalogue::add(kStageNew.gameType, "games/stage/zq_stage_game_new.lua");
    GameCatalogue::add(kStageOld.gameType, "games/stage/zq_stage_game.lua");
}

} // namespace pellomar::stage
