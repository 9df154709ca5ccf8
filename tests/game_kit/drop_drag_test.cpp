// The drop-drag gesture, played by injected fingers on a small board: two cells, a slot with its piece, a carry layer.
#include "game_kit/drag/drop_drag.h"

#include "../platform/render/fixture.h"
#include "game_kit/helpers/clock_text.h"
#include "platform/input/event_system.h"
#include "platform/ui/rect_transform.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace pellomar {
namespace {

// Plays the part of a game's rules and writes down each call, so a test can compare the order of a
// whole gesture. A node is noted by its name, and no node as a dash.
class Board : public Trackable {
public:
    bool paused = false;
    std::vector<std::string> heard;
    Ref<Node> answer; // the cell a drop on which is right

    // Reads the flag at each call, so a test can pause or resume the board in the middle of a
    // gesture.
    bool canDrag(DropDrag&) { return !paused; }
    void hover(DropDrag&, Node* over) { heard.push_back("hover:" + (over ? over->name() : std::string("-"))); }
    // Only the answer cell accepts a piece, at its centre and shrunk to 60 by 60; a drop on the
    // other cell, on the background or on nothing sends the piece home.
    DropVerdict judge(DropDrag&, Node* hit, glm::vec2) {
        heard.push_back("judge:" + (hit ? hit->name() : std::string("-")));
        if (hit && hit == answer.get()) return DropVerdict::place(*hit, {0, 0}, {60, 60});
        return DropVerdict::home();
    }
    // Noted when the gesture is over, which makes this the entry to count when a test asks whether
    // it ended exactly once.
    void settled(DropDrag&, DropEnd end) { heard.push_back(end == DropEnd::Placed ? "placed" : "home"); }
};

// Lays the board out in screen points that the tests aim at: the cells at (400, 500) and (700,
// 500), the slot with the piece at (400, 150), and a full-screen background behind them that takes
// hits.
class DropDragTest : public testing::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        Node& back = box("back", {667, 375}, {1334, 750});
        back.add<Image>();
        for (int i = 0; i < 2; ++i) {
            Node& c = box(("_" + std::to_string(i)).c_str(), {400.0f + 300 * i, 500}, {120, 120});
            c.add<Image>();
            cells.push_back(&c);
        }
        // Neither the slot nor the carry layer has an image, so only the background, the cells and
        // the piece can be hit.
        Node& slot = box("slot", {400, 150}, {100, 100});
        Node& carry = box("carry", {667, 375}, {1334, 750});
        pieceNode = &box("piece", {0, 0}, {80, 88}, &slot);
        RectTransform::of(*pieceNode)->setAnchoredPosition({0, 0});
        pieceNode->add<Image>();
        piece = &pieceNode->add<DropDrag>();
        piece->carryLayer = Ref<Node>(&carry);
        piece->rules = {.canDrag = bind(&board, &Board::canDrag),
                        .hover = bind(&board, &Board::hover),
                        .judge = bind(&board, &Board::judge),
                        .settled = bind(&board, &Board::settled)};
        // The second cell is the right one, so a drop at (700, 500) is placed and one at (400,
        // 500) goes home.
        board.answer = Ref<Node>(cells[1]);
        frames(2);
    }
    /// A finger from the piece to a screen point, released there.
    void dragTo(glm::vec2 to) {
        // The finger always starts at the slot, so the piece must be lying there. The 40 frames
        // are meant to cover the drag and the glide after it.
        PointerInjector::drag({400, 150}, to, 0.3f);
        frames(40);
    }
    glm::vec2 anchored() const { return RectTransform::of(*pieceNode)->anchoredPosition(); }

    Board board;
    std::vector<Node*> cells;
    Node* pieceNode = nullptr;
    DropDrag* piece = nullptr;
};

