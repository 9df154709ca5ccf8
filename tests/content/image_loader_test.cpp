/*
 * Exercises the shared image loader with small PNG files, an address where nothing answers, and
 * local servers. A test asks for a picture, runs frames until a callback or the cache shows the
 * result, and then looks at the image's sprite and colour. The loader is one instance for the
 * whole process, so the fixture clears its cache after each test. The later tests are about timing
 * and size: a reply that comes after its image was given something else, and one that never ends.
 */
#include "content/images/image_loader.h"

#include "platform/io/files.h"
#include "platform/render/graphic.h"
#include "platform/render/texture.h"
#include "support/endless_server.h"
#include "support/test_world.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

namespace pellomar {
namespace {

namespace fs = std::filesystem;

class ImageLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("images_" + std::to_string(::getpid()));
        fs::create_directories(root);
        // 4 pixels wide, a width the tests later use to recognise the picture.
        Texture picture(4, 2, palette::white);
        picture.setPixel(0, 0, Color{1, 0, 0, 1});
        ASSERT_TRUE(picture.savePng((root / "a.png").string()));
        ASSERT_TRUE(picture.savePng((root / "b.png").string()));
    }
    void TearDown() override {
        // The loader outlives the test, and with it the pictures it holds.
        ImageLoader::Instance().clearMemoryStackCache(-1);
        fs::remove_all(root);
    }
    std::string file(const std::string& name) const { return (root / name).string(); }
    testing::TestWorld world;
    fs::path root;
};

TEST_F(ImageLoaderTest, ShowsCachesAndLetsGoWhatNobodyShows) {
    ImageLoader& loader = ImageLoader::Instance();
    Node& node = world.scene().addRoot("cover");
    Image& image = node.add<Image>();
    int done = 0;
    loader.LoadImage(file("a.png"), image, false, [&] { ++done; });
    for (int i = 0; i < 30 && !done; ++i) world.frames();
    ASSERT_EQ(done, 1);
    ASSERT_NE(image.sprite(), nullptr);
    EXPECT_EQ(image.sprite()->texture().width(), 4);
    // The path is the key, so the second image below finds the same picture.
    EXPECT_NE(loader.cached(file("a.png")), nullptr);

    Image& second = world.scene().addRoot("again").add<Image>();
    loader.LoadImage(file("a.png"), second, false, [&] { ++done; });
    EXPECT_EQ(done, 2); // from the cache, at once
    destroyNow(node);
    world.frames();
    // Lets go of pictures that no living image shows; the frame before it follows the destruction
    // of the first image.
    loader.ReferenceDic_Clear();
    EXPECT_NE(loader.cached(file("a.png")), nullptr); // still shown by the second image
    destroyNow(second.node());
    world.frames();
    loader.ReferenceDic_Clear();
    EXPECT_EQ(loader.cached(file("a.png")), nullptr);
}

TEST_F(ImageLoaderTest, AnImageWaitingForItsPictureShowsNoBareBox) {
    ImageLoader& loader = ImageLoader::Instance();
    Image& coming = world.scene().addRoot("coming").add<Image>();
    coming.setColor(Color{0.2f, 0.2f, 0.3f, 1});
    int done = 0;
    loader.LoadImage(file("b.png"), coming, false, [&] { ++done; });
    // Hidden through the alpha alone: red, green and blue stay, which is why the colour is whole
    // again after the fade.
    EXPECT_EQ(coming.color().a, 0); // no picture yet: clear, not a dark box
    for (int i = 0; i < 30 && !done; ++i) world.frames();
    ASSERT_EQ(done, 1);
    world.frames(60); // past the fade
    EXPECT_FLOAT_EQ(coming.color().a, 1);
    EXPECT_FLOAT_EQ(coming.color().b, 0.3f);

    Image& missing = world.scene().addRoot("missing").add<Image>();
    // Port 1 on this machine, where no server is expected: the load fails without leaving the
    // computer.
    loader.LoadImage("http://127.0.0.1:1/missing.png", missing, false, {});
    for (int i = 0; i < 60; ++i) world.frames();
    EXPECT_EQ(missing.sprite(), nullptr);
    EXPECT_EQ(missing.color().a, 0); // stays clear when no picture comes

    // A later address that works brings the picture and the colour back.
    done = 0;
    loader.LoadImage(file("a.png"), missing, false, [&] { ++done; });
    for (int i = 0; i < 30 && !done; ++i) world.frames();
    ASSERT_EQ(done, 1);
    world.frames(60);
    EXPECT_NE(missing.sprite(), nullptr);
    EXPECT_FLOAT_EQ(missing.color().a, 1);
}

