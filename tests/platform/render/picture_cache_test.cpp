#include "platform/base/log.h"
#include "platform/render/picture_cache.h"
#include "platform/render/texture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

using namespace pellomar;
namespace fs = std::filesystem;

namespace {

std::string drawing(const char* fill, int w = 20, int h = 10) {
    return "<svg xmlns='http://www.w3.org/2000/svg' width=\"" + std::to_string(w) + "\" height=\"" +
           std::to_string(h) + "\"><rect width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
           "\" fill=\"" + fill + "\"/><circle cx=\"5\" cy=\"5\" r=\"4\" fill=\"#3B3355\"/></svg>";
}

std::span<const std::byte> bytesOf(const std::string& s) { return std::as_bytes(std::span(s.data(), s.size())); }

std::vector<fs::path> filesIn(const fs::path& folder) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

class PictureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("pellomar-picture-cache-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        PictureCache::global().setFolder(folder.string());
    }
    void TearDown() override {
        PictureCache::global().setFolder("");
        PictureCache::global().setLimit(PictureCache::kDefaultLimit);
        fs::remove_all(folder);
    }
    fs::path folder;
};

// A picture is drawn once at a size: the next decode (or the next program, with a cache of its own on the same
// folder) reads the same pixels back, and another size or other bytes are pictures of their own.
TEST_F(PictureCacheTest, APictureDrawnOnceIsReadBackByLaterDecodesAndPrograms) {
    PictureCache& cache = PictureCache::global();
    const std::string svg = drawing("#FF7A6B");
    auto drawn = Texture::decode(bytesOf(svg), "a.svg", 2);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(cache.stores(), 1u);
    EXPECT_EQ(cache.hits(), 0u);
    ASSERT_EQ(filesIn(folder).size(), 1u);
    EXPECT_LT(fs::file_size(filesIn(folder).front()), drawn->pixels().size() / 4) << "drawn art is kept compressed";

    auto again = Texture::decode(bytesOf(svg), "a.svg", 2);
    ASSERT_TRUE(again);
    EXPECT_EQ(cache.hits(), 1u);
    EXPECT_EQ(again->width(), 40);
    EXPECT_EQ(again->height(), 20);
    EXPECT_TRUE(std::ranges::equal(again->pixels(), drawn->pixels()));

    PictureCache nextProgram;
    nextProgram.setFolder(folder.string());
    EXPECT_EQ(nextProgram.bytesHeld(), fs::file_size(filesIn(folder).front()));
    auto kept = nextProgram.find(bytesOf(svg), 40, 20);
    ASSERT_TRUE(kept);
    EXPECT_TRUE(std::ranges::equal(kept->pixels(), drawn->pixels()));
    EXPECT_FALSE(nextProgram.find(bytesOf(svg), 20, 10));
    EXPECT_FALSE(nextProgram.find(bytesOf(drawing("#7BD389")), 40, 20));

    ASSERT_TRUE(Texture::decode(bytesOf(svg), "a.svg", 1));
    ASSERT_TRUE(Texture::decode(bytesOf(drawing("#7BD389")), "b.svg", 2));
    EXPECT_EQ(cache.stores(), 3u);
    EXPECT_EQ(filesIn(folder).size(), 3u);
}

// A kept file that does not read back whole is removed and the picture drawn again, right.
TEST_F(PictureCacheTest, ADamagedEntryIsDrawnAgain) {
    setLogEcho(false);
    PictureCache& cache = PictureCache::global();
    const std::string svg = drawing("#FFC845");
    // The compressed pixels of the same drawing at twice the size, to be put under this one's header.
    ASSERT_TRUE(Texture::decode(bytesOf(svg), "c.svg", 4));
    const fs::path larger = filesIn(folder).front();
    std::ifstream largerFile(larger, std::ios::binary);
    const std::string largerPixels = std::string(std::istreambuf_iterator<char>(largerFile), {}).substr(32);
    largerFile.close();
    fs::remove(larger);
    auto drawn = Texture::decode(bytesOf(svg), "c.svg", 2);
    ASSERT_TRUE(drawn);
    const fs::path file = filesIn(folder).front();
    const auto size = fs::file_size(file);
    struct Damage {
        const char* what;
        std::function<void()> apply;
    };
    const std::vector<Damage> damages = {
        {"a pixel changed",
         [&] {
             std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(std::streamoff(size - 7));
             f.put('\x5a');
         }},
        {"cut short", [&] { fs::resize_file(file, size - 4); }},
        {"more pixels than the picture has", [&] {
             std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(32);
             f.write(largerPixels.data(), std::streamsize(largerPixels.size()));
         }},
        {"empty", [&] { fs::resize_file(file, 0); }},
        {"another format", [&] {
             std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
             f.put('X');
         }}};
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.what);
        damage.apply();
        const auto stores = cache.stores();
        auto redrawn = Texture::decode(bytesOf(svg), "c.svg", 2);
        ASSERT_TRUE(redrawn);
        EXPECT_TRUE(std::ranges::equal(redrawn->pixels(), drawn->pixels()));
        EXPECT_EQ(cache.stores(), stores + 1);
        ASSERT_EQ(filesIn(folder).size(), 1u);
        EXPECT_EQ(fs::file_size(file), size);
    }
}

