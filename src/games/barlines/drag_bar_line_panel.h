// The drag-bar-line game: a score on a scrolling staff with some of its bar lines left out, and a tray with one bar
// line for each. The child carries every bar line onto the staff, where it snaps beside the note heads, and
// submits; right bar lines turn green, wrong ones red with a hint where a bar line was missing. Each answer is
// graded by its time, and the game goes on, asks again or ends by its mode (a short lesson, a long one that asks the
// failed questions again until enough are right, or a mini-game that adds up its scores), reporting once.
#pragma once

#include "game_kit/base/little_game_base.h"
#include "game_kit/drag/drop_drag.h"
#include "games/barlines/drag_bar_line_rules.h"
#include "lesson/model/resource_objects.h"
#include "platform/base/color.h"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class AudioClip;
class Button;
class DragMNCommonLayer;
class Text;

/// A bar-line piece: in the tray (`lineMode` 0) or on the staff (1). The drop-drag helper on its node carries it.
class DragLine : public Behaviour {
public:
    static void describe(Type<DragLine>& type);

    /// Where the piece rests now, and where a drop sends it (the slot while on the staff, the staff while in the tray).
    Ref<Node> referRt, tragetRt;
    bool enableDrag = true;
    int lineMode = 0;
    /// The piece's anchored position when the drag began.
    glm::vec2 startPos{0};

    DropDrag* drag() const { return drag_.get(); }
    /// The stroke that is coloured by the judgement.
    void setColor(Color color);

protected:
    void onCreated() override;

private:
    Ref<DropDrag> drag_;
};

/// As a lesson resource the game only shows and hides: the lesson hands it its questions as a mini-game.
class DragBarLinePanel : public LittleGameBase, public ZIR::IBITResourceObject {
public:
    static void describe(Type<DragBarLinePanel>& type);
    static DragBarLinePanel* Create();
    static std::string URLtoLessonPath(const std::string& url, const std::string& lessonId, bool isMp4);

    // ---- The framework's side.
    void InitData(const JsonNode& data) override;
    void BranchPlay() override { setGameStatus(true); }
    void BranchPause() override { setGameStatus(false); }
    void BranchBack() override {}

    // ---- The lesson's side.
    Node& GetGameObject() override { return node(); }
    void Hidden() override { node().setActive(false); }
    bool isShowing() override { return node().activeInHierarchy(); }
    ZIR::BITResourcePtr GetBITResource() override { return _curBITResource; }
    void Show(Node&, const ZIR::BITResourcePtr&, ZIR::BITShowMode) override {}
    void ShowEvent(Node&, const ZIR::BITResourcePtr&, ZIR::BITShowMode, const ZIR::BITEvent&) override {}
    void BITPause(const ZIR::BITEvent*, bool) override {}
    void BITPlay(const ZIR::BITEvent&, int, bool, float) override {}
    void DoEvent(const ZIR::BITEvent&, int) override {}
    void Move(const ZIR::BITEvent&, int, bool) override {}
    void PlaybackData(const ZIR::BITEvent&, int, bool) override {}
    void onClose() override {}
    void registerRemoveCallback(Node*, ZIR::onResRemoveCallBack) override {}
    void registerOpreateCallback(Node*, ItemOperate*, ZIR::onResRemoveCallBack, ZIR::onRecognizeClickCallback) override {}

    void setData(const JsonNode& data);
    void setGameData(const JsonNode& data);
    void setup();
    void initScoreData(const std::string& qvtPath, const std::vector<int>& lineIndexArr);
    void verifyResult();
    void onBottomButtonClick();
    void again();
    void resetUI();
    void resetPassData();
    void setGameStatus(bool isPlay);
    void VideoRePlay();
    /// A piece moves between the tray (0) and the staff (1): where it rests and where a drop sends it swap.
    void switchLineMode(DragLine& line, int mode);

    // ---- Set by the template.
    Ref<DragMNCommonLayer> dragMnCommonLayer;
    Ref<Node> barLineObj;
    Ref<Node> dragLayer;
    Ref<Node> good, great, perfect, error;
    Ref<Text> timeText, starText, bottomText, fenziText, fenmuText;
    Ref<Button> bottomButton, videoPlayBtn;
    Ref<Node> hintButton, hintTextObj;
    Ref<AudioClip> rightClip, wrongClip;
    bool isAlone = false;

    // ---- Read by tests.
    int bottomButtonMode = 0;
    bool isStartTiming = false;
    bool isLoad = false;
    std::vector<std::pair<std::string, std::vector<int>>> numberDataDic;
    int currQvtIndex = 0;
    std::string guideVideo;
    int videoClickCount = 0;
    DragBarProgress progress;
    float timeSpend = 0;
    int minute = 0, second = 0, hour = 0;
    std::vector<float> _beatWidthOffsetArr;
    DragSpans spans;
    float leftLimtPos = 150;
    Color redColor = Color::rgb(0xFF1B1B), greenColor = Color::rgb(0x51FF77), hintColor = Color::rgb(0xE2941E);
    const std::vector<Ref<Node>>& slots() const { return parentLineList; }
    /// The pieces on the staff, by name.
    const std::map<int, Ref<DragLine>>& placed() const { return childLineDic; }
    int hintLines() const { return static_cast<int>(hintLineList.size()); }
    /// The piece of a slot (1 …), wherever it lies; null when there is none.
    DragLine* piece(int number) const;
    /// A piece's x on the staff content.
    float staffX(const DragLine& line) const;
    bool ended() const { return ended_; }

protected:
    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;

private:
    void takeQuestions(const JsonNode& list, DragBarMode mode);
    void initScoreUI();
    void initLineData(int count, int fenzi, int fenmu);
    void connectPiece(Node& slot, int number);
    bool canDrag(DropDrag& piece);
    void lifted(DropDrag& piece);
    DropVerdict judge(DropDrag& piece, Node* over, glm::vec2 point);
    void settled(DropDrag& piece, DropEnd end);
    std::vector<float> otherXs(const DragLine* except) const;
    void refreshBottom();
    void showResultAnimation(int resultMode, bool isRight, int score);
    Routine resultPicture(Ref<Node> picture, bool isRight, int score);
    void modeProcess(bool isRight, int score);
    void showBottomButtonAnim(bool active);
    Routine gameSuccess(int status, int score, float delay);
    void sendHome(DragLine& line);
    void clearHints();
    glm::vec2 localOf(glm::vec2 screen) const;
    void refuse(const char* toast, const std::string& why);

    /// The lesson resource shown: none, the lesson hands the game over as a mini-game.
    ZIR::BITResourcePtr _curBITResource;
    /// The questions answered right at least once in this game, and those answered at all.
    std::set<int> rightQuestions_;
    std::set<int> triedQuestions_;
    /// Questions right at their first answer, wrong answers, and what the right answers scored.
    TriedRun tries_;
    int earned_ = 0;
    std::vector<Ref<Node>> parentLineList;
    std::map<int, Ref<DragLine>> childLineDic;
    std::vector<Ref<Node>> hintLineList;
    /// The drop of the gesture now: where it goes.
    int pendingMode_ = 0;
    bool judged_ = false;
    bool playing_ = false;
    bool ended_ = false;
    Routine pending_;
};

} // namespace pellomar
