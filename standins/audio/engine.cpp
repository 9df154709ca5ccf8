/*
 * Turns host audio blocks into analysis results, and mixes the engine's own tracks into the
 * output. Input goes from hear() through rate conversion into a hop buffer; analyseStep() handles
 * each short step, cleaning it of echo if asked, and analyseHop() feeds the stream, file, tuner,
 * chord listener and note follower, whose findings leave as host messages. Sample positions and
 * host time are tied by one anchor, which hear() sets and the echo reference relies on. The mutex
 * guards settings and analysis state; the tracks are mixed outside it.
 */
#include "engine.h"

#include "engines/native/audio_analyze.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace pellomar::audio {
namespace {

// Gaps in the input longer than this start a new timeline rather than stretch the old one.
constexpr double kResyncMs = 100;
// The history still grows with each hop; only the judging of the chord is done every second one.
constexpr int kChordEveryHops = 2;

// A pattern with one conversion may be used too: printf ignores the surplus argument, and callers
// pass 0 for it.
std::string format(const char* pattern, double a, double b) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, a, b);
    return buffer;
}

std::string defaultRecordFile() {
    const char* folder = std::getenv("TMPDIR");
    return std::string(folder && *folder ? folder : "/tmp") + "/pellomar-record.wav";
}

} // namespace

Engine::Engine(int rate)
    : rate_(rate), window(FrameHistory::kLongWindow, 0.0f), latest(kHop, 0.0f), tuner(rate, kTunerWindow, kHop),
      loudness(rate),
      history(rate), echo(rate), tracks_([](int index, float seconds, AudioProcess_Internal::PlayEndCallback callback) {
          // A track with a callback of its own reports there; otherwise track 3 ending at 1.5
          // seconds is sent as "3-1.500".
          if (callback) callback(index, seconds);
          else
              sendMessage("playCallFromJava", std::to_string(index) + "-" + format("%.3f", std::max(0.0f, seconds), 0));
      }),
      recorder_(rate) {}

Engine::~Engine() {
    detach(this);
    tracks_.clear();
    recorder_.finish();
}

void Engine::start() {
    {
        std::lock_guard lock(mutex);
        // Set before attaching, since hear() drops whatever arrives while this is false.
        started = true;
    }
    tracks_.enable(true);
    attach(this);
}

// Detaches before taking the lock, which hear() and play() take themselves. Dropping the anchor
// and the stream positions makes the sound after a pause take its place from the clock anew, and
// the events still waiting are flushed.
void Engine::pause() {
    detach(this);
    std::lock_guard lock(mutex);
    started = false;
    anchored = false;
    ownPlayed.next = elsewherePlayed.next = -1;
    sendVerdicts(true);
    if (recordFile.isOpen()) recordFile.sync();
}

void Engine::setAudioDelay(float seconds) {
    std::lock_guard lock(mutex);
    // A NaN would pass through clamp unchanged, so values that are not finite leave the old delay
    // in place.
    if (std::isfinite(seconds)) audioDelay = std::clamp(seconds, 0.0f, 2.0f);
}

void Engine::setEventDelay(float seconds) {
    std::lock_guard lock(mutex);
    if (std::isfinite(seconds)) eventDelay = std::clamp(seconds, 0.0f, 2.0f);
}

void Engine::enableTune(bool on) {
    std::lock_guard lock(mutex);
    // Only the change from off to on resets the tuner; enabling it again while it runs does not
    // disturb a reading.
    if (on && !tuneOn) tuner.reset();
    tuneOn = on;
}

void Engine::enableChord(bool on) {
    std::lock_guard lock(mutex);
    chordOn = on;
}

void Engine::enableVolume(bool on) {
    std::lock_guard lock(mutex);
    volumeOn = on;
}

void Engine::enableRecordStream(bool on) {
    std::lock_guard lock(mutex);
    streamOn = on;
}

