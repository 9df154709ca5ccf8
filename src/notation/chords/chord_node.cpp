/*
 * Draws a chord diagram into a ready-made tree of scene nodes, whose parts are looked up by name,
 * and shows on it how well the chord is being played. Chord data is stored first, with base fret
 * and barres worked out where needed; drawChordUI then sets the grid measures, clears the last
 * drawing and adds name, grid, barres and dots. Barres, dots and grid lines are created for each
 * drawing and carry one tag, by which they are later removed or recoloured. Parts the tree lacks
 * are held as empty references and passed over. The feedback methods move the level bars and flags
 * without redrawing the chord.
 */
#include "notation/chords/chord_node.h"

#include "core/nodes/game_object_panel_extend.h"
#include "notation/chords/chord_diagram_rules.h"
#include "notation/stave/cc_stave_sprite_set.h"
#include "platform/anim/tween.h"
#include "platform/base/log.h"
#include "platform/data/text.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/render/texture.h"
#include "platform/scene/scene.h"
#include "platform/script/template.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace pellomar {

namespace {

using G = GameObjectPanelExtend;
// Every size tween of a level bar keeps this width, so that only the height moves.
constexpr float kBarWidth = 4;
/// The least space between the finger dots of neighbouring strings or frets.
constexpr float kDotGap = 1.5f;
/// A finger's digit as a share of its dot: the digit's ink stays inside the disc.
constexpr float kDigitShare = 0.9f;
/// The least size a finger's digit is drawn at on the screen, in design units.
constexpr float kLeastDigit = 24;

/// A finger dot fills its cell of the grid, less a gap, so that neighbours stand apart. Where the fret rows are
/// too low for a dot holding a legible digit (a grid of five rows or more), the dot may reach over its fret lines:
/// the dots of one string never stand on neighbouring frets, and those of neighbouring strings stay a string apart.
float dotSide(float stringSpacing, float rowHeight, float scale) {
    // The string spacing has the last word: with spacing 20, rows of 17 and scale 1, the row side
    // asks for max(15.5, 24) = 24, but the dot gets 18.5. The scale must be above 0, which
    // drawnScale ensures.
    return std::min(stringSpacing - kDotGap, std::max(rowHeight - kDotGap, kLeastDigit / scale));
}

/// How many design units of the screen one unit of the grid covers as it stands now; 1 before it is placed.
float drawnScale(const Node& grid) {
    const RectTransform* rt = RectTransform::of(grid);
    const float local = rt ? rt->rect().height : 0;
    const float shown = screenRectOf(grid).height;
    // Falling back to 1 keeps the result above 0, since dotSide and digitSize divide by it.
    return local > 0 && shown > 0 ? shown / local : 1;
}

/// The digit fills its share of the dot, and is never drawn under the least size: a diagram drawn too small for
/// its dots to hold a legible digit (its strings closer than a digit and a gap on the screen) lets the digit reach
/// past the dot's rim, where its ink rim keeps it seen.
float digitSize(float side, float scale) { return std::max(side * kDigitShare, kLeastDigit / scale); }

/// The first descendant of that name, searched depth first.
Node* named(Node& root, std::string_view name) {
    Node* found = nullptr;
    root.visit([&](const Node& n) {
        if (found) return false;
        // The root itself is left out, so a root that bears the searched name does not hide a
        // child of that name. The cast is needed because visit hands out const nodes, though root
        // came in as mutable.
        if (&n != &root && n.name() == name) found = const_cast<Node*>(&n);
        return !found;
    });
    return found;
}

// Adds the missing RectTransform, so the result is never null and callers may use it unchecked.
RectTransform* rectOf(Node& n) {
    RectTransform* rt = RectTransform::of(n);
    return rt ? rt : &n.add<RectTransform>();
}

void show(const Ref<Node>& n, bool on) {
    if (n) n->setActive(on);
}

/// Places a dynamic child on the grid: both anchors at the lower-left corner.
void placeOnGrid(Node& n, glm::vec2 pivot, glm::vec2 at) {
    RectTransform* rt = rectOf(n);
    rt->setAnchors({0, 0}, {0, 0});
    rt->setPivot(pivot);
    rt->setAnchoredPosition(at);
}

// Reaches the node and, if asked, its direct children, but nothing deeper; nodes without a Graphic
// are skipped.
void setColorTree(Node& n, Color c, bool directChildren) {
    if (auto* g = n.get<Graphic>()) g->setColor(c);
    if (!directChildren) return;
    for (std::size_t i = 0; i < n.childCount(); ++i)
        if (auto* g = n.child(i).get<Graphic>()) g->setColor(c);
}

// In units as drawn at 100 pixels a unit: a picture drawn with more detail keeps its size.
glm::vec2 spriteSize(const std::shared_ptr<Sprite>& s) {
    // A missing sprite counts as one full glyph slot, so its node keeps a usable size.
    if (!s) return {ChordNode::kGlyphSlot, ChordNode::kGlyphSlot};
    return s->bounds() * 100.0f;
}

} // namespace

