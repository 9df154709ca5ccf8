#include "fake_host.h"
#include "reference_pitch.h"
#include "rendered_notes.h"
#include "standins/host/font_voice.h"
#include "test_signals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <vector>

namespace pellomar {
namespace {

/// A tuner reading: `t` seconds after the sound heard began.
struct Reading {
    double t;
    float hz;
};

/// What the tuner reads of `sound` heard on its own at the microphone's rate, with noise `noiseDB` under it, after
/// `lead` samples of silence (which place it within the tuner's hop).
std::vector<Reading> tunerReadings(std::vector<float> sound, double noiseDB, uint32_t seed, size_t lead = 0) {
    testing::FakeHost host;
    void* engine = audioProcess_new(testing::FakeHost::kEngineRate);
    audioProcess_start(engine);
    audioProcess_enableTuneCal(engine, 1);
    testsignals::addNoise(sound, noiseDB, seed);
    host.hear(std::vector<float>(lead, 0.0f));
    host.take("tunerCallFromJava");
    const double start = host.nextSampleMs();
    host.hear(sound);
    std::vector<Reading> readings;
    for (auto& message : host.take("tunerCallFromJava")) {
        float hz = 0, amplitude = 0;
        if (std::sscanf(message.text.c_str(), "%f-%f", &hz, &amplitude) != 2) ADD_FAILURE() << message.text;
        else readings.push_back({(message.atMs - start) / 1000, hz});
    }
    audioProcess_free(engine);
    return readings;
}

/// Where the samples end that a reading heard, `t` seconds after the sound began, in seconds from that moment: the
/// sound heard after `lead` samples of silence, from which the tuner's hops are counted.
double heardUntil(double t, size_t lead = 0) {
    const double leadMs = 1000.0 * double(lead) / testing::FakeHost::kMicRate;
    return (testing::FakeHost::tunerHeardUntilMs(1000 * t + leadMs, 0) - leadMs) / 1000;
}

/// What the singing games take for a note from the tuner's readings, the latest last: once four readings have come,
/// the median of the last four where three of them lie within a hertz of it; 0 otherwise.
float steadyMedian(const std::vector<float>& readings) {
    if (readings.size() < 4) return 0;
    std::vector<float> window;
    for (auto r = readings.end() - 4; r != readings.end(); ++r)
        if (*r > 0) window.push_back(*r);
    if (window.size() < 3) return 0;
    std::sort(window.begin(), window.end());
    const size_t n = window.size();
    const float median = n % 2 ? window[n / 2] : (window[n / 2 - 1] + window[n / 2]) / 2;
    return std::count_if(window.begin(), window.end(), [&](float f) { return std::fabs(f - median) < 1; }) >= 3 ? median
                                                                                                                : 0;
}

/// A steady reading of the singing games: `t` seconds into the note, and where the samples it heard end.
struct SteadyReading {
    double t, heard;
    float hz;
};

/// The steady readings that the singing games take of a rendered note, held to its length, after `lead` samples of
/// silence.
std::vector<SteadyReading> steadyReadings(const testsignals::RenderedNote& note, size_t lead) {
    std::vector<float> readings;
    std::vector<SteadyReading> steady;
    for (const auto& [heard, hz] : tunerReadings(note.sound, 50, uint32_t(note.pitch * 5 + note.program), lead)) {
        const double t = heard - note.onset;
        if (t < 0 || t > note.length) continue;
        readings.push_back(hz);
        if (const float median = steadyMedian(readings); median > 0) steady.push_back({t, heard, median});
    }
    return steady;
}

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
            const double nominal = 440.0 * std::pow(2.0, (note.pitch - 69) / 12.0);
            for (const auto& [heard, hz] : tunerReadings(note.sound, 20, uint32_t(note.pitch + note.program))) {
                const double t = heard - note.onset;
                if (hz <= 0 || t < 0 || t > note.length) continue;
                EXPECT_LT(std::fabs(1200 * std::log2(hz / nominal)), 600) << hz << " Hz at " << t << " s";
            }
        }
    EXPECT_EQ(notes, 10 * int(testsignals::renderedFonts().size()));
}

