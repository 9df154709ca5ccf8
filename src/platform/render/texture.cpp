/*
 * Decodes pictures into RGBA textures, keeps track of their changes, and cuts sprites out of them.
 * Encoded bytes go through Texture::decode: SVG is drawn at its scaled size, in parallel bands
 * when large, and goes through the picture cache, while other formats go through SDL_image. Pixels
 * are stored bottom row first, so copies from and to SDL surfaces flip the rows. A texture's
 * pixels may be dropped while a source or a list of written rectangles can bring them back; the
 * first direct write ends the tie to a source. Version numbers and a range of changed rows record
 * what was written, and one bit per texel remembers which are opaque after the pixels are gone.
 */
#include "platform/render/texture.h"

#include "platform/base/log.h"
#include "platform/base/parallel.h"
#include "platform/render/picture_cache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <malloc.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace pellomar {

namespace {
// Called with a texture handle or a framebuffer, and 0 for the other. While it is null,
// destructors release nothing on the GPU.
void (*textureReleaser)(unsigned, unsigned) = nullptr;

// Clamps before rounding, so values outside 0 to 1 cannot wrap: 0.5 gives 127.5 and rounds to 128,
// 1.7 gives 255.
std::uint8_t byteOf(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Any XML declaration counts as SVG here; a document that has no svg tag is then refused when its
// size is read. The mark must lie in the first 512 bytes.
bool looksLikeSvg(std::span<const std::byte> bytes) {
    std::string_view head(reinterpret_cast<const char*>(bytes.data()), std::min<std::size_t>(bytes.size(), 512));
    return head.find("<svg") != std::string_view::npos || head.find("<?xml") != std::string_view::npos;
}

/// Pictures of at least this many pixels are drawn in bands of rows on several threads; a full-screen backdrop
/// (1334 x 750, a million pixels) would otherwise hold up the whole opening of its screen on one thread.
constexpr long kBandedPixels = 1L << 19;
// The smallest picture drawn in bands has 524288 pixels and so makes two bands of 262144.
constexpr long kPixelsPerBand = 1L << 18;
constexpr unsigned kMaxBands = 8;

/// The root tag of an SVG document: where it lies and the attributes that place its drawing.
struct SvgRoot {
    std::size_t begin = 0, end = 0; // "<svg" up to, not including, its closing '>' or "/>"
    std::string otherAttributes;    // every attribute but the size and the view box, as written
    double width = 0, height = 0;   // declared, in pixels
    // Without a view box these become 0, 0 and the declared size, so later arithmetic needs no
    // special case.
    double viewX = 0, viewY = 0, viewWidth = 0, viewHeight = 0;
};

/// A number that fills the whole text, with an optional "px".
std::optional<double> plainNumber(std::string_view text) {
    if (text.ends_with("px")) text.remove_suffix(2);
    // strtod needs a terminated string, which a view into the document is not.
    const std::string copy(text);
    char* end = nullptr;
    const double v = std::strtod(copy.c_str(), &end);
    // The whole text must be used up: "120" passes, "50%" stops at the percent sign and fails.
    // Empty text needs its own test, because there the end pointer matches although nothing was
    // read.
    if (copy.empty() || end != copy.c_str() + copy.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

/// The root tag when its drawing can be cut into bands: a plain pixel size and a view box of the same proportions
/// (or none), so that a band is the same drawing at the same scale, moved up by whole rows.
std::optional<SvgRoot> bandableRoot(std::string_view text) {
    // Anything the small parser does not understand returns nothing, and the caller then draws the
    // picture whole.
    SvgRoot root;
    root.begin = text.find("<svg");
    if (root.begin == std::string_view::npos) return std::nullopt;
    std::size_t at = root.begin + 4;
    std::optional<double> width, height;
    std::optional<std::string> viewBox;
    while (true) {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
        if (at >= text.size()) return std::nullopt;
        if (text[at] == '>' || text[at] == '/') break;
        const std::size_t nameStart = at;
        while (at < text.size() && text[at] != '=' && !std::isspace(static_cast<unsigned char>(text[at]))) ++at;
        const std::string_view name = text.substr(nameStart, at - nameStart);
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
        if (at + 1 >= text.size() || text[at] != '=') return std::nullopt;
        ++at;
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
        if (at >= text.size() || (text[at] != '"' && text[at] != '\'')) return std::nullopt;
        const char quote = text[at];
        // Looks for the same kind of quote that opened the value, so the other kind may stand
        // inside it.
        const std::size_t close = text.find(quote, at + 1);
        if (close == std::string_view::npos) return std::nullopt;
        const std::string_view value = text.substr(at + 1, close - at - 1);
        // A width such as "100%" leaves the number unset, which the size test after the loop
        // refuses.
        if (name == "width") width = plainNumber(value);
        else if (name == "height") height = plainNumber(value);
        else if (name == "viewBox") viewBox = std::string(value);
        else root.otherAttributes += " " + std::string(text.substr(nameStart, close + 1 - nameStart));
        at = close + 1;
    }
    root.end = at;
    if (!width || !height || !(*width > 0) || !(*height > 0)) return std::nullopt;
    root.width = *width, root.height = *height;
    if (viewBox) {
        std::string list = *viewBox;
        // View boxes may separate their numbers by commas or spaces; sscanf's format takes only
        // the spaces.
        std::replace(list.begin(), list.end(), ',', ' ');
        if (std::sscanf(list.c_str(), "%lf %lf %lf %lf", &root.viewX, &root.viewY, &root.viewWidth,
                        &root.viewHeight) != 4 ||
            !(root.viewWidth > 0) || !(root.viewHeight > 0))
            return std::nullopt;
        // A 200 x 100 picture with a 100 x 50 view box has the scale 2 both ways and passes. With
        // a 100 x 100 view box the scales are 2 and 1: the renderer would fit and centre the
        // drawing, and each band would be fitted differently.
        const double scaleX = root.width / root.viewWidth, scaleY = root.height / root.viewHeight;
        if (std::fabs(scaleX - scaleY) > 1e-9 * scaleX) return std::nullopt;
    } else {
        root.viewWidth = root.width, root.viewHeight = root.height;
    }
    return root;
}

/// The document with its root tag made to show only rows `top` to `top + rows` of its drawing at `pixelWidth`
/// pixels wide.
std::string bandDocument(std::string_view text, const SvgRoot& root, int pixelWidth, int top, int rows) {
    // Take a 200 x 100 root with view box 0 0 100 50, drawn 400 pixels wide, and rows 50 to 99.
    // The scale is 2 and perDeclared 0.5, so the band declares a height of 25 and shows 12.5 view
    // units from y 12.5. Four such bands cover the 50 units.
    const double scale = pixelWidth / root.width;        // pixels per declared unit
    const double perDeclared = root.viewHeight / root.height; // view-box units per declared unit
    // Six numbers of at most 24 characters and the fixed text fit in this. Seventeen digits carry
    // a double exactly, so neighbouring bands meet at the same coordinate.
    char tag[256];
    std::snprintf(tag, sizeof tag, "<svg width=\"%.17g\" height=\"%.17g\" viewBox=\"%.17g %.17g %.17g %.17g\"",
                  root.width, rows / scale, root.viewX, root.viewY + top / scale * perDeclared, root.viewWidth,
                  rows / scale * perDeclared);
    std::string out;
    out.reserve(text.size() + 128);
    // What stands before the root tag is kept, and the rest starts at the tag's own closing mark,
    // so a self-closing root stays one.
    out.append(text.substr(0, root.begin)).append(tag).append(root.otherAttributes).append(text.substr(root.end));
    return out;
}

// SDL's allocation, with everything it hands out zeroed, grown memory too. They are the C library's functions, as
// SDL's own are, so that memory allocated before they were set is freed alike. A block may be larger than was asked
// for; its slack is zeroed as well, so that a block grown later within it, or into it by a move, shows only zeros.
void zeroSlack(void* memory, std::size_t from) {
    const std::size_t usable = malloc_usable_size(memory);
    if (usable > from) std::memset(static_cast<char*>(memory) + from, 0, usable - from);
}
void* zeroedCount(std::size_t count, std::size_t bytes) {
    void* memory = std::calloc(count, bytes);
    if (memory) zeroSlack(memory, count * bytes); // calloc has refused a product that overflows
    return memory;
}
void* zeroedAllocation(std::size_t bytes) { return zeroedCount(1, bytes); }
void* zeroedGrowth(void* memory, std::size_t bytes) {
    // Up to its usable size a block is zero beyond what was asked for, so all from there on is new or slack.
    const std::size_t had = memory ? malloc_usable_size(memory) : 0;
    void* grown = std::realloc(memory, bytes);
    // When growing, zeroing starts at the old usable size, as the bytes before it are content or
    // already zero. When shrinking from 100 to 40 it starts at 40, where old content may remain.
    // On failure the old block is untouched and still the caller's.
    if (grown) zeroSlack(grown, std::min(had, bytes));
    return grown;
}
void releaseAllocation(void* memory) { std::free(memory); }

/// SDL keeps one description of each pixel format for all the surfaces of that format, counted and freed with the
/// last of them, under a lock of its own that the race checker cannot see. Pictures are decoded on several threads
/// at once, so the formats they use are made once, before any of those threads reads one, and kept for good: no
/// thread then reads a description another thread is making or freeing.
void keepPixelFormats() {
    static std::once_flag once;
    static std::vector<SDL_PixelFormat*> kept;
    // Threads that arrive during the first call wait for it to end, so each caller returns with
    // the formats made. The allocator is set before the first format is allocated.
    std::call_once(once, [] {
        // Tests and tools draw pictures without the program's start.
        useZeroedSdlMemory();
        for (Uint32 format : {SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGBA8888,
                              SDL_PIXELFORMAT_BGRA8888, SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_BGR888,
                              SDL_PIXELFORMAT_RGB24, SDL_PIXELFORMAT_BGR24})
            if (SDL_PixelFormat* made = SDL_AllocFormat(format)) kept.push_back(made);
    });
}

/// A picture being drawn: its RGBA rows, bottom row first, as a texture keeps them.
struct Canvas {
    // Points into a texture's own pixels, width * height * 4 bytes, and does not own them.
    std::uint8_t* pixels;
    int width, height;
};

/// Copies a surface's top `rows` rows into the canvas, starting `top` rows from its top.
bool copyRows(SDL_Surface* surface, const Canvas& canvas, int top, int rows) {
    // Takes a null surface, so callers can pass a failed drawing straight in. The width must match
    // exactly, while spare rows at the bottom are ignored.
    if (!surface || surface->w != canvas.width || surface->h < rows) return false;
    // On a little-endian machine this format lies in memory as the bytes R, G, B, A, the order a
    // texture uses.
    SDL_Surface* rgba = surface->format->format == SDL_PIXELFORMAT_ABGR8888
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
    if (!rgba) return false;
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    const std::size_t row = static_cast<std::size_t>(canvas.width) * 4;
    // Row y lands at height - 1 - top - y: in a canvas 200 high, a band starting at row 50 fills
    // rows 149 downwards. The source advances by its pitch, which can be wider than a row's
    // pixels.
    for (int y = 0; y < rows; ++y)
        std::memcpy(canvas.pixels + static_cast<std::size_t>(canvas.height - 1 - top - y) * row,
                    src + static_cast<std::size_t>(y) * rgba->pitch, row);
    SDL_UnlockSurface(rgba);
    // Only a converted copy is freed here; the surface passed in stays the caller's.
    if (rgba != surface) SDL_FreeSurface(rgba);
    return true;
}

SDL_Surface* drawSvg(std::string_view document, int width, int height) {
    // The stream reads the document in place without copying. The surface is finished before this
    // returns, so a temporary string will do as the document.
    SDL_RWops* rw = SDL_RWFromConstMem(document.data(), static_cast<int>(document.size()));
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
    return surface;
}

/// The whole drawing on one thread, at the size the renderer makes of the one asked for.
std::shared_ptr<Texture> rasteriseWhole(std::string_view document, int width, int height) {
    SDL_Surface* surface = drawSvg(document, width, height);
    if (!surface) return nullptr;
    std::shared_ptr<Texture> tex;
    // The renderer keeps proportions, so the surface may differ from the size asked for. It is
    // checked here because the Texture constructor would clamp a bad size, and the copy would no
    // longer fit.
    if (surface->w >= 1 && surface->h >= 1 && surface->w <= Texture::kMaxSide && surface->h <= Texture::kMaxSide) {
        tex = std::make_shared<Texture>(surface->w, surface->h);
        if (!copyRows(surface, {tex->pixelsForWriting().data(), tex->width(), tex->height()}, 0, tex->height()))
            tex.reset();
    }
    SDL_FreeSurface(surface);
    return tex;
}

} // namespace

void useZeroedSdlMemory() {
    static std::once_flag once;
    // Blocks SDL handed out before this runs keep whatever their slack held, so call it ahead of
    // SDL's other work.
    std::call_once(once, [] { SDL_SetMemoryFunctions(&zeroedAllocation, &zeroedCount, &zeroedGrowth, &releaseAllocation); });
}

std::shared_ptr<Texture> rasteriseSvg(std::span<const std::byte> bytes, int width, int height, int bands) {
    // Must come before the bands start, since their threads use the shared format descriptions.
    keepPixelFormats();
    if (width < 1 || height < 1 || width > Texture::kMaxSide || height > Texture::kMaxSide) return nullptr;
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const std::optional<SvgRoot> root = bands > 1 ? bandableRoot(text) : std::nullopt;
    if (!root) return rasteriseWhole(text, width, height);
    bands = std::min(bands, height);
    // Rounded up so the bands cover every row: 10 rows in 4 bands are 3, 3, 3 and 1.
    const int rowsPerBand = (height + bands - 1) / bands;
    auto tex = std::make_shared<Texture>(width, height);
    // Taken once, before the threads start. The bands then write to separate rows of one buffer
    // and leave the texture's bookkeeping alone.
    const Canvas canvas{tex->pixelsForWriting().data(), width, height};
    // One char per band, not bool: a vector of bool packs its flags into shared words, which
    // threads could not set independently.
    std::vector<char> drawn(static_cast<std::size_t>(bands), 0);
    auto drawBand = [&](int band) {
        const int top = band * rowsPerBand, rows = std::min(rowsPerBand, height - top);
        // Rounding up can use up the rows early. With 9 rows in 6 bands of 2, the last band would
        // start at row 10; it has nothing to draw and counts as done, or the whole picture would
        // be drawn again.
        if (rows <= 0) {
            drawn[static_cast<std::size_t>(band)] = 1;
            return;
        }
        SDL_Surface* surface = drawSvg(bandDocument(text, *root, width, top, rows), width, rows);
        drawn[static_cast<std::size_t>(band)] = copyRows(surface, canvas, top, rows);
        if (surface) SDL_FreeSurface(surface);
    };
    eachInParallel(static_cast<std::size_t>(bands), [&drawBand](std::size_t band) { drawBand(static_cast<int>(band)); });
    // A band the renderer drew at another size than asked: the picture is drawn whole instead.
    if (std::find(drawn.begin(), drawn.end(), 0) != drawn.end()) return rasteriseWhole(text, width, height);
    return tex;
}

bool svgSize(std::span<const std::byte> bytes, float& w, float& h) {
    // Looks at the first 4096 bytes, so a long document is not searched to its end.
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), std::min<std::size_t>(bytes.size(), 4096));
    auto svg = text.find("<svg");
    if (svg == std::string_view::npos) return false;
    auto end = text.find('>', svg);
    std::string_view tag = text.substr(svg, end == std::string_view::npos ? text.size() - svg : end - svg);
    // Names are passed with a leading space and the opening quote, so that "stroke-width" is not
    // taken for "width". The number is copied out because strtof needs a terminated string, and it
    // stops at a unit such as "px".
    auto number = [&](std::string_view attr, float& out) {
        auto at = tag.find(attr);
        if (at == std::string_view::npos) return false;
        at += attr.size();
        out = std::strtof(std::string(tag.substr(at, 16)).c_str(), nullptr);
        return true;
    };
    bool ok = number(" width=\"", w) && number(" height=\"", h);
    // If either size is missing, both come from the view box, overwriting one already read: "0 0
    // 64 32" gives 64 x 32.
    if (!ok) {
        float x, y;
        auto vb = tag.find("viewBox=\"");
        if (vb == std::string_view::npos) return false;
        std::string v(tag.substr(vb + 9, 64));
        ok = std::sscanf(v.c_str(), "%f %f %f %f", &x, &y, &w, &h) == 4;
    }
    return ok;
}
// Reads the declared size of a PNG or JPEG without decoding it. False means the size is unknown,
// not that the picture is bad.
bool headerSize(std::span<const std::byte> bytes, long& w, long& h) {
    // Reads past the end give 0, so a short file needs no further bounds tests.
    auto at = [&](std::size_t i) { return i < bytes.size() ? static_cast<unsigned>(bytes[i]) : 0u; };
    if (bytes.size() >= 24 && at(0) == 0x89 && at(1) == 'P' && at(2) == 'N' && at(3) == 'G') {
        // Big-endian, at a fixed place in PNG's first chunk: the bytes 00 00 05 36 make 1334.
        w = long(at(16)) << 24 | long(at(17)) << 16 | long(at(18)) << 8 | long(at(19));
        h = long(at(20)) << 24 | long(at(21)) << 16 | long(at(22)) << 8 | long(at(23));
        return true;
    }
    if (at(0) == 0xFF && at(1) == 0xD8) {
        std::size_t i = 2;
        while (i + 9 < bytes.size()) {
            if (at(i) != 0xFF) return false;
            const unsigned marker = at(i + 1);
            const std::size_t length = at(i + 2) << 8 | at(i + 3);
            // JPEG's frame headers, which hold the size, use the markers C0 to CF except these
            // three, which carry other things.
            if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
                h = long(at(i + 5) << 8 | at(i + 6));
                w = long(at(i + 7) << 8 | at(i + 8));
                return true;
            }
            // The length counts its own two bytes but not the marker's. A segment at 2 with length
            // 16 is followed by one at 20, and each step moves on by at least 2, so the walk ends.
            i += 2 + length;
        }
    }
    return false;
}

