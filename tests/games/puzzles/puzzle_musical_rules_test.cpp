// The instrument assembly game's rules: the instrument a material names, the cells' symbols and colours, the
// count-down, the scattered places and the record.
#include "games/puzzles/puzzle_musical_rules.h"
#include "games/puzzles/puzzle_musical_pieces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace pellomar::assembly {
namespace {

TEST(PuzzleMusicalRulesTest, TheInstrumentIsLookedUpByItsMemberName) {
    EXPECT_EQ(instrumentNamed("piano"), InstrumentPresentID::Piano_ID);
    EXPECT_EQ(instrumentNamed("Guitar"), InstrumentPresentID::Guitar_ID);
    EXPECT_EQ(instrumentNamed("xylophone"), InstrumentPresentID::Xylophone_ID);
    for (const char* none : {"PIANO", "guitaR", "drum", "", "_ID", "piano_ID"})
        EXPECT_EQ(instrumentNamed(none), std::nullopt) << none;
    EXPECT_EQ(static_cast<int>(InstrumentPresentID::Piano_ID), 2);
    EXPECT_EQ(static_cast<int>(InstrumentPresentID::Xylophone_ID), 13);
    EXPECT_EQ(static_cast<int>(InstrumentPresentID::Guitar_ID), 25);
}

TEST(PuzzleMusicalRulesTest, EachInstrumentHasItsSymbols) {
    using ID = InstrumentPresentID;
    struct Case {
        ID id;
        int pitch;
        std::optional<std::string> symbol;
    };
    for (const Case& c : {Case{ID::Guitar_ID, 60, "1"}, Case{ID::Guitar_ID, 61, "#1"}, Case{ID::Guitar_ID, 66, "#4"},
                          Case{ID::Guitar_ID, 72, "i"}, Case{ID::Guitar_ID, 73, "#i"},
                          Case{ID::Guitar_ID, 74, std::nullopt}, Case{ID::Guitar_ID, 59, std::nullopt},
                          Case{ID::Xylophone_ID, 72, "1"}, Case{ID::Xylophone_ID, 73, "1"},
                          Case{ID::Xylophone_ID, 75, "2"}, Case{ID::Xylophone_ID, 76, "3"},
                          Case{ID::Xylophone_ID, 78, "4"}, Case{ID::Xylophone_ID, 83, "7"},
                          Case{ID::Xylophone_ID, 84, "i"}, Case{ID::Xylophone_ID, 100, "i"},
                          Case{ID::Xylophone_ID, 60, "0"}, Case{ID::Piano_ID, 60, "1"}, Case{ID::Piano_ID, 64, "3"},
                          Case{ID::Piano_ID, 69, "6"}, Case{ID::Piano_ID, 72, "i"}})
        EXPECT_EQ(GetMusicalSymbol(c.id, c.pitch), c.symbol) << static_cast<int>(c.id) << " " << c.pitch;
}

TEST(PuzzleMusicalRulesTest, CellColoursAndTheirText) {
    using ID = InstrumentPresentID;
    EXPECT_EQ(GetMusicalPitchItemColor(ID::Piano_ID, "#FF0000"), (Color{1, 0, 0, 1}));
    EXPECT_EQ(GetMusicalPitchItemColor(ID::Xylophone_ID, "games/p"), (Color{1, 1, 1, 1}));
    EXPECT_EQ(GetMusicalPitchItemColor(ID::Xylophone_ID, "#FF00"), (Color{1, 1, 1, 1}));
    EXPECT_EQ(GetMusicalPitchItemColor(ID::Guitar_ID, "#FF0000"), (Color{0, 1, 1, 1}));
    // Cyan is dark enough for white text; yellow and white are light, pure green is not.
    EXPECT_FALSE(IsLightColor(Color{0, 1, 1, 1}));
    EXPECT_TRUE(IsLightColor(Color{1, 1, 0, 1}));
    EXPECT_FALSE(IsLightColor(Color{0, 1, 0, 1}));
    EXPECT_TRUE(IsLightColor(Color{1, 1, 1, 1}));
}

TEST(PuzzleMusicalRulesTest, TheCountDownShowsMinutesAndSeconds) {
    EXPECT_EQ(countDownText(75), "01:15");
    EXPECT_EQ(countDownText(5), "00:05");
    EXPECT_EQ(countDownText(-3), "00:00");
    EXPECT_EQ(remainingTime(0, 60), 60);
    EXPECT_EQ(remainingTime(0.5f, 61), 30);
    EXPECT_EQ(remainingTime(1, 60), 0);
    EXPECT_EQ(remainingTime(std::numeric_limits<float>::quiet_NaN(), 60), 0);
}

TEST(PuzzleMusicalRulesTest, PiecesScatterInTheTrayAndFallBackNearby) {
    const auto low = [](float lo, float) { return lo; };
    const auto high = [](float, float hi) { return hi; };
    Scatter s = scatterPlace(low);
    EXPECT_FLOAT_EQ(s.x, 133.4f);
    EXPECT_FLOAT_EQ(s.y, 80);
    EXPECT_FLOAT_EQ(s.angle, -80);
    s = scatterPlace(high);
    EXPECT_FLOAT_EQ(s.x, 1200.6f);
    EXPECT_FLOAT_EQ(s.y, 180);
    EXPECT_FLOAT_EQ(s.angle, 100);
    s = fallBack(600, 1334, low);
    EXPECT_FLOAT_EQ(s.x, 599);
    EXPECT_FLOAT_EQ(s.y, 80);
    s = fallBack(20, 1334, high);
    EXPECT_FLOAT_EQ(s.x, 133.4f) << "never left of the tray";
    EXPECT_TRUE(placedAt(0.9f));
    EXPECT_TRUE(placedAt(1.0f));
    EXPECT_FALSE(placedAt(1.1f));
}

// A key 90 by 260 that falls back turned on its end would stand half below the screen low in the band: it lies
// higher, just whole; lying across, or high in the band, it stays where it was drawn.
TEST(PuzzleMusicalRulesTest, APieceFallsBackWholeOnTheScreen) {
    EXPECT_FLOAT_EQ(reachBelow(90, 260, 0), 130);
    EXPECT_NEAR(reachBelow(90, 260, 90), 45, 1e-3f);
    EXPECT_NEAR(reachBelow(90, 260, -90), 45, 1e-3f);
    EXPECT_NEAR(reachBelow(90, 260, 180), 130, 1e-3f);
    EXPECT_NEAR(reachBelow(90, 260, 45), 123.74f, 1e-2f);
    const auto lowOnItsEnd = [](float lo, float hi) { return lo == 80 ? lo : hi; }; // y 80, turned 180
    EXPECT_NEAR(fallBack(600, 1334, lowOnItsEnd, 90, 260).y, 130, 1e-3f);
    const auto lowAcross = [](float lo, float hi) { return lo == 80 ? lo : lo == 50 ? 90.f : hi; }; // y 80, turned 90
    EXPECT_FLOAT_EQ(fallBack(600, 1334, lowAcross, 90, 260).y, 80);
    const auto high = [](float, float hi) { return hi; };
    EXPECT_FLOAT_EQ(fallBack(600, 1334, high, 90, 260).y, 200);
    EXPECT_FLOAT_EQ(fallBack(600, 1334, lowOnItsEnd).y, 80) << "a piece of no size lies where it was drawn";
}

// Six keys drawn anywhere in the band often land on one another; in lanes each keeps a part of its own, and the
// lanes come in a drawn order, not in the order of the keys' places.
TEST(PuzzleMusicalRulesTest, PiecesShareTheTrayInLanesOfTheirOwn) {
    const auto low = [](float lo, float) { return lo; };
    const auto high = [](float, float hi) { return hi; };
    constexpr int kKeys = 6;
    constexpr float kLong = 260, kThick = 90; // a key lying across the tray
    for (const auto& draw : {std::function<float(float, float)>(low), std::function<float(float, float)>(high)}) {
        std::vector<Scatter> places;
        for (int lane = 0; lane < kKeys; ++lane) places.push_back(scatterPlace(draw, lane, kKeys));
        for (int a = 0; a < kKeys; ++a) {
            EXPECT_GE(places[a].x, 133.4f);
            EXPECT_LE(places[a].x, 1200.6f);
            EXPECT_GE(places[a].y, 80);
            EXPECT_LE(places[a].y, 180);
            for (int b = a + 1; b < kKeys; ++b) {
                const float apartX = std::abs(places[a].x - places[b].x), apartY = std::abs(places[a].y - places[b].y);
                EXPECT_TRUE(apartX >= kLong / 3 && (apartX >= kLong || apartY >= kThick / 3))
                    << "lanes " << a << " and " << b << " lie on one another";
            }
        }
    }
    EXPECT_EQ(scatterLanes(4, low), (std::vector<int>{1, 2, 3, 0}));
    EXPECT_EQ(scatterLanes(4, high), (std::vector<int>{0, 1, 2, 3}));
    std::vector<int> drawn = scatterLanes(kKeys, [](float lo, float hi) { return (lo + hi) / 2; });
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, (std::vector<int>{0, 1, 2, 3, 4, 5})) << "every lane once";
    EXPECT_TRUE(scatterLanes(0, low).empty());
}

