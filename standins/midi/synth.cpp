#include "synth.h"

#include "engines/native/midi.h"
#include "font_view.h"

#include <dlfcn.h>
#include <fluidsynth.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <mutex>
#include <vector>

namespace pellomar::midi {
namespace {

std::mutex logMutex;
MidiHostLogSink logSink = nullptr;
void* logUser = nullptr;

} // namespace

void log(Level level, const std::string& text) {
    MidiHostLogSink sink;
    void* user;
    {
        std::lock_guard lock(logMutex);
        sink = logSink;
        user = logUser;
    }
    if (sink) sink(user, int32_t(level), text.c_str());
    else std::fprintf(stderr, "[midi] %s\n", text.c_str());
}

Synth::Synth(std::string font) : soundFont(std::move(font)) {
    for (auto& channel : channels) channel = {};
    channels[kPercussionChannel].bank = 128;
    create(kDefaultRate);
}

namespace {
/// The synthesizer's library may read a font's samples in an OpenMP team as wide as the machine. The team's workers
/// are never ended, so they would stay idle to the end of the process; one small font reads as fast on the calling
/// thread alone. Only parallel regions begun on this thread are concerned.
void loadOnThisThreadOnly() {
    void* omp = dlopen("libgomp.so.1", RTLD_NOW | RTLD_NOLOAD);
    if (!omp) return;
    if (auto setThreads = reinterpret_cast<void (*)(int)>(dlsym(omp, "omp_set_num_threads"))) setThreads(1);
    dlclose(omp);
}

/// The library sets up its shared tables with its first synthesizer: two are never made at once.
std::mutex makingMutex;

/// Held while a font is read, so that a second synthesizer asking for it meanwhile waits for the same reading.
std::mutex fontsMutex;
} // namespace

/// The font lives in the synthesizer that read it, which it keeps, silent, should that one go while others still
/// play the font. The others hold a view of it, whose presets are the font's own and which goes with them alone.
/// Every synthesizer holds this one font, as its first, so the font's number is the same in each.
struct Synth::SharedFont {
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* owner = nullptr;
    fluid_sfont_t* font = nullptr;
    fluid_sfont_t* view() const { return newFontView(font); }
    ~SharedFont() {
        std::lock_guard making(makingMutex);
        if (owner) delete_fluid_synth(owner);
        if (settings) delete_fluid_settings(settings);
    }
};

Synth::~Synth() { destroy(); }

void Synth::settle() const {
    if (loading_.valid()) loading_.get();
}

bool Synth::loaded() const {
    settle();
    return fontId >= 0;
}

void Synth::destroy() {
    settle();
    ready_ = false;
    // A synthesizer that read its font leaves with the font; one that plays another's view of it deletes the view
    // with itself.
    const bool owned = font_ && font_->owner == synth;
    if (synth && !owned) delete_fluid_synth(synth);
    if (settings && !owned) delete_fluid_settings(settings);
    synth = nullptr;
    settings = nullptr;
    font_.reset();
    fontId = -1;
}

void Synth::create(int rate) {
    destroy();
    rate_ = rate;
    loadable_ = fluid_is_soundfont(soundFont.c_str()) != 0;
    if (!loadable_) {
        log(Level::Error, "sound font cannot be loaded: " + soundFont);
        ready_ = true;
        return;
    }
    loading_ = std::async(std::launch::async, [this] { load(); });
}

void Synth::load() {
    {
        std::lock_guard making(makingMutex);
        settings = new_fluid_settings();
        fluid_settings_setnum(settings, "synth.sample-rate", rate_);
        fluid_settings_setnum(settings, "synth.gain", 0.5);
        fluid_settings_setint(settings, "synth.polyphony", 128);
        fluid_settings_setint(settings, "synth.threadsafe-api", 0);
        synth = new_fluid_synth(settings);
    }
    if (!synth) {
        log(Level::Error, "synthesizer cannot start");
        ready_ = true;
        return;
    }
    fontId = addFont();
    if (fontId < 0) log(Level::Error, "sound font cannot be loaded: " + soundFont);
    std::lock_guard lock(channelsMutex_);
    if (fontId >= 0)
        for (int c = 0; c < kChannels; ++c) applyChannel(c);
    ready_ = true;
}

int Synth::addFont() {
    struct stat file {};
    if (::stat(soundFont.c_str(), &file) != 0) return -1;
    // The fonts being played, by path and the file's size and time: a font written anew is read anew.
    static std::map<std::string, std::weak_ptr<SharedFont>> fonts;
    const std::string key = soundFont + "\n" + std::to_string(file.st_size) + "\n" +
                            std::to_string(file.st_mtim.tv_sec) + "." + std::to_string(file.st_mtim.tv_nsec);
    std::lock_guard lock(fontsMutex);
    std::erase_if(fonts, [](const auto& entry) { return entry.second.expired(); });
    if (auto playing = fonts[key].lock()) {
        fluid_sfont_t* view = playing->view();
        const int id = view ? fluid_synth_add_sfont(synth, view) : FLUID_FAILED;
        if (id == FLUID_FAILED) {
            if (view) delete_fluid_sfont(view);
            return -1;
        }
        font_ = std::move(playing);
        return id;
    }
    loadOnThisThreadOnly();
    const int id = fluid_synth_sfload(synth, soundFont.c_str(), 1);
    fluid_sfont_t* read = id == FLUID_FAILED ? nullptr : fluid_synth_get_sfont_by_id(synth, id);
    if (!read) return -1;
    font_ = std::make_shared<SharedFont>();
    font_->settings = settings;
    font_->owner = synth;
    font_->font = read;
    fonts[key] = font_;
    return id;
}

void Synth::ensureRate(int rate) {
    if (rate != rate_ && rate >= 8000 && rate <= 192000) create(rate);
}

void Synth::applyChannel(int channel) {
    const Channel& c = channels[size_t(channel)];
    fluid_synth_cc(synth, channel, 7, c.volume);
    fluid_sfont_t* font = fluid_synth_get_sfont_by_id(synth, fontId);
    int useBank = c.bank, usePreset = c.preset;
    if (!fluid_sfont_get_preset(font, useBank, usePreset)) {
        int fallbackBank = c.bank >= 128 ? 128 : 0;
        if (fluid_sfont_get_preset(font, fallbackBank, usePreset)) {
            useBank = fallbackBank;
        } else if (fluid_sfont_get_preset(font, fallbackBank, 0)) {
            useBank = fallbackBank;
            usePreset = 0;
        } else {
            useBank = 0;
            usePreset = 0;
        }
    }
    fluid_synth_program_select(synth, channel, unsigned(fontId), unsigned(useBank), unsigned(usePreset));
}

void Synth::program(int channel, int bank, int preset) {
    if (channel < 0 || channel >= kChannels) return;
    std::lock_guard lock(channelsMutex_);
    channels[size_t(channel)].bank = std::clamp(bank, 0, 16383);
    channels[size_t(channel)].preset = std::clamp(preset, 0, 127);
    // While the font is read, the reading sets it at its end.
    if (ready_ && fontId >= 0) applyChannel(channel);
}

void Synth::volume(int channel, int value) {
    if (channel < 0 || channel >= kChannels) return;
    std::lock_guard lock(channelsMutex_);
    channels[size_t(channel)].volume = std::clamp(value, 0, 127);
    if (ready_ && synth) fluid_synth_cc(synth, channel, 7, channels[size_t(channel)].volume);
}

void Synth::noteOn(int channel, int key, int velocity) {
    if (loaded() && channel >= 0 && channel < kChannels && key >= 0 && key < 128 && velocity > 0)
        fluid_synth_noteon(synth, channel, key, std::min(velocity, 127));
}

void Synth::noteOff(int channel, int key) {
    if (loaded() && channel >= 0 && channel < kChannels && key >= 0 && key < 128)
        fluid_synth_noteoff(synth, channel, key);
}

void Synth::silence(int channel) {
    settle();
    if (synth && channel >= 0 && channel < kChannels) fluid_synth_all_notes_off(synth, channel);
}

void Synth::silenceAll() {
    settle();
    if (synth) fluid_synth_all_notes_off(synth, -1);
}

void Synth::render(float* stereo, int frames) {
    if (!ready_ || fontId < 0 || frames <= 0) return;
    static thread_local std::vector<float> left, right;
    left.assign(size_t(frames), 0.0f);
    right.assign(size_t(frames), 0.0f);
    fluid_synth_write_float(synth, frames, left.data(), 0, 1, right.data(), 0, 1);
    for (int i = 0; i < frames; ++i) {
        stereo[2 * i] += left[size_t(i)];
        stereo[2 * i + 1] += right[size_t(i)];
    }
}

} // namespace pellomar::midi

extern "C" __attribute__((visibility("default"))) void midiHost_setLogSink(MidiHostLogSink sink, void* user) {
    std::lock_guard lock(pellomar::midi::logMutex);
    pellomar::midi::logSink = sink;
    pellomar::midi::logUser = user;
}
