// A window onto a 3D world: touches reach its colliders, its parts are found on the screen, parts are outlined, and
// models come out of archives, scrambled or not.
#include "platform/render/world_view.h"

#include "fixture.h"
#include "platform/archive/zip.h"
#include "platform/data/linked_set.h"
#include "platform/input/event_system.h"
#include "platform/input/gestures.h"
#include "platform/io/files.h"
#include "platform/physics/physics3d.h"
#include "platform/render/camera.h"
#include "platform/render/outline.h"
#include "platform/render/solid_shape.h"
#include "platform/render/sprite_renderer.h"
#include "platform/script/model_archive.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "platform/ui/register_ui.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

using namespace pellomar;
using pellomar::testing::ScreenTest;
namespace fs = std::filesystem;

namespace {

// The layer shared by the eye and the parts; the camera's mask has only this bit, 1 << 10, so a
// part left on another layer would not be drawn by it.
constexpr int kWorldLayer = 10;

// Sets up a perspective camera looking at a world of its own and a view in the canvas that shows
// it. Tests add parts with part(), run a frame, and then ask the view, the event system or a
// captured picture what came of it.
class WorldViewTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The global registry outlives a single test, so the types are registered only if an
        // earlier one has not done it. Finding RectTransform stands for the whole set.
        if (!Registry::global().find("RectTransform")) registerUiTypes(Registry::global());
        // The world far from the canvas, seen by its own camera from 5 units before the origin.
        world = &createNode("World");
        // World positions in the tests therefore carry y = -100, as in worldDelta and screenOf,
        // while part() takes positions relative to this node.
        world->transform().setPosition({0, -100, 0});
        Node& eye = world->addChild("Eye");
        eye.setLayer(kWorldLayer);
        eye.transform().setLocalPosition({0, 0, -5});
        camera = &eye.add<Camera>();
        camera->orthographic = false;
        camera->fieldOfView = 40;
        camera->depthBuffer = true;
        camera->cullingMask = 1u << kWorldLayer;
        // The view fills the screen's left half.
        Node& image = box("View", {333, 375}, {666, 750});
        image.add<RawImage>();
        view = &image.add<WorldView>();
        view->show(camera);
        frames(2);
    }
    // Adds a cube one unit wide, both drawn and touchable, at a position relative to the world
    // node. The tests run a frame after adding parts before they look for them on the screen or
    // touch them.
    Node& part(const char* name, glm::vec3 at) {
        Node& n = world->addChild(name);
        n.setLayer(kWorldLayer);
        n.transform().setLocalPosition(at);
        n.add<SolidShape>().size = glm::vec3(1);
        n.add<BoxCollider>();
        return n;
    }
    // Plain pointers into the node tree, filled in by SetUp; the fixture never deletes them.
    Node* world = nullptr;
    Camera* camera = nullptr;
    WorldView* view = nullptr;
};

TEST_F(WorldViewTest, APartIsFoundOnTheScreenAndTouchedThroughTheView) {
    Node& left = part("Left", {-1.5f, 0, 0});
    Node& right = part("Right", {1.5f, 0, 0});
    frames(1);
    const glm::vec2 l = screenPointOf(left), r = screenPointOf(right);
    // Both show inside the view, left of centre and right of it, at the view's middle height.
    EXPECT_LT(l.x, 333);
    EXPECT_GT(r.x, 333);
    EXPECT_LT(r.x, 666);
    EXPECT_NEAR(l.y, 375, 1);
    // Hits come front first: the part seen through the view precedes the view that shows it. The
    // size is asserted because both entries are read next.
    auto hits = EventSystem::raycastAll(r);
    ASSERT_GE(hits.size(), 2u);
    EXPECT_EQ(hits[0], &right);
    EXPECT_EQ(hits[1], &view->node());
    // Between the two, the touch reaches only the view; outside it, the view is not hit at all.
    EXPECT_EQ(EventSystem::raycast({333, 375}), &view->node());
    // x = 1000 lies beyond the view's right edge at 666, so there is no ray to give.
    EXPECT_FALSE(view->rayAt({1000, 375}));
}