void setTextureReleaser(void (*releaser)(unsigned, unsigned)) { textureReleaser = releaser; }

// A size out of range is clamped, not refused, so code that copies pixels in must check its size
// first. All rows start out as changed.
Texture::Texture(int width, int height, Color fill)
    : width_(std::clamp(width, 1, kMaxSide)), height_(std::clamp(height, 1, kMaxSide)), changed_{0, height_} {
    pixels_.resize(static_cast<std::size_t>(width_) * height_ * 4);
    const std::uint8_t rgba[4] = {byteOf(fill.r), byteOf(fill.g), byteOf(fill.b), byteOf(fill.a)};
    // New pixels are zero, which is the clear fill that read-back and scratch textures ask for.
    if ((rgba[0] | rgba[1] | rgba[2] | rgba[3]) == 0) return;
    std::uint8_t* p = pixels_.data();
    for (std::size_t i = 0, n = pixels_.size(); i < n; i += 4)
        p[i] = rgba[0], p[i + 1] = rgba[1], p[i + 2] = rgba[2], p[i + 3] = rgba[3];
}

std::shared_ptr<Texture> Texture::keptElsewhere(int width, int height, PixelSource source) {
    // Starts as a single texel to avoid allocating the full picture, then takes on its real size.
    auto texture = std::make_shared<Texture>(1, 1);
    texture->width_ = std::clamp(width, 1, kMaxSide);
    texture->height_ = std::clamp(height, 1, kMaxSide);
    texture->changed_ = {0, texture->height_};
    // Must be set before letPixelsGo(), which keeps the pixels of a texture that has no way to get
    // them back.
    texture->source_ = std::move(source);
    texture->letPixelsGo();
    return texture;
}

