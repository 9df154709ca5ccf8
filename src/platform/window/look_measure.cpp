#include "platform/window/look_measure.h"

#include "platform/input/event_system.h"
#include "platform/input/raycast_scene.h"
#include "platform/program/devices.h"
#include "platform/render/canvas.h"
#include "platform/render/fog.h"
#include "platform/render/graphic.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text.h"
#include "platform/render/texture.h"
#include "platform/render/world_view.h"
#include "platform/scene/engine.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/ui/controls/selectable.h"

#include <fmt/core.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <optional>

namespace pellomar {

namespace {

/// Walks what is drawn, keeping the clip of the masks above each node, and measures texts, targets and toasts.
class LookMeasure {
public:
    LookMeasure(const std::vector<std::string>& toastNames, LookTouches touches, LookScreen& out)
        : toastNames_(toastNames), touches_(touches), out_(out) {
        out_.screen = {0, 0, float(Screen::width()), float(Screen::height())};
        if (touches_ != LookTouches::Assumed) fingers_.emplace();
    }

    /// `toast` is the index of the toast the node belongs to, if it belongs to one.
    void walk(Node& n, Rect clip, std::optional<std::size_t> toast) {
        if (!n.activeInHierarchy()) return;
        if (!toast && std::find(toastNames_.begin(), toastNames_.end(), n.name()) != toastNames_.end()) {
            toast = out_.toasts.size();
            out_.toasts.push_back({n.path(), {}});
        }
        if (toast) addToToast(n, out_.toasts[*toast].rect);
        if (auto* t = n.get<Text>(); t && t->enabled()) measureText(n, *t, clip);
        else if (auto* g = n.get<Graphic>(); g && g->enabled()) measurePicture(n, *g, clip);
        else if (auto* r = n.get<SpriteRenderer>(); r && r->enabled() && r->sprite()) measureSprite(n, *r, clip);
        else if (auto* m = n.get<MeshRenderer>(); m && m->enabled() && m->mesh) measureModel(n, *m);
        if (takesTouch(n)) measureTarget(n, clip);
        if (masks(n)) clip = intersection(clip, maskRectOf(n));
        if (clip.width <= 0 || clip.height <= 0) return;
        for (auto& child : n.children()) walk(*child, clip, toast);
    }

private:
    static bool masks(const Node& n) {
        auto* m = n.get<Mask>();
        auto* r = n.get<RectMask2D>();
        return (m && m->enabled()) || (r && r->enabled());
    }

    static bool shows(const Node& n) { return groupStateOf(n).alpha > kUnseen; }

    /// A toast covers the union of what it draws.
    static void addToToast(Node& n, Rect& all) {
        auto* g = n.get<Graphic>();
        if (!g || !g->enabled() || g->drawColor().a <= kUnseen) return;
        const Rect r = screenRectOf(n);
        if (all.width <= 0 && all.height <= 0) {
            all = r;
            return;
        }
        const float x0 = std::min(all.x, r.x), y0 = std::min(all.y, r.y);
        const float x1 = std::max(all.x + all.width, r.x + r.width), y1 = std::max(all.y + all.height, r.y + r.height);
        all = {x0, y0, x1 - x0, y1 - y0};
    }

    void measureText(Node& n, Text& t, const Rect& clip) {
        std::string words = t.text();
        if (words.find_first_not_of(" \t\n") == std::string::npos) return;
        if (t.drawColor().a <= kUnseen || !shows(n)) return;
        auto* rt = RectTransform::of(n);
        if (!rt) return;
        const Rect local = rt->rect();
        const Rect r = screenRectOf(n);
        const Rect shown = intersection(intersection(r, clip), out_.screen);
        if (shown.width <= 0 || shown.height <= 0 || local.height <= 0 || local.width <= 0) return;
        const TextLayout& laid = t.layout();
        out_.texts.push_back({n.path(), std::move(words), shown, laid.usedSize * r.height / local.height, laid.cut,
                              inkOf(laid, r, local), order_++});
    }

    /// Where the laid-out glyphs fall on the screen: the layout's units run from the box's top left, y up.
    static Rect inkOf(const TextLayout& laid, const Rect& onScreen, const Rect& local) {
        if (laid.glyphs.empty()) return {};
        glm::vec2 lo = laid.glyphs.front().min, hi = laid.glyphs.front().max;
        for (const PlacedGlyph& g : laid.glyphs) {
            lo = glm::min(lo, g.min);
            hi = glm::max(hi, g.max);
        }
        const float sx = onScreen.width / local.width, sy = onScreen.height / local.height;
        const float top = onScreen.y + onScreen.height;
        return {onScreen.x + lo.x * sx, top + lo.y * sy, (hi.x - lo.x) * sx, (hi.y - lo.y) * sy};
    }

