/*
 * Builds small node trees in a running engine, steps it by hand and checks what the components
 * recorded. The fixture starts a headless engine with one empty scene; a test adds nodes and
 * components, calls frames(n) and compares counters, step lists or the shared journal. The
 * journal, the fault count and the type registry outlive a single test, so the first two are reset
 * in SetUp and types are registered behind a static flag. The last test makes its own engine with
 * a window's settings and replaces the loop's waiter and waker by lambdas, which it must take out
 * again.
 */
#include "platform/scene/scene.h"

#include "platform/base/fault.h"
#include "platform/base/log.h"
#include "platform/base/loop_rest.h"
#include "platform/base/main_queue.h"
#include "platform/base/thread_pool.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/engine.h"
#include "platform/scene/idle.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

using namespace pellomar;

namespace {

// Hooks append here in the order they run, as the node's name plus a suffix. Tests clear it midway
// so that a comparison covers one step alone.
std::vector<std::string> journal;

struct Probe : Behaviour {
    std::string tag;
    void onCreated() override { journal.push_back(node().name() + ".created"); }
    void onEnabled() override { journal.push_back(node().name() + ".enabled"); }
    void onFirstFrame() override { journal.push_back(node().name() + ".first"); }
    void onDisabled() override { journal.push_back(node().name() + ".disabled"); }
    void onDestroyed() override { journal.push_back(node().name() + ".destroyed"); }
};

// The count goes up before the throw, so a frame whose hook fails is still counted: three failing
// frames give frames == 3 and three faults.
struct Counter : Behaviour {
    int frames = 0;
    bool throwEachFrame = false;
    void onFrame() override {
        ++frames;
        if (throwEachFrame) throw ScriptError("boom");
    }
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        journal.clear();
        resetCaughtFaults();
        setLogEcho(false);
        engine = std::make_unique<Engine>(EngineSettings{.headless = true});
        engine->scenes().addBuilder("Blank", [](Scene&) { return true; });
        engine->scenes().load("Blank");
        // load() only asks for the scene; it is built and made active inside a frame, so active()
        // is read after this call.
        engine->frame();
        scene = engine->scenes().active();
        ASSERT_NE(scene, nullptr);
    }
    void TearDown() override { engine.reset(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->frame();
    }

    std::unique_ptr<Engine> engine;
    // Borrowed from the engine. A load that replaces the other scenes drops Blank, and this
    // pointer must not be used after the frame that does so.
    Scene* scene = nullptr;
};

TEST_F(SceneTest, CreatedAndEnabledRunWhenFirstActiveAndFirstFrameComesLater) {
    Node& parent = scene->addRoot("parent");
    parent.setActive(false);
    Node& child = parent.addChild("child");
    // Adding to an inactive node only stores the component; its created and enabled hooks wait for
    // the node to become active in the hierarchy.
    parent.add<Probe>();
    child.add<Probe>();
    EXPECT_TRUE(journal.empty()) << "no hooks while inactive";

    parent.setActive(true);
    // Activation goes down the tree and finishes both hooks of the parent before it reaches the
    // child.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"parent.created", "parent.enabled", "child.created", "child.enabled"}));
    journal.clear();
    frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"parent.first", "child.first"}));

    journal.clear();
    // Created belongs to the first activation alone, so switching off and on again yields just
    // disabled and enabled, parent before child in both directions.
    parent.setActive(false);
    parent.setActive(true);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"parent.disabled", "child.disabled", "parent.enabled", "child.enabled"}));
}

