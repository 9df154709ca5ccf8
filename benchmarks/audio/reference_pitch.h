// The pitch a rendered tone really has, measured independently of the tuner: the peak of its fundamental in the
// spectrum of a long stretch, found to a hundredth of a hertz.
#pragma once

#include <cstddef>
#include <vector>

namespace pellomar::bench {

/// The frequency of the strongest peak within 60 cents of `nominalHz`, over samples [from, to) at `rate`.
double referencePitch(const std::vector<float>& sound, size_t from, size_t to, int rate, double nominalHz);

} // namespace pellomar::bench
