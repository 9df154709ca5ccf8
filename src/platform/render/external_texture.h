// Textures that something outside the engine draws into (a camera's preview), known by a number that the outside
// hands the app. The owner publishes the texture under its number and withdraws it when it is done; the app wraps
// the number as a texture and shows it. A texture whose owner withdrew it stays valid for whoever still shows it.
#pragma once

#include "platform/render/texture.h"

#include <memory>

namespace pellomar {

/// Makes `texture` known under `handle` (not 0); another texture under the same number replaces it.
void publishExternalTexture(long handle, std::shared_ptr<Texture> texture);
void withdrawExternalTexture(long handle);
/// The texture under `handle`, or null when nothing is published there.
std::shared_ptr<Texture> externalTexture(long handle);

/// The texture of a handle as a picture of the given size, as the app asks for it (BGRA, no mipmaps, not linear on
/// the device; here every texture is RGBA). An unknown handle gives a black picture of that size, so that a screen
/// shows an empty preview rather than a stale one.
std::shared_ptr<Texture> wrapExternalTexture(long handle, int width, int height);

} // namespace pellomar
