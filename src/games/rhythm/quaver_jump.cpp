/*
 * Runs a jumping game steered by the microphone: a loud enough sound lifts the frog, which must be
 * in the air while a pad's judging window passes. setData resets the state and loads the score,
 * buildRow lays pads and land out from its beats, and startGame sets the ground moving after a
 * countdown. From then on onFrame scrolls, judges the pad that onCollision opened, starts jumps
 * and ends the run. The controller's gameStatus gates these steps, and isFirstload, raised at the
 * end of a run, makes the next BranchPlay start afresh.
 */
#include "games/rhythm/quaver_jump.h"

#include "engines/audio/audio_process.h"
#include "game_kit/base/game_result_info.h"
#include "game_kit/base/judged_answer.h"
#include "game_kit/base/little_game_assets.h"
#include "game_kit/panels/count_down_panel.h"
#include "notation/gamelayer/musical_notation_game_layer.h"
#include "platform/anim/tween.h"
#include "platform/render/asset_codec.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"
#include "utils/log/log.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace pellomar {

namespace {
constexpr const char* kTag = "QuaverJumpMain";
constexpr int kGameType = 45;
/// The result status of a run that did not pass (a fall), as the hosts read it.
constexpr int kNotPassed = 4;
/// The scroll speed when the score gives none (its first beat has no length).
constexpr float kFallbackSpeed = 200;
// A pad the frog jumped over turns golden; the one it was caught on the ground at turns red.
const Color kClearedTint = palette::sun;
const Color kFellInTint = palette::coral;
} // namespace

QuaverJumpWindow quaverJumpWindow(float moveSpeed) {
    // The negated test also catches NaN, so the divisions below get a positive speed. At 200 px a
    // second the window runs from 0.1 s to 0.4 s after the note's start.
    if (!(moveSpeed > 0)) moveSpeed = kFallbackSpeed;
    return {(80.0f - 60.0f) / moveSpeed, 80.0f / moveSpeed};
}

// Up to one stray jump for every two pads cleared is forgiven: 10 pads allow 5 strays, and a sixth
// fails the run.
bool quaverJumpPassed(int padsCleared, int strayJumps) { return 2 * std::max(strayJumps, 0) <= padsCleared; }

int quaverJumpProgress(int beatIndex, int beatCount) {
    // Guards the division for a score without beats. Otherwise the result is rounded down: beat
    // index 3 of 8 gives 37.
    if (beatCount <= 0) return 0;
    return static_cast<int>(std::floor(static_cast<float>(beatIndex) / static_cast<float>(beatCount) * 100));
}

void QuaverJumpMain::describe(Type<QuaverJumpMain>& type) {
    type.field("lotusNormalSpr", &QuaverJumpMain::lotusNormalSpr)
        .field("lotusLightSpr", &QuaverJumpMain::lotusLightSpr)
        .field("loloRunSpr", &QuaverJumpMain::loloRunSpr)
        .field("loloFlySpr", &QuaverJumpMain::loloFlySpr)
        .method("OnStartPlayGame", &QuaverJumpMain::OnStartPlayGame)
        .method("OnStopPlayGame", &QuaverJumpMain::OnStopPlayGame)
        .method("OnReplayGame", &QuaverJumpMain::OnReplayGame)
        .method("OnContinueGame", &QuaverJumpMain::OnContinueGame);
}

QuaverJumpMain* QuaverJumpMain::Create() { return LittleGameAssets::instantiateGame<QuaverJumpMain>(kGameType); }

