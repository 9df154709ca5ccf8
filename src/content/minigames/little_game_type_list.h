// The mini-game types: each game's id, display name, the asset folder whose archives hold it, and its template
// path inside them; and the few mini-game scenes by name.
//
//   const auto* info = LittleGameTypeList::find(4); // info->prefabPath: "ganswer_balancegame/prefabs/..."
#pragma once

#include <map>
#include <string>
#include <vector>

namespace pellomar {

class LittleGameTypeList {
public:
    struct LittleGameInfo {
        int gameType = 0;
        std::string gameName;
        /// Trimmed and lower case.
        std::string gameDirName;
        /// Lower case; empty for folders and scenes that have no template.
        std::string prefabPath;
    };

    static const std::map<int, LittleGameInfo>& gameInfoDic();
    /// Asset folder → its rows, in table order.
    static const std::map<std::string, std::vector<const LittleGameInfo*>>& gameDirInfoDic();
    static const std::vector<LittleGameInfo>& gameInfoArr();
    /// Scene name → game type; a scene is a mini-game scene when it is listed here.
    static const std::map<std::string, int>& gameSceneIdDic();

    static const LittleGameInfo* find(int gameType);
};

} // namespace pellomar