// Lower-cases the asset path before adding the ending, so "A/Line" becomes "a/line.lua"; the
// template files must be registered under lower-case names.
std::string ChordNode::templateFile(const std::string& assetPath) { return lowerAscii(assetPath) + ".lua"; }

// Any chord type but 0 means a ukulele. The string count must stand before bindChildren runs,
// because that looks up one bar and one mute mark per string. Nothing is drawn here: the caller
// follows up with drawChordUI.
ChordNode::ChordNode(Node& chordObj, CCStaveSpriteSet* spriteSet1, const ChordInfor& infor, int chord_type,
                     float scale)
    : StringNumber(chord_type != 0 ? kUkuleleStrings : kGuitarStrings), chordType(chord_type),
      chordGameObj(&chordObj), spriteSet(spriteSet1) {
    G::setScale(chordObj, scale);
    initChordData(infor);
    initRes(spriteSet1);
    bindChildren();
}

// Binds pictures and children but takes no chord, so one of the initChordData methods has to run
// before the first drawing.
ChordNode::ChordNode(Node& chordObj, CCStaveSpriteSet* spriteSet1, int chord_type)
    : StringNumber(chord_type != 0 ? kUkuleleStrings : kGuitarStrings), chordType(chord_type),
      chordGameObj(&chordObj), spriteSet(spriteSet1) {
    initRes(spriteSet1);
    bindChildren();
}

ChordNode::ChordNode(Node& chordObj, CCStaveSpriteSet* spriteSet1) : ChordNode(chordObj, spriteSet1, 0) {}

// May be called again at any time: the lists are emptied first, so a second call replaces the
// references instead of adding to them. It depends on StringNumber and must be repeated when that
// changes.
void ChordNode::bindChildren() {
    chordNameObjs.clear();
    chordOxObjs.clear();
    // One entry per string, empty until found, so that an index stays a string number even where a
    // bar is missing.
    chordStrings.assign(static_cast<std::size_t>(StringNumber), Ref<Node>());
    Node* root = chordGameObj.get();
    if (!root) return;
    backgroudImg.reset(root->get<Graphic>());
    matchFlag.reset(named(*root, "matchFlag"));
    wrongFlag.reset(named(*root, "ErrorFlag"));
    doneFlag.reset(named(*root, "DoneFlag"));
    chordBoxObj.reset(named(*root, "chordBox"));
    chordBorderObj.reset(named(*root, "chordBorder"));
    chordNameObj.reset(named(*root, "chordNameObj"));
    oxContainerObj.reset(named(*root, "OXContainer"));
    Node* only = named(*root, "OnlyNameText");
    onlyNameText.reset(only ? only->get<Text>() : nullptr);
    fretBaseObj0.reset(named(*root, "fretBase0"));
    fretBaseObj1.reset(named(*root, "fretBase1"));
    // Missing slots are stored as empty references too, so that slot k keeps belonging to
    // character k of the name.
    if (chordNameObj)
        for (int k = 0; k < nameLimit; ++k) chordNameObjs.emplace_back(named(*chordNameObj, "name" + std::to_string(k)));
    // Node names count from 1 while the arrays count from 0: "string1" is entry 0.
    if (chordBorderObj)
        for (int i = 0; i < StringNumber; ++i)
            chordStrings[static_cast<std::size_t>(i)].reset(named(*chordBorderObj, "string" + std::to_string(i + 1)));
    if (oxContainerObj)
        for (int i = 1; i <= StringNumber; ++i) chordOxObjs.emplace_back(named(*oxContainerObj, "chordOX_" + std::to_string(i)));
}

// Fetches the pictures at the current detail and keeps them, so it has to run again whenever the
// detail or the sprite set changes. Without a sprite set the pictures fetched earlier stay in
// place.
void ChordNode::initRes(CCStaveSpriteSet* spriteSet1) {
    spriteSet = spriteSet1;
    if (!spriteSet) return;
    if (chordGameObj) spriteSet->setOnParent(chordGameObj.get());
    spChordEm = spriteSet->transparent;
    spChordO = drawn(spriteSet->getChordNameSprite("o"));
    spChordX = drawn(spriteSet->getChordNameSprite("x"));
    spGuitarBorder = drawn(spriteSet->guitarBorder);
    spUkuleleBorder = drawn(spriteSet->ukuleleBorder);
}

void ChordNode::drawSharper(float times) {
    // A factor below 1, an infinity or a NaN all end as 1, the plain pictures. Only the stored
    // pictures are renewed here; the nodes take them up at the next drawing.
    detail = std::isfinite(times) ? std::max(times, 1.0f) : 1.0f;
    initRes(spriteSet);
}