void QuaverJumpMain::onCreated() {
    LittleGameBase::onCreated();
    Node& root = node();
    // A rect without width leaves screenWidth at its earlier value.
    if (const RectTransform* rt = RectTransform::of(root); rt && rt->rect().width > 0) screenWidth = rt->rect().width;
    bgObjs1 = Ref<Node>(root.find("Bg/BgObjs1"));
    bgObjs2 = Ref<Node>(root.find("Bg/BgObjs2"));
    loopFlagObj = Ref<Node>(root.find("Bg/LoopFlagObj"));
    // The score is played, not shown: the pads stand for its notes.
    if (Node* layerNode = root.find("mnPractice/mnLayer"))
        mnLayer = Ref<MusicalNotationGameLayer>(&MusicalNotationGameLayer::on(*layerNode, true));
    player = Ref<Node>(root.find("GameContent/Player"));
    land = Ref<Node>(root.find("GameContent/Land"));
    row = Ref<Node>(root.find("GameContent/Row"));
    timeText = root.find<Text>("GameContent/Time/Text");
    scoreText = root.find<Text>("GameContent/Score/Text");
    microphoneImg = root.find<Image>("GameContent/Microphone/Image");
    countDownIng = Ref<Node>(root.find("GameContent/CountDownIng"));
    resultPanel = Ref<Node>(root.find("ResultPanel"));
    // placeStart puts the background back at these positions at the start of a run, and
    // scrollBackground sends a half that has scrolled out to the second one.
    if (bgObjs1) bg1Start = bgObjs1->transform().localPosition();
    if (bgObjs2) bg2Start = bgObjs2->transform().localPosition();
    if (loopFlagObj) loopFlagStart = loopFlagObj->transform().localPosition();
    // The height the frog stands at in the template is the ground level onGround compares with.
    if (player)
        if (RectTransform* rt = RectTransform::of(*player)) playerOriPos_Y = rt->anchoredPosition().y;
    // The pad template has a fixed size, so its height reads the same once it is pooled.
    if (Node* lotus = makePiecePool(root, kLotusPool, "games/rhythm/quaver_lotus.lua"))
        if (const RectTransform* rt = RectTransform::of(*lotus)) lotusHeight = rt->rect().height;
    makePiecePool(root, kLandPool, "games/rhythm/quaver_land.lua");
    // Must be set before any data arrives, because resetRunState writes through this pointer
    // unchecked.
    quaverJumpCtr = &QuaverJumpController::Instance();
}

// ---- Data and score.

void QuaverJumpMain::InitData(const JsonNode&) { setData(jsonDataStr); }

void QuaverJumpMain::setData(const std::string& jsData) {
    jsonNode = JsonNode::parse(jsData);
    // After an end the data is only kept, unless it is a different score: that one is built now.
    if (isFirstload && jsData == loadedText) return;
    loadedText = jsData;
    isFirstload = false;
    // dataSetUp goes first: loadScore needs its qvtPath, and the row that loadScore builds needs
    // its landPos_Y.
    dataSetUp();
    loadScore();
}

void QuaverJumpMain::dataSetUp() {
    // The data may come wrapped in "game_group" or bare; both are read the same way from here on.
    const JsonNode& root = jsonNode["game_group"].exists() ? jsonNode["game_group"] : jsonNode;
    const JsonNode& levels = root["game_data"];
    // Cleared first, so that data without levels or paths does not leave the previous score's
    // files in place.
    qvtPath.clear();
    bgMusicPath.clear();
    if (levels.size() > 0) {
        const JsonNode& entry = levels[0]["material_data"][0];
        const std::string qvt = entry["qvt"].asString(), music = entry["bgMusic"].asString();
        if (!qvt.empty()) qvtPath = lessonPath(qvt);
        if (!music.empty()) bgMusicPath = lessonPath(music);
    }
    if (MusicalNotationGameLayer* layer = mnLayer.get()) {
        layer->onCombineBeatCollisionEvent = bind(this, &QuaverJumpMain::onCollision);
        // The layer's own end event is answered with nothing, as onFrame ends the run by time.
        layer->onGameOverEvent = bind(this, [] {});
        if (const RectTransform* rt = RectTransform::of(layer->node())) mnLayerHeight = rt->rect().height;
    }
    // The common height from which buildRow takes half a piece's height and bottomOffset. A lotus
    // 100 high in a layer 600 high gives 100 − 300 = −200.
    landPos_Y = lotusHeight - mnLayerHeight * 0.5f;
    resetRunState();
    SetAudioProcessOptions();
    placeStart();
}

