/*
 * Compares the weights on the two pans, turns the beam towards the heavier one, and judges, scores
 * and reports the rounds. Each frame first settles whether the pans are equal, then runs the
 * clock, picks a tilt, turns, and last checks for a pass. Three flags steer this: isRoat is off
 * while a ball glides, res is on while the beam has a turn to make, and doblabce is on while the
 * round is open. A pass or a time-out moves the round number in the shared loader, and AgainWay
 * opens the next round.
 */
#include "games/balance/balance_beam.h"

#include "core/lua/panel_manager.h"
#include "game_kit/base/judged_answer.h"
#include "games/balance/balance_loader.h"
#include "games/balance/balance_rules.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/base/random.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/scene/engine.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "utils/log/log.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace pellomar {

namespace {

constexpr const char* kTag = "BalanceGame";
constexpr float kTurnRate = 10;         // degrees a second
constexpr float kMotionSpeed = 1.25f;   // progress units a second
constexpr float kScoreCountUp = 7;      // shown points a second
constexpr float kButtonsDelay = 2;      // seconds after a pass
constexpr float kReportDelay = 2;       // seconds after the end
constexpr float kFixedBallsBack = 1.5f; // seconds after a reload
constexpr int kFireworks = 8;
constexpr int kBonusTray = 5;

void setVisible(Image* image, bool visible) {
    if (image) image->node().setActive(visible);
}

} // namespace

// SetActiveBtn and DelateTest are started through invoke by these names, so the strings have to
// match those calls.
void BalanceBeam::describe(Type<BalanceBeam>& type) {
    type.field("rightCount", &BalanceBeam::rightCount)
        .field("leftCount", &BalanceBeam::leftCount)
        .field("res", &BalanceBeam::res)
        .field("isRoat", &BalanceBeam::isRoat)
        .field("showtime", &BalanceBeam::showtime)
        .field("showtime2", &BalanceBeam::showtime2)
        .field("isAddTime", &BalanceBeam::isAddTime)
        .field("timer", &BalanceBeam::timer)
        .field("balanceLoadDash", &BalanceBeam::balanceLoadDash)
        .field("resultimage", &BalanceBeam::resultimage)
        .field("effectImage", &BalanceBeam::effectImage)
        .field("Star4", &BalanceBeam::Star4)
        .field("Star5", &BalanceBeam::Star5)
        .field("fireWord", &BalanceBeam::fireWord)
        .field("FirePrefab", &BalanceBeam::FirePrefab)
        .field("gameTime", &BalanceBeam::gameTime)
        .field("scorenumber", &BalanceBeam::scorenumber)
        .field("point1", &BalanceBeam::point1)
        .field("point2", &BalanceBeam::point2)
        .field("obj", &BalanceBeam::obj)
        .field("obj2", &BalanceBeam::obj2)
        .field("obj3", &BalanceBeam::obj3)
        .field("obj4", &BalanceBeam::obj4)
        .field("rightDrop", &BalanceBeam::rightDrop)
        .field("AllSprites", &BalanceBeam::AllSprites)
        .field("successClip", &BalanceBeam::successClip)
        .field("wrongClip", &BalanceBeam::wrongClip)
        .field("oneChaceClip", &BalanceBeam::oneChaceClip)
        .field("twoChaceClip", &BalanceBeam::twoChaceClip)
        .method("AgainWay", &BalanceBeam::AgainWay)
        .method("CloseAllBllClick", &BalanceBeam::CloseAllBllClick)
        .method("OpenAllBallClick", &BalanceBeam::OpenAllBallClick)
        .method("SetActiveBtn", &BalanceBeam::SetActiveBtn)
        .method("DelateTest", &BalanceBeam::DelateTest);
}

void BalanceBeam::onCreated() {
    sources = Ref<AudioSource>(node().get<AudioSource>());
    // A pattern for spawnFireworks, which switches each clone on itself.
    if (FirePrefab) FirePrefab->setActive(false);
}

void BalanceBeam::onFirstFrame() {
    hideResult();
    // The fixed balls lie on the left pan; the child only ever drops on the right one.
    if (obj4)
        if (auto* left = obj4->get<Image>()) left->raycastTarget = false;
    if (balanceLoadDash) leftCount = balanceLoadDash->TempLeftCount;
}

