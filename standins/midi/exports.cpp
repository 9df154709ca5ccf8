// The C entry points of "midi": the one score player, the tool boxes, and the host's pull of their sound.
#include "engines/native/midi.h"
#include "player.h"
#include "toolbox.h"

#include <algorithm>
#include <mutex>
#include <set>

// C linkage keeps the names unmangled so a host can look them up by name, and default visibility
// exports them even when the library is built with hidden symbols.
#define PELLOMAR_EXPORT extern "C" __attribute__((visibility("default")))

using namespace pellomar::midi;

namespace {

// Built on the first call, which C++ makes safe across threads. The score entry points share this
// one instance, so loading a score replaces the one before it.
Player& player() {
    static Player one;
    return one;
}

// Guards the set and the lifetime of the boxes in it: it stays held while a box is used, so a free
// on another thread waits until that use is over.
std::mutex toolboxMutex;
std::set<Toolbox*>& toolboxes() {
    static std::set<Toolbox*> set;
    return set;
}

// Runs `action` on a live tool box; foreign handles do nothing.
template <class F>
void withToolbox(void* handle, F action) {
    std::lock_guard lock(toolboxMutex);
    auto* box = static_cast<Toolbox*>(handle);
    // The handle is only compared as a pointer here and is dereferenced once the set is known to
    // hold it.
    if (toolboxes().count(box)) action(*box);
}

} // namespace

PELLOMAR_EXPORT void setMuiscScoreRender(void* msRender, const char* soundFontPath) {
    player().load(static_cast<const pellomar::QVTParse_Internal::MusicScoreRender*>(msRender),
                  soundFontPath ? soundFontPath : "");
}
PELLOMAR_EXPORT void start() { player().start(0); }
PELLOMAR_EXPORT void startAtTime(float seconds) { player().start(seconds); }
PELLOMAR_EXPORT void stop() { player().stop(); }
// A null `voice` means the whole track. The track number one past the last score track addresses
// the metronome.
PELLOMAR_EXPORT void turnOffTrack(int32_t track, int32_t* voice) { player().setTrack(track, voice, false); }
PELLOMAR_EXPORT void turnOnTrack(int32_t track, int32_t* voice) { player().setTrack(track, voice, true); }
PELLOMAR_EXPORT float getCurrentPlayTime() { return float(player().time()); }
PELLOMAR_EXPORT void changeSpeed(float speed) { player().setSpeed(speed); }
PELLOMAR_EXPORT float getSpeed() { return player().speed(); }
PELLOMAR_EXPORT void setTrackInstrument(int32_t track, int32_t instrument, int32_t bank) {
    player().setInstrument(track, instrument, bank);
}
PELLOMAR_EXPORT void changeTrackVolume(int32_t track, int32_t volume) { player().setVolume(track, volume); }
PELLOMAR_EXPORT void release() { player().release(); }

PELLOMAR_EXPORT void* midiProcess_new(const char* soundFontPath) {
    // Built before the lock is taken, so opening a font does not hold up the sound of the other
    // boxes.
    auto* box = new Toolbox(soundFontPath ? soundFontPath : "");
    // Not a sound font: no tool box. The font itself is still being read meanwhile.
    if (!box->loadable()) {
        delete box;
        return nullptr;
    }
    std::lock_guard lock(toolboxMutex);
    // From here on the handle is accepted by the other calls and the box is mixed into the output.
    toolboxes().insert(box);
    return box;
}

PELLOMAR_EXPORT void midiProcess_addTrack(void* handle, int32_t preset, int32_t bank) {
    withToolbox(handle, [&](Toolbox& box) { box.addTrack(preset, bank); });
}

PELLOMAR_EXPORT void midiProcess_removeTrack(void* handle, int32_t track) {
    withToolbox(handle, [&](Toolbox& box) { box.removeTrack(track); });
}

PELLOMAR_EXPORT void midiProcess_changeTrack(void* handle, int32_t track, int32_t preset, int32_t bank) {
    withToolbox(handle, [&](Toolbox& box) { box.changeTrack(track, preset, bank); });
}

PELLOMAR_EXPORT void midiProcess_playArpeggio(void* handle, int32_t track, uint8_t* pitches, uint8_t* velocities,
                                              int32_t count, float interval, float duration) {
    withToolbox(handle, [&](Toolbox& box) { box.play(track, pitches, velocities, count, interval, duration); });
}

PELLOMAR_EXPORT void midiProcess_stopNote(void* handle, int32_t track, uint8_t* pitches, uint8_t* velocities,
                                          int32_t count) {
    withToolbox(handle, [&](Toolbox& box) { box.stop(track, pitches, count); });
}

PELLOMAR_EXPORT int32_t midiProcess_free(void* handle) {
    std::lock_guard lock(toolboxMutex);
    auto* box = static_cast<Toolbox*>(handle);
    // A handle that is unknown or already freed erases nothing and returns 0, so a second free
    // never reaches the delete.
    if (!toolboxes().erase(box)) return 0;
    delete box;
    return 1;
}

PELLOMAR_EXPORT void midiHost_pullOutput(float* stereo, int32_t frames, int32_t sampleRate) {
    if (!stereo || frames <= 0) return;
    // The player and the boxes add to the buffer rather than overwrite it, so it has to start at
    // zero. This also leaves silence when the rate is refused below.
    std::fill(stereo, stereo + size_t(frames) * 2, 0.0f);
    if (sampleRate < 8000 || sampleRate > 192000) return;
    player().render(stereo, frames, sampleRate);
    std::lock_guard lock(toolboxMutex);
    for (Toolbox* box : toolboxes()) box->render(stereo, frames, sampleRate);
    // Clamped once, after the whole mix: two sources at 0.8 and 0.5 add up to 1.3, which becomes
    // 1.0.
    for (int32_t i = 0; i < frames * 2; ++i) stereo[i] = std::clamp(stereo[i], -1.0f, 1.0f);
}
