// The OpenGL ES 3 side of drawing: uploads textures, draws draw lists, reads pixels back. Needs a current context.
#pragma once

#include "platform/render/renderer.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pellomar {

class GpuDevice {
public:
    /// Null, with the reason in `error`, when the context cannot run our shaders.
    static std::unique_ptr<GpuDevice> create(std::string& error);
    ~GpuDevice();

    /// Draws a list into the current framebuffer (of this size in pixels), the design screen filling `screen`
    /// (framebuffer pixels, letterboxed); render-texture passes go to their targets.
    void draw(const DrawList& list, glm::ivec2 framebuffer, Rect screen);
    /// The screen framebuffer's depth bits: passes are drawn in order (opaque first) only with one.
    int depthBits() const { return depthBits_; }
    /// Reads framebuffer pixels back (bottom row first).
    std::shared_ptr<Texture> read(Rect pixels);
    /// Copies a render texture's pixels into its CPU copy.
    void readBack(RenderTexture& target);

private:
    GpuDevice() = default;
    void bindTexture(Texture& t);
    /// Sends the rectangles written to a picture that lives on the GPU alone.
    void sendRects(Texture& t, bool fresh);
    /// Sets a bound texture's sampling and marks its pixels sent.
    void finishUpload(Texture& t);
    /// Fills `staging_` with `bytes` bytes of RGBA premultiplied by their alpha.
    void premultiply(const std::uint8_t* src, std::size_t bytes);
    void prepareTarget(RenderTexture& t);
    /// Gives a render target its depth buffer, once; the target is bound.
    void prepareDepth(RenderTexture& t);

    struct Program {
        unsigned id = 0;
        int uViewProj = -1, uScreenMap = -1, uTexture = -1, uOrdered = -1;
    };
    /// The most bytes of premultiplied pixels sent to the GPU at once.
    static constexpr std::size_t kUploadBandBytes = std::size_t(256) << 10;

    Program programs_[2]; // without and with the clip test
    std::vector<std::uint8_t> staging_; // a band of rows on its way to the GPU
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
    int depthBits_ = 0;
};

} // namespace pellomar
