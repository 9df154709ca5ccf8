// The dancing people (type 43): each note of a score stands for a dance move (clap, snap, a kick of the legs or a
// stomp, by its place on the staff). The notes scroll to the judge circle, and the child taps the move's button as
// its note gets there: a right move on time makes the dancer do it, with its sound; a wrong button is heard. Judged,
// counted and graded by the game kit's judged lane, as the taiko game is; five Perfects in a row bring flowers and a
// stage light.
#pragma once

#include "game_kit/base/little_game_base.h"
#include "game_kit/helpers/sprite_frame_animation.h"
#include "game_kit/media/local_clip_loader.h"
#include "game_kit/rhythm/judged_lane.h"
#include "game_kit/rhythm/scrolling_note_lane.h"
#include "game_kit/score/zq_music_score_data.h"
#include "games/dance/dance_people_rules.h"
#include "platform/base/color.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pellomar {

class AudioClip;
class AudioSource;
class Image;
class Sprite;
class Text;
template <class T>
class Type;

/// The dancer's frames: a move plays two frames after its first, each a tenth of a second, then the rest pose (the
/// list's last frame) comes back.
class DancePeopleGameSpriteAnimation final : public SpriteFrameAnimation {
public:
    static void describe(Type<DancePeopleGameSpriteAnimation>&) {}
};

class DancePeopleGameMain final : public LittleGameBase {
public:
    static constexpr int kGameType = 43;
    static constexpr const char* kTemplate = "games/dance/dance_people_game.lua";
    static void describe(Type<DancePeopleGameMain>& type);
    static DancePeopleGameMain* Create();

    struct DancePeopleGameMainJsonData {
        std::string audioUrl, qvtUrl, canPass, passScore;
    };

    void InitData(const JsonNode& data) override;
    void BranchPlay() override;
    void BranchPause() override;
    void BranchBack() override {}
    void SetData(const std::string& jsonData);
    void setInLiveMode(int value) { inLiveMode = value; }
    void registerGameResultCallback(MusicalBasisGameResultCallback callback) {
        keepResultCallback(std::move(callback));
    }
    static std::string URLtoLessonPath(const std::string& url, bool isMp4) { return lessonPath(url, isMp4); }

    // Delayed calls by name.
    void CloseCycle();
    void ShowEndView();

    // Read-outs for tests and benchmarks.
    const lane::LaneTally& tally() const { return lane_; }
    int notes() const { return noteDataListLength; }
    bool playing() const { return isGameing; }
    float gameTime() const { return timer; }

    // Set with the template.
    std::shared_ptr<Sprite> clapSprite, snapSprite, shootmLegsSprite, stompSprite;
    std::shared_ptr<Sprite> perfectSprite, greatSprite, goodSprite, missSprite;
    std::shared_ptr<Sprite> bSprite, aSprite, sSprite, ssSprite, sssSprite;
    Ref<AudioClip> stompAudioClip, shootmLegsAudioClip, clapAudioClip, snapAudioClip, wrongClip;
    Ref<Node> beatNotePrefab;

protected:
    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;

private:
    void findNodes();
    void _initData(const JsonNode& root);
    bool GetJsonData(const JsonNode& root);
    void InitGameData();
    void GetNoteDataList();
    void InitData();
    void InitNotePool();
    void SetPoolObjPosition(Node& note, int positionIndex, float x, int index);
    void BeatDownClick(Node& button);
    void ClickRight(const std::string& move);
    void PlayGrilAnim(const std::string& move);
    void SetBeatNoteSprite(lane::Judgement judgement);
    void SetGrilFlowerPrbPosition();
    Routine OnHideEffectObj();
    void ShowGameEnd();
    void showPassParts(bool pass);
    void fillResult();
    void UploadData();
    void ReplayClick(Node& button);
    void NextGameClick(Node& button);
    void StartPlayGame();
    void PausePlayGame();
    void PlayBGMusic();
    void PauseBGMusic();
    Node* targetNote() const;
    void setLabel(Text* text, const std::string& value);

    ZqMusicScoreData scoreData;
    std::vector<ZqMusicNoteData> noteDataList;
    int noteDataListLength = 0;
    DancePeopleGameMainJsonData dancePeopleJsonData;
    bool hasData = false;
    Ref<DancePeopleGameSpriteAnimation> spriteAnim;
    float timer = 0, totalTime = 0, moveSpeed = 0;
    /// The notes on their way to the judge circle.
    ScrollingNoteLane scroll_;
    Ref<Node> beatOriPos, cycles, cycleBG, beatStateObj, resultPanelObj, passResultBGObj, noPassResultBGObj, passBtns,
        noPassBtns, continueBtn, blowFlowerEffectPrb, grilEffectOriPos, grilLightImage;
    std::map<int, std::string> beatNoteTypeDic;
    Ref<Text> scoreText, currentTimeText, titleText, totleTimeText, comboText, perfectComboText, passText,
        passLevelText, perfectPercentageText, greatPercentageText, goodPercentageText, missPercentageText, maxComboText;
    Ref<Image> scoreImage, beatStateImage;
    Color translucentColor{1, 1, 1, 0.5f};
    Color defultColor{1, 1, 1, 1};
    lane::LaneTally lane_;
    int scoreLevel = 0, playerScoreLevel = 0;
    int playRound = 0;
    bool isGameing = false, isGameEnd = false, isReplay = false;
    bool isLoadMp3Over = false, isPlay = false;
    int mode = 0;
    int gameStatus = 0;
    int inLiveMode = 0;
    int missRate = 0;
    Ref<AudioSource> audioSource, shortAudioSource;
    LocalClipLoader music;
};

} // namespace pellomar
