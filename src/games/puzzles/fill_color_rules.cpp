/*
 * Reads the colouring game's material, converts colours from and to text, maps a screen point to a
 * picture pixel and judges a painted picture. The functions keep no state between calls. ParseJson
 * keeps only the palette entries that Exchange16ColorStringToColor can read. For judging,
 * paintableAreas takes the unpainted picture and returns one pixel per region, colouredAreas looks
 * at those same pixels in the painted picture, and paintingEnd turns the two counts into a status
 * and a card.
 */
#include "games/puzzles/fill_color_rules.h"

#include "game_kit/base/first_material.h"
#include "platform/data/json.h"

#include <glm/vec2.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace pellomar::FillColor {

// Fills a local Material and moves it into `out` only at the end, so a failed read leaves the
// caller's material as it was.
bool ParseJson(const std::string& jsonText, Material& out, std::string& error) {
    const JsonNode root = JsonNode::parse(jsonText);
    const JsonNode* first = firstMaterial(root, error);
    if (!first) return false;
    const JsonNode& material = *first;
    Material read;
    read.mainImg = material["mainImg"].asString();
    read.bgMusic = material["bgMusic"].asString();
    const JsonNode& colors = material["colors"];
    for (std::size_t i = 0; i < colors.size(); ++i) {
        std::string text = colors[i].asString();
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
        // An entry that does not parse is dropped without an error and the others keep their
        // order: "#F00", "red", "#00FF00" gives two colours.
        if (Exchange16ColorStringToColor(text)) read.colors.push_back(text);
    }
    if (read.colors.empty()) {
        error = "the palette holds no colour";
        return false;
    }
    out = std::move(read);
    return true;
}

std::optional<Color> Exchange16ColorStringToColor(const std::string& text) {
    if (text.size() < 4 || text[0] != '#') return std::nullopt;
    const std::string digits = text.substr(1);
    for (char c : digits)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    auto value = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::toupper(c) - 'A' + 10; };
    std::vector<float> channels;
    if (digits.size() == 3 || digits.size() == 4) {
        // A short digit stands for itself doubled, which is 17 times its value: A is 10, and 10 *
        // 17 = 170 = 0xAA.
        for (char c : digits) channels.push_back(static_cast<float>(value(c) * 17) / 255.f);
    } else if (digits.size() == 6 || digits.size() == 8) {
        for (std::size_t i = 0; i < digits.size(); i += 2)
            channels.push_back(static_cast<float>(value(digits[i]) * 16 + value(digits[i + 1])) / 255.f);
    } else {
        return std::nullopt;
    }
    if (channels.size() == 3) channels.push_back(1);
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::string ExChangeColorTo16ColorString(Color c) {
    // Clamping first keeps a channel within two hex digits; 0.5 becomes 127.5, rounds to 128 and
    // prints as "80".
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
    char text[16];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return text;
}

std::optional<glm::ivec2> OnCaculateVector(glm::vec2 pointer, glm::vec2 origin, glm::vec2 end, glm::ivec2 texture) {
    const glm::vec2 span = end - origin;
    if (span.x == 0 || span.y == 0) return std::nullopt;
    // The pointer's share of the span, scaled to the texture: with x from 100 to 300 on screen and
    // 400 pixels across, a pointer at 150 gives 50 / 200 * 400 = 100.
    const float x = (pointer.x - origin.x) / span.x * static_cast<float>(texture.x);
    const float y = (pointer.y - origin.y) / span.y * static_cast<float>(texture.y);
    const glm::ivec2 pixel{static_cast<int>(x), static_cast<int>(y)};
    // The sign is tested on the floats because the cast truncates toward zero and would turn -0.4
    // into pixel 0. A pointer exactly on the `end` edge gives x equal to the width and counts as
    // outside.
    if (x < 0 || y < 0 || pixel.x >= texture.x || pixel.y >= texture.y) return std::nullopt;
    return pixel;
}

glm::vec2 brushTipOffset(float brushRotate, float brushWidth) {
    return {std::cos(brushRotate) * brushWidth * 0.5f, std::sin(brushRotate) * brushWidth * 0.5f};
}

