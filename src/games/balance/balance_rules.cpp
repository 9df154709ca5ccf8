/*
 * Turns a game document into rounds and does the game's arithmetic, without touching the scene or
 * keeping state between calls. A caller picks a row with `balanceLook`, hands it to
 * `readBalanceRounds`, and gets rounds whose counts, weights and colours are already in range, so
 * they can be used as indexes. Layout, comparison and clock helpers serve the round in play. For
 * the end of a run, `balanceGuessShare` measures how easily the rounds fall to luck,
 * `balanceVerdict` weighs the tries against it, and `balancePostedStatus` turns that verdict into
 * the status to post.
 */
#include "games/balance/balance_rules.h"

#include "game_kit/rules/tried_run.h"
#include "platform/data/json.h"
#include "utils/log/log.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace pellomar {

namespace {

constexpr const char* kTag = "BalanceGame";

// Members a row leaves out keep the defaults of `BalanceLook`. The first row doubles as the
// fallback of `balanceLook`, so the order matters.
const BalanceLook kLooks[] = {
    {.gameType = 4,
     .assetFolder = "GAnswer_BalanceGame",
     .ballPrefix = "dashedBG",
     .colourCount = 3,
     .ballChild = 0,
     .lessonRounds = BalanceRoundsSource::GameData,
     .miniGameFromInitData = true},
    {.gameType = 103,
     .assetFolder = "GAnswer_BalanceNewGame",
     .ballPrefix = "dashedBG",
     .colourCount = 3,
     .ballChild = 0,
     .lessonRounds = BalanceRoundsSource::GameGroup,
     .nestedMaterials = true,
     .reportsRecord = true,
     .hasBackground = true},
    {.gameType = 34,
     .assetFolder = "GAnswer_NewBalanceGame",
     .ballPrefix = "NewdashedBG",
     .colourCount = 5,
     .ballChild = 1,
     .colourByIndex = true,
     .sizeByBallCount = true,
     .lessonRounds = BalanceRoundsSource::GameDataElseGameGroup},
};

// A missing node and empty text read as empty; an empty array does not, so it still counts as the
// document's own list.
bool readsEmpty(const JsonNode& node) { return !node.exists() || (node.isText() && node.asString().empty()); }

const JsonNode& roundsArray(const BalanceLook& look, const JsonNode& document, bool lessonPath) {
    // Off the lesson path the look has no say: the rounds are the document's top-level
    // "game_data".
    if (!lessonPath) return document["game_data"];
    switch (look.lessonRounds) {
    case BalanceRoundsSource::GameData: return document["game_data"];
    case BalanceRoundsSource::GameGroup: return document["game_group"]["game_data"];
    case BalanceRoundsSource::GameDataElseGameGroup:
        if (readsEmpty(document["game_data"])) return document["game_group"]["game_data"];
        return document["game_data"];
    }
    return document["game_data"];
}

BalanceMaterial materialOf(const BalanceLook& look, const JsonNode& node) {
    BalanceMaterial m;
    m.url = node["url"].asString();
    m.value = node["value"].asFloat();
    // A NaN would make every later comparison of the pans false, so the round could never balance.
    if (!std::isfinite(m.value)) {
        Log::E(kTag, "重量不是数字......" + node["value"].asString() + "，按0处理", false);
        m.value = 0;
    }
    if (look.colourByIndex) {
        m.idx = node["idx"].asInt();
        if (m.idx < 0 || m.idx >= look.colourCount) {
            Log::E(kTag, "颜色序号超出范围......" + std::to_string(m.idx) + "，按0处理", false);
            m.idx = 0;
        }
    }
    return m;
}

} // namespace

const BalanceLook& balanceLook(int gameType) {
    for (const auto& look : kLooks)
        if (look.gameType == gameType) return look;
    return kLooks[0];
}

BalanceRounds readBalanceRounds(const BalanceLook& look, const JsonNode& document, bool lessonPath) {
    BalanceRounds out;
    if (lessonPath && look.lessonRounds == BalanceRoundsSource::GameDataElseGameGroup &&
        readsEmpty(document["game_data"]) && readsEmpty(document["game_group"])) {
        out.malformed = true;
        return out;
    }
    out.guideVideo = document["guide_video"].asString();
    const JsonNode& rounds = roundsArray(look, document, lessonPath);
    for (std::size_t r = 0; r < rounds.size(); ++r) {
        const JsonNode& round = rounds[r];
        // The nested form keeps "count", "bg" and "materials" in the first entry of
        // "material_data"; the flat form has "count" beside "material_data" in the round itself.
        const JsonNode& entry = look.nestedMaterials ? round["material_data"][0] : round;
        const JsonNode& materials = look.nestedMaterials ? entry["materials"] : round["material_data"];
        if (look.hasBackground && lessonPath) out.background = entry["bg"].asString();

        BalanceRound parsed;
        for (std::size_t m = 0; m < materials.size(); ++m) parsed.materials.push_back(materialOf(look, materials[m]));
        if (parsed.materials.empty()) {
            Log::E(kTag, "第" + std::to_string(r) + "关没有材料，跳过", false);
            continue;
        }
        const int count = entry["count"].asInt();
        // Seven materials with a count of 6 give min(7, 5) = 5 fixed balls and leave 2 free; a
        // negative count becomes 0.
        const int most = std::min(static_cast<int>(parsed.materials.size()), kBalancePanSlots);
        parsed.count = std::clamp(count, 0, most);
        if (parsed.count != count)
            Log::E(kTag,
                   "第" + std::to_string(r) + "关固定球数量" + std::to_string(count) + "超出范围，按" +
                       std::to_string(parsed.count) + "处理",
                   false);
        out.rounds.push_back(std::move(parsed));
    }
    return out;
}

