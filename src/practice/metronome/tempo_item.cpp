/*
 * Shows one beat as a group of bars, the number visible giving its accent, and flashes them in
 * time. init must run first, since it finds the nodes the other methods work on. A running fade is
 * stopped before new colours are set, or it would paint over them.
 */
#include "practice/metronome/tempo_item.h"

#include "platform/render/graphic.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"

#include <string>

namespace pellomar {

namespace {
Color toColor(Rgba32 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }
} // namespace

void TempoItem::describe(Type<TempoItem>& type) {
    type.field("scaleX", &TempoItem::scaleX)
        .field("isHighLight", &TempoItem::isHighLight)
        .method("switchMode", &TempoItem::switchMode)
        .method("hidden", &TempoItem::hidden);
}

void TempoItem::init(Node& obj) {
    itemObj = Ref<Node>(&obj);
    for (int i = 0; i < itemCount; ++i)
        objArr[static_cast<std::size_t>(i)] = Ref<Node>(obj.find("SubItem" + std::to_string(i + 1) + "/Image"));
}

TempoMode TempoItem::switchMode() {
    const int m = static_cast<int>(mode);
    // Goes 0, 1, 2, 3 and back to 0; a mode outside that range is kept.
    if (m >= 0 && m <= 3) mode = static_cast<TempoMode>((m + 1) % 4);
    showMode(mode);
    return mode;
}

void TempoItem::showMode(TempoMode shown) {
    // The mode's number is the count of bars shown: 2 shows bars 0 and 1.
    for (int i = 0; i < itemCount; ++i)
        if (Node* bar = objArr[static_cast<std::size_t>(i)].get()) bar->setActive(i < static_cast<int>(shown));
}

void TempoItem::showInit(float scale, TempoMode tempoMode) {
    scaleX = scale;
    mode = tempoMode;
    if (Node* item = itemObj.get()) {
        item->setActive(true);
        glm::vec3 s = item->transform().localScale();
        s.x = scale;
        item->transform().setLocalScale(s);
    }
    stopRoutines();
    paint(deflautCor);
    showMode(tempoMode);
}

void TempoItem::showHighLight(bool highlight, float period, int blinkingMode) {
    isHighLight = highlight;
    if (highlight || blinkingMode == 1) {
        stopRoutines();
        // In blinking mode 1 unhighlighted beats flash too, in highlightCor, so the highlighted
        // one takes highlightCor1.
        startRoutine(showHLHB(period, highlight && blinkingMode == 1 ? highlightCor1 : highlightCor));
    } else {
        stopRoutines();
        paint(deflautCor);
    }
}

void TempoItem::hidden() {
    if (Node* item = itemObj.get()) item->setActive(false);
}

Routine TempoItem::showHLHB(float period, Rgba32 hColor) {
    float t = 0;
    paint(beatFadeColour(hColor, deflautCor, t, period));
    // With a period of 0.6 s the first colour holds for 0.15 s, then t runs from 0.2 to 0.6 at
    // double speed in about 0.2 s, so the fade ends within the period.
    t = period / 3;
    co_await wait::seconds(period * 0.25f);
    while (true) {
        t += Time::delta() * 2;
        if (t > period) co_return;
        co_await wait::frame();
        paint(beatFadeColour(hColor, deflautCor, t, period));
    }
}

void TempoItem::paint(Rgba32 colour) {
    for (auto& bar : objArr)
        if (Node* n = bar.get())
            if (Graphic* g = n->get<Graphic>()) g->setColor(toColor(colour));
}

} // namespace pellomar
