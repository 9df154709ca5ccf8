#include "games/puzzles/register_types.h"

#include "game_kit/base/game_catalogue.h"
#include "games/puzzles/exchange_puzzle_main.h"
#include "games/puzzles/fill_color_game_main.h"
#include "platform/script/type.h"

namespace pellomar::puzzles {

void registerTypes(Registry& registry) {
    registry.add<ExchangePuzzleMain, LittleGameBase>("ExchangePuzzleMain");
    registry.add<FillColorGameMain, LittleGameBase>("FillColorGameMain");
    GameCatalogue::add(40, "games/puzzles/fill_color_game_pre.lua");
    GameCatalogue::add(44, "games/puzzles/exchange_puzzle_pre.lua");
}

} // namespace pellomar::puzzles
