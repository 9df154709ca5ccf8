/*
 * Ties strings to the visible engine's component types, enums and asset loaders, so that scripts
 * and templates can ask for them by name. registerUiTypes fills the Registry it is handed, then
 * adds loaders to the one global AssetKinds wherever a kind's name is still free.
 * declareUiElements builds on the same strings: an element is a tag with a list of component
 * names, and each of those names is registered in registerUiTypes, so a rename has to be made in
 * both. The two helpers at the top settle how large the sprite loader draws SVG art; the texture
 * loader shares only the path test.
 */
#include "platform/ui/register_ui.h"

#include "platform/anim/animator.h"
#include "platform/input/gestures.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/physics3d.h"
#include "platform/render/camera.h"
#include "platform/render/canvas.h"
#include "platform/render/screen.h"
#include "platform/render/graphic.h"
#include "platform/render/outline.h"
#include "platform/render/shader.h"
#include "platform/render/shapes.h"
#include "platform/render/skinned_figure.h"
#include "platform/render/solid_shape.h"
#include "platform/render/sprite_atlas.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text.h"
#include "platform/render/world_view.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "platform/ui/controls/dropdown.h"
#include "platform/ui/controls/input_field.h"
#include "platform/ui/controls/scroll_view.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/gallery.h"
#include "platform/ui/icon_beside_text.h"
#include "platform/ui/immediate_gui.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scene_back.h"
#include "platform/ui/web_view.h"

#include <algorithm>
#include <span>
#include <string_view>

