/*
 * Resolves a packaged sound's relative name to its file for one-shot playback.
 */
#include "game_kit/media/kit_sounds.h"

#include "core/audio/audio_manager.h"
#include "platform/io/files.h"

namespace pellomar::KitSounds {

void play(const char* sound) { AudioManager::Instance()->PlayOneShot(packagedFile(sound)); }

} // namespace pellomar::KitSounds
