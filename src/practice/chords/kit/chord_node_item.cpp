/*
 * Draws one chord diagram into a tree of nodes and redraws it in place when the style or the chord
 * changes. configUI lets a callback fill the public style fields, pushes them into the parts and
 * ends in initSize, which works out the grid's width and height. setChordData then stores a chord,
 * derives base fret and line count from it, rebuilds the grid lines and lays the dots, bar, marks
 * and tone names over them. Sizing comes first, because positions are computed from width and
 * height. Dots, marks and tone labels are clones of template nodes, cached by string index and
 * reused between chords.
 */
#include "practice/chords/kit/chord_node_item.h"

#include "core/nodes/game_object_panel_extend.h"
#include "notation/chords/chord_diagram_rules.h"
#include "platform/render/asset_codec.h"
#include "platform/render/graphic.h"
#include "platform/render/shapes.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"
#include "ui/input/click_listener.h"

#include <algorithm>

namespace pellomar {

namespace {

using G = GameObjectPanelExtend;
// The first grid line takes the wider value while the diagram starts at fret 1; all other segments
// use the thin one.
constexpr float kLineWidth = 1, kNutWidth = 4;
// The base fret's number beside the grid's first row, at the kit's smallest text size.
constexpr int kBaseFretFontSize = 24;

// Adds the RectTransform when the node has none, so callers can set a layout without checking.
RectTransform& rectOf(Node& n) {
    RectTransform* rt = RectTransform::of(n);
    return rt ? *rt : n.add<RectTransform>();
}

void setGraphicColor(Node& n, Color c) {
    if (auto* g = n.get<Graphic>()) g->setColor(c);
}

/// A segment of the grid from `a` to `b` (axis-aligned), `thickness` wide, under the line object.
void segment(Node& lines, glm::vec2 a, glm::vec2 b, float thickness, Color color) {
    Node& s = lines.addChild("segment");
    s.add<RectTransform>();
    Image& img = s.add<Image>();
    img.setColor(color);
    // Grid lines take no pointer hits, so they cannot catch a click meant for the diagram.
    img.raycastTarget = false;
    RectTransform& rt = rectOf(s);
    rt.setAnchors({0, 0}, {0, 0});
    const bool horizontal = a.y == b.y;
    // The pivot is the left end of a horizontal segment and the top end of a vertical one, so the
    // anchored position is where the line starts.
    rt.setPivot(horizontal ? glm::vec2{0, 0.5f} : glm::vec2{0.5f, 1});
    rt.setAnchoredPosition(horizontal ? glm::vec2{std::min(a.x, b.x), a.y} : glm::vec2{a.x, std::max(a.y, b.y)});
    // The extra thickness carries a horizontal line past its right end, over the outer half of the
    // last vertical line, which is centred on its own x. From x 0 to 140 at thickness 1 the box is
    // 141 long.
    rt.setSizeDelta(horizontal ? glm::vec2{std::abs(b.x - a.x) + thickness, thickness}
                               : glm::vec2{thickness, std::abs(b.y - a.y)});
}

// The click callback, extend button, finger number colour and outline colour are not part of a
// style and keep their values. A field added to the style record needs a line here to reach the
// widget.
void copyStyle(ChordNodeItem& w, const ChordNodeStyleData& d) {
    w.CHORD_DIRECTION = d.CHORD_DIRECTION;
    w.CHORD_SIZE = d.CHORD_SIZE;
    w.SHOW_CHORD_NAME = d.SHOW_CHORD_NAME;
    w.SHOW_FINGER_NUM = d.SHOW_FINGER_NUM;
    w.SHOW_TONE_NAME = d.SHOW_TONE_NAME;
    w.SHOW_CHORD_NAME_ONLY = d.SHOW_CHORD_NAME_ONLY;
    w.BORDER_MARGIN_LEFT = d.BORDER_MARGIN_LEFT;
    w.BORDER_MARGIN_RIGHT = d.BORDER_MARGIN_RIGHT;
    w.BORDER_MARGIN_TOP = d.BORDER_MARGIN_TOP;
    w.BORDER_MARGIN_BOTTOM = d.BORDER_MARGIN_BOTTOM;
    w.OOXX_WIDTH = d.OOXX_WIDTH;
    w.FINGER_DOT_WIDTH = d.FINGER_DOT_WIDTH;
    w.CHORD_NAME_ANCHOR = d.CHORD_NAME_ANCHOR;
    w.CHORD_NAME_FONT_SIZE = d.CHORD_NAME_FONT_SIZE;
    w.TONE_NAME_SIZE = d.TONE_NAME_SIZE;
    w.BORDER_COLOR = d.BORDER_COLOR;
    w.BORDER_BG_COLOR = d.BORDER_BG_COLOR;
    w.CHORD_BG_COLOR = d.CHORD_BG_COLOR;
    w.TEXT_COLOR = d.TEXT_COLOR;
    w.OOXX_COLOR = d.OOXX_COLOR;
    w.FINGER_COLOR = d.FINGER_COLOR;
}

// Overrides the record's defaults style by style, so a field not named keeps its default: Game
// leaves the name's font size at 50, and BIG shows name, finger numbers and tone names. An unknown
// number yields the plain defaults, with a zero CHORD_SIZE.
ChordNodeStyleData builtIn(int style) {
    using D = ChordNodeStyleData::Direction;
    ChordNodeStyleData d;
    auto margins = [&d](float l, float r, float t, float b) {
        d.BORDER_MARGIN_LEFT = l;
        d.BORDER_MARGIN_RIGHT = r;
        d.BORDER_MARGIN_TOP = t;
        d.BORDER_MARGIN_BOTTOM = b;
    };
    switch (style) {
    case 0: // Lite
        d.CHORD_DIRECTION = D::Vertical;
        d.CHORD_SIZE = {200, 230};
        d.SHOW_CHORD_NAME = d.SHOW_FINGER_NUM = d.SHOW_TONE_NAME = false;
        margins(30, 30, 50, 20);
        d.FINGER_DOT_WIDTH = 15;
        d.CHORD_NAME_FONT_SIZE = 30;
        break;
    case 1: // Normal
        d.CHORD_DIRECTION = D::Vertical;
        d.CHORD_SIZE = {200, 260};
        d.SHOW_FINGER_NUM = d.SHOW_TONE_NAME = false;
        margins(30, 30, 80, 20);
        d.FINGER_DOT_WIDTH = 15;
        d.CHORD_NAME_FONT_SIZE = 30;
        break;
    case 2: // Game
        d.CHORD_DIRECTION = D::Horizontal;
        d.CHORD_SIZE = {350, 400};
        d.SHOW_FINGER_NUM = d.SHOW_TONE_NAME = false;
        margins(50, 50, 150, 50);
        d.FINGER_DOT_WIDTH = 30;
        d.CHORD_NAME_ANCHOR = TextAnchor::MiddleLeft;
        d.CHORD_BG_COLOR = palette::clear;
        break;
    case 3: // BIG
        d.CHORD_DIRECTION = D::Vertical;
        d.CHORD_SIZE = {600, 700};
        margins(70, 70, 150, 50);
        d.OOXX_WIDTH = 30;
        d.FINGER_DOT_WIDTH = 50;
        d.CHORD_NAME_FONT_SIZE = 60;
        d.TONE_NAME_SIZE = 40;
        d.CHORD_BG_COLOR = palette::clear;
        d.FINGER_COLOR = {1, 0, 1, 1};
        break;
    default: break;
    }
    return d;
}

} // namespace

ChordNodeStyleData& ChordNodeStyleData::GenerateStyleData(int style) {
    // Indexing the map inserts an empty slot on the first request. The record itself lives on the
    // heap, so a returned reference stays good while other styles are added.
    auto& slot = CachedDatas[style];
    if (!slot) slot = std::make_unique<ChordNodeStyleData>(builtIn(style));
    return *slot;
}

// Registers the template parts and the extend button's handler under string names; renaming a
// member does not change its string.
void ChordNodeItem::describe(Type<ChordNodeItem>& type) {
    type.field("chordNameText", &ChordNodeItem::chordNameText)
        .field("baseFretText", &ChordNodeItem::baseFretText)
        .field("chordBgNodeObj", &ChordNodeItem::chordBgNodeObj)
        .field("chordFingerNodeObj", &ChordNodeItem::chordFingerNodeObj)
        .field("chordFingerDotObj", &ChordNodeItem::chordFingerDotObj)
        .field("chordFingerOXObj", &ChordNodeItem::chordFingerOXObj)
        .field("chordToneNameObj", &ChordNodeItem::chordToneNameObj)
        .field("chordExtendButtonObj", &ChordNodeItem::chordExtendButtonObj)
        .field("lockView", &ChordNodeItem::lockView)
        .field("outLine", &ChordNodeItem::outLine)
        .field("buttonImages", &ChordNodeItem::buttonImages)
        .field("oxImages", &ChordNodeItem::oxImages)
        .method("OnExtendButtonClick", &ChordNodeItem::OnExtendButtonClick);
}

void ChordNodeItem::onCreated() { findParts(); }

void ChordNodeItem::findParts() {
    // A widget styled or given a chord while it waits under a hidden parent finds its parts then.
    if (partsFound_) return;
    // Set before the lookups, so the search runs once. A part missing now stays empty, which is
    // why the methods below test a part before using it.
    partsFound_ = true;
    Node& root = node();
    // A slot that already holds a node is left alone; the path is the fallback.
    auto part = [&root](Ref<Node>& slot, const char* path) {
        if (!slot) slot.reset(root.find(path));
    };
    if (!chordNameText)
        if (Node* n = root.find("name")) chordNameText.reset(n->get<Text>());
    if (!baseFretText)
        if (Node* n = root.find("baseFret")) baseFretText.reset(n->get<Text>());
    part(chordBgNodeObj, "grid");
    part(chordFingerNodeObj, "fingers");
    part(chordFingerDotObj, "fingers/dot");
    part(chordFingerOXObj, "fingers/mark");
    part(chordToneNameObj, "fingers/tone");
    part(chordExtendButtonObj, "extend");
    part(lockView, "lock");
    part(outLine, "outline");
    lineNum = DEFAULT_LINE_NUM;
    cachedDotObjs.clear();
    cachedOXObjs.clear();
    cachedToneObjs.clear();
}

// Without a delegate it reapplies the present fields, as setChordData does when the number of
// strings changes.
void ChordNodeItem::configUI(const ConfigDelegate& delegate) {
    findParts();
    // Runs before the style fields are read, so what the callback writes takes effect in this same
    // pass.
    if (delegate.live()) delegate(*this);
    if (chordNameText) {
        chordNameText->node().setActive(SHOW_CHORD_NAME);
        chordNameText->setFontSize(static_cast<float>(CHORD_NAME_FONT_SIZE));
        chordNameText->setColor(TEXT_COLOR);
        chordNameText->setAlignment(CHORD_NAME_ANCHOR);
        RectTransform& rt = rectOf(chordNameText->node());
        // The height follows the font with 10 units to spare, so size 30 gives a box 40 high. The
        // width is kept.
        rt.setSizeDelta({rt.sizeDelta().x, static_cast<float>(CHORD_NAME_FONT_SIZE + 10)});
    }
    rectOf(node()).setSizeDelta(CHORD_SIZE);
    if (chordBgNodeObj) setGraphicColor(*chordBgNodeObj, BORDER_BG_COLOR);
    setGraphicColor(node(), CHORD_BG_COLOR);
    if (baseFretText) {
        baseFretText->setColor(TEXT_COLOR);
        baseFretText->setFontSize(kBaseFretFontSize);
    }
    if (chordExtendButtonObj) {
        const bool shown = EXTEND_BUTTON_TYPE != ExtendButtonType::Hidden;
        chordExtendButtonObj->setActive(shown);
        if (shown) {
            rectOf(*chordExtendButtonObj).setSizeDelta(EXTEND_BUTTON_SIZE);
            // Hidden, which is -1, does not reach this line, so the enum value can serve as the
            // index. A template with too few pictures keeps the sprite it has.
            const auto i = static_cast<std::size_t>(EXTEND_BUTTON_TYPE);
            if (i < buttonImages.size()) G::setSpriteWithoutChangeSize(*chordExtendButtonObj, buttonImages[i]);
        }
    }
    // The handler is attached only if the callback is set by now, so fill ChordClickCallback
    // before configUI or inside its delegate. Assigning onClick replaces the earlier handler, so
    // repeated calls do not stack up.
    if (ChordClickCallback.live())
        ClickListener::Get(node()).onClick = bind(this, [this](Node& go) { OnChordClick(go); });
    initSize(CHORD_SIZE);
}

void ChordNodeItem::setStyleData(const ChordNodeStyleData& styleData) {
    // The lambda holds styleData by reference, which works because configUI calls it before
    // returning and does not store it.
    configUI(bind(this, [&styleData](ChordNodeItem& w) { copyStyle(w, styleData); }));
}

// The fields are copied out of the shared record, so a later change to that record reaches this
// widget only when the style is set again.
void ChordNodeItem::setStyle(ChordNodeStyle style) { setStyleData(ChordNodeStyleData::GenerateStyleData(style)); }

void ChordNodeItem::initSize(glm::vec2 size) {
    rectOf(node()).setSizeDelta(size);
    // A name-only widget needs no grid, so width and height keep whatever they held before.
    if (SHOW_CHORD_NAME_ONLY) return;
    const float L = BORDER_MARGIN_LEFT, R = BORDER_MARGIN_RIGHT, T = BORDER_MARGIN_TOP, B = BORDER_MARGIN_BOTTOM;
    auto inset = [&](Node& n) {
        RectTransform& rt = rectOf(n);
        // Stretched anchors with the same offsets make the grid and finger layers coincide, so one
        // set of coordinates fits both.
        rt.setAnchors({0, 0}, {1, 1});
        rt.setOffsetMin({L, B});
        rt.setOffsetMax({-R, -T});
    };
    if (chordBgNodeObj) inset(*chordBgNodeObj);
    if (chordFingerNodeObj) inset(*chordFingerNodeObj);
    if (chordNameText) {
        RectTransform& rt = rectOf(chordNameText->node());
        // Only the sides move; the vertical offsets are read back and written unchanged.
        rt.setOffsetMin({L, rt.offsetMin().y});
        rt.setOffsetMax({-R, rt.offsetMax().y});
    }
    // Margins larger than the size give 0 instead of a negative length.
    width = std::max(0.0f, size.x - L - R);
    height = std::max(0.0f, size.y - T - B);
    // stringNum is -1 before the first chord. Counting at least two strings keeps the divisor at 1
    // or more.
    const int strings = std::max(stringNum, 2);
    if (CHORD_DIRECTION == ChordDirection::Vertical) {
        stringWidthPadding = width / static_cast<float>(strings - 1);
        lineWidthPadding = height / static_cast<float>(lineNum - 1);
    } else {
        stringWidthPadding = height / static_cast<float>(strings - 1);
        lineWidthPadding = width / static_cast<float>(lineNum - 1);
    }
    if (baseFretText) {
        RectTransform& rt = rectOf(baseFretText->node());
        rt.setAnchors({0, 1}, {0, 1});
        rt.setPivot({0, 1});
        if (CHORD_DIRECTION == ChordDirection::Vertical) {
            // The label fills the left margin beside the first fret row, a box of 30 by 40 in Lite
            // with five lines.
            rt.setAnchoredPosition({0, -T});
            rt.setSizeDelta({L, lineWidthPadding});
        } else {
            // A horizontal diagram has its label below the first fret column instead. Game has a
            // grid of 250 by 200, so five lines give a box of 62.5 by 50 at (50, 0).
            rt.setAnchors({0, 0}, {0, 0});
            rt.setPivot({0, 0});
            rt.setSizeDelta({lineWidthPadding, B});
            rt.setAnchoredPosition({L, B - rt.sizeDelta().y});
        }
    }
}

void ChordNodeItem::setChordData(const ChordNodeInfor& chordInfor) {
    findParts();
    currentChordInfo = chordInfor;
    const int count = static_cast<int>(chordInfor.fretArr.size());
    // The first chord skips this, as stringNum is still -1. A later change, say from 6 strings to
    // 4, needs a new layout before anything is placed, and stringNum must be set first because
    // initSize divides by it.
    if (stringNum != -1 && stringNum != count) {
        stringNum = count;
        configUI();
        drawChordLine();
    }
    if (chordNameText) {
        chordNameText->setColor(TEXT_COLOR);
        chordNameText->setText(chordInfor.name);
    }
    stringNum = count;
    calChordLineNum();
    // Redrawn even if the line count held, since the first line's thickness depends on the base
    // fret just computed.
    drawChordLine();
    if (!SHOW_CHORD_NAME_ONLY) {
        // The base fret is worked out from lineNum, which the first pass may have replaced, so
        // this pass repeats it with the settled count.
        calChordLineNum();
        drawFingerPoints();
        drawOOXX();
        drawToneName();
        if (chordBgNodeObj) chordBgNodeObj->setAsFirstSibling();
        return;
    }
    // In name-only mode the grid is destroyed, but the clones are merely hidden, so a later full
    // diagram can reuse them.
    if (chordLineNodeObj) destroyNow(*chordLineNodeObj);
    chordLineNodeObj.reset();
    hideCache(cachedDotObjs);
    hideCache(cachedOXObjs);
    hideCache(cachedToneObjs);
    for (auto* t : {&chordFingerDotObj, &chordFingerOXObj, &chordToneNameObj})
        if (*t) (*t)->setActive(false);
    if (baseFretText) baseFretText->setText("");
    if (chordCrossFingerObj) chordCrossFingerObj->setActive(false);
}

// Passes the stored chord itself, so setChordData has to keep working when its argument is
// currentChordInfo.
void ChordNodeItem::refreshChordLayout() {
    if (chordLineNodeObj) destroyNow(*chordLineNodeObj);
    chordLineNodeObj.reset();
    setChordData(currentChordInfo);
}

void ChordNodeItem::calChordLineNum() {
    fretArr = currentChordInfo.fretArr;
    fingerArr = currentChordInfo.fingerArr;
    const chordrules::FretSpan span = chordrules::fretSpan(fretArr);
    baseFret = chordrules::itemBaseFret(currentChordInfo.baseFret, span, lineNum);
    if (baseFretText) {
        // Fret 1 needs no number, because the thick first line marks it.
        baseFretText->node().setActive(baseFret != 1);
        if (baseFret != 1) {
            const std::string label = std::to_string(baseFret);
            baseFretText->setText(label);
            baseFretText->setBestFit(false);
            baseFretText->setHorizontalOverflow(HorizontalOverflow::Overflow);
            // A single digit such as 5 is centred in the box, while 12 starts at its left edge and
            // may run past the right one.
            baseFretText->setAlignment(label.size() >= 2 ? TextAnchor::MiddleLeft : TextAnchor::MiddleCenter);
        }
    }
    const int lines = chordrules::itemLineNum(span);
    // A new line count changes the fret spacing and with it the label box, so layout and grid are
    // both redone. baseFret must be current by now, because drawChordLine reads it.
    if (lines != lineNum) {
        lineNum = lines;
        initSize(CHORD_SIZE);
        drawChordLine();
    }
}

// Returns the string spacing in x and the fret spacing in y, whichever way the diagram lies. It
// divides afresh on each call, since the first chord can set stringNum without initSize running.
glm::vec2 ChordNodeItem::stringAndFretSpacing() const {
    const int strings = std::max(stringNum, 2);
    if (CHORD_DIRECTION == ChordDirection::Vertical)
        return {width / static_cast<float>(strings - 1), height / static_cast<float>(lineNum - 1)};
    return {height / static_cast<float>(strings - 1), width / static_cast<float>(lineNum - 1)};
}

void ChordNodeItem::drawChordLine() {
    // The old lines go first, so they do not pile up when one setChordData call redraws the grid
    // several times.
    if (chordLineNodeObj) destroyNow(*chordLineNodeObj);
    chordLineNodeObj.reset();
    if (!chordBgNodeObj || stringNum < 2) return;
    Node& lines = chordBgNodeObj->addChild("ChordLine");
    chordLineNodeObj.reset(&lines);
    RectTransform& rt = lines.add<RectTransform>();
    rt.setAnchors({0, 1}, {0, 1});
    rt.setPivot({0, 0});
    rt.setSizeDelta({0, 0});
    rt.setAnchoredPosition({0, 0});
    lines.transform().setLocalScale({1, 1, 1});
    const glm::vec2 spacing = stringAndFretSpacing();
    const float s = spacing.x, f = spacing.y;
    const bool vertical = CHORD_DIRECTION == ChordDirection::Vertical;
    for (int i = 0; i < lineNum; ++i) {
        const float w = i == 0 && baseFret == 1 ? kNutWidth : kLineWidth;
        const float at = f * static_cast<float>(i);
        if (vertical) segment(lines, {0, -at}, {width, -at}, w, BORDER_COLOR);
        else segment(lines, {at, 0}, {at, -height}, w, BORDER_COLOR);
    }
    for (int i = 0; i < stringNum; ++i) {
        const float at = s * static_cast<float>(i);
        if (vertical) segment(lines, {at, 0}, {at, -height}, kLineWidth, BORDER_COLOR);
        else segment(lines, {0, -at}, {width, -at}, kLineWidth, BORDER_COLOR);
    }
}

// Gives the clone for string i, making it when first needed. The result is null if the slot is
// empty and the template or finger layer is missing, so callers must test it. Strings that never
// needed a clone leave empty slots.
Node* ChordNodeItem::cachedClone(std::vector<Ref<Node>>& cache, std::size_t i, const Ref<Node>& templateNode) {
    if (cache.size() <= i) cache.resize(i + 1);
    if (!cache[i] && templateNode && chordFingerNodeObj) {
        Node& copy = clone(*templateNode, chordFingerNodeObj.get(), false);
        copy.transform().setLocalScale({1, 1, 1});
        cache[i].reset(&copy);
    }
    return cache[i].get();
}

// Destroys the clones of strings the chord no longer has: going from 6 strings to 4 removes slots
// 4 and 5.
void ChordNodeItem::trimCache(std::vector<Ref<Node>>& cache, std::size_t keep) {
    for (std::size_t i = keep; i < cache.size(); ++i)
        if (cache[i]) pellomar::destroy(*cache[i]);
    if (cache.size() > keep) cache.resize(keep);
}

void ChordNodeItem::hideCache(std::vector<Ref<Node>>& cache) {
    for (auto& n : cache)
        if (n) n->setActive(false);
}

void ChordNodeItem::drawFingerPoints() {
    const glm::vec2 spacing = stringAndFretSpacing();
    const float s = spacing.x, f = spacing.y;
    const bool vertical = CHORD_DIRECTION == ChordDirection::Vertical;
    const chordrules::ItemBarre barre = chordrules::itemBarre(fingerArr);
    // String 0 lies at the right edge of an upright grid or the top of a horizontal one, and a dot
    // sits midway between two fret lines. In a 140 by 160 grid with spacings 28 and 40 and base
    // fret 1, string 1 at fret 2 lands at x = 140 - 28 = 112 and y = 160 - 60 = 100.
    auto place = [&](int string, int fret, glm::vec2 pivot, Node& n) {
        RectTransform& rt = rectOf(n);
        rt.setAnchors({0, 0}, {0, 0});
        rt.setPivot(pivot);
        const float along = f * static_cast<float>(fret - baseFret) + 0.5f * f;
        rt.setAnchoredPosition(vertical ? glm::vec2{width - s * static_cast<float>(string), height - along}
                                        : glm::vec2{along, height - s * static_cast<float>(string)});
    };
    if (!barre.present()) {
        if (chordCrossFingerObj) pellomar::destroy(*chordCrossFingerObj);
        // With the reference dropped, the next barre chord clones a new bar.
        chordCrossFingerObj.reset();
    } else {
        if (!chordCrossFingerObj && chordFingerDotObj && chordFingerNodeObj) {
            // A template's own bar when it has one; the dot, stretched, otherwise.
            Node* shape = chordFingerNodeObj->find("bar");
            Node& copy = clone(shape ? *shape : *chordFingerDotObj, chordFingerNodeObj.get(), false);
            copy.setName("crossDotObj");
            copy.transform().setLocalScale({1, 1, 1});
            if (auto* img = copy.get<Image>()) img->setSprite(nullptr);
            if (Node* t = copy.find("Text")) t->setActive(false);
            chordCrossFingerObj.reset(&copy);
        }
        if (Node* bar = chordCrossFingerObj.get()) {
            bar->setActive(true);
            // The bar goes first among its siblings and the dots go last, which keeps it beneath
            // them.
            bar->setAsFirstSibling();
            setGraphicColor(*bar, FINGER_COLOR);
            const int g = barre.firstString, h = barre.lastString;
            // The fret is read from the last string under the bar; baseFret stands in if fretArr
            // does not reach that far.
            const int fret = static_cast<std::size_t>(h) < fretArr.size() ? fretArr[static_cast<std::size_t>(h)] : baseFret;
            // The pivot is the end at the first string, so the bar grows towards the last one.
            // Strings 0 to 5 at 28 apart give a length of 140.
            place(g, fret, vertical ? glm::vec2{1, 0.5f} : glm::vec2{0.5f, 1}, *bar);
            const float spanLength = s * static_cast<float>(h - g);
            rectOf(*bar).setSizeDelta(vertical ? glm::vec2{spanLength, FINGER_DOT_WIDTH}
                                               : glm::vec2{FINGER_DOT_WIDTH, spanLength});
        }
    }
    for (std::size_t i = 0; i < fretArr.size(); ++i) {
        if (fretArr[i] <= 0) {
            // An earlier chord may have left a dot on this string.
            if (i < cachedDotObjs.size() && cachedDotObjs[i]) cachedDotObjs[i]->setActive(false);
            continue;
        }
        Node* dot = cachedClone(cachedDotObjs, i, chordFingerDotObj);
        if (!dot) continue;
        dot->setActive(true);
        rectOf(*dot).setSizeDelta({FINGER_DOT_WIDTH, FINGER_DOT_WIDTH});
        // Strings beyond the end of fingerArr count as having finger -1.
        const int finger = i < fingerArr.size() ? fingerArr[i] : -1;
        if (Node* label = dot->find("Text")) {
            label->setActive(SHOW_FINGER_NUM);
            if (auto* t = label->get<Text>()) {
                t->setText(fingerName(finger));
                t->setColor(FINGER_NUM_COLOR);
            }
        }
        Color c = FINGER_COLOR;
        // A finger outside the hand has no colour of its own: it takes the mark colour, as a string without finger.
        if (SHOW_FINGER_COLOR) c = knownFinger(finger) ? fingerColor(finger) : OOXX_COLOR;
        setGraphicColor(*dot, c);
        place(static_cast<int>(i), fretArr[i], {0.5f, 0.5f}, *dot);
        dot->setAsLastSibling();
        // Changes z alone; x and y are what place has just set.
        dot->transform().setLocalPosition({dot->transform().localPosition().x, dot->transform().localPosition().y, 1});
    }
    trimCache(cachedDotObjs, fretArr.size());
    // Hiding the template does not affect later clones, because the loop activates each one it
    // uses.
    if (chordFingerDotObj) chordFingerDotObj->setActive(false);
}

void ChordNodeItem::drawOOXX() {
    const glm::vec2 spacing = stringAndFretSpacing();
    const float s = spacing.x, f = spacing.y;
    (void)f;
    const bool vertical = CHORD_DIRECTION == ChordDirection::Vertical;
    for (std::size_t i = 0; i < fretArr.size(); ++i) {
        // The counterpart of the test in drawFingerPoints: a fret of 1 or more gets a dot,
        // anything lower a mark, so a string does not show both.
        if (fretArr[i] >= 1) {
            if (i < cachedOXObjs.size() && cachedOXObjs[i]) cachedOXObjs[i]->setActive(false);
            continue;
        }
        Node* mark = cachedClone(cachedOXObjs, i, chordFingerOXObj);
        if (!mark) continue;
        mark->setActive(true);
        // A fret of -1 takes picture 0; any other value that gets here, such as 0, takes picture
        // 1.
        const std::size_t picture = fretArr[i] == -1 ? 0 : 1;
        if (picture < oxImages.size()) G::setSpriteWithoutChangeSize(*mark, oxImages[picture]);
        setGraphicColor(*mark, OOXX_COLOR);
        RectTransform& rt = rectOf(*mark);
        rt.setAnchors({0, 0}, {0, 0});
        rt.setPivot({0.5f, 0});
        rt.setSizeDelta({OOXX_WIDTH, OOXX_WIDTH});
        const float across = static_cast<float>(i) * s;
        // The pivot is the middle of the mark's bottom edge. In upright Lite that edge is at 160 +
        // 20 = 180, one mark width above the grid.
        rt.setAnchoredPosition(vertical ? glm::vec2{width - across, height + OOXX_WIDTH}
                                        : glm::vec2{-OOXX_WIDTH, height - across});
    }
    // The inner clamp matters because a stringNum of -1 would turn into a huge count when
    // converted to size_t.
    trimCache(cachedOXObjs, std::max(fretArr.size(), static_cast<std::size_t>(std::max(stringNum, 0))));
    if (chordFingerOXObj) chordFingerOXObj->setActive(false);
}

void ChordNodeItem::drawToneName() {
    const auto& names = currentChordInfo.toneNameArr;
    // Tone names appear only as a full set, one for each string. Otherwise labels from an earlier
    // chord are hidden and kept for reuse.
    if (!SHOW_TONE_NAME || names.empty() || static_cast<int>(names.size()) != stringNum) {
        hideCache(cachedToneObjs);
        return;
    }
    const glm::vec2 spacing = stringAndFretSpacing();
    const float s = spacing.x, f = spacing.y;
    (void)f;
    const bool vertical = CHORD_DIRECTION == ChordDirection::Vertical;
    const float size = static_cast<float>(TONE_NAME_SIZE);
    for (std::size_t i = 0; i < names.size(); ++i) {
        Node* label = cachedClone(cachedToneObjs, i, chordToneNameObj);
        if (!label) continue;
        label->setActive(true);
        if (auto* t = label->get<Text>()) {
            t->setText(names[i]);
            t->setColor(OOXX_COLOR);
        }
        RectTransform& rt = rectOf(*label);
        rt.setAnchors({0, 0}, {0, 0});
        rt.setPivot({0.5f, 0});
        rt.setSizeDelta({size, size});
        const float across = static_cast<float>(i) * s;
        // Names go below an upright grid or to the right of a horizontal one. In BIG the label's
        // bottom is at -40 and its height is 40, so it just touches the grid.
        rt.setAnchoredPosition(vertical ? glm::vec2{width - across, -size} : glm::vec2{width + size, height - across});
    }
    trimCache(cachedToneObjs, static_cast<std::size_t>(stringNum));
}

void ChordNodeItem::showOutLine(bool isShow) {
    if (!outLine) return;
    outLine->setActive(isShow);
    if (!isShow) return;
    // An outline drawn as a box's rim keeps its fill clear.
    if (auto* box = outLine->get<RoundedBox>()) {
        box->outlineColor = OUTLINE_COLOR;
        // The colour is written as a plain field, so the redraw is requested separately.
        box->setVerticesDirty();
    } else {
        setGraphicColor(*outLine, OUTLINE_COLOR);
    }
}

bool ChordNodeItem::outlineShown() const { return outLine && outLine->activeSelf(); }

void ChordNodeItem::showLock(bool isLock) {
    if (lockView) lockView->setActive(isLock);
}

// Reports Lock if the lock view is active at the moment of the click and Hidden otherwise. The
// callback is tested again because it may have been cleared after configUI attached the handler.
void ChordNodeItem::OnChordClick(Node&) {
    if (!ChordClickCallback.live()) return;
    const bool locked = lockView && lockView->activeSelf();
    ChordClickCallback(*this, currentChordInfo, locked ? ExtendButtonType::Lock : ExtendButtonType::Hidden);
}

// Uses the same callback as a click on the diagram, told apart by the type. Lock can come from
// either when the button itself is of that type.
void ChordNodeItem::OnExtendButtonClick() {
    if (ChordClickCallback.live()) ChordClickCallback(*this, currentChordInfo, EXTEND_BUTTON_TYPE);
}

} // namespace pellomar
