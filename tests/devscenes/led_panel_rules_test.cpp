/*
 * Checks what the LED panel sends, from the name of a button to the lit positions. Chord and grid
 * names become a flat list of string and fret pairs, BLEHelper::calLedData turns the pairs into a
 * frame, and lit() reads the frame back into positions, so the tests compare lights rather than
 * raw bytes. The last test covers the address typed for a test server, which is used, refused or,
 * when empty, reset.
 */
#include "bridge/ble/ble_helper.h"
#include "devscenes/panel/led_panel_rules.h"

#include <gtest/gtest.h>

#include <set>

using namespace pellomar;
using namespace pellomar::devscenes;

namespace {

/// The positions a frame lights, from its bitmap.
std::set<int> lit(const ble_frames::Frame& frame) {
    // The bitmap starts at byte 2 and positions count from 1, lowest bit first: bit 0 of byte 3 is
    // (3 - 2) * 8 + 0 + 1 = 9.
    std::set<int> out;
    for (std::size_t byte = 2; byte < frame.size(); ++byte)
        for (int bit = 0; bit < 8; ++bit)
            if (frame[byte] & (1u << bit)) out.insert(static_cast<int>((byte - 2) * 8 + bit + 1));
    return out;
}

TEST(LedPanelRules, EveryChordLightsItsShapeReadAsFretsOfGCEA) {
    // The frets of the strings G, C, E, A: string 4 is G, string 1 is A.
    const std::vector<std::pair<std::string, std::array<int, 4>>> shapes = {
        {"TurnChordC", {0, 0, 0, 3}},   {"TurnChordDm", {2, 2, 1, 0}}, {"TurnChordF", {2, 0, 1, 0}},
        {"TurnChordG", {0, 2, 3, 2}},   {"TurnChordD", {2, 2, 2, 0}},  {"TurnChordDd", {2, 2, 2, 5}},
        {"TurnChordD6", {2, 2, 2, 2}},  {"TurnChordEm7", {0, 2, 0, 2}}, {"TurnChordC7", {0, 0, 0, 1}},
        {"TurnChordG7", {0, 2, 1, 2}},  {"TurnChordGbm", {2, 1, 2, 0}}, {"TurnChordBm", {4, 2, 2, 2}},
        {"TurnChordEmin", {4, 4, 3, 2}}, {"TurnChordEm", {0, 4, 3, 2}}, {"TurnChordA", {2, 1, 0, 0}},
        {"TurnChordE7", {1, 2, 0, 2}},  {"TurnChordFm", {1, 0, 1, 3}},
    };
    // A chord added to the panel without a shape in this table fails here.
    ASSERT_EQ(panelChords().size(), shapes.size());
    for (const auto& [operation, gcea] : shapes) {
        std::set<int> expected;
        for (int i = 0; i < 4; ++i) {
            // The table runs from string 4 down to 1, so index 3 is string 1. For TurnChordC only
            // that string is fretted, at 3, and the position is 1 + 4 * (3 - 1) = 9. Open strings
            // light nothing.
            const int string = 4 - i, fret = gcea[static_cast<std::size_t>(i)];
            if (fret > 0) expected.insert(string + 4 * (fret - 1));
        }
        const auto pairs = chordPairs(operation);
        ASSERT_TRUE(pairs) << operation;
        EXPECT_EQ(lit(BLEHelper::calLedData(4, *pairs, false)), expected) << operation;
    }
    EXPECT_FALSE(chordPairs("TurnChordAm")) << "Am toggles the device overlay and lights nothing";
}

TEST(LedPanelRules, GridNamesAreTwoDecimalsJoinedByADash) {
    // Both parts must be plain digits with one dash between them; a blank, a missing part or a
    // third part makes the name no position.
    const std::vector<std::pair<std::string, std::optional<std::pair<int, int>>>> cases = {
        {"2-3", std::pair{2, 3}}, {"4-36", std::pair{4, 36}}, {"1-1", std::pair{1, 1}},
        {"2", std::nullopt},      {"a-3", std::nullopt},      {"2-", std::nullopt},
        {"-3", std::nullopt},     {"2-3-4", std::nullopt},    {"2 -3", std::nullopt},
    };
    for (const auto& [name, want] : cases) EXPECT_EQ(beatPosition(name), want) << name;
}

TEST(LedPanelRules, ASelectionIsSentInTheOrderChosenAndNothingWhenOneNameIsNoPosition) {
    std::vector<std::string> chosen;
    // Picking a name a second time takes it out again, so "3-1" leaves no trace.
    for (const char* name : {"1-1", "4-2", "3-1", "3-1"}) pickBeat(chosen, name);
    EXPECT_EQ(chosen, (std::vector<std::string>{"1-1", "4-2"}));
    EXPECT_EQ(selectionPairs(chosen), (std::vector<int>{1, 1, 4, 2}));
    // An empty selection is a valid, empty list that switches the LEDs off. A bad name gives
    // nullopt for the whole selection, even if the others are good, so the two must stay distinct.
    EXPECT_EQ(selectionPairs({}), std::vector<int>{});
    EXPECT_TRUE(lit(BLEHelper::calLedData(4, *selectionPairs({}), false)).empty()) << "all LEDs off";
    EXPECT_FALSE(selectionPairs({"1-1", "x"}));
}

TEST(LedPanelRules, TheTestServerTakesOnlyAWebAddressAndAnEmptyFieldRestoresTheOwnOne) {
    using Kind = TestServerChange::Kind;
    const std::vector<std::pair<std::string, Kind>> cases = {
        {"", Kind::Restore},
        {"http://10.0.0.5:8080/v2/", Kind::Use},
        {"https://test.example/api/", Kind::Use},
        {"10.0.0.5", Kind::Refuse},
        {"ftp://10.0.0.5/", Kind::Refuse},
        {"http://", Kind::Refuse},
        {"http:///v2/", Kind::Refuse},
        {"javascript:alert(1)", Kind::Refuse},
        {"http://a b/", Kind::Refuse},
        {"http://a/\r\nHost: b", Kind::Refuse},
    };
    for (const auto& [text, kind] : cases) EXPECT_EQ(testServerChange(text).kind, kind) << text;
    EXPECT_EQ(testServerChange("").toast, "ip已恢复");
    EXPECT_EQ(testServerChange("http://10.0.0.5/").toast, "ip已修改为：http://10.0.0.5/");
}

} // namespace
