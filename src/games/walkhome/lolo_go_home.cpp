/*
 * Runs one quiz as a chain of callbacks. InitData binds the template, reads the questions and
 * leaves the game paused; the first BranchPlay starts it. ShowQueIndex builds the cards, and a
 * right tap goes through onCardClick, ShowAnswerState and SpawnStone, then through LoloMoveFront
 * and MoveMapViewPos to the next question, or to AnswerOver and report after the last. The 1-based
 * _curQueIndex is the open question, so the stone just earned is _curQueIndex - 1. Made nodes are
 * kept in _listBuffer and found by name. Waiting steps compare generation with their captured
 * copy, so a reset or BranchBack breaks the chain.
 */
#include "games/walkhome/lolo_go_home.h"

#include "core/audio/audio_manager.h"
#include "core/timing/timer.h"
#include "game_kit/base/judged_answer.h"
#include "game_kit/helpers/play_feedback.h"
#include "game_kit/media/material_media.h"
#include "platform/anim/tween.h"
#include "platform/audio/audio_source.h"
#include "platform/base/random.h"
#include "platform/render/asset_codec.h"
#include "platform/render/canvas.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/scene/engine.h"
#include "platform/scene/node.h"
#include "platform/script/type.h"
#include "platform/ui/controls/scroll_view.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "ui/anim/frame_animations.h"
#include "utils/engine/platform_util.h"

#include <algorithm>

