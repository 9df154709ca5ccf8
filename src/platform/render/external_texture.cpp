/*
 * Keeps one process-wide table from handle to shared texture, with a single mutex held around each
 * access, so publishing and looking up may happen on different threads.
 */
#include "platform/render/external_texture.h"

#include <map>
#include <mutex>

namespace pellomar {

namespace {
struct Published {
    std::mutex mutex;
    std::map<long, std::shared_ptr<Texture>> textures;
};
Published& published() {
    static Published p;
    return p;
}
} // namespace

void publishExternalTexture(long handle, std::shared_ptr<Texture> texture) {
    // Zero is never stored, so wrapping it gives the black picture.
    if (handle == 0) return;
    std::lock_guard lock(published().mutex);
    published().textures[handle] = std::move(texture);
}

void withdrawExternalTexture(long handle) {
    std::lock_guard lock(published().mutex);
    published().textures.erase(handle);
}

std::shared_ptr<Texture> externalTexture(long handle) {
    std::lock_guard lock(published().mutex);
    auto it = published().textures.find(handle);
    return it == published().textures.end() ? nullptr : it->second;
}

std::shared_ptr<Texture> wrapExternalTexture(long handle, int width, int height) {
    // A published texture comes back at its own size; width and height shape only the black
    // picture, which is made anew on each call and not entered in the table.
    if (auto texture = externalTexture(handle)) return texture;
    return std::make_shared<Texture>(width, height, Color{0, 0, 0, 1});
}

} // namespace pellomar
