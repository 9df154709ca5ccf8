/*
 * Copies pixels between textures, sprites and colour grids, fits UI images to their sprites, plays
 * sprites in turn and computes colours. The helpers that fill a new texture share one order:
 * create it, write its pixels, then call apply once before handing it out. A grid taken with
 * Arr_截图 can pass through scaling and blurring and go back to a texture through Arr_ToTex. In the
 * flip-book component, onEnabled resets the index and starts the refresh coroutine, which alone
 * advances it. Outside that component, the one state kept between calls is the hue cache in
 * HSVToRGB(int).
 */
#include "utils/geometry/texture_tools.h"

#include "platform/base/log.h"
#include "platform/data/format.h"
#include "platform/io/files.h"
#include "platform/render/graphic.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "platform/window/display.h"
#include "utils/text/string_extend.h"

#include <cmath>
#include <filesystem>
#include <stdexcept>

namespace pellomar {

namespace {
// The span is a view and copies nothing, so the vector must outlive it and keep its size while it
// is in use.
std::span<const std::byte> asBytes(const std::vector<uint8_t>& bytes) {
    return {reinterpret_cast<const std::byte*>(bytes.data()), bytes.size()};
}
int roundEven(float value) { return static_cast<int>(roundHalfEven(value)); }
} // namespace

// Width and height are cut to whole pixels, so 100.7 becomes 100, while x and y go to the display
// unchanged.
std::shared_ptr<Texture> CTexture2D::S_屏幕区域截图(Rect rect) {
    Display* display = Display::current();
    if (!display) return nullptr;
    rect.width = static_cast<float>(static_cast<int>(rect.width));
    rect.height = static_cast<float>(static_cast<int>(rect.height));
    return display->capture(rect);
}

// Pixel (0, 0) of the result is (x, y) of the source. Coordinates are not clamped here, so an area
// that reaches past the source relies on what Texture::pixel returns there.
std::shared_ptr<Texture> CTexture2D::S_截图(const Texture& tex, int x, int y, int w, int h) {
    auto out = std::make_shared<Texture>(w, h);
    for (int i = 0; i < w; ++i)
        for (int j = 0; j < h; ++j) out->setPixel(i, j, tex.pixel(x + i, y + j));
    out->apply();
    return out;
}

ColorGrid CTexture2D::Arr_截图(const Texture& tex, int x, int y, int w, int h) {
    // A negative size is raised to 0 before the cast, because as a size_t it would turn into a
    // huge allocation. The loops below then do nothing and the grid stays empty.
    ColorGrid grid(static_cast<size_t>(std::max(w, 0)), std::vector<Color>(static_cast<size_t>(std::max(h, 0))));
    for (int i = 0; i < w; ++i)
        for (int j = 0; j < h; ++j) grid[i][j] = tex.pixel(x + i, y + j);
    return grid;
}

ColorGrid CTexture2D::Arr_缩放尺寸(const ColorGrid& source, int width, int height) {
    int w0 = static_cast<int>(source.size()), h0 = source.empty() ? 0 : static_cast<int>(source[0].size());
    ColorGrid out(static_cast<size_t>(width), std::vector<Color>(static_cast<size_t>(height)));
    for (int i = 0; i < width; ++i)
        for (int j = 0; j < height; ++j) {
            // Picks one source cell for each target cell, with no blending. Going from 4 columns
            // to 8, target column 4 gives 3 * 4 / 8 = 1.5, which rounds to the even 2, and column
            // 7 gives 2.625, which rounds to 3. Scaling by w0 - 1 keeps the index from passing the
            // last column.
            int c = roundEven(static_cast<float>((w0 - 1) * i) / static_cast<float>(width));
            int r = roundEven(static_cast<float>((h0 - 1) * j) / static_cast<float>(height));
            out[i][j] = source[c][r];
        }
    return out;
}

// Coordinates outside the grid are pulled to the nearest edge cell, so callers can ask for
// neighbours at -1 or at the width. The height is taken from the first column and applied to all
// of them.
Color CTexture2D::GetTexColor(const ColorGrid& tex, int w, int h) {
    int width = static_cast<int>(tex.size()), height = tex.empty() ? 0 : static_cast<int>(tex[0].size());
    return tex[std::clamp(w, 0, width - 1)][std::clamp(h, 0, height - 1)];
}

// Replaces each cell with the mean of a 3 by 3 block, changing the caller's grid and returning the
// same reference. GetTexColor repeats edge cells, so nine samples are summed even at a border and
// the divisor stays 9; in a corner the cell itself counts four times.
ColorGrid& CTexture2D::Arr_模糊(ColorGrid& tex) {
    int width = static_cast<int>(tex.size()), height = tex.empty() ? 0 : static_cast<int>(tex[0].size());
    for (int i = 0; i < width; ++i)
        for (int j = 0; j < height; ++j) {
            Color sum{0, 0, 0, 0};
            for (int di = -1; di <= 1; ++di)
                for (int dj = -1; dj <= 1; ++dj) {
                    Color c = GetTexColor(tex, i + di, j + dj);
                    sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, sum.a + c.a};
                }
            tex[i][j] = {sum.r / 9, sum.g / 9, sum.b / 9, sum.a / 9};
        }
    return tex;
}

