// The drawn fingerboard: the child presses the dots of a chord on a guitar or ukulele neck drawn life-size and strums
// the strings on the handle beside them. A strip of chord blocks below runs through the chosen chords: freely, one
// after another as each is completed, or timed to a metronome, one a bar, each judged early, perfect or late, with a
// graded result at the end.
//
// The queue, the timeline and the panels are in simulate_fingerboard_scene.cpp; the strings, the dots, touch and
// strumming in simulate_fingerboard_touch.cpp.
#pragma once

#include "core/nodes/object_pool.h"
#include "engines/midi/midi_toolbox.h"
#include "notation/tablature/chord_node_infor.h"
#include "platform/anim/tween.h"
#include "platform/base/color.h"
#include "platform/render/screen.h"
#include "platform/scene/behaviour.h"
#include "practice/chords/fingerboard/fingerboard_rules.h"
#include "practice/chords/fingerboard/simulate_fingerboard_data.h"

#include <glm/vec2.hpp>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class AudioClip;
class AudioSource;
class Graphic;
class Image;
class RectTransform;
class ScrollRect;
class Slider;
class Sprite;
class Text;
class SimulateResultPanel;
struct PointerEvent;

/// A finger dot of the current chord: its view, whether it is pressed, and the string it lies on.
struct FingerDot {
    Ref<Node> view;
    int value = 0;
    int string = 0;
};

/// One entry of the queue: its block on the strip, its chord, its dots while it is current, and how it was played.
class ChordObj {
public:
    /// Shows the block under the strip, from the pool of blocks.
    void Show(RectTransform& parent, const std::vector<Color>& chordColors, PoolMgr& pools);
    /// Gives the block back to its pool.
    void Hide(const std::vector<Color>& chordColors, PoolMgr& pools);
    /// Whether every dot is pressed; when so, the chord is correct and scores by its timing.
    bool CheckCorrect();
    /// The block's face, when the block is shown.
    Graphic* blockImage() const;
    FingerDot* dotOn(int string);
    FingerDot* dotOf(const Node& view);

    Ref<Node> obj;
    bool isShow = false;
    float posX = 0;
    float sizeDeltaX = 0;
    int index = 0;
    ChordNodeInfor infor;
    /// The dots while the chord's fingerboard is shown; none once it was hidden.
    std::optional<std::vector<FingerDot>> chordPointDic;
    bool correct = false;
    /// Strings already sounded in the current strum; none before the chord's first strum began.
    std::optional<std::vector<int>> hasPizzList;
    bool isCheck = false;
    int checkType = 0;
    int score = 0;
    bool isMove = false;
};

class SimulateFingerboardScene final : public Behaviour {
public:
    static constexpr const char* kScene = "SimulateFingerboard";
    static constexpr const char* kTemplate = "practice/chords/simulate_fingerboard.lua";
    static constexpr const char* CHORDOBJ = "CHORDOBJ";
    static constexpr const char* FINGERBOARD = "FINGERBOARD";
    static constexpr const char* CIRCLEFADE = "CIRCLEFADE";
    static inline std::unique_ptr<PoolMgr> poolMgr;
    /// The running scene, for its pause step.
    static inline Ref<SimulateFingerboardScene> current;

    static void describe(Type<SimulateFingerboardScene>& type);

    // ---- the queue and the timeline
    void Init();
    void InitEvent();
    void InitChordQueue();
    void StartInit();
    bool MoveNextChord(int index, bool moveLeft, float moveSpeed);
    void SetCurrentChordObj(ChordObj& chord);
    void OnScrollRectValueChange(glm::vec2 position);
    void AutoMove();
    void PlayMetronome();
    void CheckImgSizeDelta();
    void PlayGame();
    void StopGame();
    void SetBtnClick();
    void ShowSetPanel();
    void HideSetPanel();
    void ShowSetSpeedPanel();
    void HideSetSpeedPanel(bool immediately);
    void ShowResultPanel();
    void ResultInit();
    Sprite* GetResourcesSprite(const std::string& name);
    void OnPlayBtnClick();
    void OnAgainClick();
    void OnQuitClick();

    // ---- the fingerboard and touch
    std::array<std::array<int, 2>, 6> ParseChordNodeInfor(const ChordNodeInfor& infor);
    void ShowFingerBoard(ChordObj& chord);
    void HideFingerBoard(ChordObj& chord);
    void OnPointDown(Node& dot, ChordObj& chord, int k);
    void OnPointUp(Node& dot, ChordObj& chord, int k);
    void OnPizzBegin();
    void OnPizzDrag(Node& handle, PointerEvent& e);
    void OnPizz(int n);
    void PlayAuInfor(int s, int fret);
    void PlayCircleAnim(ChordObj& chord, int s, Color colour);
    void ChangeCheckLColor(int index);
    void ShowCheckResult(const std::string& word, Color colour);

