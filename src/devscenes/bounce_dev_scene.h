// The scene "BounceDev": the older bounce game as a plain scene script, made from its template, given its result
// callback, the packaged test score with the guitar, the audio engine it hears through, and a play. What the game
// reports is shown as it came; leaving frees the engine.
#pragma once

#include "devscenes/game_report.h"

#include <string>

namespace pellomar {

template <class T>
class Type;
class BounceGame;

class BounceDevScene final : public GameHostScene {
public:
    static void describe(Type<BounceDevScene>& type);
    static constexpr const char* kScene = "BounceDev";
    static constexpr const char* kTemplate = "devscenes/bounce_dev_scene.lua";
    static constexpr const char* kScore = "games/bounce/guard_home.qvt";

protected:
    void onFirstFrame() override;
    void onDestroyed() override;

private:
    void onResult(int status, int score, int level, int passCut, int allCut, int mode, std::string jsonData,
                  std::string liveResultData, int showIntegralTime, int integral);

    Ref<BounceGame> game;
};

} // namespace pellomar
