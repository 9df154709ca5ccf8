// What a web page says, read from its HTML for the web view to draw without a browser engine: its title, its first
// heading, and its blocks of words in order (list items and paragraphs), each with the picture it holds. Only what a
// help or notice page is made of is read; scripts, styles and the head's other parts are skipped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pellomar {

struct WebPage {
    struct Block {
        /// The block's words, whitespace folded, a line break where the page breaks its line.
        std::string text;
        /// The address of the first picture in the block as the page writes it; empty when it has none.
        std::string picture;
        /// Whether it is an item of a numbered list.
        bool numbered = false;
    };
    std::string title;
    std::string heading;
    std::vector<Block> blocks;

    /// Nothing to draw: no heading and no block.
    bool empty() const { return heading.empty() && blocks.empty(); }
};

/// At most this many blocks are read: a page with more is cut, not drawn off its view.
inline constexpr std::size_t kWebPageBlocks = 8;

/// Reads a page's HTML; a page that is no HTML reads as empty.
WebPage readWebPage(std::string_view html);

/// The address of `link` as written in the page at `page`: an absolute address stays, one from the root takes the
/// page's origin, another the page's folder. Empty for a link of another scheme or one that climbs out of the origin.
std::string pageAddress(std::string_view page, std::string_view link);

} // namespace pellomar
