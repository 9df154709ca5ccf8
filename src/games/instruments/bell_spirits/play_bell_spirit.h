// The bell-spirit game (type 111): a melody walks by beat by beat. For each beat the spirits of its notes pop up and
// sing them, then the bells to strike light up and the child strikes them, on the screen or on real bells that the
// microphone hears. A right beat scores 10 and brings a star; a wrong one shakes the spirits and the child tries
// again. The child may be filmed while playing: a small camera picture captioned with the child's name, paused with
// the game. After the last beat the take is ended and the end panel offers to keep it or play once more; the result
// panel saves, uploads and shares the take, and its continue button reports the run.
#pragma once

#include "engines/midi/midi_toolbox.h"
#include "engines/score/render_tree.h"
#include "game_kit/base/little_game_base.h"
#include "games/instruments/bell_spirits/bell_spirit_rules.h"
#include "platform/anim/tween.h"

#include <memory>
#include <string>
#include <vector>

namespace pellomar {

class AudioClip;
class AudioSource;
class Button;
class Image;
class RawImage;
class RecordVideo;
class Sprite;
class Text;
struct FinishedTake;

namespace instruments {

/// Plays the note clips of a turn and the your-turn prompt on one sound source. Clip n is the sound of bell n; the
/// last clip is the prompt.
class PlayDoReMiClip : public Behaviour {
public:
    static void describe(Type<PlayDoReMiClip>& type);

    /// Plays each clip in the same frame (so only the last of a chord is heard); the last one's end runs `ended`.
    void PlayClipByArr(const std::vector<int>& indexes, Callback<void()> ended);
    /// Plays a clip; `ended` runs after its length. An index outside the clips plays nothing and runs nothing.
    void PlayClipByIndex(int index, Callback<void()> ended = {});
    void WaitSomeTime(float seconds, Callback<void()> action);
    void stop();

    std::vector<Ref<AudioClip>> audioClips;
    int YouTurnMp3 = 0;

protected:
    void onFirstFrame() override;

private:
    AudioSource& source();
    Routine waitFor(float seconds, Callback<void()> action);

    Ref<AudioSource> player;
};

/// The pictures a template hands the bell-spirit game, by name.
class PackLoader : public Behaviour {
public:
    static void describe(Type<PackLoader>& type);
    static inline Ref<PackLoader> instance;

    /// The first picture of that name, or null.
    static std::shared_ptr<Sprite> Get(const std::string& name);

    std::vector<std::shared_ptr<Sprite>> clips;

protected:
    void onCreated() override;
};

class PlayBellSpirit : public LittleGameBase {
public:
    static void describe(Type<PlayBellSpirit>& type);
    static inline Ref<PlayBellSpirit> Instance;

    void InitData(const JsonNode& data) override;
    void BranchPlay() override;
    void BranchPause() override;
    void BranchBack() override;
    void PauseGame() { BranchPause(); }

    void OnClockClick(Node& bell);
    /// The stave-mode answer of the audio engine for the beat asked about.
    static void audioEventCallBack(int status, int beatIndex, int isExistEndPoint, int offsetTime, int packageLength,
                                   int collisionIndex);

    // ---- Filming.
    void RecordPanelUIState(bool on);
    /// Makes the camera and its preview in the frame.
    void CreatVideoRecord();
    /// Lets the preview's picture go.
    void DisposeVideo();
    /// A camera frame arrived: the preview shows it.
    void androidUpdateCallback();
    /// Upload progress is not shown over this game: the share panel follows the upload.
    void OnVideoUploadProgressCallBack(const std::string&) {}
    /// The other platform's preview notice; this platform's previews come through `androidUpdateCallback`.
    void UpdateIosVideo(bool) {}
    /// The take was saved to the album; a second save only says so.
    bool IsSaveOk() const;
    /// The take was uploaded; a second share opens the panel without uploading again.
    bool upLoadOk() const;
    /// Messages meant for the developer's editor only.
    void DebugEditor(const std::string&) {}
    void StartVideoCapture();
    void PauseVideoCapture();
    void ResumeCapture();
    void StopVideoCapture();
    void StopVideoProcess();
    void EndGame();
    void DelVideo();
    void ResetVideoRecord();
    void ResetVideoData();
    void UpLoadVideo();
    void OnSaveVideoAlbum();
    void OpenSharePanel();

