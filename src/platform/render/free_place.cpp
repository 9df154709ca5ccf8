#include "platform/render/free_place.h"

#include "platform/program/look_rules.h"
#include "platform/render/canvas.h"
#include "platform/render/graphic.h"
#include "platform/render/screen.h"
#include "platform/scene/engine.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"

#include <algorithm>
#include <cmath>

namespace pellomar {

namespace {

/// Below this alpha a colour is not seen.
constexpr float kUnseen = 0.02f;
/// How far apart the places tried lie, in design units: along the preferred centre line, and over the whole area.
constexpr float kLineStep = 4;
constexpr float kGridStep = 8;
/// The least share of the area a picture under the box covers to be its ground.
constexpr float kGroundShare = 0.5f;
/// Anti-aliased edges: boxes that share no more than this are apart.
constexpr float kSlack = 1;

bool holds(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.width <= outer.x + outer.width + kSlack &&
           inner.y + inner.height <= outer.y + outer.height + kSlack;
}

/// What the box stands on rather than hides: a picture that holds it whole and covers at least half the area (a
/// backdrop, a dialog's shade). A machine or a board smaller than that is a thing of the screen, its edges and lamps
/// drawn within one picture.
bool isGround(const Rect& r, const Rect& area, const Rect& box) {
    return holds(r, box) && r.width * r.height >= kGroundShare * area.width * area.height;
}

/// How much of what is drawn a box at `centre` hides.
float hidden(const std::vector<Rect>& drawn, const Rect& area, glm::vec2 centre, glm::vec2 size) {
    const Rect box{centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
    float covered = 0;
    for (const Rect& r : drawn) {
        if (isGround(r, area, box)) continue;
        const Rect both = intersection(box, r);
        if (both.width > kSlack * 2 && both.height > kSlack * 2) covered += both.width * both.height;
    }
    return covered;
}

void collect(const Node& n, const Node* except, Rect clip, std::vector<Rect>& out) {
    if (&n == except || n.destroyed() || !n.activeInHierarchy()) return;
    if (auto* g = n.get<Graphic>(); g && g->enabled() && g->drawColor().a > kUnseen && groupStateOf(n).alpha > kUnseen) {
        const Rect shown = intersection(screenRectOf(n), clip);
        if (shown.width > 0 && shown.height > 0) out.push_back(shown);
    }
    auto* m = n.get<Mask>();
    auto* r = n.get<RectMask2D>();
    if ((m && m->enabled()) || (r && r->enabled())) clip = intersection(clip, maskRectOf(n));
    if (clip.width <= 0 || clip.height <= 0) return;
    for (auto& child : n.children()) collect(*child, except, clip, out);
}

} // namespace

std::vector<Rect> drawnRects(const Node* except) {
    std::vector<Rect> out;
    const Rect screen{0, 0, float(Screen::width()), float(Screen::height())};
    auto& scenes = Engine::current().scenes();
    std::vector<Scene*> all = scenes.scenes();
    all.push_back(&scenes.keptScene());
    for (Scene* s : all)
        for (auto& root : s->roots()) collect(*root, except, screen, out);
    return out;
}

glm::vec2 freePlace(const std::vector<Rect>& drawn, const Rect& area, glm::vec2 size, glm::vec2 preferred) {
    const glm::vec2 lo = area.min() + size / 2.0f, hi = area.max() - size / 2.0f;
    if (lo.x > hi.x || lo.y > hi.y) return preferred;
    preferred = glm::clamp(preferred, lo, hi);
    // The places to try, nearest the preferred one first; the preferred centre line before the rest.
    std::vector<glm::vec2> places;
    for (float y = lo.y; y <= hi.y; y += kLineStep) places.push_back({preferred.x, y});
    const auto nearer = [&](glm::vec2 a, glm::vec2 b) {
        const glm::vec2 da = a - preferred, db = b - preferred;
        return da.x * da.x + da.y * da.y < db.x * db.x + db.y * db.y;
    };
    places.push_back(preferred);
    std::stable_sort(places.begin(), places.end(), nearer);
    const std::size_t onLine = places.size();
    for (float y = lo.y; y <= hi.y; y += kGridStep)
        for (float x = lo.x; x <= hi.x; x += kGridStep) places.push_back({x, y});
    std::stable_sort(places.begin() + static_cast<std::ptrdiff_t>(onLine), places.end(), nearer);

    for (glm::vec2 p : places)
        if (hidden(drawn, area, p, size) <= 0) return p;
    return preferred;
}

} // namespace pellomar
