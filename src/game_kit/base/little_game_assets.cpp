/*
 * Finds and loads what a game type needs: its archives and its built template. A type in the game
 * catalogue goes by its id alone, while another type goes by the folders named in the game-type
 * table. The loaders turn a failure into a log entry and a null pointer, so callers test for null
 * and need no exception handling.
 */
#include "game_kit/base/little_game_assets.h"

#include "content/archives/main_assets_manager.h"
#include "content/minigames/little_game_assets_tools.h"
#include "content/minigames/little_game_type_list.h"
#include "core/state/app_config.h"
#include "game_kit/base/game_catalogue.h"
#include "platform/data/text.h"
#include "platform/script/template.h"
#include "utils/log/log.h"

#include <exception>

namespace pellomar::LittleGameAssets {

namespace {
constexpr const char* kTag = "LittleGameAssets";
}

std::string templateFile(std::string_view path) { return lowerAscii(path) + ".lua"; }

std::vector<std::string> folders(int gameType) {
    std::vector<std::string> out;
    const auto* info = LittleGameTypeList::find(gameType);
    if (!info) return out;
    if (!info->gameDirName.empty()) out.push_back(info->gameDirName);
    const std::string& path = info->prefabPath;
    // Without a slash, find gives npos and the whole path counts as the first folder. A blank one
    // is skipped, and so is one equal to gameDirName, so no folder is listed twice.
    const std::string first = path.substr(0, path.find('/'));
    if (first.find_first_not_of(' ') != std::string::npos && first != info->gameDirName) out.push_back(first);
    return out;
}

void LoadAssetBundle(int gameType) {
    // A game of this build has its own archive, which also finds what it takes from other games' folders; it needs
    // no row in the game-type table.
    if (GameCatalogue::contains(gameType)) {
        if (AppCfg::littleGame_isUseAssetBundleLoad()) LittleGameAssetsTools::LoadAssetBundle(gameType);
        return;
    }
    const auto list = folders(gameType);
    if (list.empty()) {
        Log::E(kTag, "没有该游戏类型的资源包......gameType==" + std::to_string(gameType), false);
        return;
    }
    // Tested after the folder check, so an unknown type is logged even when archive loading is
    // off.
    if (!AppCfg::littleGame_isUseAssetBundleLoad()) return;
    // A folder that fails is logged and the loop goes on to the next.
    for (const auto& folder : list)
        if (!MainAssetsManager::LoadAssetBundle(folder)) Log::E(kTag, "资源包加载失败......" + folder, false);
}

const Template* Load(std::string_view path) {
    // A blank path (rows that are folders only) names no file.
    if (path.find_first_not_of(' ') == std::string_view::npos) return nullptr;
    return LoadFile(templateFile(path));
}

const Template* LoadFile(std::string_view file) {
    if (file.empty()) return nullptr;
    try {
        // The pointer leads to the library's own template; the caller must not delete it.
        return &TemplateLibrary::global().get(file);
    } catch (const std::exception& e) {
        Log::E(kTag, std::string("加载失败................path==") + std::string(file) + " " + e.what(), false);
        return nullptr;
    }
}

Node* instantiateInactive(int gameType) {
    const Template* t = LoadFile(GameCatalogue::templateFile(gameType));
    if (!t) return nullptr;
    Node& copy = t->instantiate();
    copy.setActive(false);
    return &copy;
}

} // namespace pellomar::LittleGameAssets
