/*
 * Draws a frame's DrawList with OpenGL ES 3 and moves pixels between Texture objects and GPU
 * memory. `create` builds the shader programs and the vertex layout and registers the hook that
 * frees a texture's GL objects; `draw` then fills render textures before the screen passes and
 * uploads each texture through `bindTexture` just before a batch uses it. Colours are
 * premultiplied by alpha on the GPU and straight in Texture memory, so uploads multiply through
 * the shared `staging_` buffer and `readBack` divides again. A texture's `gpuVersion` records
 * which content GL holds, and an upload is skipped while it equals `version()`. All of it needs
 * the GL context current on the calling thread.
 */
#include "platform/render/gpu.h"

#include "platform/base/log.h"
#include "platform/render/atlas.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/texture.h"

#include <GLES3/gl3.h>

#include <cstddef>
#include <cstring>
#include <vector>

namespace pellomar {

namespace {
// With `uOrdered` set, the geometric depth is replaced by the rank. Multiplying by w cancels the
// perspective divide, so the depth reaching the test depends on `aRank` alone, and a rank outside
// -1 to 1 would be clipped away. The vertex colour is premultiplied here because the texels are
// too, which keeps their product in the fragment shader premultiplied, as the blend function in
// `draw` expects.
const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aClip;
layout(location = 4) in float aRank;
uniform mat4 uViewProj;
uniform bool uOrdered;
out vec4 vColor;
out vec2 vUv;
flat out vec4 vClip;
void main() {
    gl_Position = uViewProj * vec4(aPosition, 1.0);
    if (uOrdered) gl_Position.z = aRank * gl_Position.w;
    vColor = vec4(aColor.rgb * aColor.a, aColor.a);
    vUv = aUv;
    vClip = aClip;
}
)";

// Two programs: this shader with the clip test, and without it for batches that have no clip rectangle (a shader
// that may discard is shaded before the depth test, so what is covered would be shaded all the same).
const char* kFragmentShader = R"(
precision mediump float;
in vec4 vColor;
in vec2 vUv;
flat in vec4 vClip;
uniform sampler2D uTexture;
uniform vec4 uScreenMap;
out vec4 fragColor;
void main() {
#ifdef CLIPPED
    vec2 p = (gl_FragCoord.xy - uScreenMap.xy) * uScreenMap.zw;
    if (p.x < vClip.x || p.y < vClip.y || p.x > vClip.z || p.y > vClip.w) discard;
#endif
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

// Returns 0 and fills `error` on failure, leaving no shader object behind. GLSL wants `#version`
// before anything else, so for a fragment shader it is a separate first part and the prelude's
// `#define` goes between it and the source. The vertex source carries its own version line, so a
// prelude given with it would land ahead of that line.
unsigned compile(GLenum kind, const char* source, std::string& error, const char* prelude = "") {
    GLuint s = glCreateShader(kind);
    const char* parts[] = {kind == GL_FRAGMENT_SHADER ? "#version 300 es\n" : "", prelude, source};
    glShaderSource(s, 3, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string("shader: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Frees what `bindTexture`, `prepareTarget` and `prepareDepth` made for one texture. The name of
// the depth renderbuffer is kept nowhere but in the framebuffer's attachment, so it has to be
// asked for before the framebuffer is deleted, or the buffer would leak. When a framebuffer is
// given, the default one is left bound afterwards.
void releaseTexture(unsigned handle, unsigned framebuffer) {
    if (handle) glDeleteTextures(1, &handle);
    if (framebuffer) {
        GLint depth = 0;
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT,
                                              GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &depth);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (depth > 0) {
            const GLuint buffer = static_cast<GLuint>(depth);
            glDeleteRenderbuffers(1, &buffer);
        }
        glDeleteFramebuffers(1, &framebuffer);
    }
}
} // namespace

// Returns null with `error` set when there is no context or a shader fails to compile or link. The
// texture hook is registered last, once nothing more can fail.
std::unique_ptr<GpuDevice> GpuDevice::create(std::string& error) {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version || std::strstr(version, "OpenGL ES 3") == nullptr) {
        // Desktop GL contexts also report versions; we need ES 3 shaders.
        if (!version) {
            error = "no OpenGL context";
            return nullptr;
        }
    }
    std::unique_ptr<GpuDevice> d(new GpuDevice());
    // Index 0 is the program without the clip test and index 1 the one with it; `draw` picks by
    // the same index.
    for (int clipped = 0; clipped < 2; ++clipped) {
        GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader, error);
        GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, kFragmentShader, error, clipped ? "#define CLIPPED 1\n" : "") : 0;
        if (!vs || !fs) return nullptr;
        Program& p = d->programs_[clipped];
        p.id = glCreateProgram();
        glAttachShader(p.id, vs);
        glAttachShader(p.id, fs);
        glLinkProgram(p.id);
        // A shader attached to a program is only marked for deletion here and goes away together
        // with the program.
        glDeleteShader(vs);
        glDeleteShader(fs);
        GLint ok = 0;
        glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
        if (!ok) {
            error = "shader program does not link";
            return nullptr;
        }
        p.uViewProj = glGetUniformLocation(p.id, "uViewProj");
        p.uScreenMap = glGetUniformLocation(p.id, "uScreenMap");
        p.uTexture = glGetUniformLocation(p.id, "uTexture");
        p.uOrdered = glGetUniformLocation(p.id, "uOrdered");
    }
    // Depth bits of the window itself, which decide whether `draw` can use ordered passes. If GL
    // reports an error the count is taken as 0, and those passes fall back to plain blending in
    // list order.
    GLint depth = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depth);
    if (glGetError() != GL_NO_ERROR) depth = 0;
    d->depthBits_ = depth;
    glGenVertexArrays(1, &d->vao_);
    glGenBuffers(1, &d->vbo_);
    glGenBuffers(1, &d->ibo_);
    // The vertex array records the index buffer binding and, at each `glVertexAttribPointer` call,
    // the buffer bound to GL_ARRAY_BUFFER at that moment. Both buffers must therefore be bound
    // before the pointers are set. Attribute numbers 0 to 4 match the `layout(location)` numbers
    // in the vertex shader, so a change to one needs the other.
    glBindVertexArray(d->vao_);
    glBindBuffer(GL_ARRAY_BUFFER, d->vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, d->ibo_);
    const auto stride = static_cast<GLsizei>(sizeof(GpuVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, position)));
    glEnableVertexAttribArray(1);
    // Four bytes, normalised: 255 arrives in the shader as 1.0.
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, clip)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, rank)));
    glBindVertexArray(0);
    setTextureReleaser(&releaseTexture);
    return d;
}

