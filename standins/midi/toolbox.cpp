/*
 * Plays notes on demand by turning them into on and off events stamped with a frame number. The
 * clock is `now`, which moves only as sound is rendered; `play` and `stop` edit the pending
 * events, and `render` sends those that are due to the synthesizer between stretches of sound. A
 * mutex lets the calls come from other threads than the rendering.
 */
#include "toolbox.h"

#include <algorithm>
#include <cmath>

namespace pellomar::midi {
namespace {
constexpr int kMaxTracks = 64;
constexpr int kMaxNotes = 64;
} // namespace

Toolbox::Toolbox(const std::string& soundFont) : synth(soundFont) {}

int Toolbox::channelFor(int bank) const {
    if (bank >= 128) return Synth::kPercussionChannel;
    // Melodic tracks take the channels in turn, leaving the percussion channel alone.
    int melodic = 0;
    // Removed tracks still count here. With nine melodic tracks the next gets 9, moved up to 10 to
    // skip percussion; with fifteen the count wraps round to channel 0.
    for (const Track& t : tracks)
        if (t.channel != Synth::kPercussionChannel) ++melodic;
    int channel = melodic % (Synth::kChannels - 1);
    return channel >= Synth::kPercussionChannel ? channel + 1 : channel;
}

const Toolbox::Track* Toolbox::find(int track) const {
    if (track < 0 || size_t(track) >= tracks.size() || tracks[size_t(track)].removed) return nullptr;
    return &tracks[size_t(track)];
}

void Toolbox::addTrack(int preset, int bank) {
    std::lock_guard lock(mutex);
    if (tracks.size() >= size_t(kMaxTracks)) return;
    // The channel is chosen before the track joins the list, so that the track does not count
    // itself.
    Track track{channelFor(bank)};
    tracks.push_back(track);
    synth.program(track.channel, bank, preset);
}

void Toolbox::removeTrack(int track) {
    std::lock_guard lock(mutex);
    if (const Track* t = find(track)) {
        synth.silence(t->channel);
        // Only marked, not erased: callers name tracks by their index, and erasing one would shift
        // those after it. The slot still counts towards `kMaxTracks`.
        tracks[size_t(track)].removed = true;
        std::erase_if(scheduled, [&](const Scheduled& s) { return s.track == track; });
    }
}

void Toolbox::changeTrack(int track, int preset, int bank) {
    std::lock_guard lock(mutex);
    if (const Track* t = find(track)) {
        // The channel changes only when the track crosses between melodic and percussion;
        // otherwise a new program on the same channel is enough.
        if ((bank >= 128) != (t->channel == Synth::kPercussionChannel)) {
            synth.silence(t->channel);
            tracks[size_t(track)].channel = channelFor(bank);
        }
        synth.program(tracks[size_t(track)].channel, bank, preset);
    }
}

void Toolbox::play(int track, const uint8_t* keys, const uint8_t* velocities, int count, float interval,
                   float duration) {
    std::lock_guard lock(mutex);
    const Track* t = find(track);
    if (!t || !keys || !velocities || count <= 0 || count > kMaxNotes) return;
    // An unusable interval becomes 0, which strikes the notes together as a chord.
    if (!std::isfinite(interval) || interval < 0) interval = 0;
    if (!std::isfinite(duration)) duration = 0;
    int rate = synth.rate();
    for (int i = 0; i < count; ++i) {
        // At 48000 Hz with an interval of 0.25 s, the third note (`i` = 2) comes 24000 frames
        // after `now`.
        int64_t on = now + int64_t(std::llround(double(i) * interval * rate));
        scheduled.push_back({on, true, track, t->channel, keys[i] & 0x7F, velocities[i] & 0x7F});
        // A duration of 0 or less lets the note ring until it is stopped or dies away.
        if (duration > 0)
            scheduled.push_back(
                {on + int64_t(std::llround(duration * rate)), false, track, t->channel, keys[i] & 0x7F, 0});
    }
    // `render` looks only at the front event, so the earliest must come first. Stability matters
    // when a key repeats as its last note ends: the release was added first and stays ahead of the
    // new strike.
    std::stable_sort(scheduled.begin(), scheduled.end(),
                     [](const Scheduled& a, const Scheduled& b) { return a.frame < b.frame; });
}

void Toolbox::stop(int track, const uint8_t* keys, int count) {
    std::lock_guard lock(mutex);
    const Track* t = find(track);
    if (!t || !keys || count <= 0 || count > kMaxNotes) return;
    for (int i = 0; i < count; ++i) {
        int key = keys[i] & 0x7F;
        // A note played before the stop but not rendered yet was still struck: as a synthesizer that got both
        // messages, it sounds and is released at once. Notes of an arpeggio still to come are dropped.
        const bool struck = std::any_of(scheduled.begin(), scheduled.end(), [&](const Scheduled& s) {
            return s.track == track && s.key == key && s.on && s.frame <= now;
        });
        // Drops the key's later strikes and its planned releases, which could otherwise cut short
        // a note played after this stop.
        std::erase_if(scheduled, [&](const Scheduled& s) {
            return s.track == track && s.key == key && !(s.on && s.frame <= now);
        });
        if (struck) scheduled.push_back({now, false, track, t->channel, key, 0});
        else synth.noteOff(t->channel, key);
    }
}

void Toolbox::render(float* stereo, int frames, int rate) {
    std::lock_guard lock(mutex);
    if (rate != synth.rate()) {
        // Pending notes keep their place in seconds.
        double ratio = double(rate) / synth.rate();
        // Has to run before `ensureRate`, while the synthesizer still reports the old rate. Going
        // from 48000 to 44100, an event 48000 frames ahead moves to 44100 ahead, still one second
        // away.
        for (Scheduled& s : scheduled) s.frame = now + int64_t(double(s.frame - now) * ratio);
        synth.ensureRate(rate);
    }
    int done = 0;
    while (done < frames) {
        while (!scheduled.empty() && scheduled.front().frame <= now) {
            const Scheduled& s = scheduled.front();
            if (s.on) synth.noteOn(s.channel, s.key, s.velocity);
            else synth.noteOff(s.channel, s.key);
            scheduled.erase(scheduled.begin());
        }
        int n = frames - done;
        // Renders only up to the next event, so it lands on its exact frame: with 512 frames to
        // fill and an event 100 ahead, the pieces are 100 and 412.
        if (!scheduled.empty()) n = int(std::min<int64_t>(n, scheduled.front().frame - now));
        n = std::max(n, 1);
        synth.render(stereo + 2 * done, n);
        done += n;
        now += n;
    }
}

} // namespace pellomar::midi
