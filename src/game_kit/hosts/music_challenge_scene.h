// The challenge: mini-game materials played one after the other with a counter "n/total", a result dialog or a
// medal after each, a score post per material, and the challenge result panel at the end.
#pragma once

#include "game_kit/base/game_result_info.h"
#include "game_kit/base/little_game_base.h"
#include "game_kit/base/little_game_mode.h"
#include "game_kit/hosts/game_host.h"

#include <functional>
#include <string>
#include <vector>

namespace pellomar {

class Text;
class MusicChallengeScene;

/// Steps through the challenge's materials.
class LoadNextGameData : public Behaviour {
public:
    static void describe(Type<LoadNextGameData>& type);

    int material_Index = 0;
    /// Set by the router before it opens the challenge; games and result records read it.
    static inline bool& isChallenge = challengeRunning;
    Ref<MusicChallengeScene> musicChallengeScene;
    std::vector<JsonNode> jsonDataList;
    std::string allCount;
    std::string jsonData;
    std::string game_data;
    std::string lesson_id;
    std::string material_id;
    std::string game_type;
    Ref<Text> indexGameText;

    /// Goes on to the next material; false when the last one is done.
    bool LoadNextGame();

protected:
    void onFirstFrame() override;

private:
    /// The materials that can be played: the count the data gives, but never past the list.
    int playable() const;
    void take(int index);
};

class MusicChallengeScene : public GameHostBase {
public:
    static void describe(Type<MusicChallengeScene>& type);

    Ref<Text> gameIdText;
    std::function<bool()> OnStartNext;
    std::string lessonId, materialId;
    std::string jsonData, gameData, type;
    int gameMode = 0;
    std::vector<VideoInfo> videoInfoList;
    std::function<void()> onThinkAgain, onBeginRecord;

    void SetData(const std::string& data, const std::string& game_data, const std::string& lesson_id,
                 const std::string& material_id, const std::string& game_type);
    void replay();

    // Handlers registered with the game.
    void onResultCallback(int status, int score, int level, int passCut, int allCut, int mode, std::string jsonData,
                          std::string liveResultData, int contentType, int integral);
    void onResultCallback_New(GameResultInfo info);
    void onResultCallback_2021(GameResultInfo info);
    void AddVideoInfo(int gameId, VideoInfo info);
    void ShowMedalResultPanel(std::string medalUrl, Callback<void()> onBackCall);
    void ShowRecordTipPanel();
    void postToServer(int status, int score, int level, int passCut, int allCut, int mode, std::string jsonData,
                      int integral, std::string id, LittleGameBase::PostEnd endAct, int showIntegralTime);
    void ResultSwitch(GameResultInfo info);
    void showResultDialog(int status, int contentType);
    void ShowResult2021(const GameResultInfo& info);
    void ShowChallengeResultPanel(int lessonId);
    /// Tells the child the challenge data cannot be played; the back button still leaves.
    void showDataFault();

protected:
    std::string guideVideoKey() const override { return "GuideVideo_"; }
    bool delaysLeaving(int type) const override { return type == 2 || type == 9 || type == 84; }
    /// A game played to its end and left on its own card still counts in the challenge's record.
    bool recordsRunsLeftAtTheirEnd() const override { return true; }
    void onFrame() override;
    void onDestroyed() override;

private:
    void showGame(int game_type, const std::string& data);
    void postPlain(int status, int score, int level, int passCut, const std::string& json, int integral,
                   std::optional<std::string> id = std::nullopt, LittleGameBase::PostEnd endAct = {});
    void afterMedalReply(GameResultInfo info, const JsonNode& reply);
    int currentLessonId(int fromRecord) const;
    void goNext();
    /// Keeps how the material in play went, for the challenge's result panel.
    void noteVerdict(const GameResultInfo& posted);

    /// How each material played so far went, in the challenge's order; a replay overwrites its material's.
    std::vector<GameVerdict> verdicts;
    /// Each game's name, as its material gives it, in the order they were played.
    std::vector<std::string> gameNames;
    int materialsShown = 0;
};

} // namespace pellomar
