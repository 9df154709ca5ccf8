/*
 * Fits a run of measures from a score into one fixed rectangle. init lays the string lines and
 * empties the layers; showStave then draws chords, beats and measures on top, scaled so that the
 * wanted measures fill the width. The scaled widths and offsets are written back into the
 * manager's own records, so the three steps depend on their order. Showing does not clear what an
 * earlier show drew; that takes another init.
 */
#include "notation/choice/cc_stave_fragment.h"

#include "core/nodes/game_object_panel_extend.h"
#include "notation/choice/stave_multiple_choice_manager.h"
#include "notation/stave/cc_stave_sprite_set.h"
#include "notation/tablature/cc_beat_node.h"
#include "notation/tablature/cc_chord_lyrics_nodes.h"
#include "notation/tablature/cc_glyphs.h"
#include "notation/tablature/cc_measure_node.h"
#include "notation/tablature/tab_drawers.h"
#include "notation/window/band_nodes.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>

namespace pellomar {

namespace {
using G = GameObjectPanelExtend;
constexpr float kChordDrop = 40;
constexpr float kMeasureZ = 3;

// A layer of the fragment: a rectangle of no size at its lower left, at height y.
void place(Node* n, float y, float z) {
    if (n) placeRect(*n, {0, 0}, {0, 0}, {0, 0}, {0, y, z});
}
} // namespace

void CCStaveFragment::describe(Type<CCStaveFragment>& type) {
    type.field("stringContentNode", &CCStaveFragment::stringContentNode)
        .field("contentNode", &CCStaveFragment::contentNode)
        .field("chordNode", &CCStaveFragment::chordNode)
        .field("lyricsNode", &CCStaveFragment::lyricsNode)
        .field("chordScale", &CCStaveFragment::chordScale);
}

void CCStaveFragment::init(StaveMultipleChoiceManager& manager) {
    // Kept as a plain pointer, so the manager has to outlive its use here. Until it is set, show
    // returns without drawing.
    smcManager = &manager;
    spriteSet = manager.glyphs();
    if (auto* rt = RectTransform::of(node())) contentSize = rt->rect().size();
    const int s = manager.curStringNum();
    const float h = manager.renderInfor().spaceHeight;
    const float W = contentSize.x, H = contentSize.y;
    // Centres the block of strings: height 300 with 6 strings 30 apart leaves (300 - 180) / 2 = 60
    // below it.
    const float y0 = (H - h * static_cast<float>(s)) * 0.5f;
    if (stringContentNode) {
        G::removeAllChildren(*stringContentNode);
        const auto bar = spriteSet ? spriteSet->unitBarSprite : nullptr;
        // The width is held to at least 1 because it divides W below, and a missing picture may
        // have none.
        const float u = std::max(1.f, tabglyph::width(bar)), v = tabglyph::height(bar);
        for (int i = 0; i < s; ++i) {
            // The bar picture is stretched to the full width by its scale. String i lies in the
            // middle of its row: with a space of 30, string 0 is at 15 and string 1 at 45.
            Node& line = tabglyph::addImage(*stringContentNode, "", bar, W * 0.5f, h * 0.5f + static_cast<float>(i) * h,
                                            {W / u, v > 1 ? 1.f : 2.f}, tabglyph::kGrey, manager.sprite());
            line.setName(std::to_string(i));
            glm::vec3 p = line.transform().localPosition();
            line.transform().setLocalPosition({p.x, p.y, -10});
        }
    }
    place(stringContentNode.get(), y0, 2);
    place(contentNode.get(), y0, -10);
    place(chordNode.get(), H + y0 - kChordDrop, -10);
    if (contentNode) G::removeAllChildren(*contentNode);
    if (chordNode) G::removeAllChildren(*chordNode);
}

// Built anew for each drawing step from the manager's current records. It uses smcManager
// unchecked and relies on the test in show.
TabDrawContext CCStaveFragment::context() const {
    TabDrawContext c = TabDrawContext::of(smcManager->beatRenderArr(), smcManager->measureRenderArr(), nullptr,
                                          spriteSet, Ref<Node>(smcManager->sprite()), smcManager->renderInfor(),
                                          smcManager->curStringNum(), smcManager->stringYs());
    c.small = true;
    c.noShader = true;
    c.vMode = 1;
    return c;
}

void CCStaveFragment::showStave(const TopicInfor& topic) {
    // show takes the measure count before the beat count; a topic keeps the former in topicLength,
    // an answer in measureLength.
    show(topic.beatIndex, topic.measureIndex, topic.topicLength, topic.beatLength);
}

void CCStaveFragment::showStave(const AnserInfor& anser) {
    show(anser.beatIndex, anser.measureIndex, anser.measureLength, anser.beatLength);
}

void CCStaveFragment::show(int firstBeat, int firstMeasure, int measures, int beats) {
    if (!smcManager || measures <= 0 || beats <= 0) return;
    // Chords come first, as they need the first beat's old offset, which drawBeats overwrites.
    // Measures come last, as both earlier steps work out their scale from the old measure width.
    drawChords(firstBeat, firstMeasure, measures);
    drawBeats(firstBeat, beats, measures);
    drawMeasures(firstMeasure, beats, measures);
}

void CCStaveFragment::drawChords(int b, int M, int n) {
    auto& chords = smcManager->chordRenderArr();
    auto& beats = smcManager->beatRenderArr();
    auto& measures = smcManager->measureRenderArr();
    if (!chordNode || M < 0 || M >= measures.count() || b < 0 || b >= beats.count()) return;
    const float w = measures[static_cast<std::size_t>(M)].measureWidth;
    const float x0 = beats[static_cast<std::size_t>(b)].beatOffsetWidth;
    // Treats the n measures as equally wide, after the first: a width of 600 for 2 measures of 400
    // gives 600 / 800 = 0.75.
    const float k = w > 0 ? contentSize.x / (w * static_cast<float>(n)) : 1;
    CCChordNode drawer;
    const TabDrawContext ctx = context();
    for (int i = 0; i < chords.count(); ++i) {
        ChordRender& c = chords[static_cast<std::size_t>(i)];
        if (c.beatRenderIndex < 0 || c.beatRenderIndex >= beats.count()) continue;
        const int m = beats[static_cast<std::size_t>(c.beatRenderIndex)].measureInforIndex;
        // Keeps the chords whose beat lies in measures M to M + n - 1.
        if (m < M || m >= M + n) continue;
        c.chordWidth *= k;
        // Makes the offset relative to the first shown beat: 500 with x0 400 and a scale of 0.75
        // becomes 75. At scale 1 the stored offset stands.
        if (k != 1) c.chordOffsetWidth = k * (c.chordOffsetWidth - x0);
        if (Node* node = drawTabChord(drawer, ctx, c)) {
            node->transform().setLocalScale({chordScale, chordScale, 1});
            node->setParent(chordNode.get(), false);
        }
    }
}

void CCStaveFragment::drawBeats(int b, int c, int n) {
    auto& beats = smcManager->beatRenderArr();
    auto& measures = smcManager->measureRenderArr();
    if (!contentNode || b < 0 || b >= beats.count()) return;
    const int m = beats[static_cast<std::size_t>(b)].measureRenderIndex;
    const float w = m >= 0 && m < measures.count() ? measures[static_cast<std::size_t>(m)].measureWidth : 0;
    const float k = w > 0 ? contentSize.x / (w * static_cast<float>(n)) : 1;
    const float r = smcManager->noteRadius();
    // Beats are laid end to end from half a note radius: with radius 20 and scaled widths of 75,
    // they start at 10, 85 and 160.
    float x = r * 0.5f;
    CCBeatNode drawer;
    const TabDrawContext ctx = context();
    for (int i = b; i < b + c && i < beats.count(); ++i) {
        BeatRender& beat = beats[static_cast<std::size_t>(i)];
        // At scale 1 the record already fits, and its offsets are left as they are.
        if (k != 1) {
            beat.beatWidth *= k;
            beat.beatOffsetMeasureWidth = k * beat.beatOffsetMeasureWidth + r * 0.5f;
            beat.beatOffsetWidth = x;
        }
        if (Node* node = drawTabBeat(drawer, ctx, beat, c)) {
            node->setName("ccNode-b-" + std::to_string(i));
            node->setParent(contentNode.get(), false);
        }
        x += beat.beatWidth;
    }
}

void CCStaveFragment::drawMeasures(int M, int c, int n) {
    auto& measures = smcManager->measureRenderArr();
    if (!contentNode) return;
    CCMeasureNode drawer;
    const TabDrawContext ctx = context();
    for (int j = 0; j < n && M + j < measures.count(); ++j) {
        MeasureRender& m = measures[static_cast<std::size_t>(M + j)];
        // Numbers the shown measures from 0, whatever their place in the score.
        m.measureRenderIndex = j;
        // Equal shares of the width: 600 for 2 measures gives 300 each, at 0 and 300. Showing the
        // same measures again then finds a scale of 600 / (300 × 2) = 1, so the beats are not
        // shrunk twice.
        m.measureWidth = contentSize.x / static_cast<float>(n);
        m.measureOffsetWidth = static_cast<float>(j) * contentSize.x / static_cast<float>(n);
        if (Node* node = drawTabMeasure(drawer, ctx, m, c, n, false, 1)) {
            glm::vec3 p = node->transform().localPosition();
            node->transform().setLocalPosition({p.x, p.y, kMeasureZ});
            node->setParent(contentNode.get(), false);
            // Under the beats, so that a stem runs behind its note's head and number, as on the tablature.
            node->setSiblingIndex(j);
        }
    }
}

} // namespace pellomar
