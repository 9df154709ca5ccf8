#include "platform/program/scenario.h"

#include "platform/audio/audio_system.h"
#include "platform/audio/mixer.h"
#include "platform/base/fault.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/device/profile.h"
#include "platform/input/event_system.h"
#include "platform/input/input.h"
#include "platform/input/text_input.h"
#include "platform/io/files.h"
#include "platform/program/devices.h"
#include "platform/program/look_rules.h"
#include "platform/program/trace.h"
#include "platform/render/canvas.h"
#include "platform/render/graphic.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/component.h"
#include "platform/scene/engine.h"
#include "platform/scene/real_clock.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/script/lua.h"
#include "platform/script/type.h"
#include "platform/ui/controls/scroll_view.h"
#include "platform/ui/rect_transform.h"
#include "platform/video/media_player.h"
#include "platform/window/display.h"

#include <cxxabi.h>
#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>

namespace pellomar {

namespace {

constexpr const char* kWords =
#include "platform/program/scenario_words.lua.inc"
    ;
constexpr int kTreeLines = 400;

const Value& arg(std::span<const Value> args, std::size_t i) {
    static const Value nil;
    return i < args.size() ? args[i] : nil;
}

float number(std::span<const Value> args, std::size_t i) { return static_cast<float>(arg(args, i).asNumber()); }

/// A component's type as a reader knows it: the described name, or the C++ name without the namespace.
std::string readableType(const Component& c) {
    std::string name = c.typeName();
    int status = 0;
    if (char* plain = abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status)) {
        if (status == 0) name = plain;
        std::free(plain);
    }
    if (name.starts_with("pellomar::")) name.erase(0, 10);
    return name;
}

void describeNode(const Node& n, int depth, std::string& out, int& lines) {
    if (!n.activeInHierarchy() || lines >= kTreeLines) return;
    std::string components;
    for (auto& c : n.components())
        if (c->alive()) components += (components.empty() ? "" : " ") + readableType(*c);
    std::string line = fmt::format("{}{}", std::string(static_cast<std::size_t>(depth) * 2, ' '), n.name());
    if (!components.empty()) line += " [" + components + "]";
    if (auto text = scenarioDevices().textOf(n)) line += fmt::format(" \"{}\"", *text);
    out += line + "\n";
    if (++lines == kTreeLines) out += "  ... (more nodes)\n";
    for (auto& child : n.children()) describeNode(*child, depth + 1, out, lines);
}

/// The alpha the canvas groups above a node (its own included) draw it with.
float groupAlphaOf(const Node& node) {
    float alpha = 1;
    for (const Node* at = &node; at; at = at->parent())
        if (const auto* group = at->get<CanvasGroup>()) {
            alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
            if (group->ignoreParentGroups) break;
        }
    return alpha;
}

Value nodeInfo(Node* n) {
    if (!n) return Value();
    ValueEntries info{{"name", Value(n->name())},
                      {"path", Value(n->path())},
                      {"active", Value(n->activeSelf())},
                      {"visible", Value(n->activeInHierarchy())},
                      {"children", Value(static_cast<std::int64_t>(n->childCount()))}};
    ValueList names;
    for (const auto& child : n->children()) names.emplace_back(child->name());
    info.emplace_back("childNames", Value(std::move(names)));
    if (auto text = scenarioDevices().textOf(*n)) {
        info.emplace_back("text", Value(*text));
        info.emplace_back("cut", Value(scenarioDevices().textCut(*n)));
    }
    // A picture is something to show: a graphic that has its texture (a video's first frame has arrived, say).
    if (auto* graphic = n->get<Graphic>()) {
        info.emplace_back("picture", Value(graphic->mainTexture() != nullptr));
        // Drawn in full: its picture has come, it is switched on and no fade-in is left to run, its own or that of a
        // group above it (a group faded out hides everything under it, as the renderer draws it).
        info.emplace_back("drawn", Value(graphic->isActiveAndEnabled() && graphic->mainTexture() != nullptr &&
                                         graphic->color().a * groupAlphaOf(*n) >= 1.0f));
        // Its colour as "#RRGGBBAA", so that a scenario sees a key light up or a note turn green.
        const Color c = graphic->color();
        auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
        info.emplace_back("color",
                          Value(fmt::format("#{:02X}{:02X}{:02X}{:02X}", byte(c.r), byte(c.g), byte(c.b), byte(c.a))));
    }
    // Which drawn picture an image shows ("kit/art/icon_home"), so that a scenario sees the icon a button has.
    if (auto* image = n->get<Image>(); image && image->sprite())
        info.emplace_back("sprite", Value(image->sprite()->path()));
    // A sprite in the world (a note head on a staff) tells its colour the same way.
    if (auto* sprite = n->get<SpriteRenderer>(); sprite && !n->get<Graphic>()) {
        const Color c = sprite->color;
        auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
        info.emplace_back("color",
                          Value(fmt::format("#{:02X}{:02X}{:02X}{:02X}", byte(c.r), byte(c.g), byte(c.b), byte(c.a))));
    }
    // Where it is on the screen, in design units from the bottom left, for checks of size and overlap.
    if (RectTransform::of(*n)) {
        const Rect r = screenRectOf(*n);
        info.emplace_back("rect", Value(ValueList{Value(r.x), Value(r.y), Value(r.width), Value(r.height)}));
    }
    // A scrolling row or list still held, gliding or springing back: a tap on it now lands where its content no
    // longer is, or only stops it.
    if (auto* scroll = n->get<ScrollRect>()) info.emplace_back("moving", Value(!scroll->settled()));
    // A video's state: whether it plays, where it is (ms) and whether its sound is off.
    if (auto* media = n->get<MediaPlayer>()) {
        info.emplace_back("playing", Value(media->isPlaying()));
        info.emplace_back("videoMs", Value(media->currentTimeMs()));
        info.emplace_back("muted", Value(media->player().muted()));
    }
    // Which picture it is, by the name it was loaded under, so that a scenario can pick a picture answer.
    if (auto* image = n->get<Image>(); image && image->sprite() && !image->sprite()->path().empty())
        info.emplace_back("sprite", Value(image->sprite()->path()));
    return Value(std::move(info));
}

Node& nodeArg(std::span<const Value> args) {
    const std::string path = arg(args, 0).asText();
    Node* n = findNodeAnywhere(path);
    if (!n) throw ScriptError(fmt::format("no node {}", path));
    return *n;
}

/// What the process holds now: resident memory in kilobytes, live objects and nodes.
Value memoryNow() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return Value(ValueEntries{{"rss", Value(static_cast<std::int64_t>(resident) * 4)},
                              {"objects", Value(static_cast<std::int64_t>(Object::liveObjects()))},
                              {"nodes", Value(static_cast<std::int64_t>(Object::liveNodes()))}});
}

