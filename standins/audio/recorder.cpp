/*
 * Turns calls from other threads into jobs on one queue, which a single worker thread carries out
 * in order. The public methods that act on a take only push a `Job`; `run` takes jobs off the
 * front and `carryOut` does the file work, so callers never wait for the disk or the encoder
 * unless they call `finish`. The mutex guards the queue, the flags, the handler and `seconds`,
 * while the `Take` belongs to the worker alone until it has been joined.
 */
#include "recorder.h"

#include "audio_file.h"
#include "host.h"

#include <lame/lame.h>

#include <cstdio>
#include <filesystem>

namespace pellomar::audio {

struct Recorder::Take {
    WavWriter wav;
    bool paused = false;
    // Set when the file cannot be opened or a write fails. Samples are then dropped until the next
    // Start clears it, so a failure is logged once and not for each block.
    bool broken = false;
};

Recorder::Recorder(int rate) : rate(rate), take(std::make_unique<Take>()), worker([this] { run(); }) {}

// Jobs still queued are carried out first, since `run` returns only once the queue is empty, so a
// waiting encode delays destruction. The WAV is closed after the join, when no other thread can
// touch it.
Recorder::~Recorder() {
    {
        std::lock_guard lock(mutex);
        quitting = true;
    }
    wake.notify_all();
    worker.join();
    take->wav.close();
}

void Recorder::push(Job job) {
    {
        std::lock_guard lock(mutex);
        // The flag changes at call time, under the lock that also queues the job. Input heard
        // after a Start therefore lands behind it in the queue, and none is queued after a Pause
        // or Stop, however far behind the worker is.
        switch (job.kind) {
        case Kind::Start:
        case Kind::Resume: recording = true; break;
        case Kind::Pause:
        case Kind::Stop: recording = false; break;
        default: break;
        }
        jobs.push_back(std::move(job));
    }
    wake.notify_one();
}

void Recorder::start(std::string path) { push({Kind::Start, std::move(path), {}, {}}); }
void Recorder::pause() { push({Kind::Pause, {}, {}, {}}); }
void Recorder::resume() { push({Kind::Resume, {}, {}, {}}); }
void Recorder::stop() { push({Kind::Stop, {}, {}, {}}); }
void Recorder::encode(std::string wav, std::string mp3) {
    // A host on a virtual clock waits for the encoding, which ends in `carryOut` whether it succeeds or not.
    workBegins();
    // Pushed only after `workBegins`, or the worker could reach `workEnds` first.
    push({Kind::Encode, std::move(wav), std::move(mp3), {}});
}

void Recorder::setSuccessHandler(AudioProcess_Internal::RecordSuccessCallback handler) {
    std::lock_guard lock(mutex);
    onSuccess = handler;
}

void Recorder::hear(const float* samples, size_t count) {
    {
        std::lock_guard lock(mutex);
        if (!recording) return;
        // The samples are copied because the worker reads them after this call has returned.
        jobs.push_back({Kind::Samples, {}, {}, std::vector<float>(samples, samples + count)});
    }
    wake.notify_one();
}

double Recorder::recordedSeconds() const {
    std::lock_guard lock(mutex);
    return seconds;
}

void Recorder::finish() {
    std::unique_lock lock(mutex);
    // A job leaves the queue before it is carried out, so an empty queue alone would miss the one
    // in progress. For the same reason the success handler must not call `finish`: `busy` stays
    // true until the handler returns.
    idle.wait(lock, [&] { return jobs.empty() && !busy; });
}

void Recorder::run() {
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [&] { return quitting || !jobs.empty(); });
        if (jobs.empty()) {
            if (quitting) return;
            continue;
        }
        Job job = std::move(jobs.front());
        jobs.pop_front();
        busy = true;
        // `carryOut` locks this non-recursive mutex itself, and callers must be able to queue
        // input during a long encode.
        lock.unlock();
        carryOut(job);
        lock.lock();
        busy = false;
        if (jobs.empty()) idle.notify_all();
    }
}