TEST_F(ImageLoaderTest, ABatchEndsAlsoWhenAPictureIsMissing) {
    auto sprites = std::make_shared<std::vector<std::shared_ptr<Sprite>>>();
    bool over = false;
    ImageLoader::Instance().LoadImages({file("a.png"), "http://127.0.0.1:1/missing.png", file("b.png")}, sprites,
                                       [&] { over = true; });
    for (int i = 0; i < 120 && !over; ++i) world.frames();
    ASSERT_TRUE(over);
    ASSERT_EQ(sprites->size(), 3u);
    // Results keep the order of the request, and a picture that failed leaves a null in its place,
    // so the index still matches the address.
    EXPECT_TRUE((*sprites)[0] && !(*sprites)[1] && (*sprites)[2]);
}

TEST_F(ImageLoaderTest, LevelsTrimmingAndTurning) {
    ImageLoader& loader = ImageLoader::Instance();
    loader.FetchImage(file("a.png"));
    loader.FetchImage(file("b.png"));
    // The two fetches have no callback here, so the cache itself is watched.
    for (int i = 0; i < 30 && loader.cachedCount() < 2; ++i) world.frames();
    EXPECT_EQ(loader.cachedCount(), 2u);
    // A new level starts empty and hides the pictures below it; removing it brings them back.
    loader.CreateSPCacheStack();
    EXPECT_EQ(loader.cached(file("a.png")), nullptr);
    loader.RemoveSPCacheStack();
    EXPECT_NE(loader.cached(file("a.png")), nullptr);
    // Trims to one picture. The lookup of `a.png` just above does not count as a use, or `b.png`
    // would go instead.
    loader.clearMemoryStackCache(1);
    EXPECT_EQ(loader.cached(file("a.png")), nullptr); // the least recently used goes first
    loader.clearMemoryCache();                        // file pictures go, web pictures would stay
    EXPECT_EQ(loader.cachedCount(), 0u);

    Texture square(2, 2);
    square.setPixel(0, 0, Color{1, 0, 0, 1});
    auto turned = ImageLoader::TextureReverse(square);
    // The red pixel moves from one corner to the opposite one.
    EXPECT_EQ(turned->pixel(1, 1).r, 1.0f);
    // This corner comes from pixel (1, 1), which is clear because `square` was made without a
    // colour.
    EXPECT_EQ(turned->pixel(0, 0).a, 0.0f);
}