TEST(PuzzleMusicalRulesTest, TheRecordHoldsTexts) {
    EXPECT_EQ(resultJson("茉莉花", 2, 12.5f, 20),
              R"({"title":"茉莉花","trackNum":"2","totalTime":"12.5","time_consumed":"20"})");
    EXPECT_EQ(generalNumber(30), "30");
    EXPECT_EQ(generalNumber(std::numeric_limits<float>::infinity()), "0");
}

TEST(PuzzleMusicalRulesTest, APiecesColourIsReadFromItsPicturesName) {
    struct Case {
        const char* sprite;
        const char* colour;
    };
    for (const Case& c : {Case{"games/puzzles/art/piano_key_FFC845", "#FFC845"},
                          Case{"games/puzzles/art/piano_key_ffc845.svg", "#ffc845"},
                          Case{"#7BD389_key", "#7BD389"}, Case{"piano_key_slot", ""}, Case{"key", ""},
                          Case{"", ""}, Case{"games/puzzles/art/", ""}})
        EXPECT_EQ(PuzzleMusicalBaseClass::colourOfPicture(c.sprite), c.colour) << c.sprite;
    // A picture whose name gives no colour leaves the cell white.
    EXPECT_EQ(GetMusicalPitchItemColor(InstrumentPresentID::Piano_ID, PuzzleMusicalBaseClass::colourOfPicture("key")),
              (Color{1, 1, 1, 1}));
}

