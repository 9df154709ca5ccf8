// The scene "EatFishDev": the eat-fish game as a plain scene script (`EatFishGameMain`), hosted the way a host that
// makes it itself does: made from its template, given its result callback, its data and a play. What the game
// reports is shown as it came, with how many reports came, and the end card tells what the child did.
#pragma once

#include "devscenes/game_report.h"

#include <string>

namespace pellomar {

template <class T>
class Type;
class EatFishGameMain;

class EatFishDevScene final : public GameHostScene {
public:
    static void describe(Type<EatFishDevScene>& type);
    static constexpr const char* kScene = "EatFishDev";
    static constexpr const char* kTemplate = "devscenes/eat_fish_dev_scene.lua";

protected:
    void onFirstFrame() override;

private:
    void startGame();
    void onResult(int status, int score, int level, int passCut, int allCut, int mode, std::string jsonData,
                  std::string liveResultData, int showIntegralTime, int integral);

    Ref<EatFishGameMain> game;
};

} // namespace pellomar
