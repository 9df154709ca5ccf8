/*
 * Gives scripts their calls for server requests and for building and changing UI nodes; the two
 * `describe` methods register them by name. A GET without fields goes through `takeOrSend`, which
 * first looks for a request already sent by `askAhead`. A good reply to `requestKept` waits in
 * memory until `keepReply` writes it to disk, where `keptReply` finds it again. The UI calls build
 * on `node` and add components to what it returns, while those that change an existing node take
 * it through `nodeArg`, which throws on anything else. The reply maps are function statics without
 * a lock, so whatever touches them belongs on one thread.
 */
#include "core/lua/script_api.h"

#include "core/net/api_sender.h"
#include "core/nodes/game_object_panel_extend.h"
#include "core/nodes/kit_card.h"
#include "core/nodes/node_text.h"
#include "core/nodes/tap_target.h"
#include "core/state/service_settings.h"
#include "core/tools/util_tools.h"
#include "platform/anim/tween.h"
#include "platform/base/fault.h"
#include "platform/base/main_queue.h"
#include "platform/base/thread_pool.h"
#include "platform/data/json.h"
#include "platform/device/profile.h"
#include "platform/io/files.h"
#include "platform/io/settings.h"
#include "platform/render/canvas.h"
#include "platform/render/free_place.h"
#include "platform/render/graphic.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "platform/ui/kit_icons.h"
#include "platform/ui/rect_transform.h"
#include "platform/window/display.h"
#include "platform/window/look_measure.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace pellomar {

// Walks the tree recursively, so {"a": [1, null]} becomes a table whose "a" is a list of 1 and
// nil. A null inside an array still takes its place, which keeps the later items at their
// positions.
Value jsonToValue(const JsonNode& node) {
    switch (node.kind()) {
    case JsonNode::Kind::Bool: return Value(node.asBool());
    case JsonNode::Kind::Number: return Value(node.asDouble());
    case JsonNode::Kind::Text: return Value(node.asString());
    case JsonNode::Kind::Array: {
        ValueList list;
        for (auto& item : node.items()) list.push_back(jsonToValue(item));
        return Value(std::move(list));
    }
    case JsonNode::Kind::Object: {
        ValueEntries entries;
        // Entries are appended in the order `keys` gives them.
        for (auto& key : node.keys()) entries.emplace_back(key, jsonToValue(node[key]));
        return Value(std::move(entries));
    }
    // JSON null ends here, as does a node that does not exist, so both reach the script as nil.
    default: return Value();
    }
}

Value ScriptApi::parseJson(const std::string& text) { return jsonToValue(JsonNode::parse(text)); }

namespace {
/// A request sent ahead of the script that will make it, until that script takes it over.
struct AheadRequest {
    // `ok` and `text` mean something only once `done` is true. `text` is filled only when no taker
    // was waiting; otherwise the reply goes straight to the taker.
    bool done = false;
    bool ok = false;
    std::string text;
    /// Set by the script's request while the reply is still on its way.
    std::function<void(bool ok, const std::string& text)> taker;
};

// Keyed by path. An entry stays from `askAhead` until `takeOrSend` removes it, even after its
// reply has come.
std::map<std::string, std::shared_ptr<AheadRequest>>& aheadRequests() {
    static std::map<std::string, std::shared_ptr<AheadRequest>> held;
    return held;
}
} // namespace

void ScriptApi::askAhead(const std::string& path, std::function<void(bool ok, const std::string& text)> seen) {
    // While an entry for the path is waiting to be taken over, a second call sends nothing and its
    // `seen` is dropped. Once a script has taken the entry, the path can be asked ahead again.
    if (aheadRequests().contains(path)) return;
    auto ahead = std::make_shared<AheadRequest>();
    // Stored before sending, so the entry is in place even if the reply comes inside `send`, as it
    // does when no API client is wired. The reply function holds the entry too, which keeps it
    // alive after `takeOrSend` erases it from the map.
    aheadRequests()[path] = ahead;
    ApiSender::send(ApiCall{.method = HttpMethod::Get, .path = path, .quiet = true},
                    detached([ahead, seen = std::move(seen)](bool ok, const std::string& text) {
                        // `seen` runs before `done` is set and before the taker is called, so it
                        // sees the reply ahead of the script, failed replies included.
                        if (seen) guard("the reply asked ahead", [&] { seen(ok, text); });
                        ahead->done = true;
                        ahead->ok = ok;
                        if (ahead->taker) ahead->taker(ok, text);
                        else ahead->text = text;
                    }));
}

