#include "platform/base/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using pellomar::Random;

/// Pearson's statistic of counts against a uniform spread over their cells.
double chiSquare(const std::vector<int>& counts, int draws) {
    const double expected = static_cast<double>(draws) / static_cast<double>(counts.size());
    double sum = 0;
    for (const int c : counts) sum += (c - expected) * (c - expected) / expected;
    return sum;
}

/// A bound that a fair draw exceeds about once in a million: the chi-square quantile for `cells - 1` degrees of
/// freedom, by the Wilson-Hilferty approximation with z = 4.75.
double chiSquareBound(std::size_t cells) {
    const double k = static_cast<double>(cells) - 1;
    const double a = 2.0 / (9.0 * k);
    const double root = 1 - a + 4.75 * std::sqrt(a);
    return k * root * root * root;
}

/// The length of the shortest linear recurrence over GF(2) that yields these bits (Berlekamp-Massey). A random
/// sequence has about half its length; one drawn from a linear generator's state no more than the state's bits.
std::size_t linearComplexity(const std::vector<int>& bits) {
    std::vector<int> c(bits.size() + 1, 0);
    std::vector<int> b(bits.size() + 1, 0);
    c[0] = b[0] = 1;
    std::size_t length = 0;
    std::size_t shift = 1;
    for (std::size_t n = 0; n < bits.size(); ++n) {
        int discrepancy = bits[n];
        for (std::size_t i = 1; i <= length; ++i) discrepancy ^= c[i] & bits[n - i];
        if (discrepancy == 0) {
            ++shift;
            continue;
        }
        const std::vector<int> before = c;
        for (std::size_t i = shift; i < c.size(); ++i) c[i] ^= b[i - shift];
        if (2 * length <= n) {
            length = n + 1 - length;
            b = before;
            shift = 1;
        } else {
            ++shift;
        }
    }
    return length;
}

struct Span {
    int min;
    int max;
};

TEST(RandomRange, EveryValueOfASpanComesAlikeAndNoneOutside) {
    const Span spans[] = {{0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 7}, {0, 8}, {0, 10}, {0, 24}, {-3, 4}, {10, 110}, {0, 1000}};
    for (const std::uint64_t seed : {1ull, 7ull, 203ull, 58012ull}) {
        for (const Span span : spans) {
            Random random(seed);
            const auto cells = static_cast<std::size_t>(span.max - span.min);
            const int draws = static_cast<int>(cells) * 400;
            std::vector<int> counts(cells, 0);
            for (int i = 0; i < draws; ++i) {
                const int v = random.range(span.min, span.max);
                ASSERT_GE(v, span.min);
                ASSERT_LT(v, span.max);
                ++counts[static_cast<std::size_t>(v - span.min)];
            }
            EXPECT_LT(chiSquare(counts, draws), chiSquareBound(cells))
                << "seed " << seed << ", span [" << span.min << ", " << span.max << ")";
        }
    }
}

TEST(RandomRange, ConsecutiveDrawsAreIndependent) {
    // Pairs of draws, as a shuffle makes them: every pair of values comes alike.
    for (const int n : {2, 3, 4, 6}) {
        for (const std::uint64_t seed : {1ull, 203ull, 9001ull}) {
            Random random(seed);
            const int draws = n * n * 400;
            std::vector<int> counts(static_cast<std::size_t>(n * n), 0);
            for (int i = 0; i < draws; ++i) {
                const int first = random.range(0, n);
                ++counts[static_cast<std::size_t>(first * n + random.range(0, n))];
            }
            EXPECT_LT(chiSquare(counts, draws), chiSquareBound(counts.size())) << "seed " << seed << ", n " << n;
        }
    }
}

TEST(RandomRange, ATossIsNotALinearSequence) {
    // The lowest bit of the generator's output follows a linear recurrence of its 128 state bits; tosses taken
    // from it would repeat a pattern that a long enough game shows.
    for (const std::uint64_t seed : {1ull, 203ull}) {
        Random random(seed);
        std::vector<int> tosses(1000);
        for (int& toss : tosses) toss = random.range(0, 2);
        EXPECT_GT(linearComplexity(tosses), 450u) << "seed " << seed;
    }
}

TEST(RandomRange, EdgesOfTheSpan) {
    Random random(5);
    EXPECT_EQ(random.range(4, 4), 4);
    EXPECT_EQ(random.range(4, 2), 4);
    EXPECT_EQ(random.range(-1, 0), -1);
    // The widest span does not overflow, and both halves of it come.
    int below = 0;
    for (int i = 0; i < 2000; ++i) {
        const int v = random.range(INT_MIN, INT_MAX);
        EXPECT_LT(v, INT_MAX);
        below += v < 0 ? 1 : 0;
    }
    EXPECT_GT(below, 850);
    EXPECT_LT(below, 1150);
}

TEST(RandomRange, ASeedRepeatsItsDraws) {
    Random a(42);
    Random b(1);
    b.reseed(42);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.range(0, 1000), b.range(0, 1000));
}

} // namespace