// A kept picture holds its pixels only while they are used: they are read from the file when asked for and go again
// once the GPU has them; one that is written to keeps them, and one whose file has gone is drawn again.
TEST_F(PictureCacheTest, AKeptPictureHoldsItsPixelsOnlyWhileTheyAreUsed) {
    const std::string svg = drawing("#7CC8F2");
    auto whole = rasteriseSvg(bytesOf(svg), 40, 20);
    ASSERT_TRUE(whole);
    for (const bool firstDrawn : {true, false}) {
        SCOPED_TRACE(firstDrawn ? "drawn now" : "read from the cache");
        auto picture = Texture::decode(bytesOf(svg), "k.svg", 2);
        ASSERT_TRUE(picture);
        EXPECT_EQ(PictureCache::global().stores(), 1u);
        EXPECT_FALSE(picture->pixelsHeld());
        EXPECT_EQ(picture->width(), 40);
        EXPECT_TRUE(std::ranges::equal(picture->pixels(), whole->pixels()));
        EXPECT_TRUE(picture->pixelsHeld());
        picture->markUploaded();
        EXPECT_FALSE(picture->pixelsHeld());
        EXPECT_EQ(picture->pixel(5, 5), whole->pixel(5, 5));
    }

    auto changed = Texture::decode(bytesOf(svg), "k.svg", 2);
    changed->setPixel(0, 0, palette::white);
    changed->markUploaded();
    EXPECT_TRUE(changed->pixelsHeld());
    EXPECT_EQ(changed->pixel(0, 0), palette::white);
    EXPECT_EQ(changed->pixel(5, 5), whole->pixel(5, 5));

    auto gone = Texture::decode(bytesOf(svg), "k.svg", 2);
    fs::remove_all(folder);
    EXPECT_TRUE(std::ranges::equal(gone->pixels(), whole->pixels()));
    EXPECT_EQ(filesIn(folder).size(), 1u); // drawn again and kept anew
}

// Over its limit the folder drops the least recently used pictures, never the one just kept.
TEST_F(PictureCacheTest, OverItsLimitTheLeastUsedPicturesGo) {
    PictureCache& cache = PictureCache::global();
    const std::string a = drawing("#FF7A6B"), b = drawing("#7BD389"), c = drawing("#7CC8F2");
    ASSERT_TRUE(Texture::decode(bytesOf(a), "a.svg", 2));
    const std::uint64_t one = cache.bytesHeld();
    // Room for two such pictures, not three (they differ by a few bytes once compressed).
    cache.setLimit(one * 2 + one / 2);
    ASSERT_TRUE(Texture::decode(bytesOf(b), "b.svg", 2));
    ASSERT_TRUE(cache.find(bytesOf(a), 40, 20)); // a is now used after b
    ASSERT_TRUE(Texture::decode(bytesOf(c), "c.svg", 2));
    ASSERT_EQ(filesIn(folder).size(), 2u);
    EXPECT_EQ(cache.bytesHeld(), fs::file_size(filesIn(folder)[0]) + fs::file_size(filesIn(folder)[1]));
    EXPECT_TRUE(cache.find(bytesOf(a), 40, 20));
    EXPECT_TRUE(cache.find(bytesOf(c), 40, 20));
    EXPECT_FALSE(cache.find(bytesOf(b), 40, 20));

    // A lower limit applies at once, also to what a later program finds there; a picture larger than the whole
    // limit is not kept at all.
    cache.setLimit(one + one / 2);
    EXPECT_EQ(filesIn(folder).size(), 1u);
    EXPECT_TRUE(cache.find(bytesOf(c), 40, 20));
    cache.setLimit(32); // the size of a file's header alone
    EXPECT_TRUE(filesIn(folder).empty());
    const std::string big = drawing("#9B7EDE", 200, 100);
    ASSERT_TRUE(Texture::decode(bytesOf(big), "big.svg", 2));
    EXPECT_FALSE(cache.find(bytesOf(big), 400, 200));
    EXPECT_TRUE(filesIn(folder).empty());
}

// Without a folder nothing is written anywhere and every picture is drawn.
TEST_F(PictureCacheTest, WithoutAFolderNothingIsKept) {
    PictureCache::global().setFolder("");
    const std::string svg = drawing("#FF7A6B");
    ASSERT_TRUE(Texture::decode(bytesOf(svg), "a.svg", 2));
    ASSERT_TRUE(Texture::decode(bytesOf(svg), "a.svg", 2));
    EXPECT_EQ(PictureCache::global().hits(), 0u);
    EXPECT_FALSE(fs::exists(folder));
}

} // namespace
