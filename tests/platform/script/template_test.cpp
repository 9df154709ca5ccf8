/*
 * Builds small Lua templates, some held in memory and some written to a temporary folder, and
 * checks the node trees, bindings and error texts that come out. The component types at the top
 * record what is done to them, such as the order of setter calls or the runs of onCreated. The
 * fixture registers these types once in the process-wide registry, then gives each test a new
 * headless engine and a library that reads files and assets from memory. Tests look either at a
 * template's prototype or at copies made from it. Two later tests use libraries with default
 * sources instead, and swap the process-wide folders while they run.
 */
#include "platform/script/template.h"

#include "platform/base/fault.h"
#include "platform/base/log.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/script/type.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>

using namespace pellomar;

namespace {

struct Sprite : Asset {};
// Raised by the decoder registered in SetUp and nowhere else. The fixture's own asset source makes
// sprites without that decoder, so the count moves only for libraries that use the default
// sources. Being atomic, it stays right even if decoders run on several threads at once.
std::atomic<int> spritesDecoded{0};

struct Picture : Component {
    Ref<Sprite> sprite;
    // The defaults differ from what glass.lua writes ("vertical" and 180 by 320), so a field the
    // template failed to set would show.
    std::string filled = "none";
    glm::vec2 size{100, 100};
    static void describe(Type<Picture>& t) {
        t.field("sprite", &Picture::sprite).field("filled", &Picture::filled).field("size", &Picture::size);
    }
};

/// Remembers the order its fields were set in.
struct Order : Component {
    // Gets one letter per setter call, so "zam" reads as zebra, then apple, then mango.
    std::string seen;
    int first = 0, second = 0, third = 0;
    static void describe(Type<Order>& t) {
        // Described in an order that is neither alphabetical nor the one the template uses, so the
        // result in seen tells the three apart: description order gives "zam", sorted names "amz",
        // the template's own order "maz".
        t.property("zebra", &Order::getFirst, &Order::setFirst)
            .property("apple", &Order::getSecond, &Order::setSecond)
            .property("mango", &Order::getThird, &Order::setThird);
    }
    int getFirst() const { return first; }
    int getSecond() const { return second; }
    int getThird() const { return third; }
    void setFirst(int v) { first = v, seen += "z"; }
    void setSecond(int v) { second = v, seen += "a"; }
    void setThird(int v) { third = v, seen += "m"; }
};

struct Press : Component {
    Event<> onClick;
    std::string icon;
    static void describe(Type<Press>& t) { t.event("onClick", &Press::onClick).field("icon", &Press::icon); }
};

/// A control whose event carries its value, as a slider's does.
struct Knob : Component {
    Event<float> onValueChanged;
    static void describe(Type<Knob>& t) { t.event("onValueChanged", &Knob::onValueChanged); }
};

struct Glass : Behaviour {
    // A template fills this with a node, and the reference ends up on that node's Picture. If the
    // node has no Picture, the build fails with "has nothing that fits".
    Ref<Picture> sand;
    // Takes the node itself, not a component on it.
    Ref<Node> frame;
    float turned = 0;
    // Stays 0 on a prototype and becomes 1 on a live copy.
    int created = 0;
    static void describe(Type<Glass>& t) {
        t.field("sand", &Glass::sand)
            .field("frame", &Glass::frame)
            .property("lid", &Glass::lid, &Glass::setLid)
            .method("turn", &Glass::turn);
    }
    Ref<Picture> lid() const { return lid_; }
    // The lid goes through accessors where sand is a plain field, so the tests can check that a
    // copy's references are redirected on both routes.
    void setLid(Ref<Picture> p) { lid_ = std::move(p); }
    Ref<Picture> lid_;
    // Adds up rather than overwrites, so one total shows the effect of several calls.
    void turn(float seconds) { turned += seconds; }
    void onCreated() override { ++created; }
};

// Stands in for the disk: the key is the exact path the library asks for. In glass.lua the loop
// gives key1 to key3 an x of 10, 20 and 30, and the finished list is nested inside the "keys"
// group.
const std::map<std::string, std::string> files = {
    {"kit/parts.lua", R"(
        return {
          button = part(function(name, f)
            local icon = take(f, "icon", "?")
            return group(name) { f, script "Press" { icon = icon } }
          end),
          backdrop = part(function(name, f) return picture(name) { sprite = sprite("backdrops/" .. name), f } end),
        })"},
    {"templates/glass.lua", R"(
        local keys = {}
        for i = 1, 3 do keys[#keys + 1] = group("key" .. i) { x = i * 10 } end
        return screen "Glass" {
          kit.backdrop "beach",
          picture "sand" { sprite = sprite "art/sand", filled = "vertical", size = {180, 320} },
          group "keys" { keys },
          kit.button "again" { icon = "again", y = 90, onClick = call("Glass", "turn", 30) },
          script "Glass" { sand = node "sand", frame = node "keys/key2", lid = node "sand" },
        })"},
    {"templates/knobs.lua", R"(
        return screen "Knobs" {
          group "free" { script "Knob" { onValueChanged = call("Glass", "turn") } },
          group "fixed" { script "Knob" { onValueChanged = call("Glass", "turn", 2) } },
          script "Glass" {},
        })"},
};

class TemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        setLogEcho(false);
        // The fault count is shared by the whole process, so it is reset here for a test's check
        // of zero to cover that test alone.
        resetCaughtFaults();
        Registry& r = Registry::global();
        // The registry outlives each fixture. Finding Glass stands for the whole block, the sprite
        // kind included, so a type added to this block is registered along with it and not a
        // second time.
        if (!r.find<Glass>()) {
            r.add<Picture>("Picture");
            r.add<Order>("Order");
            r.add<Press>("Press");
            r.add<Glass>("Glass");
            r.add<Knob>("Knob");
            // Ignores both path and bytes, so the files on disk need no real image content.
            AssetKinds::global().add<Sprite>("sprite", [](std::string_view, std::span<const std::byte>) {
                ++spritesDecoded;
                return std::unique_ptr<Asset>(new Sprite());
            });
        }
        engine = std::make_unique<Engine>(EngineSettings{.headless = true});
        engine->scenes().addBuilder("Blank", [](Scene&) { return true; });
        engine->scenes().load("Blank");
        engine->frame();
        // Must come before addKit, whose path exists only in the in-memory map. A path that is not
        // in the map reads as nullopt, the answer for a file that does not exist.
        library.setSources({.read = [](std::string_view path) -> std::optional<std::string> {
                                auto it = files.find(std::string(path));
                                if (it == files.end()) return std::nullopt;
                                return it->second;
                            },
                            .asset = [this](std::string_view kind, std::string_view path) -> Ref<Asset> {
                                // An empty reference means there is no such asset; the 'missing/x'
                                // case below relies on this prefix.
                                if (path.starts_with("missing")) return {};
                                // The first request for a kind and path makes the sprite and later
                                // ones get the same object. The map owns it and the Ref is made
                                // from the bare pointer.
                                auto& a = assets[std::string(kind) + ":" + std::string(path)];
                                if (!a) a = std::make_unique<Sprite>(), a->setPath(std::string(path));
                                return Ref<Asset>(a.get());
                            }});
        library.addElement("picture", {"Picture"});
        library.addKit("kit/parts.lua");
    }

