// One picture at a time (types 83 and 115): the beats of a score's first track become pictures that slide in one by
// one, each saying what to play (a black-key group as faces or note values, a white key as its scale degree and
// note value, for the left or the right hand), or pictures the material names by address (115). The child answers
// on a real piano, heard through the microphone, or on the on-screen keyboard; the switch above chooses which. A
// right answer turns the picture happy, scores 10 when it came at the first try, and the next picture comes; one
// left unanswered for the wait time cries and leaves with nothing scored. The keys light up after three seconds. The
// run ends at the first rest after the first picture, or after the last beat.
#pragma once

#include "engines/audio/pitch_listener.h"
#include "game_kit/base/little_game_base.h"
#include "game_kit/pictures/picture_screen.h"
#include "game_kit/rules/held_tone.h"
#include "game_kit/singing/tone_data_filter.h"
#include "games/pictures/single_picture_node.h"
#include "games/pictures/single_picture_rules.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pellomar {

class Image;
class KeyboardManager;
class Sprite;
class Text;
class Timer;
class Toggle;

namespace pictures {

class SinglePicturePlayGameLayer final : public LittleGameBase {
public:
    static void describe(Type<SinglePicturePlayGameLayer>& type);
    static constexpr int kGameType = 83;
    static constexpr int kUrlGameType = 115;
    static constexpr int kRightPoints = 10;
    static constexpr float kDefaultWait = 10;
    static constexpr float kHintSeconds = 3;
    static constexpr float kWrongHintSeconds = 0.1f;
    /// A note heard this long is sung: a wrong one is a try, and the one asked for plays the picture. A voice that
    /// babbles through the notes on its way to others holds none of them.
    static constexpr float kWrongToneSeconds = 0.15f;
    static constexpr float kRightToneSeconds = kWrongToneSeconds;
    static constexpr float spaceHeight = 60;
    /// Where the clef stands, left of the pictures, once the first picture by address is placed.
    static constexpr float kClefX = 100;
    static constexpr float kClefMargin = 14;
    /// The clef about as tall as a picture's face, beside the picture's card.
    static constexpr float kClefScale = 0.7f;
    static constexpr int birdNums = 1;
    static constexpr float spaceX = 520, birdPosX = 0;
    /// The keyboard shows 15 keys from this index.
    static constexpr int kKeyboardStart = 16, kKeyboardKeys = 15;

    /// The live game, for the audio callbacks.
    static inline Ref<SinglePicturePlayGameLayer> picturePlayGameInstance;

    // The template's parts.
    Ref<Node> keyboardObj, maskObj, testButton;
    /// The paper card the clef stands on, so that it reads on any backdrop; hidden until a clef is drawn.
    Ref<Node> clefCard;
    Ref<Image> pianoImg, keyboardImg;
    std::shared_ptr<Sprite> selectPianoSprite, notSelectPianoSprite, selectkeyboardSprite, notSelectkeyboardSprite;
    /// Where the note and black-key pictures are, in the order of `pictureNames()`. A picture is loaded when a beat
    /// first shows it: a game shows a handful of the hundred and eight.
    std::vector<std::string> picturePaths;
    /// The names of the pictures: "rightCrotchetDoSprite", "leftErrorTwoMinimSprite", "rightTwoLaughSprite"...
    static const std::vector<std::string>& pictureNames();

    // The run, readable by tests and the deferred steps.
    int pictureType = 0;
    int picture_type = 0;
    int isShowBeatNumber = 0;
    float waitTime = kDefaultWait;
    int score = 0;
    bool isPlay = false;
    bool isHavePiano = true;
    bool isDoTunering = true;
    int curHandFlag = 1;
    int curPictureBeatIndex = 0;
    /// The score's first measure: its index (-1 without one) and its clef.
    int firstMeasureIndex = -1, firstClef = 1;
    std::vector<int> curPitchArr;
    float needFre = 0;

    void InitData(const JsonNode& data) override;
    void BranchPlay() override;
    void BranchPause() override;
    void BranchBack() override;

