/*
 * Tests the parser for scene parameters and the scene stack of ZqSceneManager. The stack tests
 * register tiny scenes, open and close them through the manager and step frames so that loads and
 * unloads can finish. They watch three things together: which scene is on top, whether the roots
 * of covered scenes are switched off, and which parameters GetParams answers with. Rejected calls
 * get the same care, since they must leave all three untouched.
 */
#include "core/events/event_manager.h"
#include "core/scenes/scene_params.h"
#include "core/scenes/zq_scene_manager.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

// A key is the run of word characters right before the equals sign, so "lesson-id=5" yields id and
// "x y=2" yields y. A value runs to the next ampersand and may itself hold equals signs, as in b
// with "x=y". Pairs with an empty value are dropped, and a key given twice fails the whole parse
// and is reported by name.
TEST(SceneParamsTest, ReadsPairsAsTheLinkFormatHasThem) {
    struct Case {
        const char* text;
        SceneParams expected;
    } cases[] = {
        {"a=1&b=x=y&c=", {{"a", "1"}, {"b", "x=y"}}},
        {"x y=2", {{"y", "2"}}},
        {"", {}},
        {"lesson-id=5", {{"id", "5"}}},
        {"&&a=1&&b=2", {{"a", "1"}, {"b", "2"}}},
        {"a=&b=1", {{"b", "1"}}},
        {"url=http://h/p?q=1:2 3&名字=值", {{"url", "http://h/p?q=1:2 3"}, {"名字", "值"}}},
    };
    for (auto& c : cases) {
        auto parsed = parseSceneParams(c.text);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(*parsed, c.expected) << c.text;
    }
    std::string duplicate;
    EXPECT_FALSE(parseSceneParams("a=1&a=2", &duplicate));
    EXPECT_EQ(duplicate, "a");
}

// Each test starts with MainUIScene loaded and on top. The services are static and are emptied
// first, so that hooks set by an earlier test cannot fire.
class SceneStackTest : public ::testing::Test {
protected:
    SceneStackTest() {
        for (const char* name : {"MainUIScene", "A", "B", "LoadResourceScene", "ZEZErizuz"})
            world.engine().scenes().addBuilder(name, [name](Scene& s) {
                s.addRoot(std::string(name) + "Root");
                return true;
            });
        ZqSceneManager::services() = {};
        stack().Init();
        stack().OpenScene("MainUIScene");
        world.frames(2);
    }
    ZqSceneManager& stack() { return *ZqSceneManager::Instance(); }
    std::string top() { return stack().GetCurrentScene() ? stack().GetCurrentScene()->name() : "none"; }
    // The first root stands for the whole scene in the checks; null means the scene is not loaded.
    Node* root(const char* scene) {
        Scene* s = world.engine().scenes().find(scene);
        return s ? s->roots().front().get() : nullptr;
    }
    // Opening takes frames to finish. A test that needs two calls to meet in the same frame calls
    // the stack directly instead.
    void open(const char* scene, const char* params = "") {
        stack().Open(scene, params);
        world.frames(2);
    }
    void back() {
        stack().BackScene();
        world.frames(1);
    }

    testing::TestWorld world;
};

TEST_F(SceneStackTest, OpensOnTopAndGoesBackWithParameters) {
    open("A", "k=1");
    EXPECT_EQ(top(), "A");
    EXPECT_FALSE(root("MainUIScene")->activeSelf());
    open("B", "k=2");
    EXPECT_EQ(stack().GetParams("k"), "2");
    EXPECT_FALSE(root("A")->activeSelf());
    back();
    EXPECT_EQ(top(), "A");
    EXPECT_TRUE(root("A")->activeSelf());
    EXPECT_EQ(world.engine().scenes().find("B"), nullptr);
    EXPECT_EQ(stack().GetParams("k"), "1");
    back();
    EXPECT_EQ(top(), "MainUIScene");
    EXPECT_TRUE(root("MainUIScene")->activeSelf());
    // Back on the main scene: the parameters of the most recent open.
    EXPECT_EQ(stack().GetParams("k"), "2");
    // The form with a fallback returns it for an unknown key, while the form without one gives an
    // empty result.
    EXPECT_EQ(ZqSceneManager::GetParams("none", "fallback"), "fallback");
    EXPECT_FALSE(stack().GetParams("none"));
}

// The coroutine needs a behaviour to run on, hence the owner node. It has to finish by itself both
// when the scene appears and when the name is unknown, and in the second case the top scene stays.
TEST_F(SceneStackTest, TheHeldLoaderLetsTheSceneOnAfterNineTenthsAndEnds) {
    Node& owner = createNode("owner");
    Routine routine = owner.add<Behaviour>().startRoutine(stack().LoadSceneAsyncCoroutine("A", Ref<Scene>()));
    world.frames(12);
    EXPECT_EQ(top(), "A") << "the held load went on";
    ASSERT_NE(root("A"), nullptr);
    EXPECT_TRUE(root("A")->activeInHierarchy());
    EXPECT_TRUE(routine.done());
    Routine none = owner.get<Behaviour>()->startRoutine(stack().LoadSceneAsyncCoroutine("Nowhere", Ref<Scene>()));
    world.frames(2);
    EXPECT_TRUE(none.done());
    EXPECT_EQ(top(), "A");
}