void BalanceBeam::resetGame() {
    // First of all, so that no delayed report, button or chance sequence of the last run reaches
    // the new one. The pans, the clock and the tilt are not reset here but in AgainWay.
    stopRoutines();
    cancelInvokes();
    ALlscore = 0;
    Allchance = kChances;
    isNormalPassGame = true;
    AllGameNum = 0;
    passGameNum = 0;
    isGetChance = false;
    straight_.clear();
    roundSlipped_ = false;
    tooHeavy_ = timeOuts_ = 0;
    reported = false;
    isAddTime = balanceLoadDash && !balanceLoadDash->Push;
}

// ---- The frame.

void BalanceBeam::onFrame() {
    const float dt = Time::delta();
    // The comparison has a tolerance, because sums of decimal weights seldom match exactly. The
    // rest of the frame goes by this one result.
    blabce = balanceWeightsEqual(rightCount, leftCount);
    if (doblabce && isAddTime) countDown(dt);
    if (gameTime) gameTime->setText(balanceClockText(showtime2, showtime));
    if (currentscore < score) {
        currentscore += kScoreCountUp * dt;
        // The shown number climbs by 7 a second, so 14 points take two seconds. The last step may
        // pass the score, and the minimum hides that.
        if (scorenumber) scorenumber->setText(std::to_string(static_cast<int>(std::min<float>(currentscore, score))));
    }
    decideTilt();
    if (res && isRoat) turn(dt);
    // Both pans were emptied after a tilt: turn back to level, once. Clearing isnull and rate
    // keeps this from starting again on the next frame, and both directions are free for the next
    // tilt.
    if (rightCount == 0 && leftCount == 0 && isnull && rate >= 1) {
        targe = doLeft ? -kTurnRate : kTurnRate;
        rate = 0;
        res = true;
        targeLeft = targeRight = true;
        isnull = false;
    }
    // Two empty pans are equal too, so the right one must hold something. isRoat makes the pass
    // wait until the last ball has landed.
    if (rightCount > 0 && blabce && doblabce && isRoat) passRound();
}

// showtime2 holds whole tens of seconds and showtime the seconds within the current ten. From 2
// and 0 the clock goes to 1 and just under 10; with both used up the time is over.
void BalanceBeam::countDown(float dt) {
    if (showtime > 0) {
        showtime -= dt;
    } else if (showtime2 >= 1) {
        --showtime2;
        showtime = 10 - dt;
    } else if (showtime2 == 0) {
        setRightDropOpen(false);
        // After the last chance isAddTime stays on and this branch is reached every frame; the
        // test keeps the time-out from being counted again.
        if (Allchance >= 1) {
            // Raised before GetChancePlay, which logs the number as it stands; passRound raises it
            // after logging and therefore adds 1 there.
            ++AllGameNum;
            CloseAllBllClick();
            GetChancePlay();
        }
    }
}

// Each direction fires once and is then blocked until the beam tips the other way. With 5 on the
// left and 3 on the right it tips left and rate becomes 1; a right pan of 4 changes nothing, and 7
// tips it right with rate 2.
void BalanceBeam::decideTilt() {
    if (blabce) return;
    if (rightCount < leftCount && targeLeft) {
        isnull = true;
        doLeft = true;
        ++rate;
        // A positive angle turns counter-clockwise, which lowers the left side.
        targe = std::fabs(targe);
        targeRight = true;
        res = true;
        targeLeft = false;
    } else if (rightCount > leftCount && targeRight) {
        isnull = true;
        doLeft = false;
        ++rate;
        targe = -std::fabs(targe);
        targeRight = false;
        res = true;
        targeLeft = true;
    }
}

void BalanceBeam::turn(float dt) {
    setRightDropOpen(false);
    time += kMotionSpeed * dt;
    float step = targe * dt;
    // The first tilt starts from level. A later one starts from the opposite tilt and has twice
    // the angle to cover in the same time.
    if (!blabce && rate != 1) step *= 2;
    CloseAllBllClick();
    node().transform().rotate({0, 0, step}, true);
    // The hung parts turn back by the angle the beam has just turned, each pair about its own
    // point, so they stay upright.
    if (obj2) rotateAbout(*obj2, point2.get(), -step);
    if (obj3) rotateAbout(*obj3, point2.get(), -step);
    if (obj) rotateAbout(*obj, point1.get(), -step);
    if (obj4) rotateAbout(*obj4, point1.get(), -step);
    // Progress grows by 1.25 a second at 10 degrees a second: a timer of 1 would give 0.8 seconds
    // and about 8 degrees, or 16 when the step is doubled.
    if (time <= timer) return;

    // Stays closed in one case, a level beam with weight on the left, which is a round just
    // passed.
    if (!blabce || leftCount == 0) setRightDropOpen(true);
    if (doblabce && balanceLoadDash && !balanceLoadDash->Push) OpenAllBallClick();
    time = 0;
    res = false;
    if (blabce) levelOut();
}

