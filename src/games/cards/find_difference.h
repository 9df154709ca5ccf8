// Find the differences (type 38), in two variants chosen by the material. Pictures: two pictures side by side, and
// the child taps where they differ before the clock runs out; a difference found is worth 100 points, a tap that
// misses takes 100 away, and tip buttons show differences. Sounds: two play buttons for two pieces of music, and the
// child picks the right one of the text options. A run ends when every difference is found or the right option is
// picked (status 0), or when the clock runs out (status 1), and hands its small record to the host.
#pragma once

#include "game_kit/base/little_game_base.h"
#include "games/cards/find_difference_rules.h"

#include <memory>
#include <string>
#include <vector>

namespace pellomar {

class Button;
class CanvasGroup;
class RectTransform;
class Slider;
class Sprite;
class Text;
class Timer;

class FindDifference : public LittleGameBase {
public:
    static void describe(Type<FindDifference>& type);

    /// A game of this type at the root of the active scene, hidden; null when its template is missing.
    static FindDifference* Create();

    /// Reads the stored game-data text, not the node: the game needs the lesson form's group.
    void InitData(const JsonNode& data) override;
    void SetData(const std::string& json);
    void BranchPlay() override;
    void BranchPause() override;
    void BranchBack() override {}
    /// Takes every made node away, ends the clock and blocks taps.
    void BranchStop();
    void registerGameResultCallback(MusicalBasisGameResultCallback callback);

    /// Set in the template: the picture of the sound variant's play buttons.
    std::shared_ptr<Sprite> playPicture;

protected:
    void onDestroyed() override;

private:
    void _initData(const std::string& json);
    bool InitSceneWidgets();
    void InitWidgetSetting();
    void InitGameInfo();
    void InitDifferenceInfo();
    void LoadImage();
    void LoadAudio();
    void placeDifferences(RectTransform& picture, std::shared_ptr<Sprite> loaded, bool left);
    /// A difference found, by the child's tap (`byChild`: an answer judged) or by a tip.
    /// A difference's marker and touch, shown once found.
    void showDifference(Node& difference, bool shown);
    void FindRight(const std::string& name, bool byChild = false);
    void FindError(glm::vec2 screen);
    void onTip();
    void onOption(int position);
    void onTimeOut();
    void ResultCompele();
    void setSurplusTime(float seconds);
    void setCurScore(int score);
    void showFound();

    FindDifferences::DifferenceData curDifferenceData;
    FindDifferences::ResultCall resultCall;
    std::vector<Ref<Node>> listBuffer;
    std::vector<std::string> found;
    int judgeSum = 0;
    float surplusTime = 0;
    int curScore = 0;
    int misses = 0;
    /// Differences shown by the tip button.
    int tips = 0;
    bool ended = false;
    /// Each set-up is a run; pictures that arrive for an older one are dropped.
    unsigned run = 0;
    std::shared_ptr<Timer> countDown;

    Ref<CanvasGroup> canvasGroup;
    Ref<RectTransform> transGameArea, transFDLeft, transFDRight, transRightDifferenceArea, transErrorDifferenceArea,
        transPanelOptions, transPanelTipsNum;
    Ref<Text> textCurScore, textThenFind;
    Ref<Slider> sliderSurplusTime;
    Ref<Button> buttonOption, buttonTip;
    glm::vec2 leftBox{0}, rightBox{0};
};

} // namespace pellomar