std::shared_ptr<Texture> CTexture2D::Arr_ToTex(const ColorGrid& grid) {
    // The first column sets the height, so the other columns must be at least as long.
    int width = static_cast<int>(grid.size()), height = grid.empty() ? 0 : static_cast<int>(grid[0].size());
    auto out = std::make_shared<Texture>(width, height);
    for (int i = 0; i < width; ++i)
        for (int j = 0; j < height; ++j) out->setPixel(i, j, grid[i][j]);
    out->apply();
    return out;
}

// Takes the source pixel at the truncated proportional position. Shrinking a width of 100 to 25,
// target column 3 reads source column 12 and column 24 reads 96; the pixels between are skipped,
// not averaged.
std::shared_ptr<Texture> CTexture2D::S_压缩尺寸(const Texture& source, glm::ivec2 size) {
    auto out = std::make_shared<Texture>(size.x, size.y);
    for (int i = 0; i < size.y; ++i)
        for (int j = 0; j < size.x; ++j)
            out->setPixel(
                j, i,
                source.pixel(static_cast<int>(static_cast<float>(j * source.width()) / static_cast<float>(size.x)),
                             static_cast<int>(static_cast<float>(i * source.height()) / static_cast<float>(size.y))));
    out->apply();
    return out;
}

std::shared_ptr<Texture> CTexture2D::S_GetTexture(RenderTexture& renderTexture) {
    // The read-back has to come before the copy, since S_CopyTexture takes the pixels that the
    // texture object holds. Without a display the copy is made from whatever is already there.
    if (Display* display = Display::current()) display->readBack(renderTexture);
    return S_CopyTexture(&renderTexture);
}

std::shared_ptr<Texture> CTexture2D::S_CopyTexture(const Texture* source) {
    if (!source) return nullptr;
    auto out = std::make_shared<Texture>(source->width(), source->height());
    out->setPixels(source->width(), source->height(), source->pixels());
    out->apply();
    return out;
}

bool CTexture2D::S_SaveTexture(const Texture& texture2d, const std::string& fullPath) {
    // With an error code, create_directories reports failure without throwing. A bare file name
    // has an empty parent path, and that error is dropped too, leaving savePng to decide the
    // result.
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(fullPath).parent_path(), ignored);
    return texture2d.savePng(fullPath);
}

// Width and height matter only when decoding fails: the caller then gets a new texture of that
// size instead of null. A decoded image keeps its own size.
std::shared_ptr<Texture> CTexture2D::S_GetTexture2d(const std::vector<uint8_t>& bytes, int width, int height) {
    if (auto decoded = Texture::decode(asBytes(bytes), "bytes")) return decoded;
    return std::make_shared<Texture>(width, height);
}

std::shared_ptr<Texture> CTexture2D::LoadTexture2DWWW(const std::string& path) {
    std::string url = std::filesystem::absolute(path).string();
    std::replace(url.begin(), url.end(), '\\', '/');
    auto texture = Texture::load(url);
    if (!texture) logError("加载错误.......{}.........{}", "cannot decode", url);
    return texture;
}

// The load runs after a one-frame wait, and dd receives its result even when that is null. Path
// and callback are coroutine parameters taken by value, so they live in the coroutine's frame;
// references to the caller's objects could dangle after the wait.
void CTexture2D::S_加载图片(Behaviour& mono, const std::string& path, Callback<void(std::shared_ptr<Texture>)> dd) {
    struct Load {
        static Routine run(std::string path, Callback<void(std::shared_ptr<Texture>)> dd) {
            co_await wait::frame();
            dd(Texture::load(path));
        }
    };
    mono.startRoutine(Load::run(path, std::move(dd)));
}