namespace pellomar {

namespace {
// Matches case exactly and needs something before the ending: "a.svg" passes, while "A.SVG" and a
// bare ".svg" do not and are then decoded at scale 1.
bool isSvg(std::string_view path) { return path.size() > 4 && path.substr(path.size() - 4) == ".svg"; }

/// SVG art is drawn at twice its size, so that it stays sharp when a template shows it larger; but never larger than
/// the picture can be shown whole, kept in its proportions: fitted to the window's pixels for the screen (at least its
/// own size). A picture as wide as the screen and a third as high is drawn as wide as the window, not twice as high
/// as the screen is.
float svgSpriteScale(std::span<const std::byte> bytes) {
    // The upper bound of both clamps below, and also the answer for art whose size cannot be read.
    constexpr float kSharpScale = 2;
    float w = 0, h = 0;
    // Written as !(w > 0) so that NaN is turned away along with zero and negative sizes; the
    // divisions below then have a positive divisor.
    if (!svgSize(bytes, w, h) || !(w > 0) || !(h > 0)) return kSharpScale;
    // A pixel scale under 1 counts as 1, and one over 2 counts as 2.
    const float pixels = std::clamp(Screen::pixelScale(), 1.0f, kSharpScale);
    // The tighter axis decides. With a Screen of 1080 by 1920 and a pixel scale of 1, art of 1080
    // by 640 gives min(1, 3) = 1 and keeps its own size, while an icon of 100 by 100 gives 10.8,
    // which the clamp brings down to 2.
    const float fits = std::min(Screen::width() * pixels / w, Screen::height() * pixels / h);
    // Art larger than the window gives a value below 1, which is raised to 1: the scale enlarges
    // or leaves alone, it does not shrink.
    return std::clamp(fits, 1.0f, kSharpScale);
}
} // namespace

// The registry belongs to the caller but the asset kinds are global, so a second call with another
// registry adds the types to that one and leaves the kinds already present as they are.
void registerUiTypes(Registry& r) {
    // A second template argument names the base type. Each base in this list stands above the
    // types that name it; keep to that when adding one.
    r.add<RectTransform>("RectTransform");
    r.add<Canvas>("Canvas");
    r.add<CanvasScaler>("CanvasScaler");
    r.add<CanvasGroup>("CanvasGroup");
    r.add<Mask>("Mask");
    r.add<RectMask2D>("RectMask2D");
    r.add<Camera>("Camera");
    r.add<Shader>("Shader");
    r.add<Graphic>("Graphic");
    r.add<Image, Graphic>("Image");
    r.add<CircleImage, Image>("CircleImage");
    r.add<RawImage, Graphic>("RawImage");
    r.add<Text, Graphic>("Text");
    r.add<RoundedBox, Graphic>("RoundedBox");
    r.add<TextMesh>("TextMesh");
    r.add<Shadow>("Shadow");
    r.add<Outline, Shadow>("Outline");
    r.add<ColorGradient>("ColorGradient");
    r.add<Skew>("Skew");
    r.add<SpriteRenderer>("SpriteRenderer");
    r.add<MeshRenderer>("MeshRenderer");
    r.add<SolidShape>("SolidShape");
    r.add<SkinnedFigure>("SkinnedFigure");
    r.add<SkinnedFigureGraphic, Graphic>("SkinnedFigureGraphic");
    r.add<WorldView>("WorldView");
    r.add<OutlineEffect>("OutlineEffect");
    r.add<OutlineMarker>("OutlineMarker");
    r.add<OutlineLine>("OutlineLine");
    r.add<TouchInput>("TouchInput");
    r.add<TouchSelectable>("TouchSelectable");
    r.add<TouchTurn>("TouchTurn");
    r.add<PinchScale>("PinchScale");
    r.add<LineRenderer>("LineRenderer");
    r.add<ParticleSystem>("ParticleSystem");
    r.add<LayoutElement>("LayoutElement");
    r.add<LayoutGroup>("LayoutGroup");
    r.add<HorizontalLayoutGroup, LayoutGroup>("HorizontalLayoutGroup");
    r.add<VerticalLayoutGroup, LayoutGroup>("VerticalLayoutGroup");
    r.add<GridLayoutGroup, LayoutGroup>("GridLayoutGroup");
    r.add<ContentSizeFitter>("ContentSizeFitter");
    r.add<AspectRatioFitter>("AspectRatioFitter");
    r.add<Selectable>("Selectable");
    r.add<Button, Selectable>("Button");
    r.add<Toggle, Selectable>("Toggle");
    r.add<ToggleGroup>("ToggleGroup");
    r.add<Slider, Selectable>("Slider");
    r.add<Scrollbar, Selectable>("Scrollbar");
    r.add<ScrollRect>("ScrollRect");
    r.add<Dropdown, Selectable>("Dropdown");
    r.add<InputField, Selectable>("InputField");
    r.add<EventTrigger>("EventTrigger");
    r.add<Animator>("Animator");
    r.add<Collider2D>("Collider2D");
    r.add<BoxCollider2D, Collider2D>("BoxCollider2D");
    r.add<CircleCollider2D, Collider2D>("CircleCollider2D");
    r.add<Rigidbody2D>("Rigidbody2D");
    r.add<Collider>("Collider");
    r.add<BoxCollider, Collider>("BoxCollider");
    r.add<SphereCollider, Collider>("SphereCollider");
    r.add<Gallery>("Gallery");
    r.add<GuiPage>("GuiPage");
    r.add<IconBesideText>("IconBesideText");
    r.add<SceneBack>("SceneBack");
    r.add<WebView>("WebView");
    // The values are plain literals, so the compiler does not check them against a C++ enum.
    // Whoever renumbers such an enum has to change its line here too.
    r.addEnum("RenderMode", {{"Overlay", 0}, {"Camera", 1}, {"World", 2}});
    r.addEnum("ImageType", {{"Simple", 0}, {"Sliced", 1}, {"Tiled", 2}, {"Filled", 3}});
    r.addEnum("BodyType", {{"Dynamic", 0}, {"Kinematic", 1}, {"Static", 2}});
    r.addEnum("MovementType", {{"Unrestricted", 0}, {"Elastic", 1}, {"Clamped", 2}});

    AssetKinds& kinds = AssetKinds::global();
    // A kind already registered as "sprite" wins: its loader stays and this one is dropped. The
    // three kinds below follow the same rule.
    if (!kinds.find("sprite"))
        kinds.add<Sprite>("sprite",
                          [](std::string_view path, std::span<const std::byte> bytes) -> std::unique_ptr<Asset> {
                              // Counted at as many more pixels a unit as it is drawn larger, so that it shows at the
                              // same size.
                              const float scale = isSvg(path) ? svgSpriteScale(bytes) : 1;
                              // The scale is worked out when the loader runs, not when it is
                              // registered, so it follows the Screen's size at the moment the SVG
                              // is decoded.
                              auto tex = Texture::decode(bytes, path, scale);
                              // A null asset is how these loaders report bytes that could not be
                              // decoded.
                              if (!tex) return nullptr;
                              // An SVG 64 wide drawn at scale 2 becomes 128 pixels at 200 a unit,
                              // which is 0.64 units, the same as 64 pixels at 100.
                              auto sprite = Sprite::createOwned(tex, 100 * scale);
                              sprite->setPath(std::string(path));
                              return sprite;
                          });
    if (!kinds.find(Shader::kindName))
        kinds.add<Shader>(Shader::kindName,
                          [](std::string_view path, std::span<const std::byte> bytes) -> std::unique_ptr<Asset> {
                              return Shader::decode(path, bytes);
                          });
    if (!kinds.find(SpriteAtlas::kindName))
        kinds.add<SpriteAtlas>(SpriteAtlas::kindName,
                               [](std::string_view path, std::span<const std::byte> bytes) -> std::unique_ptr<Asset> {
                                   return SpriteAtlas::decode(path, bytes);
                               });
    if (!kinds.find("texture"))
        kinds.add<Texture>("texture",
                           [](std::string_view path, std::span<const std::byte> bytes) -> std::unique_ptr<Asset> {
                               // SVG textures take a flat factor of 2 with no fitting to the
                               // window, and nothing here makes up for it: code that reads the
                               // texture's size sees the enlarged one.
                               auto tex = Texture::decode(bytes, path, isSvg(path) ? 2 : 1);
                               if (!tex) return nullptr;
                               // The loader must hand over a unique_ptr, so a fresh Texture is
                               // filled from the decoded one. Size, pixels and path are what it
                               // takes along.
                               auto owned = std::make_unique<Texture>();
                               owned->setPixels(tex->width(), tex->height(), tex->pixels());
                               owned->setPath(std::string(path));
                               return owned;
                           });
}

// The component names must be spelled as in registerUiTypes; they are strings, so a typing error
// gets past the compiler.
void declareUiElements(TemplateLibrary& library) {
    library.addElement("canvas", {"RectTransform", "Canvas", "CanvasScaler"});
    library.addElement("panel", {"RectTransform"});
    library.addElement("image", {"RectTransform", "Image"});
    library.addElement("rawImage", {"RectTransform", "RawImage"});
    library.addElement("circle", {"RectTransform", "CircleImage"});
    library.addElement("box", {"RectTransform", "RoundedBox"});
    library.addElement("text", {"RectTransform", "Text"});
    library.addElement("button", {"RectTransform", "Image", "Button"});
    library.addElement("toggle", {"RectTransform", "Image", "Toggle"});
    library.addElement("slider", {"RectTransform", "Image", "Slider"});
    library.addElement("scrollbar", {"RectTransform", "Image", "Scrollbar"});
    library.addElement("scrollView", {"RectTransform", "Image", "RectMask2D", "ScrollRect"});
    library.addElement("dropdown", {"RectTransform", "Image", "Dropdown"});
    library.addElement("inputField", {"RectTransform", "Image", "InputField"});
    library.addElement("row", {"RectTransform", "HorizontalLayoutGroup"});
    library.addElement("column", {"RectTransform", "VerticalLayoutGroup"});
    library.addElement("grid", {"RectTransform", "GridLayoutGroup"});
    // The camera and worldSprite elements belong to the scene and not to a canvas, so they go
    // without the RectTransform that the elements above list first.
    library.addElement("camera", {"Camera"});
    library.addElement("worldSprite", {"SpriteRenderer"});
    library.addKit("kit/kit.lua");
}

} // namespace pellomar