std::string paintSaveName(int year, const std::string& lessonId, long long savedAtMs) {
    return std::to_string(year) + "_" + lessonId + "_" + std::to_string(savedAtMs) + ".png";
}

namespace {
// `at` is the byte offset of a pixel's red, and the caller makes sure that at + 3 is in range. The
// match is exact: a pixel of 254 already counts as painted or as line.
bool unpainted(std::span<const std::uint8_t> rgba, std::size_t at) {
    return rgba[at] == 255 && rgba[at + 1] == 255 && rgba[at + 2] == 255 && rgba[at + 3] == 255;
}
} // namespace

// Scans in row order and flood-fills from each white pixel not yet seen. A buffer too short for
// the given size yields no areas, which keeps the reads below in range.
std::vector<glm::ivec2> paintableAreas(std::span<const std::uint8_t> rgba, int width, int height) {
    std::vector<glm::ivec2> areas;
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) return areas;
    const std::size_t count = static_cast<std::size_t>(width) * height;
    // Rounded up, so the limit is at least one pixel: 50 by 50 is 2500 pixels, a thousandth is
    // 2.5, and a region needs 3.
    const std::size_t smallest = static_cast<std::size_t>(std::ceil(kSmallestArea * static_cast<float>(count)));
    std::vector<std::uint8_t> seen(count, 0);
    std::vector<std::size_t> queue;
    for (std::size_t start = 0; start < count; ++start) {
        if (seen[start] || !unpainted(rgba, start * 4)) continue;
        std::size_t size = 0;
        seen[start] = 1;
        queue.assign(1, start);
        while (!queue.empty()) {
            const std::size_t i = queue.back();
            queue.pop_back();
            ++size;
            const int x = static_cast<int>(i % width), y = static_cast<int>(i / width);
            const glm::ivec2 next[] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
            for (const glm::ivec2& n : next) {
                if (n.x < 0 || n.y < 0 || n.x >= width || n.y >= height) continue;
                const std::size_t j = static_cast<std::size_t>(n.y) * width + n.x;
                if (seen[j] || !unpainted(rgba, j * 4)) continue;
                // Marked when queued, not when taken out, so a pixel reached from two neighbours
                // is counted once.
                seen[j] = 1;
                queue.push_back(j);
            }
        }
        if (size >= smallest)
            areas.push_back({static_cast<int>(start % width), static_cast<int>(start / width)});
    }
    return areas;
}

int colouredAreas(std::span<const std::uint8_t> rgba, int width, const std::vector<glm::ivec2>& areas) {
    int coloured = 0;
    for (const glm::ivec2& a : areas) {
        const std::size_t at = (static_cast<std::size_t>(a.y) * width + a.x) * 4;
        // Only the one pixel that stands for the area is looked at. An area whose pixel lies past
        // the buffer counts as not coloured.
        if (at + 3 < rgba.size() && !unpainted(rgba, at)) ++coloured;
    }
    return coloured;
}

PaintingEnd paintingEnd(int coloured, int areas) {
    // At least one area, so the card never shows a share of zero areas.
    areas = std::max(areas, 1);
    coloured = std::clamp(coloured, 0, areas);
    const std::string count = "你涂了" + std::to_string(coloured) + "块颜色";
    PaintingEnd end;
    if (coloured == 0) {
        end.status = kUnfinishedStatus;
        end.verdict = GameVerdict::of(false, 0, 1, std::nullopt, "你还没有涂颜色哦");
    } else if (2 * coloured < areas) {
        // Doubling avoids rounding the half: of 7 areas, 3 coloured give 6 < 7 and end here, while
        // 4 give 8 and pass.
        end.status = kUnfinishedStatus;
        end.verdict = GameVerdict::of(false, coloured, areas, std::nullopt,
                                      count + "，还有" + std::to_string(areas - coloured) + "块没有涂哦");
    } else {
        end.verdict = GameVerdict::of(true, coloured, areas, std::nullopt, count + "，画得真漂亮！");
    }
    return end;
}

} // namespace pellomar::FillColor