TEST_F(SceneStackTest, BackOnTheMainSceneIsRefused) {
    back();
    EXPECT_EQ(top(), "MainUIScene");
    EXPECT_TRUE(root("MainUIScene")->activeSelf());
    // A refused back must not leave the stack stuck, so an ordinary open is tried right after it.
    open("A");
    EXPECT_EQ(top(), "A");
}

// The loader lies between the main scene and A. Going back once passes over it, since landing
// there would show a loading screen with nothing to load. Both scenes are gone a frame later.
TEST_F(SceneStackTest, OneBackClosesASceneAndTheLoaderBeneathIt) {
    open("LoadResourceScene", "redirect=A");
    open("A", "id=3");
    back();
    EXPECT_EQ(top(), "MainUIScene");
    world.frames(1);
    EXPECT_EQ(world.engine().scenes().find("LoadResourceScene"), nullptr);
    EXPECT_EQ(world.engine().scenes().find("A"), nullptr);
}

// A host that hands over to its next game goes back and opens again in one frame: the screen beneath the closed
// scene is covered again and takes no taps.
TEST_F(SceneStackTest, BackAndOpenInOneFrameCoverTheSceneBeneath) {
    open("LoadResourceScene", "redirect=A");
    open("A", "i=0");
    // No frame may run between these two calls: the main scene is uncovered by the first and has
    // to be covered again by the second.
    stack().BackScene();
    stack().Open("LoadResourceScene", "redirect=A&i=1");
    world.frames(2);
    open("A", "i=1");
    EXPECT_EQ(top(), "A");
    EXPECT_FALSE(root("MainUIScene")->activeSelf());
    EXPECT_FALSE(root("LoadResourceScene")->activeSelf());
    back();
    EXPECT_EQ(top(), "MainUIScene");
    EXPECT_TRUE(root("MainUIScene")->activeSelf());
}

// A game that lays its play out again as its scene is switched off, with pieces cloned from a pool kept in the
// scene, adds roots to the scene being gone through.
struct ClonesWhenDisabled : Behaviour {
    Ref<Node> piece;
    void onDisabled() override {
        // The copies become new roots of the same scene in the middle of its switching off. A pass
        // that fixed the number of roots at its start would leave these 64 active.
        for (int i = 0; i < 64; ++i) clone(*piece);
    }
};

TEST_F(SceneStackTest, ARootAddedWhileTheSceneIsSwitchedOffIsSwitchedOffToo) {
    world.engine().scenes().addBuilder("Pooling", [](Scene& s) {
        s.addRoot("Game");
        s.addRoot("Piece");
        return true;
    });
    open("Pooling");
    Scene* pooling = world.engine().scenes().find("Pooling");
    ASSERT_NE(pooling, nullptr);
    auto& game = pooling->roots()[0]->add<ClonesWhenDisabled>();
    game.piece = Ref<Node>(pooling->roots()[1].get());
    stack().BackScene();
    // Looked at before the next frame, while the closing scene is still loaded and the pointer to
    // it is valid. The two roots it was built with and 64 copies make 66.
    EXPECT_EQ(top(), "MainUIScene");
    ASSERT_EQ(pooling->roots().size(), 66u);
    for (const auto& root : pooling->roots()) EXPECT_FALSE(root->activeSelf()) << root->name();
    world.frames(1);
    EXPECT_EQ(world.engine().scenes().find("Pooling"), nullptr);
}

// Two kinds of refusal: a scene without a builder, and a parameter text that names k twice.
// Neither may cover A, replace its parameters or add to the stack, so one step back still reaches
// the main scene.
TEST_F(SceneStackTest, AMissingSceneOrBadParametersLeaveEverythingAsItWas) {
    open("A", "k=1");
    open("Nowhere", "k=9");
    EXPECT_EQ(top(), "A");
    EXPECT_TRUE(root("A")->activeSelf());
    EXPECT_EQ(stack().GetParams("k"), "1");
    open("B", "k=1&k=2");
    EXPECT_EQ(top(), "A");
    back();
    EXPECT_EQ(top(), "MainUIScene");
}

// Opening the scene that is already on top leaves depth and parameters alone, so a stays "1". The
// music is stopped before that decision takes effect, which is why the second, ignored open still
// counts a stop.
TEST_F(SceneStackTest, TheLessonSceneOverItselfIsIgnoredButHostMusicStops) {
    int stops = 0;
    bool playing = true;
    ZqSceneManager::services().hostMusicPlaying = [&] { return playing; };
    ZqSceneManager::services().stopHostMusic = [&] { ++stops, playing = false; };
    open("ZEZErizuz", "a=1");
    EXPECT_EQ(stops, 1);
    playing = true;
    const auto depth = stack().depth();
    open("ZEZErizuz", "a=2");
    EXPECT_EQ(stops, 2);
    EXPECT_EQ(stack().depth(), depth);
    EXPECT_EQ(stack().GetParams("a"), "1");
}

// The second open comes before any frame has run, so A is still loading. It is dropped and not
// queued: three frames later B has not been loaded.
TEST_F(SceneStackTest, AnOpenWhileTheLastIsLoadingIsDropped) {
    stack().Open("A", "");
    stack().Open("B", "");
    world.frames(3);
    EXPECT_EQ(top(), "A");
    EXPECT_EQ(world.engine().scenes().find("B"), nullptr);
}

} // namespace
} // namespace pellomar
