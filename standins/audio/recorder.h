// The recorder: takes of the microphone to WAV, with pause and resume, and WAV to MP3. One worker carries out every
// call in the order the calls were made, whatever thread made them, and the input between them.
#pragma once

#include "engines/native/native_lib.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pellomar::audio {

class Recorder {
public:
    explicit Recorder(int rate);
    ~Recorder();

    void start(std::string path);
    void pause();
    void resume();
    void stop();
    void encode(std::string wavPath, std::string mp3Path);
    void setSuccessHandler(AudioProcess_Internal::RecordSuccessCallback handler);
    /// Input of the engine; kept only while a take records.
    void hear(const float* samples, size_t count);
    double recordedSeconds() const;
    /// Waits until every call made so far has been carried out.
    void finish();

private:
    enum class Kind { Start, Pause, Resume, Stop, Encode, Samples };
    struct Job {
        Kind kind;
        std::string path;
        std::string mp3Path;
        std::vector<float> samples;
    };
    void push(Job job);
    void run();
    void carryOut(Job& job);
    bool encodeMp3(const std::string& wav, const std::string& mp3);

    int rate;
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<Job> jobs;
    bool busy = false;
    bool quitting = false;
    bool recording = false; // as the calls made so far leave it, so that input is queued only for a live take
    AudioProcess_Internal::RecordSuccessCallback onSuccess = nullptr;
    double seconds = 0;
    struct Take;
    std::unique_ptr<Take> take;
    std::thread worker;
};

} // namespace pellomar::audio
