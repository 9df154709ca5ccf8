// The game show: one level, the levels of one group one after the other, or whole groups, of a game taken from
// a level list; a pass/fail dialog after each, every result posted, and the next level offered.
#pragma once

#include "game_kit/base/game_result.h"
#include "game_kit/base/game_result_info.h"
#include "game_kit/hosts/game_host.h"
#include "platform/data/json.h"

#include <string>
#include <vector>

namespace pellomar {

class GameShowScene : public GameHostBase {
public:
    static void describe(Type<GameShowScene>& type);

    std::string game_id;
    int level_count = 0;
    int game_count = 0;
    std::string level_number;
    int level_index = 0;
    std::string data_type;
    int select_index = 0;
    std::string jsonData, gameData;
    int gameMode = 0;

    /// Games that report a result record (the gramophone, the balances) reach the same end as the others.
    void onResultRecord(GameResultInfo info);
    void onResultCallback(int status, int score, int level, int passCut, int allCut, int mode,
                          std::string resultJsonData, std::string liveResultData, int contentType, int integral);
    void postToServer(int status, int score, const std::string& resultJsonData);
    bool allGameLevelPassed() const;
    /// The end card: the game's verdict with the host's words for it (the game's own where it gives them); `status`
    /// is the posted one, which tells a time-out from another loss.
    void showResultDialog(int status, const GameVerdict& verdict);
    std::string genGameData(int levelIndex);
    void replay();
    void setRecognizeEnable(bool) {}

protected:
    std::string guideVideoKey() const override { return "MiniGame_GuideVideo_"; }
    bool delaysLeaving(int type) const override { return type == 2 || type == 9; }
    bool recordsRunsLeftAtTheirEnd() const override { return true; }
    void onFirstFrame() override;
    void onFrame() override;
    void onPlayStarted() override;

private:
    /// Posts the run as the game reported it and shows the card of its verdict.
    void finishRun(const GameResultInfo& info, const GameVerdict& verdict);
    void showGame(int type, const std::string& data);
    void playAgain(const std::string& data);
};

} // namespace pellomar
