// The one native audio engine: its lifecycle, delays, calculation switches, expected sound events, chords,
// accompaniment tracks and the device delay test. Results come back as host messages (AndroidCallbackHelper).
#pragma once

#include "engines/audio/audio_types.h"

#include <cstdint>
#include <source_location>
#include <string>

namespace pellomar {

// Nothing here needs an instance: the members are static, so the whole process shares one engine
// handle, one delay-test handle and one set of delays. The inline getters only read the private
// fields at the bottom. Those fields are plain variables without a lock, so a read and a write on
// different threads need ordering from outside.
class AudioProcess {
public:
    // Lifecycle.
    static int create(float rate, int mode, int ver, std::source_location caller = std::source_location::current());
    static void start();
    static void pause();
    // A default argument is evaluated where the call is written, so caller names the file and line
    // that released the engine. A wrapper that passes nothing on records itself instead: a call
    // through AudioProcessPlayManager::AudioProcessFree shows that method, not the code that
    // called it. The same holds for the other methods with a caller parameter.
    static void free(std::source_location caller = std::source_location::current());
    // Returns the raw handle as void*, so the type is lost and the caller must know what to cast
    // it to. The field starts as null, so test the result before using it.
    static void* AudioPtr() { return audioProcessPtr; }

    // Delays, in seconds.
    static void setAudioDelay(float delayTime);
    static void setAudioEventDelay(float delayTime);
    // Reads -1 until a delay has been stored. Check for that before adding the value to a time, or
    // the result shifts back by a second.
    static float AndroidAudioDelayTime() { return androidAudioDelayTime; }
    static float AndroidAudioEventDelayTime() { return androidAudioEventDelayTime; }
    static void setAudioLatency(float latency) {}
    static float AudioLatency() { return _audioLatency; }
    static float BufferLatency() { return _bufferLatency; }

    // Calculation switches: 1 on, 0 off.
    static void enableTuneCal(int flag);
    static void enableChordCal(int flag);
    static void enableRecognize(int flag);
    // The play manager passes 1 when it has a backing recording and 0 when the file was not found.
    static void enableES(int flag);
    static void enableRecordVolumeCal(int flag);
    static void enableWriteRecordFile(int flag);
    static void resetWriteRecordFile();
    static void setTuneType(int type);
    static void setRecognizeType(int type);
    static void setPlayVolume(int level);
    static void enableCal(int flag);

    // The device delay test. It has a handle of its own, so that a live engine is never lost to it.
    static void createDeviceAudioDelayTest(const std::string& path);
    static void startDeviceAudioDelayTest();
    static void destroyDeviceAudioDelayTest();
    // Starts as null like AudioPtr, but is a different object; never pass one where the other is
    // expected.
    static void* DelayTestPtr() { return delayTestPtr; }

    // Kept for the callers' sequences; they do nothing here.
    static void audioInit() {}
    static void resetAudioSession(int mode) {}
    static void startTune() {}
    static void startChordTune() {}
    // AudioProcessPlayManager::_setPlayType ends here, so of the pair of calls it makes with
    // enableES, only enableES can change the engine.
    static void setPlayType(int type) {}
    static void startRecordVolume() {}
    static void startRecordStream() {}
    /// The microphone as 16-bit samples to the record-stream callback, on the engine's thread.
    static void enableRecordStreamCal(int flag);
    static void debugFree(int flag) {}

    // Where results go.
    static void audioCallBackWith(const TuneCallBackDelegate& handler, int mode,
                                  std::source_location caller = std::source_location::current());
    // The overloads differ only in the handler's type. A handler that converts equally well to two
    // of the delegates will not compile, so name the delegate type at the call.
    static void audioCallBackWith(const CallBackDelegate& handler, int mode,
                                  std::source_location caller = std::source_location::current());
    static void audioCallBackWith(const ChordCallBackDelegateLocal& handler, int mode,
                                  std::source_location caller = std::source_location::current());
    static void audioCallBackWith(const ChordToneCallBackDelegate& handler, int mode,
                                  std::source_location caller = std::source_location::current());
    static void setAndroidCallbackNone();
    static void setRecordVolumeCallback(RecordVolumeDelegate callback);
    static void setRecordStreamCallBack(RecordStreamCallBack callBack);

    // Expected sound events and frequency functions.
    static void audioDispatch(const AudioEvent& audioEvent);
    static uint64_t getTimeStamp();
    static int getNewStatus(int status, int offsetTime);
    static float getFreNew(int picth);
    static Array<float> convertPitchArrToFreArr(const Array<int>& pitchArr);
    static float convertSoundToFre(const Array<uint8_t>& tuneArr, int strIndex, int fretIndex, int capo);
    static Array<float> convertSoundArrToFreArr(const Array<uint8_t>& tuneArr, const Array<int>& soundArr, int capo);
    /// The frequencies ascending, each unison, octave and double octave of a lower one left out.
    static std::vector<float> withoutDoublings(std::vector<float> frequencies);
    static Array<float> validFreArr(const Array<uint8_t>& tuneArr, const Array<int>& soundArr, int stringNum, int capo,
                                    const Array<float>& sfft_referFreArr, const Array<float>& sfft_tieFreArr);
    static bool _freInArr(float fre, const Array<float>& freArr);
    static bool isSameBeatSound(const Array<int>& soundArr1, const Array<int>& soundArr2);

    // Chords.
    static void setChordInfor(const Array<int>& tuneArr, int capo, int key);
    static Array<float> setChordFreArr(const Array<int>& dataArr, bool validUKEmptyString);
    static bool isInUkuleleArr(const Array<int>& dataArr, int x, int y);
    static Array<int> fretArrToDataArr(const Array<int>& fretArr, int stringBegin, int stringNum);
    // The pointer carries neither type nor size, so nothing can check length against the memory
    // behind ptr; the caller must keep the two in step.
    static Array<ToneData> convertToneDataArr(const void* ptr, int length);
    static ToneData convertToneData(const void* ptr);

    // Accompaniment tracks.
    static void addAudioTrackFileName(const std::string& fileName, int duration,
                                      PlayEndCallbackDelegate callbackDelegate,
                                      std::source_location caller = std::source_location::current());
    // The play manager calls this before it adds its recording and then addresses that recording
    // as track 0.
    static void clearAllTracks();
    static void enableAPTrackPlay(int flag);
    static void playTrack(int index);
    static void stopTrack(int index, std::source_location caller = std::source_location::current());
    // The position is in the recording's own time: the play manager divides score time by the
    // playing speed before it calls this.
    static void setTrackStartTime(int trackIndex, float startTime);
    static void setTrackSpeed(int index, float speed);
    static void silentTrack(int trackIndex);
    static void resumeSilentTrack(int trackIndex);
    static void playAllTracks();
    static void stopAllTracks();
    // The number of arguments picks the overload. A lone integer converts to a speed, so
    // setTrackSpeed(2) means speed 2, not track 2.
    static void setTrackSpeed(float speed);
    static int TrackCount() { return audioTrackCount; }

private:
    // An inline static is defined right here, once for the whole program however many sources
    // include the header, so no .cpp may define it again.
    static inline void* audioProcessPtr = nullptr;
    static inline void* delayTestPtr = nullptr;
    static inline int audioTrackCount = 0;
    // Zero is a possible delay, so the start value is -1 to keep "not set" distinct from it.
    static inline float androidAudioDelayTime = -1;
    static inline float androidAudioEventDelayTime = -1;
    static inline float _audioLatency = 0;
    static inline float _bufferLatency = 0;
};

} // namespace pellomar
