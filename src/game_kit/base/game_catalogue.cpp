/*
 * Maps a game type to its template file, with added entries taking precedence over the game-type
 * table. Adding an entry can also tell the archive catalogue which folder serves the type, so add
 * a type before asking for its template.
 */
#include "game_kit/base/game_catalogue.h"

#include "content/minigames/little_game_assets_tools.h"
#include "content/minigames/little_game_type_list.h"
#include "game_kit/base/little_game_assets.h"

#include <map>

namespace pellomar::GameCatalogue {

namespace {
std::map<int, std::string>& added() {
    static std::map<int, std::string> games;
    return games;
}
} // namespace

void add(int gameType, std::string templateFile) {
    // "games/<folder>/...": the mini-game archive of that folder serves the type.
    if (templateFile.starts_with("games/")) {
        // "games/choice/main.lua" leaves "choice/main.lua", and the text before the slash,
        // "choice", is the folder. A file directly under "games/" has no second slash and
        // registers no folder.
        const std::string rest = templateFile.substr(6);
        if (const auto slash = rest.find('/'); slash != std::string::npos)
            LittleGameAssetsTools::catalogue().addGameFolder(gameType, rest.substr(0, slash));
    }
    added()[gameType] = std::move(templateFile);
}

bool contains(int gameType) { return added().contains(gameType); }

std::string templateFile(int gameType) {
    if (auto it = added().find(gameType); it != added().end()) return it->second;
    const auto* info = LittleGameTypeList::find(gameType);
    // Rows that are folders only name no template.
    if (!info || info->prefabPath.find_first_not_of(' ') == std::string::npos) return {};
    return LittleGameAssets::templateFile(info->prefabPath);
}

std::vector<int> gameTypes() {
    std::vector<int> out;
    // `std::map` iterates by ascending key, which gives the number order without a sort.
    for (const auto& [type, file] : added()) out.push_back(type);
    return out;
}

} // namespace pellomar::GameCatalogue
