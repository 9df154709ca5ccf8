/*
 * Turns an address into a drawn page: load reads or fetches the HTML, read splits it into title,
 * app links and blocks, and fill rebuilds the frame's contents from them. fill calls build first,
 * which makes the frame only when there is none, so load and show may come in either order. A
 * network page is filled bare at once and again when its reply comes; replies compare their
 * address with url_ to drop those of a page left meanwhile. A tapped link button goes through
 * deliver, which raises onMessageReceived for the schemes in schemes_. While the view is shown,
 * updateFrame runs after each frame to keep it over its reference rectangle.
 */
#include "platform/ui/web_view.h"

#include "platform/base/log.h"
#include "platform/io/files.h"
#include "platform/net/http.h"
#include "platform/render/canvas.h"
#include "platform/render/graphic.h"
#include "platform/render/shapes.h"
#include "platform/render/text.h"
#include "platform/render/texture.h"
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

// Handed to posix_spawnp, so the opener runs with the app's own environment variables.
extern char** environ;

namespace pellomar {

namespace {
// Undoes URL escapes in one pass: "a%20b+c" gives "a b c". What was decoded is not scanned again,
// so "%2541" gives "%41".
std::string decodePercent(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Both digits are checked before std::stoi, which throws when it finds no number. An
        // escape that is cut short or malformed, such as "%2" or "%zz", stays as written.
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

/// How long a page or one of its pictures may take to come.
constexpr double kFetchSeconds = 10;
/// The drawn page: the room its heading takes at the top, the margin round its blocks, a block's greatest height,
/// and the side of a block's picture within it.
constexpr float kHeadingRoom = 96, kPageMargin = 20, kPictureSide = 112;
/// The room kept free at the page's top corners.
constexpr float kCornerRoom = 120;
/// The step from one link button to the next.
constexpr float kLinkStep = 88;

bool onTheNetwork(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

/// Opens an address with the desktop's opener, as one argument and without a shell.
bool spawnOpener(const std::string& url) {
    pid_t pid = 0;
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    // True means the opener was started, not that a page came up; nothing here waits for it.
    return posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) == 0;
}
} // namespace

std::optional<WebViewMessage> WebViewMessage::parse(const std::string& url) {
    const auto colon = url.find("://");
    // An address that starts with "://" has an empty scheme and is refused like one without any.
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
        // The bound includes size() so that an empty query or one ending in '&' still gets its
        // last, empty pair, which is skipped; the break below ends the loop.
        while (start <= query.size()) {
            const auto amp = query.find('&', start);
            const std::string pair = query.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
            if (!pair.empty()) {
                const auto eq = pair.find('=');
                // A repeated name keeps its last value, as each assignment overwrites the one
                // before.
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

// A scheme already known is not added twice. Schemes are matched letter for letter, and read drops
// links of unknown ones, so add a scheme before the page is read for its links to become buttons.
void WebView::addUrlScheme(const std::string& scheme) {
    if (std::find(schemes_.begin(), schemes_.end(), scheme) == schemes_.end()) schemes_.push_back(scheme);
}

void WebView::setScaleMult(float x, float y) { scaleMult_ = {x, y}; }

// What the last page left is cleared before anything is filled, so a page that fails to come shows
// no title, links or blocks of the one before.
void WebView::load(const std::string& url) {
    url_ = url;
    title_.clear();
    links_.clear();
    linkTexts_.clear();
    page_ = {};
    // A page the app ships is read at once; one on the network when its reply comes, its address shown meanwhile.
    std::string path = url;
    if (path.rfind("file://", 0) == 0) path = path.substr(7);
    if (onTheNetwork(url)) {
        // With page_ empty, this draws the address and the browser button. They stay if the
        // request fails, since the error path does not fill again.
        fill();
        auto request = HttpRequest::create(HttpMethod::Get, url);
        request->timeout(kFetchSeconds);
        request->send(bind(this, [this, url](const HttpResponse& r) {
            // Another page was asked for meanwhile.
            if (url != url_) return;
            if (!r.ok()) {
                logInfo("{} {} {}", r.status, r.error, url);
                onPageErrorReceived(r.status, r.error.empty() ? r.statusMessage : r.error);
                return;
            }
            read(r.body);
            fill();
            onPageFinished(r.status, url_);
        }));
        return;
    }
    if (path.find("://") == std::string::npos) {
        auto text = readTextFile(path);
        if (!text) {
            logInfo("{} {} {}", -1, "the page cannot be read", url);
            onPageErrorReceived(-1, "the page cannot be read");
            fill();
            return;
        }
        read(*text);
    }
    fill();
    for (const std::string& script : scripts_) logInfo("page script kept: {} bytes", script.size());
    onPageFinished(200, url_);
}

// Fills title_, links_, linkTexts_ and page_. It appends to the link lists without clearing them,
// which load has done before.
void WebView::read(const std::string& html) {
    std::smatch m;
    if (std::regex_search(html, m, std::regex("<title>([^<]*)</title>", std::regex::icase))) title_ = m[1];
    // Matches anchors whose href stands in double quotes and whose text holds no further tag;
    // group 1 is the address, group 2 the words.
    const std::regex anchor("<a\\s[^>]*href\\s*=\\s*\"([^\"]+)\"[^>]*>([^<]*)</a>", std::regex::icase);
    for (auto it = std::sregex_iterator(html.begin(), html.end(), anchor); it != std::sregex_iterator(); ++it) {
        const std::string link = (*it)[1];
        if (auto msg = WebViewMessage::parse(link);
            msg && std::find(schemes_.begin(), schemes_.end(), msg->scheme) != schemes_.end()) {
            // The two lists grow together, so one index names a link and its words; fill relies on
            // that.
            links_.push_back(link);
            linkTexts_.push_back((*it)[2]);
        }
    }
    page_ = readWebPage(html);
    // A block that is only an app link shows as the link's button.
    std::erase_if(page_.blocks, [this](const WebPage::Block& b) {
        return b.picture.empty() && std::find(linkTexts_.begin(), linkTexts_.end(), b.text) != linkTexts_.end();
    });
}

// The script is kept, not run, and done is called with code "0" before this returns.
void WebView::addJavaScript(const std::string& script, Callback<void(WebViewResult)> done) {
    scripts_.push_back(script);
    if (done) done(WebViewResult{"0", ""});
}

void WebView::evaluateJavaScript(const std::string&, Callback<void(WebViewResult)> done) {
    // Without a browser engine no script runs; the answer says so.
    if (done) done(WebViewResult{"-1", "scripts do not run in this build"});
}

// Raises onMessageReceived before returning true; an address that does not parse or has an unknown
// scheme raises nothing.
bool WebView::deliver(const std::string& link) {
    auto msg = WebViewMessage::parse(link);
    if (!msg || std::find(schemes_.begin(), schemes_.end(), msg->scheme) == schemes_.end()) return false;
    onMessageReceived(*msg);
    return true;
}

void WebView::openInBrowser() {
    if (url_.empty()) return;
    // A set openExternally comes before the headless test, so it is asked in a headless run too;
    // its result is not used.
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

// The fade, edge and duration are ignored. The frame is placed here at once, because onAfterFrame
// comes only later and would leave it one frame at its old place.
void WebView::show(bool, int, float) {
    shown_ = true;
    build();
    if (frame_) frame_->setActive(true);
    updateFrame();
}

// The frame is only switched off, so a later show brings back the same page without loading it.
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
    // Both anchors sit in the parent's lower left corner, so the size and position that
    // updateFrame sets are the frame's whole width, height and offset.
    frame.add<RectTransform>().setAnchors({0, 0}, {0, 0});
    auto& bg = frame.add<RoundedBox>();
    bg.setColor(palette::paper);
    bg.radius = 16;
    auto text = [](Node& parent, const char* name, float y, float size, Color color) -> Text& {
        Node& n = parent.addChild(name);
        auto& r = n.add<RectTransform>();
        r.setAnchors({0, 1}, {1, 1});
        r.setPivot({0.5f, 1});
        // Clear of the corners, where a close button may stand over the page.
        r.setSizeDelta({-2 * kCornerRoom, size * 1.6f});
        r.setAnchoredPosition({0, y});
        auto& t = n.add<Text>();
        t.setFontSize(size);
        t.setColor(color);
        t.setAlignName("center");
        t.raycastTarget = false;
        return t;
    };
    // The title is 36 * 1.6 = 57.6 high and ends at 81.6 below the top, inside kHeadingRoom and
    // above the address, which starts at 84 and ends at 119.2. Change one of these and the others
    // must follow.
    text(frame, "title", -24, 36, palette::ink).setBold(true);
    text(frame, "address", -84, 22, Color{0.3f, 0.45f, 0.8f, 1});
    frame_.reset(&frame);
}

// Rebuilds all but the title and address nodes from the current state, so it can run any number of
// times for one page.
void WebView::fill() {
    build();
    Node& frame = *frame_;
    // A page that was read shows its own heading and words; one that was not, its title and its address.
    const bool drawn = !page_.empty();
    if (Node* t = frame.find("title"))
        t->get<Text>()->setText(drawn && !page_.heading.empty() ? page_.heading : title_);
    // A page the app ships is named by its file, the way a browser shows a file's address.
    const bool shipped = url_.find("://") == std::string::npos || url_.rfind("file://", 0) == 0;
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole
    // name; "pages/help.html" gives "help.html".
    const std::string shown = shipped ? url_.substr(url_.find_last_of('/') + 1) : url_;
    if (Node* a = frame.find("address")) {
        a->get<Text>()->setText(shown);
        a->setActive(!drawn);
    }
    // Buttons: the system's browser for a network page not drawn here, and one a link.
    for (std::size_t i = frame.childCount(); i-- > 0;)
        if (frame.child(i).name().rfind("button", 0) == 0 || frame.child(i).name().rfind("block", 0) == 0)
            destroyNow(frame.child(i));
    struct PageButton {
        std::string label;
        const char* icon;
        std::function<void()> action;
    };
    std::vector<PageButton> buttons;
    if (!drawn && url_.find("://") != std::string::npos && url_.rfind("file://", 0) != 0)
        buttons.push_back({"在浏览器中打开 Open in browser", "globe", [this] { openInBrowser(); }});
    for (std::size_t i = 0; i < links_.size(); ++i) {
        // The button's action holds its own copy of the link, since the next load clears links_.
        const std::string link = links_[i];
        auto msg = WebViewMessage::parse(link);
        // The label is the link's own words, or its decoded path when it has none.
        const std::string label = !linkTexts_[i].empty() ? linkTexts_[i] : msg ? msg->path : link;
        buttons.push_back({label, "next", [this, link] { deliver(link); }});
    }
    float y = -150;
    if (drawn) {
        // The links stand at the page's foot, under its blocks.
        drawPage(frame, kLinkStep * static_cast<float>(buttons.size()));
        // Buttons hang from their top edge. With two links y starts at 20 + 2 * 88 = 196, just
        // where the blocks end; the buttons span 196 to 124 and 108 to 36 above the foot.
        y = kPageMargin + kLinkStep * static_cast<float>(buttons.size());
    }
    int index = 0;
    constexpr float kIconSide = 52, kMargin = 12;
    for (auto& [label, icon, action] : buttons) {
        Node& b = frame.addChild("button" + std::to_string(index++));
        auto& r = b.add<RectTransform>();
        r.setAnchors({0.5f, drawn ? 0.0f : 1.0f}, {0.5f, drawn ? 0.0f : 1.0f});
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
        // Tested before the sprite is moved away on the next line, as a moved-from shared_ptr is
        // null. A button without a drawing keeps its words and the icon's room.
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
        y -= kLinkStep;
    }
}

// linksRoom is the height the buttons take at the foot; fill must pass the same sum it places them
// by, or blocks and buttons overlap.
void WebView::drawPage(Node& frame, float linksRoom) {
    // The blocks share the room between the heading and the links evenly, top to bottom: a row each, its picture at
    // the left and its words beside it.
    Node& blocks = frame.addChild("blocks");
    auto& area = blocks.add<RectTransform>();
    area.stretch();
    area.setOffsetMin({kPageMargin, kPageMargin + linksRoom});
    area.setOffsetMax({-kPageMargin, -kHeadingRoom});
    const float n = static_cast<float>(page_.blocks.size());
    int number = 0;
    for (std::size_t i = 0; i < page_.blocks.size(); ++i) {
        const WebPage::Block& block = page_.blocks[i];
        Node& row = blocks.addChild("block" + std::to_string(i));
        auto& r = row.add<RectTransform>();
        // Anchors count from the bottom, so the index is turned round: of 4 blocks, the first
        // spans 3/4 to 1 and the last 0 to 1/4. A page with a heading and no block never gets
        // here, so n is not zero.
        r.setAnchors({0, (n - 1 - static_cast<float>(i)) / n}, {1, (n - static_cast<float>(i)) / n});
        r.setSizeDelta({0, 0});
        r.setAnchoredPosition({0, 0});
        const bool pictured = !block.picture.empty();
        if (pictured) {
            Node& picture = row.addChild("picture");
            auto& pr = picture.add<RectTransform>();
            pr.setAnchors({0, 0.5f}, {0, 0.5f});
            pr.setPivot({0, 0.5f});
            pr.setSizeDelta({kPictureSide, kPictureSide});
            pr.setAnchoredPosition({0, 0});
            auto& image = picture.add<Image>();
            image.setPreserveAspect(true);
            image.raycastTarget = false;
            // Clear until its picture comes.
            image.setColor({1, 1, 1, 0});
            fetchPicture(image, pageAddress(url_, block.picture));
        }
        // Only numbered blocks advance the count: numbered, plain, numbered reads "1.", no number,
        // "2.".
        if (block.numbered) ++number;
        Node& words = row.addChild("words");
        auto& wr = words.add<RectTransform>();
        wr.stretch();
        // Beside a picture the words start at 112 + 20 = 132; without one they take the full
        // width.
        wr.setOffsetMin({pictured ? kPictureSide + kPageMargin : 0, 0});
        wr.setOffsetMax({0, 0});
        auto& t = words.add<Text>();
        t.setText(block.numbered ? std::to_string(number) + ". " + block.text : block.text);
        t.setFontSize(26);
        t.setColor(palette::ink);
        t.setAlignName("left");
        t.setWraps(true);
        t.raycastTarget = false;
    }
}

// Each failure leaves the image clear, while the words beside it keep their place. An empty
// address, which pageAddress gives for a link it refuses, sends no request.
void WebView::fetchPicture(Image& image, const std::string& address) {
    if (address.empty()) return;
    auto request = HttpRequest::create(HttpMethod::Get, address);
    request->timeout(kFetchSeconds);
    const std::string page = url_;
    // The image is held as a Ref and tested when the reply comes, because a fill in between
    // destroys the rows and their images.
    request->send(bind(this, [this, page, address, shown = Ref<Image>(&image)](const HttpResponse& r) {
        if (page != url_ || !shown) return;
        if (!r.ok()) {
            logInfo("the page's picture did not come: {} {}", r.status, address);
            return;
        }
        // Vector pictures are drawn at twice their size, sharp on a screen of more pixels.
        auto texture = Texture::decode(std::as_bytes(std::span(r.body.data(), r.body.size())), address, 2);
        if (!texture) {
            logInfo("the page's picture cannot be read: {}", address);
            return;
        }
        shown->setSprite(Sprite::create(std::move(texture)));
        // Made opaque only once the sprite is set, so no blank white square shows before.
        shown->setColor({1, 1, 1, 1});
    }));
}

// Does nothing until there are both a frame and a reference rectangle. The pivot is the lower left
// corner, so the rectangle's x and y serve as the position unchanged.
void WebView::updateFrame() {
    if (!frame_ || !referenceRectTransform) return;
    const Rect s = screenRectOf(referenceRectTransform->node());
    if (auto* r = RectTransform::of(*frame_)) {
        r->setPivot({0, 0});
        r->setSizeDelta({s.width, s.height});
        r->setAnchoredPosition({s.x, s.y});
    }
}

// Follows a reference rectangle that moves or changes size; a hidden view is left alone until show
// places it.
void WebView::onAfterFrame() {
    if (shown_) updateFrame();
}

} // namespace pellomar
