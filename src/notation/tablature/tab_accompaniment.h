// The recordings that sound under a tablature view instead of its MIDI: the practised part and the accompaniment,
// as background tracks of the audio engine, started from the score time at the cursor and held back while the
// lead-in measure plays. The band and the vertical stave both play their recordings through it.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace pellomar {

enum class TrackAudioType { Accompaniment = 0, CurrentPlay = 1 };

/// Score times at which recordings start: the lead-in's end and, for a lesson's cut of a longer score, the cut's
/// own head and its place in the whole recording.
struct RecordingClock {
    float headTime = 0, slicedHeadTime = 0, slicedOffsetTime = 0;
    /// The recording's time for a score time.
    float recordingTime(float scoreTime) const { return scoreTime + slicedOffsetTime - headTime - slicedHeadTime; }
    /// Whether a score time lies in a cut's own head: the score's MIDI plays it as it stands, then jumps to the cut's
    /// place in the whole score (`midiJumpTime`) once the head has passed.
    bool inSlicedHead(float scoreTime) const { return slicedHeadTime > 0 && scoreTime < slicedHeadTime; }
    /// The MIDI's time for a score time.
    float midiTime(float scoreTime) const {
        return inSlicedHead(scoreTime) ? scoreTime : scoreTime + slicedOffsetTime - slicedHeadTime;
    }
    /// Where the MIDI goes on once a cut's head has passed: a little before the cut's place, so that its first notes
    /// sound.
    float midiJumpTime() const { return slicedOffsetTime - 0.01f; }
};

class TabAccompaniment {
public:
    bool enableBackAudioPlay = true;
    bool hasBackAudioFile = false;
    bool needSkipBgAudio = false;
    std::vector<std::string> bgAudioPathArr;
    std::map<TrackAudioType, int> bgAudioTypeIndex;

    /// Registers a recording that exists; a missing one is skipped, and turns background play off only when no
    /// other recording is registered.
    void addAudioTrackName(const std::string& path, TrackAudioType type, float totalTime);
    void clearAllTracks();
    /// Switches background play; the engine's play type and echo suppression follow. True when recordings sound.
    bool setBackAudioEnable(bool enable);
    bool BgMusicOn() const { return enableBackAudioPlay && hasBackAudioFile; }
    /// Starts the recordings at a score time, or waits for the lead-in to end.
    void play(float scoreTime, const RecordingClock& clock);
    /// Starts recordings that waited for the lead-in once the score time has passed it.
    void skipTo(float scoreTime, const RecordingClock& clock);
    void stop();
    /// Listening hears the practised part (and the accompaniment too when `withAccompaniment`); every other mode
    /// mutes the practised part and keeps the accompaniment.
    void silenceFor(bool listening, bool withAccompaniment);
    /// The engine's play type and echo suppression for the recordings registered now.
    void resetAudioES() const;
};

} // namespace pellomar