    // Returns the error's text, or "(built)" if the source was accepted, so a case that wrongly
    // succeeds shows up in the failure message. Exceptions of other types pass through and fail
    // the test.
    std::string errorOf(std::string_view source) {
        try {
            library.build("templates/broken.lua", source);
        } catch (const ScriptError& e) { return e.what(); }
        return "(built)";
    }

    // Declared before the engine and the library and therefore destroyed after both, so the
    // sprites outlive the nodes and templates that refer to them.
    std::map<std::string, std::unique_ptr<Asset>> assets;
    std::unique_ptr<Engine> engine;
    TemplateLibrary library;
};

TEST_F(TemplateTest, BuildsNodesComponentsFieldsReferencesAndAssets) {
    const Template& t = library.get("templates/glass.lua");
    const Node& proto = t.prototype();
    EXPECT_FALSE(proto.activeInHierarchy()) << "the prototype never runs";
    ASSERT_NE(proto.find("sand"), nullptr);
    auto* picture = proto.find("sand")->get<Picture>();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->filled, "vertical");
    EXPECT_EQ(picture->size, glm::vec2(180, 320));
    EXPECT_EQ(picture->sprite->path(), "art/sand");
    // The backdrop part puts "backdrops/" before the name it is called with, so "beach" gives this
    // path.
    EXPECT_EQ(proto.find("beach")->get<Picture>()->sprite->path(), "backdrops/beach");
    // The nested list is unfolded: its three groups become direct children of "keys", with no node
    // for the list itself.
    EXPECT_EQ(proto.find("keys")->childCount(), 3u);
    // The third pass of the loop sets x = 3 * 10.
    EXPECT_FLOAT_EQ(proto.find("keys/key3")->transform().localPosition().x, 30);
    EXPECT_FLOAT_EQ(proto.find("again")->transform().localPosition().y, 90);
    EXPECT_EQ(proto.find("again")->get<Press>()->icon, "again");
    // The script element stands directly inside the screen, so its component sits on the root
    // node.
    auto* glass = proto.get<Glass>();
    EXPECT_EQ(glass->created, 0);
    EXPECT_EQ(glass->sand.get(), picture);
    EXPECT_EQ(glass->frame.get(), proto.find("keys/key2"));
}

