// The recording that sounds under a strip (the cursor fish, the drum and djembe panels): one accompaniment file as
// the audio engine's background track, silent through the score's lead-in measures and started from the score time
// under the cursor after them, so it keeps step with the strip after a pause or a drag.
//
//   accompaniment.load(musicPath, totalTime, on);   // replaces the tracks; a missing file plays nothing
//   accompaniment.setHeadTime(qvtHeadTime);
//   accompaniment.start(curPlayTime, speedValue);   // end of the count-down, start button, restart
//   accompaniment.follow(curPlayTime);              // every running frame: starts it once the lead-in has passed
//   accompaniment.stop();                           // pause, restart
//
// Only the recording's own speed plays it: at any other `speed` it stays silent. Main thread only.
#pragma once

#include "notation/tablature/tab_accompaniment.h"

#include <string>

namespace pellomar {

class LeadInAccompaniment {
public:
    /// Stops and clears the engine's tracks, then adds the file as track 0 when it exists ("背景音乐1"), else plays
    /// without ("背景音乐2"); the switch `enabled` then applies to what is loaded. True when a recording is loaded.
    bool load(const std::string& path, float totalTime, bool enabled);
    /// Stops and clears the tracks; nothing plays until the next load.
    void clear();
    /// The score time at which the recording's own time 0 lies: the end of the lead-in.
    void setHeadTime(float seconds) { clock_.headTime = seconds; }
    float headTime() const { return clock_.headTime; }

    /// Starts the recording at the score time, or holds it until the lead-in has passed.
    void start(float scoreTime, float speed = 1);
    /// Starts a held recording once the score time reaches the lead-in's end.
    void follow(float scoreTime);
    void stop();

    /// Whether the recording may sound; the engine's play type and echo suppression follow.
    bool setEnabled(bool enable) { return tracks_.setBackAudioEnable(enable); }
    /// The same, for a strip whose score sounds in the recording's place whenever the recording stays silent: then
    /// the score's MIDI tracks 0 to `scoreTracks` - 1 are turned on.
    void setEnabledOrScore(bool enable, int scoreTracks);
    bool enabled() const { return tracks_.enableBackAudioPlay; }
    bool loaded() const { return tracks_.hasBackAudioFile; }
    bool BgMusicOn() const { return tracks_.BgMusicOn(); }
    /// Held until the lead-in has passed.
    bool waiting() const { return tracks_.needSkipBgAudio; }
    /// Sets the engine's play type and echo suppression for what is loaded now.
    void resetAudioES() const { tracks_.resetAudioES(); }

private:
    TabAccompaniment tracks_;
    RecordingClock clock_;
};

} // namespace pellomar
