/*
 * Writes small zip files into a temporary folder, opens them as asset archives and checks what can
 * be loaded by path and by kind. Two text-based asset kinds and a splitter for named slices are
 * registered globally before the first fixture test, and later loads go through those decoders.
 * The last test opens archives through a library, which follows the dependencies listed in each
 * manifest. Since unloading destroys assets, the tests watch them through a Ref rather than
 * through the raw pointer they were given.
 */
#include "platform/archive/asset_archive.h"

#include "platform/archive/zip.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

namespace pellomar {
namespace {

namespace fs = std::filesystem;

/// A kind of asset for the tests: the file's text.
class Note : public Asset {
public:
    std::string text;
};

/// Another kind, to show that one path can be asked for as two kinds.
class Shout : public Asset {
public:
    std::string text;
};

std::vector<std::byte> bytes(std::string_view text) {
    std::vector<std::byte> out(text.size());
    // An empty vector or view may hold a null pointer, which memcpy must not be given even for
    // zero bytes.
    if (!text.empty()) std::memcpy(out.data(), text.data(), text.size());
    return out;
}

// SetUp calls this for each test, but the registries are global, so the static flag lets only the
// first call in the process register anything.
void registerKinds() {
    static bool done = false;
    if (done) return;
    done = true;
    AssetKinds::global().add<Note>("test-note",
                                   [](std::string_view, std::span<const std::byte> b) -> std::unique_ptr<Asset> {
                                       std::string text(reinterpret_cast<const char*>(b.data()), b.size());
                                       // Returning null is how a decoder refuses its bytes; the
                                       // load then yields null as well.
                                       if (text.starts_with("BAD")) return nullptr;
                                       auto n = std::make_unique<Note>();
                                       n->text = text;
                                       return n;
                                   });
    AssetKinds::global().add<Shout>("test-shout",
                                    [](std::string_view, std::span<const std::byte> b) -> std::unique_ptr<Asset> {
                                        auto s = std::make_unique<Shout>();
                                        // A std::byte converts to an int from 0 to 255, the range
                                        // toupper accepts, whereas a plain char could be negative.
                                        for (auto c : b)
                                            s->text.push_back(static_cast<char>(std::toupper(static_cast<int>(c))));
                                        return s;
                                    });
    // A note's sub-objects are slices of its text: {"from": i, "to": j}.
    addSubObjectSplitter(typeid(Note), [](const Asset& whole, std::span<const std::byte>,
                                          const std::vector<std::pair<std::string, std::string>>& parts) {
        std::vector<std::unique_ptr<Asset>> out;
        const std::string& text = static_cast<const Note&>(whole).text;
        for (auto& [name, params] : parts) {
            int from = 0, to = 0;
            if (std::sscanf(params.c_str(), "{\"from\":%d,\"to\":%d}", &from, &to) != 2 || to > int(text.size())) {
                // A part that cannot be cut still takes its place as null, so that results stay in
                // step with the names in parts. "broken" ends at 99 in a text of 11 characters and
                // comes out this way.
                out.push_back(nullptr);
                continue;
            }
            auto n = std::make_unique<Note>();
            // The range is half open: 6 to 11 of "hello world" is "world".
            n->text = text.substr(from, to - from);
            out.push_back(std::move(n));
        }
        return out;
    });
}

class Archives : public ::testing::Test {
protected:
    void SetUp() override {
        registerKinds();
        // The process id and test name keep runs that happen side by side out of each other's
        // folders, and anything left under the same name is removed first.
        dir = fs::temp_directory_path() / ("pellomar-ab-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Entries are stored in the order given. ASSERT_TRUE can only be used in a function returning
    // void, and when it fails it leaves this helper, not the calling test.
    void make(const std::string& name, std::vector<std::pair<std::string, std::string>> entries) {
        auto w = ZipWriter::create((dir / name).string());
        for (auto& [n, data] : entries) w->add(n, bytes(data), 0);
        ASSERT_TRUE(w->close());
    }

    fs::path dir;
};

TEST(AssetPaths, IgnoreCaseSlashesAndDots) {
    struct Case {
        const char* in;
        const char* out;
    };
    // The cases cover case folding, repeated slashes, a leading or trailing slash, "." segments
    // and backslashes. The last one shows that a name which merely begins with a dot is kept.
    Case cases[] = {{"UI/Icons.PNG", "ui/icons.png"},    {"ui//icons.png", "ui/icons.png"},
                    {"/ui/./icons.png", "ui/icons.png"}, {"ui\\icons.png", "ui/icons.png"},
                    {"ui/icons/", "ui/icons"},           {"a/.hidden", "a/.hidden"}};
    for (auto& c : cases) EXPECT_EQ(normaliseAssetPath(c.in), c.out) << c.in;
}

TEST_F(Archives, LoadsByPathAndKindOnce) {
    make("main.zip", {{"Texts/Hello.txt", "hello"}, {"texts/bad.txt", "BAD bytes"}});
    std::string error;
    auto a = AssetArchive::open("main.zip", (dir / "main.zip").string(), &error);
    ASSERT_TRUE(a) << error;
    // Paths come back normalised and in the order written. bad.txt is listed although its decoder
    // refuses it, so being listed does not mean an asset can be loaded.
    EXPECT_EQ(a->paths(), (std::vector<std::string>{"texts/hello.txt", "texts/bad.txt"}));

    Note* note = a->load<Note>("texts//HELLO.txt");
    ASSERT_TRUE(note);
    EXPECT_EQ(note->text, "hello");
    EXPECT_EQ(note->path(), "texts/hello.txt");
    EXPECT_EQ(a->load<Note>("Texts/Hello.txt"), note) << "decoded once, then shared";
    // The same entry under another kind goes through that kind's decoder and gives a separate
    // object.
    Shout* shout = a->load<Shout>("texts/hello.txt");
    ASSERT_TRUE(shout);
    EXPECT_EQ(shout->text, "HELLO");

    EXPECT_FALSE(a->load<Note>("texts/missing.txt"));
    EXPECT_FALSE(a->load<Note>("texts/bad.txt")) << "the decoder refused it";
    EXPECT_FALSE(a->load("texts/hello.txt", typeid(int))) << "no decoder of that kind";

    // After unload the raw note pointer dangles, so only the Ref, which becomes empty when its
    // target is destroyed, may be looked at.
    Ref<Note> held(note);
    a->unload();
    EXPECT_FALSE(held) << "unloading destroys what was loaded";
    EXPECT_FALSE(a->load<Note>("texts/hello.txt"));
}

TEST_F(Archives, NamedSubObjects) {
    // The manifest says "UI/Words.txt" while the entry is "ui/words.txt"; they meet because both
    // are normalised.
    make(
        "sheet.zip",
        {{"manifest.json",
          R"({"objects": {"UI/Words.txt": {"first": {"from":0,"to":5}, "second": {"from":6,"to":11}, "broken": {"from":0,"to":99}}}})"},
         {"ui/words.txt", "hello world"}});
    auto a = AssetArchive::open("sheet.zip", (dir / "sheet.zip").string());
    ASSERT_TRUE(a);
    EXPECT_EQ(a->paths(), std::vector<std::string>{"ui/words.txt"}) << "the manifest is not an asset";
    // Names come back sorted, not in manifest order, and include "broken", which is declared but
    // cannot be cut.
    EXPECT_EQ(a->subObjects("ui/words.txt"), (std::vector<std::string>{"broken", "first", "second"}));
    // The part after the question mark names the sub-object.
    Note* second = a->load<Note>("ui/WORDS.txt?second");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->text, "world");
    EXPECT_EQ(second->name(), "second");
    auto all = a->loadAll("ui/words.txt", typeid(Note));
    // Three are the whole text, "first" and "second"; "broken" produced null and is left out.
    ASSERT_EQ(all.size(), 3u) << "the file, then the sub-objects that could be cut";
    EXPECT_EQ(static_cast<Note*>(all[0])->text, "hello world");
    EXPECT_EQ(a->load<Note>("ui/words.txt?second"), second);
    EXPECT_FALSE(a->load<Note>("ui/words.txt?broken"));
    EXPECT_FALSE(a->load<Note>("ui/words.txt?absent"));
}

TEST_F(Archives, LibraryFollowsReferencesAndCutsCycles) {
    make("common.zip", {{"manifest.json", R"({"dependencies": []})"}, {"shared/font.txt", "glyphs"}});
    make("game.zip",
         {{"manifest.json", R"({"dependencies": ["common.zip", "gone.zip"]})"}, {"game/level.txt", "level 1"}});
    // a.zip and b.zip name each other, so opening either would go round for ever unless an archive
    // already being opened is recognised.
    make("a.zip", {{"manifest.json", R"({"dependencies": ["b.zip"]})"}, {"a.txt", "a"}});
    make("b.zip", {{"manifest.json", R"({"dependencies": ["a.zip"]})"}, {"b.txt", "b"}});
    make("broken.zip", {{"manifest.json", "not json"}, {"x.txt", "x"}});

    AssetLibrary library(dir.string());
    ASSERT_TRUE(library.open("game.zip"));
    EXPECT_EQ(library.openNames(), (std::vector<std::string>{"common.zip", "game.zip"}))
        << "dependencies first; a missing one is skipped";
    Note* font = library.load<Note>("Shared/Font.txt");
    ASSERT_TRUE(font) << "an asset of another archive is found through the one that refers to it";
    EXPECT_EQ(font->text, "glyphs");

    ASSERT_TRUE(library.open("a.zip"));
    EXPECT_TRUE(library.find("a.zip") && library.find("b.zip"));
    EXPECT_TRUE(library.open("broken.zip")) << "a bad manifest only loses its extras";
    EXPECT_FALSE(library.open("../escape.zip"));
    EXPECT_FALSE(library.open("nothing.zip"));

    Ref<Note> held(font);
    library.unload("common.zip");
    EXPECT_FALSE(held);
    // game.zip is still open and still refers to common.zip, but a load does not bring an unloaded
    // dependency back.
    EXPECT_FALSE(library.load<Note>("shared/font.txt"));
    library.unloadAll();
    EXPECT_TRUE(library.openNames().empty());
}

} // namespace
} // namespace pellomar
