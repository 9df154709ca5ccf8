#include "games/barlines/drag_bar_line_panel.h"

#include "core/audio/audio_manager.h"
#include "core/lua/panel_manager.h"
#include "game_kit/base/judged_answer.h"
#include "game_kit/base/little_game_assets.h"
#include "game_kit/helpers/clock_text.h"
#include "game_kit/media/guide_video.h"
#include "game_kit/media/material_media.h"
#include "games/barlines/drag_mn_common_layer.h"
#include "platform/anim/tween.h"
#include "platform/audio/audio_clip.h"
#include "platform/data/json.h"
#include "platform/render/canvas.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/rect_transform.h"
#include "utils/log/log.h"

#include <algorithm>

namespace pellomar {

namespace {

constexpr const char* kTag = "DragBarLinePanel";
constexpr int kGameType = 13;
constexpr int kInfoToast = 1;
constexpr float kMove = 0.5f;
const glm::vec2 kHintLine{8, 120};
constexpr float kFadeIn = 0.5f, kPictureStays = 2, kFadeOut = 0.5f;
constexpr float kButtonIn = 0.5f, kButtonOut = 0.2f;
const glm::vec2 kCentre{0.5f, 0.5f};
// From one tray slot to the next.
constexpr float kSlotStep = 150;
constexpr float kStrokeRise = 18;
const char* const kDemoScores[] = {"qvt/demo.qvt", "qvt/kalimba_2.qvt", "qvt/test2.qvt"};

RectTransform* rectOf(Node* node) { return node ? RectTransform::of(*node) : nullptr; }

/// The point of a parent's space from which children anchored at `anchor` are placed.
glm::vec2 anchorBase(const Node& parent, glm::vec2 anchor) {
    RectTransform* r = RectTransform::of(parent);
    if (!r) return {0, 0};
    const Rect rc = r->rect();
    return rc.min() + anchor * rc.size();
}

int numberOf(const std::string& name) {
    try {
        return std::stoi(name);
    } catch (...) {
        return 0;
    }
}

} // namespace

// ---- A piece.

void DragLine::describe(Type<DragLine>& type) {
    type.field("referRt", &DragLine::referRt)
        .field("tragetRt", &DragLine::tragetRt)
        .field("enableDrag", &DragLine::enableDrag)
        .field("lineMode", &DragLine::lineMode);
}

void DragLine::onCreated() {
    DropDrag* drag = node().get<DropDrag>();
    if (!drag) drag = &node().add<DropDrag>();
    drag->keepGrabOffset = true;
    drag->glideSeconds = kMove;
    drag_ = Ref<DropDrag>(drag);
}

void DragLine::setColor(Color color) {
    if (Node* stroke = node().find("stroke"))
        if (auto* g = stroke->get<Graphic>()) g->setColor(color);
}

// ---- The game.

void DragBarLinePanel::describe(Type<DragBarLinePanel>& type) {
    type.field("dragMnCommonLayer", &DragBarLinePanel::dragMnCommonLayer)
        .field("barLineObj", &DragBarLinePanel::barLineObj)
        .field("dragLayer", &DragBarLinePanel::dragLayer)
        .field("good", &DragBarLinePanel::good)
        .field("great", &DragBarLinePanel::great)
        .field("perfect", &DragBarLinePanel::perfect)
        .field("error", &DragBarLinePanel::error)
        .field("timeText", &DragBarLinePanel::timeText)
        .field("starText", &DragBarLinePanel::starText)
        .field("bottomText", &DragBarLinePanel::bottomText)
        .field("fenziText", &DragBarLinePanel::fenziText)
        .field("fenmuText", &DragBarLinePanel::fenmuText)
        .field("bottomButton", &DragBarLinePanel::bottomButton)
        .field("videoPlayBtn", &DragBarLinePanel::videoPlayBtn)
        .field("hintButton", &DragBarLinePanel::hintButton)
        .field("hintTextObj", &DragBarLinePanel::hintTextObj)
        .field("rightClip", &DragBarLinePanel::rightClip)
        .field("wrongClip", &DragBarLinePanel::wrongClip)
        .field("isAlone", &DragBarLinePanel::isAlone)
        .method("onBottomButtonClick", &DragBarLinePanel::onBottomButtonClick)
        .method("VideoRePlay", &DragBarLinePanel::VideoRePlay);
}

DragBarLinePanel* DragBarLinePanel::Create() {
    DragBarLinePanel* panel = LittleGameAssets::instantiateGame<DragBarLinePanel>(kGameType);
    if (panel) panel->isAlone = false;
    return panel;
}

std::string DragBarLinePanel::URLtoLessonPath(const std::string& url, const std::string&, bool isMp4) {
    return MaterialMedia::lessonPath(url, isMp4);
}

void DragBarLinePanel::onCreated() {
    LittleGameBase::onCreated();
    resetPassData();
    if (bottomButton) {
        bottomButton->onClick.add(bind(this, &DragBarLinePanel::onBottomButtonClick));
        bottomButton->node().setActive(false);
    }
    if (videoPlayBtn) {
        videoPlayBtn->onClick.add(bind(this, &DragBarLinePanel::VideoRePlay));
        videoPlayBtn->node().setActive(false);
    }
    for (const Ref<Node>* p : {&good, &great, &perfect, &error})
        if (*p) (*p)->setActive(false);
    if (barLineObj) barLineObj->setActive(false);
}

void DragBarLinePanel::onFirstFrame() {
    // The developer's start: three packaged scores, four bar lines each. Off in every template.
    if (!isAlone) return;
    numberDataDic.clear();
    for (const char* score : kDemoScores) numberDataDic.emplace_back(score, std::vector<int>{1, 2, 3, 4});
    progress.mode = DragBarMode::Short;
    setup();
}

// ---- Taking the data.

void DragBarLinePanel::InitData(const JsonNode& data) {
    if (inMiniGame) setGameData(data);
    else setData(data);
}

void DragBarLinePanel::setData(const JsonNode& data) {
    if (!data.exists()) return refuse("数据为空。。", "no game data");
    const JsonNode& list = data["game_data"];
    if (!data.isObject() || !list.isArray()) return refuse("数据异常。。", "the game data is not readable");
    takeQuestions(list, dragBarMode(false, static_cast<int>(list.size())));
}

void DragBarLinePanel::setGameData(const JsonNode& data) {
    if (!data.exists()) return refuse("数据为空。。", "no game data");
    const JsonNode& list = data.isArray() ? data : data["game_data"];
    if (!list.isArray()) return refuse("数据异常。。", "the game data is not readable");
    takeQuestions(list, DragBarMode::MiniGame);
}

void DragBarLinePanel::takeQuestions(const JsonNode& list, DragBarMode mode) {
    guideVideo = guide_video_url;
    // The guide can be watched again whenever there is one.
    if (videoPlayBtn) videoPlayBtn->node().setActive(!guideVideo.empty());
    std::vector<std::pair<std::string, std::vector<int>>> read;
    for (const JsonNode& question : list.items()) {
        const JsonNode& material = question["material_data"][0];
        const std::string url = material["qvt"].asString();
        std::vector<int> lines;
        for (const JsonNode& index : material["line_index_arr"].items()) lines.push_back(index.asInt());
        if (url.empty() || lines.empty()) {
            logError("a question without its score or bar lines is left out");
            continue;
        }
        read.emplace_back(MaterialMedia::source(url), std::move(lines));
    }
    numberDataDic = numberDataOf(read);
    if (isLoad) {
        resetPassData();
        resetUI();
    }
    if (numberDataDic.empty()) return refuse("数据异常。。", "no question to play");
    // The mode counts the questions as they are played: a score named twice is one question.
    progress.mode = mode == DragBarMode::MiniGame ? mode : dragBarMode(false, static_cast<int>(numberDataDic.size()));
    setup();
}

void DragBarLinePanel::refuse(const char* toast, const std::string& why) {
    // Nothing to play: no clock, no bar lines, nothing reported; the back button still leaves.
    logError(why);
    isStartTiming = false;
    PanelManager::Instance().ShowToast(kInfoToast, toast, node().parent());
}

void DragBarLinePanel::setup() {
    isLoad = true;
    ended_ = false;
    beginRun();
    progress.totalNumber = static_cast<int>(numberDataDic.size());
    progress.currNumber = 0;
    currQvtIndex = 0;
    initScoreUI();
    initScoreData(numberDataDic.front().first, numberDataDic.front().second);
    setGameStatus(true);
}

void DragBarLinePanel::initScoreUI() {
    if (DragMNCommonLayer* layer = dragMnCommonLayer.get()) {
        layer->cursorOffsetWidth = 150;
        layer->spaceHeight = 30;
        layer->baseNoteWidth = 50;
        layer->headNum = 0;
        layer->initUI();
    }
}

// ---- A question.

void DragBarLinePanel::initScoreData(const std::string& qvtPath, const std::vector<int>& lineIndexArr) {
    spans = {};
    judged_ = false;
    isStartTiming = playing_;
    DragMNCommonLayer* layer = dragMnCommonLayer.get();
    if (!layer) return logError("no staff");
    layer->setHiddenMeasureIndexArr({});
    layer->initData(qvtPath);
    std::vector<int> dropped;
    const std::vector<int> lines = usableLineIndexes(lineIndexArr, layer->measureCount(), &dropped);
    for (int index : dropped)
        logError("a bar line of measure " + std::to_string(index) + " cannot be placed in " + qvtPath + "; left out");
    // The bar lines left out are known only once the score is read: the staff in view is drawn again without them.
    layer->setHiddenMeasureIndexArr(lines);
    layer->redraw();
    _beatWidthOffsetArr = layer->getBeatWidthOffsetArr();
    // A bar line belongs anywhere between the previous measure's last head and the measure's first one.
    spans = dragSpans(layer->getPreMeasureOffsetWidthArr(), layer->getFirstBeatOffsetWidthArr(), lines, 0);
    for (const BarSpan& s : spans.correct)
        Log::i(kTag,
               "小节线 " + std::to_string(s.measure) + "====" + std::to_string(s.start) + "====" + std::to_string(s.end),
               false);
    leftLimtPos = layer->cursorOffsetWidth;
    if (lines.empty()) {
        // Nothing to place: the question could never pass, so the game waits idle.
        isStartTiming = false;
        return logError("no bar line to place in " + qvtPath);
    }
    initLineData(static_cast<int>(lines.size()), layer->Numerator(), layer->Denominator());
}

void DragBarLinePanel::initLineData(int count, int fenzi, int fenmu) {
    if (fenziText) fenziText->setText(std::to_string(fenzi));
    if (fenmuText) fenmuText->setText(std::to_string(fenmu));
    if (hintTextObj) hintTextObj->setActive(true);
    if (hintButton) hintButton->setActive(true);
    if (!barLineObj) return;
    parentLineList.clear();
    barLineObj->setActive(true);
    barLineObj->setName("1");
    connectPiece(*barLineObj, 1);
    parentLineList.emplace_back(barLineObj.get());
    for (int i = 2; i <= count; ++i) {
        Node& slot = clone(*barLineObj, barLineObj->parent());
        slot.setName(std::to_string(i));
        connectPiece(slot, i);
        parentLineList.emplace_back(&slot);
    }
    for (int i = 0; i < count; ++i)
        if (RectTransform* r = rectOf(parentLineList[static_cast<std::size_t>(i)].get())) {
            r->setAnchors(kCentre, kCentre);
            r->setAnchoredPosition({(static_cast<float>(i) - static_cast<float>(count - 1) / 2) * kSlotStep, 0});
        }
}

void DragBarLinePanel::connectPiece(Node& slot, int number) {
    if (slot.childCount() == 0) return;
    Node& pieceNode = slot.child(0);
    pieceNode.setName(std::to_string(number));
    auto* line = pieceNode.get<DragLine>();
    if (!line) line = &pieceNode.add<DragLine>();
    line->referRt = Ref<Node>(&slot);
    line->tragetRt = Ref<Node>(dragMnCommonLayer ? dragMnCommonLayer->contentNode() : nullptr);
    line->lineMode = 0;
    line->enableDrag = playing_;
    line->setColor(Color::rgb(0x3B3355));
    if (RectTransform* r = rectOf(&pieceNode)) {
        r->setAnchors(kCentre, kCentre);
        r->setAnchoredPosition({0, 0});
    }
    if (DropDrag* drag = line->drag()) {
        drag->carryLayer = dragLayer;
        drag->rules = {.canDrag = bind(this, &DragBarLinePanel::canDrag),
                       .lifted = bind(this, &DragBarLinePanel::lifted),
                       .judge = bind(this, &DragBarLinePanel::judge),
                       .settled = bind(this, &DragBarLinePanel::settled)};
    }
}

DragLine* DragBarLinePanel::piece(int number) const {
    const std::string name = std::to_string(number);
    for (const Ref<Node>& slot : parentLineList)
        if (slot && slot->name() == name) {
            if (Node* inSlot = slot->find(name)) return inSlot->get<DragLine>();
        }
    if (auto it = childLineDic.find(number); it != childLineDic.end()) return it->second.get();
    return nullptr;
}

glm::vec2 DragBarLinePanel::localOf(glm::vec2 screen) const {
    Node* content = dragMnCommonLayer ? dragMnCommonLayer->contentNode() : nullptr;
    if (!content) return {0, 0};
    return DropDrag::anchoredPointIn(*content, screen, kCentre) + anchorBase(*content, kCentre);
}

float DragBarLinePanel::staffX(const DragLine& line) const {
    const RectTransform* r = RectTransform::of(line.node());
    Node* parent = line.node().parent();
    if (!r || !parent) return 0;
    return r->anchoredPosition().x + anchorBase(*parent, r->anchorMin()).x;
}

std::vector<float> DragBarLinePanel::otherXs(const DragLine* except) const {
    std::vector<float> out;
    for (const auto& [number, line] : childLineDic)
        if (line && line.get() != except) out.push_back(staffX(*line));
    return out;
}

bool DragBarLinePanel::canDrag(DropDrag& piece) {
    auto* line = piece.node().get<DragLine>();
    return line && line->enableDrag && !judged_ && !ended_;
}

void DragBarLinePanel::lifted(DropDrag& piece) {
    if (auto* line = piece.node().get<DragLine>()) line->startPos = piece.homePosition();
    if (hintButton) hintButton->setActive(false);
    if (hintTextObj) hintTextObj->setActive(false);
}

DropVerdict DragBarLinePanel::judge(DropDrag& piece, Node*, glm::vec2 point) {
    auto* line = piece.node().get<DragLine>();
    DragMNCommonLayer* layer = dragMnCommonLayer.get();
    Node* content = layer ? layer->contentNode() : nullptr;
    if (!line || !content) return DropVerdict::home();
    const glm::vec2 at = localOf(point);
    const float middle = layer->staffMiddle();
    const int number = numberOf(piece.node().name());
    // Placed pieces rest with their stroke over the staff's middle; a piece's home is the middle of its slot.
    const float rest = middle - kStrokeRise;
    Node* slot = line->lineMode != 0 ? line->tragetRt.get() : line->referRt.get();
    const float aboveHome = slot ? DropDrag::anchoredPointIn(*slot, point, kCentre).y : 0;
    const DropLeg leg = dropLeg(line->lineMode != 0, rest - at.y, aboveHome);
    if (leg == DropLeg::BackToTray) {
        // Taken off the staff, back into its slot.
        childLineDic.erase(number);
        switchLineMode(*line, 0);
        if (line->referRt) return DropVerdict::place(*line->referRt, {0, 0}, {0, 0}, kMove);
        return DropVerdict::home();
    }
    if (leg == DropLeg::Home) return DropVerdict::home();
    const Placement where =
        calPosition(at.x, _beatWidthOffsetArr, leftLimtPos, layer->contentWidth(), spans.error, otherXs(line));
    if (where.kind == Placement::Reject) return DropVerdict::home();
    if (line->lineMode == 0) {
        switchLineMode(*line, 1);
        childLineDic[number] = Ref<DragLine>(line);
    }
    // The piece's stroke stands above its centre, over its knob: it is the stroke that spans the staff.
    const glm::vec2 local{where.x, middle - kStrokeRise};
    return DropVerdict::place(*content, local - anchorBase(*content, kCentre), {0, 0}, kMove);
}

void DragBarLinePanel::settled(DropDrag&, DropEnd) { refreshBottom(); }

void DragBarLinePanel::switchLineMode(DragLine& line, int mode) {
    std::swap(line.referRt, line.tragetRt);
    line.lineMode = mode;
}

void DragBarLinePanel::refreshBottom() {
    const bool all = !parentLineList.empty() && childLineDic.size() == parentLineList.size();
    if (all) {
        bottomButtonMode = 0;
        if (bottomText) bottomText->setText("提交");
    }
    showBottomButtonAnim(all);
}

// ---- Judging.

void DragBarLinePanel::verifyResult() {
    if (judged_ || ended_ || childLineDic.size() != parentLineList.size() || parentLineList.empty()) return;
    judged_ = true;
    isStartTiming = false;
    std::vector<float> xs;
    std::vector<DragLine*> lines;
    for (const auto& [number, line] : childLineDic)
        if (line) {
            xs.push_back(staffX(*line));
            lines.push_back(line.get());
        }
    std::vector<BarSpan> unclaimed;
    const std::vector<bool> right = claimSpans(xs, spans.correct, &unclaimed);
    bool allRight = !right.empty();
    for (std::size_t k = 0; k < lines.size(); ++k) {
        lines[k]->enableDrag = false;
        lines[k]->setColor(right[k] ? greenColor : redColor);
        allRight = allRight && right[k];
    }
    const bool firstAnswer = triedQuestions_.insert(currQvtIndex).second;
    judgedAnswer(allRight, "score " + std::to_string(currQvtIndex + 1));
    if (allRight) {
        rightQuestions_.insert(currQvtIndex);
        if (firstAnswer) ++tries_.firstTry;
        const AnswerGrade grade = gradeAnswer(true, timeSpend, static_cast<int>(lines.size()));
        earned_ += grade.score;
        if (starText) starText->setText(std::to_string(grade.score));
        if (rightClip) AudioManager::Instance()->Play(rightClip.get());
        return showResultAnimation(grade.resultMode, true, grade.score);
    }
    Node* content = dragMnCommonLayer ? dragMnCommonLayer->contentNode() : nullptr;
    for (const BarSpan& s : unclaimed) {
        if (!content) break;
        Node& hint = content->addChild("hint");
        auto& rect = hint.add<RectTransform>();
        rect.setAnchors({0, 0.5f}, {0, 0.5f});
        rect.setPivot({0, 0.5f});
        rect.setSizeDelta(kHintLine);
        const glm::vec2 local{(s.start + s.end) / 2 - kHintLine.x / 2, dragMnCommonLayer->staffMiddle()};
        rect.setAnchoredPosition(local - anchorBase(*content, {0, 0.5f}));
        auto& image = hint.add<Image>();
        image.setColor(hintColor);
        image.raycastTarget = false;
        hintLineList.emplace_back(&hint);
    }
    ++tries_.wrong;
    if (starText) starText->setText("00");
    if (wrongClip) AudioManager::Instance()->Play(wrongClip.get());
    showResultAnimation(4, false, 0);
}

void DragBarLinePanel::showResultAnimation(int resultMode, bool isRight, int score) {
    const Ref<Node>& picture = resultMode == 1 ? perfect : resultMode == 2 ? great : resultMode == 3 ? good : error;
    pending_ = startRoutine(resultPicture(picture, isRight, score));
}

Routine DragBarLinePanel::resultPicture(Ref<Node> picture, bool isRight, int score) {
    Graphic* g = picture ? picture->get<Graphic>() : nullptr;
    if (picture) picture->setActive(true);
    if (g) {
        g->setColor(g->color().withAlpha(0));
        tween::fade(*g, 1, kFadeIn);
    }
    co_await wait::seconds(kFadeIn);
    modeProcess(isRight, score);
    co_await wait::seconds(kPictureStays);
    if (g && picture) tween::fade(*g, 0, kFadeOut);
    co_await wait::seconds(kFadeOut);
    if (picture) picture->setActive(false);
    if (g) g->setColor(g->color().withAlpha(1));
}

void DragBarLinePanel::modeProcess(bool isRight, int score) {
    const DragBarStep step = pellomar::modeProcess(progress, isRight, score);
    if (progress.mode == DragBarMode::Long && progress.totalNumber > 0)
        Log::i(kTag,
               "百分比:" + std::to_string(static_cast<float>(progress.totalNumber -
                                                            static_cast<int>(progress.errorNumberList.size())) /
                                         static_cast<float>(progress.totalNumber)),
               false);
    if (step.kind == DragBarStep::End) {
        Log::E(kTag, "游戏总得分：" + std::to_string(step.score), false);
        startRoutine(gameSuccess(step.status, step.score, step.delay));
        return;
    }
    if (step.kind == DragBarStep::Next) {
        bottomButtonMode = 2;
        currQvtIndex = step.question;
        if (bottomText) bottomText->setText("下一题");
    } else {
        bottomButtonMode = 1;
        if (bottomText) bottomText->setText("再来一次");
    }
    showBottomButtonAnim(true);
}

void DragBarLinePanel::onBottomButtonClick() {
    if (!bottomButton || !bottomButton->node().activeInHierarchy() || !bottomButton->interactable() || ended_) return;
    switch (bottomButtonMode) {
    case 2:
        resetUI();
        if (currQvtIndex >= 0 && currQvtIndex < static_cast<int>(numberDataDic.size()))
            initScoreData(numberDataDic[static_cast<std::size_t>(currQvtIndex)].first,
                          numberDataDic[static_cast<std::size_t>(currQvtIndex)].second);
        break;
    case 1: again(); break;
    default: verifyResult(); break;
    }
    showBottomButtonAnim(false);
}

void DragBarLinePanel::showBottomButtonAnim(bool active) {
    if (!bottomButton) return;
    Node& button = bottomButton->node();
    if (button.activeSelf() == active) return;
    auto* group = button.get<CanvasGroup>();
    if (active) {
        button.setActive(true);
        if (group) {
            group->alpha = 0;
            tween::fade(*group, 1, kButtonIn);
        }
        return;
    }
    // Put away at once for touches; the fade is only its look.
    button.setActive(false);
    if (group) group->alpha = 1;
    (void)kButtonOut;
}

// ---- Again, next and the end.

void DragBarLinePanel::sendHome(DragLine& line) {
    Node* slot = line.lineMode != 0 ? line.tragetRt.get() : line.referRt.get();
    if (!slot) return;
    line.node().setParent(slot, false);
    if (RectTransform* r = rectOf(&line.node())) {
        r->setAnchors(kCentre, kCentre);
        r->setAnchoredPosition({0, 0});
    }
    line.referRt = Ref<Node>(slot);
    line.tragetRt = Ref<Node>(dragMnCommonLayer ? dragMnCommonLayer->contentNode() : nullptr);
    line.lineMode = 0;
    line.setColor(Color::rgb(0x3B3355));
    line.enableDrag = playing_;
}

void DragBarLinePanel::clearHints() {
    for (const Ref<Node>& hint : hintLineList)
        if (hint) destroyNow(*hint);
    hintLineList.clear();
}

void DragBarLinePanel::again() {
    for (const Ref<Node>* p : {&good, &great, &perfect, &error})
        if (*p) (*p)->setActive(false);
    for (std::size_t k = 1; k <= parentLineList.size(); ++k)
        if (DragLine* line = piece(static_cast<int>(k))) sendHome(*line);
    clearHints();
    childLineDic.clear();
    judged_ = false;
    if (dragMnCommonLayer) dragMnCommonLayer->Reset();
    if (starText) starText->setText("00");
    if (timeText) timeText->setText("00:00");
    timeSpend = 0;
    isStartTiming = playing_;
}

void DragBarLinePanel::resetUI() {
    stopRoutines();
    for (const Ref<Node>* p : {&good, &great, &perfect, &error})
        if (*p) (*p)->setActive(false);
    if (DragLine* first = piece(1)) sendHome(*first);
    if (barLineObj) barLineObj->setActive(false);
    for (const auto& [number, line] : childLineDic)
        if (line && number != 1) destroyNow(line->node());
    for (std::size_t k = 1; k < parentLineList.size(); ++k)
        if (parentLineList[k]) destroyNow(*parentLineList[k]);
    clearHints();
    childLineDic.clear();
    parentLineList.clear();
    judged_ = false;
    if (starText) starText->setText("00");
    if (timeText) timeText->setText("00:00");
    timeSpend = 0;
    progress.chances = 2;
    if (dragMnCommonLayer) dragMnCommonLayer->Reset();
}

void DragBarLinePanel::resetPassData() {
    timeSpend = 0;
    progress.totalNumber = 0;
    progress.currNumber = 0;
    progress.chances = 2;
    progress.levelScoreCount = 0;
    progress.errorNumberList.clear();
    rightQuestions_.clear();
    triedQuestions_.clear();
    tries_ = {};
    earned_ = 0;
}

Routine DragBarLinePanel::gameSuccess(int status, int score, float delay) {
    ended_ = true;
    isStartTiming = false;
    showBottomButtonAnim(false);
    co_await wait::seconds(delay);
    tries_.items = static_cast<int>(numberDataDic.size());
    const DragBarEnd end = dragBarEnd(status, tries_, static_cast<int>(rightQuestions_.size()), earned_,
                                      progress.mode == DragBarMode::MiniGame);
    status = end.status;
    GameResult result(ResultChannel::Numbers);
    result.info.status = status;
    result.info.score = score;
    result.info.level = 0;
    result.info.passCut = 2;
    result.info.allCut = 2;
    result.info.mode = 0;
    result.info.showIntegralTime = -1;
    result.info.integral = 0;
    result.verdict = end.verdict;
    report(std::move(result));
    resetUI();
    resetPassData();
}

// ---- Pause, clock and the guide.

void DragBarLinePanel::setGameStatus(bool isPlay) {
    playing_ = isPlay;
    const bool movable = isPlay && !judged_ && !ended_;
    for (const Ref<Node>& slot : parentLineList)
        if (slot)
            if (Node* p = slot->childCount() ? &slot->child(0) : nullptr)
                if (auto* line = p->get<DragLine>()) line->enableDrag = movable;
    for (const auto& [number, line] : childLineDic)
        if (line) line->enableDrag = movable;
    isStartTiming = movable && !parentLineList.empty();
    if (bottomButton) bottomButton->setInteractable(isPlay);
    if (dragMnCommonLayer) dragMnCommonLayer->setEnableScroll(isPlay);
    if (!isPlay)
        for (DropDrag* drag : node().getAllInChildren<DropDrag>())
            if (drag->carried()) drag->sendHome();
}

void DragBarLinePanel::onFrame() {
    if (!isStartTiming) return;
    timeSpend += Time::delta();
    const int t = static_cast<int>(timeSpend) - hour * 3600;
    minute = t / 60;
    second = t % 60;
    if (timeText) timeText->setText(clockText(t));
}

void DragBarLinePanel::VideoRePlay() {
    ++videoClickCount;
    if (guideVideo.empty()) return;
    BranchPause();
    playGuideVideo(*this, guideVideo, "DragBarLineVideoBack");
}

} // namespace pellomar
