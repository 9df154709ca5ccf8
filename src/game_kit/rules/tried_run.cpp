/*
 * Separates knowing from guessing by the share of items right at the first try, a binomial test
 * and a limit on wrong tries. `knewAnswers` makes that decision, and both `triedVerdict` and
 * `triedEnd` build their cards on it. `guessShareOf` supplies the guess share from the option
 * counts, while `guessedRuns` lists a guesser's possible runs with their chances. Nothing is kept
 * between calls.
 */
#include "game_kit/rules/tried_run.h"

#include <algorithm>
#include <cmath>

namespace pellomar {

bool beyondChance(int items, int firstTry, float guessShare, double chance) {
    if (items <= 0 || firstTry < 0) return false;
    if (firstTry >= items) return true;
    const double p = std::clamp(static_cast<double>(guessShare), 0.0, 1.0);
    // The chance that guessing gets `firstTry` or more of `items` right.
    double tail = 0, ways = 1;
    // `ways` steps through the binomial coefficients. For 10 items at a half, 8 right gives
    // 56/1024, about 0.055, which fails a chance of 0.05; 9 right gives 11/1024 and passes.
    for (int k = 0; k <= items; ++k) {
        if (k >= firstTry) tail += ways * std::pow(p, k) * std::pow(1 - p, items - k);
        ways = ways * (items - k) / (k + 1);
    }
    return tail < chance;
}

float guessShareOf(const std::vector<int>& options) {
    double sum = 0;
    int counted = 0;
    for (int n : options)
        if (n > 0) {
            // Averages the shares, not the option counts: {2, 4} gives (0.5 + 0.25) / 2 = 0.375.
            sum += 1.0 / n;
            ++counted;
        }
    return counted > 0 ? static_cast<float>(sum / counted) : 0.f;
}

bool knewAnswers(const TriedRun& run, float guessShare, double chance) {
    if (run.items <= 0) return false;
    const float firstTry = static_cast<float>(std::clamp(run.firstTry, 0, run.items));
    // A guess share of 0.5 over 10 items needs 7.5, so 8 right; a share of 0 needs 5 and skips the
    // chance test below.
    const float needed = std::max((1 + std::clamp(guessShare, 0.f, 1.f)) / 2, 0.5f) * static_cast<float>(run.items);
    if (guessShare > 0 && !beyondChance(run.items, run.firstTry, guessShare, chance)) return false;
    return firstTry >= needed && std::max(run.wrong, 0) <= run.items;
}

GameVerdict triedVerdict(const TriedRun& run, std::optional<int> score, std::string words, float guessShare,
                         double chance) {
    const bool won = knewAnswers(run, guessShare, chance);
    GameVerdict verdict = GameVerdict::of(won, run.firstTry, run.items, score, std::move(words));
    if (run.wrong > 0) verdict.stars = std::min(verdict.stars, 2);
    return verdict;
}

TriedEnd triedEnd(const TriedRun& run, std::optional<int> score, std::string wonWords, std::string lostWords) {
    TriedEnd end;
    // Both calls leave the guess share at 0, so the status and the card agree.
    if (!knewAnswers(run)) {
        end.status = 2;
        end.verdict = GameVerdict::of(false, 0, 1, score, std::move(lostWords));
        return end;
    }
    end.verdict = triedVerdict(run, score, std::move(wonWords));
    return end;
}

std::vector<GuessedRun> guessedRuns(const std::vector<int>& options) {
    std::vector<GuessedRun> ways;
    if (options.size() > kMostGuessedQuestions) return ways;
    const int n = static_cast<int>(options.size());
    // Each bit of `way` is one question, set when right at first try. For {2, 4}, only the first
    // right has chance 0.5 × 0.75 = 0.375. The work doubles with each question, hence the limit
    // above.
    for (unsigned long way = 0; way < (1ul << n); ++way) {
        GuessedRun g{{n, 0, 0}, 1};
        for (int q = 0; q < n; ++q) {
            const double once = 1.0 / std::max(options[static_cast<std::size_t>(q)], 1);
            if (way >> q & 1ul) {
                g.chance *= once;
                ++g.run.firstTry;
            } else {
                g.chance *= 1 - once;
                ++g.run.wrong;
            }
        }
        if (g.chance > 0) ways.push_back(g);
    }
    return ways;
}

std::string wrongTriesWords(int wrong) {
    if (wrong <= 0) return {};
    return "，答错了" + std::to_string(wrong) + "次";
}

} // namespace pellomar
