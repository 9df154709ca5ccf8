/*
 * Registers both literacy quizzes as script types and enters them in the catalogue with their
 * scripts.
 */
#include "games/literacy/register_types.h"

#include "game_kit/base/game_catalogue.h"
#include "games/literacy/literacy_class_selection.h"
#include "games/literacy/literacy_class_sort.h"
#include "platform/script/type.h"

namespace pellomar::literacy {

void registerTypes(Registry& registry) {
    registry.add<LiteracyClassSelection, LittleGameBase>("LiteracyClassSelection");
    registry.add<LiteracyClassSort, LittleGameBase>("LiteracyClassSort");
    GameCatalogue::add(25, "games/literacy/literacy_class_selection.lua");
    // 26 must equal kGameType in literacy_class_sort.cpp, by which Create finds its template.
    GameCatalogue::add(26, "games/literacy/literacy_class_sort.lua");
}

} // namespace pellomar::literacy
