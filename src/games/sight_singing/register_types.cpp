/*
 * Makes the sight-singing layer and its result panel known to the registry by name, and enters the
 * layer's template in the game catalogue as number 14.
 */
#include "games/sight_singing/register_types.h"

#include "game_kit/base/game_catalogue.h"
#include "games/sight_singing/mn_mode_sing_layer.h"
#include "games/sight_singing/mn_ms_result_panel.h"
#include "platform/script/type.h"

namespace pellomar::sightsinging {

void registerTypes(Registry& registry) {
    registry.add<MNModeSingLayer, LittleGameBase>("MNModeSingLayer");
    registry.add<MNMSResultPanel>("MNMSResultPanel");
    GameCatalogue::add(14, MNModeSingLayer::kTemplate);
}

} // namespace pellomar::sightsinging