TEST(TunerOnVoices, ReadsAChoirsBeatingVoicesAsOneSteadyNote) {
    // A sampled choir sounds several voices a little apart, which beat: from D#4 up, over 64 ms its fundamental wanders
    // by a quarter tone from hop to hop, and its second partial apart from it. A listener hears one steady note, and
    // the games take a note once three of four readings lie within a hertz of their median: held straight, every
    // choir note of each font gives such a reading again and again.
    constexpr int kChoir = 52, kLowest = 63, kSteadyHops = 4;
    constexpr double kHeldFrom = 0.35, kHeldTo = 1.25;
    int notes = 0;
    for (const std::string& font : testsignals::renderedFonts())
        for (const auto& note : testsignals::renderedNotes(PELLOMAR_TEST_NOTES_DIR, "voice", font)) {
            if (note.program != kChoir || note.pitch < kLowest || note.vibratoCents > 0) continue;
            ++notes;
            std::vector<float> readings;
            int steady = 0;
            for (const auto& [heard, hz] : tunerReadings(note.sound, 20, uint32_t(note.pitch + note.program))) {
                const double t = heard - note.onset;
                if (t < kHeldFrom || t > kHeldTo) continue;
                readings.push_back(hz);
                if (hz > 0) steady += steadyMedian(readings) > 0;
            }
            EXPECT_GE(steady, kSteadyHops) << font << " choir pitch " << note.pitch;
        }
    EXPECT_EQ(notes, 4 * int(testsignals::renderedFonts().size()));
}

TEST(TunerOnVoices, GivesAHeldChoirNoteSteadyReadingsSoonOnEveryFont) {
    // The notes a child sings a bird free with, C4 to G4 on "ah", each held 0.8 s, heard at the microphone's rate. A
    // sampled choir's beating voices move its fundamental by a quarter tone from hop to hop, fade it for a moment and
    // smear its partials off their places: read hop by hop, withheld wherever one of those showed, two fonts' D4 gave
    // readings up to 6 Hz apart that the games took once at most, late in the note, and a bird waited in vain. Each
    // note gives such a reading soon, within the birds' 7 Hz of what the sample sounds over the stretch the four
    // readings heard (the fonts' choirs lie up to 40 cents off their keys and drift by a few hertz as they are held),
    // and again while it is held, wherever within the tuner's hop the child began to sing. A choir whose voices swell
    // again on their note begins no new one there: taken for an attack, it put MuseScore's G4 off to 0.61 s.
    constexpr double kSoonSeconds = 0.6, kInTuneHz = 7, kHeardSeconds = 0.16;
    constexpr int kLeastSteady = 3, kPlaces = 7;
    int notes = 0;
    for (const std::string& font : testsignals::renderedTakeFonts())
        for (const auto& note : testsignals::renderedNotes(PELLOMAR_TEST_NOTES_DIR, "held-choir", font)) {
            ++notes;
            SCOPED_TRACE(::testing::Message() << font << " pitch " << note.pitch);
            const double nominal = 440.0 * std::pow(2.0, (note.pitch - 69) / 12.0);
            for (int place = 0; place < kPlaces; ++place) {
                const size_t lead = size_t(place) * testing::FakeHost::kHop / kPlaces;
                SCOPED_TRACE(::testing::Message() << lead << " samples into the hop");
                const std::vector<SteadyReading> steady = steadyReadings(note, lead);
                for (const auto& [t, heard, median] : steady) {
                    const double sung = testsignals::heardPitch(
                        note.sound, size_t(std::max(0.0, heard - kHeardSeconds) * testsignals::kMicRate),
                        size_t(heard * testsignals::kMicRate), testsignals::kMicRate, nominal);
                    EXPECT_LT(std::fabs(median - sung), kInTuneHz)
                        << median << " Hz at " << t << " s, the choir " << sung;
                }
                ASSERT_FALSE(steady.empty()) << "no steady reading";
                EXPECT_LT(steady.front().t, kSoonSeconds);
                EXPECT_GE(int(steady.size()), kLeastSteady);
            }
        }
    EXPECT_EQ(notes, 5 * int(testsignals::renderedTakeFonts().size()));
}

