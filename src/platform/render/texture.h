// Pictures on the CPU side, with their copy on the GPU made on demand. Rows are stored bottom row first.
#pragma once

#include "platform/assets/asset.h"
#include "platform/base/color.h"
#include "platform/ui/rect_transform.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pellomar {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };

/// The size an SVG's root declares (its width and height, else its view box), read from its first 4 KiB, so that a
/// huge picture is refused before it is rendered; false when it declares none.
bool svgSize(std::span<const std::byte> bytes, float& w, float& h);
/// Draws SVG bytes at about `width` x `height` pixels (the renderer keeps the drawing's proportions). With `bands`
/// above 1 the rows are cut into that many bands, drawn at once on as many threads; the picture is the same. Null
/// when the bytes do not draw.
std::shared_ptr<class Texture> rasteriseSvg(std::span<const std::byte> bytes, int width, int height, int bands = 1);
/// Makes SDL hand out its memory zeroed, grown memory too: the image library's SVG renderer reads memory it never
/// wrote as it cuts a curved stroke into dashes, and a dashed ring would come out with wedges, bars or stripes across
/// it, not the same twice. SDL reads its allocator unguarded, so the program sets it first, before any thread
/// allocates through SDL; drawing an SVG sets it too, for what draws without the program's start.
void useZeroedSdlMemory();
/// The size a PNG or JPEG header claims, so that a small file claiming a huge picture is refused before decoding.
bool headerSize(std::span<const std::byte> bytes, long& w, long& h);

class Texture : public Asset, public std::enable_shared_from_this<Texture> {
public:
    /// The largest side a picture may have; larger ones are refused with a log line.
    static constexpr int kMaxSide = 8192;
    static constexpr const char* kindName = "texture";

    Texture() = default;
    /// A texture of this size, filled with a colour (transparent by default). Sides clamp to 1..kMaxSide.
    Texture(int width, int height, Color fill = palette::clear);
    ~Texture() override;

    /// Decodes PNG, JPEG or SVG bytes; null with a log line when they are broken or too large. SVG renders at
    /// its own size times `svgScale`.
    static std::shared_ptr<Texture> decode(std::span<const std::byte> bytes, std::string_view name, float svgScale = 1);
    static std::shared_ptr<Texture> load(const std::string& path, float svgScale = 1);

    /// Fills `into` (sized for the whole picture) with the pixels, bottom row first; false when they cannot be had.
    using PixelSource = std::function<bool(std::span<std::uint8_t> into)>;
    /// A picture whose pixels are kept elsewhere, as in a file: they are read when first asked for and let go again
    /// once the GPU holds them, so that a picture costs memory only while it is drawn or changed. A picture written
    /// to keeps its pixels from then on. Should the source fail, the picture is transparent.
    static std::shared_ptr<Texture> keptElsewhere(int width, int height, PixelSource source);
    /// Lets the pixels be read from `source` again when next needed (they must be what it gives).
    void keepPixelsIn(PixelSource source);
    /// Lets the pixels go if they can be read again; the next use reads them.
    void letPixelsGo();
    /// Whether the pixels are in memory now.
    bool pixelsHeld() const { return !pixels_.empty(); }
    /// Whether the next drawing must read the pixels back from where they are kept to send them to the GPU.
    bool awaitsReadBack() const {
        return !gpuOnly && !sentInRects_ && gpuVersion != version_ && pixels_.empty() && source_ != nullptr;
    }
    /// Reads back the pixels of the pictures that await it, several at once on threads of their own, and notes their
    /// opaque texels, so that a frame that sends them all to the GPU does not read them one after another. The caller
    /// waits for them all; nothing else may use these pictures meanwhile.
    static void readBackTogether(std::span<Texture* const> pictures);

    /// A picture drawn from the rectangles written to it with `writeRect`, as an atlas page is: it starts transparent,
    /// and only the rectangles are kept here, not the whole picture; each goes to the GPU once. Reading a pixel looks
    /// in the rectangles; reading all of them puts the picture together until the next upload. Which texels are
    /// opaque is kept a bit each.
    static std::shared_ptr<Texture> sentInRects(int width, int height);
    /// Writes a `width` x `height` RGBA rectangle (bottom row first) with its bottom left at (x, y); false when it
    /// does not lie wholly inside the picture or the bytes do not match its size.
    bool writeRect(int x, int y, int width, int height, std::span<const std::uint8_t> rgba);
    struct Patch {
        int x = 0, y = 0, width = 0, height = 0;
        std::vector<std::uint8_t> rgba;
    };
    bool isSentInRects() const { return sentInRects_; }
    /// Of a picture sent in rectangles: all written to it, in order; the GPU holds the first `patchesSent()`.
    const std::vector<Patch>& patches() const { return patches_; }
    std::size_t patchesSent() const { return patchesSent_; }
    /// One bit a texel, in rows of `(width + 63) / 64` words, bit x % 64 of word x / 64 set when texel x of the row
    /// is wholly opaque; valid while `opaqueTexelsKnown()`. A picture sent in rectangles keeps them as it is written;
    /// one whose pixels are kept elsewhere takes them as it lets its pixels go, so that they need not be read again
    /// to tell what the picture hides.
    const std::vector<std::uint64_t>& opaqueBits() const { return opaqueBits_; }
    bool opaqueTexelsKnown() const { return sentInRects_ || opaqueVersion_ == version_; }

