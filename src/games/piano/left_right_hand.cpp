/*
 * Runs a quiz in which a randomly picked monster slides in and the child presses the button for
 * its hand. Presses pass through the hands chord to answer, which compares them with _curhandIndex
 * and keeps the tallies in resultCall. A right answer lowers _group_num and starts changeMonster,
 * whose slide ends in showMonster with the next pick; the changing flag blocks answers in between.
 * The last right answer sets finished, which holds until InitData begins another run, and the
 * result is reported after a delay.
 */
#include "games/piano/left_right_hand.h"

#include "platform/anim/tween.h"
#include "platform/base/random.h"
#include "platform/scene/engine.h"
#include "platform/scene/node.h"
#include "platform/script/type.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/rect_transform.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace pellomar {

namespace {
const QuizLook kLook{"PanelWidget", 0.5f, 1.0f, 3, 0.5f};

float widthOf(const Node* n) {
    const RectTransform* rect = n ? RectTransform::of(*n) : nullptr;
    return rect ? rect->size().x : 0;
}
} // namespace

std::string DiffLeftRightHand::ResultCall::toJson() const {
    // ordered_json keeps the keys in the order written here, where the plain json type would sort
    // them by name.
    nlohmann::ordered_json json;
    json["status"] = status;
    json["score"] = score;
    json["total_time"] = total_time;
    json["percentage"] = percentage;
    json["game_type"] = game_type;
    json["clickNum"] = clickNum;
    json["wrongNum"] = wrongNum;
    return json.dump();
}

// Share of clicks that were not wrong. nearbyint by default rounds halves to the even number: 1
// wrong of 8 is 87.5 and gives 88, 3 wrong of 8 is 62.5 and gives 62. No clicks give 0 instead of
// a division by zero.
int DiffLeftRightHand::percentageOf(int clickNum, int wrongNum) {
    if (clickNum <= 0) return 0;
    return static_cast<int>(std::nearbyint((1.0 - static_cast<double>(wrongNum) / clickNum) * 100));
}

DiffLeftRightHand::DiffLeftRightHand() : PianoQuizGame(kLook) {}

void DiffLeftRightHand::describe(Type<DiffLeftRightHand>& type) {
    // Callers by name skip the chord check in pressed, so answer has to check the hand number
    // itself.
    type.method("answer", &DiffLeftRightHand::answer);
}

void DiffLeftRightHand::onCreated() {
    LittleGameBase::onCreated();
    findSkeleton();
    Node& own = node();
    _leftHandBtn = own.find<Button>("Buttons/Button_0");
    _rightHandBtn = own.find<Button>("Buttons/Button_1");
    _leftMonster = own.find("Monsters/Left");
    _rightMonster = own.find("Monsters/Right");
    if (!_leftHandBtn || !_rightHandBtn || !_leftMonster || !_rightMonster) logError("模板缺少按钮或怪兽");
    for (int hand : {0, 1})
        if (Button* button = handButton(hand)) {
            hands.add(*button);
            // The hand is captured by value, so each button keeps its own number after the loop
            // has ended.
            button->onClick.add(bind(this, [this, hand] { pressed(hand); }));
        }
}

Button* DiffLeftRightHand::handButton(int hand) const {
    return hand == 0 ? _leftHandBtn.get() : hand == 1 ? _rightHandBtn.get() : nullptr;
}

void DiffLeftRightHand::pressed(int hand) {
    Button* button = handButton(hand);
    if (!button) return;
    switch (hands.clicked(*button)) {
    case AnswerChord::Press::Alone: answer(hand); break;
    // Both hands at once tell nothing of which one the monster raised.
    case AnswerChord::Press::Chord: answer(1 - _curhandIndex); break;
    case AnswerChord::Press::Spent: break;
    }
}

void DiffLeftRightHand::InitData(const JsonNode& data) {
    log(data.dump());
    const JsonNode& level = data["game_data"][0];
    // The number of right answers still needed; wrong ones do not lower it.
    _group_num = level["material_data"][0]["group_num"].asInt();
    // Every hand-over begins a new run: nothing of an earlier one is counted again.
    resultCall = ResultCall{};
    finished = false;
    beginQuiz(level);
    showMonster(0);
}