// Puts the run's counters, flags and judging state back to their start. It moves no node;
// placeStart does that and runs after it.
void QuaverJumpMain::resetRunState() {
    quaverJumpCtr->gameStatus = QuaverJumpGameStatus::None;
    curBeatIndex = 0;
    gameTime = 0;
    correctNum = 0;
    strayJumps = padsCleared = 0;
    jumpOverPad = false;
    // Starting at Speak makes a quiet first frame count as a change, so onFrame empties the
    // microphone's fill.
    curSprite = QuaverJumpGameMicrophoneSprite::Speak;
    changeSprite = QuaverJumpGameMicrophoneSprite::Normal;
    judegeArea = QuaverJumpGameJudegeArea::None;
    jumpStatus = QuaverJumpGameTweenStatus::Prepare;
    countDownOverFlag = false;
    leadIn = 0;
    scoreStarted = false;
}

float QuaverJumpMain::leadInDistance() const {
    const Node* l = land.get();
    const RectTransform* rt = l ? RectTransform::of(*l) : nullptr;
    if (!rt) return 0;
    // How far the land's right end still has to travel to reach the cursor. Land at x 0 and 900
    // wide with a cursorOffset of 300 leaves 600, which is a lead-in of 3 s at 200 px a second.
    // Land that ends before the cursor gives 0.
    return std::max(0.0f, rt->anchoredPosition().x + rt->rect().width - cursorOffset);
}

void QuaverJumpMain::placeStart() {
    if (Node* p = player.get()) {
        // A tween still running would go on moving the frog away from the place it is put at here.
        tween::kill(*p);
        if (RectTransform* rt = RectTransform::of(*p)) rt->setAnchoredPosition({300, playerOriPos_Y});
    }
    if (Node* l = land.get()) {
        tween::kill(*l);
        landMoving = false;
        // The land goes back before the row is placed below, since leadInDistance reads the land's
        // position.
        if (RectTransform* rt = RectTransform::of(*l)) rt->setAnchoredPosition({0, -10});
    }
    if (bgObjs1) bgObjs1->transform().setLocalPosition(bg1Start);
    if (bgObjs2) bgObjs2->transform().setLocalPosition(bg2Start);
    // The pads wait behind the start land's end.
    if (Node* r = row.get())
        if (RectTransform* rt = RectTransform::of(*r)) rt->setAnchoredPosition({cursorOffset + leadInDistance(), 0});
    showLolo(false);
}

void QuaverJumpMain::SetAudioProcessOptions() {
    // The lambda captures no instance, so RecordVolumeCallback and the inputVolume it writes are
    // static and not tied to one game object.
    AudioProcess::setRecordVolumeCallback(bind(this, [](float db) { RecordVolumeCallback(db); }));
    AudioProcess::startRecordVolume();
    AudioProcess::enableRecordVolumeCal(1);
    AudioProcess::enableCal(1);
}

void QuaverJumpMain::loadScore() {
    MusicalNotationGameLayer* layer = mnLayer.get();
    if (!layer) return;
    layer->initUI(80, 20, 150, 0, false, 300, false, true, false);
    // A score that cannot be read is logged and loading goes on; the beat count and speed set
    // below then serve as defaults.
    if (!layer->initData(qvtPath)) logError("乐谱读不出......" + qvtPath);
    totalTime = layer->render().totalTime;
    allBeatCount = 0;
    // Set ahead of the beats, so that a score with none still has a pace to divide by.
    moveSpeed = kFallbackSpeed;
    if (const BeatTrack beats = this->beats()) {
        allBeatCount = beats.track->beatRenderArr.count();
        if (allBeatCount > 0) {
            // The first beat's speed becomes the pace of the land, the background and the jump.
            // The judging window is worked out again for the beat at hand in judge.
            moveSpeed = beats.speedOf(0, kFallbackSpeed);
            curBeatRender = beats.track->beatRenderArr[0];
        }
    }
    const QuaverJumpWindow w = quaverJumpWindow(moveSpeed);
    beatHeadTime = w.head;
    beatTailTime = w.tail;
    buildRow();
    log("乐谱......beats=" + std::to_string(allBeatCount) + " speed=" + std::to_string(moveSpeed) +
        " total=" + std::to_string(totalTime));
}

