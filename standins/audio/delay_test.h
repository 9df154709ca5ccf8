// The device delay test: plays a test sound, listens for it, and reports how long the sound took from the moment the
// library handed it to the host until the host handed it back from the microphone.
#pragma once

#include "dsp.h"
#include "host.h"

#include <mutex>
#include <string>
#include <vector>

namespace pellomar::audio {

class DelayTest : public Device {
public:
    static constexpr double kListenSeconds = 1.5; // the longest round trip measured

    explicit DelayTest(std::string soundPath);
    ~DelayTest() override;

    void start();

    void hear(const float* samples, int count, int rate, double endMs) override;
    void play(float* stereo, int frames, int rate, double startMs) override;

    /// Measures where `probe` lies in `heard`; returns the lag in samples, or -1 when it cannot be found.
    static long locate(const std::vector<float>& probe, const std::vector<float>& heard);

private:
    void prepare(int rate);
    void finish();

    std::string soundPath;
    std::mutex mutex;
    bool running = false;
    bool done = false;
    int probeRate = 0;
    std::vector<float> probe;
    size_t probePlayed = 0;
    double probeStartMs = -1;
    std::vector<float> heard;
    double heardStartMs = -1;
    Resampler resampler;
};

} // namespace pellomar::audio
