/*
 * Checks the play-along rules as plain functions fed with numbers, with no scene or microphone.
 * They follow a run from its start to its end: the backing track and speed are chosen, presses and
 * heard tones are matched to the expected notes, and the results are counted and turned into stars
 * and points. Most of the rules keep no state; the held tone does, and it relies on readings that
 * come in order of time.
 */
#include "games/piano/piano_pitch_match.h"
#include "games/piano/playalong/piano_game_scene.h"
#include "games/piano/playalong/play_along_rules.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

using namespace PlayAlongRules;

TEST(PlayAlongRules, TempoRulesChooseTheTrackAndSpeed) {
    const struct {
        Generation g;
        int score, part;
        BackingTrack track;
        // Wherever a track is chosen and the part tempo is not 0, the speed is the part tempo over
        // the score's: 60 over 80 is 0.75. A part tempo of 0 plays the normal track at speed 1.
        // The length share leaves 1 only for the newer generation at score 80, where 60 gives
        // 80/60; the older one keeps 1 for the same tempos.
        float speed, length;
    } cases[] = {
        {Generation::Newer, 80, 60, BackingTrack::Slow, 0.75f, 80.0f / 60},
        {Generation::Newer, 80, 0, BackingTrack::Normal, 1, 1},
        {Generation::Newer, 80, 65, BackingTrack::Slow, 65.0f / 80, 80.0f / 65},
        {Generation::Newer, 70, 65, BackingTrack::None, 1, 1},
        {Generation::Newer, 50, 60, BackingTrack::Slow, 1.2f, 1},
        {Generation::Newer, 50, 40, BackingTrack::Slow, 0.8f, 1},
        {Generation::Newer, 50, 55, BackingTrack::Normal, 1.1f, 1},
        {Generation::Newer, 50, 50, BackingTrack::None, 1, 1},
        {Generation::Newer, 60, 60, BackingTrack::Slow, 1, 1},
        {Generation::Newer, 60, 70, BackingTrack::Normal, 70.0f / 60, 1},
        {Generation::Newer, 70, 60, BackingTrack::Slow, 60.0f / 70, 1},
        {Generation::Newer, 70, 70, BackingTrack::Normal, 1, 1},
        {Generation::Newer, 0, 60, BackingTrack::None, 1, 1},
        {Generation::Older, 80, 60, BackingTrack::Slow, 0.75f, 1},
        {Generation::Older, 80, 65, BackingTrack::None, 1, 1},
        {Generation::Older, 80, 72, BackingTrack::Slow, 0.9f, 1},
        {Generation::Older, 80, 0, BackingTrack::Normal, 1, 1},
    };
    for (const auto& c : cases) {
        const TempoChoice t = tempoRule(c.g, c.score, c.part);
        EXPECT_EQ(t.track, c.track) << c.score << "/" << c.part;
        EXPECT_FLOAT_EQ(t.speed, c.speed) << c.score << "/" << c.part;
        EXPECT_FLOAT_EQ(t.lengthShare, c.length) << c.score << "/" << c.part;
    }
}

// The answer is the size of the black-key group that all the keys lie in, or -1. Part of a group
// is enough and order does not matter, so 42 with 46 gives 3. A white key spoils the group, as 38
// does beside 37, and so do keys of different octaves, such as 37 and 51.
TEST(PlayAlongRules, KeyGroupsOfBlackKeys) {
    const struct {
        std::vector<int> keys;
        int type;
    } cases[] = {{{37, 39}, 2}, {{42, 44, 46}, 3}, {{61}, 2}, {{60}, -1}, {{}, -1},
                 {{37, 51}, -1}, {{42, 46}, 3}, {{44, 42}, 3}, {{25, 27}, 2}, {{37, 38}, -1}};
    for (const auto& c : cases) EXPECT_EQ(keyGroupType(c.keys), c.type) << c.keys.size();
}

