/*
 * Turns the quizzes' JSON into groups, decides which question comes next, grades a finished run,
 * and writes the result record and the order list. Nothing is kept here between calls: progress
 * lives in the LiteracyPasses that the caller holds, and the account fields are read from
 * UserHelper when the record is written. After each judged answer the next question is asked for,
 * and once there is none the run can be graded.
 */
#include "games/literacy/literacy_records.h"

#include <algorithm>

#include "core/state/user_helper.h"
#include "platform/data/json.h"

#include <cmath>

namespace pellomar {

std::vector<LiteracyGroup> readLiteracyGroups(const JsonNode& groupArr) {
    std::vector<LiteracyGroup> out;
    if (!groupArr.isArray()) return out;
    for (const JsonNode& g : groupArr.items()) {
        LiteracyGroup group;
        group.id = g["id"].asString();
        group.title = g["title"].asString();
        group.bg = g["bg"].asString();
        group.contentAudio = g["contentAudio"].asString();
        group.answer = g["answer"].asInt();
        // The data count options from 1 and the vector from 0, so option1 lands at index 0, the
        // numbering that answer uses.
        for (int k = 1;; ++k) {
            const JsonNode& option = g["option" + std::to_string(k)];
            if (!option.isObject()) break;
            group.options.push_back({option["img"].asString(), option["audio"].asString()});
        }
        out.push_back(std::move(group));
    }
    return out;
}

const LiteracyOption* chosenOption(const LiteracyGroup& group, int r) {
    if (r < 0 || static_cast<std::size_t>(r) >= group.options.size()) return nullptr;
    return &group.options[static_cast<std::size_t>(r)];
}

std::string literacyResultJson(double totalTime, int gameType, const LiteracyIdentity& identity,
                               const std::vector<std::pair<std::string, std::vector<int>>>& arrays) {
    const UserHelper& user = UserHelper::Instance();
    JsonNode out = JsonNode::object();
    // JSON has no form for NaN or infinity, so such a time is written as 0.
    out.set("total_time", JsonNode(std::isfinite(totalTime) ? totalTime : 0.0));
    out.set("game_type", JsonNode(gameType));
    out.set("game_id", JsonNode(identity.gameId));
    out.set("mode", JsonNode(identity.mode));
    out.set("uid", JsonNode(user.UID()));
    out.set("token", JsonNode(user.TOKEN()));
    out.set("phone", JsonNode(user.TELPHONE()));
    for (const auto& [key, values] : arrays) {
        JsonNode list = JsonNode::array();
        for (int v : values) list.add(JsonNode(v));
        out.set(key, std::move(list));
    }
    return out.dump();
}

// With three questions and 0 and 2 answered wrong, the first pass gives 0, 1, 2 and the review
// pass 0, 2. If 2 is missed again, the next pass is 2 alone. A pass that adds no error ends the
// game and sets the index back to 0.
std::optional<int> nextLiteracyQuestion(LiteracyPasses& p, int questionCount) {
    if (!p.isCheckError && p.currentIndex < questionCount - 1) return ++p.currentIndex;
    if (p.isCheckError && p.checkErrorIndex < static_cast<int>(p.currErrorIndexList.size()) - 1) {
        p.currentIndex = p.currErrorIndexList[static_cast<std::size_t>(++p.checkErrorIndex)];
        return p.currentIndex;
    }
    if (p.errorIndexList.empty()) {
        p.isCheckError = false;
        p.currentIndex = 0;
        return std::nullopt;
    }
    p.checkErrorIndex = 0;
    p.isCheckError = true;
    // New errors must collect apart from the pass being walked, so the list is moved over; clear
    // makes sure the moved-from vector is empty.
    p.currErrorIndexList = std::move(p.errorIndexList);
    p.errorIndexList.clear();
    p.currentIndex = p.currErrorIndexList.front();
    return p.currentIndex;
}

namespace {
/// Two pictures a question: a guess is right half the time.
constexpr float kGuessShare = 0.5f;
} // namespace

LiteracyChoiceEnd literacyChoiceEnd(const std::vector<LiteracyAnswered>& answered) {
    TriedRun tries;
    int firstTry = 0;
    for (const LiteracyAnswered& q : answered) {
        // Favourites count here, for the card's words, but are left out of tries, which measures
        // knowledge.
        if (q.clickTimes == 1) ++firstTry;
        if (q.favourite) continue;
        ++tries.items;
        if (q.clickTimes == 1) ++tries.firstTry;
        // The last confirmation is the right one, so 3 confirmations are 2 wrong tries; max keeps
        // an unconfirmed question from counting as -1.
        tries.wrong += std::max(q.clickTimes - 1, 0);
    }
    const int asked = static_cast<int>(answered.size());
    const std::string once = std::to_string(firstTry) + "道一次就对";
    const bool knew = tries.items == 0 || (knewAnswers(tries, kGuessShare) &&
                                           beyondChance(tries.items, tries.firstTry, kGuessShare, kRarelyByLuck));
    LiteracyChoiceEnd end;
    if (!knew) {
        end.status = 2;
        end.verdict = GameVerdict::of(false, 0, 1, std::nullopt, "答错了" + std::to_string(tries.wrong) + "次，" + once);
        return end;
    }
    // A pass after a slip names the wrong tries.
    const std::string words = firstTry == asked ? "每道题都一次答对了"
                                                : std::to_string(asked) + "道题都答对了" + wrongTriesWords(tries.wrong);
    end.verdict = tries.items == 0 ? GameVerdict::of(true, 0, 0, std::nullopt, words)
                                   : triedVerdict(tries, std::nullopt, words);
    return end;
}

// An empty list gives "0,1".
std::string literacyChooseList(const std::vector<int>& currentSelect) {
    std::string out = "0";
    for (int t : currentSelect) out += "," + std::to_string(t + 1);
    return out + "," + std::to_string(currentSelect.size() + 1);
}

} // namespace pellomar
