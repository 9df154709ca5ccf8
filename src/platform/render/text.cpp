/*
 * Turns strings into glyph quads grouped by atlas texture, for rectangles in the UI and for nodes
 * in the world. Setters store a value and mark the result stale; the layout runs when layout() or
 * a draw next needs it, and again when the screen's pixel scale has changed. Text goes through two
 * stages with a flag each: the glyph layout, then the page meshes built from it and passed through
 * the node's vertex effects. TextMesh has one flag for both and applies its anchor and scale while
 * building. Both raise a shared counter when a draw path lays out, so needless layouts can be
 * noticed.
 */
#include "platform/render/text.h"

#include "platform/base/fault.h"
#include "platform/render/canvas.h"
#include "platform/render/screen.h"
#include "platform/scene/node.h"
#include "platform/script/type.h"

#include <cmath>

namespace pellomar {

namespace {
long layouts = 0;

// Pages come out in the order their textures first appear among the glyphs. The scale applies to
// glyph offsets but not to the origin, so a caller that scales must pass an origin already scaled.
void buildPages(const TextLayout& layout, glm::vec2 origin, float scale,
                std::vector<std::pair<Texture*, MeshData>>& pages) {
    pages.clear();
    for (const PlacedGlyph& g : layout.glyphs) {
        auto it = std::find_if(pages.begin(), pages.end(), [&](auto& p) { return p.first == g.texture; });
        if (it == pages.end()) {
            pages.emplace_back(g.texture, MeshData{});
            it = pages.end() - 1;
        }
        it->second.addQuad(origin + g.min * scale, origin + g.max * scale, {g.uv.x, g.uv.y}, {g.uv.z, g.uv.w}, g.color);
    }
}
} // namespace

long Text::layoutCount() { return layouts; }

Text::Text() { color_ = palette::ink; }

void Text::describe(Type<Text>& type) {
    type.property("text", &Text::text, &Text::setText)
        .property("font", &Text::font, &Text::setFont)
        .property("fontSize", &Text::fontSize, &Text::setFontSize)
        .property("fontStyle", &Text::fontStyle, &Text::setFontStyle)
        .property("alignment", &Text::alignment, &Text::setAlignment)
        .property("richText", &Text::richText, &Text::setRichText)
        .property("horizontalOverflow", &Text::horizontalOverflow, &Text::setHorizontalOverflow)
        .property("wrap", &Text::wraps, &Text::setWraps)
        .property("verticalOverflow", &Text::verticalOverflow, &Text::setVerticalOverflow)
        .property("lineSpacing", &Text::lineSpacing, &Text::setLineSpacing)
        .property("bestFit", &Text::bestFit, &Text::setBestFit)
        .property("align", &Text::alignName, &Text::setAlignName)
        .property("bold", &Text::bold, &Text::setBold)
        .method("preferredWidth", &Text::preferredWidth)
        .method("preferredHeight", &Text::preferredHeight);
}

namespace {
// Indexed by the value of TextAnchor in both directions, so the order here must follow that of the
// enumerators.
const char* const kAlignNames[] = {"topLeft", "top",        "topRight", "left",       "center",
                                   "right",   "bottomLeft", "bottom",   "bottomRight"};
} // namespace

std::string Text::alignName() const { return kAlignNames[static_cast<int>(settings_.alignment)]; }

// An unknown name throws and leaves the alignment as it was.
void Text::setAlignName(const std::string& name) {
    for (int i = 0; i < 9; ++i)
        if (name == kAlignNames[i]) return setAlignment(static_cast<TextAnchor>(i));
    throw ScriptError("no alignment named \"" + name + "\"");
}

// Nothing is laid out here, so several setters in a row cost one layout at the next use. The
// layout system is told as well, since the preferred size may have moved.
void Text::changed() {
    layoutStale_ = true;
    setVerticesDirty();
    LayoutSystem::markForRebuild(node());
}

void Text::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    changed();
}
void Text::setFont(std::string name) {
    if (name != settings_.font) settings_.font = std::move(name), changed();
}
void Text::setFontSize(float size) {
    // Zero, negative and non-finite sizes are ignored without a word, and the old size stays.
    if (std::isfinite(size) && size > 0 && size != settings_.size) settings_.size = size, changed();
}
void Text::setFontStyle(FontStyle style) {
    if (style != settings_.style) settings_.style = style, changed();
}
void Text::setAlignment(TextAnchor a) {
    if (a != settings_.alignment) settings_.alignment = a, changed();
}
void Text::setRichText(bool on) {
    if (on != settings_.richText) settings_.richText = on, changed();
}
void Text::setHorizontalOverflow(HorizontalOverflow o) {
    if (o != settings_.horizontalOverflow) settings_.horizontalOverflow = o, changed();
}
void Text::setVerticalOverflow(VerticalOverflow o) {
    if (o != settings_.verticalOverflow) settings_.verticalOverflow = o, changed();
}
void Text::setLineSpacing(float spacing) {
    // Unlike the font size, zero and negative spacing pass; only non-finite values are refused.
    if (std::isfinite(spacing) && spacing != settings_.lineSpacing) settings_.lineSpacing = spacing, changed();
}
void Text::setBestFit(bool on) {
    if (on != settings_.bestFit) settings_.bestFit = on, changed();
}
void Text::setBestFitRange(float minSize, float maxSize) {
    settings_.minSize = minSize;
    settings_.maxSize = maxSize;
    changed();
}