int balanceLayoutCount(int freeBalls) { return freeBalls < 2 || freeBalls > kBalanceTraySlots ? 2 : freeBalls; }

// With a layout of 5 and a rotation of 3, balls 0 to 4 take slots 3, 4, 0, 1, 2, so no two share
// one while `i` stays below the layout count. The rotation must not be negative, as the slot could
// then be too. The lower bound of 1 keeps a zero layout from dividing by zero.
int balanceHomeSlot(int layoutCount, int rotation, int i) { return (rotation + i) % std::max(layoutCount, 1); }

bool balanceWeightsEqual(float left, float right) {
    // Weights are note values such as 0.25 or 1.5; sums of a handful of them never differ by less than this.
    constexpr float kTolerance = 1e-3f;
    // The tolerance grows with the heavier pan and does not fall under 0.001: sums near 20 may
    // differ by 0.02.
    return std::fabs(left - right) <= kTolerance * std::max({1.0f, std::fabs(left), std::fabs(right)});
}

std::string balanceClockText(int tens, float seconds) {
    // Minutes never show anything but zeros: a round is 30 seconds.
    return "00:" + std::to_string(tens) + std::to_string(static_cast<int>(seconds));
}

BalanceGrade balanceGradeFor(int tens) {
    if (tens == 2) return {10, "perfect", "star4", "star5"};
    if (tens == 1) return {8, "great", "star4", "star7"};
    return {5, "good", "star6", "star7"};
}

std::string balanceResultDocument(const std::map<int, int>& passResults, float seconds) {
    JsonNode results = JsonNode::array();
    // The map yields the rounds in ascending order and their numbers are not written, so a place
    // in the array is a round's rank among those recorded.
    for (const auto& [round, passed] : passResults) results.add(passed);
    JsonNode time = JsonNode::array();
    time.add(static_cast<int>(seconds));
    JsonNode out = JsonNode::object();
    out.set("resultArr", std::move(results));
    out.set("time_consumed", std::move(time));
    return out.dump();
}

GameVerdict balanceVerdict(int status, const std::map<int, int>& passResults, int allCount, int score,
                           BalanceTries tries, float guessShare) {
    const int balanced =
        static_cast<int>(std::count_if(passResults.begin(), passResults.end(), [](const auto& r) { return r.second == 1; }));
    const int rounds = std::max(allCount, 0);
    const int tooHeavy = std::max(tries.tooHeavy, 0), timeOuts = std::max(tries.timeOuts, 0);
    const TriedRun run{rounds, std::clamp(tries.straight, 0, balanced), tooHeavy + timeOuts};
    const std::optional<int> points = score > 0 ? std::optional<int>(score) : std::nullopt;
    if (status != 0) return GameVerdict::of(false, run.firstTry, rounds, points);
    if (knewAnswers(run, guessShare, kRarelyByLuck)) return triedVerdict(run, points, {}, guessShare, kRarelyByLuck);
    std::string words;
    if (tooHeavy > 0) words += "放重了" + std::to_string(tooHeavy) + "次，";
    if (timeOuts > 0) words += "超时" + std::to_string(timeOuts) + "次，";
    return GameVerdict::of(false, run.firstTry, rounds, points, words + "再来一次吧");
}

float balanceGuessShare(const std::vector<BalanceRound>& rounds) {
    float sum = 0;
    int counted = 0;
    for (const BalanceRound& round : rounds) {
        const int fixed = std::clamp(round.count, 0, static_cast<int>(round.materials.size()));
        const int free = static_cast<int>(round.materials.size()) - fixed;
        // A skipped round is left out of the divisor too. Eight balls already make 40320 orders.
        if (free <= 0 || free > kMostGuessedBalls) continue;
        float left = 0;
        for (int i = 0; i < fixed; ++i) left += round.materials[static_cast<std::size_t>(i)].value;
        std::vector<int> order(static_cast<std::size_t>(free));
        // Starting from ascending indexes lets `next_permutation` visit all the orders. It
        // permutes indexes, not weights, so equal balls count apart: against 1 on the left, free
        // balls of 0.5, 0.5 and 1 balance straight in 4 of 6 orders.
        std::iota(order.begin(), order.end(), fixed);
        int straight = 0, orders = 0;
        do {
            ++orders;
            float right = 0;
            for (int i : order) {
                right += round.materials[static_cast<std::size_t>(i)].value;
                if (balanceWeightsEqual(right, left)) {
                    ++straight;
                    break;
                }
                if (right > left) break;
            }
        } while (std::next_permutation(order.begin(), order.end()));
        sum += static_cast<float>(straight) / static_cast<float>(orders);
        ++counted;
    }
    return counted > 0 ? sum / static_cast<float>(counted) : 0;
}

int balancePostedStatus(int status, const GameVerdict& verdict) { return status == 0 && !verdict.won ? 1 : status; }

} // namespace pellomar
