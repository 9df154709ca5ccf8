#include "platform/ui/web_view.h"

#include "platform/base/log.h"
#include "platform/io/files.h"
#include "platform/net/http.h"
#include "platform/render/canvas.h"
#include "platform/render/graphic.h"
#include "platform/render/shapes.h"
#include "platform/render/text.h"
#include "platform/scene/engine.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/script/type.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/kit_icons.h"
#include "platform/ui/rect_transform.h"

#include <spawn.h>

#include <cctype>
#include <regex>

extern char** environ;

namespace pellomar {

namespace {
std::string decodePercent(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
            out += static_cast<char>(std::stoi(std::string(s.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            out += s[i] == '+' ? ' ' : s[i];
        }
    }
    return out;
}

/// Opens an address with the desktop's opener, as one argument and without a shell.
bool spawnOpener(const std::string& url) {
    pid_t pid = 0;
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    return posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) == 0;
}
} // namespace

std::optional<WebViewMessage> WebViewMessage::parse(const std::string& url) {
    const auto colon = url.find("://");
    if (colon == std::string::npos || colon == 0) return std::nullopt;
    WebViewMessage m;
    m.rawMessage = url;
    m.scheme = url.substr(0, colon);
    std::string rest = url.substr(colon + 3);
    const auto q = rest.find('?');
    m.path = decodePercent(rest.substr(0, q));
    if (q != std::string::npos) {
        std::string query = rest.substr(q + 1);
        std::size_t start = 0;
        while (start <= query.size()) {
            const auto amp = query.find('&', start);
            const std::string pair = query.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
            if (!pair.empty()) {
                const auto eq = pair.find('=');
                m.args[decodePercent(pair.substr(0, eq))] =
                    eq == std::string::npos ? "" : decodePercent(pair.substr(eq + 1));
            }
            if (amp == std::string::npos) break;
            start = amp + 1;
        }
    }
    return m;
}

void WebView::describe(Type<WebView>& type) {
    type.field("referenceRectTransform", &WebView::referenceRectTransform)
        .event("onPageFinished", &WebView::onPageFinished)
        .event("onPageErrorReceived", &WebView::onPageErrorReceived)
        .method("load", &WebView::load)
        .method("show", &WebView::show)
        .method("hide", &WebView::hide)
        .method("addUrlScheme", &WebView::addUrlScheme)
        .method("setScaleMult", &WebView::setScaleMult)
        .method("updateFrame", &WebView::updateFrame)
        .method("deliver", &WebView::deliver)
        .method("openInBrowser", &WebView::openInBrowser);
}

void WebView::addUrlScheme(const std::string& scheme) {
    if (std::find(schemes_.begin(), schemes_.end(), scheme) == schemes_.end()) schemes_.push_back(scheme);
}

void WebView::setScaleMult(float x, float y) { scaleMult_ = {x, y}; }

void WebView::load(const std::string& url) {
    url_ = url;
    title_.clear();
    links_.clear();
    linkTexts_.clear();
    // A page the app ships is read for its title and its app links; a page on the network is only named.
    std::string path = url;
    if (path.rfind("file://", 0) == 0) path = path.substr(7);
    const bool local = path.find("://") == std::string::npos;
    if (local) {
        auto text = readTextFile(path);
        if (!text) {
            logInfo("{} {} {}", -1, "the page cannot be read", url);
            onPageErrorReceived(-1, "the page cannot be read");
            fill();
            return;
        }
        std::smatch m;
        if (std::regex_search(*text, m, std::regex("<title>([^<]*)</title>", std::regex::icase))) title_ = m[1];
        const std::regex anchor("<a\\s[^>]*href\\s*=\\s*\"([^\"]+)\"[^>]*>([^<]*)</a>", std::regex::icase);
        for (auto it = std::sregex_iterator(text->begin(), text->end(), anchor); it != std::sregex_iterator(); ++it) {
            const std::string link = (*it)[1];
            if (auto msg = WebViewMessage::parse(link);
                msg && std::find(schemes_.begin(), schemes_.end(), msg->scheme) != schemes_.end()) {
                links_.push_back(link);
                linkTexts_.push_back((*it)[2]);
            }
        }
    }
    fill();
    for (const std::string& script : scripts_) logInfo("page script kept: {} bytes", script.size());
    onPageFinished(200, url_);
}

void WebView::addJavaScript(const std::string& script, Callback<void(WebViewResult)> done) {
    scripts_.push_back(script);
    if (done) done(WebViewResult{"0", ""});
}

void WebView::evaluateJavaScript(const std::string&, Callback<void(WebViewResult)> done) {
    // Without a browser engine no script runs; the answer says so.
    if (done) done(WebViewResult{"-1", "scripts do not run in this build"});
}

bool WebView::deliver(const std::string& link) {
    auto msg = WebViewMessage::parse(link);
    if (!msg || std::find(schemes_.begin(), schemes_.end(), msg->scheme) == schemes_.end()) return false;
    onMessageReceived(*msg);
    return true;
}

void WebView::openInBrowser() {
    if (url_.empty()) return;
    if (openExternally) {
        openExternally(url_);
        return;
    }
    if (Engine::exists() && engine().headless()) {
        logInfo("the page would open in the browser: {}", url_);
        return;
    }
    if (!spawnOpener(url_)) logError("cannot open the browser for {}", url_);
}

void WebView::show(bool, int, float) {
    shown_ = true;
    build();
    if (frame_) frame_->setActive(true);
    updateFrame();
}

void WebView::hide(bool, int, float) {
    shown_ = false;
    if (frame_) frame_->setActive(false);
}

void WebView::build() {
    if (frame_) return;
    Node& root = node();
    if (!root.get<Canvas>()) {
        auto& canvas = root.add<Canvas>();
        canvas.overrideSorting = true;
        canvas.sortingOrder = 900;
    }
    if (!RectTransform::of(root)) root.add<RectTransform>();
    Node& frame = root.addChild("page");
    frame.add<RectTransform>().setAnchors({0, 0}, {0, 0});
    auto& bg = frame.add<RoundedBox>();
    bg.setColor({1, 1, 1, 1});
    bg.radius = 16;
    auto text = [](Node& parent, const char* name, float y, float size, Color color) -> Text& {
        Node& n = parent.addChild(name);
        auto& r = n.add<RectTransform>();
        r.setAnchors({0, 1}, {1, 1});
        r.setPivot({0.5f, 1});
        r.setSizeDelta({-40, size * 1.6f});
        r.setAnchoredPosition({0, y});
        auto& t = n.add<Text>();
        t.setFontSize(size);
        t.setColor(color);
        t.setAlignName("center");
        t.raycastTarget = false;
        return t;
    };
    text(frame, "title", -24, 34, Color{0.23f, 0.2f, 0.33f, 1});
    text(frame, "address", -84, 22, Color{0.3f, 0.45f, 0.8f, 1});
    frame_.reset(&frame);
}

void WebView::fill() {
    build();
    Node& frame = *frame_;
    if (Node* t = frame.find("title")) t->get<Text>()->setText(title_);
    // A page the app ships is named by its file, the way a browser shows a file's address.
    const bool shipped = url_.find("://") == std::string::npos || url_.rfind("file://", 0) == 0;
    const std::string shown = shipped ? url_.substr(url_.find_last_of('/') + 1) : url_;
    if (Node* a = frame.find("address")) a->get<Text>()->setText(shown);
    // Buttons: the system's browser for a network page, and one a link.
    for (std::size_t i = frame.childCount(); i-- > 0;)
        if (frame.child(i).name().rfind("button", 0) == 0) destroyNow(frame.child(i));
    struct PageButton {
        std::string label;
        const char* icon;
        std::function<void()> action;
    };
    std::vector<PageButton> buttons;
    if (url_.find("://") != std::string::npos && url_.rfind("file://", 0) != 0)
        buttons.push_back({"在浏览器中打开 Open in browser", "globe", [this] { openInBrowser(); }});
    for (std::size_t i = 0; i < links_.size(); ++i) {
        const std::string link = links_[i];
        auto msg = WebViewMessage::parse(link);
        const std::string label = !linkTexts_[i].empty() ? linkTexts_[i] : msg ? msg->path : link;
        buttons.push_back({label, "next", [this, link] { deliver(link); }});
    }
    float y = -150;
    int index = 0;
    constexpr float kIconSide = 52, kMargin = 12;
    for (auto& [label, icon, action] : buttons) {
        Node& b = frame.addChild("button" + std::to_string(index++));
        auto& r = b.add<RectTransform>();
        r.setAnchors({0.5f, 1}, {0.5f, 1});
        r.setPivot({0.5f, 1});
        r.setSizeDelta({420, 72});
        r.setAnchoredPosition({0, y});
        auto& face = b.add<Image>();
        face.setColor({0.49f, 0.78f, 0.95f, 1});
        auto& button = b.add<Button>();
        button.onClick.add(detached(action));
        // The button's icon at its left, and its words in the rest.
        Node& picture = b.addChild("icon");
        auto& pr = picture.add<RectTransform>();
        pr.setAnchors({0, 0.5f}, {0, 0.5f});
        pr.setPivot({0, 0.5f});
        pr.setSizeDelta({kIconSide, kIconSide});
        pr.setAnchoredPosition({kMargin, 0});
        auto& pi = picture.add<Image>();
        pi.setPreserveAspect(true);
        pi.raycastTarget = false;
        std::shared_ptr<Sprite> drawing = kitIcon(icon);
        pi.setEnabled(drawing != nullptr);
        pi.setSprite(std::move(drawing));
        Node& l = b.addChild("label");
        auto& lr = l.add<RectTransform>();
        lr.stretch();
        lr.setOffsetMin({kMargin * 2 + kIconSide, 0});
        lr.setOffsetMax({-kMargin, 0});
        auto& t = l.add<Text>();
        t.setText(label);
        t.setFontSize(24);
        t.setAlignName("center");
        t.raycastTarget = false;
        y -= 88;
    }
}

void WebView::updateFrame() {
    if (!frame_ || !referenceRectTransform) return;
    const Rect s = screenRectOf(referenceRectTransform->node());
    if (auto* r = RectTransform::of(*frame_)) {
        r->setPivot({0, 0});
        r->setSizeDelta({s.width, s.height});
        r->setAnchoredPosition({s.x, s.y});
    }
}

void WebView::onAfterFrame() {
    if (shown_) updateFrame();
}

} // namespace pellomar
