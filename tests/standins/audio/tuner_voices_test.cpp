#include "fake_host.h"
#include "rendered_notes.h"
#include "test_signals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace pellomar {
namespace {

TEST(TunerOnVoices, ReadsTheLowChoirNotesOfOtherFontsInTheirOwnOctave) {
    // The choir aahs of three sound fonts the tracker was never tuned on, held straight and with a vibrato, from C3 to
    // C4. A sampled choir's low note swells its upper voices now and then, mid-note, so that the octave above or two
    // octaves above outweighs its own: no reading names such an octave.
    constexpr int kChoir = 52, kHighest = 60;
    int notes = 0;
    for (const std::string& font : testsignals::renderedFonts())
        for (const auto& note : testsignals::renderedNotes(PELLOMAR_TEST_NOTES_DIR, "voice", font)) {
            if (note.program != kChoir || note.pitch > kHighest) continue;
            ++notes;
            SCOPED_TRACE(::testing::Message() << font << " program " << note.program << " pitch " << note.pitch
                                              << " vibrato " << note.vibratoCents);
            testing::FakeHost host;
            void* engine = audioProcess_new(32000);
            audioProcess_start(engine);
            audioProcess_enableTuneCal(engine, 1);
            auto sound = note.sound;
            testsignals::addNoise(sound, 20, uint32_t(note.pitch + note.program));
            const double start = host.nextSampleMs();
            host.hear(sound);
            const double nominal = 440.0 * std::pow(2.0, (note.pitch - 69) / 12.0);
            for (auto& message : host.take("tunerCallFromJava")) {
                float hz = 0, amplitude = 0;
                ASSERT_EQ(2, std::sscanf(message.text.c_str(), "%f-%f", &hz, &amplitude)) << message.text;
                const double t = (message.atMs - start) / 1000 - note.onset;
                if (hz <= 0 || t < 0 || t > note.length) continue;
                EXPECT_LT(std::fabs(1200 * std::log2(hz / nominal)), 600) << hz << " Hz at " << t << " s";
            }
            audioProcess_free(engine);
        }
    EXPECT_EQ(notes, 10 * int(testsignals::renderedFonts().size()));
}

} // namespace
} // namespace pellomar
