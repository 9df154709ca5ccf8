/*
 * Passes the described method "back" on to the scene manager and keeps no state.
 */
#include "core/scenes/scene_back.h"

#include "core/scenes/zq_scene_manager.h"
#include "platform/script/type.h"

namespace pellomar {

void SceneBack::describe(Type<SceneBack>& type) { type.method("back", &SceneBack::back); }

void SceneBack::back() { ZqSceneManager::Instance()->BackScene(); }

} // namespace pellomar
