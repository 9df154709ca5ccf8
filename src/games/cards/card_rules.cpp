/*
 * Turns the game's JSON into parallel lists by stage and settles the card game's rules with plain
 * functions that keep no state between calls. A loader clears the result, then reads stage after
 * stage through readStage and stops at the first one that cannot be played, so `out` is complete
 * only when the loader returned true. The other functions work on bare values: a release becomes a
 * swipe, a swipe a judgement, and the counted judgements a passed stage and a final verdict.
 */
#include "games/cards/card_rules.h"

#include "platform/data/json.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pellomar::Cards {

namespace {

/// Reads one stage's `count` cards; false with the reason when the stage cannot be played.
bool readStage(const JsonNode& stage, std::size_t index, CardGameData& out, std::string& error) {
    const int count = stage["count"].asInt();
    const JsonNode& cards = stage["material_data"];
    const std::string which = "stage " + std::to_string(index + 1);
    // Tested before the cast below, which would turn a negative count into a huge unsigned number.
    if (count < 1) {
        error = which + " has no card";
        return false;
    }
    if (!cards.isArray() || static_cast<std::size_t>(count) > cards.size()) {
        error = which + " counts " + std::to_string(count) + " cards and holds " + std::to_string(cards.size());
        return false;
    }
    // Nothing fails from here on, so the five lists grow together and one stage index fits them
    // all. Entries past `count` are left out: a count of 3 with 5 entries reads the first 3.
    out.Count.push_back(count);
    auto& status = out.Status.emplace_back();
    auto& topic = out.TopicUrl.emplace_back();
    auto& respond = out.RespondUrl.emplace_back();
    auto& answer = out.AnswerUrl.emplace_back();
    for (int j = 0; j < count; ++j) {
        const JsonNode& card = cards[j];
        status.push_back(card["status"].asString());
        topic.push_back(card["topic"].asString());
        respond.push_back(card["respondence"].asString());
        answer.push_back(card["answer"].asString());
    }
    return true;
}

bool noStages(const CardGameData& out, std::string& error) {
    if (out.stages() > 0) return true;
    error = "no stage";
    return false;
}

} // namespace

bool GetData(const JsonNode& data, CardGameData& out, std::string& error) {
    out = {};
    out.Rate = data["rate"].asInt();
    out.Is_Work = data["is_homework"].asInt();
    const JsonNode& stages = data["game_data"];
    for (std::size_t i = 0; i < stages.size(); ++i)
        if (!readStage(stages[i], i, out, error)) return false;
    return noStages(out, error);
}

bool GetGameData(const JsonNode& root, CardGameData& out, std::string& error) {
    // The reset also leaves Rate and Is_Work at 0, since this form does not read them. At rate 0
    // one right card of five, 20 percent, already passes the stage.
    out = {};
    const JsonNode& stages = root["data"]["data"];
    for (std::size_t i = 0; i < stages.size(); ++i)
        if (!readStage(stages[i]["game_data"][0], i, out, error)) return false;
    return noStages(out, error);
}

Content contentOf(std::string_view text) {
    if (text.find(".mp3") != std::string_view::npos) return Content::Sound;
    for (std::string_view picture : {".jpg", ".jpeg", ".png"})
        if (text.find(picture) != std::string_view::npos) return Content::Picture;
    return Content::Text;
}

CardRoW rowOf(std::string_view status) { return status == "true" ? CardRoW::right : CardRoW::wrong; }

SlideVector swipeOf(float travel, float distance) {
    if (travel > distance) return SlideVector::left;
    if (travel < -distance) return SlideVector::right;
    return SlideVector::nullVector;
}

// No swipe gives false for either row, the same as a wrong judgement, so a caller has to rule out
// nullVector first.
bool judgedRight(SlideVector swipe, CardRoW row) {
    return (swipe == SlideVector::left && row == CardRoW::right) ||
           (swipe == SlideVector::right && row == CardRoW::wrong);
}

bool passMarkExceeded(float score, int cards, int rate) {
    if (cards <= 0) return false;
    // With a rate of 75, 3 right of 4 gives 75 > 75, which is false; only 4 of 4 passes.
    return score / static_cast<float>(cards) * 100.f > static_cast<float>(rate);
}

int timeMultiplier(float seconds, int firstStageCards) {
    // 100 seconds over 4 cards is 25 a card and gives 8. Without cards the time counts as 0 and
    // gives 10.
    const float perCard = firstStageCards > 0 ? seconds / static_cast<float>(firstStageCards) : 0.f;
    if (perCard > 30) return 5;
    if (perCard > 20) return 8;
    return 10;
}

std::string LeadingZero(int num) { return num > 9 ? std::to_string(num) : "0" + std::to_string(num); }

std::string TimeFormat(int seconds) {
    if (seconds < 61) return LeadingZero(seconds);
    return LeadingZero(seconds / 60) + " : " + LeadingZero(seconds % 60);
}

std::vector<int> scoreDigits(int score) {
    std::vector<int> digits;
    // The end is tested after the insert, so 0 still yields {0}. 120 puts 0, 2 and 1 in front in
    // turn and ends as {1, 2, 0}.
    for (int left = std::max(score, 0);; left /= 10) {
        digits.insert(digits.begin(), left % 10);
        if (left < 10) break;
    }
    return digits;
}

float cardTilt(glm::vec2 pointer, glm::vec2 card, float rotateSpeed, float limit) {
    const glm::vec2 to = pointer - card;
    const float length = glm::length(to);
    if (length <= 0) return 0;
    // Rounding can carry the quotient just past 1, where acos returns NaN.
    const float cosine = std::clamp(to.y / length, -1.f, 1.f);
    float angle = std::acos(cosine) * 180.f / std::numbers::pi_v<float>;
    if (pointer.x > card.x) angle = -angle;
    return std::clamp(angle * rotateSpeed, -limit, limit);
}

GameVerdict cardsVerdict(const CardRun& run, std::optional<int> shown) {
    const std::string firstDeal = std::to_string(run.cards.firstTry) + "张卡片，一共" + std::to_string(run.cards.items) + "张";
    // A card is judged right or wrong: a swipe at random is right half the time, and the first deals must be beyond
    // what it gets but one run in two hundred.
    const bool won = run.stages > 0 && run.stagesWon >= run.stages && knewAnswers(run.cards, 0.5f, kRarelyByLuck);
    if (won) return triedVerdict(run.cards, shown, "第一次就判断对了" + firstDeal, 0.5f, kRarelyByLuck);
    // At least one stage counts as missed, even when all were passed but the first deals may have
    // been luck: 3 of 3 then gives 1 missed and 2 passed.
    const int missed = std::max(run.stages - std::min(run.stagesWon, run.stages), 1);
    const int passed = std::max(run.stages - missed, 0);
    return GameVerdict::of(false, passed, run.stages, shown,
                           "有" + std::to_string(missed) + "关没有过，第一次对了" + std::to_string(run.cards.firstTry) +
                               "张，一共" + std::to_string(run.cards.items) + "张");
}

} // namespace pellomar::Cards
