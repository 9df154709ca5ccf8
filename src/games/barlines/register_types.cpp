#include "games/barlines/register_types.h"

#include "game_kit/base/game_catalogue.h"
#include "games/barlines/bar_line_placing.h"
#include "platform/script/template.h"
#include "platform/script/type.h"

namespace pellomar::barlines {

void registerTypes(Registry& registry) {
    registry.add<BarLinePlacing, LittleGameBase>("BarLinePlacing");
    registry.add<PlaceBarLines, BarLinePlacing>("PlaceBarLines");
    registry.add<NewPlaceBarLines, BarLinePlacing>("NewPlaceBarLines");
    registry.add<NewPlaceBarLines2, BarLinePlacing>("NewPlaceBarLines2");
    TemplateLibrary::global().addKit("games/barlines/kit.lua");
    GameCatalogue::add(16, "games/barlines/place_bar_lines.lua");
    GameCatalogue::add(35, "games/barlines/new_place_bar_lines.lua");
    GameCatalogue::add(104, "games/barlines/new_place_bar_lines2.lua");
}

} // namespace pellomar::barlines
