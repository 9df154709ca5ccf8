/*
 * Keeps a string that the user edits through the input method, and draws it with its composition,
 * caret and placeholder. While enabled, a field listens to the shared TextInput events, and
 * focused_ decides whether it acts on them. Typed text, key edits and values set by code all go
 * through set(), which filters, stores, redraws and then notifies. activate() and deactivate()
 * pair the start and stop of TextInput around the time of focus. EventTrigger, a separate
 * component, passes pointer events on to callbacks looked up by type or by name.
 */
#include "platform/ui/controls/input_field.h"

#include "platform/input/text_input.h"
#include "platform/render/font.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"

#include <cctype>

namespace pellomar {

void InputField::describe(Type<InputField>& type) {
    type.property("text", &InputField::text, &InputField::setText)
        .field("textComponent", &InputField::textComponent)
        .field("placeholder", &InputField::placeholder)
        .field("characterLimit", &InputField::characterLimit)
        .field("contentType", &InputField::contentType)
        .field("readOnly", &InputField::readOnly)
        .event("onValueChanged", &InputField::onValueChanged)
        .event("onEndEdit", &InputField::onEndEdit)
        .method("activate", &InputField::activate)
        .method("deactivate", &InputField::deactivate);
}

// A field destroyed while focused still has to turn the input method off. It does so directly
// rather than through deactivate(), so no onEndEdit is raised from a half-destroyed object.
InputField::~InputField() {
    if (focused_) TextInput::stop();
}

void InputField::onEnabled() {
    Selectable::onEnabled();
    // References that are already set are kept; the child lookup by name fills in the missing
    // ones.
    if (!textComponent)
        if (Node* t = node().find("text")) textComponent = t->get<Text>();
    if (!placeholder)
        if (Node* p = node().find("placeholder")) placeholder = p->get<Graphic>();
    TextInput::onText().add(bind(this, &InputField::typed));
    TextInput::onComposition().add(bind(this, &InputField::composing));
    TextInput::onKey().add(bind(this, &InputField::key));
    show();
}

void InputField::onDisabled() {
    // Ends the edit while the field is still whole, so listeners of onEndEdit get the final text
    // before the input callbacks are removed.
    deactivate();
    TextInput::onText().remove(bind(this, &InputField::typed));
    TextInput::onComposition().remove(bind(this, &InputField::composing));
    TextInput::onKey().remove(bind(this, &InputField::key));
    Selectable::onDisabled();
}

// Works on code points rather than bytes, so a Chinese character counts as one towards the limit
// and is never cut in half. Inside the switch, continue drops the character and break keeps it.
std::string InputField::filter(const std::string& in) const {
    std::u32string chars = decodeUtf8(in);
    std::u32string out;
    for (char32_t c : chars) {
        if (c == '\r' || (c == '\n' && !multiLine) || (c < 0x20 && c != '\n')) continue;
        const bool digit = c >= '0' && c <= '9';
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        switch (contentType) {
        case ContentType::Integer:
        case ContentType::Pin:
            // A minus sign is kept only as the first character kept so far: "1-2" becomes "12",
            // while "a-2" becomes "-2" because the "a" was dropped before it.
            if (!digit && !(contentType == ContentType::Integer && c == '-' && out.empty())) continue;
            break;
        case ContentType::Decimal:
            if (!digit && c != '.' && !(c == '-' && out.empty())) continue;
            // Only the first point survives, so "-1.2.3" becomes "-1.23".
            if (c == '.' && out.find(U'.') != std::u32string::npos) continue;
            break;
        case ContentType::Alphanumeric:
            if (!digit && !letter) continue;
            break;
        case ContentType::Email:
            if (c == ' ') continue;
            break;
        default: break;
        }
        out.push_back(c);
    }
    // The limit applies after the filtering, so dropped characters use up no room: "12a34" as
    // Integer with a limit of 3 gives "123".
    if (characterLimit > 0 && out.size() > static_cast<std::size_t>(characterLimit)) out.resize(characterLimit);
    return encodeUtf8(out);
}

void InputField::set(std::string text, bool notify) {
    // Compares the filtered text, so a rejected keystroke or one past the limit leaves the value
    // equal and raises nothing.
    text = filter(text);
    if (text == text_) return;
    text_ = std::move(text);
    // Redraws before notifying, so a listener finds the display already matching the new value.
    show();
    if (notify) onValueChanged(text_);
}
void InputField::setText(std::string text) { set(std::move(text), true); }
void InputField::setTextWithoutNotify(std::string text) { set(std::move(text), false); }

// Rebuilds the whole display from the state: the text, masked with one star per code point for
// Password and Pin, then the composition, then the caret. The stored text_ is never changed here.
// The placeholder shows while both the text and the composition are empty.
void InputField::show() {
    Text* t = textComponent.get();
    std::string shown = text_;
    if (contentType == ContentType::Password || contentType == ContentType::Pin)
        shown = std::string(decodeUtf8(text_).size(), '*');
    if (t) {
        std::string visible = shown;
        const bool rich = t->richText();
        if (!composition_.empty()) visible += rich ? "<color=#9B7EDE>" + composition_ + "</color>" : composition_;
        if (focused_ && caretOn_) visible += "|";
        t->setText(visible);
    }
    if (Graphic* p = placeholder.get()) p->node().setActive(text_.empty() && composition_.empty());
}

void InputField::activate() {
    // A click and a selection can both arrive for the same tap; the focused_ check makes the
    // second one do nothing, so TextInput::start() runs once per focus.
    if (focused_ || readOnly || !isInteractable()) return;
    focused_ = true;
    caretOn_ = true;
    // Restarting the blink here gives the new caret a full half second before it first goes out.
    caretAt_ = Time::unscaledNow();
    TextInput::start();
    show();
}

void InputField::deactivate() {
    if (!focused_) return;
    // Cleared before the event at the end, so a listener that calls deactivate() again returns at
    // once. An unfinished composition is thrown away, not added to the text.
    focused_ = false;
    composition_.clear();
    TextInput::stop();
    show();
    onEndEdit(text_);
}

void InputField::onPointerClick(PointerEvent&) { activate(); }
void InputField::onSelect() { activate(); }
void InputField::onDeselect() { deactivate(); }

void InputField::onUpdateSelected() {
    if (!focused_) return;
    // The caret blinks twice a second.
    if (Time::unscaledNow() - caretAt_ >= 0.5) {
        // Counts the next half second from now, so a late frame makes one blink longer instead of
        // causing several quick flips to catch up.
        caretAt_ = Time::unscaledNow();
        caretOn_ = !caretOn_;
        show();
    }
}

void InputField::typed(const std::string& text) {
    if (!focused_) return;
    // The committed text replaces the composition that stood for it, so the composition goes first
    // or both would be drawn. New text is added at the end; there is no caret position inside the
    // text.
    composition_.clear();
    setText(text_ + text);
}

void InputField::composing(const std::string& text, int) {
    if (!focused_) return;
    composition_ = filter(text);
    show();
}

void InputField::key(const std::string& name) {
    if (!focused_) return;
    if (name == "backspace") {
        if (!composition_.empty()) return; // the input method edits its own composition
        // Removes one whole code point; popping a byte could leave a broken UTF-8 sequence behind.
        std::u32string chars = decodeUtf8(text_);
        if (!chars.empty()) chars.pop_back();
        setText(encodeUtf8(chars));
    } else if (name == "return" || name == "enter" || name == "keypad enter") {
        if (multiLine) setText(text_ + "\n");
        else {
            // Submitting also ends the edit, so listeners get onSubmit first and then onEndEdit
            // from deactivate().
            onSubmit(text_);
            deactivate();
        }
    } else if (name == "escape") {
        deactivate();
    }
}

// Pointer enter, pointer exit and drop have no name here; they are reached through on().
void EventTrigger::describe(Type<EventTrigger>& type) {
    type.event("onPointerDown", &EventTrigger::onPointerDownNotice)
        .event("onPointerUp", &EventTrigger::onPointerUpNotice)
        .event("onClick", &EventTrigger::onClickNotice)
        .event("onBeginDrag", &EventTrigger::onBeginDragNotice)
        .event("onDrag", &EventTrigger::onDragNotice)
        .event("onEndDrag", &EventTrigger::onEndDragNotice);
}

Event<PointerEvent&>& EventTrigger::on(TriggerType type) {
    for (auto& [t, e] : entries_)
        if (t == type) return *e;
    // Each event lives in its own allocation, so a reference returned earlier stays valid when the
    // vector grows.
    entries_.emplace_back(type, std::make_unique<Event<PointerEvent&>>());
    return *entries_.back().second;
}

// Listeners added through on() run first, with the event data; the named notice follows and
// carries none.
void EventTrigger::raise(TriggerType type, PointerEvent& e) {
    for (auto& [t, ev] : entries_)
        if (t == type) (*ev)(e);
    switch (type) {
    case TriggerType::PointerDown: onPointerDownNotice(); break;
    case TriggerType::PointerUp: onPointerUpNotice(); break;
    case TriggerType::PointerClick: onClickNotice(); break;
    case TriggerType::BeginDrag: onBeginDragNotice(); break;
    case TriggerType::Drag: onDragNotice(); break;
    case TriggerType::EndDrag: onEndDragNotice(); break;
    default: break;
    }
}

} // namespace pellomar
