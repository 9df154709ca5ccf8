// The black keys' groups (type 74): along the bottom a piano's keys with some groups of black keys missing, above it
// loose groups of two and three keys. The child drags each loose group into a gap of its size: a right drop glides it
// in with an oh-yeah, a wrong one sends it home with an uh-oh. When every gap is filled the next round is laid out;
// after the last round the game reports once.
#pragma once

#include "engines/score/render_tree.h"
#include "game_kit/base/little_game_base.h"
#include "game_kit/drag/drop_drag.h"
#include "games/keys/keys_rules.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class AudioClip;
class AudioSource;
class Button;
class Image;
class KeyboardManager;
class RectTransform;
class Sprite;

/// The pointer side of the game, on "TopKeyboard": which loose groups may be carried, where they are kept, which gaps
/// they fill, and the round's progress.
class DragKeyboard : public Behaviour {
public:
    static void describe(Type<DragKeyboard>& type);

    using keyTouchDele = Callback<void(Node& obj, glm::vec2 keyPos, int blackKeyNum)>;
    using gameResultDele = Callback<void(int gameNum)>;

    keyTouchDele OnkeyDeleCallBack;
    keyTouchDele showBottomKeyAction;
    Callback<void()> resetDataAction;
    Callback<void(bool)> onPlayGameAction;
    gameResultDele OnGameResultCallBack;

    /// A loose group laid out at its home, of its size.
    void keyDeleCallBack(Node& obj, glm::vec2 keyPos, int blackKeyNum);
    /// A gap of the strip.
    void ShowBottomKeyCallBack(Node& obj, glm::vec2 keyPos, int blackKeyNum);
    void OnPlayGameCallBack(bool play);
    /// Moves to the next round when every gap of this one is filled; the change happens once a round.
    void SetNextGame();
    void ResetData();
    /// The drop: fills the nearest free gap of the group's size within reach; says whether it did.
    bool CheckDragResult(RectTransform& rect);
    /// Keeps a carried group inside the top keyboard's parent.
    void DragRangeLimit(RectTransform& rect);

    // The gesture of a loose group, from its drag helper.
    bool OnPointerDown(DropDrag& piece);
    void OnDrag(DropDrag& piece);
    DropVerdict OnPointerUp(DropDrag& piece);

    int round() const { return progress.round; }
    int rounds() const { return progress.rounds; }
    int dragKeyNum() const { return progress.filled; }
    int wrongDrops() const { return wrongNum; }
    void setRounds(int rounds) { progress.rounds = rounds; }
    /// Starts counting wrong drops again (new data).
    void resetCounts() { wrongNum = 0; }

protected:
    void onCreated() override;
    void onFirstFrame() override;

private:
    void afterGlide(Ref<Node> piece, int serial);
    void roundEnds(int serial);

    Ref<RectTransform> transformRect, parentRect;
    std::string touchKeyName;
    std::map<std::string, glm::vec2> touchKeyDic;
    std::map<std::string, int> touchBlackKeyNumDic;
    std::vector<KeyGap> gaps;
    KeyboardRoundState progress;
    std::string ohYeahAudioPath, uhOhAudioPath;
    bool isRight = false;
    bool isPlay = false;
    int wrongNum = 0;
    /// Bumped by every round change, so that a late end of an earlier round's sound changes nothing.
    int roundSerial = 0;
    bool ohYeahEnded = false;
    /// Where the last right drop settles.
    glm::vec2 lastFilled{0};
};

class DragKeyboardGameLayer : public LittleGameBase {
public:
    static void describe(Type<DragKeyboardGameLayer>& type);

    // ---- Set by the template.
    Ref<Node> topKeyPrefab;
    Ref<Node> keyboardObj;
    Ref<Button> audioBtn;
    std::shared_ptr<Sprite> threeKeySprite, twoKeySprite;

    void InitData(const JsonNode& node) override;
    void BranchPlay() override;
    void BranchPause() override;
    void BranchBack() override;

    void InitPanel();
    void InitGameStatus(int gameNum);
    void InitTopKey(const std::vector<int>& topBlackKeyNumArr);
    void InitBottomKey(const std::vector<int>& bottomBlackNumArr, const std::vector<bool>& showBottomKeyArr);
    void SetGameStutas(int gameNum);
    void GameOver();
    void ResetData();

    // ---- The score, MIDI and light operations, beside the round flow.
    void initData(const std::string& qvtPath, const std::string& backAudioPath);
    void initMIDIPlayer();
    void _playMIDI();
    void _stopMIDI();
    void _setMidiSpeed(float speeds);
    void _turnOnTrack(int trackIndex);
    void _turnOffTrack(int trackIndex);
    void _turnOnAllTrack();
    void _turnOffAllTrack();
    void turnOnMetronome();
    void turnOffMetronome();
    void _turnMetronomeOn(bool flag);
    /// Lights the keys from middle C up, one every `eachKeyTime`, then shows "Success" and reports.
    Routine ShowHighLight();

    // ---- Read by tests.
    DragKeyboard* keyboard() const { return dragKeyboard.get(); }
    const std::string& currentAudio() const { return audioPath; }

protected:
    void onCreated() override;
    void onDestroyed() override;

private:
    Node* makeKey(const std::string& name, int size);
    void storeKeys();
    void playRoundSound();

    Ref<Node> topKeyboardObj, bottomKeyboardObj, successObj, bgObj, maskObj;
    Ref<Image> bgImg;
    Ref<RectTransform> topKeyboardRect, bottomKeyboardRect, transformRect;
    Ref<DragKeyboard> dragKeyboard;
    Ref<KeyboardManager> keyboardManager;
    Ref<AudioSource> audio;
    std::shared_ptr<AudioClip> roundClip;
    float topKeyboardWidth = 0;
    float height = 0;
    int topKeNumber = 3;
    std::vector<float> bottomKeyPosXArr;
    std::vector<KeyboardRound> rounds;
    int gameNumber = 0;
    std::string audioPath;
    std::string str;
    bool panelReady = false;
    bool ended = false;
    int soundSerial = 0;

    int startKeyIndex = 60;
    float voiceTime = 6;
    float eachKeyTime = 0.25f;
    float spaceHeight = 60;
    glm::vec2 contentSize{1334, 750};
    float curPlayTime = 0;
    bool enableMIDIPlay = true;
    bool isMetronomeOn = false;
    RenderInfor mnRenderInfor;
    MusicScoreRender musicScoreRender;
    void* musicScoreRenderPtr = nullptr;
};

} // namespace pellomar
