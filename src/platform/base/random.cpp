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
    // The low bits of xoroshiro128+ are its weakest, so the draw scales the high 32 bits to the span by a
    // multiply, and redraws the few values that would make some results one more likely than others.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    std::uint64_t scaled = (next() >> 32) * span;
    auto low = static_cast<std::uint32_t>(scaled);
    if (low < span) {
        const std::uint32_t unfair = (0u - span) % span;
        while (low < unfair) {
            scaled = (next() >> 32) * span;
            low = static_cast<std::uint32_t>(scaled);
        }
    }
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(scaled >> 32));
}

float Random::value() { return static_cast<float>((next() >> 40) / static_cast<double>(1ull << 24)); }

float Random::range(float min, float max) { return min + (max - min) * value(); }

} // namespace pellomar
