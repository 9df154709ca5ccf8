// The records and callback types that listening scenes exchange with the audio engine.
#pragma once

#include "engines/score/render_tree.h"
#include "platform/base/callback.h"

#include <cstdint>

namespace pellomar {

/// What should sound at a beat, handed to the engine when the beat reaches the judgement point.
struct AudioEvent {
    uint64_t timeStamp = 0;
    float duration = 0;
    Array<int> soundArr; // (string, fret) pairs, strings from 1
    int beatIndex = 0;
    Array<uint8_t> _tuneArr;
    int _adKey = 0;
    int preLength = 0;
    int delayLength = 0;
    int sfftFlag = 0;
    int sfft_isFirst = 0;
    Array<float> sfft_referFreArr;
    Array<float> sfft_tieFreArr;
    Array<float> sfft_validFreArr;
    int sfft_isBeforeSame = 0;
    int sfft_enableDetectEndPoint = 0;
};

/// One analysis frame of the engine.
struct ToneData {
    float fre = 0;
    float fre1 = 0;
    float freAmp = 0;
    float correctFre = 0;
    float power = 0;
    Array<int> chord_statusArr;
    Array<float> chord_freArr;
    int chord_status = 0;
    int chord_length = 0;
    int chord_validStatus = 0;
};

using TuneCallBackDelegate = Callback<void(float fre, float amp)>;
using CallBackDelegate =
    Callback<void(int status, int reserve, int isExistEndPoint, int offsetTime, int packageLength, int collisionIndex)>;
using ChordCallBackDelegateLocal =
    Callback<void(Array<int> statusArr, Array<float> freArr, int status, int length, int validStatus)>;
using RecordVolumeDelegate = Callback<void(float data)>;
using PlayEndCallbackDelegate = Callback<void(int index, float time)>;
using ChordToneCallBackDelegate = Callback<void(const void* toneDataPtr, int length)>;
using RecordStreamCallBack = Callback<void(const void* dataArrPtr, int length)>;

} // namespace pellomar
