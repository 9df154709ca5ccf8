#include "game_kit/rules/held_tone.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace pellomar {
namespace {

/// How many times a tone held for 0.2 s is told over `readings`, one every 32 ms as the tuner sends them: 'S' a
/// steady reading of 294 Hz (the filter let it through), 'w' a reading of 291 Hz that it did not, 'o' one of another
/// note (330 Hz) that it did not, '0' nothing heard; a space only sets the readings apart.
int told(const std::string& readings) {
    HeldTone tone(0.2f);
    int count = 0, at = 0;
    for (char reading : readings) {
        if (reading == ' ') continue;
        const float now = 0.032f * static_cast<float>(at++);
        switch (reading) {
        case 'S': count += tone.hear(294, now) ? 1 : 0; break;
        case 'w': tone.waver(291, now); break;
        case 'o': tone.waver(330, now); break;
        default: tone.waver(0, now); break;
        }
    }
    return count;
}

TEST(HeldTone, AToneThatWaversBetweenSteadyReadingsIsStillOneTone) {
    struct Case {
        const char* readings;
        int told;
        const char* why;
    };
    const Case cases[] = {
        {"SSSSSSSSSS wwwwwwwwww SSSSSSSSSS", 1, "a voice wavering on its note for 0.3 s is the note held on"},
        {"SSSSSSSSSS wwwwwwwwww wwwwwwwwww SSSSSSSSSS", 1, "however long it wavers"},
        {"SSSSSSSSSS oooooooooo SSSSSSSSSS", 2, "another note between is a gap in this one"},
        {"SSSSSSSSSS 0000000000 SSSSSSSSSS", 2, "as is a stretch where nothing is heard"},
        {"SSSS wwwwwwwwww", 0, "wavering alone tells no tone"},
        {"SSSS wwwwwwwwww S", 1, "the next steady reading does, timed from the tone's start"},
        {"wwwwwwwwww SSSS", 0, "wavering before any steady reading times nothing"},
    };
    for (const Case& c : cases) EXPECT_EQ(told(c.readings), c.told) << c.readings << ": " << c.why;
}

TEST(HeldTone, AToneHeldKeepsHoldingUntilItChanges) {
    // Readings every 32 ms: 294 Hz for 0.32 s, then 330 Hz for 0.32 s.
    HeldTone tone(0.15f);
    std::string holding;
    for (int at = 0; at < 20; ++at) {
        const float now = 0.032f * static_cast<float>(at);
        holding += tone.holds(at < 10 ? 294.0f : 330.0f, now) ? 'h' : '.';
    }
    EXPECT_EQ(holding, ".....hhhhh.....hhhhh") << "held from 0.15 s on, on every reading, and again for the new tone";
}

TEST(HeldTone, ANarrowBandHoldsASteadyToneAndNotAGlide) {
    // Readings every 16 ms for 0.3 s: a steady 262 Hz, and a voice gliding up through it at four semitones a second.
    const auto heldIn = [](float cents, bool glides) {
        HeldTone tone(0.05f, cents);
        bool held = false;
        for (int at = 0; at < 19; ++at) {
            const float now = 0.016f * static_cast<float>(at);
            held = tone.holds(262 * (glides ? std::exp2(4 * now / 12) : 1.0f), now) || held;
        }
        return held;
    };
    EXPECT_TRUE(heldIn(15, false));
    EXPECT_FALSE(heldIn(15, true)) << "the glide leaves 15 cents in under 40 ms";
    EXPECT_TRUE(heldIn(50, true)) << "but stays within a quarter tone for over 0.1 s";
}

TEST(HeldTone, ANoteStruckOutOfSilenceOrByALeapStandsFromItsFirstReadingAndAGlideIntoItDoesNot) {
    // Readings every 16 ms, the voice at `cents(t)` above 262 Hz (no reading where it is silent); what struck() says
    // at the last reading up to `at`.
    struct Case {
        float (*cents)(float);
        float at;
        bool struck;
        const char* why;
    };
    constexpr float kSilent = -10000;
    const Case cases[] = {
        {[](float t) { return t < 0.1f ? kSilent : 0.0f; }, 0.12f, true, "a note out of silence, at its first reading"},
        {[](float t) { return t < 0.1f ? kSilent : 0.0f; }, 0.3f, true, "and as long as it lasts"},
        {[](float t) { return t < 0.3f ? -700.0f : 0.0f; }, 0.3f, true, "a note after a leap from another"},
        {[](float t) { return t < 0.3f ? -400 + 400 * t / 0.3f : 0.0f; }, 0.3f, false,
         "a note reached gliding into it, at the reading that reaches it"},
        {[](float t) { return t < 0.3f ? -400 + 400 * t / 0.3f : 0.0f; }, 0.5f, false, "nor once it stands on it"},
        {[](float t) { return t < 0.1f ? kSilent : 400 * (t - 0.1f); }, 0.3f, false,
         "a voice that began out of silence and glides on, once it has left where it began"},
    };
    for (const Case& c : cases) {
        HeldTone tone(0.05f, 15);
        bool struck = false;
        for (int step = 0; 0.016f * static_cast<float>(step) <= c.at + 0.001f; ++step) {
            const float now = 0.016f * static_cast<float>(step), cents = c.cents(now);
            tone.holds(cents == kSilent ? 0 : 262 * std::exp2(cents / 1200), now);
            struck = tone.struck();
        }
        EXPECT_EQ(struck, c.struck) << c.why;
    }
}

/// How many times tones held 0.15 s (or `held`) are told over `seconds` of readings every 32 ms, the voice at
/// `cents(t)` above 262 Hz at time t; only those told from `countFrom` on.
template <typename Path> int toldAlong(Path cents, float seconds, float held = 0.15f, float countFrom = 0) {
    HeldTone tone(held);
    int count = 0;
    for (int at = 0; 0.032f * static_cast<float>(at) < seconds; ++at) {
        const float now = 0.032f * static_cast<float>(at);
        count += tone.hear(262 * std::exp2(cents(now) / 1200), now) && now >= countFrom ? 1 : 0;
    }
    return count;
}

TEST(HeldTone, AVoiceGlidingOnHoldsNoToneHoweverSlowly) {
    // Two octaves up, and two down, at each speed: past its first moments (a voice that has only just begun has not
    // yet glided anywhere), no tone is told on the way, neither one waited for nor one held off it.
    constexpr float kFirstMoments = 0.6f;
    for (float semitones : {0.5f, 1.0f, 2.0f, 3.0f})
        for (float way : {1.0f, -1.0f}) {
            const auto glide = [&](float t) { return way * 100 * semitones * t; };
            const float seconds = 24 / semitones;
            EXPECT_EQ(toldAlong(glide, seconds, 0.15f, kFirstMoments), 0) << semitones * way << " semitones a second";
            EXPECT_EQ(toldAlong(glide, seconds, 0.5f, kFirstMoments), 0)
                << semitones * way << " semitones a second, held 0.5 s";
        }
}

TEST(HeldTone, ANoteReachedByAGlideOrALeapOrSungWithVibratoIsHeld) {
    struct Case {
        float (*cents)(float);
        float seconds;
        int told;
        const char* why;
    };
    const Case cases[] = {
        {[](float) { return 0.0f; }, 1, 1, "a steady note"},
        {[](float t) { return 25 * std::sin(2 * 3.14159f * 5.5f * t); }, 1.5f, 1, "a note with a vibrato"},
        {[](float t) { return t < 1.5f ? 100 * t : 150.0f; }, 2.5f, 2,
         "a glide from silence: where it began (its first moments cannot tell a glide), and where it stops"},
        {[](float t) { return 200 * std::floor(t / 0.4f); }, 1.6f, 4, "a note sung after a leap, on every note"},
        {[](float t) { return 20 * t; }, 1.5f, 1, "a voice sagging a fifth of a semitone a second holds its note"},
    };
    for (const Case& c : cases) EXPECT_EQ(toldAlong(c.cents, c.seconds), c.told) << c.why;
}

} // namespace
} // namespace pellomar