// A song with a note the instrument has no piece for (99), the first and the last of unequal lengths: the note is
// skipped and listed, the notes after it still get their cells, and each cell keeps its own note's length, so the
// tune after a skipped note is not shifted by a beat.
TEST(PuzzleMusicalRulesTest, ASongsCellsSkipNotesWithoutAPieceAndKeepTheirOwnBeats) {
    const std::vector<SongNote> song = {{60, 0.6f}, {99, 1.2f}, {62, 0.3f}, {64, 2.4f}, {99, 0.9f}};
    const SongCells out = songCells(song, [](int pitch) { return pitch != 99; });
    ASSERT_EQ(out.cells.size(), 3u);
    const std::vector<std::pair<int, float>> expected = {{60, 0.6f}, {62, 0.3f}, {64, 2.4f}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(out.cells[i].pitch, expected[i].first) << i;
        EXPECT_FLOAT_EQ(out.cells[i].beatTime, expected[i].second) << i;
    }
    ASSERT_EQ(out.skipped.size(), 2u);
    EXPECT_EQ(out.skipped[0].pitch, 99);
    EXPECT_FLOAT_EQ(out.skipped[1].beatTime, 0.9f);
    EXPECT_TRUE(songCells({}, [](int) { return true; }).cells.empty());
}

} // namespace
} // namespace pellomar::assembly
