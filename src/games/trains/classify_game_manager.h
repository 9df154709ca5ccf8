// What the classification game and its cards share for as long as the process lives: the look, whether play is
// on, and the counts that go into the run's record.
#pragma once

#include "utils/engine/singletons.h"

namespace pellomar::trains {

class ClassifyGameManager : public Singleton<ClassifyGameManager> {
public:
    /// The look: 0 or 1, from the material.
    int version = 0;
    /// The new background, the voice-tip button, and cards that do not grow when pressed.
    bool isChangeGameMode = false;
    /// Cards answer and time runs.
    bool isGaming = false;
    bool isEndGame = false;
    float totalTime = 0;
    int clickNum = 0;
    int dragNum = 0;
    int wrongNum = 0;
    /// Cards dropped on the train that belong there.
    int boardedNum = 0;
    int retryNum = 0;

    void resetCounts() { clickNum = dragNum = wrongNum = boardedNum = 0; }
};

} // namespace pellomar::trains
