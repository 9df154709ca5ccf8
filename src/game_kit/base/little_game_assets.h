// Where mini-game templates come from: a type's template path (lower case, from the game-type table) names a
// template file of the same path.
#pragma once

#include "platform/scene/node.h"

#include <string>
#include <string_view>
#include <vector>

namespace pellomar {

class Template;

namespace LittleGameAssets {

/// The template file of a template path: "ganswer_choicegame/prefabs/choicegamemain" is
/// "ganswer_choicegame/prefabs/choicegamemain.lua".
std::string templateFile(std::string_view path);

/// The asset folders that hold a type's game: its own folder, and its template's first folder when that differs.
std::vector<std::string> folders(int gameType);

/// Opens the archives of a type's folders when archive loading is on; logs a type it knows nothing of.
void LoadAssetBundle(int gameType);

/// The built template of a template path, or null (logged) when there is none or it is faulty.
const Template* Load(std::string_view path);
/// The built template of a template file ("games/choice/choice_game_main.lua"), or null (logged).
const Template* LoadFile(std::string_view file);

/// A copy of a type's game template at the root of the active scene, made inactive once it was created; null (logged)
/// when the type has no template.
Node* instantiateInactive(int gameType);
/// The script of type `Game` on such a copy; null, with the copy destroyed, when the template or the script is missing.
template <class Game>
Game* instantiateGame(int gameType) {
    Node* copy = instantiateInactive(gameType);
    Game* game = copy ? copy->get<Game>() : nullptr;
    if (copy && !game) destroy(*copy);
    return game;
}

} // namespace LittleGameAssets
} // namespace pellomar
