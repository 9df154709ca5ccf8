// The song path "ScorePractice": a row of progress points leads the child through a song, first its chord games,
// then each score segment, then the whole song, played on the tablature stave with recognition. A step is passed by
// one run graded A or better at normal speed; slower runs help on the way. The chord games are shown by a panel that
// another screen part provides (`ChordGamePanelHost`); without one the chord step counts as done.
#pragma once

#include "game_kit/base/play_marks.h"
#include "platform/scene/behaviour.h"
#include "practice/chords/song/score_practice_data.h"

#include <functional>
#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class Image;
class Graphic;
class Text;
class CCStaveLayer;
struct GameScore;

/// The chord game panel of the song path, as its provider hands it in.
struct ChordGamePanelHost {
    std::function<Node*(Node& parent)> create;
    std::function<void(const BeatDic& beats)> init;
    std::function<void(bool on)> setRecognize;
    std::function<void()> freeAudioProcess;
    /// Told when a game's count-in is over.
    std::function<void(std::function<void()>)> onCutTimeOver;
    /// The result panel of a chord game, shown over the panel.
    std::function<Node*(Node& parent)> createResultPanel;
    std::function<void()> showResult;
    static ChordGamePanelHost& instance();
    bool present() const { return create && init; }
};

/// Rules of the path as plain functions.
namespace songpath {
/// The speeds of the runs, fastest first.
inline constexpr float kTopSpeed = 1, kSpeedStep = 0.25f, kSlowestSpeed = 0.25f;
/// A run passes with grade A or better (level index below 2).
inline bool passed(int levelIndex) { return levelIndex < 2; }
/// The result button's words after a run.
std::string resultButton(bool passed, float speed, bool wholeSong);
/// The speed for the next run after the result's next button.
float nextSpeed(bool passed, float speed);
/// Speeds as the tips write them: "1", "0.75".
std::string speedText(float speed);
/// The captions of the points: "和弦练习", "段落1" ... "全曲".
std::vector<std::string> pointCaptions(int segments);
} // namespace songpath

struct ScoreProgressPoint {
    Ref<Graphic> point, line, lineSd;
    Ref<Text> pointDesc;
    int state = 3; // 1 passed, 2 current, 3 pending
    int type = 1;  // 1 chord practice, 2 segment, 3 whole song
    int partIndex = 0;
};

class ScorePractice final : public Behaviour {
public:
    static constexpr const char* kScene = "ScorePractice";
    static constexpr const char* kTemplate = "practice/chords/score_practice_scene.lua";
    static void describe(Type<ScorePractice>& type);

    /// Fills the shared song data from the "score/guide" reply, the downloaded score and the segments' own score
    /// files (a JSON list of paths in segment order); false when refused.
    static bool readGuide(const std::string& jsonData, const std::string& qvtPath, const std::string& partPaths = "");

    void JumpToPoint(int index, bool isInit);
    void SetPointState(int index, int state);
    void MoveToNextPoint();
    void ShowProgressPoint();
    void HideProgressPoint();
    void ShowTopContentNode();
    void HideTopContentNode();
    void Play();
    void Pause(bool isStop);
    void Reset();
    void OnStavePlayBtnClick();
    void OnGo1XSpeedClick();
    void OnBackBtnClick();
    void OnCloseClick();
    void OnTunerButtonClick();
    void OnBluetoothButtonClick();
    void OnProgressPointClick(int index);
    void Init();
    /// Opens the song's rankings page.
    void OnRankClick();
    /// Hands the song over to the stave practice (1) or to the score game (0), once recording is ready.
    void jmpIn(int type);
    void OnStaveMouldClick() { jmpIn(1); }
    void OnGameMouldClick() { jmpIn(0); }
    /// The chord games' backing tracks, copied to the writable folder when they are not there yet.
    static constexpr const char* kTempoTracks[] = {"/mp3/60-96kbp", "/mp3/80-96kbp"};

    int current() const { return currentProgressIndex; }
    float speed() const { return currentSpeed; }
    const std::vector<ScoreProgressPoint>& points() const { return progressList; }

    Ref<Node> practiceGamePanel;

protected:
    void onCreated() override;
    void onEnabled() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onDestroyed() override;

private:
    void InitPanel();
    /// Tweens the row of points to `height` (0 folded), its bar riding on the row's foot.
    void foldProgressRow(float height);
    void initListener();
    void InitpracticeProgress();
    void CreateStaveLayer();
    void initStave();
    void OnPlayBtnClick();
    void ShowResultPanel();
    void OnNextLevelClick();
    void OnReStartClick();
    void onStaveGameOver(const GameScore& score);
    void OnStaveNextBtnClick();
    void OnStavePlayAgainButtonCallback();
    void speedTip();
    /// The play button shows pause while a run plays.
    void showPlaying(bool playing);
    void setCaptionsColor(bool white);
    Routine StaveCutTimeCorou();
    void CheckCopy();
    Routine copyTrack(std::string from, std::string to);

    std::vector<ScoreProgressPoint> progressList;
    int currentProgressIndex = 0;
    float currentSpeed = 1;
    bool isStavePlaying = false, isShowProgressPoint = false;
    int originWight = 0, originHight = 0;
    std::string scoreId;
    Ref<CCStaveLayer> staveLayer;
    Ref<Node> staveParent, staveLayerParent, progressPanel, barMask, pointMask, topContentNode, startPanel, playButton,
        go1xBtn;
    Ref<Text> scoreText, titleText, startTitle, startRule;
    Ref<Node> gameHost, gameResult;
    /// The stave, its tools and its running score wait under the result panel, which shows only its own numbers.
    PlayMarks underResult;
};

} // namespace pellomar