void Engine::setRecordStreamCallback(StreamCallback callback) {
    std::lock_guard lock(mutex);
    streamCallback = callback;
}

void Engine::enableEchoSuppression(bool on) {
    std::lock_guard lock(mutex);
    // A canceller that was off has missed what was played meanwhile, so it starts afresh and both
    // reference streams find their positions from the clock again.
    if (on && !echoOn) {
        echo.reset();
        ownPlayed.next = elsewherePlayed.next = -1;
    }
    echoOn = on;
}

void Engine::enableRecognize(bool on) {
    std::lock_guard lock(mutex);
    // Events still waiting are judged now, because with recognition off neither analyseHop() nor
    // dispatch() asks for verdicts.
    if (!on) sendVerdicts(true);
    recognizeOn = on;
}

void Engine::enableWriteRecordFile(bool on) {
    std::lock_guard lock(mutex);
    // Switching off syncs the file but leaves it open, so switching on again goes on with the same
    // file and opens nothing.
    if (on && !recordFile.isOpen()) {
        std::string path = recordFilePath();
        if (path.empty()) path = defaultRecordFile();
        if (!recordFile.open(path, rate_)) log(Level::Error, "record file cannot be written: " + path);
    }
    if (!on && recordFile.isOpen()) recordFile.sync();
    recordFileOn = on && recordFile.isOpen();
}

void Engine::resetWriteRecordFile() {
    std::lock_guard lock(mutex);
    // An open file keeps its own path, even if recordFilePath() gives another by now.
    std::string path = recordFile.isOpen() ? recordFile.path() : recordFilePath();
    if (path.empty()) path = defaultRecordFile();
    if (!recordFile.open(path, rate_)) {
        log(Level::Error, "record file cannot be written: " + path);
        recordFileOn = false;
    }
}

void Engine::setTuneType(int type) {
    // The kalimba's strong, short partials call for no other treatment than a voice or string here.
    (void)type;
}

void Engine::setRecognizeType(int type) {
    std::lock_guard lock(mutex);
    follower.setType(type == 3   ? RecognizeType::Sung
                     : type == 2 ? RecognizeType::Strokes
                     : type == 1 ? RecognizeType::Numbered
                                 : RecognizeType::Pitched);
}

void Engine::setPlayVolume(int hundredthsDB) {
    // The value is in hundredths of a decibel: -600 is -6 dB, a gain of about 0.5.
    float db = std::clamp(hundredthsDB / 100.0f, -96.0f, 12.0f);
    tracks_.setGain(std::pow(10.0f, db / 20.0f));
}

void Engine::setChordInfor(const int32_t* tuning, int32_t length, int32_t capo, int32_t key) {
    std::vector<int> pitches;
    // A null, empty or overlong list leaves the tuning empty; it is not cut to fit.
    if (tuning && length > 0 && length <= 16)
        for (int32_t i = 0; i < length; ++i) pitches.push_back(std::clamp(tuning[i], 0, 127));
    std::lock_guard lock(mutex);
    chords.setTuning(std::move(pitches), std::clamp(capo, 0, 24));
}

float* Engine::setChordFreArr(const int32_t* pairs, int32_t length, const int32_t* accepted, int32_t acceptedLength) {
    std::vector<int> list, alternatives;
    if (pairs && length > 0 && length <= 64) list.assign(pairs, pairs + length);
    if (accepted && acceptedLength > 0 && acceptedLength <= 64)
        alternatives.assign(accepted, accepted + acceptedLength);
    std::lock_guard lock(mutex);
    // The returned pointer looks into this member, so it holds only until the next call replaces
    // the contents.
    chordFrequencies = chords.setChord(list, alternatives);
    return chordFrequencies.empty() ? nullptr : chordFrequencies.data();
}

