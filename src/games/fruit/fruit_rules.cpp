/*
 * Turns note lengths and running counts into what a fruit rhythm game shows: each note's picture,
 * sign and place, and the score, pass state, juice and basket. The functions keep no state, so
 * values such as the grape count and juice level are passed in and the new ones returned.
 * `fruitSign` sets a `groupStep`, `beatSignSprite` turns it into a sprite index, and the stem
 * functions look that index up in `kSignPictures`.
 */
#include "games/fruit/fruit_rules.h"

#include "platform/data/json.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iterator>

namespace pellomar::fruit {

namespace {
constexpr float kFullJuice = 1;
constexpr int kBasketFruits = 8;
} // namespace

FruitSign fruitSign(int duration, bool pairSecond, int grapeStep) {
    switch (duration) {
    case 1: return {FruitPicture::Whole, 1, 0, 0};
    case 2: return {FruitPicture::Peach, 2, 0, 0};
    case 4: return {FruitPicture::Pear, 4, 0, 0};
    case 8: return pairSecond ? FruitSign{FruitPicture::Cherry2, 8, 2, -30} : FruitSign{FruitPicture::Cherry1, 8, 1, 22};
    case 16: {
        // The signs of a group join up: each later grape's sign reaches back to the one before.
        static constexpr float kGrapeSignX[] = {0, -52, -100, -145};
        // The clamp keeps the table index in range. Adding 2 below gives grapes the group steps 3
        // to 6, clear of the cherries' 1 and 2.
        const int step = std::clamp(grapeStep, 1, 4);
        return {FruitPicture::Grape, 16, step + 2, kGrapeSignX[step - 1]};
    }
    default: return {};
    }
}

GrapeCount nextGrapeCount(int stored, bool startsGroup) {
    const int step = startsGroup ? 1 : stored + 1;
    // The fourth grape closes its group and stores 0, so the next one counts as 1 even without a
    // start mark.
    if (step >= 4) return {4, 0};
    return {step, step};
}

int beatSignSprite(int duration, int groupStep) {
    switch (duration) {
    case 1:
    case 2: return 0;
    case 4: return 1;
    case 8: return groupStep == 1 ? 5 : groupStep == 2 ? 6 : -1;
    // Steps 3 to 6 become sprites 7 to 10; a 16 outside a group gets the single sign, 4.
    case 16: return groupStep >= 3 && groupStep <= 6 ? groupStep + 4 : 4;
    default: return -1;
    }
}

namespace {
// The rhythm-sign pictures' widths and where their stems stand from their left edges, by sprite index.
struct SignPicture {
    float width, stem;
};
// Rows stand in the order of the indices `beatSignSprite` returns, so the two must change
// together.
constexpr SignPicture kSignPictures[] = {
    {40, 25}, {40, 25}, {40, 25}, {40, 25}, {40, 21}, {80, 21}, {80, 67}, {60, 21}, {60, 39}, {60, 39}, {60, 49},
};

} // namespace

namespace {
const SignPicture* signPicture(const FruitSign& sign) {
    const int at = beatSignSprite(sign.signDuration, sign.groupStep);
    if (at < 0 || at >= static_cast<int>(std::size(kSignPictures))) return nullptr;
    return &kSignPictures[at];
}
} // namespace

float signStemInPicture(const FruitSign& sign) {
    const SignPicture* picture = signPicture(sign);
    return picture ? picture->stem : 0;
}

float signStemX(const FruitSign& sign, bool rest, int duration, float beatWidth, bool emptyIsDog) {
    const SignPicture* picture = signPicture(sign);
    if (!picture) return 0;
    const float middle = fruitNodePosition(rest, duration, emptyIsDog).x + fruitNodeWidth(rest, duration, beatWidth) / 2;
    // For a 16, `signX` places the picture's left edge; for the others, its centre. The second
    // grape's stem thus stands at -52 + 39 = -13 from the middle.
    const float left = middle + sign.signX - (sign.signDuration == 16 ? 0 : picture->width / 2);
    return left + picture->stem;
}

int beamsOf(int duration) { return duration == 8 ? 1 : duration == 16 ? 2 : 0; }

glm::vec2 fruitNodePosition(bool rest, int duration, bool emptyIsDog) {
    if (rest) return emptyIsDog ? glm::vec2{-40, 104} : glm::vec2{-40, 130};
    switch (duration) {
    case 4: return {-28, 143};
    case 16: return {-26, 143};
    case 8: return {-40, 143};
    default: return {0, 143};
    }
}

float fruitNodeWidth(bool rest, int duration, float beatWidth) {
    return !rest && duration == 8 && beatWidth > 0 ? beatWidth : kBaseBeatWidth;
}

float missDelay(float beatTime, float beatWidth) {
    // Written as negated comparisons so that a NaN also ends here.
    if (!(beatWidth > 0) || !(beatTime > 0)) return 0;
    // The time to cross the base width at one `beatWidth` per `beatTime`: a beat twice as wide
    // gives half a beat's time.
    return kBaseBeatWidth * beatTime / beatWidth;
}

float scorePercent(int score, int noteCount) {
    if (noteCount <= 0) return 0;
    // A note is worth 10 points, so 90 points over 12 notes are 75 %.
    return static_cast<float>(score) / (static_cast<float>(noteCount) * 10) * 100;
}

int passState(int score, int noteCount, int passRate) {
    // 0 means the pass rate was reached, 1 that it was not; a score without notes is not passed.
    if (noteCount <= 0) return 1;
    return scorePercent(score, noteCount) >= static_cast<float>(passRate) ? 0 : 1;
}

int correctRate(int rightCount, int noteCount) {
    if (noteCount <= 0 || rightCount <= 0) return 0;
    // Exact halves, so that 72.5 goes to 72 and 73.5 to 74 however the float would have come out.
    const long long whole = static_cast<long long>(rightCount) * 100;
    long long q = whole / noteCount;
    const long long twice = (whole % noteCount) * 2;
    // 29 of 40 leaves 72 and a remainder of 20, an exact half, and 72 is even, so it stays.
    if (twice > noteCount || (twice == noteCount && q % 2 == 1)) ++q;
    return static_cast<int>(q);
}

float juiceLevel(float level, float step) {
    const float next = level + step;
    // A step that would overfill is refused whole, not cut to fit: 0.9 plus 0.2 stays 0.9.
    return next <= kFullJuice ? next : level;
}

int basketFruit(int rightCount) {
    if (rightCount < 1 || rightCount % 2 == 0) return -1;
    // Every second catch adds a fruit: counts 1, 3, 5 up to 15 give indices 0 to 7, and from 17 on
    // the basket is full.
    const int index = (rightCount - 1) / 2;
    return index < kBasketFruits ? index : -1;
}

bool recordWanted(const JsonNode& value) {
    switch (value.kind()) {
    case JsonNode::Kind::Bool: return value.asBool();
    case JsonNode::Kind::Number: return value.asDouble() != 0;
    case JsonNode::Kind::Text: {
        std::string text = value.asString();
        // Taking the character as unsigned matters, since `tolower` is undefined for negative
        // values.
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
        // Any other text counts as yes, even "no".
        return !(text.empty() || text == "false" || text == "0");
    }
    default: return false;
    }
}

} // namespace pellomar::fruit
