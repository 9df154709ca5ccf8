// The base of every control, and the simplest ones: buttons, toggles and toggle groups. A control's change event
// is raised when code sets its value too, at once, and only when the value really changes.
#pragma once

#include "platform/base/color.h"
#include "platform/base/event.h"
#include "platform/input/event_system.h"
#include "platform/scene/behaviour.h"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace pellomar {

class Graphic;
template <class T>
class Type;

enum class Transition { None, ColorTint, Scale };

class Selectable : public Behaviour,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public SelectHandler,
                   public DeselectHandler {
public:
    static void describe(Type<Selectable>& type);

    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    /// Interactable here and in every canvas group above.
    bool isInteractable() const;
    Ref<Graphic> targetGraphic;
    Transition transition = Transition::ColorTint;
    Color pressedTint = Color::rgb(0xC8C8C8);
    Color disabledTint = Color::rgb(0xC8C8C8, 0.5f);
    float pressedScale = 0.94f;

    bool pressed() const { return pressed_; }
    /// How many presses it has taken, so that one press can be told from the next.
    unsigned presses() const { return presses_; }

    void onPointerDown(PointerEvent& e) override;
    void onPointerUp(PointerEvent& e) override;
    void onPointerEnter(PointerEvent& e) override;
    void onPointerExit(PointerEvent& e) override;
    void onSelect() override {}
    void onDeselect() override {}

protected:
    void onEnabled() override;
    void onDisabled() override;
    void applyLook();

private:
    bool interactable_ = true;
    bool pressed_ = false;
    unsigned presses_ = 0;
    bool inside_ = false;
    glm::vec3 restScale_{1};
    bool scaled_ = false;
};

class Button : public Selectable, public PointerClickHandler {
public:
    static void describe(Type<Button>& type);
    Event<> onClick;
    /// Clicks as a tap would, if interactable.
    void press();
    void onPointerClick(PointerEvent& e) override;
};

class ToggleGroup;

class Toggle : public Selectable, public PointerClickHandler {
public:
    static void describe(Type<Toggle>& type);
    ~Toggle() override;

    bool isOn() const { return isOn_; }
    /// Raises `onValueChanged` when the value changes.
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);
    ToggleGroup* group() const { return group_.get(); }
    void setGroup(ToggleGroup* group);
    /// The group as a template names it (`group = node "…"`): one toggle of the group on at a time.
    Ref<ToggleGroup> groupRef() const { return group_; }
    void setGroupRef(Ref<ToggleGroup> group) { setGroup(group.get()); }
    /// Shown while on.
    Ref<Graphic> graphic;
    Event<bool> onValueChanged;

    void onPointerClick(PointerEvent& e) override;

protected:
    void onEnabled() override;

private:
    void set(bool on, bool notify);
    friend class ToggleGroup;
    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

class ToggleGroup final : public Component {
public:
    static void describe(Type<ToggleGroup>& type);
    bool allowSwitchOff = false;
    bool anyTogglesOn() const;
    std::vector<Toggle*> activeToggles() const;
    void setAllTogglesOff(bool notify = true);

private:
    friend class Toggle;
    void add(Toggle& t);
    void remove(Toggle& t);
    void turnedOn(Toggle& t, bool notify);
    std::vector<Ref<Toggle>> toggles_;
};

} // namespace pellomar
