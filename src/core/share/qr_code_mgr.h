// QR codes for a text, drawn into one shared texture shown by a raw image, and saved to the album or shared through
// the host.
#pragma once

#include "platform/scene/behaviour.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pellomar {

class Texture;
class RawImage;
template <class T>
class Type;

/// The host's album save (it calls back once saved) and its share of an image file.
struct ShareServices {
    std::function<void(const std::string& path, const std::string& name, std::function<void(const std::string&)> saved)>
        saveToAlbum;
    std::function<void(const std::string& path)> shareImage;
};

class QRCodeMgr : public Behaviour {
public:
    static void describe(Type<QRCodeMgr>& type);
    static ShareServices& services();
    static QRCodeMgr& instance();

    static QRCodeMgr& SetTexture(int width = 256, int height = 256);
    static QRCodeMgr& Get() { return instance(); }
    /// One RGBA colour a pixel (black modules on white), `width` × `height`, bottom row first.
    static std::vector<std::uint32_t> Encode(const std::string& textForEncoding, int width, int height);
    void Draw(RawImage* img, const std::string& info);
    void SaveToLocal(const std::string& path);
    void SaveToPhoneAlbum(std::function<void()> cbk = {});
    void ShareToWx();

    static inline std::shared_ptr<Texture> encoded;

private:
    std::string shareFile() const;
};

} // namespace pellomar