// The eye stands at z = -5, so the two points are 5 and 10 units away. Under perspective the
// ground covered by 50 pixels grows in step with that distance, and a sideways movement stays
// sideways.
TEST_F(WorldViewTest, AScreenMovementIsAWorldMovementAtThePointsDepth) {
    const glm::vec3 near = view->worldDelta({0, -100, 0}, {50, 0});
    const glm::vec3 far = view->worldDelta({0, -100, 5}, {50, 0});
    EXPECT_GT(near.x, 0);
    EXPECT_NEAR(near.y, 0, 1e-4f);
    EXPECT_NEAR(near.z, 0, 1e-4f);
    // Twice as far from the camera, the same finger movement covers twice the ground.
    EXPECT_NEAR(far.x, near.x * 2, 1e-3f);
}

TEST_F(WorldViewTest, AMarkedPartIsOutlinedInTheCamerasOneColourUntilItsMarkerGoesOff) {
    auto& effect = camera->node().add<OutlineEffect>();
    Node& key = part("Key", {0, 0, 0});
    auto& marker = key.add<OutlineMarker>();
    frames(1);
    // Nobody has called AddOutline yet: the marker has joined the camera's effect by itself.
    EXPECT_TRUE(effect.has(marker));
    ASSERT_TRUE(key.find("Outline"));
    EXPECT_TRUE(key.find("Outline")->activeInHierarchy());
    // Adding a marker that is already in must not list it twice.
    effect.AddOutline(marker);
    EXPECT_EQ(effect.count(), 1u);
    // The line shows round the key: just beyond the key's edge the screen turns the line's colour, and goes back
    // to the background once the marker is off.
    effect.lineColor = palette::coral;
    effect.lineWidth = 0.1f;
    camera->background = palette::sky;
    // The middle of the key's front right edge: half a unit to the right of its centre and half a
    // unit towards the camera, at the world's height of -100.
    const glm::vec2 edge = *view->screenOf({0.5f, -100, -0.5f});
    // Captures afresh at each call, so the same spot, 8 pixels right of the edge, can be compared
    // before and after a change.
    auto beyond = [&] {
        auto shot = display->capture();
        return shot->pixel(static_cast<int>(edge.x) + 8, static_cast<int>(edge.y));
    };
    EXPECT_EQ(beyond(), palette::coral);
    // With a glow the part itself turns halfway to the line's colour, and back once the marker is off.
    effect.glow = 0.5f;
    // The glow was changed on the effect, and no frame runs before the colour is read, so the
    // marker is told to take it up now.
    marker.refreshLine();
    const Color mixed = key.get<MeshRenderer>()->color;
    // The part is white, so half a glow gives the average of 1 and the line colour's green.
    EXPECT_NEAR(mixed.g, (1 + palette::coral.g) / 2, 1e-4f);
    // Switching the marker off undoes everything it did: the line goes, the part is white again
    // and the effect forgets it. The Outline child stays, only inactive.
    marker.setEnabled(false);
    EXPECT_EQ(beyond(), palette::sky);
    EXPECT_EQ(key.get<MeshRenderer>()->color, palette::white);
    EXPECT_FALSE(effect.has(marker));
    EXPECT_FALSE(key.find("Outline")->activeInHierarchy());
    // Removing a marker that has already left is allowed and changes nothing.
    effect.RemoveOutline(marker);
    EXPECT_EQ(effect.count(), 0u);
}