std::shared_ptr<Texture> Texture::sentInRects(int width, int height) {
    auto texture = std::make_shared<Texture>(1, 1);
    texture->width_ = std::clamp(width, 1, kMaxSide);
    texture->height_ = std::clamp(height, 1, kMaxSide);
    texture->changed_ = {0, texture->height_};
    texture->pixels_.clear();
    texture->sentInRects_ = true;
    // Each row starts on a fresh 64-bit word: a width of 100 takes two words. Nothing counts as
    // opaque until a rectangle is written.
    texture->opaqueBits_.assign((static_cast<std::size_t>(texture->width_) + 63) / 64 * texture->height_, 0);
    return texture;
}

bool Texture::writeRect(int x, int y, int width, int height, std::span<const std::uint8_t> rgba) {
    // Compares against the width minus the rectangle's, as x + width could overflow. All tests
    // come before the first change, so a refused call leaves the texture as it was.
    if (width < 1 || height < 1 || x < 0 || y < 0 || x > width_ - width || y > height_ - height ||
        rgba.size() != static_cast<std::size_t>(width) * height * 4)
        return false;
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    if (!sentInRects_) {
        // The span starts at row y, so the loop counts its rows from 0. This call also marks the
        // rows as changed.
        auto dst = rowsForWriting(y, height);
        for (int r = 0; r < height; ++r)
            std::memcpy(&dst[(static_cast<std::size_t>(r) * width_ + x) * 4], &rgba[r * row], row);
        return true;
    }
    ++version_;
    // Keeps its own copy of the bytes. Order matters: where rectangles overlap, the later one
    // shows.
    patches_.push_back({x, y, width, height, {rgba.begin(), rgba.end()}});
    std::vector<std::uint8_t>().swap(pixels_); // put together again when next read
    const std::size_t words = (static_cast<std::size_t>(width_) + 63) / 64;
    for (int r = 0; r < height; ++r) {
        std::uint64_t* bits = &opaqueBits_[static_cast<std::size_t>(y + r) * words];
        for (int c = 0; c < width; ++c) {
            // Column 70 is bit 6 of word 1. Bits are cleared as well as set, because a rectangle
            // may put see-through texels over opaque ones.
            const std::uint64_t bit = std::uint64_t(1) << ((x + c) % 64);
            if (rgba[r * row + static_cast<std::size_t>(c) * 4 + 3] == 255) bits[(x + c) / 64] |= bit;
            else bits[(x + c) / 64] &= ~bit;
        }
    }
    return true;
}