// Only a GET without fields can take over a request asked ahead, because those entries are keyed
// by path alone. A POST, or a GET with fields, is sent directly. Any method other than exactly
// "POST" counts as GET.
void ScriptApi::request(const std::string& method, const std::string& path, const Value& fields,
                        const Value& callback) {
    ApiFields list;
    // Text values go as they are and others through `toString`. Fields that are not a table add
    // nothing to the list.
    if (fields.kind() == Value::Kind::Table)
        for (auto& [name, value] : fields.asTable())
            list.emplace_back(name, value.kind() == Value::Kind::Text ? value.asText() : value.toString());
    // Without a function the request is still sent, and its reply is ignored.
    std::shared_ptr<const Invocable> fn = callback.kind() == Value::Kind::Function ? callback.asFunction() : nullptr;
    const HttpMethod m = method == "POST" ? HttpMethod::Post : HttpMethod::Get;
    auto answer = [fn](bool ok, const std::string& text) {
        if (!fn) return;
        JsonNode parsed = JsonNode::parse(text);
        // A failed request gets the same treatment: the script receives `ok` as false along with
        // whatever the text parsed to, or the text itself.
        Value reply = parsed.exists() ? jsonToValue(parsed) : Value(text);
        guard("script request reply", [&] { invokeWith(*fn, ok, reply); });
    };
    if (m != HttpMethod::Get || !list.empty()) {
        ApiSender::send(m, "", path, list, detached([answer](bool ok, const std::string& text) { answer(ok, text); }));
        return;
    }
    takeOrSend(path, std::move(answer));
}

// Chooses between four cases: nothing asked ahead, so send now; asked but unanswered, so wait for
// that reply; answered well, so hand that reply over; answered badly, so send afresh.
void ScriptApi::takeOrSend(const std::string& path, std::function<void(bool ok, const std::string& text)> answer) {
    auto send = [path, answer] {
        ApiSender::send(HttpMethod::Get, "", path, {},
                        detached([answer](bool ok, const std::string& text) { answer(ok, text); }));
    };
    const auto held = aheadRequests().find(path);
    if (held == aheadRequests().end()) return send();
    // The pointer is copied before the erase, which ends the iterator. Erasing makes the early
    // reply good for one request only, so the next request for this path goes to the server.
    const std::shared_ptr<AheadRequest> ahead = held->second;
    aheadRequests().erase(held);
    if (!ahead->done) {
        // If the early request fails after all, the script does not hear of it: an ordinary
        // request goes out and its outcome is the one reported.
        ahead->taker = [answer, send](bool ok, const std::string& text) {
            if (ok) answer(ok, text);
            else send();
        };
    } else if (ahead->ok) {
        // Posted instead of called here, so the script's callback does not run inside its own
        // request call. The text can be moved out because the entry has left the map and its reply
        // has already come.
        Engine::current().queue().post([answer, text = std::move(ahead->text)] { answer(true, text); });
    } else {
        send();
    }
}

