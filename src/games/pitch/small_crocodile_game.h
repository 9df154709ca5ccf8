// The crocodile picture game (types 86 and 102): the notes of a score's first track come one at a time as a picture
// that slides in from the right, past the crocodile. The child sings or plays the note, taps the bell of the note, or
// presses its key on the on-screen keyboard; a right answer scores 10, shows a star and the picture slides away, a
// picture left too long slides away unscored. The run reports whether its share of right pictures reached the pass
// mark.
//
// The classic look (`isNew` false) shows each note as a numbered-note picture with the keyboard; the new look shows
// the material's own pictures and a row of bells, and listens for desk bells (through the recogniser) or a melodica
// (through the tuner). The rules are plain functions (crocodile_rules.h); the picture is a
// `SmallCrocodilePictureNode`.
#pragma once

#include "engines/audio/pitch_listener.h"
#include "engines/midi/midi_toolbox.h"
#include "engines/score/render_tree.h"
#include "game_kit/base/little_game_base.h"
#include "game_kit/pictures/key_groups.h"
#include "game_kit/pictures/picture_screen.h"
#include "game_kit/singing/tone_data_filter.h"
#include "games/pitch/crocodile_rules.h"
#include "games/pitch/small_crocodile_picture_node.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pellomar {

class BGMeasureNode;
class CountDownPanel;
class Image;
class KeyboardManager;
class Sprite;
class Text;
class Toggle;
struct SmallCrocodileGameTimers;

class SmallCrocodileGame final : public LittleGameBase {
public:
    static void describe(Type<SmallCrocodileGame>& type);
    static constexpr int kKeysType = 86, kBellsType = 102;

    using VoiceType = crocodile::VoiceType;
    struct ClockData {
        std::string name;
        std::string mp3Url;
        int numbered = 0;
    };
    struct ClockImage_URL {
        std::string ClockImage_Single, ClockImage_Mulit;
    };

    /// The live game, for the engine's callbacks.
    static inline Ref<SmallCrocodileGame> instance;
    /// Listening, and the keyboard, are open for the picture on show.
    static inline bool isDoTunering = false;
    static inline bool canKeyDown = true;

    // ---- Set by the template.
    Ref<Node> keyboardObj, maskObj, testButton, downObjGrid;
    Ref<Image> keyboardImg, pianoImg;
    std::shared_ptr<Sprite> notSelectkeyboardSprite, selectkeyboardSprite, notSelectPianoSprite, selectPianoSprite;
    std::shared_ptr<Sprite> scoreSpr;
    float birdPosX = 0, cursorOffsetWidth = 0, celfScale = 1;
    /// Leading rests are passed over.
    bool isEmpty = true;
    bool bTestFilter = false;

    // ---- The framework's side.
    void InitData(const JsonNode& data) override;
    void BranchPlay() override;
    void BranchPause() override;
    void BranchBack() override;
    void PlayGame();
    void ResetData();

    // ---- Listening and answers.
    void startTune();
    void startTune2();
    void stopTune();
    void tuneCallBack(float fre, float amp);
    /// A sound began while the picture waited, and the recogniser found no note of the picture in it: a wrong bell.
    void heardWrongBell();
    static void audioEventCallBack(int status, int beatIndex, int isExistEndPoint, int offsetTime, int packageLength,
                                   int collisionIndex);
    void dealWithFreData(const ToneData& data);
    void testChange(float fre);
    void OnKeyDown(std::vector<int> pitches);
    void ClockItemOnClick(Node& bell);
    void SelectToggleCallBack(bool isOn);
    void JudgeCurFre(float fre);
    bool JudgeSingleNoteRender(float fre);
    void JudegMulitNoteRender(const ClockData& clock, Node& bell);
    void PlayMidiToolBoxNode(int numbered, const std::string& mp3Url);
    /// The recognition request of a beat; sent by the frame while desk bells are heard.
    AudioEvent UpdateBeatRender(const BeatRender& beat) const;

    // ---- Feedback.
    void UpdatePicture(bool isCorrect, bool isAuto);
    void UpdatePictureFre(float fre, bool isOverTime);
    void ClockPlayAnimation(bool state);
    void ShowHighLight(float delay);
    void ClearHighLight();

    // ---- Note values and pictures.
    float NormalFree(int numbered, int octave) const;
    std::vector<int> GetNumbered() const;
    std::shared_ptr<Sprite> GetSprite(bool isRigth) const;
    std::vector<std::shared_ptr<Sprite>> laughSprite() const;
    int GetKeyType(const std::vector<int>* keyArr, int index);
    /// The bird-staff measure of a measure index, drawn under the score's content (nothing calls it in play).
    BGMeasureNode& createMeasureNode(int index);