    void ResetData();
    void SelectToggleCallBack(bool isOn);
    void SetSingelPictureBeatNumber(Node* contentNodeObj);
    void OnKeyDownCallBack(std::vector<int> pitchArr);
    void OnKeyUpMiniCallBack(std::vector<int>) {}
    void startTune();
    void stopTune();
    void tuneCallBack(float fre, float amp);
    void dealWithFreData(const ToneData& data);
    void JudgeCurFre(float fre);
    void testChange(float fre);

    /// A picture by address, from the game's cache once it has been had: `done` gets it, or nothing when it cannot
    /// be had. The cache keeps the first picture had for an address.
    void GetImageByUrlAndCahe(const std::string& path, Callback<void(std::shared_ptr<Sprite>)> done);

    void UpdatePicture(bool isCorrect);
    void UpdatePictureFre(float fre);
    void ShowHighLight(float delayTime);
    void ClearHighLight();
    void JudgePictureType(int index);
    void WaitTimeModeNote();
    void DelWaitTime();
    /// The keyboard from its start key, with as many keys as the pictures need.
    void ReloadKeyBoard();

    const PictureTally& tally() const { return tally_; }
    const SinglePictureNode& pictureNode() const { return ddSinglePictureNode; }

protected:
    void onCreated() override;
    void onFirstFrame() override;
    void onDisabled() override;
    void onDestroyed() override;

private:
    void InitPanel();
    void initData(const std::string& qvtPath);
    void spreadMusicScore(int trackIndex);
    void showPicture(int index, bool first);
    /// The clef of the score's first measure, at `x` in the picture band, as a staff would open with it.
    void drawClef(float x);
    bool JudgePictureByLoad(int index);
    Node& createTwoBirdGameBeat(int index, int slot);
    void layoutCurrentTwoBirdBeatNode();
    void endGame();
    void setSwitch(bool piano, bool animate);
    void clearPictures();
    Node* currentPicture() const;
    Image* currentImage() const;
    void slideAway(Image& image);
    /// The picture on show, as a judged answer names it.
    std::string pictureName() const;
    /// The picture turns happy (fetched first when it comes by address), then `finish` runs.
    void showLaughThen(Image& image, Callback<void()> finish);
    /// The picture on show was not answered in time.
    void missPicture();
    void shake(Image& image, Callback<void()> after);
    void wrongFeedback();
    void addPoints();
    std::shared_ptr<Sprite> spriteNamed(const std::string& name) const;

    std::string jsonStr;
    std::vector<ListedPicture> beatImageArr;
    std::vector<PictureBeatData> beats;
    std::vector<KeyData> keyDatasArr;
    std::shared_ptr<Sprite> laughSprite, crySprite;
    std::string laughSpriteUrl, crySpriteUrl;
    std::map<std::string, std::string> pathsByName;
    mutable std::map<std::string, std::shared_ptr<Sprite>> spritesByName;
    std::map<std::string, std::shared_ptr<Sprite>> List_ImageCahe;
    SinglePictureNode ddSinglePictureNode;
    PictureTally tally_;
    ChordPresses chordPresses;
    HeldTone wrongTone{kWrongToneSeconds};
    HeldTone rightTone{kRightToneSeconds};
    bool answeredWrong_ = false;
    bool leaving_ = false;
    bool ended_ = false;
    bool shaking_ = false;
    bool panelReady_ = false;
    std::shared_ptr<Timer> waitTimer_, hintTimer_;
    ToneDataFilter toneDataQueue{ToneDataFilter::Settings{4, 3, -24, 2000, 27}};
    PitchSubscription listening;

    Ref<KeyboardManager> keyboardManager;
    PictureScreen screen_;
    Ref<Node> contentNode, singlePictureBeatContentNode, spriteNode;
    Ref<Text> scoreText;
    Ref<Toggle> selectPianoToggle;
    Ref<Image> bgImg;
};

} // namespace pictures
} // namespace pellomar