TEST_F(WorldViewTest, ASeeThroughBackgroundLetsWhatLiesUnderTheViewShow) {
    // A card under the view's left part: where the world has nothing, the camera's colour decides what shows.
    Node& under = box("Under", {333, 375}, {666, 750});
    under.add<Image>().setColor(palette::coral);
    // First among its siblings means drawn first. The card is made after the view and would
    // otherwise cover it.
    under.setSiblingIndex(0);
    const auto middle = [&] { return display->capture()->pixel(333, 375); };
    camera->background = palette::sky;
    EXPECT_EQ(middle(), palette::sky);
    // Only the alpha differs from the colour before, so it alone decides that the card shows
    // through. No part is added in this test, which leaves the middle to the background.
    camera->background = Color{palette::sky.r, palette::sky.g, palette::sky.b, 0};
    EXPECT_EQ(middle(), palette::coral);
}

TEST(LinkedSet, KeepsInsertionOrderAndMovesToTheEnd) {
    LinkedSet<int> set;
    EXPECT_EQ(set.AddOrMoveToEnd(1), AddType::ADDED);
    EXPECT_TRUE(set.Add(2));
    EXPECT_FALSE(set.Add(2));
    EXPECT_TRUE(set.Add(3));
    // 3 is already last, so nothing moves. Moving 1 next turns 1, 2, 3 into 2, 3, 1.
    EXPECT_EQ(set.AddOrMoveToEnd(3), AddType::NO_CHANGE);
    EXPECT_EQ(set.AddOrMoveToEnd(1), AddType::MOVED);
    EXPECT_EQ(std::vector<int>(set.begin(), set.end()), (std::vector<int>{2, 3, 1}));
    // 9 is not in the set and is passed over; 3 goes, which is why removing it again reports
    // false.
    set.ExceptWith(std::vector<int>{3, 9});
    EXPECT_FALSE(set.Remove(3));
    EXPECT_EQ(std::vector<int>(set.begin(), set.end()), (std::vector<int>{2, 1}));
    set.Clear();
    EXPECT_TRUE(set.empty());
    EXPECT_FALSE(set.Contains(1));
}

// Records what the touch events report. Their handler lists are static and shared between tests,
// so each test starts by adding its own handlers and ends by emptying the lists.
class GestureTest : public WorldViewTest {
protected:
    void SetUp() override {
        WorldViewTest::SetUp();
        input = &TouchInput::findOrCreate();
        TouchInput::onFingerDown.add(detached([this](TouchFinger& f) { heard.push_back("down" + over(f)); }));
        TouchInput::onFingerUp.add(detached([this](TouchFinger&) { heard.push_back("up"); }));
        TouchInput::onFingerTap.add(detached([this](TouchFinger&) { heard.push_back("tap"); }));
        // Keeps the largest number of fingers seen in one gesture, since fingers may join and
        // leave from call to call.
        TouchInput::onGesture.add(
            detached([this](const std::vector<TouchFinger*>& f) { most = std::max(most, f.size()); }));
    }
    // The handlers point into this fixture, so they must be gone before it is; a later test's
    // touches would otherwise call into a destroyed object.
    void TearDown() override {
        TouchInput::onFingerDown.clear();
        TouchInput::onFingerUp.clear();
        TouchInput::onFingerTap.clear();
        TouchInput::onGesture.clear();
        WorldViewTest::TearDown();
    }
    static std::string over(const TouchFinger& f) { return f.startedOverGui ? ":gui" : ":world"; }
    TouchInput* input = nullptr;
    std::vector<std::string> heard;
    std::size_t most = 0;
};