void BalanceBeam::levelOut() {
    // Frame steps do not add up to the exact angle, so level is set outright; otherwise the
    // remainder would grow from turn to turn.
    node().transform().setEulerAngles({0, 0, 0});
    for (Node* n : {obj.get(), obj2.get(), obj3.get(), obj4.get()})
        if (n) n->transform().setEulerAngles({0, 0, 0});
}

void BalanceBeam::rotateAbout(Node& target, Node* pivot, float degrees) {
    Transform& t = target.transform();
    const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1));
    if (pivot) {
        // The offset from the pivot is turned and added back, then the node's own rotation
        // follows. Without a pivot the node turns in place.
        const glm::vec3 centre = pivot->transform().position();
        t.setPosition(centre + turn * (t.position() - centre));
    }
    t.setRotation(turn * t.rotation());
}

void BalanceBeam::setRightDropOpen(bool open) {
    if (rightDrop) rightDrop->raycastTarget = open;
}

// ---- Pointer locks for the free balls.

void BalanceBeam::CloseAllBllClick() {
    if (!balanceLoadDash) return;
    for (auto& image : balanceLoadDash->ballImages())
        if (image) image->raycastTarget = false;
}

void BalanceBeam::OpenAllBallClick() {
    // Looks at neither pause nor round state; turn and the ball's TestDelte check those before
    // they call it.
    if (!balanceLoadDash) return;
    for (auto& image : balanceLoadDash->ballImages())
        if (image) image->raycastTarget = true;
}

// ---- Passing a round.

void BalanceBeam::ballSeatedRight() {
    // seat has already added the new weight. With 5 on the left, going from 3 to 7 is a slip and
    // going from 3 to 4 is not. The equality test spares a sum of decimals that lands a hair
    // above.
    if (!doblabce || rightCount <= leftCount || balanceWeightsEqual(rightCount, leftCount)) return;
    roundSlipped_ = true;
    ++tooHeavy_;
}

BalanceTries BalanceBeam::tries() const {
    const int straight = static_cast<int>(std::count_if(straight_.begin(), straight_.end(), [](const auto& r) { return r.second; }));
    return {straight, tooHeavy_, timeOuts_};
}

void BalanceBeam::passRound() {
    judgedAnswer(true, "round " + std::to_string(AllGameNum + 1) + " balanced");
    // Stored under the round's number, so a round passed again replaces its entry. It has to be
    // read before customs moves on below.
    if (balanceLoadDash) straight_[balanceLoadDash->customs] = !roundSlipped_;
    roundSlipped_ = false;
    ++AllGameNum;
    ++passGameNum;
    setRightDropOpen(false);
    // Drops a call still waiting, so the buttons come the full delay after this pass.
    cancelInvoke("SetActiveBtn");
    invoke("SetActiveBtn", kButtonsDelay);
    if (balanceLoadDash && balanceLoadDash->Alldasheds) balanceLoadDash->Alldasheds->setActive(false);
    CloseAllBllClick();
    // Back to level, against the side the beam last tipped to.
    targe = doLeft ? -kTurnRate : kTurnRate;
    res = true;
    AddScore();
    spawnFireworks();
    // The grade depends on the whole tens of seconds left, so 19 and 11 seconds earn the same.
    const BalanceGrade grade = balanceGradeFor(showtime2);
    score += grade.points;
    showGrade(showtime2);
    if (sources) {
        sources->setVolume(0.5f);
        play(successClip.get());
    }
    // onFrame calls passRound only while this is set, so a round passes once; the clock stops with
    // it.
    doblabce = false;
    if (balanceLoadDash) {
        balanceLoadDash->passResultList[balanceLoadDash->customs] = 1;
        ++balanceLoadDash->customs;
    }
    // Needs the finished score and the raised customs, so it comes last.
    CallBackSerive();
}

void BalanceBeam::AddScore() {
    if (!balanceLoadDash) return;
    // Every free ball of a tray of five or more is on a pan.
    const auto& balls = balanceLoadDash->ballImages();
    if (static_cast<int>(balls.size()) < kBonusTray) return;
    // "used" is the name BalanceBall gives a slot it sits in; one ball whose parent has another
    // name costs the bonus.
    for (auto& image : balls)
        if (image && image->node().parent() && image->node().parent()->name() != "used") return;
    score += kBalanceAllBallsBonus;
}

