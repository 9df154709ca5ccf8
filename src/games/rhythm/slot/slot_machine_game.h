// The slot-machine rhythm games: the child spins a reel, stops it, and one of the game's rhythm patterns is laid out
// as a row of pictures. The pattern is played once as a demonstration, a start tip and a count-in follow, and then the
// child taps along while the tap-rhythm engine judges every tap. The share of pictures collected decides the result;
// a game clock limits the whole game.
//
// The fruit machine (type 60) and the African-drum machine (type 61) are this one game with a row of the look table:
// fruits that fly into a monkey's basket, or drum notes and a dancing sheep; a count-in of beats, or of seconds on
// the shared count-down panel; the game time and the pass threshold from the data, or fixed.
#pragma once

#include "game_kit/base/little_game_base.h"
#include "games/rhythm/beat_groups.h"

#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <vector>

namespace pellomar {

class AudioClip;
class AudioSource;
class Button;
class CountDownPanel;
class GameObjectPool;
class Image;
class LoopPlayPicture;
class MusicPracticeManager;
class Sprite;
class SpriteAnimation;
class Text;
class UIButton;
template <class T>
class Type;

/// What the two machines do differently.
struct SlotLook {
    int gameType;
    const char* itemPool;     // pool of the row's pictures
    const char* itemTemplate; // their template
    const char* rowPath;      // the row on the machine
    const char* previewPath;  // the row of note symbols above it
    float spacing;            // between the row's pictures
    bool drumPictures;        // pictures chosen by `drumPicture`, shown on the item's child "Image"
    bool fixedRules;          // three minutes and a threshold of 0.6, whatever the data says
    bool beatCountIn;         // a count-in of the pattern's beats; else the panel's own one-second count
    bool fruitsFly;           // a right tap sends the fruit into the basket; else the sheep dances
    bool packagedTips;        // the tips are the packaged files, through the app's sound player
};

class SlotMachineGame : public LittleGameBase {
public:
    enum class PlayMode { demo = 0, user = 1 };
    static void describe(Type<SlotMachineGame>& type);

    // Set with the template.
    std::vector<std::shared_ptr<Sprite>> fruitDefaultSpriteArr, fruitSelectSpriteArr, noteSpriteArr;
    std::vector<std::shared_ptr<Sprite>> horseRaceLampSptiteList, sheepSpriteList;
    /// The reel's sound, then the pear, peach, cherry and grape tips.
    std::vector<Ref<AudioClip>> tipClips;

    void InitData(const JsonNode& data) override;
    void SetData(const std::string& jsonData);
    void SetGameData(const std::string&) {}
    void BranchPlay() override;
    void BranchPause() override;
    void BranchBack() override {}
    void registerGameResultCallback(MusicalBasisGameResultCallback callback) { resultCallback = callback; }

    void ClickCallBack();
    void Play();
    void Pause();

    // Read-outs for tests.
    PlayMode mode() const { return playMode; }
    int totalFruits() const { return totalFruitNumber; }
    int rightFruits() const { return book.rightCount(); }
    float gameSeconds() const { return totalTime; }

protected:
    explicit SlotMachineGame(const SlotLook& look) : look_(look) {}
    void onFirstFrame() override;
    void onFrame() override;
    /// Lays out the loaded pattern as the row of pictures and the preview notes above it.
    void CreateFruits();
    /// Returns every picture of the row, the basket and the preview to its pool.
    void StoreObj();

private:
    void InitPanel();
    void loadPattern(int index);
    void StartGame();
    void ChangeFruitStatus(int beatIndex);
    /// At the end of the child's run: every note no tap was judged for was let pass, and is judged missed and heard.
    void missLetPass();
    void ClickRhythm(int result, int beatIndex);
    void GameOver();
    void startCountIn();
    Routine RhythmCountDown();
    void startUserRun();
    Routine resultWait();
    void ShowResult();
    void CountDown();
    void ResetFruit();
    void tap();
    void MoveFruit(Node& fruit, int beatIndex);
    void GetScore(int points);
    void PLayAudio(int duration);
    /// Between the stop that starts a round and its result the lever waits: a press then would throw the round away.
    bool roundUnderway() const;
    /// While the machine waits for its lever (before a spin, or while the reel spins) the lever nods now and then,
    /// and after a while a voice says what it does.
    void waitForLever();
    Routine nudgeLever();
    void stopNudging();
    /// The finger at the row points to the lever while the game runs and the row has no pictures to play.
    void showLeverHint();
    /// The picture of a note value at rest or lit, at its native size.
    void ResetFruitStatus(Node& item, int duration, bool lit);
    Node* findItem(int beatIndex, bool rowOnly) const;
    const BeatRender* beatAt(int index) const;
    float passThreshold() const { return look_.fixedRules ? kFixedPass : passPercentage; }

