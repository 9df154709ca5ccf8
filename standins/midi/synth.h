// One sound-font synthesizer with its channel settings, recreated when the host's sample rate changes.
#pragma once

#include <array>
#include <functional>
#include <string>

typedef struct _fluid_synth_t fluid_synth_t;
typedef struct _fluid_hashtable_t fluid_settings_t;

namespace pellomar::midi {

enum class Level { Info = 0, Warning = 1, Error = 2 };
void log(Level level, const std::string& text);

class Synth {
public:
    static constexpr int kChannels = 16;
    static constexpr int kPercussionChannel = 9;
    static constexpr int kDefaultRate = 48000;

    explicit Synth(std::string soundFont);
    ~Synth();
    Synth(const Synth&) = delete;
    Synth& operator=(const Synth&) = delete;

    bool loaded() const { return fontId >= 0; }
    int rate() const { return rate_; }
    void ensureRate(int rate);

    /// Sets the instrument of a channel, falling back to what the font has.
    void program(int channel, int bank, int preset);
    void volume(int channel, int value);
    void noteOn(int channel, int key, int velocity);
    void noteOff(int channel, int key);
    void silence(int channel); // every note of the channel off
    void silenceAll();

    /// Adds `frames` stereo frames of sound to `stereo`.
    void render(float* stereo, int frames);

private:
    void create(int rate);
    void destroy();

    std::string soundFont;
    int rate_ = 0;
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    int fontId = -1;
    struct Channel {
        int bank = 0, preset = 0, volume = 100;
    };
    std::array<Channel, kChannels> channels{};
};

} // namespace pellomar::midi
