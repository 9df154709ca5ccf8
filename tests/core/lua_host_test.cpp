/*
 * Runs the script host on small script archives held in memory and checks what passes between C++
 * and Lua in both directions. The usual path is serve() with an archive, LuaManager::Init to run
 * main.lua, some frames to drive the updates, and then a look at the script's globals through the
 * LuaEnv. The managers and the hooks for archives, requests and pictures are shared by the whole
 * process, so a test has to give back what it set. The tests about covering and toasts use a
 * headless display, where the drawn pixels or the number of looks at the screen decide.
 */
#include "core/lua/lua_manager.h"
#include "core/lua/panel_manager.h"
#include "core/lua/script_api.h"
#include "core/net/api_sender.h"
#include "core/nodes/tap_target.h"
#include "core/register_types.h"
#include "core/state/service_settings.h"
#include "platform/base/fault.h"
#include "platform/base/log.h"
#include "platform/render/canvas.h"
#include "platform/render/graphic.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/render/vertex.h"
#include "platform/window/display.h"
#include "platform/window/look_measure.h"
#include "platform/script/scene_types.h"
#include "platform/script/type.h"
#include "support/layer_world.h"
#include "support/source_assets.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>

namespace pellomar {
namespace {

TEST(LuaScriptNamesTest, FollowTheArchiveFolders) {
    // The folders are not dropped alike. A name under assets/lua/ui that ends in .lua.bytes loses
    // only its endings and keeps the whole path, while names under tmplua or lua/tmp, and main.lua
    // itself, lose the folders too.
    struct Case {
        const char* asset;
        const char* script;
    } cases[] = {
        {"assets/tmplua/ui/homepanel.lua.bytes", "ui/homepanel"},
        {"assets/lua/ui/x.lua.bytes", "assets/lua/ui/x"},
        {"assets/lua/tmp/a.lua.bytes", "a"},
        {"assets/lua/main.lua", "main"},
    };
    for (auto& c : cases) EXPECT_EQ(LuaManager::scriptName(c.asset), c.script) << c.asset;
}

class LuaHostTest : public ::testing::Test {
protected:
    LuaHostTest() {
        // The types must be known before a script starts, since scripts add components by name, as
        // node:add('LuaBehaviour') does.
        pellomar::testing::registerLayers<pellomar::testing::Layer::Core>();
        LuaManager::useArchive() = true;
    }
    ~LuaHostTest() override {
        LuaManager::archiveSource() = nullptr;
        // Reset rather than set to false, so that no choice at all is left behind for later tests.
        LuaManager::useArchive().reset();
    }
    // The hook owns a copy of the archive and hands out a new one at each call, so Init can run
    // again and the argument need not live on.
    void serve(ScriptArchive archive) {
        LuaManager::archiveSource() = [archive] { return std::optional<ScriptArchive>(archive); };
    }
    testing::TestWorld world;
};

TEST_F(LuaHostTest, RunsMainAndDrivesTheUpdates) {
    // The counters exist only if require 'ui.counter' finds ui/counter.lua, so this also checks
    // that dots in a module name stand for folders. Without them the three functions would fail on
    // nil.
    serve({{"assets/lua/main.lua", "require 'ui.counter'\n"
                                   "function Update() frames = frames + 1 end\n"
                                   "function LateUpdate() late = late + 1 end\n"
                                   "function EndOfFrameUpdate() ends = ends + 1 end\n"},
           {"assets/lua/ui/counter.lua", "frames, late, ends = 0, 0, 0\n"}});
    LuaManager& lua = *LuaManager::Instance();
    ASSERT_TRUE(lua.Init());
    world.frames(5);
    LuaEnv& env = lua.GetLuaEnv();
    // Five frames give exactly five calls of each function, so none is skipped or run twice.
    EXPECT_EQ(env.global("frames").asInt(), 5);
    EXPECT_EQ(env.global("late").asInt(), 5);
    EXPECT_EQ(env.global("ends").asInt(), 5);
    lua.Destroy();
}

TEST_F(LuaHostTest, ABundleListIsWalkedAFrameAnEntryAndKeepsTheScripts) {
    serve({{"assets/lua/main.lua", "started = true\n"}});
    LuaManager& lua = *LuaManager::Instance();
    ASSERT_TRUE(lua.Init());
    const std::size_t scripts = lua.scripts().size();
    const std::string list = ::testing::TempDir() + "lua-bundle-list.txt";
    // The list mixes line endings, an empty line, a picture and a path without further fields.
    // Only the script paths come back, in their order and cut at the first bar. The temporary
    // stream closes at the end of this statement, so the file is complete before it is read.
    std::ofstream(list) << "/lua/main.lua|abc|10\r\n\n/art/bg.png|def|20\n/lua/ui/kit.lua\n";
    EXPECT_EQ(lua.InitLuaBundle(list), (std::vector<std::string>{"/lua/main.lua", "/lua/ui/kit.lua"}));
    EXPECT_EQ(lua.scripts().size(), scripts) << "the scripts already read stay";
    // A list that cannot be opened gives an empty result, not a fault.
    EXPECT_TRUE(lua.InitLuaBundle(::testing::TempDir() + "no-such-list.txt").empty());

    int done = 0;
    // With one entry a frame, three names cannot be through after two frames; after four the
    // action has run.
    lua.Init({"a", "b", "c"}, [&done] { ++done; });
    world.frames(2);
    EXPECT_EQ(done, 0);
    world.frames(2);
    EXPECT_EQ(done, 1) << "after the last name, once";
    lua.Init({}, [&done] { ++done; });
    world.frames(2);
    EXPECT_EQ(done, 1) << "an empty list calls nothing";
    lua.Destroy();
}

TEST_F(LuaHostTest, AFailingUpdateIsReportedAndTheOthersGoOn) {
    // n is raised before the error is thrown, so its value counts the calls. Reaching 4 shows that
    // Update was still called in the two frames after the one that failed.
    serve({{"assets/lua/main.lua", "n = 0\n"
                                   "function Update() n = n + 1; if n == 2 then error('boom') end end\n"}});
    LuaManager& lua = *LuaManager::Instance();
    ASSERT_TRUE(lua.Init());
    world.frames(4);
    EXPECT_EQ(lua.GetLuaEnv().global("n").asInt(), 4);
    EXPECT_EQ(caughtFaults(), 1);
    resetCaughtFaults();
    lua.Destroy();
}

TEST_F(LuaHostTest, MissingOrBrokenScriptsAreAFailureNotACrash) {
    // Three ways to fail follow: no archive at all, a main script that does not parse, and an
    // archive without a main script. They use the same manager, so a failed Init must leave it fit
    // for another try.
    LuaManager::archiveSource() = [] { return std::optional<ScriptArchive>(); };
    EXPECT_FALSE(LuaManager::Instance()->Init());
    serve({{"assets/lua/main.lua", "this is not lua"}});
    EXPECT_FALSE(LuaManager::Instance()->Init());
    serve({{"assets/lua/other.lua", "x = 1"}});
    EXPECT_FALSE(LuaManager::Instance()->Init());
    resetCaughtFaults();
    LuaManager::Instance()->Destroy();
}

TEST_F(LuaHostTest, PanelsAndToastsReachTheUiManager) {
    // The script gives PanelManager a plain table as its UI manager. Its functions record the
    // calls and keep the data of the last panel, and ShowPanel returns a table whose gameObject is
    // the parent it was given.
    serve({{"assets/lua/main.lua", "shown, toasts = {}, {}\n"
                                   "local ui = {}\n"
                                   "function ui.ShowPanel(name, parent, data) shown[#shown + 1] = name; last = data\n"
                                   "  return { gameObject = parent } end\n"
                                   "function ui.ShowToast(data, parent) toasts[#toasts + 1] = data end\n"
                                   "PanelManager.Instance():Init(ui)\n"}});
    ASSERT_TRUE(LuaManager::Instance()->Init());
    LuaEnv& env = LuaManager::Instance()->GetLuaEnv();
    PanelManager& panels = PanelManager::Instance();
    panels.ShowToast(1, "你好");
    panels.ShowToast(1, "later", nullptr, 3);
    // The results of run count from 0 while Lua tables count from 1, so [1] is toasts[1].time. It
    // is nil because the first toast was shown without a time.
    EXPECT_EQ(env.run("return toasts[1].data, toasts[1].time, toasts[2].time")[1].isNil(), true);
    EXPECT_EQ(env.run("return toasts[2].time")[0].asNumber(), 3);

    int chosen = -1;
    // Trackable, because the dialog's choice is bound to it with bind; pick writes through the
    // pointer into chosen.
    struct Owner : Trackable {
        int* out;
        void pick(int i) { *out = i; }
    } owner;
    owner.out = &chosen;
    panels.ShowDialogPanel(bind(&owner, &Owner::pick), "提示", "再玩一次？", "好的", "不了",
                           world.scene().addRoot("P"));
    EXPECT_EQ(env.run("return last[1], last[3]")[1].asText(), "好的");
    // The fifth entry of the panel's data is the action. Calling it from Lua with 1 goes through
    // the binding to pick.
    env.run("last[5](1)");
    EXPECT_EQ(chosen, 1);

    panels.ShowIntegralPanel(0);
    panels.ShowIntegralPanel(5);
    // The points reach the panel as text with a sign: 5 becomes "+5".
    EXPECT_EQ(env.run("return #shown, shown[2], last[1]")[2].asText(), "+5");
    LuaManager::Instance()->Destroy();
    // PanelManager is shared and was given a table of the environment that has just ended, so an
    // empty value takes its place.
    panels.Init(Value());
}

// A game's sprites sort by their own order, which a staff's note heads raise over its lines; a panel the UI manager
// opens over the game covers them all the same, and the panel opened after it covers that one.
TEST_F(LuaHostTest, APanelCoversTheSortedPiecesOfTheGameUnderIt) {
    const auto uiManager = testing::sourceAsset("lua/UIManager.lua");
    ASSERT_TRUE(uiManager);
    // The real UI manager runs with two panels that are empty tables, so whatever order the panels
    // get comes from the manager and not from the panels.
    serve({{"assets/lua/main.lua", "require 'UIManager'\n"},
           {"assets/lua/UIManager.lua", *uiManager},
           {"assets/lua/Panels/Cover.lua", "return {}\n"},
           {"assets/lua/Panels/Note.lua", "return {}\n"}});
    ASSERT_TRUE(LuaManager::Instance()->Init());
    Display display(world.engine(), DisplaySettings{.headless = true});

    Node& canvas = world.scene().addRoot("Canvas");
    canvas.add<Canvas>();
    Node& game = canvas.addChild("Game");
    game.add<RectTransform>().setSizeDelta({1334, 750});
    Node& head = game.addChild("Head");
    head.transform().setLocalScale({100, 100, 1});
    auto& glyph = head.add<SpriteRenderer>();
    glyph.setSprite(Sprite::create(std::make_shared<Texture>(50, 50, palette::ink)));
    glyph.color = palette::white;
    // The head is raised by its sprite's order and the strip below by a canvas that overrides
    // sorting, so both ways of standing above the game are covered.
    glyph.sortingOrder = 1;
    Node& strip = game.addChild("Strip");
    strip.add<RectTransform>().setSizeDelta({400, 20});
    // The strip lies 100 above the centre, which is the pixel row 375 + 100 = 475 in the capture;
    // the head lies at the centre, at 667, 375.
    strip.get<RectTransform>()->setAnchoredPosition({0, 100});
    strip.add<Canvas>().overrideSorting = true;
    strip.get<Canvas>()->sortingOrder = 1;
    strip.add<Image>().setColor(palette::grass);
    world.frames(1);
    auto pixelAt = [&](int x, int y) {
        auto shot = display.capture();
        return shot ? packColor(shot->pixel(x, y)) : 0u;
    };
    // Both pieces must be seen before a panel opens; otherwise the checks that they are covered
    // would prove nothing.
    ASSERT_EQ(pixelAt(667, 375), packColor(palette::ink));
    ASSERT_EQ(pixelAt(667, 475), packColor(palette::grass));

    PanelManager& panels = PanelManager::Instance();
    Node* cover = panels.ShowPanel("Cover", &game);
    ASSERT_TRUE(cover);
    // The panel's script draws nothing, so it gets a colour here. Both points turn to it, which
    // shows that the panel reaches over the head and the strip.
    cover->add<Image>().setColor(palette::sky);
    world.frames(1);
    EXPECT_EQ(pixelAt(667, 375), packColor(palette::sky)) << "the head shows through the panel";
    EXPECT_EQ(pixelAt(667, 475), packColor(palette::sky)) << "the strip shows through the panel";

    Node* note = panels.ShowPanel("Note", &game);
    ASSERT_TRUE(note);
    // Centred at 100 by 100, the note spans 617 to 717 across and 325 to 425 up. It covers the
    // point at 667, 375 and leaves the one at row 475 to the first panel.
    note->get<RectTransform>()->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    note->get<RectTransform>()->setSizeDelta({100, 100});
    note->add<Image>().setColor(palette::sun);
    world.frames(1);
    EXPECT_EQ(pixelAt(667, 375), packColor(palette::sun));
    EXPECT_EQ(pixelAt(667, 475), packColor(palette::sky));
    ASSERT_TRUE(note->get<Canvas>() && cover->get<Canvas>());
    // The panels have canvases of their own, and the one opened later must get the higher order;
    // equal orders would not settle which covers the other.
    EXPECT_GT(note->get<Canvas>()->sortingOrder, cover->get<Canvas>()->sortingOrder);

    LuaManager::Instance()->Destroy();
    panels.Init(Value());
}

// A toast looks over the whole screen for a place that hides nothing: the real toast panel over a game's ground.
class ToastTest : public LuaHostTest {
protected:
    void SetUp() override {
        ScriptArchive archive{
            {"assets/lua/main.lua", "local UIManager = require 'UIManager'\nfunction Update() UIManager.Update() end\n"}};
        for (const char* script : {"UIManager", "Kit", "Panels/ToastPanel"}) {
            const auto text = testing::sourceAsset(std::string("lua/") + script + ".lua");
            // A missing script ends SetUp here, but TearDown still runs and destroys the manager.
            ASSERT_TRUE(text) << script;
            archive.emplace_back(std::string("assets/lua/") + script + ".lua", *text);
        }
        serve(archive);
        ASSERT_TRUE(LuaManager::Instance()->Init());
        display.emplace(world.engine(), DisplaySettings{.headless = true});
        canvas = &world.scene().addRoot("Canvas");
        canvas->add<Canvas>();
        game = &canvas->addChild("Game");
        game->add<RectTransform>().setSizeDelta({1334, 750});
        game->add<Image>().setColor(palette::sky);
    }
    void TearDown() override {
        LuaManager::Instance()->Destroy();
        PanelManager::Instance().Init(Value());
    }