TEST(TunerOnVoices, KeepsAChoirsMeasuresThroughTheDipOfItsAttack) {
    // A sampled choir's attack may leap out of quiet as a pluck does and dip for a few hops before its voices swell
    // again on their note. Taken for a pluck until the swell, the voices' measures were let go through the dip, and
    // the games waited on them afresh from there: MuseScore's E4 and F4 and the large font's F4 gave their first
    // steady reading 0.41 s into the note at some places of the tuner's hop. Kept through the dip, they count as soon
    // as it swells.
    constexpr double kSoonSeconds = 0.4;
    constexpr int kPlaces = 7;
    const std::vector<std::pair<std::string, int>> dipping = {{"musescore", 64}, {"musescore", 65}, {"fluid", 65}};
    int notes = 0;
    for (const auto& [font, pitch] : dipping)
        for (const auto& note : testsignals::renderedNotes(PELLOMAR_TEST_NOTES_DIR, "held-choir", font)) {
            if (note.pitch != pitch) continue;
            ++notes;
            for (int place = 0; place < kPlaces; ++place) {
                const size_t lead = size_t(place) * testing::FakeHost::kHop / kPlaces;
                const std::vector<SteadyReading> steady = steadyReadings(note, lead);
                ASSERT_FALSE(steady.empty()) << font << " pitch " << pitch << ", " << lead << " samples into the hop";
                EXPECT_LT(steady.front().t, kSoonSeconds)
                    << font << " pitch " << pitch << ", " << lead << " samples into the hop";
            }
        }
    EXPECT_EQ(notes, int(dipping.size()));
}

TEST(TunerOnVoices, ReadsAChoirSwelledOnItsNoteThroughTheHopsItsVoicesSmear) {
    // A choir's beating voices smear its harmonics off their places for a hop now and then, so that less than half of
    // the sound lies on them, as where two strings sound at once. Where the sound swelled again on the note it holds
    // (strings are struck, not swelled), such a hop still reads the note: withheld, it cost the birds' steady reading
    // a hop or more. MuseScore's and the large font's choirs as the microphone's font voice sings them, their attack
    // at places of the hop where such a hop held the first steady reading back by 96-160 ms.
    struct Case {
        std::string font;
        int pitch, place; // the attack at `place` sixteenths into the tuner's hop
        double within;    // seconds after the onset by which the first steady reading comes
    };
    const std::vector<Case> cases = {{"musescore", 62, 7, 0.45}, {"musescore", 64, 7, 0.3}, {"fluid", 62, 5, 0.45}};
    std::map<std::string, std::string> fontFiles;
    std::ifstream list(std::string(PELLOMAR_TEST_NOTES_DIR) + "/fonts.txt");
    for (std::string name, file; list >> name >> file;) fontFiles[name] = file;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.font << " pitch " << c.pitch << ", " << c.place << "/16 of the hop in");
        ASSERT_TRUE(fontFiles.count(c.font));
        const NoteVoice voice = standin::soundFontVoice(fontFiles[c.font]);
        ASSERT_TRUE(voice);
        const std::optional<PcmData> sung = voice({{.midi = c.pitch, .seconds = 0.8f, .timbre = Timbre::Voice}});
        ASSERT_TRUE(sung);
        testsignals::RenderedNote note;
        note.pitch = c.pitch;
        note.program = standin::fontProgram(Timbre::Voice, false);
        note.length = 0.8;
        note.sound = sung->samples;
        const std::vector<SteadyReading> steady = steadyReadings(note, size_t(c.place) * testing::FakeHost::kHop / 16);
        ASSERT_FALSE(steady.empty());
        EXPECT_LT(steady.front().t, c.within);
    }
}

/// Where in the tuner's hop a run begins, as a share of kPlaces: each run is a test of its own, so that the runs go
/// side by side.
class TunerOnVoicesBegun : public ::testing::TestWithParam<int> {
public:
    static constexpr int kPlaces = 4;
};

