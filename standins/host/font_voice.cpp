#include "standins/host/font_voice.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/microphone.h"
#include "platform/base/log.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>

namespace pellomar::standin {

namespace {

constexpr int kRate = Microphone::kRate;
constexpr double kStrumStep = 0.015; // as the built-in strum: each string a little after the one before
constexpr double kRoomNoiseRms = 0.001; // -60 dBFS
constexpr double kPeak = 0.6;           // the loudest note's peak, as the built-in tones' at full volume
constexpr double kFadeSeconds = 0.005;  // the end of the sound, where a ringing note is cut
constexpr int kBendRangeCents = 200;    // General MIDI's default
constexpr double kLongestRingSeconds = 30; // a note let go has died away in the synthesizer by then
constexpr int kSettleFrames = 1024;

/// One note on the timeline of a `hear`.
struct Placed {
    double start, end;
    int key, velocity, program, bend;
};

/// The notes laid out one after another as the built-in tones are, a strum's strings each a step after the one
/// before and all held as long as its last; returns the sound's whole length.
double layOut(const std::vector<HeardNote>& notes, std::vector<Placed>& placed) {
    double at = 0;
    std::vector<HeardNote> strum;
    auto place = [&](const HeardNote& n, double start, double seconds, bool strummed) {
        const double hz = n.hz > 0 ? n.hz : 440.0 * std::pow(2.0, (n.midi - 69) / 12.0);
        const double exact = 69 + 12 * std::log2(hz / 440.0);
        const int key = std::clamp(int(std::lround(exact)), 0, 127);
        const int cents = int(std::lround((exact - key) * 100));
        const int bend = std::clamp(8192 + cents * 8192 / kBendRangeCents, 0, 16383);
        const int velocity = std::clamp(int(std::lround(n.volume * 127)), 1, 127);
        placed.push_back({start, start + seconds, key, velocity, fontProgram(n.timbre, strummed), bend});
    };
    for (const HeardNote& n : notes) {
        if (n.withNext || !strum.empty()) {
            if (n.midi >= 0) strum.push_back(n);
            if (n.withNext) continue;
            if (!strum.empty()) {
                const double seconds = strum.back().seconds;
                for (std::size_t k = 0; k < strum.size(); ++k)
                    place(strum[k], at + kStrumStep * double(k), seconds - kStrumStep * double(k), true);
                at += seconds + kStrumStep * double(strum.size());
            }
            strum.clear();
            continue;
        }
        const double seconds = std::max(0.0f, n.seconds);
        if (n.midi >= 0 && seconds > 0) place(n, at, seconds, false);
        at += seconds;
    }
    return at;
}

struct Font {
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    ~Font() {
        if (synth) delete_fluid_synth(synth);
        if (settings) delete_fluid_settings(settings);
    }
};

/// Lets whatever the last sound left ringing in the synthesizer die away unheard. The synthesizer's reset and its
/// "all sound off" leave a note that was let go playing its release, so a note cut off at the end of one sound
/// would begin the next, seconds later, at the level where it was cut.
void letRingingDie(Font& font) {
    std::vector<float> left(kSettleFrames), right(kSettleFrames);
    for (int frames = 0; fluid_synth_get_active_voice_count(font.synth) > 0 && frames < kLongestRingSeconds * kRate;
         frames += kSettleFrames)
        fluid_synth_write_float(font.synth, kSettleFrames, left.data(), 0, 1, right.data(), 0, 1);
}

std::optional<PcmData> render(Font& font, const std::vector<HeardNote>& notes) {
    std::vector<Placed> placed;
    const double seconds = layOut(notes, placed);
    PcmData pcm;
    pcm.sampleRate = kRate;
    pcm.samples.assign(std::size_t(std::lround(seconds * kRate)), 0.0f);
    if (pcm.samples.empty()) return pcm;
    letRingingDie(font);
    fluid_synth_system_reset(font.synth);
    struct Change {
        std::size_t frame;
        bool on;
        int channel;
        const Placed* note;
    };
    std::vector<Change> changes;
    const int channels = fluid_synth_count_midi_channels(font.synth);
    int next = 0;
    for (const Placed& p : placed) {
        int channel = next++ % channels;
        if (channel == 9) channel = next++ % channels; // the percussion channel
        changes.push_back({std::size_t(std::lround(p.start * kRate)), true, channel, &p});
        changes.push_back({std::size_t(std::lround(p.end * kRate)), false, channel, &p});
    }
    std::stable_sort(changes.begin(), changes.end(), [](const Change& a, const Change& b) { return a.frame < b.frame; });
    std::vector<float> left(pcm.samples.size()), right(pcm.samples.size());
    std::size_t position = 0;
    auto renderTo = [&](std::size_t frame) {
        frame = std::min(frame, pcm.samples.size());
        while (position < frame) {
            const int block = int(std::min<std::size_t>(frame - position, 4096));
            fluid_synth_write_float(font.synth, block, left.data() + position, 0, 1, right.data() + position, 0, 1);
            position += std::size_t(block);
        }
    };
    for (const Change& c : changes) {
        renderTo(c.frame);
        if (c.on) {
            fluid_synth_program_change(font.synth, c.channel, c.note->program);
            fluid_synth_pitch_bend(font.synth, c.channel, c.note->bend);
            fluid_synth_noteon(font.synth, c.channel, c.note->key, c.note->velocity);
        } else {
            fluid_synth_noteoff(font.synth, c.channel, c.note->key);
        }
    }
    renderTo(pcm.samples.size());
    float peak = 0;
    for (std::size_t i = 0; i < pcm.samples.size(); ++i) {
        pcm.samples[i] = 0.5f * (left[i] + right[i]);
        peak = std::max(peak, std::fabs(pcm.samples[i]));
    }
    float loudest = 0;
    for (const Placed& p : placed) loudest = std::max(loudest, float(p.velocity) / 127.0f);
    const float gain = peak > 0 ? float(kPeak) * loudest / peak : 0.0f;
    // The same room every time, so that a run repeats exactly.
    std::mt19937 random(1);
    const float spread = float(kRoomNoiseRms * std::sqrt(3.0));
    std::uniform_real_distribution<float> noise(-spread, spread);
    const std::size_t fade = std::min(pcm.samples.size(), std::size_t(kFadeSeconds * kRate));
    for (std::size_t i = 0; i < pcm.samples.size(); ++i) {
        const std::size_t remaining = pcm.samples.size() - i;
        const float tail = remaining < fade ? float(remaining) / float(fade) : 1.0f;
        pcm.samples[i] = pcm.samples[i] * gain * tail + noise(random);
    }
    return pcm;
}

} // namespace

int fontProgram(Timbre timbre, bool strummed) {
    if (strummed) return 24; // nylon-string guitar
    switch (timbre) {
    case Timbre::Voice: return 52;       // choir "ah"
    case Timbre::SteelString: return 25; // steel-string guitar
    case Timbre::Instrument: return 0;   // grand piano
    }
    return 0;
}

NoteVoice soundFontVoice(const std::string& soundFont) {
    auto font = std::make_shared<Font>();
    font->settings = new_fluid_settings();
    fluid_settings_setnum(font->settings, "synth.sample-rate", kRate);
    fluid_settings_setint(font->settings, "synth.reverb.active", 0);
    fluid_settings_setint(font->settings, "synth.chorus.active", 0);
    fluid_settings_setint(font->settings, "synth.polyphony", 256);
    font->synth = new_fluid_synth(font->settings);
    if (!font->synth || fluid_synth_sfload(font->synth, soundFont.c_str(), 1) == FLUID_FAILED) {
        logError("the microphone's sound font cannot be read: {}", soundFont);
        return {};
    }
    return [font](const std::vector<HeardNote>& notes) { return render(*font, notes); };
}

} // namespace pellomar::standin
