/*
 * Flattens a rendered score into one list of notes sorted by time, then plays that list through a
 * synthesizer as the host pulls sound. Loading swaps in the score and its synthesizer, starting
 * places the cursor, and rendering moves the position forward, strikes the notes it passes and
 * releases those that end. The control calls and the rendering may come from different threads and
 * share their state under one mutex. Nothing sounds until a score has been loaded and started.
 */
#include "player.h"

#include "engines/native/ruvarozizi.h"

#include <algorithm>
#include <cmath>

namespace pellomar::midi {
namespace {

using QVTParse_Internal::BeatRender;
using QVTParse_Internal::MeasureRender;
using QVTParse_Internal::MusicScoreRender;
using QVTParse_Internal::TrackRender;

constexpr int kClickAccent = 76; // high wood block
constexpr int kClick = 77;       // low wood block
constexpr double kClickSeconds = 0.08;
constexpr int kMaxTracks = 64;
constexpr int kMaxBeats = 200000;

// Appends the playable notes of one voice to `out`. Unusable beats and keys outside 0 to 127 are
// skipped one by one, while a bad count drops the whole array.
void readBeats(const BeatRender* beats, int count, int track, int voice, std::vector<ScoreNote>& out) {
    if (!beats || count <= 0 || count > kMaxBeats) return;
    for (int b = 0; b < count; ++b) {
        const BeatRender& beat = beats[b];
        if (beat.isEmpty || !beat.pitchArr || beat.length <= 0 || beat.length > 16) continue;
        // A beat lasts at least 0.02 s: one at 1.0 with no length ends at 1.02.
        double start = beat.beatOffsetTime, end = beat.beatOffsetTime + std::max(0.02f, beat.beatTime);
        if (!std::isfinite(start) || !std::isfinite(end) || start < 0) continue;
        for (int n = 0; n < beat.length; ++n) {
            int key = beat.pitchArr[n];
            if (key < 0 || key > 127) continue;
            bool tied = beat.noteRenderArr && beat.noteRenderArr[n].isTied;
            if (tied) {
                // Lengthen the note it continues, the latest of that key in this voice.
                auto it = std::find_if(out.rbegin(), out.rend(), [&](const ScoreNote& note) {
                    return note.track == track && note.voice == voice && note.key == key;
                });
                // The 0.05 s of slack absorbs rounding between beats: a tie starting at 2.0
                // extends a note that ended at 1.98, but not one that ended at 1.90. A tie with
                // nothing to continue falls through and is struck as a new note.
                if (it != out.rend() && it->end >= start - 0.05) {
                    it->end = std::max(it->end, end);
                    continue;
                }
            }
            int velocity = beat.dynamicArr ? std::clamp(beat.dynamicArr[n], 1, 127) : 96;
            out.push_back({start, end, track, voice, key, velocity});
        }
    }
}

} // namespace

ScoreNotes readScore(const MusicScoreRender& render) {
    ScoreNotes score;
    score.totalTime = std::isfinite(render.totalTime) ? std::max(0.0f, render.totalTime) : 0;
    if (!render.trackRenderArr || render.trackNum <= 0 || render.trackNum > kMaxTracks) return score;
    score.trackCount = render.trackNum;
    int nextChannel = 0;
    for (int t = 0; t < render.trackNum; ++t) {
        const TrackRender& track = render.trackRenderArr[t];
        bool percussion = track.bank == 128 || track.channel == Synth::kPercussionChannel;
        score.banks.push_back(percussion ? 128 : std::clamp(track.bank, 0, 127));
        score.presets.push_back(std::clamp(track.preset, 0, 127));
        if (percussion) {
            score.channels.push_back(Synth::kPercussionChannel);
        } else {
            // Melodic tracks take channels 0 to 8, then 10 to 15. The sixteenth wraps round to
            // channel 0 and shares it, instrument included, with the first.
            if (nextChannel == Synth::kPercussionChannel) ++nextChannel;
            score.channels.push_back(nextChannel % Synth::kChannels);
            nextChannel = (nextChannel + 1) % Synth::kChannels;
        }
        readBeats(track.beatRenderArr, track.beatRenderLength, t, 0, score.notes);
        if (!track.measureRenderArr || track.measureRenderLength <= 0) continue;
        for (int m = 0; m < track.measureRenderLength && m < kMaxBeats; ++m) {
            const MeasureRender& measure = track.measureRenderArr[m];
            if (measure.voiceArr && measure.voiceIndexArr)
                for (int v = 0; v < measure.voiceNum; ++v)
                    // Voice 0 is the track's own; extra voice k of the render (0 the first) is voice k + 1.
                    readBeats(measure.voiceArr[v].beatRenderArr, measure.voiceArr[v].length, t,
                              measure.voiceIndexArr[v] + 1, score.notes);
            // The metronome from the first track's measures: one click a beat, the bar's first accented.
            if (t != 0 || measure.numerator <= 0 || measure.numerator > 32 || !(measure.measureTime > 0)) continue;
            // A bar of 2 s with numerator 4 clicks every 0.5 s. The clicks carry a track number
            // one past the last real track, so they can be muted like a track.
            double beat = measure.measureTime / measure.numerator;
            for (int k = 0; k < measure.numerator; ++k) {
                double at = measure.measureOffsetTime + k * beat;
                score.notes.push_back(
                    {at, at + kClickSeconds, render.trackNum, 0, k == 0 ? kClickAccent : kClick, k == 0 ? 120 : 90});
            }
        }
    }
    // Both the binary search in `start` and the cursor in `render` rely on this order. Being
    // stable, the sort keeps notes that start together in the order they were read.
    std::stable_sort(score.notes.begin(), score.notes.end(),
                     [](const ScoreNote& a, const ScoreNote& b) { return a.start < b.start; });
    return score;
}

void Player::load(const MusicScoreRender* render, const std::string& soundFont) {
    // The score is read and the synthesizer made before the lock, so the old score can go on
    // playing meanwhile. The render is not kept: later playback uses the copied notes.
    ScoreNotes notes = render ? readScore(*render) : ScoreNotes{};
    auto created = std::make_unique<Synth>(soundFont);
    for (size_t t = 0; t < notes.channels.size(); ++t)
        created->program(notes.channels[t], notes.banks[t], notes.presets[t]);
    std::lock_guard lock(mutex);
    synth = std::move(created);
    score = std::move(notes);
    mutedVoices.clear();
    mutedTracks = {score.trackCount}; // the metronome starts off
    sounding.clear();
    cursor = 0;
    position = 0;
    playing = false;
}

void Player::start(double atSeconds) {
    std::lock_guard lock(mutex);
    if (!synth) return;
    synth->silenceAll();
    sounding.clear();
    position = std::isfinite(atSeconds) ? std::max(0.0, atSeconds) : 0;
    // Finds the first note that starts at or after the position. With notes at 0, 1 and 2.5,
    // starting at 1.0 begins with the second; a note already under way at that moment is not
    // struck.
    cursor = size_t(std::lower_bound(score.notes.begin(), score.notes.end(), position,
                                     [](const ScoreNote& n, double t) { return n.start < t; }) -
                    score.notes.begin());
    playing = true;
}

void Player::stop() {
    std::lock_guard lock(mutex);
    playing = false;
    if (synth) synth->silenceAll();
    sounding.clear();
}

int Player::channelOf(int track) const {
    if (track == score.trackCount) return Synth::kPercussionChannel;
    if (track < 0 || size_t(track) >= score.channels.size()) return -1;
    return score.channels[size_t(track)];
}

// Asked only when a note is about to be struck, so unmuting does not bring back a note already
// passed over.
bool Player::audible(const ScoreNote& note) const {
    return !mutedTracks.count(note.track) && !mutedVoices.count({note.track, note.voice});
}

void Player::silenceTrack(int track, const int* voice) {
    auto it = std::remove_if(sounding.begin(), sounding.end(), [&](const Sounding& s) {
        bool hit = s.track == track && (!voice || s.voice == *voice);
        if (hit && synth) synth->noteOff(s.channel, s.key);
        return hit;
    });
    sounding.erase(it, sounding.end());
}

void Player::setTrack(int track, const int* voice, bool on) {
    std::lock_guard lock(mutex);
    // `trackCount` itself is let through, since it is the metronome.
    if (track < 0 || track > score.trackCount) return;
    // Mutes of a voice and of its track are kept apart: turning a track back on leaves its
    // individually muted voices silent.
    if (voice) {
        if (on) mutedVoices.erase({track, *voice});
        else mutedVoices.insert({track, *voice});
    } else if (on) {
        mutedTracks.erase(track);
    } else {
        mutedTracks.insert(track);
    }
    // Needed because `render` checks mutes only at the start of a note; a held note would
    // otherwise ring to its end.
    if (!on) silenceTrack(track, voice);
}

double Player::time() const {
    std::lock_guard lock(mutex);
    return position;
}

void Player::setSpeed(float value) {
    std::lock_guard lock(mutex);
    // Zero, negative and non-finite speeds leave the old one in place; others are limited, so 10
    // becomes 4.
    if (value > 0 && std::isfinite(value)) speed_ = std::clamp(value, 0.1f, 4.0f);
}

float Player::speed() const {
    std::lock_guard lock(mutex);
    return speed_;
}

void Player::setInstrument(int track, int preset, int bank) {
    std::lock_guard lock(mutex);
    if (track < 0 || size_t(track) >= score.channels.size() || !synth) return;
    score.presets[size_t(track)] = std::clamp(preset, 0, 127);
    score.banks[size_t(track)] = std::clamp(bank, 0, 16383);
    synth->program(score.channels[size_t(track)], bank, preset);
}

void Player::setVolume(int track, int volume) {
    std::lock_guard lock(mutex);
    int channel = channelOf(track);
    // Volume belongs to the channel, so tracks sharing one change together, as the metronome does
    // with percussion tracks.
    if (channel >= 0 && synth) synth->volume(channel, volume);
}

// Until the next `load`, starting and rendering return at once. The speed is kept, even across a
// new `load`.
void Player::release() {
    std::lock_guard lock(mutex);
    synth.reset();
    score = {};
    sounding.clear();
    playing = false;
    position = 0;
    cursor = 0;
}

void Player::render(float* stereo, int frames, int rate) {
    std::lock_guard lock(mutex);
    if (!synth) return;
    synth->ensureRate(rate);
    if (!playing) {
        // While stopped the synthesizer still runs, so that released notes can die away instead of
        // being cut.
        synth->render(stereo, frames);
        return;
    }
    // Blocks of at most 64 frames keep notes within 1.5 ms of their time.
    const int step = 64;
    for (int done = 0; done < frames; done += step) {
        int n = std::min(step, frames - done);
        // Converts frames to score seconds: 64 frames at 48000 Hz and speed 2 advance the score by
        // about 2.67 ms.
        double until = position + double(n) / rate * speed_;
        // Releases come before new notes: when a key ends at 1.0 and is struck again at 1.0, the
        // opposite order would release the new note.
        sounding.erase(std::remove_if(sounding.begin(), sounding.end(),
                                      [&](const Sounding& s) {
                                          if (s.end > until) return false;
                                          synth->noteOff(s.channel, s.key);
                                          return true;
                                      }),
                       sounding.end());
        for (; cursor < score.notes.size() && score.notes[cursor].start < until; ++cursor) {
            const ScoreNote& note = score.notes[cursor];
            // The cursor still moves past a muted note, so it is dropped and not struck late.
            if (!audible(note)) continue;
            int channel = channelOf(note.track);
            synth->noteOn(channel, note.key, note.velocity);
            sounding.push_back({note.end, channel, note.key, note.track, note.voice});
        }
        synth->render(stereo + 2 * done, n);
        position = until;
        // The end needs all three: no note left to strike, none still held, and the score's full
        // length reached, which may include a closing rest.
        if (cursor >= score.notes.size() && sounding.empty() && position >= score.totalTime) {
            playing = false;
            position = score.totalTime;
            // Fills what is left of the buffer so the last notes fade without a gap; when nothing
            // is left the count is 0 and the call does nothing.
            synth->render(stereo + 2 * (done + n), frames - done - n);
            break;
        }
    }
}

} // namespace pellomar::midi
