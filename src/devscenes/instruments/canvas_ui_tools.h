// The virtual-instrument tool panel: a developer's controls over the 3D instrument player. A list of fourteen
// instruments slides in from the left edge and out again, a switch turns touch turning and pinching of the model on
// and off, four small buttons in the top right corner play, pause and stop the count-down or put the model's
// rotation back, and when the fixed 30 s count-down runs out a restart panel offers the next round.
//
// The tool reads its instruments from the data folder, where they are delivered: the model archive
// "Assetbundle/<platform>/<Name>.assetbundle", the score "qvt/<Name>.qvt" and the sound font "MIDI/default.sf2".
// The packaged copy of an instrument's content is put in place the first time it is chosen (as the app's first-run
// copy does for its defaults), so that opening the tool copies nothing. `VirtualToolsPage` is the test scene's own
// script: it shows the player's world on the page.
#pragma once

#include "games/instruments/virtual/musical_rules.h"
#include "platform/scene/behaviour.h"
#include "platform/ui/immediate_gui.h"

#include <glm/vec3.hpp>

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class Button;
class ScrollRect;
class Toggle;

namespace devscenes {

/// The instruments the list offers, in its order.
std::span<const KBTMusical::EMusicalType> toolInstruments();
/// The listed instrument of that enum name, exactly; none for any other text.
std::optional<KBTMusical::EMusicalType> toolInstrument(std::string_view name);

/// Where the tool finds an instrument's files below the data folder.
struct ToolFiles {
    std::string modelArchive;
    std::string score;
    std::string soundFont;
};
ToolFiles toolFiles(std::string_view instrument, std::string_view dataFolder, std::string_view platform);

/// Where a list at `shown` goes when slid out: left by its width, all but its content's right padding.
glm::vec3 slidOutPlace(glm::vec3 shown, float width, float rightPadding);

/// One frame of a slide: the place after it, or none once within reach of the target (it ends there, without a
/// snap onto it).
inline constexpr float kSlideSpeed = 4, kSlideReach = 0.1f;
std::optional<glm::vec3> slideStep(glm::vec3 at, glm::vec3 target, float frameSeconds);

/// The count-down every round gets, in seconds.
inline constexpr float kToolRoundSeconds = 30;

/// Puts the packaged copy of an instrument's files (its model archive, its score and the sound font) into the data
/// folder where one is missing, as it is chosen; the number written.
int deliverToolContent(const std::string& dataFolder, KBTMusical::EMusicalType instrument);

} // namespace devscenes

class CanvasUITools : public GuiPage {
public:
    static void describe(Type<CanvasUITools>& type);

    static constexpr const char* kRestartPanel = "GSimple_01VirtualMusical/Prefabs/VirtualMusical/PanelTools";
    static constexpr const char* kRestartButton = "Panel/Button (1)";

    Ref<ScrollRect> scrollRect;
    Ref<Button> buttonContent;
    Ref<Toggle> toggle;
    std::vector<std::string> m_sceneName;
    glm::vec3 showVec{0};
    glm::vec3 hideVec{0};
    Routine coroutineMove;

    /// Arms the count-down with `seconds`; when it runs out the player pauses and the restart panel comes.
    void SetDurationTime(float seconds);

protected:
    void onCreated() override;
    void onDisabled() override;
    void onGui(ImmediateGui& gui) override;

private:
    void slideTo(glm::vec3 target);
    Routine slide(glm::vec3 target);
    void choose(Ref<Node> entry);
    void onToggle(bool on);
    void onTimeUp(float seconds);
    void resetRotation();
};

/// The test scene's own script: the tool's content in the data folder, the player's world on the page, the way back.
class VirtualToolsPage : public Behaviour {
public:
    static void describe(Type<VirtualToolsPage>& type);

    Ref<Node> instrumentView;
    Ref<Node> canvasTip;

    void backScene();

protected:
    void onCreated() override;
};

} // namespace pellomar
