// The notation practice lesson resource in a branch: the mode its first frame leaves the staff in, what a new
// resource keeps of the last one, and what leaving tells the branch.
#include "practice/notation/musical_notation_bit.h"

#include "content/lessons/lesson_data.h"
#include "content/lessons/lesson_util.h"
#include "content/records/result_data.h"
#include "lesson/model/lesson_records.h"
#include "pellomar_dirs.h"
#include "platform/net/http.h"
#include "platform/render/graphic.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/ui/rect_transform.h"
#include "practice/notation/musical_notation_layer.h"
#include "support/layer_world.h"
#include "support/lesson_practice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace pellomar {
namespace {

constexpr const char* kLesson = "bit-test";

// Holds a practice world, an offline lesson with the sample score and an empty Branch node to show
// resources in. Tests step the world by hand, so they decide what happens before the first frame
// and what after it.
class MusicalNotationBITTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = std::make_unique<testing::LayerWorld<testing::Layer::Practice>>();
        lesson = std::make_unique<testing::OfflineLesson>(kLesson, std::string(PELLOMAR_SOURCE_DIR) +
                                                                       "/samples/lessons/little-lamb/little_lamb.qvt");
        content = &world->scene().addRoot("Branch");
        content->add<RectTransform>();
    }
    void TearDown() override {
        // The world goes first so that its nodes are gone before the lesson they show. Left to the
        // destructor, the members would go in reverse order, with the lesson first.
        world.reset();
        lesson.reset();
    }

    static ZIR::BITResourcePtr resource(int id) {
        return testing::scoreResource<ZIR::VideoStaveData>(id, ZIR::ResourceType_MusicalNotationVideo,
                                                           "files/lessons/little-lamb/little_lamb.qvt");
    }
    /// A branch event: a scored take (sub type 3) with its rule, or a teacher's demonstration.
    static ZIR::BITEvent branch(std::vector<int> rule, int subType = 3) {
        return testing::branchEvent(std::move(rule), subType);
    }
    // Both flags start false, so calls is what tells a report of false and false from no report at
    // all. The callback shares ownership, so the record lives as long as either side needs it.
    struct Back {
        int calls = 0;
        bool needPass = false, passed = false;
    };
    /// The branch's way back, recording what it was told.
    ZIR::OnBranchBackCallBack backInto(std::shared_ptr<Back> into) {
        return detached([into](bool needPass, bool passed, bool, int) {
            ++into->calls;
            into->needPass = needPass;
            into->passed = passed;
        });
    }
    // Each call adds another resource under the same content node, so one test can hold a shown
    // and an unshown one side by side.
    MusicalNotationBIT& make() {
        MusicalNotationBIT* bit = MusicalNotationBIT::Create(content);
        EXPECT_NE(bit, nullptr);
        return *bit;
    }

    std::unique_ptr<testing::LayerWorld<testing::Layer::Practice>> world;
    // Points to a node of the world's scene, so it must not be used once the world is reset.
    Node* content = nullptr;
    std::unique_ptr<testing::OfflineLesson> lesson;
};

TEST_F(MusicalNotationBITTest, TheFirstFrameKeepsTheModeItsShowChose) {
    MusicalNotationBIT& bit = make();
    // The show comes before any frame has run, so the setup done on the first frame follows it and
    // must not put the editor's mode back.
    bit.ShowAsBranchTimeline(*content, resource(31), branch({1, 2, 3}), {}, 0, 0);
    world->frames(2);
    ASSERT_TRUE(bit.mnLayer);
    // The editor's mode would judge every beat of the child's take right.
    EXPECT_EQ(bit.mnLayer->gameMode(), MNGameMode::BITBranch);
    EXPECT_EQ(bit.mnLayer->playMode(), MNPlayMode::AudioProcess);
    EXPECT_GT(bit.mnLayer->trackNum(), 0) << "the stored score loaded";

    MusicalNotationBIT& unshown = make();
    // Made active without any show, so its first frames run with no mode chosen for it.
    unshown.node().setActive(true);
    world->frames(2);
    EXPECT_EQ(unshown.mnLayer->gameMode(), MNGameMode::BITEditor) << "before any show it waits in the editor's mode";
}

