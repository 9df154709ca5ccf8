// Turns the scenes into draw lists: one pass a camera (and one for overlay canvases), each with its triangles in
// world space, sorted by sorting layer, order, depth (nearer later) and hierarchy, and cut into batches that share a
// texture. This half runs without a GPU; the device (gpu.h) sends a list to OpenGL.
#pragma once

#include "platform/render/camera.h"
#include "platform/render/canvas.h"
#include "platform/render/drawable.h"

#include <glm/ext/matrix_float4x4.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace pellomar {

class Camera;
class RenderTexture;
class SceneManager;
class Texture;

/// A vertex as the GPU gets it: world position, colour, UV and the clip rectangle in target pixels.
struct GpuVertex {
    glm::vec3 position;
    std::uint32_t color;
    glm::vec2 uv;
    glm::vec4 clip; // x min, y min, x max, y max
};

struct Batch {
    Texture* texture = nullptr; // null: the shared atlas
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

struct DrawPass {
    Camera* camera = nullptr; // null for the overlay pass
    RenderTexture* target = nullptr;
    glm::mat4 viewProjection{1};
    Rect viewport; // pixels of the target (the screen for target null)
    ClearFlags clear = ClearFlags::Nothing;
    /// Drawn with a depth buffer, cleared first.
    bool depthTested = false;
    Color background;
    std::vector<GpuVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<Batch> batches;
    /// Each batch's texture as it was when the list was built (its pixels' version, its GPU copy, its sampling): a
    /// texture drawn again with new pixels changes the picture though the triangles stay.
    struct TextureState {
        unsigned version, gpuHandle;
        std::uint32_t sampling;
        bool operator==(const TextureState&) const = default;
    };
    std::vector<TextureState> textureStates;
};

struct DrawList {
    std::vector<DrawPass> passes;
    int drawCalls() const;
    std::size_t vertexCount() const;
    /// True when drawing this list gives the same picture as drawing `other`: the same passes, triangles and
    /// textures, each texture at the same pixels. Every change to what is drawn passes through the list's build, so
    /// a frame whose list matches the one on screen need not be drawn.
    bool samePicture(const DrawList& other) const;
};

class Renderer {
public:
    Renderer();
    ~Renderer();

    /// Builds the draw list of every loaded scene.
    void build(SceneManager& scenes, DrawList& out);

    /// Drawables visited in the last build, and the time it took.
    std::size_t lastItemCount() const { return lastItems_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::size_t lastItems_ = 0;
};

} // namespace pellomar
