// Shared atlas pages for small pictures (glyphs, emoji, icons), so that most of a screen draws from one texture.
#pragma once

#include "platform/render/texture.h"

#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace pellomar {

struct AtlasSlot {
    std::shared_ptr<Texture> texture;
    Rect rect; // in pixels, without the padding
};

class Atlas {
public:
    /// A page of 1024 pixels a side holds the glyphs of a text-heavy screen in a few megabytes of the GPU's; more
    /// pages come as they fill, each a texture of its own (and a draw call where a batch crosses two). A page keeps
    /// no copy of its pixels here, only which of them are opaque.
    static constexpr int kPageSize = 1024;
    static constexpr int kPadding = 1;
    /// Pictures larger than this on either side do not go into the atlas.
    static constexpr int kLargest = 512;

    /// The atlas that text and the kit share. Its first page holds a white block for plain colour.
    static Atlas& shared();

    /// Copies an RGBA picture (bottom row first) into a page; nothing when it is too large or empty.
    std::optional<AtlasSlot> add(int width, int height, std::span<const std::uint8_t> rgba);
    /// The centre of a white block, for drawing plain colour with the atlas bound.
    AtlasSlot white();
    glm::vec2 whiteUv();

    std::size_t pageCount() const { return pages_.size(); }
    /// Drops every page (the glyph cache must be dropped with it).
    void clear();

private:
    struct Page {
        std::shared_ptr<Texture> texture;
        int shelfY = 0, shelfHeight = 0, cursorX = 0;
    };
    Page& newPage();

    std::vector<Page> pages_;
    std::optional<AtlasSlot> white_;
};

} // namespace pellomar
