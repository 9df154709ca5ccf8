// The cursor-fish practice under the lesson's button strip: the strip sits on the practice, its play button plays
// and pauses the strip and tells the lesson, its recognise and close buttons reach the lesson's callbacks.
#include "core/nodes/object_pool.h"
#include "engines/audio/audio_process.h"
#include "engines/score/game_score.h"
#include "engines/score/qvt_parse.h"
#include "game_kit/base/little_game_base.h"
#include "games/cursor_fish/cursor_fish_practice.h"
#include "lesson/overlay/item_operate.h"
#include "pellomar_dirs.h"
#include "platform/io/files.h"
#include "platform/scene/node.h"
#include "platform/window/systems.h"
#include "support/test_world.h"
#include "ui/input/click_listener.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>
#include <vector>

namespace pellomar {

// Declared outside the unnamed namespace because its definition lives in another source file;
// inside, it would name a different function and fail to link.
void registerAllForFishTests();

namespace {

// The reserved invalid domain does not resolve, so the score has to be on disk already; the
// address serves to work out its local path.
constexpr const char* kScoreUrl = "http://example.invalid/cursor-fish/twinkle_strum.qvt";
const std::string kMaterial = std::string(R"({"game_type":47,"game_data":[{"game_id":1,"material_data":[{"qvt":")") +
                              kScoreUrl + R"(","bgMusic":"","video":""}]}]})";

// Sets up a test world, the app's folders and a local copy of the score, and records in heard what
// the lesson's callbacks are told.
class CursorFishPracticeStrip : public ::testing::Test {
protected:
    CursorFishPracticeStrip() {
        Folders f = folders();
        f.packaged = (std::filesystem::path(PELLOMAR_SOURCE_DIR) / "assets").string();
        f.writable = (std::filesystem::path(::testing::TempDir()) / "cursor-fish-practice").string();
        setFolders(f);
        registerAllForFishTests();
        // Asked for after setFolders, so that the path is worked out with the test's own writable
        // folder in force.
        const std::filesystem::path score = LittleGameBase::lessonPath(kScoreUrl);
        std::filesystem::create_directories(score.parent_path());
        // The temporary folder outlives a run, and without overwriting, a second run would throw
        // on the file left by the first.
        std::filesystem::copy_file(PELLOMAR_SOURCE_DIR "/samples/games/cursor-fish/twinkle_strum.qvt", score,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // Shared games, scores, pools and audio are cleared here because they outlive the fixture.
    // This body runs before the members are destroyed, so world can still play the frame that
    // follows HideAll.
    ~CursorFishPracticeStrip() override {
        LittleGameBase::HideAll(true);
        world.frames(1);
        LittleGameBase::gamePool().clear();
        QVTParse::qvt_free();
        GameScoreClass::free();
        ObjectPool::getInstance().clear();
        if (AudioProcess::AudioPtr()) AudioProcess::free();
    }
    Node& host() { return world.scene().roots().empty() ? world.scene().addRoot("Host") : *world.scene().roots()[0]; }

    // Declared ahead of world and so destroyed after it, which leaves the callbacks a live target
    // while the world is torn down.
    struct Heard : Trackable {
        std::vector<std::tuple<float, int, int>> plays;
        int pauses = 0, removes = 0;
        std::vector<std::pair<int, int>> recognised;
    } heard;
    testing::TestWorld world;
    // Must follow world, whose engine it takes in its initialiser.
    VisibleSystems systems{world.engine()};
};

TEST_F(CursorFishPracticeStrip, ThePlayButtonPlaysAndPausesAndTheOtherButtonsReachTheLesson) {
    auto* practice = dynamic_cast<CursorFishPractice*>(
        LittleGameBase::SetData(47, kMaterial, &host(), LittleGameMode::In_Class));
    ASSERT_NE(practice, nullptr);
    world.frames(2);
    FishStrip* strip = practice->layer();
    ASSERT_NE(strip, nullptr);
    // Of the five arguments only speed, mode and count are kept; the resource and the other float
    // are not part of what is checked.
    practice->registerPlayCallback(bind(&heard, [this](ZIR::IBITResourceObject&, float speed, int mode, float, int count) {
        heard.plays.emplace_back(speed, mode, count);
    }));
    practice->registerPauseCallback(bind(&heard, [this](ZIR::IBITResourceObject&, float) { ++heard.pauses; }));
    ItemOperate* overlay = ItemOperate::Create();
    ASSERT_NE(overlay, nullptr);
    practice->registerOpreateCallback(nullptr, overlay, bind(&heard, [this](ZIR::IBITResourceObject&) { ++heard.removes; }),
                                      bind(&heard, [this](ZIR::IBITResourceObject&, ZIR::ResourceType type, int mode) {
                                          heard.recognised.emplace_back(type, mode);
                                      }));
    EXPECT_EQ(overlay->node().parent(), &practice->node()) << "the strip sits on the practice";
    EXPECT_TRUE(overlay->node().activeSelf());
    EXPECT_TRUE(overlay->playObj->activeSelf() && overlay->recognizeObj->activeSelf()) << "a score's three buttons";
    // Opened as a mini-game the practice counts in by itself; the lesson holds it until its play button.
    practice->BranchPause();
    world.frames(1);
    // The starting point for the presses below: neither playing nor counting in, so the first
    // press has to mean play.
    ASSERT_FALSE(strip->GetRunStatus() || strip->countingIn());
    // Calls the button's click action directly, without a touch position. The assertion leaves
    // just this lambda when a button is missing, not the whole test.
    const auto click = [](const Ref<Node>& button) {
        ASSERT_TRUE(button);
        ClickListener::Get(*button).onClickAction();
    };

    click(overlay->playObj);
    EXPECT_EQ(heard.plays, (std::vector<std::tuple<float, int, int>>{{1.f, 1, 0}})) << "speed 1, mode 1, no count-down";
    EXPECT_TRUE(strip->countingIn()) << "the strip counts in";
    click(overlay->playObj);
    EXPECT_EQ(heard.pauses, 1) << "a press while it counts in pauses it rather than counting in again";
    EXPECT_FALSE(strip->countingIn());

    click(overlay->playObj);
    // Four seconds have to outlast the count-in, or the strip would not be running yet.
    world.seconds(4);
    EXPECT_TRUE(strip->GetRunStatus()) << "the strip plays after its count-in";
    click(overlay->playObj);
    EXPECT_EQ(heard.pauses, 2) << "a press while it plays pauses it";
    EXPECT_FALSE(strip->GetRunStatus());
    // Four presses alternate play, pause, play, pause, so two plays and two pauses were told; a
    // pause must not reach the play callback as well.
    EXPECT_EQ(heard.plays.size(), 2u);

    click(overlay->recognizeObj);
    // The strip names the resource as a stave and passes mode 2 on to the lesson.
    EXPECT_EQ(heard.recognised, (std::vector<std::pair<int, int>>{{ZIR::ResourceType_Stave, 2}}));
    click(overlay->removeObj);
    // Closing does two things: it tells the lesson once and hides the practice.
    EXPECT_EQ(heard.removes, 1);
    EXPECT_FALSE(practice->isShowing()) << "closed";
}

} // namespace
} // namespace pellomar
