#include "fake_host.h"
#include "test_signals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>

namespace pellomar {
namespace {

using testing::FakeHost;
using testsignals::Note;

// Open chords of a guitar as fret arrays, string 0 (the high E) first; -1 is not played.
const std::map<std::string, std::vector<int>> kChords = {
    {"C", {0, 1, 0, 2, 3, -1}},  {"G", {3, 0, 0, 0, 2, 3}},  {"D", {2, 3, 2, 0, -1, -1}}, {"Dm", {1, 3, 2, 0, -1, -1}},
    {"Em", {0, 0, 0, 2, 2, 0}},  {"Am", {0, 1, 2, 2, 0, -1}}, {"A", {0, 2, 2, 2, 0, -1}}, {"E", {0, 0, 1, 2, 2, 0}}};
const int kTuning[] = {64, 59, 55, 50, 45, 40};

// The ukulele's four chords of the chord game, string 0 (the A) first, and its tuning.
const std::map<std::string, std::vector<int>> kUkuleleChords = {
    {"C", {3, 0, 0, 0}}, {"Am", {0, 0, 0, 2}}, {"F", {0, 1, 0, 2}}, {"G", {2, 3, 2, 0}}};
const int kUkuleleTuning[] = {69, 64, 60, 67};

// What the game accepts besides a ukulele chord of one or two stopped strings: each of them open or stopped at
// another of the first two frets, unless that is the pitch of another string, as (string, fret) pairs.
std::vector<int32_t> openOrLower(const std::vector<int>& frets) {
    std::vector<int32_t> stopped, accepted;
    for (size_t s = 0; s < frets.size(); ++s)
        if (frets[s] > 0) stopped.push_back(int32_t(s));
    if (stopped.size() > 2) return {};
    auto sounds = [&](int pitch) {
        for (size_t s = 0; s < frets.size(); ++s)
            if (frets[s] >= 0 && kUkuleleTuning[s] + frets[s] == pitch) return true;
        return false;
    };
    for (int32_t s : stopped)
        for (int fret = 0; fret <= 2; ++fret)
            if (fret != frets[size_t(s)] && !sounds(kUkuleleTuning[s] + fret))
                accepted.insert(accepted.end(), {s, fret});
    return accepted;
}

// Strums the chord from the lowest-numbered string up to string 0, 20 ms apart, as `program` of `soundFont`.
std::vector<float> strum(const std::vector<int>& frets, const int* tuning, double at, int program = 25,
                         const std::string& soundFont = testsignals::defaultSoundFont()) {
    std::vector<Note> notes;
    double t = at;
    for (size_t string = frets.size(); string-- > 0;) {
        if (frets[string] < 0) continue;
        notes.push_back({t, 1.5, tuning[string] + frets[string], 100, program});
        t += 0.02;
    }
    auto sound = testsignals::render(notes, at + 1.6, FakeHost::kMicRate, soundFont);
    testsignals::addNoise(sound, 20, 11);
    return sound;
}

struct Tally {
    int right = 0, frames = 0;
};

class Chords : public ::testing::Test {
protected:
    void SetUp() override {
        engine = audioProcess_new(FakeHost::kEngineRate);
        audioProcess_start(engine);
        tune(std::vector<int32_t>(std::begin(kTuning), std::end(kTuning)));
        audioProcess_enableChordCal(engine, 1);
    }
    void TearDown() override { audioProcess_free(engine); }

    void tune(std::vector<int32_t> tuning) {
        audioProcess_setChordInfor(engine, tuning.data(), int32_t(tuning.size()), 0, 0);
    }

    Tally listen(const std::string& expected, const std::string& played) {
        return listen(kChords.at(expected), strum(kChords.at(played), kTuning, 0.2));
    }

