// The two-tab switch between a real piano, heard through the microphone, and the on-screen keyboard. The choice is
// class-wide, so every game reads it; listeners hear that it was applied and read it themselves. `PianoToggle` and
// `PianoToggleNew` differ only in set-up and notification (see each).
#pragma once

#include "platform/base/event.h"
#include "platform/scene/behaviour.h"

#include <memory>

namespace pellomar {

class Image;
class Node;
class RectTransform;
class Sprite;
class Toggle;
template <class T>
class Type;

enum class PianoOrKey { isPiano = 0, isKeyBorad = 1 };

/// While a game that shows a toggle is paused it freezes the toggles: a tap then changes the control's look only,
/// not the choice, and tells nobody. Enabling a toggle thaws them.
struct PianoToggleGate {
    static inline bool frozen = false;
};

/// What both toggles share; `Self` gives each class its own class-wide choice and listeners.
template <class Self>
class PianoToggleBase : public Behaviour {
public:
    using ChangeListener = Event<>::Handler;
    static inline ::pellomar::PianoOrKey PianoOrKey = ::pellomar::PianoOrKey::isPiano;
    static inline Event<> addListener;

    std::shared_ptr<Sprite> selectPiano, noSelectectPiano, selectKeyBorad, noSelectKeyBorad;

    /// Where the selection mark rests under each tab, and how long it slides.
    static constexpr float kMarkPianoX = 70.5f, kMarkKeyboardX = 208.5f, kMarkY = 36, kMarkSeconds = 0.2f;

protected:
    void findParts();
    /// Sets the choice and its look.
    void apply(::pellomar::PianoOrKey key);
    void onValueChanged(bool on);
    void attachHandler();

    Ref<Toggle> toggle;
    Ref<Image> piano, keyBoard;
    Ref<RectTransform> selectBg;
    bool attached = false;
};

/// The snow-monster melody game's toggle: piano on creation, a bool state, listeners told only on a real change.
class PianoToggle : public PianoToggleBase<PianoToggle> {
public:
    static void describe(Type<PianoToggle>& type);
    void setState(bool isPiano);

protected:
    void onCreated() override;
    void onEnabled() override;
};

/// The single-note game's toggle: keeps the last choice, is wired by `Init` or `SetState`, and `SetState` always
/// tells the listeners once more at its end.
class PianoToggleNew : public PianoToggleBase<PianoToggleNew> {
public:
    static void describe(Type<PianoToggleNew>& type);
    void Init() { attachHandler(); }
    void SetState(::pellomar::PianoOrKey key);

protected:
    void onCreated() override { findParts(); }
    void onEnabled() override;
};

extern template class PianoToggleBase<PianoToggle>;
extern template class PianoToggleBase<PianoToggleNew>;

} // namespace pellomar
