// The scene "BounceDev": the older bounce game as a plain scene script, made from its template, given its result
// callback, the packaged test score with the guitar, and a play. What the game reports is shown as it came.
#pragma once

#include "platform/scene/behaviour.h"

#include <string>

namespace pellomar {

template <class T>
class Type;
class BounceGame;
class Text;

class BounceDevScene final : public Behaviour {
public:
    static void describe(Type<BounceDevScene>& type);
    static constexpr const char* kScene = "BounceDev";
    static constexpr const char* kTemplate = "devscenes/bounce_dev_scene.lua";
    static constexpr const char* kScore = "games/bounce/guard_home.qvt";

    Ref<Node> gameParent;
    Ref<Text> reportText;

    void OnBackClick();
    int reports() const { return reports_; }

protected:
    void onFirstFrame() override;

private:
    void onResult(int status, int score, int level, int passCut, int allCut, int mode, std::string jsonData,
                  std::string liveResultData, int showIntegralTime, int integral);

    Ref<BounceGame> game;
    int reports_ = 0;
};

} // namespace pellomar
