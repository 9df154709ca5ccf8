// The drum score panel: one drum track of a score scrolls from right to left under a fixed judge line while the
// child plays a real drum into the microphone. Each beat is a node with the drum's footprint and its note value;
// the lyrics run below. A beat that reaches the judge line is handed to the audio engine as an expected stroke, and
// the engine's verdict (early, on time, late, missed) shows over the beat, feeds the scorer and, for a hit, takes
// the beat off the score. Teacher mode listens to nothing and marks every beat itself.
//
// Only the beats and lyrics near the screen exist, drawn from the panel's pools (drum_pools.h). The progress slider
// drives the score while it waits and follows it while it plays, over one span. The accompaniment stays silent
// through the lead-in measure and then follows the score time under the judge line.
//
// Verdicts reach the panel through the main-thread queue; only the panel that started last hears them, and a
// verdict for a beat this run did not send is dropped. A panel frees the audio engine only when it made it itself
// (stand-alone); inside a lesson the lesson owns it.
#pragma once

#include "engines/audio/audio_types.h"
#include "engines/score/game_score.h"
#include "engines/score/render_tree.h"
#include "notation/judge/status_scorer.h"
#include "notation/strip/lead_in_accompaniment.h"
#include "notation/strip/strip_clock.h"
#include "notation/window/node_window.h"
#include "platform/base/callback.h"
#include "platform/base/event.h"
#include "platform/scene/behaviour.h"

#include <glm/vec2.hpp>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class Slider;
class Text;
class Image;
class Template;
class BITVideoPlayer;

using GameScoreEvent = Event<const GameScore&>;

class DrumGameManager final : public Behaviour {
public:
    static void describe(Type<DrumGameManager>& type);
    /// The panel that hears the audio engine: the one that started last.
    static inline Ref<DrumGameManager> panelManager;
    static constexpr int kCountdownFrom = 3;

    // ---- Data.
    /// Loads a score and its accompaniment and lays the panel out; `alone` makes and owns the audio engine.
    void initData(const std::string& qvtPath, const std::string& bgMusicPth, bool alone);
    bool loaded() const { return bInited; }

    // ---- Run control.
    /// The count-down, then the run.
    void Play();
    /// Holds the run where it is (the lesson's pause).
    void Pause();
    /// The play/pause control: starts the count-down, or stops and lets the slider drive again.
    void PauseOrStart();
    void Restart();
    /// The restart control: the score from its start, and a run under way (or any inside a lesson) anew from its
    /// count-down.
    void restartByControl();
    void ResetIndex() { createIndex = collisionIndex = 0; }
    void SliderController(float value);
    void setRecognizeEnable(bool enable);
    void startAudioProcess();
    void stopAudioProcess();
    void addAudioTrackName(const std::string& audioPath);
    void setBackAudioEnable(bool enable);
    bool BgMusicOn() const { return accompaniment.BgMusicOn(); }
    void turnOnMetronome();
    void turnOffMetronome();

    // ---- Judging.
    static void audioCallBack(int status, int reserve, int isExistEndPoint, int offsetTime, int packageLength,
                              int collisionIndex);
    void dealAudioCallBack(int status, int reserve);

    // ---- Hooks of the practice.
    Callback<void()> playAfterCountdownCallback;
    GameScoreEvent onGameScoreChanged, onZqGameOverEvent;

    // ---- State the practice and the host read or set.
    int controllerValue = 1;
    bool isRun = false, isSlider = true, isTeacherPlayMode = false, isAlone = true;
    bool enableAudioProcess = true, enableBackAudioPlay = true, isMetronomeOn = false;
    int isTimer = 0, curTime = kCountdownFrom;
    int collisionIndex = 0, createIndex = 0;
    float displacement = 0, curPlayTime = 0, qvtHeadTime = 0;
    bool isFirst = false;
    Ref<Node> topContentObj;
    Ref<BITVideoPlayer> _videoPlay;
    const GameScore& gameScore() const { return _curGameScore; }
    const MusicScoreRender& score() const { return musicScoreRender; }
    const TrackRender* track() const;
    float totalWidth() const { return clock.totalWidth(); }
    float speed() const { return clock.speed(); }
    /// Beat and lyric nodes alive now.
    std::size_t nodesInView() const { return beats_.size() + lyrics_.size(); }
    /// Beats sent to the engine whose verdict has not come.
    const std::set<int>& awaiting() const { return awaiting_; }

protected:
    void onFirstFrame() override;
    void onFrame() override;
    void onDestroyed() override;

private:
    void findNodes();
    void AnalysisData(const std::string& path);
    void InitUI();
    void buildWindows();
    void reload();
    void layoutWindows();
    void placeParents();
    void fitToPanel(bool always);
    Node* CreateDrumBeat(int i);
    void CreateDrumNote(int i, Node& beat);
    void JudgePitch(const BeatRender& beat, Node& note);
    void SetNoteBG(const BeatRender& beat, Node& note);
    void CreateTextEffect(Node& note);
    Node* CreateLyrics(int i);
    void recycleBeat(int i);
    void recycleLyric(int i);
    void removeAllChildren();
    void _updateCurBeatIndex();
    void UpdateCurTime();
    void judgeMoment();
    void glow();
    void _dispatchGameBeatRender(const BeatRender& beat);
    void changeBeatNode(int status, int beatIndex);
    void ShowTips(int beatIndex, int index, Node& note);
    void endOfRun();
    void Timer(float dt);
    /// The accompaniment from the score time under the judge line, or held until the lead-in has passed.
    void playBG();
    void showCountdown(bool on);
    void setControlPicture(bool playing);
    /// The stopped panel: the control shows play, the slider drives the score, and on a screen of its own the top
    /// bar and the control show.
    void showStopped();
    void stopCountdown();
    void initAudioWarp();
    void initGameScore();
    void OnGameScoreUpdate(const GameScore& score);
    void setSlider(float value);
    const Template* prefab(const char* path);

    // The score.
    MusicScoreRender musicScoreRender;
    RenderInfor renderInfor{};
    int trackIndex = 0;
    int hasChord = 0, hasLyrics = 0;
    StripClock clock;
    StatusScorer scorer{GameScoreClass::LevelRuleArr};
    GameScore _curGameScore;
    AudioEvent audioEvent;
    LeadInAccompaniment accompaniment;
    bool engineOwned_ = false;
    bool bInited = false;

    // Play state.
    float currentTime = 0;
    bool started_ = false, sliderBusy_ = false;
    std::set<int> awaiting_;
    // Beats hit this run: they have left the score.
    std::set<int> gone_;

    // The view.
    glm::vec2 contentSize{1334, 704};
    float xValue = 70;
    NodeWindow beatWindow_, lyricsWindow_;
    std::map<int, Ref<Node>> beats_, lyrics_;
    std::vector<std::size_t> enter_, leave_;
    Ref<Node> beatParent, collisionPoint, effectBG, buttonParent, lyricsParent, choreParent, LineParent, sliderObj,
        cursorParent, cursorObj, effectObj, drumBeatParentObj, moveBGParentObj, controllerObj, showTime;
    Ref<Slider> slider;
    Ref<Text> showTimeText;
};

} // namespace pellomar
