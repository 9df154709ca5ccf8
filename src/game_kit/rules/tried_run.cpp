#include "game_kit/rules/tried_run.h"

#include <algorithm>

namespace pellomar {

bool knewAnswers(const TriedRun& run, float guessShare) {
    if (run.items <= 0) return false;
    const float firstTry = static_cast<float>(std::clamp(run.firstTry, 0, run.items));
    const float needed = std::max((1 + std::clamp(guessShare, 0.f, 1.f)) / 2, 0.5f) * static_cast<float>(run.items);
    return firstTry >= needed && std::max(run.wrong, 0) <= run.items;
}

GameVerdict triedVerdict(const TriedRun& run, std::optional<int> score, std::string words, float guessShare) {
    const bool won = knewAnswers(run, guessShare);
    GameVerdict verdict = GameVerdict::of(won, run.firstTry, run.items, score, std::move(words));
    if (run.wrong > 0) verdict.stars = std::min(verdict.stars, 2);
    return verdict;
}

TriedEnd triedEnd(const TriedRun& run, std::optional<int> score, std::string wonWords, std::string lostWords) {
    TriedEnd end;
    if (!knewAnswers(run)) {
        end.status = 2;
        end.verdict = GameVerdict::of(false, 0, 1, score, std::move(lostWords));
        return end;
    }
    end.verdict = triedVerdict(run, score, std::move(wonWords));
    return end;
}

std::string wrongTriesWords(int wrong) {
    if (wrong <= 0) return {};
    return "，答错了" + std::to_string(wrong) + "次";
}

} // namespace pellomar