std::shared_ptr<Texture> CTexture2D::S_图片灰度化(const Texture& source) {
    auto out = std::make_shared<Texture>(source.width(), source.height());
    for (int x = 0; x < source.width(); ++x)
        for (int y = 0; y < source.height(); ++y) {
            Color c = source.pixel(x, y);
            // A plain mean, not weighted by how bright each channel looks: (0.9, 0.3, 0.3) becomes
            // 0.5 in all three. Alpha is carried over.
            float m = (c.r + c.g + c.b) / 3;
            out->setPixel(x, y, {m, m, m, c.a});
        }
    out->apply();
    return out;
}

// Greys the sprite's entire texture, and the new sprite covers all of it, whatever rectangle the
// old sprite had.
std::shared_ptr<Sprite> CTexture2D::S_图片灰度化(const Sprite& sprite) {
    return S_Texture2DToSprite(S_图片灰度化(sprite.texture()));
}

// The channels are a third of a full turn apart, and fmod by pi keeps each sine in its positive
// half wave when ff is zero or more. For ff = 0 the result is about (0, 0.87, 0.87). The colours
// repeat every pi.
Color CTexture2D::S_变色(float ff) {
    const float pi = 3.14159265f;
    return {std::sin(std::fmod(ff, pi)), std::sin(std::fmod(ff + 2.0943952f, pi)),
            std::sin(std::fmod(ff + 4.1887903f, pi)), 1};
}

std::shared_ptr<Sprite> CTexture2D::S_Texture2DToSprite(std::shared_ptr<Texture> tt) {
    if (!tt) return nullptr;
    glm::vec2 pivot(1.0f / tt->width(), 1.0f / tt->height());
    Rect whole{0, 0, static_cast<float>(tt->width()), static_cast<float>(tt->height())};
    return Sprite::create(tt, whole, pivot);
}

std::shared_ptr<Texture> CTexture2D::S_SpriteToTexture2D(const Sprite& sprite) {
    Rect rect = sprite.rect();
    return S_截图(sprite.texture(), static_cast<int>(rect.x), static_cast<int>(rect.y), static_cast<int>(rect.width),
                  static_cast<int>(rect.height));
}

void CTexture2D::S_SetImageSize(Image& image, E_ImageFixedType limitType, float adjustRatio) {
    if (Sprite* sprite = image.sprite()) S_SetImageSize(image, *sprite, limitType, adjustRatio);
}

// Sizes start from the rectangle's present size, so a mode that applies a factor below 1 shrinks
// the image again on each call. Modes without a case leave the size alone.
void CTexture2D::S_SetImageSize(Image& image, const Sprite& sprite, E_ImageFixedType type, float k) {
    auto* rect = image.node().get<RectTransform>();
    if (!rect) return;
    float sw = sprite.rect().width, sh = sprite.rect().height;
    glm::vec2 current = rect->sizeDelta();
    float iw = current.x, ih = current.y;
    glm::vec2 size = current;
    switch (type) {
    case E_ImageFixedType::e05_fixedImageHith: {
        // The factor is 1 for square or tall sprites and falls as they get wider. A 300 by 100
        // sprite with k = 1 gives 1.5 - 0.75 = 0.75, so a height of 100 becomes 225 by 75. With k
        // = 0 the factor is 1.
        float f = std::pow(std::clamp(1.5f - sw / (sw + sh), 0.1f, 1.0f), k);
        size = {f * ih * sw / sh, f * ih};
        break;
    }
    case E_ImageFixedType::e04_fixedImageWidth: {
        float f = std::pow(std::clamp(1.5f - sh / (sw + sh), 0.1f, 1.0f), k);
        size = {f * iw, f * iw * sh / sw};
        break;
    }
    case E_ImageFixedType::e01_fixedImageSize:
        // The longer side of the sprite decides which side of the image is kept. A 200 by 100
        // sprite in a 100 by 100 image gives 100 by 50.
        size = sw > sh ? glm::vec2(iw, iw * sh / sw) : glm::vec2(ih * sw / sh, ih);
        break;
    default: return;
    }
    rect->setSizeDelta(size);
}

void CImageSequence::S_SetRadius(float radius) {
    if (auto* rect = node().get<RectTransform>()) rect->setSizeDelta({2 * radius, 2 * radius});
}