    void measurePicture(Node& n, const Graphic& g, const Rect& clip) {
        // A picture outside every canvas (an idle one in a pool) has no place on the screen to measure.
        if (g.drawColor().a <= kUnseen || !shows(n) || !canvasOf(n)) return;
        const Rect shown = intersection(intersection(screenRectOf(n), clip), out_.screen);
        if (shown.width <= 0 || shown.height <= 0) return;
        out_.pictures.push_back(
            {n.path(), shown, order_++, pictureLook(g), isShade(g.drawColor(), groupStateOf(n).alpha), isSign(g)});
    }

    /// A glyph, a note's head, a kit icon or the kit's mascot: a picture that says something (a character the child
    /// follows is no scenery), where the rest is scenery.
    static bool isSign(const Graphic& g) {
        auto* image = dynamic_cast<const Image*>(&g);
        const Sprite* sprite = image ? image->sprite() : nullptr;
        return sprite &&
               (sprite->sign || sprite->path().starts_with(kIconArt) || sprite->path().starts_with(kMascotArt));
    }

    /// A sprite drawn in the world inside a canvas (a score's glyph, a staff line): where its corners fall on the
    /// screen.
    void measureSprite(Node& n, const SpriteRenderer& r, const Rect& clip) {
        Canvas* canvas = canvasOf(n);
        if (!canvas || r.color.a <= kUnseen || !shows(n)) return;
        const auto [lo, hi] = r.localBounds();
        glm::vec2 a(1e30f), b(-1e30f);
        for (glm::vec2 corner : {lo, hi, glm::vec2{lo.x, hi.y}, glm::vec2{hi.x, lo.y}}) {
            const glm::vec2 at = canvas->worldToScreen(n.transform().transformPoint({corner, 0}));
            a = glm::min(a, at);
            b = glm::max(b, at);
        }
        const Rect shown = intersection(intersection({a.x, a.y, b.x - a.x, b.y - a.y}, clip), out_.screen);
        if (shown.width <= 0 || shown.height <= 0) return;
        out_.sprites.push_back({n.path(), shown, order_++, spriteLook(r), false, r.sprite()->sign});
    }

    /// A model of a 3D world that a view shows on the screen (a path's tile, a tree, an instrument): where the corners
    /// of its box fall in the view's picture. It is held to the rules of what a score draws in the world.
    void measureModel(Node& n, const MeshRenderer& m) {
        if (canvasOf(n) || m.color.a <= kUnseen || m.mesh->vertices.empty()) return;
        WorldView* view = WorldView::showing(n.layer());
        if (!view) return;
        glm::vec3 lo(1e30f), hi(-1e30f);
        for (const glm::vec3& v : m.mesh->vertices) {
            lo = glm::min(lo, v);
            hi = glm::max(hi, v);
        }
        glm::vec2 a(1e30f), b(-1e30f);
        const glm::vec3 eye = view->camera->node().transform().position();
        const Fog& fog = Fog::scene();
        float nearest = 1e30f;
        for (int k = 0; k < 8; ++k) {
            const glm::vec3 corner =
                n.transform().transformPoint({k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z});
            nearest = std::min(nearest, glm::distance(corner, eye));
            // A corner behind the camera: the model reaches past the picture's edge on that side.
            const std::optional<glm::vec2> at = view->screenOf(corner);
            if (!at) return;
            a = glm::min(a, *at);
            b = glm::max(b, *at);
        }
        // Wholly in the fog: drawn in the fog's own colour, as the sky.
        if (m.lit && m.inFog && fog.enabled && nearest >= fog.end) return;
        const Rect shown =
            intersection(intersection({a.x, a.y, b.x - a.x, b.y - a.y}, view->screenRect()), out_.screen);
        if (shown.width <= 0 || shown.height <= 0) return;
        out_.sprites.push_back({n.path(), shown, order_++, lookOf("model", m.color, 1), false, false});
    }

    static bool isShade(const Color& c, float groupAlpha) {
        const float light = 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
        return c.a * groupAlpha < look::kShadeAlpha && light < look::kShadeLight;
    }

    static std::string lookOf(const std::string& picture, const Color& c, float fill) {
        auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
        return fmt::format("{} #{:02X}{:02X}{:02X}{:02X} {:.2f}", picture, byte(c.r), byte(c.g), byte(c.b), byte(c.a),
                           fill);
    }

    static std::string pictureLook(const Graphic& g) {
        std::string picture;
        float fill = 1;
        if (auto* image = dynamic_cast<const Image*>(&g)) {
            if (image->sprite()) picture = image->sprite()->path();
            if (image->type() == ImageType::Filled) fill = image->fillAmount();
        }
        return lookOf(picture, g.drawColor(), fill);
    }

    static std::string spriteLook(const SpriteRenderer& r) { return lookOf(r.sprite()->path(), r.color, 1); }

