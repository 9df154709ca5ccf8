/*
 * Pins the table of little games to known rows: its size, a number that has no row, some folders
 * and prefab paths, the types that share a folder, and which scene names have a number.
 */
#include "content/minigames/little_game_type_list.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

// Keeps the order in which the folder's entry holds its types, so the comparisons below check the
// order as well as the content.
std::vector<int> typesOf(const std::string& folder) {
    std::vector<int> out;
    for (auto* info : LittleGameTypeList::gameDirInfoDic().at(folder)) out.push_back(info->gameType);
    return out;
}

TEST(LittleGameTypeList, RowsFoldersAndScenes) {
    EXPECT_EQ(LittleGameTypeList::gameInfoArr().size(), 121u);
    EXPECT_EQ(LittleGameTypeList::find(118), nullptr);
    EXPECT_EQ(LittleGameTypeList::find(4)->prefabPath, "ganswer_balancegame/prefabs/ganswer_balancegame");
    EXPECT_EQ(LittleGameTypeList::find(0)->gameDirName, "common");
    EXPECT_EQ(LittleGameTypeList::find(111)->gameDirName, "gwait_singlepianobeat");
    EXPECT_EQ(LittleGameTypeList::find(77)->prefabPath, " ");
    EXPECT_EQ(typesOf("gwait_putbirdgame"), (std::vector<int>{9, 10}));
    EXPECT_EQ(typesOf("grhythm_rhythmfruitgame"), (std::vector<int>{58, 94, 95}));
    EXPECT_EQ(LittleGameTypeList::find(82)->prefabPath, LittleGameTypeList::find(84)->prefabPath);
    EXPECT_EQ(LittleGameTypeList::gameSceneIdDic().at("PianoGameForMusicScore"), 88);
    EXPECT_EQ(LittleGameTypeList::gameSceneIdDic().count("MainUIScene"), 0u);
}

} // namespace
} // namespace pellomar
