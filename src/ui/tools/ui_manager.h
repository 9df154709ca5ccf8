// Small layout and picture helpers for screens, games and Lua panels: placing UI nodes, lines, capturing a panel into
// a PNG, sprite atlases by name, fitting a canvas to the screen's shape, text measuring and JSON getters, and filling
// drop-downs.
//
//   startRoutine(UIManager::Instance().SaveTexture(panelRect));   // album, toast and share upload
//   auto* star = UI00::SpriteAtlasUtil::GetSpriteAtlas("Games/atlas/stars")->GetSprite("star1");
#pragma once

#include "platform/base/color.h"
#include "platform/scene/component.h"
#include "platform/scene/routine.h"
#include "utils/engine/singletons.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class CanvasScaler;
class Dropdown;
class JsonNode;
class Node;
class RectTransform;
class Sprite;
class SpriteAtlas;
class Text;
class Texture;

class UIManager : public Object, public Singleton<UIManager> {
public:
    static void describe(Type<UIManager>& type);
    UIManager();

    /// What the capture for the album needs of the layers above: the host's album, and the share upload.
    struct Services {
        std::function<void(const std::string& path, const std::string& name, std::function<void(const std::string&)>)>
            saveToAlbum;
        std::function<void(const std::string& name, const std::string& path)> shareUpload;
    };
    static Services& services();

    /// The screen's size when the object was made.
    float screenX = 0, screenY = 0;

    /// Makes `parent` the parent and lets the child cover the parent's anchor box exactly.
    void SetUIParent(Ref<Node> child, Ref<Node> parent);
    /// Stretches `ui` over its parent with margins: `right_Top` the upper right offset, `left_bottom` the lower left.
    void SetUIOffset(Ref<Node> ui, glm::vec2 right_Top, glm::vec2 left_bottom);
    /// A new, unparented node "line" with an image of that colour, size and turn about z.
    Ref<Node> CreatLine(glm::vec2 size, Color color, float rotateAngle = 0);
    glm::vec3 Left_Bottom_Position(float leftx, float bottomy) const;
    glm::vec3 Left_Top_Position(float leftx, float topy) const;
    glm::vec3 Right_Top_Position(float rightx, float topy) const;
    glm::vec3 Right_Bottom_Position(float rightx, float bottomy) const;
    /// Centres the anchors and pivot and puts `ui` at `localPosition`.
    void SetUIRectPosition(Ref<Node> ui, glm::vec3 localPosition);

    /// Captures a panel, saves it under the user's folder, stores it in the album and hands it to the share upload.
    Routine SaveTexture(Ref<RectTransform> msPanelRect);
    /// Captures a panel into "share.png" of the writable data folder.
    Routine ScreenShot(Ref<RectTransform> msPanelRect);

    /// The screen rectangle a panel in a centred full-screen canvas covers, and the size of its picture.
    struct CaptureArea {
        float x = 0, y = 0, width = 0, height = 0;
        int pixelsWide = 0, pixelsHigh = 0;
    };
    static CaptureArea captureAreaOf(const RectTransform& panel, glm::vec2 screen);
    /// The picture of a panel now, or null when nothing can be drawn.
    static std::shared_ptr<Texture> capturePanel(const RectTransform& panel);

private:
    Routine SaveTextureOnce(Ref<RectTransform> msPanelRect);
};

namespace UI00 {

/// A sprite atlas with its sprites by name ("(Clone)" removed; of two of one name the later wins).
class SpriteAtlasUtil {
public:
    /// Where atlases come from, in order (the mini-game archives, the main archives, the built-in resources);
    /// the content layer fills it.
    using Loader = std::function<std::shared_ptr<SpriteAtlas>(const std::string& path)>;
    static std::vector<Loader>& loaders();

    /// The wrapper for a path, cached for the life of the process; null (and nothing cached) when no loader has it.
    static SpriteAtlasUtil* GetSpriteAtlas(const std::string& spriteAtlasPath);
    /// The sprite of that name, or null.
    std::shared_ptr<Sprite> GetSprite(const std::string& name) const;

    explicit SpriteAtlasUtil(std::shared_ptr<SpriteAtlas> atlas);

    std::shared_ptr<SpriteAtlas> atlas;
    std::vector<std::shared_ptr<Sprite>> Array;
    std::map<std::string, std::shared_ptr<Sprite>> nameDic;
    static std::map<std::string, std::unique_ptr<SpriteAtlasUtil>> rr_sprite_register;
};

} // namespace UI00

/// Fits the canvas scaler on its node to the screen's shape: narrower screens than the design match width, wider
/// ones match height.
class UIAdaptive : public Component {
public:
    static void describe(Type<UIAdaptive>& type);

    float standard_width = 1334;
    float standard_height = 750;
    glm::vec2 realScaleResolution{0, 0};
    Ref<CanvasScaler> canvasScalerTemp;

    void Adaptive();
    glm::vec2 GetRealScaleResolution() const { return realScaleResolution; }
    void SetCanvasMatchModel(float f);

protected:
    void onCreated() override;
};

/// Text measuring and forgiving JSON getters for scripts.
class TextPanelExtend {
public:
    static void describe(Type<TextPanelExtend>& type);
    static constexpr const char* kMeasureFont = "Font/PingFang";

    static float GetPreferredWidth(Ref<Text> text);
    static float GetPreferredHeight(Ref<Text> text);
    /// The advances of the content's characters at that size, without kerning, tags or line breaks.
    static float GetPreferredWidthForFontSize(Ref<Text> text, int fontsize);
    /// The member, or a text node holding "" when there is none.
    static JsonNode GetValue(const JsonNode& node, const std::string& key);
    /// A text node's text; anything else as JSON text (objects too); "" for a missing node.
    static std::string ToStr(const JsonNode& node);
};

class ComponentExpand {
public:
    static void describe(Type<ComponentExpand>& type);
    /// Replaces the options with one per text, in order; a missing drop-down or an empty list changes nothing.
    static void DropdownList(Ref<Dropdown> dropdown, const std::vector<std::string>& itemList);
};

} // namespace pellomar
