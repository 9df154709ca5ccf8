/*
 * Builds a question manager over a packaged score, declares measure ranges of it as questions, and
 * fills the page's labels and staves from one of them. The manager parses the score before the
 * questions are declared and before the fragments receive it. Showing and playing both look a
 * question up by number and do nothing when there is none. While a question plays, each frame
 * compares the player's clock with the start noted by the button.
 */
#include "devscenes/notation/test_scene.h"

#include "core/scenes/zq_scene_manager.h"
#include "notation/choice/cc_stave_fragment.h"
#include "notation/choice/stave_multiple_choice_manager.h"
#include "platform/base/log.h"
#include "platform/io/files.h"
#include "platform/render/text.h"
#include "platform/script/type.h"

#include <array>

namespace pellomar {

namespace {
struct Question {
    int number, firstMeasure, measures;
};
// The ranges follow each other without gaps: question 1 takes measures 0 to 7, question 2 starts
// at 0 + 8 = 8, question 3 at 8 + 5 = 13 and question 4 at 13 + 5 = 18. Changing one length means
// moving the later starts.
constexpr std::array<Question, 4> kQuestions{{{1, 0, 8}, {2, 8, 5}, {3, 13, 5}, {4, 18, 8}}};
constexpr int kShown = 4;
constexpr int kPlayed = 3;

void setText(const Ref<Text>& t, const std::string& text) {
    if (Text* label = t.get()) label->setText(text);
}

/// A fragment shows only a stave: for a question or answer of another kind its empty lines are hidden.
void showFragment(const Ref<CCStaveFragment>& f, bool shown) {
    if (CCStaveFragment* fragment = f.get()) fragment->node().setActive(shown);
}
} // namespace

// The chord name is used only for a chord question, so showTopic can pass an empty one for the
// other kinds.
std::string testSceneTitle(const TopicInfor& topic, const std::string& chordName) {
    std::string title = std::string("题目类型是：") + choice::topicTypeName(topic.type) + ", 文字：" + topic.text;
    if (topic.type == TopicType::Chord) title += ", 题目的和弦是 " + chordName;
    return title;
}

// Both are defined here because the header only forward-declares the manager, and unique_ptr needs
// its complete type to delete it.
TestScene::TestScene() = default;
TestScene::~TestScene() = default;

void TestScene::describe(Type<TestScene>& type) {
    type.field("titleText", &TestScene::titleText)
        .field("anserText1", &TestScene::anserText1)
        .field("anserText2", &TestScene::anserText2)
        .field("anserText3", &TestScene::anserText3)
        .field("anserText4", &TestScene::anserText4)
        .field("questionText", &TestScene::questionText)
        .field("_staveFragment", &TestScene::_staveFragment)
        .field("_staveFragment1", &TestScene::_staveFragment1)
        .field("_staveFragment2", &TestScene::_staveFragment2)
        .field("_staveFragment3", &TestScene::_staveFragment3)
        .field("_staveFragment4", &TestScene::_staveFragment4)
        .method("TestButtonClick", &TestScene::TestButtonClick)
        .method("backScene", &TestScene::backScene);
}

void TestScene::onCreated() {
    smcManager = std::make_unique<StaveMultipleChoiceManager>(node());
    smcManager->parseQvt(packagedFile(kScore));
    // A question that cannot be declared is logged and the loop goes on, so the others stay
    // usable.
    for (const Question& q : kQuestions)
        if (!smcManager->setTopicIndex(q.number, q.firstMeasure, q.measures))
            logError("TestScene: 第 {} 题读不出来", q.number);
    // The list holds pointers to the members, so the loop reads the scene's own references;
    // unbound ones are skipped.
    for (const Ref<CCStaveFragment>* f :
         {&_staveFragment, &_staveFragment1, &_staveFragment2, &_staveFragment3, &_staveFragment4})
        if (CCStaveFragment* fragment = f->get()) fragment->init(*smcManager);
}

void TestScene::onFirstFrame() { showTopic(kShown); }

void TestScene::showTopic(int number) {
    const TopicInfor* topic = smcManager ? smcManager->getTopicInfor(number) : nullptr;
    if (!topic) return;
    std::string chord;
    showFragment(_staveFragment, topic->type == TopicType::Stave);
    if (topic->type == TopicType::Chord) {
        chord = smcManager->getChordNodeInfor(*topic).name;
        logInfo("题目和弦名称：{}", chord);
    } else if (topic->type == TopicType::Stave) {
        if (CCStaveFragment* f = _staveFragment.get()) f->showStave(*topic);
    }
    // The title waits for the branch above, which fills in the chord name that the title and the
    // question card share.
    setText(titleText, testSceneTitle(*topic, chord));
    // The question card shows what the question is when it is no stave: its words, or its chord's name.
    setText(questionText, topic->type == TopicType::Stave ? std::string() : topic->type == TopicType::Chord ? chord : topic->text);
    const std::array<Ref<Text>*, 4> labels{&anserText1, &anserText2, &anserText3, &anserText4};
    const std::array<Ref<CCStaveFragment>*, 4> fragments{&_staveFragment1, &_staveFragment2, &_staveFragment3,
                                                         &_staveFragment4};
    // A question without an answer list counts as having none. The loop stops at the smaller of
    // four and the answer count: with three answers the fourth label and fragment keep what they
    // had, and with six the last two are not shown.
    const std::size_t answers = topic->ansers ? topic->ansers->size() : 0;
    for (std::size_t i = 0; i < labels.size() && i < answers; ++i) {
        const AnserInfor& a = (*topic->ansers)[i];
        const std::string n = std::to_string(i + 1);
        showFragment(*fragments[i], topic->anserType == TopicType::Stave);
        // The kind belongs to the question, so its answers are all drawn the same way. Stave
        // answers leave their label's text untouched.
        switch (topic->anserType) {
        case TopicType::Text: setText(*labels[i], "答案是文本" + n + "：" + a.text.value_or("")); break;
        case TopicType::Chord:
            setText(*labels[i], "答案是和弦" + n + "：" + smcManager->getChordNodeInfor(a).name);
            break;
        case TopicType::Stave:
            if (CCStaveFragment* f = fragments[i]->get()) f->showStave(a);
            break;
        default: break;
        }
    }
}

void TestScene::TestButtonClick() {
    const TopicInfor* topic = smcManager ? smcManager->getTopicInfor(kPlayed) : nullptr;
    if (!topic) return;
    playEndTime = smcManager->playMidi(*topic);
    // The clock is read after playMidi, so that a reset of the clock by the new play cannot leave
    // an old start here.
    playStartedAt_ = smcManager->getCurPlayTime();
}

// With a start of 12 and a span of 4, the first frame on which the clock reads 16 or more stops
// the player.
void TestScene::onFrame() {
    // The span is a length; the player's clock may count from the score's start, so it is measured from the play.
    if (smcManager && smcManager->playing() && smcManager->getCurPlayTime() - playStartedAt_ >= playEndTime)
        smcManager->stopMIDI();
}

// The manager is freed while it still exists, then dropped; from here manager() returns null and
// the null tests in the other methods apply.
void TestScene::onDestroyed() {
    if (smcManager) smcManager->free();
    smcManager.reset();
}

void TestScene::backScene() { ZqSceneManager::Instance()->BackScene(); }

} // namespace pellomar
