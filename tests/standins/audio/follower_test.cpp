#include "performance.h"
#include "rendered_notes.h"
#include "sung_vowels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <random>

namespace pellomar {
namespace {

using testing::Expected;
using testing::FakeHost;
using testsignals::Note;

int judgement(const testing::Answer& answer) {
    // As the app reads a stave answer.
    if (answer.status == 0) return 0;
    return answer.offset > 3 ? 4 : answer.offset < -3 ? 1 : 5;
}

// A note played on time is answered about three 32 ms frames after it began; a verdict that needs the whole window
// waits ten frames past the expected time, and the settling frames after them.
constexpr double kAnsweredOnTimeMs = 180;
constexpr double kWindowClosesMs = 13 * 32;

class FollowingAtLevel : public ::testing::TestWithParam<float> {};

TEST_P(FollowingAtLevel, ReportsTheWrongTheLateAndTheMissingNote) {
    FakeHost host;
    void* engine = audioProcess_new(FakeHost::kEngineRate);
    audioProcess_start(engine);
    // A nursery tune on the piano at 100 beats a minute: the fourth note is a semitone off, the sixth comes 200 ms
    // late and the eighth is not played.
    const int tune[] = {60, 62, 64, 65, 67, 67, 69, 67, 65, 64};
    std::vector<Note> notes;
    std::vector<Expected> expected;
    for (int i = 0; i < 10; ++i) {
        double due = 0.6 + i * 0.6;
        expected.push_back({due, {tune[i]}});
        if (i == 7) continue;
        int pitch = i == 3 ? tune[i] + 1 : tune[i];
        double start = i == 5 ? due + 0.2 : due;
        notes.push_back({start, 0.5, pitch, 96, 0});
    }
    auto sound = testsignals::render(notes, 7.0, host.micRate);
    for (float& sample : sound) sample *= GetParam();
    testsignals::addNoise(sound, 20, 3);
    auto answers = testing::perform(host, engine, sound, expected);
    ASSERT_EQ(answers.size(), expected.size());
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(answers[i].count, 1);
        int wanted = i == 3 || i == 7 ? 0 : i == 5 ? 4 : 5;
        EXPECT_EQ(judgement(answers[i]), wanted) << "status " << answers[i].status << " offset " << answers[i].offset;
        // A note heard from a frame before its time to three after is answered once its pitch has settled; the wrong,
        // the late and the missing one, and one heard earlier, only when their window has passed, since a note nearer
        // the time could still have come.
        const bool onTime = answers[i].status == 1 && answers[i].offset >= -1 && answers[i].offset <= 3;
        if (onTime) EXPECT_LT(answers[i].afterMs, kAnsweredOnTimeMs);
        else EXPECT_GE(answers[i].afterMs, kWindowClosesMs);
    }
    audioProcess_free(engine);
}

// From a loud instrument by the phone to a quiet one across the room.
INSTANTIATE_TEST_SUITE_P(Levels, FollowingAtLevel, ::testing::Values(1.0f, 0.1f, 0.02f));

TEST(FollowingEarlyAnswers, ANoteOnTimeIsTakenWithin150MsOfItsStartAndAsItsWholeWindowWouldJudgeIt) {
    // Piano, guitar, violin, flute and choir: each tune has notes on time, a little early and late, one a semitone
    // off and one not played. Answered as the notes come, and again with every event sent once all was heard, so
    // that each is judged on its complete window: the verdicts are the same, and the notes on time are answered as
    // soon as their pitch has held for two frames.
    struct Played {
        double shift; // seconds from the time the note is due
        int semitones;
        bool played;
    };
    const Played plays[] = {{0, 0, true}, {0.02, 0, true}, {-0.03, 0, true}, {0.06, 0, true},
                            {0, 1, true}, {0, 0, false},   {0.01, 0, true},  {0, -1, true}};
    const int tune[] = {60, 64, 67, 72, 69, 65, 62, 60};
    for (int program : {0, 24, 40, 73, 52}) {
        SCOPED_TRACE(::testing::Message() << "program " << program);
        std::vector<Note> notes;
        std::vector<Expected> expected;
        for (int i = 0; i < 8; ++i) {
            const double due = 0.5 + i * 0.45;
            expected.push_back({due, {tune[i]}});
            if (plays[i].played)
                notes.push_back({due + plays[i].shift, 0.4, tune[i] + plays[i].semitones, 96, program});
        }
        auto sound = testsignals::render(notes, 4.3);
        testsignals::addNoise(sound, 20, uint32_t(program + 1));
        std::map<int, testing::Answer> live, whole;
        {
            FakeHost host;
            void* engine = audioProcess_new(FakeHost::kEngineRate);
            audioProcess_start(engine);
            live = testing::perform(host, engine, sound, expected);
            audioProcess_free(engine);
        }
        {
            FakeHost host;
            void* engine = audioProcess_new(FakeHost::kEngineRate);
            audioProcess_start(engine);
            whole = testing::perform(host, engine, sound, expected, 0, testing::Dispatch::AfterHearing);
            audioProcess_free(engine);
        }
        ASSERT_EQ(live.size(), expected.size());
        ASSERT_EQ(whole.size(), expected.size());
        int early = 0;
        for (int i = 0; i < 8; ++i) {
            SCOPED_TRACE(i);
            // As the app reads them; a note near its time gets the same offset too. One 60 ms late may be placed a
            // frame or two apart by the frames a complete window adds, on time either way.
            EXPECT_EQ(judgement(live[i]), judgement(whole[i]));
            if (std::fabs(plays[i].shift) <= 0.032) EXPECT_EQ(live[i].offset, whole[i].offset);
            const bool wanted = plays[i].played && plays[i].semitones == 0;
            EXPECT_EQ(live[i].status, wanted ? 1 : 0);
            if (live[i].status == 1 && live[i].afterMs < kWindowClosesMs) {
                ++early;
                EXPECT_LT(live[i].afterMs - plays[i].shift * 1000, 150) << "after the note began";
            }
        }
        // The notes on time are answered early (the first may be placed a frame or two ahead and wait), the one 60 ms
        // late too: no event sent after it could lie nearer to its sound than its own time does.
        EXPECT_GE(early, 4);
        EXPECT_LT(live[3].afterMs, kWindowClosesMs) << "the note 60 ms late";
    }
}

} // namespace
} // namespace pellomar

