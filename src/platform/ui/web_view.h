// A web page over the app, where the device's web-view component would draw it. This desktop build has no browser
// engine inside the app: the view reads the page (a file the app ships, or one fetched from its server) and draws
// what a help or notice page is made of over its reference rectangle: its heading, and its list items and
// paragraphs, each with its picture, on paper. A page it cannot read shows its title and address instead, with a way
// to open it in the system's browser. The page's app links (addresses with a message scheme) show as buttons that
// deliver their messages, as tapping them in the page would.
#pragma once

#include "platform/base/callback.h"
#include "platform/base/event.h"
#include "platform/scene/behaviour.h"
#include "platform/ui/web_page.h"

#include <glm/vec2.hpp>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class Image;
class RectTransform;

/// A link the page sent to the app: "scheme://path?name=value&...".
struct WebViewMessage {
    std::string rawMessage;
    std::string scheme;
    std::string path;
    std::map<std::string, std::string> args;
    /// Nothing when the address has no scheme.
    static std::optional<WebViewMessage> parse(const std::string& url);
};

/// The answer of a script run in the page.
struct WebViewResult {
    std::string resultCode;
    std::string data;
};

class WebView : public Behaviour {
public:
    static void describe(Type<WebView>& type);
    /// The component's own message scheme; others are added with `addUrlScheme`.
    static constexpr const char* kScheme = "uniwebview";

    /// The view places itself over this rectangle.
    Ref<RectTransform> referenceRectTransform;
    Event<int, std::string> onPageFinished; // status, address
    Event<WebViewMessage> onMessageReceived;
    Event<int, std::string> onPageErrorReceived; // code, text

    void setBackButtonEnabled(bool enabled) { backButton_ = enabled; }
    void addUrlScheme(const std::string& scheme);
    void load(const std::string& url);
    void show(bool fade = false, int edge = 0, float duration = 0.4f);
    void hide(bool fade = false, int edge = 0, float duration = 0.4f);
    void addJavaScript(const std::string& script, Callback<void(WebViewResult)> done);
    void evaluateJavaScript(const std::string& script, Callback<void(WebViewResult)> done);
    /// Factors from the app's render size to physical pixels.
    void setScaleMult(float x, float y);
    /// Places the view over its reference rectangle again.
    void updateFrame();

    const std::string& url() const { return url_; }
    bool shown() const { return shown_; }
    /// The message links found in the page, in page order.
    const std::vector<std::string>& links() const { return links_; }
    /// Sends a message link as if the page navigated to it; false when its scheme is not one of the view's.
    bool deliver(const std::string& link);
    /// Opens the page in the system's browser (recorded only when the app runs headless).
    void openInBrowser();
    /// How the system's browser is asked; replaced by tests.
    static inline std::function<bool(const std::string& url)> openExternally;

protected:
    void onAfterFrame() override;

private:
    void build();
    void fill();
    /// Reads the page's words, pictures and app links from its HTML.
    void read(const std::string& html);
    /// Draws the page that was read into the frame; its pictures come as their replies do.
    void drawPage(Node& frame, float linksRoom);
    /// Fetches a picture of the page into `image`.
    void fetchPicture(Image& image, const std::string& address);
    std::string url_;
    WebPage page_;
    std::string title_;
    std::vector<std::string> schemes_{kScheme};
    std::vector<std::string> links_;
    std::vector<std::string> linkTexts_;
    std::vector<std::string> scripts_;
    glm::vec2 scaleMult_{1, 1};
    bool shown_ = false;
    bool backButton_ = true;
    Ref<Node> frame_;
};

} // namespace pellomar
