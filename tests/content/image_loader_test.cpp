#include "content/images/image_loader.h"

#include "platform/io/files.h"
#include "platform/render/graphic.h"
#include "platform/render/texture.h"
#include "support/test_world.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace pellomar {
namespace {

namespace fs = std::filesystem;

class ImageLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("images_" + std::to_string(::getpid()));
        fs::create_directories(root);
        Texture picture(4, 2, palette::white);
        picture.setPixel(0, 0, Color{1, 0, 0, 1});
        ASSERT_TRUE(picture.savePng((root / "a.png").string()));
        ASSERT_TRUE(picture.savePng((root / "b.png").string()));
    }
    void TearDown() override {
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
    EXPECT_NE(loader.cached(file("a.png")), nullptr);

    Image& second = world.scene().addRoot("again").add<Image>();
    loader.LoadImage(file("a.png"), second, false, [&] { ++done; });
    EXPECT_EQ(done, 2); // from the cache, at once
    destroyNow(node);
    world.frames();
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
    EXPECT_EQ(coming.color().a, 0); // no picture yet: clear, not a dark box
    for (int i = 0; i < 30 && !done; ++i) world.frames();
    ASSERT_EQ(done, 1);
    world.frames(60); // past the fade
    EXPECT_FLOAT_EQ(coming.color().a, 1);
    EXPECT_FLOAT_EQ(coming.color().b, 0.3f);

    Image& missing = world.scene().addRoot("missing").add<Image>();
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
    EXPECT_TRUE((*sprites)[0] && !(*sprites)[1] && (*sprites)[2]);
}

TEST_F(ImageLoaderTest, LevelsTrimmingAndTurning) {
    ImageLoader& loader = ImageLoader::Instance();
    loader.FetchImage(file("a.png"));
    loader.FetchImage(file("b.png"));
    for (int i = 0; i < 30 && loader.cachedCount() < 2; ++i) world.frames();
    EXPECT_EQ(loader.cachedCount(), 2u);
    loader.CreateSPCacheStack();
    EXPECT_EQ(loader.cached(file("a.png")), nullptr);
    loader.RemoveSPCacheStack();
    EXPECT_NE(loader.cached(file("a.png")), nullptr);
    loader.clearMemoryStackCache(1);
    EXPECT_EQ(loader.cached(file("a.png")), nullptr); // the least recently used goes first
    loader.clearMemoryCache();                        // file pictures go, web pictures would stay
    EXPECT_EQ(loader.cachedCount(), 0u);

    Texture square(2, 2);
    square.setPixel(0, 0, Color{1, 0, 0, 1});
    auto turned = ImageLoader::TextureReverse(square);
    EXPECT_EQ(turned->pixel(1, 1).r, 1.0f);
    EXPECT_EQ(turned->pixel(0, 0).a, 0.0f);
}

} // namespace
} // namespace pellomar
