// What the renderer asks of anything it draws.
#pragma once

#include "platform/render/vertex.h"

#include <glm/ext/matrix_float4x4.hpp>

namespace pellomar {

class Texture;
class Node;

/// Where a drawing sorts: sorting layer rank, order in layer. Depth and hierarchy come from the renderer. `fogged`:
/// the scene's fog reaches it (lit meshes), seen from the camera of each pass it is drawn in.
struct SortInfo {
    int layer = 0;
    int order = 0;
    bool fogged = false;
};

/// Handed to drawables while the renderer walks the scene.
class DrawSink {
public:
    virtual ~DrawSink() = default;
    /// Draws triangles given in a node's local space. A null texture draws plain colour.
    virtual void emit(const MeshData& local, const glm::mat4& toWorld, Texture* texture, SortInfo sort) = 0;
    /// The alpha of the canvas groups above the drawable being visited.
    virtual float groupAlpha() const = 0;
    /// The sorting of the canvas above the drawable being visited (the default layer outside canvases).
    virtual SortInfo canvasSort() const = 0;
};

class Drawable {
public:
    virtual ~Drawable() = default;
    virtual void draw(DrawSink& sink) = 0;
};

} // namespace pellomar
