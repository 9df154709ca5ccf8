/*
 * Runs the virtual-instrument tool: a sliding list of instruments, the files each one needs, and
 * on-screen controls for the shared player. A table ties each instrument to a packaged score, and
 * both the list and the lookups by name are drawn from it. Choosing an entry slides the list away,
 * copies files not yet in the data folder, and then passes their paths to the player. A countdown
 * pauses the player when a round ends and lays a restart panel, whose button starts the next
 * round. The page at the end shows the player's camera in the scene's view.
 */
#include "devscenes/instruments/canvas_ui_tools.h"

#include "core/scenes/zq_scene_manager.h"
#include "game_kit/base/little_game_assets.h"
#include "games/instruments/virtual/musical.h"
#include "games/instruments/virtual/virtual_musical.h"
#include "platform/base/log.h"
#include "platform/io/files.h"
#include "platform/render/text.h"
#include "platform/render/world_view.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "platform/ui/controls/scroll_view.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "utils/engine/platform_util.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <filesystem>

namespace pellomar {

using KBTMusical::EMusicalType;
using KBTMusical::VirtualMusical;

namespace devscenes {

namespace {
/// The list's entries in its order, each with the tune of the app's own scores that is delivered as its score.
struct ToolEntry {
    // The key of the row: `deliverToolContent` takes the first row that matches, so an instrument
    // should have one row only.
    EMusicalType instrument;
    // A path among the packaged files. Several instruments may share a tune, since the delivered
    // copy is named after the instrument.
    const char* packagedScore;
};
constexpr std::array kEntries{
    ToolEntry{EMusicalType::Djembe, "qvt/xiaoxingxing1.qvt"}, ToolEntry{EMusicalType::Clarinet, "qvt/juhuatai.qvt"},
    ToolEntry{EMusicalType::Flute, "qvt/juhuatai.qvt"},       ToolEntry{EMusicalType::Guitar, "qvt/demo.qvt"},
    ToolEntry{EMusicalType::Harp, "qvt/W5-M1-H4.qvt"},        ToolEntry{EMusicalType::Piano, "qvt/piano.qvt"},
    ToolEntry{EMusicalType::Saxophone, "qvt/lesson16.qvt"},   ToolEntry{EMusicalType::Triangle, "qvt/SingleBeat.qvt"},
    ToolEntry{EMusicalType::Trombone, "qvt/lesson16.qvt"},    ToolEntry{EMusicalType::Trumpet, "qvt/小号测试.qvt"},
    ToolEntry{EMusicalType::Ukulele, "qvt/xiaoxingxing.qvt"}, ToolEntry{EMusicalType::Violin, "qvt/W5-M1-H4.qvt"},
    ToolEntry{EMusicalType::Cello, "qvt/lesson16.qvt"},       ToolEntry{EMusicalType::Xylophone, "qvt/piano.qvt"},
};
// Built from the table at compile time, so the list keeps the table's order and has no instrument
// without a score.
constexpr auto kInstruments = [] {
    std::array<EMusicalType, kEntries.size()> out{};
    for (std::size_t i = 0; i < kEntries.size(); ++i) out[i] = kEntries[i].instrument;
    return out;
}();

/// The packaged copy of the tool's models: the archives the build makes beside the scene's template.
constexpr const char* kPackagedArchives = "devscenes/instruments/Assetbundle/Android/";

// Returns true only when a file was written. A file already at `to` is kept whatever it holds, so
// a changed packaged file does not replace an earlier copy.
bool copyIfMissing(const std::string& from, const std::string& to) {
    if (fileExists(to)) return false;
    auto bytes = readFile(from);
    if (!bytes) {
        logError("虚拟乐器工具: 没有打包的文件 {}", from);
        return false;
    }
    // Reached only once the source has been read, so a missing packaged file leaves no empty
    // folder behind.
    makeFolders(std::filesystem::path(to).parent_path().string());
    if (!writeFileAtomic(to, *bytes)) {
        logError("虚拟乐器工具: 写不了 {}", to);
        return false;
    }
    return true;
}
} // namespace

// The span looks at a constant with static storage, so callers may keep it.
std::span<const EMusicalType> toolInstruments() { return kInstruments; }

// The name must match exactly, letter case included. It is compared with the same `musicalName`
// text that `onCreated` writes on the entries, which is how a clicked label leads back to its
// instrument.
std::optional<EMusicalType> toolInstrument(std::string_view name) {
    for (EMusicalType t : kInstruments)
        if (name == KBTMusical::musicalName(t)) return t;
    return std::nullopt;
}

// Only builds paths and touches no file. With instrument "N", folder "/d" and platform "P" it
// gives "/d/Assetbundle/P/N.assetbundle", "/d/qvt/N.qvt" and "/d/MIDI/default.sf2"; the sound font
// is the same for every instrument.
ToolFiles toolFiles(std::string_view instrument, std::string_view dataFolder, std::string_view platform) {
    const std::string p(dataFolder), n(instrument);
    return {p + "/Assetbundle/" + std::string(platform) + "/" + n + ".assetbundle", p + "/qvt/" + n + ".qvt",
            p + "/MIDI/default.sf2"};
}

// Moves left by the width less the padding, so a strip as wide as the padding does not slide out.
// Shown at x 100, with width 300 and padding 20, the list goes to x -180.
glm::vec3 slidOutPlace(glm::vec3 shown, float width, float rightPadding) {
    return {shown.x - width + rightPadding, shown.y, shown.z};
}

// Covers a share of the remaining way, so the movement slows towards the end: with 100 units left
// and speed times frame time at 0.25, it moves 25, then 18.75. Such steps need not ever land on
// the target, so coming within `kSlideReach` counts as arrival and gives nullopt.
std::optional<glm::vec3> slideStep(glm::vec3 at, glm::vec3 target, float frameSeconds) {
    if (glm::distance(at, target) <= kSlideReach) return std::nullopt;
    return at + (target - at) * (kSlideSpeed * frameSeconds);
}

// Returns how many files were written, 0 to 3. Zero can mean that all were there already, that
// copying failed, or that the instrument has no row; failed copies are logged by `copyIfMissing`.
int deliverToolContent(const std::string& dataFolder, EMusicalType instrument) {
    const auto entry = std::find_if(kEntries.begin(), kEntries.end(),
                                    [&](const ToolEntry& e) { return e.instrument == instrument; });
    if (entry == kEntries.end()) return 0;
    const std::string name = KBTMusical::musicalName(instrument);
    const ToolFiles to = toolFiles(name, dataFolder, PlatformUtil::PlatformName());
    int written = copyIfMissing(packagedFile(std::string(kPackagedArchives) + name + ".assetbundle"), to.modelArchive);
    written += copyIfMissing(packagedFile(entry->packagedScore), to.score);
    written += copyIfMissing(packagedFile("MIDI/default.sf2"), to.soundFont);
    return written;
}

} // namespace devscenes

// ---- The panel.

void CanvasUITools::describe(Type<CanvasUITools>& type) {
    type.field("scrollRect", &CanvasUITools::scrollRect)
        .field("buttonContent", &CanvasUITools::buttonContent)
        .field("toggle", &CanvasUITools::toggle)
        .method("SetDurationTime", &CanvasUITools::SetDurationTime);
}

void CanvasUITools::onCreated() {
    ScrollRect* scroll = scrollRect.get();
    Button* entryTemplate = buttonContent.get();
    if (!scroll || !entryTemplate) {
        logError("CanvasUITools: the list or its entry is not set");
        return;
    }
    Node& list = scroll->node();
    // Must be read before the list is moved below, because this is the place the opener slides it
    // back to.
    showVec = list.transform().localPosition();
    const RectTransform* rect = RectTransform::of(list);
    // The scroll view takes its child "content" on its own first frame when none was set.
    Node* content = scroll->content ? &scroll->content->node() : list.find("content");
    if (!content) content = &list;
    const LayoutGroup* column = content->get<VerticalLayoutGroup>();
    hideVec = devscenes::slidOutPlace(showVec, rect ? rect->sizeDelta().x : 0, column ? column->padding.y : 0);

    // The template entry is hidden and serves only for cloning, so each clone is activated by
    // itself.
    entryTemplate->node().setActive(false);
    list.transform().setLocalPosition(hideVec);
    m_sceneName.clear();

    for (EMusicalType type : devscenes::toolInstruments()) {
        Node& entry = clone(entryTemplate->node(), content);
        entry.setActive(true);
        if (Text* label = entry.find<Text>("Text")) label->setText(KBTMusical::musicalName(type));
        entry.setName(KBTMusical::musicalName(type));
        // The click carries a reference to its entry, and `choose` checks it before reading the
        // label.
        if (Button* b = entry.get<Button>()) b->onClick.add(bind(this, [this, at = Ref<Node>(&entry)] { choose(at); }));
    }
    // The opener is a button on the list's own node, so the strip left showing can bring the list
    // back.
    if (Button* opener = list.get<Button>()) opener->onClick.add(bind(this, [this] { slideTo(showVec); }));
    if (Toggle* t = toggle.get()) t->onValueChanged.add(bind(this, &CanvasUITools::onToggle));
    SetDurationTime(devscenes::kToolRoundSeconds);
}

void CanvasUITools::onDisabled() {
    if (coroutineMove.valid()) stopRoutine(coroutineMove);
    GuiPage::onDisabled();
}

// Stops the slide under way first; otherwise two routines would pull the list towards different
// targets in the same frames.
void CanvasUITools::slideTo(glm::vec3 target) {
    if (coroutineMove.valid()) stopRoutine(coroutineMove);
    coroutineMove = startRoutine(slide(target));
}

Routine CanvasUITools::slide(glm::vec3 target) {
    // The list is looked up anew after every wait, so the slide ends by itself if the list has
    // gone.
    while (ScrollRect* scroll = scrollRect.get()) {
        Transform& t = scroll->node().transform();
        const auto next = devscenes::slideStep(t.localPosition(), target, Time::delta());
        if (!next) co_return;
        t.setLocalPosition(*next);
        co_await wait::frame();
    }
}

// The list slides away before anything is checked, so it closes even when the entry or its name
// turns out to be unusable.
void CanvasUITools::choose(Ref<Node> entry) {
    slideTo(hideVec);
    if (!entry) return;
    const Text* label = entry->find<Text>("Text");
    const auto type = devscenes::toolInstrument(label ? label->text() : "");
    if (!type) {
        logError("CanvasUITools: no instrument named {}", label ? label->text() : "");
        return;
    }
    const std::string name = KBTMusical::musicalName(*type);
    // The files are put in place before `SetMusical` receives their paths. A failed copy does not
    // stop the call.
    if (const int n = devscenes::deliverToolContent(dataFolder(), *type)) logInfo("虚拟乐器工具: {} 个文件放好了", n);
    const auto files = devscenes::toolFiles(name, dataFolder(), PlatformUtil::PlatformName());
    VirtualMusical::Instance().SetMusical(*type, files.modelArchive, files.score, files.soundFont);
}

void CanvasUITools::onToggle(bool on) {
    slideTo(hideVec);
    VirtualMusical::Instance().SetIsHandle(on);
}

// The callback ignores the countdown's own values and keeps `seconds`, so the restart button can
// begin a round of the same length.
void CanvasUITools::SetDurationTime(float seconds) {
    VirtualMusical::Instance().SetCountDownInfo(
        seconds, bind(this, [this, seconds](int, int, int, int, int, int, std::string) { onTimeUp(seconds); }));
}

void CanvasUITools::onTimeUp(float seconds) {
    // Pausing comes first, so the player is paused even when the restart panel cannot be loaded.
    VirtualMusical::Instance().Pause();
    const Template* panel = LittleGameAssets::Load(kRestartPanel);
    if (!panel) return;
    Node& placed = panel->instantiate(&node());
    // Puts the panel after its siblings, so that it is drawn over the rest of the page.
    placed.setAsLastSibling();
    Button* again = placed.find<Button>(kRestartButton);
    if (!again) {
        logError("CanvasUITools: {} has no {}", kRestartPanel, kRestartButton);
        return;
    }
    again->onClick.add(bind(this, [this, seconds, button = Ref<Node>(&again->node())] {
        SetDurationTime(seconds);
        // The button sits in "Panel" of the placed panel.
        Node* owner = button && button->parent() ? button->parent()->parent() : nullptr;
        // Removes the whole placed panel, two levels above the button, and not just the "Panel"
        // node. If that ancestor is not found, the new round still starts.
        if (owner) pellomar::destroy(*owner);
    }));
}

void CanvasUITools::resetRotation() {
    // Does nothing without a live player or a current instrument; otherwise the model is turned
    // back to the identity rotation.
    VirtualMusical* player = VirtualMusical::live();
    if (player && player->m_curMusical) player->m_curMusical->node().transform().setLocalRotation(glm::quat(1, 0, 0, 0));
}

void CanvasUITools::onGui(ImmediateGui& gui) {
    gui.setFontSize(25);
    // The corner is the right edge of the page's area, which spans the screen.
    const Node& root = guiRoot ? *guiRoot : node();
    const RectTransform* area = RectTransform::of(root);
    // The buttons are placed from the right edge and touch one another: at width 1000 they start
    // at 650, 750, 850 and 950, and the last ends at 1000.
    const float w = area ? area->rect().width : 0;
    if (gui.button({w - 350, 0, 100, 50}, "Play")) VirtualMusical::Instance().Play();
    if (gui.button({w - 250, 0, 100, 50}, "Pause")) VirtualMusical::Instance().Pause();
    if (gui.button({w - 150, 0, 100, 50}, "Stop")) VirtualMusical::Instance().Stop();
    if (gui.button({w - 50, 0, 50, 50}, "۞")) resetRotation();
}

// ---- The test scene.

void VirtualToolsPage::describe(Type<VirtualToolsPage>& type) {
    type.field("instrumentView", &VirtualToolsPage::instrumentView)
        .field("canvasTip", &VirtualToolsPage::canvasTip)
        .method("backScene", &VirtualToolsPage::backScene);
}

void VirtualToolsPage::backScene() { ZqSceneManager::Instance()->BackScene(); }

void VirtualToolsPage::onCreated() {
    VirtualMusical& player = VirtualMusical::Instance();
    player.node().setActive(true);
    // The player's own tip canvas is replaced only when the scene supplies one.
    if (canvasTip) player.canvasTip = canvasTip;
    // The view gets the camera that is current at this moment, after the player's node has been
    // activated.
    if (WorldView* view = instrumentView ? instrumentView->get<WorldView>() : nullptr) view->show(player.curCamera.get());
}

} // namespace pellomar