TEST_F(ImageLoaderTest, ASlowPictureNeverLandsOverWhatTheImageWasGivenSince) {
    // A reused list row asked for one player's picture, and was filled again before that picture came.
    const auto png = [](int side) {
        const auto bytes = Texture(side, side, palette::white).encodePng();
        return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    };
    // The side tells the pictures apart: a row 8 wide shows the slow picture, which no case below
    // expects.
    const std::string slowBody = png(8), quickBody = png(4);
    // Atomic because server threads and the test's own thread both use it.
    std::atomic<bool> refilled = false;
    // Two servers: one client connection asks a server one thing at a time.
    httplib::Server server, quick;
    server.Get("/slow.png", [&](const httplib::Request&, httplib::Response& response) {
        // Holds the reply back until the row was refilled, for about 5 seconds at most, so that a
        // failing test cannot block the server for good.
        for (int i = 0; i < 5000 && !refilled; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Well after the refill's own answer, which is on its way once it was asked for.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        response.set_content(slowBody, "image/png");
    });
    quick.Get("/quick.png", [&](const httplib::Request&, httplib::Response& response) {
        refilled = true;
        response.set_content(quickBody, "image/png");
    });
    const auto start = [](httplib::Server& s) {
        s.set_keep_alive_max_count(1); // so that stopping waits for no idle connection
        // Bound before the thread starts, so the port is known here; listening blocks and
        // therefore gets a thread of its own.
        const int port = s.bind_to_any_port("127.0.0.1");
        std::thread serving([&s] { s.listen_after_bind(); });
        while (!s.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return std::pair{"http://127.0.0.1:" + std::to_string(port), std::move(serving)};
    };
    auto [base, serving] = start(server);
    auto [quickBase, quickServing] = start(quick);

    ImageLoader& loader = ImageLoader::Instance();
    // Loaded beforehand, so that the second case is served from the cache.
    loader.FetchImage(file("b.png"));
    ASSERT_TRUE(world.until([&] { return loader.cached(file("b.png")) != nullptr; }));
    auto plain = Sprite::create(std::make_shared<Texture>(2, 2, palette::white));
    struct Case {
        const char* name;
        std::function<void(Image&)> refill;
        int width; // of the picture the row shows in the end; 0 for none
    } cases[] = {
        {"another picture, also on its way", [&](Image& row) { loader.LoadImage(quickBase + "/quick.png", row); }, 4},
        {"another picture, from the cache", [&](Image& row) { loader.LoadImage(file("b.png"), row); }, 4},
        {"its own plain picture", [&](Image& row) { row.setSprite(plain); }, 2},
        {"no picture", [&](Image& row) { loader.LoadImage("", row); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        refilled = false;
        Image& row = world.scene().addRoot("row").add<Image>();
        row.setColor(Color{0.2f, 0.2f, 0.3f, 1});
        int done = 0;
        loader.LoadImage(base + "/slow.png", row, false, [&] { ++done; });
        c.refill(row);
        // Lets the slow reply go when no request will do it. The first case expects width 4 but
        // has no sprite yet, so it is left to the quick server; the cached, plain and empty cases
        // never ask that server.
        if (c.width != 4 || row.sprite()) refilled = true;
        world.frames(2);
        world.frames(60); // past any fade
        if (c.width == 0) {
            EXPECT_EQ(row.sprite(), nullptr);
        } else {
            ASSERT_NE(row.sprite(), nullptr);
            EXPECT_EQ(row.sprite()->texture().width(), c.width);
            EXPECT_FLOAT_EQ(row.color().a, 1); // seen, not left clear
        }
        // The callback of the overtaken load may run or not, but never twice.
        EXPECT_LE(done, 1);
        destroyNow(row.node());
        world.frames();
    }
    // Listening ends only when stopped, so both servers are stopped before their threads are
    // joined.
    for (auto* s : {&server, &quick}) s->stop();
    serving.join();
    quickServing.join();
}

TEST_F(ImageLoaderTest, APictureWithoutEndIsStoppedAtThePictureBound) {
    testing::EndlessServer server("image/png");
    auto sprites = std::make_shared<std::vector<std::shared_ptr<Sprite>>>();
    bool over = false;
    ImageLoader::Instance().LoadImages({server.url("/cover.png")}, sprites, [&] { over = true; });
    EXPECT_TRUE(world.until([&] { return over; }, 20));
    ASSERT_EQ(sprites->size(), 1u);
    // The stopped picture counts as missing: the batch still ends, with a null in its place.
    EXPECT_EQ((*sprites)[0], nullptr);
    // What the line's buffers held when it was stopped may come on top.
    EXPECT_LT(server.sent(), 2 * ImageLoader::kMaxPictureBytes);
}

} // namespace
} // namespace pellomar