    int width() const { return width_; }
    int height() const { return height_; }
    std::span<const std::uint8_t> pixels() const {
        if (pixels_.empty()) readBack();
        return pixels_;
    }
    /// Empty for a picture sent in rectangles.
    std::span<std::uint8_t> pixelsForWriting() {
        if (sentInRects_) return {};
        own();
        changeAll();
        return pixels_;
    }
    /// The pixels of `count` rows from row `from` (bottom row first), for writing: only the rows changed since the
    /// last drawing go to the GPU again. An empty span when the rows lie outside the picture, or for a picture sent
    /// in rectangles.
    std::span<std::uint8_t> rowsForWriting(int from, int count);

    /// Pixel access with (0, 0) at the bottom left; reads outside give transparent, writes outside do nothing.
    Color pixel(int x, int y) const;
    void setPixel(int x, int y, Color c);
    /// Replaces the picture with another of the same or a new size (RGBA bytes, bottom row first).
    void setPixels(int width, int height, std::span<const std::uint8_t> rgba);
    /// The same, taking the bytes over without a copy; `rgba` is left with the picture's old pixels (any size, to be
    /// written over whole), so that a picture that changes every frame costs two buffers, not three.
    void swapPixels(int width, int height, std::vector<std::uint8_t>& rgba);
    /// Sends pixel changes to the GPU before the next drawing.
    void apply() { changeAll(); }
    /// PNG bytes of the picture (top row first, as PNG files are).
    std::vector<std::uint8_t> encodePng() const;
    bool savePng(const std::string& path) const;

    FilterMode filter = FilterMode::Bilinear;
    WrapMode wrap = WrapMode::Clamp;

    /// For the GPU side: which upload the device holds, and its handle.
    unsigned version() const { return version_; }
    /// The rows changed since the GPU's last upload, from `first` up to, not including, `end`.
    struct Rows {
        int first = 0, end = 0;
    };
    Rows changedRows() const { return changed_; }
    void markUploaded() {
        changed_ = {};
        patchesSent_ = patches_.size();
        letPixelsGo();
    }
    unsigned gpuHandle = 0;
    unsigned gpuVersion = ~0u;
    /// Render textures are drawn into on the GPU and never uploaded from here.
    bool gpuOnly = false;

private:
    void changeAll() {
        ++version_;
        changed_ = {0, height_};
    }

    void readBack() const;
    void noteOpaqueTexels();
    /// Before new pixels of this size: false, with a log line, when `bytes` do not make such a picture; else the
    /// picture forgets its source, its rectangles and its opaque texels.
    bool startAnew(int width, int height, std::size_t bytes);
    /// Before a write: the pixels are in memory, and no longer those of the source.
    void own();

    int width_ = 0, height_ = 0;
    /// Empty only while the source holds them.
    mutable std::vector<std::uint8_t> pixels_;
    PixelSource source_;
    bool sentInRects_ = false;
    std::vector<Patch> patches_;
    std::size_t patchesSent_ = 0;
    mutable std::size_t lastPatchRead_ = 0; // reads go mostly to one rectangle in a row
    std::vector<std::uint64_t> opaqueBits_;
    unsigned opaqueVersion_ = 0; // the version `opaqueBits_` was taken from, if not sent in rectangles; 0: none
    unsigned version_ = 1;
    Rows changed_;
};

/// A texture that a camera draws into; `Display::readBack` copies its pixels to the CPU side.
class RenderTexture final : public Texture {
public:
    RenderTexture(int width, int height);
    ~RenderTexture() override;

    unsigned framebuffer = 0;
};

/// A part of a texture drawn as a picture: 100 pixels a unit, centred pivot unless told otherwise, with slicing
/// borders for nine-sliced images.
class Sprite final : public Asset, public std::enable_shared_from_this<Sprite> {
public:
    static constexpr const char* kindName = "sprite";
    static std::shared_ptr<Sprite> create(std::shared_ptr<Texture> texture, Rect pixelRect = {},
                                          glm::vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100,
                                          glm::vec4 border = {});
    /// The same, owned by the caller (the asset store).
    static std::unique_ptr<Sprite> createOwned(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100);

    Texture& texture() const { return *texture_; }
    /// The rectangle in the texture, in pixels.
    Rect rect() const { return rect_; }
    /// The rectangle in the texture, in 0..1.
    glm::vec4 uv() const;
    glm::vec2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    /// Left, bottom, right, top, in pixels.
    glm::vec4 border() const { return border_; }
    /// Size in world units (pixels / pixelsPerUnit).
    glm::vec2 bounds() const { return rect_.size() / pixelsPerUnit_; }
    /// A shared handle to any sprite: its own when it is shared, else one that does not own it (a template's
    /// pictures belong to the asset store, which keeps them for the life of the app). Null for null.
    static std::shared_ptr<Sprite> held(Sprite* sprite) {
        if (!sprite) return nullptr;
        if (auto own = sprite->weak_from_this().lock()) return own;
        return std::shared_ptr<Sprite>(std::shared_ptr<Sprite>(), sprite);
    }

    /// It says something on its own: a glyph of a font (a music sign, an emoji) or a note's drawn head, where most
    /// pictures are scenery. The look check holds buttons off such pictures.
    bool sign = false;

private:
    void init(std::shared_ptr<Texture> texture, Rect pixelRect, glm::vec2 pivot, float pixelsPerUnit, glm::vec4 border);
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    glm::vec2 pivot_{0.5f};
    float pixelsPerUnit_ = 100;
    glm::vec4 border_{0};
};

/// Called by the GPU device when it frees textures; null when there is none.
void setTextureReleaser(void (*releaser)(unsigned handle, unsigned framebuffer));

} // namespace pellomar