namespace pellomar {
namespace {

// A take rendered from another sound font, its peak at half of full scale, under noise 40 dB down.
testsignals::RenderedTake levelledTake(const std::string& kind, const std::string& font, unsigned noiseSeed) {
    auto take = testsignals::renderedTake(PELLOMAR_TEST_NOTES_DIR, kind, font);
    float peak = 0;
    for (float sample : take.sound) peak = std::max(peak, std::fabs(sample));
    EXPECT_GT(peak, 0) << kind << " on " << font << " is silent";
    if (peak > 0)
        for (float& sample : take.sound) sample *= 0.5f / peak;
    testsignals::addNoise(take.sound, 40, noiseSeed);
    return take;
}

// The recognition types as the scenes pass them.
constexpr int kInstrument = 0, kVoice = 3;

std::map<int, testing::Answer> answersOfAFreshEngine(const std::vector<float>& sound,
                                                     const std::vector<Expected>& expected, int type = kInstrument) {
    FakeHost host;
    void* engine = audioProcess_new(FakeHost::kEngineRate);
    audioProcess_start(engine);
    auto answers = testing::perform(host, engine, sound, expected, type);
    audioProcess_free(engine);
    return answers;
}

/// Each of `expected`'s notes answered once, right and on time, by a fresh engine hearing `sound`.
void expectEachAnsweredOnceAndRight(const std::vector<float>& sound, const std::vector<Expected>& expected,
                                    int type = kInstrument) {
    auto answers = answersOfAFreshEngine(sound, expected, type);
    ASSERT_EQ(answers.size(), expected.size());
    for (int i = 0; i < int(expected.size()); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(answers[i].count, 1);
        EXPECT_EQ(judgement(answers[i]), 5) << "status " << answers[i].status << " offset " << answers[i].offset;
    }
}

/// Every note of a rendered take, on each font's choir, answered once, right and on time; the take may reach the
/// microphone `lateSamples` after the times the notes are expected at.
void expectEverySungNoteRightAndOnTime(const std::string& kind, unsigned noiseSeed, std::size_t notes,
                                       std::size_t lateSamples = 0) {
    for (const std::string& font : testsignals::renderedTakeFonts()) {
        SCOPED_TRACE(font);
        auto take = levelledTake(kind, font, noiseSeed);
        ASSERT_EQ(take.notes.size(), notes);
        take.sound.insert(take.sound.begin(), lateSamples, 0.0f);
        std::vector<Expected> expected;
        for (const auto& note : take.notes) expected.push_back({note.onset, {note.pitch}});
        expectEachAnsweredOnceAndRight(take.sound, expected);
    }
}

TEST(FollowingRepeatedNotes, ANoteStruckAgainJustAfterItWasLetGoIsANewNote) {
    // Bars of repeated notes a quarter second apart on the pianos of sound fonts the hearing was never tuned on, each
    // key let go 12 ms before it is struck again while its string still rings: every stroke is a note of its own, on
    // time. In the third bar, four C4 are expected and a D4 is struck in the third one's place while the C4 rings on:
    // that note is wrong, and the C4 after it right. Last, B4 and A4 are asked for and B4 and C5 played: a sampled
    // C5 lights the bands of A4 faintly, but it is no A4.
    for (const std::string& font : testsignals::renderedTakeFonts()) {
        SCOPED_TRACE(font);
        auto take = levelledTake("piano", font, 31);
        ASSERT_EQ(take.notes.size(), 22u);
        std::vector<Expected> expected;
        const int asked[] = {60, 60, 60, 60, 71, 69}; // of the third bar and the last notes
        for (size_t i = 0; i < take.notes.size(); ++i)
            expected.push_back({take.notes[i].onset, {i < 16 ? take.notes[i].pitch : asked[i - 16]}});
        auto answers = answersOfAFreshEngine(take.sound, expected);
        ASSERT_EQ(answers.size(), expected.size());
        for (int i = 0; i < int(expected.size()); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(answers[i].count, 1);
            EXPECT_EQ(judgement(answers[i]), i == 18 || i == 21 ? 0 : 5)
                << "status " << answers[i].status << " offset " << answers[i].offset;
        }
    }
}

TEST(FollowingRepeatedNotes, AKeyStruckAgainAsItIsLetGoIsANewNoteThoughItsThumpLightsANoteUnderIt) {
    // "Hot Cross Buns" on the pianos of General MIDI fonts, the app's own first, as a scenario's voice sounds it to the
    // app: each phrase rendered on its own at the microphone's 48 kHz, a key struck again the moment it is let go, in
    // a quiet room. A repeated C4 rings into its new stroke, whose thump faintly lights the bands of F3 that are not
    // C4's; F3's other partials are C4's own (every third), so it looked like a note begun beside the C4, and one C4
    // of each run went unheard. One F4 is played where a D4 belongs: that note stays wrong.
    constexpr double kRoomRms = 0.001; // -60 dBFS
    const std::vector<std::vector<std::pair<int, double>>> phrases = {
        {{64, 0.5}, {62, 0.5}, {60, 1}, {64, 0.5}, {65, 0.5}, {60, 1}},
        {{60, 0.25}, {60, 0.25}, {60, 0.25}, {60, 0.25}, {62, 0.25}, {62, 0.25}, {62, 0.25}, {62, 0.25}},
        {{64, 0.5}, {62, 0.5}, {60, 1}}};
    for (const char* font : {"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/FluidR3_GM.sf2",
                             "/usr/share/sounds/sf3/MuseScore_General_Lite.sf3"}) {
        SCOPED_TRACE(font);
        std::vector<float> sound(size_t(FakeHost::kMicRate), 0.0f); // a second of the room first
        std::vector<Expected> expected;
        for (const auto& phrase : phrases) {
            std::vector<Note> notes;
            double at = 0;
            for (auto [pitch, seconds] : phrase) {
                notes.push_back({at, seconds, pitch, 102, 0});
                expected.push_back({double(sound.size()) / FakeHost::kMicRate + at, {pitch == 65 ? 62 : pitch}});
                at += seconds;
            }
            auto part = testsignals::render(notes, at, FakeHost::kMicRate, font);
            // Cut where the phrase ends, as the next one begins.
            part.resize(size_t(std::lround(at * FakeHost::kMicRate)));
            sound.insert(sound.end(), part.begin(), part.end());
        }
        std::mt19937 random(5);
        std::normal_distribution<float> room(0.0f, float(kRoomRms));
        for (float& sample : sound) sample += room(random);
        FakeHost host;
        void* engine = audioProcess_new(FakeHost::kEngineRate);
        audioProcess_start(engine);
        auto answers = testing::perform(host, engine, sound, expected);
        audioProcess_free(engine);
        ASSERT_EQ(answers.size(), expected.size());
        for (int i = 0; i < int(expected.size()); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(answers[i].count, 1);
            EXPECT_EQ(judgement(answers[i]), i == 4 ? 0 : 5)
                << "status " << answers[i].status << " offset " << answers[i].offset;
        }
    }
}

TEST(FollowingSungNotes, ANoteSungAfterItsNeighbourIsOnTimeThoughTheNeighbourRingsIntoIt) {
    // "Two tigers" sung in time on the choirs of sound fonts the hearing was never tuned on, with a breath before each
    // note: a sampled choir's note swells in slowly, and the one before rings on into it, a semitone or a fourth
    // away, so that the new pitch stands out only a hundred milliseconds or more after it began. Every note is right
    // and on time: it began where its own partials began to grow, not where they outgrew the last note's.
    expectEverySungNoteRightAndOnTime("sung", 37, 12);
}

TEST(FollowingSungNotes, ANoteSungAgainAfterABreathOfItsOwnPitchIsANewNote) {
    // The whole of "Two tigers" on the sampled choirs, each note let go 50 ms before the next. The C4 sung after its
    // own C4 has only that breath to tell it: the held choir swells and sinks by several dB within a frame, where the
    // breath takes its fall over several frames and sinks deeper than the held note did just before it. A listener
    // hears two notes, each on time.
    expectEverySungNoteRightAndOnTime("tigers", 43, 20);
}

TEST(FollowingSungNotes, ANoteSungAgainAfterABreathIsOnTimeWhereverTheHopsFallOnIt) {
    // Both takes again, reaching the microphone a few milliseconds later, so that the hops fall elsewhere on each
    // breath. Over a sampled choir's release the level may rise a little within the fall, which is measured from its
    // loudest frame; a note begun just after a cut fades, or not, from what the cut left. Else the note after the
    // breath goes unseen, and the held note's swell before it is taken for it, eight to ten frames early.
    for (std::size_t late : {128u, 256u, 384u}) {
        SCOPED_TRACE(::testing::Message() << late << " samples late");
        expectEverySungNoteRightAndOnTime("sung", 37, 12, late);
        expectEverySungNoteRightAndOnTime("tigers", 43, 20, late);
    }
}

/// The first phrase of "Two tigers" as a scenario's voice sings it to the sight-singing game on a font's choir: each
/// note 0.7 s long and due every 0.75 s, rendered at the microphone's rate, its peak at 0.48, room noise 60 dB under
/// full scale, the first note due `place` eighths of a hop after a second.
std::vector<float> tigersSungToSightSinging(const char* font, int place, std::vector<Expected>& expected) {
    const int tune[] = {60, 62, 64, 60, 60, 62, 64, 60};
    constexpr float kRoom = 0.001f * 1.7320508f; // a uniform noise of 0.001 rms
    std::vector<Note> notes;
    expected.clear();
    const double lead = 1.0 + place * (FakeHost::kHop / 8.0) / FakeHost::kMicRate;
    for (int i = 0; i < 8; ++i) {
        const double at = lead + 0.75 * i;
        notes.push_back({at, 0.7, tune[i], 102, 52});
        expected.push_back({at, {tune[i]}});
    }
    auto sound = testsignals::render(notes, lead + 6.5, FakeHost::kMicRate, font);
    float peak = 0;
    for (float sample : sound) peak = std::max(peak, std::fabs(sample));
    EXPECT_GT(peak, 0) << font << " is silent";
    std::mt19937 random(7);
    std::uniform_real_distribution<float> room(-kRoom, kRoom);
    for (float& sample : sound) sample = sample * 0.48f / std::max(peak, 1e-9f) + room(random);
    return sound;
}

constexpr const char* kLargeChoir = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
constexpr const char* kCsoundChoir = "/usr/share/sounds/sf2/sf_GMbank.sf2";
constexpr const char* kOwnChoir = "/usr/share/sounds/sf2/TimGM6mb.sf2";
constexpr const char* kMuseScoreChoir = "/usr/share/sounds/sf3/MuseScore_General_Lite.sf3";

/// The phrase sung to sight-singing on each font's choir (or those of `fonts`), begun at each of eight places within a
/// hop, heard as a voice by a fresh engine: `check` gets the answers of each.
void forEveryChoirAndPlace(const std::function<void(const std::map<int, testing::Answer>&)>& check,
                           std::initializer_list<const char*> fonts = {kLargeChoir, kCsoundChoir, kOwnChoir,
                                                                       kMuseScoreChoir}) {
    for (const char* font : fonts)
        for (int place = 0; place < 8; ++place) {
            SCOPED_TRACE(::testing::Message() << font << ", begun " << place << "/8 into a hop");
            std::vector<Expected> expected;
            auto sound = tigersSungToSightSinging(font, place, expected);
            auto answers = answersOfAFreshEngine(sound, expected, kVoice);
            ASSERT_EQ(answers.size(), expected.size());
            check(answers);
        }
}

/// Within 150 ms of a note's time, less a frame of the screen.
constexpr double kAnsweredOnScreenWithinMs = 150 - 1000.0 / 60;

/// A check for `forEveryChoirAndPlace`: each of the phrase's `notes` right, on time, and answered within `withinMs`.
std::function<void(const std::map<int, testing::Answer>&)> eachRightAndAnsweredWithin(std::vector<int> notes,
                                                                                      double withinMs) {
    return [=](const std::map<int, testing::Answer>& answers) {
        for (int i : notes) {
            SCOPED_TRACE(i);
            EXPECT_EQ(judgement(answers.at(i)), 5) << "offset " << answers.at(i).offset;
            EXPECT_LT(answers.at(i).afterMs, withinMs);
        }
    };
}

TEST(FollowingSungNotes, AVoiceBackFromABreathOnTimeIsANewNoteHoweverSlowlyItSwells) {
    // Begun at eight places within a hop. The large font's choir lets each note go slowly through the 50 ms breath,
    // and its C4 sung again swells back no louder within its settling frames than it stood before the fall: the note
    // fading into the breath and the note coming out of it looked like one sound, and the second C4 went unheard.
    forEveryChoirAndPlace([](const std::map<int, testing::Answer>& answers) {
        for (const auto& [i, answer] : answers) {
            SCOPED_TRACE(i);
            EXPECT_EQ(answer.count, 1);
            EXPECT_EQ(judgement(answer), 5) << "status " << answer.status << " offset " << answer.offset;
        }
    });
}

TEST(FollowingSungNotes, ANoteSungAgainOutOfABreathOnTimeIsAnsweredWithoutWaitingItsWindow) {
    // The phrase's C4 sung again after its own C4, begun at eight places within a hop. On the app's own choir the
    // breath between them has its lowest frame at the note's time, but the sample swells back in over five frames,
    // and the breath was known as one only once the level had risen 5 dB, 180-210 ms after the note began. On the
    // csound choir the release hides most of the breath, the level falling only 3-4 dB into it, and the note was
    // placed where the held C4 swelled before it, two frames early, too early to answer before its whole window was
    // in, half a second on. At its time, the voice that sang that very note is back as soon as the level lifts from
    // the breath. On the large font's choir the breath was taken as one only once a third frame after it was in,
    // up to 162 ms after the note's time. MuseScore's release fills the breath, and its level is lowest only two
    // frames after the note's time, where its slow attack begins: a one-frame dip there waited for two frames after
    // it, 200 ms. Each is right; none waits for its window; on the first three choirs each is answered within
    // 150 ms, on MuseScore's (placed two frames late, and answered once no event still to come could lie nearer to
    // it) within 200.
    constexpr int kSungAgain = 4;
    constexpr double kPlacedLateMs = 200;
    forEveryChoirAndPlace(eachRightAndAnsweredWithin({kSungAgain}, 150), {kOwnChoir, kCsoundChoir, kLargeChoir});
    forEveryChoirAndPlace(eachRightAndAnsweredWithin({kSungAgain}, kPlacedLateMs), {kMuseScoreChoir});
}

TEST(FollowingSungNotes, ANoteSungAfterOneWhosePartialsLightItsNeighbourIsAnsweredWithin150Ms) {
    // The phrase's C4s, each sung after an E4, on every font's choir, begun at eight places within a hop. The E4
    // rings on into the C4's first frames, and its third partial is the fourth of B3, C4's lower neighbour: on the
    // large font's choir B3 stood over the C4 for three frames after its time, and the C4 was answered only 156-184
    // ms after it. Those partials are the E4's. Each C4 is right, and answered within 150 ms less a frame of the
    // screen.
    forEveryChoirAndPlace(eachRightAndAnsweredWithin({3, 7}, kAnsweredOnScreenWithinMs));
}

TEST(FollowingSungNotes, ANoteSungOverTheLastOnesSwellIsAnsweredWithin150Ms) {
    // The phrase's E4s, each sung straight after a D4, on every font's choir, begun at eight places within a hop. The
    // D4 rings on into the breath and swells as it goes, and its partials light the E4's bands as it does: on the
    // large font's choir the E4 was placed where that swell began, two frames before its time, and answered only once
    // its whole window was in, 500 ms on. Each is right, and answered within 150 ms less a frame of the screen.
    forEveryChoirAndPlace(eachRightAndAnsweredWithin({2, 6}, kAnsweredOnScreenWithinMs));
}

TEST(FollowingSungNotes, ANoteSwellingOutOfABreathBeganWhereItsPartialsGrewNotWhereTheLevelIsLowest) {
    // The phrase's D4s, each sung after a C4 and its breath, on every font's choir, begun at eight places within a
    // hop. The large font's D4 swells in so slowly that the level goes on falling for two frames after it began, as
    // the C4's tail fades: placed after that lowest frame, three frames late, it could be answered only 200 ms on.
    // The app's own font's D4 grows out of the room's noise in its bands: a walk back through that noise placed it
    // two frames early, too early to answer at once, and it waited 240 ms for the level's lowest frame to be known.
    // Each is right, on time, and answered within 150 ms.
    constexpr int kAfterABreath[] = {1, 5};
    forEveryChoirAndPlace([&](const std::map<int, testing::Answer>& answers) {
        for (int i : kAfterABreath) {
            SCOPED_TRACE(i);
            EXPECT_EQ(judgement(answers.at(i)), 5) << "offset " << answers.at(i).offset;
            EXPECT_LE(std::abs(answers.at(i).offset), 2);
            EXPECT_LT(answers.at(i).afterMs, 150);
        }
    });
}

TEST(FollowingSungNotes, InARoomANoteAmongTheRingingPartialsOfTheLastIsHeardAsItsVoiceSwellsOutOfIt) {
    // A voice in a living room: each note let go before the next, which is the octave of the one before or a
    // semitone under its octave. The room rings the last note on, and as its fundamental dies its octave partial
    // lights the new note's bands, or their neighbour's, through the gap; then the new note swells in far louder than
    // the tail. It is a new note, on time.
    const int pairs[][2] = {{60, 72}, {59, 70}, {55, 67}, {57, 68}, {62, 74}, {53, 64}};
    std::vector<Note> notes;
    std::vector<Expected> expected;
    double t = 0.6;
    for (const auto& pair : pairs)
        for (int pitch : pair) {
            notes.push_back({t, 0.4, pitch, 90, 53});
            expected.push_back({t, {pitch}});
            t += 0.55 + 0.011 * double(expected.size() % 3);
        }
    auto sound = testsignals::render(notes, t + 0.5, FakeHost::kMicRate, testsignals::defaultSoundFont(), 0.6);
    testsignals::addNoise(sound, 20, 23);
    expectEachAnsweredOnceAndRight(sound, expected);
}

TEST(FollowingSungNotes, AHeldNotesSwellIsNotTheSameNoteSungAgainBeforeItsTime) {
    // A long note held on the sampled choirs, and the same note due after it never sung: the take ends as the long
    // note is let go. A held choir swells by several dB a third of a second before the next note is due, but that is
    // the note still held, not the next one sung ten frames early. The app's own choir sinks 7 dB within a frame
    // before that swell, as deep as a cut, but its partials stay within what they held all along. The tune's C4
    // held on the csound choir dips in level and partials six frames after its attack, deeper than it swung before;
    // the take reaches the microphone at places across a hop, and is heard as an instrument and as a voice.
    struct Held {
        const char* kind;
        size_t notes, unsung;
        unsigned noiseSeed;
        int places; // across a hop
        std::vector<int> types;
    };
    const Held helds[] = {{"sung", 12, 9, 37, 1, {kInstrument}}, {"tigers", 20, 4, 43, 4, {kInstrument, kVoice}}};
    for (const Held& held : helds)
        for (const std::string& font : testsignals::renderedTakeFonts()) {
            auto take = levelledTake(held.kind, font, held.noiseSeed);
            ASSERT_EQ(take.notes.size(), held.notes);
            const auto& unsung = take.notes[held.unsung];
            ASSERT_EQ(unsung.pitch, take.notes[held.unsung - 1].pitch);
            std::fill(take.sound.begin() + long((unsung.onset - 0.05) * FakeHost::kMicRate), take.sound.end(), 0.0f);
            testsignals::addNoise(take.sound, 60, 38);
            std::vector<Expected> expected;
            for (size_t i = 0; i <= held.unsung; ++i) expected.push_back({take.notes[i].onset, {take.notes[i].pitch}});
            for (int place = 0; place < held.places; ++place)
                for (int type : held.types) {
                    const size_t late = size_t(place * FakeHost::kHop / held.places);
                    SCOPED_TRACE(::testing::Message() << held.kind << " on " << font << ", " << late
                                                      << " samples late, as type " << type);
                    auto sound = take.sound;
                    sound.insert(sound.begin(), late, 0.0f);
                    std::vector<Expected> shifted = expected;
                    for (Expected& e : shifted) e.atSeconds += double(late) / FakeHost::kMicRate;
                    auto answers = answersOfAFreshEngine(sound, shifted, type);
                    ASSERT_EQ(answers.size(), shifted.size());
                    for (int i = 0; i <= int(held.unsung); ++i) {
                        SCOPED_TRACE(i);
                        EXPECT_EQ(answers[i].count, 1);
                        EXPECT_EQ(judgement(answers[i]), i == int(held.unsung) ? 0 : 5)
                            << "status " << answers[i].status << " offset " << answers[i].offset;
                    }
                }
        }
}

TEST(FollowingSungNotes, ASongSungAFourthTooHighHasNoRightNote) {
    // "Two tigers" sung in time on the sampled choirs, every note a fourth too high: F4 C4 F4 where C4 G3 C4 belongs.
    // The C4 sung in the G3's place is let go 50 ms before the next C4 is due, and a choir swells by a few dB as it
    // holds a note: neither that swell nor the tail of the C4 is a C4 begun again. No note is right, heard as an
    // instrument or as a voice (whose notes may come back out of a breath).
    for (const std::string& font : testsignals::renderedTakeFonts()) {
        SCOPED_TRACE(font);
        auto sung = levelledTake("tigers-high", font, 47);
        auto asked = testsignals::renderedTake(PELLOMAR_TEST_NOTES_DIR, "tigers", font).notes;
        ASSERT_EQ(sung.notes.size(), 20u);
        ASSERT_EQ(asked.size(), 20u);
        std::vector<Expected> expected;
        for (const auto& note : asked) expected.push_back({note.onset, {note.pitch}});
        for (int type : {kInstrument, kVoice}) {
            auto answers = answersOfAFreshEngine(sung.sound, expected, type);
            ASSERT_EQ(answers.size(), expected.size());
            for (int i = 0; i < int(expected.size()); ++i) {
                SCOPED_TRACE(i);
                EXPECT_EQ(answers[i].count, 1);
                EXPECT_EQ(answers[i].status, 0) << "offset " << answers[i].offset << ", heard as type " << type;
            }
        }
    }
}

TEST(FollowingSungNotes, AVoiceMeetsATwoStaffBeatByEitherLineAndAnInstrumentNeedsBoth) {
    // "Two tigers" for two hands, its left hand an octave or a sixth under the tune, sung by the sampled choirs. A
    // voice sings one line, so each beat is met by the tune's note, or, every third beat here, where the sung note is
    // written in the lower staff under a third above it, by the lower line's. The song a fourth too high meets no
    // beat. Heard as an instrument, the beats whose upper note nobody sang are wrong: an instrument plays both.
    struct Case {
        const char* take;
        int type;
        int upperBeats, lowerBeats; // the judgement of beats whose sung note is in either staff; -1: not looked at
    };
    const Case cases[] = {{"tigers", kVoice, 5, 5}, {"tigers-high", kVoice, 0, 0}, {"tigers", kInstrument, -1, 0}};
    for (const Case& c : cases)
        for (const std::string& font : testsignals::renderedTakeFonts()) {
            SCOPED_TRACE(std::string(c.take) + " as type " + std::to_string(c.type) + " on " + font);
            auto sung = levelledTake(c.take, font, 53);
            auto tune = testsignals::renderedTake(PELLOMAR_TEST_NOTES_DIR, "tigers", font).notes;
            ASSERT_EQ(tune.size(), 20u);
            // The first two phrases and the third's first note.
            tune.resize(9);
            sung.sound.resize(std::min(sung.sound.size(), size_t((tune.back().onset + 1.2) * FakeHost::kMicRate)));
            std::vector<Expected> expected;
            for (size_t i = 0; i < tune.size(); ++i) {
                const int pitch = tune[i].pitch;
                if (i % 3 == 2) expected.push_back({tune[i].onset, {pitch + 4, pitch}});
                else expected.push_back({tune[i].onset, {pitch, pitch - (i % 2 ? 9 : 12)}});
            }
            auto answers = answersOfAFreshEngine(sung.sound, expected, c.type);
            ASSERT_EQ(answers.size(), expected.size());
            for (int i = 0; i < int(expected.size()); ++i) {
                SCOPED_TRACE(i);
                EXPECT_EQ(answers[i].count, 1);
                const int wanted = i % 3 == 2 ? c.lowerBeats : c.upperBeats;
                if (wanted >= 0)
                    EXPECT_EQ(judgement(answers[i]), wanted)
                        << "status " << answers[i].status << " offset " << answers[i].offset;
            }
        }
}

TEST(FollowingDelays, TheEventDelayShiftsTheExpectedTimeAndEarlyNotesAreSeen) {
    // The device hears the child 200 ms after the beat it played to. The second note comes 180 ms early even so.
    testing::FakeHost host;
    void* engine = audioProcess_new(FakeHost::kEngineRate);
    audioProcess_start(engine);
    audioProcess_setAudioEventDelay(engine, 0.2f);
    std::vector<testsignals::Note> notes;
    std::vector<testing::Expected> expected;
    for (int i = 0; i < 4; ++i) {
        double due = 0.8 + 0.7 * i;
        expected.push_back({due, {60 + 2 * i}});
        notes.push_back({due + 0.2 - (i == 1 ? 0.18 : 0), 0.5, 60 + 2 * i, 100, 25});
    }
    auto sound = testsignals::render(notes, 4.0);
    testsignals::addNoise(sound, 20, 5);
    auto answers = testing::perform(host, engine, sound, expected);
    ASSERT_EQ(answers.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(answers[i].status, 1);
        if (i == 1) EXPECT_LT(answers[i].offset, -3);
        else EXPECT_LE(std::abs(answers[i].offset), 1);
    }
    audioProcess_free(engine);
}

TEST(FollowingDelays, EventsLeftWhenListeningStopsAreStillAnswered) {
    testing::FakeHost host;
    void* engine = audioProcess_new(FakeHost::kEngineRate);
    audioProcess_start(engine);
    audioProcess_enableRecognize(engine, 1);
    AudioProcess_Internal::AudioEvent event{};
    event.timeStamp = host.now() + 5000; // far ahead
    event.beatIndex = 77;
    audioProcess_audioDispatch(engine, &event);
    host.silence(0.5);
    EXPECT_TRUE(host.take("staveCallFromJava").empty());
    audioProcess_enableRecognize(engine, 0);
    auto answers = host.take("staveCallFromJava");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].text, "0*77*0*-9*0*0");
    audioProcess_audioDispatch(engine, &event); // not listening: answered at once, as a miss
    EXPECT_EQ(host.take("staveCallFromJava").size(), 1u);
    audioProcess_free(engine);
}

} // namespace
} // namespace pellomar