TEST(PlayAlongRules, APressAnswersTheNearerBeatWithinItsWindow) {
    // 100 units a second: 19 units is 0.19 s.
    const float v = 100;
    // Distance over speed must be strictly below the window, so 20 units, exactly 0.2 s, is
    // already too far. The first window belongs to the current beat and the second to the next,
    // which is why 39 units still answers the next beat under a window of 0.4.
    EXPECT_EQ(pressAnswer({19, true}, {60, true}, v, 0.2f, 0.2f), PressAnswer::Current);
    EXPECT_EQ(pressAnswer({20, true}, {60, true}, v, 0.2f, 0.2f), PressAnswer::None);
    EXPECT_EQ(pressAnswer({60, true}, {19, true}, v, 0.2f, 0.2f), PressAnswer::Next);
    EXPECT_EQ(pressAnswer({60, true}, {39, true}, v, 0.2f, 0.4f), PressAnswer::Next);
    EXPECT_EQ(pressAnswer({60, true}, {40, true}, v, 0.2f, 0.4f), PressAnswer::None);
    // The nearer beat decides, even when the other would match.
    EXPECT_EQ(pressAnswer({10, false}, {12, true}, v, 0.2f, 0.4f), PressAnswer::None);
    // At equal distance the current beat wins.
    EXPECT_EQ(pressAnswer({5, true}, {5, true}, v, 0.2f, 0.2f), PressAnswer::Current);
    // With no speed a distance cannot be turned into a time, so nothing is answered, however near
    // the beat is.
    EXPECT_EQ(pressAnswer({5, true}, {5, true}, 0, 0.2f, 0.2f), PressAnswer::None);
}

TEST(PlayAlongRules, FiguresAndStarsOfARun) {
    const Figures perfect = figures(12, 12, 12);
    EXPECT_FLOAT_EQ(perfect.total, 100);
    EXPECT_EQ(perfect.rhythmStar, 5);
    EXPECT_EQ(perfect.pitchStar, 5);
    EXPECT_EQ(perfect.completionStar, 5);
    EXPECT_EQ(perfect.totalStar, 5);
    // The points are the total plus 20 for each right note: 100 + 240 = 340 here.
    EXPECT_FLOAT_EQ(perfect.panelScore, 100 + 20 * 12);

    // Nothing played earns nothing: no star in any row and no points, not a floor of encouragement.
    const Figures nothing = figures(0, 12, 0);
    EXPECT_FLOAT_EQ(nothing.total, 0);
    EXPECT_FLOAT_EQ(nothing.panelScore, 0);
    EXPECT_EQ(nothing.rhythmStar, 0);
    EXPECT_EQ(nothing.pitchStar, 0);
    EXPECT_EQ(nothing.completionStar, 0);
    EXPECT_EQ(nothing.totalStar, 0);

    // One right note of twelve, out of time: the stars of a weak run, and only the points it earned.
    const Figures one = figures(1, 12, 0);
    // Pitch and completeness together carry 55 of the 100 points and timing the other 45, so one
    // right note of twelve out of time is worth 55/12, about 4.6.
    EXPECT_FLOAT_EQ(one.total, 55.0f / 12);
    EXPECT_EQ(one.rhythmStar, 0);
    EXPECT_EQ(one.pitchStar, 2);
    EXPECT_EQ(one.completionStar, 3);
    EXPECT_EQ(one.totalStar, 2);

    // The screen keys give no timing: pitch and completeness only.
    const Figures keys = figures(14, 14, 0);
    EXPECT_FLOAT_EQ(keys.total, 55);
    EXPECT_EQ(keys.totalStar, 3);
    EXPECT_FLOAT_EQ(keys.panelScore, 55 + 280);

    // No judged note is no share at all, not a division by zero.
    const Figures none = figures(0, 0, 0);
    EXPECT_FLOAT_EQ(none.pitch, 0);
    EXPECT_FLOAT_EQ(none.rhythm, 0);
    EXPECT_FLOAT_EQ(none.total, 0);
    EXPECT_EQ(none.totalStar, 0);
}

// The second number of a result is its beat and the last its offset. Beat 1 comes twice and its
// later offset replaces the earlier one; counting both would give five timed notes instead of
// four.
TEST(PlayAlongRules, TimingCountsEachNoteOnceByItsLastResult) {
    const TrackResult results[] = {{1, 1, 0, 3}, {1, 1, 0, 7}, {1, 2, 0, -9}, {1, 3, 1, -5}, {1, 4, 0, 6}, {1, 5, 1, 5}};
    const TimingCounts c = timingCounts(results);
    EXPECT_EQ(c.timed, 4);   // beat 1 once, beats 3, 4 and 5; beat 2 has no timing
    EXPECT_EQ(c.perfect, 2); // -5 and 5; beat 1's last offset is 7
}

TEST(PlayAlongRules, UploadProgressText) {
    EXPECT_EQ(uploadProgressText(0.456f), "正在合成...46%");
    EXPECT_EQ(uploadProgressText(1), "正在合成...100%");
    // The share is rounded to a whole percent, and one below zero shows as 0 rather than as a
    // negative number.
    EXPECT_EQ(uploadProgressText(-3), "正在合成...0%");
}

