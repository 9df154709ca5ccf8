// The multiple-choice stave fragments in their smallest setting: four questions declared over a packaged choice
// score, question 4 shown on the first frame (its title, and its answers as text, chord names or fragments by their
// kind), and a button that plays question 3 and stops it when its span has sounded.
#pragma once

#include "platform/scene/behaviour.h"

#include <memory>
#include <string>

namespace pellomar {

template <class T>
class Type;
class CCStaveFragment;
class StaveMultipleChoiceManager;
class Text;
struct TopicInfor;

/// The title line of a question: its kind and its words, and for a chord question the chord's name.
std::string testSceneTitle(const TopicInfor& topic, const std::string& chordName);

class TestScene final : public Behaviour {
public:
    static void describe(Type<TestScene>& type);
    static constexpr const char* kScore = "qvt/test2.qvt";

    Ref<Text> titleText, anserText1, anserText2, anserText3, anserText4;
    /// The question card's words, for a question that is no stave.
    Ref<Text> questionText;
    Ref<CCStaveFragment> _staveFragment, _staveFragment1, _staveFragment2, _staveFragment3, _staveFragment4;
    /// How long the last question play lets its beats sound, in seconds.
    float playEndTime = 0;

    TestScene();
    ~TestScene() override;

    void TestButtonClick();
    void backScene();
    StaveMultipleChoiceManager* manager() const { return smcManager.get(); }

protected:
    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onDestroyed() override;

private:
    void showTopic(int number);

    std::unique_ptr<StaveMultipleChoiceManager> smcManager;
    /// The player's time when the last play began: its span is counted from there.
    float playStartedAt_ = 0;
};

} // namespace pellomar
