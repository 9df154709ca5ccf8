/*
 * Turns a fixed table of rows into four look-ups that last as long as the process: by game type,
 * by asset folder, in table order, and from scene name to game type. The first call of any
 * accessor builds them all together through tables(), and from then on they are only read. The
 * accessors return references and pointers into that one object, so callers can keep them without
 * copying. Folder and path text is lower-cased once during the build, so folder keys must be asked
 * for in lower case. Scene names are listed separately and keep their case.
 */
#include "content/minigames/little_game_type_list.h"

#include "content/archives/text_lines.h"

namespace pellomar {

namespace {
// Rows are filled by position, so a new entry must give id, name, folder and path in that order;
// the last three share one type, and the compiler accepts them swapped. Plain pointers to literals
// let kRows be constexpr, and the std::string copies are made later in Tables. None of the
// pointers may be null, because building a std::string from null is undefined; a column without a
// value holds an empty literal instead.
struct Row {
    // The only column that identifies a row. Types 58, 94 and 95 have the same folder and the same
    // path, so neither of those tells which game is meant.
    int gameType;
    // Copied as it stands, with no trimming or change of case. It is not unique either: 83 and 115
    // carry the same text, so it must not serve as a key.
    const char* name;
    // Written here in the mixed case of the asset tree; the Tables constructor trims and
    // lower-cases it before it becomes a key of byFolder.
    const char* folder;
    const char* path;
};

// In id order; 118 does not exist.
constexpr Row kRows[] = {
    {-2, "大挑战", "MusicChallengeScene", ""},
    {-1, "舞台秀", "MoreVideoRecordGame", ""},
    {0, "公用文件", "Common", ""},
    {1, "击落小鸟", "GWait_ShotDownGame", "GWait_ShotDownGame/Prefabs/ShotDownGame/ShotDownBirdGameLayer"},
    {2, "音程解救小鸟", "GWait_TwoBirdGame", "GWait_TwoBirdGame/Prefabs/TwoBirdGame/TwoBirdGameLayer"},
    {3, "卡牌游戏", "GAnswer_CardGame", "GAnswer_CardGame/Prefabs/GAnswer_CardGame"},
    {4, "天枰游戏", "GAnswer_BalanceGame", "GAnswer_BalanceGame/Prefabs/GAnswer_BalanceGame"},
    {5, "时值游戏", "", ""},
    {6, "音高游戏", "GAnswer_PutPitchGame", "GAnswer_PutPitchGame/Prefabs/GAnswer_PutPitchGame"},
    {7, "宫格游戏", "GAnswer_NinePlaceGame", "GAnswer_NinePlaceGame/Prefabs/Prefabs/GAnswer_NinePlaceGame"},
    {8, "选择题", "GAnswer_ChoiceGameOld", "GAnswer_ChoiceGameOld/Prefabs/Prefabs/GAnswer_ChoiceGameOld"},
    {9, "音准解救小鸟", "GWait_PutBirdGame", "GWait_PutBirdGame/Prefabs/FiveBirdGame/FiveBirdGameLayer"},
    {10, "摆放小鸟", "GWait_PutBirdGame", "GWait_PutBirdGame/Prefabs/PutBirdGame/PutBirdGameLayer"},
    {11, "节拍游戏", "GRhythm_RhythmBirdGame", "GRhythm_RhythmBirdGame/Prefabs/RhythmBirdGame/RhythmBirdGameLayer"},
    {12, "灯泡摆放", "GAnswer_LearnStaveGame", "GAnswer_LearnStaveGame/Prefabs/Prefabs/GAnswer_LearnStaveGame"},
    {13, "拖拽小节线", "GAnswer_DragBarLineGame", "GAnswer_DragBarLineGame/Prefabs/Prefabs/GAnswer_DragBarLineGame"},
    {14, "视唱游戏", "GRhythm_MNModeSingLayer", "GRhythm_MNModeSingLayer/Prefabs/MNModeSingLayer"},
    {15, "用鼓打节奏", "GRhythm_PlayDrumGame", "GRhythm_PlayDrumGame/Prefabs/PlayDrumGame/PlayDrumGameLayer"},
    {16, "图片版-拖拽小节线", "GAnswer_PlaceBarLines", "GAnswer_PlaceBarLines/Prefabs/Prefabs/GAnswer_PlaceBarLines"},
    {17, "图片版-敲击单位拍", "GRhythm_KnockDrumGame", "GRhythm_KnockDrumGame/Prefabs/KnockDrumGame"},
    {18, "节奏鼓(非洲鼓)", "GRhythm_RhythmDrumGame",
     "GRhythm_RhythmDrumGame/Prefabs/RhythmDrum/GRhythm_RhythmDrumGamePrefab"},
    {19, "拼图游戏(拼乐器)", "GSimple_Puzzle", "GSimple_Puzzle/Prefabs/PuzzleGame/PuzzleGame"},
    {20, "小火车综合音乐能力", "GAnswer_InstrumentClassify",
     "GAnswer_InstrumentClassify/Prefabs/ZqGameInstrument/InstrumentClassifyPre"},
    {21, "身体打击乐(跳舞的Ovette)", "GRhythm_BodyPercussion",
     "GRhythm_BodyPercussion/Prefabs/BodyPercussion/BodyPercussionPanel"},
    {22, "音高游戏(跳动的音符)", "GSimple_PitchGame", "GSimple_PitchGame/Prefabs/PitchGame/PitchGame"},
    {23, "音乐合成", "GSimple_MusicSynthesis", "GSimple_MusicSynthesis/Prefabs/MusicSynthesisPanel"},
    {24, "虚拟乐器", "GSimple_01VirtualMusical", "GSimple_01VirtualMusical/Prefabs/VirtualMusical/VirtualMusicalGame"},
    {25, "生成素养课选择题", "GAnswer_LiteracyClassSelection",
     "GAnswer_LiteracyClassSelection/Prefabs/Prefabs/GAnswer_LiteracyClassSelection"},
    {26, "生成素养课排序", "GAnswer_LiteracyClassSort",
     "GAnswer_LiteracyClassSort/Prefabs/Prefabs/GAnswer_LiteracyClassSort"},
    {27, "节奏啄木鸟", "GWait_PeckerGame", "GWait_PeckerGame/Prefabs/PeckerGame/PeckerGame"},
    {28, "乐器拼装", "GSimple_PuzzleMusical", "GSimple_PuzzleMusical/Prefabs/Prefabs/PuzzleMusicalPanel"},
    {29, "送小精灵回家", "GAnswer_LearnStaveGame", "GAnswer_LearnStaveGame/Prefabs/Prefabs/GAnswer_NewLearnStaveGame"},
    {30, "别踩白块", "GRhythm_WhiteBlock", "GRhythm_WhiteBlock/Prefabs/Prefabs/GRhythm_WhiteBlock"},
    {31, "送小鸟回窝（高低音换UI版）", "GAnswer_PutPitchGame", "GAnswer_PutPitchGame/Prefabs/GAnswer_NewPutPitchGame"},
    {32, "灯泡游戏（换萤火虫UI版）", "GSimple_PitchGame", "GSimple_PitchGame/Prefabs/PitchGame/PitchGame_new"},
    {33, "tita练习曲", "GRhythm_TiTaGame", "GRhythm_TiTaGame/Prefabs/Prefabs/TiTaGamePrefab"},
    {34, "天平（换UI版）", "GAnswer_NewBalanceGame", "GAnswer_NewBalanceGame/Prefabs/GAnswer_NewBalanceGame"},
    {35, "划分小节线（香肠版）", "GAnswer_PlaceBarLines",
     "GAnswer_PlaceBarLines/Prefabs/Prefabs/GAnswer_NewPlaceBarLines"},
    {36, "灯泡(原版)", "GRhythm_DanceLineGame", "GRhythm_DanceLineGame/Prefabs/GRhythm_DanceLineGame"},
    {37, "跳舞的线", "GRhythm_DanceLineGame", "GRhythm_DanceLineGame/Prefabs/GRhythm_DanceLineGame"},
    {38, "找茬", "GSimple_FindDifference", "GSimple_FindDifference/Prefabs/Prefabs/GSimple_FindDifference"},
    {39, "打擂-选择题", "", ""},
    {40, "涂色", "GSimple_FillColorGame", "GSimple_FillColorGame/Prefabs/Prefabs/FillColorGamePre"},
    {41, "跳一跳", "", ""},
    {42, "太鼓达人", "GRhythm_TaikoExpert", "GRhythm_TaikoExpert/Prefabs/Prefabs/PanelTaikoExpert"},
    {43, "跳舞的小人", "GRhythm_DancePeopleGame",
     "GRhythm_DancePeopleGame/Prefabs/DancePeopleGame/DancePeopleGamePanel"},
    {44, "置换拼图", "GSimple_ExchangePuzzle", "GSimple_ExchangePuzzle/Prefabs/Prefabs/ExchangePuzzlePre"},
    {45, "八分音符", "GRhythm_QuaverJumpGame", "GRhythm_QuaverJumpGame/Prefabs/Prefabs/QuaverJumpPrefab"},
    {46, "音高测量", "GSimple_PitchTest", "GSimple_PitchTest/Prefabs/Prefabs/PanelPitchTest"},
    {47, "跟随光标鱼", "GRhythm_CursorFishGame",
     "GRhythm_CursorFishGame/Prefabs/Prefabs/GRhythm_CursorFishGamePractice"},
    {48, "保卫家园", "GRhythm_BounceOffMasterGame",
     "GRhythm_BounceOffMasterGame/Prefabs/Prefabs/BounceOffMasterPrefab"},
    {49, "拯救小鱼", "GWait_EatFishGame", "GWait_EatFishGame/Prefabs/GWait_EatFishGamePrefab"},
    {50, "钢琴-打飞机", "", ""},
    {51, "钢琴-打地鼠", "", ""},
    {52, "非洲鼓-创意卡", "", ""},
    {53, "捕鱼", "GWait_FishingGame", "GWait_FishingGame/Prefabs/FishingGame/GWait_FishingGamePrefab"},
    {54, "尤克里里拍照", "GShow_TakePhotoGame", "GShow_TakePhotoGame/Prefabs/TakePhotoGame"},
    {55, "Lolo回家（选择题）", "GAnswer_LoloGoHome", "GAnswer_LoloGoHome/Prefabs/Prefabs/PanelLoloGoHome"},
    {56, "创意节奏（单声部）", "GSimple_RhythmCreation", "GSimple_RhythmCreation/Prefabs/PanelRhythmCreation_Mono"},
    {57, "创意节奏（多声部）", "", ""},
    {58, "水果节奏", "GRhythm_RhythmFruitGame",
     "GRhythm_RhythmFruitGame/Prefabs/RhythmFruitGame/GRhythm_RhythmFruitGamePrefab"},
    {59, "吃彩虹糖", "GRhythm_EatRainbowSugarGame",
     "GRhythm_EatRainbowSugarGame/Prefabs/Prefabs/EatRainbowSugarPrefab"},
    {60, "老虎机（节奏回拍）", "GSimple_AfricanDrumSlotMachineGame",
     "GSimple_AfricanDrumSlotMachineGame/Prefabs/SlotMachineGame/SlotMachineGameLayer"},
    {61, "老虎机（非洲鼓）", "GSimple_AfricanDrumSlotMachineGame",
     "GSimple_AfricanDrumSlotMachineGame/Prefabs/AfricanDrumSlotMachinePrefabs/AfricanDrumSlotMachineGameLayer"},
    {62, "节奏乐器（小火车）", "GRhythm_RhythmInstrumentGame",
     "GRhythm_RhythmInstrumentGame/Prefabs/RhythmInstrumentGame/GRhythm_RhythmInstrumentGamePrefab"},
    {63, "选择题（改UI）", "GAnswer_ChoiceGame", "GAnswer_ChoiceGame/Prefabs/ChoiceGameMain"},
    {64, "节奏乐器（视频）", "GRhythm_RhythmInstrumentIdentifyGame",
     "GRhythm_RhythmInstrumentIdentifyGame/Prefabs/RhythmInstrumentIdentifyGame/"
     "GRhythm_RhythmInstrumentIdentifyGamePrefab"},
    {65, "跟随光标鱼（示范）", "GRhythm_CursorFishGame",
     "GRhythm_CursorFishGame/Prefabs/Prefabs/GRhythm_CursorFishDemoGamePractice"},
    {66, "选择题（Ulmar）", "GAnswer_LoloGoHome", "GAnswer_LoloGoHome/Prefabs/Prefabs/PanelLoloGoHome_New"},
    {67, "游戏（Kesti）", "GSimple_GramophoneGame", "GSimple_GramophoneGame/Prefabs/Prefabs/GramophoneGame"},
    {68, "节奏游戏", "GRhythm_RhythmGame", "GRhythm_RhythmGame/Prefabs/PanelRhythmGame"},
    {69, "模拟游戏2d", "GSimple_AnalogInstrument", "GSimple_AnalogInstrument/Prefabs/Prefabs/PanelAnalogInstrument"},
    {70, "节奏按钟", "GRhythm_RhythmPressClock", "GRhythm_RhythmPressClock/Prefabs/Prefabs/RhythmPressClockMainPre"},
    {71, "民乐拍照", "GShow_TakePhotoGame", "GShow_TakePhotoGame/Prefabs/TakePhotoGame2"},
    {72, "音乐合成-按钟", "GSimple_MusicSynthesis",
     "GSimple_MusicSynthesis/Prefabs/MusicSynthesis_PressClock/MusicSynthesis_PressClockPanel"},
    {73, "击落小鸟-按钟", "GWait_ShotDownGame", "GWait_ShotDownGame/Prefabs/ShotDownGame/ShotDownBirdGameLayer_new"},
    {74, "拖动认识键盘", "GAnswer_DragKeyboardGame",
     "GAnswer_DragKeyboardGame/Prefabs/DragKeyboardPrefabs/DragKeyboardGameLayer"},
    {75, "拖动动物到键盘音区", "GAnswer_DragAnim", "GAnswer_DragAnim/Prefabs/Prefabs/PanelDragAnim"},
    {76, "点亮2黑键和3黑键", "GAnswer_LightenPianoKey", "GAnswer_LightenPianoKey/Prefabs/Prefabs/PanelLightenPianoKey"},
    {77, "图片演奏2黑键和3黑键（废弃）", "", " "},
    {78, "认识双手键盘指法", "GAnswer_KnowFingering", "GAnswer_KnowFingering/Prefabs/Prefabs/PanelKnowFingering"},
    {79, "键盘区分左右手", "GRhythm_DiffLeftRightHand", "GRhythm_DiffLeftRightHand/Prefabs/PanelDiffLeftRightHand"},
    {80, "Zq舞台秀", "GShow_ZqStageGame", "GShow_ZqStageGame/Prefabs/ZqStageGame/ZqStageGame"},
    {81, "双手节奏练习键盘", "GRhythm_HandCatchMonster",
     "GRhythm_HandCatchMonster/Prefabs/Prefabs/HandCatchMonsterPanel"},
    {82, "键盘视频示范和跟停", "GRhythm_MovePicturePlayGame",
     "GRhythm_MovePicturePlayGame/Prefabs/MovePicturePlayGamePrefabs/MovePicturePlayGamePractice"},
    {83, "键盘单个图片演奏", "GWait_SinglePicturePlayGame",
     "GWait_SinglePicturePlayGame/Prefabs/SinglePicturePlayGamePrefabs/SinglePicturePlayGameLayer"},
    {84, "Dobrek键盘示范跟停", "GRhythm_MovePicturePlayGame",
     "GRhythm_MovePicturePlayGame/Prefabs/MovePicturePlayGamePrefabs/MovePicturePlayGamePractice"},
    {85, "钢琴w2体验音乐快慢", "GRhythm_ExperienceRhythmGame",
     "GRhythm_ExperienceRhythmGame/Prefabs/ExperienceRhythmGamePrefabs/ExperienceRhythmGameLayer"},
    {86, "键盘单个图片演奏(1)", "GWait_RhythmPressClockNew2",
     "GWait_RhythmPressClockNew2/Prefabs/SmallCrocodileGamePrefab"},
    {87, "钢琴旋律记忆", "GWait_PianoGameSnowMonster",
     "GWait_PianoGameSnowMonster/Prefabs/GWait_PianoGameSnowMonsterPrefab"},
    {88, "钢琴大谱表", "GRhythm_PianoGameForMusicScore",
     "GRhythm_PianoGameForMusicScore/Prefabs/PianoGameForMusicScore"},
    {89, "钢琴认音高", "GRhythm_StudyPitchGame", "GRhythm_StudyPitchGame/Prefabs/GRhythm_StudyPitchGamePrefab"},
    {90, "钢琴旋律创作", "GSimple_PianoGameMusicCreation",
     "GSimple_PianoGameMusicCreation/Prefabs/Prefabs/PianoGameMusicCreation"},
    {91, "新按钟游戏", "GWait_RhythmPressClockNew2", "GWait_RhythmPressClockNew2/Prefabs/GWait_RhythmPressClockNew2"},
    {92, "新节拍游戏", "GRhythm_RhythmBirdGame",
     "GRhythm_RhythmBirdGame/Prefabs/RhythmBirdGame/NewRhythmBirdGameLayer"},
    {93, "来视唱啦", "GRhythm_SingFruitGame", "GRhythm_SingFruitGame/Prefabs/SingFruitGamePrefabs/SingFruitGameLayer"},
    {94, "榨水果汁玩节奏", "GRhythm_RhythmFruitGame",
     "GRhythm_RhythmFruitGame/Prefabs/RhythmFruitGame/GRhythm_RhythmFruitGamePrefab"},
    {95, "快乐接水果", "GRhythm_RhythmFruitGame",
     "GRhythm_RhythmFruitGame/Prefabs/RhythmFruitGame/GRhythm_RhythmFruitGamePrefab"},
    {96, "来吹奏啦", "GWait_RhythmPressClockNew2", "GWait_RhythmPressClockNew2/Prefabs/GWait_RhythmPressClockNew2"},
    {97, "小小演奏家", "GRhythm_RhythmInstrumentGame",
     "GRhythm_RhythmInstrumentGame/Prefabs/RhythmInstrumentGame/GRhythm_RhythmInstrumentGamePrefab"},
    {98, "素养节奏乐器（视频）", "", ""},
    {99, "糖豆炮弹认音符", "GWait_ShotDownGame", "GWait_ShotDownGame/Prefabs/ShotDownGame/ShotDownBirdGameLayer_new"},
    {100, "新创作小舞台", "GSimple_MusicSynthesis", "GSimple_MusicSynthesis/Prefabs/MusicSynthesisPanel"},
    {101, "新小乐队之歌", "GRhythm_RhythmInstrumentIdentifyGame",
     "GRhythm_RhythmInstrumentIdentifyGame/Prefabs/RhythmInstrumentIdentifyGame/"
     "GRhythm_RhythmInstrumentIdentifyGamePrefab"},
    {102, "口风琴单个唱名谱", "GWait_RhythmPressClockNew2",
     "GWait_RhythmPressClockNew2/Prefabs/SmallCrocodileGamePrefab"},
    {103, "新天平游戏", "GAnswer_BalanceNewGame", "GAnswer_BalanceNewGame/Prefabs/GAnswer_BalanceNewGame"},
    {104, "划分小节线（卡车版）", "GAnswer_PlaceBarLines",
     "GAnswer_PlaceBarLines/Prefabs/Prefabs/GAnswer_NewPlaceBarLines2"},
    {105, "新舞台秀", "GShow_ZqStageGame", "GShow_ZqStageGame/Prefabs/ZqStageGameNew/ZqStageGameNew"},
    {106, "送小精灵回家-新版", "GAnswer_LearnStaveGame",
     "GAnswer_LearnStaveGame/Prefabs/Prefabs/GAnswer_NewLearnStaveGame"},
    {107, "新-音高游戏", "GAnswer_PutPitchGame", "GAnswer_PutPitchGame/Prefabs/GAnswer_PutPitchGameNew2"},
    {108, "体态律动", "GShow_BodyRhythm", "GShow_BodyRhythm/Prefabs/BodyRhythm/BodyRhythmPanel"},
    {109, "素养五线谱", "GRhythm_PianoGameForMusicScore",
     "GRhythm_PianoGameForMusicScore/Prefabs/NewPianoGameForMusicScore"},
    {110, "素养单个唱名谱", "GWait_SinglePianoBeat", "GWait_SinglePianoBeat/Prefabs/Prefabs/SinglePianoBeat"},
    {111, "null", "GWait_SinglePianoBeat", "GWait_PlayBellSpiritLolo/Prefabs/PlayBellSpirit/PlayBellSpirit"},
    {112, "和弦蛋瀑布流", "GRhythm_ChordEggWaterfall", "GRhythm_ChordEggWaterfall/Prefabs/GRhythm_ChordEggWaterfall"},
    {113, "听唱互动", "GWait_ListenSingGame", "GWait_ListenSingGame/Prefabs/ListenSingGame/ListenSingGameLayer"},
    {114, "听力按钟", "GWait_PlayBellSpiritLolo",
     "GWait_PlayBellSpiritLolo/Prefabs/PlayBellSpiritLolo/PlayBellSpiritLolo"},
    {115, "键盘单个图片演奏", "GWait_SinglePicturePlayGame",
     "GWait_SinglePicturePlayGame/Prefabs/SinglePicturePlayGamePrefabs/SinglePicturePlayGameLayer"},
    {116, "键盘瀑布流", "GRhythm_PianoWaterfallFlowGame",
     "GRhythm_PianoWaterfallFlowGame/Prefabs/GRhythm_PianoWaterfallFlowGamePrefab"},
    {117, "键盘ddd", "GRhythm_GuitarVerbGame", "GRhythm_GuitarVerbGame/Prefabs/GRhythm_GuitarVerbGame"},
    {119, "唱飞小鸟", "GWait_RescueBirdGame", "GWait_RescueBirdGame/Prefabs/GWait_RescueBirdGameLayer"},
};

// Owns everything the accessors hand out. byFolder points into all, so a copy of a Tables object
// would have a byFolder that still points at the rows of its source; that is why there is one
// instance, passed on by const reference.
struct Tables {
    // The rows that byFolder points to. Once byFolder is filled this vector must not grow, shrink
    // or be reordered: a reallocation would leave the pointers dangling, and a sort would leave
    // them aimed at other rows.
    std::vector<LittleGameTypeList::LittleGameInfo> all;
    // Holds its own copies, so an entry here and the entry for the same game in all are two
    // objects at different addresses. Compare games by gameType, not by pointer.
    std::map<int, LittleGameTypeList::LittleGameInfo> byType;
    // Several types can share one folder, hence a list for each key: "gwait_shotdowngame" leads to
    // the rows 1, 73 and 99, in that order.
    std::map<std::string, std::vector<const LittleGameTypeList::LittleGameInfo*>> byFolder;
    // Not derived from kRows, so a new scene has to be added here by hand, with an id that has a
    // row. The keys are compared with their exact case: "cursorFishGameScene" starts with a small
    // letter, the other four with a capital. Where types share a folder the scene settles on one
    // of them: 65 rather than 47, and 84 rather than 82.
    std::map<std::string, int> scenes{{"MoreVideoRecordScene", -1},
                                      {"MusicChallengeScene", -2},
                                      {"cursorFishGameScene", 65},
                                      {"MovePicturePlayGameScene", 84},
                                      {"PianoGameForMusicScore", 88}};

