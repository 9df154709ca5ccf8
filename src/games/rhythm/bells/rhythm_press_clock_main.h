// The older press the bell (type 70): the same bell board with the first generation's rules (see `BellLook`), no
// recording, no beat colours and no end panel. At the end of a play it reports, and on the first passed play of
// the installation it lets the host show a medal first.
#pragma once

#include "games/rhythm/bells/press_clock_game.h"

#include <string>

namespace pellomar {

class BITVideoPlayer;

class RhythmPressClockMain final : public PressClockGame {
public:
    static constexpr int kGameType = 70;
    static constexpr const char* kFirstEnterKey = "isFirstEnterRhythmPressClock";
    static void describe(Type<RhythmPressClockMain>& type);
    RhythmPressClockMain();

    void InitData(const JsonNode& node) override;
    void setData(const JsonNode& node) { InitData(node); }
    void BranchPlay() override { OnStartPlayGame(); }
    void BranchPause() override { OnStopPlayGame(); }
    void BranchBack() override {}
    void OnStartPlayGame();
    void OnStopPlayGame();
    void PlayGame();
    void OnEndGame();
    void ShowResult();
    /// Presses the bells of the collided beat as a heard note does.
    void OnTestAudio() { onGameAudioCallBack(1, 0); }
    void showCollisionDic() const;
    std::string GetJsonData() const;

    const RhythmClockGameOverData& gameOver() const { return gameOverData; }

protected:
    void onCreated() override;
    void onFirstFrame() override;
    void onFocus(bool focused) override;

private:
    void parseData(const JsonNode& root);
    void report(int statusValue, bool withJson);
    /// This game has no review of its score: under the result its staff is put away, so that the card's edges cut
    /// none of it off; the next play shows it again.
    void showStaff(bool shown);

    std::string _qvtPath, _mp3Path, _videoPath, medalUrl;
    bool isVideoExist = false;
    bool hasScore = false;
    float cursorOffset = 350;
    int countDownSprIndex = 0;
    RhythmResultStatus resultStatus = RhythmResultStatus::NotPassed;
    RhythmClockGameOverData gameOverData;
    Ref<CountDownPanel> _countDownPanel;
    Ref<Node> videoContentObj;
    Ref<BITVideoPlayer> videoPlayer;
};

} // namespace pellomar