std::shared_ptr<Sprite> ChordNode::drawn(const std::shared_ptr<Sprite>& plain) const {
    return spriteSet ? spriteSet->sharper(plain, detail) : plain;
}

void ChordNode::init() {
    initRes(spriteSet);
    bindChildren();
}

// ---- Chord data.

void ChordNode::initChordData(const ChordInfor& infor) {
    chordname = infor.name;
    baseFret = infor.baseFret;
    fretArr = widen(infor.fretArr);
    fingerArr = widen(infor.fingerArr);
    // Base fret 0 stands for "not given" and is worked out from the frets: {1, 2, 1, 1} becomes
    // base fret 1.
    if (baseFret == 0) calcBaseFret();
    calcBarreArr();
}

void ChordNode::initChordData(const std::string& chordnameP, const std::vector<int>& fretArrP,
                              const std::vector<int>& fingerArrP) {
    chordname = chordnameP;
    fretArr = fretArrP;
    fingerArr = fingerArrP;
    // This form takes no base fret, so it is derived every time and replaces that of the chord
    // before.
    calcBaseFret();
    calcBarreArr();
}

void ChordNode::initChordData(const std::string& chordnameP, int baseFtetP, const std::vector<int>& fretArrP,
                              const std::vector<int>& fingerArrP) {
    chordname = chordnameP;
    baseFret = baseFtetP;
    fretArr = fretArrP;
    fingerArr = fingerArrP;
    if (baseFret == 0) calcBaseFret();
    calcBarreArr();
}

void ChordNode::initChordData(const std::string& chordnameP, int baseFtetP, const std::vector<int>& fretArrP,
                              const std::vector<int>& fingerArrP, const std::vector<int>& barreFretArrP,
                              const std::vector<int>& barreStartArrP, const std::vector<int>& barreEndArrP) {
    chordname = chordnameP;
    baseFret = baseFtetP;
    fretArr = fretArrP;
    fingerArr = fingerArrP;
    if (baseFret == 0) calcBaseFret();
    // The barres are taken as given instead of being read from the fingering. The three arrays run
    // in parallel, one entry per barre; UpdateBarre goes no further than the shortest.
    barreFretArr = barreFretArrP;
    barreStartArr = barreStartArrP;
    barreEndArr = barreEndArrP;
}

// Relies on the children and pictures bound earlier; initUI is the variant that binds them again
// before drawing.
void ChordNode::updateChordUI(const ChordInfor& infor) {
    initChordData(infor);
    drawChordUI();
}

void ChordNode::initUI(const ChordInfor& infor, int, float) {
    initChordData(infor);
    initRes(spriteSet);
    bindChildren();
    drawChordUI();
}

void ChordNode::calcBaseFret() { baseFret = chordrules::nodeBaseFret(fretArr); }

void ChordNode::calcBarreArr() {
    // All six slots start at zero. A slot that gets no entry keeps start and end equal, a span of
    // 0, which UpdateBarre skips, and its fret 0 cannot raise the row count.
    barreFretArr.assign(6, 0);
    barreStartArr.assign(6, 0);
    barreEndArr.assign(6, 0);
    barreNum = 0;
    const auto entries = chordrules::nodeBarres(fretArr, fingerArr);
    // Each finger takes a slot, even one that presses a single string. Frets {-1, 6, 8, 8, 7, 6}
    // with fingers {-1, 1, 2, 3, 4, 1} put finger 1 in slot 0 at fret 6 from string 1 to 5, while
    // fingers 2, 3 and 4 get spans of 0.
    for (const auto& e : entries) {
        if (barreNum >= 6) break;
        const auto p = static_cast<std::size_t>(barreNum);
        barreFretArr[p] = e.fret;
        barreStartArr[p] = e.firstString;
        barreEndArr[p] = e.lastString;
        if (p < barreColors.size()) barreColors[p] = e.finger;
        ++barreNum;
    }
}

int ChordNode::calcFretNum() {
    std::vector<chordrules::BarreEntry> barres;
    // Only the fret is filled in, as the row rule reads nothing else of an entry.
    for (int f : barreFretArr) barres.push_back({f, 0, 0, 0});
    int maxValue = baseFret;
    for (int f : fretArr) maxValue = std::max(maxValue, f);
    for (int f : barreFretArr) maxValue = std::max(maxValue, f);
    // Kept as a side result next to the returned row count: base fret 6 with highest fret 8 stores
    // 8 and returns 3 rows.
    maxFret = maxValue;
    return chordrules::nodeFretRows(baseFret, fretArr, barres);
}

// ---- Drawing.

