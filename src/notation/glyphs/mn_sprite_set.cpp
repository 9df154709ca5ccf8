/*
 * Fills the sprite set from the packaged glyph table. Each row names a field, a glyph source and a
 * pixel size; the source's prefix decides whether a shape is drawn in code, composed from font
 * glyphs or taken straight from the font. Composed marks read glyph pixels through `pixelsIn` and
 * write them with `place`. The result lands in the slot that `fields()` lists under the row's
 * name, or in one of the two digit maps. `Instance` loads on first use, and again after
 * `clearAll`.
 */
#include "notation/glyphs/mn_sprite_set.h"

#include "engines/score/render_tree.h"
#include "notation/glyphs/music_notation_config.h"
#include "platform/base/log.h"
#include "platform/io/files.h"
#include "platform/render/font.h"
#include "platform/render/texture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>
#include <sstream>

namespace pellomar {

namespace {

constexpr const char* kGlyphTable = "notation/MNSpriteSet.txt";

// Clamped first, since a value outside 0 to 1 would not fit the byte; 0.5 becomes 128.
std::uint8_t byteOf(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// RGBA pixels, bottom row first.
struct Pixels {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

// The pixels of a rectangle of a picture. A glyph lies in an atlas page, whose pixel reads look through every
// rectangle written to the page: read per pixel, a glyph set of a few dozen marks cost milliseconds. The glyph's own
// rectangle holds it whole unless something was written over it since.
Pixels pixelsIn(const Texture& t, int x0, int y0, int w, int h) {
    // A rectangle that is empty or reaches outside the picture gives empty Pixels, not a cropped
    // piece; `place` then copies nothing.
    if (w <= 0 || h <= 0 || x0 < 0 || y0 < 0 || x0 + w > t.width() || y0 + h > t.height()) return {};
    Pixels out{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4)};
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    // (bx, by) is where the source block's first pixel lies in the texture, and `stride` is the
    // block's width in pixels. For a block at (100, 40), 20 wide, a glyph at (102, 41) starts (1 *
    // 20 + 2) * 4 = 88 bytes in.
    auto copyRows = [&](const std::uint8_t* base, int stride, int bx, int by) {
        for (int y = 0; y < h; ++y)
            std::memcpy(out.rgba.data() + y * row,
                        base + (static_cast<std::size_t>(y0 - by + y) * stride + (x0 - bx)) * 4, row);
    };
    // With the whole picture at hand the rows are copied straight from it, as a block that starts
    // at (0, 0).
    if (!t.isSentInRects() || t.pixelsHeld()) {
        copyRows(t.pixels().data(), t.width(), 0, 0);
        return out;
    }
    const auto& patches = t.patches();
    // Goes from the last patch back, so that the first one found to overlap is the latest in the
    // list.
    for (std::size_t i = patches.size(); i-- > 0;) {
        const Texture::Patch& p = patches[i];
        // Rectangles that merely share an edge do not overlap and are passed over.
        if (x0 >= p.x + p.width || p.x >= x0 + w || y0 >= p.y + p.height || p.y >= y0 + h) continue;
        // The size test keeps the row copy from reading past the end of a patch that holds fewer
        // bytes than its rectangle needs.
        const bool holds = x0 >= p.x && y0 >= p.y && x0 + w <= p.x + p.width && y0 + h <= p.y + p.height &&
                           p.rgba.size() >= static_cast<std::size_t>(p.width) * p.height * 4;
        if (holds) {
            copyRows(p.rgba.data(), p.width, p.x, p.y);
            return out;
        }
        // This patch overlaps the glyph but cannot supply all of it. An older patch might hold the
        // whole rectangle, yet with outdated pixels where this one lies, so the search ends and
        // the pixels are read one by one.
        break;
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Color c = t.pixel(x0 + x, y0 + y);
            std::uint8_t* d = out.rgba.data() + y * row + static_cast<std::size_t>(x) * 4;
            d[0] = byteOf(c.r), d[1] = byteOf(c.g), d[2] = byteOf(c.b), d[3] = byteOf(c.a);
        }
    return out;
}

Pixels pixelsOf(const Sprite& sprite) {
    const Rect r = sprite.rect();
    return pixelsIn(sprite.texture(), static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width),
                    static_cast<int>(r.height));
}

// Puts `from` into `into` (a picture `width` wide) with its bottom left at (dx, dy), cut to the picture; `whiteInk`
// keeps only each pixel's coverage, as white.
void place(std::span<std::uint8_t> into, int width, int height, const Pixels& from, int dx, int dy,
           bool whiteInk = false) {
    for (int y = 0; y < from.height; ++y) {
        // Rows and columns outside the picture are skipped one at a time, so a piece may hang over
        // any edge, with negative offsets too.
        if (dy + y < 0 || dy + y >= height) continue;
        for (int x = 0; x < from.width; ++x) {
            if (dx + x < 0 || dx + x >= width) continue;
            const std::uint8_t* s = from.rgba.data() + (static_cast<std::size_t>(y) * from.width + x) * 4;
            std::uint8_t* d = into.data() + (static_cast<std::size_t>(dy + y) * width + dx + x) * 4;
            // The plain copy replaces what was there, clear pixels included. White ink leaves the
            // picture alone where the source is clear, so the empty corner of one glyph's box does
            // not wipe out its neighbour.
            if (!whiteInk) std::memcpy(d, s, 4);
            else if (s[3] > 0) d[0] = d[1] = d[2] = 255, d[3] = s[3];
        }
    }
}

std::shared_ptr<Sprite> plainRect() {
    auto t = std::make_shared<Texture>(4, 4, palette::white);
    return Sprite::create(t, {}, {0.5f, 0.5f}, 100);
}

// A bar twelve texels high whose top and bottom rows are clear: filtered, its long edges fade over a texel.
std::shared_ptr<Sprite> smoothBar() {
    constexpr int w = 4, h = 12;
    // Ties the published solid share to the drawing: 12 rows less 2 clear ones leave 10. Changing
    // the height or the share alone stops the build.
    static_assert(MNSpriteSet::kSmoothBarSolid * h == h - 2);
    auto t = std::make_shared<Texture>(w, h, palette::white);
    for (int x = 0; x < w; ++x) {
        // Clear but still white, so that filtering between this row and the next fades the
        // coverage without darkening the colour.
        t->setPixel(x, 0, palette::white.withAlpha(0));
        t->setPixel(x, h - 1, palette::white.withAlpha(0));
    }
    t->apply();
    return Sprite::create(t, {}, {0.5f, 0.5f}, 100);
}

// A tie: a crescent, thick in the middle and thin at the ends, opening downwards.
std::shared_ptr<Sprite> tieArc() {
    constexpr int w = 128, h = 24;
    auto t = std::make_shared<Texture>(w, h, palette::clear);
    for (int x = 0; x < w; ++x) {
        // Runs from just above -1 to just below 1, taken at the texel centres, so both halves
        // mirror each other.
        const float u = (static_cast<float>(x) + 0.5f) / w * 2 - 1;
        // Two parabolas bound the ink. In the middle they reach about 23 and 16, a thickness of 7;
        // towards the ends both near 1 and the thickness runs out to almost nothing.
        const float outer = (1 - u * u) * (h - 2) + 1;
        const float inner = (1 - u * u) * (h - 9) + 1;
        for (int y = 0; y < h; ++y) {
            // The arc sags like a tie under the heads; ties and slurs above are drawn turned over.
            const float fy = static_cast<float>(h - 1 - y) + 0.5f;
            // Coverage from the distance to the nearer curve: 0.5 right on it, full half a texel
            // inside, none half a texel outside. This smooths both edges.
            const float a = std::clamp(std::min(outer - fy, fy - inner) + 0.5f, 0.f, 1.f);
            if (a > 0) t->setPixel(x, y, palette::white.withAlpha(a));
        }
    }
    t->apply();
    return Sprite::create(t, {}, {0.5f, 0.5f}, 100);
}

// A dynamic of several letters ("ppp", "mf"): the music font's letters set side by side on one baseline.
std::shared_ptr<Sprite> dynamicMark(std::string_view letters, float pixels) {
    // Works in two passes, as the texture can be made only once all letters are measured: widths
    // add up, the height is that of the tallest.
    std::vector<std::shared_ptr<Sprite>> parts;
    int width = 0, height = 0;
    for (char c : letters) {
        auto g = glyphSprite(std::string("music:") + c, pixels);
        // One missing letter gives up the whole mark, so "mf" is not shown as a lone "m", which
        // would read as something else.
        if (!g) return nullptr;
        width += static_cast<int>(g->rect().width);
        height = std::max(height, static_cast<int>(g->rect().height));
        parts.push_back(std::move(g));
    }
    if (width <= 0 || height <= 0) return nullptr;
    auto t = std::make_shared<Texture>(width, height, palette::clear);
    const auto into = t->pixelsForWriting();
    int x = 0;
    for (const auto& g : parts) {
        // All letters start at row 0, their lower edges level. With widths 20 and 12 the picture
        // is 32 wide and the second letter starts at 20.
        place(into, width, height, pixelsOf(*g), x, 0);
        x += static_cast<int>(g->rect().width);
    }
    t->apply();
    return Sprite::create(t, {}, {0.5f, 0.5f}, 100);
}

// A short text mark ("let ring"; "_" stands for a blank in the table) in the text font's italic, as one sprite.
std::shared_ptr<Sprite> textMark(std::string text, float pixels) {
    // Table rows are split at blanks, so a text with a real blank would lose its second word to
    // the size column.
    std::replace(text.begin(), text.end(), '_', ' ');
    const TextLayout laid = layoutText(text, oneLineText({}, pixels, FontStyle::Italic));
    if (laid.glyphs.empty()) return nullptr;
    // The box around all glyphs, not the advance widths, sets the canvas, so slanted letters that
    // lean out are kept whole.
    glm::vec2 lo = laid.glyphs.front().min, hi = laid.glyphs.front().max;
    for (const PlacedGlyph& g : laid.glyphs) lo = glm::min(lo, g.min), hi = glm::max(hi, g.max);
    // Raster pixels a layout unit, from the first glyph: the mark keeps the font's own raster size.
    const PlacedGlyph& first = laid.glyphs.front();
    // If the first glyph covers 1/32 of a page 1024 wide, that is 32 pixels; laid out 16 units
    // wide, it gives 2 pixels a unit. The same factor serves every glyph, and the floor on the
    // divisor avoids dividing by zero.
    const float unit = (first.uv.z - first.uv.x) * static_cast<float>(first.texture->width()) /
                       std::max(first.max.x - first.min.x, 1e-3f);
    const int width = static_cast<int>(std::ceil((hi.x - lo.x) * unit)),
              height = static_cast<int>(std::ceil((hi.y - lo.y) * unit));
    if (width <= 0 || height <= 0) return nullptr;
    auto t = std::make_shared<Texture>(width, height, palette::clear);
    const auto into = t->pixelsForWriting();
    for (const PlacedGlyph& g : laid.glyphs) {
        const Texture& src = *g.texture;
        // `uv` holds the low corner in x and y and the high corner in z and w, as shares of the
        // page. Rounding brings them back to whole texels, where truncation could lose one to
        // float error.
        const int sx = static_cast<int>(std::lround(g.uv.x * static_cast<float>(src.width()))),
                  sy = static_cast<int>(std::lround(g.uv.y * static_cast<float>(src.height()))),
                  sw = static_cast<int>(std::lround((g.uv.z - g.uv.x) * static_cast<float>(src.width()))),
                  sh = static_cast<int>(std::lround((g.uv.w - g.uv.y) * static_cast<float>(src.height())));
        // Measured from the box's low corner, so the leftmost glyph starts at 0. Rounding can push
        // a glyph a pixel past the canvas; `place` cuts that off.
        const int dx = static_cast<int>(std::lround((g.min.x - lo.x) * unit)),
                  dy = static_cast<int>(std::lround((g.min.y - lo.y) * unit));
        place(into, width, height, pixelsIn(src, sx, sy, sw, sh), dx, dy, true);
    }
    t->apply();
    return Sprite::create(t, {}, {0.5f, 0.5f}, 100);
}

// The side of the drawn disc that game heads are made of.
constexpr int kDiscPixels = 64;

std::shared_ptr<Sprite> disc() {
    constexpr int d = kDiscPixels;
    auto t = std::make_shared<Texture>(d, d, palette::clear);
    for (int y = 0; y < d; ++y)
        for (int x = 0; x < d; ++x) {
            const float r = std::hypot(x + 0.5f - d / 2.f, y + 0.5f - d / 2.f);
            // Coverage is full up to 31 texels from the centre and falls to none at 32, a smooth
            // rim one texel wide.
            const float a = std::clamp(d / 2.f - r, 0.f, 1.f);
            if (a > 0) t->setPixel(x, y, palette::white.withAlpha(a));
        }
    t->apply();
    return Sprite::create(t, {}, {0.5f, 0.5f}, 100);
}

// A glyph centred on a canvas the size of the disc, as large as fits in it: a mark that stands on a game head is
// then sized by a plain share of the head, whatever the glyph's own proportions.
std::shared_ptr<Sprite> onDisc(const std::string& glyph, float pixels) {
    constexpr int d = kDiscPixels;
    // The probe at the asked size serves to learn the glyph's proportions. The final size comes
    // from the fit, so `pixels` hardly affects how large the mark ends up.
    const auto probe = glyphSprite(glyph, pixels);
    if (!probe || probe->rect().width <= 0 || probe->rect().height <= 0) return nullptr;
    // The tighter side decides: a 32 by 16 probe allows 2 and 4, so the glyph is made again at
    // twice the size, about 64 by 32.
    const float fit = std::min(d / probe->rect().width, d / probe->rect().height);
    const auto g = glyphSprite(glyph, pixels * fit);
    if (!g) return nullptr;
    const Rect r = g->rect();
    const int w = static_cast<int>(r.width), h = static_cast<int>(r.height);
    // Equal margins on both sides: 64 by 32 gives offsets 0 and 16. A glyph that comes out
    // slightly larger than the canvas is trimmed by `place`.
    const int ox = (d - w) / 2, oy = (d - h) / 2;
    auto t = std::make_shared<Texture>(d, d, palette::clear);
    place(t->pixelsForWriting(), d, d, pixelsOf(*g), ox, oy);
    t->apply();
    return Sprite::create(t, {}, {0.5f, 0.5f}, 100);
}

} // namespace

// Changes the caller's size in place, so a second call on the same size scales it again.
void MusicNotationConfig::reScaleRectSize(QVTSize& rect) {
    rect.width *= globalScale;
    rect.height *= globalScale;
}

MNSpriteSet& MNSpriteSet::Instance() {
    static MNSpriteSet set;
    // Checked on every call, not just at construction, so the set fills again after `clearAll`.
    // The object stays the same, and references to it stay valid, but its slots are empty until
    // the next call here.
    if (!set.ready_) set.Init();
    return set;
}

// The keys are the names used in the table's first column. The values point into this object, so
// the map must not outlive it.
void StaffGlyphs::addStaffFields(Fields& into) {
    into.insert({{"unit44", &unit44},
                 {"highG2", &highG2},
                 {"centerC3", &centerC3},
                 {"centerC4", &centerC4},
                 {"lowF4", &lowF4},
                 {"noteTailEighthDown", &noteTailEighthDown},
                 {"noteTailEighthUp", &noteTailEighthUp},
                 {"noteTailSixteenthDown", &noteTailSixteenthDown},
                 {"noteTailSixteenthUp", &noteTailSixteenthUp},
                 {"noteTailThirtySecondDown", &noteTailThirtySecondDown},
                 {"noteTailThirtySecondUp", &noteTailThirtySecondUp},
                 {"noteTailSixtyFourthDown", &noteTailSixtyFourthDown},
                 {"noteTailSixtyFourthUp", &noteTailSixtyFourthUp},
                 {"noteTail128Down", &noteTail128Down},
                 {"noteTail128Up", &noteTail128Up},
                 {"dotted", &dotted},
                 {"doubleDotted", &doubleDotted},
                 {"pauseWhole", &pauseWhole},
                 {"pauseHalf", &pauseHalf},
                 {"pauseQuarter", &pauseQuarter},
                 {"pauseEighth", &pauseEighth},
                 {"pauseSixteenth", &pauseSixteenth},
                 {"pauseThirtySecond", &pauseThirtySecond},
                 {"pauseSixtyFourth", &pauseSixtyFourth},
                 {"pause128", &pause128},
                 {"tile", &tile},
                 {"tile50", &tile50},
                 {"tile80", &tile80},
                 {"tile120", &tile120}});
}

// The one list that loading, clearing and `byName` share: a sprite member left out of it is
// neither filled nor reset nor found. The map is built anew on each call, so a loop should fetch
// it once, as `Init` does.
MNSpriteSet::Fields MNSpriteSet::fields() {
    Fields f{{"staveLeft", &staveLeft},
             {"noteHeadWhole", &noteHeadWhole},
             {"noteHeadHalf", &noteHeadHalf},
             {"noteHeadQuarter", &noteHeadQuarter},
             {"noteDead", &noteDead},
             {"harmonic", &harmonic},
             {"harmonic1", &harmonic1},
             {"dog", &dog},
             {"inflexionAsc", &inflexionAsc},
             {"inflexionDesc", &inflexionDesc},
             {"inflexionReset", &inflexionReset},
             {"arpeggio", &arpeggio},
             {"octave8va", &octave8va},
             {"octave8vb", &octave8vb},
             {"octave15ma", &octave15ma},
             {"octave15mb", &octave15mb},
             {"letRing", &letRing},
             {"crescendo", &crescendo},
             {"diminendo", &diminendo},
             {"accented", &accented},
             {"heavyAccented", &heavyAccented},
             {"tr", &tr},
             {"tr2", &tr2},
             {"vibrato", &vibrato},
             {"vibrato1", &vibrato1},
             {"vibrato2", &vibrato2},
             {"ghostL", &ghostL},
             {"ghostR", &ghostR},
             {"plus", &plus},
             {"rasg", &rasg},
             {"tremolo1", &tremolo1},
             {"tremolo2", &tremolo2},
             {"tremolo3", &tremolo3},
             {"extendLine", &extendLine},
             {"pedalStart", &pedalStart},
             {"pedalStop", &pedalStop},
             {"breath", &breath},
             {"fermata", &fermata},
             {"dynamic_ppp", &dynamic_ppp},
             {"dynamic_pp", &dynamic_pp},
             {"dynamic_p", &dynamic_p},
             {"dynamic_mp", &dynamic_mp},
             {"dynamic_mf", &dynamic_mf},
             {"dynamic_f", &dynamic_f},
             {"dynamic_ff", &dynamic_ff},
             {"dynamic_fff", &dynamic_fff},
             {"jump_l_1", &jump_l_1},
             {"jump_l_2", &jump_l_2},
             {"jump_l_3", &jump_l_3},
             {"jump_l_4", &jump_l_4},
             {"jump_l_5", &jump_l_5},
             {"segmentTipBg", &segmentTipBg},
             {"game_circle", &game_circle},
             {"game_beam", &game_beam},
             {"game_do", &game_do},
             {"game_do1", &game_do1},
             {"game_re", &game_re},
             {"game_mi", &game_mi},
             {"game_fa", &game_fa},
             {"game_sol", &game_sol},
             {"game_la", &game_la},
             {"game_ti", &game_ti}};
    addStaffFields(f);
    return f;
}

void MNSpriteSet::Init() {
    logInfo("MNSpriteSet init");
    // Set before the table is read, so a missing table is reported once and the set stays empty,
    // instead of the file being tried again at every `Instance` call.
    ready_ = true;
    auto text = readTextFile(folders().packaged + "/" + kGlyphTable);
    if (!text) {
        logError("MNSpriteSet: no glyph table {}", kGlyphTable);
        return;
    }
    auto slots = fields();
    std::istringstream lines(*text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream row(line);
        std::string field, glyph;
        float pixels = 0;
        // A row without a size leaves `pixels` at 0, which does no harm to the "drawn:" shapes, as
        // they ignore it.
        row >> field >> glyph >> pixels;
        SpritePtr sprite;
        // Exact names and prefixes are tried before the plain font lookup, which takes whatever is
        // left. Each `substr` count must equal the length of its prefix: 8 for "dynamic:", 5 for
        // "text:", 7 for "ondisc:".
        if (glyph == "drawn:rect") sprite = plainRect();
        else if (glyph == "drawn:arc") sprite = tieArc();
        else if (glyph == "drawn:disc") sprite = disc();
        else if (glyph == "drawn:smoothbar") sprite = smoothBar();
        else if (glyph.starts_with("dynamic:")) sprite = dynamicMark(std::string_view(glyph).substr(8), pixels);
        else if (glyph.starts_with("text:")) sprite = textMark(glyph.substr(5), pixels);
        else if (glyph.starts_with("ondisc:")) sprite = onDisc(glyph.substr(7), pixels);
        else sprite = glyphSprite(glyph, pixels);
        // A missing glyph is logged, but the null is still stored below, so its slot or map entry
        // exists and is empty. The mark that follows sits in the else branch because it needs a
        // sprite to write to.
        if (!sprite) logError("MNSpriteSet: the font has no glyph {} for {}", glyph, field);
        // Heads, marks and signs are read; the plain bars (stems, lines, beams) are what they stand on.
        else if (glyph != "drawn:rect" && glyph != "drawn:smoothbar") sprite->sign = true;
        // "tempo_3" is stored under "3", the one-character key that digit lookups use. The
        // prefixes are split off before the slot lookup, since `fields()` has no such names.
        if (field.starts_with("tempo_")) tempoSpriteMap[field.substr(6)] = sprite;
        else if (field.starts_with("index_")) indexSpriteMap[field.substr(6)] = sprite;
        else if (auto it = slots.find(field); it != slots.end()) *it->second = sprite;
        else logError("MNSpriteSet: unknown glyph field {}", field);
    }
}

void MNSpriteSet::clearAll() {
    // Drops the set's own share of each sprite; one that is also held elsewhere lives on there.
    for (auto& [name, slot] : fields()) slot->reset();
    tempoSpriteMap.clear();
    indexSpriteMap.clear();
    // Lets the next `Instance` call load the table again.
    ready_ = false;
}

std::shared_ptr<Sprite> MNSpriteSet::byName(std::string_view name) const {
    // `fields()` is not const because it hands out writable slots; the cast is sound here as the
    // slots are only read.
    auto slots = const_cast<MNSpriteSet*>(this)->fields();
    auto it = slots.find(name);
    // Null means either an unknown name or a slot that holds nothing. The digit maps are not
    // searched, so "tempo_3" gives null.
    return it == slots.end() ? nullptr : *it->second;
}

} // namespace pellomar
