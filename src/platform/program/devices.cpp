#include "platform/program/devices.h"

#include "platform/base/fault.h"

#include <fmt/core.h>

namespace pellomar {

namespace {
std::unique_ptr<ScenarioDevices>& slot() {
    static std::unique_ptr<ScenarioDevices> d = std::make_unique<ScenarioDevices>();
    return d;
}
} // namespace

void ScenarioDevices::missing(const char* what) {
    throw ScriptError(fmt::format("this build has no {}", what));
}

std::optional<glm::vec2> ScenarioDevices::locate(const Node&, std::string& why) {
    why = "this build has no screen to touch";
    return std::nullopt;
}
void ScenarioDevices::tap(glm::vec2) { missing("pointer input"); }
void ScenarioDevices::drag(glm::vec2, glm::vec2, float) { missing("pointer input"); }
void ScenarioDevices::hold(glm::vec2, float) { missing("pointer input"); }
std::optional<std::string> ScenarioDevices::textOf(const Node&) { return std::nullopt; }
bool ScenarioDevices::screenshot(const std::string&) { return false; }
bool ScenarioDevices::hear(const std::vector<HeardNote>&, bool) { return false; }
bool ScenarioDevices::hearFile(const std::string&) { return false; }

ScenarioDevices& scenarioDevices() { return *slot(); }
void setScenarioDevices(std::unique_ptr<ScenarioDevices> devices) {
    slot() = devices ? std::move(devices) : std::make_unique<ScenarioDevices>();
}

} // namespace pellomar
