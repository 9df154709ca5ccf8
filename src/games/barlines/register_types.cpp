/*
 * Makes the bar-line games known to the script registry, the template library and the game
 * catalogue. Each C++ type is added under its name, with its base where one is given, followed by
 * the shared kit and one script for each game number.
 */
#include "games/barlines/register_types.h"

#include "game_kit/base/game_catalogue.h"
#include "games/barlines/bar_line_placing.h"
#include "games/barlines/drag_bar_line_panel.h"
#include "games/barlines/drag_mn_common_layer.h"
#include "platform/script/template.h"
#include "platform/script/type.h"

namespace pellomar::barlines {

void registerTypes(Registry& registry) {
    // Added ahead of the three placing games below, which name it as their base.
    registry.add<BarLinePlacing, LittleGameBase>("BarLinePlacing");
    registry.add<PlaceBarLines, BarLinePlacing>("PlaceBarLines");
    registry.add<NewPlaceBarLines, BarLinePlacing>("NewPlaceBarLines");
    registry.add<NewPlaceBarLines2, BarLinePlacing>("NewPlaceBarLines2");
    registry.add<DragMNCommonLayer>("DragMNCommonLayer");
    registry.add<DragLine>("DragLine");
    registry.add<DragBarLinePanel, LittleGameBase>("DragBarLinePanel");
    TemplateLibrary::global().addKit("games/barlines/kit.lua");
    // Each number is paired with a single script, and none is repeated in this list.
    GameCatalogue::add(13, "games/barlines/drag_bar_line.lua");
    GameCatalogue::add(16, "games/barlines/place_bar_lines.lua");
    GameCatalogue::add(35, "games/barlines/new_place_bar_lines.lua");
    GameCatalogue::add(104, "games/barlines/new_place_bar_lines2.lua");
}

} // namespace pellomar::barlines