// Lays one piece per beat: land for a rest, a lotus pad for a note. Pieces are keyed by beat index
// in customObjDic, which is how setPad and tintPad find the pad of a beat.
void QuaverJumpMain::buildRow() {
    // Pieces of the previous layout go back to their pools before new ones are taken.
    putBackPieces(customObjDic);
    Node* parent = row.get();
    const BeatTrack beats = this->beats();
    if (!parent || !beats) return;
    const TrackRender& track = *beats.track;
    // Land first, then the pads over it.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < track.beatRenderArr.count(); ++i) {
            const BeatRender& beat = track.beatRenderArr[static_cast<std::size_t>(i)];
            const bool rest = beat.isEmpty == 1;
            // Pass 0 lets rests through and pass 1 lets notes through.
            if (rest != (pass == 0)) continue;
            Node* obj = takePiece(customObjDic, rest ? kLandPool : kLotusPool, i, *parent);
            if (!obj) continue;
            // A piece from the pool may have been used before, so rotation and scale are put back,
            // as are sprite and tint for pads further down.
            obj->transform().setLocalEulerAngles({0, 0, 0});
            obj->transform().setLocalScale({1, 1, 1});
            const float beatWidth = beats.widthOf(i);
            const float start = beats.offsetOf(i);
            float width, x;
            if (rest) {
                // Land reaches 40 px past its beat, so a 200 px rest is 240 wide and leaves no gap
                // before the next piece. A rest that closes the score gets a full screen width, so
                // that ground is still in view at the end.
                width = i + 1 == track.beatRenderArr.count() ? screenWidth : beatWidth + 40;
                x = start;
            } else {
                // A pad is narrower than its beat by beatOffset and starts beatWidthOffset after
                // it, which leaves open space between neighbouring pads.
                width = beatWidth - beatOffset;
                x = start + beatWidthOffset;
            }
            if (RectTransform* rt = RectTransform::of(*obj))
                stretchPiece(*rt, x, width, landPos_Y - rt->rect().height * 0.5f - bottomOffset);
            if (!rest)
                if (Image* img = obj->get<Image>()) {
                    if (lotusNormalSpr) img->setSprite(lotusNormalSpr);
                    // Removes the golden or red tint that judge may have left on this piece.
                    img->setColor(palette::white);
                }
        }
    }
}

// ---- Play.

void QuaverJumpMain::BranchPlay() {
    if (isFirstload) {
        // Playing after an end starts a new run.
        beginRun();
        // Done before the reset below, while curBeatRender still names the beat the last run
        // stopped at.
        setPad(curBeatRender.beatRenderIndex, lotusNormalSpr);
        if (MusicalNotationGameLayer* layer = mnLayer.get()) layer->Reset();
        // The None status set in here makes OnStartPlayGame choose Prepare, so the lead-in is run
        // again.
        resetRunState();
        if (MusicalNotationGameLayer* layer = mnLayer.get();
            layer && layer->render().trackRenderArr.count() > trackNum &&
            layer->render().trackRenderArr[0].beatRenderArr.count() > 0)
            curBeatRender = layer->render().trackRenderArr[0].beatRenderArr[0];
        placeStart();
        buildRow();
        // With the flag lowered, a BranchPlay after a pause resumes this run instead of starting
        // another.
        isFirstload = false;
    }
    OnStartPlayGame();
}

