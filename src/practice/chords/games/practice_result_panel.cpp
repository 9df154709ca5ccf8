/*
 * Fills the result card of a chord game from the shared ScorePracticeData and turns its buttons
 * into events. Init does the whole job: it looks up the widgets, picks a layout by game kind and
 * wires the buttons last. For the precision games it also copies the chord names into chordList,
 * which Oninit reads row by row. The shared data is only read here, so the game's outcome must be
 * stored before Init runs.
 */
#include "practice/chords/games/practice_result_panel.h"

#include "core/audio/audio_manager.h"
#include "core/events/event_manager.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/script/type.h"
#include "practice/chords/games/chord_game_rules.h"
#include "practice/chords/kit/result_widgets.h"
#include "practice/chords/song/score_practice_data.h"
#include "ui/input/click_listener.h"
#include "ui/lists/warp_content.h"

namespace pellomar {

namespace {
using GameType = ScorePracticeData::ChordGameType;
// Clears onClick first, so that a handler left there does not run beside the new action. A missing
// button is skipped.
void press(Node* button, Callback<void()> action) {
    if (!button) return;
    ClickListener& l = ClickListener::Get(*button);
    l.onClick = {};
    l.onClickAction = std::move(action);
}
// Aliasing shared_ptr with an empty owner: it points at the sprite but neither keeps it alive nor
// deletes it, so the sprite must outlive its use by the image. An empty Ref gives a null pointer.
std::shared_ptr<Sprite> shown(const Ref<Sprite>& sprite) {
    return std::shared_ptr<Sprite>(std::shared_ptr<Sprite>(), sprite.get());
}
void send(const char* event) {
    AudioManager::Instance()->PlayOpenSound();
    EventManager::Instance().Send(event, {});
}
} // namespace

void PracticeResultPanel::describe(Type<PracticeResultPanel>& type) {
    using P = PracticeResultPanel;
    type.field("successMascotSp", &P::successMascotSp)
        .field("failureMascotSp", &P::failureMascotSp)
        .field("successSp", &P::successSp)
        .field("failureSp", &P::failureSp)
        .field("ring", &P::ring)
        .field("animTime", &P::animTime)
        .method("Init", &P::Init);
}

void PracticeResultPanel::onCreated() { instance = this; }

void PracticeResultPanel::onEnabled() {
    if (const Scene* scene = node().scene()) underPanel.hideIn(*scene);
}

void PracticeResultPanel::onDisabled() { underPanel.show(); }

void PracticeResultPanel::onDestroyed() {
    // Cleared only while it still names this panel, so an older panel destroyed after a newer one
    // was created does not unregister the newer one.
    if (instance.get() == this) instance = nullptr;
}

void PracticeResultPanel::InitPanel() {
    percentLb = node().find<Text>("center/normalResult/circleBg/percent");
    rightBtnLb = node().find<Text>("buttom/again/Text");
    simpleObj = node().find("center/simpleResultImg");
    normalObj = node().find("center/normalResult");
    quitBtn = node().find("buttom/quit");
    rightBtn = node().find("buttom/again");
    warp = node().find<UIWarpContent>("center/normalResult/detailedBg/Scroll View");
    percentImg = node().find<Image>("center/normalResult/circleBg/circle");
    normalTitleImg = node().find<Image>("center/normalResult/titleImg");
    simpleTitleImg = node().find<Image>("center/simpleResultImg");
    mascotImg = node().find<Image>("center/simpleResultImg/mascotIcon");
    freedomPointTrans = node().find("center/normalResult/circleBg/circle/freedomPoint");
}

void PracticeResultPanel::CalculateResult() {
    // Emptied first, or a second Init on the same panel would list the names twice.
    chordList.clear();
    for (const auto& [name, count] : ScorePracticeData::Instance().chordResultList) chordList.push_back(name);
}

void PracticeResultPanel::SetPercentImg(float percent) {
    if (ring) ring->SetPercentImg(percent, animTime);
}

void PracticeResultPanel::Init() {
    InitPanel();
    ScorePracticeData& d = ScorePracticeData::Instance();
    switch (d.currentGameType) {
    case GameType::PrecisionRate:
    case GameType::AccordingToTheNameGuessChordsPrecisionRate:
        if (simpleObj) simpleObj->setActive(false);
        if (normalObj) normalObj->setActive(true);
        if (normalTitleImg) normalTitleImg->setSprite(shown(d.success ? successSp : failureSp));
        CalculateResult();
        SetPercentImg(d.percent);
        // Needs CalculateResult to have run: the row count is the list's size.
        if (warp) {
            warp->onInitializeItem = bind(this, &PracticeResultPanel::Oninit);
            warp->Init(static_cast<int>(chordList.size()));
        }
        break;
    case GameType::SimpleTests:
    case GameType::TimeTrial:
        if (simpleObj) simpleObj->setActive(true);
        if (normalObj) normalObj->setActive(false);
        if (mascotImg) mascotImg->setSprite(shown(d.success ? successMascotSp : failureMascotSp));
        if (simpleTitleImg) simpleTitleImg->setSprite(shown(d.success ? successSp : failureSp));
        break;
    case GameType::NULL_: break;
    }
    if (rightBtn) {
        rightBtn->setActive(true);
        const bool nameGame = d.currentGameType == GameType::AccordingToTheNameGuessChordsPrecisionRate;
        // A failed game of either kind offers another try. A pass with a next game offers the next
        // level. A pass with none left, or a pass in the name game whatever HasNext says, falls to
        // the continue label, which sends the same kNext event.
        if ((!nameGame && d.HasNext()) || !d.success) {
            // Copied into the action, so a press matches the label even if the shared outcome
            // changes later.
            const bool passed = d.success;
            if (rightBtnLb) rightBtnLb->setText(passed ? kNextLevel : kAgain);
            press(rightBtn.get(), detached([passed] { send(passed ? kNext : kRestart); }));
        } else {
            if (rightBtnLb) rightBtnLb->setText(kContinue);
            press(rightBtn.get(), detached([] { send(kNext); }));
        }
    }
    press(quitBtn.get(), detached([] { send(kBack); }));
}

void PracticeResultPanel::Oninit(Node& obj, int index) {
    if (index < 0 || index >= static_cast<int>(chordList.size())) return;
    const std::string& name = chordList[static_cast<std::size_t>(index)];
    ScorePracticeData& d = ScorePracticeData::Instance();
    if (Text* left = obj.find<Text>("leftLb")) left->setText(name + " 和弦准确率");
    // A chord that was counted but has no entry among the right answers shows 0%.
    const int* right = d.chordTrueResultList.find(name);
    const int* total = d.chordResultList.find(name);
    if (Text* rightLb = obj.find<Text>("rightLb"))
        rightLb->setText(right && total ? chordgames::rowPercent(*right, *total) : "0%");
}

} // namespace pellomar
