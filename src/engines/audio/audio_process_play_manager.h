// Plays a background recording of a score through the audio engine, in step with the score.
#pragma once

#include "engines/score/render_tree.h"
#include "utils/engine/singletons.h"

#include <string>

namespace pellomar {

// Holds, in one shared object, the score's render data together with the state of its background
// recording. The fields are public, so outside code can change them without calling a method.
// Before anything is set up, playback is enabled, no file is marked present, the speed is 1 and
// the time is 0.
class AudioProcessPlayManager : public Singleton<AudioProcessPlayManager> {
public:
    void initMusicScoreRender(const MusicScoreRender& render);
    void SetBgMusic(const std::string& audiopath, float speed);
    // The parameter hides the field of the same name, so a body that means the field must write
    // this->speedValue.
    void addAudioTrackName(const std::string& audioPath, float speedValue);
    void clearAllTracks();
    void setTrackStartTime(float time);
    void resetAudioES();
    void _playBG();
    void _setPlayType(int type);
    void _enableES(int flag);
    void _playAllTracks();
    void _stopAllTracks();
    void stopAudioProcess();
    void AudioProcessFree();

    bool hasBackAudioFile = false;
    float speedValue = 1;
    MusicScoreRender musicScoreRender;
    TrackRender curTrackRender;
    bool enableBackAudioPlay = true;
    float curPlayTime = 0;
    float qvtHeadTime = 0;
    bool needSkipBgAudio = false;
};

} // namespace pellomar
