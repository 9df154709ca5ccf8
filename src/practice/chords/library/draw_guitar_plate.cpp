/*
 * Turns taps on a chart into one fret per string and draws the result. onPointerClick converts a
 * click to the plate's units, plateHit finds the string and fret, PlateMarks::Calculate changes
 * the marks, and tapAt then refreshes labels and dots and calls the owner. The marks in `plate`
 * are the state; the rest is derived from them. Init has to come first: it sets the string spacing
 * and `laidOut`, and until then tapAt ignores taps.
 */
#include "practice/chords/library/draw_guitar_plate.h"

#include "core/state/application_data.h"
#include "notation/chords/chord_records.h"
#include "platform/base/log.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"

#include <cmath>

namespace pellomar {

// ---- The marks.

void PlateMarks::reset() {
    minfret = maxfret = -1;
    stringPoint.clear();
    // Fret 0 for each string makes a reset plate all open; a missing entry would mute it.
    for (int s = 1; s <= stringNum; ++s) stringPoint[s] = 0;
}

// The range starts at the tried fret and is widened by the other strings. String s is skipped
// because its old mark would be replaced, open strings because they take no finger. With fretSpan
// 5 and a mark at fret 3, fret 7 passes (7 - 3 = 4) and fret 8 does not.
bool PlateMarks::CheckLegitimacy(int s, int f) {
    minfret = maxfret = f;
    for (const auto& [string, fret] : stringPoint) {
        if (string == s || fret < 1) continue;
        maxfret = std::max(maxfret, fret);
        minfret = std::min(minfret, fret);
    }
    return maxfret - minfret < fretSpan;
}

void PlateMarks::Calculate(int s, int f) {
    auto it = stringPoint.find(s);
    if (f >= 1) {
        if (it != stringPoint.end() && it->second == f) {
            it->second = 0;
        } else if (CheckLegitimacy(s, f)) {
            // The assignment also brings a muted string back, since it adds the missing entry. A
            // refused tap leaves the map unchanged.
            stringPoint[s] = f;
        }
        return;
    }
    // An entry is dropped whether open or fretted, so a string marked at fret 3 goes straight to
    // muted, and the next tap up here opens it.
    if (it != stringPoint.end()) stringPoint.erase(it);
    else stringPoint[s] = 0;
}

std::vector<int> PlateMarks::fretArr() const {
    // Muted strings keep the -1: four strings with marks {1:0, 2:2, 4:3} give {0, 2, -1, 3}.
    std::vector<int> frets(static_cast<std::size_t>(stringNum), -1);
    for (const auto& [s, f] : stringPoint)
        if (s >= 1 && s <= stringNum) frets[static_cast<std::size_t>(s - 1)] = f;
    return frets;
}

glm::ivec2 plateHit(glm::vec2 local, float leftDis, float topDis, float stringDis, float fretDis, int stringNum,
                    int totalFrets) {
    int s = 0;
    if (stringDis > 0) {
        const float d = local.x - leftDis;
        const int q = static_cast<int>(std::trunc(d / stringDis));
        const int r = static_cast<int>(std::trunc(std::fmod(d, stringDis)));
        // Rounds to the nearest string: with leftDis 20 and stringDis 40, x 75 gives q 1, r 15 and
        // string 2, while x 85 gives r 25, past half the gap, and string 3. Truncation goes
        // towards zero, so a tap less than one gap left of the first string still counts as string
        // 1.
        s = q < 0 ? 0 : (stringDis * 0.5f < static_cast<float>(r) ? q + 2 : q + 1);
        s = std::min(s, stringNum);
    }
    const float e = -local.y - topDis;
    // With topDis 20 and fretDis 30, y -75 gives e 55 and fret 2, and y -15 gives e -5 and fret 0,
    // above the nut.
    int f = e < 0 ? 0 : static_cast<int>(std::trunc(e / fretDis)) + 1;
    f = std::min(f, totalFrets);
    return {s, f};
}

// ---- The chart.

void DrawGuitarPlate::describe(Type<DrawGuitarPlate>& type) {
    type.field("TOP_DIS", &DrawGuitarPlate::TOP_DIS)
        .field("LEFT_DIS", &DrawGuitarPlate::LEFT_DIS)
        .field("BOTTOM_DIS", &DrawGuitarPlate::BOTTOM_DIS)
        .field("RIGHT_DIS", &DrawGuitarPlate::RIGHT_DIS)
        .field("FRET_DIS", &DrawGuitarPlate::FRET_DIS)
        .field("total_fret_num", &DrawGuitarPlate::total_fret_num)
        .field("lineWidth", &DrawGuitarPlate::lineWidth)
        .field("flagPointWidth", &DrawGuitarPlate::flagPointWidth)
        .field("pointWidth", &DrawGuitarPlate::pointWidth)
        .field("textSize", &DrawGuitarPlate::textSize)
        .field("fretSpan", &DrawGuitarPlate::fretSpan)
        .field("flagText", &DrawGuitarPlate::flagText)
        .field("lineColor", &DrawGuitarPlate::lineColor)
        .field("flagPointColor", &DrawGuitarPlate::flagPointColor)
        .field("pointColor", &DrawGuitarPlate::pointColor)
        .field("textColor", &DrawGuitarPlate::textColor)
        .field("autoInit", &DrawGuitarPlate::autoInit);
}

void DrawGuitarPlate::onCreated() {
    if (auto* rt = RectTransform::of(node())) {
        const glm::vec2 before = rt->rect().size();
        // With the pivot at the top left, the height Init sets later extends the plate downwards
        // from a fixed top edge.
        rt->setPivot({0, 1});
        rt->setSizeDelta(before);
    }
    const glm::vec3 p = node().transform().localPosition();
    node().transform().setLocalPosition({p.x, p.y, p.z + 1});
    if (autoInit) Init();
}

Node& DrawGuitarPlate::layer(const char* name) {
    // A layer covers the plate exactly, so that what it holds is placed from the plate's lower-left corner.
    Node& n = node().addChild(name);
    RectTransform& rt = n.add<RectTransform>();
    rt.setAnchors({0, 0}, {1, 1});
    rt.setSizeDelta({0, 0});
    rt.setAnchoredPosition({0, 0});
    return n;
}

Node& DrawGuitarPlate::line(Node& parent, glm::vec2 a, glm::vec2 b, float width, Color color) {
    Node& n = parent.addChild("segment");
    RectTransform& rt = n.add<RectTransform>();
    Image& img = n.add<Image>();
    img.setColor(color);
    img.raycastTarget = false;
    rt.setAnchors({0, 0}, {0, 0});
    // Only level and upright segments can be drawn: whatever is not exactly level becomes an
    // upright one at the smaller x.
    const bool horizontal = a.y == b.y;
    rt.setPivot(horizontal ? glm::vec2{0, 0.5f} : glm::vec2{0.5f, 0});
    rt.setAnchoredPosition({std::min(a.x, b.x) - (horizontal ? width / 2 : 0), std::min(a.y, b.y)});
    rt.setSizeDelta(horizontal ? glm::vec2{std::abs(b.x - a.x) + width, width} : glm::vec2{width, std::abs(b.y - a.y)});
    return n;
}

void DrawGuitarPlate::CreateText(glm::vec2 position, const std::string& text, std::vector<Ref<Text>>& into) {
    // Without a template no labels are made, and setStringLabel's bounds check copes with the
    // empty list.
    if (!flagText) return;
    Node& copy = clone(flagText->node(), &node(), false);
    copy.transform().setLocalScale({1, 1, 1});
    RectTransform* rt = RectTransform::of(copy);
    if (rt) {
        rt->setAnchors({0, 0}, {0, 0});
        rt->setAnchoredPosition(position);
    }
    Text* t = copy.get<Text>();
    t->setText(text);
    t->setColor(textColor);
    copy.setActive(true);
    into.emplace_back(t);
}

void DrawGuitarPlate::Init() {
    stringNum = ApplicationData::isGuitar() ? kGuitarStrings : kUkuleleStrings;
    plate.stringNum = stringNum;
    plate.fretSpan = fretSpan;
    stringTextArr.clear();
    fretTextArr.clear();
    RectTransform* rt = RectTransform::of(node());
    if (!rt) return;
    // Other directions get only a width: laidOut is not set on this path, so such a plate takes no
    // taps.
    if (direction != 0) {
        rt->setSizeDelta({LEFT_DIS + RIGHT_DIS + FRET_DIS * static_cast<float>(total_fret_num), rt->sizeDelta().y});
        return;
    }
    if (!flagText) logError("请建一个Text放到子类里");
    if (flagText) flagText->node().setActive(false);
    const float W = rt->rect().width;
    // n strings have n - 1 gaps: a width of 220 with margins of 20 spaces four strings 60 apart.
    stringDis = (W - LEFT_DIS - RIGHT_DIS) / static_cast<float>(stringNum - 1);
    const float H = TOP_DIS + BOTTOM_DIS + FRET_DIS * static_cast<float>(total_fret_num);
    rt->setSizeDelta({rt->sizeDelta().x, H});
    const float y0 = H - TOP_DIS;
    Node& border = layer("border");
    line(border, {W - RIGHT_DIS, y0}, {LEFT_DIS, y0}, lineWidth * 10, lineColor);
    for (int g = 1; g <= total_fret_num; ++g) {
        const float y = y0 - FRET_DIS * static_cast<float>(g);
        line(border, {LEFT_DIS, y}, {W - RIGHT_DIS, y}, lineWidth * 3, lineColor);
        CreateText({LEFT_DIS - textSize, y0 - FRET_DIS * (static_cast<float>(g) - 0.5f)}, std::to_string(g), fretTextArr);
    }
    for (int i = 0; i < stringNum; ++i) {
        // Runs from the right-hand, thinnest string to the left; setStringLabel relies on the
        // labels being appended in this order.
        const float x = W - RIGHT_DIS - stringDis * static_cast<float>(i);
        line(border, {x, BOTTOM_DIS}, {x, y0}, lineWidth * (1.0f + 0.4f * static_cast<float>(i)), lineColor);
        CreateText({x, y0 + textSize}, "X", stringTextArr);
    }
    // Pairs are string gaps from the left string and frets from the nut: {2.5, 4.5} is midway
    // between strings 3 and 4, in the middle of fret 5.
    static const std::vector<glm::vec2> six = {{2.5f, 4.5f}, {2.5f, 6.5f}, {2.5f, 8.5f}, {1.5f, 11.5f},
                                               {3.5f, 11.5f}, {2.5f, 14.5f}, {2.5f, 16.5f}};
    static const std::vector<glm::vec2> four = {{1.5f, 4.5f}, {1.5f, 6.5f}, {1.5f, 9.5f}, {0.6f, 11.5f},
                                                {2.4f, 11.5f}, {1.5f, 14.5f}};
    Node& inlays = layer("point");
    for (glm::vec2 ab : stringNum == kGuitarStrings ? six : four) {
        Node& dot = inlays.addChild("inlay");
        RectTransform& d = dot.add<RectTransform>();
        dot.add<CircleImage>().setColor(flagPointColor);
        d.setAnchors({0, 0}, {0, 0});
        d.setSizeDelta({flagPointWidth, flagPointWidth});
        d.setAnchoredPosition({LEFT_DIS + stringDis * ab.x, y0 - FRET_DIS * ab.y});
    }
    laidOut = true;
}

void DrawGuitarPlate::setStringLabel(int s, const char* label) {
    // Labels are kept from the right-hand string: string s has label stringNum - s.
    const int i = stringNum - s;
    if (i >= 0 && i < static_cast<int>(stringTextArr.size()) && stringTextArr[static_cast<std::size_t>(i)])
        stringTextArr[static_cast<std::size_t>(i)]->setText(label);
}

void DrawGuitarPlate::ResetChordInfor() {
    plate.stringNum = stringNum;
    plate.reset();
    for (auto& t : stringTextArr)
        if (t) t->setText("O");
    DrawPoint();
}

void DrawGuitarPlate::DrawPoint() {
    if (!fingerPoints) fingerPoints.reset(&layer("fingerPoint"));
    while (fingerPoints->childCount() > 0) destroyNow(fingerPoints->child(0));
    RectTransform* rt = RectTransform::of(node());
    if (!rt) return;
    const float y0 = rt->rect().height - TOP_DIS;
    for (const auto& [s, f] : plate.stringPoint) {
        if (f < 1) continue;
        Node& dot = fingerPoints->addChild("finger" + std::to_string(s));
        RectTransform& d = dot.add<RectTransform>();
        auto& img = dot.add<CircleImage>();
        img.setColor(pointColor);
        img.raycastTarget = false;
        d.setAnchors({0, 0}, {0, 0});
        d.setSizeDelta({pointWidth, pointWidth});
        d.setAnchoredPosition({LEFT_DIS + stringDis * static_cast<float>(s - 1), y0 - (static_cast<float>(f) - 0.5f) * FRET_DIS});
    }
}

void DrawGuitarPlate::tapAt(glm::vec2 local) {
    if (direction != 0 || !laidOut) return;
    const glm::ivec2 hit = plateHit(local, LEFT_DIS, TOP_DIS, stringDis, FRET_DIS, stringNum, total_fret_num);
    const int s = hit.x, f = hit.y;
    if (s == 0) return;
    plate.Calculate(s, f);
    for (int k = 1; k <= stringNum; ++k) {
        auto it = plate.stringPoint.find(k);
        setStringLabel(k, it == plate.stringPoint.end() ? "X" : "O");
    }
    fretArr = plate.fretArr();
    DrawPoint();
    // Called even when the mark was refused; the array is then unchanged, and the point still
    // names the fret that was tapped.
    if (onClickCall.live()) onClickCall(fretArr, {static_cast<float>(s), static_cast<float>(f)});
}

void DrawGuitarPlate::onPointerClick(PointerEvent& e) {
    const Rect screen = screenRectOf(node());
    RectTransform* rt = RectTransform::of(node());
    if (!rt || screen.width <= 0 || screen.height <= 0) return tapAt({0, 0});
    // A plate 220 units wide shown 440 pixels wide turns a tap 150 pixels from its left edge into
    // x 75.
    const Rect r = rt->rect();
    // From the top-left corner, y negative downwards.
    const glm::vec2 local{(e.position.x - screen.x) * r.width / screen.width,
                          (e.position.y - (screen.y + screen.height)) * r.height / screen.height};
    tapAt(local);
}

} // namespace pellomar
