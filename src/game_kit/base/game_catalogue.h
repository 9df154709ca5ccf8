// The games this build holds. Each game family adds its types once, from its registerTypes, with the template that
// makes the game and the class the template carries:
//
//   GameCatalogue::add(63, "games/choice/choice_game_main.lua");
//
// A type that no family added is made from the template path of the game-type table, as games that come only in
// archives are. Hosts and lessons never look here: they ask the live-game registry for a type.
#pragma once

#include <string>
#include <vector>

namespace pellomar::GameCatalogue {

/// Adds a type, or replaces what was added for it.
void add(int gameType, std::string templateFile);
/// Whether a family added the type.
bool contains(int gameType);
/// The template file that makes a type: the one added, else the game-type table's; empty for a type of neither.
std::string templateFile(int gameType);
/// The types added, in number order.
std::vector<int> gameTypes();

} // namespace pellomar::GameCatalogue