TEST_F(MusicalNotationBITTest, ABranchStartsFromItsHistoryAndItsOwnRule) {
    MusicalNotationBIT& bit = make();
    // The last argument is the history the passed count starts from, here 5.
    bit.ShowAsBranchTimeline(*content, resource(31), branch({1, 2, 3}), {}, 0, 5);
    EXPECT_EQ(bit.passedCount(), 5);
    EXPECT_EQ(bit.rule(), (std::vector<int>{1, 2, 3}));

    // Shown again while still on show: nothing is reloaded, the count stays.
    bit.ShowAsBranchTimeline(*content, resource(31), branch({1, 2, 3}), {}, 0, 0);
    EXPECT_EQ(bit.passedCount(), 5);

    // Hiding ends the show, so the next one takes its own history; without it the call would count
    // as shown again and the 5 would stay.
    bit.Hidden();
    bit.ShowAsBranchTimeline(*content, resource(32), branch({1, 2, 3}), {}, 0, -1);
    EXPECT_EQ(bit.passedCount(), 0) << "a negative history counts as none";
    EXPECT_FALSE(bit.teacherPlays());

    bit.Hidden();
    auto back = std::make_shared<Back>();
    // The rule before had three entries and locks the branch, as the next test shows; this one has
    // a single entry, so needPass has to be set back to false rather than left alone.
    bit.ShowAsBranchTimeline(*content, resource(33), branch({1}), backInto(back), 0, 0);
    bit.Back();
    EXPECT_EQ(back->calls, 1);
    EXPECT_FALSE(back->needPass) << "a short rule does not keep the last resource's lock";
    EXPECT_FALSE(back->passed);
}

TEST_F(MusicalNotationBITTest, LeavingALockedBranchUnplayedDoesNotPassIt) {
    MusicalNotationBIT& bit = make();
    auto back = std::make_shared<Back>();
    // No take ends between this show and Back, so the history of 1 is all there is, and the branch
    // hears that a pass is needed but not reached.
    bit.ShowAsBranchTimeline(*content, resource(31), branch({1, 2, 3}), backInto(back), 0, 1);
    world->frames(2);
    bit.Back();
    EXPECT_EQ(back->calls, 1);
    EXPECT_TRUE(back->needPass);
    EXPECT_FALSE(back->passed);
    EXPECT_FALSE(bit.node().activeSelf());
}

TEST_F(MusicalNotationBITTest, TheLessonsPictureStandsBehindTheStaffOnItsTimelineNotInABranch) {
    MusicalNotationBIT& bit = make();
    const std::string picture = LessonUtil::lessonPath(kLesson) + "meadow.png";
    // The picture has to be on disk before the show, since the resource only names it by a path.
    ASSERT_TRUE(Texture(8, 4, Color::rgb(0x7BD389)).savePng(picture));
    auto given = resource(35);
    std::get<ZIR::VideoStaveData>(given->data).original_url = "files/lessons/little-lamb/meadow.png";
    bit.Show(*content, given, ZIR::BITShowMode_Master);
    Node* bg = bit.node().find("staff/sheet/Bg");
    ASSERT_NE(bg, nullptr);
    // Loading may take any number of frames, so the test waits for the sprite instead of stepping
    // a fixed count.
    ASSERT_TRUE(world->until([&] { return bg->get<Image>()->sprite() != nullptr; }));
    EXPECT_TRUE(bg->activeSelf());

    auto branched = resource(36);
    std::get<ZIR::VideoStaveData>(branched->data).original_url = "files/lessons/little-lamb/meadow.png";
    // The background was active a moment ago, so finding it inactive afterwards means this show
    // switched it off, not that it never came on.
    bit.ShowAsBranchTimeline(*content, branched, branch({1, 1, 8}), {}, 0, 0);
    world->frames(2);
    EXPECT_FALSE(bg->activeSelf()) << "a branch is a page of its own, on its backdrop";
}