TEST_F(GestureTest, FingersGoDownUpAndTapOverTheWorldOrTheInterface) {
    Node& button = box("Button", {1000, 375}, {200, 200});
    button.add<Image>();
    // The view is a canvas image too, yet a touch on it counts as the world; the button at x =
    // 1000 counts as the interface.
    PointerInjector::tap({333, 375});
    frames(4);
    PointerInjector::tap({1000, 375});
    frames(4);
    // A finger that travels 300 pixels goes down and up but makes no tap, hence the list's two
    // last entries.
    PointerInjector::drag({200, 375}, {500, 375}, 0.5f);
    frames(60);
    EXPECT_EQ(heard,
              (std::vector<std::string>{"down:world", "up", "tap", "down:gui", "up", "tap", "down:world", "up"}));
    PointerInjector::press({{200, 300}, {400, 300}}, 0.2f);
    frames(30);
    EXPECT_EQ(most, 2u);
    // A disabled input hears nothing.
    input->setEnabled(false);
    // The two-finger press has added entries since the list was compared, so it is emptied before
    // listening for silence.
    heard.clear();
    PointerInjector::tap({333, 375});
    frames(4);
    EXPECT_TRUE(heard.empty());
}

TEST_F(GestureTest, AModelTurnsAcrossTheDragAndScalesByThePinchWithinItsLimits) {
    Node& model = part("Model", {0, 0, 0});
    auto& turn = model.add<TouchTurn>();
    auto& pinch = model.add<PinchScale>();
    pinch.maxScale = 1.5f;
    frames(1);
    PointerInjector::drag({200, 375}, {500, 375}, 0.3f);
    frames(30);
    // A drag to the right turns about the world's -y: the model's front swings to the left.
    const glm::vec3 front = model.transform().rotation() * glm::vec3(0, 0, 1);
    EXPECT_LT(front.x, -0.1f);
    EXPECT_NEAR(front.y, 0, 1e-3f);
    // glm's quaternion takes w first, so this is no rotation at all. With the turn switched off as
    // well, the last check shows that a pinch alone leaves the rotation untouched.
    model.transform().setRotation(glm::quat(1, 0, 0, 0));
    turn.setEnabled(false);
    // Two fingers spreading from 100 to 400 pixels apart: three times, held to one and a half.
    PointerInjector::drag({280, 375}, {130, 375}, 0.3f, 1);
    // The last argument keeps the two fingers apart, and both drags are queued before a frame
    // runs, so they move together as one pinch.
    PointerInjector::drag({380, 375}, {530, 375}, 0.3f, 2);
    frames(30);
    EXPECT_NEAR(model.transform().localScale().x, 1.5f, 1e-4f);
    EXPECT_EQ(model.transform().rotation(), glm::quat(1, 0, 0, 0));
}

TEST(FingerFilter, TakesFingersByWhereTheyStartedAndHowMany) {
    TouchFinger world, gui;
    gui.startedOverGui = gui.isOverGui = true;
    const std::vector<TouchFinger*> both{&world, &gui};
    // A filter left at its defaults already drops the finger that is over the interface.
    EXPECT_EQ(FingerFilter{}.apply(both), std::vector<TouchFinger*>{&world});
    EXPECT_EQ((FingerFilter{false, false, 0, {}}.apply(both)), both);
    EXPECT_EQ((FingerFilter{false, true, 0, {}}.apply(both)), std::vector<TouchFinger*>{&world});
    // The number is an exact demand, not a limit: two fingers against 1 give none, instead of the
    // first one. 0 asks for no particular count.
    EXPECT_TRUE((FingerFilter{false, false, 1, {}}.apply(both)).empty());
    EXPECT_EQ((FingerFilter{false, false, 2, {}}.apply(both)), both);
}