void DiffLeftRightHand::setMark(Node* m, bool shown) {
    if (m && m->childCount() > 0) m->child(0).setActive(shown);
}

void DiffLeftRightHand::changeMonster(float seconds) {
    Node* left = _leftMonster.get();
    Node* right = _rightMonster.get();
    if (!left || !right) return;
    setMark(left, false);
    setMark(right, false);
    tween::kill(*left);
    tween::kill(*right);
    // Stays set until showMonster clears it, which keeps answers out for the whole slide.
    changing = true;
    const float screen = widthOf(&node());
    // Both leave the view on the left; the next one comes in from the right when the slide ends.
    tween::localMoveAxis(*right, 0, -screen / 2 - widthOf(right) / 2, seconds);
    tween::localMoveAxis(*left, 0, -screen / 2 - widthOf(left) / 2, seconds)
        .onComplete(bind(this, [this, seconds] { showMonster(seconds); }));
}

void DiffLeftRightHand::showMonster(float seconds) {
    Node* left = _leftMonster.get();
    Node* right = _rightMonster.get();
    if (!left || !right) return;
    // The pick ignores the previous one, so the same monster may come twice in a row.
    _curhandIndex = engine().random().range(0, 2);
    changing = false;
    left->setActive(_curhandIndex == 0);
    right->setActive(_curhandIndex == 1);
    setMark(left, false);
    setMark(right, false);
    const float screen = widthOf(&node());
    for (Node* m : {left, right}) {
        // The right monster's slide out has no callback and may still be running; it would pull
        // against the slide in.
        tween::kill(*m);
        if (RectTransform* rect = RectTransform::of(*m)) rect->setAnchoredPosition({screen / 2, 0});
        tween::localMoveAxis(*m, 0, 0, seconds);
    }
}

void DiffLeftRightHand::answer(int hand) {
    // A press while the monster that was told leaves would be judged by the hand it raised: a second tap of a double
    // tap would answer the next monster unseen.
    if (finished || changing || (hand != 0 && hand != 1)) return;
    ++resultCall.clickNum;
    if (Node* pressed = monster(hand)) {
        tween::kill(*pressed);
        pressed->transform().setLocalScale(glm::vec3(1));
    }
    if (hand != _curhandIndex) {
        ++resultCall.wrongNum;
        countAnswer(false);
        playWrong();
        Node* shown = monster(_curhandIndex);
        if (!shown) return;
        setMark(shown, true);
        // Two yoyo loops grow the monster and bring it back, and the mark shows until they end.
        // The same monster then waits for another try.
        tween::scale(*shown, kPulseScale, 0.2f).loops(2, LoopType::Yoyo).onComplete(bind(this, [this] {
            if (Node* m = monster(_curhandIndex)) {
                setMark(m, false);
                m->transform().setLocalScale(glm::vec3(1));
            }
        }));
        return;
    }
    if (countAnswer(true)) setScore(score() + kPointsPerAnswer);
    resultCall.score = score();
    --_group_num;
    playRight();
    // Also runs after the last right answer; the monster that comes in then cannot be answered,
    // because finished is set below.
    changeMonster(kSlideSeconds);
    if (_group_num >= 1) return;
    finished = true;
    // Taken before the report delay, so the wait does not count as playing time.
    resultCall.total_time = static_cast<int>(std::nearbyint(secondsPlayed()));
    resultCall.percentage = percentageOf(resultCall.clickNum, resultCall.wrongNum);
    after(kReportDelay, bind(this, [this] { reportQuiz(resultCall.toJson()); }), true);
}

// Clears the score and stops both monsters, but leaves the tallies in resultCall for InitData to
// reset.
void DiffLeftRightHand::stopQuiz() {
    setScore(0);
    for (Node* m : {_leftMonster.get(), _rightMonster.get()})
        if (m) tween::kill(*m);
}

} // namespace pellomar