void Texture::keepPixelsIn(PixelSource source) { source_ = std::move(source); }

void Texture::letPixelsGo() {
    // Without a source or rectangles to rebuild from, dropping the pixels would lose the picture.
    if ((!source_ && !sentInRects_) || gpuOnly) return;
    // The opaque bits are taken while the pixels are still there, and only if the buffer has the
    // picture's full size. Textures sent in rectangles keep their bits up to date in writeRect().
    if (!sentInRects_ && opaqueVersion_ != version_ && pixels_.size() == static_cast<std::size_t>(width_) * height_ * 4)
        noteOpaqueTexels();
    // Swapping with an empty vector gives the memory back, which clear() would not.
    std::vector<std::uint8_t>().swap(pixels_);
}

void Texture::readBackTogether(std::span<Texture* const> pictures) {
    std::vector<Texture*> due;
    // A picture listed twice must be read once, or two threads would fill the same buffer.
    for (Texture* t : pictures)
        if (t && t->awaitsReadBack() && std::find(due.begin(), due.end(), t) == due.end()) due.push_back(t);
    eachInParallel(due.size(), [&due](std::size_t i) {
        Texture& t = *due[i];
        t.readBack();
        if (t.opaqueVersion_ != t.version_) t.noteOpaqueTexels();
    });
}