    // ---- What a run shows, readable by hosts and tests.
    int CorrectCount = 0;
    /// The beats struck right at the first try, and whether the current beat has had a wrong try.
    int FirstTryCount = 0;
    bool WrongThisTurn = false;
    int CurrentRenderIndex = 0;
    bool IsCanCheck = false;
    bool IsPause = true;
    bool IsNeedRecord = false;
    bool IsRecording = false;
    std::vector<BeatRender> List_BeatRender;

protected:
    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onDestroyed() override;

private:
    void setUp(const JsonNode* data);
    void InitUI();
    void LoadScore(const std::string& file);
    void ClockBeatStart();
    void showSpirits(const BeatRender& beat);
    /// The bells of the turn glow and answers count.
    void openAnswers();
    void hideTurn();
    void CheckClockClick(int bell);
    void ClearClockClickData();
    void ShowClockState(bool right);
    void StartCoundDown(Callback<void()> then);
    Routine countDown(Callback<void()> then);
    void StartGame();
    void startRecognition();
    void stopRecognition();
    void sendAudioEvent();
    void onRecognised(int status);
    void turnsOver();
    void showEndPanel();
    void onTakeFinished(const FinishedTake& take);
    void onConfirm();
    void onOnce();
    void onSave();
    void onShare();
    void onContinue();
    void onRecordButton();
    void showResult();
    void WaitForSomeTimes(float seconds, Callback<void()> action);
    Routine waitFor(float seconds, Callback<void()> action);
    /// While a turn waits for bells and none is rung, its notes are sung again and its bells glow anew, every
    /// little while, however long the child waits.
    Routine nudgeWhileIdle(int turn, int index);
    void PlayAudio(const std::string& url);
    void release();
    bool hasTake() const;
    void showRecordButton();

    /// The way back and the result panel's again button belong to the host and to the template's choice: the game
    /// finds them and gives them no handler.
    Ref<Node> Btn_Back, Btn_Again;
    Ref<Node> Btn_Voice, Btn_RecordScreen, Btn_Confirm, Btn_Once, Btn_Save, Btn_Share, Btn_Continue;
    std::vector<Ref<Image>> List_BeatImage;
    std::vector<Ref<Node>> List_Clock;
    std::vector<Ref<Node>> List_ClickEffect;
    std::vector<Ref<Node>> lastClockEffect, lastBeatIamge;
    Ref<Image> Image_CountDown;
    Ref<Text> Text_Score, Text_PlayName;
    Ref<Node> Mask, Panel_GameEnd, Panel_Result, Image_Star;
    Ref<RawImage> RawImage_Record;
    Ref<PlayDoReMiClip> AuidoClipPlayer;
    Ref<RecordVideo> recorder;

    std::string ohYeahAudioPath, uhOhAudioPath, endAudioPath;
    BeatRender curerntBeatRender;
    bell_spirits::ClickWindow clickWindow;
    int minOctav = 0, maxOctav = 0;
    bool IsCanSendAudioCallBack = false;
    float SendAudioCheckCallBackTimer = 0;
    static constexpr float SendAudioCheckCallBackInterval = 0.5f;
    static constexpr int waitTime = 3;
    /// The host handed data over: the first frame does not set up again.
    bool handedOver = false;
    /// The last turn has been played; the end panel or the result panel shows.
    bool over = false;
    /// The child held the take with the record button; the game's own resume leaves it held.
    bool heldByChild = false;
    /// Turns of feedback still on their way; a new set-up drops them.
    int generation = 0;
    /// When the child last rang a bell, on the app's clock.
    double lastRungAt = 0;
    MusicScoreRender mRender;
    MidiToolboxLease toolbox;
    /// The tool-box track the bells ring on; -1 until one is added.
    int bellTrack = -1;
};

} // namespace instruments
} // namespace pellomar