void QuaverJumpMain::OnStartPlayGame() {
    if (countDownOverFlag) {
        startGame();
        return;
    }
    // Pause is left standing through the countdown because startGame reads it afterwards to tell a
    // resumed run from a new one.
    const bool resuming = quaverJumpCtr->gameStatus == QuaverJumpGameStatus::Pause;
    quaverJumpCtr->gameStatus = resuming ? QuaverJumpGameStatus::Pause : QuaverJumpGameStatus::Prepare;
    // The panel is created once and replayed later; its end callback leads to startGame each time.
    if (!countDownPanel) {
        CountDownPanel::Parameter p;
        p._allTime = 3;
        p.countDownType = 1;
        p._endCallBack = bind(this, &QuaverJumpMain::startGame);
        countDownPanel = Ref<CountDownPanel>(CountDownPanel::Create(node(), std::move(p)));
    }
    if (CountDownPanel* panel = countDownPanel.get()) panel->Play(0);
}

void QuaverJumpMain::startGame() {
    if (countDownIng) countDownIng->setActive(false);
    if (quaverJumpCtr->gameStatus == QuaverJumpGameStatus::Prepare) {
        // The frog runs over the start land first; the score starts when the land's end reaches it. The land slides
        // away at the pads' pace, so that land and pads move as one ground.
        leadIn = leadInDistance() / moveSpeed;
        // Without a lead-in the score starts at once; otherwise onFrame starts it when gameTime
        // reaches leadIn.
        if (leadIn <= 0) startScore();
        if (Node* l = land.get())
            if (RectTransform* rt = RectTransform::of(*l)) {
                // Distance over moveSpeed with linear easing gives the pads' constant pace. 1000
                // px at 200 px a second take 5 s.
                const float travel = rt->rect().width + landOffset;
                landMoving = true;
                tween::anchorPosAxis(*rt, 0, rt->anchoredPosition().x - travel, travel / moveSpeed)
                    .ease(Ease::Linear)
                    .onComplete(bind(this, [this] { landMoving = false; }));
            }
    } else {
        // A resumed game goes on with what it paused.
        if (scoreStarted)
            if (MusicalNotationGameLayer* layer = mnLayer.get()) layer->Play();
        // Takes up the tweens that pauseMovements halted, so a jump or the land's slide continues
        // from where it stood.
        if (Node* l = land.get()) tween::play(*l);
        if (Node* p = player.get()) tween::play(*p);
    }
    // Changed only after the branch above, which depends on the old status.
    quaverJumpCtr->gameStatus = QuaverJumpGameStatus::Playing;
    showLolo(jumpStatus == QuaverJumpGameTweenStatus::Jumping);
}

// Besides starting the layer, the flag switches scoreTime from the lead-in's count to the layer's
// own clock.
void QuaverJumpMain::startScore() {
    scoreStarted = true;
    if (MusicalNotationGameLayer* layer = mnLayer.get()) layer->Play();
}

void QuaverJumpMain::BranchPause() { OnStopPlayGame(); }

void QuaverJumpMain::OnStopPlayGame() {
    // Stops a countdown that is still running, whose end callback would otherwise start the game
    // during the pause.
    if (CountDownPanel* panel = countDownPanel.get()) panel->Stop();
    log("停止游戏");
    // A finished run keeps its End status; with Pause, OnStartPlayGame would take it for a run to
    // resume.
    if (quaverJumpCtr->gameStatus == QuaverJumpGameStatus::End) return;
    quaverJumpCtr->gameStatus = QuaverJumpGameStatus::Pause;
    if (MusicalNotationGameLayer* layer = mnLayer.get()) layer->Pause();
    pauseMovements();
}

void QuaverJumpMain::pauseMovements() {
    if (Node* l = land.get()) tween::pause(*l);
    if (Node* p = player.get()) tween::pause(*p);
}

void QuaverJumpMain::showLolo(bool flying) {
    if (Node* p = player.get())
        if (Node* figure = p->find("figure"))
            if (Image* img = figure->get<Image>()) {
                const auto& look = flying ? loloFlySpr : loloRunSpr;
                if (look) img->setSprite(look);
            }
}

