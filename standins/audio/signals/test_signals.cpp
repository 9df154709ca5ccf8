#include "test_signals.h"

#include "audio_file.h"
#include "standins/midi/font_view.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <mutex>
#include <random>

namespace pellomar::testsignals {

std::string defaultSoundFont() { return "/usr/share/sounds/sf2/TimGM6mb.sf2"; }

namespace {

/// Held through each rendering: the fonts read are shared by every rendering, and the library counts the uses of a
/// font's samples as it plays them.
std::mutex renderingMutex;

/// The font at `path`, read once in the program by a synthesizer of its own that plays nothing and is kept to the end:
/// reading a large font (or decoding a compressed one) takes far longer than rendering a few seconds from it. Null
/// when it cannot be read. Called with `renderingMutex` held.
fluid_sfont_t* readFont(const std::string& path) {
    struct Read {
        fluid_settings_t* settings = new_fluid_settings();
        fluid_synth_t* reader = settings ? new_fluid_synth(settings) : nullptr;
        fluid_sfont_t* font = nullptr;
        ~Read() {
            if (reader) delete_fluid_synth(reader);
            if (settings) delete_fluid_settings(settings);
        }
    };
    static std::map<std::string, Read> fonts;
    auto [at, added] = fonts.try_emplace(path);
    Read& read = at->second;
    if (added && read.reader) {
        const int id = fluid_synth_sfload(read.reader, path.c_str(), 0);
        if (id != FLUID_FAILED) read.font = fluid_synth_get_sfont_by_id(read.reader, id);
    }
    return read.font;
}

} // namespace

std::vector<float> render(const std::vector<Note>& notes, double seconds, int rate, const std::string& soundFont,
                          double room) {
    std::lock_guard rendering(renderingMutex);
    for (const Note& note : notes) seconds = std::max(seconds, note.start + note.duration + 0.05);
    fluid_settings_t* settings = new_fluid_settings();
    fluid_settings_setnum(settings, "synth.sample-rate", rate);
    fluid_settings_setint(settings, "synth.reverb.active", room > 0 ? 1 : 0);
    if (room > 0) {
        fluid_settings_setnum(settings, "synth.reverb.room-size", std::clamp(room, 0.0, 1.0));
        fluid_settings_setnum(settings, "synth.reverb.level", std::clamp(room, 0.0, 1.0));
        fluid_settings_setnum(settings, "synth.reverb.damp", 0.3);
    }
    fluid_settings_setint(settings, "synth.chorus.active", 0);
    fluid_settings_setint(settings, "synth.polyphony", 256);
    fluid_synth_t* synth = new_fluid_synth(settings);
    std::vector<float> out(size_t(seconds * rate), 0.0f);
    // Each rendering plays in a synthesizer of its own, from the same state as the first, with a view of the font.
    fluid_sfont_t* font = readFont(soundFont);
    fluid_sfont_t* view = font ? midi::newFontView(font) : nullptr;
    if (!view || fluid_synth_add_sfont(synth, view) == FLUID_FAILED) {
        if (view) delete_fluid_sfont(view);
        delete_fluid_synth(synth);
        delete_fluid_settings(settings);
        return out;
    }
    // Each note gets a channel of its own so that its bend and program touch no other note.
    struct Change {
        size_t frame;
        bool on;
        int channel;
        const Note* note;
    };
    std::vector<Change> changes;
    int channels = fluid_synth_count_midi_channels(synth);
    int next = 0;
    for (const Note& note : notes) {
        int channel = next++ % channels;
        if (channel == 9) channel = next++ % channels;
        changes.push_back({size_t(note.start * rate), true, channel, &note});
        changes.push_back({size_t((note.start + note.duration) * rate), false, channel, &note});
    }
    std::stable_sort(changes.begin(), changes.end(),
                     [](const Change& a, const Change& b) { return a.frame < b.frame; });
    std::vector<float> left(out.size()), right(out.size());
    size_t position = 0;
    auto renderTo = [&](size_t frame) {
        frame = std::min(frame, out.size());
        while (position < frame) {
            int block = int(std::min<size_t>(frame - position, 4096));
            fluid_synth_write_float(synth, block, left.data() + position, 0, 1, right.data() + position, 0, 1);
            position += size_t(block);
        }
    };
    for (const Change& change : changes) {
        renderTo(change.frame);
        const Note& note = *change.note;
        if (change.on) {
            fluid_synth_bank_select(synth, change.channel, unsigned(note.bank));
            fluid_synth_program_change(synth, change.channel, note.program);
            fluid_synth_pitch_wheel_sens(synth, change.channel, 2);
            fluid_synth_pitch_bend(synth, change.channel, std::clamp(int(8192 + note.cents / 200.0 * 8192), 0, 16383));
            fluid_synth_noteon(synth, change.channel, note.pitch, note.velocity);
        } else {
            fluid_synth_noteoff(synth, change.channel, note.pitch);
        }
    }
    renderTo(out.size());
    float peak = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        out[i] = 0.5f * (left[i] + right[i]);
        peak = std::max(peak, std::fabs(out[i]));
    }
    // A microphone a little way from the instrument: peaks at half of full scale.
    if (peak > 0)
        for (float& sample : out) sample *= 0.5f / peak;
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    return out;
}

double activeRms(const std::vector<float>& signal) {
    // Blocks of 32 ms louder than 50 dB below the loudest block count as sounding.
    const size_t block = 1024;
    std::vector<double> energies;
    for (size_t i = 0; i + block <= signal.size(); i += block) {
        double sum = 0;
        for (size_t j = i; j < i + block; ++j) sum += double(signal[j]) * signal[j];
        energies.push_back(sum / block);
    }
    if (energies.empty()) return 0;
    double loudest = *std::max_element(energies.begin(), energies.end());
    double sum = 0;
    int count = 0;
    for (double e : energies)
        if (e > loudest * 1e-5) {
            sum += e;
            ++count;
        }
    return count ? std::sqrt(sum / count) : 0;
}

void addNoise(std::vector<float>& signal, double decibelsBelow, uint32_t seed) {
    double rms = activeRms(signal);
    if (rms <= 0) rms = 0.1;
    double noise = rms * std::pow(10.0, -decibelsBelow / 20.0);
    std::mt19937 random(seed);
    std::normal_distribution<double> gauss(0.0, noise);
    for (float& sample : signal) sample = float(std::clamp(sample + gauss(random), -1.0, 1.0));
}

bool writeWav(const std::string& path, const std::vector<float>& samples, int rate) {
    audio::WavWriter wav;
    return wav.open(path, rate) && wav.write(samples.data(), samples.size()) && wav.close();
}

} // namespace pellomar::testsignals