void BalanceBeam::showGrade(int tens) {
    const BalanceGrade grade = balanceGradeFor(tens);
    setVisible(resultimage.get(), true);
    setVisible(effectImage.get(), true);
    auto show = [this](Image* image, const char* name) {
        if (!image) return;
        // A name not found under AllSprites leaves the picture as it was.
        if (Sprite* sprite = effectSprite(name)) image->setSprite(balanceShared(sprite));
    };
    show(resultimage.get(), grade.word);
    show(Star4.get(), grade.firstStar);
    show(Star5.get(), grade.secondStar);
}

Sprite* BalanceBeam::effectSprite(const std::string& name) const {
    if (!AllSprites) return nullptr;
    Node* found = AllSprites->find(name);
    Image* image = found ? found->get<Image>() : nullptr;
    return image ? image->sprite() : nullptr;
}

void BalanceBeam::spawnFireworks() {
    if (!FirePrefab || !fireWord) return;
    for (int i = 0; i < kFireworks; ++i) {
        Node& fire = clone(*FirePrefab, fireWord.get(), false);
        fire.transform().setPosition(fireWord->transform().position());
        fire.setActive(true);
    }
}

void BalanceBeam::hideResult() {
    setVisible(resultimage.get(), false);
    setVisible(effectImage.get(), false);
}

void BalanceBeam::CallBackSerive() {
    ALlscore += score;
    if (!balanceLoadDash) return;
    BalanceLoader& loader = *balanceLoadDash;
    // customs already counts the round just passed, so this holds after the last one.
    if (loader.customs != loader.AllCunstom) return;
    Log::E(kTag,
           "CallBackSerive_________________passGameNum" + std::to_string(passGameNum) + " AllGameNum " +
               std::to_string(AllGameNum),
           false);
    // Outside a lesson the rounds are spread over several screens, and the result waits for the
    // last of them. A lesson reports at once.
    if (!loader.isLession) {
        ++loader.currentScreen;
        if (loader.currentScreen != loader.screen) return;
    }
    report(isNormalPassGame ? 0 : 1, loader.AllCunstom, loader.AllCunstom);
}

void BalanceBeam::SetActiveBtn() {
    // After the last round the end dialog offers again and leave; the round's own buttons would peek out under it.
    if (!balanceLoadDash || reported) return;
    if (balanceLoadDash->Again) balanceLoadDash->Again->setActive(true);
    if (balanceLoadDash->NextGame) balanceLoadDash->NextGame->setActive(true);
}

// ---- Time-outs.

void BalanceBeam::GetChancePlay() {
    judgedAnswer(false, "round " + std::to_string(AllGameNum) + ": time up, not balanced");
    roundSlipped_ = true;
    ++timeOuts_;
    --Allchance;
    Log::E(kTag, "GetChancePlay 机会_____" + std::to_string(Allchance), false);
    if (Allchance > 0) {
        // Stops the clock, which still stands at zero, while the sequence runs; otherwise
        // countDown would take another chance on the next frame.
        isAddTime = false;
        startRoutine(PlayChanceClip(), "PlayChanceClip");
        return;
    }
    // Makes a later report carry status 1 instead of 0.
    isNormalPassGame = false;
    // The last chance spent: heard like the others, with no chance left to name.
    play(wrongClip.get());
    if (!balanceLoadDash) return;
    BalanceLoader& loader = *balanceLoadDash;
    loader.passResultList[loader.customs] = 0;
    ++loader.customs;
    report(1, loader.customs, loader.AllCunstom);
    toast("游戏失败");
}

Routine BalanceBeam::PlayChanceClip() {
    if (sources && sources->isPlaying()) sources->stop();
    play(wrongClip.get());
    // Only the first third of the clip is heard before it is stopped; a missing clip waits no
    // time. The chance clip after it gets a quarter of its length.
    co_await wait::seconds(wrongClip ? wrongClip->length() / 3 : 0);
    if (sources && sources->isPlaying()) sources->stop();
    AudioClip* chance = Allchance == 2 ? twoChaceClip.get() : Allchance == 1 ? oneChaceClip.get() : nullptr;
    play(chance);
    co_await wait::seconds(chance ? chance->length() / 4 : 0);
    isGetChance = true;
    co_await wait::seconds(3);
    toast("现在你开始吧");
    co_await wait::seconds(1);
    // A pause during the sequence keeps the clock stopped until the host resumes.
    if (!balanceLoadDash || !balanceLoadDash->Push) isAddTime = true;
}

