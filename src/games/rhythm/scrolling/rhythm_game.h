// The scrolling-note game: the rhythm of a score's first track scrolls from the right as a row of note pictures
// towards the judge circles at the volcano's foot, the music plays, and the child taps as each note reaches the
// circles. A tap in time is Good (ten points and a combo); a note that passes untapped cries. A volcano erupts
// before the first play and its fireball lights the circles. At the end the game reports to its host (stand-alone
// mini-game mode) or shows its result panel, where going on reports and playing again starts over without the intro.
#pragma once

#include "game_kit/base/little_game_base.h"
#include "game_kit/base/play_marks.h"
#include "game_kit/media/local_clip_loader.h"
#include "game_kit/score/zq_music_score_data.h"
#include "games/rhythm/note_glyphs.h"
#include "games/rhythm/scrolling/rhythm_game_rules.h"
#include "platform/anim/tween.h"
#include "platform/base/color.h"

#include <map>
#include <memory>
#include <string>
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

class RhythmGame final : public LittleGameBase {
public:
    static constexpr int kGameType = 68;
    static void describe(Type<RhythmGame>& type);
    static RhythmGame* Create();

    using RhythmGameJsonData = rhythm_games::RhythmGameJsonData;
    using RhythmGameNoteType = rhythm_games::RhythmGameNoteType;

    /// One note or rest of the first track, in score order.
    struct RhythmGameNoteData {
        int isEmpty = 0;
        int measureRenderIndex = 0;
        int duration = 0;
        std::uint8_t isDotted = 0;
        float beatOffsetWidth = 0;
        float contentSize_x = 0;
        float pos_x = 0;
        RhythmGameNoteType nodeSpriteType = RhythmGameNoteType::Empty_Four;
        int maxPositionIndex = 0;
        float offsetTime = 0;
    };

    /// The result of one play as the host receives it.
    struct ResultCall {
        int goodCount = 0, missCount = 0, replayTimes = 0;
    };

    void InitData(const JsonNode& data) override;
    void BranchPlay() override;
    void BranchPause() override;
    void BranchBack() override;
    void leaveFinishedRun() override;

    /// A tap anywhere on the play area.
    void OnDown();
    void OnUp() {}
    void ReplayClick(Node& button);
    void NextGameClick(Node& button);
    /// Delayed by name after a play ends.
    void ShowEndView();
    void PauseIntro();
    /// Delayed by name: the play goes on once the eruption has sounded.
    void afterEruption();
    static std::string GetGameLevelStr(int levelInt);

    // Read-outs for tests and benchmarks.
    int notes() const { return _totalNodeCount; }
    int goods() const { return tally_.good; }
    int misses() const { return tally_.miss; }
    bool playing() const { return isGameing; }
    bool ended() const { return isGameEnd; }
    bool introShown() const { return isShowedVolcanoAnimation; }
    float gameTime() const { return runTime; }
    const std::vector<RhythmGameNoteData>& noteData() const { return noteDataList; }

    // Set with the template: a picture per note type, a crying one per sounding type, and the judgement badges.
    std::shared_ptr<Sprite> Empty_Four, Empty_Two, Empty_All, All, Two, Two_Dot, Four, Eight_Single, Eight_Mult_L,
        Eight_Mult_M, Eight_Mult_R;
    std::shared_ptr<Sprite> All_Cry, Two_Cry, Two_Dot_Cry, Four_Cry, Eight_Single_Cry, Eight_Mult_L_Cry,
        Eight_Mult_M_Cry, Eight_Mult_R_Cry;
    std::shared_ptr<Sprite> spriteGood, spriteMiss;
    Ref<AudioClip> eruptionClip;
    Ref<Node> beatNotePrefab;

protected:
    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;

private:
    void findNodes();
    bool GetJsonData(const JsonNode& root);
    void InitGameData(const RhythmGameJsonData& data);
    void InitQvt(const std::string& qvtUrl);
    std::vector<RhythmGameNoteData> GetNoteDataList();
    void InitVariable();
    void InitNotePool();
    void SplitEight_NodeDataByDuration();
    void SetnoteDataListSpriteType();
    void ShowEightNoteDictionary() const;
    void ShowMounAnimation(Callback<void()> done);
    void riseFromCrater();
    void flyFireToCircle();
    void lightCircles();
    void onIntroDone();
    void StartPlayGame();
    void PausePlayGame();
    void PlayBgMusic();
    void PauseBGMusic();
    void swingFireBar(float seconds);
    void JudgeKeys();
    void SetPoolObjPosition(Node& note, float posX, int index);
    std::shared_ptr<Sprite> GetBeatSprite(int index) const;
    void ShowMissEffect(Node& note, RhythmGameNoteType type);
    void pulse(Node& note);
    /// Records the verdict on note `index`, settled as it passed the circles or as the music ended.
    void recordPassed(int index);
    void SetBeatNoteSprite(bool good);
    void showPoint(bool green);
    void showScore();
    void ClickRight();
    void ShowGameEnd();
    bool passed() const;
    void showPassRows(bool pass);
    std::string UploadData();
    void reportResult(int status, int score, int modeValue);
    Node* noteObject(int index) const;
    void setLabel(Text* text, const std::string& value);

    RhythmGameJsonData rhythmGameJsonData;
    bool hasData = false;
    ZqMusicScoreData musicScoreData;
    bool hasScore = false;
    std::vector<RhythmGameNoteData> noteDataList;
    std::vector<rhythm_games::GlyphBeat> glyphBeats;
    std::vector<std::vector<int>> eight_NodeDic;
    std::vector<rhythm_games::RowNote> rowNotes;
    /// Where each note lies on the scrolling row.
    std::vector<float> noteXs;
    int _totalNodeCount = 0;
    float totalTime = 0;
    float moveSpeed = 0;
    float runTime = 0;
    float moveDis = 0;
    float goodIntervalTime = 0;
    int _curBeatIndex = 0;
    int rightPointIndex = 0;
    int recycleNoteIndex = 0;
    /// The note whose late tap showed Miss last; none yet.
    int missOnceInt = -1;
    float beatNoteHalfWidth = 0;
    float noteParentOriAnchorX = 0;
    float disCycleToLeftScreen = 0;
    std::map<int, Ref<Node>> beatNoteObjList;
    std::map<int, RhythmGameNoteType> beatNoteTypeDic;
    rhythm_games::RhythmTally tally_;
    int playerScoreLevel = 0;
    int scoreLevel = 0;
    bool canPass = false;
    int playRound = 0;
    int gameStatus = 1;
    bool isGameing = false;
    bool isGameEnd = false;
    bool isLoadMp3Over = false;
    bool isShowedVolcanoAnimation = false;
    bool isNotePauseMove = true;
    bool awaitingEruption = false;
    Color colorFlowDefult{1, 1, 1, 1};
    Color colorFlowMiss{1, 1, 1, 0.8f};
    Ref<Node> bg, beatOriPos, cycles, beatStateObj, cloud, flames, fire, fireBar, point, resultPanelObj;
    Ref<Node> passBG, noPassBG, passBtns, noPassBtns, passContinueBtn;
    /// The lane, the ring, the time and title band and the host's pause, put away under the result panel.
    PlayMarks playMarks;
    Ref<Image> beatStateImage;
    Ref<Text> comboText, perfectComboText, scoreText, currentTimeText, totleTimeText, titleText, resultTitleText,
        passText, goodText, missText;
    Ref<Slider> scoreSlider;
    Ref<AudioSource> audioSource;
    LocalClipLoader music;
    Tween fireBarSwing;
    Callback<void()> introDone_;
};

} // namespace pellomar