    // Works in two passes: the first fills all and byType, the second takes addresses for
    // byFolder. They can't be merged, since push_back may move the rows of all while it is still
    // growing and so invalidate the addresses already stored.
    Tables() {
        for (const Row& row : kRows) {
            // Normalises the text once, so that later look-ups are plain comparisons. Row 4 turns
            // "GAnswer_BalanceGame" into the folder "ganswer_balancegame" and its path into
            // "ganswer_balancegame/prefabs/ganswer_balancegame".
            LittleGameTypeList::LittleGameInfo info{row.gameType, row.name, lowerAscii(trim(row.folder)),
                                                    lowerAscii(row.path)};
            // This copy has to come before the move below, which may leave the strings of info
            // empty. Assigning through the index also means that a repeated id would replace the
            // earlier row here, while both rows would stay in all and byFolder; ids must therefore
            // stay unique in kRows.
            byType[info.gameType] = info;
            all.push_back(std::move(info));
        }
        // Binds by reference so that the stored address is that of the element in all; a loop
        // variable held by value would leave pointers to a dead local. Going through all in order
        // is what gives each folder's list its table order. No row is filtered out.
        for (const auto& info : all) byFolder[info.gameDirName].push_back(&info);
    }
};

// Built on first use, so code that runs during the start-up of other static objects can already
// call the accessors. The language makes sure the constructor runs once, even when several threads
// arrive together; later calls just return the same object.
const Tables& tables() {
    static const Tables instance;
    return instance;
}
} // namespace

// Iterates by ascending id, as a std::map does, starting at -2. Use find() to look up a single
// type, since the const map has no operator[].
const std::map<int, LittleGameTypeList::LittleGameInfo>& LittleGameTypeList::gameInfoDic() { return tables().byType; }

// The key has to be trimmed and lower case already, because nothing is normalised here:
// "gwait_putbirdgame" finds the types 9 and 10, while "GWait_PutBirdGame" finds nothing. The
// pointers refer to the elements that gameInfoArr() returns, not to those of gameInfoDic().
const std::map<std::string, std::vector<const LittleGameTypeList::LittleGameInfo*>>&
LittleGameTypeList::gameDirInfoDic() {
    return tables().byFolder;
}

// The position is not the game type. The table starts at -2, so type 4 is at index 6, and because
// 118 is skipped, type 119 is at index 120. Look up by id with find().
const std::vector<LittleGameTypeList::LittleGameInfo>& LittleGameTypeList::gameInfoArr() { return tables().all; }

// Callers can test for a mini-game scene by looking its name up here, with the exact case. The
// value can be negative, -1 and -2 being real types, so it can't double as a "not found" mark.
const std::map<std::string, int>& LittleGameTypeList::gameSceneIdDic() { return tables().scenes; }

// Gives null for an id without a row, such as 118, so the result must be checked before use. A
// pointer that is not null stays valid as long as the tables do, and the caller must not delete
// it.
const LittleGameTypeList::LittleGameInfo* LittleGameTypeList::find(int gameType) {
    auto it = tables().byType.find(gameType);
    // Returns the address of the entry inside the map, not of a temporary copy. It therefore
    // differs from the pointer gameDirInfoDic() lists for the same type, although the contents are
    // equal.
    return it == tables().byType.end() ? nullptr : &it->second;
}

} // namespace pellomar