void ChordNode::drawChordUI() {
    // The row count and string spacing come first, since onGrid, rowHeight and fingerDotSide
    // compute from them and would otherwise place the new chord by the measures of the last one.
    fretNum = calcFretNum();
    // Six strings leave five gaps, so a grid 100 wide gives 20. The lower bound of 1 avoids a
    // division by zero for a single string.
    perWidth = gridSize().x / static_cast<float>(std::max(StringNumber - 1, 1));
    // Clearing must come before the barres and dots are added, because it removes everything that
    // carries their tag.
    clearUI();
    showFullDisplay();
    updateBaseFretAndName(chordname, baseFret);
    updateChordBorder(StringNumber, fretNum);
    UpdateBarre();
    UpdateFretFinger();
    setWhiteStyleUI();
}

void ChordNode::clearUI() {
    if (chordBorderObj) G::removeChildByTag(*chordBorderObj, kDynamicTag);
    show(matchFlag, false);
    show(wrongFlag, false);
    show(doneFlag, false);
    // An empty name and fret 0 hide the name slots and both base fret digits. It also blanks the
    // stored name, which drawChordUI sets again right after.
    updateBaseFretAndName("", 0);
    // Without the transparent picture the marks above the strings are left as they are;
    // UpdateFretFinger sets those of the strings the chord covers.
    if (!spChordEm) return;
    for (auto& ox : chordOxObjs)
        if (ox) {
            ox->setActive(false);
            G::setSpriteWithoutChangeSize(*ox, spChordEm);
        }
}

void ChordNode::updateBaseFretAndName(const std::string& name, int fret) {
    if (onlyNameText) onlyNameText->setText("");
    chordNameStr = name;
    // Chord names are ASCII; a byte without a glyph shows the transparent picture.
    const int n = static_cast<int>(name.size());
    if (name.empty()) {
        for (auto& slot : chordNameObjs) show(slot, false);
    } else {
        if (onlyNameText) onlyNameText->setText(name);
        const chordrules::NameFit fit = chordrules::nodeNameFit(n, kGlyphSlot);
        // A short name narrows the row to its own slots: three characters make it three slots
        // wide, whatever length the last name had.
        if (fit.narrow && chordNameObj)
            if (auto* rt = rectOf(*chordNameObj)) rt->setSizeDelta({kGlyphSlot * static_cast<float>(n), rt->sizeDelta().y});
        float widths = 0, lastHeight = kGlyphSlot;
        // Characters past nameLimit are not shown, though the scale factor counts the full length
        // of the name.
        for (int k = 0; k < nameLimit && k < static_cast<int>(chordNameObjs.size()); ++k) {
            Ref<Node>& slot = chordNameObjs[static_cast<std::size_t>(k)];
            if (!slot) continue;
            if (k >= n) {
                slot->setActive(false);
                continue;
            }
            std::shared_ptr<Sprite> glyph =
                spriteSet ? drawn(spriteSet->getChordNameSprite(std::string(1, name[static_cast<std::size_t>(k)])))
                          : nullptr;
            if (!glyph) glyph = spChordEm;
            slot->setActive(true);
            G::setSpriteWithoutChangeSize(*slot, glyph);
            const glm::vec2 size = spriteSize(glyph);
            // Shrinks a glyph to fit its slot with its proportions kept, and never enlarges it. In
            // a slot of 26, a 52 by 26 picture gets e = 0.5 and ends 26 by 13. The lower bound of
            // 1 avoids dividing by an empty picture's size.
            const float e = std::min({kGlyphSlot / std::max(size.y, 1.0f), kGlyphSlot / std::max(size.x, 1.0f), 1.0f});
            const glm::vec2 fitted = {fit.factor * e * size.x, fit.factor * e * size.y};
            rectOf(*slot)->setSizeDelta(fitted);
            widths += fitted.x;
            lastHeight = fitted.y;
        }
        // Scaled glyphs no longer fill whole slots, so the row takes the sum of their real widths.
        if (fit.factor < 1 && chordNameObj) rectOf(*chordNameObj)->setSizeDelta({widths, lastHeight});
    }
    auto digit = [this](const Ref<Node>& obj, int d) {
        if (!obj) return;
        const auto s = spriteSet ? drawn(spriteSet->getFretSprite(d)) : nullptr;
        obj->setActive(true);
        G::setSpriteWithoutChangeSize(*obj, s);
        rectOf(*obj)->setSizeDelta(spriteSize(s) * 0.5f);
    };
    // Base fret 12 shows 1 and 2, base fret 7 shows a lone 7 in the units place, and base fret 1
    // or less shows no number. showFullDisplay repeats these limits and must change along with
    // them.
    if (fret > 1) {
        digit(fretBaseObj1, fret % 10);
        if (fret > 9) digit(fretBaseObj0, fret / 10);
        else show(fretBaseObj0, false);
    } else {
        show(fretBaseObj0, false);
        show(fretBaseObj1, false);
    }
}

