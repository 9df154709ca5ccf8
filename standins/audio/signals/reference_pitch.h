// The pitch a rendered tone really has, measured independently of the tuner over a long stretch, found to a
// hundredth of a hertz: a string's or a key's is its fundamental's peak (its upper partials lie a little sharp), a
// voice's is where its strong partials agree, which is what a listener hears.
#pragma once

#include <cstddef>
#include <vector>

namespace pellomar::testsignals {

/// The frequency of the strongest peak within 60 cents of `nominalHz`, over samples [from, to) at `rate`.
double referencePitch(const std::vector<float>& sound, size_t from, size_t to, int rate, double nominalHz);

/// The pitch within 60 cents of `nominalHz` whose harmonics hold the most of the sound over samples [from, to): each
/// partial's amplitude at its multiple of the pitch, summed over the partials below 3 kHz (at most eight). A sampled
/// choir sounds several voices a little apart, and its fundamental's peak may split in two or lie off the pitch that
/// its stronger second and third partials agree on; this reads the pitch they hold together.
double heardPitch(const std::vector<float>& sound, size_t from, size_t to, int rate, double nominalHz);

/// The one of the two that fits a tone of this General MIDI program: the partials' for the choirs and voices (52-54).
using Reference = double (*)(const std::vector<float>&, size_t, size_t, int, double);
Reference referenceFor(int program);
/// Whether a tone of this program is heard where its partials agree (the choirs and voices) rather than at its
/// fundamental.
bool heardByPartials(int program);

/// What a tone's pitch does from moment to moment, measured at a step of a few milliseconds.
struct PitchTrack {
    double start = 0;          // seconds into the sound of the first value
    double step = 0;           // seconds between values
    std::vector<double> hz;    // 0 where the tone gave nothing to measure
    std::vector<double> power; // the power of the partials that placed each
    /// The pitch at `seconds`, between the measured moments; 0 outside them.
    double at(double seconds) const;
    /// The pitch a reading that heard [from, to] should give: the mean over those moments in cents, each weighed by
    /// its power. Voices a little apart beat, and where they cancel each other the pitch swings far for a moment;
    /// the sound is faint there, and the pitch heard is where the sound's power lies.
    double over(double from, double to) const;
};

/// The tone's own pitch at each moment of [from, to) seconds, found on the clean render without reference to the
/// tuner: at each moment, a Gaussian-windowed transform (a 15 ms deviation, five to either side) is taken at the
/// partial and again a few samples later, and the partial's phase advance between the two gives its instantaneous
/// frequency, found again from where the first finding lands until it settles on the partial's own. A string's or a
/// key's pitch is its fundamental's (its upper partials lie sharp), or where neither its second nor its third
/// partial, divided by its number, lies within 15 cents of the fundamental, the stronger of those two's (a steel
/// string's fundamental dies away far under them, and what is left there wanders); where `byPartials`, it is where the
/// partials below 3 kHz (at most eight) agree, each divided by its number and weighed by its amplitude, those under a
/// thirtieth of the strongest left out. Each partial is looked for near its multiple of what the partials below it
/// agreed on, the first near `aroundHz` (the tone's long-term pitch).
PitchTrack pitchTrack(const std::vector<float>& sound, int rate, double from, double to, double aroundHz,
                      bool byPartials);

} // namespace pellomar::testsignals