void QuaverJumpMain::RecordVolumeCallback(float dbData) {
    Log::i(kTag, "分贝" + std::to_string(dbData), false);
    // Adding 20 puts the threshold at −20 dB, since onFrame asks for a jump above zero: −15 dB
    // gives 5 and jumps, −30 dB gives −10 and does not. An infinite or NaN reading counts as
    // quiet.
    inputVolume = std::isfinite(dbData) ? dbData + 20 : -100;
}

bool QuaverJumpMain::onGround() const {
    const Node* p = player.get();
    const RectTransform* rt = p ? RectTransform::of(*p) : nullptr;
    // The small tolerance keeps rounding in the tween from passing for a jump. A missing frog
    // counts as standing on the ground.
    return !rt || !(rt->anchoredPosition().y > playerOriPos_Y + 0.01f);
}

void QuaverJumpMain::onFrame() {
    if (quaverJumpCtr && quaverJumpCtr->gameStatus == QuaverJumpGameStatus::Playing) {
        gameTime += Time::delta();
        // Checked before scrolling, so that the row is placed by the score's clock from the frame
        // in which the score starts.
        if (!scoreStarted && gameTime >= leadIn) startScore();
        scrollBackground();
        if (judegeArea == QuaverJumpGameJudegeArea::InArea) {
            // Noted before judge may close the pad, so a jump that shares even one frame with an
            // open pad is not counted as stray.
            if (jumpStatus == QuaverJumpGameTweenStatus::Jumping) jumpOverPad = true;
            judge();
        }
        // judge may have ended the run just above, so the status is asked again before a jump and
        // before the end by time; this keeps a run from being reported twice.
        if (quaverJumpCtr->gameStatus == QuaverJumpGameStatus::Playing && inputVolume > 0) jump();
        // The lead-in counts towards the end: 3 s of it and a 30 s score finish after 33 s.
        if (quaverJumpCtr->gameStatus == QuaverJumpGameStatus::Playing && gameTime > leadIn + totalTime)
            endGame(quaverJumpPassed(padsCleared, strayJumps) ? QuaverJumpGameOverStatus::Passed
                                                              : QuaverJumpGameOverStatus::NotPassed);
    }
    changeSprite = inputVolume > 0 ? QuaverJumpGameMicrophoneSprite::Speak : QuaverJumpGameMicrophoneSprite::Normal;
    // The fill is written when the level crosses zero, not in every frame, and it shows the level
    // at that moment.
    if (changeSprite != curSprite) {
        curSprite = changeSprite;
        if (microphoneImg)
            microphoneImg->setFillAmount(curSprite == QuaverJumpGameMicrophoneSprite::Speak ? inputVolume : 0);
    }
    // The clock shows the time the pads follow: the score's own, which runs on when frames come late.
    const float shown = scoreStarted && mnLayer ? std::max(gameTime, leadIn + mnLayer->getPlayTime()) : gameTime;
    // Whole seconds split into minutes and seconds: 75.4 s reads 01:15.
    const int whole = static_cast<int>(std::floor(shown));
    char clock[16];
    std::snprintf(clock, sizeof clock, "%02d:%02d", whole / 60, whole % 60);
    if (timeText) timeText->setText(clock);
    if (scoreText) scoreText->setText(std::to_string(correctNum));
}

float QuaverJumpMain::scoreTime() const {
    // With a 3 s lead-in, 1 s of play gives −2, and the value reaches 0 as the score takes over,
    // so the row's clock has no planned jump.
    if (scoreStarted && mnLayer) return mnLayer->getPlayTime();
    // Before the score starts (the lead-in) its time runs below zero.
    return gameTime - leadIn;
}

void QuaverJumpMain::scrollBackground() {
    // The background moves by frame steps, while the row below is placed afresh from the score's
    // time and so gathers no error from late frames.
    const float step = Time::delta() * moveSpeed;
    for (Ref<Node>* half : {&bgObjs1, &bgObjs2}) {
        Node* n = half->get();
        if (!n) continue;
        glm::vec3 p = n->transform().localPosition();
        p.x -= step;
        // A half that has passed the loop flag goes back to the second half's starting place,
        // which keeps the two following each other.
        if (loopFlagObj && p.x < loopFlagObj->transform().localPosition().x) p = bg2Start;
        n->transform().setLocalPosition(p);
    }
    // The row follows the score's own clock, so the pads meet the frog when their notes sound.
    if (Node* r = row.get())
        if (RectTransform* rt = RectTransform::of(*r)) {
            const float t = scoreTime();
            rt->setAnchoredPosition({cursorOffset - beats().xAt(t, moveSpeed), 0});
        }
}

