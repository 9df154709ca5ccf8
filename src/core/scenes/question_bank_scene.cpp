/*
 * Switches the screen and canvas to portrait on the first frame, then polls with a named timer
 * until the orientation has settled and the panel can open. The timer's name is the link between
 * start, tick and teardown, which may each need to stop it. On leaving, the orientation is
 * restored and the design size is applied twice, at once and after a delay.
 */
#include "core/scenes/question_bank_scene.h"

#include "core/lua/panel_manager.h"
#include "core/scenes/screen_resolution.h"
#include "core/scenes/zq_scene_manager.h"
#include "core/timing/timer.h"
#include "platform/base/log.h"
#include "platform/render/canvas.h"
#include "platform/script/type.h"
#include "utils/engine/platform_util.h"

namespace pellomar {

namespace {
constexpr const char* kTimer = "QuestionBankScene";
/// Re-applies the design size once more after the screen has had time to turn.
struct LateResolution : Trackable {
    void apply() { ScreenResolution::SetRealAppropriateResolution(); }
};
// Lives outside the scene because its callback fires half a second after the scene is destroyed.
LateResolution lateResolution;
} // namespace

void QuestionBankScene::onFirstFrame() {
    InitCanvas();
    // Only the presence of this parameter matters: when it is there, onDestroyed leaves the screen
    // in portrait.
    portrait = ZqSceneManager::Instance()->GetParams("portrait");
    counter_ = 0;
    Timer::AddTimer(0.4f, kTimer, true, true)->OnCompleted(bind(this, &QuestionBankScene::tick));
}

void QuestionBankScene::tick() {
    ++counter_;
    // Waits while the orientation is not yet right, but for two ticks at most. The third tick goes
    // ahead regardless, so the wait ends after about 3 × 0.4 = 1.2 seconds.
    if (!ScreenResolution::CheckOrientation() && counter_ <= 2) return;
    PanelManager& panels = PanelManager::Instance();
    if (panels.ready()) panels.ShowPanel("QuestionBankNewPanel", &node());
    Timer::DelTimer(std::string(kTimer));
}

void QuestionBankScene::InitCanvas() {
    CanvasScaler* scaler = node().getInChildren<CanvasScaler>(true);
    glm::vec2 reference{1334, 750};
    // An iPad is not turned and keeps the landscape reference of 1334 × 750. Elsewhere the
    // reference follows what the screen really did, since it may still be landscape right after
    // the request.
    if (!PlatformUtil::isIpad()) {
        ScreenResolution::setOrientation(ScreenOrientation::Portrait, false);
        ScreenResolution::SetRealAppropriateResolution();
        const bool stillLandscape = !ScreenResolution::CheckOrientation();
        logError("setOrientation设置后屏幕：{}", ScreenResolution::isPortrait() ? "Portrait" : "Landscape");
        logError("SetRealAppropriateResolution设置后：{}x{}", ScreenResolution::width, ScreenResolution::height);
        logError("屏幕是否横屏：{}", stillLandscape ? "True" : "False");
        reference = stillLandscape ? glm::vec2{1920, 1080} : glm::vec2{750, 1334};
    }
    if (scaler) {
        scaler->referenceResolution = reference;
        scaler->matchWidthOrHeight = 0;
    }
}

void QuestionBankScene::Adaptive() {
    const float ratio = static_cast<float>(ScreenResolution::originalWidth) /
                        static_cast<float>(std::max(1, ScreenResolution::originalHeight));
    CanvasScaler* scaler = node().getInChildren<CanvasScaler>(true);
    // Narrower screens keep the standard width: 1024 × 768 has ratio 1.333 and gives about 1334 ×
    // 1000. Wider ones keep the height: 2436 × 1125 has ratio 2.165 and gives 1624 × 750.
    if (ratio < standard_width / standard_height) {
        if (scaler) scaler->matchWidthOrHeight = 0;
        realWidth = standard_width, realHeight = standard_width / ratio;
    } else {
        if (scaler) scaler->matchWidthOrHeight = 1;
        realWidth = ratio * standard_height, realHeight = standard_height;
    }
}

void QuestionBankScene::onDestroyed() {
    // The timer still exists if the scene closes before tick has finished with it.
    if (Timer::HasTimer(kTimer)) Timer::DelTimer(std::string(kTimer));
    if (!portrait) ScreenResolution::setOrientation(ScreenOrientation::LandscapeLeft, true);
    ScreenResolution::SetRealAppropriateResolution();
    Timer::AddTimer(0.5f)->OnCompleted(bind(&lateResolution, &LateResolution::apply));
}

void QuestionBankScene::describe(Type<QuestionBankScene>& type) {
    type.method("InitCanvas", &QuestionBankScene::InitCanvas).method("Adaptive", &QuestionBankScene::Adaptive);
}

} // namespace pellomar