    /// Shows a toast for five seconds and lets it find its place; `eachFrame` runs before every frame.
    Image& showToast(const std::function<void()>& eachFrame = [] {}) {
        // The toast lasts five seconds, and the frames that follow give it time to come up and
        // settle before its pill is looked up.
        PanelManager::Instance().ShowToast(1, "你好", nullptr, 5);
        for (int i = 0; i < 40; ++i) {
            eachFrame();
            world.frames(1);
        }
        Node* pill = canvas->find("ToastPanel/Pill");
        EXPECT_TRUE(pill && pill->get<Image>());
        return *pill->get<Image>();
    }

    /// A card laid where the toast stands: the toast must move off it within a few frames.
    void expectToastMovesOffACard(Image& pill) {
        // The place is read at the time of the call, so the card lands wherever this toast has
        // settled, and the same place is then what it must have left.
        const glm::vec2 stood = pill.node().get<RectTransform>()->anchoredPosition();
        Node& card = game->addChild("Card");
        card.add<RectTransform>().setSizeDelta({600, 200});
        card.get<RectTransform>()->setAnchoredPosition(stood);
        card.add<Image>().setColor(palette::sun);
        world.frames(3);
        EXPECT_NE(pill.node().get<RectTransform>()->anchoredPosition(), stood) << "the toast stayed over the card";
    }