// Gives each test a world to build into and a directory of its own for the archives it writes.
class ModelArchiveTest : public WorldViewTest {
protected:
    void SetUp() override {
        WorldViewTest::SetUp();
        // The process id keeps test programs running at the same time out of each other's files.
        dir = fs::temp_directory_path() / ("pellomar-model-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        fs::remove_all(dir);
        WorldViewTest::TearDown();
    }
    // Packs the files in the order given, which matters because the first one is taken as the
    // model, and returns the archive's path. A scramble of 0 or more is used as the key; a
    // negative one leaves a plain zip.
    std::string zip(const std::string& name, const std::vector<std::pair<std::string, std::string>>& files,
                    int scramble = -1) {
        const fs::path path = dir / name;
        auto w = ZipWriter::create(path.string());
        for (auto& [n, text] : files) {
            std::vector<std::byte> b(text.size());
            std::memcpy(b.data(), text.data(), text.size());
            w->add(n, std::move(b), 0);
        }
        // A zip's directory is written at its end, so the archive must be closed before its bytes
        // are read back and scrambled.
        EXPECT_TRUE(w->close());
        if (scramble >= 0) {
            auto bytes = readFile(path.string());
            scrambleBytes(*bytes, scramble);
            // The stream is a temporary: it is flushed and closed at the end of this statement,
            // before the path is handed out.
            std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes->data()), bytes->size());
        }
        return path.string();
    }
    static constexpr const char* kDrum = R"(return group "Drum" {
        group "Head" { layer = 3, script "SolidShape" { shape = "cylinder", size = {1, 0.2, 1}, color = "#FFF6E5" },
                       script "BoxCollider" { size = {1, 0.2, 1} } },
        group "Body" { layer = 3, script "SolidShape" { shape = "cone", size = {1, 1, 1}, wood = true } },
      })";
    fs::path dir;
};

TEST_F(ModelArchiveTest, TheFirstFileBuildsTheModelScrambledOrNot) {
    // -1 runs the plain case. 0x1A5 is 421, more than one byte holds, so the key is tried beyond
    // that range. The names differ too, drum-1.ab and drum421.ab.
    for (int key : {-1, 0x1A5}) {
        const std::string file =
            zip("drum" + std::to_string(key) + ".ab", {{"drum.lua", kDrum}, {"notes.txt", "x"}}, key);
        auto archive = ModelArchive::open(file, key >= 0, key);
        ASSERT_TRUE(archive) << key;
        EXPECT_EQ(archive->paths(), (std::vector<std::string>{"drum.lua", "notes.txt"}));
        Node* drum = archive->instantiate(world);
        ASSERT_TRUE(drum);
        EXPECT_EQ(drum->name(), "Drum(Clone)");
        EXPECT_EQ(drum->childCount(), 2u);
        EXPECT_EQ(drum->find("Head")->layer(), 3);
        EXPECT_TRUE(drum->find("Head")->get<MeshRenderer>());
        EXPECT_TRUE(drum->find("Body")->get<MeshRenderer>()->texture);
    }
    // Read without its key, a scrambled archive is no zip; the stored file is left as it was.
    const std::string scrambled = zip("s.ab", {{"drum.lua", kDrum}}, 7);
    // Opening with the key must unscramble a copy in memory; comparing the bytes afterwards shows
    // that the file on disk was not rewritten.
    const auto before = readFile(scrambled);
    EXPECT_FALSE(ModelArchive::open(scrambled, false, 0));
    EXPECT_TRUE(ModelArchive::open(scrambled, true, 7));
    EXPECT_EQ(readFile(scrambled), before);
}

TEST_F(ModelArchiveTest, AnArchiveWhoseFirstFileIsNoModelGivesNone) {
    std::string why;
    // The picture comes first, and the usable model behind it is not searched for. The archive
    // itself opens; only building from it fails, with the reason put in why.
    auto picture = ModelArchive::open(zip("p.ab", {{"cover.png", "PNG"}, {"drum.lua", kDrum}}), false, 0);
    ASSERT_TRUE(picture);
    EXPECT_FALSE(picture->instantiate(world, &why));
    EXPECT_NE(why.find("no model"), std::string::npos) << why;
    // Sound as a zip, so it opens; the unknown script name matters only when the model is built.
    // The reason is optional, and here it is not asked for.
    auto broken =
        ModelArchive::open(zip("b.ab", {{"drum.lua", "return group \"D\" { script \"Nope\" {} }"}}), false, 0);
    EXPECT_FALSE(broken->instantiate(world));
    EXPECT_FALSE(ModelArchive::open((dir / "missing.ab").string(), false, 0));
}

} // namespace