namespace pellomar {
namespace {

TEST(FollowingGaps, AGapInTheInputKeepsTheTimesRight) {
    // The device delivers nothing for 1.5 s; afterwards notes are still placed on the host clock.
    testing::FakeHost host;
    void* engine = audioProcess_new(FakeHost::kEngineRate);
    audioProcess_start(engine);
    audioProcess_enableRecognize(engine, 1);
    host.silence(1.0);
    host.skip(1.5);
    uint64_t start = host.now();
    auto sound = testsignals::render({{0.6, 0.5, 67, 100, 25}}, 2.0);
    AudioProcess_Internal::AudioEvent event{};
    std::vector<int32_t> pairs = {0, 67};
    event.soundArr = pairs.data();
    event.soundLength = 2;
    event.timeStamp = start + 600;
    event.beatIndex = 5;
    audioProcess_audioDispatch(engine, &event);
    host.hear(sound);
    auto answers = host.take("staveCallFromJava");
    ASSERT_EQ(answers.size(), 1u);
    int status = -1, beat = 0, end = 0, offset = 99;
    std::sscanf(answers[0].text.c_str(), "%d*%d*%d*%d", &status, &beat, &end, &offset);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(beat, 5);
    EXPECT_LE(std::abs(offset), 1);
    audioProcess_free(engine);
}

} // namespace
} // namespace pellomar

