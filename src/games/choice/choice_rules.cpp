#include "games/choice/choice_rules.h"

#include "platform/base/random.h"
#include "platform/data/text.h"

#include <algorithm>
#include <cmath>

namespace pellomar::ChoiceRules {

namespace {
/// Above this ratio of the longer side to the shorter, a picture is not square.
constexpr float kSquare = 1.15f;
} // namespace

bool isSound(std::string_view value) {
    const std::string_view t = trim(value);
    return t.ends_with(".mp3") || t.ends_with(".wav");
}

OptionKind kindOf(std::string_view option) {
    const std::string_view t = trim(option);
    if (t.rfind("http", 0) != 0) return OptionKind::Text;
    return isSound(t) ? OptionKind::Sound : OptionKind::Picture;
}

bool passed(int questions, int wrong) {
    if (questions <= 0) return false;
    return static_cast<float>(questions - wrong) / static_cast<float>(questions) > 0.6f;
}

PassEnd passEnd(const TriedRun& tries, float guessShare) {
    PassEnd end;
    const std::string firstPass = "第一遍对了" + std::to_string(tries.firstTry) + "题，共" + std::to_string(tries.items) + "题";
    if (!knewAnswers(tries, guessShare, kRarelyByLuck)) {
        end.status = 2;
        end.verdict = GameVerdict::of(false, 0, 1, std::nullopt, firstPass + wrongTriesWords(tries.wrong));
        return end;
    }
    end.verdict = triedVerdict(tries, std::nullopt, tries.wrong == 0 ? std::string() : firstPass + wrongTriesWords(tries.wrong),
                               guessShare, kRarelyByLuck);
    return end;
}

LittleGameBase::ResultDataClass result(float totalTime, int gameType, const std::vector<bool>& right, int wrong) {
    LittleGameBase::ResultDataClass out;
    out.total_time = static_cast<int>(totalTime);
    out.game_type = gameType;
    const int n = static_cast<int>(right.size());
    const float share = n > 0 ? static_cast<float>(n - wrong) * 100.f / static_cast<float>(n) : 0.f;
    out.max_rate = share;
    out.percentage = share;
    for (bool r : right) out.resultArr.push_back(r ? 1 : 0);
    return out;
}

std::vector<int> displayOrder(int num, Random& random) {
    std::vector<int> list, order;
    for (int i = 0; i < num; ++i) list.push_back(i);
    while (static_cast<int>(order.size()) < num) {
        // Every place is drawn from all the options left: an option that always stood last would give its answer
        // away to a child who learns to tap the last one.
        const int r = random.range(0, static_cast<int>(list.size()));
        order.push_back(list[static_cast<std::size_t>(r)]);
        list.erase(list.begin() + r);
    }
    return order;
}

OptionBox optionBox(OptionKind kind, const std::vector<glm::vec2>& pictureSizes, float longestText) {
    OptionBox box;
    switch (kind) {
    case OptionKind::Sound:
        box.m = 500;
        box.h = 136;
        break;
    case OptionKind::Picture:
        for (glm::vec2 size : pictureSizes) {
            box.m = std::max(box.m, size.x);
            box.h = std::max(box.h, size.y);
        }
        break;
    case OptionKind::Text:
        box.m = longestText;
        box.h = 112;
        break;
    }
    const float longer = std::max(box.m, box.h), shorter = std::min(box.m, box.h);
    if (box.h > 150 && shorter > 0 && longer / shorter < kSquare) {
        box.bigSquare = true;
        box.m = 220;
        box.h = 265;
    } else if (kind == OptionKind::Picture && box.h > 0) {
        box.m = box.m / box.h > 4.5f ? 500 : box.m * 110 / box.h;
    }
    return box;
}

ItemType itemType(OptionKind kind, bool bigSquare, bool sideLayout, bool hasTitleAudio, bool hasTitleImage) {
    switch (kind) {
    case OptionKind::Sound: return SoundItem;
    case OptionKind::Picture:
        return bigSquare && (sideLayout || (!hasTitleAudio && !hasTitleImage)) ? LargePicture : SmallPicture;
    case OptionKind::Text: return TextItem;
    }
    return TextItem;
}

glm::vec2 cellSize(ItemType type, float maxItemW) {
    switch (type) {
    case TextItem: return {maxItemW + 160, 112};
    case SmallPicture: return {maxItemW + 30, 110};
    case LargePicture: return {220, 265};
    case SoundItem: return {320, 136};
    }
    return {maxItemW, 112};
}

std::string nextButtonText(int seconds) { return "下一题（" + std::to_string(seconds) + "s)"; }

glm::vec2 gridExtent(int count, int columns, glm::vec2 cell, glm::vec2 spacing) {
    if (count <= 0 || columns <= 0) return {0, 0};
    const int across = std::min(count, columns);
    const int rows = (count + columns - 1) / columns;
    return {across * cell.x + (across - 1) * spacing.x, rows * cell.y + (rows - 1) * spacing.y};
}

namespace {
/// The room kept between the options and the next button or the title picture, and between the options and the
/// page's edge, inside the page's drawn border.
constexpr float kPageGap = 16;
constexpr float kPageEdge = 20 + kPageGap;

float leftOf(const PageBox& b) { return b.centre.x - b.size.x / 2; }
float rightOf(const PageBox& b) { return b.centre.x + b.size.x / 2; }
float topOf(const PageBox& b) { return b.centre.y + b.size.y / 2; }
float bottomOf(const PageBox& b) { return b.centre.y - b.size.y / 2; }
bool overlap(const PageBox& a, const PageBox& b) {
    return leftOf(a) < rightOf(b) && leftOf(b) < rightOf(a) && bottomOf(a) < topOf(b) && bottomOf(b) < topOf(a);
}
} // namespace

PagePlaces keepOnPage(PagePlaces places, glm::vec2 page, const PageBox& next, bool nextShows) {
    PageBox& options = places.options;
    const glm::vec2 half = options.size / 2.0f;
    if (options.size.y > page.y - 2 * kPageEdge) return places;
    // On the page: the last row above its bottom edge.
    options.centre.y = std::max(options.centre.y, -page.y + kPageEdge + half.y);
    // Clear of the next button: to its left while the page has room there, else above it.
    if (nextShows && overlap(options, next)) {
        const float beside = leftOf(next) - kPageGap - half.x;
        if (beside >= -page.x / 2 + kPageEdge + half.x) options.centre.x = beside;
        else options.centre.y = topOf(next) + kPageGap + half.y;
    }
    // Below the title picture, which keeps its top and gives up height.
    if (places.pictureAbove) {
        PageBox& picture = places.picture;
        const float top = topOf(picture);
        const float bottom = std::max(bottomOf(picture), topOf(options) + kPageGap);
        picture.size.y = std::max(0.0f, top - bottom);
        picture.centre.y = top - picture.size.y / 2;
    }
    return places;
}

} // namespace pellomar::ChoiceRules
