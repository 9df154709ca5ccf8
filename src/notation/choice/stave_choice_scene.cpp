/*
 * Runs the choice screen: it loads the score into a manager of its own, cuts it into topics and
 * shows one at a time. showTopic sets topic_, and the handlers for listening, choosing and
 * speaking look the topic up again from that number, so it must be set before they run. A choice
 * is judged from the answer's mark in the score, and solved_ then blocks further choices until a
 * topic is shown again. The spoken voice goes through the audio manager and the staves through
 * MIDI; each is stopped before the other starts.
 */
#include "notation/choice/stave_choice_scene.h"

#include "core/audio/audio_manager.h"
#include "core/scenes/zq_scene_manager.h"
#include "game_kit/base/judged_answer.h"
#include "notation/choice/cc_stave_fragment.h"
#include "notation/choice/choice_topics.h"
#include "notation/choice/stave_multiple_choice_manager.h"
#include "platform/base/log.h"
#include "platform/anim/tween.h"
#include "platform/io/files.h"
#include "platform/render/text.h"
#include "platform/script/type.h"

namespace pellomar {

namespace {
// Does nothing when the node is unset or has no Text, so a layout may leave a label out.
void setText(const Ref<Node>& n, const std::string& text) {
    if (Text* t = n ? n->get<Text>() : nullptr) t->setText(text);
}

void show(const Ref<Node>& n, bool on) {
    if (n) n->setActive(on);
}

/// The mark of the first beat of `first`: where a question or an answer keeps its words.
std::string markOf(const Array<BeatRender>& beats, int first) {
    // An index outside the beats gives an empty mark, in which getParam finds no item: such an
    // answer counts as not right and such a question has no voice.
    return first >= 0 && first < beats.count() ? beats[static_cast<std::size_t>(first)].text : std::string();
}
} // namespace

// Constructor and destructor are defined here because the header only forward-declares the
// manager, and unique_ptr needs its full type to delete it.
StaveChoiceScene::StaveChoiceScene() = default;
StaveChoiceScene::~StaveChoiceScene() = default;

// The names are strings apart from the C++ members, so renaming a member does not change what it
// is registered as.
void StaveChoiceScene::describe(Type<StaveChoiceScene>& type) {
    type.field("question", &StaveChoiceScene::question)
        .field("answer0", &StaveChoiceScene::answer0)
        .field("answer1", &StaveChoiceScene::answer1)
        .field("answer2", &StaveChoiceScene::answer2)
        .field("answer3", &StaveChoiceScene::answer3)
        .field("titleText", &StaveChoiceScene::titleText)
        .field("label0", &StaveChoiceScene::label0)
        .field("label1", &StaveChoiceScene::label1)
        .field("label2", &StaveChoiceScene::label2)
        .field("label3", &StaveChoiceScene::label3)
        .field("answerCards", &StaveChoiceScene::answerCards)
        .field("mascot", &StaveChoiceScene::mascot)
        .field("cheer", &StaveChoiceScene::cheer)
        .method("OnListenQuestion", &StaveChoiceScene::OnListenQuestion)
        .method("OnListenAnswer", &StaveChoiceScene::OnListenAnswer)
        .method("OnChooseAnswer", &StaveChoiceScene::OnChooseAnswer)
        .method("OnSayQuestion", &StaveChoiceScene::OnSayQuestion)
        .method("OnNextTopic", &StaveChoiceScene::OnNextTopic)
        .method("OnBackClick", &StaveChoiceScene::OnBackClick);
}

// The order matters: readTopics needs the parsed records, and showTopic needs the topics. In a
// score without questions showTopic finds no topic 0 and returns, leaving topic_ at -1.
void StaveChoiceScene::onFirstFrame() {
    manager_ = std::make_unique<StaveMultipleChoiceManager>(node());
    manager_->parseQvt(packagedFile(kScore));
    readTopics();
    showTopic(0);
}

// Destroying the manager stops its player and frees the score. The handlers test manager_ for
// null, so a call that comes later finds no topic.
void StaveChoiceScene::onDestroyed() { manager_.reset(); }

// A topic is numbered by its place among the question marks and takes every measure up to the next
// mark. With 12 measures and marks at 0 and 5, topic 0 gets 5 measures and topic 1 gets 7.
void StaveChoiceScene::readTopics() {
    const auto& measures = manager_->measureRenderArr();
    const auto& beats = manager_->beatRenderArr();
    std::vector<int> starts;
    for (int m = 0; m < measures.count(); ++m) {
        const int f = measures[static_cast<std::size_t>(m)].beatOffsetLength;
        // A measure without a valid first beat cannot start a question; it stays inside the topic
        // before it.
        if (f < 0 || f >= beats.count()) continue;
        if (!choice::getParam(beats[static_cast<std::size_t>(f)].text, "Q").empty()) starts.push_back(m);
    }
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const int end = i + 1 < starts.size() ? starts[i + 1] : measures.count();
        manager_->setTopicIndex(static_cast<int>(i), starts[i], end - starts[i]);
    }
    logInfo("StaveChoiceScene: {} questions", manager_->topics().size());
}