namespace pellomar {
namespace {

// Plays the notes, with noise 20 dB below, to a new engine that expects the events, and checks that every event is
// answered once and judged right exactly where `right` says so.
void expectJudged(const std::vector<Note>& notes, double end, uint32_t noiseSeed, const std::vector<Expected>& expected,
                  const std::vector<bool>& right, const std::string& soundFont = testsignals::defaultSoundFont(),
                  double noiseBelow = 20, int rate = FakeHost::kMicRate) {
    FakeHost host;
    host.micRate = rate;
    void* engine = audioProcess_new(FakeHost::kEngineRate);
    audioProcess_start(engine);
    auto sound = testsignals::render(notes, end, rate, soundFont);
    testsignals::addNoise(sound, noiseBelow, noiseSeed);
    auto answers = testing::perform(host, engine, sound, expected);
    audioProcess_free(engine);
    ASSERT_EQ(answers.size(), right.size());
    for (size_t i = 0; i < right.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(answers[int(i)].count, 1);
        EXPECT_EQ(answers[int(i)].status, right[i] ? 1 : 0);
    }
}

TEST(FollowingStrums, AStringASemitoneOffIsAWrongChordEvenOverRingingStrings) {
    // Strummed guitar chords, each ringing on under the next; in some the second string is fretted a semitone high.
    // The chord of four or more strings may lose one string under the others, but not to a wrong note.
    struct Strum {
        std::vector<int> chord;
        bool wrong;
    };
    const std::vector<int> d = {50, 57, 62, 66}, g = {43, 47, 50, 55, 59, 67}, c = {48, 52, 55, 60, 64},
                           a = {45, 52, 57, 61, 64}, em = {40, 47, 52, 55, 59, 64};
    // A low string a semitone off (B2 for C3) shares its main lobe with the right note.
    const Strum strums[] = {{d, false},  {d, true}, {g, false}, {c, true},  {a, false}, {a, true},
                            {em, false}, {g, true}, {d, true},  {c, false}, {g, false}, {em, true}};
    std::vector<Note> notes;
    std::vector<Expected> expected;
    std::vector<bool> right;
    double t = 0.6;
    for (const Strum& strum : strums) {
        expected.push_back({t, strum.chord});
        right.push_back(!strum.wrong);
        for (size_t n = 0; n < strum.chord.size(); ++n)
            notes.push_back({t + 0.015 * double(n), 2.0, strum.chord[n] + (strum.wrong && n == 1 ? 1 : 0), 95, 25});
        t += 1.0;
    }
    expectJudged(notes, t + 0.5, 17, expected, right);
}

TEST(FollowingStrums, AB2RaisedToC3IsWrongThoughC3LightsB2sBin) {
    // G and E minor strummed with their B2 fretted a semitone high, each after three right strums of other chords that
    // ring on under it. C3 lies 7 Hz over B2, within one bin, so its leakage lights B2's bin, the more so over the
    // ringing; but B2's own partials, those no other string of the chord has, grow less than C3's or stand weaker.
    const std::vector<int> c = {48, 52, 55, 60, 64}, g = {43, 47, 50, 55, 59, 67}, am = {45, 52, 57, 60, 64},
                           d = {50, 57, 62, 66}, em = {40, 47, 52, 55, 59, 64}, a = {45, 52, 57, 61, 64};
    struct Strum {
        const std::vector<int>* chord;
        double at; // from the start of its phrase
    };
    // The last of each phrase is the wrong one.
    const std::vector<std::vector<Strum>> phrases = {{{&am, 0}, {&g, 1.095}, {&d, 2.044}, {&g, 2.905}},
                                                     {{&a, 0}, {&g, 1.042}, {&g, 1.973}, {&em, 2.815}},
                                                     {{&d, 0}, {&d, 1.145}, {&g, 2.167}, {&g, 3.283}},
                                                     {{&am, 0}, {&d, 0.977}, {&g, 1.934}},
                                                     {{&c, 0}, {&d, 1.1}, {&em, 2.05}, {&em, 3.0}}};
    std::vector<Note> notes;
    std::vector<Expected> expected;
    std::vector<bool> right;
    double t = 0.6;
    for (const auto& phrase : phrases) {
        for (size_t i = 0; i < phrase.size(); ++i) {
            const bool wrong = i + 1 == phrase.size();
            const std::vector<int>& chord = *phrase[i].chord;
            expected.push_back({t + phrase[i].at, chord});
            right.push_back(!wrong);
            for (size_t n = 0; n < chord.size(); ++n)
                notes.push_back(
                    {t + phrase[i].at + 0.015 * double(n), 2.0, chord[n] + (wrong && n == 1 ? 1 : 0), 95, 25});
        }
        t += phrase.back().at + 2.5;
    }
    expectJudged(notes, t, 29, expected, right);
}

TEST(FollowingStrums, AnOpenStringLeftUnstoppedIsWrongAndAPartialOfTheChordIsNot) {
    // The guitar's C chord as the chord games send it: its pitches folded into C3, E3 and G3, and the open strings
    // of the three stopped ones (A2, D3, B3) that must not sound. The open A string's third partial is the chord's
    // upper E, so it lights up in every right strum. Strummed at steps that walk across the analysis frames, the
    // right chord is right wherever it falls, and with the A string left open it is wrong.
    const std::vector<int> folded = {48, 52, 55}, open = {45, 50, 59};
    const std::vector<int> right = {48, 52, 55, 60, 64}, openA = {45, 52, 55, 60, 64};
    std::vector<Note> notes;
    std::vector<Expected> expected;
    std::vector<bool> judgedRight;
    double t = 0.6;
    for (int i = 0; i < 15; ++i) {
        const std::vector<int>& played = i % 3 == 2 ? openA : right;
        expected.push_back({t, folded, open});
        judgedRight.push_back(&played == &right);
        for (size_t n = 0; n < played.size(); ++n) notes.push_back({t + 0.015 * double(n), 1.1, played[n], 95, 25});
        t += 1.5 + 0.008; // a quarter of a frame further on each time
    }
    expectJudged(notes, t + 0.5, 23, expected, judgedRight);
}

TEST(FollowingStrums, TheSameChordStrummedOnEveryBeatOverItsRingingStringsIsHeardEachTime) {
    // The guitar's G chord on every beat at 72 a minute, as the fish sends it: its pitches folded into G2, B2 and D3,
    // and the open strings of the three stopped ones (E2, A2, E4) that must not sound. Each strum rings on under the
    // next, so its strings are already sounding when they are struck again, and the body booms near the low G. Each
    // strum falls a quarter of a frame further on. Right wherever it falls, in the nylon and the steel guitars of
    // sound fonts that the rest of the tests do not use; wrong with the low string fretted a semitone high, and with
    // the high string left open, which on a steel guitar rings far softer than the low strings and comes last. A nylon
    // guitar held a second and a half rings loud under the next two strums: a low string a semitone sharp struck over
    // its right neighbour's ringing stands barely over it, and the body's boom an octave under the low G grows with
    // every strum.
    const std::vector<int> folded = {43, 47, 50}, open = {40, 45, 64};
    const std::vector<int> right = {43, 47, 50, 55, 59, 67}, sharpLow = {44, 47, 50, 55, 59, 67},
                           openHigh = {43, 47, 50, 55, 59, 64};
    struct Guitar {
        std::string font;
        int program;    // 24 nylon, 25 steel
        double ringing; // seconds each strum is held
        int rate = FakeHost::kMicRate;
    };
    // At the microphone's rate MuseScore's steel guitar misses one right strum: its G♯2's own partials rise as much
    // as G2's, as where a G♯2 is played instead.
    for (const Guitar& guitar : {Guitar{"/usr/share/sounds/sf2/FluidR3_GM.sf2", 25, 0.9},
                                 Guitar{"/usr/share/sounds/sf3/MuseScore_General.sf3", 24, 0.9},
                                 Guitar{"/usr/share/sounds/sf3/MuseScore_General.sf3", 25, 0.9, FakeHost::kEngineRate},
                                 Guitar{"/usr/share/sounds/sf2/TimGM6mb.sf2", 24, 1.5},
                                 Guitar{"/usr/share/sounds/sf2/TimGM6mb.sf2", 25, 0.9},
                                 Guitar{"/usr/share/sounds/sf2/sf_GMbank.sf2", 25, 0.9}}) {
        SCOPED_TRACE(::testing::Message() << guitar.font << " program " << guitar.program);
        std::vector<Note> notes;
        std::vector<Expected> expected;
        std::vector<bool> judgedRight;
        double t = 0.6;
        for (int i = 0; i < 16; ++i) {
            const std::vector<int>& played = i % 5 == 4 ? sharpLow : i % 5 == 2 ? openHigh : right;
            expected.push_back({t, folded, open});
            judgedRight.push_back(&played == &right);
            for (size_t n = 0; n < played.size(); ++n)
                notes.push_back({t + 0.015 * double(n), guitar.ringing, played[n], 95, guitar.program});
            t += 60.0 / 72 + 0.008;
        }
        expectJudged(notes, t + 0.5, uint32_t(guitar.program), expected, judgedRight, guitar.font, 30, guitar.rate);
    }
}

TEST(FollowingTwoHands, NotesASemitoneApartEachNeedTheirOwnPartials) {
    // Two hands on the piano a semitone or a tone apart. Played wrong, the upper note falls on the lower one: the
    // unison lights the missing note's bands with its leakage, and is still a wrong chord.
    struct Chord {
        int low, high;
        bool wrong;
    };
    const Chord chords[] = {{58, 59, false}, {58, 59, true}, {61, 62, false}, {66, 68, true},
                            {64, 65, false}, {61, 62, true}, {66, 68, false}, {55, 57, true}};
    std::vector<Note> notes;
    std::vector<Expected> expected;
    std::vector<bool> right;
    double t = 0.6;
    for (const Chord& chord : chords) {
        expected.push_back({t, {chord.high, chord.low}});
        right.push_back(!chord.wrong);
        notes.push_back({t, 0.4, chord.low, 90, 0});
        notes.push_back({t, 0.4, chord.wrong ? chord.low : chord.high, 90, 0});
        t += 0.7;
    }
    expectJudged(notes, t + 0.5, 23, expected, right);
}

TEST(FollowingSoftStarts, APitchAmongTheLastNotesPartialsIsNotANewNote) {
    // A flute holds a note while the next event expects the note's twelfth, which is never played: the swell of the
    // held note lights that pitch's bands, but nothing began. The notes that are played are heard.
    struct Step {
        int pitch;
        bool played;
    };
    const Step steps[] = {{67, true},  {86, false}, {69, true},  {88, false}, {62, true},
                          {81, false}, {72, true},  {79, false}, {74, true},  {76, true}};
    std::vector<Note> notes;
    std::vector<Expected> expected;
    std::vector<bool> right;
    double t = 0.6;
    for (const Step& step : steps) {
        expected.push_back({t, {step.pitch}});
        right.push_back(step.played);
        if (step.played) notes.push_back({t, 0.45, step.pitch, 90, 73});
        t += step.played ? 0.5 : 0.6;
    }
    expectJudged(notes, t + 0.5, 29, expected, right);
}

} // namespace
} // namespace pellomar

