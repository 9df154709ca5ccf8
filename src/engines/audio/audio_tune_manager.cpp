/*
 * Passes detected frequencies to OnAudioTuneCall and sets up chord tuning on AudioProcess. A
 * reading comes from the PitchListener subscription through dealWithFre to dealWithFreData, which
 * decides whether it goes on. The steady-pitch filter is not on that path; callers apply it
 * themselves. Chord results arrive separately, through a static callback.
 */
#include "engines/audio/audio_tune_manager.h"

#include "engines/audio/audio_process.h"
#include "platform/base/log.h"

#include <ctime>
#include <vector>

namespace pellomar {

void AudioTuneManager::startTune() {
    logError("startTune-----");
    isDoTunering = true;
    isStartTune = true;
    // On a repeated start the new subscription joins before the assignment cancels the old one, so
    // the listener never runs empty and does not switch off in between.
    listening = PitchListener::shared().subscribe(TuneCallBackDelegate(bind(this, [this](float fre, float amp) {
        if (isDoTunering) dealWithFre(fre, amp);
    })));
}

// isStartTune stays set, so a direct call to dealWithFreData still reports after a stop.
void AudioTuneManager::stopTune() {
    listening.cancel();
    isDoTunering = false;
}

void AudioTuneManager::tuneCallBack(float fre, float amp) {
    AudioTuneManager& self = Instance();
    if (!self.isDoTunering) return;
    self.dealWithFre(fre, amp);
}

void AudioTuneManager::dealWithFre(float fres, float amp) {
    ToneData data;
    data.fre = fres;
    data.freAmp = amp;
    dealWithFreData(data);
}

void AudioTuneManager::dealWithFreData(const ToneData& data) {
    isShowMatch = ddSinglePictureNode.isShowMatch;
    if (isShowMatch) {
        // Empties the filter's window, so readings from before the match do not affect those after
        // it.
        toneDataQueue.clear();
        return;
    }
    // Written as a negation so that NaN is dropped along with 0 and negative values; 440 passes.
    if (!(data.fre > 0)) return;
    effectiveFre = data.fre;
    logError("effectiveFre======{}***********{}", effectiveFre, isStartTune ? "True" : "False");
    if (!isStartTune) return;
    currentFre = effectiveFre;
    if (OnAudioTuneCall) OnAudioTuneCall(currentFre);
}

// Reports the value unchecked, even while a match is shown or before tuning has started.
void AudioTuneManager::JudgeCurFre(float fre) {
    currentFre = fre;
    if (OnAudioTuneCall) OnAudioTuneCall(fre);
}

ToneData AudioTuneManager::filterToneData(const ToneData& toneData) { return toneDataQueue.filter(toneData); }

// Judges the caller's own list with the queue's settings and leaves the queue's contents alone.
ToneData AudioTuneManager::getEffectData(const std::list<ToneData>& list) const {
    const std::vector<ToneData> window(list.begin(), list.end());
    return SteadyPitchFilter::evaluate(toneDataQueue.settings(), window);
}

void AudioTuneManager::DebugLogErr(const std::string& str, bool needTimestamp) {
    if (!needTimestamp) {
        logError("{}", str);
        return;
    }
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%H:%M:%S", std::localtime(&now));
    logError("{}: {}", stamp, str);
}

// The measured level is ignored: each call just sets the range to -40 up to -10, replacing the
// initial -150 up to -90.
void AudioTuneManager::recordVolumeCallback(float) {
    Instance().maxVolume = -10;
    Instance().minVolume = -40;
}

void AudioTuneManager::StartchordTune() {
    AudioProcess::audioCallBackWith(ChordToneCallBackDelegate(&AudioTuneManager::chordTuneCallback), 16);
    AudioProcess::startChordTune();
    // Both calculations stay off until InitChordTune has handed over the chord's frequencies and
    // turns them on.
    AudioProcess::enableChordCal(0);
    AudioProcess::enableCal(0);
    AudioProcess::setChordInfor(turnArr, 0, 0);
}

void AudioTuneManager::InitChordTune() {
    AudioProcess::setChordFreArr(AudioProcess::fretArrToDataArr(fretArr, 0, -1), true);
    AudioProcess::enableChordCal(1);
    AudioProcess::enableCal(1);
}

void AudioTuneManager::chordTuneCallback(const void* toneDataArrPtr, int length) {
    Array<ToneData> frames = AudioProcess::convertToneDataArr(toneDataArrPtr, length);
    // Only the first frame decides. A status of 1 with a validStatus of 1 fails, as does an empty
    // result.
    if (!frames.empty() && frames[0].chord_status == 1 && frames[0].chord_validStatus == 0) {
        logError("chordTuneCallback 成功 status=1");
        if (OnAudioChordToneCall) OnAudioChordToneCall();
    } else {
        logError("chordTuneCallback 失败 status=0  freArr");
    }
}

} // namespace pellomar