void ChordNode::updateChordBorder(int stringNum, int rows) {
    if (!chordBorderObj) return;
    // Three to five rows have a picture with the fret lines in it. Other counts, such as six rows,
    // yield an empty name and get the plain border with lines added one by one.
    const std::string picture = chordrules::nodeGridPicture(stringNum, rows);
    std::shared_ptr<Sprite> grid =
        spriteSet && !picture.empty() ? drawn(spriteSet->getChordTableSprite(picture)) : nullptr;
    if (grid) {
        G::setSpriteWithoutChangeSize(*chordBorderObj, grid);
        return;
    }
    G::setSpriteWithoutChangeSize(*chordBorderObj, stringNum == kUkuleleStrings ? spUkuleleBorder : spGuitarBorder);
    if (picture.empty()) AddLines(rows);
}

// Creates a child of the grid that lasts until the next clearUI. The tag is what clearUI removes
// it by, and the name is what switchFingerMode later reads the finger from. Returns null when
// there is no grid or the template fails to load, which is logged; callers then stop adding nodes
// of that kind.
Node* ChordNode::addDynamic(const std::string& templatePath, const std::string& name) {
    if (!chordBorderObj) return nullptr;
    try {
        Node& n = TemplateLibrary::global().instantiate(templateFile(templatePath), chordBorderObj.get());
        n.setName(name);
        n.setTag(kDynamicTag);
        n.transform().setLocalScale({1, 1, 1});
        return &n;
    } catch (const std::exception& e) {
        logError("ChordNode: no template {}: {}", templatePath, e.what());
        return nullptr;
    }
}

glm::vec2 ChordNode::gridSize() const {
    const RectTransform* rt = chordBorderObj ? RectTransform::of(*chordBorderObj) : nullptr;
    const glm::vec2 size = rt ? glm::vec2{rt->rect().width, rt->rect().height} : glm::vec2{0, 0};
    // Each side falls back to the default on its own, so the measures stay usable before the grid
    // has been laid out.
    return {size.x > 0 ? size.x : borderW, size.y > 0 ? size.y : borderH};
}

// The row count is 0 until a chord is drawn, hence the lower bound of 1.
float ChordNode::rowHeight() const { return gridSize().y / static_cast<float>(std::max(fretNum, 1)); }

// Gives the centre of a cell, measured from the lower-left corner. String 0 lies on the right edge
// and the base fret in the top row. On a grid of 100 by 90 with spacing 20, three rows and base
// fret 6, string 1 at fret 8 lands at x = 100 - 20 = 80 and y = 90 - 2.5 * 30 = 15. The string may
// be fractional, which centres a barre between two strings.
glm::vec2 ChordNode::onGrid(float string, int fret) const {
    const glm::vec2 grid = gridSize();
    return {grid.x - perWidth * string, grid.y - (static_cast<float>(fret - baseFret) + 0.5f) * rowHeight()};
}

float ChordNode::fingerDotSide() const {
    return dotSide(perWidth, rowHeight(), chordBorderObj ? drawnScale(*chordBorderObj) : 1);
}

void ChordNode::AddLines(int lineCount) {
    lineCount = std::max(lineCount, 3);
    const glm::vec2 grid = gridSize();
    // Rows are parted by one line fewer than their number: six rows on a height of 120 get lines
    // at 20, 40, 60, 80 and 100.
    for (int i = 1; i < lineCount; ++i) {
        Node* line = addDynamic(kLineTemplate, "h_line" + std::to_string(i));
        if (!line) return;
        // The line is inset by one unit at each end and keeps the thickness its template gives it.
        rectOf(*line)->setSizeDelta({grid.x - 2, rectOf(*line)->sizeDelta().y});
        placeOnGrid(*line, {0, 0.5f}, {1, grid.y * static_cast<float>(i) / static_cast<float>(lineCount)});
    }
}

void ChordNode::UpdateBarre() {
    if (barreFretArr.empty()) return;
    const std::size_t n = std::min({barreFretArr.size(), barreStartArr.size(), barreEndArr.size()});
    for (std::size_t i = 0; i < n; ++i) {
        const int s = barreEndArr[i] - barreStartArr[i];
        // A finger on one string or on two neighbouring strings gets no barre; its dots alone show
        // it.
        if (s <= 1) continue;
        const int finger = i < barreColors.size() ? barreColors[i] : 0;
        // The finger's digit must stay the last character of the name, because switchFingerMode
        // reads it back from there.
        Node* barre = addDynamic(kBarreTemplate, "barre" + std::to_string(finger));
        if (!barre) return;
        barreColor = fingerColor(finger);
        setColorTree(*barre, barreColor, true);
        // As tall as the dots it joins, its round ends round the first and last of them.
        const float side = fingerDotSide();
        // Spans from the centre of the first dot to that of the last, plus half a dot at each end:
        // spacing 20 over 4 gaps with side 18.5 gives 98.5.
        rectOf(*barre)->setSizeDelta({perWidth * static_cast<float>(s) + side, side});
        placeOnGrid(*barre, {0.5f, 0.5f},
                    onGrid(static_cast<float>(barreStartArr[i] + barreEndArr[i]) / 2, barreFretArr[i]));
    }
}