TEST_P(TunerOnVoicesBegun, AVoicesFirstReadingsFollowTheSoundItMakes) {
    // A sampled voice scoops into its note: the "oo" of these fonts begins up to half a semitone sharp and settles on
    // its note over 150-250 ms. A new note's first readings follow what the voice sounds over the latest samples each
    // one heard: neither the partials of the note before, which wandered apart, nor its vibrato shape them. The notes
    // are sung one after another to one listener, choir and voice, each held straight, their attacks falling anywhere
    // within the tuner's hop. Each is held against the samples it heard, which end up to a microphone's block before it
    // goes out: by then the voice has moved on.
    constexpr int kVoice = 53, kRate = testing::FakeHost::kMicRate;
    // What a reading weighs most: the latest stretch of the samples it heard.
    constexpr double kAttack = 0.3, kHeardSeconds = 0.064, kWithinCents = 32;
    int notes = 0;
    // The whole run begun at several places of the hop, so that each note's attack falls at as many more.
    const int place = GetParam();
    SCOPED_TRACE(::testing::Message() << "begun " << place << "/" << kPlaces << " of a hop in");
    testing::FakeHost host;
    void* engine = audioProcess_new(testing::FakeHost::kEngineRate);
    audioProcess_start(engine);
    audioProcess_enableTuneCal(engine, 1);
    const double origin = host.nextSampleMs();
    host.hear(std::vector<float>(size_t(place * testing::FakeHost::kHop / kPlaces), 0.0f));
    uint32_t sung = 0;
    for (const std::string& font : testsignals::renderedFonts())
        for (const auto& note : testsignals::renderedNotes(PELLOMAR_TEST_NOTES_DIR, "voice", font, kRate)) {
            if (note.vibratoCents > 0) continue;
            ++sung;
            host.hear(std::vector<float>(size_t(sung * 37) % testing::FakeHost::kHop, 0.0f));
            host.take("tunerCallFromJava");
            auto sound = note.sound;
            testsignals::addNoise(sound, 20, sung * 17);
            const double start = host.nextSampleMs();
            host.hear(sound);
            if (note.program != kVoice) continue;
            ++notes;
            const double nominal = 440.0 * std::pow(2.0, (note.pitch - 69) / 12.0);
            for (auto& message : host.take("tunerCallFromJava")) {
                float hz = 0, amplitude = 0;
                ASSERT_EQ(2, std::sscanf(message.text.c_str(), "%f-%f", &hz, &amplitude)) << message.text;
                const double t =
                    (testing::FakeHost::tunerHeardUntilMs(message.atMs, origin) - start) / 1000 - note.onset;
                if (hz <= 0 || t < kHeardSeconds || t > kAttack) continue;
                const double heard =
                    testsignals::heardPitch(note.sound, size_t((note.onset + t - kHeardSeconds) * kRate),
                                            size_t((note.onset + t) * kRate), kRate, nominal);
                EXPECT_LT(std::fabs(1200 * std::log2(hz / heard)), kWithinCents)
                    << font << " pitch " << note.pitch << ": " << hz << " Hz at " << t << " s, the voice " << heard;
            }
        }
    audioProcess_free(engine);
    EXPECT_EQ(notes, 9 * int(testsignals::renderedFonts().size()));
}

INSTANTIATE_TEST_SUITE_P(EachPlaceOfAHop, TunerOnVoicesBegun, ::testing::Range(0, TunerOnVoicesBegun::kPlaces));

TEST(TunerOnVoices, NeverHoldsAVoicesScoopAsASteadyNote) {
    // A choir sung between two keys, as a child sings out of tune, slides into its note over its first few hops, and
    // the games take a note once three of four readings lie within a hertz of their median: no such steady reading
    // over the slide lies further from the note sung, where the sample settles once it has slid, than a listener would
    // still hear as it, wherever in the tuner's hop the note begins.
    constexpr double kSlide = 0.3, kWithinCents = 30;
    constexpr int kPhases = 8;
    int notes = 0;
    for (const std::string& font : testsignals::renderedFonts())
        for (const auto& note : testsignals::renderedNotes(PELLOMAR_TEST_NOTES_DIR, "off-key", font))
            for (int phase = 0; phase < kPhases; ++phase) {
                notes += phase == 0;
                const double sung = testsignals::heardPitch(
                    note.sound, size_t((note.onset + kSlide) * testsignals::kMicRate),
                    size_t((note.onset + note.length) * testsignals::kMicRate), testsignals::kMicRate,
                    440.0 * std::pow(2.0, (note.pitch + note.offCents / 100 - 69) / 12.0));
                std::vector<float> readings;
                for (const auto& [heard, hz] : tunerReadings(note.sound, 60, uint32_t(note.pitch * 7 + note.program),
                                                             size_t(phase * testing::FakeHost::kHop / kPhases))) {
                    const double t = heard - note.onset;
                    if (t < 0 || t > kSlide) continue;
                    readings.push_back(hz);
                    std::vector<float> window;
                    for (auto r = readings.end() - std::min<std::ptrdiff_t>(4, std::ssize(readings));
                         r != readings.end(); ++r)
                        if (*r > 0) window.push_back(*r);
                    if (window.size() < 3) continue;
                    std::sort(window.begin(), window.end());
                    const size_t n = window.size();
                    const float median = n % 2 ? window[n / 2] : (window[n / 2 - 1] + window[n / 2]) / 2;
                    auto near = [&](float f) { return std::fabs(f - median) < 1; };
                    if (std::count_if(window.begin(), window.end(), near) < 3) continue;
                    EXPECT_LT(std::fabs(1200 * std::log2(median / sung)), kWithinCents)
                        << font << " program " << note.program << " pitch " << note.pitch << " off by " << note.offCents
                        << " cents, phase " << phase << ": steady at " << median << " Hz, " << t
                        << " s after the onset, sung " << sung << " Hz";
                }
            }
    EXPECT_EQ(notes, 2 * int(testsignals::renderedFonts().size()));
}

