// UI graphics: coloured, textured rectangles that live in UI rectangles and draw through their canvas. Each keeps its
// triangles in local space and builds them again only when something about them changed.
#pragma once

#include "platform/base/color.h"
#include "platform/render/drawable.h"
#include "platform/render/texture.h"
#include "platform/scene/component.h"
#include "platform/ui/rect_transform.h"

#include <memory>

namespace pellomar {

template <class T>
class Type;

class Graphic : public Component, public Drawable, public RectListener {
public:
    static void describe(Type<Graphic>& type);

    Color color() const { return color_; }
    void setColor(Color c);
    /// A multiplier over the colour that controls use for their pressed and disabled looks.
    Color tint() const { return tint_; }
    void setTint(Color c);
    /// The colour drawn: colour times tint.
    Color drawColor() const { return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a}; }
    /// Whether the pointer can hit it (alpha 0 is still hit).
    bool raycastTarget = true;
    /// A graphic may refuse a hit at a screen point (a round button's corners).
    virtual bool raycastValid(glm::vec2 screenPoint) const { return true; }

    /// The triangles in local space, after the vertex effects on the node.
    const MeshData& mesh();
    void setVerticesDirty();
    virtual Texture* mainTexture() const { return nullptr; }
    /// The size it would like in a layout (its native size, or its text's size).
    virtual glm::vec2 preferredSize() { return {0, 0}; }

    RectTransform& rectTransform() const;

    void draw(DrawSink& sink) override;
    void onRectChanged() override { setVerticesDirty(); }

    /// Times any graphic built its triangles; a still screen builds none.
    static long rebuildCount();

protected:
    /// Fills triangles in local space; the colour is already applied by the caller's choice.
    virtual void populate(MeshData& out) = 0;
    void onEnabled() override;
    void onDisabled() override;

    Color color_ = palette::white;
    Color tint_ = palette::white;

private:
    MeshData mesh_;
    bool dirty_ = true;
};

/// Changes the triangles of the graphic on its node after they are built: shadows, outlines, gradients, skews.
class VertexEffect : public Component {
public:
    virtual void modify(MeshData& mesh, const Graphic& graphic) = 0;

protected:
    void onEnabled() override;
    void onDisabled() override;
    void refresh();
};

class Shadow : public VertexEffect {
public:
    static void describe(Type<Shadow>& type);
    Color effectColor = Color{0, 0, 0, 0.5f};
    glm::vec2 effectDistance{1, -1};
    void modify(MeshData& mesh, const Graphic& graphic) override;
};

class Outline final : public Shadow {
public:
    void modify(MeshData& mesh, const Graphic& graphic) override;
};

class ColorGradient final : public VertexEffect {
public:
    static void describe(Type<ColorGradient>& type);
    Color top = palette::white;
    Color bottom = palette::white;
    void modify(MeshData& mesh, const Graphic& graphic) override;
};

class Skew final : public VertexEffect {
public:
    static void describe(Type<Skew>& type);
    /// Horizontal shift per unit of height, and vertical per unit of width.
    glm::vec2 amount{0.2f, 0};
    void modify(MeshData& mesh, const Graphic& graphic) override;
};

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Graphic {
public:
    static void describe(Type<Image>& type);

    Sprite* sprite() const { return sprite_.get(); }
    void setSprite(std::shared_ptr<Sprite> sprite);
    ImageType type() const { return type_; }
    void setType(ImageType t);
    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod m);
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);
    /// Where a fill starts: for horizontal 0 left, 1 right; vertical 0 bottom, 1 top; radial 0 bottom, 1 right,
    /// 2 top, 3 left.
    int fillOrigin() const { return fillOrigin_; }
    void setFillOrigin(int origin);
    bool fillClockwise() const { return fillClockwise_; }
    void setFillClockwise(bool clockwise);
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool keep);
    /// Sizes the rectangle to the sprite's pixels.
    void setNativeSize();
    /// Short forms for templates: `filled = "vertical"` ("horizontal", "vertical", "radial"), `sliced = true`.
    std::string filledName() const;
    void setFilledName(const std::string& name);
    bool sliced() const { return type_ == ImageType::Sliced; }
    /// Off turns only a sliced image back to simple, so that a copy of a filled image stays filled.
    void setSliced(bool on) {
        if (on) setType(ImageType::Sliced);
        else if (type_ == ImageType::Sliced) setType(ImageType::Simple);
    }
    std::shared_ptr<Sprite> sharedSprite() const { return sprite_; }

    Texture* mainTexture() const override;
    glm::vec2 preferredSize() override;

protected:
    void populate(MeshData& out) override;

private:
    void simpleMesh(MeshData& out, Rect r, glm::vec4 uv, std::uint32_t color);
    void slicedMesh(MeshData& out, Rect r, glm::vec4 uv, std::uint32_t color);
    void tiledMesh(MeshData& out, Rect r, glm::vec4 uv, std::uint32_t color);
    void filledMesh(MeshData& out, Rect r, glm::vec4 uv, std::uint32_t color);

    std::shared_ptr<Sprite> sprite_;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
};

/// An image drawn as a disc or ring, with as many segments as it needs to look round.
class CircleImage final : public Image {
public:
    static void describe(Type<CircleImage>& type);
    /// 0 for a full disc; otherwise the ring's thickness in units.
    float thickness = 0;
    /// A disc is a fan of `segements` slices round the pivot, of which the first `fillPercent` are drawn; its radius
    /// is the rectangle's width times the pivot's x.
    float fillPercent = 1;
    int segements = 30;
    /// The rim points of the last disc built.
    std::vector<glm::vec3> outterVertices;
    bool raycastValid(glm::vec2 screenPoint) const override;

protected:
    void populate(MeshData& out) override;

private:
    void discMesh(MeshData& out, Rect r);
};

/// A texture drawn whole or through a UV rectangle.
class RawImage final : public Graphic {
public:
    static void describe(Type<RawImage>& type);
    Texture* texture() const { return texture_.get(); }
    void setTexture(std::shared_ptr<Texture> t);
    Rect uvRect() const { return uvRect_; }
    void setUvRect(Rect r);
    Texture* mainTexture() const override { return texture_.get(); }
    glm::vec2 preferredSize() override;

protected:
    void populate(MeshData& out) override;

private:
    std::shared_ptr<Texture> texture_;
    Rect uvRect_{0, 0, 1, 1};
};

} // namespace pellomar
