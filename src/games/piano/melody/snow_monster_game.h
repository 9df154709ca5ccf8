// The melody-memory game (type 87): one octave of keys with a snow monster above each white key. The game shows a
// short melody (the monsters of its notes jump, their keys light and sound), then the child plays it back on the
// screen keys or on a real piano heard through the microphone. Three wrong presses leave only the expected keys
// usable. After the last melody the child's camera video comes back in an end panel, or the result goes straight to
// the host.
//
// Five components share the game's object: the game, its melody player `QVTPlayer` (the demonstration on the music
// practice manager's beat clock), the real-piano listener `PianoModel`, the practice manager and the camera
// recorder `RecordVideo`.
#pragma once

#include "engines/audio/pitch_listener.h"
#include "engines/midi/midi_toolbox.h"
#include "engines/score/qvt_parse.h"
#include "engines/score/render_tree.h"
#include "game_kit/base/little_game_base.h"
#include "game_kit/base/play_marks.h"
#include "game_kit/rules/held_tone.h"
#include "game_kit/rules/tried_run.h"
#include "recording/capture/record_video.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class AudioClip;
class AudioSource;
class CountDownPanel;
class GWait_PianoGameSnowMonster;
class Image;
class MediaPlayer;
class MusicPracticeManager;
class PianoModel;
class PianoToggle;
class Sprite;
class Text;

enum class GameModel { TestModel = 0, PlayModel = 1, gameover = 2 };

/// One white key and its monster.
struct buttonAndMelody {
    Ref<Node> keyBoradButton;
    Ref<Node> melody;
    bool isJump = false;
    int index = 0;
    glm::vec2 startPosition{0};
    int pitch = 60;
};

/// Parses the melodies, plays them to the child on the practice manager's beat clock, and keeps the note groups the
/// child has still to play.
class QVTPlayer final : public Behaviour {
public:
    static void describe(Type<QVTPlayer>& type);

    struct MusicScoreRenderInfo {
        MusicScoreRender _musicScoreRender;
        std::string qvtPath;
        RenderInfor _renderInfor;
        NativeScoreHandle musicScorePtr;
    };
    struct NoteInfo {
        std::vector<int> noteNumbered;
        std::vector<int> pitchList;
        int curBeatIndex = 0;
    };

    std::vector<MusicScoreRenderInfo> MusicScoreRenderInfoList;
    std::vector<int> numberedList;
    std::vector<NoteInfo> noteInfoList;
    std::vector<Ref<AudioClip>> clip;
    Ref<AudioClip> yourTurn, gameEndAudio;
    bool inYinDaoMusic = true, musicPlayed = false, audioPointEnd = false;

    /// Parses the game's melodies (again, when the material changed).
    void parseMelodies();
    void PlayGuideAudio();
    void setQVTMusicData(int qvtIndex);
    void ChangeStopCurMidi();
    void playOneGameEndVideo();
    void PlayMidiToolBox(int pitch);
    void stopMidiToolBox(const std::string& name);
    /// The key a beat's note is shown and expected on.
    static int keyOfNote(const NoteRender& note);

protected:
    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onDestroyed() override;

private:
    void ChangeAnimalStatus(int beatIndex);
    void TestGameOver();
    void gamePointAudio();
    void GuideAudioPlayEnd();
    void OneGameEndCall();
    void SetMonsterActive(int qvtIndex);
    void PlayAudioOneShot(const Ref<AudioClip>& sound, Callback<void()> callback);
    Routine AudioPlayFinished(float seconds, Callback<void()> callback);
    const TrackRender* melodyTrack(int index) const;

    Ref<MusicPracticeManager> _musicPracticeManager;
    Ref<GWait_PianoGameSnowMonster> _melodyMemory;
    Ref<PianoModel> _pianoModel;
    Ref<AudioSource> _audioSource;
    Routine soundWait;
    MidiToolboxLease toolbox;
    std::vector<std::string> parsedPaths;
};

/// Lets the child answer on a real piano: a heard note that matches the pending group plays the whole group.
class PianoModel final : public Behaviour {
public:
    static void describe(Type<PianoModel>& type);
    static inline Ref<PianoModel> PianoModelInstance;

    bool isDoTunering = false, isStartGame = false, isTune = false, isListener = false;
    float effectiveFre = 0;
    int pitchCount = 0;

    void startTune();
    void stopTune();
    void tuneCallBack(float fre, float amp);

protected:
    void onCreated() override;
    void onFrame() override;
    void onDestroyed() override;

private:
    void delayTimeListenerTwo(float fre);
    Routine pianoModeGameStart1(int entry);

    /// A note heard this long in the place of the group is a wrong try.
    static constexpr float kWrongToneSeconds = 0.2f;
    HeldTone wrongTone{kWrongToneSeconds};
    /// A note of the group is played once it has sounded this long: a voice sliding through it on the way to
    /// another plays none of the melody.
    static constexpr float kRightToneSeconds = 0.08f;
    HeldTone rightTone{kRightToneSeconds};
    /// The pitches of the group the listener last played: they ring on after it, and are no wrong note.
    std::vector<int> lastMatched;