TEST_F(TemplateTest, CopiesAreLiveWithReferencesAndEventsOfTheirOwn) {
    Node& a = library.instantiate("templates/glass.lua");
    Node& b = library.instantiate("templates/glass.lua");
    EXPECT_EQ(a.name(), "Glass(Clone)");
    EXPECT_TRUE(a.activeInHierarchy());
    auto* glassA = a.get<Glass>();
    auto* glassB = b.get<Glass>();
    EXPECT_EQ(glassA->created, 1);
    EXPECT_EQ(glassA->sand.get(), a.find("sand")->get<Picture>()) << "references point into the copy";
    EXPECT_EQ(glassA->lid().get(), a.find("sand")->get<Picture>()) << "those set through accessors too";
    // Runs the call("Glass", "turn", 30) that the template bound to this button.
    a.find("again")->get<Press>()->onClick();
    EXPECT_FLOAT_EQ(glassA->turned, 30);
    EXPECT_FLOAT_EQ(glassB->turned, 0) << "each copy's button turns its own glass";

    // The handler's owner is the glass: once it is gone, a click does nothing.
    Press* press = a.find("again")->get<Press>();
    destroyNow(*glassA);
    press->onClick();
    // Zero faults shows that the call was skipped, not tried and caught.
    EXPECT_EQ(caughtFaults(), 0);
}

TEST_F(TemplateTest, ABoundMethodGetsTheEventsValueWhereTheTemplateGivesNone) {
    Node& knobs = library.instantiate("templates/knobs.lua");
    auto* glass = knobs.get<Glass>();
    // This binding gives no argument, so the event's 1.5 is passed to turn.
    knobs.find("free")->get<Knob>()->onValueChanged(1.5f);
    EXPECT_FLOAT_EQ(glass->turned, 1.5f);
    // This binding fixes the argument at 2, so the total becomes 1.5 + 2 = 3.5; passing on the
    // event's own value would have made it 101.5.
    knobs.find("fixed")->get<Knob>()->onValueChanged(100.f);
    EXPECT_FLOAT_EQ(glass->turned, 3.5f) << "a fixed argument stands";
    EXPECT_EQ(caughtFaults(), 0);
}