// An unknown number returns before anything is changed, so the shown topic stays. `topic` points
// into the manager's list, which must not grow while it is in use here.
void StaveChoiceScene::showTopic(int index) {
    const TopicInfor* topic = manager_ ? manager_->getTopicInfor(index) : nullptr;
    if (!topic) return;
    topic_ = index;
    manager_->stopMIDI();
    setText(titleText, topic->text);
    if (question) {
        question->init(*manager_);
        question->showStave(*topic);
        // A question to be heard keeps its chord to itself: the diagram and its name would match an answer's card.
        show(question->chordNode, topic->type != TopicType::Midi);
    }
    // Pointers to the fields let one loop pair answer i with label i; both lists must keep the
    // same order.
    const std::array<Ref<CCStaveFragment>*, kAnswers> fragments{&answer0, &answer1, &answer2, &answer3};
    const std::array<Ref<Node>*, kAnswers> labels{&label0, &label1, &label2, &label3};
    for (int i = 0; i < kAnswers; ++i) {
        CCStaveFragment* f = fragments[static_cast<std::size_t>(i)]->get();
        const bool has = topic->ansers && i < static_cast<int>(topic->ansers->size());
        // The fragment's parent is switched, so everything beside the fragment under that parent
        // hides with it when the topic has fewer than four answers.
        if (f) f->node().parent()->setActive(has);
        if (!has || !f) continue;
        const AnserInfor& a = (*topic->ansers)[static_cast<std::size_t>(i)];
        f->init(*manager_);
        f->showStave(a);
        // A chord answer is named beside its diagram; a bar of notes is told apart by how it looks and sounds.
        setText(*labels[static_cast<std::size_t>(i)], topic->anserType == TopicType::Chord ? a.text.value_or("") : "");
    }
    // Clears the previous topic's result: no card has index -1, so every tick and cross goes off,
    // the mascot shows and the cheer hides.
    solved_ = false;
    showMarks(-1, false);
    OnSayQuestion();
}

// Cards are looked up by name, "card0" to "card3"; null when the container is unset or has no such
// child.
Node* StaveChoiceScene::card(int index) const {
    return answerCards ? answerCards->find("card" + std::to_string(index)) : nullptr;
}

// Sets the marks of all cards on each call, so a cross from an earlier wrong choice disappears
// with the next one. After a wrong choice the mascot stays; only a right one swaps it for the
// cheer.
void StaveChoiceScene::showMarks(int chosen, bool right) {
    for (int i = 0; i < kAnswers; ++i)
        if (Node* c = card(i)) {
            if (Node* tick = c->find("right")) tick->setActive(i == chosen && right);
            if (Node* cross = c->find("wrong")) cross->setActive(i == chosen && !right);
        }
    show(mascot, !(chosen >= 0 && right));
    show(cheer, chosen >= 0 && right);
}

