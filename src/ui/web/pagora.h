// Web pages in a panel over the current screen: the app's one web view, and the panel around it with a dimmed
// background that closes it, a normal and a full-screen size, and the page's messages ("close", "screen").
#pragma once

#include "platform/scene/behaviour.h"

#include <string>

namespace pellomar {

template <class T>
class Type;
class Image;
class Mask;
class RectMask2D;
class RectTransform;
class WebView;
struct WebViewMessage;

/// The app's one web view.
class PagoraTest {
public:
    static constexpr const char* m_fileName = "PagoraTestHtml.html";
    static constexpr const char* kNodeName = "Pagora";
    static constexpr const char* kExtraScheme = "baiduboxapp";

    static inline Ref<WebView> m_webView;

    /// Makes the web view over `rect` once; null when there is one already.
    static WebView* Init(RectTransform& rect, Callback<void(WebViewMessage)> onMessageReceived);
    /// Loads `url`, or the page shipped with the app when it is empty, and shows the view.
    static void Open(const std::string& url = {});
    static void Close();
    static void SetScaleMult(float x_mult, float y_mult);
    static void UpdateFrame();
};

class PagoraPanel : public Behaviour {
public:
    static void describe(Type<PagoraPanel>& type);

    Ref<RectTransform> currentRect, maskRect, uniRect;
    Ref<Image> maskImg;
    static inline Ref<PagoraPanel> instance;

    void Init();
    void OpenUrl(const std::string& url);
    void SetSize(bool isfullScreen);
    void Close();
    void OnMaskClick(Node& clicked);
    void OnReceivedMessage(WebViewMessage message);
};

} // namespace pellomar
