/*
 * Draws music symbols as text objects and shows a smoothed frame rate. The factory keeps one
 * hidden template, writes the wanted glyph into it, measures it and hands out an active clone of
 * that size. The demo page puts such clones on the node "Line", working out each one's place from
 * the position and width of the one before, so the order of the calls is the order on the line.
 * The frame-rate label is separate: it counts frames over a period, blends the result into the
 * last shown value, and is switched through a static reference to the instance created last.
 */
#include "devscenes/monitors/music_font_demo.h"

#include "core/scenes/zq_scene_manager.h"
#include "platform/render/font.h"
#include "platform/render/text.h"
#include "platform/scene/engine.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"

#include <fmt/core.h>

namespace pellomar {

namespace {
constexpr float kFrameRate = 100;
constexpr float kSmoothing = 0.4f;
constexpr float kStemOverlap = 2;
constexpr float kStemTilt = -15;
} // namespace

MusicScoreTextFactory& MusicScoreTextFactory::Instance() {
    static MusicScoreTextFactory factory;
    return factory;
}

// Ties the private-use code points of the header's constants to glyph names; a code point added
// there needs an entry here too.
void MusicScoreTextFactory::addFont() {
    // The music font has no stem glyph (stems are drawn as lines): a thin vertical bar of the text font stands in.
    addGlyphAliases(kFont, {
                               {0xE001, {"clefs.G"}},           {0xE002, {"clefs.F"}},
                               {0xE003, {"clefs.C"}},           {0xE021, {"noteheads.s0"}},
                               {0xE022, {"noteheads.s1"}},      {0xE023, {"noteheads.s2"}},
                               {0xE031, {"", U'\u2502'}},       {0xE041, {"flags.d3"}},
                               {0xE042, {"flags.u3"}},          {0xE043, {"flags.d4"}},
                               {0xE044, {"flags.u4"}},          {0xE045, {"flags.d5"}},
                               {0xE046, {"flags.u5"}},          {0xE047, {"flags.d6"}},
                               {0xE048, {"flags.u6"}},          {0xE051, {"dots.dot"}},
                               {0xE052, {"", U'\u2236'}},       {0xE061, {"rests.0"}},
                               {0xE062, {"rests.2"}},           {0xE063, {"rests.3"}},
                               {0xE064, {"rests.4"}},           {0xE065, {"rests.5"}},
                               {0xE066, {"rests.6"}},           {0xE071, {"accidentals.sharp"}},
                               {0xE072, {"accidentals.flat"}},  {0xE073, {"accidentals.natural"}},
                               {0xE081, {"noteheads.s2cross"}},
                           });
}

Node& MusicScoreTextFactory::getTextObj(const std::string& unicode, float fSize) {
    // The template is built on the first call, and again if its node or its text has gone.
    if (!textObj || !text) {
        Node& made = createNode("musicScoreText");
        RectTransform& r = made.add<RectTransform>();
        r.setAnchors({0, 1}, {0, 1});
        // With the pivot at the left edge, a glyph's anchored x is where it starts, which lets the
        // demo page find the next place by adding widths.
        r.setPivot({0, 0.26f});
        r.setAnchoredPosition({0, 0});
        Text& t = made.add<Text>();
        t.setFont(kFont);
        t.setFontSize(fontSize);
        t.setColor(palette::ink);
        t.setHorizontalOverflow(HorizontalOverflow::Overflow);
        t.raycastTarget = false;
        // The template stays inactive so that only its clones are seen; each clone is switched on
        // below.
        made.setActive(false);
        textObj.reset(&made);
        text.reset(&t);
    }
    // Text and size go into the template before measuring and cloning, so the clone carries both.
    // The template keeps them until the next call overwrites them.
    text->setText(unicode);
    text->setFontSize(fSize);
    const glm::vec2 size{text->preferredWidth(), text->preferredHeight()};
    Node& copy = clone(*textObj);
    copy.setName("musicScoreText");
    copy.get<RectTransform>()->setSizeDelta(size);
    copy.setActive(true);
    return copy;
}

void MusicScoreText::describe(Type<MusicScoreText>& type) {
    type.field("testText", &MusicScoreText::testText).method("backScene", &MusicScoreText::backScene);
}

void MusicScoreText::backScene() { ZqSceneManager::Instance()->BackScene(); }

void MusicScoreText::onFirstFrame() {
    using F = MusicScoreTextFactory;
    if (Text* t = testText.get())
        t->setText(fmt::format("{} {} {} {} {} {} {} {} {}", F::highG2, F::lowF4, F::alto, F::noteHeadWhole,
                               F::noteHeadHalf, F::noteHeadQuarter, F::noteStem, F::noteTailEighthDown,
                               F::noteTailEighthUp));
    Node* line = nullptr;
    // The first scene that has a "Line" wins; later scenes are not searched.
    for (Scene* scene : Engine::current().scenes().scenes())
        if (!line) line = scene->findByName("Line");
    if (!line) return;
    F& factory = F::Instance();
    // Side by side, each after the one before.
    RectTransform* previous = nullptr;
    // Moves a glyph along the line only: its y stays as made. It also becomes `previous`, which
    // the next position is worked out from.
    const auto place = [&](Node& glyph, float x) {
        glyph.setParent(line, false);
        RectTransform* r = glyph.get<RectTransform>();
        r->setAnchoredPosition({x, r->anchoredPosition().y});
        previous = r;
    };
    for (const char* glyph : {F::highG2, F::lowF4, F::alto, F::noteHeadWhole, F::noteHeadHalf, F::noteHeadQuarter}) {
        Node& g = factory.getTextObj(glyph, F::fontSize);
        // The first glyph keeps the x it was made with, 0. With widths of 50 and 40 the second
        // starts at 50 and the third at 90.
        place(g, previous ? previous->anchoredPosition().x + previous->sizeDelta().x : g.get<RectTransform>()->anchoredPosition().x);
    }
    Node& stem = factory.getTextObj(F::noteStem, F::fontSize);
    // `previous` is set by now, as the loop has placed six glyphs. The stem starts 2 units inside
    // the last note head, so that they touch: a head at 90 that is 30 wide puts it at 118.
    place(stem, previous->anchoredPosition().x + previous->sizeDelta().x - kStemOverlap);
    stem.transform().setLocalEulerAngles({0, 0, kStemTilt});
    Node& tail = factory.getTextObj(F::noteTailEighthDown, F::fontSize);
    // Here `previous` is the stem, so the tail overlaps the stem and not the note head.
    place(tail, previous->anchoredPosition().x + previous->sizeDelta().x - kStemOverlap);
}

// From 100 shown and 60 measured comes 84, and a second 60 gives 74.4, so a single odd period
// moves the label only part of the way.
float smoothedFps(float lastShown, float measured) { return lastShown + kSmoothing * (measured - lastShown); }

void ShowFPS::describe(Type<ShowFPS>& type) {
    type.field("text", &ShowFPS::text)
        .field("updateInterval", &ShowFPS::updateInterval)
        .staticMethod("S_SetIsShow", &ShowFPS::S_SetIsShow)
        .method("switchShow", &ShowFPS::switchShow);
}

void ShowFPS::S_SetIsShow(bool isShow) {
    ShowFPS* self = instance.get();
    // Until a `ShowFPS` has been created there is nothing to switch, and the call is dropped.
    if (!self) return;
    self->isShow = isShow;
    if (Text* t = self->text.get()) t->node().setActive(isShow);
}

void ShowFPS::onCreated() {
    Engine::current().setTargetFrameRate(kFrameRate);
    lastTime_ = Time::unscaledNow();
    frameNumber_ = 0;
    instance.reset(this);
}

void ShowFPS::onFrame() {
    if (!isShow) return;
    frameNumber_ += 1;
    const double now = Time::unscaledNow();
    // Frames are counted until the period is full; the label and the count stay as they are until
    // then.
    if (now < lastTime_ + updateInterval) return;
    // Divides by the time that really passed, not by `updateInterval`, as a period ends on a frame
    // and may run over: 33 frames in 0.55 s give 60.
    const float measured = static_cast<float>(frameNumber_ / (now - lastTime_));
    lastFps = smoothedFps(lastFps, measured);
    frameNumber_ = 0;
    lastTime_ = now;
    if (Text* t = text.get()) t->setText(fmt::format("{:.2f}FPS", lastFps));
}

} // namespace pellomar
