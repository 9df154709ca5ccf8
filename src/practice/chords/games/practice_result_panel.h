// The result of one chord game of the song path: a mascot and a title for the step-by-step games, a ring of the share
// played right and a row per chord for the precision games; the right button goes on, tries again or continues the
// path, the quit button leaves. Its presses reach the path as events.
#pragma once

#include "game_kit/base/play_marks.h"
#include "platform/scene/behaviour.h"

#include <memory>
#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class Image;
class Text;
class Sprite;
class UIWarpContent;
class AccuracyRing;

class PracticeResultPanel final : public Behaviour {
public:
    static constexpr const char* kNext = "PracticeNextBtnClick";
    static constexpr const char* kRestart = "PracticeReStartBtnClick";
    static constexpr const char* kBack = "PracticeBackBtnClick";
    static constexpr const char* kNextLevel = "下一关";
    static constexpr const char* kAgain = "再弹一次";
    static constexpr const char* kContinue = "继续章节";

    static void describe(Type<PracticeResultPanel>& type);
    /// The panel of the song path on screen.
    static inline Ref<PracticeResultPanel> instance;

    void Init();
    void InitPanel();
    void CalculateResult();
    void SetPercentImg(float percent);
    void Oninit(Node& obj, int index);

    Ref<Sprite> successMascotSp, failureMascotSp, successSp, failureSp;
    Ref<AccuracyRing> ring;
    float animTime = 3;

protected:
    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;
    void onDestroyed() override;

private:
    Ref<Text> percentLb, rightBtnLb;
    Ref<Node> simpleObj, normalObj, quitBtn, rightBtn, freedomPointTrans;
    Ref<UIWarpContent> warp;
    Ref<Image> percentImg, normalTitleImg, simpleTitleImg, mascotImg;
    std::vector<std::string> chordList;
    /// The game's strip, top row and capo: hidden while the card shows, so that no diagram peeks under its edges, and
    /// back before the next game starts.
    PlayMarks underPanel;
};

} // namespace pellomar