    static constexpr float kFixedMinutes = 3;
    static constexpr float kFixedPass = 0.6f;

    const SlotLook& look_;
    MusicalBasisGameResultCallback resultCallback;
    std::vector<std::string> qvtList, bgMusicList, qvtImgList;
    std::string curJsonData;
    // Game time in seconds: from the data, and what the running game counts down from.
    float curTotalTime = 0, totalTime = kFixedMinutes * 60;
    std::string startTipPath, pearTipPath, peachTipPath, cherryTipPath, grapeTipPath;
    /// Said when the machine has waited a while for its lever: pull it to spin, or again to stop.
    std::string spinTipPath, stopTipPath;
    float passPercentage = 0;
    float tempoTime = 1;
    int RhythmIndex = 0;
    int inRun = -1;
    PlayMode playMode = PlayMode::demo;
    bool isStart = false;
    bool isFirstGame = true;
    bool isPlayStartTip = false;
    bool isCountDown = false;
    bool isTimer = false;
    bool reported = false;
    float curTime = 0;
    int totalFruitNumber = 0;
    rhythm_games::TapBook book;
    std::vector<rhythm_games::PatternPiece> pieces;
    int totalScore = 0, curTotalScore = 0;
    /// The points of the run that ended, shown on the end card.
    int runScore = 0;
    std::vector<glm::vec3> fruitPostionList{{-60, 5, 0}, {30, 5, 0}, {40, 5, 0}, {36, 51, 0}};
    int positionIndex = 0;
    glm::vec3 curFruitPpsition{0, 0, 0}; // where the fruit now flying lands
    int eightCount = 0;
    Ref<Node> monkeyObj, fruitContent, fruitParent, noteParent, clickBg, rhythmButton, sheep, leverFinger;
    Ref<Button> playButton;
    Ref<UIButton> uiButton;
    Ref<Text> timeText, scoreText;
    Ref<SpriteAnimation> spriteAnimation, sheepSpriteAnimation;
    Ref<LoopPlayPicture> loopPlayPicture;
    Ref<AudioSource> audioSource;
    Ref<MusicPracticeManager> musicPracticeManager;
    Ref<CountDownPanel> _countDownPanel;
    Ref<GameObjectPool> pool;
    Routine countIn, waitResult, leverHint;
};

/// The fruit machine: game type 60.
class SlotMachineGameLayer final : public SlotMachineGame {
public:
    SlotMachineGameLayer();
    static SlotMachineGameLayer* Create();
};

/// The African-drum machine: game type 61.
class AfricanDrumSlotMachineGameLayer final : public SlotMachineGame {
public:
    AfricanDrumSlotMachineGameLayer();
    static AfricanDrumSlotMachineGameLayer* Create();
    /// Lays out the loaded pattern as drum notes.
    void CreateNote() { CreateFruits(); }
    /// Returns the drum notes and the preview notes to their pools.
    void ResetNote() { StoreObj(); }
};

} // namespace pellomar