void Recorder::carryOut(Job& job) {
    switch (job.kind) {
    case Kind::Start: {
        take->wav.close();
        take->paused = false;
        take->broken = false;
        std::error_code error;
        auto folder = std::filesystem::path(job.path).parent_path();
        if (!folder.empty()) std::filesystem::create_directories(folder, error);
        if (job.path.empty() || !take->wav.open(job.path, rate)) {
            take->broken = true;
            log(Level::Error, "recording cannot be written: " + job.path);
        }
        // Only Start resets the length. Stop leaves it, so `recordedSeconds` keeps reporting the
        // last take until the next one begins.
        std::lock_guard lock(mutex);
        seconds = 0;
        break;
    }
    case Kind::Pause: take->paused = true; break;
    case Kind::Resume: take->paused = false; break;
    case Kind::Stop:
        if (take->wav.isOpen() && !take->wav.close()) log(Level::Error, "recording was cut short: " + take->wav.path());
        break;
    case Kind::Samples:
        if (take->wav.isOpen() && !take->paused && !take->broken) {
            if (!take->wav.write(job.samples.data(), job.samples.size())) {
                take->broken = true;
                log(Level::Error, "recording stopped, the file cannot grow: " + take->wav.path());
            }
            std::lock_guard lock(mutex);
            seconds = double(take->wav.frames()) / rate;
        }
        break;
    case Kind::Encode: {
        // Closed before it is read back. Encoding the take in progress thereby ends it: later
        // samples find no open file and are dropped.
        if (take->wav.isOpen() && take->wav.path() == job.path) take->wav.close();
        const bool encoded = encodeMp3(job.path, job.mp3Path);
        AudioProcess_Internal::RecordSuccessCallback handler;
        {
            // Copied under the lock but called outside it, so the handler can call `start` or
            // `setSuccessHandler` without deadlock.
            std::lock_guard lock(mutex);
            handler = onSuccess;
        }
        if (encoded && handler) handler();
        workEnds();
        break;
    }
    }
}

bool Recorder::encodeMp3(const std::string& wavPath, const std::string& mp3Path) {
    if (wavPath.empty() || mp3Path.empty()) {
        log(Level::Error, "encoding needs a WAV and an MP3 path");
        return false;
    }
    auto wav = decodeSoundFile(wavPath, rate, 1);
    if (!wav) {
        log(Level::Error, "recording cannot be read for encoding: " + wavPath);
        return false;
    }
    // Written beside the target and renamed once complete, so `mp3Path` never holds a half-written
    // MP3.
    std::string partial = mp3Path + ".part";
    FILE* out = std::fopen(partial.c_str(), "wb");
    if (!out) {
        log(Level::Error, "MP3 cannot be written: " + mp3Path);
        return false;
    }
    lame_global_flags* lame = lame_init();
    lame_set_in_samplerate(lame, rate);
    lame_set_num_channels(lame, 1);
    lame_set_mode(lame, MONO);
    lame_set_brate(lame, 64);
    lame_set_quality(lame, 5);
    bool ok = lame_init_params(lame) >= 0;
    // LAME's worst case for n samples is 1.25 n + 7200 bytes, here 12320. It must grow with the
    // 4096-sample step below.
    std::vector<unsigned char> buffer(size_t(1.25 * 4096 + 7200));
    const std::vector<float>& samples = wav->samples;
    for (size_t i = 0; ok && i < samples.size(); i += 4096) {
        int n = int(std::min<size_t>(4096, samples.size() - i));
        int bytes =
            lame_encode_buffer_ieee_float(lame, samples.data() + i, nullptr, n, buffer.data(), int(buffer.size()));
        // Zero bytes is a success: LAME holds samples back until it has a whole frame, and the
        // flush below writes what remains.
        ok = bytes >= 0 && std::fwrite(buffer.data(), 1, size_t(bytes), out) == size_t(bytes);
    }
    if (ok) {
        int bytes = lame_encode_flush(lame, buffer.data(), int(buffer.size()));
        ok = bytes >= 0 && std::fwrite(buffer.data(), 1, size_t(bytes), out) == size_t(bytes);
    }
    lame_close(lame);
    // `fclose` stands first so that the file is closed even after a failure, and an error in
    // writing its last buffered bytes counts too.
    ok = std::fclose(out) == 0 && ok;
    std::error_code error;
    if (ok) std::filesystem::rename(partial, mp3Path, error);
    if (!ok || error) {
        std::filesystem::remove(partial, error);
        log(Level::Error, "MP3 encoding failed: " + mp3Path);
        return false;
    }
    return true;
}

} // namespace pellomar::audio
