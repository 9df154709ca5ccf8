/*
 * Paints connected regions of an RGBA pixel buffer, spreading row by row from a queue of points.
 * Both fills check the buffer and the start, then hand the queued points to the shared run helper
 * with predicates that say which pixels may be painted. The texture versions only pass on the
 * pixels and the converted colours.
 */
#include "games/puzzles/texture_flood_fill.h"

#include "platform/render/texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <vector>

namespace pellomar {

namespace {

struct Point {
    int x, y;
};

struct Pixels {
    std::span<std::uint8_t> rgba;
    int width, height;

    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    std::size_t at(int x, int y) const { return (static_cast<std::size_t>(y) * width + x) * 4; }
    // Compares all four bytes, so the same red, green and blue with another alpha is a different
    // colour.
    bool is(int x, int y, const Rgba8& c) const { return std::memcmp(&rgba[at(x, y)], c.data(), 4) == 0; }
    void set(int x, int y, const Rgba8& c) { std::memcpy(&rgba[at(x, y)], c.data(), 4); }
    // The signs are tested first, because a negative side cast to size_t would become huge; the
    // cast before the product keeps it out of int range trouble.
    bool usable() const {
        return width > 0 && height > 0 && rgba.size() >= static_cast<std::size_t>(width) * height * 4;
    }
};

/// Fills one row from a point in both directions while `fills` holds, queueing the rows above and below where
/// `spreads` holds.
template <class Fills, class Spreads, class Mark>
void run(Pixels& p, std::deque<Point>& queue, Point from, const Rgba8& fill, Fills fills, Spreads spreads, Mark mark) {
    auto step = [&](int i) {
        // Checked again here because a point can be queued from the row above and the row below;
        // by its second turn it is painted and fails at once.
        if (!fills(i, from.y)) return false;
        p.set(i, from.y, fill);
        mark(i, from.y);
        if (from.y + 1 < p.height && spreads(i, from.y + 1)) queue.push_back({i, from.y + 1});
        if (from.y - 1 >= 0 && spreads(i, from.y - 1)) queue.push_back({i, from.y - 1});
        return true;
    };
    for (int i = from.x; i < p.width && step(i); ++i) {
    }
    for (int i = from.x - 1; i >= 0 && step(i); --i) {
    }
}

} // namespace

Rgba8 toRgba8(Color c) {
    // Clamps, then rounds half away from zero: 0.5 gives 127.5 and so 128.
    auto channel = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

void FloodFill::area(std::span<std::uint8_t> rgba, int width, int height, int x, int y, Rgba8 fill) {
    Pixels p{rgba, width, height};
    if (!p.usable() || !p.inside(x, y)) return;
    Rgba8 ref;
    std::memcpy(ref.data(), &rgba[p.at(x, y)], 4);
    if (ref == fill) return;
    std::deque<Point> queue{{x, y}};
    // Painting turns a pixel from ref to fill, so the picture itself records what is done and no
    // visited array is needed.
    auto matches = [&](int i, int j) { return p.is(i, j, ref) && !p.is(i, j, fill); };
    while (!queue.empty()) {
        const Point next = queue.front();
        queue.pop_front();
        run(p, queue, next, fill, matches, matches, [](int, int) {});
    }
}

void FloodFill::border(std::span<std::uint8_t> rgba, int width, int height, int x, int y, Rgba8 fill,
                       Rgba8 borderColour) {
    Pixels p{rgba, width, height};
    if (!p.usable() || !p.inside(x, y)) return;
    // Pixels of the fill colour are open too, so colour cannot tell which ones are done; without
    // these marks painted pixels could be queued again forever.
    std::vector<std::uint8_t> visited(static_cast<std::size_t>(width) * height, 0);
    auto seen = [&](int i, int j) { return visited[static_cast<std::size_t>(j) * width + i] != 0; };
    auto open = [&](int i, int j) { return !seen(i, j) && !p.is(i, j, borderColour); };
    std::deque<Point> queue{{x, y}};
    while (!queue.empty()) {
        const Point next = queue.front();
        queue.pop_front();
        run(p, queue, next, fill, open, open,
            [&](int i, int j) { visited[static_cast<std::size_t>(j) * width + i] = 1; });
    }
}

void ZqGameTextureExtension::FloodFillArea(Texture& texture, int x, int y, Color fill) {
    FloodFill::area(texture.pixelsForWriting(), texture.width(), texture.height(), x, y, toRgba8(fill));
}

void ZqGameTextureExtension::FloodFillBorder(Texture& texture, int x, int y, Color fill, Color borderColour) {
    FloodFill::border(texture.pixelsForWriting(), texture.width(), texture.height(), x, y, toRgba8(fill),
                      toRgba8(borderColour));
}

} // namespace pellomar