void Engine::dispatch(const AudioProcess_Internal::AudioEvent& native) {
    ExpectedEvent event;
    event.beatIndex = native.beatIndex;
    std::lock_guard lock(mutex);
    // Event times are moved by the event delay: a stamp of 12000 ms with a delay of 0.15 s becomes
    // 12150 ms.
    event.timeMs = double(native.timeStamp) + eventDelay * 1000.0;
    auto floats = [](const float* list, int32_t length, std::vector<double>& out) {
        if (!list || length <= 0 || length > 64) return;
        for (int32_t i = 0; i < length; ++i)
            if (list[i] > 20 && list[i] < 8000) out.push_back(list[i]);
    };
    if (native.sfftFlag) floats(native.sfft_referFreArr, native.sfft_referLength, event.pitchesHz);
    // String and fret pairs are used only when no usable reference frequency was given. Strings
    // count from 1 here: string 1 tuned to 64 at fret 3 gives pitch 67, about 392 Hz. Pairs that
    // give no valid pitch are skipped.
    if (event.pitchesHz.empty() && native.soundArr && native.soundLength > 0 && native.soundLength <= 128) {
        int strings = native._tuneArr ? native._stringNum : 0;
        for (int32_t i = 0; i + 1 < native.soundLength; i += 2) {
            int string = native.soundArr[i], fret = native.soundArr[i + 1];
            int pitch = -1;
            if (strings > 0 && string >= 1 && string <= strings && fret >= 0)
                pitch = native._tuneArr[string - 1] + fret;
            else if (strings == 0 && fret > 0 && fret < 128)
                pitch = fret; // no tuning: the pair carries the pitch itself
            if (pitch >= 0 && pitch < 128) event.pitchesHz.push_back(midiToHz(pitch));
        }
    }
    if (native.sfftFlag) {
        floats(native.sfft_tieFreArr, native.sfft_tieFreLength, event.tiedHz);
        floats(native.sfft_validFreArr, native.sfft_validFreLength, event.forbiddenHz);
    }
    // With recognition off the event is answered at once, with a default verdict that carries only
    // its beat index, and never reaches the follower.
    if (!recognizeOn) {
        Verdict miss;
        miss.beatIndex = event.beatIndex;
        sendMessage("staveCallFromJava", miss.text());
        return;
    }
    follower.add(std::move(event));
    sendVerdicts(false);
}

void Engine::sendVerdicts(bool flush) {
    // The time dispatch() would give to an event stamped right now, on the same scale as the
    // waiting events' times.
    const double unsentFromMs = double(clockMs()) + eventDelay * 1000.0;
    for (const Verdict& verdict : follower.judge(history, flush, unsentFromMs))
        sendMessage("staveCallFromJava", verdict.text());
}

// The inverse of timeAt(). At 48000 Hz with sample 9600 anchored at 1000 ms, 1010 ms is sample
// 10080.
int64_t Engine::indexAt(double ms) const {
    return anchorIndex + int64_t(std::llround((ms - anchorMs) * rate_ / 1000.0));
}
double Engine::timeAt(int64_t index) const { return anchorMs + double(index - anchorIndex) * 1000.0 / rate_; }

