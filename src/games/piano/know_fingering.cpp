/*
 * Turns the material's finger numbers into a list of hat groups to be played one at a time, front
 * first. InitData puts the hats back and wires them; from then on the drag events drive the run.
 * onEndDrag has judgeDrop decide each drop, and after two right ones takes the finger out of
 * _curOptions and shows the next group; the emptied list ends the run. One index picks both the
 * hat group and the finger of each hand, so the template must keep them in the same order.
 */
#include "games/piano/know_fingering.h"

#include "platform/anim/tween.h"
#include "platform/render/graphic.h"
#include "platform/render/screen.h"
#include "platform/scene/node.h"
#include "platform/script/type.h"
#include "platform/ui/controls/input_field.h"
#include "platform/ui/rect_transform.h"
#include "ui/input/listeners.h"

#include <algorithm>

namespace pellomar {

namespace {
const QuizLook kLook{"Background/PanelWidget", 1.0f, 2.0f, 0};
constexpr int kFingers = 5;

// A hat is known by its EventTrigger, whatever its name. The visitor gets const nodes, so the cast
// gives back the write access the caller already has through the group.
std::vector<Node*> hatsOf(Node& group) {
    std::vector<Node*> out;
    group.visit([&](const Node& n) {
        if (&n != &group && n.get<EventTrigger>()) out.push_back(const_cast<Node*>(&n));
        return true;
    });
    return out;
}
} // namespace

std::vector<int> fingerOptionsOf(const JsonNode& options) {
    std::vector<int> out;
    for (std::size_t i = 0; i < options.size(); ++i) {
        const JsonNode& entry = options[i];
        if (!entry.isText()) continue;
        const std::string text = entry.asString();
        // The length is tested first, so text[0] is read only when there is one character. "3"
        // passes and becomes index 2; "6", "12" and an empty text are left out.
        if (text.size() != 1 || text[0] < '1' || text[0] > '0' + kFingers) continue;
        const int finger = text[0] - '1';
        // The first mention sets the order of play: "3", "1", "3" gives {2, 0}.
        if (std::find(out.begin(), out.end(), finger) == out.end()) out.push_back(finger);
    }
    return out;
}

KnowFingering::KnowFingering() : PianoQuizGame(kLook) {}

void KnowFingering::describe(Type<KnowFingering>&) {}

void KnowFingering::onCreated() {
    LittleGameBase::onCreated();
    findSkeleton();
    Node& own = node();
    leftHand = own.find("Background/GameArea/Hands/LeftHand");
    rightHand = own.find("Background/GameArea/Hands/RightHand");
    hats = own.find("Background/GameArea/Hats");
    resultPanel = own.find("Background/PanelWidget/ResultPanel");
    if (!leftHand || !rightHand || !hats || !resultPanel) logError("模板缺少双手、帽子或结果面板");
}

void KnowFingering::InitData(const JsonNode& data) {
    log(data.dump());
    if (resultPanel) resultPanel->setActive(false);
    const JsonNode& level = data["game_data"][0];
    _curOptions = fingerOptionsOf(level["material_data"][0][0]["options"]);
    if (_curOptions.empty()) logError("指法题目没有可用的手指编号");
    ended = false;
    if (Node* groups = hats.get())
        for (std::size_t g = 0; g < groups->childCount(); ++g) {
            Node& group = groups->child(g);
            group.setActive(false);
            for (Node* hat : hatsOf(group)) {
                // A slide back still running from an earlier drop would go on moving the hat after
                // the reset below.
                tween::kill(*hat);
                if (RectTransform* rect = RectTransform::of(*hat)) rect->setAnchoredPosition({0, 0});
                hat->transform().setLocalScale(glm::vec3(1));
                hat->transform().setLocalEulerAngles({0, 0, 0});
                if (Image* image = hat->get<Image>()) image->raycastTarget = true;
                wire(*hat, static_cast<int>(g));
            }
        }
    if (!_curOptions.empty()) showGroup(_curOptions.front());
    _curRightHatIndex = 0;
    beginQuiz(level);
}

// Earlier groups are not hidden here, so hats already placed stay visible on the fingers. An index
// without a group is ignored.
void KnowFingering::showGroup(int index) {
    if (hats && index >= 0 && index < static_cast<int>(hats->childCount())) hats->child(index).setActive(true);
}

// Runs again for the same hats at every InitData. Without the clear calls a second run would move
// a hat twice per drag and judge each drop twice; onDown and onUp are assigned and so replace
// themselves.
void KnowFingering::wire(Node& hat, int group) {
    EventTrigger* trigger = hat.get<EventTrigger>();
    if (!trigger) return;
    Event<PointerEvent&>& drag = trigger->on(TriggerType::Drag);
    drag.clear();
    drag.add(bind(this, [this, &hat](PointerEvent& e) { onDrag(hat, e); }));
    Event<PointerEvent&>& end = trigger->on(TriggerType::EndDrag);
    end.clear();
    end.add(bind(this, [this, &hat, group](PointerEvent& e) { onEndDrag(hat, group, e); }));
    UIEventListener& pointer = UIEventListener::Get(hat);
    pointer.onDown = bind(this, [](Node& n) { tween::scale(n, 1.1f, 0.2f); });
    pointer.onUp = bind(this, [](Node& n) { tween::scale(n, 1.0f, 0.2f); });
}

void KnowFingering::onDrag(Node& hat, PointerEvent& e) {
    RectTransform* rect = RectTransform::of(hat);
    const RectTransform* own = RectTransform::of(node());
    if (!rect || !own || Screen::width() <= 0 || Screen::height() <= 0) return;
    // The pointer moves in screen pixels, the hat in the game's units.
    const glm::vec2 scale{own->rect().width / static_cast<float>(Screen::width()),
                          own->rect().height / static_cast<float>(Screen::height())};
    // For a game 1000 units wide on a screen of 2000 pixels the scale is 0.5, so a drag of 10
    // pixels moves the hat 5 units.
    rect->setAnchoredPosition(rect->anchoredPosition() + e.delta * scale);
}

// The target is the finger's first child or that child's own first child; hitting either is
// enough. Call it once per drop, since it also counts the answer and plays the sound. A right drop
// returns true even when countAnswer grants no points.
bool KnowFingering::judgeDrop(Node& finger, int group, glm::vec2 screen) {
    Node* area = finger.childCount() > 0 ? &finger.child(0) : nullptr;
    Node* inner = area && area->childCount() > 0 ? &area->child(0) : nullptr;
    const std::vector<Node*> hits = EventSystem::raycastAll(screen);
    const bool onArea = area && std::find(hits.begin(), hits.end(), area) != hits.end();
    const bool onInner = inner && std::find(hits.begin(), hits.end(), inner) != hits.end();
    const bool right = (onArea || onInner) && group == finger.siblingIndex();
    if (countAnswer(right)) setScore(score() + kPointsPerAnswer);
    if (right) {
        playRight();
    } else {
        playWrong();
    }
    return right;
}

void KnowFingering::onEndDrag(Node& hat, int group, PointerEvent& e) {
    if (ended) return;
    Node* hand = hat.name() == "left" ? leftHand.get() : rightHand.get();
    if (!hand || group >= static_cast<int>(hand->childCount())) return;
    Node& finger = hand->child(group);
    if (judgeDrop(finger, group, e.position)) {
        // The scale tween started by pressing or releasing would otherwise overwrite the placed
        // scale.
        tween::kill(hat);
        // A placed hat must not be picked up again, or it would count as the second hat of its
        // pair.
        if (Image* image = hat.get<Image>()) image->raycastTarget = false;
        hat.transform().setLocalScale(glm::vec3(kPlacedScale));
        hat.transform().setPosition(finger.transform().position());
        hat.transform().setRotation(finger.transform().rotation());
        // With {2, 0} the first right drop makes the counter 1; the second makes it 2, so it
        // returns to 0, finger 2 is erased and group 0 appears. Two more right drops empty the
        // list.
        if (++_curRightHatIndex > 1) {
            _curRightHatIndex = 0;
            if (auto it = std::find(_curOptions.begin(), _curOptions.end(), group); it != _curOptions.end())
                _curOptions.erase(it);
            if (!_curOptions.empty()) showGroup(_curOptions.front());
        }
    } else {
        tween::scale(hat, 1.0f, 0.2f);
        if (RectTransform* rect = RectTransform::of(hat)) tween::anchorPos(*rect, {0, 0}, 0.5f);
    }
    if (_curOptions.empty()) endGame();
}

void KnowFingering::endGame() {
    if (ended) return;
    // Set before the delay, so a drop during the wait is neither judged nor able to schedule a
    // second report.
    ended = true;
    log("游戏结束");
    after(kEndDelay, bind(this, [this] {
              if (resultPanel) resultPanel->setActive(false);
              const std::string json = quizResultJson(score(), secondsPlayed());
              BranchBack();
              reportQuiz(json);
          }),
          true);
}

} // namespace pellomar
