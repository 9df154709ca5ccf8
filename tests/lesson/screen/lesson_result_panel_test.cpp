/*
 * Covers the card at the end of a lesson and the share card behind it. The first tests set up the
 * shared `LessonData`, show the result panel and check which texts and buttons it picks for a
 * pass, a failure, a last lesson and a diploma. The later ones follow sharing through its whole
 * path: the card is saved as a picture, a Lua panel offers the places, and the tapped one sends a
 * call to the host. A recording host stands at the end of that path, so nothing leaves the test.
 */
#include "lesson/panels/lesson_result_panel.h"

#include "content/lessons/lesson_data.h"
#include "core/lua/lua_manager.h"
#include "core/nodes/game_object_panel_extend.h"
#include "core/nodes/tap_target.h"
#include "platform/host/host.h"
#include "platform/io/files.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/ui/controls/selectable.h"
#include "screen_fixture.h"

#include <filesystem>
#include <string>
#include <vector>

#include "pellomar_dirs.h"

namespace pellomar {
namespace {

class LessonEndPanelTest : public testing::LessonScreenTest {
protected:
    void SetUp() override {
        LessonScreenTest::SetUp();
        LessonData& lesson = LessonData::Instance();
        // The lesson data is a singleton, so it is replaced by a blank one before each test; a
        // next lesson or a completed flag from an earlier test would change the buttons.
        lesson = LessonData();
        lesson.lessonName = "小星星";
        lesson.courseData.courseName = "尤克里里入门";
        Node& page = TemplateLibrary::global().instantiate("lesson/panels/lesson_result_panel.lua", canvasNode);
        result = page.at("palyResultPanel").get<LessonResultPanel>();
        frames(1);
    }
    std::string text(const Ref<Text>& t) const { return t->text(); }
    bool leftShown() const { return result->LeftObj->activeSelf(); }
    float rightX() const { return GameObjectPanelExtend::getPosition(*result->rightObj).x; }
    // Each callback adds its label to `heard`, so one comparison shows both which ran and that it
    // ran once: a second call would read "nextnext".
    LessonEndPanel::ButtonCallback note(const char* what) {
        return bind(&owner, [this, what] { heard += what; });
    }
    LessonResultPanel* result = nullptr;
    Trackable owner;
    std::string heard;
};

TEST_F(LessonEndPanelTest, APassedLessonWithANextLessonOffersItAndShare) {
    // An id other than "0" means there is a next lesson to offer, and the left button leads to it.
    LessonData::Instance().next_lesson_id = "42";
    result->Show(true, note("back"), note("next"), note("again"), false, false);
    EXPECT_EQ(text(result->desText), "恭喜你通过本课的学习，我在下一课等你哦！");
    EXPECT_EQ(text(result->leftButtonText), "下一课");
    EXPECT_EQ(text(result->rightButtonText), "分享");
    EXPECT_EQ(text(result->contentText), "尤克里里入门  小星星");
    tap(*result->LeftObj);
    EXPECT_EQ(heard, "next");
    EXPECT_FALSE(result->node().activeSelf());
}

TEST_F(LessonEndPanelTest, TheLastLessonOfACourseWithoutDiplomaCentresShare) {
    // With "0" there is no next lesson and, without a diploma, nothing for the left button to do.
    // It is hidden and the right one moves to the middle, x = 0.
    LessonData::Instance().next_lesson_id = "0";
    result->Show(true, note("back"), note("next"), note("again"), true, false);
    EXPECT_EQ(text(result->desText), "恭喜你通过本课的学习！");
    EXPECT_FALSE(leftShown());
    EXPECT_EQ(rightX(), 0);
}

TEST_F(LessonEndPanelTest, AFirstDiplomaIsOfferedOnTheLeft) {
    CourseData& course = LessonData::Instance().courseData;
    // The diploma takes the left button for this level and type when the last flag is set, and the
    // right button then keeps its place at the side.
    course.level = CourseLevel::tutorial;
    course.type = "one";
    result->Show(true, note("back"), note("next"), note("again"), false, true);
    EXPECT_EQ(text(result->leftButtonText), "领取毕业证");
    EXPECT_TRUE(leftShown());
    EXPECT_EQ(rightX(), LessonEndPanel::kButtonX);
}

TEST_F(LessonEndPanelTest, AFailedLessonTriesAgainNotNext) {
    // A next lesson exists here, yet a failure must not offer it: the right button starts the
    // lesson again.
    LessonData::Instance().next_lesson_id = "42";
    result->Show(false, note("back"), note("next"), note("again"), false, false);
    EXPECT_EQ(text(result->desText), "本节课中你还有未过关的练习哦，努力练习再挑战一次吧！");
    EXPECT_EQ(text(result->rightButtonText), "继续挑战");
    tap(*result->rightObj);
    EXPECT_EQ(heard, "again");
}

TEST_F(LessonEndPanelTest, BackTellsTheCoursePageAndCallsBack) {
    result->Show(false, note("back"), note("next"), note("again"), false, false);
    tap(result->backBtn->node());
    EXPECT_EQ(heard, "back");
    EXPECT_FALSE(result->node().activeSelf());
}

TEST_F(LessonEndPanelTest, ShareProgressCountsThisLessonOnceAndSurvivesAnEmptyCourse) {
    Node& page = TemplateLibrary::global().instantiate("lesson/panels/lesson_share_panel.lua", canvasNode);
    auto* share = page.at("lessonSharePanel").get<LessonSharePanel>();
    frames(1);
    LessonData& lesson = LessonData::Instance();
    lesson.courseData.lessons_count = 10;
    lesson.courseData.completed_lessons_count = 3;
    // This lesson is not yet among the three completed ones, so it is added: (3 + 1) / 10 = 40 %.
    share->updateProgress(true);
    EXPECT_FLOAT_EQ(share->progressImg->fillAmount(), 0.4f);
    EXPECT_EQ(share->ProgressText->text(), "已经完成进度: 40%");
    // Once the lesson is marked completed, the count already includes it, so nothing is added: 3 /
    // 10 = 30 %.
    lesson.completed = true;
    share->updateProgress(true);
    EXPECT_EQ(share->ProgressText->text(), "已经完成进度: 30%");
    // 53 of 100 is 53 %, though 0.53 in single precision times 100 falls just short of it.
    lesson.courseData.lessons_count = 100;
    lesson.courseData.completed_lessons_count = 53;
    share->updateProgress(true);
    EXPECT_EQ(share->ProgressText->text(), "已经完成进度: 53%");
    // A course without lessons must read 0 %, not divide by zero.
    lesson.courseData.lessons_count = 0;
    share->updateProgress(true);
    EXPECT_EQ(share->ProgressText->text(), "已经完成进度: 0%");
    EXPECT_EQ(share->TitleText->text(), "耶！我已通过尤克里里课程");
}

// What reaches the host, a call a line: its method and arguments.
struct RecordingHost : HostApp {
    std::vector<std::string> calls;
    // The first argument is left out of the line. Strings are written with their quotes and
    // numbers without, which is why the expected lines below have quotes round the path only.
    Value call(std::string_view, std::string_view method, const ValueList& args) override {
        std::string line(method);
        for (const Value& a : args) line += " " + a.toString();
        calls.push_back(line);
        return Value();
    }
};

class LessonShareTest : public LessonEndPanelTest {
protected:
    void SetUp() override {
        LessonEndPanelTest::SetUp();
        // The scripts are read from the source folder. Both settings have to stand before the Lua
        // environment starts, and the panel manager must be initialised before the share card can
        // open a panel through it.
        LuaManager::useArchive() = false;
        LuaManager::scriptFolder() = PELLOMAR_SOURCE_DIR "/assets/lua";
        LuaManager::Instance()->InitLuaEnv();
        LuaManager::Instance()->GetLuaEnv().run("PanelManager.Instance():Init((require 'UIManager'))");
        setHostApp(&host);
        Node& page = TemplateLibrary::global().instantiate("lesson/panels/lesson_share_panel.lua", canvasNode);
        share = page.at("lessonSharePanel").get<LessonSharePanel>();
        frames(1);
    }
    void TearDown() override {
        // The host goes first, since it is a member of this fixture and must not be called after
        // it. The two Lua settings are then put back so that later tests start from the defaults.
        setHostApp(nullptr);
        LuaManager::Instance()->Destroy();
        LuaManager::useArchive().reset();
        LuaManager::scriptFolder().clear();
        LessonEndPanelTest::TearDown();
    }
    // Looked up afresh each time, because the panel comes and goes; null means it is shut.
    Node* sharePanel() const { return share->node().find("SharePanel"); }
    /// Touches one of the panel's buttons, as its tap target hears it.
    void press(const std::string& path) {
        // A failed ASSERT here leaves only this helper, and the calling test runs on. The tap
        // target is called directly, so it does not matter whether the button could be reached by
        // a touch.
        Node* button = sharePanel() ? sharePanel()->find(path) : nullptr;
        ASSERT_NE(button, nullptr) << path;
        ASSERT_NE(button->get<TapTarget>(), nullptr) << path;
        button->get<TapTarget>()->onTap();
        frames(2);
    }
    RecordingHost host;
    LessonSharePanel* share = nullptr;
};

TEST_F(LessonShareTest, ShareOffersThePlacesAndHandsTheSnapshotToTheOneTapped) {
    // The card's own buttons are hidden while the picture is taken, so that they do not appear in
    // it. Two frames later they are back and the panel is open.
    share->onShareClick();
    frames(2);
    ASSERT_NE(sharePanel(), nullptr) << "the share panel opens over the card";
    EXPECT_TRUE(share->buttonContainerObj->activeSelf()) << "the card's own buttons are back once the picture is taken";
    press("Card/OnShareToTimeline");
    const std::string picture = folders().writable + "/share.png";
    EXPECT_TRUE(std::filesystem::exists(picture)) << "the card is saved as the picture to share";
    EXPECT_EQ(host.calls, std::vector<std::string>{"ShareImage \"" + picture + "\" 23"});
    EXPECT_EQ(sharePanel(), nullptr) << "the panel shuts once the picture is handed over";
}

TEST_F(LessonShareTest, EveryPlaceHasItsCodeAndCloseSharesNothing) {
    const std::vector<std::pair<std::string, std::string>> places{{"OnShareToWeixin", "22"},
                                                                  {"OnShareToTimeline", "23"},
                                                                  {"OnShareToQQ", "24"},
                                                                  {"OnShareToQzone", "6"},
                                                                  {"OnShareToWeibo", "1"}};
    // The panel shuts after each share, so it is opened again for every place, and the calls are
    // cleared so that one line is left to check.
    for (const auto& [button, code] : places) {
        host.calls.clear();
        share->onShareClick();
        frames(2);
        ASSERT_NE(sharePanel(), nullptr) << button;
        press("Card/" + button);
        ASSERT_EQ(host.calls.size(), 1u) << button;
        // The space before the code matters: without it, "1" would also match a code such as 21.
        EXPECT_TRUE(host.calls[0].ends_with(" " + code)) << button << ": " << host.calls[0];
    }
    host.calls.clear();
    share->onShareClick();
    frames(2);
    // Closing the panel must send nothing to the host, though the picture has already been taken.
    press("CloseButton");
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(sharePanel(), nullptr);
    EXPECT_EQ(caughtFaults(), 0);
}

} // namespace
} // namespace pellomar