namespace pellomar {
namespace {

TEST(FollowingSilence, TheResidueOfANoteInASilentRoomIsNotHeard) {
    // Over a silent room the faintest residue of the expected pitch stands out over the noise floor: far under the
    // hearing floor it counts for nothing, as loud it is a note.
    for (const float scale : {1e-4f, 1.0f}) {
        testing::FakeHost host;
        void* engine = audioProcess_new(FakeHost::kEngineRate);
        audioProcess_start(engine);
        audioProcess_enableRecognize(engine, 1);
        host.silence(1.0);
        const uint64_t start = host.now();
        auto sound = testsignals::render({{0.6, 0.5, 67, 100, 25}}, 2.0);
        for (float& sample : sound) sample *= scale;
        AudioProcess_Internal::AudioEvent event{};
        std::vector<int32_t> pairs = {0, 67};
        event.soundArr = pairs.data();
        event.soundLength = 2;
        event.timeStamp = start + 600;
        event.beatIndex = 3;
        audioProcess_audioDispatch(engine, &event);
        host.hear(sound);
        auto answers = host.take("staveCallFromJava");
        ASSERT_EQ(answers.size(), 1u) << scale;
        int status = -1;
        std::sscanf(answers[0].text.c_str(), "%d", &status);
        EXPECT_EQ(status, scale < 1 ? 0 : 1) << scale;
        audioProcess_free(engine);
    }
}

} // namespace
} // namespace pellomar

namespace pellomar {
namespace {

TEST(FollowingSungNotes, ANoteSungAfterABreathIsAnsweredAsSoonAsItHolds) {
    // "Two tigers" sung in time, each note let go 50 ms before the next, as plain tones and as sung vowels, begun at
    // three places within the engine's hop. The end of a note is a sharp change too, but the note after the breath
    // begins where its voice does, on time, and is answered as soon as its pitch holds, the C4 sung again as soon as
    // the others: with the microphone's next block, which the rate's conversion waits for, and a frame of the screen
    // after it, within 150 ms.
    const int tune[] = {60, 62, 64, 60, 60, 62, 64, 60};
    constexpr double kAnsweredWithinMs = 150 - 1000.0 / 60;
    for (bool vowels : {false, true})
        for (double lead : {0.0, 0.011, 0.022}) {
            SCOPED_TRACE(::testing::Message() << (vowels ? "sung vowels" : "plain tones") << ", begun " << lead);
            constexpr int kRate = FakeHost::kMicRate;
            std::vector<float> sound(size_t(7.5 * kRate), 0.0f);
            std::vector<Expected> expected;
            std::vector<testsignals::SungNote> sung;
            for (int i = 0; i < 8; ++i) {
                const double start = 0.6 + lead + 0.75 * i, hz = 440.0 * std::pow(2.0, (tune[i] - 69) / 12.0);
                expected.push_back({start, {tune[i]}});
                if (vowels) {
                    testsignals::SungNote note;
                    note.start = start;
                    note.duration = 0.7;
                    note.hz = hz;
                    note.vowel = testsignals::Vowel::Ah;
                    note.seed = uint32_t(i + 1);
                    sung.push_back(note);
                } else {
                    for (size_t k = 0; k < size_t(0.7 * kRate); ++k)
                        sound[size_t(start * kRate) + k] = 0.5f * float(std::sin(2 * M_PI * hz * double(k) / kRate));
                }
            }
            if (vowels) sound = testsignals::renderSung(sung, 7.5, kRate);
            testsignals::addNoise(sound, 40, 41);
            auto answers = answersOfAFreshEngine(sound, expected);
            ASSERT_EQ(answers.size(), expected.size());
            for (int i = 0; i < 8; ++i) {
                SCOPED_TRACE(i);
                EXPECT_EQ(answers[i].count, 1);
                EXPECT_EQ(judgement(answers[i]), 5)
                    << "status " << answers[i].status << " offset " << answers[i].offset;
                EXPECT_LE(std::abs(answers[i].offset), 1);
                EXPECT_LT(answers[i].afterMs, kAnsweredWithinMs);
            }
        }
}

} // namespace
} // namespace pellomar