/// The words a touchable thing shows, its own or those of the first text under it that no other touchable thing
/// holds ("退出" on a card's "RightButton"), so that a walk can tell a way out by what the child reads on it.
std::optional<std::string> labelOf(Node& n, bool top = true) {
    if (!n.activeInHierarchy() || (!top && takesTouch(n))) return std::nullopt;
    if (auto text = scenarioDevices().textOf(n); text && !text->empty()) return text;
    for (auto& child : n.children())
        if (auto text = labelOf(*child, false)) return text;
    return std::nullopt;
}

/// Every node that reacts to a finger and can be touched now, front scene first: `{path, name, x, y}`, and `label`,
/// the words it shows, where it shows any.
Value touchables() {
    ValueList out;
    if (!Engine::exists()) return Value(std::move(out));
    std::vector<Scene*> scenes = engine().scenes().scenes();
    scenes.push_back(&engine().scenes().keptScene());
    std::vector<Node*> found;
    const auto walk = [&](auto& self, Node& n) -> void {
        if (!n.activeInHierarchy()) return;
        if (takesTouch(n)) found.push_back(&n);
        for (auto& child : n.children()) self(self, *child);
    };
    for (Scene* s : scenes)
        for (std::size_t i = 0; i < s->roots().size(); ++i) walk(walk, *s->roots()[i]);
    const auto add = [&](Node& n, glm::vec2 at) {
        ValueEntries entry{{"path", Value(n.path())}, {"name", Value(n.name())}, {"x", Value(at.x)}, {"y", Value(at.y)}};
        if (auto label = labelOf(n)) entry.emplace_back("label", Value(*label));
        out.emplace_back(std::move(entry));
    };
    // The screen does not change while it is asked: what covers what is worked out once for every node.
    std::vector<std::string> why;
    const std::vector<const Node*> asked(found.begin(), found.end());
    const auto at = scenarioDevices().locateAll(asked, why);
    // A handler with no area of its own (a grid that judges the pieces laid out in it) is touched through the
    // pieces a finger can reach: a touch on one bubbles up to it.
    std::vector<std::vector<Node*>> piecesOf(found.size());
    std::vector<const Node*> pieces;
    for (std::size_t i = 0; i < found.size(); ++i) {
        if (at[i]) continue;
        const auto gather = [&](auto& self, Node& under) -> void {
            for (auto& child : under.children()) {
                if (!child->activeInHierarchy() || takesTouch(*child)) continue;
                const Graphic* g = child->get<Graphic>();
                if (g && g->raycastTarget) {
                    piecesOf[i].push_back(child.get());
                    pieces.push_back(child.get());
                }
                self(self, *child);
            }
        };
        gather(gather, *found[i]);
    }
    const auto pieceAt = scenarioDevices().locateAll(pieces, why);
    std::size_t next = 0;
    for (std::size_t i = 0; i < found.size(); ++i) {
        if (at[i]) add(*found[i], *at[i]);
        for (Node* piece : piecesOf[i])
            if (const auto& p = pieceAt[next++]) add(*piece, *p);
    }
    return Value(std::move(out));
}

