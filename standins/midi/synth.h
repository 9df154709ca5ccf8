// One sound-font synthesizer with its channel settings, recreated when the host's sample rate changes.
//
// Its sound font is read on a thread of its own, which takes a screen's worth of time: the channels' instruments and
// volumes set meanwhile are kept and take effect once it is read, a note waits for it, and rendering before it adds
// nothing (no note can sound yet). A font is read once for all the synthesizers that play it at the same time (the
// score player and the tool boxes): its presets and samples are shared, and it is let go with the last of them.
#pragma once

#include <array>
#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>

typedef struct _fluid_synth_t fluid_synth_t;
typedef struct _fluid_hashtable_t fluid_settings_t;
typedef struct _fluid_sfont_t fluid_sfont_t;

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

    /// Whether the sound font could be read; waits for it to be read.
    bool loaded() const;
    /// Whether the file is a sound font at all, known at once: whether the synthesizer may be loaded.
    bool loadable() const { return loadable_; }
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
    /// Starts reading the sound font for this rate.
    void create(int rate);
    /// On the reading thread: the synthesizer made, the font read and the channels set.
    void load();
    /// Waits for a reading under way.
    void settle() const;
    void applyChannel(int channel);
    void destroy();

    /// A sound font read once, while any synthesizer plays it.
    struct SharedFont;
    /// On the reading thread: gives the synthesizer its font, read now unless another plays it already; the font's
    /// number in it, or -1 when it cannot be read.
    int addFont();

    std::string soundFont;
    int rate_ = 0;
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    std::shared_ptr<SharedFont> font_;
    int fontId = -1;
    bool loadable_ = false;
    mutable std::future<void> loading_;
    /// Set once the reading is over, whatever it found; what renders reads it from another thread.
    std::atomic<bool> ready_{false};
    /// Guards the channels while the font is read: the reading thread sets them all at its end.
    std::mutex channelsMutex_;
    struct Channel {
        int bank = 0, preset = 0, volume = 100;
    };
    std::array<Channel, kChannels> channels{};
};

} // namespace pellomar::midi
