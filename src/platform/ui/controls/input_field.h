// A field children type into: a tap focuses it and turns the input method on; composed text (Chinese pinyin) shows
// in place until it is committed.
#pragma once

#include "platform/ui/controls/selectable.h"

namespace pellomar {

class Text;
class Graphic;

enum class ContentType { Standard, Integer, Decimal, Alphanumeric, Name, Email, Password, Pin };

class InputField : public Selectable, public PointerClickHandler, public UpdateSelectedHandler {
public:
    static void describe(Type<InputField>& type);
    ~InputField() override;

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    /// In characters; 0 for no limit.
    int characterLimit = 0;
    ContentType contentType = ContentType::Standard;
    bool multiLine = false;
    bool readOnly = false;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;
    Event<const std::string&> onSubmit;

    const std::string& text() const { return text_; }
    /// Raises `onValueChanged` when the text changes (after the content type and limit are applied).
    void setText(std::string text);
    void setTextWithoutNotify(std::string text);
    bool isFocused() const { return focused_; }
    void activate();
    void deactivate();
    const std::string& composition() const { return composition_; }

    void onPointerClick(PointerEvent& e) override;
    void onSelect() override;
    void onDeselect() override;
    void onUpdateSelected() override;

protected:
    void onEnabled() override;
    void onDisabled() override;

private:
    void set(std::string text, bool notify);
    std::string filter(const std::string& typed) const;
    void typed(const std::string& text);
    void composing(const std::string& text, int cursor);
    void key(const std::string& name);
    void show();

    std::string text_;
    std::string composition_;
    bool focused_ = false;
    bool caretOn_ = false;
    double caretAt_ = 0;
};

/// Runs configured callbacks on pointer events, as a template or script sets them up.
enum class TriggerType {
    PointerDown,
    PointerUp,
    PointerClick,
    PointerEnter,
    PointerExit,
    BeginDrag,
    Drag,
    EndDrag,
    Drop
};

class EventTrigger : public Component,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler,
                     public PointerEnterHandler,
                     public PointerExitHandler,
                     public BeginDragHandler,
                     public DragHandler,
                     public EndDragHandler,
                     public DropHandler {
public:
    static void describe(Type<EventTrigger>& type);
    /// The event for one kind of notice, made on first use.
    Event<PointerEvent&>& on(TriggerType type);

    void onPointerDown(PointerEvent& e) override { raise(TriggerType::PointerDown, e); }
    void onPointerUp(PointerEvent& e) override { raise(TriggerType::PointerUp, e); }
    void onPointerClick(PointerEvent& e) override { raise(TriggerType::PointerClick, e); }
    void onPointerEnter(PointerEvent& e) override { raise(TriggerType::PointerEnter, e); }
    void onPointerExit(PointerEvent& e) override { raise(TriggerType::PointerExit, e); }
    void onBeginDrag(PointerEvent& e) override { raise(TriggerType::BeginDrag, e); }
    void onDrag(PointerEvent& e) override { raise(TriggerType::Drag, e); }
    void onEndDrag(PointerEvent& e) override { raise(TriggerType::EndDrag, e); }
    void onDrop(PointerEvent& e) override { raise(TriggerType::Drop, e); }

    /// Events by name for templates: "onPointerDown", "onClick" ...
    Event<> onPointerDownNotice, onPointerUpNotice, onClickNotice, onBeginDragNotice, onDragNotice, onEndDragNotice;

private:
    void raise(TriggerType type, PointerEvent& e);
    std::vector<std::pair<TriggerType, std::unique_ptr<Event<PointerEvent&>>>> entries_;
};

} // namespace pellomar