TEST_F(TemplateTest, WrongNamesAreErrorsNamingFileAndPlace) {
    struct Case {
        const char* source;
        const char* says;
    };
    // Each expected text is a fragment searched for in the whole message. "S/p" is the path of the
    // failing node from the template's root. The last two sources check the script's limits: an
    // endless loop is stopped with an error, and the standard io table is an unknown name.
    const Case cases[] = {
        {"return screen 'S' { picture 'p' { fill = 'x' } }",
         "templates/broken.lua:1: S/p: no field \"fill\" (on Picture)"},
        {"return screen 'S' { picture 'p' { size = 'big' } }", "S/p: Picture.size: expected a list, got text"},
        {"return screen 'S' { imag 'p' {} }",
         "templates/broken.lua:1: no element, kit part, asset kind or word named 'imag'"},
        {"return screen 'S' { picture 'p' { sprite = sprite 'missing/x' } }", "S/p: no sprite asset \"missing/x\""},
        {"return screen 'S' { script 'Glas' {} }", "no type named \"Glas\""},
        {"return screen 'S' { script 'Glass' { sand = node 'nowhere' } }", "S: no node \"nowhere\" in the template"},
        {"return screen 'S' { kit.button 'b' { onClick = call('Glass', 'spin') }, script 'Glass' {} }",
         "S/b: call: Glass has no method \"spin\""},
        {"return screen 'S' { kit.button 'b' { onClick = call('Glass', 'turn') } }", "call: no Glass in this template"},
        {"return screen 'S' { picture 'p' { onClick = call('Glass', 'turn') } }", "S/p: no event \"onClick\" here"},
        {"return screen 'S' { script 'Glass' { sand = node 'S' } }", "has nothing that fits Glass.sand"},
        {"return 42", "a template returns one element"},
        {"while true do end", "a loop that never ends"},
        {"return io.open('/etc/passwd')", "no element, kit part, asset kind or word named 'io'"},
    };
    for (const Case& c : cases) {
        const std::string error = errorOf(c.source);
        EXPECT_NE(error.find(c.says), std::string::npos) << c.source << "\n  said: " << error;
    }
}

TEST_F(TemplateTest, ScenesTakeTheRootUnderItsOwnName) {
    engine->scenes().addBuilder("GlassScene", library.sceneBuilder("templates/glass.lua"));
    engine->scenes().load("GlassScene");
    engine->frame();
    engine->frame();
    Scene* s = engine->scenes().find("GlassScene");
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->roots().size(), 1u);
    // Unlike instantiate, which names its copy "Glass(Clone)", the scene builder keeps the
    // template's name.
    EXPECT_EQ(s->roots()[0]->name(), "Glass");
    EXPECT_EQ(s->roots()[0]->get<Glass>()->created, 1);
}

} // namespace

#include "platform/io/files.h"

#include <filesystem>

