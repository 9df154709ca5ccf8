// The rhythm-instrument identification game (types 64 and 101): the train game's score scrolls past a judge line,
// but the child plays a real rhythm instrument along with the backing and a muted teaching video, and the audio
// engine hears each beat. A tree on the judge line shows right or wrong, a microphone meter shows how loud the room
// is, leaves and clouds move while the game plays. The run can be filmed (camera, or the screen when a grown-up chose
// that for every game); at the end the take is previewed, saved, submitted or handed in as homework, and only then
// does the result go to the host.
//
// Scene contract under the game's root, besides the train game's "Prefabs": "BG/mnPractice/mnLayer" (the score),
// "BG/TreePre", "BG/Microphone/Microphone" (a filled image), "BG/LeavesPos" and "BG/Clouds" (what moves),
// "ScorePanel/Text", "MaskBg", "BITVideoPlayer", "CameraPanel/RawImage", "Record" and "Result/PlayPreviewVideo".
#pragma once

#include "games/trains/rhythm_identify_rules.h"
#include "games/trains/rhythm_instrument_game.h"
#include "recording/capture/filmed_run.h"

#include <map>
#include <memory>
#include <set>
#include <string>

namespace pellomar {
class BITVideoPlayer;
class Node;
class RawImage;
} // namespace pellomar

namespace pellomar::trains {

class GRhythm_RhythmInstrumentIdentifyGame final : public GRhythm_RhythmInstrumentGame {
public:
    static void describe(Type<GRhythm_RhythmInstrumentIdentifyGame>& type);
    static GRhythm_RhythmInstrumentIdentifyGame* Create();
    /// The live game, which the engine's callbacks reach.
    static inline Ref<GRhythm_RhythmInstrumentIdentifyGame> instance;

    void InitData(const JsonNode& data) override;
    void BranchPlay() override;
    void BranchBack() override;
    void BranchPause() override;

    void StartPlayGame();
    void PausePlayGame();
    void OnBackClick();
    void OnMissBeatNote();
    void treeWait();
    /// The lesson-folder path of a material's address, with the video extension when `isMp4`; empty for none.
    std::string ConvertUrl(const std::string& url, bool isMp4) const;

    static void audioEventCallBack(int status, int reserve, int isExistEndPoint, int offsetTime, int packageLength,
                                   int collisionIndex);
    static void RecordVolumeCallback(float volumeDb);

    /// Judges the engine's result for a collision key.
    void RhythmIdentify(int status, int reserve);

    // ---- Template-set.
    std::shared_ptr<Sprite> treeWaitSpr, treeRightSpr, treeWrongSpr, restsSpr;
    float videoOffsetTime = 0;
    std::string curSongName;
    Ref<RawImage> rawImage;
    Ref<Node> recordObj;

    // ---- The run.
    bool hasVideo = false;
    bool isInitAudio = false;
    bool isFristInitEvent = true;
    std::map<int, int> beatIndexDict;

protected:
    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;
    void onFirstFrame() override;
    void onDestroyed() override;
    void onFocus(bool focused) override;

    std::string scoreRoot() const override { return "BG/mnPractice"; }
    float beatNodeHeight() const override { return 80; }
    bool takesTaps() const override { return false; }
    void readOwnData(const JsonNode& data) override;
    void prepareMedia() override;
    void afterHandOver() override;
    Node* makeRest(const BeatRender& beat) override;
    void startMoving() override;
    void InitGameData() override;
    void OnBeatCollisionEvent(float x, const std::map<int, BeatRender>& beats) override;
    void InitMusicalNatation() override;
    void OnClick() override {}
    void ShowEndView() override;

private:
    void InitVideoPath();
    void createAudioEngine();
    void SetAudioProcessOptions();
    Routine GameIdentify();
    void setTree(const std::shared_ptr<Sprite>& sprite);
    void showMeter(float fill);
    void moveScenery(bool moving);
    void resetVideo();
    void UploadData();
    GameResult resultOfRun() const;
    BITVideoPlayer* video() const;

    RhythmIdentifyMaterial own;
    /// The last hand-over, for a replay the host does not run itself.
    std::string lastData_;
    std::string videoPath;
    std::set<int> judgedKeys;
    /// Beats the tree showed missed before the engine answered: a wrong answer after it is the same miss.
    std::set<int> missedBeats;
    /// The beat the tree shows missed now; it is judged not heard when the tree waits again with no answer come.
    int missShown = -1;
    void judgeMissShown();
    Ref<Node> tree, meter, leaves, clouds, maskBg, resultObj;
    Ref<BITVideoPlayer> videoPlayer;
    FilmedRun film{kIdentifyShare};
    static constexpr TakeShareLooks kIdentifyShare{true, false};
};

} // namespace pellomar::trains
