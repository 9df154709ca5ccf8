// The multiple-choice staves on screen: a question of a choice score, said aloud, and its four answers, each drawn as
// a small tablature fragment on a card with a button that plays it. A tap on a card chooses it: the answer whose mark
// says "RIGHT:1" is ticked and cheered, another crossed. "next" turns to the score's next question.
#pragma once

#include "platform/scene/behaviour.h"

#include <array>
#include <memory>
#include <string>

namespace pellomar {

template <class T>
class Type;
class CCStaveFragment;
class StaveMultipleChoiceManager;

class StaveChoiceScene final : public Behaviour {
public:
    static void describe(Type<StaveChoiceScene>& type);
    static constexpr const char* kScene = "StaveChoiceScene";
    static constexpr const char* kTemplate = "notation/stave_choice_scene.lua";
    static constexpr const char* kScore = "notation/scores/choice_topics.qvt";
    static constexpr int kAnswers = 4;

    Ref<CCStaveFragment> question;
    Ref<CCStaveFragment> answer0, answer1, answer2, answer3;
    Ref<Node> titleText, label0, label1, label2, label3, answerCards, mascot, cheer;

    StaveChoiceScene();
    ~StaveChoiceScene() override;

    void OnListenQuestion();
    void OnListenAnswer(int index);
    void OnChooseAnswer(int index);
    void OnSayQuestion();
    void OnNextTopic();
    void OnBackClick();
    int topicShown() const { return topic_; }
    /// Whether answer `index` of the shown question is the right one, as its mark says.
    bool isRight(int index) const;

protected:
    void onFirstFrame() override;
    void onDestroyed() override;

private:
    /// Finds the questions of the score: each runs from a measure marked as a question to the next one.
    void readTopics();
    void showTopic(int index);
    void play(float seconds);
    /// The card of answer `index`, with its "right" and "wrong" marks.
    Node* card(int index) const;
    void showMarks(int chosen, bool right);

    std::unique_ptr<StaveMultipleChoiceManager> manager_;
    int topic_ = -1;
    int plays_ = 0;
    bool solved_ = false;
};

} // namespace pellomar
