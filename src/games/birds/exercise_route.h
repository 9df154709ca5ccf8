// The course routing of a bird or rhythm game's exercises, written once for all of them: a game of one or two
// exercises retries a failed one up to twice (the prompts "two more tries", then "last try") and passes when at least
// one exercise passed; a game of three or more plays each once, then plays the failed ones again once, and passes
// when the share of passed exercises over all of them reaches the pass mark.
#pragma once

#include <vector>

namespace pellomar {

struct ExerciseRoute {
    enum class Step {
        /// Play the same exercise again, after the prompt `prompt` and the breather.
        Retry,
        /// Play exercise `exercise` next.
        Play,
        /// The game is over with `state`.
        Finish,
    };
    /// Result statuses of the older games: passed and not passed.
    static constexpr int kPassed = 0, kNotPassed = 2;
    /// Retries of an exercise in a game of one or two.
    static constexpr int kRetries = 2;

    struct Decision {
        Step step = Step::Finish;
        int exercise = 0;
        int prompt = -1;
        int state = kPassed;
        /// The share of passed exercises over all, for games of three or more.
        float share = 0;
        /// The game-over record starts again (one or two exercises, once an exercise is decided).
        bool renewRecord = false;
    };

    explicit ExerciseRoute(int exercises = 0) { start(exercises); }
    void start(int exercises);

    /// Decides what follows a played turn of the current exercise.
    Decision afterTurn(bool passed, float passMark);

    int exercises = 0;
    /// The exercise being played, from 0.
    int current = 0;
    int repeatNum = 0;
    int singleGameNums = 2;
    int passCut = 0;
    int passQvtCount = 0;
    /// Exercises to play again, in order; and whether the replay has begun.
    std::vector<int> notPassed;
    std::vector<int> replay;
    bool replaying = false;
};

} // namespace pellomar