void BalanceBeam::report(int status, int passCount, int allCount) {
    // One run reports once, however the child goes on afterwards.
    if (reported) return;
    // Set at once and not after the delay, so SetActiveBtn, due two seconds after the last pass,
    // already sees it. The score goes along as it stands now.
    reported = true;
    startRoutine(DelteCallBack(status, ALlscore, 0, passCount, allCount), "DelteCallBack");
}

Routine BalanceBeam::DelteCallBack(int state, int allScore, int level, int passcount, int allCount) {
    // resetGame stops the routines, so a run restarted within this delay sends no result.
    co_await wait::seconds(kReportDelay);
    postGameResult(state, allScore, level, passcount, allCount);
}

void BalanceBeam::postGameResult(int status, int scoesNum, int level, int passCut, int allCut) {
    if (balanceLoadDash) balanceLoadDash->gameResult(status, scoesNum, level, passCut, allCut);
}

// ---- A round laid out again.

void BalanceBeam::AgainWay() {
    if (fireWord)
        for (auto& child : fireWord->children()) pellomar::destroy(*child);
    setRightDropOpen(true);
    isnull = true;
    showtime = 0;
    showtime2 = kTens;
    targeLeft = targeRight = true;
    CloseAllBllClick();
    // Reads the old rate and weights, so it must stay above the lines that clear them. In a round
    // still open the beam is sent back to level and the fixed balls are hidden; DelateTest returns
    // them, with their weight, 1.5 seconds later.
    if ((rate >= 1 && doblabce && rightCount != 0) || leftCount != 0) {
        targe = doLeft ? -kTurnRate : kTurnRate;
        if (doblabce) {
            res = true;
            if (balanceLoadDash)
                for (auto& ball : balanceLoadDash->leftBallList)
                    if (ball) ball->setActive(false);
            cancelInvoke("DelateTest");
            invoke("DelateTest", kFixedBallsBack);
        }
    }
    // The next tilt counts as the first again and turns the single angle.
    rate = 0;
    rightCount = 0;
    leftCount = 0;
    // After a passed round the fixed balls were not hidden here, so their weight counts at once
    // and the round is open again.
    if (!doblabce) {
        if (balanceLoadDash) leftCount = balanceLoadDash->TempLeftCount;
        doblabce = true;
        targe = kTurnRate;
    }
    score = 0;
    currentscore = 0;
    if (scorenumber) scorenumber->setText("0");
    hideResult();
}

void BalanceBeam::DelateTest() {
    if (!balanceLoadDash) return;
    for (auto& ball : balanceLoadDash->leftBallList)
        if (ball) ball->setActive(true);
    // The left weight returns together with the balls, and the next decideTilt tips the beam left.
    leftCount = balanceLoadDash->TempLeftCount;
}

// ---- Sound and toasts.

void BalanceBeam::play(AudioClip* clip) {
    // A missing clip leaves whatever is playing untouched.
    if (!sources || !clip) return;
    sources->stop();
    sources->setClip(clip);
    sources->play();
}

void BalanceBeam::toast(const std::string& text) { PanelManager::Instance().ShowToast(1, text, fireWord.get(), 0); }

// ---- Fireworks.

void BalancefireWorkMove::describe(Type<BalancefireWorkMove>& type) {
    type.field("tempNum2", &BalancefireWorkMove::tempNum2).field("tempNum3", &BalancefireWorkMove::tempNum3);
}

void BalancefireWorkMove::onFirstFrame() {
    Random& random = engine().random();
    // A random lean to either side; onFrame flies along it, so the pieces spread out like a fan.
    node().transform().setLocalEulerAngles({0, 0, static_cast<float>(random.range(-50, 50))});
    tempNum2 = random.range(0.7f, 1.3f);
    tempNum3 = random.range(3.0f, 5.0f);
}

void BalancefireWorkMove::onFrame() {
    const float dt = Time::delta();
    time += dt;
    Transform& t = node().transform();
    // Speeds are in units of the effect's own size, so they read the same on any canvas.
    const float unit = 100 * t.lossyScale().y;
    // For the first second the piece climbs along its own lean, then it sinks straight down. At a
    // scale of 0.01 the unit is 1, so a tempNum3 of 4 climbs about 4 world units.
    if (time <= 1) t.translate(t.up() * (tempNum3 * unit * dt), true);
    else t.translate(glm::vec3(0, -tempNum2 * unit * dt, 0), true);
    // Removes the parent and with it this node and its siblings.
    if (time > 5 && node().parent()) pellomar::destroy(*node().parent());
}

} // namespace pellomar
