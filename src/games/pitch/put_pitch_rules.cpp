/*
 * Holds the decisions of a put-pitch run apart from its scene: data becomes rounds, a round gets
 * its pillars, a finished row gets a rate, and the rate moves the run on. The functions keep no
 * state; the caller owns one `Progress`, which `advance` changes and the report functions read. At
 * the end `reportRow` comes first, `endVerdict` judges that row, and `postedStatus` needs both.
 */
#include "games/pitch/put_pitch_rules.h"

#include "platform/data/json.h"

#include <algorithm>
#include <cmath>

namespace pellomar::putpitch {

namespace {

// "a/b/c.mp3" gives "c.mp3"; an address without a slash is returned whole.
std::string lastPiece(const std::string& url) {
    const auto slash = url.rfind('/');
    return slash == std::string::npos ? url : url.substr(slash + 1);
}

// Rounds given up after their third failed evaluation (in class) are only counted, never replayed.
constexpr int kTriesPerRound = 3;
// After class, failed rounds are replayed while more than this share of the rounds is failed.
constexpr float kReplayShare = 0.4f;

// A run of no rounds has share 0, which avoids a division by zero.
float share(std::size_t part, int whole) { return whole > 0 ? static_cast<float>(part) / static_cast<float>(whole) : 0; }

} // namespace

// Positions in `rounds` and in the data part ways once a round is skipped: entries with 3, 1 and 2
// sounds give two rounds and `skipped` {1}, and `rounds[1]` comes from entry 2. Empty addresses
// are dropped before counting, so they use up none of the seven places.
Rounds readRounds(const JsonNode& gameData, bool nested) {
    Rounds read;
    for (std::size_t i = 0; i < gameData.size(); ++i) {
        const JsonNode& sounds = nested ? gameData[i]["material_data"][0] : gameData[i]["material_data"];
        GameDate round;
        for (std::size_t j = 0; j < sounds.size() && round.url.size() < kMostSounds; ++j) {
            const std::string url = sounds[j]["data"].asString();
            if (url.empty()) continue;
            round.url.push_back(url);
            round.audicName.push_back(lastPiece(url));
        }
        if (static_cast<int>(round.url.size()) < kLeastSounds) read.skipped.push_back(static_cast<int>(i));
        else read.rounds.push_back(std::move(round));
    }
    return read;
}

// Odd layouts are symmetric about slot 3, the middle of 0 to 6. Even ones such as {2, 3} or {1, 2,
// 3, 4} centre on 2.5, which is why they carry a shift.
Layout layoutFor(int sounds, bool twoAtLeft) {
    switch (sounds) {
    case 2: return twoAtLeft ? Layout{{0, 1}, Shift::TwoOrFour} : Layout{{2, 3}, Shift::TwoOrFour};
    case 3: return {{2, 3, 4}, Shift::None};
    case 4: return {{1, 2, 3, 4}, Shift::TwoOrFour};
    case 5: return {{1, 2, 3, 4, 5}, Shift::None};
    case 6: return {{0, 1, 2, 3, 4, 5}, Shift::Six};
    case 7: return {{0, 1, 2, 3, 4, 5, 6}, Shift::None};
    default: return {};
    }
}

// A 16:9 screen (about 1.78) takes the first set; the bounds themselves, 1.7 and 1.8, belong to
// the second.
Shifts shiftsFor(float aspect) {
    if (aspect > 1.7f && aspect < 1.8f) return {74, 72.5f, 125, 127};
    return {81.5f, 57, 110, 108};
}

// {0, 2, 1} has one right pillar of three, a rate of about 0.33. An empty pillar's -1 equals no
// index, so it counts as wrong.
Evaluation evaluate(const std::vector<int>& onPillar) {
    Evaluation e;
    for (std::size_t k = 0; k < onPillar.size(); ++k) {
        const bool right = onPillar[k] == static_cast<int>(k);
        e.right.push_back(right);
        if (right) ++e.rightCount;
    }
    e.passRate = onPillar.empty() ? 0 : static_cast<float>(e.rightCount) / static_cast<float>(onPillar.size());
    return e;
}

bool passes(PlayForm form, float rate, float threshold) {
    return form == PlayForm::MiniGame ? rate > threshold : rate >= threshold;
}

namespace {

// Each round is judged once per screen, pass or fail. With 3 rounds and 2 screens the sixth
// evaluation ends the run.
void advanceMiniGame(Progress& p, float rate, float threshold) {
    const bool passed = passes(PlayForm::MiniGame, rate, threshold);
    p.passResultList[p.currentCustom] = passed ? 1 : 0;
    if (passed) {
        ++p.passGameNum;
        ++p.MiniGamePassCount;
    }
    if (++p.currentCustom < p.Customs) return;
    p.currentCustom = 0;
    p.MiniGamePassCount = 0;
    if (++p.currentScreen >= p.screen) {
        p.isGameOver = true;
        p.currentScreen = 0;
    }
}

// `NumOfGame` counts failures of the current round, so each way out of the round clears it;
// otherwise the next round would begin with fewer tries.
void advanceInClass(Progress& p, float rate, float threshold, bool noRetries) {
    if (passes(PlayForm::InClass, rate, threshold)) {
        ++p.passGameNum;
        ++p.currentCustom;
        p.NumOfGame = 0;
    } else if (noRetries) {
        ++p.currentCustom;
        p.NumOfGame = 0;
    } else if (++p.NumOfGame >= kTriesPerRound) {
        ++p.ThreeChanceNum;
        ++p.currentCustom;
        p.NumOfGame = 0;
    }
    // The index stays on the last round after the end, so it never points past the list.
    if (p.currentCustom > p.Customs - 1) {
        p.currentCustom = std::max(p.Customs - 1, 0);
        p.isGameOver = true;
    }
}

// The first pass visits every round once and notes the failed ones, each a single time however
// often it fails again.
void advanceAfterClass(Progress& p, float rate, float threshold) {
    auto& replay = p.ReplayData;
    const auto at = std::find(replay.begin(), replay.end(), p.currentCustom);
    if (rate < threshold) {
        if (at == replay.end()) replay.push_back(p.currentCustom);
    } else {
        ++p.passGameNum;
        if (at != replay.end()) {
            replay.erase(at);
            --p.ReplatCustom;
        }
    }
    if (!p.isReplat) {
        if (++p.currentCustom <= p.Customs - 1) return;
        // Of 5 rounds, 2 failed is exactly 0.4 and ends the run; 3 failed is 0.6 and starts the
        // replay.
        if (!(share(replay.size(), p.Customs) > kReplayShare)) {
            p.isGameOver = true;
            return;
        }
        p.isReplat = true;
    }
    // `ReplatCustom` already names the next entry while a round is replayed. With {1, 2, 4} failed
    // of 5, round 1 is played with the cursor at 1; passing it leaves {2, 4}, a share of 0.4, and
    // the run is over.
    if (p.ReplatCustom >= 0 && p.ReplatCustom < static_cast<int>(replay.size())) {
        p.currentCustom = replay[static_cast<std::size_t>(p.ReplatCustom)];
        if (share(replay.size(), p.Customs) <= kReplayShare) p.isGameOver = true;
        p.ReplatCustom = (p.ReplatCustom + 1) % static_cast<int>(replay.size());
    } else {
        p.isGameOver = true;
    }
}

} // namespace

void advance(Progress& progress, PlayForm form, float rate, float threshold, bool noRetries) {
    ++progress.AllGameNum;
    switch (form) {
    case PlayForm::MiniGame: return advanceMiniGame(progress, rate, threshold);
    case PlayForm::InClass: return advanceInClass(progress, rate, threshold, noRetries);
    case PlayForm::AfterClass: return advanceAfterClass(progress, rate, threshold);
    }
}

// In class, 5 rounds with one given up report status 2 and 4 of 5. After class, 5 rounds with two
// left to replay report status 0 and 3 of 5.
ReportRow reportRow(const Progress& p, PlayForm form, bool afterSuccess) {
    const int all = p.Customs;
    const int replayed = static_cast<int>(p.ReplayData.size());
    ReportRow inClass = p.ThreeChanceNum >= 1 ? ReportRow{2, all - p.ThreeChanceNum, all, afterSuccess}
                                              : ReportRow{0, all, all, afterSuccess};
    switch (form) {
    case PlayForm::MiniGame: return {0, all, all, afterSuccess};
    case PlayForm::InClass: return inClass;
    case PlayForm::AfterClass:
        if (afterSuccess || all >= 3) return {0, all - replayed, all, afterSuccess};
        return inClass;
    }
    return inClass;
}

// The keys are expected to run from 0 without gaps, as `advanceMiniGame` writes them. Seconds are
// cut, not rounded (12.9 gives 12), and a negative or non-finite time gives 0.
std::string resultJson(const std::map<int, int>& passResultList, float seconds) {
    JsonNode marks = JsonNode::array();
    for (int i = 0; i < static_cast<int>(passResultList.size()); ++i) {
        const auto at = passResultList.find(i);
        marks.add(at == passResultList.end() ? 0 : at->second);
    }
    JsonNode time = JsonNode::array();
    time.add(static_cast<int>(std::isfinite(seconds) && seconds > 0 ? std::trunc(seconds) : 0));
    JsonNode root = JsonNode::object();
    root.set("resultArr", std::move(marks));
    root.set("time_consumed", std::move(time));
    return root.dump();
}

int roundsPassed(const Progress& p, PlayForm form) {
    switch (form) {
    case PlayForm::MiniGame:
        return static_cast<int>(std::count_if(p.passResultList.begin(), p.passResultList.end(),
                                              [](const auto& mark) { return mark.second == 1; }));
    case PlayForm::InClass: return std::max(p.Customs - p.ThreeChanceNum, 0);
    case PlayForm::AfterClass: return std::max(p.Customs - static_cast<int>(p.ReplayData.size()), 0);
    }
    return 0;
}

// Statuses 1 and 2 pass through unchanged, whatever the verdict.
int postedStatus(const ReportRow& row, const GameVerdict& verdict) {
    return row.status == 0 && !verdict.won ? 2 : row.status;
}

// This is n factorial; seven sounds, the most `readRounds` keeps, give 5040.
std::vector<int> orderings(const std::vector<GameDate>& rounds) {
    std::vector<int> ways;
    for (const GameDate& round : rounds) {
        int n = 1;
        for (int k = 2; k <= static_cast<int>(round.audicName.size()); ++k) n *= k;
        ways.push_back(n);
    }
    return ways;
}

GameVerdict endVerdict(const ReportRow& row, int passed, int all, int wrongRows, int firstTryRounds,
                       const std::vector<int>& orderings) {
    // This early return covers runs with every round right in the end but too few at the first row
    // to rule out luck. They are lost with 0 of 1, whatever `passed` says.
    const int missed = all - passed;
    if (missed <= 0 && row.status != 1 &&
        !knewAnswers({all, firstTryRounds, wrongRows}, guessShareOf(orderings), kRarelyByLuck))
        return GameVerdict::of(false, 0, 1, std::nullopt, "排错了" + std::to_string(wrongRows) + "次，声音才都排对");
    std::string words;
    // Status 1 is tested first, so its wording wins over the count of missed rounds.
    if (row.status == 1) words = "这一组的顺序没有排对";
    else if (missed > 0) words = "有" + std::to_string(missed) + "组声音没有排对";
    else if (wrongRows > 0) words = "声音都排对了，排错了" + std::to_string(wrongRows) + "次";
    GameVerdict verdict = GameVerdict::of(missed == 0 && row.status != 1, passed, all, std::nullopt, words);
    // The cap can only lower the stars; a verdict already below two keeps its own.
    if (wrongRows > 0) verdict.stars = std::min(verdict.stars, 2);
    return verdict;
}

} // namespace pellomar::putpitch
