/*
 * Makes the dance games' component classes known to the registry by name, and ties the game type
 * numbers to the templates that build them.
 */
#include "games/dance/register_types.h"

#include "game_kit/base/game_catalogue.h"
#include "game_kit/rhythm/judged_lane_game.h"
#include "games/dance/dance_line_controller.h"
#include "games/dance/dance_line_game_main.h"
#include "games/dance/dance_line_world.h"
#include "games/dance/dance_people_game.h"
#include "platform/script/type.h"

namespace pellomar::dance {

void registerTypes(Registry& registry) {
    using namespace DanceLineGame;
    registry.add<DanceLineModel>("DanceLineModel");
    registry.add<DanceLineTrail>("DanceLineTrail");
    registry.add<HeroLine>("HeroLine");
    registry.add<DanceLineGameController>("DanceLineGameController");
    // The second type argument is a base class, given besides the class itself, as with
    // SpriteFrameAnimation and JudgedLaneGame below.
    registry.add<DanceLineGameMain, LittleGameBase>("DanceLineGameMain");
    // The bulb line of the first release and the dancing line are one game.
    GameCatalogue::add(36, DanceLineGameMain::kTemplate);
    GameCatalogue::add(37, DanceLineGameMain::kTemplate);
    registry.add<DancePeopleGameSpriteAnimation, SpriteFrameAnimation>("DancePeopleGameSpriteAnimation");
    registry.add<DancePeopleGameMain, JudgedLaneGame>("DancePeopleGameMain");
    // Number and template come from the class, so the catalogue follows when either constant
    // changes.
    GameCatalogue::add(DancePeopleGameMain::kGameType, DancePeopleGameMain::kTemplate);
}

} // namespace pellomar::dance
