#include "notation/rules/game_beams.h"

#include "notation/rules/beam_groups.h"
#include "notation/rules/notation_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace pellomar {
namespace {

namespace rules = notationrules;

/// Beats of one measure as the score engine lays them out: `spacing` apart, stems up or down, each note's stem
/// ending where the group's longest puts the engine's flat beam. A position of -99 is a rest.
std::vector<BeatRender> group(const std::vector<int>& positions, int duration, int direction, float sp,
                              float spacing = 140) {
    std::vector<BeatRender> beats;
    float level = direction >= 1 ? -1e9f : 1e9f;
    for (size_t i = 0; i < positions.size(); ++i) {
        BeatRender b;
        b.beatRenderIndex = static_cast<int>(i);
        b.duration = duration;
        b.direction = static_cast<decltype(b.direction)>(direction);
        b.beatOffsetMeasureWidth = spacing * static_cast<float>(i);
        if (positions[i] != -99) {
            NoteRender n;
            n.positionIndex = static_cast<int8_t>(positions[i]);
            b.noteRenderArr = b.noteRenderLinearArr = Array<NoteRender>(std::vector<NoteRender>{n});
            b.minPositionIndex = b.maxPositionIndex = static_cast<int8_t>(positions[i]);
            b.startY = positions[i] * sp / 2;
            const float end = b.startY + (direction >= 1 ? 3.5f : -3.5f) * sp;
            level = direction >= 1 ? std::max(level, end) : std::min(level, end);
        } else {
            b.isEmpty = 1;
        }
        beats.push_back(b);
    }
    for (BeatRender& b : beats)
        if (b.isEmpty != 1) b.endY = level;
    return beats;
}

/// How a band of a beam meets the staff lines: 0 clear of them by `kGameBeamClear`, 1 across or along one, -1 neither.
int meeting(float low, float high, float sp) {
    const float half = rules::staffLineThickness(1.5f, sp) / 2;
    int worst = 0;
    for (int line = 0; line <= 4; ++line) {
        const float y = line * sp;
        if (low >= y + half + rules::kGameBeamClear * sp - 0.01f ||
            high <= y - half - rules::kGameBeamClear * sp + 0.01f)
            continue;
        const float slack = 0.081f * sp;
        const bool across = std::abs((low + high) / 2 - y) <= slack,
                   along = std::abs(low - y) <= half + slack || std::abs(high - y) <= half + slack;
        worst = across || along ? std::max(worst, 1) : -1;
        if (worst < 0) return worst;
    }
    return worst;
}

TEST(GameBeams, ABeamMeetsEveryStemAndStandsWellOnTheLines) {
    struct Case {
        std::string name;
        std::vector<int> positions;
        int duration, direction;
        float sp;
        int tune; // which way the tune runs from the first note to the last (1 up, -1 down), 0 where it holds flat
    };
    // Two staves: a wide one whose beam is a thin line over the stems, a score layer's whose beam is half a space.
    const Case cases[] = {
        {"fa fa mi mi, wide", {1, 1, 0, 0}, 8, 1, 72, -1},
        {"do re mi fa, wide", {-2, -1, 0, 1}, 8, 1, 72, 1},
        {"a rising fifth, wide", {0, 4}, 8, 1, 72, 1},
        {"a falling scale down-stemmed, wide", {10, 9, 8, 7}, 8, -1, 72, -1},
        {"sixteenths, wide", {2, 3, 4, 5}, 16, 1, 72, 1},
        {"an inner note stands out, wide", {2, 6, 3}, 8, 1, 72, 0},
        {"a rest inside, wide", {1, -99, 2, 3}, 8, 1, 72, 1},
        {"fa fa mi mi, narrow", {1, 1, 0, 0}, 8, 1, 20, -1},
        {"a rising fifth, narrow", {0, 4}, 8, 1, 20, 1},
        {"sixteenths down-stemmed, narrow", {9, 8, 7, 6}, 16, -1, 20, -1},
        {"thirty-seconds, narrow", {2, 2, 2, 2}, 32, 1, 20, 0},
        {"low notes reach towards the middle line, narrow", {-6, -5}, 8, 1, 20, 1},
        {"an inner note stands out, narrow", {6, 2, 5}, 8, -1, 20, 0},
    };
    for (const Case& c : cases) {
        const float sp = c.sp, thick = rules::gameBeamThickness(10, sp);
        const std::vector<BeatRender> list = group(c.positions, c.duration, c.direction, sp);
        const Array<BeatRender> beats(list);
        const int last = static_cast<int>(list.size()) - 1;
        const rules::GameBeam beam = rules::placeGameBeam(beats, 0, last, sp, thick);
        const float x1 = list.back().beatOffsetMeasureWidth, toBeam = c.direction >= 1 ? 1.f : -1.f;
        const float slant = beam.at(x1) - beam.at(0);
        EXPECT_EQ(beam.up, c.direction >= 1) << c.name;
        // A small slope, the tune's way or none; level ends, or an inner note that stands out, hold it flat.
        const int runs = slant > 0.01f ? 1 : slant < -0.01f ? -1 : 0;
        EXPECT_TRUE(runs == 0 || runs == c.tune) << c.name << ": " << slant;
        if (c.tune == 0) EXPECT_EQ(runs, 0) << c.name << ": " << slant;
        EXPECT_LE(std::abs(slant), std::min(sp, 0.25f * x1) + 0.01f) << c.name;
        // Every stem is long enough from its beam-side head, and one reaching from below the staff stops near the
        // middle line.
        const int levels = flagCount(c.duration);
        EXPECT_EQ(beam.levels, levels) << c.name;
        for (const BeatRender& b : list) {
            if (b.isEmpty == 1) continue;
            const float length = toBeam * (beam.at(b.beatOffsetMeasureWidth) - b.startY);
            EXPECT_GE(length, (2.5f + 0.75f * std::max(0, levels - 2)) * sp - 0.01f) << c.name;
            EXPECT_GE(toBeam * (beam.at(b.beatOffsetMeasureWidth) - 2 * sp), -1.05f * sp - 0.01f) << c.name;
        }
        // At both ends each beam keeps clear of the lines; a beam half a space thick may lie across or along one
        // instead.
        for (const float x : {0.f, x1})
            for (int level = 0; level < levels; ++level) {
                const float edge = beam.at(x) - toBeam * 0.75f * level * sp, inner = edge - toBeam * thick;
                const int meets = meeting(std::min(edge, inner), std::max(edge, inner), sp);
                EXPECT_GE(meets, 0) << c.name << " at " << x << ", beam " << level << ": " << edge / sp;
                if (thick < 0.4f * sp) EXPECT_EQ(meets, 0) << c.name << ": a thin beam never lies on a line";
            }
    }
}

TEST(GameBeams, SingFruitsQuaversStandInASpaceNotAlongTheFourthLine) {
    // Fa fa mi mi on a wide staff: stems of their least length put the beam's top edge on the fourth line.
    const float sp = 72, thick = rules::gameBeamThickness(10, sp);
    const Array<BeatRender> beats(group({1, 1, 0, 0}, 8, 1, sp, 144));
    const rules::GameBeam beam = rules::placeGameBeam(beats, 0, 3, sp, thick);
    for (const float x : {0.f, 432.f}) {
        EXPECT_GE(beam.at(x) - thick, 3 * sp + rules::kGameBeamClear * sp) << x;
        EXPECT_LE(beam.at(x), 4 * sp - rules::kGameBeamClear * sp) << x;
    }
    // Slanting with the tune where a space holds it, and at most a little.
    EXPECT_LT(beam.slope, 0);
    EXPECT_GE(beam.at(432) - beam.at(0), -0.25f * sp);
}

TEST(GameBeams, ALeapSlantsTheBeam) {
    for (const float sp : {20.f, 72.f}) {
        const Array<BeatRender> beats(group({0, 4}, 8, 1, sp));
        const rules::GameBeam beam = rules::placeGameBeam(beats, 0, 1, sp, rules::gameBeamThickness(10, sp));
        EXPECT_GE(beam.at(140) - beam.at(0), 0.25f * sp - 0.01f) << sp;
    }
}

TEST(GameBeams, SixteenthsRisingOverTheTopLineKeepTheirStemsShort) {
    // Their two beams stand one on each side of the top line, rather than both over it on long stems.
    const float sp = 50;
    const std::vector<BeatRender> list = group({2, 3, 4, 5}, 16, 1, sp, 90);
    const rules::GameBeam beam =
        rules::placeGameBeam(Array<BeatRender>(list), 0, 3, sp, rules::gameBeamThickness(10, sp));
    for (const BeatRender& b : list)
        EXPECT_LE(beam.at(b.beatOffsetMeasureWidth) - b.startY, 3.6f * sp) << b.beatOffsetMeasureWidth;
}

TEST(GameBeams, AStemEndsOnItsGroupsBeamOrShortenedWithoutOne) {
    const float sp = 72, thick = rules::gameBeamThickness(10, sp);
    std::vector<BeatRender> list = group({1, 1, 0, 0, 3}, 8, 1, sp);
    list[4].duration = 4;
    list[4].endY = list[4].startY + 3.5f * sp;
    const Array<BeatRender> beats(list);
    MeasureRender m;
    m.length = 5;
    m.lineGroupArr = Array<int>(std::vector<int>{4, 1});
    m.lineGroupLength = 2;
    const rules::GameBeam beam = rules::placeGameBeam(beats, 0, 3, sp, thick);
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(rules::gameStemEnd(beats, i, 0, m, sp, thick),
                        beam.at(list[static_cast<size_t>(i)].beatOffsetMeasureWidth))
            << i;
    EXPECT_FLOAT_EQ(rules::gameStemEnd(beats, 4, 0, m, sp, thick), rules::shortenedStemEnd(list[4], sp, 0.7f));
    EXPECT_FLOAT_EQ(rules::gameStemEnd(beats, 9, 0, m, sp, thick), 0);
}

} // namespace
} // namespace pellomar