// Needs the full pixels in memory. A texel counts when its alpha is exactly 255; the version noted
// at the end tells whether the bits still match the picture.
void Texture::noteOpaqueTexels() {
    const std::size_t words = (static_cast<std::size_t>(width_) + 63) / 64;
    opaqueBits_.assign(words * height_, 0);
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* src = pixels_.data() + static_cast<std::size_t>(y) * width_ * 4;
        std::uint64_t* row = opaqueBits_.data() + static_cast<std::size_t>(y) * words;
        for (int x = 0; x < width_; ++x)
            if (src[x * 4 + 3] == 255) row[x / 64] |= std::uint64_t(1) << (x % 64);
    }
    opaqueVersion_ = version_;
}

void Texture::readBack() const {
    if (sentInRects_) {
        // Starts clear and replays the rectangles in the order written, so later ones cover
        // earlier ones and texels that none reached stay clear.
        pixels_.assign(static_cast<std::size_t>(width_) * height_ * 4, 0);
        for (const Patch& p : patches_)
            for (int r = 0; r < p.height; ++r)
                std::memcpy(&pixels_[(static_cast<std::size_t>(p.y + r) * width_ + p.x) * 4],
                            &p.rgba[static_cast<std::size_t>(r) * p.width * 4], static_cast<std::size_t>(p.width) * 4);
        return;
    }
    pixels_.resize(static_cast<std::size_t>(width_) * height_ * 4);
    // The source fills a buffer already sized for it. If it fails, whatever it wrote is wiped,
    // leaving a clear picture of the right size that callers can still index.
    if (!source_ || !source_(pixels_)) {
        logWarning("picture {}: its pixels cannot be read again", name());
        std::fill(pixels_.begin(), pixels_.end(), std::uint8_t(0));
    }
}