namespace {
/// The file a reply of `path` is kept in: the path's letters and digits, the rest as "_".
std::string keptReplyFile(const std::string& path) {
    std::string name;
    for (char c : path) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return folders().writable + "/kept/" + name + ".json";
}

// {"error": 0} passes; an object without `error`, or with one that is not a number, does not. It
// is checked both before a reply is held and after a kept one is read back.
bool goodReply(const JsonNode& reply) {
    return reply.isObject() && reply["error"].isNumber() && reply["error"].asInt() == 0;
}

/// The reply kept for a path, its first line the server's origin when it was kept; moved to today's origin.
JsonNode keptReplyOf(const std::string& path) {
    const std::optional<std::string> kept = readTextFile(keptReplyFile(path));
    if (!kept) return {};
    const auto lineEnd = kept->find('\n');
    if (lineEnd == std::string::npos) return {};
    const std::string origin = kept->substr(0, lineEnd);
    std::string text = kept->substr(lineEnd + 1);
    const std::string& now = ServiceSettings::serverOrigin;
    // Nothing is replaced when either origin is unknown or both are the same; searching for an
    // empty origin would match at every position.
    if (!origin.empty() && !now.empty() && origin != now)
        for (auto at = text.find(origin); at != std::string::npos; at = text.find(origin, at + now.size()))
            text.replace(at, origin.size(), now);
    JsonNode reply = JsonNode::parse(text);
    return goodReply(reply) ? reply : JsonNode();
}

/// The text of the last good reply of each path asked by `requestKept`, until a screen keeps it.
std::map<std::string, std::string>& lastGoodReplies() {
    static std::map<std::string, std::string> held;
    return held;
}
} // namespace

// Works as `request` does for a GET without fields, and also holds the raw text of a good reply. A
// later good reply for the path replaces the held one; a bad one leaves it alone. The text is
// stored before the callback runs, so the callback may already call `keepReply`.
void ScriptApi::requestKept(const std::string& path, const Value& callback) {
    std::shared_ptr<const Invocable> fn = callback.kind() == Value::Kind::Function ? callback.asFunction() : nullptr;
    takeOrSend(path, [fn, path](bool ok, const std::string& text) {
        JsonNode parsed = JsonNode::parse(text);
        if (ok && goodReply(parsed)) lastGoodReplies()[path] = text;
        if (!fn) return;
        Value reply = parsed.exists() ? jsonToValue(parsed) : Value(text);
        guard("script request reply", [&] { invokeWith(*fn, ok, reply); });
    });
}

// Does nothing unless a good reply for the path is held. The held text is removed here, so a
// second call without a new reply leaves the file as it is.
void ScriptApi::keepReply(const std::string& path) {
    auto it = lastGoodReplies().find(path);
    if (it == lastGoodReplies().end()) return;
    // The origin goes on a line of its own before the JSON, the layout `keptReplyOf` splits at the
    // first line break.
    std::string kept = ServiceSettings::serverOrigin + "\n" + it->second;
    lastGoodReplies().erase(it);
    // Off the main thread's way: the home screen's shelves run to hundreds of kilobytes.
    Engine::current().pool().run([file = keptReplyFile(path), kept = std::move(kept)] {
        makeFolders(std::filesystem::path(file).parent_path().string());
        writeFileAtomic(file, kept);
    });
}

Value ScriptApi::keptReply(const std::string& path) {
    const JsonNode kept = keptReplyOf(path);
    return kept.exists() ? jsonToValue(kept) : Value();
}

Ref<Object> UIKit::create(const std::string& templatePath, const Value& parent) {
    Node* under = dynamic_cast<Node*>(parent.asObject());
    return Ref<Object>(&TemplateLibrary::global().instantiate(templatePath, under));
}

// A parent that is nil or not a node gives a node made by `createNode` instead of a child.
Ref<Object> UIKit::node(const std::string& name, const Value& parent, const Value& size) {
    Node* under = dynamic_cast<Node*>(parent.asObject());
    Node& n = under ? under->addChild(name) : createNode(name);
    RectTransform& rect = n.add<RectTransform>();
    // Only a list counts as a size. Anything else sets the anchors to the parent's corners and
    // stretches the node between them.
    if (size.kind() == Value::Kind::List) rect.setSizeDelta(Codec<glm::vec2>::from(size));
    else rect.setAnchors({0, 0}, {1, 1}), rect.stretch();
    return Ref<Object>(&n);
}

