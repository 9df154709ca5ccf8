/*
 * Lets scripts call back(), which runs the function the app has stored through leave().
 */
#include "platform/ui/scene_back.h"

#include "platform/script/type.h"

namespace pellomar {

void SceneBack::describe(Type<SceneBack>& type) { type.method("back", &SceneBack::back); }

// Returns a reference, so callers assign to the one shared function.
std::function<void()>& SceneBack::leave() {
    static std::function<void()> leave;
    return leave;
}

void SceneBack::back() {
    if (leave()) leave()();
}

} // namespace pellomar
