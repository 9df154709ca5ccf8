#include "game_kit/rules/held_tone.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace pellomar
