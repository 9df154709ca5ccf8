/*
 * Builds a segment's label in two steps that share `gameObject`: `initTipImgNode` lays out the
 * coloured band, and `drawTipImgNode` hangs the tab with its words on it, doing nothing while
 * there is no band.
 */
#include "games/sight_singing/mn_segment_tip_image_node.h"

#include "games/sight_singing/sing_rules.h"
#include "notation/glyphs/mn_sprite_set.h"
#include "platform/render/text.h"
#include "platform/render/graphic.h"
#include "platform/ui/rect_transform.h"

namespace pellomar {

namespace {
constexpr float kBandWidth = 20;
constexpr float kTabTextWidth = 115, kTabTextHeight = 50;
constexpr int kTabFontSize = 36;
} // namespace

void MNSegmentTipImageNode::initTipImgNode() {
    Node& band = takeNode(0, 0, 0);
    auto* rt = RectTransform::of(band);
    rt->setAnchors({0, 0}, {0, 1});
    rt->setPivot({0, 0.5f});
    rt->setAnchoredPosition({0, 0});
    // With the anchors spanning the parent's height, 0 means exactly that height, while the width
    // is a fixed 20.
    rt->setSizeDelta({kBandWidth, 0});
    Image* image = band.get<Image>();
    // A node that already has a picture keeps it rather than gaining a second.
    if (!image) image = &band.add<Image>();
    image->setColor(Color{kBand[0], kBand[1], kBand[2], 1});
    image->raycastTarget = false;
}

void MNSegmentTipImageNode::drawTipImgNode(int segmentIndex) {
    Node* band = gameObject.get();
    if (!band) return;
    Node& tab = band->addChild("tab");
    auto& rt = tab.add<RectTransform>();
    rt.setAnchors({0, 1}, {0, 1});
    // The tab's bottom-left corner sits on the band's top-left one, so it stands above the band
    // and `tabScale` shrinks it towards that corner.
    rt.setPivot({0, 0});
    rt.setAnchoredPosition({0, 0});
    tab.transform().setLocalScale({tabScale, tabScale, 1});
    auto& picture = tab.add<Image>();
    picture.raycastTarget = false;
    picture.setColor(Color{1, 1, 1, 1});
    // The game's own picture wins over the glyph set's; with neither, the tab is a plain 115 by
    // 50.
    const std::shared_ptr<Sprite>& face = tabSprite ? tabSprite : spriteSet ? spriteSet->segmentTipBg : tabSprite;
    if (face) {
        picture.setSprite(face);
        picture.setNativeSize();
    } else {
        rt.setSizeDelta({kTabTextWidth, kTabTextHeight});
    }
    Node& label = tab.addChild("text");
    auto& lrt = label.add<RectTransform>();
    // Centred on the tab, whatever size its picture gave it.
    const glm::vec2 tabSize = rt.rect().size();
    lrt.setAnchors({0, 0}, {0, 0});
    lrt.setPivot({0.5f, 0.5f});
    lrt.setSizeDelta({kTabTextWidth, kTabTextHeight});
    // Measured from the tab's bottom-left corner: a 115 by 50 tab puts the words at 57.5, 25.
    lrt.setAnchoredPosition(tabSize / 2.f);
    auto& words = label.add<Text>();
    words.setFont("PingFang");
    words.setFontSize(kTabFontSize);
    words.setAlignment(TextAnchor::MiddleCenter);
    words.setColor(Color::rgb(0xFFFFFF));
    words.setBold(true);
    words.raycastTarget = false;
    words.setText(singrules::segmentOrdinal(segmentIndex));
}

} // namespace pellomar