    /// The frames from `fromMs` to `toMs` into the sound (a strum begins 200 ms in) and how many judge `frets` right.
    Tally listen(const std::vector<int>& frets, const std::vector<float>& sound,
                 const std::vector<int32_t>& accepted = {}, double fromMs = 450, double toMs = 1400) {
        std::vector<int32_t> pairs;
        for (size_t s = 0; s < frets.size(); ++s)
            if (frets[s] >= 0) {
                pairs.push_back(int32_t(s));
                pairs.push_back(frets[s]);
            }
        std::vector<int32_t> alternatives = accepted;
        float* nominal = audioProcess_setChordFreArr(engine, pairs.data(), int32_t(pairs.size()),
                                                     alternatives.empty() ? nullptr : alternatives.data(),
                                                     int32_t(alternatives.size()));
        EXPECT_NE(nominal, nullptr);
        uint64_t start = host.now();
        host.hear(sound);
        Tally tally;
        for (auto& message : host.take("chordCallFromJava")) {
            double t = message.atMs - double(start);
            if (t < fromMs || t > toMs) continue;
            int status = -1, length = -1, valid = -1;
            EXPECT_EQ(std::sscanf(message.text.c_str(), "%d-%d-%d-", &status, &length, &valid), 3) << message.text;
            EXPECT_EQ(length, int(pairs.size() / 2));
            ++tally.frames;
            if (status == 1 && valid == 0) ++tally.right;
        }
        host.silence(0.5);
        host.take("chordCallFromJava");
        return tally;
    }