TEST_F(DropDragTest, APieceDroppedOnTheRightCellSettlesThereOnceAndHeardTheCellNotItself) {
    dragTo({700, 500});
    EXPECT_EQ(pieceNode->parent(), cells[1]);
    EXPECT_EQ(anchored(), glm::vec2(0, 0)) << "glided to the cell's centre";
    EXPECT_EQ(RectTransform::of(*pieceNode)->sizeDelta(), glm::vec2(60, 60));
    // The hover is cleared before the drop is judged. The piece's own name is absent from the list
    // although it lies under the finger all the way.
    EXPECT_EQ(board.heard, (std::vector<std::string>{"hover:back", "hover:_1", "hover:-", "judge:_1", "placed"}))
        << "the piece's own hits are off while it is carried";
    EXPECT_TRUE(pieceNode->get<Image>()->raycastTarget) << "hits come back after the drop";
}

TEST_F(DropDragTest, OnlyThePicturesThatTookHitsBeforeTheLiftTakeThemAfterTheDrop) {
    // A placed piece whose pictures take no hits can no longer be touched; its outline never took any.
    Node& outline = box("outline", {0, 0}, {80, 88}, pieceNode);
    outline.add<Image>().raycastTarget = false;
    // The order matters: the first drop lands on the background and sends the piece back to the
    // slot, where the second drag can pick it up and place it. Hits are thus checked after both
    // kinds of end.
    for (glm::vec2 to : {glm::vec2(1000, 150), glm::vec2(700, 500)}) {
        dragTo(to);
        EXPECT_TRUE(pieceNode->get<Image>()->raycastTarget);
        EXPECT_FALSE(outline.get<Image>()->raycastTarget) << "dropped at " << to.x;
    }
}

TEST_F(DropDragTest, APieceDroppedElsewhereGlidesHomeWithItsSize) {
    dragTo({400, 500});
    EXPECT_EQ(board.heard.back(), "home");
    EXPECT_EQ(std::count(board.heard.begin(), board.heard.end(), "home"), 1);
    EXPECT_EQ(pieceNode->parent()->name(), "slot");
    EXPECT_EQ(anchored(), glm::vec2(0, 0));
    EXPECT_EQ(RectTransform::of(*pieceNode)->sizeDelta(), glm::vec2(80, 88));
}

// Permission is asked for when the drag begins. Resuming after five frames, with the finger still
// on its way to the right cell, must not turn the rest of the movement into a drag.
TEST_F(DropDragTest, ADragBegunInAPauseIsIgnoredWholeEvenWhenPlayResumesMidGesture) {
    board.paused = true;
    PointerInjector::drag({400, 150}, {700, 500}, 0.3f);
    frames(5);
    board.paused = false;
    frames(40);
    EXPECT_TRUE(board.heard.empty());
    EXPECT_EQ(pieceNode->parent()->name(), "slot");
    EXPECT_EQ(anchored(), glm::vec2(0, 0));
}

// The finger goes on to the right cell and lets go there, so a drop that was still judged would be
// placed. Ending at home without a judge entry shows that the pause itself ended the gesture.
TEST_F(DropDragTest, APauseWhileCarriedSendsThePieceHomeWithoutAVerdict) {
    PointerInjector::drag({400, 150}, {700, 500}, 0.5f);
    frames(10);
    ASSERT_TRUE(piece->carried());
    board.paused = true;
    frames(40);
    EXPECT_EQ(std::count(board.heard.begin(), board.heard.end(), "home"), 1);
    EXPECT_EQ(std::count_if(board.heard.begin(), board.heard.end(), [](auto& s) { return s.starts_with("judge"); }), 0);
    EXPECT_EQ(pieceNode->parent()->name(), "slot") << "not stranded where the finger let go";
    EXPECT_FALSE(piece->carried());
}

TEST_F(DropDragTest, HidingOrTimingOutACarriedPieceEndsItsGestureOnce) {
    PointerInjector::drag({400, 150}, {700, 500}, 0.5f);
    frames(10);
    pieceNode->setActive(false);
    frames(40);
    EXPECT_EQ(board.heard.back(), "home");
    EXPECT_EQ(pieceNode->parent()->name(), "slot");
    EXPECT_EQ(anchored(), glm::vec2(0, 0)) << "put home at once: an inactive piece cannot glide";

    pieceNode->setActive(true);
    board.heard.clear();
    // Repeating the last point holds the finger over the right cell, so the piece is still carried
    // there when the time limit is played.
    PointerInjector::path({{400, 150}, {700, 500}, {700, 500}, {700, 500}}, 0.9f);
    frames(30);
    piece->releaseNow(); // a time limit ran out mid-drag: judged where it is
    frames(40);
    // The finger lifts for real after releaseNow, and that second release must not settle the
    // piece again.
    EXPECT_EQ(std::count(board.heard.begin(), board.heard.end(), "placed"), 1);
    EXPECT_EQ(pieceNode->parent(), cells[1]);
}