void ChordNode::UpdateFretFinger() {
    const bool fingers = !fingerArr.empty();
    // Frets beyond the instrument's strings are ignored, and a shorter array leaves the remaining
    // strings without a dot.
    for (std::size_t i = 0; i < fretArr.size() && static_cast<int>(i) < StringNumber; ++i) {
        const int fret = fretArr[i];
        Node* ox = i < chordOxObjs.size() ? chordOxObjs[i].get() : nullptr;
        // Fret -1 is a muted string and gets the cross; 0 and other values below 1 get the circle.
        // Neither gets a dot.
        if (fret < 1) {
            if (ox) {
                ox->setActive(true);
                G::setSpriteWithoutChangeSize(*ox, fret == -1 ? spChordX : spChordO);
            }
            continue;
        }
        // A pressed string shows no mark, so one left by the last chord is blanked and hidden.
        if (ox) {
            G::setSpriteWithoutChangeSize(*ox, spChordEm);
            ox->setActive(false);
        }
        // A fingering shorter than the frets gives -1 here for the strings it does not reach.
        const int finger = fingers && i < fingerArr.size() ? fingerArr[i] : -1;
        Node* dot = addDynamic(kFingerTemplate, fingers ? "finger" + std::to_string(finger) : "finger");
        if (!dot) return;
        const float side = fingerDotSide();
        rectOf(*dot)->setSizeDelta({side, side});
        placeOnGrid(*dot, {0.5f, 0.5f}, onGrid(static_cast<float>(i), fret));
        // A finger the hand does not have, or no finger array, leaves a grey dot without a label.
        const bool known = fingers && knownFinger(finger);
        if (auto* g = dot->get<Graphic>()) g->setColor(known ? fingerColor(finger) : kUnknownFingerColor);
        if (Node* label = dot->find("Text"))
            if (auto* t = label->get<Text>()) {
                // Best fit is switched off so that the size set next is the one used.
                t->setBestFit(false);
                t->setFontSize(digitSize(side, drawnScale(*chordBorderObj)));
                t->setText(known ? fingerName(finger) : "");
            }
    }
}

// Tints only the fixed parts, by reference, so the finger colours just given to dots and barres
// are left alone.
void ChordNode::setWhiteStyleUI() {
    if (backgroudImg) backgroudImg->setColor(palette::white);
    auto ink = [](const Ref<Node>& n) {
        if (n)
            if (auto* g = n->get<Graphic>()) g->setColor(newStyleColor);
    };
    ink(chordBorderObj);
    for (auto& ox : chordOxObjs) ink(ox);
    ink(fretBaseObj0);
    ink(fretBaseObj1);
    for (auto& slot : chordNameObjs) ink(slot);
}

// Dots, barres and lines are children of the grid and vanish with it. The white background undoes
// the transparent one that the name-only mode sets. The match, wrong and done flags are not
// touched.
void ChordNode::hideAll() {
    show(chordBoxObj, false);
    show(fretBaseObj0, false);
    show(fretBaseObj1, false);
    show(chordNameObj, false);
    show(chordBorderObj, false);
    show(oxContainerObj, false);
    if (onlyNameText) onlyNameText->node().setActive(false);
    if (backgroudImg) backgroudImg->setColor(palette::white);
    for (auto& bar : chordStrings) show(bar, false);
}

// Brings back the diagram drawn last without building it again, and hides the level bars until new
// feedback arrives.
void ChordNode::showFullDisplay() {
    show(chordBoxObj, false);
    if (onlyNameText) onlyNameText->node().setActive(false);
    for (auto& bar : chordStrings) show(bar, false);
    show(chordNameObj, true);
    show(chordBorderObj, true);
    show(oxContainerObj, true);
    // The digits as the last draw left them.
    show(fretBaseObj0, baseFret > 9);
    show(fretBaseObj1, baseFret > 1);
}

void ChordNode::showChordMode(ChordMode mode) {
    // Everything is hidden first, so that each mode only has to switch on its own parts and
    // nothing remains of the mode before.
    hideAll();
    switch (mode) {
    case ChordMode::FullDisplay:
        showFullDisplay();
        switchFingerMode(0);
        break;
    case ChordMode::NoFinger:
        showFullDisplay();
        // The same diagram, but with grey dots and barres and no digits.
        switchFingerMode(1);
        break;
    case ChordMode::OnlyName:
        if (backgroudImg) backgroudImg->setColor(transColor);
        if (onlyNameText) onlyNameText->node().setActive(true);
        break;
    default: showFullDisplay(); break;
    }
}

