// The way back from a screen that needs nothing else to leave: its back button goes to the screen before it.
#pragma once

#include "platform/scene/behaviour.h"

namespace pellomar {

template <class T>
class Type;

class SceneBack final : public Behaviour {
public:
    static void describe(Type<SceneBack>& type);
    void back();
};

} // namespace pellomar