TEST_F(SceneTest, FrameHooksRunOnceAFrameInOrderWhileOthersComeAndGo) {
    // Each step leaves holes in the hook lists or none; whatever the lists look like after it, the components still
    // active run once a frame, in the order they last became active.
    std::vector<std::string> order;
    struct Tick : Behaviour {
        // Set right after add() returns. onFrame uses it without a check, so it has to be in place
        // before the next frame.
        std::vector<std::string>* order = nullptr;
        void onFrame() override { order->push_back(node().name()); }
    };
    std::vector<Node*> nodes;
    for (const char* name : {"a", "b", "c", "d", "e"}) {
        nodes.push_back(&scene->addRoot(name));
        nodes.back()->add<Tick>().order = &order;
    }
    // Clears the shared list first, so the returned copy holds the names of one frame only.
    auto frame = [&] {
        order.clear();
        frames(1);
        return order;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(frame(), (Names{"a", "b", "c", "d", "e"}));
    nodes[1]->setActive(false);
    EXPECT_EQ(frame(), (Names{"a", "c", "d", "e"}));
    EXPECT_EQ(frame(), (Names{"a", "c", "d", "e"})) << "a frame without a hole";
    nodes[3]->setActive(false);
    // From here on nodes[0] points at a destroyed node and must stay untouched; the other entries
    // keep their indexes.
    destroyNow(*nodes[0]);
    EXPECT_EQ(frame(), (Names{"c", "e"}));
    // Coming back puts b behind e, not in its old place between a and c, and f follows because it
    // became active later still.
    nodes[1]->setActive(true);
    scene->addRoot("f").add<Tick>().order = &order;
    EXPECT_EQ(frame(), (Names{"c", "e", "b", "f"}));
    nodes[4]->setActive(false);
    EXPECT_EQ(frame(), (Names{"c", "b", "f"}));
}

TEST_F(SceneTest, RefsTestFalseAfterDestroyAndThrowOnUse) {
    Node& n = scene->addRoot("n");
    Ref<Node> ref(n);
    // Two ways to destroy are compared: destroy() leaves the node alive until the frame ends,
    // destroyNow() makes references test false at once.
    destroy(n);
    EXPECT_TRUE(ref) << "a deferred destroy waits for the end of the frame";
    frames(1);
    EXPECT_FALSE(ref);
    // Using a dead reference raises a ScriptError instead of reaching the node's memory, so
    // callers can catch it.
    EXPECT_THROW(ref->name(), ScriptError);

    Node& m = scene->addRoot("m");
    Ref<Node> mref(m);
    destroyNow(m);
    EXPECT_FALSE(mref);
    EXPECT_EQ(scene->find("m"), nullptr);
}

TEST_F(SceneTest, AComponentIsFoundByItsNodesPath) {
    Node& root = scene->addRoot("root");
    Node& leaf = root.addChild("a").addChild("b");
    Probe& probe = leaf.add<Probe>();
    leaf.setActive(false);
    // The path starts below the node that is asked: root itself is not part of "a/b". Scene::find,
    // by contrast, begins its path with the root's name.
    EXPECT_EQ(root.find<Probe>("a/b"), &probe) << "inactive nodes too";
    EXPECT_EQ(root.find<Probe>("a"), nullptr) << "a node without the component";
    EXPECT_EQ(root.find<Probe>("a/c"), nullptr) << "no such node";
}

struct SelfDestroyer : Behaviour {
    bool ranOn = false;
    void closeScene() {
        // Takes down the whole tree, this component and its node included, while this method is
        // still on the stack.
        destroyNow(node().root());
        // Memory stays until the end of the frame: the handler runs on.
        ranOn = node().name() == "button";
        wasRun = ranOn;
    }
    // Static, because the test reads it after the component has been destroyed.
    static inline bool wasRun = false;
};

TEST_F(SceneTest, HandlerDestroysItsOwnSceneAndRunsOn) {
    Node& root = scene->addRoot("root");
    auto& s = root.addChild("button").add<SelfDestroyer>();
    Event<> click;
    click.add(bind(&s, &SelfDestroyer::closeScene));
    click();
    EXPECT_TRUE(SelfDestroyer::wasRun);
    EXPECT_TRUE(scene->roots().empty());
    click(); // the owner is gone: nothing happens
    // Goes past the end of the frame, where the memory is reclaimed, to show that the cleanup
    // raises no fault either.
    frames(2);
    EXPECT_EQ(caughtFaults(), 0);
}

TEST_F(SceneTest, ReplyAndTimerAfterOwnerDiedDoNothing) {
    Node& n = scene->addRoot("n");
    auto& c = n.add<Counter>();
    int replies = 0;
    Callback<void(int)> reply = bind(&c, [&replies](int v) { replies += v; });
    // The timer sits on another component of the same node, while its callback is owned by c. Its
    // 100 differs from the reply's 1, so a total of 101 would betray the timer and 2 the late
    // reply.
    n.add<Behaviour>().after(0.1f, bind(&c, [&replies] { replies += 100; }));
    reply(1);
    EXPECT_EQ(replies, 1);
    destroyNow(n);
    reply(1);
    frames(20);
    EXPECT_EQ(replies, 1);
    EXPECT_EQ(caughtFaults(), 0);
}

TEST_F(SceneTest, ThrowingHookLeavesOthersRunningAndCountsAFault) {
    auto& bad = scene->addRoot("bad").add<Counter>();
    bad.throwEachFrame = true;
    auto& good = scene->addRoot("good").add<Counter>();
    frames(3);
    EXPECT_EQ(good.frames, 3) << "the first frame hook follows the first-frame hook in the same frame";
    EXPECT_EQ(bad.frames, 3);
    EXPECT_EQ(caughtFaults(), 3);
    // quit() comes first so that run() ends by itself. With faults counted, the value expected
    // from it is 1, not 0.
    engine->quit();
    EXPECT_EQ(engine->run(), 1);
}

struct Runner : Behaviour {
    std::vector<std::string> steps;
    // Takes n frames after its start: with n = 2, step0 is recorded at once, step1 after one frame
    // and done after the second.
    Routine counting(int n) {
        for (int i = 0; i < n; ++i) {
            steps.push_back("step" + std::to_string(i));
            co_await wait::frame();
        }
        steps.push_back("done");
    }
    Routine stopsItself() {
        steps.push_back("before");
        co_await wait::frame();
        // Stopping does not cut the current step short. The code runs on to the next co_await and
        // is not resumed from there, so "never" stays out. The routine must have been started
        // under the name "self" for this to find it.
        stopRoutine("self");
        steps.push_back("after stop, same step");
        co_await wait::frame();
        steps.push_back("never");
    }
    Routine parent() {
        steps.push_back("parent");
        // The child's first step runs in the same step as the await, and the parent goes on once
        // the child has finished.
        co_await counting(2);
        steps.push_back("parent again");
    }
    Routine sleeper() {
        co_await wait::seconds(0.5f);
        steps.push_back("woke");
    }
};

// A host message is handled at the start of a frame, and what its handler hands to the main thread runs in that same
// frame, before the frame hooks: an answer the host sends reaches the screen a frame sooner than work queued twice.
TEST_F(SceneTest, WorkAHostMessageQueuesRunsInTheSameFrame) {
    auto& counter = scene->addRoot("counter").add<Counter>();
    frames(1);
    std::vector<int> seenAt;
    // The message comes from another thread, as a host's would; join() makes sure it is queued
    // before the next frame begins.
    std::thread([&] {
        engine->messages().post([&] {
            engine->queue().post([&] { seenAt.push_back(counter.frames); });
            // The added 100 tells this entry from the queued work's. With before = 1, the queue
            // records 1 in the first frame, its hook then raises the count to 2, and this message
            // records 102 in the following frame.
            engine->messages().post([&] { seenAt.push_back(100 + counter.frames); });
        });
    }).join();
    const int before = counter.frames;
    frames(1);
    ASSERT_EQ(seenAt.size(), 1u) << "a message sent while messages are delivered waits for the next frame";
    EXPECT_EQ(seenAt[0], before) << "the queued work ran in the frame of the message, before its frame hooks";
    frames(1);
    ASSERT_EQ(seenAt.size(), 2u);
    EXPECT_EQ(seenAt[1], 100 + before + 1);
}

TEST_F(SceneTest, RoutinesStepFramesAndNest) {
    auto& r = scene->addRoot("r").add<Runner>();
    // The coroutine call only makes the Routine; startRoutine runs it up to its first wait.
    r.startRoutine(r.counting(2));
    EXPECT_EQ(r.steps, (std::vector<std::string>{"step0"})) << "first step inside the start call";
    frames(2);
    EXPECT_EQ(r.steps, (std::vector<std::string>{"step0", "step1", "done"}));

    r.steps.clear();
    r.startRoutine(r.parent());
    frames(4);
    EXPECT_EQ(r.steps, (std::vector<std::string>{"parent", "step0", "step1", "done", "parent again"}));
}

TEST_F(SceneTest, RoutineStopsItselfAndStoppedOneResumes) {
    auto& r = scene->addRoot("r").add<Runner>();
    r.startRoutine(r.stopsItself(), "self");
    frames(3);
    EXPECT_EQ(r.steps, (std::vector<std::string>{"before", "after stop, same step"}));

    r.steps.clear();
    // The returned handle names this one run. It serves to stop the routine and later to start it
    // again with its loop counter kept, which is why step1 follows and not a second step0.
    Routine c = r.startRoutine(r.counting(3));
    r.stopRoutine(c);
    frames(2);
    EXPECT_EQ(r.steps, (std::vector<std::string>{"step0"}));
    r.startRoutine(c);
    EXPECT_EQ(r.steps, (std::vector<std::string>{"step0", "step1"})) << "resumes where it stopped";
}

TEST_F(SceneTest, RoutineStoppedWhileAwaitingAChildLetsBothGo) {
    // Run under LeakSanitizer: a parent stopped mid-wait must release the child it awaited.
    Node& n = scene->addRoot("r");
    auto& r = n.add<Runner>();
    r.startRoutine(r.parent());
    frames(1);
    // Deactivation stops the routines while the parent waits on the child and the child waits for
    // a frame. Neither "done" nor "parent again" may appear in the frames after it.
    n.setActive(false);
    frames(2);
    EXPECT_EQ(r.steps, (std::vector<std::string>{"parent", "step0", "step1"}));
}

TEST_F(SceneTest, RoutinesWaitSecondsAndDieWithDeactivation) {
    Node& n = scene->addRoot("r");
    auto& r = n.add<Runner>();
    r.startRoutine(r.sleeper());
    // The two counts bracket the half second: still asleep after 20 frames, awake after 35. A
    // change to the headless time step has to keep 0.5 s between them.
    frames(20);
    EXPECT_TRUE(r.steps.empty());
    frames(15);
    EXPECT_EQ(r.steps, (std::vector<std::string>{"woke"}));

    r.steps.clear();
    r.startRoutine(r.sleeper());
    // Off and on within the same frame is enough to drop the routine, and activation does not
    // bring it back; 60 frames are well past its wake-up time.
    n.setActive(false);
    n.setActive(true);
    frames(60);
    EXPECT_TRUE(r.steps.empty());
}

struct Invoked : Behaviour {
    int calls = 0;
    void ping() { ++calls; }
    // invoke() is given text, so the method must be described under that name before it can be
    // called.
    static void describe(Type<Invoked>& t) { t.method("ping", &Invoked::ping); }
};

TEST_F(SceneTest, DelayedCallsByNameStackAndCancelTogether) {
    static bool registered = false;
    // The registry is global and survives the fixture; the flag keeps a repeated run in the same
    // process from adding the type again.
    if (!registered) Registry::global().add<Invoked>("Invoked"), registered = true;
    auto& b = scene->addRoot("b").add<Invoked>();
    b.invoke("ping", 0.1f);
    b.invoke("ping", 0.2f);
    EXPECT_TRUE(b.isInvoking("ping"));
    frames(15);
    EXPECT_EQ(b.calls, 2);
    // A third argument makes the call repeat: first after 0.1 s, then at each further 0.1 s. Two
    // or more of these within 20 frames lift the count from 2 to at least 4.
    b.invoke("ping", 0.1f, 0.1f);
    b.invoke("ping", 0.5f);
    frames(20);
    EXPECT_GE(b.calls, 4);
    // One cancel by name has to remove both the repeating call and the single one at 0.5 s, which
    // is not yet due after 20 frames. The 30 frames that follow would reach it.
    b.cancelInvoke("ping");
    const int seen = b.calls;
    frames(30);
    EXPECT_EQ(b.calls, seen);
}

struct Holder : Behaviour {
    Ref<Node> target;
    std::vector<Ref<Node>> tabs;
    int value = 0;
    // Describes a single reference, a list of references and a plain value, the three kinds of
    // field whose copies the clone test compares.
    static void describe(Type<Holder>& t) {
        t.field("target", &Holder::target).field("tabs", &Holder::tabs).field("value", &Holder::value);
    }
};

TEST_F(SceneTest, CloneIsDeepAndRemapsInnerReferences) {
    static bool registered = false;
    if (!registered) Registry::global().add<Holder>("Holder"), registered = true;
    Node& outside = scene->addRoot("outside");
    Node& original = scene->addRoot("card");
    Node& face = original.addChild("face");
    auto& h = original.add<Holder>();
    h.target = Ref<Node>(face);
    h.value = 7;
    Node& tab = original.addChild("tab");
    // Mixes nodes inside the cloned tree with one outside it, so remapping every entry or none
    // would both fail.
    h.tabs = {Ref<Node>(face), Ref<Node>(outside), Ref<Node>(tab)};
    auto& h2 = face.add<Holder>();
    h2.target = Ref<Node>(outside);

    // References into the original's tree must point to the matching nodes of the copy; those
    // leading out of it stay as they are.
    Node& copy = clone(original, nullptr);
    EXPECT_EQ(copy.name(), "card(Clone)");
    ASSERT_NE(copy.find("face"), nullptr);
    auto* ch = copy.get<Holder>();
    ASSERT_NE(ch, nullptr);
    EXPECT_EQ(ch->value, 7);
    EXPECT_EQ(ch->target.get(), copy.find("face")) << "inner reference remapped";
    EXPECT_EQ(copy.find("face")->get<Holder>()->target.get(), &outside) << "outer reference kept";
    // A list of references is remapped element by element: a copy that moved a node of its list would otherwise move
    // the original's.
    ASSERT_EQ(ch->tabs.size(), 3u);
    EXPECT_EQ(ch->tabs[0].get(), copy.find("face"));
    EXPECT_EQ(ch->tabs[1].get(), &outside);
    EXPECT_EQ(ch->tabs[2].get(), copy.find("tab"));
}

TEST_F(SceneTest, ScenesLoadAFrameLaterAndSingleReplacesOthers) {
    int built = 0;
    engine->scenes().addBuilder("Next", [&](Scene& s) {
        ++built;
        s.addRoot("thing").add<Probe>();
        return true;
    });
    // Gives the old scene something that reports its end, so the journal can prove it was torn
    // down.
    scene->addRoot("old").add<Probe>();
    journal.clear();
    EXPECT_FALSE(engine->scenes().loadWaiting());
    // Without a mode the load replaces the scenes already there. The builder has not run when the
    // call returns; it runs in the next frame.
    auto load = engine->scenes().load("Next");
    ASSERT_TRUE(load);
    EXPECT_FALSE(load->isDone());
    EXPECT_TRUE(engine->scenes().loadWaiting());
    EXPECT_NE(engine->scenes().find("Next"), nullptr) << "a scene still loading is listed";
    engine->frame();
    EXPECT_EQ(built, 1);
    EXPECT_EQ(engine->scenes().active()->name(), "Next");
    EXPECT_EQ(engine->scenes().find("Blank"), nullptr);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "old.destroyed"), journal.end());

    // An unknown name yields an empty handle right away rather than a load that fails later.
    EXPECT_FALSE(engine->scenes().load("Missing"));
}

