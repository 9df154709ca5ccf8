// Whole percents shown to a child or a parent, counted down as a person counts them: 53 of 100 is 53 %, where
// single precision makes 53 / 100 * 100 come to 52.99999.
#pragma once

namespace pellomar {

/// The whole percent that `part` of `whole` makes, counted in integers; 0 when there is no whole.
int flooredPercent(long long part, long long whole);
/// The whole percent of a share that was worked out in floating point: a share a hair under a whole percent counts as
/// that percent. Negative shares count as 0.
int flooredPercent(double share);

} // namespace pellomar
