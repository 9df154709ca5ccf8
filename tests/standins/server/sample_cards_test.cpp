// The shelves' cards of the samples: each card's picture is drawn as wide as the place the home screen keeps for it
// (5 by 3), so that it fills its card instead of standing narrow between bands of the card's white.
#include "pellomar_dirs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The picture a card's description names ("picture": "card.svg"), or empty.
std::string pictureOf(const std::string& card) {
    const std::string key = "\"picture\"";
    const auto at = card.find(key);
    if (at == std::string::npos) return {};
    const auto open = card.find('"', card.find(':', at + key.size()) + 1);
    const auto close = card.find('"', open + 1);
    return open == std::string::npos || close == std::string::npos ? std::string{} : card.substr(open + 1, close - open - 1);
}

/// Width over height of an SVG's view box, or 0.
double aspectOf(const std::string& svg) {
    const auto at = svg.find("viewBox=\"");
    if (at == std::string::npos) return 0;
    std::istringstream box(svg.substr(at + 9, svg.find('"', at + 9) - at - 9));
    double x = 0, y = 0, width = 0, height = 0;
    box >> x >> y >> width >> height;
    return height > 0 ? width / height : 0;
}

TEST(SampleCards, EveryShelfCardsPictureFillsItsPlace) {
    int seen = 0;
    for (const char* shelf : {"games", "lessons", "practice"})
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(PELLOMAR_SOURCE_DIR) /
                                                                     "samples" / shelf)) {
            const auto card = entry.path() / "card.json";
            if (!std::filesystem::exists(card)) continue;
            const std::string picture = pictureOf(readFile(card));
            if (picture.size() < 4 || picture.substr(picture.size() - 4) != ".svg") continue;
            ++seen;
            const double aspect = aspectOf(readFile(entry.path() / picture));
            EXPECT_NEAR(aspect, 5.0 / 3.0, 0.03) << shelf << "/" << entry.path().filename().string() << "/" << picture;
        }
    EXPECT_GT(seen, 150) << "the shelves' cards were read";
}

} // namespace
