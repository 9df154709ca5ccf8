// The multiple-choice staves on screen: a question of a choice score and its four answers, each drawn as a small
// tablature fragment with its label and a button that plays it; "next" turns to the score's next question.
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
    Ref<Node> titleText, label0, label1, label2, label3, answerCards;

    StaveChoiceScene();
    ~StaveChoiceScene() override;

    void OnListenQuestion();
    void OnListenAnswer(int index);
    void OnNextTopic();
    void OnBackClick();
    int topicShown() const { return topic_; }

protected:
    void onFirstFrame() override;
    void onDestroyed() override;

private:
    /// Finds the questions of the score: each runs from a measure marked as a question to the next one.
    void readTopics();
    void showTopic(int index);
    void play(float seconds);

    std::unique_ptr<StaveMultipleChoiceManager> manager_;
    int topic_ = -1;
    int plays_ = 0;
};

} // namespace pellomar
