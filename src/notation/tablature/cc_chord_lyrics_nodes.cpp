/*
 * Builds a chord diagram and a lyric out of pooled image and text nodes hung under the drawer's
 * own gameObject. The init method has to run before the draw method, because it sets the radius
 * that the positions are offset by. The chord side places its tap area, its grid and its name in
 * separate steps, so a chord without frets can still show its name. The lyric side reads its place
 * from static tables in CCCalculationManager, which must be filled before it draws.
 */
#include "notation/tablature/cc_chord_lyrics_nodes.h"

#include "core/nodes/game_object_panel_extend.h"
#include "notation/stave/cc_stave_sprite_set.h"
#include "notation/tablature/cc_calculation_manager.h"
#include "notation/tablature/cc_glyphs.h"
#include "notation/tablature/tab_rules.h"
#include "platform/render/text.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>

namespace pellomar {

namespace {

using namespace tabglyph;
using G = GameObjectPanelExtend;

constexpr float kGridScale = 0.9f;
// The finger digits under a diagram: the fret glyphs are drawn 32 high, so three quarters of them reads as 24-unit
// text, and a digit just fits between two strings of a six-string grid.
constexpr float kFingerDigitScale = 0.75f;

// Text made of blanks alone comes back empty, which is what drawLyricsNode tests in order to draw
// nothing.
std::string trimmed(const std::string& s) {
    const auto a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

// A text child from a text pool, its lower left (or top left) at (x, y).
Node* addText(Node& parent, const std::string& pool, const std::string& text, float x, float y, glm::vec2 size,
              glm::vec2 pivot, int fontSize, TextAnchor align) {
    Node* t = pooledChild(parent, pool);
    if (!t) return nullptr;
    if (!RectTransform::of(*t)) t->add<RectTransform>();
    Text* label = t->get<Text>();
    if (!label) label = &t->add<Text>();
    label->setText(text);
    // A size of 0 keeps the size the pool's text came with; the lyrics rely on this.
    if (fontSize > 0) label->setFontSize(static_cast<float>(fontSize));
    label->setAlignment(align);
    // A lyric starts in a box 1 unit wide and is measured afterwards, so its text must run past
    // the box instead of wrapping.
    label->setHorizontalOverflow(HorizontalOverflow::Overflow);
    label->raycastTarget = false;
    auto* rt = RectTransform::of(*t);
    rt->setAnchors({0, 0}, {0, 0});
    rt->setPivot(pivot);
    rt->setSizeDelta(size);
    rt->setAnchoredPosition({x, y});
    t->transform().setLocalScale({1, 1, 1});
    return t;
}

} // namespace

CCChordNode::CCChordNode()
    : fingerColorArr{Color::rgb(0x4E5791), Color::rgb(0x9A2ABA), Color::rgb(0x00C6FF), Color::rgb(0xCE7424),
                     Color::rgb(0xD94990)} {}

// Static, so a layer can reserve the row without having a chord node; the fallback of 20 matches
// the default radius. With no sprite set and a spaceHeight of 20 the result is 20 + 20 + 72 + 10 +
// 30 = 152.
float CCChordNode::getHeight(const CCStaveSpriteSet* spriteSet, float spaceHeight) {
    const float r = spriteSet && spriteSet->noteBackgroundSprite ? width(spriteSet->noteBackgroundSprite) / 2 : 20;
    return r + spaceHeight + chordTableWidth + 10 + 30;
}

void CCChordNode::initChordNode() {
    takeNode(chordRenderIndex, chordRender.chordOffsetWidth, cursorOffsetWidth);
    radius = spriteSet && spriteSet->noteBackgroundSprite ? width(spriteSet->noteBackgroundSprite) / 2 : radius;
}

void CCChordNode::drawChordNode(int vMode) {
    if (!gameObject || !spriteSet) return;
    // This stands before the name test, so a chord without a name still gets its tap area.
    if (vMode == 0) addClickObj();
    if (chordRender.markName.empty()) return;
    layoutChordTable();
    drawChordName();
}

void CCChordNode::addClickObj() {
    if (Node* tap = pooledChild(*gameObject, "chordClickBg")) {
        const float T = chordTableWidth;
        G::setPosition(*tap, T / 2 + radius, T / 2 + radius);
    }
}

void CCChordNode::layoutChordTable() {
    if (!chordRender.fretArr) return;
    Node& node = *gameObject;
    const float T = chordTableWidth, r = radius;
    std::vector<int> frets(chordRender.fretArr.begin(), chordRender.fretArr.end());
    const tablature::ChordGrid grid = tablature::chordGrid(frets, chordRender.baseFret);
    const int n = grid.rows;

    const std::string key = std::to_string(curStringNum) + "x" + std::to_string(grid.lines);
    // Frames of four lines come from their own pools; the others are sprite nodes named after the frame.
    if (const auto img = spriteSet->getChordTableSprite(key)) {
        const bool pooled = grid.lines == 4;
        Node& t = addImage(node, pooled ? "chordTable" + key : "spriteNode", img, T / 2 + r, T / 2 + r, kGridScale, kInk,
                           tmpl());
        if (!pooled) t.setName("chordTable");
        // addImage leaves a sprite at depth 0, so this has to come after it to put the frame at
        // depth 1, apart from the dots.
        t.transform().setLocalPosition({T / 2 + r, T / 2 + r, 1});
    }
    // A grid of a size the glyph set has no image for is drawn without its frame.

    const int s = grid.startFret;
    const float l = T / static_cast<float>(n) / 2;
    // Both spacings spread the strings over 67.5 units: five gaps of 13.5 on six strings, three
    // gaps of 22.5 on four.
    const float m = curStringNum == 6 ? 13.5f : 22.5f;
    const bool fingers = chordRender.fingerArr && !chordRender.fingerArr.empty();
    for (std::size_t j = 0; j < frets.size() && static_cast<int>(j) < curStringNum; ++j) {
        // Entry 0 is the rightmost string: with r = 20 and six strings, x runs from 90.5 down to
        // 23.
        const float x = T + r - m * static_cast<float>(j) - 1.5f;
        const int v = frets[j];
        // Values below 1 have no dot: -1 gives the "x" mark and the rest the "o", 7 units above
        // the grid.
        if (v < 1) {
            addImage(node, v == -1 ? "chord_x" : "chord_o", spriteSet->getChordNameSprite(v == -1 ? "x" : "o"), x, T + r + 7, 1, kInk, tmpl());
            continue;
        }
        Color c = kInk;
        if (fingers && j < chordRender.fingerArr.size()) {
            const int f = chordRender.fingerArr[j];
            // A finger number outside the hand keeps the plain dot.
            if (f >= 0 && f < static_cast<int>(fingerColorArr.size())) c = fingerColorArr[static_cast<std::size_t>(f)];
        }
        // The dot sits in the middle of row v - s, counted down from the top. With T = 72, r = 20
        // and n = 4 a row is 18 high, so fret s lands at 92 - 9 = 83 and the next fret at 65.
        addImage(node, "dottedNode", spriteSet->dottedSprite, x - (j > 0 ? 1.f : 0.f), T + r - T / static_cast<float>(n) * static_cast<float>(v - s) - l, 1, c,
                 tmpl());
    }
    if (fingers && !scaleSizeFlag) {
        for (std::size_t j = 0; j < chordRender.fingerArr.size() && static_cast<int>(j) < curStringNum; ++j) {
            const float x = T + r - m * static_cast<float>(j) - 1.5f;
            const int f = chordRender.fingerArr[j];
            const bool digit = f >= 1 && f <= 9;
            addImage(node, digit ? "noteNumNode-" + std::to_string(f) : "chord_-",
                     digit ? spriteSet->getFretSprite(f) : spriteSet->getChordNameSprite("-"), x, r - l,
                     kFingerDigitScale, kInk,
                     tmpl());
        }
    }
    const std::string label = std::to_string(s);
    const float y = l + T - r / 2;
    // A grid that starts at fret 1 gets no label.
    if (label.size() == 1) {
        if (s >= 2) addImage(node, "noteNumNode-" + label, spriteSet->getFretSprite(s), 0, y, 0.7f, kInk, tmpl());
    } else if (label.size() == 2) {
        // The units digit stands at 0 and the tens digit is moved left by the scaled width of the
        // units, so 12 grows away from the grid.
        const auto second = spriteSet->getFretSprite(label[1] - '0');
        addImage(node, "noteNumNode-" + label.substr(1, 1), second, 0, y, 0.7f, kInk, tmpl());
        addImage(node, "noteNumNode-" + label.substr(0, 1), spriteSet->getFretSprite(label[0] - '0'), -0.7f * width(second), y, 0.7f, kInk, tmpl());
    }
}

void CCChordNode::drawChordName() {
    const float T = chordTableWidth, r = radius;
    // The 250-wide box is centred over the grid: with r = 20 it runs from -69 to 181, whose
    // middle, 56, is also the grid's. The pivot makes y the top edge.
    addText(*gameObject, "chordNameNode", chordRender.markName, r + T / 2 - 125, T + r + 45 + (scaleSizeFlag ? 4.f : 0.f),
            {250, 40}, {0, 1}, scaleSizeFlag ? 35 : 30, TextAnchor::UpperCenter);
}

void CCLyricsNode::initLyricsNode() {
    takeNode(lyricsRender.lyricsRenderIndex, lyricsRender.lyricsOffsetWidth, cursorOffsetWidth);
    radius = spriteSet && spriteSet->noteBackgroundSprite ? width(spriteSet->noteBackgroundSprite) / 2 : radius;
}

void CCLyricsNode::drawLyricsNode(int verticalMode) {
    if (!gameObject) return;
    const std::string text = trimmed(lyricsRender.data);
    if (text.empty()) return;
    // A negative index turns into a huge unsigned one, fails both bounds tests below and leaves
    // the lyric at offset 0.
    const auto i = static_cast<std::size_t>(lyricsRender.lyricsRenderIndex);
    const float left = i < CCCalculationManager::lyricsLeftSpan.size() ? CCCalculationManager::lyricsLeftSpan[i] : 0;
    const float top = i < CCCalculationManager::lyricsTopSpan.size() ? CCCalculationManager::lyricsTopSpan[i] : 0;
    Node* t = addText(*gameObject, "lyricsNode", text, 0, 0, {1, 40}, {0, 0}, 0, TextAnchor::LowerLeft);
    if (!t) return;
    t->setName("lyricsNode");
    const float w = t->get<Text>() ? t->get<Text>()->preferredSize().x : 0;
    if (auto* rt = RectTransform::of(*t)) {
        rt->setSizeDelta({w, 40});
        // The vertical stave centres the lyric on the note, the others start it there. With left =
        // 10, radius = 20 and w = 60, x is 0 or 30.
        rt->setAnchoredPosition({left + radius - (verticalMode ? w / 2 : 0), top});
    }
}

} // namespace pellomar
