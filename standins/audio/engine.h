// One audio engine: it hears the microphone, runs the calculations that are switched on, plays its tracks, records,
// and reports through host messages.
#pragma once

#include "audio_file.h"
#include "chord_listener.h"
#include "dsp.h"
#include "echo_suppressor.h"
#include "follower.h"
#include "frames.h"
#include "host.h"
#include "loudness.h"
#include "pitch_tracker.h"
#include "recorder.h"
#include "tracks.h"

#include <mutex>

namespace pellomar::audio {

class Engine : public Device {
public:
    static constexpr int kHop = 1024;
    static constexpr int kTunerWindow = 3072;
    static_assert(kHop == LoudnessMeter::kSize, "the input volume is read once a hop");
    // The tuner reads a pitch at the end of each hop and once between: a tuner's needle waits on three readings that
    // agree, and a reading each hop alone kept it waiting two hops after the first.
    static constexpr int kTunerStep = kHop / 2;

    explicit Engine(int rate);
    ~Engine() override;

    void start();
    void pause();
    void setAudioDelay(float seconds);
    void setEventDelay(float seconds);
    void enableTune(bool on);
    void enableChord(bool on);
    void enableVolume(bool on);
    /// The microphone as 16-bit samples at `kStreamRate`, handed to `callback` on the engine's thread while on.
    using StreamCallback = void (*)(const int16_t* samples, int32_t count);
    static constexpr int kStreamRate = 16000;
    void enableRecordStream(bool on);
    void setRecordStreamCallback(StreamCallback callback);
    void enableEchoSuppression(bool on);
    void enableRecognize(bool on);
    void enableWriteRecordFile(bool on);
    void resetWriteRecordFile();
    void setTuneType(int type);
    void setRecognizeType(int type);
    void setPlayVolume(int hundredthsDB);
    void setChordInfor(const int32_t* tuning, int32_t length, int32_t capo, int32_t key);
    float* setChordFreArr(const int32_t* pairs, int32_t length, const int32_t* accepted, int32_t acceptedLength);
    void dispatch(const AudioProcess_Internal::AudioEvent& event);

    TrackPlayer& tracks() { return tracks_; }
    Recorder& recorder() { return recorder_; }
    int rate() const { return rate_; }

    void hear(const float* samples, int count, int rate, double endMs) override;
    void play(float* stereo, int frames, int rate, double startMs) override;
    void playedElsewhere(const float* stereo, int frames, int rate) override;

private:
    /// Takes the latest `kTunerStep` samples, the last of `hopBuffer`: cleans them of the echo, and between two hops
    /// reads the tuner.
    void analyseStep();
    void analyseHop(float* hop);
    void sendTunerReading(const PitchReading& reading);
    /// Whether a new sound begins in the samples of the block in hand past the step just analysed. A step's reading
    /// goes out with the block that completes it (the input's resampler holding a few samples back, often the block
    /// after its last sample), up to a block after what it heard: where the rest of that block holds a new sound
    /// already, a reading of what sounded before would reach the screen after that sound began, and is withheld.
    bool newSoundAhead() const;
    /// Hands the recorder the samples of the input from sample `firstIndex` on that it has not had yet.
    void record(const float* samples, size_t count, int64_t firstIndex);
    void sendVerdicts(bool flush);
    int64_t indexAt(double ms) const;
    double timeAt(int64_t index) const;
    /// One player's sound on its way to the echo canceller: its blocks follow each other on the engine's clock. The
    /// host stamps each block only to the millisecond, which at most rates is not a whole number of samples: placed by
    /// its stamp alone, each block would overlap the one before or leave a gap, and the canceller could not learn the
    /// room from such a reference.
    struct PlayedStream {
        Resampler resampler;
        int64_t next = -1; // where the next block begins, once one was placed
    };
    void addReference(const float* stereo, int frames, int rate, double startMs, PlayedStream& stream);

    const int rate_;
    std::mutex mutex;
    bool started = false;
    bool tuneOn = false, chordOn = false, volumeOn = false, echoOn = false, recognizeOn = false;
    bool recordFileOn = false;
    bool streamOn = false;
    StreamCallback streamCallback = nullptr;
    Resampler streamResampler;
    std::vector<float> streamFloats;
    std::vector<int16_t> streamSamples;
    float audioDelay = 0;
    float eventDelay = 0;
    int hopCount = 0;

    // The input timeline: sample `anchorIndex` was heard at `anchorMs` on the host clock.
    bool anchored = false;
    int64_t anchorIndex = 0;
    double anchorMs = 0;
    int64_t heardSamples = 0;
    int64_t recordedTo = 0; // the recorder has had the input up to this sample

    Resampler inputResampler;
    PlayedStream ownPlayed, elsewherePlayed;
    std::vector<float> converted;
    const float* aheadFrom = nullptr; // the samples of `converted` past the step being analysed
    int aheadCount = 0;
    std::vector<float> hopBuffer;
    std::vector<float> window; // the latest FrameHistory::kLongWindow samples
    std::vector<float> latest; // the latest kHop samples, to the last step
    PitchTracker tuner;
    LoudnessMeter loudness;
    FrameHistory history;
    Follower follower;
    ChordListener chords;
    std::vector<float> chordFrequencies;
    EchoSuppressor echo;
    WavWriter recordFile;
    TrackPlayer tracks_;
    Recorder recorder_;
};

} // namespace pellomar::audio