// The hook goes first, so that `releaseTexture` is no longer registered once the device's own
// objects are being deleted.
GpuDevice::~GpuDevice() {
    setTextureReleaser(nullptr);
    for (const Program& p : programs_)
        if (p.id) glDeleteProgram(p.id);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

// Leaves `t` bound to the active texture unit, with its pixels brought up to date if they changed.
// The version `~0u` stands for "nothing uploaded yet" and forces new storage.
void GpuDevice::bindTexture(Texture& t) {
    const bool fresh = !t.gpuHandle;
    if (fresh) {
        glGenTextures(1, &t.gpuHandle);
        t.gpuVersion = ~0u;
    }
    glBindTexture(GL_TEXTURE_2D, t.gpuHandle);
    // Comes after the bind, because the caller draws with the texture whether or not there is
    // anything to send. A `gpuOnly` texture gets its content on the GPU and has nothing to upload.
    if (t.gpuOnly || t.gpuVersion == t.version()) return;
    const int w = t.width(), h = t.height();
    if (t.isSentInRects()) {
        sendRects(t, fresh);
        return;
    }
    Texture::Rows rows = t.changedRows();
    // A new texture or a whole new picture (perhaps of another size) gets new storage; otherwise only the rows that
    // changed are sent, as when glyphs are added to an atlas page.
    if (fresh || t.gpuVersion == ~0u || (rows.first == 0 && rows.end == h)) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        rows = {0, h};
    }
    // Sent premultiplied, so that filtering at transparent edges does not darken, a band of rows at a time through
    // one small buffer: a whole copy of a large picture would double its memory for the moment of the upload.
    // Plain pointers: a video's frames come through here every frame, and checked indexing would cost more than
    // the upload in sanitizer builds.
    const auto pixels = t.pixels();
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    // Rows per upload, at least one, so that a row larger than the band size still goes through. A
    // picture 1024 wide has rows of 4096 bytes, and the band holds as many of those as fit in
    // `kUploadBandBytes`.
    const int band = std::max(1, static_cast<int>(kUploadBandBytes / row));
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // `rows.end` is exclusive. The size test keeps the reads inside the buffer: nothing is sent if
    // it holds fewer bytes than the whole picture needs.
    for (int y = rows.first; y < rows.end && pixels.size() >= static_cast<std::size_t>(h) * row; y += band) {
        const int count = std::min(band, rows.end - y);
        premultiply(pixels.data() + static_cast<std::size_t>(y) * row, static_cast<std::size_t>(count) * row);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, w, count, GL_RGBA, GL_UNSIGNED_BYTE, staging_.data());
    }
    finishUpload(t);
}