namespace {
// `what` is the script's name for the call, so the error reads, for instance, "place needs a
// node". Nil and objects of other types both end in that error.
Node& nodeArg(const Value& v, const char* what) {
    auto* n = dynamic_cast<Node*>(v.asObject());
    if (!n) throw ScriptError(std::string(what) + " needs a node");
    return *n;
}
// Text is read as a hex colour and a list as its components. Nil or any other kind gives white, so
// `image` may be called without a colour.
Color colorArg(const Value& v) {
    if (v.kind() == Value::Kind::Text) return UtilTools::hexToColor(v.asText());
    if (v.kind() == Value::Kind::List) return Codec<Color>::from(v);
    return palette::white;
}
} // namespace

Ref<Object> UIKit::image(const std::string& name, const Value& parent, const Value& size, const Value& color) {
    Ref<Object> made = node(name, parent, size);
    Node& n = static_cast<Node&>(*made);
    Image& image = n.add<Image>();
    image.setColor(colorArg(color));
    // Cards are rounded; a full-screen backdrop (no size given) is a plain page.
    if (size.kind() == Value::Kind::List) makeKitCard(image);
    return made;
}

Ref<Object> UIKit::label(const std::string& name, const Value& parent, const std::string& text, const Value& size,
                         const Value& fontSize) {
    Ref<Object> made = node(name, parent, size);
    Node& n = static_cast<Node&>(*made);
    addLabel(n, text, fontSize.isNumber() ? static_cast<float>(fontSize.asNumber()) : 28.0f);
    return made;
}

namespace {
std::shared_ptr<Sprite> drawnIcon(const std::string& icon) {
    std::shared_ptr<Sprite> sprite = kitIcon(icon);
    if (!sprite) throw ScriptError("no kit icon \"" + icon + "\"");
    return sprite;
}
} // namespace

// The icon is looked up before the node is made, so an unknown name throws without leaving an
// empty node under the parent.
Ref<Object> UIKit::icon(const std::string& name, const Value& parent, const std::string& icon, const Value& size) {
    std::shared_ptr<Sprite> sprite = drawnIcon(icon);
    Ref<Object> made = node(name, parent, size);
    Image& image = static_cast<Node&>(*made).add<Image>();
    image.setSprite(std::move(sprite));
    image.setPreserveAspect(true);
    image.raycastTarget = false;
    return made;
}

void UIKit::setIcon(const Value& node, const std::string& icon) {
    Image* image = nodeArg(node, "setIcon").get<Image>();
    // The test is only for an `Image` on the node, so one made by `image` or `picture` passes as
    // well.
    if (!image) throw ScriptError("setIcon needs a node made by icon");
    image->setSprite(drawnIcon(icon));
}

bool UIKit::alive(const Value& node) { return dynamic_cast<Node*>(node.asObject()) != nullptr; }

bool UIKit::setText(const Value& node, const std::string& text) { return setNodeText(nodeArg(node, "setText"), text); }

// A node has one `TapTarget`, reused on later calls, so a new function replaces the earlier one.
void UIKit::onTap(const Value& node, const Value& function) {
    Node& n = nodeArg(node, "onTap");
    auto fn = function.asFunction();
    TapTarget* tap = n.get<TapTarget>();
    if (!tap) tap = &n.add<TapTarget>();
    // The reference is tested when the tap comes, so the function is not called for a node that
    // has gone by then.
    Ref<Node> self(&n);
    tap->onTap = detached([fn, self] {
        if (self) invokeWith(*fn, Ref<Object>(self.get()));
    });
}

void UIKit::onPress(const Value& node, const Value& function) {
    Node& n = nodeArg(node, "onPress");
    auto fn = function.asFunction();
    // Follows `onTap`, but on a component of its own, so a node can have both a tap and a press
    // function.
    PressTarget* press = n.get<PressTarget>();
    if (!press) press = &n.add<PressTarget>();
    Ref<Node> self(&n);
    press->onPress = detached([fn, self] {
        if (self) invokeWith(*fn, Ref<Object>(self.get()));
    });
}