TEST(TunerOnVoices, HoldsAChoirsLowNoteWhereItsFundamentalFades) {
    // A sampled choir's D#3 whose fundamental holds 1-7 % of its sound, under a far stronger second partial, while the
    // tone itself moves within 151.3-153.3 Hz: its level leaps up and falls back at the start, as a pluck's does, and
    // then swells again as a voice holds its note. Each held reading follows what the tone did over the samples it
    // heard: taken for a pluck, or jumping between the fundamental and the halved second partial as the fundamental
    // comes and goes, the readings fell 13-20 cents off it.
    constexpr int kChoir = 52, kPitch = 51, kRate = testing::FakeHost::kMicRate;
    constexpr double kHeldFrom = 0.35, kHeldTo = 1.25, kHeardSeconds = 0.064, kWithinCents = 12;
    constexpr int kPlaces = 7;
    int notes = 0;
    for (const auto& note : testsignals::renderedNotes(PELLOMAR_TEST_NOTES_DIR, "voice", "fluid", kRate)) {
        if (note.program != kChoir || note.pitch != kPitch || note.vibratoCents > 0) continue;
        ++notes;
        const double nominal = 440.0 * std::pow(2.0, (note.pitch - 69) / 12.0);
        const double reference = testsignals::heardPitch(note.sound, size_t((note.onset + kHeldFrom) * kRate),
                                                         size_t((note.onset + kHeldTo) * kRate), kRate, nominal);
        const auto track = testsignals::pitchTrack(note.sound, kRate, note.onset - kHeardSeconds,
                                                   note.onset + note.length, reference, true);
        for (int place = 0; place < kPlaces; ++place) {
            const size_t lead = size_t(place) * testing::FakeHost::kHop / kPlaces;
            SCOPED_TRACE(::testing::Message() << lead << " samples into the hop");
            int readings = 0;
            for (const auto& [heard, hz] : tunerReadings(note.sound, 20, uint32_t(note.pitch + note.program), lead)) {
                const double t = heardUntil(heard, lead) - note.onset;
                if (t < kHeldFrom || t > kHeldTo) continue;
                const double tone = track.over(note.onset + t - kHeardSeconds, note.onset + t);
                if (hz <= 0) continue;
                ++readings;
                EXPECT_LT(std::fabs(1200 * std::log2(hz / tone)), kWithinCents)
                    << hz << " Hz at " << t << " s, the tone " << tone << " Hz";
            }
            EXPECT_GE(readings, 20);
        }
    }
    EXPECT_EQ(notes, 1);
}

/// A key of the app's own choir, E2 to E4 a minor third apart; each is a test of its own, so that they go side by
/// side.
class TunerOnTheChoir : public ::testing::TestWithParam<int> {};