    // ---- the scene's controls and assets
    Ref<RectTransform> pbContentTrans;
    Ref<ScrollRect> pbScrollRect;
    Ref<Image> pbBgImg;
    Ref<Image> playBtn, setBtn;
    Ref<Image> shieldTrans;
    Ref<Image> stBgImg, againImg, quitImg;
    Ref<Node> speedcontrolPanelObj;
    Ref<Image> speedBgImg;
    Ref<Slider> speedSlider;
    Ref<Image> spHandleImg;
    Ref<Text> spTiaosuLb;
    /// The slow and fast pictures at the ends of the speed slider, drawn in their own colours.
    Ref<Image> spTiaosuLLb, spTiaosuRLb;
    Ref<Text> cutTimeLb;
    Ref<Node> cutTimeBox;
    Ref<Image> checkImg;
    Ref<Text> checkResultLb;
    Ref<Image> gameBgImg;
    Ref<Image> gameArrowImg;
    Ref<Image> uk_rightBg;
    Ref<SimulateResultPanel> resultPanel;
    Ref<Node> chordTemplate, dotTemplate, rippleTemplate;
    Ref<Node> backBtn;
    /// The band under the neck that holds the strip, the toolbar and the judge light.
    Ref<RectTransform> bandTrans;

    std::vector<Ref<Node>> stringImgArr;
    Ref<RectTransform> neckTrans;
    Ref<RectTransform> pointParent;
    Ref<RectTransform> scalePTrans;
    Ref<Node> fretTemplate;
    /// The string column's margins as the template gives them.
    int topMargin = 80, bottomMargin = 230;

    std::vector<Ref<Sprite>> gt_stringArr, uk_stringArr;
    std::vector<Color> gt_PointColor, uk_PointColor;
    std::vector<Color> gt_SFChordColors, uk_SFChordColors;
    std::vector<Color> checkLightColors, checkResultColors;
    Ref<AudioClip> drum1, drum2, drum3;

    float chordWight = fingerboard::kChordWidth;
    float guitarFretDis = 380, ukuleleFretDis = 235;
    float durationtime = 1;

    // ---- state a scenario or a test can read
    int currentIndex() const { return currentCheckIndex; }
    bool playing() const { return isPlaying; }
    const std::vector<ChordObj>& queue() const { return chordObjList; }

protected:
    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onDestroyed() override;

private:
    Routine BeginGameCutTime();
    void layoutStrings();
    void applySkin();
    void showBlock(int index, bool show);
    void setBlockColor(ChordObj& chord, int colourIndex);
    void setDotColor(Node& dot, int colourIndex);
    void setStringPicture(int string, int pictureIndex);
    bool measuredScreen() const;
    SimulateFingerboardType mode() const;
    Color chordColor(int index) const;
    Color pointColor(int index) const;
    void removeDotHandlers(Node& dot);

    std::vector<ChordNodeInfor> inforList;
    std::vector<ChordObj> chordObjList;
    int count = 0;
    int currentChordObj = -1; // index into chordObjList
    int currentCheckIndex = 0;
    fingerboard::BlockWindow window;
    std::vector<bool> blockShown;
    float spacing = 0;
    float stripWidth = 0;

    float curTime = 1;
    float currentMul = 1;
    fingerboard::BeatCounters beats;
    bool isPlaying = false, isShowSet = false, isShowSpeed = false;
    Routine startCorou;
    AutoRotation SCrots;

    // The fingerboard.
    int stringNum = 6;
    glm::vec2 realResolution{1334, 750};
    float curInch = 0;
    float stringDisY = 0;
    float fretDis = 380;
    int layoutTop = 0, layoutBottom = 0;
    std::vector<Ref<Sprite>> stringSpArr;
    std::vector<Color> currentPointColorArr;
    std::vector<Color> cur_SFChordColors;
    std::vector<int> fretArrDict;
    std::vector<std::pair<int, std::vector<int>>> fingerInFretNumDic;
    int touchCount = 0;
    bool isCanPizz = false;
    ChordNodeInfor playAuInfor;
    std::optional<Sequence> ukRque;
    Ref<AudioSource> audioSource;
    MidiToolboxLease toolbox;
    bool turnedToLandscape = false;
};

} // namespace pellomar
