// The label of one segment of a sight-singing score: a light band along the segment, as high as the staff, with a
// tab at its top-left corner reading the segment's ordinal ("第一段" …). One drawer serves every label of a game;
// each use takes a new band from the pool "ccNode".
#pragma once

#include "notation/stave/cc_node.h"

#include <memory>

namespace pellomar {

class MNSpriteSet;
class Sprite;

class MNSegmentTipImageNode : public CCNode {
public:
    /// The band's colour (255, 213, 173).
    static constexpr float kBand[3] = {1.f, 0.8352941f, 0.6784314f};

    Ref<Node> spriteNode;
    MNSpriteSet* spriteSet = nullptr;
    /// The tab's picture from the game's own art; without one the glyph set's segment background is used.
    std::shared_ptr<Sprite> tabSprite;
    /// The tab's scale: a staff drawn smaller than usual has a smaller tab, which still fits above the top line.
    float tabScale = 1;

    /// Takes a band, named "ccNode-0", that follows its parent's left edge and full height, 20 wide.
    void initTipImgNode();
    /// Adds the tab reading the ordinal of segment number `segmentIndex` (1-based); none past 9.
    void drawTipImgNode(int segmentIndex);
};

} // namespace pellomar
