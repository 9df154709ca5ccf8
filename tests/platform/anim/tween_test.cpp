/*
 * Drives tweens and an animator by running a fixed count of frames on a test screen, sixty to the
 * second, then reading back node, image and label values. Each test builds its own nodes through
 * the fixture, starts the animation and calls frames() before checking, since values move as
 * frames pass. Frame counts are chosen to land inside an animation or clearly past its end. The
 * two behaviours defined here act as receivers: one awaits a tween in a routine, the other is
 * called by name from a clip event.
 */
#include "platform/anim/tween.h"

#include "../render/fixture.h"
#include "platform/anim/animator.h"
#include "platform/render/text.h"
#include "platform/scene/behaviour.h"
#include "platform/script/type.h"

using namespace pellomar;
using pellomar::testing::ScreenTest;

namespace {

class TweenTest : public ScreenTest {
protected:
    Node& thing() { return createNode("Thing"); }
};

TEST_F(TweenTest, StartValuesAreTakenWhenTheTweenBeginsAndEndValuesAreExact) {
    Node& n = thing();
    Tween t = tween::localMove(n, {10, 0, 0}, 0.5f).delay(0.2f).ease(Ease::InOutSine);
    // Moved by someone else before the delay is over: the tween starts from there.
    n.transform().setLocalPosition({4, 0, 0});
    frames(12); // 0.2 s at 60 frames a second
    frames(3);
    // Three frames are 0.05 s of 0.5 s, where the sine ease has covered about 2.4% of the way:
    // roughly 4.15 when starting from 4. A start taken at creation would give about 0.24 and fail
    // here.
    EXPECT_GT(n.transform().localPosition().x, 4);
    EXPECT_LT(n.transform().localPosition().x, 10);
    frames(60);
    EXPECT_EQ(n.transform().localPosition().x, 10);
    EXPECT_TRUE(t.isComplete());
}

TEST_F(TweenTest, ZeroDurationCompletesAndFromAndRelativeForms) {
    Node& n = thing();
    int done = 0;
    Node& owner = thing();
    auto& b = owner.add<Behaviour>();
    tween::scale(n, 3, 0).onComplete(bind(&b, [&] { ++done; }));
    frames(1);
    EXPECT_EQ(n.transform().localScale().x, 3);
    EXPECT_EQ(done, 1);
    n.transform().setLocalPosition({1, 1, 0});
    tween::localMove(n, {0, 5, 0}, 0.1f).relative();
    frames(10);
    EXPECT_EQ(n.transform().localPosition(), glm::vec3(1, 6, 0));
    // With from(), -3 is the starting value and the current x of 1 becomes the end. One frame is a
    // sixth of the way, so x is still negative, and ten more bring it back to 1.
    tween::localMoveAxis(n, 0, -3, 0.1f).from();
    frames(1);
    EXPECT_LT(n.transform().localPosition().x, 0);
    frames(10);
    EXPECT_EQ(n.transform().localPosition().x, 1);
}

TEST_F(TweenTest, LoopsYoyoAndIncrementSequencesChainAndShakesEndWhereTheyStarted) {
    Node& a = thing();
    tween::localMoveAxis(a, 0, 1, 0.1f).loops(2, LoopType::Yoyo).ease(Ease::Linear);
    Node& b = thing();
    tween::localMoveAxis(b, 0, 1, 0.1f).loops(3, LoopType::Incremental).ease(Ease::Linear);
    Node& c = thing();
    Sequence seq;
    seq.append(tween::localMoveAxis(c, 0, 2, 0.1f)).append(tween::localMoveAxis(c, 1, 3, 0.1f));
    Node& d = thing();
    d.transform().setLocalPosition({5, 5, 0});
    tween::shake(d, 0.2f, 3);
    // Half a second outlasts every tween above. Yoyo goes 0, 1, 0; Incremental adds its distance
    // on each loop, 0, 1, 2, 3; the sequence needs 0.1 s for x and then 0.1 s for y.
    frames(30);
    EXPECT_EQ(a.transform().localPosition().x, 0);
    EXPECT_NEAR(b.transform().localPosition().x, 3, 1e-5f);
    EXPECT_EQ(c.transform().localPosition(), glm::vec3(2, 3, 0));
    EXPECT_EQ(d.transform().localPosition(), glm::vec3(5, 5, 0));
}

TEST_F(TweenTest, KillByTargetOrIdAndATweenDiesWithItsTarget) {
    Node& n = thing();
    auto& img = box("Img", {100, 100}, {10, 10}).add<Image>();
    tween::fade(img, 0, 1).id("fade");
    tween::localMove(n, {9, 9, 9}, 1);
    EXPECT_EQ(tween::activeCount(), 2);
    EXPECT_EQ(tween::kill(img.node()), 1); // a graphic's tweens go with its node
    // The fade already went with its node, so its id matches nothing.
    EXPECT_EQ(tween::kill("fade"), 0);
    destroyNow(n);
    frames(2);
    EXPECT_EQ(tween::activeCount(), 0);
    EXPECT_EQ(caughtFaults(), 0);
}

TEST_F(TweenTest, ALabelCountsUpInWholeNumbersAndStopsWithItsLabel) {
    Text& label = box("Score", {200, 60}, {0, 0}).add<Text>();
    tween::countText(label, 3, 12, 0.5f, "/12").ease(Ease::Linear);
    // Halfway from 3 to 12 is 7.5, so a label that did not round would show a decimal point.
    frames(15);
    const std::string midway = label.text();
    EXPECT_NE(midway.find("/12"), std::string::npos) << midway;
    EXPECT_EQ(midway.find('.'), std::string::npos) << "whole numbers: " << midway;
    EXPECT_NE(midway, "12/12") << "still counting";
    frames(30);
    EXPECT_EQ(label.text(), "12/12");
    Text& gone = box("Gone", {200, 60}, {0, 0}).add<Text>();
    tween::countText(gone, 0, 100, 1);
    destroyNow(gone.node());
    // Runs beyond the tween's one second, so both its steps and its end would have met the
    // destroyed label.
    frames(70);
    EXPECT_EQ(caughtFaults(), 0);
}

struct Awaiting : Behaviour {
    Ref<Image> sand;
    bool finished = false;
    Routine drain() {
        // The routine resumes when the tween completes. At 0.2 s that takes about 12 frames, so 6
        // leave it waiting and 16 are enough.
        co_await tween::fill(*sand, 0, 0.2f).ease(Ease::Linear);
        finished = true;
    }
};

TEST_F(TweenTest, RoutinesAwaitTweens) {
    auto& img = box("Sand", {100, 100}, {10, 10}).add<Image>();
    img.setType(ImageType::Filled);
    auto& w = createNode("W").add<Awaiting>();
    w.sand = &img;
    w.startRoutine(w.drain());
    frames(6);
    EXPECT_FALSE(w.finished);
    EXPECT_GT(img.fillAmount(), 0);
    frames(10);
    EXPECT_TRUE(w.finished);
    EXPECT_EQ(img.fillAmount(), 0);
}

struct Listener : Behaviour {
    static void describe(Type<Listener>& type) { type.method("step", &Listener::step); }
    int steps = 0;
    void step() { ++steps; }
};

TEST_F(TweenTest, AnimatorsPlayClipsFireEventsAndMoveOnByParameters) {
    // The registry is global to the process, so a repeated run would find the type already there.
    if (!Registry::global().find<Listener>()) Registry::global().add<Listener>("TweenTestListener");
    Node& n = thing();
    auto& listener = n.add<Listener>();
    auto& anim = n.add<Animator>();
    auto hop = std::make_shared<AnimationClip>();
    hop->setName("hop");
    hop->length = 0.5f;
    hop->tracks.push_back({"", AnimatedProperty::PositionY, AnimationCurve::linear(0, 0, 0.5f, 2)});
    hop->events.push_back({0.25f, "step", ""});
    auto idle = std::make_shared<AnimationClip>();
    idle->setName("idle");
    idle->length = 1;
    idle->loop = true;
    anim.clips = {hop, idle};
    // An empty parameter lets hop pass to idle when it ends, while the next transition waits for
    // "jump" to be true.
    anim.transitions.push_back({"hop", "idle", ""});
    anim.transitions.push_back({"idle", "hop", "jump", true});
    std::vector<std::string> completed;
    anim.onComplete.add(bind(&listener, [&](const std::string& c) { completed.push_back(c); }));
    anim.play("hop");
    frames(20);
    EXPECT_EQ(listener.steps, 1);
    EXPECT_NEAR(n.transform().localPosition().y, 2 * 20 / 30.0f, 0.1f);
    frames(15);
    // The idle clip has no tracks, so y keeps the last value of hop.
    EXPECT_EQ(n.transform().localPosition().y, 2);
    EXPECT_EQ(completed, std::vector<std::string>{"hop"});
    EXPECT_EQ(anim.current(), "idle");
    anim.setBool("jump", true);
    // No frame runs after setBool, so the transition is taken inside that call.
    EXPECT_EQ(anim.current(), "hop");
}

} // namespace
