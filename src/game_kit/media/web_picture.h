// Fetches a picture as a sprite: a local file ("file:///..." or a plain path) or an http(s) address. The answer
// comes on the main thread, once; a fetch whose owner has gone answers nobody.
#pragma once

#include "platform/base/callback.h"

#include <memory>
#include <string>

namespace pellomar {
class Sprite;
}

namespace pellomar::WebPicture {

using Done = Callback<void(std::shared_ptr<Sprite> sprite, std::string error)>;

/// The whole picture as a sprite whose pivot is its lower-left corner; null, with the reason, when it fails.
void load(const std::string& url, Done done);

} // namespace pellomar::WebPicture