void Engine::hear(const float* samples, int count, int inRate, double endMs) {
    std::lock_guard lock(mutex);
    if (!started) return;
    converted.clear();
    inputResampler.process(samples, count, inRate, rate_, converted);
    double startMs = endMs - count * 1000.0 / inRate;
    int64_t next = heardSamples + int64_t(hopBuffer.size()); // the first sample of this block
    // Sample numbers run on without a break; only their link to host time moves. A block 30 ms off
    // its expected start keeps the anchor, which hides jitter, while one 150 ms off sets a new
    // one.
    if (!anchored || std::fabs(timeAt(next) - startMs) > kResyncMs) {
        anchored = true;
        anchorIndex = next;
        anchorMs = startMs;
    }
    // Plain input is recorded as it comes, so that a pause or a stop keeps everything heard before it; with the echo
    // canceller on, the cleaned sound is, a step at a time.
    if (!echoOn) record(converted.data(), converted.size(), next);
    for (size_t i = 0; i < converted.size(); ++i) {
        hopBuffer.push_back(converted[i]);
        // Blocks of whatever size are cut here, and a remainder waits in hopBuffer for the next
        // block. Where both ends coincide the step goes first, because analyseStep() cleans the
        // samples in place that analyseHop() then reads.
        const bool stepEnds = hopBuffer.size() % size_t(kTunerStep) == 0, hopEnds = hopBuffer.size() == size_t(kHop);
        if (!stepEnds && !hopEnds) continue;
        aheadFrom = converted.data() + i + 1;
        aheadCount = int(converted.size() - i - 1);
        if (stepEnds) analyseStep();
        if (hopEnds) {
            analyseHop(hopBuffer.data());
            hopBuffer.clear();
        }
    }
    // aheadFrom points into this block's converted samples, so nothing may be read through it once
    // the loop is over.
    aheadCount = 0;
}

bool Engine::newSoundAhead() const {
    // The block's samples past the step are the plain input: with the echo canceller on, what rises there may be the
    // loudspeaker's.
    return !echoOn && tuner.soundBeginsAhead(latest.data(), kHop, aheadFrom, aheadCount);
}

void Engine::analyseStep() {
    float* step = hopBuffer.data() + (hopBuffer.size() - size_t(kTunerStep));
    // heardSamples counts finished hops only, so the part of the current hop already buffered is
    // added.
    const int64_t first = heardSamples + int64_t(hopBuffer.size()) - kTunerStep;
    if (echoOn) {
        echo.clean(step, size_t(kTunerStep), first, int64_t(audioDelay * rate_));
        // The cleaned samples are older than their place in the buffer by the canceller's lag, and
        // are recorded under the index at which they were really heard.
        record(step, size_t(kTunerStep), first - EchoSuppressor::kLagSamples);
    }
    // Slides by one step, so that the tuner has a full hop's length of sound between hops as well.
    std::move(latest.begin() + kTunerStep, latest.end(), latest.begin());
    std::copy(step, step + kTunerStep, latest.end() - kTunerStep);
    // The reading at the end of a hop comes in its place among the hop's messages.
    if (tuneOn && hopBuffer.size() < size_t(kHop))
        if (const auto reading =
                tuner.readBetween(latest.data(), audioAnalyze_levelDB(latest.data(), kHop), audioAnalyze_filterDB());
            reading && !newSoundAhead())
            sendTunerReading(*reading);
}

void Engine::record(const float* samples, size_t count, int64_t firstIndex) {
    // Leaves out what was already recorded, as when the canceller comes on and its sound starts a
    // lag behind the plain input. With recordedTo at 1000, 512 samples from index 744 lose their
    // first 256, and recordedTo becomes 1256.
    const int64_t skip = std::clamp<int64_t>(recordedTo - firstIndex, 0, int64_t(count));
    if (size_t(skip) < count) recorder_.hear(samples + skip, count - size_t(skip));
    recordedTo = std::max(recordedTo, firstIndex + int64_t(count));
}

void Engine::sendTunerReading(const PitchReading& reading) {
    sendMessage("tunerCallFromJava", format("%.2f-%.4f", reading.hz, reading.amplitude));
}

