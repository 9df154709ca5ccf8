// The moving-picture practice (types 82 and 84): the picture strip with a video view, as a guided practice. Type 84's
// material is a list of parts (a video, a demonstration under its video, follow, slow over a slow backing track, a
// guide sound, the whole piece); each part's "next" rules and the points the child reached choose the part after
// it. Type 82 plays the strip once, following, with its video behind. The stand-alone scene hands it files instead.
#pragma once

#include "game_kit/base/little_game_base.h"
#include "games/pictures/move_picture_part_rules.h"

#include <string>
#include <vector>

namespace pellomar {

class MediaPlayer;
class Text;
enum class VideoEvent;
enum class VideoError;

namespace pictures {

class MovePicturePlayGameLayer;

/// What the practice reads of a part record.
struct PartRecord {
    MovePart rule;
    std::string videoUrl, audioUrl, slowMusic;
    int showResult = 0;
    float temp = 0;
};
/// The part list of a material record: "parts", each with its "mode", "next", "index", "video_url", "audio_url"
/// and "data".
std::vector<PartRecord> readParts(const JsonNode& material);

class MovePicturePlayGamePractice final : public LittleGameBase {
public:
    static void describe(Type<MovePicturePlayGamePractice>& type);
    static constexpr int kFollowType = 82, kPartsType = 84;
    static constexpr int COUNTDOWN_TIME = 3;

    // The template's parts.
    Ref<Node> MovePicturePlayGameObject, scoreNode, _videoPlayerNode;
    Ref<MovePicturePlayGameLayer> movePicturePlayGameLayer;
    Ref<Text> scoreText;

    // The part sequence and play state.
    int curModeIndex = 0, curMode = -1;
    bool isSegment = false, isPause = false;
    bool isBranchPlaying = false, isCountingDown = false, isGameOver = false;
    bool hasVideo = false, isVideoPlaying = false;
    std::string _videoUrl, lessonName;
    float videoOffsetTime = 0;
    std::vector<int> ruleArr{0, 0, 0};
    int lockMode = 0;
    bool practicePassed = false;
    Callback<void()> onGameOver;

    void InitData(const JsonNode& data) override;
    void SetData(const std::string& qvtPath, const std::string& musicPath, const std::string& bgPath,
                 const std::string& cursorPath, const std::string& videoPath, const std::string& materialType);
    void setCallbackDone() override;
    void BranchPlay() override;
    void BranchPause() override;
    void BranchBack() override {}
    void Play();
    void Pause();
    void Back();
    void Reset();
    void ResetData();
    void CountdonwStart(int countTime);
    void CountdownStop();
    void PlayNextMode();
    void GameOverCallback(float score);
    void DealData(int curIndex);
    void InitGameScoreChangedCallBack();
    void InitStaveGameOverEventCallBack();
    int GetCorrectScore() const;
    int GetStarNum() const;

    const std::vector<PartRecord>& parts() const { return parts_; }

protected:
    void onFirstFrame() override;

private:
    Routine DisplayGameStartCountDown(int countdonwTime);
    void SetParse(const JsonNode& data);
    void _initData(const JsonNode& data);
    void initVideo(const std::string& url);
    void OnVideoEvent(MediaPlayer& player, VideoEvent event, VideoError error);
    void playVideo();
    void pauseVideo();
    void layerResult(int status, int score, int level, int passCut, int allCut, int mode, std::string jsonData,
                     std::string liveResultData, int showIntegralTime, int integral);
    void playGuide(const std::string& path);
    void stopGuide();
    void goTo(const PartStep& step);
    MediaPlayer* video() const;

    std::vector<PartRecord> parts_;
    int guideToken_ = 0;
    bool guidePlaying_ = false;
    bool videoHooked_ = false;
};

} // namespace pictures
} // namespace pellomar
