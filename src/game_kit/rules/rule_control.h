// Chooses the next part of a practice played in several parts (demonstration, slow play, full play, listening)
// from the score of the part just played.
//
//   rules.DealGameData = bind(this, &Game::startPart);   // (index, previous mode, mode)
//   rules.GameOver = bind(this, &Game::endPractice);     // (is over, show the result)
//   rules.setJsonNode(JsonNode::parse(text));
//   rules.GameOverCallback(85);
#pragma once

#include "platform/base/callback.h"
#include "platform/data/json.h"

namespace pellomar {

class RuleControl {
public:
    using RuleControlDelegate = Callback<void(int index, int previousMode, int mode)>;
    using RuleControlGameOver = Callback<void(bool isGameOver, bool isShowResult)>;

    RuleControlDelegate DealGameData;
    RuleControlGameOver GameOver;
    /// The part being played; the game sets it when it starts a part.
    int curModeIndex = 0;

    const JsonNode& GetJsonNode() const { return curJsonNode; }
    void setJsonNode(JsonNode rules) { curJsonNode = std::move(rules); }

    /// Decides after a part: starts another part, ends the practice, or does nothing.
    void GameOverCallback(float score);

private:
    void over(bool showResult);
    void deal(int index, int previousMode, int mode);
    JsonNode curJsonNode;
};

} // namespace pellomar
