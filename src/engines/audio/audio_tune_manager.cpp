#include "engines/audio/audio_tune_manager.h"

#include "engines/audio/audio_process.h"
#include "platform/base/log.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <vector>

namespace pellomar {

void AudioTuneManager::startTune() {
    logError("startTune-----");
    isDoTunering = true;
    isStartTune = true;
    AudioProcess::startRecordVolume();
    AudioProcess::audioCallBackWith(TuneCallBackDelegate(&AudioTuneManager::tuneCallBack), 2);
    AudioProcess::setTuneType(0);
    AudioProcess::enableChordCal(0);
    AudioProcess::enableTuneCal(1);
    AudioProcess::enableCal(1);
    AudioProcess::enableES(0);
}

void AudioTuneManager::stopTune() {
    AudioProcess::enableTuneCal(0);
    AudioProcess::enableRecordVolumeCal(0);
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
        toneDataQueue.clear();
        return;
    }
    if (!(data.fre > 0)) return;
    effectiveFre = data.fre;
    logError("effectiveFre======{}***********{}", effectiveFre, isStartTune ? "True" : "False");
    if (!isStartTune) return;
    currentFre = effectiveFre;
    if (OnAudioTuneCall) OnAudioTuneCall(currentFre);
}

void AudioTuneManager::JudgeCurFre(float fre) {
    currentFre = fre;
    if (OnAudioTuneCall) OnAudioTuneCall(fre);
}

ToneData AudioTuneManager::filterToneData(const ToneData& toneData) {
    std::lock_guard lock(queueMutex);
    toneDataQueue.push_back(toneData);
    while (int(toneDataQueue.size()) > CHECK_MAX_COUNT) toneDataQueue.pop_front();
    if (!(toneData.fre > 0) || int(toneDataQueue.size()) < CHECK_MAX_COUNT) return {};
    return getEffectData(toneDataQueue);
}

ToneData AudioTuneManager::getEffectData(const std::list<ToneData>& list) const {
    std::vector<ToneData> frames;
    for (const ToneData& frame : list)
        if (frame.fre > instrumentMinFre && frame.fre <= instrumentMaxFre) frames.push_back(frame);
    if (int(frames.size()) < CHECK_MIN_COUNT) return {};
    // A stable exchange sort of neighbours, by frequency.
    for (size_t pass = 0; pass < frames.size(); ++pass)
        for (size_t i = 0; i + 1 < frames.size() - pass; ++i)
            if (frames[i].fre > frames[i + 1].fre) std::swap(frames[i], frames[i + 1]);
    size_t n = frames.size();
    float median = n % 2 ? frames[n / 2].fre : 0.5f * (frames[n / 2 - 1].fre + frames[n / 2].fre);
    float sum = 0;
    int count = 0;
    for (const ToneData& frame : frames)
        if (std::fabs(frame.fre - median) < 1) {
            sum += frame.fre;
            ++count;
        }
    ToneData result;
    if (count >= CHECK_MIN_COUNT) {
        result.fre = sum / float(count);
        result.freAmp = float(SOUND_MAX);
    }
    return result;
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

void AudioTuneManager::recordVolumeCallback(float) {
    Instance().maxVolume = -10;
    Instance().minVolume = -40;
}

void AudioTuneManager::StartchordTune() {
    AudioProcess::audioCallBackWith(ChordToneCallBackDelegate(&AudioTuneManager::chordTuneCallback), 16);
    AudioProcess::startChordTune();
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
    if (!frames.empty() && frames[0].chord_status == 1 && frames[0].chord_validStatus == 0) {
        logError("chordTuneCallback 成功 status=1");
        if (OnAudioChordToneCall) OnAudioChordToneCall();
    } else {
        logError("chordTuneCallback 失败 status=0  freArr");
    }
}

} // namespace pellomar
