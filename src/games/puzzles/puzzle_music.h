// The puzzles' background music: the material's "bgMusic", looped on the game's own audio source.
#pragma once

#include "platform/base/callback.h"
#include "platform/base/lifetime.h"

#include <memory>
#include <string>

namespace pellomar {

class AudioClip;
class AudioSource;
class LittleGameBase;

/// Drops the music an earlier material brought, then fetches `url` into `clip` and loops it on `source`, playing
/// when `playing` says the game is under way by the time it arrives, stopped otherwise. A fetch that arrives after
/// `run` moved on, or once the source is gone, is dropped; a missing source or address is logged and the game plays
/// without music.
void loopPuzzleMusic(LittleGameBase& game, Ref<AudioSource>& source, std::shared_ptr<AudioClip>& clip,
                     const std::string& url, const unsigned& run, Callback<bool()> playing);

} // namespace pellomar
