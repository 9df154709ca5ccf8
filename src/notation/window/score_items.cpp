/*
 * Turns laid-out measures and beats into window items, and answers where a beat stands and how
 * fast it passes. The items carry no follower; beats are made early by widening their range to the
 * left instead.
 */
#include "notation/window/score_items.h"

namespace pellomar {

std::vector<WindowItem> measureItems(int kind, const Array<MeasureRender>& measures) {
    std::vector<WindowItem> items;
    for (int i = 0; i < measures.count(); ++i) {
        const MeasureRender& m = measures[static_cast<std::size_t>(i)];
        items.push_back({kind, i, 0, m.measureOffsetWidth, m.measureOffsetWidth + m.measureWidth});
    }
    return items;
}

std::vector<WindowItem> beatItemsFromPrevious(int kind, const Array<BeatRender>& beats) {
    std::vector<WindowItem> items;
    for (int i = 0; i < beats.count(); ++i) {
        const BeatRender& b = beats[static_cast<std::size_t>(i)];
        // With beats at 0, 100 and 200, each 100 wide, the third item covers 100 to 300, so it
        // enters as soon as the second beat's left edge is reached.
        const float start = i > 0 ? beats[static_cast<std::size_t>(i - 1)].beatOffsetWidth : b.beatOffsetWidth;
        items.push_back({kind, i, 0, start, b.beatOffsetWidth + b.beatWidth});
    }
    return items;
}

int lastBeatStartingBy(const Array<BeatRender>& beats, float x) {
    int lo = 0, hi = beats.count() - 1, at = -1;
    // Everything before lo starts at or before x and everything after hi starts later, so at ends
    // on the last match, also among beats with equal starts.
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        if (beats[static_cast<std::size_t>(mid)].beatOffsetWidth <= x) {
            at = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return at;
}

float beatSpeed(const BeatRender& beat) { return beat.beatTime > 0 ? beat.beatWidth / beat.beatTime : 0; }

std::vector<float> beatSpeeds(const Array<BeatRender>& beats) {
    std::vector<float> speeds;
    speeds.reserve(static_cast<std::size_t>(beats.count()));
    for (const BeatRender& b : beats) speeds.push_back(beatSpeed(b));
    return speeds;
}

} // namespace pellomar