    FakeHost host;
    void* engine = nullptr;
};

TEST_F(Chords, AcceptsTheChordThatIsPlayed) {
    for (const auto& [name, frets] : kChords) {
        Tally tally = listen(name, name);
        EXPECT_GE(tally.right * 10, tally.frames * 8) << name << ": " << tally.right << " of " << tally.frames;
    }
}

TEST_F(Chords, RejectsAnotherChord) {
    const std::pair<const char*, const char*> pairs[] = {{"G", "Em"}, {"Em", "G"}, {"C", "Am"},
                                                         {"Am", "C"}, {"E", "Em"}, {"D", "G"}};
    for (auto [expected, played] : pairs) {
        Tally tally = listen(expected, played);
        EXPECT_LE(tally.right * 10, tally.frames)
            << expected << " heard as " << played << ": " << tally.right << " of " << tally.frames;
    }
}

TEST_F(Chords, OnSampledNylonGuitarsAChordIsHeardWhileItsHighStringsDieAwayAndItsMinorIsNot) {
    // A sampled nylon guitar's high strings die away within a second, long before the low ones: a D's F sharp on the
    // first string, an A's C sharp, an A minor's C, each the only partial of its string that no other string shares,
    // soon stands far under the strongest string's own partial, and by 0.6 to 0.8 s in the noise. Heard since the
    // strum, the string still sounds: the chord is right to the end of the strum, and the chord a semitone away on
    // that string (its minor or major) is wrong throughout.
    const std::pair<const char*, const char*> pairs[] = {{"D", "Dm"}, {"Dm", "D"}, {"A", "Am"}, {"Am", "A"}};
    for (const char* font : {"/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf3/MuseScore_General.sf3"})
        for (auto [name, other] : pairs) {
            SCOPED_TRACE(::testing::Message() << font << ": " << name);
            const std::vector<int>& frets = kChords.at(name);
            Tally tally = listen(frets, strum(frets, kTuning, 0.2, 24, font));
            EXPECT_EQ(tally.right, tally.frames) << tally.right << " of " << tally.frames;
            Tally wrong = listen(frets, strum(kChords.at(other), kTuning, 0.2, 24, font));
            EXPECT_EQ(wrong.right, 0) << "played " << other << ": " << wrong.right << " of " << wrong.frames;
        }
}

TEST_F(Chords, OnSampledUkulelesEveryChordOfTheGameIsHeardAndNoOtherIsTakenForIt) {
    // The chord game counts a chord at its first frame judged right, so a wrong chord must have none, from the strum
    // to its end. The game accepts a ukulele chord of one or two stopped strings with those strings open or at another
    // of the first two frets: the C's A string may sound A, B flat or B, and the G's B is one of them. The sampled
    // nylon and steel strings of sound fonts the rest of the tests do not use stand in for the ukulele.
    tune({kUkuleleTuning[0], kUkuleleTuning[1], kUkuleleTuning[2], kUkuleleTuning[3]});
    for (const char* font : {"/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf3/MuseScore_General.sf3",
                             "/usr/share/sounds/sf2/TimGM6mb.sf2"})
        for (int program : {24, 25}) {
            std::map<std::string, std::vector<float>> strums;
            for (const auto& [name, frets] : kUkuleleChords)
                strums[name] = strum(frets, kUkuleleTuning, 0.2, program, font);
            for (const auto& [expected, frets] : kUkuleleChords)
                for (const auto& [played, playedFrets] : kUkuleleChords) {
                    SCOPED_TRACE(::testing::Message()
                                 << font << " program " << program << ": " << expected << " strummed as " << played);
                    const std::vector<int32_t> accepted = openOrLower(frets);
                    bool fits = true; // each string played as the chord asks or as the game accepts
                    for (size_t s = 0; s < frets.size(); ++s) {
                        bool ok = playedFrets[s] == frets[s];
                        for (size_t a = 0; a + 1 < accepted.size(); a += 2)
                            ok = ok || (accepted[a] == int32_t(s) && accepted[a + 1] == playedFrets[s]);
                        fits = fits && ok;
                    }
                    Tally tally = listen(frets, strums.at(played), accepted, 200, 1800);
                    if (fits) EXPECT_GE(tally.right * 10, tally.frames * 5) << tally.right << " of " << tally.frames;
                    else EXPECT_EQ(tally.right, 0) << tally.right << " of " << tally.frames;
                }
        }
}

TEST_F(Chords, OnSampledUkulelesTheOpenStringsAreNoChordOfTheGame) {
    // A child who strums without a finger on the fretboard sounds G C E A. Each chord of the game accepts its
    // stopped strings open, one at a time, so the open strings are a C with its A string unstopped, and an F and an
    // A minor but for the open G beside the A that the chord asks of that string. None of them may be heard in it,
    // on any strings: two fonts' nylon G dies away within half a second, after which the A, C and E left sound as
    // an A minor does, but it was heard beside them at the strum.
    tune({kUkuleleTuning[0], kUkuleleTuning[1], kUkuleleTuning[2], kUkuleleTuning[3]});
    for (const char* font : {"/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf3/MuseScore_General.sf3",
                             "/usr/share/sounds/sf2/TimGM6mb.sf2"})
        for (int program : {24, 25}) {
            const std::vector<float> open = strum({0, 0, 0, 0}, kUkuleleTuning, 0.2, program, font);
            for (const auto& [expected, frets] : kUkuleleChords) {
                SCOPED_TRACE(::testing::Message() << font << " program " << program << ": " << expected);
                Tally tally = listen(frets, open, openOrLower(frets), 200, 1800);
                EXPECT_EQ(tally.right, 0) << tally.right << " of " << tally.frames;
            }
        }
}

TEST_F(Chords, OnAUkuleleAChordStrummedRightAfterAnotherIsJudgedByItsOwnStrings) {
    // A child who strums every chord in turn: the G4 of a G still rings when the A minor comes, and must not make
    // the A minor a C (whose A string the game accepts open). A C strummed again is a C again.
    tune({kUkuleleTuning[0], kUkuleleTuning[1], kUkuleleTuning[2], kUkuleleTuning[3]});
    const std::pair<const char*, const char*> turns[] = {
        {"G", "Am"}, {"F", "Am"}, {"C", "Am"}, {"C", "C"}, {"Am", "C"}};
    for (auto [before, after] : turns) {
        SCOPED_TRACE(::testing::Message() << before << " then " << after << ", heard against C");
        std::vector<Note> notes;
        double t = 0.2;
        for (const char* chord : {before, after}) {
            const std::vector<int>& frets = kUkuleleChords.at(chord);
            double at = t;
            for (size_t string = frets.size(); string-- > 0;) {
                notes.push_back({at, 1.0, kUkuleleTuning[string] + frets[string], 100, 24});
                at += 0.015;
            }
            t += 1.0;
        }
        auto sound = testsignals::render(notes, 2.8, FakeHost::kMicRate, testsignals::defaultSoundFont());
        testsignals::addNoise(sound, 20, 11);
        const std::vector<int>& c = kUkuleleChords.at("C");
        Tally tally = listen(c, sound, openOrLower(c), 1300, 2400);
        if (std::string(after) == "C")
            EXPECT_GE(tally.right * 10, tally.frames * 5) << tally.right << " of " << tally.frames;
        else
            EXPECT_EQ(tally.right, 0) << tally.right << " of " << tally.frames;
    }
}

// A clean tone of a few harmonics under a 5 ms attack and a long decay, cut off after `seconds`, strings 15 ms
// apart from the lowest-numbered string given first: a line input with no noise at all.
std::vector<float> cleanStrum(const std::vector<int>& pitches, double seconds, int rate) {
    std::vector<float> sound(size_t((seconds + 0.015 * double(pitches.size())) * rate), 0.0f);
    for (size_t k = 0; k < pitches.size(); ++k) {
        const double hz = 440.0 * std::pow(2.0, (pitches[k] - 69) / 12.0);
        const size_t start = size_t(0.015 * double(k) * rate);
        for (size_t i = 0; i < size_t(seconds * rate) && start + i < sound.size(); ++i) {
            const double t = double(i) / rate;
            double s = 0;
            for (int h = 1; h <= 4; ++h) s += std::sin(2 * M_PI * hz * h * t) / (h * h);
            sound[start + i] += float(0.15 * std::min(1.0, t * 200) * std::exp(-3.0 * t) * s);
        }
    }
    return sound;
}

TEST_F(Chords, OnACleanLineAChordIsJudgedOnlyOnceTheWindowHoldsItsStrumAlone) {
    // The first frames of a strum hold the strings cut off at their start: their partials smear over the bands
    // beside them, where a string the chord asks for but nobody played seemed to sound. An A minor or a G strummed
    // out of silence, or right after another chord, was a C at its first frames (which the fishing net catches on);
    // a C is still a C.
    tune({kUkuleleTuning[0], kUkuleleTuning[1], kUkuleleTuning[2], kUkuleleTuning[3]});
    const std::map<std::string, std::vector<int>> strings = {
        {"C", {67, 60, 64, 72}}, {"F", {69, 60, 65, 69}}, {"G", {67, 62, 67, 71}}, {"Am", {69, 60, 64, 69}}};
    const std::vector<int>& c = kUkuleleChords.at("C");
    for (const char* before : {"", "C", "F", "G", "Am"})
        for (const char* played : {"C", "F", "G", "Am"}) {
            SCOPED_TRACE(::testing::Message() << played << " after " << (*before ? before : "silence"));
            std::vector<float> sound(size_t(0.2 * FakeHost::kMicRate), 0.0f);
            if (*before) {
                const std::vector<float> first = cleanStrum(strings.at(before), 1.0, FakeHost::kMicRate);
                sound.insert(sound.end(), first.begin(), first.end());
            }
            const double strumMs = 1000.0 * double(sound.size()) / FakeHost::kMicRate;
            const std::vector<float> second = cleanStrum(strings.at(played), 1.0, FakeHost::kMicRate);
            sound.insert(sound.end(), second.begin(), second.end());
            // From the first frame whose newest hop lies inside the second strum: the one before heard the first.
            Tally tally = listen(c, sound, openOrLower(c), strumMs + 40, strumMs + 1000);
            if (std::string(played) == "C")
                EXPECT_GE(tally.right * 10, tally.frames * 7) << tally.right << " of " << tally.frames;
            else
                EXPECT_EQ(tally.right, 0) << tally.right << " of " << tally.frames;
        }
}

TEST_F(Chords, SilenceIsNotValid) {
    std::vector<int32_t> pairs = {0, 0, 1, 0};
    audioProcess_setChordFreArr(engine, pairs.data(), 4, nullptr, 0);
    host.silence(1.0);
    auto messages = host.take("chordCallFromJava");
    ASSERT_FALSE(messages.empty());
    for (auto& message : messages) EXPECT_EQ(message.text, "0-2-1-0,0-329.63,246.94");
}

} // namespace
} // namespace pellomar
