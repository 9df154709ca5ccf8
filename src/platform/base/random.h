// The one seedable random source of the app (`--seed`).
#pragma once

#include <cstdint>

namespace pellomar {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }
    void reseed(std::uint64_t seed);

    std::uint64_t next();
    /// In [min, max) for integers (max > min), as games expect.
    int range(int min, int max);
    /// In [min, max] for floats.
    float range(float min, float max);
    /// In [0, 1].
    float value();

private:
    std::uint64_t s_[2];
};

} // namespace pellomar