/// The runner's own words: the clock, the log and the trace's steps, the knobs and the seed.
void addRunWords(LuaEnv& lua) {
    lua.setGlobal("__now", [](std::span<const Value>) { return Value(Time::unscaledNow()); });
    // The real clock read at the moment of asking, unclamped (a frame's own clock counts a long stall as a third of a
    // second), and the frames a window has drawn with when it showed the last of them, on that clock. Headless, the
    // frames' clock is a virtual one: there the real clock is the seconds the run has taken so far, which only a log
    // may read (the run stays the same whatever they say).
    lua.setGlobal("__realNow", [began = std::chrono::steady_clock::now()](std::span<const Value>) {
        if (Engine::exists() && engine().headless())
            return Value(std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
        return Value(sinceStartNow());
    });
    lua.setGlobal("__framesShown", [](std::span<const Value>) {
        const Display* display = Display::current();
        ValueList out;
        out.emplace_back(static_cast<std::int64_t>(display ? display->framesDrawn() : 0));
        out.emplace_back(display ? display->lastShownAt() : -1.0);
        return Value(std::move(out));
    });
    lua.setGlobal("__log", [](std::span<const Value> a) {
        logInfo("scenario: {}", arg(a, 0).kind() == Value::Kind::Text ? arg(a, 0).asText() : arg(a, 0).toString());
        return Value();
    });
    // A scenario's own knobs come from the environment, so that one file serves a short run and a long one.
    lua.setGlobal("__option", [](std::span<const Value> a) {
        std::string name = "PELLOMAR_SCENARIO_";
        for (char c : arg(a, 0).asText()) name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        const char* value = std::getenv(name.c_str());
        return value ? Value(std::string(value)) : Value();
    });
    lua.setGlobal("__step", [](std::span<const Value> a) {
        Trace::write("step", arg(a, 0).kind() == Value::Kind::Text ? arg(a, 0).asText() : "", "");
        return Value();
    });
    lua.setGlobal("__seed",
                  [](std::span<const Value>) { return Value(static_cast<std::int64_t>(engine().settings().seed)); });
    lua.setGlobal("__reseed", [](std::span<const Value> a) {
        engine().random().reseed(static_cast<std::uint64_t>(arg(a, 0).asNumber()));
        return Value();
    });
}

/// What a scenario can see: nodes, where they can be touched, the trace, faults, memory, sounds.
void addLookWords(LuaEnv& lua) {
    lua.setGlobal("__find", [](std::span<const Value> a) { return nodeInfo(findNodeAnywhere(arg(a, 0).asText())); });
    lua.setGlobal("__locate", [](std::span<const Value> a) {
        const std::string path = arg(a, 0).asText();
        Node* n = findNodeAnywhere(path);
        if (!n) return Value(ValueList{Value(), Value(), Value("there is no such node")});
        std::string why;
        auto at = scenarioDevices().locate(*n, why);
        if (!at) return Value(ValueList{Value(), Value(), Value(why)});
        return Value(ValueList{Value(at->x), Value(at->y)});
    });
    lua.setGlobal("__touchables", [](std::span<const Value>) { return touchables(); });
    // The name of the scene new objects land in: the screen the app is on.
    lua.setGlobal("__scene", [](std::span<const Value>) {
        Scene* scene = Engine::exists() ? engine().scenes().active() : nullptr;
        return scene ? Value(scene->name()) : Value();
    });
    lua.setGlobal("__screenSize", [](std::span<const Value>) {
        return Value(ValueList{Value(static_cast<std::int64_t>(Screen::width())),
                               Value(static_cast<std::int64_t>(Screen::height()))});
    });
    // What breaks the look rules on the screen now; the nodes named in the argument are toasts.
    lua.setGlobal("__look", [](std::span<const Value> a) {
        std::vector<std::string> toasts;
        if (arg(a, 0).kind() == Value::Kind::List)
            for (const Value& v : arg(a, 0).asList()) toasts.push_back(v.asText());
        ValueList out;
        for (const LookFinding& f : lookFindings(scenarioDevices().measureLook(toasts)))
            out.emplace_back(ValueEntries{{"fault", Value(std::string(lookFaultName(f.fault)))},
                                          {"path", Value(f.path)},
                                          {"detail", Value(f.detail)}});
        return Value(std::move(out));
    });
    // What the look check measures, covered or not, so that a check can ask what shows round a card that covers
    // the rest: every touchable thing drawn (`{path, rect, shown, reachable, coveredBy}`), every text shown
    // (`{path, text, shown}`), every other picture drawn and every sprite drawn in the world inside a canvas, as a
    // score's notes and staff lines (both `{path, shown, look, sign}`).
    lua.setGlobal("__measured", [](std::span<const Value>) {
        const auto box = [](const Rect& r) {
            return Value(ValueList{Value(r.x), Value(r.y), Value(r.width), Value(r.height)});
        };
        const LookScreen screen = scenarioDevices().measureLook({});
        ValueList targets, texts, pictures, sprites;
        for (const LookTarget& t : screen.targets)
            targets.emplace_back(ValueEntries{{"path", Value(t.path)},
                                              {"rect", box(t.rect)},
                                              {"shown", box(t.shown)},
                                              {"reachable", Value(t.reachable)},
                                              {"coveredBy", Value(t.coveredBy)}});
        for (const LookText& t : screen.texts)
            texts.emplace_back(ValueEntries{{"path", Value(t.path)}, {"text", Value(t.text)}, {"shown", box(t.rect)}});
        for (const LookPicture& p : screen.pictures)
            pictures.emplace_back(ValueEntries{
                {"path", Value(p.path)}, {"shown", box(p.rect)}, {"look", Value(p.look)}, {"sign", Value(p.sign)}});
        for (const LookPicture& p : screen.sprites)
            sprites.emplace_back(ValueEntries{
                {"path", Value(p.path)}, {"shown", box(p.rect)}, {"look", Value(p.look)}, {"sign", Value(p.sign)}});
        return Value(ValueEntries{{"targets", Value(std::move(targets))},
                                  {"texts", Value(std::move(texts))},
                                  {"pictures", Value(std::move(pictures))},
                                  {"sprites", Value(std::move(sprites))}});
    });
    lua.setGlobal("__faults", [](std::span<const Value>) { return Value(caughtFaults()); });
    lua.setGlobal("__memory", [](std::span<const Value>) { return memoryNow(); });
    lua.setGlobal("__soundsPlaying", [](std::span<const Value>) { return Value(mixer().voicesPlaying()); });
    lua.setGlobal("__outputPeak", [](std::span<const Value>) {
        // The app's output since the last ask: the first ask starts keeping it.
        constexpr double kKeptSeconds = 20;
        static bool listening = false;
        if (!listening) {
            mixer().startCapture(kKeptSeconds);
            listening = true;
            return Value(0.0);
        }
        float peak = 0;
        for (float sample : mixer().takeCapture()) peak = std::max(peak, std::abs(sample));
        return Value(double(peak));
    });
    lua.setGlobal("__busy", [](std::span<const Value>) { return Value(scenarioDevices().busy()); });
    lua.setGlobal("__text", [](std::span<const Value> a) {
        auto text = scenarioDevices().textOf(nodeArg(a));
        return text ? Value(*text) : Value();
    });
    lua.setGlobal("__trace", [](std::span<const Value> a) {
        ValueList out;
        const std::string kind = arg(a, 0).kind() == Value::Kind::Text ? arg(a, 0).asText() : std::string();
        for (auto& e : Trace::entries(kind))
            out.emplace_back(ValueEntries{
                {"t", Value(e.t)}, {"kind", Value(e.kind)}, {"name", Value(e.name)}, {"text", Value(e.text)}});
        return Value(std::move(out));
    });
}

/// The fingers, and the host's home key.
void addTouchWords(LuaEnv& lua) {
    // The keyboard of a developer's run, or an input method: committed text and editing keys reach the field in focus.
    lua.setGlobal("__type", [](std::span<const Value> a) {
        TextInput::type(arg(a, 0).asText());
        return Value();
    });
    lua.setGlobal("__key", [](std::span<const Value> a) {
        const std::string name = arg(a, 0).asText();
        // As a keyboard does: the key reaches the app too when the device has one.
        if (device().keyboard) {
            Input::queueKey(name, true);
            Input::queueKey(name, false);
        }
        TextInput::press(name);
        return Value();
    });
    lua.setGlobal("__tap", [](std::span<const Value> a) {
        scenarioDevices().tap({number(a, 0), number(a, 1)});
        return Value();
    });
    lua.setGlobal("__drag", [](std::span<const Value> a) {
        scenarioDevices().drag({number(a, 0), number(a, 1)}, {number(a, 2), number(a, 3)}, number(a, 4));
        return Value();
    });
    lua.setGlobal("__path", [](std::span<const Value> a) {
        std::vector<glm::vec2> points;
        for (auto& p : arg(a, 0).asList()) {
            const ValueList& xy = p.asList();
            if (xy.size() >= 2) points.emplace_back(xy[0].asNumber(), xy[1].asNumber());
        }
        scenarioDevices().path(points, number(a, 1));
        return Value();
    });
    lua.setGlobal("__hold", [](std::span<const Value> a) {
        scenarioDevices().hold({number(a, 0), number(a, 1)}, number(a, 2));
        return Value();
    });
    lua.setGlobal("__press", [](std::span<const Value> a) {
        std::vector<glm::vec2> points;
        for (auto& p : arg(a, 0).asList()) {
            const ValueList& xy = p.asList();
            if (xy.size() >= 2) points.emplace_back(xy[0].asNumber(), xy[1].asNumber());
        }
        scenarioDevices().press(points, number(a, 1));
        return Value();
    });
    // The host sends the app to the background, or brings it back, as a phone's home key and app switcher do.
    lua.setGlobal("__background", [](std::span<const Value> a) {
        const bool away = arg(a, 0).asBool();
        if (away) {
            engine().focus(false);
            engine().pause(true);
        } else {
            engine().pause(false);
            engine().focus(true);
        }
        return Value();
    });
}

/// The microphone and the screen.
void addDeviceWords(LuaEnv& lua) {
    lua.setGlobal("__hear", [](std::span<const Value> a) {
        // The second argument names the timbre: "voice", "steel" or (anything else) an instrument.
        const Value& how = arg(a, 1);
        const std::string name = how.kind() == Value::Kind::Text ? how.asText() : "";
        const Timbre timbre = name == "voice"   ? Timbre::Voice
                              : name == "steel" ? Timbre::SteelString
                                                : Timbre::Instrument;
        std::vector<HeardNote> notes;
        for (auto& n : arg(a, 0).asList()) {
            const ValueList& pair = n.asList();
            HeardNote note{static_cast<int>(pair.at(0).asInt()), static_cast<float>(pair.at(1).asNumber())};
            if (pair.size() > 2) note.hz = static_cast<float>(pair.at(2).asNumber());
            if (pair.size() > 3) note.withNext = pair.at(3).asInt() != 0;
            if (pair.size() > 4) note.toHz = static_cast<float>(pair.at(4).asNumber());
            note.timbre = timbre;
            notes.push_back(note);
        }
        return Value(scenarioDevices().hear(notes));
    });
    // How much of what the microphone was given it has still to hear, in seconds.
    lua.setGlobal("__feedPending", [](std::span<const Value>) { return Value(microphone().pendingFeedSeconds()); });
    lua.setGlobal("__hush", [](std::span<const Value>) {
        microphone().hushFeed();
        return Value();
    });
    lua.setGlobal("__hearFile",
                  [](std::span<const Value> a) { return Value(scenarioDevices().hearFile(arg(a, 0).asText())); });
    lua.setGlobal("__screenshot",
                  [](std::span<const Value> a) { return Value(scenarioDevices().screenshot(arg(a, 0).asText())); });
}

} // namespace

