#include "notation/rules/game_beams.h"

#include "notation/rules/beam_groups.h"
#include "notation/rules/notation_rules.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace pellomar::notationrules {

namespace {

/// Steps of the search for a clear place: slants a quarter of a space apart, as engravers slant beams (a slant less
/// than that reads as a beam set crooked), places a thirty-second apart.
constexpr float kSlantStep = 0.25f, kShiftStep = 1.f / 32, kMostShift = 1.5f;
/// A slant given up costs as much as stems half as much longer, on the average.
constexpr float kSlantCost = 0.5f;
/// A beam at least this share of a space thick stands as an engraved beam does where it meets a line: across it,
/// or with an edge along it; a thinner one would read there as the line drawn thicker, and keeps clear of it.
constexpr float kThickFrom = 0.4f, kOnLineSlack = 0.08f;

bool sounds(const BeatRender& b) { return b.isEmpty != 1 && !b.noteRenderLinearArr.empty(); }

/// The head of a beat nearest its beam.
float beamSideHead(const BeatRender& b, bool up, float sp) {
    return (up ? b.maxPositionIndex : b.minPositionIndex) * sp / 2;
}

/// Whether a beam whose band runs from `low` to `high` meets the staff lines as an engraver allows.
bool standsWellOnLines(float low, float high, float sp) {
    const float half = staffLineThickness(1.5f, sp) / 2, clear = kGameBeamClear * sp, slack = kOnLineSlack * sp;
    const bool thick = high - low >= kThickFrom * sp;
    for (int line = 0; line <= 4; ++line) {
        const float y = static_cast<float>(line) * sp;
        if (low >= y + half + clear || high <= y - half - clear) continue;
        if (thick && (std::abs((low + high) / 2 - y) <= slack || std::abs(low - y) <= half + slack ||
                      std::abs(high - y) <= half + slack))
            continue;
        return false;
    }
    return true;
}

struct Group {
    const Array<BeatRender>& beats;
    int first, last;
    float sp, thickness;
    bool up;
    int levels;
    float x0, x1;

    float x(int i) const { return beats[static_cast<size_t>(i)].beatOffsetMeasureWidth; }
    float toBeam() const { return up ? 1.f : -1.f; }

    /// The nearest the beam's outer edge may come to beat i's heads.
    float leastEnd(int i) const {
        const BeatRender& b = beats[static_cast<size_t>(i)];
        const float length = (kGameStemSpaces + kGameBeamStep * static_cast<float>(std::max(0, levels - 2))) * sp;
        const float fromHead = beamSideHead(b, up, sp) + toBeam() * length;
        const float middle = 2 * sp - toBeam() * kGameStemShortOfMiddle * sp;
        return up ? std::max(fromHead, middle) : std::min(fromHead, middle);
    }

    /// Whether the beams of a line through (x0, y) at `slope` meet the lines well at both ends; `outerOnly` asks it
    /// of the outer beam alone.
    bool clear(float y, float slope, bool outerOnly) const {
        for (const float end : {y, y + slope * (x1 - x0)})
            for (int level = 0; level < (outerOnly ? 1 : levels); ++level) {
                const float edge = end - toBeam() * kGameBeamStep * static_cast<float>(level) * sp;
                const float inner = edge - toBeam() * thickness;
                if (!standsWellOnLines(std::min(edge, inner), std::max(edge, inner), sp)) return false;
            }
        return true;
    }

    /// The slant the tune asks for from the first note to the last, in units of y.
    float wantedSlant() const {
        const float a = beamSideHead(beats[static_cast<size_t>(first)], up, sp);
        const float b = beamSideHead(beats[static_cast<size_t>(last)], up, sp);
        if (a == b) return 0;
        // An inner note that stands out towards the beam holds it flat.
        for (int i = first + 1; i < last; ++i) {
            const BeatRender& inner = beats[static_cast<size_t>(i)];
            if (!sounds(inner)) continue;
            const float h = beamSideHead(inner, up, sp);
            if (up ? h > std::max(a, b) : h < std::min(a, b)) return 0;
        }
        const float most = std::min(kGameBeamMostSlant * sp, kGameBeamMostSlope * (x1 - x0));
        const float steps = std::floor(std::min(std::abs(b - a) / 2, most) / (kSlantStep * sp) + 1e-4f);
        return std::copysign(steps * kSlantStep * sp, b - a);
    }