namespace pellomar {

namespace {
// Local x at which InitSetting puts Lolo. The road layout takes the same value, so the stones are
// laid out from the spot where he stands.
constexpr float kLoloStart = 185;
/// Room kept at the road's right end for the home.
constexpr float kHomeMargin = 330;
// Time for one direction only: the preview runs out and back, so it takes 4 seconds in all.
constexpr float kPreviewSeconds = 2;
constexpr float kMoveSeconds = 1;
constexpr float kNextQuestionWait = 0.2f;
// Has to stay longer than kMoveSeconds: the gem is counted when Lolo's last walk ends, after 1
// second, and report reads the count after 2.
constexpr float kReportWait = 2;
constexpr float kMessageSeconds = 3;
constexpr float kShakeSeconds = 0.1f;
constexpr int kWalkFrameRate = 20;
/// Lolo stops this far (in world units) short of his home's centre, at its door.
constexpr float kDoorOffset = 2;
constexpr glm::vec2 kFlagRaised{65, 160};
constexpr float kFlowerRise = 700;
constexpr int kFlowers = 2;
/// How far left of an audio card's middle its letter stands.
constexpr float kLetterShift = 46;

// Both overloads accept a missing part, so optional template nodes can be passed without a check
// at the call.
void show(Node* node, bool on) {
    if (node) node->setActive(on);
}
template <class T>
void show(const Ref<T>& part, bool on) {
    if (part) part->node().setActive(on);
}
} // namespace

// The strings are the names under which the members are registered, spelled just like the members.
// Renaming a member here leaves the registered name as it was unless the string is changed too.
void LoloGoHome::describe(Type<LoloGoHome>& type) {
    type.field("audioClipResult", &LoloGoHome::audioClipResult)
        .field("audioClipRightEffects", &LoloGoHome::audioClipRightEffects)
        .field("listSpriteLolo", &LoloGoHome::listSpriteLolo)
        .field("spriteHome", &LoloGoHome::spriteHome)
        .field("padBgSprite", &LoloGoHome::padBgSprite)
        .field("mobileBgSriet", &LoloGoHome::mobileBgSriet)
        .field("spriteLoloSucceed", &LoloGoHome::spriteLoloSucceed)
        .method("ShowResultPanel", &LoloGoHome::ShowResultPanel);
}

void LoloGoHome_New::describe(Type<LoloGoHome_New>& type) {}

// ---- Hand-over and the host's controls

void LoloGoHome::InitData(const JsonNode& data) {
    log(data.dump());
    curJSONNode = data;
    InitUI();
    std::string error;
    // A lesson's material holds its levels in its group; other hosts hand the levels themselves.
    const JsonNode& group = data["game_group"];
    // A failed parse and an empty question list both leave curLoloGoHomeData empty, so a held
    // value means at least one question. Without it questionCount is 0: InitSetting still resets
    // the stage but lays no stones, and BranchPlay only lets touches through.
    curLoloGoHomeData = WalkHome::GetCreationCard(group.exists() ? group : data, error);
    if (!curLoloGoHomeData) logError("Json结构解析出错 : " + error);
    else if (curLoloGoHomeData->selectList.empty()) {
        logError("没有题目，游戏不能开始");
        curLoloGoHomeData.reset();
    }
    // Comes after InitUI, whose references it resets, and after the parse, since it lays one stone
    // per question.
    InitSetting();
    isFristStart = true;
    BranchPause();
}

// Starts the quiz on the first call after InitData; later calls only end a pause. Touches are let
// through before StartAnswer because a short road reaches ReadTopic within this same call, and
// ReadTopic stays silent while clicksPass is false.
void LoloGoHome::BranchPlay() {
    if (canvasGroup) canvasGroup->blocksRaycasts = true;
    if (!isFristStart) return;
    isFristStart = false;
    if (curLoloGoHomeData) StartAnswer();
}

// Blocks touches and stops the voice, but does not raise generation: walks, scrolls and timers
// already under way go on and may still bring up the next question.
void LoloGoHome::BranchPause() {
    if (canvasGroup) canvasGroup->blocksRaycasts = false;
    stopVoice();
}

// Raising generation makes the waiting steps of the chain return without acting, so none of them
// builds cards or reports after the made nodes are gone.
void LoloGoHome::BranchBack() {
    ++generation;
    ClearBuffer();
    stopVoice();
    if (canvasGroup) canvasGroup->blocksRaycasts = false;
    log("释放完毕");
}

// A template without a CanvasGroup counts as open to touches, since there is nothing to block them
// with.
bool LoloGoHome::clicksPass() const { return !canvasGroup || canvasGroup->blocksRaycasts; }

std::size_t LoloGoHome::questionCount() const {
    return curLoloGoHomeData ? curLoloGoHomeData->selectList.size() : 0;
}

// Collects the number of options of each question, for example 3, 3 and 4, and leaves the
// calculation to guessShareOf. With no questions the list is empty.
float LoloGoHome::guessShare() const {
    std::vector<int> options;
    if (curLoloGoHomeData)
        for (const WalkHome::ListSelect& s : curLoloGoHomeData->selectList) options.push_back(static_cast<int>(s.options.size()));
    return guessShareOf(options);
}

void LoloGoHome::playVoice(const std::string& url, Callback<void()> then) {
    // The lesson's copy when it was fetched, else the address: a file is played at once, an address once loaded.
    AudioManager::Instance()->PlayAnswerMdMp3(mediaSource(url), true, {}, std::move(then));
}

void LoloGoHome::stopVoice() {
    if (replayBtnAni) replayBtnAni->Stop();
    AudioManager::Instance()->StopMp3();
}

// ---- Set-up

void LoloGoHome::InitUI() {
    Node& root = node();
    canvasGroup.reset(root.get<CanvasGroup>());
    audioSource.reset(root.get<AudioSource>());
    transGameArea.reset(root.find<RectTransform>("Background/GameArea"));
    transWidget.reset(root.find<RectTransform>("Background/PanelWidget"));
    transResultPanel.reset(root.find<RectTransform>("ResultPanel"));
    // The lookups below start from these two nodes, so without either of them nothing further is
    // bound.
    if (!transGameArea || !transWidget) {
        logError("模板缺少 Background/GameArea 或 Background/PanelWidget");
        return;
    }
    Node& area = transGameArea->node();
    Node& widget = transWidget->node();
    buttonOptionCell.reset(area.find<Button>("PanelOptions/ButtonOptionCell"));
    scrollRoad.reset(area.find<ScrollRect>("PanelRoad"));
    imageStone.reset(area.find<Image>("PanelRoad/Viewport/PanelStone"));
    transLolo.reset(area.find<RectTransform>("PanelRoad/Viewport/Content/Lolo"));
    transHome.reset(area.find<RectTransform>("PanelRoad/Viewport/Content/PanelHome/ImageHome"));
    transEffectFlower.reset(area.find<RectTransform>("PanelRoad/Viewport/Content/PanelHome/EffectFlower"));
    transRedFlag.reset(area.find<RectTransform>("PanelRoad/Viewport/Content/PanelHome/ImageRedFlag"));
    buttonReplay.reset(widget.find<Button>("ButtonReplay"));
    replayBtnAni.reset(widget.find<PlayBtnVoice>("ButtonReplay"));
    transScore.reset(widget.find<RectTransform>("PanelScore"));
    transMessage.reset(widget.find<RectTransform>("PanelMessage"));
    textCountDown.reset(widget.find<Text>("PanelCountDown/TextCountDown"));
    if (!buttonOptionCell || !scrollRoad || !imageStone || !transLolo || !transHome)
        logError("模板缺少路、石头、卡片、Lolo或家的节点");
    if (scrollRoad && scrollRoad->content) {
        if (Image* road = scrollRoad->content->node().find<Image>("ImageRoad"))
            road->setSprite(PlatformUtil::isIpad() ? padBgSprite : mobileBgSriet);
    }
}

void LoloGoHome::InitSetting() {
    // Every waiting step holds the generation it was started in. If a walk began in generation 1
    // and the game is restarted, generation is 2 when the walk ends, and its callback returns
    // instead of moving the new game on.
    ++generation;
    ClearBuffer();
    resultCall = {};
    _listBuffer.clear();
    dictQueList.clear();
    _curListSelect.reset();
    curOptionButton.reset();
    wrongTouches = 0;
    firstTryRight = 0;
    missedQuestion = false;
    beginRun();
    show(transResultPanel, false);
    // In looks where Lolo stays outside, loloHome may have given him another picture, which a
    // restart would otherwise keep.
    if (transLolo && look_.resetsLoloPicture && !listSpriteLolo.empty())
        if (Image* lolo = transLolo->node().get<Image>()) lolo->setSprite(listSpriteLolo[0]);
    // Added once and kept, so a restart reuses the component instead of stacking a second one on
    // the same node.
    if (transLolo && !spriteAnimation) spriteAnimation.reset(&transLolo->node().add<SpriteAnimation>());
    if (transRedFlag) {
        tween::kill(*transRedFlag);
        transRedFlag->setSizeDelta({0, 0});
    }
    if (transLolo) {
        tween::kill(transLolo->node());
        // loloHome switches Lolo off in the looks where he goes inside, so a restart has to switch
        // him on again. Only x returns to the start; y stays as it is.
        transLolo->node().setActive(true);
        Transform& t = transLolo->node().transform();
        t.setLocalPosition({kLoloStart, t.localPosition().y, 0});
    }
    show(imageStone, false);
    show(buttonOptionCell, false);
    show(transEffectFlower, false);
    show(transMessage, false);
    if (transHome && !spriteHome.empty())
        if (Image* home = transHome->node().get<Image>()) home->setSprite(spriteHome[0]);
    setCurScore(0);
    _curQueIndex = 1;
    // No question has the number 0, so onCardClick refuses taps until ShowQueIndex sets this to
    // the open question.
    shownQuestion = 0;
    if (spriteAnimation) {
        spriteAnimation->Stop();
        // A walk needs at least two frames; with fewer, the animation is not given any and the
        // game goes on without it.
        if (listSpriteLolo.size() >= 2) {
            spriteAnimation->frameRate = kWalkFrameRate;
            spriteAnimation->isLoop = true;
            spriteAnimation->Init(listSpriteLolo);
        } else {
            logError("请确认Lolo序列帧动画是否正确");
        }
    }
    if (buttonReplay) {
        // InitSetting runs again on each restart; without clearing, the handlers would add up and
        // one tap would replay the question several times.
        buttonReplay->onClick.clear();
        buttonReplay->onClick.add(bind(this, &LoloGoHome::onReplay));
        show(buttonReplay, false);
    }
    if (!scrollRoad) return;
    // The scroll's step function does not look at generation, so a scroll left from an earlier run
    // has to be stopped here or it would go on moving the road.
    tween::kill(*scrollRoad);
    scrollRoad->horizontal = false;
    const std::size_t n = questionCount();
    RectTransform* content = scrollRoad->content.get();
    if (content && imageStone) {
        // The template's width is the road of a short game; a long one is lengthened at its start.
        const WalkHome::RoadLayout road =
            WalkHome::roadLayout(static_cast<int>(n), content->rect().width, kLoloStart, kHomeMargin);
        const glm::vec2 at = RectTransform::of(imageStone->node())->anchoredPosition();
        // Stones are named from 1 to match question numbers and start fully transparent;
        // SpawnStone makes each visible when its question is answered. They share the template
        // stone's y and take only their x from the layout.
        for (std::size_t i = 1; i <= n; ++i) {
            Node& stone = clone(imageStone->node(), &content->node(), false);
            stone.setName("Stone" + std::to_string(i));
            stone.setActive(true);
            if (Image* picture = stone.get<Image>()) picture->setColor(picture->color().withAlpha(0));
            if (RectTransform* rect = RectTransform::of(stone)) rect->setAnchoredPosition({road.stones[i - 1], at.y});
            PushBuffer(stone);
        }
        // The clones were added after Lolo, so he is moved behind them in sibling order again.
        transLolo->node().setAsLastSibling();
    }
    scrollRoadTo(0);
}

// ---- Questions

void LoloGoHome::StartAnswer() {
    const std::size_t n = questionCount();
    if (n > static_cast<std::size_t>(WalkHome::kShortRoad) && scrollRoad && scrollRoad->content) {
        RectTransform& content = *scrollRoad->content;
        const WalkHome::RoadLayout road = WalkHome::roadLayout(static_cast<int>(n), 0, kLoloStart, kHomeMargin);
        content.setSizeDelta({road.width, content.sizeDelta().y});
        // The stones were laid on the template's road; lay them on the long one.
        for (std::size_t i = 1; i <= n; ++i)
            if (Node* stone = GetInBufferByName("Stone" + std::to_string(i)))
                if (RectTransform* rect = RectTransform::of(*stone))
                    rect->setAnchoredPosition({road.stones[i - 1], rect->anchoredPosition().y});
        // The preview starts in the next call, so the new width is laid out now and not left to a
        // later layout pass.
        LayoutSystem::forceRebuildLayoutImmediate(content);
        ShowAllMap();
        return;
    }
    ShowQueIndex(1);
}

// Scrolls the road from 0 to 1 and back in two yoyo loops, so it ends at the start, where Lolo
// stands, and only then opens question 1. No cards exist during the preview.
void LoloGoHome::ShowAllMap() {
    const unsigned g = generation;
    auto apply = bind(this, [this](float v) {
        scrollRoadTo(v);
    });
    tween::number(*scrollRoad, 0, 1, kPreviewSeconds, apply)
        .loops(2, LoopType::Yoyo)
        .onComplete(bind(this, [this, g] {
            if (g == generation) ShowQueIndex(1);
        }));
}

void LoloGoHome::scrollRoadTo(float position) {
    if (!scrollRoad) return;
    // The child's sideways drag is off between questions; the game's own scrolling goes on.
    const bool draggable = scrollRoad->horizontal;
    // Switched on only for the assignment and then put back, so a scroll by the game never changes
    // whether the child may drag.
    scrollRoad->horizontal = true;
    scrollRoad->setHorizontalNormalizedPosition(position);
    scrollRoad->horizontal = draggable;
}

// The index is 1-based while selectList is 0-based: index 3 reads selectList[2]. An index outside
// 1 to questionCount does nothing. The question is copied into _curListSelect, which ReadTopic,
// onReplay and the card handlers read.
void LoloGoHome::ShowQueIndex(int index) {
    if (!curLoloGoHomeData || index < 1 || static_cast<std::size_t>(index) > questionCount()) return;
    log("当前题目 : " + std::to_string(_curQueIndex));
    _curListSelect = curLoloGoHomeData->selectList[static_cast<std::size_t>(index - 1)];
    shownQuestion = static_cast<unsigned>(index);
    ReadTopic();
    if (scrollRoad) scrollRoad->horizontal = true;
    if (!buttonOptionCell) return;
    const auto& options = _curListSelect->options;
    for (std::size_t i = 0; i < options.size(); ++i) makeCard(i, options[i]);
    if (auto* grid = buttonOptionCell->node().parent()->get<GridLayoutGroup>()) {
        // The size is worked out from all options together because the grid has one cell size for
        // every card.
        grid->cellSize = WalkHome::cellSize(options);
        LayoutSystem::markForRebuild(grid->node());
    }
}

void LoloGoHome::makeCard(std::size_t position, const WalkHome::Option& option) {
    Node& card = clone(buttonOptionCell->node(), buttonOptionCell->node().parent(), false);
    // The name carries the 0-based position and is what onCardClick judges by. It also holds
    // "Option", the text by which ClearBuffer picks out the cards while leaving the stones.
    card.setName("Option" + std::to_string(position));
    card.setActive(true);
    PushBuffer(card);
    if (Button* button = card.get<Button>()) {
        button->onClick.clear();
        Ref<Node> self(&card);
        button->onClick.add(bind(this, [this, self] {
            if (self) onCardClick(*self);
        }));
    }
    Image* picture = card.find<Image>("Image");
    Toggle* toggle = card.find<Toggle>("ToggleAudioPlay");
    // The toggle is hidden for all kinds first, and only the audio case turns it on again.
    show(toggle ? &toggle->node() : nullptr, false);
    switch (WalkHome::kindOf(option.type)) {
    case WalkHome::CardKind::Audio:
        if (Text* letter = card.find<Text>("Image/Text")) {
            letter->setText(WalkHome::NunberToChar(static_cast<int>(position) + 1));
            // The letter keeps the card's left, its play toggle the right.
            if (RectTransform* rect = RectTransform::of(letter->node())) rect->setAnchoredPosition({-kLetterShift, 0});
        }
        if (toggle) {
            toggle->setIsOnWithoutNotify(false);
            if (auto* group = buttonOptionCell->node().parent()->get<ToggleGroup>()) toggle->setGroup(group);
            // The toggle's node is renamed to the bare position, such as "2", which onAudioToggle
            // turns back into an index. The lookup by its old name has to come before this.
            toggle->node().setName(std::to_string(position));
            toggle->node().setActive(true);
            Ref<Toggle> own(toggle);
            toggle->onValueChanged.clear();
            toggle->onValueChanged.add(bind(this, [this, own](bool on) {
                if (own) onAudioToggle(*own, on);
            }));
        }
        break;
    case WalkHome::CardKind::Picture:
        if (picture) {
            Ref<Image> target(picture);
            MaterialMedia::picture(option.option.empty() ? "" : mediaSource(option.option),
                                   bind(this, [target](std::shared_ptr<Sprite> loaded) {
                                       if (!target || !loaded) return;
                                       target->setSprite(std::move(loaded));
                                       target->setColor(target->color().withAlpha(1));
                                   }));
        }
        break;
    case WalkHome::CardKind::Text:
        if (Text* words = card.getInChildren<Text>(true)) words->setText(option.option);
        break;
    case WalkHome::CardKind::Empty: break;
    }
}

void LoloGoHome::onAudioToggle(Toggle& toggle, bool on) {
    if (!on) {
        stopVoice();
        return;
    }
    if (!_curListSelect) return;
    // Stays -1 when the node's name is not a number, because stoi throws; the range check below
    // then rejects it together with positions past the last option.
    int position = -1;
    try {
        position = std::stoi(toggle.node().name());
    } catch (const std::exception&) {
    }
    const auto& options = _curListSelect->options;
    if (position < 0 || static_cast<std::size_t>(position) >= options.size()) return;
    Ref<Toggle> own(&toggle);
    playVoice(options[static_cast<std::size_t>(position)].option, bind(this, [own] {
                  // Switched off without notifying: a normal change would call onAudioToggle with
                  // false and run stopVoice for a voice that has already ended.
                  if (own) own->setIsOnWithoutNotify(false);
              }));
}

// Shows the replay button whenever the question has a voice, even during a pause. Only the playing
// is left out then, so the child can still ask for it later.
void LoloGoHome::ReadTopic() {
    if (!_curListSelect) return;
    show(buttonReplay, !_curListSelect->question.empty());
    if (_curListSelect->question.empty() || !clicksPass()) {
        log("没有题干音频");
        return;
    }
    playVoice(_curListSelect->question, {});
}

void LoloGoHome::onCardClick(Node& card) {
    // After a right card on question 2, _curQueIndex is 3 while shownQuestion is still 2, so
    // further taps are dropped until ShowQueIndex(3) makes them equal.
    if (!_curListSelect || _curQueIndex > questionCount() || shownQuestion != _curQueIndex) return;
    curOptionButton.reset(&card);
    // The answer is a 0-based position: answer 2 matches "Option2", the third card.
    const bool right = card.name() == "Option" + std::to_string(_curListSelect->answer);
    // Recorded and reported before ShowAnswerState, which raises _curQueIndex on a right card. A
    // retry overwrites the entry, so a question missed first and then solved ends as true.
    dictQueList[_curQueIndex] = right;
    judgedAnswer(right, "question " + std::to_string(_curQueIndex) + ", " + card.name());
    ShowAnswerState(right);
    if (replayBtnAni) replayBtnAni->Stop();
    if (!right) return;
    if (audioSource && !audioClipRightEffects.empty()) {
        const auto& clip = audioClipRightEffects[static_cast<std::size_t>(
            engine().random().range(0, static_cast<int>(audioClipRightEffects.size())))];
        if (clip) audioSource->playOneShot(clip.get());
    }
    // The stone flies to a world position noted at its start, so the road must not be dragged from
    // under it.
    if (scrollRoad) scrollRoad->horizontal = false;
    // Comes after ShowAnswerState because SpawnStone reads the tapped card's position to start the
    // stone there.
    ClearBuffer("Option");
}

void LoloGoHome::ShowAnswerState(bool right) {
    ShowMessage(right ? "回答正确" : "回答错误", kMessageSeconds);
    if (!right) {
        AnswerMiss();
        return;
    }
    AudioManager::Instance()->PlaySoundEffect(SoundEffect::Right);
    // A card found after a wrong one lays the stone but earns no points.
    if (!missedQuestion) {
        ++firstTryRight;
        setCurScore(resultCall.score + timeAddScore);
    }
    missedQuestion = false;
    // Closes the question. It has to precede SpawnStone, which takes _curQueIndex - 1 as the
    // question just answered.
    ++_curQueIndex;
    SpawnStone();
}

void LoloGoHome::AnswerMiss() {
    ++wrongTouches;
    missedQuestion = true;
    AudioManager::Instance()->PlaySoundEffect(SoundEffect::Wrong);
    if (!curOptionButton) return;
    Node& card = *curOptionButton;
    // A quick second tap can interrupt a shake halfway. Stopping it and setting the scale to 1
    // keeps the next shake from starting at a distorted size.
    tween::kill(card, false);
    card.transform().setLocalScale({1, 1, 1});
    Ref<Node> shaken(&card);
    tween::shakeScale(card, kShakeSeconds, 1, 10).onComplete(bind(this, [shaken] {
        if (shaken) shaken->transform().setLocalScale({1, 1, 1});
    }));
}

// Lets the stone fly from the tapped card to its own place on the road: the place is noted, the
// stone is put on the card and made visible, then moved back. If the stone is missing, the game
// continues at once.
void LoloGoHome::SpawnStone() {
    const unsigned answered = _curQueIndex - 1;
    Node* stone = GetInBufferByName("Stone" + std::to_string(answered));
    const unsigned g = generation;
    auto landed = [this, g] {
        if (g != generation) return;
        // With three questions _curQueIndex is 4 after the last right card, which is past the
        // count and ends the game; after the second it is 3 and Lolo walks on.
        if (_curQueIndex > questionCount()) AnswerOver();
        else LoloMoveFront();
    };
    if (!stone) {
        landed();
        return;
    }
    const glm::vec3 noted = stone->transform().position();
    if (curOptionButton) stone->transform().setPosition(curOptionButton->transform().position());
    if (Image* picture = stone->get<Image>()) picture->setColor(picture->color().withAlpha(1));
    tween::move(*stone, noted, kMoveSeconds).onComplete(bind(this, landed));
}

void LoloGoHome::walk(bool on) {
    if (!spriteAnimation) return;
    if (on) {
        spriteAnimation->Play();
    } else {
        spriteAnimation->Stop();
        // The animation can stop on any frame, so Lolo is put back on the first one to stand
        // still.
        if (!listSpriteLolo.empty() && transLolo)
            if (Image* lolo = transLolo->node().get<Image>()) lolo->setSprite(listSpriteLolo[0]);
    }
}

void LoloGoHome::LoloMoveFront() {
    if (!transLolo) return;
    Node& lolo = transLolo->node();
    walk(true);
    lolo.setAsLastSibling();
    tween::kill(lolo);
    const unsigned g = generation;
    // Only x is moved, so Lolo keeps his height. After question 2 _curQueIndex is 3 and he walks
    // to "Stone2"; without a stone the road scrolls straight away.
    if (Node* stone = GetInBufferByName("Stone" + std::to_string(_curQueIndex - 1)))
        tween::moveAxis(lolo, 0, stone->transform().position().x, kMoveSeconds).onComplete(bind(this, [this, g] {
            if (g != generation) return;
            walk(false);
            MoveMapViewPos();
        }));
    else MoveMapViewPos();
    stopVoice();
}

void LoloGoHome::MoveMapViewPos() {
    const unsigned g = generation;
    // The first argument is the number of questions answered, so after question 2 of 5 this asks
    // for roadPosition(2, 5).
    const float to = WalkHome::roadPosition(static_cast<int>(_curQueIndex) - 1, static_cast<int>(questionCount()));
    auto next = [this, g] {
        if (g != generation) return;
        // Besides the short rest, the timer guarantees that onCardClick has finished clearing the
        // old cards before new ones are built, even when the steps before it ran without any
        // animation.
        Timer::AddTimer(kNextQuestionWait)->OnCompleted(bind(this, [this, g] {
            if (g == generation) nextQuestion();
        }));
    };
    if (!scrollRoad) {
        next();
        return;
    }
    auto apply = bind(this, [this](float v) {
        scrollRoadTo(v);
    });
    // Starts from wherever the road is now, since the child may have dragged it while the question
    // was open.
    tween::number(*scrollRoad, scrollRoad->horizontalNormalizedPosition(), to, kMoveSeconds, apply).onComplete(bind(this, next));
}

void LoloGoHome::nextQuestion() {
    if (!curLoloGoHomeData || _curQueIndex > questionCount()) return;
    show(buttonReplay, !curLoloGoHomeData->selectList[_curQueIndex - 1].question.empty());
    ShowQueIndex(static_cast<int>(_curQueIndex));
}

// ---- The end

void LoloGoHome::AnswerOver() {
    // The status is settled and stored here, before the closing scene; report hands it back to
    // walkEnd later to get the verdict.
    resultCall.status = WalkHome::walkEnd(WalkHome::gameStatus(dictQueList), tries(), resultCall.score, guessShare()).status;
    log("答题结束");
    ShowMessage("答题结束", kMessageSeconds);
    ClearBuffer("Option");
    stopVoice();
    LoloGetHome();
    const unsigned g = generation;
    if (scrollRoad) {
        auto apply = bind(this, [this](float v) {
            scrollRoadTo(v);
        });
        tween::number(*scrollRoad, scrollRoad->horizontalNormalizedPosition(), 1, kMoveSeconds, apply);
    }
    if (look_.endSound && audioClipResult) AudioManager::Instance()->Play(audioClipResult.get());
    ShowSucceesEffect();
    Timer::AddTimer(kReportWait)->OnCompleted(bind(this, [this, g] {
        if (g == generation) report();
    }));
}

void LoloGoHome::LoloGetHome() {
    if (!transLolo || !transHome) return;
    Node& lolo = transLolo->node();
    tween::kill(lolo);
    walk(true);
    const unsigned g = generation;
    tween::moveAxis(lolo, 0, transHome->node().transform().position().x - kDoorOffset, kMoveSeconds)
        .onComplete(bind(this, [this, g] {
            if (g == generation) loloHome();
        }));
}

void LoloGoHome::loloHome() {
    // Has to come first: stopping the walk puts the first frame on Lolo and would overwrite the
    // arrival picture set below.
    walk(false);
    if (transLolo) {
        if (look_.loloStaysHome) {
            if (Image* lolo = transLolo->node().get<Image>(); lolo && spriteLoloSucceed) lolo->setSprite(spriteLoloSucceed);
        } else {
            transLolo->node().setActive(false);
        }
    }
    if (look_.countsGems) ++resultCall.gemCount;
    if (transHome && spriteHome.size() > 1)
        if (Image* home = transHome->node().get<Image>()) home->setSprite(spriteHome[1]);
}

void LoloGoHome::ShowSucceesEffect() {
    if (transRedFlag) {
        transRedFlag->setSizeDelta({0, 0});
        tween::size(*transRedFlag, kFlagRaised, kMoveSeconds);
    }
    if (!transEffectFlower) return;
    Random& random = engine().random();
    for (int i = 0; i < kFlowers; ++i) {
        Node& flower = clone(transEffectFlower->node(), transEffectFlower->node().parent(), false);
        flower.setName("flower");
        flower.setActive(true);
        flower.transform().setLocalScale({0, 0, 0});
        glm::vec3 at = flower.transform().localPosition();
        at.x -= static_cast<float>(random.range(0, look_.flowerSpread));
        flower.transform().setLocalPosition(at);
        // Both loops are endless and have their own random length of 1 to 2 seconds, so the
        // flowers do not move in step. They end only when ClearBuffer kills them, which is why
        // each flower is pushed to the buffer.
        tween::scale(flower, 1.f, random.range(1.f, 2.f)).loops(-1, LoopType::Restart);
        tween::localMoveAxis(flower, 1, kFlowerRise, random.range(1.f, 2.f)).loops(-1, LoopType::Restart);
        PushBuffer(flower);
    }
}

void LoloGoHome::report() {
    const std::string json =
        WalkHome::resultJson(resultCall.status, resultCall.score,
                             look_.countsGems ? std::optional<int>(resultCall.gemCount) : std::nullopt);
    const GameVerdict verdict = WalkHome::walkEnd(resultCall.status, tries(), resultCall.score, guessShare()).verdict;
    // The look chooses one of two ways to report, and only one is used per game: plain numbers
    // through OnResultCallback, or a GameResult on the Record channel.
    if (look_.reportsNumbers) {
        OnResultCallback(resultCall.status, 0, 0, 0, 0, 0, json, "", -1, 0, verdict);
        return;
    }
    GameResult result(ResultChannel::Record);
    result.info.status = resultCall.status;
    result.info.isShowDefaultPanel = true;
    result.info.isCanNext = false;
    result.info.jsonData = json;
    result.info.showIntegralTime = showIntegralTime;
    result.info.integral = integral;
    result.info.passCut = 0;
    result.verdict = verdict;
    // The class name is needed because this class's own report() hides the base method of the same
    // name.
    LittleGameBase::report(std::move(result));
}

void LoloGoHome::ShowResultPanel() {
    if (!transResultPanel) return;
    if (audioClipResult) AudioManager::Instance()->Play(audioClipResult.get());
    Node& panel = transResultPanel->node();
    panel.setActive(true);
    if (Text* gems = panel.find<Text>("Score/Image/PassText")) gems->setText("X" + std::to_string(resultCall.gemCount));
    if (Button* restart = panel.find<Button>("Buttons/PassBtns/RestartBtn")) {
        restart->onClick.clear();
        restart->onClick.add(bind(this, [this] {
            show(transResultPanel, false);
            if (!curJSONNode.exists()) return;
            // InitData takes its argument by reference and assigns curJSONNode itself, so it is
            // given a copy and not the member. It leaves the game paused, so BranchPlay has to
            // follow to start the new run.
            const JsonNode again = curJSONNode;
            InitData(again);
            BranchPlay();
        }));
    }
    if (Button* next = panel.find<Button>("Buttons/PassBtns/ContinueBtn")) {
        next->onClick.clear();
        next->onClick.add(bind(this, [this] {
            show(transResultPanel, false);
            GameResult notice(ResultChannel::Numbers);
            notice.info.status = resultCall.status;
            notice.info.mode = 6;
            notice.info.jsonData = WalkHome::resultJson(resultCall.status, resultCall.score, resultCall.gemCount);
            notice.info.showIntegralTime = -1;
            goOn(std::move(notice));
        }));
    }
}

// ---- Replay, messages, score

void LoloGoHome::onReplay() {
    // _curQueIndex passes the count as soon as the last question is answered, so from then on the
    // button only shows a message.
    if (_curQueIndex > questionCount()) {
        ShowMessage("答题结束了哦", kMessageSeconds);
        return;
    }
    if (!_curListSelect || _curListSelect->question.empty()) {
        log("没有题干音频");
        return;
    }
    if (replayBtnAni) replayBtnAni->Play();
    playVoice(_curListSelect->question, bind(this, [this] {
                  if (replayBtnAni) replayBtnAni->Stop();
              }));
}

void LoloGoHome::ShowMessage(const std::string& text, float seconds) {
    if (!transMessage) return;
    Node& panel = transMessage->node();
    panel.setActive(true);
    CanvasGroup* fade = panel.get<CanvasGroup>();
    if (Text* words = panel.getInChildren<Text>(true)) words->setText(text);
    if (!fade) return;
    // A fade still running from the message before would keep dimming the new text and switch the
    // panel off too early. Without a CanvasGroup there is no fade, and the message stays until the
    // next InitSetting.
    tween::kill(*fade);
    fade->alpha = 1;
    Ref<Node> own(&panel);
    tween::fade(*fade, 0, seconds).onComplete(bind(this, [own] {
        if (own) own->setActive(false);
    }));
}

// Sets the stored score and the number on screen together, so the two cannot drift apart.
void LoloGoHome::setCurScore(int score) {
    resultCall.score = score;
    if (transScore)
        if (Text* shown = transScore->node().getInChildren<Text>(true)) shown->setText(std::to_string(score));
}

// ---- What the game made

void LoloGoHome::PushBuffer(Node& made) {
    for (const Ref<Node>& n : _listBuffer)
        if (n.get() == &made) return;
    _listBuffer.emplace_back(&made);
}

Node* LoloGoHome::GetInBufferByName(const std::string& name) const {
    // The whole name must match, so "Stone1" does not find "Stone10". References whose node is
    // gone are skipped.
    for (const Ref<Node>& n : _listBuffer)
        if (n && n->name() == name) return n.get();
    return nullptr;
}

void LoloGoHome::ClearBuffer(const std::string& name) {
    auto gone = [&](const Ref<Node>& n) {
        if (!n) return true;
        // Here a part of the name is enough: "Option" takes "Option0", "Option1" and so on, while
        // "Stone1" stays. An empty name takes everything.
        if (!name.empty() && n->name().find(name) == std::string::npos) return false;
        // Tweens are stopped before the node is destroyed, so that none goes on working on it,
        // above all the flowers' endless loops.
        tween::kill(*n);
        pellomar::destroy(*n);
        return true;
    };
    // remove_if calls the test once per entry, so destroying inside it happens once per node.
    // Entries whose node is already gone are dropped whatever name was asked for.
    _listBuffer.erase(std::remove_if(_listBuffer.begin(), _listBuffer.end(), gone), _listBuffer.end());
}

} // namespace pellomar
