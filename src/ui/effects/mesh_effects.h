// Graphics that change the mesh of a UI element: a two-colour gradient over it, a guide mask that covers the screen
// but a hole over one control (touches pass only through the hole), and stave lines drawn evenly about a node.
#pragma once

#include "platform/render/graphic.h"

#include <glm/vec2.hpp>

#include <vector>

namespace pellomar {

template <class T>
class Type;

class Gradient final : public VertexEffect {
public:
    static void describe(Type<Gradient>& type);
    enum class Arrangement { Horizontal = 0, Vertical = 1 };

    Color topColor = palette::white;
    Color bottomColor = Color{0, 0, 0, 1};
    Arrangement arrangement = Arrangement::Vertical;

    Color TopColor() const { return topColor; }
    Color BottomColor() const { return bottomColor; }
    void TopColor(Color c);
    void BottomColor(Color c);

    /// Vertical: `bottomColor` at the lowest vertex to `topColor` at the highest; horizontal: `topColor` at the left.
    /// The vertex colours are replaced. A flat element takes `topColor`.
    void modify(MeshData& mesh, const Graphic& graphic) override;

private:
    void rebuild();
};

class GuideMask final : public Graphic {
public:
    static void describe(Type<GuideMask>& type);

    /// The mask that ran `Init` last.
    static inline Ref<GuideMask> Self;

    Ref<RectTransform> _target;
    glm::vec2 _targetMin{0}, _targetMax{0};
    Ref<RectTransform> _targetArea;

    void Init();
    /// Shows the mask with its hole over `target`.
    void Play(Ref<RectTransform> target);
    void Close();

    /// Touches are taken everywhere but inside the hole's area.
    bool raycastValid(glm::vec2 screenPoint) const override;

protected:
    void populate(MeshData& out) override;
    void onAfterFrame() override;

private:
    void refreshHole();
    /// A screen point in the mask's own space (origin at its pivot).
    glm::vec2 toLocal(glm::vec2 screen) const;
};

class MusicDrawLine final : public Component {
public:
    static void describe(Type<MusicDrawLine>& type);

    std::vector<Ref<Node>> List_Line;

    /// `count` lines `height` apart, symmetric about the node, line 0 on top. Lines of an earlier call are removed.
    void DrawMuiscLine(int count, float height, Color LineColor, float LineWidth = 3);
    const std::vector<Ref<Node>>& GetMusicLine() const { return List_Line; }
};

} // namespace pellomar