TEST_P(TunerOnTheChoir, ReadsAChoirWhereItsPartialsAgree) {
    // The app's own choir from E2 to E4, held straight. A sampled choir's partials disagree with each other by tens of
    // cents, and its fundamental with its second partial wanders from the pitch that all its partials hold together,
    // which is what a listener hears. Each note reads there: the median of its held readings lies within a few cents
    // of what the tone did over the samples each heard. Read on the fundamental and the second partial alone, the
    // medians of four of these nine notes lay 5-8 cents off it.
    constexpr int kChoir = 52, kRate = testing::FakeHost::kMicRate;
    constexpr double kOnset = 0.2, kLength = 1.5, kHeldFrom = 0.35, kHeldTo = 1.25, kHeardSeconds = 0.064,
                     kWithinCents = 4.5;
    const int pitch = GetParam();
    const auto clean = testsignals::render({{kOnset, kLength, pitch, 100, kChoir}}, kOnset + kLength + 0.3, kRate);
    const double nominal = 440.0 * std::pow(2.0, (pitch - 69) / 12.0);
    const double reference = testsignals::heardPitch(clean, size_t((kOnset + kHeldFrom) * kRate),
                                                     size_t((kOnset + kHeldTo) * kRate), kRate, nominal);
    const auto track =
        testsignals::pitchTrack(clean, kRate, kOnset + kHeldFrom - kHeardSeconds, kOnset + kHeldTo, reference, true);
    std::vector<double> offsets;
    for (const auto& [heard, hz] : tunerReadings(clean, 20, uint32_t(pitch * 7 + kChoir))) {
        const double t = heard - kOnset;
        if (hz <= 0 || t < kHeldFrom || t > kHeldTo) continue;
        offsets.push_back(1200 * std::log2(hz / track.over(kOnset + t - kHeardSeconds, kOnset + t)));
    }
    ASSERT_GE(offsets.size(), 10u) << "pitch " << pitch;
    std::nth_element(offsets.begin(), offsets.begin() + long(offsets.size() / 2), offsets.end());
    EXPECT_LT(std::fabs(offsets[offsets.size() / 2]), kWithinCents) << "pitch " << pitch;
}

INSTANTIATE_TEST_SUITE_P(EToE, TunerOnTheChoir, ::testing::Range(40, 65, 3));

TEST(TunerOnVoices, FollowsAVoicesVibratoOnOtherFonts) {
    // The "oo" of three fonts sung with a 35-cent vibrato at 5.5 Hz, which the pitch wheel draws. Over a short stretch
    // its fundamental and second partial part a little, as a choir's beating voices' do, but they swing together: the
    // readings follow the swing, each the pitch the voice held over the latest samples it heard, rather than a mean
    // that flattens it.
    constexpr int kVoice = 53;
    constexpr double kHeldFrom = 0.35, kHeldTo = 1.25, kHeardSeconds = 0.064, kLeastCorrelation = 0.85;
    // The swing as the pitch wheel drew it, in steps of 10 ms from 50 ms after the onset, growing in over 0.3 s.
    auto drawn = [](double depth, double t) {
        if (t < 0.05) return 0.0;
        const double step = 0.05 + std::floor((t - 0.05) / 0.01) * 0.01;
        return depth * std::min(1.0, step / 0.3) * std::sin(2 * M_PI * 5.5 * step);
    };
    int notes = 0;
    for (const std::string& font : testsignals::renderedFonts())
        for (const auto& note :
             testsignals::renderedNotes(PELLOMAR_TEST_NOTES_DIR, "voice", font, testing::FakeHost::kMicRate)) {
            if (note.program != kVoice || note.vibratoCents <= 0) continue;
            ++notes;
            std::vector<std::pair<double, double>> read; // the reading and the swing it heard, in cents
            for (const auto& [when, hz] : tunerReadings(note.sound, 20, uint32_t(note.pitch + note.program))) {
                const double t = heardUntil(when) - note.onset;
                if (hz <= 0 || t < kHeldFrom || t > kHeldTo) continue;
                double heard = 0;
                int count = 0;
                for (double at = t - kHeardSeconds; at <= t; at += 0.004, ++count)
                    heard += drawn(note.vibratoCents, at);
                read.emplace_back(1200 * std::log2(hz), heard / count);
            }
            ASSERT_GE(read.size(), 20u) << font << " pitch " << note.pitch;
            double meanRead = 0, meanHeard = 0;
            for (const auto& [r, h] : read) meanRead += r / double(read.size()), meanHeard += h / double(read.size());
            double rh = 0, rr = 0, hh = 0;
            for (const auto& [r, h] : read)
                rh += (r - meanRead) * (h - meanHeard), rr += (r - meanRead) * (r - meanRead),
                    hh += (h - meanHeard) * (h - meanHeard);
            EXPECT_GE(rh / std::sqrt(rr * hh), kLeastCorrelation) << font << " pitch " << note.pitch;
        }
    EXPECT_EQ(notes, 9 * int(testsignals::renderedFonts().size()));
}

} // namespace
} // namespace pellomar
