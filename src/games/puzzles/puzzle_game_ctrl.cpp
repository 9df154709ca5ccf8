/*
 * Runs the instrument jigsaw from loaded data to the reported result. SetData clears the last run,
 * builds one layout per instrument, fills in pictures, sounds and gestures, shuffles the slots and
 * leaves the game paused. Drag callbacks then judge each piece by node name and count hits and
 * misses. When the current layout's outlines are all filled, complete shows the whole instrument
 * and moves currentIndex on; the button there calls showNextCustom, which opens the next layout
 * or, after the last, reports the run.
 */
#include "games/puzzles/puzzle_game_ctrl.h"

#include "core/audio/audio_manager.h"
#include "game_kit/base/judged_answer.h"
#include "game_kit/base/little_game_assets.h"
#include "game_kit/media/material_media.h"
#include "game_kit/rules/random_draws.h"
#include "game_kit/rules/tried_run.h"
#include "platform/anim/animator.h"
#include "platform/anim/tween.h"
#include "platform/audio/audio_clip.h"
#include "platform/base/random.h"
#include "platform/data/json.h"
#include "platform/render/graphic.h"
#include "platform/render/screen.h"
#include "platform/render/text.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/rect_transform.h"
#include "ui/input/click_listener.h"

namespace pellomar {

using namespace jigsaw;

namespace {
// The order matters: InitPanel loads entry k into the gameType field numbered k + 1, and InitGame
// finds that field by the last digit of the name from layoutFor.
constexpr const char* kLayouts[] = {"games/puzzles/puzzle_game_type1.lua", "games/puzzles/puzzle_game_type2.lua",
                                    "games/puzzles/puzzle_game_type3.lua", "games/puzzles/puzzle_game_type4.lua",
                                    "games/puzzles/puzzle_game_type5.lua"};
constexpr const char* kMarker = "games/puzzles/current_custom.lua";
/// The children of a layout, by index.
constexpr std::size_t kOutlines = 0, kSlots = 1, kGlow = 2, kAnim = 3, kWhole = 4;
// The whole picture waits 0.3 s, just as long as the pieces take to shrink, so it starts growing
// when they are gone and is full size after 0.6 s.
constexpr float kSnapSeconds = 0.1f, kShrinkSeconds = 0.3f, kGrowSeconds = 0.3f, kGrowDelay = 0.3f;
/// The glow turns a degree every tenth of a second, for ever.
constexpr float kGlowStepSeconds = 0.1f;
// At 0.1 s a step this comes to 1000 seconds, nearly 17 minutes.
constexpr int kGlowSteps = 10000;
/// The dancing notes' beat.
constexpr float kDanceSeconds = 0.8f;
const Color kRightGlow{0.48f, 0.83f, 0.54f, 1}, kWrongGlow{1, 0.48f, 0.42f, 1};
constexpr glm::vec2 kGlowOffset{6, -6};
/// The width each instrument's marker takes in the top bar.
constexpr float kMarkerRoom = 40;

// Gives null for a null node or an index past the end, so calls can be nested to reach a
// grandchild without a check at each level.
Node* childAt(Node* node, std::size_t i) { return node && i < node->childCount() ? &node->child(i) : nullptr; }

AudioManager& player() { return *AudioManager::Instance(); }

// Each track ends on the value it starts with, so the loop has no jump: scale goes 1, 1.08, 1 and
// tilt -4, 4, -4 over 0.8 s. The name set here is the one complete passes to play.
std::shared_ptr<AnimationClip> danceClip() {
    auto clip = std::make_shared<AnimationClip>();
    clip->setName("New Animation");
    clip->loop = true;
    clip->length = kDanceSeconds;
    const float h = kDanceSeconds / 2;
    clip->tracks.push_back({"", AnimatedProperty::ScaleX, AnimationCurve({{0, 1}, {h, 1.08f}, {kDanceSeconds, 1}})});
    clip->tracks.push_back({"", AnimatedProperty::ScaleY, AnimationCurve({{0, 1}, {h, 1.08f}, {kDanceSeconds, 1}})});
    clip->tracks.push_back(
        {"", AnimatedProperty::RotationZ, AnimationCurve({{0, -4}, {h, 4}, {kDanceSeconds, -4}})});
    return clip;
}
} // namespace

// ---- The piece.

void PuzzleGameDrag::describe(Type<PuzzleGameDrag>& type) {
    type.field("audioUrl", &PuzzleGameDrag::audioUrl).field("isDrag", &PuzzleGameDrag::isDrag);
}

// Fills only references that are still empty, so what LoadSources has set stays. The fallback for
// dragParent is the grandparent: the piece sits in a slot, and the slot in the slots group.
void PuzzleGameDrag::onFirstFrame() {
    if (!currentOutline) currentOutline.reset(node().get<Outline>());
    if (!dragParent && node().parent()) dragParent.reset(node().parent()->parent());
}

// ---- The game.

void PuzzleGameCtrl::describe(Type<PuzzleGameCtrl>& type) {
    type.field("rightClip", &PuzzleGameCtrl::rightClip)
        .field("wrongClip", &PuzzleGameCtrl::wrongClip)
        .field("winClip", &PuzzleGameCtrl::winClip)
        .method("showNextCustom", &PuzzleGameCtrl::showNextCustom)
        .method("OnPause", &PuzzleGameCtrl::OnPause)
        .method("OnPlay", &PuzzleGameCtrl::OnPlay)
        .method("OnGoClick", &PuzzleGameCtrl::OnGoClick);
}

// The game is handed over inactive, so the caller has to activate its node; the result is null
// when it could not be made.
PuzzleGameCtrl* PuzzleGameCtrl::Create() {
    PuzzleGameCtrl* game = LittleGameAssets::instantiateGame<PuzzleGameCtrl>(19);
    if (game) game->node().setActive(false);
    return game;
}

std::vector<int> PuzzleGameCtrl::GetRandom(int minNum, bool isIncludeMinNum, int maxNum, bool isIncludeMaxNum,
                                           int ResultCount, Random& rm, bool isSame) {
    // The leading :: is needed, since the plain name would find this member and not the free
    // function. The lambda draws from the caller's generator, so one Random serves a whole series
    // of calls.
    return ::pellomar::GetRandom(minNum, isIncludeMinNum, maxNum, isIncludeMaxNum, ResultCount,
                                 [&rm](int lo, int hi) { return rm.range(lo, hi); }, isSame);
}

void PuzzleGameCtrl::onCreated() {
    LittleGameBase::onCreated();
    Instanse = Ref<PuzzleGameCtrl>(this);
    InitPanel();
}

// Looks up nodes by path and loads the templates once, for use by every later SetData. What is
// missing is logged and left null, which is why later code tests these references before use.
void PuzzleGameCtrl::InitPanel() {
    Node& root = node();
    bgImg.reset(root.find<Image>("BgImg"));
    topBar.reset(root.find("BgImg/TopBar"));
    gameDragArea.reset(root.find("BgImg/GameDragArea"));
    backBtn.reset(root.find("BgImg/TopBar/BackBtn"));
    customChoiseArea.reset(root.find("BgImg/TopBar/CustomChoiseArea"));
    custonTrans.reset(root.find("BgImg/TopBar/CustomChoiseArea/CustomGroup"));
    customText.reset(root.find<Text>("BgImg/TopBar/CustomChoiseArea/Text"));
    const Template** layouts[] = {&gameType1, &gameType2, &gameType3, &gameType4, &gameType5};
    for (std::size_t k = 0; k < 5; ++k) *layouts[k] = LittleGameAssets::LoadFile(kLayouts[k]);
    customPre = LittleGameAssets::LoadFile(kMarker);
    if (!gameDragArea || !custonTrans || !customPre) logError("拼图模板缺少节点");
}

// The order is fixed: InitGame creates the layouts and draws the shuffles, LoadSources fills those
// layouts, and RandomPos applies the shuffles. Data that cannot be used leaves the board empty and
// `usable` false, which blocks dragging and showNextCustom.
void PuzzleGameCtrl::SetData(const JsonNode& node) {
    // Raised before anything else, so a picture still on its way for the previous run is
    // recognised as late in loadPicture.
    ++run;
    ClearData();
    usable = ParseData(node);
    if (usable) {
        InitGame();
        LoadSources();
        RandomPos();
    }
    isPause = true;
}

// Brings the board and all counters back to the start. Children are destroyed from the last to the
// first, so removing one does not shift the indices still to be visited.
void PuzzleGameCtrl::ClearData() {
    stopRoutines();
    if (custonTrans)
        for (std::size_t i = custonTrans->childCount(); i-- > 0;) destroyNow(custonTrans->child(i));
    if (gameDragArea)
        for (std::size_t i = gameDragArea->childCount(); i-- > 0;) destroyNow(gameDragArea->child(i));
    currentIndex = 0;
    score = 0;
    time = 0;
    count = 0;
    reported = false;
    // Every run counts from nothing.
    resultData = {};
    firstTry_ = 0;
    missedPieces_.clear();
    gamePreTempArr.clear();
    posTrans.clear();
    random.clear();
    puzzleGameData = {};
    // complete hides the bar, and a run can be replaced while it is hidden.
    if (topBar) topBar->setActive(true);
}

bool PuzzleGameCtrl::ParseData(const JsonNode& node) {
    Read read;
    std::string error;
    // A lesson hands the whole resource; a game played alone, or in a challenge or homework, the level list.
    const bool alone = inMiniGame || node.isArray();
    if (!jigsaw::ParseData(node, alone, read, error)) {
        logError("拼图数据不能用：" + error);
        return false;
    }
    // Reached only after a good read; on failure the data stays empty, as ClearData left it.
    puzzleGameData = std::move(read.data);
    mode = read.mode;
    gameId = read.gameId;
    return true;
}

// Builds a layout per instrument, hidden at first, together with its slot places, its shuffle and
// its marker in the top bar. gamePreTempArr, posTrans and random must grow in step, because index
// i means the same instrument in all three.
void PuzzleGameCtrl::InitGame() {
    if (!gameDragArea) return;
    count = static_cast<int>(puzzleGameData.instrumentName.size());
    if (customText) customText->setText(puzzleGameData.groupName);
    const Template* byName[] = {gameType1, gameType2, gameType3, gameType4, gameType5};
    Random rm;
    for (int i = 0; i < count; ++i) {
        const std::string chosen = layoutFor(puzzleGameData.instrumentName[i], puzzleGameData.direction[i]);
        // "PuzzleGameType4" ends in '4', and '4' - '1' = 3 selects gameType4.
        const Template* layout = byName[chosen.back() - '1'];
        if (!layout) {
            logError("拼图没有布局 " + chosen);
            // Empty entries hold the place of an instrument without a layout, so those after it
            // keep their index.
            gamePreTempArr.emplace_back();
            posTrans.emplace_back();
            random.emplace_back();
            continue;
        }
        Node& made = layout->instantiate(gameDragArea.get());
        made.setActive(false);
        if (Node* next = childAt(childAt(&made, kWhole), 0))
            if (Button* button = next->get<Button>()) {
                // Cleared first, so that one press runs showNextCustom once and nothing else the
                // template may have attached.
                button->onClick.clear();
                button->onClick.add(bind(this, &PuzzleGameCtrl::showNextCustom));
            }
        if (Node* label = childAt(childAt(&made, kWhole), 1)) {
            Text* name = label->get<Text>() ? label->get<Text>() : label->find<Text>("Text");
            if (name) name->setText(puzzleGameData.instrumentName[i]);
        }
        if (Node* anim = childAt(&made, kAnim)) {
            Animator& animator = anim->get<Animator>() ? *anim->get<Animator>() : anim->add<Animator>();
            animator.clips = {danceClip()};
        }
        gamePreTempArr.emplace_back(&made);
        Node* slots = childAt(&made, kSlots);
        const int n = slots ? static_cast<int>(slots->childCount()) : 0;
        // Asks for n slot indices between 0 and n - 1, both ends included; RandomPos reads entry j
        // as the place slot j moves to.
        random.push_back(GetRandom(0, true, n - 1, true, n, rm, false));
        // The places are copied before RandomPos moves anything; reading them from the slots
        // during the shuffle would pick up positions already changed.
        std::vector<glm::vec3> places;
        for (int j = 0; j < n; ++j) {
            const RectTransform* rect = RectTransform::of(slots->child(j));
            const glm::vec2 at = rect ? rect->anchoredPosition() : glm::vec2(0);
            places.emplace_back(at.x, at.y, 0);
        }
        posTrans.push_back(std::move(places));
        if (customPre && custonTrans) {
            Node& marker = customPre->instantiate(custonTrans.get());
            marker.setName("CurrentCustom" + std::to_string(i));
            // One marker's room each, from the group's left edge.
            if (RectTransform* rect = RectTransform::of(marker)) {
                rect->setAnchorMin({0, 0.5f});
                rect->setAnchorMax({0, 0.5f});
                // Half a room in, then one room apart: the first three markers stand at 20, 60 and
                // 100.
                rect->setAnchoredPosition({kMarkerRoom * (static_cast<float>(i) + 0.5f), 0});
            }
        }
    }
    // Only the first layout is shown; showNextCustom swaps in the others one at a time.
    if (Node* first = layoutAt(0)) first->setActive(true);
    if (RectTransform* area = customChoiseArea ? RectTransform::of(*customChoiseArea) : nullptr)
        area->setSizeDelta(progressAreaSize(count));
}

// Null both for an index out of range and for an instrument whose layout could not be made, so
// callers need a single check.
Node* PuzzleGameCtrl::layoutAt(int index) const {
    if (index < 0 || index >= static_cast<int>(gamePreTempArr.size())) return nullptr;
    return gamePreTempArr[static_cast<std::size_t>(index)].get();
}

void PuzzleGameCtrl::loadPicture(Node* holder, const std::string& url) {
    if (!holder || url.empty()) return;
    Ref<Image> image(holder->get<Image>());
    const unsigned forRun = run;
    // The picture may arrive after SetData has started another run. The run number is copied at
    // the request and compared on arrival, so a late picture does not land on the new board.
    MaterialMedia::picture(mediaSource(url), bind(this, [this, image, forRun](std::shared_ptr<Sprite> picture) {
                               // A picture that could not be had leaves the piece as the template draws it.
                               if (forRun == run && image && picture) image->setSprite(std::move(picture));
                           }));
}

// Dresses each layout: names, sounds, pictures and gestures. The layout's own slots decide how
// many pieces there are, not the data.
void PuzzleGameCtrl::LoadSources() {
    for (int i = 0; i < count; ++i) {
        Node* layout = layoutAt(i);
        if (!layout) continue;
        const auto& real = puzzleGameData.realUrl[static_cast<std::size_t>(i)];
        const auto& sounds = puzzleGameData.spicesAudioUrl[static_cast<std::size_t>(i)];
        const auto& outlines = puzzleGameData.outLineurl[static_cast<std::size_t>(i)];
        Node* slots = childAt(layout, kSlots);
        Node* outlineGroup = childAt(layout, kOutlines);
        const std::size_t pieces = slots ? slots->childCount() : 0;
        // A mismatch is logged but does not stop the game: pieces beyond the data keep the
        // template's picture, and surplus entries are ignored.
        if (real.size() != pieces) logError("拼图第" + std::to_string(i + 1) + "件乐器的碎片数与布局不符");
        for (std::size_t j = 0; j < pieces; ++j) {
            Node* piece = childAt(&slots->child(j), 0);
            if (!piece) continue;
            // Piece j is named "j" and outline j "_j", the pair judgeDrop compares. The slots, the
            // outlines and the data lists must therefore share one order.
            piece->setName(std::to_string(j));
            PuzzleGameDrag& drag = piece->get<PuzzleGameDrag>() ? *piece->get<PuzzleGameDrag>()
                                                                 : piece->add<PuzzleGameDrag>();
            // A piece without a sound gets an empty url, which onPieceTap takes as nothing to
            // play.
            drag.audioUrl = j < sounds.size() ? sounds[j] : std::string();
            drag.isDrag = true;
            drag.dragParent.reset(slots);
            if (Outline* glow = piece->get<Outline>()) {
                drag.currentOutline.reset(glow);
                glow->setEnabled(false);
            }
            if (j < real.size()) loadPicture(piece, real[j]);
            DropDrag& gesture = piece->get<DropDrag>() ? *piece->get<DropDrag>() : piece->add<DropDrag>();
            gesture.carryLayer.reset(slots);
            gesture.glideSeconds = kSnapSeconds;
            // The same callbacks serve all pieces; each one finds its piece's own state through
            // the PuzzleGameDrag on the node it is given.
            gesture.rules = {.canDrag = bind(this, &PuzzleGameCtrl::canDrag),
                             .lifted = bind(this, &PuzzleGameCtrl::onLifted),
                             .hover = bind(this, &PuzzleGameCtrl::onHover),
                             .judge = bind(this, &PuzzleGameCtrl::onRelease),
                             .settled = bind(this, &PuzzleGameCtrl::onSettled)};
            ClickListener::Get(*piece).onClick = bind(this, &PuzzleGameCtrl::onPieceTap);
        }
        for (std::size_t j = 0; outlineGroup && j < outlineGroup->childCount(); ++j) {
            Node& outline = outlineGroup->child(j);
            outline.setName("_" + std::to_string(j));
            if (j < outlines.size()) loadPicture(&outline, outlines[j]);
        }
        if (Node* glow = childAt(childAt(layout, kGlow), 0))
            if (RectTransform* rect = RectTransform::of(*glow)) {
                // Twice the screen height on both sides: a height of 720 makes a square of 1440.
                const float side = 2.f * static_cast<float>(Screen::height());
                rect->setSizeDelta({side, side});
            }
        loadPicture(childAt(layout, kWhole), puzzleGameData.wholeImgUrl[static_cast<std::size_t>(i)]);
    }
}

// Moves each slot, and with it the piece inside, to another slot's original place: a shuffle of
// {2, 0, 1} sends slot 0 to place 2, slot 1 to place 0 and slot 2 to place 1. A slot without a
// valid entry stays where it is.
void PuzzleGameCtrl::RandomPos() {
    for (std::size_t i = 0; i < gamePreTempArr.size(); ++i) {
        Node* slots = childAt(gamePreTempArr[i].get(), kSlots);
        for (std::size_t j = 0; slots && j < slots->childCount(); ++j) {
            if (i >= random.size() || j >= random[i].size()) continue;
            const int to = random[i][j];
            if (to < 0 || static_cast<std::size_t>(to) >= posTrans[i].size()) continue;
            if (RectTransform* rect = RectTransform::of(slots->child(j)))
                rect->setAnchoredPosition(glm::vec2(posTrans[i][static_cast<std::size_t>(to)]));
        }
    }
}

void PuzzleGameCtrl::onFrame() {
    // Paused time is left out, so the reported seconds cover play only.
    if (!isPause) time += Time::delta();
}

void PuzzleGameCtrl::OnPause() {
    player().StopMp3();
    isPause = true;
}

// ---- Taps and drags.

void PuzzleGameCtrl::onPieceTap(Node& piece) {
    const PuzzleGameDrag* drag = piece.get<PuzzleGameDrag>();
    // A tap while paused or on a piece without a sound is not counted, so clickImageCount holds
    // only taps that asked for a sound.
    if (isPause || !drag || drag->audioUrl.empty()) return;
    player().PlayMp3(mediaSource(drag->audioUrl));
    ++resultData.clickImageCount;
}

// isDrag turns false at a correct drop, which keeps a placed piece from being lifted again.
bool PuzzleGameCtrl::canDrag(DropDrag& piece) {
    const PuzzleGameDrag* drag = piece.node().get<PuzzleGameDrag>();
    return usable && !isPause && drag && drag->isDrag;
}

void PuzzleGameCtrl::onLifted(DropDrag& piece) {
    // Counts every lift, including those that end with the piece going back.
    ++resultData.dragImageCount;
    if (PuzzleGameDrag* drag = piece.node().get<PuzzleGameDrag>()) drag->originName = piece.node().name();
}

void PuzzleGameCtrl::onHover(DropDrag& piece, Node* under) {
    PuzzleGameDrag* drag = piece.node().get<PuzzleGameDrag>();
    Outline* glow = drag ? drag->currentOutline.get() : nullptr;
    if (!glow) return;
    // With no node under the piece the name is empty, which gives Off and switches the glow off
    // again.
    const OutlineTint tint = tintFor(under ? under->name() : std::string(), piece.node().name());
    glow->setEnabled(tint != OutlineTint::Off);
    if (tint == OutlineTint::Off) return;
    glow->effectColor = tint == OutlineTint::Green ? kRightGlow : kWrongGlow;
    glow->effectDistance = kGlowOffset;
}

// Judges a drop and tells the gesture where the piece goes: onto the outline when right, home
// otherwise. The glow is switched off before any return, so it cannot stay lit on a piece sent
// back.
DropVerdict PuzzleGameCtrl::onRelease(DropDrag& piece, Node* under, glm::vec2) {
    PuzzleGameDrag* drag = piece.node().get<PuzzleGameDrag>();
    if (drag && drag->currentOutline) drag->currentOutline->setEnabled(false);
    const std::string underName = under ? under->name() : std::string();
    log(piece.node().name() + "--------------" + underName);
    // A game paused in the middle of a drag sends the piece home without counting a hit or an
    // error.
    if (isPause || !drag || !drag->isDrag) return DropVerdict::home();
    switch (judgeDrop(underName, piece.node().name())) {
    case DropKind::Correct: {
        judgedAnswer(true, piece.node().name());
        // `under` cannot be null here, since an empty name is never Correct.
        const RectTransform* rect = RectTransform::of(*under);
        ++score;
        // A piece counts as a first try only if it has not been on a wrong outline of this
        // instrument: "1" dropped on "_0" and then on "_1" adds one error and one to score, but
        // nothing to firstTry_.
        if (!missedPieces_.count(piece.node().name())) ++firstTry_;
        if (rightClip) player().Play(rightClip.get());
        drag->isDrag = false;
        // The outline's own size goes along, so the piece takes the size of the outline it lands
        // on.
        return DropVerdict::place(*under, {0, 0}, rect ? rect->sizeDelta() : glm::vec2(0), kSnapSeconds);
    }
    case DropKind::Wrong:
        judgedAnswer(false, piece.node().name() + " on " + underName);
        ++resultData.dragErrorCount;
        missedPieces_.insert(piece.node().name());
        if (wrongClip) player().Play(wrongClip.get());
        break;
    // A drop away from the outlines is no error and does not cost the piece its first try.
    case DropKind::Elsewhere: break;
    }
    return DropVerdict::home();
}

// Completion is checked here and not in onRelease, so the last piece has reached its outline
// before the board starts to shrink.
void PuzzleGameCtrl::onSettled(DropDrag& piece, DropEnd end) {
    if (end != DropEnd::Placed) return;
    piece.setLocked(true);
    Node* layout = layoutAt(currentIndex);
    Node* outlines = childAt(layout, kOutlines);
    if (layout && outlines && score >= static_cast<int>(outlines->childCount())) complete(*layout);
}

// ---- An instrument complete, and the next.

void PuzzleGameCtrl::complete(Node& layout) {
    score = 0;
    // Names start again at "0" in each layout, so names left here would cost the next instrument's
    // pieces their first try.
    missedPieces_.clear();
    if (Node* outlines = childAt(&layout, kOutlines)) tween::scale(*outlines, 0.f, kShrinkSeconds);
    if (Node* slots = childAt(&layout, kSlots)) tween::scale(*slots, 0.f, kShrinkSeconds);
    if (topBar) topBar->setActive(false);
    if (Node* glow = childAt(&layout, kGlow)) {
        glow->setActive(true);
        if (Node* rays = childAt(glow, 0))
            tween::rotate(*rays, {0, 0, 1}, kGlowStepSeconds).relative().loops(kGlowSteps, LoopType::Incremental);
    }
    if (Node* anim = childAt(&layout, kAnim)) {
        anim->setActive(true);
        if (Animator* animator = anim->get<Animator>()) animator->play("New Animation");
    }
    player().StopMp3();
    // Must be read before currentIndex moves on below, or the next instrument's music would play.
    const std::string& music = puzzleGameData.completeAudioUrl[static_cast<std::size_t>(currentIndex)];
    if (!music.empty()) player().PlayUrl(music);
    if (Node* whole = childAt(&layout, kWhole)) {
        whole->setActive(true);
        // Set to zero so that the tween has something to grow from; during the delay the picture
        // is active but has no size.
        whole->transform().setLocalScale(glm::vec3(0));
        tween::scale(*whole, 1.f, kGrowSeconds).delay(kGrowDelay);
    }
    // From here until the button is pressed, currentIndex - 1 is the instrument on screen;
    // showNextCustom counts on that.
    ++currentIndex;
}

// Ticks the marker of the finished instrument, then opens the next layout or ends the run. With
// three instruments, currentIndex is 1 and 2 after the first two and opens another; at 3 it equals
// count and the run is reported.
void PuzzleGameCtrl::showNextCustom() {
    // currentIndex is 0 until an instrument is complete, so there would be nothing to tick or
    // hide.
    if (!usable || currentIndex <= 0) return;
    player().StopMp3();
    if (Node* marker = childAt(custonTrans.get(), static_cast<std::size_t>(currentIndex - 1)))
        if (Node* tick = childAt(marker, 0)) tick->setActive(true);
    if (topBar) topBar->setActive(true);
    if (currentIndex < count) {
        if (Node* done = layoutAt(currentIndex - 1)) done->setActive(false);
        if (Node* next = layoutAt(currentIndex)) next->setActive(true);
        return;
    }
    // The last layout stays on screen with its button, so further presses come back here; the run
    // is reported once.
    if (reported) return;
    if (winClip) player().Play(winClip.get());
    CommitResuleData();
    isPause = true;
}

// Gathers the counts into one record and reports it. `reported` is set first and cleared only by
// ClearData, at the next SetData.
void PuzzleGameCtrl::CommitResuleData() {
    reported = true;
    resultData.totalTime = wholeSeconds(time);
    GameResult result(ResultChannel::Record);
    GameResultInfo& info = result.info;
    info.jsonData = GetResultData(resultData, time, gameId, mode);
    info.status = 0;
    // Both cuts hold the full count, because this point is reached only with all instruments done;
    // how well it went is carried by the status and verdict below.
    info.passCut = count;
    info.allCut = count;
    info.isPostToServer = true;
    info.isShowDefaultPanel = true;
    info.showIntegralTime = showIntegralTime;
    info.integral = integral;
    const int wrong = resultData.dragErrorCount;
    const std::string words = wrong == 0 ? "每一块都放对了！" : "拼好了" + std::to_string(count) + "件乐器，放错了" +
                                                                  std::to_string(wrong) + "次";
    // Every jigsaw ends put together: the stars say how surely, the pieces placed at their first drop on an outline;
    // one put together by trying pieces on outline after outline is not passed.
    int placed = 0;
    // Counts the outlines of all layouts, hidden ones too, as the total that firstTry_ is measured
    // against. Three instruments with three outlines each give 9; with 7 first tries the run is
    // judged on 7 of 9.
    for (const Ref<Node>& layout : gamePreTempArr)
        if (Node* outlines = childAt(layout.get(), kOutlines)) placed += static_cast<int>(outlines->childCount());
    const TriedEnd end = jigsawEnd({placed, firstTry_, wrong}, words, "放错了" + std::to_string(wrong) + "次，乐器才拼好");
    info.status = end.status;
    result.verdict = end.verdict;
    report(std::move(result));
}

} // namespace pellomar