// The limit is strict: C4 is about 261.6 Hz, so 255 is 6.6 away and heard, while 250 is 11.6 away
// and is not. A frequency of 0 matches no key.
TEST(PlayAlongRules, HeardPitchIsWithinTenHertz) {
    const float c4 = pianoPitchFrequency(60);
    EXPECT_TRUE(heardPitch(c4 + 9.9f, 60));
    EXPECT_FALSE(heardPitch(c4 + 10, 60));
    EXPECT_FALSE(heardPitch(0, 60));
    EXPECT_TRUE(heardPitch(255, 60));
    EXPECT_FALSE(heardPitch(250, 60));
    EXPECT_TRUE(heardPitchOrOctave(pianoPitchFrequency(72), 60));
    EXPECT_TRUE(heardPitchOrOctave(pianoPitchFrequency(48), 60));
    const int group[] = {60, 64, 67};
    EXPECT_TRUE(heardAnyPitch(pianoPitchFrequency(67) + 3, group));
    // F4, about 349 Hz, is nearly 20 Hz from E4, the closest key of the group.
    EXPECT_FALSE(heardAnyPitch(pianoPitchFrequency(65), group));
}

TEST(PlayAlongRules, AToneCountsAsHeldOnceItStaysForItsTime) {
    // Feeds a reading every 0.05 s from `from` to `to` and gives the times at which the tone was told held.
    const auto feed = [](HeldTone& tone, float hz, int from, int to) {
        // The tone is taken by reference, so its state carries over from one call to the next and
        // a test can go on where the last call stopped.
        std::vector<int> told;
        for (int step = from; step <= to; ++step)
            if (tone.hear(hz, static_cast<float>(step) * 0.05f)) told.push_back(step);
        return told;
    };
    using Steps = std::vector<int>;
    // At 0.05 s a reading, 0.375 s falls halfway between 7 and 8 steps. The tone is thus told on
    // the eighth step after its start, and rounding in the times cannot shift that.
    HeldTone held(0.375f);
    EXPECT_EQ(feed(held, 262, 0, 20), Steps{8}) << "told once, after its time";
    EXPECT_EQ(feed(held, 330, 21, 40), Steps{29}) << "a new tone is told in its turn";

    HeldTone wobbling(0.375f);
    EXPECT_EQ(feed(wobbling, 262, 0, 3), Steps{});
    // A quarter tone above 262 Hz is about 7.7 Hz, so 266 does not restart the clock and the tone
    // is still timed from step 0.
    EXPECT_EQ(feed(wobbling, 266, 4, 8), Steps{8}) << "within a quarter tone it is the same tone";

    HeldTone scooped(0.375f);
    EXPECT_EQ(feed(scooped, 240, 0, 4), Steps{});
    // From 240 to 262 Hz is more than a semitone, so the clock restarts at step 5 and the tone is
    // due at step 13.
    EXPECT_EQ(feed(scooped, 262, 5, 12), Steps{}) << "the tone it settles on starts again";
    EXPECT_EQ(feed(scooped, 262, 13, 13), Steps{13});

    HeldTone broken(0.375f);
    EXPECT_EQ(feed(broken, 262, 0, 4), Steps{});
    // No reading comes for 0.3 s between steps 4 and 10. The same frequency then counts as a new
    // tone, due at 10 + 8 = 18.
    EXPECT_EQ(feed(broken, 262, 10, 17), Steps{}) << "silence between readings ends the tone";
    EXPECT_EQ(feed(broken, 262, 18, 18), Steps{18});

    HeldTone followed(0.375f);
    for (int step = 0; step <= 10; ++step) followed.follow(262, static_cast<float>(step) * 0.05f);
    EXPECT_EQ(feed(followed, 262, 11, 14), Steps{11}) << "a tone followed while it could not be told is told at once";
    for (int step = 15; step <= 20; ++step) followed.follow(330, static_cast<float>(step) * 0.05f);
    // The tone began at step 15 while only followed, so it is due at step 23, although hear first
    // sees it at 21.
    EXPECT_EQ(feed(followed, 330, 21, 25), Steps{23}) << "a tone begun while followed is timed from its start";
}

// The theme is the type's number less one, written as text. The whole text must be a number, so
// "5a" gives an empty theme instead of being read as 5.
TEST(PlayAlongRules, TheSceneThemeOfAMaterialType) {
    EXPECT_EQ(themeOfMaterialType("5"), "4");
    EXPECT_EQ(themeOfMaterialType("2"), "1");
    EXPECT_EQ(themeOfMaterialType("1"), "0");
    EXPECT_EQ(themeOfMaterialType(""), "");
    EXPECT_EQ(themeOfMaterialType("five"), "");
    EXPECT_EQ(themeOfMaterialType("5a"), "");
}

} // namespace
} // namespace pellomar