TEST_F(DropDragTest, AFixedHomeOutlivesALiftFromTheTarget) {
    // Fixes the slot, with the piece's place and size in it, as the home for later drags; the
    // second lift starts from the cell, where the piece is 60 by 60.
    piece->takeHome();
    dragTo({700, 500});
    ASSERT_EQ(pieceNode->parent(), cells[1]);
    board.heard.clear();
    PointerInjector::drag({700, 500}, {400, 500}, 0.3f);
    frames(40);
    EXPECT_EQ(board.heard.back(), "home");
    EXPECT_EQ(pieceNode->parent()->name(), "slot") << "back to its slot, not to the cell it was lifted from";
    EXPECT_EQ(RectTransform::of(*pieceNode)->sizeDelta(), glm::vec2(80, 88));
}

// A locked piece asks the board for nothing, so not even a hover is heard. The guard refuses
// before it is armed, lets one call through, then refuses again until armed anew.
TEST_F(DropDragTest, ALockedPieceStaysPutAndTheGuardFiresOncePerArming) {
    piece->setLocked(true);
    dragTo({700, 500});
    EXPECT_TRUE(board.heard.empty());
    CompletionGuard guard;
    EXPECT_FALSE(guard.fire());
    guard.arm();
    EXPECT_TRUE(guard.fire());
    EXPECT_FALSE(guard.fire());
}

// Part seconds are dropped, so 59.9 stays at 00:59, and minutes run on past an hour: 6000 seconds
// give 100:00. A negative or undefined time reads as zero.
TEST(ClockTextTest, MinutesAndSecondsTwoDigitsEachUncapped) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double seconds;
        ClockStyle style;
        const char* text;
    } cases[] = {
        {0, ClockStyle::Tight, "00:00"},     {0.9, ClockStyle::Tight, "00:00"},   {59.9, ClockStyle::Tight, "00:59"},
        {61, ClockStyle::Tight, "01:01"},    {180, ClockStyle::Tight, "03:00"},   {3600, ClockStyle::Tight, "60:00"},
        {6000, ClockStyle::Tight, "100:00"}, {59, ClockStyle::Spaced, "00 : 59"}, {60, ClockStyle::Spaced, "01 : 00"},
        {-5, ClockStyle::Tight, "00:00"},    {nan, ClockStyle::Tight, "00:00"}};
    for (const Case& c : cases) EXPECT_EQ(clockText(c.seconds, c.style), c.text) << c.seconds;
}

TEST(ClockTextTest, WholeSecondsPlayedCountASecondThatFrameTimesSumJustShortOf) {
    // Frame times summed as a game sums them, in single precision.
    auto summed = [](int frames, float frame) {
        // Kept in float on purpose: in double the rounding error would be far smaller and would
        // not show the shortfall a game meets.
        float total = 0;
        for (int i = 0; i < frames; ++i) total += frame;
        return total;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // 240 frames of a sixtieth count as 4 even if their sum falls a hair short, while 239 stay at
    // 3. The slack is small: 0.9985 is still 0.
    struct Case {
        double seconds;
        int whole;
    } cases[] = {{summed(240, 1.f / 60), 4}, {summed(60, 1.f / 60), 1}, {summed(239, 1.f / 60), 3},
                 {12.7, 12},                 {0.4, 0},                   {0.9985, 0},
                 {-2, 0},                    {nan, 0}};
    for (const Case& c : cases) EXPECT_EQ(wholeSecondsPlayed(c.seconds), c.whole) << c.seconds;
}

} // namespace
} // namespace pellomar
