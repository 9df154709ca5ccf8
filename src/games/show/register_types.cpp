/*
 * Makes the body-rhythm panel known to scripts as a little game and ties its game type to its
 * template.
 */
#include "games/show/register_types.h"

#include "game_kit/base/game_catalogue.h"
#include "games/show/body_rhythm_panel.h"
#include "platform/script/type.h"

namespace pellomar::show {

void registerTypes(Registry& registry) {
    registry.add<BodyRhythmPanel, LittleGameBase>("BodyRhythmPanel");
    GameCatalogue::add(BodyRhythmPanel::kGameType, BodyRhythmPanel::kTemplate);
}

} // namespace pellomar::show
