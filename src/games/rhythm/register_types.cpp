#include "games/rhythm/register_types.h"

#include "game_kit/base/game_catalogue.h"
#include "games/rhythm/creation/creation_widgets.h"
#include "games/rhythm/creation/rhythm_creation.h"
#include "games/rhythm/quaver_jump.h"
#include "games/rhythm/rainbow_sugar.h"
#include "platform/script/type.h"

namespace pellomar::games::rhythm {

void registerTypes(Registry& registry) {
    registry.add<QuaverJumpMain, LittleGameBase>("QuaverJumpMain");
    GameCatalogue::add(45, "games/rhythm/quaver_jump.lua");
    registry.add<EatRainbowSugarMain, LittleGameBase>("EatRainbowSugarMain");
    GameCatalogue::add(59, "games/rhythm/rainbow_sugar.lua");
    registry.add<AnimalAnimat>("AnimalAnimat");
    registry.add<ArcSlider>("ArcSlider");
    registry.add<RhythmCreation, LittleGameBase>("RhythmCreation");
    registry.add<RhythmCreation_Counterpoint, RhythmCreation>("RhythmCreation_Counterpoint");
    registry.add<RhythmCreation_Mono, RhythmCreation>("RhythmCreation_Mono");
    GameCatalogue::add(56, "games/rhythm/creation/rhythm_creation.lua");
}

} // namespace pellomar::games::rhythm
