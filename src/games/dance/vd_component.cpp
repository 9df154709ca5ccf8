/*
 * Puts wrapper objects over scene nodes, takes them off again, and makes the names under which
 * element pools are kept. A wrapper has its node before its Init hook runs and keeps it until Free
 * has returned, so both hooks can use the node.
 */
#include "games/dance/vd_component.h"

#include "platform/base/log.h"
#include "platform/ui/rect_transform.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace pellomar::DanceLineGame {

void VDComponent::Creat(Node& node) {
    root = &node;
    Init();
}

void VDComponent::Destroy() {
    Free();
    if (Node* n = root.get()) destroy(*n);
    root = nullptr;
}

RectTransform* VDComponent::GetRectTransRoot() const { return root ? RectTransform::of(*root) : nullptr; }

VDUtils& VDUtils::Instance() {
    static VDUtils utils;
    return utils;
}

Node& VDUtils::placeCopy(const Node& prefab, Node& parent) {
    Node& copy = clone(prefab, &parent, false);
    copy.setActive(false);
    copy.transform().setLocalScale(glm::vec3(1));
    copy.transform().setLocalEulerAngles(glm::vec3(0));
    copy.transform().setLocalPosition(glm::vec3(0));
    return copy;
}

void logDoubleRelease() { logError("Internal error. Trying to destroy object that is already released to pool."); }

VDPoolManager& VDPoolManager::Instance() {
    static VDPoolManager manager;
    return manager;
}

std::string VDPoolManager::simpleName(const std::type_info& type) {
    int status = 0;
    // The demangled text is malloc'ed, hence std::free; when demangling fails the raw type name
    // serves.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Template arguments aside, the last part after the namespaces.
    const std::size_t angle = name.find('<');
    // The search runs backwards from the angle bracket, so namespaces inside the arguments do not
    // count: a::Box<b::C> gives Box<b::C>.
    const std::size_t colon = name.rfind("::", angle);
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

} // namespace pellomar::DanceLineGame
