/*
 * Saves metronome settings through one Settings object and loads them through another, then feeds
 * the loader odd stored values to see what it puts in their place. Each test works on a temporary
 * file of its own, cleared at the start and removed at the end.
 */
#include "practice/metronome/metronome_store.h"

#include "platform/io/settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace pellomar {
namespace {

std::string freshPath(const char* name) {
    const auto path = std::filesystem::temp_directory_path() / (std::string(name) + std::to_string(::getpid()));
    // A process id can come round again, so a leftover file must go, or the test for defaults
    // would read old values.
    std::filesystem::remove(path);
    return path.string();
}

TEST(MetronomeStore, SixEightIsRemembered) {
    const auto path = freshPath("metronome_store");
    {
        // The block ends this object's life before the file is opened again, so the second load
        // cannot lean on values held in memory.
        Settings settings(path);
        const auto defaults = loadMetronomeSettings(settings);
        EXPECT_EQ(defaults.tempo, 90);
        EXPECT_EQ(defaults.tone, 5);
        EXPECT_EQ(defaults.numerator, 4);
        const auto six = parseTimeSignature("6/8");
        ASSERT_TRUE(six);
        MetronomeSettings chosen = defaults;
        chosen.numerator = six->numerator;
        chosen.denominator = six->denominator;
        chosen.quarterNoteMode = true;
        saveMetronomeSettings(settings, chosen);
    }
    Settings reopened(path);
    const auto back = loadMetronomeSettings(reopened);
    EXPECT_EQ(back.numerator, 6);
    EXPECT_EQ(back.denominator, 8);
    EXPECT_TRUE(back.quarterNoteMode);
    EXPECT_EQ(getTempoRule(back.numerator), (std::vector<int>{3, 1, 1, 2, 1, 1}));
    std::filesystem::remove(path);
}

TEST(MetronomeStore, OddStoredValuesReadSafely) {
    const auto path = freshPath("metronome_odd");
    Settings settings(path);
    // The loader replaces each of these: 2 reads as off, tempo 0 becomes 20 and denominator 6
    // becomes 4.
    settings.setInt("base_quarternote", 2);
    settings.setInt("last_tempo", 0);
    settings.setInt("last_denominator", 6);
    const auto s = loadMetronomeSettings(settings);
    EXPECT_FALSE(s.quarterNoteMode);
    EXPECT_EQ(s.tempo, 20);
    EXPECT_EQ(s.denominator, 4);
    EXPECT_EQ(storedSpecialTunings(settings, false).size(), 33u);
    settings.setString("ukuleleTunerJson", R"([{"name":"Mine","keys":["A"],"values":[69]}])");
    EXPECT_EQ(storedSpecialTunings(settings, true).size(), 1u);
    std::filesystem::remove(path);
}

} // namespace
} // namespace pellomar
