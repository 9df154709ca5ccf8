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
#include <optional>
#include <string>
#include <vector>

namespace pellomar {

class Camera;
class RenderTexture;
class SceneManager;
class Texture;

/// A vertex as the GPU gets it: world position, colour, UV, the clip rectangle in target pixels, and its mesh's place
/// in the drawing order as a depth (-1 near .. 1 far: what is drawn later is nearer).
struct GpuVertex {
    glm::vec3 position;
    std::uint32_t color;
    glm::vec2 uv;
    glm::vec4 clip; // x min, y min, x max, y max
    float rank = 0;
};

struct Batch {
    Texture* texture = nullptr; // null: the shared atlas
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    /// Whether any of its triangles has a clip rectangle: only those need the shader that tests it, and a shader
    /// that may discard is shaded before its depth test.
    std::uint32_t clipped = 0;
    std::uint32_t unused = 0;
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
    /// A pass drawn in order: the triangles that cover their pixels wholly (opaque colour, opaque texels) are drawn
    /// first, nearest first and without blending, each writing its rank; `batches` then holds only the others, drawn
    /// in order and each pixel tested against those ranks, so that what is covered is never shaded. The picture is
    /// the same as drawing every triangle in order.
    bool ordered = false;
    std::vector<Batch> opaqueBatches;
    /// Each batch's texture as it was when the list was built (its pixels' version, its GPU copy, its sampling): a
    /// texture drawn again with new pixels changes the picture though the triangles stay.
    struct TextureState {
        unsigned version, gpuHandle;
        std::uint32_t sampling;
        bool operator==(const TextureState&) const = default;
    };
    std::vector<TextureState> textureStates; // of opaqueBatches, then of batches
};

/// What a watcher of the screen asks to be told of: what is drawn over `region` (design pixels, origin bottom left),
/// leaving out what the nodes named `leftOut` draw, and everything under them (the watcher's own pieces).
struct ShapeWatch {
    Rect region;
    std::string leftOut;
    bool operator==(const ShapeWatch&) const = default;
};

struct DrawList {
    std::vector<DrawPass> passes;
    /// While the renderer watches (`Renderer::watchShapes`), a digest of what is drawn over the watched region: each
    /// mesh's place, colours, texture coordinates, clip, order and texture, but not the texture's pixels. Two builds
    /// with the same digest draw the same things in the same places there, whatever a video or a camera painted into
    /// its texture meanwhile. 0 while nothing is watched.
    std::uint64_t shapes = 0;
    int drawCalls() const;
    std::size_t vertexCount() const;
    /// True when drawing this list gives the same picture as drawing `other`: the same passes, triangles and
    /// textures, each texture at the same pixels. Every change to what is drawn passes through the list's build, so
    /// a frame whose list matches the one on screen need not be drawn.
    bool samePicture(const DrawList& other) const;
    /// The pixels that drawing this list shades, in each pass's own target pixels (design pixels on the screen):
    /// every triangle's pixels inside its viewport and clip rectangle, less those that a nearer opaque triangle hides
    /// in a pass drawn in order. Pixels are counted where their centres fall, as the GPU covers them. It walks every
    /// pixel of every triangle, so it is for measuring, not for every frame.
    double shadedPixels() const;
};

class Renderer {
public:
    Renderer();
    ~Renderer();

    /// Builds the draw list of every loaded scene.
    void build(SceneManager& scenes, DrawList& out);

    /// Drawables visited in the last build, and the time it took.
    std::size_t lastItemCount() const { return lastItems_; }

    /// The depth buffer's bits on the screen's framebuffer; 0 (the default) draws every pass in plain order.
    void setDepthBits(int bits);

    /// Starts (or, with nothing, stops) summing up each build's shapes over a region (`DrawList::shapes`).
    void watchShapes(std::optional<ShapeWatch> watch);
    /// The watched digest of the scenes as they are now, without building a list to draw: the walk of a build
    /// without its sorting and batching.
    std::uint64_t shapesNow(SceneManager& scenes);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::size_t lastItems_ = 0;
};

} // namespace pellomar