// RIGHT is not kept in AnserInfor, so it is read from the answer's first beat again.
// "A:1;TEXT:C;RIGHT:1" is right; any value other than exactly "1" is not.
bool StaveChoiceScene::isRight(int index) const {
    const TopicInfor* t = manager_ ? manager_->getTopicInfor(topic_) : nullptr;
    if (!t || !t->ansers || index < 0 || index >= static_cast<int>(t->ansers->size())) return false;
    const AnserInfor& a = (*t->ansers)[static_cast<std::size_t>(index)];
    return choice::getParam(markOf(manager_->beatRenderArr(), a.beatIndex), "RIGHT") == "1";
}

void StaveChoiceScene::OnChooseAnswer(int index) {
    const TopicInfor* t = manager_ ? manager_->getTopicInfor(topic_) : nullptr;
    // Only a right answer sets solved_, so after a wrong one the player may choose again.
    if (solved_ || !t || !t->ansers || index < 0 || index >= static_cast<int>(t->ansers->size())) return;
    const bool right = isRight(index);
    solved_ = right;
    showMarks(index, right);
    AudioManager::Instance()->PlayOneShot(packagedFile(right ? "mp3/Right.mp3" : "mp3/Wrong.mp3"));
    // The reported name counts from one: index 0 is "bar 1".
    judgedAnswer(right, "bar " + std::to_string(index + 1));
    if (!right)
        if (Node* c = card(index)) tween::shake(*c, 0.4f, 12);
}

// The voice comes from the question's own mark: "VOICE:mp3/q1" plays "mp3/q1.mp3". Without one the
// method returns before the MIDI is stopped.
void StaveChoiceScene::OnSayQuestion() {
    const TopicInfor* t = manager_ ? manager_->getTopicInfor(topic_) : nullptr;
    if (!t) return;
    const std::string voice = choice::getParam(markOf(manager_->beatRenderArr(), t->beatIndex), "VOICE");
    if (voice.empty()) return;
    manager_->stopMIDI();
    AudioManager::Instance()->PlayMp3(packagedFile(voice + ".mp3"));
}

// Starts no sound itself: the callers' playMidi has already started it, and `seconds` is the
// length it returned. This only books the stop.
void StaveChoiceScene::play(float seconds) {
    // A later play outlasts the stop of an earlier one.
    const int playing = ++plays_;
    // With a 3 second play and a second one started after 1 second, the first stop finds plays_ at
    // 2 instead of 1 and does nothing. A length below zero, from a span shorter than the tail cut
    // off it, counts as no wait.
    after(std::max(0.f, seconds), bind(this, [this, playing] {
        if (manager_ && playing == plays_) manager_->stopMIDI();
    }));
}

void StaveChoiceScene::OnListenQuestion() {
    (void)AudioManager::Instance()->StopMp3();
    // playMidi runs while the argument is worked out, so the sound has begun before play books its
    // end.
    if (const TopicInfor* t = manager_ ? manager_->getTopicInfor(topic_) : nullptr) play(manager_->playMidi(*t));
}

void StaveChoiceScene::OnListenAnswer(int index) {
    const TopicInfor* t = manager_ ? manager_->getTopicInfor(topic_) : nullptr;
    if (!t || !t->ansers || index < 0 || index >= static_cast<int>(t->ansers->size())) return;
    (void)AudioManager::Instance()->StopMp3();
    play(manager_->playMidi((*t->ansers)[static_cast<std::size_t>(index)]));
}

void StaveChoiceScene::OnNextTopic() {
    // Also keeps the remainder below from dividing by zero. With 3 topics, topic 2 is followed by
    // topic 0.
    if (!manager_ || manager_->topics().empty()) return;
    showTopic((topic_ + 1) % static_cast<int>(manager_->topics().size()));
}

void StaveChoiceScene::OnBackClick() {
    // The question's voice ends with its screen.
    (void)AudioManager::Instance()->StopMp3();
    ZqSceneManager::Instance()->BackScene();
}

} // namespace pellomar