void Engine::analyseHop(float* hop) {
    int64_t first = heardSamples;
    heardSamples += kHop;
    if (streamOn && streamCallback) {
        streamFloats.clear();
        streamResampler.process(hop, kHop, rate_, kStreamRate, streamFloats);
        streamSamples.resize(streamFloats.size());
        for (size_t i = 0; i < streamFloats.size(); ++i)
            streamSamples[i] = int16_t(std::lround(std::clamp(streamFloats[i], -1.0f, 1.0f) * 32767.0f));
        // Runs under the lock taken in hear(), and the samples it is given stay valid only until
        // the next hop refills the buffer.
        if (!streamSamples.empty()) streamCallback(streamSamples.data(), int32_t(streamSamples.size()));
    }
    if (recordFileOn && !recordFile.write(hop, size_t(kHop))) {
        log(Level::Error, "record file stopped, it cannot grow: " + recordFile.path());
        // Turned off after the first failed write, so that the error is logged once and not at
        // each hop.
        recordFileOn = false;
    }
    // Keeps the latest long stretch of sound: the history takes all of it, the tuner its tail.
    std::move(window.begin() + kHop, window.end(), window.begin());
    std::copy(hop, hop + kHop, window.end() - kHop);

    float gate = audioAnalyze_filterDB();
    float level = audioAnalyze_levelDB(hop, kHop);
    // The canceller hands its cleaned sound on a frame late: what the hop holds was heard that much earlier.
    const int64_t lag = echoOn ? EchoSuppressor::kLagSamples : 0;
    double centreMs = timeAt(first + kHop / 2 - lag);
    // The input volume is what a listener hears; the analyses gate on the plain level.
    if (volumeOn) sendMessage("volumeCallFromJava", format("%.2f", loudness.levelDB(hop), 0));
    if (tuneOn) {
        PitchReading reading = tuner.read(hop, window.data() + (window.size() - kTunerWindow), level, gate);
        // A note about to begin in the rest of the block voids this reading's pitch. That also
        // holds back the settled reading below, which goes out first because it belongs to an
        // earlier moment.
        if (newSoundAhead()) reading.hz = 0;
        if (const auto settled = tuner.settledBetween(); settled && reading.hz > 0) sendTunerReading(*settled);
        sendTunerReading(reading);
    }
    // Comes before the chord and the verdicts, since both are judged from the history, this hop
    // included.
    if (recognizeOn || chordOn) history.add(window.data(), centreMs, level, gate);
    if (chordOn && chords.hasChord() && ++hopCount % kChordEveryHops == 0)
        sendMessage("chordCallFromJava", chords.listen(history, rate_, gate).text());
    if (recognizeOn) sendVerdicts(false);
}

void Engine::addReference(const float* stereo, int frames, int inRate, double startMs, PlayedStream& stream) {
    std::vector<float> mono(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) mono[size_t(i)] = 0.5f * (stereo[2 * i] + stereo[2 * i + 1]);
    std::vector<float> out;
    stream.resampler.process(mono.data(), frames, inRate, rate_, out);
    int64_t at = indexAt(startMs);
    // Host times jitter, so a block within 100 ms of where the last one ended is joined to it
    // without a seam. Placed by its time alone, it would leave small gaps or overlaps in the
    // reference.
    if (stream.next >= 0 && std::llabs(at - stream.next) <= int64_t(kResyncMs * rate_ / 1000)) at = stream.next;
    echo.played(out.data(), out.size(), at);
    stream.next = at + int64_t(out.size());
}

void Engine::play(float* stereo, int frames, int outRate, double startMs) {
    // The tracks are mixed into a silent buffer of their own, so that the echo reference gets only
    // their sound and not what stereo already held.
    std::vector<float> own(size_t(frames) * 2, 0.0f);
    tracks_.mix(own.data(), frames, outRate);
    for (size_t i = 0; i < own.size(); ++i) stereo[i] += own[i];
    std::lock_guard lock(mutex);
    // Without an anchor indexAt() has no link between time and samples, so no reference is kept
    // before input has been heard.
    if (echoOn && anchored) addReference(own.data(), frames, outRate, startMs, ownPlayed);
}

void Engine::playedElsewhere(const float* stereo, int frames, int inRate) {
    std::lock_guard lock(mutex);
    // No start time comes with this sound, so the present clock stands for it. Its separate stream
    // keeps its resampler and position apart from those of the tracks.
    if (echoOn && anchored) addReference(stereo, frames, inRate, double(clockMs()), elsewherePlayed);
}

} // namespace pellomar::audio
