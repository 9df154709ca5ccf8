#include "platform/base/random.h"

namespace pellomar {

namespace {
std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
} // namespace

void Random::reseed(std::uint64_t seed) {
    s_[0] = splitmix(seed);
    s_[1] = splitmix(seed);
}

std::uint64_t Random::next() { // xoroshiro128+
    const std::uint64_t s0 = s_[0];
    std::uint64_t s1 = s_[1];
    const std::uint64_t result = s0 + s1;
    s1 ^= s0;
    s_[0] = ((s0 << 24) | (s0 >> 40)) ^ s1 ^ (s1 << 16);
    s_[1] = (s1 << 37) | (s1 >> 27);
    return result;
}

int Random::range(int min, int max) {
    if (max <= min) return min;
    return min + static_cast<int>(next() % static_cast<std::uint64_t>(max - min));
}

float Random::value() { return static_cast<float>((next() >> 40) / static_cast<double>(1ull << 24)); }

float Random::range(float min, float max) { return min + (max - min) * value(); }

} // namespace pellomar
