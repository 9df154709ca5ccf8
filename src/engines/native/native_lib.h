#pragma once
// C interface of the audio library "native-lib": the real-time audio engine (tuner, chords, input volume, recognition
// of a performance against expected sound events, echo suppression, accompaniment tracks, the record file), the
// recorder with its MP3 encoder, and the device delay test.
//
// Conventions. Every `audioProcess_` and `audioRecord_` entry takes the engine handle first, except where noted; a
// null handle makes any entry do nothing. Ints and floats are 32-bit, texts NUL-terminated UTF-8. Whatever the caller
// passes in (texts, arrays, records) is copied during the call and stays the caller's. What an entry returns stays
// the library's: the frequency array of `audioProcess_setChordFreArr` lives until the next call of that entry on the
// same engine, or until the engine is freed.
//
// Results leave the engine as host messages to the object "AndroidCallbackHelper" (see the host entries below):
//   tunerCallFromJava        "fre-amp"                    Hz and linear amplitude; "0.00-0.000" for silence or noise
//   staveCallFromJava        "status*reserve*isExistEndPoint*offsetTime*packageLength*collisionIndex"
//                            one answer per dispatched event, `reserve` being its `beatIndex` untouched; `offsetTime`
//                            counts 32 ms steps from the expected time (after the event delay), negative when early
//   chordCallFromJava        "status-length-validStatus-levels-frequencies"
//                            status 1 when the expected chord sounds, validStatus 0 when the frame had enough signal;
//                            per expected string a level (0..99, how clearly it sounds) and its nominal frequency
//   volumeCallFromJava       "dB"                         input level in dB full scale
//   audioDelayCallFromJava   "percent-delay"              100 and the round trip in seconds; "0-0" when it failed
//   playCallFromJava         "index-time"                 a track without an end callback reached its end
// No field of a message joined by "-" is ever negative or in exponent form.

#include <cstddef>
#include <cstdint>

namespace pellomar::AudioProcess_Internal {

/// One expected sound event, as `audioProcess_audioDispatch` receives it.
struct AudioEvent {
    uint64_t timeStamp; // `getTimeStamp` when the beat reached the judgement point
    float duration;     // seconds
    int32_t* soundArr;  // (string, fret) pairs, strings from 1
    int32_t soundLength;
    int32_t beatIndex;
    uint8_t* _tuneArr; // open-string pitches, string 1 first
    uint8_t _stringNum;
    int32_t _adKey;
    int32_t preLength;
    int32_t delayLength;
    int32_t sfftFlag;
    int32_t sfft_isFirst;
    float* sfft_referFreArr;
    int32_t sfft_referLength;
    float* sfft_tieFreArr;
    int32_t sfft_tieFreLength;
    float* sfft_validFreArr;
    int32_t sfft_validFreLength;
    int32_t sfft_isBeforeSame;
    int32_t sfft_enableDetectEndPoint;
};
static_assert(sizeof(AudioEvent) == 120);
static_assert(offsetof(AudioEvent, soundArr) == 16);
static_assert(offsetof(AudioEvent, _stringNum) == 40);
static_assert(offsetof(AudioEvent, _adKey) == 44);
static_assert(offsetof(AudioEvent, sfft_referFreArr) == 64);
static_assert(offsetof(AudioEvent, sfft_tieFreArr) == 80);
static_assert(offsetof(AudioEvent, sfft_validFreArr) == 96);
static_assert(offsetof(AudioEvent, sfft_isBeforeSame) == 108);
static_assert(offsetof(AudioEvent, sfft_enableDetectEndPoint) == 112);

/// One analysis frame.
struct ToneData {
    float fre;
    float fre1;
    float freAmp;
    float correctFre;
    float power;
    int32_t* chord_statusArr;
    float* chord_freArr;
    int32_t chord_status;
    int32_t chord_length;
    int32_t chord_validStatus;
};
static_assert(sizeof(ToneData) == 56);
static_assert(offsetof(ToneData, chord_statusArr) == 24);
static_assert(offsetof(ToneData, chord_status) == 40);

using PlayEndCallback = void (*)(int32_t index, float time);
using RecordSuccessCallback = void (*)();

} // namespace pellomar::AudioProcess_Internal

