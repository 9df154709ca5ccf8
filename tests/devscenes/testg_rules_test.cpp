/*
 * Tests the rules of a classroom test scene as free functions: which tuning tip follows a pitch
 * offset, how room and preview parameters are put together, and a set of small number exercises.
 * The tip dispatch is the one with memory: the caller owns its last offset, state and tip and
 * passes them in again by reference on every call. The other functions depend on their arguments
 * alone.
 */
#include "devscenes/classroom/testg_rules.h"

#include <gtest/gtest.h>

using namespace pellomar::devscenes;

namespace {

TEST(TestgRules, TheTipDispatchFollowsTheOffsetsDirection) {
    struct Case {
        const char* what;
        std::vector<int> offsets;
        std::vector<int> tips;
    };
    const std::vector<Case> cases = {
        {"down, further down twice, back up, over, on", {-5, -8, -9, -3, 2, 0}, {1, 4, 9, 3, 5, 0}},
        {"up, further up twice, back down, under", {5, 8, 9, 3, 3, -2}, {2, 7, 11, 6, 12, 8}},
        {"a correct offset starts a new sequence", {4, 0, -1, -1}, {2, 0, 1, 3}},
        {"carrying on after a wrong turn", {-9, -12, -4, -2}, {1, 4, 3, 10}},
    };
    for (const Case& c : cases) {
        float lastOff = 0;
        TuneState state = TuneState::None;
        TuneTipsState tip = TuneTipsState::None;
        std::vector<int> got;
        // The three variables carry over from one offset to the next, so equal offsets can give
        // different tips: in the third case -1 gives 1 the first time and 3 the second.
        for (int off : c.offsets) got.push_back(static_cast<int>(dispatchTunePath(off, lastOff, state, tip)));
        EXPECT_EQ(got, c.tips) << c.what;
        EXPECT_EQ(lastOff, static_cast<float>(c.offsets.back())) << c.what;
    }
}

TEST(TestgRules, TheTipDispatchKeepsItsStartAfterNoAudioAndSaysEachStep) {
    float lastOff = 3;
    TuneState state = TuneState::NoAudio;
    TuneTipsState tip = TuneTipsState::Lower;
    std::vector<std::string> log;
    // The first reading after NoAudio only sets the state to Lower. It returns no tip and logs
    // nothing, although lastOff and tip still hold older values.
    EXPECT_EQ(dispatchTunePath(-4, lastOff, state, tip, &log), TuneTipsState::None);
    EXPECT_EQ(state, TuneState::Lower);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(dispatchTunePath(0, lastOff, state, tip, &log), TuneTipsState::Correct);
    ASSERT_EQ(log.size(), 1u);
    std::string dashes;
    // The dash takes several bytes in UTF-8, so it is appended as a string and not repeated as one
    // char.
    for (int i = 0; i < 37; ++i) dashes += "—";
    EXPECT_EQ(log[0], "Tuner" + dashes + "Correct");
}

TEST(TestgRules, TheStudentRoomsParametersAndTheTypedTextThatMayGoIntoThem) {
    // An empty lesson number falls back to 580, whereas previewParams gives no value at all for an
    // empty one.
    EXPECT_EQ(studentRoomParams("", "0", "room7", "http://v/p.mp4"),
              "redirect=VOREviruvi&mode=student&roomType=1&roomStatus=0&profileVideo=http://v/p.mp4&lessonId=580"
              "&channel=room7&uid=0");
    EXPECT_NE(studentRoomParams("12", "42", "c", "v").find("&lessonId=12&channel=c&uid=42"), std::string::npos);
    EXPECT_EQ(previewParams(""), std::nullopt);
    EXPECT_EQ(previewParams("33"), "redirect=ZEZErizuz&mode=play&preview=1&lessonId=33");
    // An & or = in typed text would begin another parameter, so text with either is refused; empty
    // text passes.
    for (const char* bad : {"580&redirect=Other", "uid=1", "&", "="}) EXPECT_FALSE(spliceable(bad)) << bad;
    for (const char* good : {"", "580", "课堂 7", "a-b_c"}) EXPECT_TRUE(spliceable(good)) << good;
}

TEST(TestgRules, TheSelfChecksArithmetic) {
    EXPECT_EQ(kalimbaNumbers(10), (std::vector<int>{10, 8, 6, 4, 2, 1, 3, 5, 7, 9}));
    // The numbers run from the highest even one down to 2, then 1 and up the odd ones. With 7
    // notes to an octave, 16 = 2 x 7 + 2 gives "2..", and 10 = 7 + 3 gives "3.".
    const auto labels = kalimbaLabels(17, 7);
    ASSERT_EQ(labels.size(), 17u);
    EXPECT_EQ(labels.front(), "2..") << "16 is 2 with two dots";
    EXPECT_EQ(kalimbaLabels(10, 7)[4], "2");
    EXPECT_EQ(kalimbaLabels(10, 7)[0], "3.");
    EXPECT_EQ(list2String({}), "{}");
    EXPECT_EQ(list2String({1, 22, 3}), "{1,22,3}");
    EXPECT_EQ(sortedText({100, 81, 70, 18, 91, 9, 15}), " 9 15 18 70 81 91 100");
    const auto rows = joinedRows();
    ASSERT_EQ(rows.size(), 50u);
    EXPECT_EQ(rows[0], 1);
    EXPECT_EQ(rows[10], 202) << "the second row lifted by the first row's offset";
    EXPECT_EQ(rows[49], 95 + 222200);
    std::vector<int> old;
    // Each old value is 100 plus its slot, so the result shows where it came from: slot 1 now
    // holds 104, from old slot 4. The values 102 and 105 appear twice, and the last four slots end
    // as 0.
    for (int i = 0; i < 14; ++i) old.push_back(100 + i);
    EXPECT_EQ(relaidSlots(old), (std::vector<int>{100, 104, 102, 105, 110, 107, 105, 108, 112, 102, 0, 0, 0, 0}));
}

} // namespace
