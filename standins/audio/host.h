// What the audio library needs of its host: messages out, a clock, log lines, and the routing of sound between the
// host's device and the library's live objects (engines and delay tests).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pellomar::audio {

/// Sends one message to the host's "AndroidCallbackHelper" object.
void sendMessage(const char* method, const std::string& text);

/// The host clock in milliseconds.
uint64_t clockMs();

/// Work the host's clock waits for starts, or has ended (done or failed): each start is followed by one end.
void workBegins();
void workEnds();

enum class Level { Info = 0, Warning = 1, Error = 2 };
void log(Level level, const std::string& text);

/// Something that hears the microphone and may play: an engine or a delay test. It registers itself while started.
class Device {
public:
    virtual ~Device() = default;
    /// Microphone samples at `rate`; the block ends at `endMs` on the host clock.
    virtual void hear(const float* samples, int count, int rate, double endMs) = 0;
    /// Adds what it plays to `stereo` (interleaved) at `rate`; the block starts at `startMs`.
    virtual void play(float* stereo, int frames, int rate, double startMs) = 0;
    /// What else the device played, for echo suppression.
    virtual void playedElsewhere(const float* stereo, int frames, int rate) {}
};

void attach(Device* device);
void detach(Device* device);

/// The path of the engine's record file, as the host set it (empty for the default).
std::string recordFilePath();

} // namespace pellomar::audio
