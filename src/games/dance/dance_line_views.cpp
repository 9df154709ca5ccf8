/*
 * Shows progress, a result card and a following view, each through nodes found under its own root.
 * The panels' Init methods look these up by name and later calls skip what was not found, so Init
 * has to come first. The result panel hides the game beneath it when shown, and its continue
 * button resets and restarts the shared controller. The camera is given a target once and then
 * eases after it on each update through smoothDamp.
 */
#include "games/dance/dance_line_views.h"

#include "games/dance/dance_line_controller.h"
#include "platform/anim/tween.h"
#include "platform/render/canvas.h"
#include "platform/render/text.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "platform/ui/controls/selectable.h"
#include "ui/input/click_listener.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace pellomar::DanceLineGame {

// ---- Home panel

void DanceUIHome::Init() {
    titleText = root->find<Text>("TitleTxt");
    totalScoreText = root->find<Text>("TotalScoreTxt");
    countDownText = root->find<Text>("countdown/Text");
    backBtn = root->find<Button>("BackBtn");
    voiceBtn = root->find<Button>("VoiceBtn");
    if (Node* back = root->find("BackBtn")) ClickListener::Get(*back).onClickAction = bind(this, [this] { OnBackClick(); });
    if (Node* voice = root->find("VoiceBtn"))
        ClickListener::Get(*voice).onClickAction = bind(this, [this] { OnVoiceClick(); });
}

void DanceUIHome::SetTitle(const std::string& title) {
    if (titleText) titleText->setText("当前曲目:" + title);
}

void DanceUIHome::SetScore(const std::string& score) {
    if (totalScoreText) totalScoreText->setText("当前进度：" + score + "%");
}

void DanceUIHome::SetScore(int percent) { SetScore(std::to_string(percent)); }

// Shows the number at full strength by switching on the text's parent. The number 1 alone fades
// out and then switches that parent off; the others stay until the next call or HideCountDown.
void DanceUIHome::SetCountDown(int time) {
    if (!countDownText) return;
    Node* holder = countDownText->node().parent();
    if (!holder) return;
    holder->setActive(true);
    countDownText->setText(std::to_string(time));
    CanvasGroup* group = holder->get<CanvasGroup>();
    if (!group) return;
    // A fade left from an earlier 1 would go on dimming the new number.
    tween::kill(*group);
    group->alpha = 1;
    if (time == 1) {
        // The node may be destroyed before the fade ends, so the callback holds a Ref and tests
        // it.
        Ref<Node> fading(holder);
        tween::fade(*group, 0, 1).onComplete(bind(this, [fading] {
            if (fading) fading->setActive(false);
        }));
    }
}

void DanceUIHome::HideCountDown() {
    if (countDownText)
        if (Node* holder = countDownText->node().parent()) holder->setActive(false);
}

// ---- Result panel

void DanceUIResultPanel::Init() {
    histroyMaxText = root->find<Text>("CorrectText");
    goOnBtn = root->find("ResultButton");
    if (goOnBtn) ClickListener::Get(*goOnBtn, 0).onClick = bind(this, [this](Node& n) { OnContinueClick(&n); });
}

void DanceUIResultPanel::ShowData(int currentScore) {
    if (histroyMaxText) histroyMaxText->setText(std::to_string(currentScore) + "%");
    if (const Node* game = root->parent()) underCard.hideGame(*game);
    // The path and the trail in the world wait under the card too.
    if (const DanceLineGameController* c = DanceLineGameController::Instance(); c && c->mainGO)
        underCard.hideUnder(*c->mainGO);
    root->setActive(true);
    // The small scale is set at each showing, so a card opened again grows from 0.3 and not from
    // the full size it was left at.
    root->transform().setLocalScale(glm::vec3(0.3f));
    tween::scale(*root, glm::vec3(1), 0.3f).ease(Ease::OutBounce);
}

// Counterpart of ShowData: what underCard hid there comes back here.
void DanceUIResultPanel::Hide() {
    root->setActive(false);
    underCard.show();
}

void DanceUIResultPanel::OnContinueClick(Node*) {
    DanceLineGameController* controller = DanceLineGameController::Instance();
    if (!controller) return;
    controller->GameReset();
    controller->GameStart();
}

// ---- Camera

glm::vec3 smoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime, float dt) {
    // Keeps the division below away from zero.
    smoothTime = std::max(0.0001f, smoothTime);
    // A step of no time moves nothing and leaves the velocity for the next one.
    if (!(dt > 0)) return current;
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x) and stays between 0 and 1 for positive x, so a long frame cannot blow
    // the motion up. With smoothTime 1 and dt 0.1, x is 0.2 and decay about 0.819: from rest, 10
    // units away, the first step covers about 0.17 and leaves a velocity of about 3.28.
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const glm::vec3 change = current - target;
    const glm::vec3 temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    glm::vec3 out = target + (change + temp) * decay;
    // Never past the target.
    if (glm::dot(target - current, out - target) > 0) {
        // The velocity goes too, or the next step would carry on beyond the target.
        out = target;
        velocity = glm::vec3(0);
    }
    return out;
}

void FollowCamera::Init() {
    smoothTime = 1;
    velocity = glm::vec3(0);
    vector = {-3, 10, 0};
    rotation = {60, 45, 0};
}

void FollowCamera::SetData(Node& target) {
    targetTrans = &target;
    root->transform().setLocalEulerAngles(rotation);
    SetEnable(true);
}

// Despite its name, a true isStop starts the following. The jump and the zero velocity keep the
// camera from gliding over from wherever it stood before.
void FollowCamera::SetEnable(bool isStop) {
    if (isStop && targetTrans) {
        root->transform().setLocalPosition(targetTrans->transform().localPosition() + vector);
        velocity = glm::vec3(0);
    }
    enable = isStop;
}

void FollowCamera::SetLookTTarget(glm::vec3 position) {
    if (lookTargetTrans) lookTargetTrans->transform().setLocalPosition(position);
}

// Moves the camera without turning it; the angles come from SetData. Both positions are local, so
// camera and target need parents with the same frame for the offset to hold.
void FollowCamera::OnUpdate() {
    if (!enable || !targetTrans || !root) return;
    Transform& t = root->transform();
    t.setLocalPosition(smoothDamp(t.localPosition(), targetTrans->transform().localPosition() + vector, velocity,
                                  smoothTime, Time::delta()));
}

} // namespace pellomar::DanceLineGame
