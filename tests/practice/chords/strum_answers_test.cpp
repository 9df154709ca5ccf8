// One answer a strum, however many frames the listener judges it on.
#include "practice/chords/kit/strum_answers.h"

#include <gtest/gtest.h>

#include <string>

namespace pellomar {
namespace {

// Frames as letters: '.' silent, 's' sounded, 't' sounded and the chord taken. The verdicts as 'R' and 'W'.
std::string verdicts(const std::string& frames) {
    StrumAnswers strums;
    std::string out;
    for (char f : frames)
        if (auto right = strums.frame(f != '.', f == 't')) out += *right ? 'R' : 'W';
    return out;
}

TEST(StrumAnswers, OneVerdictAStrum) {
    struct Case {
        const char* frames;
        const char* verdicts;
    };
    const Case cases[] = {
        {"....", ""},           // silence is no answer
        {"..sss..", "W"},       // a strum that dies away untaken
        {"..sst..", "R"},       // taken as it rings: right, once
        {"..stttss..", "R"},    // taken on several frames, and ringing on after: still one
        {"sss", ""},            // still ringing: not settled yet
        {"ss..ss..t.", "WWR"},  // two strums missed, then one taken at once
        {"t.s.", "RW"},         // the ring of a taken strum ends; the next strum is judged afresh
    };
    for (const Case& c : cases) EXPECT_EQ(verdicts(c.frames), c.verdicts) << c.frames;
}

} // namespace
} // namespace pellomar