void Texture::own() {
    // Must come before the source is dropped, or there would be nothing left to read from. From
    // then on the pixels in memory are the only copy, and letPixelsGo() keeps them.
    if (pixels_.empty()) readBack();
    source_ = nullptr;
    // Written to from here on, perhaps before the next version is taken.
    if (!sentInRects_ && opaqueVersion_) {
        opaqueVersion_ = 0;
        std::vector<std::uint64_t>().swap(opaqueBits_);
    }
}

Texture::~Texture() {
    if (gpuHandle && textureReleaser) textureReleaser(gpuHandle, 0);
}

std::shared_ptr<Texture> Texture::decode(std::span<const std::byte> bytes, std::string_view name, float svgScale) {
    keepPixelFormats();
    if (bytes.empty()) {
        logWarning("picture {}: no bytes", name);
        return nullptr;
    }
    // The limit is 256 MiB; SDL also takes the length as an int.
    if (bytes.size() > (std::size_t(256) << 20) || bytes.size() > std::size_t(INT32_MAX)) {
        logWarning("picture {}: too large ({} bytes)", name, bytes.size());
        return nullptr;
    }
    if (looksLikeSvg(bytes)) {
        float w = 0, h = 0;
        // Written as !(w > 0) so that a size that is not a number is refused along with zero and
        // negative ones.
        if (!svgSize(bytes, w, h) || !(w > 0) || !(h > 0) || w * svgScale > kMaxSide || h * svgScale > kMaxSide) {
            logWarning("picture {}: SVG without a usable size", name);
            return nullptr;
        }
        // Rounds to whole pixels but keeps at least one: 0.3 would otherwise become 0.
        const int width = std::max(1, static_cast<int>(std::lround(w * svgScale)));
        const int height = std::max(1, static_cast<int>(std::lround(h * svgScale)));
        const long pixels = long(width) * height;
        // The library may report 0 when it does not know the number of threads.
        const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
        // 1334 x 750 is 1000500 pixels, which allows 3 bands; on a machine with two threads it
        // becomes 2.
        const int bands = pixels < kBandedPixels
                              ? 1
                              : static_cast<int>(std::min<long>({pixels / kPixelsPerBand, threads, kMaxBands}));
        // Drawn once at a size: a later start or open reads the kept pixels, and only when they are drawn.
        PictureCache& cache = PictureCache::global();
        // The cache may call the redraw after this function has returned, when the caller's bytes
        // can be gone, so the closure shares a copy of its own.
        auto drawing = std::make_shared<const std::vector<std::byte>>(bytes.begin(), bytes.end());
        auto redraw = [drawing, width, height, bands] { return rasteriseSvg(*drawing, width, height, bands); };
        auto tex = cache.findKept(bytes, width, height, redraw);
        if (!tex) {
            tex = rasteriseSvg(bytes, width, height, bands);
            if (!tex) {
                logWarning("picture {}: cannot decode ({})", name, IMG_GetError());
                return nullptr;
            }
            cache.storeKept(bytes, width, height, *tex, redraw);
        }
        // Set on both paths, as a picture found in the cache needs the name it was asked for by
        // this time.
        tex->setName(std::string(name));
        tex->setPath(std::string(name));
        return tex;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* surface = nullptr;
    {
        long w = 0, h = 0;
        // Refuses by the declared size before the decoder allocates memory for it. Formats whose
        // header is not read here pass on to the check after decoding.
        if (headerSize(bytes, w, h) && (w > kMaxSide || h > kMaxSide || w < 1 || h < 1)) {
            logWarning("picture {}: {} x {} is too large", name, w, h);
            SDL_RWclose(rw);
            return nullptr;
        }
        // The 0 leaves the stream open, so it is closed once below, and on the early return above.
        surface = IMG_Load_RW(rw, 0);
    }
    SDL_RWclose(rw);
    if (!surface) {
        logWarning("picture {}: cannot decode ({})", name, IMG_GetError());
        return nullptr;
    }
    if (surface->w > kMaxSide || surface->h > kMaxSide || surface->w < 1 || surface->h < 1) {
        logWarning("picture {}: {} x {} is too large", name, surface->w, surface->h);
        SDL_FreeSurface(surface);
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(surface);
    if (!rgba) {
        logWarning("picture {}: cannot convert ({})", name, SDL_GetError());
        return nullptr;
    }
    auto tex = std::make_shared<Texture>(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    auto dst = tex->pixelsForWriting();
    const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    // SDL's top row goes to the last row here: in a picture of 4 rows, row 0 lands in row 3.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&dst[(rgba->h - 1 - y) * row], src + static_cast<std::size_t>(y) * rgba->pitch, row);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    tex->setName(std::string(name));
    tex->setPath(std::string(name));
    return tex;
}

std::shared_ptr<Texture> Texture::load(const std::string& path, float svgScale) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        logWarning("picture {}: cannot open", path);
        return nullptr;
    }
    // The extra parentheses keep this from being parsed as a function declaration. An empty file
    // is left to decode(), which warns about it.
    std::vector<char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return decode(std::as_bytes(std::span(data)), path, svgScale);
}

Color Texture::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return palette::clear;
    // Looks the texel up in the rectangles, so that one read does not put the whole picture
    // together.
    if (sentInRects_ && pixels_.empty()) {
        // The last rectangle written over a texel is the one it shows.
        auto inside = [&](const Patch& p) { return x >= p.x && y >= p.y && x < p.x + p.width && y < p.y + p.height; };
        const std::size_t n = patches_.size();
        std::size_t at = n;
        // Tries the rectangle that answered the last read. Later ones cover it, so those still
        // have to be checked: with 10 rectangles and the last hit at 6, only 7 to 9 are tested.
        // The bound guards against an index left from a longer list.
        if (lastPatchRead_ < n && inside(patches_[lastPatchRead_])) {
            at = lastPatchRead_;
            for (std::size_t i = at + 1; i < n; ++i)
                if (inside(patches_[i])) at = i;
        } else
            for (std::size_t i = n; i-- > 0;)
                if (inside(patches_[i])) {
                    at = i;
                    break;
                }
        if (at == n) return palette::clear;
        lastPatchRead_ = at;
        const Patch& p = patches_[at];
        const std::uint8_t* c = &p.rgba[(static_cast<std::size_t>(y - p.y) * p.width + (x - p.x)) * 4];
        return {c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, c[3] / 255.0f};
    }
    const std::uint8_t* p = &pixels()[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

// Out-of-range positions and textures sent in rectangles are ignored. Neither the version nor the
// changed rows move here, so this call by itself does not announce the edit.
void Texture::setPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || sentInRects_) return;
    own();
    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    p[0] = byteOf(c.r), p[1] = byteOf(c.g), p[2] = byteOf(c.b), p[3] = byteOf(c.a);
}