TEST_F(SceneTest, HeldActivationStopsAtNinetyPercent) {
    engine->scenes().addBuilder("Held", [](Scene& s) { return true; });
    auto load = engine->scenes().load("Held", LoadMode::Additive);
    // Must be set before the next frame, which would otherwise build the scene and activate it in
    // one go.
    load->allowActivation = false;
    EXPECT_TRUE(engine->scenes().loadWaiting()) << "not built yet";
    frames(3);
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->isDone());
    EXPECT_FALSE(engine->scenes().loadWaiting()) << "built and held: it waits on its owner, not on the next frame";
    // With the hold lifted there is work for the next frame again, so loadWaiting() turns true
    // until that frame completes the load.
    load->allowActivation = true;
    EXPECT_TRUE(engine->scenes().loadWaiting());
    engine->frame();
    EXPECT_TRUE(load->isDone());
    EXPECT_FALSE(engine->scenes().loadWaiting());
    EXPECT_NE(engine->scenes().find("Blank"), nullptr) << "additive keeps the others";
}

TEST_F(SceneTest, AHeadlessFrameBeginsOnceEveryWorkerJobHasPostedAllItWill) {
    // A job that tells the main thread as it goes, file by file, and a slower one beside it: however long they take,
    // the next frame holds every post of both and both answers, so that a run repeats whatever the machine's load.
    auto told = std::make_shared<std::atomic<int>>(0);
    auto answered = std::make_shared<std::atomic<int>>(0);
    MainQueue& queue = engine->queue();
    engine->pool().run(
        [told, &queue] {
            // The posts fall at about 0, 30 and 60 ms and the job ends near 90 ms; the other job
            // takes 120 ms. A frame that did not wait would see only some of this.
            for (int i = 0; i < 3; ++i) {
                queue.post([told] { ++*told; });
                std::this_thread::sleep_for(std::chrono::milliseconds(30));
            }
        },
        detached([answered] { ++*answered; }));
    engine->pool().run([] { std::this_thread::sleep_for(std::chrono::milliseconds(120)); },
                       detached([answered] { ++*answered; }));
    engine->frame();
    EXPECT_EQ(told->load(), 3);
    EXPECT_EQ(answered->load(), 2);
    EXPECT_EQ(engine->pool().pending(), 0);
}

