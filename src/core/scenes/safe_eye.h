// Eye-care mode: a warm, translucent tint over the whole screen, remembered across starts. Every scene loaded
// while it is on gets its own overlay, a root node "SafeEyeCanvas".
#pragma once

#include "platform/base/color.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/scene.h"
#include "utils/engine/singletons.h"

#include <functional>

namespace pellomar {

template <class T>
class Type;
class Engine;

/// The overlay of one scene.
class SafeEyeCanvas : public Behaviour {
public:
    static void describe(Type<SafeEyeCanvas>& type);
    /// A new overlay node in the active scene.
    static SafeEyeCanvas& Create();
    void turnOn();
    void turnOff();

    /// RGB 255, 186, 104 at 30 % opacity.
    Color safeColor{1, 1, 1, 1};

protected:
    void onCreated() override;
    void onFirstFrame() override;
};

class SafeEyeUtil : public Object, public Singleton<SafeEyeUtil> {
public:
    SafeEyeUtil();
    static void describe(Type<SafeEyeUtil>& type);

    void turnOn();
    void turnOff();
    bool isOn = false;

private:
    void onSceneLoaded(Scene& scene, LoadMode mode);
    Ref<SafeEyeCanvas> safeEyeCanvas;
    Engine* subscribedTo_ = nullptr;
};

} // namespace pellomar
