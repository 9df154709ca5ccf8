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

} // namespace pellomar::testsignals
