/*
 * Holds the swap puzzle's logic as functions without state of their own. ParseJsonData reads the
 * material, homes lays out the solved grid, and shuffle deals those same positions out in another
 * order. solved then compares current positions with homes index by index, through atHome and its
 * tolerance. Draws come from the caller.
 */
#include "games/puzzles/swap_puzzle_rules.h"

#include "game_kit/base/first_material.h"
#include "platform/data/json.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace pellomar::SwapPuzzle {

bool ParseJsonData(const std::string& jsonText, Material& out, std::string& error) {
    const JsonNode root = JsonNode::parse(jsonText);
    const JsonNode* first = firstMaterial(root, error);
    if (!first) return false;
    const JsonNode& material = *first;
    // Filled apart from out, so a material that is turned down leaves the caller's copy untouched.
    Material read;
    read.countdown = material["countdown"].asInt();
    read.finishImg = material["finishImg"].asString();
    read.bgMusic = material["bgMusic"].asString();
    const JsonNode& pictures = material["imgList"];
    for (std::size_t i = 0; i < pictures.size(); ++i) read.imgList.push_back(pictures[i]["img"].asString());
    if (read.imgList.size() < 2) {
        error = "a puzzle needs two pictures at least, not " + std::to_string(read.imgList.size());
        return false;
    }
    out = std::move(read);
    return true;
}

// Rounds down to a whole side: 9 gives 3, and so does 10.
int lineNumOf(int puzzleCount) {
    return puzzleCount > 0 ? static_cast<int>(std::sqrt(static_cast<float>(puzzleCount))) : 0;
}

std::vector<glm::vec2> homes(int puzzleCount, glm::vec2 cellSize) {
    std::vector<glm::vec2> out(static_cast<std::size_t>(std::max(puzzleCount, 0)), glm::vec2{0, 0});
    const int side = lineNumOf(puzzleCount);
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c)
            out[static_cast<std::size_t>(r * side + c)] = {c * cellSize.x, -(r + 1) * cellSize.y};
    return out;
}

bool atHome(glm::vec2 at, glm::vec2 home) {
    return std::abs(at.x - home.x) < kHomeTolerance && std::abs(at.y - home.y) < kHomeTolerance;
}

bool solved(const std::vector<glm::vec2>& at, const std::vector<glm::vec2>& home) {
    // Lists of unequal length never count as solved; two empty ones do.
    if (at.size() != home.size()) return false;
    for (std::size_t k = 0; k < at.size(); ++k)
        if (!atHome(at[k], home[k])) return false;
    return true;
}

std::vector<glm::vec2> shuffle(const std::vector<glm::vec2>& home, const std::function<int(int)>& draw) {
    // If all homes coincide, every order is solved and the loop below would not end, so such a
    // list is dealt only once. An empty list never reaches front().
    bool twoPlaces = false;
    for (const glm::vec2& h : home) twoPlaces = twoPlaces || !atHome(h, home.front());
    std::vector<glm::vec2> sorted;
    do {
        std::vector<std::size_t> seeds;
        for (std::size_t k = 0; k < home.size(); ++k) seeds.push_back(k);
        sorted.clear();
        // Draws without putting back, so each home is dealt exactly once. The clamp keeps a draw
        // of n or more, or below 0, on a valid index.
        while (!seeds.empty()) {
            const int n = static_cast<int>(seeds.size());
            const int i = std::clamp(draw(n), 0, n - 1);
            sorted.push_back(home[seeds[static_cast<std::size_t>(i)]]);
            seeds.erase(seeds.begin() + i);
        }
    } while (twoPlaces && solved(sorted, home));
    // A deal that comes out solved was dealt again, so draw must be able to vary between passes.
    return sorted;
}

SwapAxis swapAxis(glm::vec2 prePos, glm::vec2 selPos, glm::vec2 cellSize) {
    // Tells whether two tiles are neighbours, and along which axis. With 100 by 100 cells, (0,
    // -100) and (0, -200) are Vertical, while (0, -100) and (100, -200) differ on both axes and
    // give None. Two equal positions count as Vertical, the first test.
    if (std::abs(selPos.x - prePos.x) <= 1 && std::abs(selPos.y - prePos.y) <= cellSize.y + kHomeTolerance)
        return SwapAxis::Vertical;
    if (std::abs(selPos.y - prePos.y) <= 1 && std::abs(selPos.x - prePos.x) <= cellSize.x + kHomeTolerance)
        return SwapAxis::Horizontal;
    return SwapAxis::None;
}

std::string clockText(int seconds) {
    // Enough for the largest int, whose minutes take eight digits.
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", std::max(seconds, 0) / 60, std::max(seconds, 0) % 60);
    return text;
}

std::string reportText(const ExchangePuzzleGameOverData& data) {
    JsonNode record = JsonNode::object();
    record.set("Use_Second", data.second);
    record.set("Use_Step", data.step);
    record.set("percentage", 0);
    record.set("time_consumed", data.second);
    return record.dump();
}

GameVerdict endVerdict(bool passed, int home, int tiles, int steps) {
    if (passed) return GameVerdict::of(true, tiles, tiles, std::nullopt, "拼好了！一共换了" + std::to_string(steps) + "次");
    // Without a swap the result is 0 tiles, even if the shuffle happened to leave some at home.
    if (steps <= 0) return GameVerdict::of(false, 0, tiles, std::nullopt, "时间用完了，还没有换过拼图");
    return GameVerdict::of(false, home, tiles, std::nullopt, "时间用完了，拼好了" + std::to_string(home) + "块");
}

} // namespace pellomar::SwapPuzzle
