// The developer scenes: every screen for people working on the app, by the name it is opened by, with the words of
// its button on the developer panel. They exist only in a developer's run (`--developer`); otherwise none is
// registered, and opening one by name is refused.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pellomar::devscenes {

struct DeveloperScene {
    std::string scene;
    /// The panel's button; empty for a scene that is opened another way (a card, or a button of its own).
    std::string title;
    std::string templatePath;
    /// What the panel's button opens it with.
    std::string params;
    /// A world the scene draws a picture of, a root of its own beside the page; empty for none.
    std::string worldTemplate;
    /// Opened through the resource-loading scene, which fills the practice record first: `params` then hold the
    /// router's own ("scoreId=...").
    bool routed = false;
};

/// The developer panel's own scene.
inline constexpr const char* kPanelScene = "BLETest";

/// Every developer scene, in the order the panel lists them; the panel itself first.
const std::vector<DeveloperScene>& developerScenes();
bool isDeveloperScene(std::string_view scene);

} // namespace pellomar::devscenes
