// Pictures are decoded on several threads at once when a screen opens (`decodeInParallel`): SVG drawings, some large
// enough to be drawn in bands on threads of their own, beside PNG files of every colour type. Each must come out as it
// does decoded alone, and under the race checker no two threads may touch what the picture library shares.
#include "platform/assets/asset.h"
#include "platform/render/picture_cache.h"
#include "platform/render/texture.h"
#include "pellomar_dirs.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

using namespace pellomar;
namespace fs = std::filesystem;

namespace {

/// A decoded picture as the app keeps it: its pixels copied into a texture of its own.
struct RacedPicture {};

constexpr const char* kKind = "raced picture";

void addKind() {
    AssetKinds& kinds = AssetKinds::global();
    if (kinds.find(kKind)) return;
    kinds.add<RacedPicture>(kKind, [](std::string_view path, std::span<const std::byte> bytes) -> std::unique_ptr<Asset> {
        auto tex = Texture::decode(bytes, path, 1);
        if (!tex) return nullptr;
        auto owned = std::make_unique<Texture>();
        owned->setPixels(tex->width(), tex->height(), tex->pixels());
        return owned;
    });
}

std::uint32_t crc32(const std::uint8_t* p, std::size_t n, std::uint32_t crc = 0) {
    crc = ~crc;
    for (std::size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

void putBig(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift : {24, 16, 8, 0}) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
    putBig(out, static_cast<std::uint32_t>(data.size()));
    std::vector<std::uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    putBig(out, crc32(body.data(), body.size()));
}

/// A PNG of one colour type (2 RGB, 3 paletted, 6 RGBA), its rows kept uncompressed, with a pattern that differs in
/// every row and column so that a row out of place shows.
std::vector<std::uint8_t> png(int colourType, int width, int height) {
    const int channels = colourType == 2 ? 3 : colourType == 6 ? 4 : 1;
    std::vector<std::uint8_t> raw;
    for (int y = 0; y < height; ++y) {
        raw.push_back(0); // no filter
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c)
                raw.push_back(static_cast<std::uint8_t>(colourType == 3 ? (x + y) % 16 : x * 7 + y * 13 + c * 50));
    }
    std::vector<std::uint8_t> z{0x78, 0x01};
    for (std::size_t at = 0; at < raw.size(); at += 65535) {
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        z.push_back(at + n == raw.size() ? 1 : 0);
        z.push_back(static_cast<std::uint8_t>(n)), z.push_back(static_cast<std::uint8_t>(n >> 8));
        z.push_back(static_cast<std::uint8_t>(~n)), z.push_back(static_cast<std::uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<long>(at), raw.begin() + static_cast<long>(at + n));
    }
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t v : raw) a = (a + v) % 65521, b = (b + a) % 65521;
    putBig(z, (b << 16) | a);

    std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    putBig(header, static_cast<std::uint32_t>(width));
    putBig(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, static_cast<std::uint8_t>(colourType), 0, 0, 0});
    chunk(out, "IHDR", header);
    if (colourType == 3) {
        std::vector<std::uint8_t> palette;
        for (int i = 0; i < 16; ++i) palette.insert(palette.end(), {std::uint8_t(i * 16), std::uint8_t(255 - i * 9), 80});
        chunk(out, "PLTE", palette);
    }
    chunk(out, "IDAT", z);
    chunk(out, "IEND", {});
    return out;
}

std::string source(const char* art) {
    std::ifstream in(std::string(PELLOMAR_SOURCE_DIR) + "/assets/" + art, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

/// A drawing with a colour of its own, so that no two jobs share a kept picture and every one is drawn.
std::string svg(int n, int width, int height) {
    return "<svg xmlns='http://www.w3.org/2000/svg' width=\"" + std::to_string(width) + "\" height=\"" +
           std::to_string(height) + "\"><rect width=\"100%\" height=\"100%\" fill=\"#7CC8F2\"/><circle cx=\"" +
           std::to_string(width / 2) + "\" cy=\"" + std::to_string(height / 2) + "\" r=\"" +
           std::to_string(height / 3) + "\" fill=\"#" + std::to_string(100000 + n * 37) +
           "\" stroke=\"#3B3355\" stroke-width=\"5\"/></svg>";
}

class PictureThreads : public ::testing::Test {
protected:
    void SetUp() override {
        addKind();
        folder = fs::temp_directory_path() / ("pellomar-picture-threads-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        PictureCache::global().setFolder(folder.string());
    }
    void TearDown() override {
        PictureCache::global().setFolder("");
        fs::remove_all(folder);
    }
    fs::path folder;
};

TEST_F(PictureThreads, PicturesDecodedTogetherAreThePicturesDecodedAlone) {
    std::vector<std::pair<std::string, std::vector<std::byte>>> files;
    auto add = [&](std::string name, std::span<const std::uint8_t> bytes) {
        const auto* p = reinterpret_cast<const std::byte*>(bytes.data());
        files.emplace_back(std::move(name), std::vector<std::byte>(p, p + bytes.size()));
    };
    const std::string backdrop = source("games/birds/art/root.svg");
    ASSERT_FALSE(backdrop.empty());
    for (int round = 0; round < 3; ++round) {
        // A backdrop large enough to be drawn in bands, small drawings, and PNGs of each colour type.
        add("backdrop.svg", std::span(reinterpret_cast<const std::uint8_t*>(backdrop.data()), backdrop.size()));
        for (int i = 0; i < 4; ++i) {
            const std::string s = svg(round * 4 + i, 120 + 10 * i, 90);
            add("small" + std::to_string(i) + ".svg", std::span(reinterpret_cast<const std::uint8_t*>(s.data()), s.size()));
        }
        for (int type : {2, 3, 6}) add("picture" + std::to_string(type) + ".png", png(type, 40 + round, 30));
    }

    std::vector<std::vector<std::uint8_t>> alone;
    for (const auto& [name, bytes] : files) {
        auto tex = Texture::decode(bytes, name, 1);
        ASSERT_TRUE(tex) << name;
        alone.emplace_back(tex->pixels().begin(), tex->pixels().end());
    }
    // Drawn again, not read back from what was kept while they were decoded alone.
    PictureCache::global().setFolder("");
    fs::remove_all(folder);
    PictureCache::global().setFolder(folder.string());

    std::vector<AssetJob> jobs;
    for (const auto& [name, bytes] : files) jobs.push_back({kKind, name, bytes, nullptr});
    decodeInParallel(jobs);
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        SCOPED_TRACE(jobs[i].file);
        auto* tex = dynamic_cast<Texture*>(jobs[i].asset.get());
        ASSERT_TRUE(tex);
        const auto pixels = tex->pixels();
        EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), alone[i].begin(), alone[i].end()));
    }
}

} // namespace
