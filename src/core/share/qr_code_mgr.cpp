/*
 * Turns a text into a QR code, draws it into one static texture and hands that texture on as a PNG
 * file. `SetTexture` must come first, since it creates the texture that `Draw` fills and the save
 * and share calls write out. The texture is shared, so a new `Draw` changes the code that a later
 * save or share uses. Album save and sharing go through the host's callbacks, shortly after the
 * file is written.
 */
#include "core/share/qr_code_mgr.h"

#include "core/lua/panel_manager.h"
#include "core/timing/time_util.h"
#include "platform/base/log.h"
#include "platform/io/files.h"
#include "platform/render/graphic.h"
#include "platform/render/texture.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/script/type.h"
#include "utils/engine/singletons.h"

#include <qrencode.h>

#include <cstring>
#include <filesystem>

namespace pellomar {

ShareServices& QRCodeMgr::services() {
    static ShareServices s;
    return s;
}

// Reuses a live component if there is one; otherwise adds a root for it to the engine's kept
// scene.
QRCodeMgr& QRCodeMgr::instance() {
    if (auto* found = detail::findLiveComponent<QRCodeMgr>()) return *found;
    return Engine::current().scenes().keptScene().addRoot("QRCodeMgr").add<QRCodeMgr>();
}

// Each call makes a new texture and does not carry over what was drawn, so `Draw` has to follow
// before a save.
QRCodeMgr& QRCodeMgr::SetTexture(int width, int height) {
    encoded = std::make_shared<Texture>(width, height);
    return instance();
}

std::vector<std::uint32_t> QRCodeMgr::Encode(const std::string& text, int width, int height) {
    std::vector<std::uint32_t> out(static_cast<std::size_t>(width * height), 0xFFFFFFFFu);
    // Version 0 lets the library choose the smallest symbol that holds the text, at the lowest
    // error correction. It returns null on failure, for example when the text is too long, and the
    // result is then a plain white image.
    QRcode* code = QRcode_encodeString8bit(text.c_str(), 0, QR_ECLEVEL_L);
    if (!code) return out;
    const int margin = 4; // the quiet zone of the standard, in modules
    const int modules = code->width + 2 * margin;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Each pixel takes the module it falls on. A 21-module code has 29 with its margins;
            // at width 256, x = 35 gives 3 - 4 = -1, still margin, and x = 36 gives 4 - 4 = 0, the
            // first column.
            const int mx = x * modules / width - margin;
            const int my = (height - 1 - y) * modules / height - margin; // bottom row first
            if (mx < 0 || my < 0 || mx >= code->width || my >= code->width) continue;
            // The lowest bit of a module byte says whether it is dark; the other bits describe its
            // role and must be masked off.
            if (code->data[my * code->width + mx] & 1) out[static_cast<std::size_t>(y * width + x)] = 0xFF000000u;
        }
    QRcode_free(code);
    return out;
}

void QRCodeMgr::Draw(RawImage* img, const std::string& info) {
    if (!img || info.empty()) {
        logError("{}为空或者二维码信息为空", img ? img->node().name() : std::string("RawImage"));
        return;
    }
    if (!encoded) {
        logError("先SetTexture之后再进行绘制");
        return;
    }
    const auto pixels = Encode(info, encoded->width(), encoded->height());
    std::vector<std::uint8_t> rgba(pixels.size() * 4);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        // Written byte by byte, so the result does not depend on the byte order of the packed
        // colours.
        const std::uint8_t v = pixels[i] == 0xFF000000u ? 0 : 255;
        rgba[i * 4] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = v;
        rgba[i * 4 + 3] = 255;
    }
    encoded->setPixels(encoded->width(), encoded->height(), rgba);
    encoded->apply();
    img->setTexture(encoded);
}

// One fixed name, so each save or share overwrites the file of the one before.
std::string QRCodeMgr::shareFile() const { return folders().writable + "/share.png"; }

void QRCodeMgr::SaveToLocal(const std::string& path) {
    if (!encoded) {
        logError("encoded为null无法保存二维码");
        return;
    }
    encoded->savePng(path);
}

void QRCodeMgr::SaveToPhoneAlbum(std::function<void()> cbk) {
    logInfo("开始。。。保存二维码至手机 ING");
    const std::string name = std::to_string(TimeUtil::getTimeStamp()) + ".png";
    const std::string path = shareFile();
    SaveToLocal(path);
    // The lambda runs after this method has returned, so it holds copies of the paths and the
    // callback.
    after(0.2f, bind(this, [path, name, cbk] {
              logInfo(".......保存二维码至手机 ING..........{}", path);
              if (!services().saveToAlbum) return;
              // The file must last until the host reports the save, so it is deleted in this
              // callback and not after the call. `cbk` runs first, while the file still exists,
              // and is called only if the host reports back.
              services().saveToAlbum(path, name, [path, cbk](const std::string&) {
                  logInfo(".......保存二维码至手机 ING.......保存..{}", path);
                  if (cbk) cbk();
                  PanelManager::Instance().ShowToast(1, "已保存到相册");
                  std::error_code ec;
                  // With an `error_code`, a file that is missing or cannot be removed does not
                  // throw.
                  std::filesystem::remove(path, ec);
              });
          }));
}

void QRCodeMgr::ShareToWx() {
    logInfo("分享二维码至微信 ING");
    const std::string path = shareFile();
    SaveToLocal(path);
    after(0.2f, bind(this, [path] {
              logInfo(".......分享二维码至微信 ING...开始分享.......{}", path);
              // The file is deleted as soon as this call returns, so the host must have read or
              // copied it by then.
              if (services().shareImage) services().shareImage(path);
              std::error_code ec;
              std::filesystem::remove(path, ec);
          }));
}

// `SetTexture` gives scripts the manager itself, so `ShareToWx` can be called on its result.
void QRCodeMgr::describe(Type<QRCodeMgr>& type) {
    type.staticMethod(
            "SetTexture", +[](int w, int h) { return Ref<QRCodeMgr>(&SetTexture(w, h)); })
        .method("ShareToWx", &QRCodeMgr::ShareToWx);
}

} // namespace pellomar
