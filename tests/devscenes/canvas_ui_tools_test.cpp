/*
 * Fixes the instrument list, the file paths and the slide movement of the canvas tools, all as
 * plain functions without a scene. The movement is worked out one frame at a time: slideStep takes
 * a position, a target and a frame time, and gives either the next position or nothing once the
 * slide is over.
 */
#include "devscenes/instruments/canvas_ui_tools.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace pellomar;
using namespace pellomar::devscenes;
using KBTMusical::EMusicalType;

namespace {

TEST(CanvasUITools, TheListHoldsFourteenInstrumentsInOrderEachReadBackByItsExactName) {
    const auto list = toolInstruments();
    ASSERT_EQ(list.size(), 14u);
    // The enum values in list order, which is not numeric order; moving an entry fails here.
    const int values[] = {1, 6, 17, 11, 12, 0, 8, 2, 14, 13, 10, 3, 4, 21};
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(static_cast<int>(list[i]), values[i]) << i;
        EXPECT_EQ(toolInstrument(KBTMusical::musicalName(list[i])), list[i]) << i;
    }
    for (const char* wrong : {"", "ukulele", " Ukulele", "Ukulele ", "Kalimba"})
        EXPECT_EQ(toolInstrument(wrong), std::nullopt) << '"' << wrong << '"';
}

TEST(CanvasUITools, AnInstrumentsFilesLieBelowTheDataFolder) {
    const ToolFiles f = toolFiles("Ukulele", "/data", "Android");
    EXPECT_EQ(f.modelArchive, "/data/Assetbundle/Android/Ukulele.assetbundle");
    EXPECT_EQ(f.score, "/data/qvt/Ukulele.qvt");
    EXPECT_EQ(f.soundFont, "/data/MIDI/default.sf2");
}

TEST(CanvasUITools, ASlideClosesInByFourTimesTheFrameAndEndsWithinReachWithoutSnapping) {
    // Only x moves: 20 - 380 + 114 = -246.
    EXPECT_EQ(slidOutPlace({20, -50, 0}, 380, 114), glm::vec3(-246, -50, 0));

    struct Case {
        const char* what;
        glm::vec3 at, target;
        float dt;
        std::optional<glm::vec3> next;
    };
    // The share covered is 4 * dt, so 1/16 s gives a quarter and 0.125 s a half. A distance of 0.1
    // already ends the slide and 0.11 does not. The end is nullopt, not the target, so the last
    // position stays slightly off.
    const Case cases[] = {
        {"a quarter of the way at 1/16 s", {0, 0, 0}, {100, 0, 0}, 1.0f / 16, glm::vec3(25, 0, 0)},
        {"the way back", {100, 0, 0}, {0, 0, 0}, 1.0f / 16, glm::vec3(75, 0, 0)},
        {"on every axis", {0, 10, 0}, {40, 30, 0}, 0.125f, glm::vec3(20, 20, 0)},
        {"just beyond reach still moves", {0, 0, 0}, {0.11f, 0, 0}, 0.125f, glm::vec3(0.055f, 0, 0)},
        {"within reach it ends where it is", {0, 0, 0}, {0.1f, 0, 0}, 0.125f, std::nullopt},
        {"at the target", {5, 5, 5}, {5, 5, 5}, 0.125f, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto next = slideStep(c.at, c.target, c.dt);
        // Asserted, because the comparisons below read both optionals.
        ASSERT_EQ(next.has_value(), c.next.has_value()) << c.what;
        if (next) {
            EXPECT_NEAR(next->x, c.next->x, 1e-4f) << c.what;
            EXPECT_NEAR(next->y, c.next->y, 1e-4f) << c.what;
        }
    }
}

} // namespace