Node* findNodeAnywhere(const std::string& path) {
    if (!Engine::exists()) return nullptr;
    auto scenes = engine().scenes().scenes();
    for (auto it = scenes.rbegin(); it != scenes.rend(); ++it) {
        if (Node* n = (*it)->find(path)) return n;
        if (path.find('/') == std::string::npos)
            if (Node* n = (*it)->findByName(path)) return n;
    }
    // Nodes kept across scene loads (the start-up advert, the app's services) are on the screen too.
    Scene& kept = engine().scenes().keptScene();
    if (Node* n = kept.find(path)) return n;
    if (path.find('/') == std::string::npos) return kept.findByName(path);
    return nullptr;
}

std::string visibleTree() {
    std::string out;
    if (!Engine::exists()) return out;
    int lines = 0;
    for (Scene* s : engine().scenes().scenes()) {
        out += fmt::format("scene {}\n", s->name());
        for (auto& root : s->roots()) describeNode(*root, 1, out, lines);
    }
    return out;
}

namespace {
std::vector<std::pair<std::string, ScenarioWord>>& scenarioWords() {
    static std::vector<std::pair<std::string, ScenarioWord>> words;
    return words;
}
} // namespace

void addScenarioWord(std::string name, ScenarioWord word) {
    for (auto& [n, w] : scenarioWords())
        if (n == name) {
            w = std::move(word);
            return;
        }
    scenarioWords().emplace_back(std::move(name), std::move(word));
}

