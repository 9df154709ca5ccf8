#include "fake_host.h"
#include "test_signals.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

namespace pellomar {
namespace {

using testing::FakeHost;
using testsignals::Note;

// Open chords of a guitar as fret arrays, string 0 (the high E) first; -1 is not played.
const std::map<std::string, std::vector<int>> kChords = {{"C", {0, 1, 0, 2, 3, -1}},  {"G", {3, 0, 0, 0, 2, 3}},
                                                         {"D", {2, 3, 2, 0, -1, -1}}, {"Em", {0, 0, 0, 2, 2, 0}},
                                                         {"Am", {0, 1, 2, 2, 0, -1}}, {"E", {0, 0, 1, 2, 2, 0}}};
const int kTuning[] = {64, 59, 55, 50, 45, 40};

std::vector<float> strum(const std::vector<int>& frets, double at) {
    std::vector<Note> notes;
    double t = at;
    for (int string = 5; string >= 0; --string) {
        if (frets[size_t(string)] < 0) continue;
        notes.push_back({t, 1.5, kTuning[string] + frets[size_t(string)], 100, 25});
        t += 0.02;
    }
    auto sound = testsignals::render(notes, at + 1.6);
    testsignals::addNoise(sound, 20, 11);
    return sound;
}

struct Tally {
    int right = 0, frames = 0;
};

class Chords : public ::testing::Test {
protected:
    void SetUp() override {
        engine = audioProcess_new(32000);
        audioProcess_start(engine);
        std::vector<int32_t> tuning(std::begin(kTuning), std::end(kTuning));
        audioProcess_setChordInfor(engine, tuning.data(), int32_t(tuning.size()), 0, 0);
        audioProcess_enableChordCal(engine, 1);
    }
    void TearDown() override { audioProcess_free(engine); }

    Tally listen(const std::string& expected, const std::string& played) {
        std::vector<int32_t> pairs;
        for (size_t s = 0; s < 6; ++s)
            if (kChords.at(expected)[s] >= 0) {
                pairs.push_back(int32_t(s));
                pairs.push_back(kChords.at(expected)[s]);
            }
        float* nominal = audioProcess_setChordFreArr(engine, pairs.data(), int32_t(pairs.size()), nullptr, 0);
        EXPECT_NE(nominal, nullptr);
        uint64_t start = host.now();
        host.hear(strum(kChords.at(played), 0.2));
        Tally tally;
        for (auto& message : host.take("chordCallFromJava")) {
            double t = message.atMs - double(start);
            if (t < 450 || t > 1400) continue;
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
