#include "notation/showcase/staff_notation_view.h"

#include "core/nodes/game_object_panel_extend.h"
#include "core/nodes/object_pool.h"
#include "engines/score/qvt_parse.h"
#include "engines/score/qvt_util.h"
#include "notation/glyphs/glyph_choice.h"
#include "notation/glyphs/mn_sprite_set.h"
#include "notation/glyphs/music_notation_config.h"
#include "notation/nodes/mn_beat_node.h"
#include "notation/nodes/mn_measure_node.h"
#include "notation/nodes/mn_span_nodes.h"
#include "notation/rules/notation_rules.h"
#include "notation/window/band_nodes.h"
#include "platform/base/log.h"
#include "platform/render/canvas.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"
#include "ui/effects/skew_image.h"

#include <algorithm>

namespace pellomar {

namespace {

using G = GameObjectPanelExtend;

// Glyph sprites are drawn at 30 pixels a staff space.
constexpr float kSpacePixels = MNSpriteSet::kSpacePixels;
constexpr int kMaxTracks = 2;
// Spaces between a changed time signature and the measure's start, a lead before its first head.
constexpr float kTimeChangeGap = 0.3f;

Node& makeTemplate(Node& parent, const std::string& name, bool image, bool text) {
    Node& t = parent.addChild(name);
    t.add<RectTransform>();
    if (image) t.add<UISkewImage>().raycastTarget = false;
    if (text) {
        Text& label = t.add<Text>();
        label.setFont("Black");
        label.setFontSize(24);
        label.setColor(Color::rgb(0x3B3355));
        label.setHorizontalOverflow(HorizontalOverflow::Overflow);
        label.raycastTarget = false;
    }
    return t;
}

} // namespace

void StaffNotationView::describe(Type<StaffNotationView>& type) {
    type.field("spaceHeight", &StaffNotationView::spaceHeight)
        .field("baseNoteWidth", &StaffNotationView::baseNoteWidth)
        .field("trackSpace", &StaffNotationView::trackSpace)
        .field("cursorOffsetWidth", &StaffNotationView::cursorOffsetWidth);
}

void StaffNotationView::onCreated() { content.reset(&maskedContent(node())); }

void StaffNotationView::ensurePools() {
    ObjectPool& pools = ObjectPool::getInstance();
    Node& templates = node().addChild("templates");
    templates.setActive(false);
    // Pools other score views made stay as they are: they may hold that view's nodes.
    if (!pools.hasPool("ccNode")) pools.createPool("ccNode", 64, makeTemplate(templates, "ccNode", false, false));
    if (!pools.hasPool("skimageNode"))
        pools.createPool("skimageNode", 512, makeTemplate(templates, "skimageNode", true, false));
    if (!pools.hasPool("lyricsNode"))
        pools.createPool("lyricsNode", 32, makeTemplate(templates, "lyricsNode", false, true));
    if (!pools.hasPool("mnChordNameNode"))
        pools.createPool("mnChordNameNode", 16, makeTemplate(templates, "mnChordNameNode", false, true));
    destroyNow(templates);
}

void StaffNotationView::clear() {
    for (auto& s : staves)
        if (Node* n = s.get()) {
            while (n->childCount() > 0) G::removeFromParent(n->child(n->childCount() - 1));
            destroyNow(*n);
        }
    staves.clear();
    drawn = 0;
}

bool StaffNotationView::load(const std::string& path) {
    const std::optional<std::string> text = QVTUtil::readScoreFile(path);
    return loadText(text ? *text : std::string(), path);
}

bool StaffNotationView::loadText(const std::string& text, const std::string& path) {
    ensurePools();
    clear();
    QvtConfig config(0);
    config.isNolinear = 1;
    const QvtInfor info = !text.empty() ? QVTParse::parseStr(text, &config) : QvtInfor{};
    std::vector<int> shown;
    for (int t = 0; t < std::min(info.trackNum, kMaxTracks); ++t) shown.push_back(t);
    msRender = MusicScoreRender{};
    if (!shown.empty()) {
        RenderInfor ri;
        ri.baseNoteWidth = baseNoteWidth;
        ri.spaceHeight = spaceHeight;
        ri.viewWidth = RectTransform::of(node()) ? RectTransform::of(node())->rect().width : 1334;
        ri.type = 1;
        msRender = QVTParse::render(ri, Array<int>(shown), Array<int>{}, -1, 0);
    }
    const int tracks = std::min<int>(static_cast<int>(shown.size()), msRender.trackRenderArr.count());
    if (tracks == 0) logError("StaffNotationView: the score {} did not load; showing empty staves", path);
    const float height = RectTransform::of(node()) ? RectTransform::of(node())->rect().height : 400;
    const int slots = std::max(tracks, 1);
    float width = 0;
    for (int t = 0; t < tracks; ++t)
        width = std::max(width, msRender.trackRenderArr[static_cast<size_t>(t)].totalWidth);
    for (int s = 0; s < slots; ++s) {
        Node& staff = content->addChild("staff-" + std::to_string(s));
        auto& rt = staff.add<RectTransform>();
        rt.setAnchors({0, 0}, {0, 0});
        rt.setPivot({0, 0});
        rt.setSizeDelta({0, 0});
        // The block from the volta brackets over the first staff's chord names to the low notes under the last staff
        // (stems under a staff point up; a head under a ledger line reaches one and a half spaces below it) stands
        // centred.
        const float above = 5 * spaceHeight + 125, below = (slots - 1) * trackSpace + 1.5f * spaceHeight;
        const float first = height / 2 - (above - below) / 2;
        rt.setAnchoredPosition({0, first - s * trackSpace});
        staves.emplace_back(&staff);
        // The five lines, from the clef to the end.
        MNSpriteSet& set = MNSpriteSet::Instance();
        const float x0 = cursorOffsetWidth - 8 * spaceHeight, x1 = cursorOffsetWidth + std::max(width, 400.f);
        for (int line = 0; line < 5; ++line) {
            Node& l = staff.addChild("staffLine");
            auto& lrt = l.add<RectTransform>();
            lrt.setAnchors({0, 0}, {0, 0});
            lrt.setPivot({0, 0.5f});
            lrt.setSizeDelta({x1 - x0, 1.2f});
            lrt.setAnchoredPosition({x0, line * spaceHeight});
            auto& img = l.add<Image>();
            img.setSprite(set.unit44);
            img.setColor(Color{0, 0, 0, 1});
            img.raycastTarget = false;
        }
        if (s >= tracks) continue;
        // A wide key signature pushes the clef further left than the lines begin: they then reach under it too.
        const float headLeft = drawTrack(staff, msRender.trackRenderArr[static_cast<size_t>(s)], s, s);
        if (const float from = std::min(x0, headLeft - spaceHeight / 2); from < x0)
            for (std::size_t c = 0; c < staff.childCount(); ++c)
                if (RectTransform* lrt = RectTransform::of(staff.child(c)); lrt && staff.child(c).name() == "staffLine") {
                    lrt->setSizeDelta({x1 - from, lrt->sizeDelta().y});
                    lrt->setAnchoredPosition({from, lrt->anchoredPosition().y});
                }
    }
    RectTransform::of(*content)->setSizeDelta({cursorOffsetWidth + width + 200, 0});
    if (tracks > 0) transport.setTrack(msRender.trackRenderArr[0], msRender.totalTime);
    else transport.setOnsets({}, {}, 0, 0);
    Reset();
    return tracks > 0;
}

float StaffNotationView::timeChangeWidth(const MeasureRender& m) const {
    const MNSpriteSet& set = MNSpriteSet::Instance();
    const float scale = spaceHeight / kSpacePixels;
    auto row = [&](int value) {
        float wide = 0;
        for (char c : std::to_string(value)) wide += StaffNode::w(glyphchoice::digitFor(set.tempoSpriteMap, c)) * scale;
        return wide;
    };
    return std::max(row(m.numerator), row(m.denominator));
}

float StaffNotationView::keyChangeWidth(const MeasureRender& m, const MeasureRender& previous) const {
    const MNSpriteSet& set = MNSpriteSet::Instance();
    const float scale = spaceHeight / kSpacePixels;
    const notationrules::KeyGlyphWidths widths{StaffNode::w(set.inflexionReset) * scale,
                                               StaffNode::w(set.inflexionAsc) * scale,
                                               StaffNode::w(set.inflexionDesc) * scale, spaceHeight};
    return notationrules::keyChangeWidth(m.key, previous.key, m.clef, widths);
}

float StaffNotationView::drawTrack(Node& staff, const TrackRender& track, int slot, int trackIndex) {
    MNSpriteSet& set = MNSpriteSet::Instance();
    const float scale = spaceHeight / kSpacePixels;
    MusicNotationConfig::spaceHeight = spaceHeight;
    MusicNotationConfig::globalScale = scale;
    auto adopt = [&](CCNode& n) {
        if (Node* o = n.getGameObject()) {
            G::addChild(staff, *o);
            ++drawn;
        }
    };
    float headLeft = cursorOffsetWidth;
    MNMeasureNode measure;
    measure.spriteSet = &set;
    measure.spaceHeight = spaceHeight;
    measure.cursorOffsetWidth = cursorOffsetWidth;
    measure.beatLead = beatLead();
    measure.baseNoteWidth = baseNoteWidth;
    measure.beatRenderArr = &track.beatRenderArr;
    measure.beatCount = track.beatRenderArr.count();
    measure.measureRenderArr = &track.measureRenderArr;
    measure.measureCount = track.measureRenderArr.count();
    measure.isNolinear = 1;
    measure.isCombineTrack = slot > 0;
    // Bar lines are drawn after the rest: a change of key stands between its bar line and the first note.
    measure.drawSplitLine = false;
    for (int i = 0; i < track.measureRenderArr.count(); ++i) {
        const MeasureRender& m = track.measureRenderArr[static_cast<size_t>(i)];
        measure.measureRender = m;
        measure.initMeasureNode(scale);
        // A change of key or time stands between the bar line and the first head: the time just left of the
        // measure's start, the key's change left of it, and the bar line (with its number and repeat signs) a gap
        // further left.
        const MeasureRender* prev = i > 0 ? &track.measureRenderArr[static_cast<size_t>(i - 1)] : nullptr;
        const float timeWidth = prev && (prev->numerator != m.numerator || prev->denominator != m.denominator)
                                    ? timeChangeWidth(m) + kTimeChangeGap * spaceHeight
                                    : 0;
        const float keyWidth = prev && prev->key != m.key ? keyChangeWidth(m, *prev) : 0;
        const float barX =
            timeWidth + keyWidth > 0 ? -timeWidth - keyWidth - notationrules::kChangeGap * spaceHeight : 0;
        const float clefLeft = measure.drawMeasureNode(barX, -timeWidth, false);
        if (i == 0)
            if (Node* o = measure.getGameObject()) headLeft = G::getPosition(*o).x + clefLeft;
        // The key's change is drawn right of minus its width: the time stands there.
        if (keyWidth > 0 && timeWidth > 0)
            if (Node* o = measure.getGameObject())
                for (std::size_t c = 0; c < o->childCount(); ++c)
                    if (Node& key = o->child(c); key.find("key"))
                        G::setPosition(key, G::getPosition(key).x - timeWidth, G::getPosition(key).y);
        measure.drawSplit(barX, false);
        adopt(measure);
    }
    MNBeatNode beat;
    beat.spriteSet = &set;
    beat.spaceHeight = spaceHeight;
    beat.cursorOffsetWidth = cursorOffsetWidth + beatLead();
    beat.beatRenderArr = &track.beatRenderArr;
    beat.beatCount = track.beatRenderArr.count();
    beat.isCombineTrack = slot > 0;
    for (const BeatRender& b : track.beatRenderArr) {
        beat.beatRender = b;
        const int mi = b.measureRenderIndex;
        beat.measureRender = mi >= 0 && mi < track.measureRenderArr.count()
                                 ? track.measureRenderArr[static_cast<size_t>(mi)]
                                 : MeasureRender{};
        // Bar lines stand at the measures' starts, a lead left of their first heads.
        beat.barLeft = beat.measureRender.measureOffsetWidth - b.beatOffsetWidth - beatLead();
        beat.barRight = beat.barLeft + beat.measureRender.measureWidth;
        beat.initBeatNode(scale);
        beat.drawBeatNode();
        adopt(beat);
    }
    MNEffectNode effect;
    effect.spriteSet = &set;
    effect.spaceHeight = spaceHeight;
    effect.cursorOffsetWidth = cursorOffsetWidth + beatLead();
    effect.beatLead = beatLead();
    effect.measureRenderArr = &track.measureRenderArr;
    effect.beatRenderArr = &track.beatRenderArr;
    auto spans = [&](const auto& arr) {
        for (int i = 0; i < arr.count(); ++i) {
            effect.effectRender = arr[static_cast<size_t>(i)];
            effect.effectIndex = i;
            effect.initEffectNode(scale);
            adopt(effect);
        }
    };
    spans(track.octaveABRenderArr);
    spans(track.crescendoRenderArr);
    spans(track.letRingRenderArr);
    spans(track.vibratoRenderArr);
    spans(track.trillRenderArr);
    spans(track.torusRenderArr);
    if (slot == 0) {
        MNChordNode chord;
        chord.spriteSet = &set;
        chord.spaceHeight = spaceHeight;
        chord.cursorOffsetWidth = cursorOffsetWidth + beatLead();
        chord.noteHeadSprite = set.noteHeadWhole;
        for (const ChordRender& c : track.chordRenderArr) {
            chord.chordRender = c;
            chord.chordRenderIndex = c.chordRenderIndex;
            chord.initChordNode();
            chord.drawChordNode(false);
            adopt(chord);
        }
    }
    MNLyricsNode lyric;
    lyric.spriteSet = &set;
    lyric.spaceHeight = spaceHeight;
    lyric.cursorOffsetWidth = cursorOffsetWidth + beatLead();
    lyric.beatRenderArr = &track.beatRenderArr;
    lyric.lyricsRenderArr = &track.lyricsRenderArr;
    // Each syllable stands centred under its head: half a head's width in from the beat's left.
    lyric.radius = StaffNode::w(set.noteHeadQuarter) * lyric.globalScale / 2;
    // A syllable stands 100 under its node. The row stands halfway between the lowest marks under a staff (a tuplet
    // bracket, 3.6 spaces down) and the stems rising from the next one (1.5 spaces over its top line); its letters
    // stand about 10 over the foot of their box.
    const float rowFoot = (1.9f * spaceHeight - trackSpace) / 2 - 10;
    for (int i = 0; i < track.lyricsRenderArr.count(); ++i) {
        lyric.lyricsRender = track.lyricsRenderArr[static_cast<size_t>(i)];
        lyric.lyricsIndex = i;
        lyric.initLyricsNode();
        lyric.drawLyricsNode(false, true);
        if (Node* o = lyric.getGameObject()) G::setPosition(*o, G::getPosition(*o).x, rowFoot + 100);
        adopt(lyric);
    }
    (void)trackIndex;
    return headLeft;
}

void StaffNotationView::Reset() {
    playing = false;
    time = 0;
    scrollTo(0);
}

void StaffNotationView::onFrame() {
    if (!playing) return;
    time = std::min(time + Time::delta(), transport.totalTime());
    scrollTo(transport.positionAt(time));
    if (time >= transport.totalTime()) playing = false;
}

void StaffNotationView::scrollTo(float x) {
    if (Node* c = content.get()) RectTransform::of(*c)->setAnchoredPosition({-x, 0});
}

} // namespace pellomar
