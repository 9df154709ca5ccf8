/*
 * Turns lesson JSON into plain lists of sounds and rounds, works out where key groups stand, and
 * finds the gap a drop lands in. The functions share no state: what changes from round to round is
 * held in the KeyboardRoundState the caller owns.
 */
#include "games/keys/keys_rules.h"

#include "platform/data/json.h"

#include <cmath>

namespace pellomar {

std::vector<RegisterSound> readRegisterSounds(const JsonNode& gameData) {
    std::vector<RegisterSound> out;
    const JsonNode& groups = gameData["material_data"][0];
    if (!groups.isArray()) return out;
    for (const JsonNode& group : groups.items()) {
        const JsonNode& first = group["audios"][0];
        out.push_back({first["audio"].asString(), first["audio_level"].asInt()});
    }
    return out;
}

// Halves go to the even number under the default rounding mode: 3 wrong of 8 gives 62.5 and so 62,
// while 1 wrong of 3 gives 67. The guard also keeps the division from a zero count.
int registerPercentage(int dragNum, int wrongNum) {
    if (dragNum <= 0) return 0;
    const double share = (1.0 - static_cast<double>(wrongNum) / dragNum) * 100.0;
    return static_cast<int>(std::nearbyint(share));
}

std::string registerResultJson(const RegisterResult& r) {
    JsonNode out = JsonNode::object();
    out.set("status", JsonNode(0));
    out.set("score", JsonNode(r.score));
    out.set("total_time", JsonNode(r.totalTime));
    out.set("percentage", JsonNode(registerPercentage(r.dragNum, r.wrongNum)));
    out.set("game_type", JsonNode(75));
    out.set("dragNum", JsonNode(r.dragNum));
    out.set("wrongNum", JsonNode(r.wrongNum));
    return out.dump();
}

} // namespace pellomar

namespace pellomar {

std::vector<KeyboardRound> readKeyboardRounds(const JsonNode& gameData) {
    std::vector<KeyboardRound> out;
    const JsonNode& rounds = gameData["material_data"][0];
    if (!rounds.isArray()) return out;
    for (const JsonNode& r : rounds.items()) {
        KeyboardRound round;
        for (const JsonNode& key : r["keyboard"].items()) {
            round.bottomSizes.push_back(key["name"].asInt());
            // Pushed in step with the size, so index i means the same group in both lists; a
            // `show` other than 1 makes a gap.
            round.shown.push_back(key["show"].asInt() == 1);
        }
        for (const JsonNode& option : r["options"].items()) round.topSizes.push_back(option.asInt());
        round.audio = r["audio"].asString();
        out.push_back(std::move(round));
    }
    return out;
}

float keyGroupAdvance(int size) { return size == 3 ? 95.0f : 72.0f; }

// For a width of 1000 and three groups the row starts at (1000 - 400) / 2 = 300, then 500 and 700.
float topKeyX(float width, int n, int i) {
    constexpr float kBetween = 200;
    return (width - kBetween * static_cast<float>(n - 1)) / 2 + kBetween * static_cast<float>(i);
}

std::vector<float> bottomKeyXs(float width, const std::vector<int>& sizes, const std::vector<float>& halfWidths) {
    std::vector<float> xs;
    if (sizes.empty() || halfWidths.size() != sizes.size()) return xs;
    float pairs = 0;
    // Inner groups count twice, once with each neighbour: sizes 3, 2, 2 give (95 + 72) + (72 + 72)
    // = 311, so on a width of 1000 the first group stands at (1000 - 311 - 21) / 2 = 334.
    for (std::size_t k = 0; k + 1 < sizes.size(); ++k) pairs += keyGroupAdvance(sizes[k]) + keyGroupAdvance(sizes[k + 1]);
    xs.push_back((width - pairs - 21) * 0.5f);
    for (std::size_t j = 1; j < sizes.size(); ++j) xs.push_back(xs.back() + keyGroupAdvance(sizes[j - 1]) + halfWidths[j]);
    return xs;
}

int nearestGap(const std::vector<KeyGap>& gaps, float x, float y, int size) {
    int best = -1;
    float bestDistance = 0;
    for (std::size_t i = 0; i < gaps.size(); ++i) {
        const KeyGap& g = gaps[i];
        // Reach is a square, not a circle: a drop 90 off on both axes is about 127 away and still
        // counts.
        if (g.size != size || std::abs(x - g.x) > kGapReach || std::abs(y - g.y) > kGapReach) continue;
        const float d = std::hypot(x - g.x, y - g.y);
        // The strict comparison keeps the earlier gap on a tie.
        if (best < 0 || d < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    return best;
}

bool KeyboardRoundState::advance() {
    if (over() || !complete()) return false;
    round += 1;
    // Both counts return to zero, which complete() reads as done, so the caller must set the new
    // round's gaps before it asks again.
    filled = 0;
    gaps = 0;
    return true;
}

std::string droppedThroughWords(int wrong) { return "放错了" + std::to_string(wrong) + "次才都放好"; }

} // namespace pellomar