void QuaverJumpMain::jump() {
    showLolo(true);
    // Sound that goes on during a jump starts no second one; if it is still loud after landing,
    // the next frame jumps again.
    if (jumpStatus == QuaverJumpGameTweenStatus::Jumping) return;
    Node* p = player.get();
    if (!p) return;
    jumpStatus = QuaverJumpGameTweenStatus::Jumping;
    // Counts jumps begun, whether or not a pad was under them. The score display and the result
    // use this number.
    ++correctNum;
    // With beatWidthOffset 40, a speed of 200 and a head time of 0.1 s, the jump lasts 0.2 + 0.2 =
    // 0.4 s.
    const float seconds = beatWidthOffset / moveSpeed + 2 * beatHeadTime;
    // The target is the frog's own position, so it goes up and comes down in place while the
    // ground moves beneath it.
    tween::jump(*p, p->transform().localPosition(), 2 * beatWidthOffset, 1, seconds)
        .ease(jumpCurve)
        .onComplete(bind(this, [this] {
            jumpStatus = QuaverJumpGameTweenStatus::Prepare;
            // Judged on landing: the jump is stray if no pad was open in any frame of it.
            if (!jumpOverPad) ++strayJumps;
            jumpOverPad = false;
            showLolo(false);
        }));
}

// Opens the pad of the beat the score has just reached. Of the beats passed in, the one under key
// 0 is used; judge then works on it from onFrame until the window closes.
void QuaverJumpMain::onCollision(float, const std::map<int, BeatRender>& beats) {
    auto it = beats.find(0);
    if (it == beats.end()) return;
    log("OnBeatCollisionEvent ");
    // The next note can arrive before the last pad's window has closed, so that pad's light is put
    // out before curBeatIndex moves on.
    if (judegeArea == QuaverJumpGameJudegeArea::InArea) setPad(curBeatIndex, lotusNormalSpr);
    curBeatRender = it->second;
    curBeatIndex = curBeatRender.beatRenderIndex;
    judegeArea = QuaverJumpGameJudegeArea::InArea;
    setPad(curBeatIndex, lotusLightSpr);
}

void QuaverJumpMain::setPad(int beatIndex, const std::shared_ptr<Sprite>& look) {
    auto it = customObjDic.find(beatIndex);
    // Does nothing for a beat without a piece or for a sprite that is not set.
    if (it == customObjDic.end() || !look) return;
    if (Node* n = it->second.get())
        if (Image* img = n->get<Image>()) img->setSprite(look);
}

void QuaverJumpMain::tintPad(int beatIndex, const Color& tint) {
    auto it = customObjDic.find(beatIndex);
    if (it == customObjDic.end()) return;
    if (Node* n = it->second.get())
        if (Image* img = n->get<Image>()) img->setColor(tint);
}

