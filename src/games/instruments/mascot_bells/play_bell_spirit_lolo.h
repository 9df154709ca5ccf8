// The mascot bell game (type 114): the mascot plays a score measure by measure while a curtain covers the answers,
// then the child repeats the measure note by note on hand bells or on a small keyboard. A wrong note starts the
// measure again; silence brings a prompt, a second hearing, a tip and at last a give-up. After the last measure the
// share of measures answered right is reported: 0.6 passes.
//
// Timers are named and of this game only: "PlayNdoe" ends a demonstration, "FiveSeconds" checks a turn, "TenSeconds"
// brings a tip, "FifteenSeconds" a give-up (each runs 10 s). A pause stops them with the sounds, slides and short
// waits, and the count-down that follows plays the paused measure again from its first beat.
#pragma once

#include "engines/midi/midi_toolbox.h"
#include "engines/score/render_tree.h"
#include "game_kit/base/little_game_base.h"
#include "games/instruments/mascot_bells/bell_round_rules.h"
#include "platform/anim/tween.h"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace pellomar {

class CountDownPanel;
class Image;
class ImageAnimation;
class RectTransform;
class Text;

namespace instruments {

class AnimationController;
class MyKeyBoardManager;
class SpriteGetter;

enum class GameType { Game_Clock = 0, Game_Piano = 1 };

class PlayBellSpiritLolo : public LittleGameBase {
public:
    static void describe(Type<PlayBellSpiritLolo>& type);

    void InitData(const JsonNode& data) override;
    void BranchPlay() override;
    void BranchPause() override;
    void BranchBack() override;

    void OnPlayClockClick(Node& bell);
    void OnPianoKeyClick(int pitch);

    // ---- The run, readable by the game's own tests and hosts.
    GameType gameType = GameType::Game_Clock;
    MusicScoreRender msRender;
    /// The score's first track, which the measures are read from.
    TrackRender currentTrackRender;
    std::vector<MeasureRenderData> list_MeasureTime;
    int NodeCount = 0, NodeAllCount = 0;
    int RenderCount = 0, RenderAllCount = 0;
    BeatRender curerntBeatRender;
    int RightNode = 0;
    /// The measures the child let go by: their progress bells are marked missed, not done.
    std::vector<bool> missedMeasures;
    /// How far into the measure `furthestMeasure` the child has rung right since it was first played: a right bell
    /// short of it is ground already won, which does not start the prompts' clock again.
    int furthestMeasure = -1, furthestBeat = 0;
    /// Wrong bells (or keys) in the run, the last measure one was rung in, and the measures rung back with none: the
    /// card's stars count only those.
    int wrongBells = 0, slipMeasure = -1, cleanMeasures = 0;
    int Score = 0;
    bool IsCanCheck = false;
    bool IsUserSelect = false;
    bool isMidiPlayerPlaying = false;
    bool IsGameInit = false;
    int LastNodeIndex = -1;
    bool IsGoGame = false;
    bool IsGamePlayed_Clock = false, IsGamePlayed_Piano = false;
    int CurrentClockTrackIndex = 0, CurrentPianoTrackIndex = 0;
    MixMap Dic_MixClock, Dic_MixPiano;

protected:
    void onCreated() override;
    void onFrame() override;
    void onDisabled() override;
    void onDestroyed() override;

private:
    // Set-up.
    void InitParams();
    void InitAniData();
    bool ParseQVT(const std::string& url);
    void CalculateMeasureTime();
    void InitMidi();
    void InitClock();
    void InitPiano();
    void InitProgressUI();
    void UpdateProgressItemUI(Node& item, bool last);
    /// Marks the progress bell of `NodeCount`: 0 current, 1 done (missed when the child let the measure go by).
    void SetProgressState(int type);
    void ColectHua();

    // Rounds.
    void countDownEnded();
    void GameStart();
    void PlayMusicByMeasure(int index, bool canCheck);
    void TimePlayNode(float seconds, bool canCheck);
    void SetClockStateByMeasure(const MeasureRenderData& measure);
    void SetClockState(bool state, Node& bell);
    void MeasureComplete();
    /// Starts "FiveSeconds": the check of the child's turn.
    void TimeSelectTip();
    /// Starts "TenSeconds": a tip when it fires.
    void TimeClockTip(Callback<void()> fired);
    /// Starts "FifteenSeconds": a give-up when it fires.
    void TimeGoNext(Callback<void()> fired);
    /// Shows every bell again, the ones a measure left out too.
    void ShowAllClock();
    /// Keeps a slide among those a pause kills, once.
    void AddTweenr(const Tween& tween);
    void turnCheck();
    void tip(int which);
    void giveUp(int which);
    void ShowClockTip(const BeatRender& beat);
    void HideClockTip();
    void ShowEffect(bool right);
    void RightByMease();
    void GoNextMeasure(bool isDelay);
    void setMeasure(int index);
    void SetMaskState(bool in, Callback<void()> done = {});
    void ClockMoveout(bool out, Callback<void()> done = {});
    void PianoMouveout(bool out, Callback<void()> done = {});
    void slide(RectTransform& rect, glm::vec2 home, bool out, Tween& last, Callback<void()> done);
    void ImageLoloJump();
    void ShowScoreImage();
    void ShowSaHua();
    void onReplay();
    void PauseTimeInvoke();
    void ResumeTimeInvoke();
    void GameEnd();
    void CancleTimeInvoke();
    void ClearTween();
    void IWaitForSomeTime(float seconds, Callback<void()> action);
    Routine waitFor(float seconds, Callback<void()> action);
    void playVoice(const std::string& name, Callback<void()> ended = {});
    void stopSound();
    void startTimer(const char* flag, float seconds, Callback<void()> fired);
    static void EndAudioTune();

    Ref<ImageAnimation> ani_Lolo;
    Ref<Image> image_Score;
    Ref<Text> text_Score;
    Ref<MyKeyBoardManager> keyboardManager;
    Ref<RectTransform> Rect_KeyBoard;
    Ref<RectTransform> obj_Mask;
    Ref<Node> countDownImage;
    Ref<Node> Content_Progress;
    Ref<Node> Item_Progress;
    Ref<Node> Item_Clocks;
    Ref<RectTransform> Rect_Item_Clocks;
    Ref<Node> Btn_RePlay;
    Ref<Image> Image_Playing;
    Ref<RectTransform> aniLoloRect;
    Ref<CountDownPanel> countDownPanel;
    Ref<AnimationController> animationController;
    Ref<SpriteGetter> spriteGetter;

    std::vector<Ref<Node>> list_Clocks;
    std::vector<Ref<Node>> list_Progress;
    std::vector<Ref<RectTransform>> List_Parper;
    std::vector<Tween> List_Tweener;
    Tween Tween_Mask, Tween_Clock, Tween_Piano;
    glm::vec2 OrigonPos_Mask{0}, OrigonPos_Clock{0}, OrigonPOs_Piano{0}, PosAniLolo{0};
    /// What the run was handed, for the report.
    int materialId = 0;
    /// Short waits started since the last pause; a pause stops them.
    int waitGeneration = 0;
    MidiToolboxLease toolbox;
};

} // namespace instruments
} // namespace pellomar