    /// How much longer than they need be the stems to a line through (x0, y) are, on the average.
    float lengthening(float y, float slope) const {
        float sum = 0;
        int count = 0;
        for (int i = first; i <= last; ++i) {
            if (!sounds(beats[static_cast<size_t>(i)])) continue;
            sum += toBeam() * (y + slope * (x(i) - x0) - leastEnd(i));
            ++count;
        }
        return count > 0 ? sum / static_cast<float>(count) : 0;
    }

    /// The line nearest the heads at this slope that keeps every stem long enough.
    float nearest(float slope) const {
        std::optional<float> y;
        for (int i = first; i <= last; ++i) {
            if (!sounds(beats[static_cast<size_t>(i)])) continue;
            const float at = leastEnd(i) - slope * (x(i) - x0);
            y = !y ? at : up ? std::max(*y, at) : std::min(*y, at);
        }
        return y.value_or(leastEnd(first));
    }
};

} // namespace

GameBeam placeGameBeam(const Array<BeatRender>& beats, int first, int last, float spaceHeight, float thickness) {
    GameBeam beam;
    if (first < 0 || last >= beats.count() || last <= first) return beam;
    const BeatRender& a = beats[static_cast<size_t>(first)];
    const float sp = spaceHeight;
    beam.up = a.direction >= 1;
    for (int i = first; i <= last; ++i)
        if (sounds(beats[static_cast<size_t>(i)]))
            beam.levels = std::max(beam.levels, flagCount(beats[static_cast<size_t>(i)].duration));
    Group g{beats,
            first,
            last,
            sp,
            thickness,
            beam.up,
            beam.levels,
            a.beatOffsetMeasureWidth,
            beats[static_cast<size_t>(last)].beatOffsetMeasureWidth};
    beam.x0 = g.x0;
    const float span = g.x1 - g.x0;
    const float wanted = span > 0 ? g.wantedSlant() : 0;
    const auto slopeOf = [&](float slant) { return span > 0 ? slant / span : 0.f; };

    for (const bool outerOnly : {false, true}) {
        std::optional<float> bestCost;
        for (float drop = 0; drop <= std::abs(wanted) + 1e-4f; drop += kSlantStep * sp) {
            const float slant = std::copysign(std::max(0.f, std::abs(wanted) - drop), wanted);
            const float slope = slopeOf(slant), base = g.nearest(slope);
            for (float shift = 0; shift <= kMostShift * sp; shift += kShiftStep * sp) {
                const float y = base + g.toBeam() * shift;
                if (!g.clear(y, slope, outerOnly)) continue;
                const float cost = g.lengthening(y, slope) + kSlantCost * (std::abs(wanted) - std::abs(slant));
                // Of two places as good, the one that slants more.
                if (!bestCost || cost < *bestCost - 1e-3f * sp) bestCost = cost, beam.y0 = y, beam.slope = slope;
                break;
            }
            if (wanted == 0) break;
        }
        if (bestCost) return beam;
    }
    beam.slope = slopeOf(wanted);
    beam.y0 = g.nearest(beam.slope);
    return beam;
}

float gameStemEnd(const Array<BeatRender>& beats, int index, int runsFrom, const MeasureCommon& groups,
                  float spaceHeight, float thickness) {
    if (index < 0 || index >= beats.count()) return 0;
    const BeatRender& b = beats[static_cast<size_t>(index)];
    for (const BeatRun& run : beamedGroups(runsFrom, runsFrom, beats, groups))
        if (index >= run.first && index < run.first + run.length)
            return placeGameBeam(beats, run.first, run.first + run.length - 1, spaceHeight, thickness)
                .at(b.beatOffsetMeasureWidth);
    return shortenedStemEnd(b, spaceHeight, kGameStemScale);
}

} // namespace pellomar::notationrules