TEST_F(SceneTest, FindByPathIndexNameAndTag) {
    Node& a = scene->addRoot("a");
    Node& b = a.addChild("b");
    Node& c = b.addChild("c");
    c.setActive(false);
    c.setTag("Player");
    EXPECT_EQ(scene->find("a/b/c"), &c) << "inactive nodes too";
    EXPECT_EQ(a.find("b/c"), &c);
    EXPECT_EQ(scene->findByName("c"), &c);
    EXPECT_EQ(scene->findByTag("Player").size(), 1u);
    // There is a single child here, and an index past the end throws instead of returning null.
    EXPECT_THROW(a.child(5), ScriptError);
    Node& d = a.addChild("d");
    d.setSiblingIndex(0);
    EXPECT_EQ(&a.child(0), &d);
    // d was never switched off itself; it counts as inactive because its new parent c is.
    d.setParent(&c);
    EXPECT_EQ(c.find("d"), &d);
    EXPECT_FALSE(d.activeInHierarchy());
}

TEST_F(SceneTest, ReparentKeepsWorldPlacement) {
    Node& a = scene->addRoot("a");
    a.transform().setLocalPosition({10, 0, 0});
    a.transform().setLocalScale({2, 2, 2});
    Node& b = scene->addRoot("b");
    b.transform().setLocalPosition({4, 2, 0});
    // With true the world placement is kept and the local values are recomputed: x becomes (4 -
    // 10) / 2 = -3 and the scale 1 / 2 = 0.5.
    b.setParent(&a, true);
    EXPECT_NEAR(b.transform().position().x, 4, 1e-5);
    EXPECT_NEAR(b.transform().localPosition().x, -3, 1e-5);
    EXPECT_NEAR(b.transform().localScale().x, 0.5f, 1e-5);
    b.transform().setLocalEulerAngles({0, 0, -90});
    EXPECT_NEAR(b.transform().localEulerAngles().z, 270, 1e-3) << "read back in 0..360";
}