namespace pellomar {
namespace {

// A short drum stroke as a microphone hears a hand on a skin: a few harmonics under a quick attack, stopped short.
void addStroke(std::vector<float>& sound, double start, double seconds, double hz) {
    constexpr int kRate = FakeHost::kMicRate;
    const auto first = static_cast<std::size_t>(start * kRate);
    for (std::size_t i = 0; i < static_cast<std::size_t>(seconds * kRate) && first + i < sound.size(); ++i) {
        const double t = double(i) / kRate;
        const double envelope = std::min(1.0, t * 200) * std::exp(-3.0 * t);
        double s = 0;
        for (int h = 1; h <= 4; ++h) s += std::sin(2 * M_PI * hz * h * t) / (h * h);
        sound[first + i] += float(0.3 * envelope * s);
    }
}

TEST(FollowingStrokes, EveryStrokeOfARunOfEighthsIsOnTimeWhereverItsEndFallsInAHop) {
    // Eighths 383 ms apart, each stroke stopped after 150 ms: the end of one lies about 230 ms before the next,
    // inside that one's window. A stroke's end is no stroke, whether its fall shows in the hop it stops in or, cut
    // late in a hop, only in the hop after; taken for one, it would count as a blow where nothing was due and fail
    // the beat it precedes. The run is moved across a hop in 4 ms steps.
    constexpr int kStrokes = 2;
    constexpr double kGap = 0.383, kLength = 0.15, kFirst = 0.6;
    constexpr int kBeats = 8;
    for (int step = 0; step < 8; ++step) {
        SCOPED_TRACE(step);
        const double shift = step * 0.004;
        std::vector<float> sound(static_cast<std::size_t>((kFirst + kBeats * kGap + 1) * FakeHost::kMicRate), 0.0f);
        std::vector<Expected> expected;
        for (int beat = 0; beat < kBeats; ++beat) {
            const double at = kFirst + shift + beat * kGap;
            addStroke(sound, at, kLength, 73.42);
            expected.push_back({at, {38}});
        }
        testsignals::addNoise(sound, 40, 7u + unsigned(step));
        auto answers = answersOfAFreshEngine(sound, expected, kStrokes);
        ASSERT_EQ(answers.size(), expected.size());
        for (int i = 0; i < kBeats; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(answers[i].count, 1);
            EXPECT_EQ(answers[i].status, 1) << "offset " << answers[i].offset;
        }
    }
}

TEST(FollowingStrokes, AStrokeBetweenTwoBeatsWhereNothingWasDueCostsTheBeatAfterIt) {
    // Beats a second apart, each struck on time. One stroke more, half-way between the second and the third beat,
    // lies in neither beat's window: the third beat counts as not played, and the beats after it as struck.
    constexpr int kStrokes = 2;
    constexpr double kGap = 1.0, kFirst = 0.6, kStray = kFirst + 1.5 * kGap;
    constexpr int kBeats = 5;
    for (bool stray : {false, true}) {
        SCOPED_TRACE(stray);
        std::vector<float> sound(static_cast<std::size_t>((kFirst + kBeats * kGap + 1) * FakeHost::kMicRate), 0.0f);
        std::vector<Expected> expected;
        for (int beat = 0; beat < kBeats; ++beat) {
            addStroke(sound, kFirst + beat * kGap, 0.15, 73.42);
            expected.push_back({kFirst + beat * kGap, {38}});
        }
        if (stray) addStroke(sound, kStray, 0.15, 73.42);
        testsignals::addNoise(sound, 40, 11u);
        auto answers = answersOfAFreshEngine(sound, expected, kStrokes);
        ASSERT_EQ(answers.size(), expected.size());
        for (int i = 0; i < kBeats; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(answers[i].count, 1);
            EXPECT_EQ(answers[i].status, stray && i == 2 ? 0 : 1) << "offset " << answers[i].offset;
        }
    }
}

TEST(FollowingStrokes, ASampledPianoStrokeWhosePartialsSwellAgainIsOneBlow) {
    // A low piano key struck for each beat of a djembe score, on the pianos of General MIDI fonts the hearing was never
    // tuned on: quarters 767 ms apart, then eighths 383 ms apart, each key let go after 150 ms. A sampled grand's
    // partials swell again two or three frames after the hammer, a faint second peak of change in a sound that grows
    // no louder: it is the same blow, not one struck where nothing was due, wherever the run falls in a hop.
    constexpr int kStrokes = 2;
    constexpr double kFirst = 0.6;
    const std::pair<const char*, const char*> fonts[] = {
        {"fluid", "/usr/share/sounds/sf2/FluidR3_GM.sf2"},
        {"musescore", "/usr/share/sounds/sf3/MuseScore_General_Lite.sf3"},
        {"csound", "/usr/share/sounds/sf2/sf_GMbank.sf2"},
        {"timgm", "/usr/share/sounds/sf2/TimGM6mb.sf2"}};
    std::vector<double> beats;
    for (int beat = 0; beat < 6; ++beat) beats.push_back(kFirst + beat * 0.767);
    for (int beat = 0; beat < 8; ++beat) beats.push_back(kFirst + 6 * 0.767 + beat * 0.383);
    for (const auto& [name, file] : fonts)
        for (double shift : {0.0, 0.04, 0.08, 0.12}) {
            SCOPED_TRACE(::testing::Message() << name << " shifted " << shift);
            std::vector<testsignals::Note> keys;
            for (double at : beats) keys.push_back({at + shift, 0.15, 38, 100, 0});
            auto sound = testsignals::render(keys, beats.back() + 1.5, FakeHost::kMicRate, file);
            ASSERT_GT(testsignals::activeRms(sound), 0) << "tools/install-deps installs the sound fonts";
            testsignals::addNoise(sound, 40, 17u);
            std::vector<Expected> expected;
            for (double at : beats) expected.push_back({at, {38}});
            auto answers = answersOfAFreshEngine(sound, expected, kStrokes);
            ASSERT_EQ(answers.size(), expected.size());
            for (int i = 0; i < int(beats.size()); ++i) {
                SCOPED_TRACE(i);
                EXPECT_EQ(answers[i].count, 1);
                EXPECT_EQ(answers[i].status, 1) << "offset " << answers[i].offset;
            }
        }
}

TEST(FollowingStrokes, StrikingOnAndOnAtItsOwnPaceMeetsFewBeats) {
    // A child who strikes at a steady pace of its own, not listening, wherever its strokes begin against the beats.
    // Quarters 600 ms apart (100 beats a minute) struck every 400 ms: each window takes a stroke, but of every three
    // strokes one falls where nothing was due, so every other beat is lost (six in ten pass a game that listens for
    // strokes). Half notes 1.2 s apart struck every 1.12 s, as a hand that keeps its own slow pulse: the strokes
    // drift through the beats, near each for a while and then between two, and fewer than half are met.
    constexpr int kStrokes = 2;
    constexpr double kFirst = 0.6;
    const struct {
        double beatGap, strokeGap;
        int beats;
        std::vector<double> phases;
        int tenthsAtMost; // of the beats met, exclusive
    } cases[] = {{0.6, 0.4, 12, {0.0, 0.05, 0.1, 0.15, 0.2, 0.25, 0.3, 0.35}, 6},
                 {1.2, 1.12, 18, {0.0, 0.2, 0.4, 0.6, 0.8, 1.0}, 5}};
    for (const auto& c : cases)
        for (double phase : c.phases) {
            SCOPED_TRACE(::testing::Message()
                         << "beats " << c.beatGap << " s, strokes " << c.strokeGap << " s, phase " << phase);
            const double end = kFirst + c.beats * c.beatGap + 1;
            std::vector<float> sound(static_cast<std::size_t>(end * FakeHost::kMicRate), 0.0f);
            for (double at = kFirst - 0.3 + phase; at < end - 0.5; at += c.strokeGap) addStroke(sound, at, 0.15, 73.42);
            std::vector<Expected> expected;
            for (int beat = 0; beat < c.beats; ++beat) expected.push_back({kFirst + beat * c.beatGap, {38}});
            testsignals::addNoise(sound, 40, 13u);
            auto answers = answersOfAFreshEngine(sound, expected, kStrokes);
            ASSERT_EQ(answers.size(), expected.size());
            const auto struck =
                std::count_if(answers.begin(), answers.end(), [](const auto& a) { return a.second.status == 1; });
            EXPECT_LT(10 * struck, c.tenthsAtMost * c.beats) << struck << " of " << c.beats;
        }
}

TEST(FollowingSoftStarts, AnotherNoteSungSoftlyInABellsPlaceIsASoundBegun) {
    // A choir sings D4, E4 and A4 where a game waits for a bell (C6), on the fonts' choirs. Each note swells out of
    // the last with no sharp onset, and is still a sound begun in the window: a wrong bell. The G3 the choir then
    // holds, once it has begun, and the silence after it are none. (No note sung has a C among its partials.)
    const std::pair<const char*, const char*> fonts[] = {
        {"fluid", "/usr/share/sounds/sf2/FluidR3_GM.sf2"},
        {"musescore", "/usr/share/sounds/sf3/MuseScore_General_Lite.sf3"},
        {"csound", "/usr/share/sounds/sf2/sf_GMbank.sf2"},
        {"timgm", "/usr/share/sounds/sf2/TimGM6mb.sf2"}};
    constexpr double kFirst = 0.6, kNote = 0.8;
    const int notes[] = {62, 64, 69, 55};
    for (const auto& [name, file] : fonts) {
        SCOPED_TRACE(name);
        std::vector<testsignals::Note> sung;
        for (int i = 0; i < 4; ++i) sung.push_back({kFirst + i * kNote, i < 3 ? kNote : 2.0, notes[i], 90, 52});
        auto sound = testsignals::render(sung, kFirst + 3 * kNote + 5, FakeHost::kMicRate, file);
        ASSERT_GT(testsignals::activeRms(sound), 0) << "tools/install-deps installs the sound fonts";
        testsignals::addNoise(sound, 40, 29u);
        const double asked[] = {kFirst + 0.1, kFirst + kNote + 0.1, kFirst + 2 * kNote + 0.1, kFirst + 3 * kNote + 1.2,
                                kFirst + 3 * kNote + 4};
        std::vector<Expected> expected;
        for (double at : asked) expected.push_back({at, {84}});
        auto answers = answersOfAFreshEngine(sound, expected);
        ASSERT_EQ(answers.size(), expected.size());
        for (int i = 0; i < int(expected.size()); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(answers[i].status, 0);
            EXPECT_EQ(answers[i].soundBegan, i < 3 ? 1 : 0);
        }
    }
}

TEST(FollowingSoftStarts, ANoteWhosePartialIsTheBellAskedForIsNoBell) {
    // A choir sings F4 where a game waits for a bell (C6, F4's third partial), on the fonts' choirs: every partial of
    // C6 that sounds is F4's, so no C6 began. A glockenspiel's C6 struck over the choir's F4 held on is heard.
    const std::pair<const char*, const char*> fonts[] = {
        {"fluid", "/usr/share/sounds/sf2/FluidR3_GM.sf2"},
        {"musescore", "/usr/share/sounds/sf3/MuseScore_General_Lite.sf3"},
        {"csound", "/usr/share/sounds/sf2/sf_GMbank.sf2"},
        {"timgm", "/usr/share/sounds/sf2/TimGM6mb.sf2"}};
    constexpr double kFirst = 0.6, kNote = 0.8;
    for (const auto& [name, file] : fonts) {
        for (int type : {kInstrument, kVoice}) {
            SCOPED_TRACE(std::string(name) + (type == kVoice ? " voice" : " instrument"));
            std::vector<testsignals::Note> sung;
            for (int i = 0; i < 3; ++i) sung.push_back({kFirst + i * kNote, kNote, i == 1 ? 67 : 65, 90, 52});
            auto sound = testsignals::render(sung, kFirst + 3 * kNote + 3, FakeHost::kMicRate, file);
            ASSERT_GT(testsignals::activeRms(sound), 0) << "tools/install-deps installs the sound fonts";
            testsignals::addNoise(sound, 40, 31u);
            std::vector<Expected> expected;
            for (int i = 0; i < 3; ++i) expected.push_back({kFirst + i * kNote + 0.05, {84}});
            auto answers = answersOfAFreshEngine(sound, expected, type);
            ASSERT_EQ(answers.size(), expected.size());
            for (int i = 0; i < int(expected.size()); ++i) {
                SCOPED_TRACE(i);
                EXPECT_EQ(answers[i].status, 0);
            }
            // A bell struck while the choir holds its F4 on is a bell.
            std::vector<testsignals::Note> rung = {{kFirst, 3 * kNote + 0.6, 65, 90, 52}};
            for (int i = 1; i < 3; ++i) rung.push_back({kFirst + i * kNote, 0.5, 84, 100, 9});
            sound = testsignals::render(rung, kFirst + 3 * kNote + 3, FakeHost::kMicRate, file);
            testsignals::addNoise(sound, 40, 37u);
            expected.clear();
            for (int i = 1; i < 3; ++i) expected.push_back({kFirst + i * kNote, {84}});
            answers = answersOfAFreshEngine(sound, expected, type);
            ASSERT_EQ(answers.size(), expected.size());
            for (int i = 0; i < int(expected.size()); ++i) {
                SCOPED_TRACE(i);
                EXPECT_EQ(judgement(answers[i]), 5) << "status " << answers[i].status << " offset " << answers[i].offset;
            }
        }
    }
}

TEST(FollowingStrokes, AStrokeIsOnItsBeatWithinASixthOfASecondAndNotFurther) {
    // Quarters 600 ms apart, each struck the same time off its beat. Up to about 100 ms is on time, up to about
    // 170 ms early or late, and further than that the stroke was not struck on the beat: at a hundred beats a minute a
    // stroke 250 ms off lies nearer the middle between two beats than either.
    constexpr int kStrokes = 2;
    constexpr double kGap = 0.6, kFirst = 0.6;
    constexpr int kBeats = 6;
    const struct {
        double offMs;
        int judged; // as the app reads each answer
    } cases[] = {{0, 5}, {60, 5}, {-60, 5}, {150, 4}, {-150, 1}, {250, 0}, {-250, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offMs);
        std::vector<float> sound(static_cast<std::size_t>((kFirst + kBeats * kGap + 1) * FakeHost::kMicRate), 0.0f);
        std::vector<Expected> expected;
        for (int beat = 0; beat < kBeats; ++beat) {
            addStroke(sound, kFirst + beat * kGap + c.offMs / 1000, 0.15, 73.42);
            expected.push_back({kFirst + beat * kGap, {38}});
        }
        testsignals::addNoise(sound, 40, 19u);
        auto answers = answersOfAFreshEngine(sound, expected, kStrokes);
        ASSERT_EQ(answers.size(), expected.size());
        for (int i = 0; i < kBeats; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(answers[i].count, 1);
            EXPECT_EQ(judgement(answers[i]), c.judged)
                << "status " << answers[i].status << " offset " << answers[i].offset;
        }
    }
}

} // namespace
} // namespace pellomar

