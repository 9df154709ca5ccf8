/*
 * Keeps a list of recordings in step with the audio engine's tracks and sets the engine's play
 * type and echo suppression together through one helper. A recording's place in bgAudioPathArr
 * serves as its track number in the engine, so both lists have to grow and be emptied together.
 * Starting takes one of two paths: play() starts the tracks at once when the score time has
 * reached the clock's head, otherwise it raises needSkipBgAudio and a later skipTo() starts them.
 */
#include "notation/tablature/tab_accompaniment.h"

#include "engines/audio/audio_process.h"
#include "platform/base/log.h"
#include "platform/io/files.h"

namespace pellomar {

namespace {
void setPlayType(bool on) {
    AudioProcess::setPlayType(on ? 1 : 0);
    AudioProcess::enableES(on ? 1 : 0);
}
} // namespace

void TabAccompaniment::addAudioTrackName(const std::string& path, TrackAudioType type, float totalTime) {
    if (!path.empty() && fileExists(path)) {
        logInfo("add backAudioPath = {}", path);
        hasBackAudioFile = true;
        // The index is read before the push, so it is the place the path is about to take: the
        // second recording gets 1.
        bgAudioTypeIndex[type] = static_cast<int>(bgAudioPathArr.size());
        bgAudioPathArr.push_back(path);
        AudioProcess::addAudioTrackFileName(path, static_cast<int>(totalTime), PlayEndCallbackDelegate{});
        setPlayType(true);
    } else if (bgAudioPathArr.empty()) {
        hasBackAudioFile = false;
        setPlayType(false);
    }
}

void TabAccompaniment::clearAllTracks() {
    hasBackAudioFile = false;
    bgAudioTypeIndex.clear();
    bgAudioPathArr.clear();
    AudioProcess::stopAllTracks();
    AudioProcess::clearAllTracks();
}

bool TabAccompaniment::setBackAudioEnable(bool enable) {
    enableBackAudioPlay = enable;
    const bool on = BgMusicOn();
    setPlayType(on);
    return on;
}

void TabAccompaniment::play(float scoreTime, const RecordingClock& clock) {
    if (!BgMusicOn()) return;
    if (scoreTime >= clock.headTime) {
        // Each track gets its start time before they all start together. With headTime 2,
        // slicedOffsetTime 10 and no sliced head, score time 3 starts them at 11.
        for (std::size_t i = 0; i < bgAudioPathArr.size(); ++i)
            AudioProcess::setTrackStartTime(static_cast<int>(i), clock.recordingTime(scoreTime));
        AudioProcess::playAllTracks();
    } else {
        needSkipBgAudio = true;
    }
}

void TabAccompaniment::skipTo(float scoreTime, const RecordingClock& clock) {
    if (!BgMusicOn() || !needSkipBgAudio || scoreTime < clock.headTime) return;
    // Lowering the flag first makes repeated calls harmless: later ones return early instead of
    // restarting the tracks.
    needSkipBgAudio = false;
    for (std::size_t i = 0; i < bgAudioPathArr.size(); ++i)
        AudioProcess::setTrackStartTime(static_cast<int>(i), clock.recordingTime(scoreTime));
    AudioProcess::playAllTracks();
}

void TabAccompaniment::stop() {
    if (hasBackAudioFile) AudioProcess::stopAllTracks();
}

void TabAccompaniment::silenceFor(bool listening, bool withAccompaniment) {
    if (!hasBackAudioFile) return;
    const auto acc = bgAudioTypeIndex.find(TrackAudioType::Accompaniment);
    const auto cur = bgAudioTypeIndex.find(TrackAudioType::CurrentPlay);
    if (acc != bgAudioTypeIndex.end()) {
        if (listening && !withAccompaniment) AudioProcess::silentTrack(acc->second);
        else AudioProcess::resumeSilentTrack(acc->second);
    }
    if (cur != bgAudioTypeIndex.end()) {
        if (listening) AudioProcess::resumeSilentTrack(cur->second);
        else AudioProcess::silentTrack(cur->second);
    }
}

void TabAccompaniment::resetAudioES() const { setPlayType(hasBackAudioFile); }

} // namespace pellomar
