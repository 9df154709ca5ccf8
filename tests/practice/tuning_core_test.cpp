/*
 * Checks the tuner's arithmetic and decisions on fixed frequencies, one stage at a time: filtering
 * raw readings, choosing the string, measuring the deviation and needle offset, picking a tip and
 * judging success. Filters, tip memories, hint counters and skip offers carry state from call to
 * call, so each sequence here starts on an instance of its own. Matching and success work from the
 * tables, flags and done lists passed in. The later groups cover needle travel, voice counts, key
 * flags and the skip offer.
 */
#include "practice/tuner/tuning_core.h"

#include <gtest/gtest.h>

#include <limits>

namespace pellomar {
namespace {

ToneData reading(float fre) {
    ToneData d;
    d.fre = fre;
    return d;
}

// Only the answer to the last reading comes back; the earlier ones fill the filter, which keeps
// them for a later call. An empty list gives 0.
float feed(ToneFilter& filter, std::initializer_list<float> readings) {
    float last = 0;
    for (float f : readings) last = filter.filter(reading(f)).fre;
    return last;
}

TEST(ToneFilter, StandardNeedsThreeOfFourWithinOneHertz) {
    struct Case {
        // The list does not own its numbers. Brace-initialising this aggregate keeps the backing
        // arrays alive as long as the cases; passing the lists through a constructor would leave
        // them dangling.
        std::initializer_list<float> readings;
        float expected;
    };
    // In the first row the median of the four readings is 110.35 and all lie near it, so their
    // mean, 110.35, comes out. In the second, 150 strays, and the other three average (110.2 +
    // 110.4 + 110.3) / 3 = 110.3.
    const Case cases[] = {
        {{110.2f, 110.4f, 110.5f, 110.3f}, 110.35f},
        {{110.2f, 110.4f, 150, 110.3f}, 110.3f},
        {{110, 112, 114, 116}, 0},        // 112 and 114 lie exactly 1 Hz from the median
        {{110.2f, 110.4f, 110.5f}, 0},    // too few yet
        {{110.2f, 110.4f, 110.5f, 0}, 0}, // silence yields nothing
        {{20, 21, 20, 21}, 0},            // below the range
    };
    for (const auto& c : cases) {
        ToneFilter filter(FilterKind::Standard);
        EXPECT_NEAR(feed(filter, c.readings), c.expected, 0.001f);
    }
}

// The same filter is fed twice on purpose: after the 150 its last four readings are 110, 110, 0
// and 150, so only two agree.
TEST(ToneFilter, SilenceCountsAgainstTheNextReadings) {
    ToneFilter filter(FilterKind::Standard);
    EXPECT_EQ(feed(filter, {110, 110, 110, 0}), 0);
    // The silent reading still fills a place: one stray besides it is one too many.
    EXPECT_EQ(feed(filter, {150}), 0);
    // The control case: the same stray without the silence leaves three readings of 110, which is
    // enough.
    ToneFilter withoutSilence(FilterKind::Standard);
    EXPECT_NEAR(feed(withoutSilence, {110, 110, 110, 150}), 110, 0.001f);
}

TEST(ToneFilter, LenientAcceptsTwoWhenNoneStrays) {
    struct Case {
        std::initializer_list<float> readings;
        float expected;
    };
    // 125 lies 14.5 Hz above its neighbour and is merely left out, giving (110 + 110.5) / 2 =
    // 110.25. 135 lies 24.5 Hz above and spoils the whole answer. With three close readings all of
    // them are averaged: 1321.6 / 3 = 440.533.
    const Case cases[] = {
        {{110.0f, 110.5f, 125.0f}, 110.25f},
        {{110.0f, 110.5f, 135.0f}, 0},
        {{440.2f, 440.5f, 440.9f}, 440.533f},
        {{440, 440.5f, 470}, 0},
        {{440, 440.5f}, 0},
    };
    for (const auto& c : cases) {
        ToneFilter filter(FilterKind::Lenient);
        EXPECT_NEAR(feed(filter, c.readings), c.expected, 0.001f);
    }
}

TEST(ToneFilter, NoiseAndBadValuesMoveNothing) {
    for (auto kind : {FilterKind::Standard, FilterKind::Lenient}) {
        ToneFilter filter(kind);
        const float nan = std::numeric_limits<float>::quiet_NaN();
        const float inf = std::numeric_limits<float>::infinity();
        // Comparisons with NaN are false, so a filter that sorts or measures distances has to keep
        // such values out first. The finite values at the end lie too far apart to agree.
        EXPECT_EQ(feed(filter, {nan, nan, nan, nan, inf, inf, inf, -5, 3000, 90, 300, 600, 150, 700}), 0);
    }
}

TEST(TuningMatch, GuitarBandsAndGaps) {
    const auto& rules = guitarRules();
    struct Case {
        float fre;
        int pos;
    };
    // A frequency in no band yields 0, the same number as the first string, so the result alone
    // does not tell a match from a miss. 96 still belongs to string 4, while 95.005 falls into a
    // gap.
    for (auto [fre, pos] : {Case{100, 4}, Case{96, 4}, Case{95.005f, 0}, Case{2000, 0}, Case{27, 0}, Case{82, 5}})
        EXPECT_EQ(getMatchPos(rules, fre), pos) << fre;
}

TEST(TuningMatch, PracticeRulePrefersPractisedStrings) {
    const auto& rules = guitarRules();
    // Flags run parallel to the rule table, one per string, with non-zero meaning practised. 150
    // Hz matches index 3 without them, but only index 4 may be chosen here.
    const std::vector<int> onlyA = {0, 0, 0, 0, 1, 0};
    EXPECT_EQ(getMatchPos(rules, 150, onlyA), 4);
    const std::vector<int> wrongLength = {0, 1};
    EXPECT_EQ(getMatchPos(rules, 150, wrongLength), 3);
    // Flags of the right length with nothing set leave no candidate, so the fallback index 0 comes
    // back instead of the plain match, 3.
    const std::vector<int> none = {0, 0, 0, 0, 0, 0};
    EXPECT_EQ(getMatchPos(rules, 150, none), 0);
}

TEST(TuningMatch, KalimbaKeysAndTolerances) {
    const auto& traits = traitsFor(Instrument::Kalimba);
    const auto& rules = kalimbaRules17();
    ASSERT_EQ(kalimbaRules10().size(), 10u);
    EXPECT_EQ(getMatchPos(rules, 270), 0); // in a gap: measured against the first key
    struct Case {
        float fre;
        int index;
        bool inTune;
    };
    // The tolerance belongs to the key, not the instrument: 785.2 is about 1.2 Hz above G5
    // (783.99) and fails, while 881.5 is 1.5 Hz above A5 (880) and passes.
    for (auto [fre, index, inTune] :
         {Case{261.0f, 0, true}, Case{785.2f, 11, false}, Case{881.5f, 12, true}, Case{1318.5f, 16, true}}) {
        const auto d = decideReading(traits, rules, 0, true, {}, fre);
        EXPECT_EQ(d.index, index) << fre;
        EXPECT_EQ(d.inTune, inTune) << fre;
    }
    // The first key stands at about 261.6 Hz, so 270 is 8.4 Hz sharp. The needle offset equals the
    // deviation here, unlike the ukulele's, which is scaled.
    const auto off = decideReading(traits, rules, 0, true, {}, 270);
    EXPECT_NEAR(off.off, 8.4f, 0.01f);
    EXPECT_NEAR(off.cursorOffset, 8.4f, 0.01f);
    EXPECT_EQ(deviationText(off.off), "+8");
    // With ten keys a high reading belongs to no key and is measured against the first.
    EXPECT_EQ(decideReading(traits, kalimbaRules10(), 0, true, {}, 1046.5f).index, 0);
    // The vector needs all 17 entries, because flags whose length differs from the table are
    // ignored.
    const std::vector<int> key4(17, 0);
    auto flags = key4;
    flags[4] = 1;
    // 500 Hz is much closer to B4 (493.88, key 6) than to key 4, yet the flag decides.
    EXPECT_EQ(decideReading(traits, rules, 0, true, flags, 500).index, 4);
}

TEST(TuningMatch, UkuleleFiveHertzSharp) {
    const auto& traits = traitsFor(Instrument::Ukulele);
    const auto d = decideReading(traits, ukuleleRules(), 0, true, {}, 445);
    EXPECT_EQ(d.index, 0);
    EXPECT_EQ(d.reportedOff, 5);
    EXPECT_FALSE(d.inTune);
    EXPECT_EQ(deviationText(d.off), "+5");
    // The needle moves six units per hertz here: 445 - 440 = 5 Hz becomes 30.
    EXPECT_NEAR(d.cursorOffset, 30, 0.01f);
    TipMemory memory;
    EXPECT_EQ(dispatchTunePath(d.cursorOffset, memory), TuneTipsState::Highter);
}

TEST(TuningMatch, InTuneWithinOneHertz) {
    const auto& traits = traitsFor(Instrument::Guitar);
    struct Case {
        float off;
        bool inTune;
    };
    // The limit itself is out of tune: 0.99 Hz either way passes, 1.0 does not. Automatic choice
    // is off, so string 4 stays the reference for every case.
    for (auto [off, inTune] : {Case{-0.99f, true}, Case{0.99f, true}, Case{1.0f, false}, Case{-1.0f, false}}) {
        EXPECT_EQ(decideReading(traits, guitarRules(), 4, false, {}, 110 + off).inTune, inTune) << off;
    }
    // The reported deviation is cut towards zero, not rounded: 106.3 - 110 = -3.7 becomes -3.
    EXPECT_EQ(decideReading(traits, guitarRules(), 4, false, {}, 110 - 3.7f).reportedOff, -3);
}

TEST(TuningMatch, UnknownStringParksTheNeedle) {
    // Six strings have indices 0 to 5, so 6 is just past the end and -1 just before it. Both must
    // give the fixed parking values without touching the table.
    EXPECT_EQ(getOffset(guitarRules(), 6, 100), kNoStringOffset);
    EXPECT_EQ(getCursorOffset(traitsFor(Instrument::Guitar), guitarRules(), -1, 100), kNoStringCursor);
    EXPECT_EQ(deviationText(kNoStringOffset), "-999");
    EXPECT_EQ(deviationText(0.5f), "0");
    EXPECT_EQ(deviationText(-5.5f), "-5");
}

TEST(TipStateMachine, Sequences) {
    using T = TuneTipsState;
    struct Case {
        std::vector<float> offsets;
        std::vector<T> tips;
    };
    // Each tip depends on the step from the previous offset. After 30, a move to 20 comes closer
    // and carries on; 25 then goes away again and is wrong, and 40 is wrong twice running.
    // Crossing zero reports overshooting, and after a correct reading the next offset starts a new
    // sequence.
    const Case cases[] = {
        {{30, 20, 25, 40}, {T::Highter, T::HighterCarryOn, T::HighterWrong, T::HightWrongWrong}},
        {{30, 20, 10, 5}, {T::Highter, T::HighterCarryOn, T::HightCarryOnAudio, T::HightCarryOnAudio}},
        {{-30, -40, -50, -20}, {T::Lower, T::LowerWrong, T::LowerWrongWrong, T::LowerCarryOn}},
        {{-30, -20, -10}, {T::Lower, T::LowerCarryOn, T::LowerCarryOnAudio}},
        {{-30, 10, -5, 0, 5}, {T::Lower, T::LowerTooHight, T::HightTooLow, T::Correct, T::Highter}},
    };
    for (const auto& c : cases) {
        // The memory is made anew for each case; a shared one would judge the first offset against
        // the previous case's last.
        TipMemory memory;
        for (std::size_t i = 0; i < c.offsets.size(); ++i)
            EXPECT_EQ(dispatchTunePath(c.offsets[i], memory), c.tips[i]) << i;
    }
}

TEST(TunerSuccess, RequiredStrings) {
    EXPECT_FALSE(checkTunerSuccess({}, {true, true, false, true}));
    EXPECT_TRUE(checkTunerSuccess({}, {true, true, true, true}));
    const std::vector<int> two = {0, 1, 0, 1};
    EXPECT_TRUE(checkTunerSuccess(two, {false, true, false, true}));
    EXPECT_FALSE(checkTunerSuccess(two, {true, false, true, true}));
    // No strings at all must not count as success, although a plain "all are done" test over an
    // empty list would be true.
    EXPECT_FALSE(checkTunerSuccess({}, {}));
    const std::vector<int> passRule{0};
    EXPECT_FALSE(checkTunerSuccess(passRule, {true, false, false, false})) << "flags of another length are no rule";
    EXPECT_TRUE(checkTunerSuccess(passRule, {true, true, true, true}));
}

TEST(WrongReadingHints, DefaultModeSpeaksOnTheFifth) {
    WrongReadingHints hints;
    std::vector<int> spoken;
    // The sign alternates from reading to reading, which shows that a change of direction does not
    // restart the count towards the fifth.
    for (int i = 1; i <= 10; ++i)
        if (hints.onWrongReading(GuideMode::Default, true, 0, i % 2 ? 5.0f : -5.0f) != HintVoice::None)
            spoken.push_back(i);
    EXPECT_EQ(spoken, (std::vector<int>{5, 10}));
    WrongReadingHints audio;
    int spokenAudio = 0;
    for (int i = 0; i < 8; ++i)
        spokenAudio += audio.onWrongReading(GuideMode::Audio, false, 0, 1) == HintVoice::TooHigh;
    EXPECT_EQ(spokenAudio, 2);
    WrongReadingHints silent;
    for (int i = 0; i < 8; ++i) EXPECT_EQ(silent.onWrongReading(GuideMode::Default, false, 0, 1), HintVoice::None);
    // A new counter with 1 as its fourth argument speaks on the very first wrong reading, where 0
    // had to wait for the fifth.
    EXPECT_EQ(WrongReadingHints().onWrongReading(GuideMode::Default, true, 1, -1), HintVoice::TooLow);
    EXPECT_FALSE(hasLessonVoices({"a", "b"}));
    EXPECT_TRUE(hasLessonVoices({"a", "b", "c"}));
}

TEST(KalimbaCursor, ClampsAndIgnoresJitter) {
    const auto far = planCursorMove(500, 0, 788, 3);
    EXPECT_TRUE(far.moves);
    // The position is held to half the track less 36: 788 / 2 - 36 = 358, however far the target
    // lies beyond it.
    EXPECT_EQ(far.x, 358);
    EXPECT_EQ(far.rightTail, 358);
    EXPECT_FALSE(far.flat);
    // A move of 2 lies inside the dead band of 3, so the needle stays put.
    EXPECT_FALSE(planCursorMove(52, 50, 788, 3).moves);
    EXPECT_TRUE(planCursorMove(52, 50, 788, 0).moves) << "a needle without a dead band follows every reading";
    // Half of 60 is less than the 36 margin, so the limit would turn negative; it must end at 0.
    EXPECT_EQ(planCursorMove(52, 0, 60, 0).x, 0) << "a track too short to move in";
    const auto flat = planCursorMove(-40, 50, 788, 3);
    EXPECT_TRUE(flat.moves);
    EXPECT_TRUE(flat.flat);
    EXPECT_EQ(flat.leftTail, 40);
}

} // namespace
} // namespace pellomar

