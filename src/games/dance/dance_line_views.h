// What the dance line shows round its world: the home panel (title, progress, count-down), the result panel after a
// fall, and the camera that follows the line.
#pragma once

#include "game_kit/base/play_marks.h"
#include "games/dance/vd_component.h"

#include <glm/vec3.hpp>

#include <string>

namespace pellomar {
class Button;
class Text;
}

namespace pellomar::DanceLineGame {

class DanceUIHome final : public VDComponent {
public:
    void SetTitle(const std::string& title);
    void SetCountDown(int time);
    void HideCountDown();
    /// The progress words: "当前进度：" and a whole percent.
    void SetScore(const std::string& score);
    void SetScore(int percent);
    void OnBackClick() {}
    void OnVoiceClick() {}

    Ref<Text> titleText, totalScoreText, countDownText;
    Ref<Button> backBtn, voiceBtn, microphoneBtn;

protected:
    void Init() override;
};

class DanceUIResultPanel final : public VDComponent {
public:
    void ShowData(int currentScore);
    void Hide();
    void OnContinueClick(Node* clicked);
    void OnShareClick() { Hide(); }
    void OnRestartClick() { Hide(); }

    Ref<Text> histroyMaxText;
    Ref<Node> goOnBtn;

protected:
    void Init() override;

private:
    /// The share pill, the tap hint and the host's pause wait under the card.
    PlayMarks underCard;
};

/// Follows its target at a fixed offset and turn, easing after it (critically damped).
class FollowCamera final : public VDComponent {
public:
    void SetData(Node& target);
    /// On: jump to the target and follow it; off: stay.
    void SetEnable(bool isStop);
    void SetLookTTarget(glm::vec3 position);

    Ref<Node> targetTrans, lookTargetTrans;
    float distanceH = 3, distanceV = 10, smoothSpeed = 0.5f, dynamicDis = 5, cameraDisdamping = 2;
    float smoothTime = 1;
    glm::vec3 vector{-3, 10, 0};
    glm::vec3 rotation{60, 45, 0};
    glm::vec3 velocity{0};
    bool enable = false;

protected:
    void Init() override;
    void OnUpdate() override;
};

/// One step of critically damped smoothing from `current` towards `target` over about `smoothTime` seconds; the
/// velocity carries from step to step.
glm::vec3 smoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime, float dt);

} // namespace pellomar::DanceLineGame
