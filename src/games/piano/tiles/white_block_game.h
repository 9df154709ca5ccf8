// White tiles (type 30): the first track of a score becomes a board of four lanes that scrolls down; every beat is
// a row with one or two tiles, half and whole notes tall hold tiles. The child taps the tiles in order: a tap sounds
// the beat's notes and scores 30, a hold that fills its bar 40 more. A tile that reaches the bottom untapped, or a
// tap on an empty lane, is a miss: a stand-alone game fails at once, elsewhere the board starts again and the third
// miss fails. When the last row has passed, the run reports its completion.
#pragma once

#include "engines/midi/midi_toolbox.h"
#include "engines/score/render_tree.h"
#include "game_kit/base/little_game_base.h"
#include "game_kit/base/game_result_info.h"
#include "games/piano/tiles/white_block_rules.h"
#include "platform/input/event_system.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pellomar {

class Button;
class Image;
class RectTransform;
class Slider;
class Sprite;
class Template;
class Text;
template <class T>
class Type;

/// The template of each kind of board piece.
struct WhiteBlockGamePrefabsPathManager {
    static inline std::string WhiteBlockBeatGameObjPath = "games/piano/white_block_beat.lua";
    static inline std::string WhiteBlockNoteGameObjPath = "games/piano/white_block_note.lua";
    static inline std::string CheckNoteGameObjPath = "games/piano/white_block_check.lua";
    static inline std::string ShowTimeGameObjPath = "games/piano/white_block_show_time.lua";
    static inline std::string BGLineGameObjPath = "games/piano/white_block_line.lua";
};

/// Board pieces by kind, handed out first in, first out.
class WhiteBlockGameObjectPool : public Behaviour {
public:
    static inline Ref<WhiteBlockGameObjectPool> objPoolInstance;
    using Make = std::function<Node&(const Template&)>;

    /// A pooled piece of the kind, or a new one made from its template; none for a kind without a template.
    Node* GetGameObject(const std::string& objType, const Make& make);
    void StoreObj(const std::string& objType, Node& obj);
    void DestroyPool(const std::string& objType) { gameObjPoolDic.erase(objType); }
    void clearAll() { gameObjPoolDic.clear(); }

protected:
    void onCreated() override;

private:
    std::map<std::string, std::vector<Ref<Node>>> gameObjPoolDic;
    std::map<std::string, const Template*> objCloneDic;
};

class WhiteBlockGameManager;

/// Taps on the board: a tile, a hold tile's bar, or an empty lane.
class BlockTouchControl : public Behaviour, public PointerDownHandler, public PointerUpHandler {
public:
    static void describe(Type<BlockTouchControl>& type);
    std::shared_ptr<Sprite> bgSprite;
    float speed = 300;

    void onPointerDown(PointerEvent& e) override;
    void onPointerUp(PointerEvent& e) override;
    /// A new board: no hold, no flash pending.
    void reset();

protected:
    void onFrame() override;

private:
    void UpdateSliderBG();
    void failAfterFlash();

    Ref<Node> curTrans, curDownTran;
    bool isDown = false;
    bool isSlider = false;
    bool flashing = false;
    float sliderBGHeight = 0, sliderBGChildY = 0;
};

class WhiteBlockGameManager final : public LittleGameBase {
public:
    static void describe(Type<WhiteBlockGameManager>& type);
    static constexpr int kGameType = 30;
    static inline Ref<WhiteBlockGameManager> panelManager;

    std::shared_ptr<Sprite> whiteblockNoteSprite, gradientBGSpeite;

    void InitData(const JsonNode& data) override;
    void BranchPlay() override { Play(); }
    void BranchPause() override { Pause(); }
    void BranchBack() override {}

    void Play();
    void Pause();
    void Replay();
    void Restart();
    void Resurrection();
    void SliderController(float value);
    bool ContinuityClick(int clickIndex);
    void GetScore(int points);
    std::string SetResultData(int status);
    /// A miss: a stand-alone game fails, elsewhere the board starts again until the third.
    void miss(bool emptyLane);

    // Read by the touch control.
    bool isRun = false;
    bool isShowTime = false;
    int curCollisionIndex = 0;
    int playTimes = 0;
    int scoreNum = 0;
    std::map<const Node*, int> noteSliderIndexDic;
    std::map<const Node*, Array<int>> blockIndexDic, dymaicDic;
    std::string liveGameDataJson;

    int score() const { return curScoreNum; }
    int rows() const { return static_cast<int>(conversionBeatArr.size()); }
    float speedNow() const { return speed; }

protected:
    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onDestroyed() override;

private:
    void loadScore(const std::string& path);
    void layoutBoard();
    std::vector<int> windowFor(float y) const;
    void reload();
    void layoutBeatWithPoint();
    void buildRow(int index);
    void returnRow(int index);
    void buildLines();
    void updateCollisionIndex();
    /// While the start tile waits untouched, calls the child to it now and then.
    void callToStart();
    void stepCountDown();
    void lowerPlayButton();
    void raisePlayButton(float seconds);
    void showCountDown(bool shown);
    void finishRun();
    void report(int status, int score, const std::string& json, int integral);
    void moveContent();
    Node& makePiece(const Template& piece);
    Node* rowNode(int index) const;

    std::string curJson;
    MusicScoreRender musicScoreRender;
    std::vector<ConversionBeat> conversionBeatArr;
    std::vector<BeatRender> beatRendersArr;
    LiveGameData liveGameData;
    float displacement = 0, speed = 0, preSpeed = 0, totalWidth = 0, totalTime = 0;
    bool isSlider = true;
    int isTimer = 0;
    bool isCurTime = false;
    int curTime = 3;
    float currentTime = 0;
    float untouchedFor = 0;
    int collisionIndex = 0, createIndex = 0, oldNameSubIndex = 0;
    std::vector<int> curBeatIndexArr;
    int curScoreNum = 0, rightNumber = 0, totalNumber = 0;
    float viewHeight = 750;
    MidiToolboxLease toolbox;

    Ref<Node> effectBG, buttonParent, lineParent, showTimeBG;
    Ref<Button> playBtn, restartBtn;
    Ref<Slider> slider;
    Ref<RectTransform> content;
    Ref<Text> scoreText, showTimeText;
    Ref<BlockTouchControl> touch;
};

} // namespace pellomar
