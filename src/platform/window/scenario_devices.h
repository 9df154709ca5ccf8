// The screen and the finger that scenarios play the app through: where a node can be touched, taps and drags by
// injected pointers, the text a node shows, and screenshots.
#pragma once

#include "platform/program/devices.h"

namespace pellomar {

class RaycastScene;

class ScreenDevices : public ScenarioDevices {
public:
    std::optional<glm::vec2> locate(const Node& node, std::string& why) override;
    std::vector<std::optional<glm::vec2>> locateAll(const std::vector<const Node*>& nodes,
                                                    std::vector<std::string>& why) override;
    void tap(glm::vec2 at) override;
    void drag(glm::vec2 from, glm::vec2 to, float seconds) override;
    void hold(glm::vec2 at, float seconds) override;
    void press(const std::vector<glm::vec2>& points, float seconds) override;
    void path(const std::vector<glm::vec2>& points, float seconds) override;
    bool busy() override;
    std::optional<std::string> textOf(const Node& node) override;
    bool textCut(const Node& node) override;
    bool screenshot(const std::string& path) override;
    LookScreen measureLook(const std::vector<std::string>& toastNames) override;

private:
    /// `locate`, asking `fingers` what a touch at the node would reach.
    std::optional<glm::vec2> locateOn(const Node& node, std::string& why, const RaycastScene& fingers);
};

} // namespace pellomar
