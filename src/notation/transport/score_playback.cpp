/*
 * Tracks where playback stands in a score: one beat counter per part, plus a measure and a tempo
 * counter taken from the first part. Beats are judged by time_, measures and tempo marks by the
 * horizontal position passed in. During play follow() moves the counters forward and reports each
 * step through the callbacks in PlaybackReach; when playback is stopped, moved() works them out
 * afresh without reporting. finishIfDone() ends the run.
 */
#include "notation/transport/score_playback.h"

#include <algorithm>

namespace pellomar {

namespace {
// A beat is reached this much before its onset, so that float steps do not miss it by a hair.
constexpr float kEarly = 0.0005f;
// The position passes a measure's end or a mark only when it is this far beyond it.
constexpr float kPast = 0.01f;
} // namespace

// Only the pointer to the score is kept, so the score must outlive its use here. Tracks past
// kMaxParts are dropped, which keeps part numbers within beats_. A negative total time becomes 0,
// so the clamp in seek() has a valid range.
void ScorePlayback::setScore(const MusicScoreRender* render, std::vector<int> tracks, float totalTime) {
    render_ = render;
    tracks_ = std::move(tracks);
    if (tracks_.size() > kMaxParts) tracks_.resize(kMaxParts);
    totalTime_ = std::max(0.f, totalTime);
    playing_ = ended_ = false;
    time_ = 0;
}

void ScorePlayback::play() {
    if (!tracks_.empty()) playing_ = true;
}

void ScorePlayback::reset() {
    playing_ = ended_ = false;
    beats_ = {0, 0};
    measure_ = tempo_ = 0;
    time_ = 0;
}

void ScorePlayback::seek(float time) { time_ = std::clamp(time, 0.f, totalTime_); }

void ScorePlayback::moved(float position) {
    // During play the call is ignored: a fresh count could jump over beats that follow() has yet
    // to report.
    if (!playing_) syncCounters(position);
}

// Null covers a missing score, a part without a track and a track number outside the score;
// callers skip the part or return.
const TrackRender* ScorePlayback::trackOf(int part) const {
    if (!render_ || part < 0 || part >= static_cast<int>(tracks_.size())) return nullptr;
    const int track = tracks_[static_cast<size_t>(part)];
    if (track < 0 || track >= render_->trackRenderArr.count()) return nullptr;
    return &render_->trackRenderArr[static_cast<size_t>(track)];
}

int ScorePlayback::beatOf(int part) const {
    return part >= 0 && part < static_cast<int>(tracks_.size()) && part < kMaxParts ? beats_[static_cast<size_t>(part)]
                                                                                    : 0;
}

void ScorePlayback::syncCounters(float position) {
    for (int part = 0; part < static_cast<int>(tracks_.size()); ++part) {
        const TrackRender* tr = trackOf(part);
        if (!tr) continue;
        // Finds the last beat that has begun: with onsets 0, 0.5 and 1 and time_ 0.7, the result
        // is 1. Before the second onset it stays 0. The search stops at the first later onset, so
        // it relies on beats in time order.
        int i = 0;
        while (i + 1 < tr->beatRenderArr.count() &&
               tr->beatRenderArr[static_cast<size_t>(i + 1)].beatOffsetTime <= time_)
            ++i;
        beats_[static_cast<size_t>(part)] = i;
    }
    const TrackRender* cur = trackOf(0);
    if (!cur) return;
    // Past the last measure the counter equals the number of measures, so it must be checked
    // before it is used as an index.
    int m = 0;
    while (m < cur->measureRenderArr.count() &&
           position - kPast > cur->measureRenderArr[static_cast<size_t>(m)].measureOffsetWidth +
                                  cur->measureRenderArr[static_cast<size_t>(m)].measureWidth)
        ++m;
    measure_ = m;
    const int marks = std::min(cur->tempoRenderLength, cur->tempoWidthOffsetArr.count());
    int k = 0;
    while (k + 1 < marks && cur->tempoWidthOffsetArr[static_cast<size_t>(k + 1)] <= position) ++k;
    tempo_ = k;
}

// Each counter advances by one step at most per call. If time_ has passed two new beats of a part,
// the first is reported now and the second on the next call, so none is skipped.
void ScorePlayback::follow(float position, const PlaybackReach& reach) {
    std::map<int, BeatRender> sounding;
    for (int part = 0; part < static_cast<int>(tracks_.size()); ++part) {
        const TrackRender* tr = trackOf(part);
        if (!tr) continue;
        const int next = beats_[static_cast<size_t>(part)] + 1;
        if (next >= tr->beatRenderArr.count()) continue;
        const BeatRender& b = tr->beatRenderArr[static_cast<size_t>(next)];
        // An onset at 1.0 counts as reached from a time_ of about 0.9995.
        if (time_ + kEarly < b.beatOffsetTime) continue;
        beats_[static_cast<size_t>(part)] = next;
        // A rest still moves the counter and calls reach.beat, but stays out of the map. Parts
        // that start a beat in the same call share one reach.sounding call.
        if (b.isEmpty != 1) sounding[part] = b;
        if (reach.beat) reach.beat(part, tracks_[static_cast<size_t>(part)], next);
    }
    if (!sounding.empty() && reach.sounding) reach.sounding(sounding);
    const TrackRender* cur = trackOf(0);
    if (!cur) return;
    const int marks = std::min(cur->tempoRenderLength, cur->tempoWidthOffsetArr.count());
    if (tempo_ < marks) {
        // The last mark has no successor, so the track's total width ends it. tempo_ then equals
        // marks and this block is skipped from there on.
        const float end =
            tempo_ + 1 == marks ? cur->totalWidth : cur->tempoWidthOffsetArr[static_cast<size_t>(tempo_ + 1)];
        if (position - kPast > end) {
            ++tempo_;
            if (reach.tempo) reach.tempo(tempo_);
        }
    }
    if (measure_ < cur->measureRenderArr.count()) {
        const MeasureRender& m = cur->measureRenderArr[static_cast<size_t>(measure_)];
        if (position > m.measureOffsetWidth + m.measureWidth) {
            ++measure_;
            if (reach.measure) reach.measure(measure_);
        }
    }
}

bool ScorePlayback::finishIfDone() {
    // Returns true once per run, since clearing playing_ makes the next call return false.
    if (!playing_ || time_ < totalTime_) return false;
    playing_ = false;
    ended_ = true;
    return true;
}

} // namespace pellomar
