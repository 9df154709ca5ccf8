#include "games/ninegrid/nine_grid_rules.h"

#include "game_kit/helpers/clock_text.h"
#include "platform/data/json.h"

#include <algorithm>

namespace pellomar {

NineItemKind itemKind(std::string_view item) {
    const auto holds = [item](std::string_view part) { return item.find(part) != std::string_view::npos; };
    if (holds(".mp3")) return NineItemKind::Sound;
    if (holds(".jpeg") || holds(".jpg") || holds(".png") || holds(".svg")) return NineItemKind::Picture;
    return NineItemKind::Text;
}

int boardCells(int count) { return count == 4 ? 4 : 9; }

NineGameRead parseNineGameData(const JsonNode& node) {
    NineGameRead read;
    NineGameGameData& data = read.data;
    data.Is_work = node["is_homework"].asInt();
    data.Rate = node["rate"].asInt();
    const JsonNode& levels = node["game_data"];
    if (!levels.isArray()) {
        if (levels.exists()) read.leftOut.push_back("game_data is not a list");
        return read;
    }
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const JsonNode& level = levels[i];
        const int count = level["count"].asInt();
        const JsonNode& items = level["material_data"];
        const std::string which = "level " + std::to_string(i);
        if (count <= 0 || !items.isArray() || items.size() == 0) {
            read.leftOut.push_back(which + ": count " + std::to_string(count) + " over " +
                                   std::to_string(items.size()) + " items");
            continue;
        }
        int take = std::min(count, boardCells(count));
        if (take > static_cast<int>(items.size())) {
            read.leftOut.push_back(which + ": count " + std::to_string(count) + " past its " +
                                   std::to_string(items.size()) + " items");
            take = static_cast<int>(items.size());
        } else if (count > take) {
            read.leftOut.push_back(which + ": count " + std::to_string(count) + " past the board's cells");
        }
        std::vector<std::string> left, right;
        for (int j = 0; j < take; ++j) {
            const JsonNode& item = items[j];
            std::string r = item["right"].asString();
            if (itemKind(r) != NineItemKind::Picture) {
                read.leftOut.push_back(which + " pair " + std::to_string(j) + ": its right item is no picture: " + r);
                continue;
            }
            left.push_back(item["left"].asString());
            right.push_back(std::move(r));
        }
        if (right.empty()) {
            read.leftOut.push_back(which + ": no pair left");
            continue;
        }
        data.Count.push_back(count);
        data.LeftUrl.push_back(std::move(left));
        data.RightUrl.push_back(std::move(right));
    }
    return read;
}

namespace {
// The top bar and, under it, the band where toasts show: nothing the child touches stands higher.
constexpr float kTouchTop = 252;
constexpr float kBottomMargin = 20;
constexpr float kUprightGap = 60;
// A review board's grid stands lower on an upright screen, leaving room for its banner under the top bar.
constexpr float kUprightReviewDrop = 110;
constexpr float kBannerRise = 50;
const glm::vec2 kNextSize{260, 110};

std::vector<glm::vec2> grid(int side, float size, float gap, glm::vec2 centre) {
    std::vector<glm::vec2> out;
    const float step = size + gap;
    const float first = -(static_cast<float>(side) - 1) * step / 2;
    for (int row = 0; row < side; ++row)
        for (int col = 0; col < side; ++col)
            out.push_back(centre + glm::vec2(first + static_cast<float>(col) * step, -first - static_cast<float>(row) * step));
    return out;
}
} // namespace

NineBoardPlaces nineBoardPlaces(int cells, glm::vec2 screen, bool review) {
    const bool four = cells == 4;
    const int side = four ? 2 : 3;
    const float gap = four ? 24 : 12;
    NineBoardPlaces p;
    p.cell = four ? 220 : 146;
    p.slot = four ? 200 : 146;
    p.piece = p.slot - 16;
    p.nextSize = kNextSize;
    const float span = static_cast<float>(side) * p.cell + static_cast<float>(side - 1) * gap;
    const float slotSpan = static_cast<float>(side) * p.slot + static_cast<float>(side - 1) * gap;
    const float top = screen.y / 2 - kTouchTop;
    const float bottom = -screen.y / 2 + kBottomMargin;
    glm::vec2 gridAt, trayAt;
    if (screen.y > screen.x) {
        gridAt = {0, top - span / 2 - (review ? kUprightReviewDrop : 0)};
        trayAt = {0, gridAt.y - span / 2 - kUprightGap - slotSpan / 2};
        p.next = {0, gridAt.y - span / 2 - kUprightGap - kNextSize.y / 2};
    } else {
        const float middle = (top + bottom) / 2;
        const float quarter = screen.x / 5;
        gridAt = {review ? -quarter * 0.6f : -quarter * 1.25f, middle};
        trayAt = {quarter * 1.4f, middle};
        p.next = {quarter * 1.65f, middle - span / 2 + kNextSize.y / 2};
    }
    p.banner = {gridAt.x, gridAt.y + span / 2 + kBannerRise};
    p.cells = grid(side, p.cell, gap, gridAt);
    if (!review) p.slots = grid(side, p.slot, gap, trayAt);
    return p;
}

int finalScoreFor(float seconds, int levels) {
    if (levels <= 0) return 0;
    const float average = seconds / static_cast<float>(levels);
    if (average > 90) return levels * 60;
    if (average > 60) return levels * 80;
    return levels * 100;
}

int starsFor(int finalScore, int levels) {
    if (levels <= 0) return 0;
    const int each = finalScore / levels;
    return each >= 100 ? 3 : each >= 80 ? 2 : 1;
}

float boardGuessShare(const std::vector<int>& pairs) {
    std::vector<int> options;
    for (int n : pairs)
        for (int left = n; left >= 1; --left) options.push_back(left);
    return guessShareOf(options);
}

NineGridEnd nineGridEnd(const TriedRun& tries, int timeStars, const std::string& time, float guessShare) {
    NineGridEnd end;
    if (!knewAnswers(tries, guessShare, kRarelyByLuck)) {
        end.status = 2;
        end.verdict = GameVerdict::of(false, 0, 1, std::nullopt,
                                      "放错了" + std::to_string(tries.wrong) + "次，才把每一对都找到");
        return end;
    }
    end.verdict = triedVerdict(tries, std::nullopt, "你把每一对都找到了！用时 " + time + wrongTriesWords(tries.wrong),
                               guessShare, kRarelyByLuck);
    end.verdict.stars = std::min(end.verdict.stars, std::max(timeStars, 1));
    return end;
}

std::string TimeFormat(int seconds) { return clockText(seconds, ClockStyle::Spaced); }

std::string LeadingZero(int value) { return twoDigits(value); }

} // namespace pellomar