    // ---- Read by tests.
    int score = 0;
    /// Pictures eaten with no wrong answer before: what passes the run.
    int firstTryRight = 0;
    int allBeatNum = 0;
    int passRate = 0;
    float overTime = crocodile::kDefaultOverTime;
    bool isNew = false;
    bool isPlay = false;
    bool isHavePiano = true;
    VoiceType voiceType = VoiceType::KouFengQin;
    int pictureType = 0;
    int curPictureBeatIndex = 0;
    int curBeatIndex = 0;
    std::vector<int> curPitchArr;
    float needFre = 0;
    float effectiveFre = 0;
    crocodile::OctaveRange octaves;
    std::string ohYeahAudioPath, uhOhAudioPath, clockRollCallMp3Url;
    /// Prepared with the panel: the crocodile's happy and sad sounds, and the switch's tips.
    std::string crocodileHappyPath, crocodileSadPath, selectPianoTipPath, selectKeyBoardTipPath;
    std::vector<float> beatSpeedArr, contentSpeedArr;
    /// The normal picture of the beat at `index`, its number held to the pictures there are (nothing calls it in
    /// play).
    std::shared_ptr<Sprite> GetSprite(int index) const;
    /// Takes every picture off the band (nothing calls it in play).
    void RecoveryPutBird();
    const std::vector<BeatRender>& beats() const { return beats_; }
    const SmallCrocodilePictureNode& pictureNode() const { return ddSinglePictureNode; }

protected:
    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onDisabled() override;
    void onDestroyed() override;

public:
    SmallCrocodileGame();
    ~SmallCrocodileGame() override;

private:
    void InitPanel();
    void initData(const std::string& qvtPath, const std::string& bgUrl);
    void spreadMusicScore(int trackIndex);
    void _calBeatSpeedArr();
    void GetBeatSpeed();
    void InitDownObj();
    void reloadSinglePicture();
    void layoutCurrentTwoBirdBeatNode();
    Node& createReuseNode(Node& parent, int index, int slot);
    Node& createTwoBirdGameBeat(int index, int slot);
    void JumpStep();
    void JudgePictureType(int index);
    void GameOver();
    void setSwitch(bool piano, bool animate);
    void startOverTime(bool pitchForm);
    void cancelTimer(const char* flag);
    void setTimer(const char* flag, float seconds, Callback<void()> done);
    void moveOn(float seconds);
    void slideOut();
    void showStar();
    void addPoints();
    void wrongShake();
    void playSound(const std::string& path);
    void loadPicture(const std::string& url, Callback<void(std::shared_ptr<Sprite>)> done);
    void showBellEffects();
    Node* currentPicture() const;
    Image* currentImage() const;
    const BeatRender* beatAt(int index) const;

    std::string jsonStr;
    std::string bg_url;
    std::vector<BeatRender> beats_;
    std::vector<KeyData> keyDatasArr;
    BeatRender curBeatRender;
    int curHandFlag = 1;
    bool IsGameInit = false;
    bool isShowDownObj = false;
    bool FirstBeatCorrect = false;
    bool isShowMatch = false;
    /// The picture on show is leaving: no more answers, no second slide-out.
    bool triedWrong_ = false;
    bool leaving_ = false;
    bool ended_ = false;
    bool panelReady_ = false;
    /// A wrong answer's shake is running.
    bool shaking_ = false;
    /// When the game last sounded something of its own (a bell, its right or wrong sound).
    double ownSoundAt_ = -1e9;
    int shownIndex_ = -1;
    std::unique_ptr<SmallCrocodileGameTimers> timers_;
    /// The id of the game's own tweens: a pause holds them, leaving kills them, and no other screen's.
    std::string tweenId_;
    std::map<int, ClockImage_URL> noteImgDict;
    std::map<std::string, ClockData> Dic_ClockNumber;
    std::map<int, Ref<Node>> clockEffectObjDict;
    std::vector<Ref<Node>> lastClockEffectObj;
    struct BellItem {
        std::string clockImg, clockName, clockmp3_url, audioName;
        int numbered = 0;
    };
    std::vector<BellItem> downObjArr;
    crocodile::ChordBells chord_;
    Ref<Node> CurrentClock;
    float curTime = 0;
    static constexpr float maxTime = 0.5f;
    SmallCrocodilePictureNode ddSinglePictureNode;
    std::unique_ptr<BGMeasureNode> ddMeasureNode;
    MusicScoreRender musicScoreRender;
    int midiTrack_ = 0;
    MidiToolboxLease toolbox;
    ToneDataFilter toneDataQueue{ToneDataFilter::Settings{4, 3, -24, 2000, 27}};
    PitchSubscription listening;
    bool recognising_ = false;
    Ref<CountDownPanel> countDownPanel;
    Ref<KeyboardManager> keyboardManager;
    PictureScreen screen_;
    Ref<Node> contentNode, singlePictureBeatContentNode, spriteNode;
    Ref<Text> scoreText;
    Ref<Toggle> selectPianoToggle;
    Ref<Image> bgImage;
};

} // namespace pellomar