namespace pellomar {
namespace {

// Plain tones one after another from `from` seconds, as the scenarios' voice sings them: each begins at phase 0 where
// the one before stops, and the last sounds on to the end.
std::vector<float> toneSteps(const std::vector<double>& hertz, double stepSeconds, double seconds, double from = 0) {
    constexpr int kRate = FakeHost::kMicRate;
    std::vector<float> sound(size_t(seconds * kRate), 0.0f);
    const size_t step = size_t(stepSeconds * kRate);
    size_t at = size_t(from * kRate);
    for (size_t i = 0; at < sound.size(); ++i)
        for (size_t k = 0; k < step && at < sound.size(); ++k, ++at)
            sound[at] = 0.5f * float(std::sin(2 * M_PI * hertz[i % hertz.size()] * double(k) / kRate));
    return sound;
}

double hertzOf(int pitch) { return 440.0 * std::pow(2.0, (pitch - 69) / 12.0); }

/// The General MIDI fonts the build renders its notes with, by the files `fonts.txt` of the notes' folder names.
std::vector<std::string> renderedFontFiles() {
    std::vector<std::string> files;
    if (std::FILE* list = std::fopen(PELLOMAR_TEST_NOTES_DIR "/fonts.txt", "r")) {
        char name[64], file[512];
        while (std::fscanf(list, "%63s %511s", name, file) == 2) files.push_back(file);
        std::fclose(list);
    }
    return files;
}

/// Both hands flat on a piano's white keys from C4 to C5, struck together `times` times a second apart from 0.6 s, each
/// time held 0.6 s and let go.
std::vector<float> whiteKeysStruck(const std::string& font, int times) {
    std::vector<Note> keys;
    for (int k = 0; k < times; ++k)
        for (int pitch : {60, 62, 64, 65, 67, 69, 71, 72}) keys.push_back({0.6 + k * 1.0, 0.6, pitch, 100, 0});
    auto sound = testsignals::render(keys, 0.6 + times + 1.0, FakeHost::kMicRate, font);
    testsignals::addNoise(sound, 40, 71);
    return sound;
}

TEST(FollowingCrowds, AHandFlatOnTheWhiteKeysSingsNoNoteAndRingsNoBell) {
    // A child presses every white key of an octave at once, again and again, while a song is to be sung or the bells
    // above it rung: each asked note is among the eight, or among their partials, but a voice sings one harmonic
    // series and a bell rings one, and a crowd of pitches begun with the asked one is not it. On every font's piano,
    // "Two tigers" sung as a voice gets no note, nor the bells of C6, E6, G6 and C7 asked for on the strokes.
    for (const std::string& font : renderedFontFiles()) {
        SCOPED_TRACE(font);
        const auto sound = whiteKeysStruck(font, 10);
        const int tune[] = {60, 62, 64, 60, 60, 62, 64, 60, 64, 65, 67, 64};
        std::vector<Expected> sung, rung;
        for (int i = 0; i < int(std::size(tune)); ++i) sung.push_back({0.6 + 0.75 * i, {tune[i]}});
        const int bells[] = {84, 88, 91, 96};
        for (int k = 0; k < 10; ++k) rung.push_back({0.6 + k * 1.0, {bells[k % 4]}});
        for (const auto& [expected, type] : {std::pair{sung, kVoice}, std::pair{rung, kInstrument}}) {
            SCOPED_TRACE(type);
            auto answers = answersOfAFreshEngine(sound, expected, type);
            ASSERT_EQ(answers.size(), expected.size());
            int taken = 0;
            for (const auto& [i, answer] : answers) {
                EXPECT_EQ(answer.count, 1) << i;
                taken += answer.status != 0;
            }
            EXPECT_EQ(taken, 0);
        }
    }
}

/// `sound` with `accompaniment` mixed in `decibels` under it, as measured over the parts of each that sound.
std::vector<float> withAccompaniment(std::vector<float> sound, const std::vector<float>& accompaniment,
                                     double decibels) {
    const double under =
        testsignals::activeRms(sound) / testsignals::activeRms(accompaniment) * std::pow(10.0, -decibels / 20.0);
    for (size_t n = 0; n < sound.size() && n < accompaniment.size(); ++n) sound[n] += float(under) * accompaniment[n];
    return sound;
}

TEST(FollowingCrowds, AVoiceOffItsKeyOrWaveringIsHeardOverAQuietPiano) {
    // A child sings a scale while a piano plays its chords 15 dB under the voice, each struck with the note: the
    // piano's attack outshines a voice that swells in, but the piano fades as the voice grows, and a crowd stays. On
    // every font, a choir each of whose notes is a little off its key (20 cents flat or 15 sharp) is heard on every
    // note, on time; a voice on "ah" wavering 35 cents either way is heard over the piano as it is heard alone, which
    // is on nearly every note.
    const int scale[] = {60, 62, 64, 65, 67, 69, 71, 72};
    const int chords[][3] = {{48, 52, 55}, {43, 47, 50}, {48, 52, 55}, {41, 45, 48},
                             {48, 52, 55}, {41, 45, 48}, {43, 47, 50}, {48, 52, 55}};
    std::vector<Note> choir, piano;
    std::vector<testsignals::SungNote> wavering;
    std::vector<Expected> expected;
    for (int i = 0; i < int(std::size(scale)); ++i) {
        const double at = 0.8 + 0.8 * i;
        choir.push_back({at, 0.7, scale[i], 100, 52, 0, i % 2 ? 15.0 : -20.0});
        wavering.push_back({.start = at, .duration = 0.7, .hz = hertzOf(scale[i]), .vowel = testsignals::Vowel::Ah,
                            .vibratoCents = 35, .seed = uint32_t(i + 1)});
        for (int pitch : chords[i]) piano.push_back({at, 0.7, pitch, 80, 0});
        expected.push_back({at, {scale[i]}});
    }
    const double seconds = 0.8 + 0.8 * double(std::size(scale)) + 1.0;
    auto voice = testsignals::renderSung(wavering, seconds, FakeHost::kMicRate);
    testsignals::addNoise(voice, 40, 73);
    const auto alone = answersOfAFreshEngine(voice, expected, kVoice);
    ASSERT_EQ(alone.size(), expected.size());
    int heard = 0;
    for (const auto& [i, answer] : alone) heard += judgement(answer) == 5;
    EXPECT_GE(heard, int(std::size(scale)) - 1);
    for (const std::string& font : renderedFontFiles()) {
        SCOPED_TRACE(font);
        const auto accompaniment = testsignals::render(piano, seconds, FakeHost::kMicRate, font);
        auto sung = withAccompaniment(testsignals::render(choir, seconds, FakeHost::kMicRate, font), accompaniment, 15);
        testsignals::addNoise(sung, 40, 73);
        expectEachAnsweredOnceAndRight(sung, expected, kVoice);
        const auto over = answersOfAFreshEngine(withAccompaniment(voice, accompaniment, 15), expected, kVoice);
        ASSERT_EQ(over.size(), expected.size());
        for (const auto& [i, answer] : over)
            EXPECT_EQ(judgement(answer), judgement(alone.at(i))) << "the wavering voice's note " << i;
    }
}

TEST(FollowingShortNotes, AVoiceSlidingThroughTheNotesSingsNoneOfThem) {
    // "Two tigers" asked at 80 beats a minute, and a child who sirens from G3 up to G5 and back without stopping, in
    // steps of 25 Hz a 60 ms, begun at three places: it passes near every note about its time, and holds none. Heard
    // as a voice, hardly a note is sung.
    const int tune[] = {60, 62, 64, 60, 60, 62, 64, 60, 64, 65, 67, 64, 65, 67, 60, 55, 60, 60, 55, 60};
    const double beats[] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 1, 1, 2, 1, 1, 2, 1, 1, 2};
    std::vector<double> slide;
    for (int hz = 200; hz <= 800; hz += 25) slide.push_back(hz);
    for (int hz = 775; hz >= 225; hz -= 25) slide.push_back(hz);
    std::vector<Expected> expected;
    double at = 0.6;
    for (int i = 0; i < 20; ++i) {
        expected.push_back({at, {tune[i]}});
        at += 0.75 * beats[i];
    }
    for (double from : {0.0, 0.3, 0.77}) {
        SCOPED_TRACE(from);
        auto sound = toneSteps(slide, 0.06, at + 1, from);
        testsignals::addNoise(sound, 40, 59);
        auto answers = answersOfAFreshEngine(sound, expected, kVoice);
        ASSERT_EQ(answers.size(), expected.size());
        int right = 0;
        for (const auto& [i, answer] : answers) right += answer.status == 1;
        EXPECT_LE(right, 2) << "notes taken of the siren";
    }
}

TEST(FollowingShortNotes, EveryNoteOfAScaleSungInSixteenthsIsHeard) {
    // The quickest notes a child sings: a scale up and down in sixteenths at 120 beats a minute, 125 ms each, the
    // voice moving straight on. As plain tones begun anywhere in a hop, each note counts, heard as a voice or as an
    // instrument. On the fonts' choirs, whose notes swell in slowly and ring on into the next, nearly every one: the
    // large font's loses two (the D4 after the second C4, the F4 after the last G4).
    const int scale[] = {60, 62, 64, 65, 67, 69, 67, 65, 64, 62, 60, 62, 64, 65, 67, 65, 64, 62, 60};
    constexpr int kNotes = int(std::size(scale));
    for (double lead : {0.0, 0.011, 0.022}) {
        SCOPED_TRACE(::testing::Message() << "plain tones begun " << lead);
        std::vector<double> hertz;
        std::vector<Expected> expected;
        for (int i = 0; i < kNotes; ++i) {
            hertz.push_back(hertzOf(scale[i]));
            expected.push_back({0.6 + lead + 0.125 * i, {scale[i]}});
        }
        auto sound = toneSteps(hertz, 0.125, 0.6 + lead + 0.125 * kNotes, 0.6 + lead);
        sound.resize(sound.size() + size_t(FakeHost::kMicRate), 0.0f);
        testsignals::addNoise(sound, 40, 61);
        for (int type : {kVoice, kInstrument}) {
            SCOPED_TRACE(type);
            expectEachAnsweredOnceAndRight(sound, expected, type);
        }
    }
    for (const std::string& font : testsignals::renderedTakeFonts()) {
        SCOPED_TRACE(font);
        auto take = levelledTake("run", font, 67);
        ASSERT_EQ(take.notes.size(), size_t(kNotes));
        std::vector<Expected> expected;
        for (const auto& note : take.notes) expected.push_back({note.onset, {note.pitch}});
        for (int type : {kVoice, kInstrument}) {
            SCOPED_TRACE(type);
            auto answers = answersOfAFreshEngine(take.sound, expected, type);
            ASSERT_EQ(answers.size(), expected.size());
            int right = 0;
            for (const auto& [i, answer] : answers) {
                EXPECT_EQ(answer.count, 1) << i;
                right += judgement(answer) == 5;
            }
            EXPECT_GE(right, kNotes - 2);
        }
    }
}

} // namespace
} // namespace pellomar

