// Outlines round parts of a 3D model, in one colour for all: an effect on the camera that draws them, and a marker on
// each part that is outlined while the marker is enabled. The line is the part's own shape grown along its normals,
// pushed back along the camera's rays so that the part hides it everywhere but round its edge; the camera needs a
// depth buffer for that.
#pragma once

#include "platform/base/color.h"
#include "platform/data/linked_set.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/behaviour.h"

#include <optional>

namespace pellomar {

class Camera;
class OutlineMarker;
template <class T>
class Type;

class OutlineEffect final : public Behaviour {
public:
    static void describe(Type<OutlineEffect>& type);

    /// The colour every outline of this camera is drawn in: the last one set wins.
    Color lineColor = palette::sun;
    /// The line's width in world units.
    float lineWidth = 0.025f;
    /// How far an outlined part's own colour turns towards the line's, so that it glows where its neighbours hide
    /// the line.
    float glow = 0;

    /// Adds a marker unless it is there already.
    void AddOutline(OutlineMarker& marker);
    /// Removes a marker if it is there.
    void RemoveOutline(OutlineMarker& marker);
    bool has(const OutlineMarker& marker) const;
    std::size_t count() const { return outlines_.size(); }
    Camera* camera() const;

    /// The enabled effects, on any camera.
    static const std::vector<OutlineEffect*>& all();

protected:
    void onEnabled() override;
    void onDisabled() override;

private:
    LinkedSet<const OutlineMarker*> outlines_;
};

/// Outlines its node's shape (the mesh on the node, or the first one below it) while an effect holds it, in that
/// effect's colour: it registers with every effect when it is enabled and leaves them when disabled. The line is
/// drawn by its node's child "Outline", shown while an effect holds the marker.
class OutlineMarker final : public Behaviour {
public:
    static void describe(Type<OutlineMarker>& type);
    /// The first effect that holds it, or null.
    OutlineEffect* effect() const;
    /// Shows the line while an effect holds the marker.
    void refreshLine();

protected:
    void onEnabled() override;
    void onDisabled() override;
    void onDestroyed() override;

private:
    Node& lineNode();
    /// Tints the part's shape while it is outlined, and gives it back its own colour afterwards.
    void tint(OutlineEffect* by);

    std::optional<Color> ownColor_;
};

/// Draws the outline of its parent's shape for the parent's marker.
class OutlineLine final : public WorldDrawable {
public:
    static void describe(Type<OutlineLine>& type);
    void draw(DrawSink& sink) override;

private:
    MeshData built_;
};

} // namespace pellomar