// Page vertices hold the rectangle's corner in their positions, so a rectangle that moves without
// changing size makes them stale too.
void Text::onRectChanged() {
    setVerticesDirty();
    pagesStale_ = true;
}

// The box and pixel scale are compared here, so a resize or a new scale is caught without any
// setter. The reference points at the cached layout, which the next stale call overwrites.
const TextLayout& Text::layout() {
    RectTransform* r = RectTransform::of(node());
    const glm::vec2 box = r ? r->size() : glm::vec2(0);
    const float scale = Screen::pixelScale();
    if (layoutStale_ || box != laidBox_ || scale != laidScale_) {
        // Works on a copy: the box and the draw colour belong to this layout, while settings_
        // stays as the setters left it for the preferred sizes.
        TextSettings s = settings_;
        s.color = drawColor();
        s.box = box;
        layout_ = layoutText(text_, s);
        ++layouts;
        laidBox_ = box;
        laidScale_ = scale;
        layoutStale_ = false;
        pagesStale_ = true;
    }
    return layout_;
}

// Measured apart from the cached layout, so asking neither refreshes it nor raises the counter. A
// width limit of 0 stands for unwrapped.
float Text::preferredWidth() { return preferredTextSize(text_, settings_, 0).x; }
float Text::preferredHeight() {
    RectTransform* r = RectTransform::of(node());
    return preferredTextSize(text_, settings_, r ? r->size().x : 0).y;
}
glm::vec2 Text::preferredSize() { return {preferredWidth(), preferredHeight()}; }

std::vector<float> Text::glyphAdvances() {
    TextSettings s = settings_;
    s.box = {0, 0};
    return layoutText(text_, s).advances;
}

// The output stays empty; being called is the signal. Colours are baked into the glyphs, so a
// colour change needs a new layout.
void Text::populate(MeshData&) {
    // Text draws its own meshes, one per atlas page; see draw().
    layoutStale_ = true;
}

void Text::draw(DrawSink& sink) {
    // Has to come before layout(), since populate() sets the flag that layout() reads.
    mesh(); // clears the dirty flag; a colour change lays out again
    const TextLayout& l = layout();
    if (pagesStale_) {
        RectTransform* r = RectTransform::of(node());
        const Rect rect = r ? r->rect() : Rect{};
        std::vector<std::pair<Texture*, MeshData>> built;
        // The layout hangs from the top left corner: a rectangle at (-50, -10) of 100 x 20 gives
        // the origin (-50, 10).
        buildPages(l, {rect.x, rect.y + rect.height}, 1, built);
        pages_.clear();
        for (auto& [t, m] : built) {
            // Effects run in component order and see one page's mesh at a time, not the whole
            // text. They run on a rebuild, and their result is kept for later draws.
            for (auto& c : node().components())
                if (auto* e = dynamic_cast<VertexEffect*>(c.get()); e && e->enabled()) e->modify(m, *this);
            pages_.push_back(PageMesh{t, std::move(m)});
        }
        pagesStale_ = false;
    }
    const glm::mat4& world = node().transform().localToWorld();
    for (auto& p : pages_) sink.emit(p.mesh, world, p.texture, sink.canvasSort());
}

void TextMesh::describe(Type<TextMesh>& type) {
    type.property("text", &TextMesh::text, &TextMesh::setText)
        .field("characterSize", &TextMesh::characterSize)
        .field("anchor", &TextMesh::anchor)
        .field("sortingLayer", &TextMesh::sortingLayer)
        .field("sortingOrder", &TextMesh::sortingOrder);
}

void TextMesh::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    stale_ = true;
}

void TextMesh::draw(DrawSink& sink) {
    // The settings, characterSize and anchor are baked into the pages, so direct edits to them
    // show after refresh(). The sorting fields are read at each draw.
    if (stale_ || laidScale_ != Screen::pixelScale()) {
        TextSettings s = settings;
        s.box = {0, 0};
        TextLayout l = layoutText(text_, s);
        ++layouts;
        const glm::vec2 frac = anchorFraction(anchor);
        // Lines are aligned by the settings around x = 0, the block hanging below y = 0; the anchor picks the
        // block's point that sits on the node.
        const glm::vec2 origin{0, l.size.y * (1 - frac.y)};
        // With a block 200 x 40 and fractions of 0.5, the origin's y is 20. Left-aligned lines run
        // from 0 to 200 and shift by -100, right-aligned ones from -200 to 0 and shift by 100,
        // centred ones stay; each ends up spanning -100 to 100.
        glm::vec2 shift{0, 0};
        if (s.alignment == TextAnchor::UpperLeft || s.alignment == TextAnchor::MiddleLeft ||
            s.alignment == TextAnchor::LowerLeft)
            shift.x = -l.size.x * frac.x;
        else if (s.alignment == TextAnchor::UpperRight || s.alignment == TextAnchor::MiddleRight ||
                 s.alignment == TextAnchor::LowerRight)
            shift.x = l.size.x * (1 - frac.x);
        else shift.x = l.size.x * (0.5f - frac.x);
        buildPages(l, (origin + shift) * characterSize, characterSize, pages_);
        stale_ = false;
        laidScale_ = Screen::pixelScale();
    }
    const glm::mat4& world = node().transform().localToWorld();
    for (auto& [t, m] : pages_) sink.emit(m, world, t, {SortingLayers::rank(sortingLayer), sortingOrder});
}

} // namespace pellomar
