// A material's pictures and sounds, as a game reaches them. An address in a material names a file the loading scene
// fetched into the lesson's folder; a game opened before that reads the address itself. Every fetch answers once:
// with the picture or sound, or with nothing when it could not be had (logged), so a step that waits for it always
// goes on.
//
//   const std::string from = MaterialMedia::source(material["bg"].asString());
//   MaterialMedia::picture(from, bind(this, [this](std::shared_ptr<Sprite> picture) { show(picture); }));
#pragma once

#include "platform/base/callback.h"

#include <memory>
#include <string>

namespace pellomar {
class AudioClip;
class Sprite;
} // namespace pellomar

namespace pellomar::MaterialMedia {

using PictureDone = Callback<void(std::shared_ptr<Sprite> picture)>;
using SoundDone = Callback<void(std::shared_ptr<AudioClip> sound)>;

/// The lesson folder's file for an address of the current lesson's material.
std::string lessonPath(const std::string& url, bool isVideo = false);
/// Where a material's file is read from: the lesson's copy when it is there, else the address itself.
std::string source(const std::string& url);

/// Fetches a picture from what `source` gave (a path or an address); a fetch whose owner is gone answers nobody.
void picture(const std::string& from, PictureDone done);
void sound(const std::string& from, SoundDone done);

} // namespace pellomar::MaterialMedia