// Needs the texture still bound. Only level 0 is ever uploaded, and GL's default minifying filter
// expects mipmaps, so without the filter set here the texture would count as incomplete and not
// sample properly. Since this runs only after an upload, a changed `filter` or `wrap` takes effect
// with the next one.
void GpuDevice::finishUpload(Texture& t) {
    const GLint filter = t.filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    const GLint wrap = t.wrap == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    t.gpuVersion = t.version();
    t.markUploaded();
}

// Leaves the result in `staging_`, overwriting what was there, so each band must be handed to GL
// before the next call. The input is RGBA, four bytes a texel, and a trailing partial texel is
// ignored.
void GpuDevice::premultiply(const std::uint8_t* src, std::size_t bytes) {
    staging_.resize(bytes);
    std::uint8_t* dst = staging_.data();
    for (std::size_t i = 0; i + 3 < bytes; i += 4) {
        const unsigned a = src[i + 3];
        // Most texels of drawn art are wholly opaque or wholly clear: they stay as they are or become zero, as the
        // rounding below would make them, without its three divisions.
        if (a == 255) {
            std::memcpy(dst + i, src + i, 4);
            continue;
        }
        if (a == 0) {
            std::memset(dst + i, 0, 4);
            continue;
        }
        // Adding 127 before dividing rounds to the nearest value. With alpha 128, a channel of 200
        // gives (25600 + 127) / 255 = 100; with alpha 1, a channel of 127 gives 0 and one of 128
        // gives 1.
        dst[i] = static_cast<std::uint8_t>((src[i] * a + 127) / 255);
        dst[i + 1] = static_cast<std::uint8_t>((src[i + 1] * a + 127) / 255);
        dst[i + 2] = static_cast<std::uint8_t>((src[i + 2] * a + 127) / 255);
        dst[i + 3] = static_cast<std::uint8_t>(a);
    }
}

// Uploads a texture held as patches instead of one full picture. Patches are sent in list order,
// so where they overlap the later one wins.
void GpuDevice::sendRects(Texture& t, bool fresh) {
    const int w = t.width(), h = t.height();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (fresh || t.gpuVersion == ~0u) {
        // New storage starts undefined: clear it a band at a time.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        const std::size_t row = static_cast<std::size_t>(w) * 4;
        const int band = std::max(1, static_cast<int>(kUploadBandBytes / row));
        // One block of zeros serves every band; the last band may be shorter and reads only the
        // start of it.
        staging_.assign(static_cast<std::size_t>(std::min(band, h)) * row, 0);
        for (int y = 0; y < h; y += band)
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, w, std::min(band, h - y), GL_RGBA, GL_UNSIGNED_BYTE,
                            staging_.data());
    }
    const auto& patches = t.patches();
    // New storage holds none of the patches, so all are sent again from the first; otherwise only
    // those added since the last upload.
    for (std::size_t i = fresh || t.gpuVersion == ~0u ? 0 : t.patchesSent(); i < patches.size(); ++i) {
        // A band of rows at a time too: a whole backdrop sent at once would keep a staging buffer of its size.
        const Texture::Patch& p = patches[i];
        const std::size_t row = static_cast<std::size_t>(p.width) * 4;
        // A patch of no width, or with fewer bytes than its size calls for, is passed over; the
        // first would also make the division below divide by zero.
        if (row == 0 || p.rgba.size() < row * static_cast<std::size_t>(p.height)) continue;
        const int band = std::max(1, static_cast<int>(kUploadBandBytes / row));
        for (int y = 0; y < p.height; y += band) {
            const int count = std::min(band, p.height - y);
            premultiply(p.rgba.data() + static_cast<std::size_t>(y) * row, static_cast<std::size_t>(count) * row);
            glTexSubImage2D(GL_TEXTURE_2D, 0, p.x, p.y + y, p.width, count, GL_RGBA, GL_UNSIGNED_BYTE,
                            staging_.data());
        }
    }
    finishUpload(t);
}

