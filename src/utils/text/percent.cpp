#include "utils/text/percent.h"

#include <cmath>

namespace pellomar {

namespace {
/// Far more than a float's rounding of a share of whole numbers, far less than a hundredth of a percent.
constexpr double kRoundingSlack = 1e-4;
} // namespace

int flooredPercent(long long part, long long whole) {
    if (whole <= 0 || part <= 0) return 0;
    return static_cast<int>(part * 100 / whole);
}

int flooredPercent(double share) {
    if (!(share > 0)) return 0;
    return static_cast<int>(std::floor(share * 100 + kRoundingSlack));
}

} // namespace pellomar
