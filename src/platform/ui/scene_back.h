// The way back from a screen that needs nothing else to leave: its back button goes to the screen before it, as
// the app's scene stack has it.
#pragma once

#include "platform/scene/behaviour.h"

#include <functional>

namespace pellomar {

template <class T>
class Type;

class SceneBack final : public Behaviour {
public:
    static void describe(Type<SceneBack>& type);
    /// How the app goes back a screen; the app sets it. Unset, the button does nothing.
    static std::function<void()>& leave();

    void back();
};

} // namespace pellomar
