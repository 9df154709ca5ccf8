/*
 * Fills the update dialog from ApplicationData each time it is enabled, then acts on the update
 * button by platform. On Android and Windows the press registers a progress handler and hands the
 * package address to the androidUpdate service; elsewhere it opens the address in
 * ios_download_url. Progress returns as events through EventManager, and one handler turns them
 * into bar, text and colour. Until that first press the panel does not listen, so events sent
 * earlier, those of test() included, change nothing on it.
 */
#include "app/update/update_panel.h"

#include "core/events/event_manager.h"
#include "core/nodes/game_object_panel_extend.h"
#include "core/nodes/node_text.h"
#include "core/state/app_paths.h"
#include "core/state/application_data.h"
#include "core/state/service_settings.h"
#include "platform/base/log.h"
#include "platform/render/graphic.h"
#include "platform/script/type.h"
#include "utils/engine/platform_util.h"

namespace pellomar {

namespace {
constexpr const char* kProgressEvent = "OnDownloadAppProgress";
/// The bar's colours from start to end, as its gradient picture has them.
Color gradientAt(float t) {
    // Mixes each channel linearly: t = 0 gives sky, 1 gives grass, 0.5 the midpoint. t must stay
    // within 0 to 1, or the mix runs past the end colours.
    const Color a = palette::sky, b = palette::grass;
    return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}
} // namespace

// One set shared by every panel. Its functions start empty, so callers test them before the call.
UpdateServices& UpdatePanel::services() {
    static UpdateServices s;
    return s;
}

void UpdatePanel::onEnabled() {
    ApplicationData& app = ApplicationData::Instance();
    // An address already set wins; the fallback is stored in the shared data because the button
    // handler reads it from there.
    if (app.ios_download_url.empty()) app.ios_download_url = ServiceSettings::storePageUrl();
    ShowUpdatePanel();
}

void UpdatePanel::ShowUpdatePanel() {
    const ApplicationData& app = ApplicationData::Instance();
    const std::string text = !app.update_description.empty()
                                 ? app.update_description
                                 : "亲，您当前版本" + AppPaths::appVersion +
                                       "太老啦，无法支持新的功能特性，请升级至\n最新版本" + app.new_version_code +
                                       "后享受Pellomar给您带来的全新体验!";
    if (descText) setNodeText(*descText, text);
    if (closeButton) closeButton->setActive(!app.force_update);
}

void UpdatePanel::setProgressText(const std::string& text) {
    // The label is kept even when no text node is bound, so progressLabel() still tells the state.
    progressLabel_ = text;
    if (progressText) setNodeText(*progressText, text);
}

void UpdatePanel::OnUpdateButtonClick() {
    const ApplicationData& app = ApplicationData::Instance();
    if (PlatformUtil::isAndroid() || PlatformUtil::isWin()) {
        if (UpdateButton) UpdateButton->setActive(false);
        if (progressBarObj) progressBarObj->setActive(true);
        if (progressText) progressText->setActive(true);
        // One handler however often the button is pressed.
        if (!listening_)
            listening_ =
                EventManager::Instance().Register(kProgressEvent, bind(this, &UpdatePanel::onGetProgressEvent));
        if (services().androidUpdate) services().androidUpdate(app.android_download_url);
        setProgressText("正在后台下载...");
        if (progressText) GameObjectPanelExtend::setColor(*progressText, gradientAt(0));
    } else if (services().openUrl) {
        services().openUrl(app.ios_download_url);
    }
}

void UpdatePanel::OnCloseButtonClick() { node().setActive(false); }

void UpdatePanel::onGetProgressEvent(const ValueList& args) {
    if (args.empty() || !args[0].isNumber()) return;
    const int p = static_cast<int>(args[0].asNumber());
    if (p < 0) return;
    // The event carries whole percent: 45 fills the bar to 0.45 and shows "45%".
    const float t = static_cast<float>(p) / 100.0f;
    if (progressImage)
        if (auto* image = progressImage->get<Image>()) image->setFillAmount(t);
    setProgressText("下载进度:" + std::to_string(p) + "%");
    // Only the colour's share is capped here: a percent of 120 would give 1.2, beyond the
    // gradient's end.
    if (progressText) GameObjectPanelExtend::setColor(*progressText, gradientAt(std::min(t, 1.0f)));
    logInfo("onGetProgressEvent_____________________________{}", t);
    if (p >= 100) {
        setProgressText("下载完成");
        // The short delay leaves the finished text readable before the install text replaces it.
        after(0.1f, bind(this, [this] {
                  setProgressText("正在启动安装...");
                  if (progressBarObj) progressBarObj->setActive(false);
              }));
    }
}

void UpdatePanel::onDestroyed() { EventManager::Instance().UnRegister(kProgressEvent); }

void UpdatePanel::test() { startRoutine(simulate()); }

Routine UpdatePanel::simulate() {
    while (iPro < 100) {
        ++iPro;
        co_await wait::seconds(0.1f);
        EventManager::Instance().Send(kProgressEvent, {Value(iPro)});
    }
}

void UpdatePanel::describe(Type<UpdatePanel>& type) {
    using U = UpdatePanel;
    type.method("OnUpdateButtonClick", &U::OnUpdateButtonClick)
        .method("OnCloseButtonClick", &U::OnCloseButtonClick)
        .method("test", &U::test);
}

} // namespace pellomar