TEST_F(MusicalNotationBITTest, AResourceWhoseScoreIsMissingGradesNothing) {
    MusicalNotationBIT& bit = make();
    auto missing = resource(34);
    std::get<ZIR::VideoStaveData>(missing->data).qvtName = "files/lessons/little-lamb/gone.qvt";
    bit.ShowAsBranchTimeline(*content, missing, branch({1, 1, 8}), {}, 0, 0);
    world->frames(2);
    // ResultData is shared by the whole process and may hold an earlier test's result. A value set
    // just before the call makes an unchanged -7 proof that nothing was written.
    ResultData::Instance().scoreInt = -7;
    GameScore score;
    // A high total makes sure the take is turned down for its missing score and not for a poor
    // result.
    score.curTotalScore = 999;
    bit.OnGameOver(score);
    EXPECT_EQ(ResultData::Instance().scoreInt, -7) << "no result was written";
    EXPECT_EQ(bit.passedCount(), 0);
    EXPECT_FALSE(bit.passed()) << "even a rule any take meets is not met by a score never shown";
}

TEST_F(MusicalNotationBITTest, APracticeListTakePassesWithoutARuleAndPostsTheListsFields) {
    MusicalNotationBIT& bit = make();
    auto asked = std::make_shared<std::vector<std::string>>();
    auto shown = std::make_shared<int>(0);
    // The callback gets score, level, lesson id and resource id as text, and what it returns are
    // the list's own fields for the post. The shared vector keeps the arguments for the check
    // below.
    bit.registerResultCallback(
        [asked](std::string score, std::string level, std::string lessonId, std::string resId) {
            *asked = {score, level, lessonId, resId};
            return ApiParams{{"practice", "1"}};
        },
        {});
    bit.registerActionCallback({}, {}, detached([shown] { ++*shown; }));
    bit.ShowAsPassPractice(*content, resource(31), {}, 1);
    world->frames(2);
    ResultData& r = ResultData::Instance();
    // A tip left by an earlier result must not show up in this one, so one is planted here and
    // expected to be empty after the take.
    r.tipstr = "an earlier tip";
    bit.OnGameOver(GameScore{});
    EXPECT_EQ(r.resultTypeInt, static_cast<int>(ResultPanelType::PassPractice));
    EXPECT_EQ(r.tipstr, "");
    EXPECT_TRUE(r.passed) << "a take without a rule passes";
    EXPECT_EQ(r.levelStr, "F") << "nothing was judged";
    EXPECT_EQ(*asked, (std::vector<std::string>{"0", "F", kLesson, "31"}));
    // The outcome of the post is handled in later frames, so the rank and the shown count are read
    // only after these.
    world->frames(3);
    EXPECT_EQ(r.rankInt, 0) << "offline: the post failed, and the panel still opens";
    EXPECT_EQ(*shown, 1) << "the list hears that its result is shown";
}

TEST_F(MusicalNotationBITTest, ATeachersDemonstrationEndsWithoutAResult) {
    MusicalNotationBIT& bit = make();
    auto next = std::make_shared<int>(0);
    bit.setBranchCallbacks({}, detached([next] { ++*next; }), {});
    // Sub type 1 with an empty rule makes this a demonstration, so the end of the take calls the
    // second branch callback, counted in next, and marks the branch passed without grading.
    bit.ShowAsBranchTimeline(*content, resource(31), branch({}, 1), {}, 0, 0);
    world->frames(2);
    ResultData::Instance().scoreInt = -7;
    bit.OnGameOver(GameScore{});
    EXPECT_EQ(*next, 1) << "the branch moves on";
    EXPECT_TRUE(bit.passed());
    EXPECT_EQ(ResultData::Instance().scoreInt, -7) << "nothing graded";
}

TEST_F(MusicalNotationBITTest, AHiddenResourceForgetsTheLiveClass) {
    MusicalNotationBIT& bit = make();
    bit.ShowAsBranchTimeline(*content, resource(31), branch({1, 2, 3}), {}, 0, 0);
    // Each value differs from the one expected after hiding: 3 against 0, 1 against 2, and true
    // against false. A field that was not reset would therefore show.
    bit.setInLiveMode(3);
    bit.setRecognizeMode(1);
    bit.setInSyncFlag(true);
    bit.Hidden();
    bit.ShowAsBranchTimeline(*content, resource(32), branch({}, 1), {}, 0, 0);
    EXPECT_EQ(bit.liveMode(), 0);
    EXPECT_EQ(bit.recognizeMode(), 2);
    EXPECT_FALSE(bit.syncedByStudent());
    EXPECT_TRUE(bit.teacherPlays()) << "a branch that is not a scored take is the teacher's demonstration";
}

} // namespace
} // namespace pellomar