extern "C" {

// Engine lifecycle. `audioProcess_new` takes no handle.
void* audioProcess_new(int32_t sampleRate);
void audioProcess_start(void* handle);
void audioProcess_pause(void* handle);
void audioProcess_free(void* handle);
void audioProcess_setAudioDelay(void* handle, float delay);
void audioProcess_setAudioEventDelay(void* handle, float delay);

// Device delay test: plays the test sound, listens for it, and reports the round trip as an audio-delay message.
// `audioProcess_createAudioDelayTest` takes no engine handle and returns the test's own handle, which the other two
// take.
void* audioProcess_createAudioDelayTest(const char* path);
void* audioProcess_startAudioDelayTest(void* test);
void* audioProcess_destroyAudioDelayTest(void* test);

// Calculation switches: 1 on, 0 off.
float audioProcess_enableTuneCal(void* handle, int32_t flag);
float audioProcess_enableChordCal(void* handle, int32_t flag);
float audioProcess_enableRecordVolumeCal(void* handle, int32_t flag);
void audioProcess_enableES(void* handle, int32_t flag);
void* audioProcess_enableRecognize(void* handle, int32_t flag);
void* audioProcess_enableWriteRecordFile(void* handle, int32_t flag);
int32_t audioProcess_resetWriteRecordFile(void* handle);
void audioProcess_setTuneType(void* handle, int32_t* type);        // 0 general, 1 kalimba
void audioProcess_setRecognizeType(void* handle, int32_t* type);   // 0 pitched, 1 numbered notation, 2 drum strokes,
                                                                   // 3 a voice singing one line
void audioProcess_setAudioPlayVolume(void* handle, int32_t level); // hundredths of a dB, 0 is full volume

// Chords: the tuning (open-string pitches, string 0 first), then per chord its (string, fret) pairs with strings from 0
// and, optionally, accepted alternative pairs. Returns one nominal frequency per pair.
void audioProcess_setChordInfor(void* handle, int32_t* tuning, int32_t tuningLength, int32_t capo, int32_t key);
float* audioProcess_setChordFreArr(void* handle, int32_t* pairs, int32_t pairsLength, int32_t* accepted,
                                   int32_t acceptedLength);

// Recognition: one expected sound event; it is answered exactly once by a stave message.
void audioProcess_audioDispatch(void* handle, const pellomar::AudioProcess_Internal::AudioEvent* event);
/// Milliseconds on the host clock; needs no engine.
uint64_t getTimeStamp();

// Accompaniment tracks, numbered from 0 in the order added; at most 64. MP3 and WAV files play.
void audioProcess_addAudioTrackFileName(void* handle, int32_t duration, const char* fileName,
                                        pellomar::AudioProcess_Internal::PlayEndCallback onEnd);
void audioProcess_clearAllTracks(void* handle);
void audioProcess_enableAPTrackPlay(void* handle, int32_t flag);
void audioProcess_setTrackStartTime(void* handle, int32_t index, float startTime);
void audioProcess_setTrackSpeed(void* handle, int32_t index, float speed);
void audioProcess_playTrack(void* handle, int32_t index);
void audioProcess_stopTrack(void* handle, int32_t index);
void audioProcess_silentTrack(void* handle, int32_t index);
void audioProcess_resumeSilentTrack(void* handle, int32_t index);

// Recorder: the microphone input to a 16-bit mono WAV file, and WAV to MP3. The calls take effect in the order they
// are made, from any thread. After each encoding whose MP3 was written completely, the success handler runs on the
// encoder's thread; a failed encoding leaves no MP3 and calls nothing.
void audioRecord_startRecord(void* handle, const char* filePath);
void audioRecord_pauseRecord(void* handle);
void audioRecord_resumeRecord(void* handle);
void audioRecord_stopRecord(void* handle);
void audioRecord_encodeToMp3(void* handle, const char* wavPath, const char* mp3Path);
void audioRecord_setSuccessHandler(void* handle, pellomar::AudioProcess_Internal::RecordSuccessCallback onSuccess);
double audioRecord_getRecordTime(void* handle); // seconds recorded in the current take, pauses excluded
void audioRecord_free(void* handle);

// ---- Host side. The host (on the device, the Android app) gives the library its sound, clock and messages. ----

/// Receives every host message: object name, method name, text. Called on the thread that pushed the input (or, for
/// track ends and delay results, the one that pulled the output); the host queues them to its main thread.
using AudioHostMessageSink = void (*)(void* user, const char* object, const char* method, const char* text);
void audioHost_setMessageSink(AudioHostMessageSink sink, void* user);

/// The clock in milliseconds; by default a monotonic clock. A headless host passes its virtual clock.
using AudioHostClock = uint64_t (*)(void* user);
void audioHost_setClock(AudioHostClock clock, void* user);

/// Log lines of the library (level 0 information, 1 warning, 2 error); by default they go to standard error.
using AudioHostLogSink = void (*)(void* user, int32_t level, const char* text);
void audioHost_setLogSink(AudioHostLogSink sink, void* user);

/// Work of the library's own threads that a host on a virtual clock waits for (an MP3 encoding): `begins` 1 when it
/// is asked for, 0 when it has ended, done or failed; every start has one end. Called on any thread.
using AudioHostWorkSink = void (*)(void* user, int32_t begins);
void audioHost_setWorkSink(AudioHostWorkSink sink, void* user);

/// Microphone frames, mono, at any rate; the block is taken to end at the clock's present time. Analysis runs
/// during this call.
void audioHost_pushInput(const float* samples, int32_t count, int32_t sampleRate);

/// Fills `frames` stereo frames (interleaved) of what the library plays: its tracks and the delay test's sound.
void audioHost_pullOutput(float* stereo, int32_t frames, int32_t sampleRate);

/// What else the device plays (stereo, interleaved), so that echo suppression also removes it from the input.
void audioHost_pushPlayback(const float* stereo, int32_t frames, int32_t sampleRate);

/// Where the engine's record file goes (a 16-bit mono WAV, rewritten by `audioProcess_resetWriteRecordFile`).
void audioHost_setRecordFile(const char* path);
}
