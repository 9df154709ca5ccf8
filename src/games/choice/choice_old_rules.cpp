/*
 * Sorts options by the file ending in their text, steps the game on after each answer and turns
 * its end into a score, a status and a card. No state is kept here: the caller passes the counts
 * in and hands the `chance` that `playStep` returns back with the next answer. The status of the
 * last step goes through `endStatus`, which can turn a pass into a loss, and the outcome chooses
 * the card in `endVerdict`.
 */
#include "games/choice/choice_old_rules.h"

#include "games/choice/choice_rules.h"

#include <charconv>

namespace pellomar::ChoiceOldRules {

namespace {
// Matches anywhere and by case: "a.png?x=1" holds ".png", "a.PNG" does not.
bool holds(std::string_view value, std::string_view part) { return value.find(part) != std::string_view::npos; }

/// Questions above this share a single try each.
constexpr int kTriedQuestions = 2;
constexpr int kPointsEach = 100;
} // namespace

bool isPicture(std::string_view value) {
    // The app's own pictures are drawn, so a drawing counts as a picture as well.
    return holds(value, ".jpg") || holds(value, ".jpeg") || holds(value, ".png") || holds(value, ".svg");
}

bool isVoice(std::string_view value) { return holds(value, ".mp3"); }

MediaKind kindOf(std::string_view value) {
    // Pictures are tested first, so a text naming both a ".png" and an ".mp3" is a picture.
    if (isPicture(value)) return MediaKind::Picture;
    if (isVoice(value)) return MediaKind::Voice;
    return MediaKind::Text;
}

std::optional<int> answerIndex(std::string_view answer) {
    int value = -1;
    const char* end = answer.data() + answer.size();
    auto [at, error] = std::from_chars(answer.data(), end, value);
    // `at != end` refuses trailing characters: "2" gives 2, while "2a", " 2", "-1" and a number
    // too large for an int give none.
    if (answer.empty() || error != std::errc() || at != end || value < 0) return std::nullopt;
    return value;
}

std::optional<Layout> layoutFor(int optionCount, int direction) {
    switch (optionCount) {
    case 4: return FourOptions;
    case 3: return ThreeOptions;
    case 2: return direction == 1 ? TwoOneAboveOther : TwoSideBySide;
    default: return std::nullopt;
    }
}

PlayStep playStep(int questions, int left, bool right, int chance, int rightCount, float rate) {
    PlayStep step;
    if (questions <= 0 || left <= 0) return step;
    if (questions <= kTriedQuestions && !right) {
        step.chance = chance + 1;
        step.again = step.chance < kTries;
        // After the third wrong try (`chance` 2 becomes 3) the question is given up, and the next
        // one must start from 0.
        if (!step.again) step.chance = 0;
    }
    if (step.again) return step;
    // `left` counts the current question, so 1 means that this was the last.
    if (left > 1) return step;
    step.over = true;
    step.allCut = questions;
    step.passCut = rightCount;
    step.score = rightCount * kPointsEach;
    bool passed = false;
    if (questions == 1) passed = right;
    else if (questions == 2) passed = rightCount > 1;
    else passed = static_cast<float>(rightCount) * 100.f / static_cast<float>(questions) >= rate;
    step.status = passed ? 0 : 2;
    return step;
}

int timedScore(int rightCount, float seconds, int questions) {
    if (questions <= 0) return 0;
    const float each = seconds / static_cast<float>(questions);
    // Both limits are exclusive: exactly 60 seconds each still earns 100. Three questions in 200
    // seconds take about 66.7 each, so two right score 160.
    const int points = each > 90 ? 60 : each > 60 ? 80 : kPointsEach;
    return rightCount * points;
}

TriesLeft triesLeftAfterWrong(int questions, int chanceBefore) {
    if (questions < 1 || questions > kTriedQuestions) return TriesLeft::None;
    switch (chanceBefore) {
    case 0: return TriesLeft::Two;
    case 1: return TriesLeft::One;
    default: return TriesLeft::None;
    }
}

bool swapsLabels(int slotCount, glm::vec2 firstSlot) { return slotCount == 2 && (firstSlot.x > 0 || firstSlot.y < -400); }

std::string optionReading(const std::vector<std::string>& readings, int place) {
    if (place < 0 || place >= static_cast<int>(readings.size())) return {};
    const std::string& reading = readings[static_cast<std::size_t>(place)];
    return reading == "0" ? std::string() : reading;
}

std::string lostWords(int rightCount, int questions) {
    return "答对了" + std::to_string(rightCount) + "题，一共" + std::to_string(questions) + "题，再试一次吧！";
}

int endStatus(int playedStatus, const TriedRun& tries, float guessShare) {
    // Only a pass is tested against guessing; any other status goes through unchanged.
    return playedStatus == 0 && !knewAnswers(tries, guessShare, kRarelyByLuck) ? kGuessedStatus : playedStatus;
}

GameVerdict endVerdict(int status, int rightCount, const TriedRun& tries, float guessShare) {
    if (status != 0) {
        // Every question came right in the end, so `lostWords` would report a full score on a lost
        // game; the card gives the number of wrong answers instead.
        const bool triedThrough = rightCount >= tries.items && tries.wrong > 0;
        if (triedThrough)
            return GameVerdict::of(false, 0, 1, std::nullopt, "答错了" + std::to_string(tries.wrong) + "次才答对，再试一次吧！");
        return GameVerdict::of(false, rightCount, tries.items, std::nullopt, lostWords(rightCount, tries.items));
    }
    const bool clean = rightCount >= tries.items && tries.wrong == 0;
    const std::string words = clean ? std::string()
                                    : "答对了" + std::to_string(rightCount) + "题，一共" + std::to_string(tries.items) +
                                          "题" + wrongTriesWords(tries.wrong);
    return triedVerdict(tries, std::nullopt, words, guessShare, kRarelyByLuck);
}

LittleGameBase::ResultDataClass result(float seconds, const std::vector<int>& states) {
    std::vector<bool> right;
    int wrong = 0;
    for (int state : states) {
        right.push_back(state == 1);
        // Any state but 1 counts as wrong, which keeps the share in step with the flags: {1, 0, 1,
        // 1} has one wrong and gives 75.
        if (state != 1) ++wrong;
    }
    LittleGameBase::ResultDataClass out = ChoiceRules::result(seconds, 8, right, wrong);
    return out;
}

} // namespace pellomar::ChoiceOldRules
