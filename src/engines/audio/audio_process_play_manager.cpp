/*
 * Ties a score to its backing recording and drives the audio engine for both. The score has to be
 * set first, because loading a recording takes the tempo and total time from it. Loading then
 * leaves hasBackAudioFile and speedValue behind, which later decide whether playback starts and at
 * what position.
 */
#include "engines/audio/audio_process_play_manager.h"

#include "engines/audio/audio_process.h"
#include "platform/base/log.h"

#include <cmath>
#include <filesystem>

namespace pellomar {

// A score without tracks gets a default TrackRender, so no measures of an earlier score linger for
// SetBgMusic.
void AudioProcessPlayManager::initMusicScoreRender(const MusicScoreRender& render) {
    musicScoreRender = render;
    curTrackRender = render.trackRenderArr.empty() ? TrackRender{} : render.trackRenderArr[0];
}

void AudioProcessPlayManager::SetBgMusic(const std::string& audiopath, float speed) {
    clearAllTracks();
    // Only the first measure counts: speed 90 over tempo 60 gives a ratio of 1.5.
    float tempo = curTrackRender.measureRenderArr.empty() ? 0 : float(curTrackRender.measureRenderArr[0].tempo);
    // A score without a tempo plays its recording at the speed asked.
    addAudioTrackName(audiopath, tempo > 0 ? speed / tempo : speed);
}

void AudioProcessPlayManager::addAudioTrackName(const std::string& audioPath, float speed) {
    // With an error code exists() does not throw; a failed lookup returns false and counts as a
    // missing file.
    std::error_code error;
    if (!std::filesystem::exists(audioPath, error)) {
        logInfo("背景音乐2");
        hasBackAudioFile = false;
        _setPlayType(0);
        _enableES(0);
        return;
    }
    logInfo("add backAudioPath = {}", audioPath);
    hasBackAudioFile = true;
    speedValue = speed;
    AudioProcess::clearAllTracks();
    // A 200-second score at 1.5 lasts 133.33 seconds, passed on as 133.
    double seconds = speed > 0 ? musicScoreRender.totalTime / speed : musicScoreRender.totalTime;
    AudioProcess::addAudioTrackFileName(audioPath, int(std::trunc(seconds)), nullptr);
    _setPlayType(1);
    _enableES(1);
    logInfo("背景音乐1");
}

void AudioProcessPlayManager::clearAllTracks() {
    hasBackAudioFile = false;
    AudioProcess::stopAllTracks();
    AudioProcess::clearAllTracks();
}

// Score time 30 at speed 1.5 is position 20 in the recording.
void AudioProcessPlayManager::setTrackStartTime(float time) {
    AudioProcess::setTrackStartTime(0, speedValue > 0 ? time / speedValue : time);
}

void AudioProcessPlayManager::resetAudioES() {
    int flag = hasBackAudioFile ? 1 : 0;
    _setPlayType(flag);
    _enableES(flag);
}

void AudioProcessPlayManager::_playBG() {
    if (!enableBackAudioPlay || !hasBackAudioFile) return;
    // With a head of 3, play time 5 starts the recording at score time 2; before 3 only the flag
    // is set.
    if (curPlayTime >= qvtHeadTime) {
        setTrackStartTime(curPlayTime - qvtHeadTime);
        _playAllTracks();
    } else {
        needSkipBgAudio = true;
    }
}

void AudioProcessPlayManager::_setPlayType(int type) { AudioProcess::setPlayType(type); }
void AudioProcessPlayManager::_enableES(int flag) { AudioProcess::enableES(flag); }
void AudioProcessPlayManager::_playAllTracks() { AudioProcess::playAllTracks(); }
void AudioProcessPlayManager::_stopAllTracks() { AudioProcess::stopAllTracks(); }

void AudioProcessPlayManager::stopAudioProcess() {
    // The callback goes first, then recognition is switched off; tracks are not stopped here.
    AudioProcess::setAndroidCallbackNone();
    AudioProcess::enableRecognize(0);
}

void AudioProcessPlayManager::AudioProcessFree() {
    AudioProcess::pause();
    AudioProcess::free();
}

} // namespace pellomar
