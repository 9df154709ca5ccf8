/*
 * Packs small pictures into shelves, rows that fill from left to right and stack up within a page.
 * Adding a picture takes the first page with room or opens another, uploads the pixels and returns
 * a slot that shares the page's texture. The white block is made the same way on first use and
 * remembered until the pages are cleared.
 */
#include "platform/render/atlas.h"

namespace pellomar {

Atlas& Atlas::shared() {
    static Atlas atlas;
    return atlas;
}

Atlas::Page& Atlas::newPage() {
    Page p;
    p.texture = Texture::sentInRects(kPageSize, kPageSize);
    p.texture->setName("atlas page " + std::to_string(pages_.size()));
    pages_.push_back(std::move(p));
    return pages_.back();
}

std::optional<AtlasSlot> Atlas::add(int width, int height, std::span<const std::uint8_t> rgba) {
    if (width < 1 || height < 1 || width > kLargest || height > kLargest ||
        rgba.size() != static_cast<std::size_t>(width) * height * 4)
        return std::nullopt;
    // A 20 x 30 picture takes a 22 x 32 cell; at cursorX 1010 it would end at 1032, past 1024, so
    // it starts a new shelf.
    const int w = width + 2 * kPadding, h = height + 2 * kPadding;
    Page* page = nullptr;
    for (Page& p : pages_) {
        if (p.cursorX + w > kPageSize) { // the shelf is full: open the next one
            p.shelfY += p.shelfHeight;
            p.shelfHeight = 0;
            p.cursorX = 0;
        }
        if (p.shelfY + h <= kPageSize) {
            page = &p;
            break;
        }
    }
    // A new page needs no test for room: the largest padded side is 512 + 2 = 514.
    if (!page) page = &newPage();
    Page& p = *page;
    const int x = p.cursorX + kPadding, y = p.shelfY + kPadding;
    // The page's pixels are on the GPU: only the picture itself goes there, and is let go once it has.
    p.texture->writeRect(x, y, width, height, rgba);
    p.cursorX += w;
    p.shelfHeight = std::max(p.shelfHeight, h);
    return AtlasSlot{p.texture, Rect{float(x), float(y), float(width), float(height)}};
}

AtlasSlot Atlas::white() {
    if (!white_) {
        std::vector<std::uint8_t> block(4 * 4 * 4, 255);
        white_ = add(4, 4, block);
    }
    return *white_;
}

glm::vec2 Atlas::whiteUv() {
    AtlasSlot s = white();
    // Two pixels in from the corner is the middle of the 4 x 4 block, so filtering reads only
    // white.
    return {(s.rect.x + 2) / kPageSize, (s.rect.y + 2) / kPageSize};
}

void Atlas::clear() {
    pages_.clear();
    white_.reset();
}

} // namespace pellomar
