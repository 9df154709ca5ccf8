/*
 * Steers the recording from the score time: start and follow pass that time with the shared clock_
 * to tracks_, whose needSkipBgAudio flag marks a start still held for the lead-in.
 */
#include "notation/strip/lead_in_accompaniment.h"

#include "engines/audio/audio_process.h"
#include "engines/midi/midi_player.h"
#include "platform/base/log.h"

namespace pellomar {

bool LeadInAccompaniment::load(const std::string& path, float totalTime, bool enabled) {
    clear();
    tracks_.addAudioTrackName(path, TrackAudioType::Accompaniment, totalTime);
    logInfo("{}", loaded() ? "背景音乐1" : "背景音乐2");
    setEnabled(enabled);
    return loaded();
}

void LeadInAccompaniment::clear() {
    tracks_.clearAllTracks();
    tracks_.needSkipBgAudio = false;
}

void LeadInAccompaniment::start(float scoreTime, float speed) {
    if (speed != 1) {
        // Drops a held start as well, so waiting() is false after a start at another speed.
        tracks_.needSkipBgAudio = false;
        return;
    }
    tracks_.play(scoreTime, clock_);
}

void LeadInAccompaniment::follow(float scoreTime) { tracks_.skipTo(scoreTime, clock_); }

void LeadInAccompaniment::stop() { tracks_.stop(); }

void LeadInAccompaniment::setEnabledOrScore(bool enable, int scoreTracks) {
    // The MIDI tracks step in only when the switch reports false.
    if (setEnabled(enable)) return;
    MidiPlayer::turnScoreTracks(scoreTracks, true);
}

} // namespace pellomar
