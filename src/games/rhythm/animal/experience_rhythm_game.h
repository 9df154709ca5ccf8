// Animal rhythm: each note of a short score is an animal in a row, one measure at a time: a rabbit hops on
// quarter notes, a tortoise crawls on half notes, cicadas sing on either. The first measure is demonstrated, then
// the child plays the whole score, pressing a key of the lit black-key group on the piano (or tapping the screen) on
// every beat while the rhythm engine judges the timing. Several items play one after the other; the last one decides
// the result.
#pragma once

#include "core/audio/audio_manager.h"
#include "game_kit/base/little_game_base.h"
#include "games/rhythm/beat_groups.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pellomar {

class Image;
class KeyboardManager;
class MusicPracticeManager;
class Sprite;
class Text;
template <class T>
class Type;

class ExperienceRhythmGameLayer final : public LittleGameBase {
public:
    enum class PlayMode { demo = 0, user = 1 };
    enum class AnimalType { rabbit = 0, tortoise = 1, cicadaFat = 2, cicadaThis = 3 };
    static void describe(Type<ExperienceRhythmGameLayer>& type);
    static ExperienceRhythmGameLayer* Create();

    // Set with the template: per animal its pictures at rest and lit (by `animalPicture`), and the count-in.
    std::vector<std::shared_ptr<Sprite>> rabbitSprites, rabbitLitSprites, tortoiseSprites, tortoiseLitSprites,
        cicadaSprites, cicadaLitSprites;
    std::vector<std::shared_ptr<Sprite>> countDownSpriteArr;
    Ref<Node> keyboardObj, effectObj;

    void InitData(const JsonNode& data) override;
    void SetData(const std::string& jsonData);
    void SetGameData(const std::string&) {}
    void BranchPlay() override;
    void BranchPause() override;
    void BranchBack() override;
    void registerGameResultCallback(MusicalBasisGameResultCallback callback) { resultCallback = callback; }

    // The black-key check.
    void ShowHighLight();
    void ClearHighLight();
    void OnKeyDownCallBack(std::vector<int> pitchArr);

    // Read-outs for tests.
    PlayMode mode() const { return playMode; }
    int item() const { return RhythmIndex; }
    int rightCount() const { return book.rightCount(); }
    int beatsToHit() const { return totalFruitNumber; }

protected:
    void onFirstFrame() override;

private:
    void InitPanel();
    int itemCount() const { return static_cast<int>(qvtList.size()); }
    void playIntroduction();
    /// Lays out the first measure of item `RhythmIndex` at rest, its score loaded and the engine held.
    bool showItem();
    void startItem();
    bool loadScore(int item);
    void PlayNextMeasure(int beat);
    void CreateAnimal(int from, int to);
    void StartGame();
    void PlayNextGame();
    Routine RhythmCountDown();
    void startUserBeats();
    void ChangeAnimalStatus(int beatIndex);
    void lightAnimal(Node& animal, int position, int beatIndex, const BeatRender& beat);
    /// The current measure has sounded its last beat; `next` is the first beat after it.
    void endOfMeasure(int next);
    void animalSound(int duration);
    void PlayDemeOver();
    void PlayStartTip();
    void GameOver();
    Routine resultWait();
    void ShowResult();
    void ClickRhythm(int result, int beatIndex);
    void tap();
    void burst(Node& animal);
    void GetScore(int points);
    void StoreObj();
    void ResetData();
    void ResetAnimalStatus(Node& animal, int duration, bool lit, bool hop);
    const std::vector<std::shared_ptr<Sprite>>& pictures(bool lit) const;
    const BeatRender* beat(int index) const;
    rhythm_games::MeasureSpan measureOf(int beatIndex) const;
    Node* animalAt(int position) const;

    MusicalBasisGameResultCallback resultCallback;
    // Per item of the game data, in order.
    std::vector<std::string> qvtList, bgMusicList, qvtImgList, audioList;
    std::vector<int> animalTypeList, createAnimalNumList;
    std::string curJsonData;
    float passPercentage = 0;
    int RhythmIndex = 0;
    AnimalType animalType = AnimalType::rabbit;
    float tempoTime = 1;
    PlayMode playMode = PlayMode::demo;
    int measureStart = 0;
    std::vector<rhythm_games::PatternPiece> measurePieces;
    int createAnimalNumber = 0; // animals of the current measure
    int createAnimalIndex = 0;  // position of the next animal to light in it
    std::vector<Ref<Image>> animalImgList; // the animals lit so far in the current measure
    std::map<int, int> effectIndexDic; // beat → position of its animal in the row
    int curBeatIndex = -1;
    rhythm_games::TapBook book;
    int totalFruitNumber = 0;
    int totalScore = 0, curTotalScore = 0;
    /// The points the counter showed when the last user run ended: the end card's number.
    int lastRunScore = 0;
    bool isPlay = false, isPause = false, isCreate = false, isCountDown = false;
    // The spoken introduction or start tip whose end starts the item or its count-in, and its play.
    bool awaitingIntro = false, awaitingStartTip = false;
    AudioManager::PlayId prompt = 0;
    bool panelReady = false; // the scene's nodes are found and wired
    Routine countIn, waitResult;
    Ref<Node> fruitContent, fruitParent, noteParent, clickBg, rhythmButton, countDownImg;
    Ref<Text> scoreText, timeText;
    Ref<KeyboardManager> keyboardManager;
    Ref<MusicPracticeManager> musicPracticeManager;
    // The black-key check.
    std::vector<int> curPitchArr;
    bool waitingForKey = false;
    int keyType = -1;
    int curPitch = -1;
    std::string uhOhAudioPath, rabbitTipPath, tortiseTipPath, cicadaLongTipPath, cicadaShortTipPath, startTipPath;
};

} // namespace pellomar
