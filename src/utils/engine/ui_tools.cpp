/*
 * Relays pointer, drag and selection events to callbacks, tests what lies under the pointer,
 * measures and fits text, and runs two timed effects. Text measuring rests on a function that
 * gives one character's advance: the overloads taking a font or a text object lead to the shared
 * summing or line-breaking code through it. The counting label and the pulsing button run as
 * routines on shared hosts, so they outlast the call that starts them.
 */
#include "utils/engine/ui_tools.h"

#include "platform/input/input.h"
#include "platform/render/text.h"
#include "platform/scene/engine.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/scene/transform.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "utils/engine/delay.h"
#include "utils/text/utf.h"

#include <cmath>
#include <unordered_map>

namespace pellomar {

// A relay already on the node is reused, so callbacks set earlier stay in place while the latest
// call's index wins.
CUGUI& CUGUI::Get(Node& node, int index) {
    CUGUI* relay = node.get<CUGUI>();
    if (!relay) {
        relay = &node.add<CUGUI>();
        // Selection needs its own component: the relay has a field named onSelect, so it cannot
        // also have a method of that name.
        node.add<CUGUISelection>();
    }
    relay->index_ = index;
    return *relay;
}

// The engine's pointer is one finger, the left button.
void CUGUI::onPointerDown(PointerEvent& e) {
    // Stored before the callbacks run, because they receive only the relay and read the event from
    // it. The other handlers keep this order.
    o_PointerEventData = e;
    onPress(*this);
    onPressLeft(*this);
}
void CUGUI::onPointerUp(PointerEvent& e) {
    o_PointerEventData = e;
    onLift(*this);
    onLiftLeft(*this);
}
void CUGUI::onPointerClick(PointerEvent& e) {
    o_PointerEventData = e;
    onClick(*this);
    onClickLeft(*this);
}
void CUGUI::onPointerEnter(PointerEvent& e) {
    o_PointerEventData = e;
    onInto(*this);
}
void CUGUI::onPointerExit(PointerEvent& e) {
    o_PointerEventData = e;
    onleave(*this);
}
void CUGUI::onBeginDrag(PointerEvent& e) {
    o_PointerEventData = e;
    // The drag root's handlers run before this relay's own callback and get the live event, not
    // the stored copy.
    if (Node* root = o_dragRoot.get())
        EventSystem::bubble<BeginDragHandler>(root, [&](BeginDragHandler& h) { h.onBeginDrag(e); });
    onDragBeginEvent(*this);
}
void CUGUI::onDrag(PointerEvent& e) {
    o_PointerEventData = e;
    if (Node* root = o_dragRoot.get()) EventSystem::bubble<DragHandler>(root, [&](DragHandler& h) { h.onDrag(e); });
    onDragEvent(*this);
}
void CUGUI::onEndDrag(PointerEvent& e) {
    o_PointerEventData = e;
    if (Node* root = o_dragRoot.get())
        EventSystem::bubble<EndDragHandler>(root, [&](EndDragHandler& h) { h.onEndDrag(e); });
    onDragEndEvent(*this);
}
void CUGUISelection::onSelect() {
    if (CUGUI* relay = node().get<CUGUI>()) {
        // The flag tells the two notices apart: false here, true in onUpdateSelected.
        relay->o_BaseEventData = {&node(), false};
        relay->onSelect(*relay);
    }
}
void CUGUISelection::onUpdateSelected() {
    if (CUGUI* relay = node().get<CUGUI>()) {
        relay->o_BaseEventData = {&node(), true};
        relay->onUpdateSelect(*relay);
    }
}

glm::vec3 CUITools::mousePosition() {
    if (Input::touchCount() > 0) {
        glm::vec2 p = Input::touch(0).position;
        return {p.x, p.y, 0};
    }
    glm::vec2 p = Input::mousePosition();
    return {p.x, p.y, 0};
}

bool CUITools::IsClickUI(const std::vector<uint8_t>& layers) {
    std::vector<uint8_t> wanted = layers.empty() ? std::vector<uint8_t>{5} : layers;
    glm::vec3 p = mousePosition();
    // Goes through the whole hit list, so a match need not be the first hit.
    for (Node* hit : EventSystem::raycastAll({p.x, p.y}))
        for (uint8_t layer : wanted)
            if (hit->layer() == layer) return true;
    return false;
}

bool CUITools::IsClickUIObj(const std::function<bool(Node&)>& predicate) {
    // Calling an empty std::function would throw, so a missing predicate counts as no hit.
    if (!predicate) return false;
    glm::vec3 p = mousePosition();
    for (Node* hit : EventSystem::raycastAll({p.x, p.y}))
        if (predicate(*hit)) return true;
    return false;
}

void CText::TextChange(Callback<void(std::string)> text, float startValue, float endValue, Callback<void()> endEvent) {
    struct Count {
        // The parameters are taken by value so that they live in the coroutine frame; references
        // would dangle once TextChange returns.
        static Routine run(Callback<void(std::string)> text, float value, float end, Callback<void()> endEvent) {
            // Counting from 0 to 60 gives a step of 2, so the label shows 2, 4 and so on up to 60.
            // A falling count gets a negative step.
            float step = (end - value) / 30;
            for (int n = 0; n < 30; ++n) {
                value += step;
                text(std::to_string(static_cast<long long>(std::nearbyint(value))));
                co_await wait::seconds(Time::delta());
            }
            // Thirty float additions can drift, so the last text is made from the end value
            // itself.
            text(std::to_string(static_cast<long long>(std::nearbyint(end))));
            endEvent();
        }
    };
    CMono::mono()->startRoutine(Count::run(std::move(text), startValue, endValue, std::move(endEvent)));
}

float CText::GetTextStringLength(const std::function<float(char32_t)>& advance, const std::string& message) {
    float sum = 0;
    for (char32_t c : toUtf32(message)) sum += advance(c);
    return sum;
}

std::function<float(char32_t)> CText::fontAdvance(const std::string& font, float fontSize, FontStyle fontStyle) {
    // Each character is laid out alone and its advance cached inside the returned function, so
    // repeated characters cost one layout. Every call to fontAdvance starts with an empty cache.
    return [settings = oneLineText(font, fontSize, fontStyle),
            seen = std::unordered_map<char32_t, float>()](char32_t c) mutable {
        auto it = seen.find(c);
        if (it != seen.end()) return it->second;
        const TextLayout layout = layoutText(fromUtf32(std::u32string(1, c)), settings);
        const float advance = layout.advances.empty() ? 0 : layout.advances.front();
        seen.emplace(c, advance);
        return advance;
    };
}

float CText::GetTextStringLength(Text& text, const std::string& message) {
    return GetTextStringLength(text.font(), text.fontSize(), text.fontStyle(), message);
}

float CText::GetTextStringLength(const std::string& font, float fontSize, FontStyle fontStyle,
                                 const std::string& message) {
    return GetTextStringLength(fontAdvance(font, fontSize, fontStyle), message);
}

std::string CText::TextStringLinefeed(const std::string& font, float fontSize, FontStyle fontStyle,
                                      const std::string& message, float linefeedLength, int& lineCount) {
    return TextStringLinefeed(fontAdvance(font, fontSize, fontStyle), message, linefeedLength, lineCount);
}

std::string CText::TextStringLinefeed(TextMesh& text, const std::string& message, float linefeedLength) {
    const float s = text.node().transform().localScale().x;
    // Converts the given length to text units: at scale 0.5 the factor is 20, so a length of 30
    // allows 600 units per line.
    const float units = s == 0 ? 0 : 10 / s;
    int lines = 1;
    std::string broken = TextStringLinefeed(text.settings.font, text.settings.size, text.settings.style, message,
                                            units * linefeedLength, lines);
    // The height is converted back by the same factor: size 20 with two lines gives (5 + 40) / 20
    // = 2.25. A zero scale leaves the height alone, which avoids dividing by zero.
    if (auto* element = text.node().get<LayoutElement>(); element && units > 0)
        element->preferredHeight = (text.settings.size * 0.25f + text.settings.size * lines) / units;
    return broken;
}

bool CUGUITools::refreshTextSize(Text& text) {
    if (!text.bestFit() || text.horizontalOverflow() != HorizontalOverflow::Overflow ||
        text.verticalOverflow() != VerticalOverflow::Overflow)
        return false;
    const auto* rect = text.node().get<RectTransform>();
    if (!rect) return false;
    const float w = rect->rect().width;
    const float before = text.fontSize();
    while (w < text.preferredWidth() && text.fontSize() - 1 >= kSmallestFontSize) text.setFontSize(text.fontSize() - 1);
    // Runs after the shrinking loop, and the margin of 10 keeps a text that was just made to fit
    // from growing straight back. With a width of 200, growth starts only below a preferred width
    // of 190.
    while (w > text.preferredWidth() + 10 && text.fontSize() < text.bestFitMaxSize())
        text.setFontSize(text.fontSize() + 1);
    return text.fontSize() != before;
}

void CUGUITools::BatchRefreshTextSize() {
    // This is a copy of the scene list, so adding the kept scene does not alter the engine's own.
    std::vector<Scene*> scenes = Engine::current().scenes().scenes();
    scenes.push_back(&Engine::current().scenes().keptScene());
    for (Scene* scene : scenes)
        for (const auto& root : scene->roots())
            for (Text* text : root->getAllInChildren<Text>(true)) refreshTextSize(*text);
}

std::string CText::TextStringLinefeed(const std::function<float(char32_t)>& advance, const std::string& message,
                                      float linefeedLength, int& lineCount) {
    std::u32string chars;
    // Existing line breaks go first, so the result is broken by measured width alone.
    for (char32_t c : toUtf32(message))
        if (c != U'\r' && c != U'\n' && c != U'\t') chars += c;
    std::vector<size_t> breaks;
    float sum = 0;
    bool inTag = false;
    for (size_t n = 0; n < chars.size(); ++n) {
        // Rich-text tags take no room on the line.
        if (chars[n] == U'<') inTag = true;
        if (inTag) {
            if (chars[n] == U'>') inTag = false;
            continue;
        }
        sum += advance(chars[n]);
        // The character that reaches the limit stays on its line. With advances of 10 and a limit
        // of 30, "abcde" breaks at index 3 and becomes "abc" and "de", with a line count of 2.
        if (sum >= linefeedLength) {
            breaks.push_back(n + 1);
            sum = 0;
        }
    }
    lineCount = static_cast<int>(breaks.size()) + 1;
    // Inserting from the back keeps the earlier break positions valid, since each insertion shifts
    // only what follows it.
    for (auto it = breaks.rbegin(); it != breaks.rend(); ++it) chars.insert(*it, U"\r\n");
    return fromUtf32(chars);
}

CButtonBeat::CButtonBeat(Node& button) : o_button(&button) {
    Behaviour* host = CDelayMono::mono();
    o_Mono.reset(host);
    // The routine gets a tracked reference instead of a raw pointer, because the host may still be
    // running it after this object is gone.
    host->startRoutine(pulse(Ref<CButtonBeat>(this)));
}

Routine CButtonBeat::pulse(Ref<CButtonBeat> self) {
    for (;;) {
        CButtonBeat* beat = self.get();
        Node* button = beat ? beat->o_button.get() : nullptr;
        if (!button) co_return;
        // The flag starts false, so the first step sets scale 1 and the next one 1.2.
        button->transform().setLocalScale(glm::vec3(beat->o_isShow ? 1.2f : 1.0f));
        beat->o_isShow = !beat->o_isShow;
        co_await wait::seconds(0.5f);
        // Both references are read again because either object may have been destroyed during the
        // wait. Clearing isBeat therefore takes effect when the current half second ends; the
        // button keeps its last scale, and setting the flag again does not restart a finished
        // routine.
        beat = self.get();
        button = beat ? beat->o_button.get() : nullptr;
        if (!beat || !beat->isBeat || !button || !button->activeInHierarchy()) co_return;
    }
}

} // namespace pellomar
