// What the score bands share in building their scene: the named UI children they lay out in, placed by anchor,
// pivot, size and position; the hidden templates their pools copy; the masked scroller their score moves in; the
// cursor the score passes under; and the hidden text that makes the score's glyphs ready.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <string>

namespace pellomar {

class Node;
class ScrollRect;

/// Where a band's pools find their templates, and the plain sprite among them.
struct BandTemplates {
    Node& templates;
    Node& sprite;
};

/// A band's scroller: "scrollViewNode" (masked, hit everywhere by a clear image) and its "contentNode".
struct BandScroller {
    Node& view;
    Node& content;
    ScrollRect& scroll;
};

/// What a scrolling score band is built on, in the order it is made: its templates, the "background" behind the score
/// and the scroller the score moves in.
struct BandFrame {
    BandTemplates made;
    Node& background;
    BandScroller scroller;
};

/// The child of that name, made as a UI rectangle when there is none.
Node& uiChild(Node& parent, const std::string& name);
/// Anchors (both corners at `anchor`), pivot, size and position, a UI rectangle added when the node has none.
void placeRect(Node& node, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 size, glm::vec3 position);
/// The "content" child of a masked score view, anchored at its left and stretched over its height; the view is made
/// a masked UI rectangle first when it is none.
Node& maskedContent(Node& view);
/// The band's inactive "templates" child, given a new plain "spriteNode" (a sprite renderer) that pools copy.
BandTemplates bandTemplates(Node& band);
/// The band's horizontal scroller, clamped at both ends; the scroll view is the one already there, if any.
BandScroller horizontalScroller(Node& band);
/// The frame of a band that scrolls sideways, the band made a UI rectangle first when it is none.
BandFrame horizontalBandFrame(Node& band);
/// The fixed "cursorNode" under `parent` that the score scrolls past: a coral bar, unless its template gave it a
/// picture of its own, that never takes a tap meant for the score.
Node& bandCursor(Node& parent);
/// The band's hidden "allTextStrNode" at its bottom left: a clear text that is given every character the score
/// shows, so that their glyphs are made before they are first drawn.
Node& glyphWarmUpText(Node& band);

} // namespace pellomar
