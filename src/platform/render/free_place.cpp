#include "platform/render/free_place.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <limits>
#include <vector>

namespace pellomar {

namespace {

/// How far apart the places tried lie, in design units: along the preferred centre line, and over the whole screen.
constexpr float kLineStep = 4;
constexpr float kGridStep = 16;
/// Where every place hides something, crossing the whole screen weighs as much as hiding a tenth of a picture more.
constexpr float kDistanceWeight = 0.1f;

Rect boxAt(glm::vec2 centre, glm::vec2 size) { return {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y}; }

} // namespace

glm::vec2 freePlace(const LookScreen& screen, const std::string& boxPath, glm::vec2 size, glm::vec2 preferred) {
    const Rect& area = screen.screen;
    const glm::vec2 lo = area.min() + size / 2.0f, hi = area.max() - size / 2.0f;
    if (lo.x > hi.x || lo.y > hi.y) return preferred;
    preferred = glm::clamp(preferred, lo, hi);
    // The places to try, nearest the preferred one first; the preferred centre line before the rest.
    std::vector<glm::vec2> places;
    for (float y = lo.y; y <= hi.y; y += kLineStep) places.push_back({preferred.x, y});
    const auto nearer = [&](glm::vec2 a, glm::vec2 b) {
        return glm::distance(a, preferred) < glm::distance(b, preferred);
    };
    places.push_back(preferred);
    std::stable_sort(places.begin(), places.end(), nearer);
    const auto onLine = static_cast<std::ptrdiff_t>(places.size());
    for (float y = lo.y; y <= hi.y; y += kGridStep)
        for (float x = lo.x; x <= hi.x; x += kGridStep) places.push_back({x, y});
    std::stable_sort(places.begin() + onLine, places.end(), nearer);

    const float across = glm::length(area.size());
    glm::vec2 best = preferred;
    float bestCost = std::numeric_limits<float>::max();
    for (glm::vec2 p : places) {
        const float harm = lookHarmUnder(screen, boxAt(p, size), boxPath);
        if (harm <= 0) return p;
        const float cost = harm + kDistanceWeight * glm::distance(p, preferred) / across;
        if (cost < bestCost) {
            best = p;
            bestCost = cost;
        }
    }
    return best;
}

} // namespace pellomar