struct ScenarioRunner::Impl {
    Registry nothing; // scenarios reach no class of the app: they play it from outside
    LuaEnv lua{LuaOptions{}, &nothing};
    LuaFunction stepFunction;
};

ScenarioRunner::ScenarioRunner(std::string file) : impl_(std::make_unique<Impl>()), file_(std::move(file)) {}
ScenarioRunner::~ScenarioRunner() = default;

bool ScenarioRunner::start() {
    LuaEnv& lua = impl_->lua;
    std::optional<std::string> source = readTextFile(file_);
    if (!source) {
        report_ = fmt::format("scenario {}: cannot read the file", file_);
        state_ = State::Failed;
        return false;
    }
    try {
        addRunWords(lua);
        addLookWords(lua);
        addTouchWords(lua);
        addDeviceWords(lua);
        for (auto& [name, word] : scenarioWords()) lua.setGlobal(name, word);
        lua.run(kWords, "=scenario words");
        // The scenario's own chunk becomes the body of the coroutine.
        const std::string chunk = "@" + file_;
        lua.setGlobal("__source", Value(*source));
        lua.setGlobal("__chunkName", Value(chunk));
        lua.run("local f, e = load(__source, __chunkName, 't') if not f then error(e, 0) end "
                "__scenarioStart(f, __chunkName) __source = nil",
                "=scenario start");
        impl_->stepFunction = lua.globalFunction("__scenarioStep");
        Trace::keep();
    } catch (const ScriptError& e) {
        report_ = fmt::format("scenario {}: {}", file_, e.what());
        state_ = State::Failed;
        return false;
    }
    return true;
}

ScenarioRunner::State ScenarioRunner::step() {
    if (state_ != State::Running) return state_;
    try {
        ValueList r = impl_->stepFunction.call();
        const std::string status = r.empty() ? "failed" : r[0].asText();
        if (status == "running") return state_;
        if (status == "passed") return state_ = State::Passed;
        const std::string message = r.size() > 1 ? r[1].toString() : "failed";
        const std::string at = r.size() > 2 && r[2].kind() == Value::Kind::Text ? r[2].asText() : file_;
        const std::string label = r.size() > 3 && r[3].kind() == Value::Kind::Text ? r[3].asText() : "";
        report_ =
            fmt::format("scenario failed at {}{}: {}\nvisible nodes:\n{}", at,
                        label.empty() ? "" : fmt::format(" (step \"{}\")", label),
                        r.size() > 1 && r[1].kind() == Value::Kind::Text ? r[1].asText() : message, visibleTree());
    } catch (const ScriptError& e) {
        report_ = fmt::format("scenario {}: {}\nvisible nodes:\n{}", file_, e.what(), visibleTree());
    }
    return state_ = State::Failed;
}

} // namespace pellomar