void UIKit::place(const Value& node, double x, double y) {
    GameObjectPanelExtend::setPosition(nodeArg(node, "place"), static_cast<float>(x), static_cast<float>(y));
}

// Sets the scale outright instead of multiplying it: 2 and then 0.5 leaves the node at 0.5. Depth
// stays at 1.
void UIKit::setScale(const Value& node, double scale) {
    const float k = static_cast<float>(scale);
    nodeArg(node, "setScale").transform().setLocalScale({k, k, 1});
}

void UIKit::setColor(const Value& node, const Value& color) {
    GameObjectPanelExtend::setColor(nodeArg(node, "setColor"), colorArg(color));
}

// Only the first root is searched. With no active scene, or one without roots, the reference
// returned is empty.
Ref<Object> UIKit::mainLayer() {
    Scene* scene = Engine::current().scenes().active();
    if (!scene || scene->roots().empty()) return {};
    Node& root = *scene->roots().front();
    Node* layer = root.find("PanelLayer");
    return Ref<Object>(layer ? layer : &root);
}

// The order never falls below one the node already overrides with: with `atLeast` 100, an own
// order of 120 stays 120, while 80 becomes 100.
int UIKit::bringForward(const Value& node, int atLeast) {
    Node& n = nodeArg(node, "bringForward");
    Canvas* own = n.get<Canvas>();
    // The layer stays the one it is drawn in now, so that a panel over an alert is not sent under it.
    std::string layer = "Default";
    // The nearest canvas above that overrides sorting or is a root decides the layer; other
    // canvases on the way are passed over. "Default" remains when there is none.
    for (Node* p = n.parent(); p; p = p->parent())
        if (Canvas* c = p->get<Canvas>(); c && (c->overrideSorting || c->isRoot())) {
            layer = c->sortingLayer;
            break;
        }
    int order = atLeast;
    // A canvas already overriding the sorting keeps its own layer. If it does not override, its
    // order is ignored and the layer found above is used.
    if (own && own->overrideSorting) {
        order = std::max(order, own->sortingOrder);
        layer = own->sortingLayer;
    }
    if (!own) own = &n.add<Canvas>();
    own->overrideSorting = true;
    own->sortingLayer = layer;
    own->sortingOrder = order;
    return order;
}

// One function shared by the whole program, empty until set. Until then `picture` makes an image
// that stays disabled and `loadPicture` does nothing.
std::function<void(Image&, const std::string&)>& UIKit::pictureSource() {
    static std::function<void(Image&, const std::string&)> source;
    return source;
}

Ref<Object> UIKit::picture(const std::string& name, const Value& parent, const std::string& url, const Value& size) {
    Ref<Object> made = node(name, parent, size);
    Image& image = static_cast<Node&>(*made).add<Image>();
    image.setPreserveAspect(true);
    // Not drawn until the picture has come; the source enables it.
    image.setEnabled(false);
    if (!url.empty() && pictureSource()) pictureSource()(image, url);
    return made;
}

void UIKit::loadPicture(const Value& picture, const std::string& url) {
    Image* image = nodeArg(picture, "loadPicture").get<Image>();
    if (image && !url.empty() && pictureSource()) pictureSource()(*image, url);
}

namespace {
constexpr std::string_view kFirstPicturesKey = "firstPictures";
/// Longer addresses are not kept: none of the app's own comes near.
constexpr std::size_t kLongestKeptAddress = 2048;
} // namespace