void CImageSequence::onEnabled() {
    // refresh takes the index modulo the list size, so an empty list is refused before the
    // coroutine starts.
    if (sprites.empty()) throw ScriptError("CImageSequence needs at least one sprite");
    spriteIndex = 0;
    if (auto* image = node().get<Image>()) image->setSprite(sprites[0]);
    startRoutine(refresh());
}

// Waits before each step, so every sprite, the last included, is shown for a full interval. With
// three sprites the index reaches 3 after the third wait; a looping list wraps to 0, another one
// ends.
Routine CImageSequence::refresh() {
    for (;;) {
        co_await wait::seconds(intervalTime);
        ++spriteIndex;
        if (spriteIndex >= static_cast<int>(sprites.size())) {
            if (!isLoop) {
                // The node is switched off before the end event runs, so a listener can switch it
                // on again without this step undoing that.
                node().setActive(false);
                d_PlayEndEvent();
                co_return;
            }
            spriteIndex %= static_cast<int>(sprites.size());
        }
        if (auto* image = node().get<Image>()) image->setSprite(sprites[static_cast<size_t>(spriteIndex)]);
    }
}

// ---- colours ----

Color CColor::S_GetColor(float value) {
    // Each sine is moved from -1..1 into 0..1. The phases 0, 2 and 4 radians are roughly a third
    // of a turn apart, so value 0 gives about (0.5, 0.95, 0.12).
    return {(std::sin(value) + 1) / 2, (std::sin(value + 2) + 1) / 2, (std::sin(value + 4) + 1) / 2, 1};
}

// Expects h in degrees from 0 to below 360, and s and v from 0 to 1. For h = 90 with s = v = 1, h6
// is 1.5 and x is 0.5, so the second sector gives (0.5, 1, 0). The remainder m lifts all channels
// equally when saturation is below 1.
Color CColor::HSVToRGB(float h, float s, float v) {
    float c = v * s, h6 = h / 60;
    float x = c * (1 - std::fabs(std::fmod(h6, 2.0f) - 1));
    float r = 0, g = 0, b = 0;
    if (h6 < 1) r = c, g = x;
    else if (h6 < 2) r = x, g = c;
    else if (h6 < 3) g = c, b = x;
    else if (h6 < 4) g = x, b = c;
    else if (h6 < 5) r = x, b = c;
    else if (h6 < 6) r = c, b = x;
    float m = v - c;
    return {r + m, g + m, b + m, 1};
}

int CColor::normalizeHue(int h) {
    if (h < 360 && h >= 0) return h;
    // The remainder keeps the sign of h, so -30 stays -30 and needs 360 added to become 330, while
    // 725 gives 5 directly.
    int wrapped = h % 360;
    return wrapped < 0 || (h < 0 && wrapped == 0) ? wrapped + 360 : wrapped;
}

// Saturation and value are percentages here, so 100 stands for full strength.
Color CColor::HSVToRGB(int h, uint8_t s, uint8_t v) {
    return HSVToRGB(static_cast<float>(normalizeHue(h)), s / 100.0f, v / 100.0f);
}

Color CColor::HSVToRGB(int h) {
    // Keyed by the wrapped hue, so 30 and 390 share one entry. Entries are never removed.
    static std::map<int, Color> colorDic;
    int hue = normalizeHue(h);
    auto found = colorDic.find(hue);
    if (found != colorDic.end()) return found->second;
    Color colour = HSVToRGB(static_cast<float>(hue), 1.0f, 1.0f);
    colorDic.emplace(hue, colour);
    return colour;
}

Color CColor::S_GetRandomColor() { return HSVToRGB(CSTools::Random(0, 256)); }

Color CColor::S_SetColor(const Color&, const std::string& text) {
    if (text.size() < 6 || text.size() == 7) throw std::invalid_argument("a colour needs six or eight hex digits");
    // Two digits are read as one base-16 number: "80" gives 128 / 256 = 0.5 and "ff" gives about
    // 0.996. The check on used catches text such as "1g", where stoi stops after one character
    // without throwing.
    auto pair = [&](size_t at) {
        size_t used = 0;
        int value = std::stoi(text.substr(at, 2), &used, 16);
        if (used != 2) throw std::invalid_argument("not a hex digit");
        return value / 256.0f;
    };
    return {pair(0), pair(2), pair(4), text.size() > 6 ? pair(6) : 1.0f};
}

} // namespace pellomar
