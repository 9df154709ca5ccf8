// The fishing game (type 53): fish scroll from right to left past a net, the chord to play is drawn on the net, and
// each time the child strums it on the ukulele while a fish is in the net the fish is caught. After `notePlayNum`
// catches a chain hauls the net up, the catch goes into the tank and adds to the score, and the next chord of the
// score is shown. The game is passed when every round is done before the count-down runs out.
//
// The rules are plain functions (games/fish/fishing_rules.h). A run reports once: an ended game hears no more chords
// and no haul that completes late ends it again. Unusable data (the four numbers, no named chord, too few catch
// slots) is logged and nothing starts; the back button leads out.
#pragma once

#include "game_kit/base/little_game_base.h"
#include "game_kit/media/local_clip_loader.h"
#include "games/fish/fishing_rules.h"
#include "platform/anim/tween.h"
#include "platform/audio/audio_clip.h"
#include "platform/scene/routine.h"

#include <memory>
#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class AudioSource;
class CCStaveSpriteSet;
class CountDownPanel;
class Image;
class Sprite;
class Text;
class UkuleleChordNode;

class GWait_FishingGame : public LittleGameBase {
public:
    static void describe(Type<GWait_FishingGame>& type);
    static constexpr int kGameType = 53;
    static constexpr const char* kTemplatePath = "GWait_FishingGame/Prefabs/FishingGame/GWait_FishingGamePrefab";
    static constexpr const char* kFishPath = "GWait_FishingGame/Prefabs/FishingGame/Fish_";
    static constexpr const char* kChordPath = "GWait_FishingGame/Prefabs/FishingGame/UkuleleChordNewFishGame";
    static constexpr int kFishKinds = 6;

    /// The game made last: the engine's chord results go to it.
    static inline Ref<GWait_FishingGame> instance;
    /// The last level the microphone reported, while a game heard it.
    static inline float audioVolumeResult = 0;

    GWait_FishingGame();
    ~GWait_FishingGame() override;

    void InitData(const JsonNode& data) override;
    void BranchPlay() override;
    void BranchPause() override;
    void BranchBack() override {}
    void setInLiveMode(int mode) { inLiveMode = mode; }

    void StartPlayGame();
    void PausePlayGame();
    void UploadData();
    void RestartClick();
    void PassRestartClick();
    void NextGameClick();

    static void audioCallBackWithValidLocal(Array<int> statusArr, Array<float> freArr, int status, int length,
                                            int validStatus);
    static void audioCallBackWithValid1(const void* toneDataArrPtr, int length);
    static void RecordVolumeCallback(float db);

    // The three routines.
    Routine LoadAudioSource();
    Routine PlayLocalAudio(std::string mp3Path, bool autoPlay);
    Routine ShowEndPanel();

    fishing::FishingGameMainJsonData fishGameJsonData;
    std::vector<ChordRender> chordRenderArr;
    int chordRenderArrLength = 0;
    int maxPlayRoundCount = 2;
    int oneRoundPlayTimes = 4;
    float fishDis = 400;
    float moveSpeed = 150;
    float maxVolume = -20;
    float timer = 0, moveDis = 0;
    fishing::FishStream stream;
    fishing::FishingRun run;
    std::vector<Ref<Node>> inNetFishObjList;
    std::vector<Ref<Node>> fishedFishObjList;
    std::vector<Ref<Node>> fishedTranList;
    std::vector<float> curChordFreArr;
    bool isPlay = false;
    bool isLoadMp3Over = false;
    bool hasBGM = false;
    int mode = 0;
    int gameStatus = 0;
    int replayCount = 0, passReplayCount = 0;
    /// Stand-alone mini-game use, from the template (or the host's mini-game mode).
    bool isMiniGame = false;
    int inLiveMode = 0;
    /// Whether the data could be played; unusable data leaves the game still, with the way back.
    bool playable = false;
    int score() const { return score_; }

    std::shared_ptr<Sprite> chord_new_4_4, chord_new_4_5, chord_new_4_6;
    /// The mark over a string played open: a ring.
    std::shared_ptr<Sprite> openString;
    Ref<AudioClip> catchClip, haulClip;

protected:
    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;
    void onFrame() override;

private:
    void findScene();
    void makeChordNode();
    void startGame();
    void buildChordList();
    void UpdateChordUI(int index);
    void SetChordFret(const std::vector<int>& frets);
    /// A ring over each string played open, in the kit's ink.
    void markOpenStrings(const std::vector<int>& frets);
    void SetChordStatus(int status, const std::vector<int>& statusArr, const std::vector<float>& freArr,
                        int validStatus);
    void scroll(float dt);
    void FishClone(Node& fish);
    void onCaught();
    void haul();
    void haulStep(int step);
    void moveChain(float y, float seconds, int next);
    void afterHaul();
    /// The hook back on the net, the net back in its place under the chain's car.
    void restNet();
    void showCountdown();
    void beginPlay();
    void clearCatch();
    /// A wrong chord was played: the fish caught this round swim away.
    void emptyNet();
    Node* fishChild(int index) const;
    GameVerdict endVerdict() const;

    Ref<Node> netsDT, nets, netOldPos, chain, chainBG, chainDownPos, hook, sliderNetPos;
    Ref<Text> chordText;
    Ref<Node> countDown;
    Ref<Text> countDownText;
    Ref<Image> microphoneImage;
    Ref<Node> fishMovePos;
    Ref<Node> tank;
    Ref<Text> scoreText;
    float leftFishingTranX = 0, rightFishingTranX = 0;
    std::vector<Ref<Node>> fishList;
    Ref<Node> fishPrefabs;
    Ref<Node> chordObj;
    Ref<Image> oldChordBorderImg, curChordBGImg;
    std::unique_ptr<UkuleleChordNode> chordNode;
    Ref<AudioSource> audioSource;
    LocalClipLoader music;
    Tween chainTween;
    Ref<CountDownPanel> countPanel_;
    int score_ = 0;
    int haulCaught_ = 0;
    fishing::ChordEar ear_;
    /// Counts the games: a catch or haul step of an earlier game does nothing.
    int game_ = 0;
    bool musicStarted_ = false;
    bool counting_ = false;
    bool seen_ = false;
    bool started_ = false;
};

} // namespace pellomar
