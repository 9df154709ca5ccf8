// Answer buttons pressed by injected fingers: one at a time, several at once, and again after a chord.
#include "game_kit/touch/answer_chord.h"

#include "../platform/render/fixture.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/rect_transform.h"

#include <string>
#include <vector>

namespace pellomar {
namespace {

/// What each click was, in order: "1:chord" is a click of answer 1 that was part of a chord.
struct Clicks : Trackable {
    // One chord serves all the buttons, since it has to judge a click by what the other answers
    // are doing.
    AnswerChord chord;
    std::vector<std::string> heard;
    void clicked(int i, const Button& b) {
        const AnswerChord::Press p = chord.clicked(b);
        heard.push_back(std::to_string(i) + (p == AnswerChord::Press::Alone   ? ":alone"
                                             : p == AnswerChord::Press::Chord ? ":chord"
                                                                              : ":spent"));
    }
};

class AnswerChordTest : public testing::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        for (int i = 0; i < 3; ++i) {
            Node& n = box(("answer" + std::to_string(i)).c_str(), centre(i), {120, 120});
            n.add<Image>();
            Button& b = n.add<Button>();
            clicks.chord.add(b);
            // The index is captured by value because the loop variable is gone by the time a click
            // arrives.
            b.onClick.add(bind(&clicks, [this, &b, i] { clicks.clicked(i, b); }));
        }
        frames(2);
    }
    // Centres lie at x 300, 550 and 800, so the boxes, 120 wide, never overlap and a finger lands
    // on one answer only.
    static glm::vec2 centre(int i) { return {300.0f + 250 * i, 375}; }
    // Lets a 0.2 second press run to its end, so that its clicks are all in the list before a test
    // reads it.
    void play() { frames(40); }

    Clicks clicks;
    // Declared after clicks, because members are initialised in that order and this one refers
    // into it.
    std::vector<std::string>& heard = clicks.heard;
};

TEST_F(AnswerChordTest, OneFingerAtATimeAnswersEachTime) {
    PointerInjector::tap(centre(0));
    frames(3);
    PointerInjector::tap(centre(2));
    frames(3);
    PointerInjector::tap(centre(2));
    frames(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"0:alone", "2:alone", "2:alone"}));
}

// The first press gives entries 0 and 1, the second entries 2 to 4. In each, the first click
// counts as the chord and the rest are spent. Only the text after "1:" is compared, so the order
// in which the fingers lift does not matter.
TEST_F(AnswerChordTest, SeveralAnswersHeldAtOnceAreOneChordWhicheverLiftsFirst) {
    PointerInjector::press({centre(1), centre(0)}, 0.2f);
    play();
    PointerInjector::press({centre(0), centre(1), centre(2)}, 0.2f);
    play();
    ASSERT_EQ(heard.size(), 5u);
    EXPECT_EQ(heard[0].substr(2), "chord");
    EXPECT_EQ(heard[1].substr(2), "spent");
    EXPECT_EQ(heard[2].substr(2), "chord");
    EXPECT_EQ(heard[3].substr(2), "spent");
    EXPECT_EQ(heard[4].substr(2), "spent");
    // The chord is over once its fingers are up: the next tap answers.
    PointerInjector::tap(centre(1));
    frames(3);
    EXPECT_EQ(heard.back(), "1:alone");
}

// Finger 0 stays down through both taps, so neither counts as alone. Its own click comes last,
// when the hold ends, and is spent because the chord has already been reported. The final 80
// frames have to outlast the hold.
TEST_F(AnswerChordTest, AFingerHeldOnOneAnswerMakesEveryTapOfAnotherAChord) {
    PointerInjector::hold(centre(0), 1.0f, 0);
    frames(5);
    PointerInjector::tap(centre(2), 1);
    frames(5);
    PointerInjector::tap(centre(1), 2);
    frames(80);
    EXPECT_EQ(heard, (std::vector<std::string>{"2:chord", "1:chord", "0:spent"}));
}

TEST_F(AnswerChordTest, AChordFingerSlidOffItsAnswerLeavesTheNextPressOfItFree) {
    PointerInjector::down(centre(0), 0);
    frames(2);
    PointerInjector::tap(centre(1), 1);
    frames(3);
    // This point is 325 units from the row of answers, so lifting there clicks nothing. Answer 0
    // took part in a chord without a click of its own, and that must not make its next tap come
    // out as spent.
    PointerInjector::move({667, 700}, 0);
    frames(2);
    PointerInjector::up({667, 700}, 0);
    frames(3);
    PointerInjector::tap(centre(0));
    frames(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"1:chord", "0:alone"}));
}

} // namespace
} // namespace pellomar
