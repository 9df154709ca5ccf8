/*
 * Checks the rules of a practice branch, first as plain functions (must it be passed, where does a
 * game's result go) and then through BITBranchTimelineLayer, the overlay that shows a practice
 * over the lesson. The overlay tests share a fixture: a test adjusts the resource and event, calls
 * open(), acts on the layer, and reads the outcome from the recorded closes and from the
 * RecordingView's calls.
 */
#include "../../support/test_world.h"
#include "fake_screen.h"
#include "lesson/branches/bit_branch_timeline_layer.h"
#include "lesson/resources/bit_musical_basis_game.h"
#include "lesson/resources/ble_info.h"
#include "platform/data/json.h"

#include <gtest/gtest.h>

namespace pellomar::testing {
namespace {

using namespace ZIR;

// Takes the sub type as a plain number to keep the tables below short; the cast does not check
// that the number names a BITEventType.
BITEvent_BranchTimeline branch(int subType, int limitTime, std::vector<int> rule) {
    BITEvent_BranchTimeline b;
    b.subType = static_cast<BITEventType>(subType);
    b.limitTime = limitTime;
    b.ruleArr = std::move(rule);
    return b;
}

// The rows come in groups. Quiz, ChordNew and the basis game need a pass even with an empty or
// zero rule. Chord and the game practice go by the first rule element, so {0, 4} is free and {1,
// 4} is not. Tuners go by a limit of 1 and ignore the rule, the drum game goes by its sub type,
// and a video is free even with a limit and a rule set.
TEST(BranchRulesTest, WhichPracticesMustBePassed) {
    struct Case {
        ResourceType type;
        BITEvent_BranchTimeline event;
        bool needs;
    } cases[] = {
        {ResourceType_Quiz, branch(3, 0, {}), true},
        {ResourceType_ChordNew, branch(3, 0, {}), true},
        {ResourceType_MusicalBasisGame, branch(3, 0, {0}), true},
        {ResourceType_Chord, branch(3, 0, {}), false},
        {ResourceType_Chord, branch(3, 0, {0, 4}), false},
        {ResourceType_Chord, branch(3, 0, {1, 4}), true},
        {ResourceType_NumberedScoreVideo, branch(3, 0, {1}), true},
        {ResourceType_ZqGamePractice, branch(3, 0, {1, 1, 2}), true},
        {ResourceType_ZqGamePractice, branch(3, 0, {0, 1, 2}), false},
        {ResourceType_Tuner, branch(3, 2, {1}), false},
        {ResourceType_KalimbaTuner, branch(3, 1, {}), true},
        {ResourceType_DrumGamePractice, branch(1, 0, {}), true},
        {ResourceType_DrumGamePractice, branch(3, 0, {}), false},
        {ResourceType_Video, branch(3, 1, {1}), false},
    };
    for (const Case& c : cases) EXPECT_EQ(branchNeedsPass(c.type, c.event), c.needs) << c.type;
}

// Mode and game type decide together: in mode 0, type 3 posts and shows a panel, type 54 posts and
// forwards, and type 37 forwards without posting, though in mode 2 the same type 37 posts and
// shows a panel.
TEST(GameHostRulesTest, ResultRoutesPanelsAndTexts) {
    struct Case {
        int mode, gameType;
        GameResultRoute route;
    } cases[] = {
        {6, 3, GameResultRoute::PostThenForward},  {7, 3, GameResultRoute::PostOnly},
        {5, 3, GameResultRoute::Forward},          {0, 54, GameResultRoute::PostThenForward},
        {0, 26, GameResultRoute::PostThenForward}, {4, 3, GameResultRoute::Panel},
        {0, 3, GameResultRoute::PostThenPanel},    {2, 37, GameResultRoute::PostThenPanel},
        {-1, 14, GameResultRoute::PostOnly},       {0, 37, GameResultRoute::Forward},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gameResultRouteFor(c.mode, c.gameType), c.route) << c.mode << "/" << c.gameType;
    EXPECT_EQ(gameResultPanelKind(100, false), 0);
    // The flag alone makes the difference for 77: with it the kind is 0, without it 2.
    EXPECT_EQ(gameResultPanelKind(77, true), 0) << "the new end screen";
    EXPECT_EQ(gameResultPanelKind(74, false), 1);
    EXPECT_EQ(gameResultPanelKind(77, false), 2);
    EXPECT_STREQ(gameStatusText(1), "啊哦，时间用完了哦");
    EXPECT_STREQ(gameStatusText(9), "啊啊哦,次数用完了哦");
}

TEST(BleInfoTest, ThePatternTextEndsEveryLightWithAComma) { EXPECT_EQ(blePatternText({1, 3, 5}), "1,3,5,"); }

// Sets up an overlay and a recording practice under separate roots, with a tuner, id 6, whose
// limit of 1 demands a pass.
class OverlayTest : public ::testing::Test {
protected:
    OverlayTest() {
        layer = &world.scene().addRoot("overlay").add<BITBranchTimelineLayer>();
        practice = &world.scene().addRoot("tuner").add<RecordingView>();
        resource->id = 6;
        resource->type = ResourceType_Tuner;
        event.type = BITEventType_BranchTimeline;
        event.obj = branch(3, 1, {});
    }
    // Whether a pass is needed is worked out from the resource and event as they are at this call,
    // so a test changes them before opening.
    void open() {
        layer->ShowSubObject(parent, practice, resource, event,
                             detached([this](bool need, bool passed, bool timeline, int status) {
                                 closes.push_back({need, passed, timeline, status});
                             }),
                             0);
    }
    // One call of the close callback. The defaulted comparison lets a test check all four values
    // at once.
    struct Close {
        bool needPass, passed, timelineClick;
        int status;
        bool operator==(const Close&) const = default;
    };
    TestWorld world;
    // Initialised from world, which therefore has to be declared above it.
    Node& parent = world.scene().addRoot("content");
    BITBranchTimelineLayer* layer = nullptr;
    RecordingView* practice = nullptr;
    BITResourcePtr resource = std::make_shared<ZIR::BITResource>();
    BITEvent event;
    std::vector<Close> closes;
};

TEST_F(OverlayTest, ThePassButtonClosesAsPassedAndHidesThePractice) {
    open();
    EXPECT_TRUE(layer->needPass) << "a tuner whose limit is 1 must be passed";
    EXPECT_EQ(practice->calls.front(), "Show 6");
    layer->onPass();
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_EQ(closes[0], (Close{true, true, false, 0}));
    EXPECT_EQ(practice->last(), "Hidden");
    EXPECT_FALSE(layer->node().activeSelf());
}

TEST_F(OverlayTest, AGameResultClosesWithItsStatusUnlessItAsksToStay) {
    resource->type = ResourceType_MusicalBasisGame; // no host template here: the overlay shows nothing
    open();
    // The sixth argument is the mode: -11 here, against -10 and 0 in the calls below that close.
    layer->gameResultCallback(0, 80, 1, 0, 0, -11, "", "", 0, 0);
    EXPECT_TRUE(closes.empty()) << "mode -11 keeps the overlay open";
    // A result whose JSON the game wrote badly still ends the practice.
    int reported = 0;
    layer->setMusicalBasisResultCallback(
        detached([&](std::string, std::string, ResultMusicBasisGameData d) { reported = d.percentage; }));
    layer->gameResultCallback(4, 10, 1, 0, 0, -10, "{broken", "", 0, 0);
    ASSERT_EQ(closes.size(), 1u);
    // The first argument of the result, 4, comes back as the closing status.
    EXPECT_EQ(closes[0], (Close{true, true, false, 4}));
    open();
    layer->gameResultCallback(0, 90, 1, 0, 0, 0, R"({"time_consumed":12,"percentage":0.456})", "", 0, 0);
    // The percentage in the JSON is a fraction and wins over the 90 in the call: 0.456 becomes
    // 45.6 and is cut to 45.
    EXPECT_EQ(reported, 45);
}

TEST_F(OverlayTest, ALiveRuleChangeAppliesOnlyToItsResourceAndAFullRule) {
    resource->type = ResourceType_Chord;
    event.obj = branch(3, 0, {});
    open();
    EXPECT_FALSE(layer->needPass);
    layer->setPassRule(0, 6, {1, 2});
    EXPECT_FALSE(layer->needPass) << "a rule of two elements is not enough";
    layer->setPassRule(0, 7, {1, 2, 3});
    EXPECT_FALSE(layer->needPass) << "another resource's rule";
    // Three elements and the id of the open resource: now the first element, 1, makes the chord a
    // practice to pass.
    layer->setPassRule(0, 6, {1, 2, 3});
    EXPECT_TRUE(layer->needPass);
}

TEST_F(OverlayTest, AGamePracticeBranchShowsTheViewRegisteredForItMadeOnceElseTheTimelinesOwnObject) {
    resource->type = ResourceType_ZqGamePractice;
    open();
    ASSERT_FALSE(practice->calls.empty()) << "without a registered view the timeline's own object stands in";
    EXPECT_EQ(practice->calls.front(), "Show 6");
    // Closing records "Hidden", so the list is emptied afterwards; the check further down wants it
    // untouched by the next two openings.
    layer->OnBackButtonClick(false, 0);
    practice->calls.clear();

    int made = 0;
    RecordingView* strip = nullptr;
    BITBranchTimelineLayer::registerBranchView(ResourceType_ZqGamePractice, [&](Node& at) -> IBITResourceObject* {
        ++made;
        strip = &at.addChild("strip").add<RecordingView>();
        return strip;
    });
    open();
    open();
    // Takes the registration back before the first ASSERT can leave the test: it is shared by all
    // layers and its function refers to the locals made and strip.
    BITBranchTimelineLayer::registerBranchView(ResourceType_ZqGamePractice, nullptr);
    EXPECT_EQ(made, 1) << "the branch's view is made once and kept";
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->calls.front(), "Show 6");
    EXPECT_TRUE(practice->calls.empty()) << "the timeline's own object stays out of it";
    layer->OnBackButtonClick(false, 0);
    EXPECT_EQ(strip->last(), "Hidden");
}

} // namespace
} // namespace pellomar::testing