// Stores the addresses as one text, each ended by a line break, in the order given. Entries that
// are not text, are empty or are too long are skipped without counting towards the limit. A call
// with nothing usable clears what was kept before.
void UIKit::keepFirstPictures(const Value& urls) {
    std::string kept;
    std::size_t count = 0;
    auto keep = [&](const Value& url) {
        if (url.kind() != Value::Kind::Text || count == kFirstPictures) return;
        const std::string& text = url.asText();
        // An address holding a line break would be read back by `firstPictures` as two.
        if (text.empty() || text.size() > kLongestKeptAddress || text.find('\n') != std::string::npos) return;
        kept += text + '\n';
        ++count;
    };
    if (urls.kind() == Value::Kind::List)
        for (const Value& url : urls.asList()) keep(url);
    else if (urls.kind() == Value::Kind::Table)
        for (const auto& [_, url] : urls.asTable()) keep(url);
    // Written only when the list differs from the stored one, so showing the same screen again
    // costs no write.
    if (Settings::shared().getString(kFirstPicturesKey) != kept) Settings::shared().setString(kFirstPicturesKey, kept);
}

std::vector<std::string> UIKit::firstPictures() {
    std::vector<std::string> urls;
    const std::string kept = Settings::shared().getString(kFirstPicturesKey);
    // With "a\nbc\n" the first pass takes "a" and moves to 2, the second takes "bc" and moves to
    // 5, the length, which ends the loop. A last line without a break runs to the end of the text,
    // and empty lines are skipped.
    for (std::size_t at = 0; at < kept.size() && urls.size() < kFirstPictures;) {
        const std::size_t end = std::min(kept.find('\n', at), kept.size());
        if (end > at) urls.push_back(kept.substr(at, end - at));
        at = end + 1;
    }
    return urls;
}

void UIKit::shake(const Value& node, double seconds, double strength) {
    tween::shake(nodeArg(node, "shake"), static_cast<float>(seconds), static_cast<float>(strength));
}

// The node ends at scale 1 whatever it had before, so a factor given by `setScale` is lost.
void UIKit::pop(const Value& node, double seconds) {
    Node& n = nodeArg(node, "pop");
    n.setActive(true);
    // Tweens already running on the node are stopped first, or they could go on changing the scale
    // while this one grows it.
    tween::kill(n);
    n.transform().setLocalScale({0.01f, 0.01f, 1});
    tween::scale(n, 1.0f, static_cast<float>(seconds)).ease(Ease::OutBack);
}

// Uses a `Behaviour` the node already has, or adds one. The call is bound to that component, which
// ties the wait to the node.
void UIKit::after(const Value& node, double seconds, const Value& function) {
    Node& n = nodeArg(node, "after");
    auto fn = function.asFunction();
    Behaviour* timer = n.get<Behaviour>();
    if (!timer) timer = &n.add<Behaviour>();
    timer->after(static_cast<float>(seconds), bind(timer, [fn] { invokeWith(*fn); }), true);
}

// A value that is not a function is ignored. The call goes on the engine's queue and is tied to no
// node, unlike `after`.
void UIKit::nextFrame(const Value& function) {
    auto fn = function.asFunction();
    if (!fn) return;
    Engine::current().queue().post([fn] { guard("nextFrame", [&] { invokeWith(*fn); }); });
}

bool ScriptApi::developer() { return developerMode(); }

double UIKit::now() { return Time::unscaledNow(); }

// Scripts count from the screen's centre and the search from its corner, so half the screen is
// added going in and taken off coming out. On a 1000 by 2000 screen {100, -50} is searched from
// (600, 950), and a place found at (600, 700) returns as {100, -300}.
Value UIKit::freePlace(const Value& box, double width, double height, double x, double y) {
    const Node& node = nodeArg(box, "freePlace");
    const glm::vec2 centre = Screen::size() / 2.0f;
    const glm::vec2 at = pellomar::freePlace(measureLook({node.name()}, LookTouches::Assumed), node.path(),
                                             {static_cast<float>(width), static_cast<float>(height)},
                                             centre + glm::vec2(static_cast<float>(x), static_cast<float>(y))) -
                         centre;
    return Value(ValueList{Value(at.x), Value(at.y)});
}