// Makes the colour texture and framebuffer the first time a target is drawn into and does nothing
// after that. The new framebuffer is left bound, but an existing one is not, so `draw` binds it in
// either case.
void GpuDevice::prepareTarget(RenderTexture& t) {
    if (t.framebuffer) return;
    glGenTextures(1, &t.gpuHandle);
    glBindTexture(GL_TEXTURE_2D, t.gpuHandle);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &t.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.gpuHandle, 0);
}

// Works on whichever framebuffer is bound, so the target's must be bound first. An attachment name
// above 0 means that an earlier pass already made the buffer, which then lives until
// `releaseTexture` deletes it.
void GpuDevice::prepareDepth(RenderTexture& t) {
    GLint depth = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME,
                                          &depth);
    if (depth > 0) return;
    GLuint buffer = 0;
    glGenRenderbuffers(1, &buffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    // Small models seen from far off (a fret dot a metre from the camera) need the finer steps of 24 bits.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t.width(), t.height());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffer);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
}

// `framebuffer` is the window's size in pixels and `screen` the part of it the picture fills; the
// rest stays black. GL state is set afresh at the start instead of relying on what earlier code
// left. Disabling the scissor test and enabling the depth mask must come before the clear, since
// both limit what `glClear` touches.
void GpuDevice::draw(const DrawList& list, glm::ivec2 framebuffer, Rect screen) {
    glDisable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The blend for premultiplied colours: the source is added as it is, having been multiplied by
    // its alpha already.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, framebuffer.x, framebuffer.y);
    glClearColor(0, 0, 0, 1);
    glClearDepthf(1);
    glClear(GL_COLOR_BUFFER_BIT | (depthBits_ > 0 ? GL_DEPTH_BUFFER_BIT : 0));
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);

    // Pictures whose pixels wait in files are read back together before the first of them is sent: a screen's first
    // frame sends them all.
    std::vector<Texture*> awaiting;
    for (const DrawPass& pass : list.passes)
        for (const std::vector<Batch>* batches : {&pass.opaqueBatches, &pass.batches})
            for (const Batch& b : *batches)
                if (b.texture && b.texture != pass.target && b.texture->awaitsReadBack()) awaiting.push_back(b.texture);
    // A single waiting picture gains nothing from being grouped and is left alone. The list may
    // name the same texture more than once, as each batch adds its own.
    if (awaiting.size() > 1) Texture::readBackTogether(awaiting);

    // Each program gets the pass's uniforms when the pass first uses it.
    const Program* current = nullptr;
    // Uniforms belong to a program and outlast `glUseProgram`, so the sampler's unit needs setting
    // only once per program in each call of `draw`.
    bool primed[2] = {false, false};
    const DrawPass* uniformsFor[2] = {nullptr, nullptr};
    float scale = 1, ox = 0, oy = 0;
    bool ordered = false;
    // Captures `scale`, `ox`, `oy` and `ordered` by reference and sends them when a pass first
    // uses a program. They must have their final values for the pass before its first batch is
    // drawn; a later change would not reach the shader.
    auto use = [&](const DrawPass& pass, bool clipped) {
        const int k = clipped ? 1 : 0;
        const Program& p = programs_[k];
        if (current != &p) {
            glUseProgram(p.id);
            current = &p;
        }
        if (!primed[k]) {
            glUniform1i(p.uTexture, 0);
            primed[k] = true;
        }
        if (uniformsFor[k] != &pass) {
            glUniformMatrix4fv(p.uViewProj, 1, GL_FALSE, &pass.viewProjection[0][0]);
            glUniform4f(p.uScreenMap, ox, oy, 1 / scale, 1 / scale);
            glUniform1i(p.uOrdered, ordered ? 1 : 0);
            uniformsFor[k] = &pass;
        }
    };
    auto drawBatches = [&](const DrawPass& pass, const std::vector<Batch>& batches) {
        for (const Batch& b : batches) {
            // A batch without a texture samples the atlas's white one, so plain colour needs no
            // shader of its own.
            Texture* t = b.texture ? b.texture : Atlas::shared().white().texture.get();
            if (t == pass.target) continue; // a texture cannot be drawn into itself
            use(pass, b.clipped != 0);
            bindTexture(*t);
            // The last argument is a byte offset into the bound index buffer, with 4 bytes an
            // index: `firstIndex` 6 starts at byte 24.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(static_cast<std::uintptr_t>(b.firstIndex) * 4));
        }
    };
    // Passes into render textures go first, so that the screen passes can show them.
    for (int round = 0; round < 2; ++round)
        for (const DrawPass& pass : list.passes) {
            // Round 0 takes only passes with a target, round 1 only those for the screen; within a
            // round the list's order holds.
            if ((pass.target != nullptr) != (round == 0)) continue;
            scale = 1, ox = 0, oy = 0;
            if (pass.target) {
                prepareTarget(*pass.target);
                glBindFramebuffer(GL_FRAMEBUFFER, pass.target->framebuffer);
                if (pass.depthTested) prepareDepth(*pass.target);
            } else {
                glBindFramebuffer(GL_FRAMEBUFFER, 0);
                // Window pixels for each unit of `Screen::width()`, used for both axes. With a
                // picture 1600 pixels wide, a screen width of 800 and `ox` 50, the scale is 2 and
                // a viewport at x 100 starts at pixel 250. `uScreenMap` turns this round in the
                // shader, (250 - 50) / 2 = 100, so clip rectangles are compared in screen units.
                scale = screen.width / std::max(1.0f, float(Screen::width()));
                ox = screen.x, oy = screen.y;
            }
            const GLint vx = static_cast<GLint>(ox + pass.viewport.x * scale);
            const GLint vy = static_cast<GLint>(oy + pass.viewport.y * scale);
            const GLsizei vw = static_cast<GLsizei>(pass.viewport.width * scale + 0.5f);
            const GLsizei vh = static_cast<GLsizei>(pass.viewport.height * scale + 0.5f);
            if (vw <= 0 || vh <= 0) continue;
            glViewport(vx, vy, vw, vh);
            // Ordered drawing needs the window's depth buffer, so passes into render textures do
            // without it.
            ordered = pass.ordered && depthBits_ > 0 && !pass.target;
            // An ordered pass clears its depth even when it keeps the colour, as ranks left by an
            // earlier pass would reject its fragments. `glClear` ignores the viewport, hence the
            // scissor around the same rectangle.
            if (pass.clear == ClearFlags::Color || ordered) {
                glEnable(GL_SCISSOR_TEST);
                glScissor(vx, vy, vw, vh);
                // The screen shows opaque whatever the colour says; a render texture keeps the camera's alpha
                // (premultiplied, as everything drawn into it), so that a see-through background lets what lies
                // under its picture show.
                const float a = pass.target ? pass.background.a : 1.0f;
                glClearColor(pass.background.r * a, pass.background.g * a, pass.background.b * a, a);
                glClear((pass.clear == ClearFlags::Color ? GL_COLOR_BUFFER_BIT : 0) |
                        (ordered ? GL_DEPTH_BUFFER_BIT : 0));
                glDisable(GL_SCISSOR_TEST);
            }
            // Comes after the clear, so that a pass with nothing to draw still paints its
            // background.
            if (pass.batches.empty() && pass.opaqueBatches.empty()) continue;
            // Depth starts empty for every such pass, so it never tests against an earlier pass's
            // models. With GL_LEQUAL, of two surfaces at equal depth the one drawn later shows.
            if (pass.depthTested) {
                glEnable(GL_SCISSOR_TEST);
                glScissor(vx, vy, vw, vh);
                glDepthMask(GL_TRUE);
                glClear(GL_DEPTH_BUFFER_BIT);
                glDisable(GL_SCISSOR_TEST);
                glEnable(GL_DEPTH_TEST);
                glDepthFunc(GL_LEQUAL);
            }
            // Each pass replaces the contents of the same two buffers. The vertex array keeps
            // pointing at them, so the attributes need no new setup.
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(pass.vertices.size() * sizeof(GpuVertex)),
                         pass.vertices.data(), GL_STREAM_DRAW);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(pass.indices.size() * 4), pass.indices.data(),
                         GL_STREAM_DRAW);
            if (ordered) {
                // What covers its pixels wholly, nearest first and unblended, leaving its rank; then the rest in
                // order, where nothing nearer and opaque has drawn.
                glEnable(GL_DEPTH_TEST);
                // A smaller rank is nearer. Where an opaque batch has left rank 0.2, a later
                // fragment of rank 0.5 or of 0.2 itself is dropped, while one of 0.1 is drawn.
                glDepthFunc(GL_LESS);
                glDepthMask(GL_TRUE);
                glDisable(GL_BLEND);
                drawBatches(pass, pass.opaqueBatches);
                // Blended batches test depth but do not write it, so they never hide one another
                // and their order in the list decides. The mask has to be switched on again
                // afterwards, or the next pass's depth clear would do nothing.
                glDepthMask(GL_FALSE);
                glEnable(GL_BLEND);
                drawBatches(pass, pass.batches);
                glDepthMask(GL_TRUE);
                glDisable(GL_DEPTH_TEST);
            } else {
                // Without ranks to sort them, both lists are drawn blended, the opaque one first,
                // so the other lies over it unless the pass's own depth test decides otherwise.
                drawBatches(pass, pass.opaqueBatches);
                drawBatches(pass, pass.batches);
            }
            glDisable(GL_DEPTH_TEST);
        }
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Copies a rectangle of the window into a new texture, with the origin at the bottom left as GL
// counts. Position and size are cut to whole pixels, and a side below 1 or above
// `Texture::kMaxSide` gives null.
std::shared_ptr<Texture> GpuDevice::read(Rect pixels) {
    const int w = static_cast<int>(pixels.width), h = static_cast<int>(pixels.height);
    if (w < 1 || h < 1 || w > Texture::kMaxSide || h > Texture::kMaxSide) return nullptr;
    std::vector<std::uint8_t> data(static_cast<std::size_t>(w) * h * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(static_cast<GLint>(pixels.x), static_cast<GLint>(pixels.y), w, h, GL_RGBA, GL_UNSIGNED_BYTE,
                 data.data());
    std::uint8_t* bytes = data.data();
    // The alpha left in the window is a by-product of blending; the copy is made fully opaque.
    for (std::size_t i = 3, n = data.size(); i < n; i += 4) bytes[i] = 255;
    auto t = std::make_shared<Texture>(w, h);
    t->setPixels(w, h, data);
    return t;
}

// Copies a render texture's pixels from the GPU into its Texture memory. A target that has not
// been drawn into has no framebuffer and is left as it is.
void GpuDevice::readBack(RenderTexture& target) {
    if (!target.framebuffer) return;
    std::vector<std::uint8_t> data(static_cast<std::size_t>(target.width()) * target.height() * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, target.width(), target.height(), GL_RGBA, GL_UNSIGNED_BYTE, data.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Pixels come back premultiplied; store them straight.
    std::uint8_t* bytes = data.data();
    // Undoes the premultiplying: 100 at alpha 128 becomes 100 * 255 / 128 = 199. An original 200
    // may thus come back one lower, as the 8-bit rounding cannot be recovered. Alpha 0 is skipped
    // to avoid dividing by zero, alpha 255 because it needs no change, and the cap keeps a channel
    // larger than its alpha from wrapping round.
    for (std::size_t i = 0, n = data.size(); i + 3 < n; i += 4)
        if (const unsigned a = bytes[i + 3]; a > 0 && a < 255)
            for (int k = 0; k < 3; ++k)
                bytes[i + k] = static_cast<std::uint8_t>(std::min(255u, bytes[i + k] * 255 / a));
    target.setPixels(target.width(), target.height(), data);
    // Must follow `setPixels`: taking over the version of the pixels just stored marks them as
    // already on the GPU, so that `bindTexture` does not send them back.
    target.gpuVersion = target.version();
}

} // namespace pellomar