namespace {

TEST_F(TemplateTest, ByDefaultTemplatesAndAssetsComeFromThePackagedFolder) {
    const std::string root = testing::TempDir() + "packaged-templates";
    std::filesystem::create_directories(root + "/templates");
    std::filesystem::create_directories(root + "/art");
    ASSERT_TRUE(writeFileAtomic(root + "/templates/card.lua",
                                "return group 'Card' { picture 'face' { sprite = sprite 'art/face' } }"));
    ASSERT_TRUE(writeFileAtomic(root + "/art/face.svg", "<svg/>"));
    // The folders are process-wide state, so the old ones are kept here and put back before the
    // test ends.
    const Folders saved = folders();
    Folders f = saved;
    f.packaged = root;
    setFolders(f);

    // No sources are set, so this library reads through the packaged folder chosen above.
    TemplateLibrary packaged;
    packaged.addElement("picture", {"Picture"});
    const Template& card = packaged.get("templates/card.lua");
    // The template writes no extension: face.svg is found for 'art/face', and the asset's path
    // stays without one.
    EXPECT_EQ(card.prototype().find("face")->get<Picture>()->sprite->path(), "art/face");
    EXPECT_THROW(packaged.get("templates/none.lua"), ScriptError);
    // A path that climbs out of the packaged folder is refused with the same error type as a
    // missing file.
    EXPECT_THROW(packaged.get("../outside.lua"), ScriptError);

    // An asset made by the build from a recipe is found in the built folder; the recipe itself is never the asset.
    ASSERT_TRUE(writeFileAtomic(root + "/templates/bell.lua",
                                "return group 'Bell' { picture 'face' { sprite = sprite 'art/bell' } }"));
    ASSERT_TRUE(writeFileAtomic(root + "/art/bell.svg.recipe", "made: by the build"));
    EXPECT_THROW(packaged.get("templates/bell.lua"), ScriptError);
    std::filesystem::create_directories(root + "/built/art");
    ASSERT_TRUE(writeFileAtomic(root + "/built/art/bell.svg", "<svg/>"));
    f.built = root + "/built";
    setFolders(f);
    // A new library, so nothing the first one loaded or failed to load has a part in the result.
    TemplateLibrary built;
    built.addElement("picture", {"Picture"});
    EXPECT_EQ(built.get("templates/bell.lua").prototype().find("face")->get<Picture>()->sprite->path(), "art/bell");
    // Restored before the directories are removed, so the settings do not point at a deleted
    // folder.
    setFolders(saved);
    std::filesystem::remove_all(root);
}

TEST_F(TemplateTest, ATemplatesAssetsAreDecodedTogetherOnceEach) {
    const std::string root = testing::TempDir() + "prefetched-templates";
    std::filesystem::create_directories(root + "/templates");
    std::filesystem::create_directories(root + "/art");
    ASSERT_TRUE(writeFileAtomic(root + "/templates/deck.lua",
                                "return group 'Deck' { picture 'a' { sprite = sprite 'art/a' }, picture 'b' { sprite = "
                                "sprite 'art/b' }, picture 'c' { sprite = sprite 'art/c' }, picture 'again' { sprite = "
                                "sprite 'art/a' } }"));
    for (const char* name : {"a", "b", "c"}) ASSERT_TRUE(writeFileAtomic(root + "/art/" + name + ".svg", "<svg/>"));
    const Folders saved = folders();
    Folders f = saved;
    f.packaged = root;
    setFolders(f);

    TemplateLibrary packaged;
    packaged.addElement("picture", {"Picture"});
    // Earlier tests may have decoded sprites already, so the count starts again just before the
    // build.
    spritesDecoded = 0;
    const Node& deck = packaged.get("templates/deck.lua").prototype();
    EXPECT_EQ(spritesDecoded, 3) << "each picture once, though one is named twice and all were asked for first";
    EXPECT_EQ(deck.find("b")->get<Picture>()->sprite->path(), "art/b");
    // Both nodes name 'art/a' and share one sprite object, which is why four pictures need three
    // decodes.
    EXPECT_EQ(deck.find("again")->get<Picture>()->sprite.get(), deck.find("a")->get<Picture>()->sprite.get());
    setFolders(saved);
    std::filesystem::remove_all(root);
}

} // namespace

namespace {

TEST_F(TemplateTest, FieldsAreSetInTheOrderTheirTypeDescribesThem) {
    auto t =
        library.build("templates/order.lua", "return group 'G' { script 'Order' { mango = 3, apple = 2, zebra = 1 } }");
    EXPECT_EQ(t->prototype().get<Order>()->seen, "zam");
}

TEST_F(TemplateTest, KitPartsAreBuiltOnceWithTheFieldsTheyAreGiven) {
    auto t = library.build("templates/parts.lua", R"(
        return screen "S" {
          kit.backdrop "plain",
          kit.button "go" { icon = "go" },
          script "Glass" {},
        })");
    EXPECT_EQ(t->prototype().find("plain")->get<Picture>()->sprite->path(), "backdrops/plain");
    EXPECT_EQ(t->prototype().find("go")->get<Press>()->icon, "go");
    // The part is called with a number where its table of fields belongs.
    EXPECT_NE(errorOf("return screen 'S' { kit.button 'b' (3) }").find("takes a table of fields"), std::string::npos);
}

} // namespace