// Clears what belonged to the old picture and sets the new size. The caller must then put in
// matching pixels and call changeAll(). A mismatch is refused before anything changes.
bool Texture::startAnew(int width, int height, std::size_t bytes) {
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide ||
        bytes != static_cast<std::size_t>(width) * height * 4) {
        logWarning("texture {}: {} bytes do not make a {} x {} picture", name(), bytes, width, height);
        return false;
    }
    // A source left in place could later bring the old picture back over the new one.
    source_ = nullptr;
    sentInRects_ = false;
    std::vector<Patch>().swap(patches_);
    patchesSent_ = 0;
    std::vector<std::uint64_t>().swap(opaqueBits_);
    opaqueVersion_ = 0;
    width_ = width, height_ = height;
    return true;
}

void Texture::setPixels(int width, int height, std::span<const std::uint8_t> rgba) {
    if (!startAnew(width, height, rgba.size())) return;
    pixels_.assign(rgba.begin(), rgba.end());
    changeAll();
}

void Texture::swapPixels(int width, int height, std::vector<std::uint8_t>& rgba) {
    if (!startAnew(width, height, rgba.size())) return;
    // The caller's vector receives the old buffer, which it can fill again without allocating; it
    // is empty if those pixels had been let go. A refused call leaves it alone.
    pixels_.swap(rgba);
    changeAll();
}

