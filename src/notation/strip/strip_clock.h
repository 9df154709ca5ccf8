// The clock of a strip that scrolls a score to the left under a fixed cursor (the cursor fish, the drum and djembe
// panels): how far the strip has moved (`displacement`, in strip units), which beat reaches the cursor next, the score
// time under the cursor, and the progress slider's value.
//
//   StripClock clock(spans);                          // the beats of the shown track, in strip units and seconds
//   displacement += clock.speed() * dt;
//   while (clock.reached(displacement, next)) ++next; // at most one a frame in the strips that follow it
//   curPlayTime = clock.timeAt(displacement, next);
//   slider.setValue(mapping.value(displacement));
//
// Beats are given in score order. A beat of no time or no width moves nothing: its speed is 0 and it never divides.
#pragma once

#include <vector>

namespace pellomar {

struct BeatRender;
template <class T>
class Array;

/// One beat on the strip: where it starts and how wide it is, when it starts and how long it lasts.
struct StripBeat {
    float offsetWidth = 0, width = 0;
    float offsetTime = 0, time = 0;
};

class StripClock {
public:
    StripClock() = default;
    /// `totalWidth` and `totalTime` are the track's and the score's; the strip's speed is their quotient.
    StripClock(std::vector<StripBeat> beats, float totalWidth, float totalTime);
    /// The beats of a rendered track.
    static std::vector<StripBeat> beatsOf(const Array<BeatRender>& beats);

    int size() const { return static_cast<int>(beats_.size()); }
    const StripBeat& beat(int index) const { return beats_.at(static_cast<std::size_t>(index)); }
    float totalWidth() const { return totalWidth_; }
    float totalTime() const { return totalTime_; }
    /// Strip units a second: total width over total time; 0 for a score without time.
    float speed() const;
    /// Each beat's width over its time (strip units a second); 0 for a beat without time.
    const std::vector<float>& beatSpeeds() const { return speeds_; }

    /// Whether beat `index` has reached the cursor once the strip moved `displacement`, with the judge point
    /// `judgeOffset` to the right of the cursor. False past the last beat.
    bool reached(float displacement, int index, float judgeOffset = 0) const;
    /// Score time under the cursor with `next` the beat that reaches it next: that beat's start less the way still
    /// to go at its own speed. Past the last beat, or for a beat without speed, the time is `previous`.
    float timeAt(float displacement, int next, float previous) const;
    /// The last beat whose start is at or before `position` (the cursor's beat while the child drags); 0 before the
    /// first beat or for an empty strip.
    int beatAt(float position) const;
    /// Whether the strip has scrolled to its end: past it (`inclusive` false) or also exactly at it.
    bool atEnd(float displacement, bool inclusive) const;

private:
    std::vector<StripBeat> beats_;
    std::vector<float> speeds_;
    float totalWidth_ = 0, totalTime_ = 0;
};

/// The progress slider of a strip. Playing sets the slider to displacement / `playSpan`; dragging it moves the strip
/// to value × `dragSpan`. The cursor fish uses the track width for both; the drum panel its own pair.
struct SliderMapping {
    float playSpan = 0, dragSpan = 0;
    static SliderMapping over(float width) { return {width, width}; }
    /// 0 for a span that is not positive.
    float value(float displacement) const;
    float displacement(float value) const;
};

} // namespace pellomar