    /// A control switched off, or under a group that takes no input, is a picture, not a target.
    static bool switchedOff(Node& n) {
        if (!groupStateOf(n).interactable) return true;
        bool any = false, on = false;
        for (auto& c : n.components())
            if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->enabled()) {
                any = true;
                on = on || s->interactable();
            }
        return any && !on;
    }

    static bool isControl(Node& n) {
        return std::any_of(n.components().begin(), n.components().end(), [](auto& c) {
            auto* s = dynamic_cast<Selectable*>(c.get());
            return s && s->enabled();
        });
    }

    /// A button or switch of its own turned off, under a group that takes input: it waits for its turn (a grid cell
    /// that takes a drop, a button enabled once the play allows), where a switched-off slider or bar only shows.
    static bool waitsItsTurn(Node& n) {
        if (!groupStateOf(n).interactable) return false;
        for (auto& c : n.components())
            if (auto* s = dynamic_cast<Selectable*>(c.get());
                s && s->enabled() && !s->interactable() && (dynamic_cast<Button*>(s) || dynamic_cast<Toggle*>(s)))
                return true;
        return false;
    }

    /// What a finger at a point touches first, looking through nodes that draw nothing and no finger can aim at
    /// (the target itself and its parts are never looked through: a small target stays a small target).
    Node* touchedAt(glm::vec2 at, const Node& target) const {
        for (Node* hit : fingers_->hitsAt(at)) {
            if (hit == &target || hit->isChildOf(target)) return hit;
            auto* g = hit->get<Graphic>();
            if (!g || !lookSeesThrough(screenRectOf(*hit), g->drawColor().a * groupStateOf(*hit).alpha)) return hit;
        }
        return nullptr;
    }

    /// Whether a finger on some point of the shown rectangle other than its centre reaches the node.
    bool reachesElsewhere(Node& n, const Rect& shown) const {
        for (float fx : {0.2f, 0.5f, 0.8f})
            for (float fy : {0.2f, 0.5f, 0.8f}) {
                const glm::vec2 at{shown.x + shown.width * fx, shown.y + shown.height * fy};
                if ((fx == 0.5f && fy == 0.5f) || !out_.screen.contains(at)) continue;
                if (Node* top = touchedAt(at, n); top && (top == &n || top->isChildOf(n))) return true;
            }
        return false;
    }

    void measureTarget(Node& n, const Rect& clip) {
        if (!shows(n)) return;
        if (!switchedOff(n)) measureTarget(n, clip, out_.targets);
        else if (waitsItsTurn(n)) measureTarget(n, clip, out_.waiting);
    }

    void measureTarget(Node& n, const Rect& clip, std::vector<LookTarget>& into) {
        LookTarget target{n.path(), screenRectOf(n), {}, false, {}};
        target.shown = intersection(target.rect, clip);
        target.order = order_;
        target.control = isControl(n);
        if (target.shown.width <= 0 && target.shown.height <= 0) return; // scrolled out of its view
        const glm::vec2 at = target.shown.center();
        if (touches_ == LookTouches::Assumed || !out_.screen.contains(at)) {
            target.reachable = true;
        } else if (Node* top = touchedAt(at, n); top && (top == &n || top->isChildOf(n))) {
            target.reachable = true;
        } else if (top) {
            target.coveredBy = top->path();
            target.partlyReachable = reachesElsewhere(n, target.shown);
        }
        into.push_back(std::move(target));
    }

    static constexpr float kUnseen = look::kUnseenAlpha;
    /// Where the kit's drawn icons are loaded from.
    static constexpr std::string_view kIconArt = "kit/art/icon_";
    /// Where the kit's mascot is loaded from, in each of its poses.
    static constexpr std::string_view kMascotArt = "kit/art/mascot";
    /// Texts and pictures in the order they are met, which is the order they are drawn in.
    std::size_t order_ = 0;
    const std::vector<std::string>& toastNames_;
    LookTouches touches_;
    LookScreen& out_;
    /// What a finger reaches, where touches are tried: a target at up to nine points, on a screen that stands still
    /// meanwhile.
    std::optional<RaycastScene> fingers_;
};

} // namespace

namespace {
long looks = 0;
} // namespace

long lookCount() { return looks; }

LookScreen measureLook(const std::vector<std::string>& toastNames, LookTouches touches) {
    ++looks;
    LookScreen out;
    if (!Engine::exists()) return out;
    LookMeasure measure(toastNames, touches, out);
    constexpr float kFar = 1e6f;
    const Rect everywhere{-kFar, -kFar, 2 * kFar, 2 * kFar};
    std::vector<Scene*> scenes = engine().scenes().scenes();
    scenes.push_back(&engine().scenes().keptScene());
    for (Scene* s : scenes)
        for (std::size_t i = 0; i < s->roots().size(); ++i) measure.walk(*s->roots()[i], everywhere, std::nullopt);
    return out;
}

} // namespace pellomar
