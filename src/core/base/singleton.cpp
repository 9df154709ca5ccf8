/*
 * Finds or makes the scene components behind the singletons, and turns a type's mangled name into
 * a short one for their nodes.
 */
#include "core/base/singleton.h"

#include "platform/scene/engine.h"
#include "platform/scene/scene.h"

#include <cxxabi.h>

#include <cstdlib>

namespace pellomar::detail {

Component* findLiveComponent(bool (*isType)(const Component&)) {
    SceneManager& scenes = Engine::current().scenes();
    auto search = [&](const Scene& scene) -> Component* {
        for (auto& root : scene.roots()) {
            Component* found = nullptr;
            root->visit([&](const Node& n) {
                if (n.destroyed()) return true;
                for (auto& c : n.components())
                    if (c->alive() && isType(*c)) {
                        found = c.get();
                        break;
                    }
                // False ends the walk at the first match; true lets it go on.
                return !found;
            });
            if (found) return found;
        }
        return nullptr;
    };
    // Kept objects are searched first, so a service that outlived a scene change wins over a copy
    // in a loaded scene.
    if (Component* c = search(scenes.keptScene())) return c;
    for (Scene* s : scenes.scenes())
        if (s->isLoaded())
            if (Component* c = search(*s)) return c;
    return nullptr;
}

Node& makeSingletonNode(const std::string& name, bool kept) {
    SceneManager& scenes = Engine::current().scenes();
    // With no active scene, even a singleton bound to one scene is put among the kept objects.
    if (kept || !scenes.active()) return scenes.keptScene().addRoot(name);
    return scenes.active()->addRoot(name);
}

std::string plainTypeName(const char* mangled) {
    int status = 0;
    char* text = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // Copied before the free() below, since the demangled text is a malloc'd buffer. If demangling
    // fails, the mangled name is used.
    std::string name = status == 0 && text ? text : mangled;
    std::free(text);
    if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

} // namespace pellomar::detail