double UIKit::hidesAt(const Value& box, double width, double height, double x, double y) {
    const Node& node = nodeArg(box, "hidesAt");
    const glm::vec2 centre = Screen::size() / 2.0f + glm::vec2(static_cast<float>(x), static_cast<float>(y));
    const glm::vec2 size{static_cast<float>(width), static_cast<float>(height)};
    // The rectangle starts at its corner, not its centre: a 200 by 100 box at {0, 0} on a 1000 by
    // 2000 screen starts at (400, 950).
    const Rect at{centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
    return lookHarmUnder(measureLook({node.name()}, LookTouches::Assumed), at, node.path());
}

namespace {
// Nil means there is no current display, which a script must tell apart from a count of 0.
Value shapeChangesOver(const Node& box, const Rect& region) {
    Display* display = Display::current();
    return display ? Value(static_cast<double>(display->shapeChanges(ShapeWatch{region, box.name()}))) : Value();
}
} // namespace

// Takes the box as `hidesAt` does, so the same arguments cover the same area in both.
Value UIKit::changesUnder(const Value& box, double width, double height, double x, double y) {
    const Node& node = nodeArg(box, "changesUnder");
    const glm::vec2 centre = Screen::size() / 2.0f + glm::vec2(static_cast<float>(x), static_cast<float>(y));
    const glm::vec2 size{static_cast<float>(width), static_cast<float>(height)};
    return shapeChangesOver(node, Rect{centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y});
}

Value UIKit::screenChanges(const Value& box) {
    return shapeChangesOver(nodeArg(box, "screenChanges"), Rect{0, 0, Screen::size().x, Screen::size().y});
}

Value UIKit::screenSize() { return Value(ValueList{Value(Screen::width()), Value(Screen::height())}); }

// `askAhead` is not registered, so it is called from C++ only.
void ScriptApi::describe(Type<ScriptApi>& type) {
    type.staticMethod("request", &ScriptApi::request)
        .staticMethod("requestKept", &ScriptApi::requestKept)
        .staticMethod("keepReply", &ScriptApi::keepReply)
        .staticMethod("keptReply", &ScriptApi::keptReply)
        .staticMethod("parseJson", &ScriptApi::parseJson)
        .staticMethod("developer", &ScriptApi::developer);
}

// The strings are the names scripts call, so renaming one breaks the scripts that use it.
// `firstPictures` and `pictureSource` are left out and serve C++ code.
void UIKit::describe(Type<UIKit>& type) {
    type.staticMethod("create", &UIKit::create)
        .staticMethod("mainLayer", &UIKit::mainLayer)
        .staticMethod("bringForward", &UIKit::bringForward)
        .staticMethod("node", &UIKit::node)
        .staticMethod("image", &UIKit::image)
        .staticMethod("label", &UIKit::label)
        .staticMethod("icon", &UIKit::icon)
        .staticMethod("setIcon", &UIKit::setIcon)
        .staticMethod("setText", &UIKit::setText)
        .staticMethod("alive", &UIKit::alive)
        .staticMethod("onTap", &UIKit::onTap)
        .staticMethod("onPress", &UIKit::onPress)
        .staticMethod("place", &UIKit::place)
        .staticMethod("setScale", &UIKit::setScale)
        .staticMethod("picture", &UIKit::picture)
        .staticMethod("loadPicture", &UIKit::loadPicture)
        .staticMethod("keepFirstPictures", &UIKit::keepFirstPictures)
        .staticMethod("shake", &UIKit::shake)
        .staticMethod("pop", &UIKit::pop)
        .staticMethod("after", &UIKit::after)
        .staticMethod("nextFrame", &UIKit::nextFrame)
        .staticMethod("setColor", &UIKit::setColor)
        .staticMethod("screenSize", &UIKit::screenSize)
        .staticMethod("freePlace", &UIKit::freePlace)
        .staticMethod("hidesAt", &UIKit::hidesAt)
        .staticMethod("changesUnder", &UIKit::changesUnder)
        .staticMethod("screenChanges", &UIKit::screenChanges)
        .staticMethod("now", &UIKit::now);
}

} // namespace pellomar
