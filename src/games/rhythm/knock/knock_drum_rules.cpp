/*
 * Turns the game's JSON into question records and works out the points, the dialog's text, the
 * host's record and the final stars, keeping no state between calls. Live points divide by the
 * targets or taps, whichever is more, while the final share first takes the tied beats off the
 * targets.
 */
#include "games/rhythm/knock/knock_drum_rules.h"

#include "platform/data/json.h"

#include <algorithm>
#include <cmath>

namespace pellomar::knock {

namespace {
constexpr int kGameType = 17;
}

std::vector<PlaceData> readQuestions(const JsonNode& gameData, bool& failed) {
    failed = false;
    std::vector<PlaceData> questions;
    for (const JsonNode& question : gameData.items()) {
        // Only the first material of a question is used.
        const JsonNode& m = question["material_data"][0];
        const JsonNode& targets = m["target_area"];
        if (!m.isObject() || !targets.isArray() || targets.size() == 0) {
            failed = true;
            break;
        }
        PlaceData place;
        place.question_id = question["question_id"].asString();
        DataEntity& d = place.data;
        d.music_img = m["music_img"].asString();
        d.topic_voice = m["topic_voice"].asString();
        d.start_beat_index = m["start_beat_index"].asInt();
        d.end_beat_index = m["end_beat_index"].asInt();
        d.pass_rate = m["pass_rate"].asInt();
        d.music_file = m["music_file"].asString();
        d.qvt = m["qvt"].asString();
        // Any other text, a missing one included, selects tampoMode.
        d.mode = m["play_mode"].asString() == "beat" ? PlayMode::beatMode : PlayMode::tampoMode;
        for (const JsonNode& t : targets.items())
            d.target_area.push_back({t["x"].asFloat(), t["y"].asFloat(), t["width"].asFloat(), t["height"].asFloat(),
                                     t["isCorrect"].asInt(), false});
        // Such a question is dropped, since it has not been added to the list yet.
        if (d.end_beat_index < d.start_beat_index) {
            failed = true;
            break;
        }
        place.totalTamp = static_cast<int>(d.target_area.size());
        questions.push_back(std::move(place));
    }
    return questions;
}

glm::vec2 hintCentre(const TargetArea& target, float width, float height) {
    // For x 0.2, y 0.6, width 0.1 and height 0.2 on an 800 × 400 picture the centre is (0.25 ×
    // 800, 400 × (0.7 − 1)) = (200, −120), that is 120 below the top edge.
    return {(target.x + target.width / 2) * width, height * (target.y + target.height / 2 - 1)};
}

int livePoints(int hits, int taps, int targets) {
    // Extra taps lower the points: 4 hits in 16 taps on 8 targets give 25, not 50.
    const int over = std::max(taps, targets);
    if (over <= 0) return 0;
    return static_cast<int>(std::floor(static_cast<float>(hits) / static_cast<float>(over) * 100));
}

int neededTaps(int taps, int targets, int tiedBeats) {
    // 8 targets with 2 ties leave 6: after 5 taps the answer is 6, after 9 taps it is 9. More ties
    // than targets cannot push it below zero.
    const int left = targets - tiedBeats;
    return taps > left ? taps : std::max(left, 0);
}

float attemptShare(int hits, int taps, int targets, int tiedBeats) {
    const int n = neededTaps(taps, targets, tiedBeats);
    return n > 0 ? static_cast<float>(hits) / static_cast<float>(n) : 0;
}

std::string dialogText(bool passed, float share, int taps, int targets, int tiedBeats, int hits) {
    std::string text = passed ? "<color=green><size=40>" : "<color=red><size=40>";
    text += std::to_string(static_cast<int>(std::floor(share * 100))) + "分</size></color>\n";
    const int left = targets - tiedBeats;
    // Splits where neededTaps does, so the number named is the divisor of the share: knocks
    // required up to that count, knocks made beyond it.
    if (left >= taps) text += "共需要敲击" + std::to_string(std::max(left, 0));
    else text += "共敲击了" + std::to_string(std::max(taps, 0));
    return text + "次,敲对了" + std::to_string(hits) + "次";
}

std::string resultRecord(float totalTime, const std::string& gameId, const std::vector<PlaceData>& questions) {
    JsonNode record = JsonNode::object();
    record.set("total_time", static_cast<double>(totalTime));
    record.set("game_type", kGameType);
    record.set("game_id", gameId);
    record.set("mode", 0);
    JsonNode results = JsonNode::array();
    for (const PlaceData& q : questions) results.add(q.isRight ? 0 : 1);
    record.set("resultArr", results);
    return record.dump();
}

GameVerdict endVerdict(const GameResultInfo& info, int wrongKnocks) {
    GameVerdict verdict = GameVerdict::of(info);
    // The score is the questions' points, a hundred each: stars for the notes knocked, not only the questions passed.
    if (info.allCut > 0) {
        const float share = std::clamp(static_cast<float>(info.score) / (100.f * static_cast<float>(info.allCut)), 0.f, 1.f);
        // 225 points over 3 questions are a share of 0.75, and 3 × 0.75 rounds to 2 stars. This
        // can lower the verdict's stars but not raise them, and its lower bound for a won run is
        // one star.
        verdict.stars = std::min(verdict.stars, std::max(static_cast<int>(std::lround(3 * share)), verdict.won ? 1 : 0));
    }
    // The cap applies to lost runs too, but only a won one has its words replaced.
    if (wrongKnocks <= 0) return verdict;
    verdict.stars = std::min(verdict.stars, 2);
    if (verdict.won) verdict.words = "敲错了" + std::to_string(wrongKnocks) + "次";
    return verdict;
}

} // namespace pellomar::knock