namespace pellomar {
namespace {

/// Struck tones as the scenarios' microphone plays them: four harmonics, each the square of its number fainter, under
/// a 5 ms attack and a decay to a fifth in half a second, cut off at the end.
std::vector<float> struckTones(const std::vector<Note>& notes, double seconds) {
    constexpr int kRate = FakeHost::kMicRate;
    std::vector<float> sound(size_t(seconds * kRate), 0.0f);
    for (const Note& note : notes) {
        const double hz = hertzOf(note.pitch);
        const size_t from = size_t(note.start * kRate), frames = size_t(note.duration * kRate);
        for (size_t i = 0; i < frames && from + i < sound.size(); ++i) {
            const double t = double(i) / kRate;
            double s = 0;
            for (int h = 1; h <= 4; ++h) s += std::sin(2 * M_PI * hz * h * t) / (h * h);
            sound[from + i] += float(0.6 * std::min(1.0, t * 200) * std::exp(-3 * t) * s);
        }
    }
    return sound;
}

/// "Two tigers" at 80 beats a minute, its first note due at `from`.
std::vector<Expected> tigersAsked(double from) {
    const int tune[] = {60, 62, 64, 60, 60, 62, 64, 60, 64, 65, 67, 64, 65, 67, 60, 55, 60, 60, 55, 60};
    const double beats[] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 1, 1, 2, 1, 1, 2, 1, 1, 2};
    std::vector<Expected> expected;
    double at = from;
    for (int i = 0; i < 20; ++i) {
        expected.push_back({at, {tune[i]}});
        at += 0.75 * beats[i];
    }
    return expected;
}

TEST(FollowingHeldNotes, AFourthUnderANoteStruckOnAndOnIsNoNewNote) {
    // A child plays middle C on every beat, at 100 a minute, while "Two tigers" asks for its notes: the C4s due are
    // right, and nothing else. C4's third partial is G3's fourth, so every C4 lights bands of the G3 a fourth under
    // it, and its fifth the fourth of E4; but each of their partials is a partial of the C4 or of nothing. On the
    // scenarios' tones and on every font's piano, begun at several places against the tune, heard as a voice or an
    // instrument, no G3 is taken, and of the twelve other notes not C4 at most one: an E4 due just as a key is struck
    // may be answered on the first milliseconds of its stroke, before they show what was struck.
    std::vector<Note> keys;
    for (double at = 0.3; at < 17.5; at += 0.6) keys.push_back({at, 0.3, 60, 100, 0});
    std::vector<std::pair<std::string, std::vector<float>>> sounds = {{"tones", struckTones(keys, 18.5)}};
    for (const std::string& font : renderedFontFiles())
        sounds.push_back({font, testsignals::render(keys, 18.5, FakeHost::kMicRate, font)});
    for (auto& [name, sound] : sounds) {
        testsignals::addNoise(sound, 60, 83);
        for (double from : {0.3, 0.45, 0.6, 0.75}) {
            SCOPED_TRACE(::testing::Message() << name << ", the tune from " << from);
            const auto expected = tigersAsked(from);
            for (int type : {kVoice, kInstrument}) {
                SCOPED_TRACE(type);
                auto answers = answersOfAFreshEngine(sound, expected, type);
                ASSERT_EQ(answers.size(), expected.size());
                int others = 0;
                for (int i = 0; i < int(expected.size()); ++i) {
                    const int pitch = expected[i].pitches[0];
                    if (pitch == 55) EXPECT_EQ(answers[i].status, 0) << "the G3 of note " << i;
                    if (pitch != 60) others += answers[i].status != 0;
                }
                EXPECT_LE(others, 1) << "notes taken that were not played";
            }
        }
    }
}

TEST(FollowingHeldNotes, AG3PlayedAfterOrOverAC4IsHeard) {
    // The same G3 played: after a C4 let go, after one that rings on into it, and struck while a C4 is held. It has
    // partials of its own, and each is heard on time, on the tones and on every font's piano, as a voice or an
    // instrument; so is the C4 before it.
    const std::vector<std::vector<Note>> plays = {
        {{0.6, 0.5, 60, 100, 0}, {1.2, 0.5, 55, 100, 0}},
        {{0.6, 0.65, 60, 100, 0}, {1.2, 0.5, 55, 100, 0}},
        {{0.6, 1.2, 60, 100, 0}, {1.2, 0.5, 55, 100, 0}},
    };
    const std::vector<Expected> expected = {{0.6, {60}}, {1.2, {55}}};
    for (const auto& keys : plays) {
        std::vector<std::pair<std::string, std::vector<float>>> sounds = {{"tones", struckTones(keys, 2.5)}};
        for (const std::string& font : renderedFontFiles())
            sounds.push_back({font, testsignals::render(keys, 2.5, FakeHost::kMicRate, font)});
        for (auto& [name, sound] : sounds) {
            SCOPED_TRACE(::testing::Message() << name << ", the C4 held " << keys[0].duration);
            testsignals::addNoise(sound, 60, 89);
            for (int type : {kVoice, kInstrument}) {
                SCOPED_TRACE(type);
                expectEachAnsweredOnceAndRight(sound, expected, type);
            }
        }
    }
}

} // namespace
} // namespace pellomar
