/*
 * Plays a list of tapping questions one after another. InitData reads them and showQuestion
 * prepares one; BranchPlay counts down and starts the music engine, onTap hands knocks to that
 * engine, and its verdicts come back through the callbacks wired in SetQvtData. When the score
 * ends, onScoreEnd rates the attempt and opens a dialog whose answer leads to replay or goOn, and
 * past the last question finish reports the result. The callbacks share the attempt's counters and
 * the `real` flags of the targets, so resetAttempt has to run before a new attempt starts.
 */
#include "games/rhythm/knock/knock_drum_game.h"

#include "core/lua/panel_manager.h"
#include "game_kit/base/judged_answer.h"
#include "game_kit/base/little_game_assets.h"
#include "game_kit/media/kit_sounds.h"
#include "game_kit/media/material_media.h"
#include "game_kit/rhythm/music_practice_manager.h"
#include "platform/io/files.h"
#include "platform/render/asset_codec.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/render/texture.h"
#include "platform/scene/routine.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "platform/script/value.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/rect_transform.h"
#include "ui/input/click_listener.h"
#include "utils/engine/platform_util.h"

#include <algorithm>
#include <cmath>

namespace pellomar {

namespace {
constexpr int kGameType = 17;
constexpr const char* kDemoScore = "qvt/demo.qvt";
/// The largest the picture is shown, on phones and on tablets.
constexpr float kPictureWidth = 840, kPictureHeight = 440, kPadWidth = 1050, kPadHeight = 550;
// Alpha of a lit rectangle. Unlit ones stay active at alpha 0, so lighting a target is just a
// change of alpha.
constexpr float kLit = 0.5f;
constexpr int kCountFrom = 3;
/// Which button of the dialog tries the question again.
constexpr int kReplayButton = 2;
constexpr int kInfoToast = 1;

void setAlpha(Node& node, float alpha) {
    if (Graphic* g = node.get<Graphic>()) g->setColor(g->color().withAlpha(alpha));
}
} // namespace

void KnockDrumGame::describe(Type<KnockDrumGame>& type) {
    type.field("mpManager", &KnockDrumGame::mpManager)
        .field("resultPanel", &KnockDrumGame::resultPanel)
        .field("timeObj", &KnockDrumGame::timeObj)
        .field("scoreObj", &KnockDrumGame::scoreObj)
        .field("staveImg", &KnockDrumGame::staveImg)
        .field("submitBtn", &KnockDrumGame::submitBtn)
        .field("nextBtn", &KnockDrumGame::nextBtn)
        .field("timeText", &KnockDrumGame::timeText)
        .field("scoreText", &KnockDrumGame::scoreText)
        .field("nextText", &KnockDrumGame::nextText)
        .field("countDownText", &KnockDrumGame::countDownText)
        .field("resultObj", &KnockDrumGame::resultObj)
        .field("hintItemObj", &KnockDrumGame::hintItemObj)
        .method("Knock", &KnockDrumGame::Knock);
}

KnockDrumGame* KnockDrumGame::Create() { return LittleGameAssets::instantiateGame<KnockDrumGame>(kGameType); }

// The click handler sits on the game's root node and ends in the same onTap as the script's Knock,
// so both kinds of knock obey the same checks.
void KnockDrumGame::onCreated() {
    LittleGameBase::onCreated();
    if (submitBtn) submitBtn->setInteractable(false);
    if (nextBtn) nextBtn->setActive(false);
    if (resultObj) resultObj->setActive(false);
    // This item is the template that placeTargets clones, so it stays hidden itself.
    if (hintItemObj) hintItemObj->setActive(false);
    ClickListener::Get(node(), 0).onClick = bind(this, [this](Node&) { onTap(); });
}

// Gives null when curIndex lies outside dataList, as with an empty list, so callers test the
// result. The pointer goes into dataList and is not to be kept across InitData, which replaces the
// list.
KnockDrumGame::PlaceData* KnockDrumGame::curPlaceData() {
    if (curIndex < 0 || curIndex >= static_cast<int>(dataList.size())) return nullptr;
    return &dataList[static_cast<std::size_t>(curIndex)];
}

// ---- Data and questions.

void KnockDrumGame::InitData(const JsonNode& data) {
    mode = 0;
    hasData = false;
    isPlaying = false;
    // A countdown left from the previous data would otherwise run on, set isPlaying and start the
    // engine under the new questions.
    if (corou.valid()) stopRoutine(corou);
    isCutDown = false;
    if (mpManager) mpManager->Pause();
    // Returning here leaves hasData false, and BranchPlay does nothing while it is.
    if (!data.exists()) {
        PanelManager::Instance().ShowToast(kInfoToast, "数据为空。。", node().parent());
        return;
    }
    gameId = game_id;
    bool failed = false;
    dataList = knock::readQuestions(data["game_data"], failed);
    // A failed read does not end the game: questions read before the bad one are still played, and
    // only an empty list stops below.
    if (failed) {
        logError("敲击单位拍数据异常......");
        PanelManager::Instance().ShowToast(kInfoToast, "数据异常。。", node().parent());
    }
    curIndex = 0;
    totalTime = 0;
    wrongKnocks = 0;
    if (dataList.empty()) return;
    hasData = true;
    showQuestion(curIndex);
}

// curIndex is set first because the steps after it find their question through curPlaceData. The
// picture may arrive later by callback, so the rest does not wait for it.
void KnockDrumGame::showQuestion(int index) {
    if (index < 0 || index >= static_cast<int>(dataList.size())) return;
    curIndex = index;
    loadPicture(dataList[static_cast<std::size_t>(index)].data.music_img);
    SetQvtData();
    resetAttempt();
}

void KnockDrumGame::loadPicture(const std::string& url) {
    if (url.empty() || !staveImg) return;
    MaterialMedia::picture(mediaSource(url), bind(this, [this](std::shared_ptr<Sprite> picture) {
                               if (picture) placeTargets(picture);
                           }));
}

// Fits the picture into the box for the device, then lays one rectangle per target over it. Entry
// k of hintObjList belongs to target k, which is what light relies on.
void KnockDrumGame::placeTargets(const std::shared_ptr<Sprite>& picture) {
    Image* stave = staveImg.get();
    PlaceData* q = curPlaceData();
    if (!stave || !q) return;
    stave->setSprite(picture);
    const float w = picture->rect().width, h = picture->rect().height;
    // Written as negated comparisons so that NaN is refused along with zero and negative sizes,
    // before the divisions below.
    if (!(w > 0) || !(h > 0)) return;
    const bool pad = PlatformUtil::isIpad();
    // The smaller ratio keeps the proportions and fits both sides. On a phone a 1680 × 440 picture
    // gives min(840/1680, 440/440) = 0.5 and is shown at 840 × 220.
    const float c = std::min((pad ? kPadWidth : kPictureWidth) / w, (pad ? kPadHeight : kPictureHeight) / h);
    staveWidth = c * w;
    staveHeight = c * h;
    if (RectTransform* rt = RectTransform::of(stave->node())) rt->setSizeDelta({staveWidth, staveHeight});
    Node& board = stave->node();
    // Rectangles of an earlier question are reused by position. Hiding them first keeps the
    // surplus ones out of sight when this question has fewer targets.
    for (std::size_t i = 0; i < board.childCount(); ++i) board.child(i).setActive(false);
    hintObjList.clear();
    for (std::size_t k = 0; k < q->data.target_area.size(); ++k) {
        const knock::TargetArea& t = q->data.target_area[k];
        Node* hint = k < board.childCount() ? &board.child(k) : nullptr;
        if (!hint && hintItemObj) hint = &clone(*hintItemObj, &board, false);
        // Stopping, rather than skipping one target, keeps the list's indices equal to the target
        // indices.
        if (!hint) break;
        if (RectTransform* rt = RectTransform::of(*hint)) {
            // Both anchors sit at the board's top left corner, the origin hintCentre measures
            // from.
            rt->setAnchors({0, 1}, {0, 1});
            rt->setSizeDelta({t.width * staveWidth, t.height * staveHeight});
            rt->setAnchoredPosition(knock::hintCentre(t, staveWidth, staveHeight));
        }
        // The flag decides the alpha because the picture can arrive after a target was already
        // hit; that target then appears lit.
        setAlpha(*hint, t.real ? kLit : 0);
        hint->setActive(true);
        hint->setName("hint" + std::to_string(k));
        hintObjList.emplace_back(hint);
    }
}

// Loads the current question's score and music into the engine and connects its callbacks. It runs
// when a question is shown; replay goes without it and keeps what is loaded.
void KnockDrumGame::SetQvtData() {
    PlaceData* q = curPlaceData();
    MusicPracticeManager* engine = mpManager.get();
    if (!q || !engine) return;
    std::string score = q->data.qvt.empty() ? "" : lessonPath(q->data.qvt);
    // A question whose score is missing plays the demonstration score.
    if (score.empty() || !fileExists(score)) score = packagedFile(kDemoScore);
    const std::string music = q->data.music_file.empty() ? "" : lessonPath(q->data.music_file);
    // A tap game hears nothing: no recording, no wait for results.
    engine->setData(q->data.mode == knock::PlayMode::beatMode ? MusicPracticeManager::PlayMode::BeatMode
                                                              : MusicPracticeManager::PlayMode::TempoMode,
                    q->data.start_beat_index, q->data.end_beat_index, score, music, false);
    totalGameTime = engine->getTotalTime();
    currentGameTime = 0;
    engine->onBeatCollisionCallback = bind(this, &KnockDrumGame::onBeatReached);
    // Both tap callbacks end in onTapResult. The flag tells them apart because only the beat
    // variant turns down a knock on a pending tied beat.
    engine->onBeatTapCallback = bind(this, [this](int result, int index) { onTapResult(result, index, true); });
    engine->onTempoTapCallback = bind(this, [this](int result, int index) { onTapResult(result, index, false); });
    engine->onTempoTapGameOverCallBack = bind(this, &KnockDrumGame::onScoreEnd);
}

// Clears what belongs to one attempt and counts a new one. The run's totalTime and wrongKnocks
// stay, as does the question's isRight, so a pass survives a retry.
void KnockDrumGame::resetAttempt() {
    PlaceData* q = curPlaceData();
    if (!q) return;
    for (knock::TargetArea& t : q->data.target_area) t.real = false;
    if (staveImg)
        for (std::size_t i = 0; i < staveImg->node().childCount(); ++i) setAlpha(staveImg->node().child(i), 0);
    if (scoreText) scoreText->setText("0");
    bieBeat = 0;
    tempoTimes = 0;
    rightPlaceNum = 0;
    book.clear();
    nextBieBeatIndex = -1;
    ++q->gameTimes;
    currentGameTime = 0;
}

// ---- Playing.

void KnockDrumGame::BranchPlay() {
    if (!hasData) return;
    // Dropping an earlier countdown keeps two of them from both reaching Play.
    if (corou.valid()) stopRoutine(corou);
    isCutDown = true;
    corou = startRoutine(countDown());
}

// Shows 3, 2, 1 with a second's wait after each, so the music starts about three seconds after
// BranchPlay. Resuming after a pause goes through the same count.
Routine KnockDrumGame::countDown() {
    Node* panel = countDownText ? countDownText->node().parent() : nullptr;
    if (panel) panel->setActive(true);
    for (int n = kCountFrom; n >= 1; --n) {
        if (countDownText) countDownText->setText(std::to_string(n));
        KitSounds::play(KitSounds::kCountIn);
        co_await wait::seconds(1);
    }
    if (panel) panel->setActive(false);
    // An empty corou tells BranchPause that there is no countdown left to cancel.
    corou = {};
    isCutDown = false;
    // Set before the engine starts, since onTapResult scores nothing while it is false.
    isPlaying = true;
    if (mpManager) mpManager->Play();
}

// Works during the countdown and during play. The attempt's hits and taps are kept, so the next
// BranchPlay goes on with the same attempt.
void KnockDrumGame::BranchPause() {
    isPlaying = false;
    if (corou.valid()) {
        isCutDown = false;
        stopRoutine(corou);
        corou = {};
        // The stopped routine no longer reaches its own line that hides the panel, so it is hidden
        // here.
        if (countDownText && countDownText->node().parent()) countDownText->node().parent()->setActive(false);
    }
    if (mpManager) mpManager->Pause();
}

void KnockDrumGame::onTap() {
    // The drum is heard at every knock, counted or not.
    KitSounds::play(KitSounds::kStrike);
    MusicPracticeManager* engine = mpManager.get();
    PlaceData* q = curPlaceData();
    // A knock refused here is not added to tempoTimes and so does not lower the share.
    if (isCutDown || !isPlaying || !engine || !q) {
        PanelManager::Instance().ShowToast(kInfoToast, "同学，游戏还没开始哦~");
        return;
    }
    // Counted before the engine is told, so that a verdict delivered during that call already
    // works with the new number of taps.
    ++tempoTimes;
    if (q->data.mode == knock::PlayMode::tampoMode) engine->onTempoTap();
    else engine->onBeatTap();
}

void KnockDrumGame::light(int target) {
    // The list is empty or short until the picture has been placed. A hit made before then is kept
    // in `real`, and placeTargets shows it.
    if (target >= 0 && target < static_cast<int>(hintObjList.size()) && hintObjList[static_cast<std::size_t>(target)])
        setAlpha(*hintObjList[static_cast<std::size_t>(target)], kLit);
}

// Books one verdict of the engine. A hit needs result 1 on a beat inside the question whose target
// is not lit yet; other verdicts count as wrong while playing, and when not playing they merely
// refresh the points.
void KnockDrumGame::onTapResult(int result, int index, bool beatVariant) {
    PlaceData* q = curPlaceData();
    if (!q) return;
    // `index` counts beats of the score and `k` targets of the question: with start_beat_index 4,
    // beat 6 is target 2.
    const int k = index - q->data.start_beat_index;
    if (result == 1 && isPlaying && index >= q->data.start_beat_index && index <= q->data.end_beat_index &&
        k < static_cast<int>(q->data.target_area.size()) && !q->data.target_area[static_cast<std::size_t>(k)].real &&
        (!beatVariant || index != nextBieBeatIndex)) {
        // A knock on the beat can still be forfeited to an earlier stray one. The target then
        // stays dark, and wrongKnocks does not rise again for it.
        if (book.lostToStray(index)) {
            judgedAnswer(false, "beat " + std::to_string(index + 1) + ", lost to a knock off the beat");
        } else {
            q->data.target_area[static_cast<std::size_t>(k)].real = true;
            light(k);
            ++rightPlaceNum;
            judgedAnswer(true, "beat " + std::to_string(index + 1));
        }
    } else if (isPlaying) {
        judgedAnswer(false, "beat " + std::to_string(index + 1));
        ++wrongKnocks;
        book.stray();
    }
    // The live figure takes no account of ties: 3 hits in 4 taps on 8 targets show 3/8, rounded
    // down to 37. check replaces it at the end.
    if (scoreText)
        scoreText->setText(std::to_string(knock::livePoints(rightPlaceNum, tempoTimes, q->totalTamp)) + "分");
}

void KnockDrumGame::onBeatReached(int index) {
    PlaceData* q = curPlaceData();
    MusicPracticeManager* engine = mpManager.get();
    if (!q || !engine) return;
    const int k = index - q->data.start_beat_index;
    if (k < 0 || k >= static_cast<int>(q->data.target_area.size())) return;
    // The book learns of beats that arrive with their target not yet hit.
    if (!q->data.target_area[static_cast<std::size_t>(k)].real) book.reached(index);
    // Looks one beat ahead: when beat 5 arrives and beat 6 is tied to it, nextBieBeatIndex becomes
    // 6 before a knock on beat 6 can be judged.
    if (engine->CheckIsBieBeat(index + 1)) {
        nextBieBeatIndex = index + 1;
        ++bieBeat;
    }
    // A tied continuation lights by itself when the note it continues was hit.
    if (index == nextBieBeatIndex && k >= 1 && q->data.target_area[static_cast<std::size_t>(k - 1)].real) {
        // A target lit this way does not raise rightPlaceNum; bieBeat lowers the number of needed
        // taps instead.
        q->data.target_area[static_cast<std::size_t>(k)].real = true;
        light(k);
    }
}

void KnockDrumGame::onFrame() {
    // Both clocks stand still in countdowns and pauses and stop about a second after the score's
    // length. currentGameTime restarts with an attempt, while totalTime adds up over the run and
    // is reported.
    if (totalGameTime > 0 && currentGameTime < totalGameTime + 1 && isPlaying && !isCutDown) {
        currentGameTime += Time::delta();
        totalTime += Time::delta();
    }
}

// ---- The end of a question.

void KnockDrumGame::onScoreEnd() {
    log("GameOver");
    isPlaying = false;
    check();
    showDialog();
}

void KnockDrumGame::check() {
    PlaceData* q = curPlaceData();
    if (!q) return;
    // With 8 targets, 1 tie, 8 taps and 6 hits, 7 knocks were due but 8 were made, so the share is
    // 6/8 = 0.75.
    q->percent = knock::attemptShare(rightPlaceNum, tempoTimes, q->totalTamp, bieBeat);
    if (scoreText) scoreText->setText(std::to_string(static_cast<int>(std::floor(q->percent * 100))));
    q->rightTamp = rightPlaceNum;
    // pass_rate is a percentage: 70 becomes 0.7 and a share of 0.75 passes. Once set, isRight is
    // not taken back, though percent follows the latest attempt.
    if (!q->isRight) q->isRight = static_cast<float>(q->data.pass_rate) * 0.01f <= q->percent;
}

void KnockDrumGame::showDialog() {
    PlaceData* q = curPlaceData();
    if (!q) return;
    for (std::size_t k = 0; k < q->data.target_area.size(); ++k)
        if (q->data.target_area[k].real) light(static_cast<int>(k));
    // The answer can come after the game is gone, so the callback holds a Ref and checks it before
    // use.
    Ref<KnockDrumGame> self(this);
    // The dialog shows the points itself: the badge and the host's pause wait under it.
    putPlayAway();
    const std::string text =
        knock::dialogText(q->isRight, q->percent, tempoTimes, q->totalTamp, bieBeat, rightPlaceNum);
    PanelManager::Instance().ShowPanel(
        "DialogPanel", nullptr,
        Value(ValueList{Value(q->isRight ? 1 : 2), Value(text), Value("继续"), Value("再来一次"),
                        Value(scriptCallable(
                            [self](std::span<const Value> args) {
                                // A missing or non-numeric answer becomes 0, which onAnswer treats
                                // as going on.
                                const int index =
                                    args.empty() || !args[0].isNumber() ? 0 : static_cast<int>(args[0].asNumber());
                                if (KnockDrumGame* game = self.get()) game->onAnswer(index);
                                return Value();
                            },
                            "KnockDrumAnswer"))}));
}

void KnockDrumGame::onAnswer(int index) {
    // Undoes the putPlayAway of showDialog before either path starts again.
    bringPlayBack();
    if (index == kReplayButton) replay();
    else goOn();
}

// Stays on the same question: picture and rectangles remain, and resetAttempt just dims them.
void KnockDrumGame::replay() {
    resetAttempt();
    if (nextBtn) nextBtn->setActive(false);
    beginRun();
    BranchPlay();
}

void KnockDrumGame::goOn() {
    // With 5 questions, an answer at curIndex 4 ends the run instead of showing another.
    if (curIndex + 1 >= static_cast<int>(dataList.size())) {
        finish();
        return;
    }
    showQuestion(curIndex + 1);
    BranchPlay();
}

std::string KnockDrumGame::getResultData() const { return knock::resultRecord(totalTime, gameId, dataList); }

void KnockDrumGame::finish() {
    int score = 0, passed = 0;
    for (const PlaceData& q : dataList) {
        // Each question adds its own rounded-down points: shares of 0.75, 1 and 0.5 make 225. They
        // come from the last attempt, whereas isRight may come from an earlier one.
        score += static_cast<int>(std::floor(q.percent * 100));
        if (q.isRight) ++passed;
    }
    GameResult result(ResultChannel::Numbers);
    result.info.status = 0;
    result.info.score = score;
    result.info.passCut = passed;
    result.info.allCut = static_cast<int>(dataList.size());
    result.info.jsonData = getResultData();
    result.info.showIntegralTime = -1;
    // Computed after the numbers are filled in, because endVerdict reads score and allCut from
    // this info.
    result.verdict = knock::endVerdict(result.info, wrongKnocks);
    report(std::move(result));
}

} // namespace pellomar