std::span<std::uint8_t> Texture::rowsForWriting(int from, int count) {
    // A bad range, or a texture sent in rectangles, gives an empty span, so callers that may hit
    // either should test for it.
    if (from < 0 || count < 1 || from > height_ - count || sentInRects_) return {};
    own();
    ++version_;
    // Half-open, and empty when both ends are equal. One range covers all writes: rows 2 to 5 and
    // then 8 to 10 become 2 to 10, with the untouched rows between them included.
    if (changed_.first == changed_.end) changed_ = {from, from + count};
    else changed_ = {std::min(changed_.first, from), std::max(changed_.end, from + count)};
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    return std::span(pixels_).subspan(static_cast<std::size_t>(from) * row, static_cast<std::size_t>(count) * row);
}

std::vector<std::uint8_t> Texture::encodePng() const {
    // Brings back pixels that were let go, since the code below reads the buffer directly.
    pixels();
    std::vector<std::uint8_t> flipped(pixels_.size());
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    for (int y = 0; y < height_; ++y) std::memcpy(&flipped[(height_ - 1 - y) * row], &pixels_[y * row], row);
    // The surface uses the flipped buffer without copying it, so that buffer has to outlive it.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(flipped.data(), width_, height_, 32, static_cast<int>(row),
                                                        SDL_PIXELFORMAT_ABGR8888);
    std::vector<std::uint8_t> out;
    if (!s) return out;
    // SDL has no growing memory stream, so write to a buffer large enough for an uncompressed PNG.
    std::vector<std::uint8_t> buffer(flipped.size() + flipped.size() / 100 + static_cast<std::size_t>(height_) * 8 +
                                     4096);
    SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    if (rw && IMG_SavePNG_RW(s, rw, 0) == 0) {
        // The stream's position is the number of bytes written, so it must be read before closing.
        // Any failure leaves the result empty.
        auto size = SDL_RWtell(rw);
        if (size > 0) out.assign(buffer.begin(), buffer.begin() + size);
    }
    if (rw) SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return out;
}

bool Texture::savePng(const std::string& path) const {
    auto bytes = encodePng();
    if (bytes.empty()) {
        logWarning("cannot encode {} as PNG", path);
        return false;
    }
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // One test covers opening and writing, as writing to a stream that failed to open sets its
    // error state.
    if (!out) {
        logWarning("cannot write {}", path);
        return false;
    }
    return true;
}

// The flag makes letPixelsGo() leave this texture alone.
RenderTexture::RenderTexture(int width, int height) : Texture(width, height) { gpuOnly = true; }
RenderTexture::~RenderTexture() {
    // The base destructor runs after this one and releases the texture handle separately.
    if (framebuffer && textureReleaser) textureReleaser(0, framebuffer);
}

// The texture must not be null; both creating functions check that first. An empty rectangle means
// the whole texture, and a scale that is zero, negative or not finite becomes 100.
void Sprite::init(std::shared_ptr<Texture> texture, Rect pixelRect, glm::vec2 pivot, float pixelsPerUnit,
                  glm::vec4 border) {
    if (pixelRect.width <= 0 || pixelRect.height <= 0)
        pixelRect = Rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    // Moves the pointer away, so the rectangle above has to be worked out first and the name below
    // comes from the member.
    texture_ = std::move(texture);
    rect_ = pixelRect;
    pivot_ = pivot;
    pixelsPerUnit_ = pixelsPerUnit > 0 && std::isfinite(pixelsPerUnit) ? pixelsPerUnit : 100;
    border_ = border;
    setName(texture_->name());
}

std::shared_ptr<Sprite> Sprite::create(std::shared_ptr<Texture> texture, Rect pixelRect, glm::vec2 pivot,
                                       float pixelsPerUnit, glm::vec4 border) {
    if (!texture) return nullptr;
    auto s = std::make_shared<Sprite>();
    s->init(std::move(texture), pixelRect, pivot, pixelsPerUnit, border);
    return s;
}

std::unique_ptr<Sprite> Sprite::createOwned(std::shared_ptr<Texture> texture, float pixelsPerUnit) {
    if (!texture) return nullptr;
    auto s = std::make_unique<Sprite>();
    s->init(std::move(texture), {}, {0.5f, 0.5f}, pixelsPerUnit, {});
    return s;
}

// In a 256 x 128 texture the rectangle at (64, 32) of 64 x 32 gives 0.25, 0.25, 0.5, 0.5. Worked
// out at each call, so it follows a texture whose size changes.
glm::vec4 Sprite::uv() const {
    const float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
    return {rect_.x / w, rect_.y / h, (rect_.x + rect_.width) / w, (rect_.y + rect_.height) / h};
}

} // namespace pellomar
