#include "platform/program/devices.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/microphone.h"
#include "platform/base/fault.h"
#include "platform/input/event_system.h"
#include "platform/io/files.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>

namespace pellomar {

namespace {
std::unique_ptr<ScenarioDevices>& slot() {
    // Starts with the base class, and setScenarioDevices puts one back when given null, so the
    // slot can be dereferenced without a check.
    static std::unique_ptr<ScenarioDevices> d = std::make_unique<ScenarioDevices>();
    return d;
}
NoteVoice& voiceSlot() {
    // Empty until setNoteVoice is called; an empty function means the built-in tones.
    static NoteVoice voice;
    return voice;
}
} // namespace

// The argument completes the sentence "this build has no ...", so it is a bare noun phrase.
void ScenarioDevices::missing(const char* what) { throw ScriptError(fmt::format("this build has no {}", what)); }

std::optional<glm::vec2> ScenarioDevices::locate(const Node&, std::string& why) {
    why = "this build has no screen to touch";
    return std::nullopt;
}
std::vector<std::optional<glm::vec2>> ScenarioDevices::locateAll(const std::vector<const Node*>& nodes,
                                                                 std::vector<std::string>& why) {
    std::vector<std::optional<glm::vec2>> out;
    // Sized before the loop because locate writes into why[i]; results and reasons share the index
    // of their node. The call is virtual, so a subclass that overrides only locate is used here
    // too.
    why.assign(nodes.size(), std::string());
    for (std::size_t i = 0; i < nodes.size(); ++i) out.push_back(locate(*nodes[i], why[i]));
    return out;
}
void ScenarioDevices::tap(glm::vec2) { missing("pointer input"); }
void ScenarioDevices::drag(glm::vec2, glm::vec2, float) { missing("pointer input"); }
void ScenarioDevices::hold(glm::vec2, float) { missing("pointer input"); }
void ScenarioDevices::press(const std::vector<glm::vec2>&, float) { missing("pointer input"); }
void ScenarioDevices::path(const std::vector<glm::vec2>&, float) { missing("pointer input"); }
std::optional<std::string> ScenarioDevices::textOf(const Node&) { return std::nullopt; }
bool ScenarioDevices::screenshot(const std::string&) { return false; }
// Needs no return value because missing is [[noreturn]].
LookScreen ScenarioDevices::measureLook(const std::vector<std::string>&) { missing("screen to look at"); }

bool takesTouch(Node& n) {
    return !EventSystem::handlersOn<PointerClickHandler>(n).empty() ||
           !EventSystem::handlersOn<PointerDownHandler>(n).empty() ||
           !EventSystem::handlersOn<BeginDragHandler>(n).empty();
}
namespace {
constexpr int kToneRate = 48000;

// Equal temperament around note 69 at 440 Hz, twelve notes to the octave: 81 gives 880 Hz and 57
// gives 220 Hz.
float frequencyOf(int midi) { return 440.0f * std::pow(2.0f, (static_cast<float>(midi) - 69) / 12.0f); }

/// A plucked or struck note: a few harmonics under a quick attack and a long decay.
PcmData instrumentNote(float hz, float seconds, float volume) {
    PcmData pcm;
    pcm.sampleRate = kToneRate;
    const auto frames = static_cast<std::size_t>(seconds * kToneRate);
    pcm.samples.resize(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / kToneRate;
        // The attack rises over 5 ms, 240 samples, which avoids a click at the start; the decay
        // leaves about 5% after one second.
        const float envelope = std::min(1.0f, t * 200) * std::exp(-3.0f * t);
        float s = 0;
        // Harmonic h has strength 1/h², so the four add up to at most 1.42, and the factor 0.6
        // keeps a note of volume 1 below 0.86.
        for (int h = 1; h <= 4; ++h)
            s += std::sin(2 * std::numbers::pi_v<float> * hz * static_cast<float>(h) * t) / static_cast<float>(h * h);
        pcm.samples[i] = 0.6f * volume * envelope * s;
    }
    return pcm;
}
/// A steel string plucked a little way from the bridge: a stiff string's partials lie a little sharp of their
/// harmonic places, and the body drains the fundamental first, so that its second partial is soon the loudest.
PcmData steelStringNote(float hz, float seconds, float volume) {
    constexpr double kStiffness = 1e-4, kPosition = 0.12, kFundamentalDecay = 0.3, kPartialDecay = 1.8;
    PcmData pcm;
    pcm.sampleRate = kToneRate;
    const auto frames = static_cast<std::size_t>(seconds * kToneRate);
    std::vector<double> mix(frames, 0.0);
    double peak = 0;
    for (int n = 1; n <= 16; ++n) {
        // Dividing by the stretch of the first partial keeps that one exactly at hz. The sixteenth
        // lands about 1.3% above 16 times hz.
        const double partialHz = n * hz * std::sqrt(1 + kStiffness * n * n) / std::sqrt(1 + kStiffness);
        // The limit is 19200 Hz, below the 24000 Hz that this rate can carry without aliasing.
        // Partials rise with n, so the later ones would be over it too.
        if (partialHz > kToneRate / 2.5) break;
        const double amplitude =
            std::fabs(std::sin(n * std::numbers::pi * kPosition)) / std::pow(n, 1.3) * (n == 1 ? 1.4 : 1.0);
        // Decay times in seconds: 0.3 for the fundamental, 1.8 for the second partial and about
        // 1.0 for the sixteenth. After one second the fundamental is down to 4% and the second
        // partial to 57%.
        const double decay = n == 1 ? kFundamentalDecay : kPartialDecay / (1 + 0.003 * (n * n - 4));
        for (std::size_t i = 0; i < frames; ++i) {
            const double t = static_cast<double>(i) / kToneRate;
            // The n added to the phase, in radians, keeps the partials from starting in step; the
            // 1 ms attack still makes the sound begin at zero.
            mix[i] += amplitude * std::min(1.0, t * 1000) * std::exp(-t / decay) *
                      std::sin(2 * std::numbers::pi * partialHz * t + n);
        }
    }
    for (double v : mix) peak = std::max(peak, std::fabs(v));
    pcm.samples.resize(frames);
    // Scaled so that the loudest sample is 0.6 times the volume. The peak is 0 when no partial
    // fits under the limit, and then the note is silent.
    for (std::size_t i = 0; i < frames; ++i)
        pcm.samples[i] = peak > 0 ? static_cast<float>(0.6 * volume * mix[i] / peak) : 0.0f;
    return pcm;
}
} // namespace

namespace {
/// The notes of one strum mixed into one sound: every string starts `kStrumStep` after the one before.
PcmData strummed(const std::vector<HeardNote>& strings) {
    constexpr float kStrumStep = 0.015f;
    PcmData mix;
    mix.sampleRate = kToneRate;
    // Needs at least one string. The last one sets the length of them all.
    const float seconds = strings.back().seconds;
    // Leaves one strum step of room per string: six strings of 1 s get 1.09 s, and the last starts
    // at 0.075 s and ends at 1.075 s.
    mix.samples.assign(static_cast<std::size_t>((seconds + kStrumStep * static_cast<float>(strings.size())) * kToneRate), 0);
    for (std::size_t k = 0; k < strings.size(); ++k) {
        const HeardNote& n = strings[k];
        const float hz = n.hz > 0 ? n.hz : frequencyOf(n.midi);
        const PcmData one = n.timbre == Timbre::SteelString ? steelStringNote(hz, seconds, n.volume)
                                                            : instrumentNote(hz, seconds, n.volume);
        const auto start = static_cast<std::size_t>(kStrumStep * static_cast<float>(k) * kToneRate);
        for (std::size_t i = 0; i < one.samples.size() && start + i < mix.samples.size(); ++i)
            mix.samples[start + i] += one.samples[i];
    }
    float peak = 0;
    for (float v : mix.samples) peak = std::max(peak, std::fabs(v));
    // Only turns the mix down: a peak of 1.5 gets gain 0.4, while a quiet strum keeps its level.
    const float gain = peak > 0.6f ? 0.6f / peak : 1.0f;
    for (float& v : mix.samples) v *= gain;
    return mix;
}
} // namespace

void setNoteVoice(NoteVoice voice) { voiceSlot() = std::move(voice); }

bool ScenarioDevices::hear(const std::vector<HeardNote>& notes) {
    Microphone& mic = microphone();
    // A sound font holds notes, not glides: a slide is sung in the built-in voice.
    const bool glides = std::any_of(notes.begin(), notes.end(), [](const HeardNote& n) { return n.toHz > 0; });
    // One gliding note sends the whole list to the built-in tones, as does a voice that returns
    // nothing.
    if (const NoteVoice& voice = voiceSlot(); voice && !glides)
        if (std::optional<PcmData> sound = voice(notes)) {
            mic.feed(*sound);
            return true;
        }
    std::vector<HeardNote> strum;
    for (const HeardNote& n : notes) {
        // Notes gather while withNext is set, and the first without it closes the strum and is
        // part of it: C and E marked, then G, are fed as one sound at G. Rests inside a strum are
        // left out.
        if (n.withNext || !strum.empty()) {
            if (n.midi >= 0) strum.push_back(n);
            if (n.withNext) continue;
            if (!strum.empty()) mic.feed(strummed(strum));
            strum.clear();
            continue;
        }
        const float hz = n.hz > 0 ? n.hz : frequencyOf(n.midi);
        // A rest is known by its note number alone, even if hz is set. The silence is held at zero
        // or more, so a negative length adds none.
        if (n.midi < 0 || n.seconds <= 0) mic.feedSilence(std::max(0.0f, n.seconds));
        else if (n.timbre == Timbre::Voice) mic.feedTone(hz, n.seconds, 0.5f * n.volume, n.toHz);
        else if (n.timbre == Timbre::SteelString) mic.feed(steelStringNote(hz, n.seconds, n.volume));
        else mic.feed(instrumentNote(hz, n.seconds, n.volume));
    }
    return true;
}

bool ScenarioDevices::hearFile(const std::string& path) {
    // A relative path that names no file here is a shipped file ("audio3.mp3").
    std::error_code ec;
    // Passing ec keeps exists from throwing; a failed lookup counts as not found and falls back to
    // the shipped file.
    if (!path.empty() && path.front() != '/' && !std::filesystem::exists(path, ec))
        return microphone().feedFile(packagedFile(path));
    return microphone().feedFile(path);
}

ScenarioDevices& scenarioDevices() { return *slot(); }
void setScenarioDevices(std::unique_ptr<ScenarioDevices> devices) {
    // The previous devices are destroyed here, so a reference kept from scenarioDevices() must not
    // be used afterwards.
    slot() = devices ? std::move(devices) : std::make_unique<ScenarioDevices>();
}

} // namespace pellomar
