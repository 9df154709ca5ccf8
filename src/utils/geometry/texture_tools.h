// Texture and colour helpers: screen and texture crops, scaling, blurring, greying and copying, conversions between
// textures, sprites and colour grids, PNG files, image sizing, a flip-book component, and colours from hue, phase
// or hexadecimal text.
#pragma once

#include "platform/base/callback.h"
#include "platform/base/color.h"
#include "platform/scene/behaviour.h"
#include "platform/ui/rect_transform.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pellomar {

class Texture;
class RenderTexture;
class Sprite;
class Image;

/// Columns of colours: grid[x][y], (0, 0) at the bottom left.
using ColorGrid = std::vector<std::vector<Color>>;

class CTexture2D {
public:
    enum class E_ImageFixedType {
        e01_fixedImageSize = 1,
        e04_fixedImageWidth = 4,
        e05_fixedImageHith = 5,
        e22_fixedSpriteWidth = 22,
        e23_fixedSpriteHith = 23
    };

    /// A rectangle of the screen as drawn now; none without a display.
    static std::shared_ptr<Texture> S_屏幕区域截图(Rect z矩形);
    static std::shared_ptr<Texture> S_截图(const Texture& tex, int x, int y, int blockWidth, int blockHeight);
    static ColorGrid Arr_截图(const Texture& tex, int x, int y, int blockWidth, int blockHeight);
    static ColorGrid Arr_缩放尺寸(const ColorGrid& texture2d, int width, int height);
    static ColorGrid& Arr_模糊(ColorGrid& tex);
    static Color GetTexColor(const ColorGrid& tex, int w, int h);
    static std::shared_ptr<Texture> Arr_ToTex(const ColorGrid& tex);
    static std::shared_ptr<Texture> S_压缩尺寸(const Texture& texture2d, glm::ivec2 size);
    static std::shared_ptr<Texture> S_GetTexture(RenderTexture& renderTexture);
    static std::shared_ptr<Texture> S_CopyTexture(const Texture* Tex0);
    /// Writes PNG, making the folder first; false when the file cannot be written.
    static bool S_SaveTexture(const Texture& texture2d, const std::string& fullPath);
    static std::shared_ptr<Texture> S_GetTexture2d(const std::vector<uint8_t>& bytes, int width, int height);
    static std::shared_ptr<Texture> LoadTexture2DWWW(const std::string& path);
    static void S_加载图片(Behaviour& mono, const std::string& path, Callback<void(std::shared_ptr<Texture>)> dd);
    static std::shared_ptr<Texture> S_图片灰度化(const Texture& o_贴图2dy);
    static std::shared_ptr<Sprite> S_图片灰度化(const Sprite& o_贴图2dy);
    static Color S_变色(float ff);
    static std::shared_ptr<Sprite> S_Texture2DToSprite(std::shared_ptr<Texture> tt);
    static std::shared_ptr<Texture> S_SpriteToTexture2D(const Sprite& sprite);
    static void S_SetImageSize(Image& image, E_ImageFixedType limitType = E_ImageFixedType::e01_fixedImageSize,
                               float adjustRatio = 1);
    static void S_SetImageSize(Image& image, const Sprite& sprite,
                               E_ImageFixedType isLimitImageSize = E_ImageFixedType::e01_fixedImageSize,
                               float adjustRatio = 1);
};

/// Plays a list of sprites on its node's image as a flip-book.
class CImageSequence : public Behaviour {
public:
    std::vector<std::shared_ptr<Sprite>> sprites;
    float intervalTime = 0.1f;
    bool isLoop = true;
    Callback<void()> d_PlayEndEvent;
    int spriteIndex = 0;
    void S_SetRadius(float radius);

protected:
    void onEnabled() override;

private:
    Routine refresh();
};

class CColor {
public:
    static Color S_GetColor(float value);
    static Color HSVToRGB(float h, float s, float v);
    static Color HSVToRGB(int h, uint8_t s, uint8_t v);
    static Color HSVToRGB(int h);
    static Color S_GetRandomColor();
    /// From "rrggbb" or "rrggbbaa" (each pair ÷ 256); throws std::invalid_argument for other texts.
    static Color S_SetColor(const Color& color, const std::string& colorText);
    static int normalizeHue(int h);
};

} // namespace pellomar
