/*
 * Places UI nodes, captures panels into PNG files, looks up atlas sprites, fits canvases to the
 * screen, measures text and fills drop-downs. A capture runs as a routine: it waits for the end of
 * the frame, capturePanel turns the panel into a screen rectangle and a picture, and the routine
 * saves it; SaveTexture then also calls the hooks in services(). Atlases come from a shared list
 * of loaders and stay in a static register, so the loaders have to be filled before the first
 * lookup. UIAdaptive works out its canvas fit on creation and again whenever Adaptive is called.
 */
#include "ui/tools/ui_manager.h"

#include "core/lua/panel_manager.h"
#include "core/scenes/screen_resolution.h"
#include "core/state/user_helper.h"
#include "core/timing/time_util.h"
#include "core/tools/device_services.h"
#include "platform/base/log.h"
#include "platform/data/json.h"
#include "platform/io/files.h"
#include "platform/render/canvas.h"
#include "platform/render/graphic.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_atlas.h"
#include "platform/render/text.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"
#include "platform/script/type.h"
#include "platform/ui/controls/dropdown.h"
#include "platform/ui/rect_transform.h"
#include "utils/engine/ui_tools.h"

#include <filesystem>

namespace pellomar {

namespace fs = std::filesystem;

// ---- UIManager --------------------------------------------------------------------------------------------------

UIManager::UIManager() : screenX(static_cast<float>(Screen::width())), screenY(static_cast<float>(Screen::height())) {}

// One set of hooks shared by the process, built on the first call. Both start out empty, which is
// why SaveTextureOnce tests each before calling it: calling an empty std::function throws.
UIManager::Services& UIManager::services() {
    static Services s;
    return s;
}

void UIManager::describe(Type<UIManager>& type) {
    // Instance hands out a Ref to the singleton itself, so a script that writes screenX or screenY
    // changes the corner helpers for everyone. The capture routines are not described here.
    type.staticMethod(
            "Instance", +[] { return Ref<UIManager>(&Instance()); })
        .field("screenX", &UIManager::screenX)
        .field("screenY", &UIManager::screenY)
        .method("SetUIParent", &UIManager::SetUIParent)
        .method("SetUIOffset", &UIManager::SetUIOffset)
        .method("CreatLine", &UIManager::CreatLine)
        .method("Left_Bottom_Position", &UIManager::Left_Bottom_Position)
        .method("Left_Top_Position", &UIManager::Left_Top_Position)
        .method("Right_Top_Position", &UIManager::Right_Top_Position)
        .method("Right_Bottom_Position", &UIManager::Right_Bottom_Position)
        .method("SetUIRectPosition", &UIManager::SetUIRectPosition);
}

void UIManager::SetUIParent(Ref<Node> child, Ref<Node> parent) {
    if (!child || !parent) return;
    child->setParent(parent.get(), false);
    child->transform().setLocalScale({1, 1, 1});
    child->transform().setLocalPosition({0, 0, 0});
    RectTransform* c = RectTransform::of(*child);
    RectTransform* p = RectTransform::of(*parent);
    // A child without a RectTransform is still reparented and has its scale and position reset;
    // the anchor work below is skipped for it.
    if (!c) return;
    if (p) c->setAnchors(p->anchorMin(), p->anchorMax());
    // With both offsets at zero the child's edges lie on its anchors, so anchors of (0, 0) to (1,
    // 1) make it fill the parent.
    c->setOffsetMin({0, 0});
    c->setOffsetMax({0, 0});
}

void UIManager::SetUIOffset(Ref<Node> ui, glm::vec2 right_Top, glm::vec2 left_bottom) {
    RectTransform* rect = ui ? RectTransform::of(*ui) : nullptr;
    if (!rect) return;
    // Once the anchors span the parent, the offsets count from its upper right and lower left
    // corners. An inset at the upper right is therefore negative: right_Top (-10, -20) with
    // left_bottom (10, 20) leaves 10 free at the sides and 20 above and below.
    rect->setAnchors({0, 0}, {1, 1});
    rect->setOffsetMax(right_Top);
    rect->setOffsetMin(left_bottom);
}

Ref<Node> UIManager::CreatLine(glm::vec2 size, Color color, float rotateAngle) {
    Node& line = createNode("line");
    auto& rect = line.add<RectTransform>();
    line.add<Image>().setColor(color);
    rect.setSizeDelta(size);
    line.transform().setLocalEulerAngles({0, 0, rotateAngle});
    return Ref<Node>(&line);
}

// The corner helpers turn a distance from a screen corner into a position measured from the
// screen's centre. With a 1334 x 750 screen, (10, 20) from the lower left gives (10 - 667, 20 -
// 375) = (-657, -355). They use the stored screenX and screenY, so a later change of screen size
// does not reach them by itself.
glm::vec3 UIManager::Left_Bottom_Position(float leftx, float bottomy) const {
    return {leftx - screenX / 2, bottomy - screenY / 2, 0};
}
glm::vec3 UIManager::Left_Top_Position(float leftx, float topy) const {
    return {leftx - screenX / 2, topy + screenY / 2, 0};
}
// Positive values lead away from the centre here, so a point inside the screen needs negative
// ones: (-10, -20) on a 1334 x 750 screen gives (657, 355).
glm::vec3 UIManager::Right_Top_Position(float rightx, float topy) const {
    return {rightx + screenX / 2, topy + screenY / 2, 0};
}
glm::vec3 UIManager::Right_Bottom_Position(float rightx, float bottomy) const {
    return {rightx + screenX / 2, bottomy - screenY / 2, 0};
}

void UIManager::SetUIRectPosition(Ref<Node> ui, glm::vec3 localPosition) {
    RectTransform* rect = ui ? RectTransform::of(*ui) : nullptr;
    if (!rect) return;
    rect->setPivot({0.5f, 0.5f});
    rect->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    ui->transform().setLocalScale({1, 1, 1});
    // The position is written last, so it stands whatever the new pivot and anchors did to the old
    // one.
    ui->transform().setLocalPosition(localPosition);
}

// Takes the panel's local position as the offset of its middle from the screen's centre, with one
// canvas unit to one screen pixel, and returns the lower left corner. A 400 x 300 panel at (100,
// 50) on a 1334 x 750 screen gives x = 100 + 467 = 567 and y = 50 + 225 = 275. A panel nested
// under a shifted parent or with an off-centre pivot does not meet that premise.
UIManager::CaptureArea UIManager::captureAreaOf(const RectTransform& panel, glm::vec2 screen) {
    const glm::vec2 size = panel.size();
    const glm::vec3 at = panel.node().transform().localPosition();
    CaptureArea area;
    area.width = size.x;
    area.height = size.y;
    area.x = at.x + (screen.x - size.x) * 0.5f;
    area.y = at.y + (screen.y - size.y) * 0.5f;
    // The cast drops the fraction: 400.9 becomes 400, and a side shorter than 1 becomes 0, which
    // capturePanel refuses.
    area.pixelsWide = static_cast<int>(size.x);
    area.pixelsHigh = static_cast<int>(size.y);
    return area;
}

std::shared_ptr<Texture> UIManager::capturePanel(const RectTransform& panel) {
    const CaptureArea a = captureAreaOf(panel, Screen::size());
    if (a.pixelsWide <= 0 || a.pixelsHigh <= 0) {
        logError("cannot capture {}: it has no area", panel.node().name());
        return nullptr;
    }
    auto picture = DeviceServices::CaptureScreen({a.x, a.y, a.width, a.height}, a.pixelsWide, a.pixelsHigh);
    if (!picture) logError("cannot capture {}: nothing can be drawn", panel.node().name());
    return picture;
}

Routine UIManager::SaveTexture(Ref<RectTransform> msPanelRect) { return SaveTextureOnce(std::move(msPanelRect)); }

// Takes the Ref by value so that the routine's own frame holds it across the wait.
Routine UIManager::SaveTextureOnce(Ref<RectTransform> msPanelRect) {
    // The capture reads the screen, so it waits until this frame has been drawn. The panel is
    // tested after the wait, at the moment it is used.
    co_await wait::endOfFrame();
    if (!msPanelRect) co_return;
    auto picture = capturePanel(*msPanelRect);
    if (!picture) co_return;
    // The time stamp gives captures with different stamps files of their own, unlike the fixed
    // name in ScreenShot.
    const std::string name = std::to_string(TimeUtil::getTimeStamp()) + ".png";
    const std::string folder = folders().writable + "/" + UserHelper::Instance().UID();
    const std::string path = folder + "/" + name;
    // Written at error level on the normal path too, so this entry alone does not mean that the
    // capture failed.
    logError("{}", path);
    std::error_code ec;
    // The error_code form does not throw, and an existing folder is no error. The code is not
    // read: a folder that could not be made shows up as a failed savePng.
    fs::create_directories(folder, ec);
    if (!picture->savePng(path)) {
        logError("cannot write the picture {}", path);
        co_return;
    }
    // The toast waits for the host to call back; the text passed to the callback is ignored.
    if (services().saveToAlbum)
        services().saveToAlbum(path, name,
                               [](const std::string&) { PanelManager::Instance().ShowToast(1, "已保存到相册"); });
    // Does not wait for the album's callback. The arguments run name then path, the reverse of
    // saveToAlbum; both are strings, so the compiler would not notice a swap.
    if (services().shareUpload) services().shareUpload(name, path);
}

// Uses one fixed file name and stops after saving: no album, toast or upload follows.
Routine UIManager::ScreenShot(Ref<RectTransform> msPanelRect) {
    co_await wait::endOfFrame();
    if (!msPanelRect) co_return;
    auto picture = capturePanel(*msPanelRect);
    if (!picture) co_return;
    const std::string path = folders().writable + "/share.png";
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    if (!picture->savePng(path)) logError("cannot write the picture {}", path);
}

// ---- SpriteAtlasUtil ----------------------------------------------------------------------------------------------

namespace UI00 {

// Owns the wrappers. Callers get raw pointers, which stay valid as the map grows because each
// wrapper has its own allocation; erasing an entry would leave them dangling.
std::map<std::string, std::unique_ptr<SpriteAtlasUtil>> SpriteAtlasUtil::rr_sprite_register;

// A static inside the function is built on first use, so code that runs during static
// initialisation can already add loaders.
std::vector<SpriteAtlasUtil::Loader>& SpriteAtlasUtil::loaders() {
    static std::vector<Loader> list;
    return list;
}

namespace {
// Searches again after each removal until no marker is left, so "star1(Clone)(Clone)" becomes
// "star1". Each pass shortens the name, so the loop ends.
std::string withoutClone(std::string name) {
    static constexpr std::string_view kClone = "(Clone)";
    for (auto at = name.find(kClone); at != std::string::npos; at = name.find(kClone)) name.erase(at, kClone.size());
    return name;
}
} // namespace

// A null atlas gives a wrapper with no sprites, in which each lookup returns null.
SpriteAtlasUtil::SpriteAtlasUtil(std::shared_ptr<SpriteAtlas> a) : atlas(std::move(a)) {
    if (!atlas) return;
    Array = atlas->sprites();
    for (std::size_t i = 0; i < Array.size(); ++i) {
        const std::string name = withoutClone(Array[i]->name());
        // Plain assignment lets a later sprite replace an earlier one of the same cleaned name;
        // Array still holds both.
        nameDic[name] = Array[i];
        logInfo("{}_初始化图集_________________{}____{}", atlas->path(), i, name);
    }
}

// Tries the register first, then the loaders in order, and the first atlas found wins. A path that
// failed is tried afresh on the next call, so a loader added in between can still supply it.
SpriteAtlasUtil* SpriteAtlasUtil::GetSpriteAtlas(const std::string& spriteAtlasPath) {
    if (auto it = rr_sprite_register.find(spriteAtlasPath); it != rr_sprite_register.end()) return it->second.get();
    for (const Loader& load : loaders()) {
        if (!load) continue;
        if (auto atlas = load(spriteAtlasPath)) {
            // The slot is made only once an atlas is in hand. Indexing the map earlier would leave
            // a null entry behind, which the check at the top would then return as a hit.
            auto& slot = rr_sprite_register[spriteAtlasPath];
            slot = std::make_unique<SpriteAtlasUtil>(std::move(atlas));
            return slot.get();
        }
    }
    logError("no sprite atlas {}", spriteAtlasPath);
    return nullptr;
}

// Expects the cleaned name: "star1" is found, "star1(Clone)" is not.
std::shared_ptr<Sprite> SpriteAtlasUtil::GetSprite(const std::string& name) const {
    if (name.empty()) return nullptr;
    auto it = nameDic.find(name);
    return it == nameDic.end() ? nullptr : it->second;
}

} // namespace UI00

// ---- UIAdaptive ---------------------------------------------------------------------------------------------------

void UIAdaptive::describe(Type<UIAdaptive>& type) {
    type.field("standard_width", &UIAdaptive::standard_width)
        .field("standard_height", &UIAdaptive::standard_height)
        .method("Adaptive", &UIAdaptive::Adaptive)
        .method("GetRealScaleResolution", &UIAdaptive::GetRealScaleResolution)
        .method("SetCanvasMatchModel", &UIAdaptive::SetCanvasMatchModel);
}

void UIAdaptive::onCreated() { Adaptive(); }

// Compares the screen's long-to-short ratio with the design's, so portrait and landscape give the
// same answer. For the 1334 x 750 design (about 1.78), a 2048 x 1536 screen has 1.33 and matches
// width, giving 1334 x 1000.5; a 2436 x 1125 screen has about 2.165 and matches height, giving
// 1624 x 750.
void UIAdaptive::Adaptive() {
    const int w = ScreenResolution::originalWidth, h = ScreenResolution::originalHeight;
    // Before start-up has recorded the physical screen, the design screen stands for it.
    float longSide = static_cast<float>(std::max(w, h)), shortSide = static_cast<float>(std::min(w, h));
    if (shortSide <= 0) {
        longSide = static_cast<float>(std::max(Screen::width(), Screen::height()));
        shortSide = static_cast<float>(std::min(Screen::width(), Screen::height()));
    }
    const float r = longSide / shortSide;
    // A design height of zero or less would make the division meaningless; using the screen's own
    // ratio sends it to the height branch.
    const float s = standard_height > 0 ? standard_width / standard_height : r;
    // Looked up anew on each call. Without a scaler on the node, realScaleResolution is still
    // worked out.
    canvasScalerTemp.reset(node().get<CanvasScaler>());
    if (r < s) {
        if (canvasScalerTemp) canvasScalerTemp->matchWidthOrHeight = 0;
        realScaleResolution = {standard_width, standard_width / r};
    } else {
        if (canvasScalerTemp) canvasScalerTemp->matchWidthOrHeight = 1;
        realScaleResolution = {r * standard_height, standard_height};
    }
}

// Overrides the match until the next Adaptive, and does nothing before Adaptive has found a
// scaler. Values are limited to 0 through 1, so 1.5 acts as 1.
void UIAdaptive::SetCanvasMatchModel(float f) {
    if (canvasScalerTemp) canvasScalerTemp->matchWidthOrHeight = std::clamp(f, 0.0f, 1.0f);
}

// ---- TextPanelExtend ----------------------------------------------------------------------------------------------

void TextPanelExtend::describe(Type<TextPanelExtend>& type) {
    type.staticMethod("GetPreferredWidth", &TextPanelExtend::GetPreferredWidth)
        .staticMethod("GetPreferredHeight", &TextPanelExtend::GetPreferredHeight)
        .staticMethod("GetPreferredWidthForFontSize", &TextPanelExtend::GetPreferredWidthForFontSize);
}

namespace {
// Copies the label's font, size and style but sets a fixed box, so the label's own rectangle has
// no part in the measured size.
TextSettings measuring(Text& text) {
    TextSettings settings;
    settings.font = text.font();
    settings.size = text.fontSize();
    settings.style = text.fontStyle();
    settings.box = {1000, 1000};
    return settings;
}
} // namespace

float TextPanelExtend::GetPreferredWidth(Ref<Text> text) {
    return text ? preferredTextSize(text->text(), measuring(*text), 1000).x : 0;
}

float TextPanelExtend::GetPreferredHeight(Ref<Text> text) {
    return text ? preferredTextSize(text->text(), measuring(*text), 1000).y : 0;
}

float TextPanelExtend::GetPreferredWidthForFontSize(Ref<Text> text, int fontsize) {
    if (!text) return 0;
    // Takes just the characters from the label; font and style are fixed, so the result can differ
    // from GetPreferredWidth even at the label's own size.
    return CText::GetTextStringLength(kMeasureFont, static_cast<float>(fontsize), FontStyle::Normal, text->text());
}

// Returns a copy, and a caller cannot tell an absent member from one that holds "".
JsonNode TextPanelExtend::GetValue(const JsonNode& node, const std::string& key) {
    const JsonNode& member = node[key];
    return member.isMissing() ? JsonNode("") : member;
}

std::string TextPanelExtend::ToStr(const JsonNode& node) {
    if (node.isMissing()) return "";
    // Has to come before dump(), which would write a text as JSON, with quotes and escapes.
    if (node.isText()) return node.asString();
    return node.dump();
}

// ---- ComponentExpand ----------------------------------------------------------------------------------------------

void ComponentExpand::describe(Type<ComponentExpand>& type) {
    type.staticMethod("DropdownList", &ComponentExpand::DropdownList);
}

void ComponentExpand::DropdownList(Ref<Dropdown> dropdown, const std::vector<std::string>& itemList) {
    // Both tests come before the clearing, so passing an empty list is no way to empty a
    // drop-down.
    if (!dropdown || itemList.empty()) return;
    dropdown->clearOptions();
    dropdown->addOptions(itemList);
}

} // namespace pellomar
