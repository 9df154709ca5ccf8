/*
 * Shows web pages inside a UI panel through a single web view shared by all callers. PagoraTest
 * holds that view and ignores calls made before its Init; PagoraPanel finds its rectangles,
 * creates the view over "mask/rect" and then opens, sizes and hides it. Control also comes back
 * from the page: its messages reach OnReceivedMessage, which can close the panel or change its
 * size. PagoraPanel::Init therefore has to run before OpenUrl.
 */
#include "ui/web/pagora.h"

#include "core/scenes/screen_resolution.h"
#include "platform/base/log.h"
#include "platform/io/files.h"
#include "platform/render/graphic.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/web_view.h"
#include "ui/input/click_listener.h"
#include "utils/engine/platform_util.h"

namespace pellomar {

// ---- the web view -------------------------------------------------------------------------------------------------

WebView* PagoraTest::Init(RectTransform& rect, Callback<void(WebViewMessage)> onMessageReceived) {
    // Null here means that a view already exists. The new rectangle and callback are then dropped,
    // and messages keep going to the first callback.
    if (m_webView) return nullptr;
    Node* holder = nullptr;
    Scene* scene = rect.node().scene();
    if (scene) holder = scene->findByName(kNodeName);
    if (!holder) holder = &createNode(kNodeName);
    auto& view = holder->add<WebView>();
    m_webView.reset(&view);
    view.referenceRectTransform.reset(&rect);
    view.setBackButtonEnabled(false);
    view.addUrlScheme(kExtraScheme);
    view.onPageFinished.add(detached([](int status, std::string url) {
        // The callbacks outlive this call, so they look at the shared reference again and not at
        // the local view.
        if (!m_webView) return;
        m_webView->addJavaScript("function add(a, b) { return a + b; }", {});
        m_webView->evaluateJavaScript("add(1, 2)",
                                      detached([](WebViewResult r) { logInfo("{} {}", r.resultCode, r.data); }));
    }));
    view.onMessageReceived.add(std::move(onMessageReceived));
    view.onPageErrorReceived.add(detached([](int code, std::string text) {
        logInfo("{} {} {}", code, text, m_webView ? m_webView->url() : std::string());
    }));
    return &view;
}

void PagoraTest::Open(const std::string& url) {
    if (!m_webView) return;
    std::string address = url;
    // An empty address opens the page shipped with the app; the error-level entry below just
    // records which file that is.
    if (address.empty()) {
        address = packagedFile(m_fileName);
        logError("___使用本地Html：  {}", address);
    }
    m_webView->load(address);
    m_webView->show(false, 0, 0.4f);
}

void PagoraTest::Close() {
    if (m_webView) m_webView->hide(false, 0, 0.4f);
}

void PagoraTest::SetScaleMult(float x_mult, float y_mult) {
    if (m_webView) m_webView->setScaleMult(x_mult, y_mult);
}

void PagoraTest::UpdateFrame() {
    if (m_webView) m_webView->updateFrame();
}

// ---- the panel ----------------------------------------------------------------------------------------------------

void PagoraPanel::describe(Type<PagoraPanel>& type) {
    type.method("Init", &PagoraPanel::Init)
        .method("OpenUrl", &PagoraPanel::OpenUrl)
        .method("SetSize", &PagoraPanel::SetSize)
        .method("Close", &PagoraPanel::Close);
}

void PagoraPanel::Init() {
    currentRect.reset(RectTransform::of(node()));
    if (Node* m = node().find("mask")) {
        maskRect.reset(RectTransform::of(*m));
        maskImg.reset(m->get<Image>());
    }
    if (Node* r = node().find("mask/rect")) uniRect.reset(RectTransform::of(*r));
    // Stays hidden until OpenUrl.
    node().setActive(false);
    if (uniRect) PagoraTest::Init(*uniRect, bind(this, &PagoraPanel::OnReceivedMessage));
    const float w = static_cast<float>(ScreenResolution::width), h = static_cast<float>(ScreenResolution::height);
    // Converts from the running resolution to the physical one: 2000 pixels across, run at 1000,
    // gives 2. A size not yet known gives 1. This must follow PagoraTest::Init, as SetScaleMult
    // does nothing without a view.
    PagoraTest::SetScaleMult(w > 0 ? static_cast<float>(ScreenResolution::originalWidth) / w : 1,
                             h > 0 ? static_cast<float>(ScreenResolution::originalHeight) / h : 1);
    ClickListener::Get(node()).onClick = bind(this, &PagoraPanel::OnMaskClick);
    instance.reset(this);
}

void PagoraPanel::OpenUrl(const std::string& url) {
    node().setActive(true);
    // Each opening starts windowed, even if the last page had gone full screen. The node is made
    // active first, and the size is set before the page loads.
    SetSize(false);
    PagoraTest::Open(url);
}

void PagoraPanel::SetSize(bool isfullScreen) {
    if (!currentRect || !maskRect) return;
    const glm::vec2 size = currentRect->size();
    const float tall = PlatformUtil::isIpad() ? 125 : 90;
    // For a 1334 x 750 panel, full screen gives 1349 x 765 and windowed gives 725 x 675, or 725 x
    // 640 on an iPad.
    maskRect->setSizeDelta(isfullScreen ? glm::vec2(size.x + 15, size.y + 15)
                                        : glm::vec2(size.x - 624 + 15, size.y - tall + 15));
    // The view follows uniRect, which lies under the mask, so it has to be told when the mask
    // changes.
    PagoraTest::UpdateFrame();
}

void PagoraPanel::Close() {
    // Hides the view without destroying it, so the next OpenUrl uses it again.
    PagoraTest::Close();
    node().setActive(false);
}

void PagoraPanel::OnMaskClick(Node&) { Close(); }

void PagoraPanel::OnReceivedMessage(WebViewMessage message) {
    if (message.path == "close") {
        Close();
    } else if (message.path == "screen" && !message.args.empty()) {
        // "1" means full screen and any other value windowed; without the key the size stays as it
        // is.
        if (auto it = message.args.find("full_screen"); it != message.args.end()) SetSize(it->second == "1");
    }
    // Reached for handled messages as well, so an entry here does not mark an unknown path.
    logError("path___:{}", message.path);
}

} // namespace pellomar
