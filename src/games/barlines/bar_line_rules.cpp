#include "games/barlines/bar_line_rules.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace pellomar {

namespace {

/// The area a line lies on, or null.
const TargetArea* areaOf(const LineIndexMap& lines, const std::vector<TargetArea>& areas, int line) {
    const auto it = lines.find(line);
    if (it == lines.end() || it->second < 0 || it->second >= static_cast<int>(areas.size())) return nullptr;
    return &areas[static_cast<std::size_t>(it->second)];
}

} // namespace

bool chekLinesPlace(const LineIndexMap& lines, int linesCount) {
    if (lines.empty()) return false;
    for (int n = 0; n < linesCount; ++n) {
        const auto it = lines.find(n);
        if (it == lines.end() || it->second < 0) return false;
    }
    return true;
}

bool checkSuccess(const LineIndexMap& lines, const std::vector<TargetArea>& areas, int linesCount) {
    if (lines.empty()) return false;
    for (int n = 0; n < linesCount; ++n) {
        const TargetArea* a = areaOf(lines, areas, n);
        if (!a || a->isCorrect == 0) return false;
    }
    return true;
}

int calcScore(const LineIndexMap& lines, const std::vector<TargetArea>& areas, int linesCount) {
    if (lines.empty() || linesCount <= 0) return 0;
    int right = 0;
    for (int n = 0; n < linesCount; ++n)
        if (const TargetArea* a = areaOf(lines, areas, n); a && a->isCorrect != 0) ++right;
    // Single precision, the share of one line first, as the score has always been counted.
    const float each = 100.0f / static_cast<float>(linesCount);
    return static_cast<int>(std::ceil(each * static_cast<float>(right)));
}

PlacingEnd placingEnd(const PlacingTries& run) {
    PlacingEnd end;
    const int wrong = run.tries.wrong;
    if (!knewAnswers(run.tries)) {
        end.status = 2;
        end.verdict = GameVerdict::of(false, 0, 1, run.firstScores,
                                      "放错了" + std::to_string(wrong) + "次，才把小节线都放对");
        return end;
    }
    end.verdict = triedVerdict(run.tries, run.firstScores, wrong > 0 ? "小节线都放对了" + wrongTriesWords(wrong) : "");
    return end;
}

int calLevel(float seconds, LevelTimes times) {
    if (seconds <= times.perfect) return 3;
    if (seconds <= times.great) return 2;
    return 1;
}

glm::vec2 resetStaveSize(float w, float h, glm::vec2 box) {
    if (!(w > 0) || !(h > 0) || !std::isfinite(w) || !std::isfinite(h)) return {0, 0};
    const float b = std::min(box.y / h, box.x / w);
    return {b * w, b * h};
}

HintPlacement hintPlacement(const TargetArea& area, glm::vec2 picture) {
    return {{area.width * picture.x, area.height * picture.y},
            {(area.x + area.width / 2) * picture.x, (area.y + area.height / 2 - 1) * picture.y}};
}

bool overHint(glm::vec2 bar, glm::vec2 hint, glm::vec2 hintSize) {
    return std::abs(bar.x - hint.x) < hintSize.x && std::abs(bar.y - hint.y) < hintSize.y;
}

int firstFreeHintUnder(glm::vec2 bar, const std::vector<TargetArea>& areas, const std::vector<glm::vec2>& hintPoints,
                       const std::vector<glm::vec2>& hintSizes) {
    const std::size_t n = std::min({areas.size(), hintPoints.size(), hintSizes.size()});
    for (std::size_t i = 0; i < n; ++i)
        if (areas[i].status_EX == 0 && overHint(bar, hintPoints[i], hintSizes[i])) return static_cast<int>(i);
    return -1;
}

int lineNumberOf(std::string_view itemName) {
    constexpr std::string_view kPrefix = "line";
    if (itemName.starts_with(kPrefix)) itemName.remove_prefix(kPrefix.size());
    int n = 0;
    const auto [end, error] = std::from_chars(itemName.data(), itemName.data() + itemName.size(), n);
    return error == std::errc() && end == itemName.data() + itemName.size() ? n : 0;
}

glm::vec2 pictureBox(bool tablet) { return tablet ? glm::vec2{1000, 600} : glm::vec2{1000, 440}; }

} // namespace pellomar
