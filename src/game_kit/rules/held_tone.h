// A wrong note held, told once: the games that wait for a sung or played note judge a note held off it as one
// wrong try, however many times a second the listener reports it.
#pragma once

#include <deque>
#include <utility>

namespace pellomar {

/// Tells when one tone has been held: the frequencies heard stay within a quarter tone of the first (or within
/// `cents`) for `seconds`. A note waited for is not missed by the scoop into it or a passing overtone, only by a wrong
/// note held. A voice gliding on, however slowly, holds no tone on its way: it is told once the voice stops on it.
class HeldTone {
public:
    explicit HeldTone(float seconds, float cents = 50);
    /// Feeds the frequency heard at time `now` (seconds; 0 or less for silence). True once for each held tone.
    bool hear(float frequency, float now);
    /// Feeds a reading while the tone may not be told yet (the game still rests after an answer): it is timed from
    /// its start all the same, and told by the first `hear` once it has been held long enough.
    void follow(float frequency, float now);
    /// Feeds a reading and tells whether its tone has now been held `seconds`: true on every reading from then on, for
    /// a game that acts while the tone lasts.
    bool holds(float frequency, float now);
    /// Feeds a reading that the game's steady filter did not let through: a voice wavering on its note, or a chorus
    /// whose voices beat, is still heard there. Within a quarter tone of the tone being held it keeps that tone going
    /// (no gap ends it); anything else, silence too, changes nothing.
    void waver(float frequency, float now);
    /// Whether the tone being heard was struck: it began out of silence or with a leap from another note, as a
    /// piano's note does, and was not reached by gliding into it. Such a tone stands still from its first reading.
    bool struck() const { return since_ >= 0 && struck_ && !sliding(); }
    void reset() { since_ = -1; }

private:
    /// Takes a reading in; false when it begins a tone (or is silence).
    bool track(float frequency, float now);

    /// Is `frequency` within the band of the tone being held?
    bool near(float frequency) const;
    /// Has the voice been gliding one way, with no pause or leap, up to its latest reading?
    bool sliding() const;
    /// Follows the voice along its path with every reading heard, steady or not.
    void extendPath(float frequency, float now);

    float seconds_;
    float band_;
    float tone_ = 0, since_ = -1, last_ = -1;
    bool told_ = false;
    bool struck_ = false; // the tone began a path of its own: out of silence or with a leap
    std::deque<std::pair<float, float>> path_; // the latest readings, time and frequency, since a pause or a leap
    float pathLast_ = -100;                    // when the voice was last heard along that path
};

} // namespace pellomar
