// Left or right hand (type 79): a monster holding up its left or its right hand slides in, and the child answers
// with the left-hand or the right-hand button. A right answer scores and brings the next monster, chosen at random;
// a wrong one marks the monster on screen and makes it pulse, and so does pressing both buttons at once. After the
// material's number of right answers the run reports its score, accuracy, time and presses.
#pragma once

#include "game_kit/touch/answer_chord.h"
#include "games/piano/piano_quiz.h"

#include <string>

namespace pellomar {

class Button;

class DiffLeftRightHand final : public PianoQuizGame {
public:
    static void describe(Type<DiffLeftRightHand>& type);
    static constexpr int kGameType = 79;
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kPulseScale = 1.2f;
    static constexpr float kReportDelay = 1;

    /// The run's result, as reported: keys in this order.
    struct ResultCall {
        int status = 0;
        int score = 0;
        int total_time = 0;
        int percentage = 0;
        int game_type = kGameType;
        int clickNum = 0;
        int wrongNum = 0;
        std::string toJson() const;
    };
    /// Right answers over all answers, in whole percent (halves to even); 0 with no answer.
    static int percentageOf(int clickNum, int wrongNum);

    DiffLeftRightHand();
    void InitData(const JsonNode& data) override;
    /// 0 the left-hand button, 1 the right-hand one.
    void answer(int hand);

    int curHandIndex() const { return _curhandIndex; }
    const ResultCall& result() const { return resultCall; }

protected:
    void onCreated() override;
    void stopQuiz() override;

private:
    /// A button let go: its hand, or a wrong try when the other button was held down with it.
    void pressed(int hand);
    Button* handButton(int hand) const;
    void changeMonster(float seconds);
    void showMonster(float seconds);
    Node* monster(int hand) const { return hand == 0 ? _leftMonster.get() : _rightMonster.get(); }
    void setMark(Node* monster, bool shown);

    ResultCall resultCall;
    int _group_num = 0;
    int _curhandIndex = 0;
    bool finished = false;
    /// A right answer sent the monster away and the next one is not chosen yet: there is no hand to tell.
    bool changing = false;
    Ref<Button> _leftHandBtn, _rightHandBtn;
    AnswerChord hands;
    Ref<Node> _leftMonster, _rightMonster;
};

} // namespace pellomar