TEST_F(SceneTest, WorldToLocalFollowsEveryMoveOfTheNodeAndItsParents) {
    Node& a = scene->addRoot("a");
    Node& b = a.addChild("b");
    b.transform().setLocalPosition({1, 0, 0});
    // The point is read between the moves on purpose: a stored inverse that missed a change would
    // give the previous answer. The first one is 5 - 1 = 4.
    EXPECT_NEAR(b.transform().inverseTransformPoint({5, 0, 0}).x, 4, 1e-5);
    a.transform().setLocalPosition({2, 0, 0}); // a parent's move
    EXPECT_NEAR(b.transform().inverseTransformPoint({5, 0, 0}).x, 2, 1e-5);
    a.transform().setLocalScale({2, 2, 2});
    // The parent's offset and scale are undone before the node's own offset: (6 - 2) / 2 - 1 = 1.
    EXPECT_NEAR(b.transform().inverseTransformPoint({6, 0, 0}).x, 1, 1e-5);
    b.transform().setLocalPosition({0, 0, 0}); // its own
    EXPECT_NEAR(b.transform().inverseTransformPoint({6, 0, 0}).x, 2, 1e-5);
    Node& c = scene->addRoot("c");
    c.transform().setLocalPosition({-4, 0, 0});
    // With false the local position stays (0, 0, 0), so the node jumps to its new parent at -4 and
    // the origin reads as 4.
    b.setParent(&c, false); // a new parent
    EXPECT_NEAR(b.transform().inverseTransformPoint({0, 0, 0}).x, 4, 1e-5);
}