    // Filled in SetUp, after the scripts have started. As a member of this class it is destroyed
    // before the world of the base fixture, whose engine it uses.
    std::optional<Display> display;
    Node* canvas = nullptr;
    Node* game = nullptr;
};

// Over a screen that stands still it looks a few times and then no more; a picture that comes under it is still
// seen, and the toast moves off it.
TEST_F(ToastTest, LooksOverAStillScreenOnlyUntilItHasItsPlace) {
    world.frames(2);
    // lookCount only runs on, so the tests compare a count taken before with one taken after.
    const long before = lookCount();
    Image& pill = showToast();
    EXPECT_EQ(packColor(pill.color()), packColor(palette::ink)) << "the toast never showed";
    // Forty frames went by in showToast, so six looks mean that it stopped looking and did not
    // merely look less than once a frame.
    EXPECT_LE(lookCount() - before, 6) << "a still screen was looked over again and again";
    expectToastMovesOffACard(pill);
}

// A camera's picture fills the screen and changes every frame, and a clock's hand turns in a far corner: neither is
// a change under the toast, which, once shown, looks no more until a card comes under it.
TEST_F(ToastTest, LooksAgainOnlyWhenWhatIsUnderItChangesNotWhenAPicturePlaysOn) {
    Node& preview = game->addChild("Preview");
    preview.add<RectTransform>().setSizeDelta({1334, 750});
    auto camera = std::make_shared<Texture>(64, 36, palette::ink);
    preview.add<RawImage>().setTexture(camera);
    Node& hand = game->addChild("Hand");
    hand.add<RectTransform>().setSizeDelta({60, 60});
    // The game reaches 667 to each side and 375 up and down from its centre, so this place is
    // close to a corner.
    hand.get<RectTransform>()->setAnchoredPosition({-600, -320});
    hand.add<Image>().setColor(palette::coral);
    int frame = 0;
    // One step of the moving scene: a single pixel of the camera picture changes, and the hand
    // turns by 6 degrees, coming round after 60 frames.
    const auto playOn = [&] {
        ++frame;
        camera->setPixel(frame % 64, frame % 36, frame % 2 ? palette::grass : palette::sun);
        camera->apply();
        hand.transform().setLocalEulerAngles({0, 0, static_cast<float>(frame * 6 % 360)});
    };
    world.frames(2);
    // The picture already plays while the toast is looking for its place, so constant change must
    // not keep it from showing.
    Image& pill = showToast(playOn);
    ASSERT_EQ(packColor(pill.color()), packColor(palette::ink)) << "the toast never showed";
    // Counted only from here, because the looks needed to find the first place are allowed.
    const long shown = lookCount();
    for (int i = 0; i < 60; ++i) {
        playOn();
        world.frames(1);
    }
    // Each of the 60 frames changed the picture, so a toast that took this for a change beneath it
    // would go far over two looks.
    EXPECT_LE(lookCount() - shown, 2) << "the toast looked again at what had not changed under it";
    // Looking seldom must not make it blind: a card that does come under it still has to move it.
    expectToastMovesOffACard(pill);
}

TEST_F(LuaHostTest, ABehaviourTableFollowsItsNode) {
    serve({{"assets/lua/main.lua", "calls = {}\n"
                                   "local function on(name) return function(...) calls[#calls + 1] = name end end\n"
                                   "function attach(node)\n"
                                   "  local b = node:add('LuaBehaviour')\n"
                                   "  b:Init({ Awake = on('Awake'), OnEnable = on('OnEnable'), OnDisable = "
                                   "on('OnDisable'), Start = on('Start') })\n"
                                   "  b:AddClick(node, function(n) calls[#calls + 1] = 'tap ' .. n.name end)\n"
                                   "  return b\n"
                                   "end\n"}});
    ASSERT_TRUE(LuaManager::Instance()->Init());
    LuaEnv& env = LuaManager::Instance()->GetLuaEnv();
    Node& node = world.scene().addRoot("Card");
    // The node goes into Lua as a reference, and attach adds the behaviour and its callbacks to
    // that same node.
    env.globalFunction("attach").call({Value(Ref<Object>(&node))});
    world.frames(1);
    // Switching off and on again must bring OnDisable and OnEnable once more, but neither Awake
    // nor Start, which belong to the first time only.
    node.setActive(false);
    node.setActive(true);
    // The test never adds a TapTarget; AddClick has put it on the node, and calling onTap stands
    // for a tap.
    node.get<TapTarget>()->onTap();
    auto calls = env.run("return table.concat(calls, ',')");
    EXPECT_EQ(calls[0].asText(), "Awake,OnEnable,Start,OnDisable,OnEnable,tap Card");
    LuaManager::Instance()->Destroy();
}

TEST_F(LuaHostTest, ScriptsGetPicturesFromTheSourceAndCallsLaterThatDieWithTheirNode) {
    serve({{"assets/lua/main.lua",
            "calls = {}\n"
            "function build(parent)\n"
            "  local p = UIKit.picture('Star', parent, 'https://pics.example/star.png', { 120, 120 })\n"
            "  local keep, gone = UIKit.node('Keep', parent), UIKit.node('Gone', parent)\n"
            "  UIKit.after(keep, 0.5, function() calls[#calls + 1] = 'kept' end)\n"
            "  UIKit.after(gone, 0.5, function() calls[#calls + 1] = 'gone' end)\n"
            "  gone:destroy()\n"
            "  return p\n"
            "end\n"}});
    std::vector<std::string> asked;
    // Takes the place of the real loader: it notes the address and enables the image, so the check
    // on enabled() below shows that the source was handed the very image of the new node.
    UIKit::pictureSource() = [&asked](Image& image, const std::string& url) {
        asked.push_back(url);
        image.setEnabled(true);
    };
    ASSERT_TRUE(LuaManager::Instance()->Init());
    LuaEnv& env = LuaManager::Instance()->GetLuaEnv();
    Node& parent = world.scene().addRoot("Card");
    env.globalFunction("build").call({Value(Ref<Object>(&parent))});
    // The picture is asked for while build runs, before any frame has passed.
    EXPECT_EQ(asked, (std::vector<std::string>{"https://pics.example/star.png"}));
    ASSERT_NE(parent.find("Star"), nullptr);
    EXPECT_TRUE(parent.find("Star")->get<Image>()->enabled());
    // The delay of half a second falls between frame 20 and frame 40. By then gone has long been
    // destroyed, so its call is dropped and the list holds only 'kept'.
    world.frames(20);
    EXPECT_EQ(env.run("return #calls")[0].asInt(), 0) << "not before its time";
    world.frames(20);
    EXPECT_EQ(env.run("return table.concat(calls, ',')")[0].asText(), "kept");
    // The hook refers to the local list asked, so it must not outlast this test.
    UIKit::pictureSource() = nullptr;
    LuaManager::Instance()->Destroy();
}

TEST_F(LuaHostTest, TheFirstPicturesAScreenKeepsAreThereForTheNextStartInOrder) {
    serve({{"assets/lua/main.lua",
            "function keep(list) UIKit.keepFirstPictures(list) end\n"}});
    ASSERT_TRUE(LuaManager::Instance()->Init());
    LuaEnv& env = LuaManager::Instance()->GetLuaEnv();
    // The doubled backslash leaves the escape to Lua, so the fourth entry holds a real line break.
    // It is left out, as are the empty text and the number 7, and the good entries keep their
    // order.
    env.run("keep({ 'http://h/a.svg', '', 7, 'http://h/b\\nc.svg', 'http://h/d.svg' })");
    EXPECT_EQ(UIKit::firstPictures(), (std::vector<std::string>{"http://h/a.svg", "http://h/d.svg"}))
        << "only addresses, each whole";
    // Of 60 addresses only the first kFirstPictures are kept, counted from the front, so the last
    // one kept carries that number in its name.
    env.run("local l = {} for i = 1, 60 do l[i] = 'http://h/' .. i .. '.svg' end keep(l)");
    const auto kept = UIKit::firstPictures();
    ASSERT_EQ(kept.size(), UIKit::kFirstPictures);
    EXPECT_EQ(kept.front(), "http://h/1.svg");
    EXPECT_EQ(kept.back(), "http://h/" + std::to_string(UIKit::kFirstPictures) + ".svg");
    // An empty list replaces what was kept; it is not taken as nothing to do.
    env.run("keep({})");
    EXPECT_TRUE(UIKit::firstPictures().empty());
    LuaManager::Instance()->Destroy();
}


TEST_F(LuaHostTest, AReplyAskedAheadGoesToTheScriptThatAsksAndOneThatFailedIsAskedAgain) {
    serve({{"assets/lua/main.lua",
            "got = {}\n"
            "function ask(fields)\n"
            "  ScriptApi.request('GET', 'home/shelves', fields or {}, function(ok, reply)\n"
            "    got[#got + 1] = tostring(ok) .. ':' .. (type(reply) == 'table' and reply.v or reply)\n"
            "  end)\n"
            "end\n"}});
    // Keeps the reply action next to its call, so that the test decides when, and whether, the
    // server answers.
    struct Sent {
        ApiCall call;
        ApiReply reply;
    };
    std::vector<Sent> sent;
    sent.reserve(16); // a reply may send again from inside its own call
    ApiSender::wired() = [&sent](const ApiCall& call, ApiReply reply) { sent.push_back({call, std::move(reply)}); };
    ASSERT_TRUE(LuaManager::Instance()->Init());
    LuaEnv& env = LuaManager::Instance()->GetLuaEnv();
    // Empties the record as it reads it, so a case sees only its own replies.
    auto got = [&env] { return env.run("local s = table.concat(got, ',') got = {} return s")[0].asText(); };

    struct Case {
        const char* name;
        bool repliedBeforeTheAsk;
        bool aheadOk;
        const char* got;
        std::size_t sends;
    } cases[] = {
        {"a reply there before the script asks", true, true, "true:a", 1},
        {"a reply that comes after the ask", false, true, "true:a", 1},
        {"a failure there before the ask", true, false, "true:b", 2},
        {"a failure after the ask", false, false, "true:b", 2},
    };
    for (const Case& c : cases) {
        // Also drops the request left unanswered at the end of the case before.
        sent.clear();
        ScriptApi::askAhead("home/shelves");
        ScriptApi::askAhead("home/shelves"); // asked ahead once
        ASSERT_EQ(sent.size(), 1u) << c.name;
        // The request ahead is marked quiet, while the script's own request after a failure is
        // not.
        EXPECT_TRUE(sent[0].call.quiet) << c.name;
        if (c.repliedBeforeTheAsk) sent[0].reply(c.aheadOk, R"({"v":"a"})");
        env.run("ask()");
        if (!c.repliedBeforeTheAsk) sent[0].reply(c.aheadOk, R"({"v":"a"})");
        world.frames(2);
        ASSERT_EQ(sent.size(), c.sends) << c.name;
        if (c.sends == 2) {
            EXPECT_FALSE(sent[1].call.quiet) << c.name << ": the script's own request, with its resends";
            sent[1].reply(true, R"({"v":"b"})");
        }
        world.frames(2);
        EXPECT_EQ(got(), c.got) << c.name;
        // Taken over once: the next request goes to the server.
        env.run("ask()");
        // The count grows by one because the reply asked ahead was used up; a copy kept for longer
        // would have answered this request without a send.
        EXPECT_EQ(sent.size(), c.sends + 1) << c.name;
    }
    // A request with fields is another request: it leaves the reply ahead where it is.
    sent.clear();
    ScriptApi::askAhead("home/shelves");
    env.run("ask({ page = '2' })");
    // One request asked ahead and one with fields make two. The plain ask below is then served by
    // the reply ahead, so the count stays at two.
    EXPECT_EQ(sent.size(), 2u);
    sent[0].reply(true, R"({"v":"a"})");
    env.run("ask()");
    world.frames(2);
    EXPECT_EQ(sent.size(), 2u);
    EXPECT_EQ(got(), "true:a");
    ApiSender::wired() = nullptr;
    LuaManager::Instance()->Destroy();
}

TEST_F(LuaHostTest, AGoodReplyKeptIsThereWhenTheNextCannotBeHadWithTheServersAddressesMoved) {
    serve({{"assets/lua/main.lua",
            "function ask() ScriptApi.requestKept('home/shelves', function() end) end\n"
            "function keep() ScriptApi.keepReply('home/shelves') end\n"
            "function kept()\n"
            "  local k = ScriptApi.keptReply('home/shelves')\n"
            "  return k and k.data.cover or 'none'\n"
            "end\n"}});
    std::vector<ApiReply> sent;
    sent.reserve(8);
    ApiSender::wired() = [&sent](const ApiCall&, ApiReply reply) { sent.push_back(std::move(reply)); };
    ASSERT_TRUE(LuaManager::Instance()->Init());
    LuaEnv& env = LuaManager::Instance()->GetLuaEnv();
    auto kept = [&env] { return env.run("return kept()")[0].asText(); };
    // One whole round: the script asks, the server answers, and the script asks for the reply to
    // be kept. keep() is called after bad replies too, so turning them away is left to ScriptApi.
    auto answer = [&](bool ok, const std::string& text) {
        env.run("ask()");
        ASSERT_FALSE(sent.empty());
        sent.back()(ok, text);
        world.frames(2);
        env.run("keep()");
    };
    const std::string before = ServiceSettings::serverOrigin;
    // Set before the first reply, whose cover address begins with this origin; the change of port
    // further down depends on the two matching. The old value is put back at the end.
    ServiceSettings::serverOrigin = "http://127.0.0.1:1000/";
    EXPECT_EQ(kept(), "none");

    answer(true, R"({"error":0,"data":{"cover":"http://127.0.0.1:1000/files/a.svg"}})");
    // The kept reply need not be readable straight after keep(), so the test waits for it, for
    // five seconds at most.
    EXPECT_TRUE(world.until([&] { return kept() != "none"; }, 5)) << "kept once shown";
    // Replies that are no good never replace it: a proxy's page, a refusal, a failed request.
    answer(true, "<html>502 Bad Gateway</html>");
    // This is valid JSON with a cover of its own, so only its error number can turn it away; the
    // page before it is not JSON at all.
    answer(true, R"({"error":500,"data":{"cover":"x"}})");
    answer(false, "Timed Out!");
    world.frames(5);
    EXPECT_EQ(kept(), "http://127.0.0.1:1000/files/a.svg");
    // The server came back on another port: its own addresses in what was kept go with it.
    ServiceSettings::serverOrigin = "http://127.0.0.1:2000/";
    // No new request was made in between: the same kept reply is read again, and its address now
    // carries port 2000 in place of 1000.
    EXPECT_EQ(kept(), "http://127.0.0.1:2000/files/a.svg");

    ServiceSettings::serverOrigin = before;
    ApiSender::wired() = nullptr;
    LuaManager::Instance()->Destroy();
}

} // namespace
} // namespace pellomar
