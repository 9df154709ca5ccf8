/*
 * Runs a picture puzzle in which the player taps two tiles to make them change places until each
 * lies at its home position. New data passes through `start`, which resets the state and lays the
 * tiles out in order; `OnStartPlayGame` then moves them to their shuffled places. A tap leads from
 * `OnSelectPuzzleObj` through `ExchangeObj` and its animation to `swapped`, which checks for the
 * finished picture. The status gates taps and the clock, while `run` lets late callbacks notice
 * that their run is over. A finished picture waits on its panel before it is reported, whereas a
 * run out of time is reported at once.
 */
#include "games/puzzles/exchange_puzzle_main.h"

#include "game_kit/base/little_game_assets.h"
#include "game_kit/media/material_media.h"
#include "game_kit/panels/own_end_card.h"
#include "games/puzzles/puzzle_music.h"
#include "platform/anim/tween.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/base/random.h"
#include "platform/render/asset_codec.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/scene/engine.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/rect_transform.h"
#include "ui/input/listeners.h"

namespace pellomar {

using namespace SwapPuzzle;

namespace {
constexpr const char* kTileTemplate = "games/puzzles/exchange_puzzle_obj.lua";
// A whole day, used in place of the material's countdown in live mode, where the clock is hidden
// as well.
constexpr int kLiveSeconds = 86400;
constexpr float kSwapSeconds = 0.5f;
constexpr float kSplashSeconds = 0.6f;
/// Room between tiles.
constexpr float kTileGap = 3;

// Accepts an empty reference, so callers need only test the result.
RectTransform* rectOf(const Ref<Node>& node) { return node ? RectTransform::of(*node) : nullptr; }
} // namespace

ExchangePuzzleController& ExchangePuzzleController::Instance() {
    static ExchangePuzzleController controller;
    return controller;
}

void ExchangePuzzleMain::describe(Type<ExchangePuzzleMain>& type) {
    type.field("splashAudioSource", &ExchangePuzzleMain::splashAudioSource)
        .field("splashClip", &ExchangePuzzleMain::splashClip)
        .method("OnContinueBtnClick", &ExchangePuzzleMain::OnContinueBtnClick)
        .method("OnCompleteClick", &ExchangePuzzleMain::OnCompleteClick)
        .method("OnReplayBtnClick", &ExchangePuzzleMain::OnReplayBtnClick)
        .method("setInLiveMode", &ExchangePuzzleMain::setInLiveMode)
        .method("ShowRandomPosList", &ExchangePuzzleMain::ShowRandomPosList);
}

ExchangePuzzleMain* ExchangePuzzleMain::Create() { return LittleGameAssets::instantiateGame<ExchangePuzzleMain>(44); }

void ExchangePuzzleMain::onCreated() {
    LittleGameBase::onCreated();
    InItParams();
}

// Looks the template's nodes up once by path. A missing one is logged at most and its reference
// stays empty, which is why later methods test their nodes before use.
void ExchangePuzzleMain::InItParams() {
    Node& root = node();
    contentObj.reset(root.find("Content"));
    countDownTimeObj.reset(root.find("Content/Top/Time"));
    timeTxt.reset(root.find<Text>("Content/Top/Time/Text"));
    stepTxt.reset(root.find<Text>("Content/Top/Step/Text"));
    puzzleGroupsObj.reset(root.find("Content/PuzzleContent/PuzzleGroups"));
    splashObj.reset(root.find("Splash"));
    resultPanelObj.reset(root.find("ResultPanel"));
    completeObj.reset(root.find("CompletePanel"));
    audioSource.reset(root.get<AudioSource>());
    puzzleItem = LittleGameAssets::LoadFile(kTileTemplate);
    if (!puzzleGroupsObj || !timeTxt || !stepTxt || !completeObj || !splashObj || !puzzleItem)
        logError("置换拼图模板缺少节点");
    if (RectTransform* area = rectOf(puzzleGroupsObj)) {
        puzzleWidth = area->sizeDelta().x;
        puzzleHeight = area->sizeDelta().y;
    }
    if (Button* next = root.find<Button>("CompletePanel/Buttons/ContinueBtn")) {
        // Clearing first leaves this handler as the button's only listener, so one click reports
        // once.
        next->onClick.clear();
        next->onClick.add(bind(this, &ExchangePuzzleMain::OnContinueBtnClick));
    }
}

void ExchangePuzzleMain::InitData(const JsonNode&) { start(jsonDataStr); }

void ExchangePuzzleMain::setData(const std::string& json) {
    logError("kaishi");
    start(json);
}

void ExchangePuzzleMain::start(const std::string& json) {
    // Raised before anything else, so that picture loads and swap animations still under way from
    // the previous run no longer match and are dropped.
    ++run;
    std::string error;
    // Parsed into a local, so `material` is replaced only by data that was read in full.
    Material read;
    if (ParseJsonData(json, read, error)) {
        material = std::move(read);
        usable = true;
    } else {
        logError("置换拼图数据不能用：" + error);
        usable = false;
    }
    // Called for unusable data too, since the reset is what removes the old tiles and ends the
    // run.
    InItGameData();
}

void ExchangePuzzleMain::showCounters(bool shown) {
    // Switches the parent of the clock, which holds the step counter as well, so both come and go
    // together.
    if (Node* top = countDownTimeObj ? countDownTimeObj->parent() : nullptr) top->setActive(shown);
}

// Puts every run back to its beginning. The order matters: the tile count gives the grid, the grid
// gives the home positions, and these are needed for both the shuffle and the tiles.
void ExchangePuzzleMain::InItGameData() {
    gameTime = 0;
    gameSecond = 0;
    stepNum = 0;
    status() = Status::Prepare;
    isRestetPuzzle = false;
    sequeneTween = ExchangePuzzleGameTween::None;
    selectObj.reset();
    preSelectObj.reset();
    if (completeObj) completeObj->setActive(false);
    if (splashObj) splashObj->setActive(false);
    showCounters(true);
    if (!usable) {
        if (puzzleGroupsObj)
            for (std::size_t i = puzzleGroupsObj->childCount(); i-- > 0;) pellomar::destroy(puzzleGroupsObj->child(i));
        // `End` keeps `onFrame` and taps idle while there is no puzzle to play.
        status() = Status::End;
        return;
    }
    countDownTime = inLiveMode == 1 ? kLiveSeconds : material.countdown;
    countDownSec = countDownTime;
    puzzleCount = static_cast<int>(material.imgList.size());
    lineNum = lineNumOf(puzzleCount);
    // The area is shared out evenly: 600 wide with 3 tiles to a line gives cells 200 wide.
    cellSize = {puzzleWidth / static_cast<float>(lineNum), puzzleHeight / static_cast<float>(lineNum)};
    puzzleOriPosArr = homes(puzzleCount, cellSize);
    // Shuffles the positions, not the tiles: entry k is where tile k will start, while
    // `puzzleOriPosArr` keeps where it belongs.
    randomSortList = shuffle(puzzleOriPosArr, [](int n) { return engine().random().range(0, n); });
    InitBackGroundAudio();
    InItPuzzleUI();
    if (countDownTimeObj) countDownTimeObj->setActive(inLiveMode != 1);
}

void ExchangePuzzleMain::InItPuzzleUI() {
    if (!puzzleGroupsObj || !puzzleItem) return;
    // The old tiles must be gone at once, because the new ones reuse their names and child
    // positions, by which they are found later. Counting down keeps the remaining indexes valid as
    // children leave.
    for (std::size_t i = puzzleGroupsObj->childCount(); i-- > 0;) destroyNow(puzzleGroupsObj->child(i));
    const unsigned forRun = run;
    for (int k = 0; k < puzzleCount; ++k) {
        Node& tile = puzzleItem->instantiate(puzzleGroupsObj.get());
        tile.setName("Puzzle" + std::to_string(k));
        if (RectTransform* rect = RectTransform::of(tile)) {
            // Anchored to the area's top left corner, with the tile's own origin at its bottom
            // left. Home, shuffled and swapped positions are all in these coordinates.
            rect->setAnchorMin({0, 1});
            rect->setAnchorMax({0, 1});
            rect->setPivot({0, 0});
            // Only the tile shrinks, not its cell: a 200 by 200 cell holds a 197 by 197 tile, and
            // positions still step by 200.
            rect->setSizeDelta(cellSize - glm::vec2{kTileGap, kTileGap});
            rect->setAnchoredPosition(puzzleOriPosArr[static_cast<std::size_t>(k)]);
        }
        Ref<Image> picture(tile.find<Image>("Image"));
        MaterialMedia::picture(mediaSource(material.imgList[static_cast<std::size_t>(k)]),
                               bind(this, [this, picture, forRun](std::shared_ptr<Sprite> loaded) {
                                   // A picture may arrive after a new run has begun or its tile
                                   // has been destroyed; it is then ignored. A failed load leaves
                                   // the template's picture in place.
                                   if (forRun != run || !picture || !loaded) return;
                                   picture->setSprite(std::move(loaded));
                               }));
        Ref<Node> self(&tile);
        UIEventListener::Get(tile).onClick = bind(this, [this, self](Node&) {
            if (self) OnSelectPuzzleObj(*self);
        });
    }
    if (completeObj) completeObj->setActive(false);
    showClock();
}

void ExchangePuzzleMain::InitBackGroundAudio() {
    // The status is passed as a function so that it is read when asked for; at this moment it is
    // still `Prepare`.
    loopPuzzleMusic(*this, audioSource, mp3BgClip, material.bgMusic, run,
                    bind(this, [this] { return status() == Status::Playing; }));
}

// ---- Play

void ExchangePuzzleMain::OnStartPlayGame() {
    if (!usable) return;
    // The tiles are dealt once in a run: on the first start, or after a pause that came before any
    // start. A later resume skips this, or it would undo the player's moves.
    if (status() == Status::Prepare || (status() == Status::Pause && !isRestetPuzzle)) {
        for (std::size_t i = 0; puzzleGroupsObj && i < puzzleGroupsObj->childCount() && i < randomSortList.size(); ++i)
            if (RectTransform* rect = RectTransform::of(puzzleGroupsObj->child(i)))
                rect->setAnchoredPosition(randomSortList[i]);
        isRestetPuzzle = true;
    }
    status() = Status::Playing;
    if (audioSource && audioSource->clip()) audioSource->play();
}

void ExchangePuzzleMain::OnStopPlayGame() {
    // A finished run stays finished, so a pause cannot turn it into one that looks resumable.
    if (status() != Status::End) status() = Status::Pause;
    if (audioSource) audioSource->pause();
}

void ExchangePuzzleMain::onFrame() {
    if (status() != Status::Playing) return;
    // Time adds up only while playing, so pauses cost nothing. The countdown works in whole
    // seconds: with 60 to play and 12.7 gone, 48 is shown.
    gameTime += Time::delta();
    gameSecond = static_cast<int>(gameTime);
    countDownSec = countDownTime - gameSecond;
    if (countDownSec <= 0) {
        // A long frame may overshoot the limit; the clock is then shown at zero rather than below
        // it.
        countDownSec = 0;
        showClock();
        OnGameEnd(Outcome::NotPassed);
        return;
    }
    showClock();
}

void ExchangePuzzleMain::showClock() {
    if (timeTxt) timeTxt->setText(clockText(countDownSec));
    if (stepTxt) stepTxt->setText(std::to_string(stepNum));
}

// The first tap marks a tile, a tap on the same tile unmarks it, and a tap on another one tries to
// swap the two.
void ExchangePuzzleMain::OnSelectPuzzleObj(Node& tile) {
    if (status() != Status::Playing) {
        logError("sss");
        return;
    }
    // During a swap the tiles are between cells, so positions read now would be wrong as targets.
    if (sequeneTween == ExchangePuzzleGameTween::Playing) {
        logError("xxxx");
        return;
    }
    if (selectObj.get() == &tile) {
        showSelect(&tile, false);
        selectObj.reset();
        preSelectObj.reset();
        return;
    }
    // The earlier choice has to be saved before the new tile takes its place. On a first tap it is
    // empty, so no swap follows.
    preSelectObj = selectObj;
    selectObj.reset(&tile);
    showSelect(preSelectObj.get(), false);
    showSelect(&tile, true);
    RectTransform* pre = rectOf(preSelectObj);
    RectTransform* sel = rectOf(selectObj);
    if (pre && sel) ExchangeObj(pre->anchoredPosition(), sel->anchoredPosition());
}

void ExchangePuzzleMain::ExchangeObj(glm::vec2 prePos, glm::vec2 selPos) {
    const SwapAxis axis = swapAxis(prePos, selPos, cellSize);
    // These two cannot change places. The newly tapped tile stays selected as the start of another
    // try, and no step is counted.
    if (axis == SwapAxis::None) {
        preSelectObj.reset();
        return;
    }
    sequeneTween = ExchangePuzzleGameTween::Playing;
    ++stepNum;
    showClock();
    // Both are known to exist here, as `OnSelectPuzzleObj` calls this only after finding the two
    // rectangles.
    RectTransform& pre = *rectOf(preSelectObj);
    RectTransform& sel = *rectOf(selectObj);
    // Index into the position vectors, 1 for y and 0 for x. Only that coordinate is animated:
    // tiles at x 0 and 200 in one row trade x and keep their y.
    const int along = axis == SwapAxis::Vertical ? 1 : 0;
    tween::anchorPosAxis(pre, along, selPos[along], kSwapSeconds).ease(Ease::OutCubic);
    // Copies for the callback, as the selection members may be reset before the animation ends.
    Ref<Node> moved = selectObj, other = preSelectObj;
    // Both animations last equally long, so this one alone carries the callback and the swap is
    // completed once.
    tween::anchorPosAxis(sel, along, prePos[along], kSwapSeconds)
        .ease(Ease::OutCubic)
        .onComplete(bind(this, [this, moved, other, prePos, selPos, forRun = run] {
            if (forRun == run) swapped(moved, other, prePos, selPos);
        }));
}

void ExchangePuzzleMain::swapped(Ref<Node> moved, Ref<Node> other, glm::vec2 prePos, glm::vec2 selPos) {
    // Sets both exact positions, clearing what the animation left over, since the check for home
    // compares them next. `moved`, the tile tapped second, takes the first one's place.
    if (RectTransform* rect = rectOf(moved)) rect->setAnchoredPosition(prePos);
    if (RectTransform* rect = rectOf(other)) rect->setAnchoredPosition(selPos);
    sequeneTween = ExchangePuzzleGameTween::End;
    showSelect(moved.get(), false);
    selectObj.reset();
    preSelectObj.reset();
    OnJudgeGameOver();
}

void ExchangePuzzleMain::showSelect(Node* tile, bool on) {
    if (!tile) return;
    if (Node* select = tile->find("Select")) select->setActive(on);
}

// ---- The end

int ExchangePuzzleMain::tilesHome() const {
    // Counts the tiles at home for the verdict, so that an unfinished run still shows how far it
    // got.
    int home = 0;
    for (int k = 0; puzzleGroupsObj && k < puzzleCount; ++k) {
        const RectTransform* rect = RectTransform::of(*puzzleGroupsObj->find("Puzzle" + std::to_string(k)));
        if (rect && atHome(rect->anchoredPosition(), puzzleOriPosArr[static_cast<std::size_t>(k)])) ++home;
    }
    return home;
}

void ExchangePuzzleMain::OnJudgeGameOver() {
    if (!puzzleGroupsObj) return;
    // Tiles are matched by the number in their name, so their order among the children does not
    // matter. The first one missing or out of place ends the check.
    for (int k = 0; k < puzzleCount; ++k) {
        Node* tile = puzzleGroupsObj->find("Puzzle" + std::to_string(k));
        RectTransform* rect = tile ? RectTransform::of(*tile) : nullptr;
        if (!rect || !atHome(rect->anchoredPosition(), puzzleOriPosArr[static_cast<std::size_t>(k)])) return;
    }
    // The figures must be taken before the panel opens, because it shows the time from
    // `gameOverData`.
    fillGameOverData();
    OnShowCompleteUI();
}

void ExchangePuzzleMain::fillGameOverData() {
    gameOverData.step = stepNum;
    gameOverData.second = static_cast<int>(gameTime);
}

void ExchangePuzzleMain::OnShowCompleteUI() {
    if (audioSource) audioSource->stop();
    selectObj.reset();
    preSelectObj.reset();
    // Stops the countdown, so the run cannot time out while the finished picture is on show.
    // Nothing is reported yet; that waits for the panel's button or for `leaveFinishedRun`.
    status() = Status::End;
    SetBaseGameCtrlObj(true);
    if (!splashObj || !completeObj) return;
    // The panel shows the time the picture took; the clock of the play goes, so that one clock shows.
    showCounters(false);
    splashObj->setActive(true);
    if (Image* picture = completeObj->find<Image>("Content/Image")) {
        Ref<Image> target(picture);
        MaterialMedia::picture(mediaSource(material.finishImg), bind(this, [target](std::shared_ptr<Sprite> loaded) {
                                   if (target && loaded) target->setSprite(std::move(loaded));
                               }));
    }
    if (Text* time = completeObj->find<Text>("Content/Time/Text")) time->setText(clockText(gameOverData.second));
    if (Text* steps = completeObj->find<Text>("Content/Step/Text")) steps->setText(std::to_string(stepNum));
    if (splashAudioSource && splashClip) splashAudioSource->playOneShot(splashClip.get());
    Image* splash = splashObj->get<Image>();
    // With no image to fade in, the panel opens straight away.
    if (!splash) {
        completeObj->setActive(true);
        return;
    }
    // Made transparent each time, because the fade of an earlier run leaves it opaque.
    splash->setColor(splash->color().withAlpha(0));
    Ref<Node> shown = splashObj, panel = completeObj;
    tween::fade(*splash, 1, kSplashSeconds).ease(Ease::OutQuad).onComplete(bind(this, [shown, panel] {
        if (shown) shown->setActive(false);
        if (panel) panel->setActive(true);
    }));
}

void ExchangePuzzleMain::OnGameEnd(Outcome outcome) {
    if (audioSource) audioSource->pause();
    // Comes before the report, which takes its steps and seconds from here.
    fillGameOverData();
    if (inMiniGame) {
        showSelect(selectObj.get(), false);
        selectObj.reset();
        preSelectObj.reset();
        status() = Status::End;
    }
    OnReportPlayData(outcome);
}

void ExchangePuzzleMain::leaveFinishedRun() {
    // The picture put together waits on its panel for "继续", which records it passed.
    if (completeObj && completeObj->activeSelf() && !reportedThisRun()) OnReportPlayData(Outcome::Passed);
}

void ExchangePuzzleMain::OnReportPlayData(Outcome outcome) {
    // With no listener there is no report, and the game's own end card is not shown either.
    if (!hasResultListener()) return;
    const bool passed = outcome == Outcome::Passed;
    const int home = tilesHome();
    const GameVerdict verdict = endVerdict(passed, home, puzzleCount, gameOverData.step);
    status() = Status::End;
    OnResultCallback(passed ? 0 : 1, 0, 0, passed ? 1 : 0, 1, passed ? 0 : -1, reportText(gameOverData), "", -1, 0,
                     verdict);
    if (passed) return;
    // A run not passed is reported as one that plays again, so hosts open no card of their own: this one shows
    // what the child did, with the way to play again or to leave.
    showOwnEndCard(*this, verdict, bind(this, [this] {
                       // The order is needed: `start` leaves the run in `Prepare`, and
                       // `OnStartPlayGame` then deals the tiles and sets play going.
                       beginRun();
                       start(jsonDataStr);
                       OnStartPlayGame();
                   }));
}

void ExchangePuzzleMain::OnContinueBtnClick() {
    if (completeObj) completeObj->setActive(false);
    // Reports directly, since the figures were taken when the last tile came home.
    OnReportPlayData(Outcome::Passed);
}

void ExchangePuzzleMain::OnCompleteClick() {
    if (completeObj) completeObj->setActive(false);
    OnGameEnd(Outcome::Passed);
}

// Reports the run as not passed and does not begin a new one itself; the end card opened by the
// report offers that.
void ExchangePuzzleMain::OnReplayBtnClick() {
    log("Replay");
    OnReportPlayData(Outcome::NotPassed);
    if (resultPanelObj) resultPanelObj->setActive(false);
    SetBaseGameCtrlObj(false);
}

// Writes the shuffled starting position of each tile to the log and changes nothing.
void ExchangePuzzleMain::ShowRandomPosList() const {
    for (std::size_t k = 0; k < randomSortList.size(); ++k)
        log(std::to_string(k) + ": " + std::to_string(randomSortList[k].x) + ", " + std::to_string(randomSortList[k].y));
}

} // namespace pellomar