// Recolours what is already drawn: mode 0 gives finger colours and labels, any other mode grey
// without labels. A later drawing colours the dots by finger again, so the mode has to be applied
// after it.
void ChordNode::switchFingerMode(int mode) {
    Node* root = chordGameObj.get();
    if (!root) return;
    Node* top = root;
    while (top->parent()) top = top->parent();
    top->visit([mode](const Node& cn) {
        if (cn.tag() != kDynamicTag || cn.name().empty()) return true;
        Node& n = const_cast<Node&>(cn);
        // Takes the finger from the last character of the name: "finger3" and "barre3" both give
        // 3. This holds for single digits only.
        const int finger = cn.name().back() - '0';
        const bool colored = mode == 0;
        if (cn.name().find("finger") != std::string::npos) {
            if (auto* g = n.get<Graphic>()) g->setColor(colored ? fingerColor(finger) : kUnknownFingerColor);
            if (Node* label = n.find("Text"))
                if (auto* t = label->get<Text>()) t->setText(colored ? fingerName(finger) : "");
        } else if (cn.name().find("barre") != std::string::npos) {
            setColorTree(n, colored ? fingerColor(finger) : kUnknownFingerColor, true);
        }
        return true;
    });
}

void ChordNode::setHighLight(bool highLight) {
    isHighLight = highLight;
    if (!chordBoxObj) return;
    chordBoxObj->setActive(highLight);
    if (auto* g = chordBoxObj->get<Graphic>()) g->setColor({0, 1, 0, 1});
}

// 1 shows the match flag, -1 the wrong flag, and any other value neither; the done flag goes off
// in each case.
void ChordNode::setWrong(int type) {
    show(matchFlag, type == 1);
    show(wrongFlag, type == -1);
    show(doneFlag, false);
}

// ---- Recognition feedback.

void ChordNode::popFlag(Node& flag) {
    // The flag starts at one and a half times its size and bounces back to normal within half a
    // second.
    flag.transform().setLocalScale({1.5f, 1.5f, 1});
    tween::scale(flag, 1.0f, 0.5f).ease(Ease::OutBounce);
}

void ChordNode::updateChordStatus(int status, const std::vector<int>& statusArr, const std::vector<float>& freArr,
                                  const std::vector<float>& baseFreArr, int validStatus, bool playRight) {
    // The chord as a whole was hit: every bar grows to the full height of the grid, whatever the
    // single strings reported, and the match flag pops up if asked for.
    if (status == 1 && validStatus == 0) {
        for (int i = 0; i < StringNumber && i < static_cast<int>(chordStrings.size()); ++i) {
            Node* bar = chordStrings[static_cast<std::size_t>(i)].get();
            if (!bar) break;
            bar->setActive(true);
            tween::size(*rectOf(*bar), {kBarWidth, gridSize().y}, 0.2f);
        }
        if (playRight && matchFlag) {
            matchFlag->setActive(true);
            popFlag(*matchFlag);
        }
        return;
    }
    const int count = std::min(static_cast<int>(baseFreArr.size()), StringNumber);
    for (int i = 0; i < count; ++i) {
        Node* bar = static_cast<std::size_t>(i) < chordStrings.size() ? chordStrings[static_cast<std::size_t>(i)].get() : nullptr;
        if (!bar) return;
        // Bar i belongs to expected frequency i, while statusArr runs parallel to the heard ones,
        // so the match supplies the index. Expecting 110 with {82.4, 110.3} heard gives j = 1, and
        // the level is statusArr[1]. A string without a match counts as level 0.
        const int j = chordrules::matchingFrequency(baseFreArr[static_cast<std::size_t>(i)], freArr);
        const int level = j >= 0 && static_cast<std::size_t>(j) < statusArr.size() ? statusArr[static_cast<std::size_t>(j)] : 0;
        bar->setActive(true);
        // Level 5 raises the bar to 0.48 of the grid's height. Below 3 the bar shrinks away, in
        // half the time it takes to rise.
        if (level >= 3) tween::size(*rectOf(*bar), {kBarWidth, chordrules::levelBarHeight(level, gridSize().y)}, 0.2f);
        else tween::size(*rectOf(*bar), {kBarWidth, 0}, 0.1f);
    }
    show(matchFlag, false);
}

void ChordNode::clearBars(bool animate) {
    for (int i = 0; i < StringNumber && i < static_cast<int>(chordStrings.size()); ++i) {
        Node* bar = chordStrings[static_cast<std::size_t>(i)].get();
        if (!bar) break;
        if (animate) {
            // The bar shrinks but its node stays active, ready for the next level.
            tween::size(*rectOf(*bar), {kBarWidth, 0}, 0.1f);
            continue;
        }
        // Running tweens on both the node and its rectangle are stopped first; one still running
        // would go on changing the size after it is set to zero.
        tween::kill(*bar);
        if (auto* rt = RectTransform::of(*bar)) {
            tween::kill(*rt);
            rt->setSizeDelta({kBarWidth, 0});
        }
        bar->setActive(false);
    }
}

