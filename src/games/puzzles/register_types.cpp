/*
 * Makes the puzzle games known to the program: it registers their classes by name, adds the shared
 * Lua kit to the global template library and ties catalogue numbers to Lua files.
 */
#include "games/puzzles/register_types.h"

#include "game_kit/base/game_catalogue.h"
#include "games/puzzles/exchange_puzzle_main.h"
#include "games/puzzles/fill_color_game_main.h"
#include "games/puzzles/puzzle_game_ctrl.h"
#include "games/puzzles/puzzle_musical.h"
#include "platform/script/template.h"
#include "platform/script/type.h"

namespace pellomar::puzzles {

void registerTypes(Registry& registry) {
    registry.add<ExchangePuzzleMain, LittleGameBase>("ExchangePuzzleMain");
    registry.add<FillColorGameMain, LittleGameBase>("FillColorGameMain");
    registry.add<PuzzleGameCtrl, LittleGameBase>("PuzzleGameCtrl");
    // Registered without LittleGameBase, unlike the four game classes.
    registry.add<PuzzleGameDrag>("PuzzleGameDrag");
    TemplateLibrary::global().addKit("games/puzzles/kit.lua");
    registry.add<PuzzleMusical, LittleGameBase>("PuzzleMusical");
    // Number and path belong together; a changed number makes the catalogue file that game
    // elsewhere.
    GameCatalogue::add(19, "games/puzzles/puzzle_game.lua");
    GameCatalogue::add(28, "games/puzzles/puzzle_musical_panel.lua");
    GameCatalogue::add(40, "games/puzzles/fill_color_game_pre.lua");
    GameCatalogue::add(44, "games/puzzles/exchange_puzzle_pre.lua");
}

} // namespace pellomar::puzzles