namespace pellomar {
namespace {

TEST(LessonVoices, UkuleleStringVoicesOnEitherModel) {
    struct Case {
        int instrumentIndex;
        std::size_t count;
        bool usable;
    };
    // Index 0 needs ten voices, the other two only eight, so nine are too few for the one and more
    // than enough for the others.
    for (auto [index, count, usable] : {Case{0, 9, false}, Case{0, 10, true}, Case{1, 8, true}, Case{2, 8, true},
                                        Case{2, 7, false}, Case{1, 0, false}})
        EXPECT_EQ(hasStringVoices(index, count), usable) << index << " " << count;
}

} // namespace
} // namespace pellomar

namespace pellomar {
namespace {

TEST(PracticeKeys, FlagsShowOnTheKeys) {
    const std::vector<int> onlyFour = {0, 0, 0, 0, 1, 0, 0, 0, 0, 0};
    const auto one = applyPracticeRule(onlyFour, 10);
    EXPECT_EQ(one.target, 4);
    EXPECT_FALSE(one.showAutoSwitch);
    EXPECT_TRUE(one.enabled[4]);
    EXPECT_FALSE(one.enabled[3]);
    // With several keys flagged the highest index becomes the target, here 2 and not 0.
    const std::vector<int> two = {1, 0, 1, 0};
    EXPECT_EQ(applyPracticeRule(two, 4).target, 2);
    const std::vector<int> all = {1, 1, 1, 1};
    EXPECT_TRUE(applyPracticeRule(all, 4).showAutoSwitch);
    // Four flags do not fit 17 keys, so the rule is dropped as a whole: no target, and automatic
    // switching stays available.
    const auto other = applyPracticeRule(two, 17);
    EXPECT_EQ(other.target, -1);
    EXPECT_TRUE(other.showAutoSwitch);
    // Without flags the last string of the instrument is returned: 3 for a four-string one, 5 for
    // six strings. Flags that are present but all zero give -1 instead.
    EXPECT_EQ(getMaxStringIndex({}, 2), 3);
    EXPECT_EQ(getMaxStringIndex({}, 0), 5);
    EXPECT_EQ(getMaxStringIndex(two, 0), 2);
    const std::vector<int> none = {0, 0};
    EXPECT_EQ(getMaxStringIndex(none, 0), -1);
}

TEST(SkipOffer, OfferedOnceWhileOpen) {
    SkipOffer offer;
    // Only the flagged strings, 0 and 1, must be done before the offer comes; the third may still
    // be open.
    const std::vector<int> bypass = {1, 1, 0};
    EXPECT_FALSE(offer.shouldOffer(true, bypass, {true, false, false}));
    EXPECT_TRUE(offer.shouldOffer(true, bypass, {true, true, false}));
    EXPECT_TRUE(offer.isOpen());
    EXPECT_FALSE(offer.shouldOffer(true, bypass, {true, true, true}));
    offer.answered();
    // Answering closes the offer but does not arm it again, even though the condition still holds.
    EXPECT_FALSE(offer.shouldOffer(true, bypass, {true, true, true}));
    SkipOffer outside;
    EXPECT_FALSE(outside.shouldOffer(false, bypass, {true, true, true}));
}

} // namespace
} // namespace pellomar