// Mode 1 marks a match without the done flag and never raises the wrong flag. Mode 2 adds the done
// flag and keeps a match once it is shown. Other modes also pop the flag, and on failure can show
// the wrong one.
void ChordNode::setChordStatus(int status, int mode) {
    if (mode == 1) {
        if (status == 1) {
            show(doneFlag, false);
            show(wrongFlag, false);
            show(matchFlag, true);
        } else {
            show(doneFlag, false);
            clearBars(false);
            show(matchFlag, false);
        }
        return;
    }
    if (mode == 2) {
        if (status == 1) {
            show(wrongFlag, false);
            show(matchFlag, true);
            show(doneFlag, true);
        } else if (!(matchFlag && matchFlag->activeSelf())) {
            clearBars(false);
        }
        return;
    }
    if (status == 1) {
        show(wrongFlag, false);
        show(matchFlag, true);
        show(doneFlag, true);
        if (matchFlag) popFlag(*matchFlag);
        return;
    }
    show(matchFlag, false);
    clearBars(false);
    // With curStatusShowMode at 0 a failure only clears the match flag and bars, without showing
    // the wrong flag.
    if (curStatusShowMode != 0 && wrongFlag) {
        wrongFlag->setActive(true);
        popFlag(*wrongFlag);
    }
}

// The done flag outlives this call unless mode is 1, and the bars shrink visibly.
void ChordNode::clearStatus(int mode) {
    show(matchFlag, false);
    show(wrongFlag, false);
    if (mode == 1) show(doneFlag, false);
    clearBars(true);
}

// Leaves the done flag as it is and drops the bars at once, where clearStatus lets them shrink.
void ChordNode::clearChordStatus() {
    show(wrongFlag, false);
    show(matchFlag, false);
    clearBars(false);
}

// ---- Test chords.

void ChordNode::showTestData() {
    initTestDataDm();
    drawChordUI();
}
void ChordNode::initTestDataDm() {
    // Finger 1 holds strings 1 and 5 at fret 6, which draws a barre over four gaps on a grid of
    // three rows.
    initChordData("#Dm", 6, {-1, 6, 8, 8, 7, 6}, {-1, 1, 2, 3, 4, 1});
}
// The highest fret is 5, so the base fret comes out as 1 and the grid gets five rows, with a barre
// at fret 4.
void ChordNode::initTestDataNoBaseFret() { initChordData("#Cm1", {4, 5, 4, 4, 4, 0}, {1, 2, 1, 1, 1, -1}); }
// The given base fret 3 is kept, and the highest fret 7 makes five rows. No finger is used twice,
// so there is no barre.
void ChordNode::makeTestDataBT() { initChordData("#CmAm7", 3, {-1, 4, 0, 6, 7, 5}, {-1, 1, 2, 3, 4, 0}); }

UkuleleChordNode::UkuleleChordNode(Node& chordObj, CCStaveSpriteSet* spriteSet1, const ChordInfor& infor,
                                   int instrument_type, float scale)
    : ChordNode(chordObj, spriteSet1, infor, instrument_type, scale) {
    // The base constructor has bound children for the count that instrument_type implies, which is
    // the guitar's when it is 0. Setting four strings therefore calls for binding again.
    StringNumber = kUkuleleStrings;
    chordType = 1;
    bindChildren();
}

// Passes chord type 1 down, so the base constructor already binds for four strings and no second
// binding is needed.
UkuleleChordNode::UkuleleChordNode(Node& chordObj, CCStaveSpriteSet* spriteSet1) : ChordNode(chordObj, spriteSet1, 1) {
    StringNumber = kUkuleleStrings;
    chordType = 1;
}

void UkuleleChordNode::showTestData() {
    makeUkuleleTestData();
    drawChordUI();
}
void UkuleleChordNode::makeUkuleleTestData() { initChordData("#Fm", {0, 6, 5, 4}, {0, 1, 2, 3}); }
// The highest fret 6 lies past the fifth, so the base fret becomes 4; finger 1 spans strings 0 to
// 2 and draws a barre.
void UkuleleChordNode::makeUkuleleTestDataNoBaseFret() { initChordData("#Cm", {4, 4, 4, 6}, {1, 1, 1, 3}); }
void UkuleleChordNode::makeUkuleleTestDataB7() { initChordData("B7", 0, {1, 2, 1, 1}, {1, 2, 1, 1}); }

// The caller owns the returned object and still has to call drawChordUI, as the constructors only
// load the chord and bind the nodes.
std::unique_ptr<ChordNode> makeChordNode(Node& chordObj, CCStaveSpriteSet* spriteSet, const ChordInfor& chord,
                                         int chordType) {
    if (chordType != 0) return std::make_unique<UkuleleChordNode>(chordObj, spriteSet, chord, chordType, 1);
    return std::make_unique<ChordNode>(chordObj, spriteSet, chord, chordType, 1);
}

} // namespace pellomar