// What the frames have to do decides how long a still window may sleep: nothing at all is "until woken", a timed wait
// or delayed call is its time, and a frame hook, a routine waiting a frame or a pending first frame is "now", unless
// the hook's component answers for itself.
TEST_F(SceneTest, TheFramesIdleUntilTheSoonestTimerAndNotWhileAFrameIsAwaited) {
    EXPECT_TRUE(std::isinf(idleFor(*engine))) << "an empty scene waits on nothing";

    auto& sleeper = scene->addRoot("sleeper").add<Runner>();
    sleeper.startRoutine(sleeper.sleeper());
    EXPECT_EQ(idleFor(*engine), 0) << "its first frame to come";
    frames(1);
    // One frame has used up a little of the half second, hence a range and not an exact value.
    EXPECT_GT(idleFor(*engine), 0.4);
    EXPECT_LE(idleFor(*engine), 0.5);
    sleeper.after(0.2f, bind(&sleeper, [] {}));
    EXPECT_NEAR(idleFor(*engine), 0.2, 1e-6) << "the delayed call comes first";

    auto& counting = scene->addRoot("counting").add<Runner>();
    counting.startRoutine(counting.counting(3));
    EXPECT_EQ(idleFor(*engine), 0) << "a routine waiting a frame";
    // counting(3) needs three frames to finish; after the fourth its wait can no longer hold the
    // idle time at 0.
    frames(4);
    ASSERT_EQ(counting.steps.back(), "done");

    auto& counter = scene->addRoot("counter").add<Counter>();
    EXPECT_EQ(idleFor(*engine), 0) << "a first frame to come";
    frames(1);
    EXPECT_EQ(idleFor(*engine), 0) << "a frame hook";
    // 0.01 s is less than what remains of either timer, so the soonest time has to be the hook's
    // own answer.
    loop_rest::setHooksIdle(static_cast<const Component*>(&counter), [] { return 0.01; });
    EXPECT_NEAR(idleFor(*engine), 0.01, 1e-9) << "a hook that answers for itself";
    // An empty function withdraws the answer, and the frame hook asks for each frame again.
    loop_rest::setHooksIdle(static_cast<const Component*>(&counter), {});
    EXPECT_EQ(idleFor(*engine), 0);
}

} // namespace