    Ref<QVTPlayer> _qvtPlayer;
    Ref<GWait_PianoGameSnowMonster> _melodyMemory;
    PitchSubscription listening;
};

class GWait_PianoGameSnowMonster final : public LittleGameBase, public RecordedGame {
public:
    static void describe(Type<GWait_PianoGameSnowMonster>& type);
    static constexpr int kGameType = 87;

    // ---- Shared with the player and the listener.
    static inline int timeScale = 1;
    static inline std::string yindaoAudio, endAudioPath;
    static inline std::vector<std::string> qvtpath;
    static inline int GameInitNum = 0, CurGameIndex = 0;
    static inline bool isStart = false;

    void InitData(const JsonNode& node) override;
    void BranchPlay() override;
    void BranchPause() override;
    void BranchBack() override;
    void leaveFinishedRun() override;

    // ---- For the player and the listener.
    void setMask(bool active);
    void StartCountdown();
    void playGame();
    void jumpUp(Node* monster, buttonAndMelody& key);
    Routine waitJumpDown(Ref<Node> monster, int keyIndex);
    Node* getIsJump(buttonAndMelody& key);
    void PlayGameTwo(buttonAndMelody* key);
    /// A note of the keys heard in the place of the pending group, held: one wrong try, as a wrong key is.
    void heardWrongNote();
    void GameOverTwo();
    void gameOverCall();
    void lightKey(int index, bool green);

    // ---- For the recorder.
    bool isQueuedForDeletion(const std::string& path) const override;
    void DelUnUsedVideoFile() override;
    bool isGameOver() const override { return gameModel == GameModel::gameover; }
    void showGameEndActive() override;

    // ---- Template.
    Ref<Node> keyBoard, melody, monster, keyMask, pianoMask, star, recordButton, voiceButton, backButton, gameEnd,
        result, agin, startAgin, save, share, gameSure, nextGameButton, RecordVideoText;
    Ref<PianoToggle> pianoToggle;
    Ref<MediaPlayer> _mediaPlayer;
    std::vector<std::shared_ptr<Sprite>> monsterSprites, lockMonsterSprites, recordSprite;

    // ---- State.
    std::vector<buttonAndMelody> keyList;
    std::vector<Ref<Node>> blackKeyButtonList;
    int curMelody = -1;
    Ref<Node> isJumpButton;
    int jumpStarIndex = 0;
    int OnClickNum = 0;
    bool Islock = false;
    int blcakIndexNum = 0;
    bool iswhiteButton = false;
    bool isRight = false;
    float starTime = 0, buttonTime = 0;
    /// Where `buttonTime` stood at the last call to the waiting key, and until when the game does not listen to the
    /// piano (its own words are no note of the child's).
    float calledAt = 0;
    double deafUntil = 0;
    GameModel gameModel = GameModel::TestModel;
    int nowGameNum = 0;
    bool PlayAgainVoice = false;
    bool isRecord = true, isEndRecord = false;
    std::vector<std::string> List_DelVideoPath;
    bool hasDelList = false;
    std::string bgPath;
    std::vector<std::string> musicList;
    int mode = 0, wrongNum = 0;
    int scoreNum = 0;
    /// The notes of the run, and how many were found at the first key: a melody found by trying key after key is
    /// played to its end as well, and is not passed.
    TriedRun tries;
    bool wrongSinceRight = false;
    /// The keys, the play's buttons, the camera's picture and the score, put away under the end panel.
    PlayMarks playMarks;

    QVTPlayer* player() const { return _qvtPlayer.get(); }
    PianoModel* listener() const { return _pianoModel.get(); }
    bool pianoMode() const;

protected:
    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onEnabled() override;
    void onDisabled() override;

private:
    Routine InitUI();
    Routine RecordAgain();
    void onKeyButtonClick(int index);
    void onBlackKeyClick();
    void onChangModelCallback();
    void onVoiceButtonClick();
    void onRecordButtonClick();
    void onAgainButtonClick();
    void onStartGgainButtonClick();
    void LockButtonTwo();
    void unlockAll();
    void setKeyUsable(int index, bool usable);
    void showScore();
    void resetForNewRound();
    void reportMode(int mode);
    void playTip(const std::string& name);
    void playTipNow(const std::string& name);
    void setVideo();
    void KeyLightTwo();
    /// While a note waits untouched with its key lit, calls the child to it again now and then.
    void callToWaitingKey();
    void attachHandlers();

    Ref<QVTPlayer> _qvtPlayer;
    Ref<PianoModel> _pianoModel;
    Ref<RecordVideo> _recordVideo;
    Ref<CountDownPanel> _countDownPanel;
    Ref<Text> score;
    Ref<Image> ownImage;
    bool uiBuilt = false;
    bool handlersAttached = false;
};

} // namespace pellomar
