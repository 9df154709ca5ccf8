// Taiko: the notes of a drum score scroll from the right towards the judge circle while the music plays, and the
// child strikes the drum's centre, its rim or its side (one part, or two at once for a double note) as each note
// reaches the circle. Presses are judged Perfect, Great, Good or Miss by the judged lane of the game kit, which also
// keeps the combo and the grade from D to SSS; at the end a filled result panel offers to play again or go on.
#pragma once

#include "game_kit/base/little_game_base.h"
#include "game_kit/media/local_clip_loader.h"
#include "game_kit/rhythm/judged_lane.h"
#include "game_kit/rhythm/scrolling_note_lane.h"
#include "game_kit/score/zq_music_score_data.h"
#include "games/rhythm/taiko/taiko_notes.h"
#include "platform/base/color.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pellomar {

class AudioClip;
class AudioSource;
class Image;
class Slider;
class Sprite;
class Text;
template <class T>
class Type;

class TaikoExpert final : public LittleGameBase {
public:
    static constexpr int kGameType = 42;
    static void describe(Type<TaikoExpert>& type);
    static TaikoExpert* Create();

    /// The game data as it is read.
    struct TaikoExpertJsonStruct {
        std::string bgMusic, qvtUrl, canPass, passScore;
    };

    void InitData(const JsonNode& data) override;
    void BranchPlay() override;
    void BranchPause() override;
    void BranchBack() override {}
    void BranchStop() {}
    void SetData(const std::string& jsonData);
    void SetInLiveMode(int value) { inLiveMode = value; }
    void registerGameResultCallback(MusicalBasisGameResultCallback callback) {
        keepResultCallback(std::move(callback));
    }

    // Delayed calls by name.
    void JudgeKeys1();
    void JudgeKeys2();
    void CloseCycle();
    void ShowEndView();

    static std::string GetGameLevelStr(int level);

    // Read-outs for tests and benchmarks.
    const lane::LaneTally& tally() const { return lane_; }
    int notes() const { return beatDataListLength; }
    int gradeReached() const { return playerScoreLevel; }
    bool playing() const { return isGameing; }
    bool ended() const { return isGameEnd; }
    float gameTime() const { return timer; }
    const std::vector<float>& noteTimes() const { return scroll_.times(); }

    // Set with the template.
    std::shared_ptr<Sprite> spriteBass, spriteTone, spriteSlap, spriteBassTone, spriteBassSlap, spriteToneSlap;
    std::shared_ptr<Sprite> spritePerfect, spriteGreat, spriteGood, spriteMiss;
    std::shared_ptr<Sprite> spriteB, spriteA, spriteS, spriteSS, spriteSSS;
    /// The grade badges of the result panel, D to SSS.
    std::vector<std::shared_ptr<Sprite>> gradeBadges;
    Ref<AudioClip> audioClipSlap, audioClipTone, audioClipBass;
    Ref<Node> beatNotePrefab;

protected:
    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;

private:
    void findNodes();
    void wireInput();
    void _InitData(const JsonNode& root);
    bool GetJsonData(const JsonNode& root);
    void InitGameData();
    void GetNoteDataList();
    void InitData();
    void InitNotePool();
    void SetPoolObjPosition(Node& note, const std::vector<int>& pitches, float x, int index);
    void OnDown(Node& part);
    void OnUp(Node& part);
    void pulseDrum();
    /// The drum's sound of a part kind (bass, tone, slap), or none.
    AudioClip* clipOf(std::string_view sound) const;
    /// The kinds of the note due at the judge circle, or none when no note is left.
    const taiko::BeatKinds* dueKinds() const;
    void judgeTarget(bool matches);
    void wrongPress();
    void ClickRight();
    void SetBeatNoteSprite(lane::Judgement judgement);
    void ShowGameEnd();
    bool passed() const;
    void showPassParts(bool pass);
    void fillResult();
    std::string UploadData() const;
    void reportResult(int status, int modeValue);
    void ReplayClick(Node& button);
    void NextGameClick(Node& button);
    void restart();
    void StartPlayGame();
    void PausePlayGame();
    void PlayBGMusic();
    void PauseBGMusic();
    std::shared_ptr<Sprite> GetBeatSprite(const taiko::BeatKinds& kinds) const;
    /// The grade a play needs, from the material's grade name; any other text keeps the one before.
    void GetScoreLevel(const std::string& passScore);
    Node* targetNote() const;
    void setLabel(Text* text, const std::string& value);

    Color colorFlowDefult{1, 1, 1, 1};
    Color colorFlowMiss{1, 1, 1, 0.5f};
    ZqMusicScoreData musicScoreData;
    Array<BeatRender> listBeatRenders;
    std::vector<std::string> listCurKeyName;
    int beatDataListLength = 0;
    TaikoExpertJsonStruct taikoJsonData;
    bool hasData = false;
    float timer = 0;
    Ref<Node> transDrum, beatOriPos, cycles, cycleBG, beatStateObj, resultPanelObj, passResultBGObj, noPassResultBGObj,
        passBtns, noPassBtns, continueBtn;
    float totalTime = 0;
    float moveSpeed = 0;
    /// The notes on their way to the judge circle.
    ScrollingNoteLane scroll_;
    std::map<int, taiko::BeatKinds> beatNoteTypeDic;
    Ref<Text> scoreText, currentTimeText, titleText, totleTimeText, comboText, perfectComboText, resultTitleText,
        passText, passLevelText, perfectPercentageText, greatPercentageText, goodPercentageText, missPercentageText,
        maxComboText;
    Ref<Image> scoreImage, beatStateImage, gradeBadge;
    Ref<Slider> scoreSlider, perfectSlider, greatSlider, goodSlider, missSlider;
    lane::LaneTally lane_;
    int scoreLevel = 0;
    int playerScoreLevel = 0;
    int playRound = 0;
    bool isGameing = false;
    bool isGameEnd = false;
    bool isReplay = false;
    int gameStatus = 1;
    bool isLoadMp3Over = false;
    bool isPlay = false;
    int mode = 0;
    int inLiveMode = 0;
    Ref<AudioSource> audioSource, shortAudioSource;
    LocalClipLoader music;
};

} // namespace pellomar
