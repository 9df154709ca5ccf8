/*
 * Turns each finished turn into the next step of a game. start clears the counters and queues;
 * afterTurn then updates them once per turn and returns the Decision drawn from them.
 */
#include "games/birds/exercise_route.h"

namespace pellomar {

void ExerciseRoute::start(int count) {
    exercises = count;
    current = 0;
    repeatNum = 0;
    singleGameNums = 2;
    passCut = 0;
    passQvtCount = 0;
    notPassed.clear();
    replay.clear();
    replaying = false;
}

ExerciseRoute::Decision ExerciseRoute::afterTurn(bool passed, float passMark) {
    Decision d;
    if (exercises <= 2) {
        // Two failures in a row give the prompts 1 and then 0; a third finds repeatNum at 2 and
        // falls through, which settles the exercise as not passed.
        if (!passed && repeatNum < kRetries) {
            --singleGameNums;
            ++repeatNum;
            d.step = Step::Retry;
            d.exercise = current;
            d.prompt = singleGameNums;
            return d;
        }
        repeatNum = 0;
        singleGameNums = 2;
        d.renewRecord = true;
        if (passed) ++passCut;
        if (exercises == 2 && current == 0) {
            current = 1;
            d.step = Step::Play;
            d.exercise = 1;
            return d;
        }
        d.step = Step::Finish;
        d.state = passCut > 0 ? kPassed : kNotPassed;
        return d;
    }
    // Failures in the replay are not queued again, so an exercise adds at most one to
    // passQvtCount.
    if (passed) {
        ++passQvtCount;
        ++passCut;
    } else if (!replaying) {
        notPassed.push_back(current);
    }
    auto share = [this] { return exercises > 0 ? static_cast<float>(passQvtCount) / static_cast<float>(exercises) : 0; };
    if (!replaying && current + 1 < exercises) {
        ++current;
        d.step = Step::Play;
        d.exercise = current;
        return d;
    }
    if (replaying && !replay.empty()) {
        current = replay.front();
        replay.erase(replay.begin());
        d.step = Step::Play;
        d.exercise = current;
        return d;
    }
    // With four exercises, two passed and a mark of 0.6, the share is 0.5 and the replay starts;
    // one more pass there makes it 0.75, enough to pass.
    d.share = share();
    if (!replaying && d.share < passMark && !notPassed.empty()) {
        // The failed exercises are played once more; the share stays counted over all of them.
        replaying = true;
        replay = notPassed;
        current = replay.front();
        replay.erase(replay.begin());
        d.step = Step::Play;
        d.exercise = current;
        return d;
    }
    d.step = Step::Finish;
    d.state = d.share < passMark ? kNotPassed : kPassed;
    return d;
}

} // namespace pellomar
