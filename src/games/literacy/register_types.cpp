#include "games/literacy/register_types.h"

#include "game_kit/base/game_catalogue.h"
#include "games/literacy/literacy_class_selection.h"
#include "platform/script/type.h"

namespace pellomar::literacy {

void registerTypes(Registry& registry) {
    registry.add<LiteracyClassSelection, LittleGameBase>("LiteracyClassSelection");
    GameCatalogue::add(25, "games/literacy/literacy_class_selection.lua");
}

} // namespace pellomar::literacy