namespace {

// A window whose picture stays still lets the loop rest: a frame a tenth of a second, waited out through the window's
// waiter, and work handed to the main thread from elsewhere wakes it.
TEST(LoopRest, AStillWindowWaitsATenthOfASecondAndAPostWakesIt) {
    Engine engine(EngineSettings{.headless = false, .frameRate = 60});
    std::vector<double> waits;
    int wakes = 0;
    // The waiter records the wait instead of sleeping, so the test reads the length the loop
    // chose.
    loop_rest::setWaiter([&](double seconds) { waits.push_back(seconds); });
    loop_rest::setWaker([&] { ++wakes; });

    engine.frame();
    engine.pace();
    EXPECT_TRUE(waits.empty()) << "a frame that does not rest sleeps out its sixtieth of a second";
    engine.queue().post([] {});
    EXPECT_EQ(wakes, 0) << "nothing to wake";

    loop_rest::set(true);
    engine.frame();
    engine.pace();
    ASSERT_EQ(waits.size(), 1u);
    // The wait must exceed a sixtieth of a second, the engine's own rate, which shows the resting
    // rate is in use. It may fall short of the full resting period because the frame itself took
    // time.
    EXPECT_GT(waits[0], 1.0 / 60);
    EXPECT_LE(waits[0], 1.0 / loop_rest::kFrameRate);
    std::thread([&] { engine.queue().post([] {}); }).join();
    EXPECT_EQ(wakes, 1) << "work posted from another thread wakes the resting loop";

    // These settings belong to the process, not to this engine, and both lambdas refer to locals
    // of this test, so they must be cleared before it returns.
    loop_rest::set(false);
    loop_rest::setWaker({});
    loop_rest::setWaiter({});
}

} // namespace