void QuaverJumpMain::judge() {
    // Seconds since the note's start by the score's clock, the same clock the row is placed by.
    const float t = scoreTime() - curBeatRender.beatOffsetTime;
    // The window of 20 to 80 px after the note's start, at the pace of its beat.
    const QuaverJumpWindow w = quaverJumpWindow(beats().speedOf(curBeatIndex, moveSpeed));
    beatHeadTime = w.head;
    beatTailTime = w.tail;
    const std::string pad = "pad " + std::to_string(curBeatIndex + 1);
    // One frame on the ground inside the window ends the run; before 20 px and after 80 px the
    // frog may stand.
    if (t > beatHeadTime && t < beatTailTime && onGround()) {
        // The verdicts are seen, not heard: a sound of the game's own would reach the microphone and lift the frog.
        tintPad(curBeatIndex, kFellInTint);
        judgedAnswerShown(false, pad + ": the frog was on the ground", "the pad turns red and the run stops");
        endGame(QuaverJumpGameOverStatus::NotPassed);
        return;
    }
    if (t > beatTailTime) {
        // Closes the pad, so that it is counted once and later jumps are no longer credited to it.
        judegeArea = QuaverJumpGameJudegeArea::None;
        setPad(curBeatIndex, lotusNormalSpr);
        tintPad(curBeatIndex, kClearedTint);
        ++padsCleared;
        judgedAnswerShown(true, pad + " jumped over", "the pad turns golden");
    }
}

// Ends the run for a fall and for a finished score alike. The result figures are stored before
// report, which reads them from gameOverData.
void QuaverJumpMain::endGame(QuaverJumpGameOverStatus how) {
    isFirstload = true;
    quaverJumpCtr->gameStatus = QuaverJumpGameStatus::End;
    gameOverData.progressNum = quaverJumpProgress(curBeatIndex, allBeatCount);
    curProgressRate = gameOverData.progressNum;
    gameOverData.score = correctNum;
    if (MusicalNotationGameLayer* layer = mnLayer.get()) layer->Pause();
    // Freezes the frog where it is, even in the middle of a jump; placeStart later removes that
    // tween.
    pauseMovements();
    showLolo(false);
    log("游戏结束......" + std::string(how == QuaverJumpGameOverStatus::Passed ? "通过" : "未通过") +
        " progress=" + std::to_string(gameOverData.progressNum) + " jumps=" + std::to_string(correctNum));
    report(how == QuaverJumpGameOverStatus::Passed);
}

void QuaverJumpMain::report(bool passed) {
    // The card: the jumps the counter showed, and stars from how far along the score the frog came.
    const GameVerdict verdict = GameVerdict::of(passed, gameOverData.progressNum, 100, gameOverData.score);
    // The two hosts get different results: inside a mini game numbers with a JSON record, where a
    // failure has status 2, and otherwise a normal result, where it has kNotPassed. The verdict is
    // the same for both.
    if (inMiniGame) {
        JsonNode json = JsonNode::object();
        json.set("ProgressNum", gameOverData.progressNum);
        json.set("percentage", gameOverData.progressNum);
        json.set("time_consumed", gameTime);
        GameResult result(ResultChannel::Numbers);
        result.info.status = passed ? 0 : 2;
        result.info.score = gameOverData.score;
        result.info.passCut = passed ? 1 : 0;
        result.info.allCut = 1;
        result.info.mode = passed ? 0 : -1;
        result.info.jsonData = json.dump();
        result.verdict = verdict;
        LittleGameBase::report(std::move(result));
        return;
    }
    GameResult result(ResultChannel::Normal);
    // A fall is a run that did not pass, not one whose time ran out.
    result.info.status = passed ? 0 : kNotPassed;
    result.verdict = verdict;
    LittleGameBase::report(std::move(result));
}

// Reports a run as not passed with the figures the last endGame left. The raised flag makes the
// next BranchPlay build a new run.
void QuaverJumpMain::OnReplayGame() {
    isFirstload = true;
    SetBaseGameCtrlObj(false);
    if (resultPanel) resultPanel->setActive(false);
    report(false);
}

// The counterpart of OnReplayGame: the same steps, reported as passed.
void QuaverJumpMain::OnContinueGame() {
    isFirstload = true;
    SetBaseGameCtrlObj(false);
    if (resultPanel) resultPanel->setActive(false);
    report(true);
}

void QuaverJumpMain::onDestroyed() {
    // The audio engine belongs to whoever made it; the game only stops measuring.
    AudioProcess::enableRecordVolumeCal(0);
    // The pieces go back to their pools before the base class does its own teardown.
    putBackPieces(customObjDic);
    LittleGameBase::onDestroyed();
}

} // namespace pellomar
