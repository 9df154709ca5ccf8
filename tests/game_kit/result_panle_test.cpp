#include "core/state/user_helper.h"
#include "game_kit/register_types.h"
#include "game_kit/results/result_panle.h"
#include "platform/register_types.h"
#include "platform/script/type.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/ui/controls/selectable.h"
#include "support/layer_world.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

TEST(ResultPanelLayoutTest, EachTypePlacesItsGroupsAndButtons) {
    struct Case {
        ResultPanelType type;
        bool passed;
        glm::vec2 score, level;
        bool close, next;
        const char* caption;
        float againX;
        bool branch;
    };
    const std::vector<Case> cases = {
        {ResultPanelType::LessonBranch, true, {0, 0}, {423, 0}, false, true, "往下学", -168, true},
        {ResultPanelType::LessonBranch, false, {0, 0}, {423, 0}, false, false, "往下学", 0, true},
        {ResultPanelType::ScoredPractice, false, {-260, 40}, {325, 28}, true, true, "晒一晒", -168, false},
        // Without a tip at the left the score stands there, as on the scored practice's card.
        {ResultPanelType::InClassPractice, true, {-260, 40}, {325, 28}, false, true, "往下学", -168, false},
        {ResultPanelType::PassPractice, true, {-260, 40}, {325, 28}, false, true, "往下学", -168, false},
        {ResultPanelType::PassPractice, false, {-260, 40}, {325, 28}, false, false, "往下学", 0, false},
        {ResultPanelType::SongPractice, false, {0, 0}, {423, 0}, false, true, "往下学", -168, false},
        {ResultPanelType::Challenge, true, {-260, 40}, {325, 28}, false, true, "往下学", -168, false},
        {ResultPanelType::Challenge, false, {-260, 40}, {325, 28}, false, true, "往下学", -168, false},
    };
    for (const Case& c : cases) {
        const ResultPanelLayout layout = resultPanelLayout(c.type, c.passed);
        const std::string what = "type " + std::to_string(static_cast<int>(c.type)) + (c.passed ? " passed" : "");
        EXPECT_EQ(layout.score, c.score) << what;
        EXPECT_EQ(layout.level, c.level) << what;
        EXPECT_EQ(layout.showClose, c.close) << what;
        EXPECT_EQ(layout.showNext, c.next) << what;
        EXPECT_EQ(layout.nextCaption, c.caption) << what;
        EXPECT_EQ(layout.againX, c.againX) << what;
        EXPECT_EQ(layout.branch, c.branch) << what;
    }
    EXPECT_TRUE(resultPanelLayout(ResultPanelType::ScoredPractice, true).nextShares);
    // A song step names its own way on; without a name it is the usual one.
    EXPECT_EQ(resultPanelLayout(ResultPanelType::SongPractice, false, "下一关").nextCaption, "下一关");
    EXPECT_TRUE(resultPanelLayout(ResultPanelType::SongPractice, false).tips);
    // In class, the tip shows only when a rule counted the take.
    EXPECT_FALSE(resultPanelLayout(ResultPanelType::InClassPractice, false).tips);
    EXPECT_TRUE(resultPanelLayout(ResultPanelType::InClassPractice, false, {}, true).tips);
    EXPECT_EQ(resultPanelLayout(ResultPanelType::InClassPractice, false, {}, true).score, glm::vec2(0, 0))
        << "the tip takes the left third";
    EXPECT_FALSE(resultPanelLayout(ResultPanelType::ScoredPractice, false, {}, true).tips);
}

TEST(ResultPanelLayoutTest, DigitsLevelsShareTextAndVoice) {
    EXPECT_EQ(digitPositions(1), (std::vector<float>{0}));
    EXPECT_EQ(digitPositions(3), (std::vector<float>{-60, 0, 60}));
    EXPECT_EQ(digitPositions(2), (std::vector<float>{-60, 0}));
    EXPECT_EQ(scoreDigits(907), "907");
    EXPECT_EQ(scoreDigits(-5), "5");
    EXPECT_TRUE(levelHasPlus(4));
    EXPECT_FALSE(levelHasPlus(5));
    EXPECT_EQ(shareText("", "谁"), "我在Brisola弹奏了曲谱");
    EXPECT_EQ(shareText("小星星", ""), "我在Brisola弹奏了曲谱：小星星");
    EXPECT_EQ(shareText("小星星", "童声"), "我在Brisola弹奏了:童声 小星星");
    const struct {
        int level;
        std::string heading, icon;
    } cheers[] = {{0, "真棒！", "celebrate"}, {3, "真棒！", "celebrate"}, {4, "不错！", "star"},
                  {6, "不错！", "star"},           {7, "再来一次", "again"}, {8, "再来一次", "again"}};
    for (const auto& c : cheers) {
        EXPECT_EQ(cheerForLevel(c.level).words, c.heading) << c.level;
        EXPECT_EQ(cheerForLevel(c.level).icon, c.icon) << c.level;
    }
    // A take is greeted by what it did: nothing earned is cheered on, and a practice left unpassed at C or lower is
    // shown lost; a good take that has not passed it yet keeps its cheer. A weak take that the rule lets on (enough
    // tries) says the way on is open, never "once more" over the button that goes on; a card whose button shares
    // keeps its cheer.
    const struct {
        int level, score;
        bool unpassed;
        std::string heading;
        bool cheers;
        bool goesOn = false;
    } takes[] = {{4, 240, true, "你还没有过关！！", false}, {4, 240, false, "不错！", true},
                 {3, 1780, true, "真棒！", true},         {0, 0, false, "再来一次", false},
                 {7, 50, true, "你还没有过关！！", false},        {6, 50, false, "不错！", false},
                 {0, 0, false, "可以往下学了", false, true},    {8, 50, false, "可以往下学了", false, true},
                 {0, 0, true, "再来一次", false, false},       {4, 240, false, "不错！", true, true}};
    for (const auto& t : takes) {
        EXPECT_EQ(cheerForTake(t.level, t.score, t.unpassed, t.goesOn).words, t.heading)
            << t.level << " " << t.unpassed << " " << t.goesOn;
        EXPECT_EQ(cheersTake(t.level, t.score, t.unpassed), t.cheers) << t.level << " " << t.unpassed;
    }
    UserFields teacher;
    teacher.voiceUrl_B = "b.mp3";
    teacher.voiceUrl_C = "c.mp3";
    EXPECT_EQ(teacherVoiceFor("B+", teacher), "b.mp3");
    EXPECT_EQ(teacherVoiceFor("A", teacher), "") << "no voice for A";
    EXPECT_EQ(teacherVoiceFor("BC", teacher), "c.mp3") << "a later letter wins";
}

/// The panel on hand-made nodes, as its template lays them out.
class ResultPanleTest : public ::testing::Test {
protected:
    ResultPanleTest() {
        auto& registry = Registry::global();
        pellomar::testing::registerLayers<pellomar::testing::Layer::GameKit>(registry);
        ResultData& result = ResultData::Instance();
        result = ResultData();
        Node& root = world.scene().addRoot("NewResultRankPanel");
        root.setActive(false);
        Node& scoreGroup = root.addChild("Score");
        Node& digits = scoreGroup.addChild("Digits");
        Node& digit = digits.addChild("Digit");
        digit.addChild("Text").add<Text>();
        Node& rank = scoreGroup.addChild("Rank");
        Node& number = rank.addChild("Number");
        number.addChild("Suffix").add<Text>();
        Node& level = root.addChild("Level");
        Node& badge = level.addChild("Badge");
        badge.addChild("Plus");
        Node& tips = root.addChild("Tips");
        Node& help = root.addChild("Help");
        panel = &root.add<ResultPanle>();
        panel->scoreparentTrans.reset(&scoreGroup);
        panel->LevelParentTrans.reset(&level);
        panel->LineTrans.reset(&root.addChild("Line"));
        panel->guangdiTrans.reset(&scoreGroup.addChild("Glow"));
        panel->rankparentTrans.reset(&rank);
        panel->TipsGo.reset(&tips);
        panel->jiaGo.reset(&badge.at("Plus"));
        panel->leveImage.reset(&badge.add<Image>());
        panel->scoreItemImage.reset(&digit.add<Image>());
        panel->rankTxt.reset(&number.add<Text>());
        panel->mingTxt.reset(number.at("Suffix").get<Text>());
        panel->tipTxt.reset(&tips.addChild("Tip").add<Text>());
        panel->levelTxt.reset(&badge.addChild("Letter").add<Text>());
        badge.addChild("Encourage").setActive(false);
        panel->cheerTxt.reset(&root.addChild("Title").add<Text>());
        panel->rotateImage.reset(&level.addChild("Rays").add<Image>());
        for (auto [field, name] : {std::pair{&panel->againBtn, "Again"}, {&panel->nextBtn, "Next"},
                                   {&panel->closeBtn, "Close"}, {&panel->sendBtn, "Send"},
                                   {&panel->leaveBtn, "Leave"}}) {
            Node& button = root.addChild(name);
            button.addChild("Text").add<Text>().setText(name);
            field->reset(&button.add<Button>());
        }
        Node& helpButton = help.addChild("HelpButton");
        panel->helpBtn.reset(&helpButton.add<Button>());
    }
    void open() { panel->node().setActive(true); }
    int shownDigits() {
        int n = 0;
        for (auto& d : panel->scoreitemgoList) n += d && d->node().activeSelf();
        return n;
    }
    float digitX(int i) { return panel->scoreitemgoList.at(i)->node().transform().localPosition().x; }
    std::string digitText(int i) { return panel->scoreitemgoList.at(i)->node().find<Text>("Text")->text(); }

    testing::TestWorld world;
    ResultPanle* panel;
    Trackable practice;
    std::vector<std::string> pressed;
};

TEST_F(ResultPanleTest, TheScoreShowsOneDigitEachAndAShorterOneHidesTheRest) {
    ResultData::Instance().scoreInt = 907;
    open();
    ASSERT_EQ(shownDigits(), 3);
    EXPECT_EQ(digitX(0), -60);
    EXPECT_EQ(digitX(2), 60);
    EXPECT_EQ(digitText(0) + digitText(1) + digitText(2), "907");
    panel->node().setActive(false);
    ResultData::Instance().scoreInt = 5;
    open();
    EXPECT_EQ(shownDigits(), 1);
    EXPECT_EQ(digitX(0), 0);
    EXPECT_EQ(digitText(0), "5");
}

// A song step's next button is the practice's next action: after a take that did not pass, a slower run. The heading
// then cheers the child on to play again; it does not say the way on is open.
TEST_F(ResultPanleTest, ASongStepNotPassedIsCheeredOnNotToldItMayGoOn) {
    ResultData& result = ResultData::Instance();
    result.resultTypeInt = static_cast<int>(ResultPanelType::SongPractice);
    result.leve = 8;
    result.scoreInt = 0;
    result.resultBtnCopy = "降速练习";
    for (const bool passed : {false, true}) {
        result.passed = passed;
        open();
        EXPECT_TRUE(panel->nextBtn->node().activeSelf());
        EXPECT_EQ(panel->cheerTxt->text(), passed ? "可以往下学了" : "再来一次") << passed;
        panel->node().setActive(false);
    }
}

// A challenge's next button keeps the take (it saves the work), whatever a lesson's branch left in the record: a
// weak take is cheered on to play again, not told that the way on is open.
TEST_F(ResultPanleTest, AChallengeKeepsItsTakeAndCheersAWeakOneOnToPlayAgain) {
    ResultData& result = ResultData::Instance();
    result.resultTypeInt = static_cast<int>(ResultPanelType::Challenge);
    result.rankInt = -1;
    result.leve = 8;
    result.scoreInt = 40;
    for (const bool passed : {false, true}) {
        result.passed = passed;
        open();
        EXPECT_TRUE(panel->nextBtn->node().activeSelf()) << passed;
        EXPECT_EQ(panel->againBtn->node().transform().localPosition().x, -168) << passed;
        EXPECT_EQ(panel->cheerTxt->text(), "再来一次") << passed;
        EXPECT_EQ(panel->rankTxt->text(), "未排名") << passed;
        panel->node().setActive(false);
    }
}

// A branch its tries let the child through, on a take whose practice grades it "C" for one beat right of fourteen:
// the way on is open, and nothing celebrates the take. A take at the same grade with a passing share keeps its cheer.
TEST_F(ResultPanleTest, AWeakTakeLetThroughByItsTriesIsNotCheered) {
    ResultData& result = ResultData::Instance();
    result.resultTypeInt = static_cast<int>(ResultPanelType::LessonBranch);
    result.passed = true;
    result.leve = 5;
    result.levelStr = "C";
    result.scoreInt = 60;
    result.perfectRateFloat = 1.0f / 14;
    result.earlyRateFloat = result.laterRateFloat = 0;
    open();
    EXPECT_TRUE(panel->nextBtn->node().activeSelf());
    EXPECT_EQ(panel->cheerTxt->text(), "可以往下学了");
    EXPECT_FALSE(panel->rotateImage->node().activeSelf()) << "no rays over a weak take";
    EXPECT_TRUE(panel->leveImage->node().find("Encourage")->activeSelf()) << "the mascot cheers it on";
    panel->node().setActive(false);

    result.perfectRateFloat = 0.5f;
    result.laterRateFloat = 0.2f;
    open();
    EXPECT_EQ(panel->cheerTxt->text(), "不错！");
    EXPECT_TRUE(panel->rotateImage->node().activeSelf());
}

TEST_F(ResultPanleTest, ABranchNotPassedCentresAgainAndHidesNext) {
    ResultData& result = ResultData::Instance();
    result.resultTypeInt = 0;
    result.passed = false;
    result.rankInt = 0;
    result.leve = 4;
    result.scoreInt = 62;
    result.tipstr = "通关条件需2次达到B级，已完成1/2次";
    result.getHelpButtonCallback = bind(&practice, [this] { pressed.push_back("help"); });
    open();
    EXPECT_FALSE(panel->nextBtn->node().activeSelf());
    EXPECT_FALSE(panel->closeBtn->node().activeSelf());
    EXPECT_EQ(panel->againBtn->node().transform().localPosition().x, 0);
    EXPECT_EQ(panel->rankTxt->text(), "未排名");
    EXPECT_FALSE(panel->mingTxt->node().activeSelf());
    EXPECT_TRUE(panel->TipsGo->activeSelf());
    EXPECT_EQ(panel->tipTxt->text(), result.tipstr);
    EXPECT_TRUE(panel->jiaGo->activeSelf()) << "C+ carries a plus";
    EXPECT_EQ(panel->levelTxt->text(), "C");
    EXPECT_EQ(panel->cheerTxt->text(), "你还没有过关！！") << "a C that leaves the branch unpassed is shown lost";
    EXPECT_FALSE(panel->rotateImage->node().activeSelf()) << "and not celebrated";
    // The card is whole from its first frame: nothing waits for the digits to leave a third of it bare.
    for (const Ref<Node>& part : {panel->LevelParentTrans, panel->LineTrans, panel->rankparentTrans})
        EXPECT_TRUE(part->activeSelf()) << part->name() << " stands in its place at once";
    world.seconds(1.5f);
    EXPECT_TRUE(panel->helpBtn->node().parent()->activeSelf()) << "a branch offers help";
    panel->node().setActive(false);
    // A practice that offers no help shows no help button.
    result.getHelpButtonCallback = nullptr;
    open();
    world.seconds(1.5f);
    EXPECT_FALSE(panel->helpBtn->node().parent()->activeSelf()) << "no help offered, none shown";
}

TEST(ResultPanelLayoutTest, APracticeAsksForItsWaysOut) {
    struct Case {
        ResultPanelType type;
        bool passed, closeOffered, leaveOffered;
        bool close, leave;
        float againX, levelY;
    };
    const std::vector<Case> cases = {
        // A branch not passed keeps its close; the level stands clear of it in the top corner.
        {ResultPanelType::LessonBranch, false, true, false, true, false, 0, -40},
        {ResultPanelType::LessonBranch, true, false, false, false, false, -168, 0},
        // A drum score played on its own and not passed: the way home beside again.
        {ResultPanelType::InClassPractice, false, false, true, false, true, -168, 28},
        // Passed, its way on is the next button; no second way beside it.
        {ResultPanelType::InClassPractice, true, false, true, false, false, -168, 28},
        // The scored practice's close stands clear of its level already.
        {ResultPanelType::ScoredPractice, false, true, false, true, false, -168, 28},
    };
    for (const Case& c : cases) {
        ResultPanelLayout layout = resultPanelLayout(c.type, c.passed);
        offerWaysOut(layout, c.closeOffered, c.leaveOffered);
        const std::string what = "type " + std::to_string(static_cast<int>(c.type)) + (c.passed ? " passed" : "");
        EXPECT_EQ(layout.showClose, c.close) << what;
        EXPECT_EQ(layout.showLeave, c.leave) << what;
        EXPECT_EQ(layout.againX, c.againX) << what;
        EXPECT_EQ(layout.level.y, c.levelY) << what;
    }
}

TEST_F(ResultPanleTest, ALowLevelShowsTheMascotCheeringInPlaceOfItsLetter) {
    struct Case {
        int level;
        int score;
        bool letter;
    };
    // A take that earned nothing is cheered on at any grade.
    for (const Case c : {Case{5, 60, true}, Case{6, 40, false}, Case{8, 10, false}, Case{5, 0, false}}) {
        ResultData::Instance().leve = c.level;
        ResultData::Instance().scoreInt = c.score;
        open();
        EXPECT_EQ(panel->levelTxt->node().activeSelf(), c.letter) << "level " << c.level;
        EXPECT_EQ(panel->leveImage->node().at("Encourage").activeSelf(), !c.letter) << "level " << c.level;
        EXPECT_EQ(panel->leveImage->enabled(), c.letter) << "level " << c.level << ": the rosette carries a letter";
        if (!c.letter) EXPECT_FALSE(panel->jiaGo->activeSelf()) << "no plus without a letter";
        panel->node().setActive(false);
    }
}

TEST_F(ResultPanleTest, AScoredPracticeShowsItsRankAndSharesOnNext) {
    ResultData& result = ResultData::Instance();
    result.resultTypeInt = 1;
    result.rankInt = 12;
    result.scoreInt = 85;
    result.leve = 5;
    result.playNextButtonCallback = bind(&practice, [this] { pressed.push_back("next"); });
    open();
    EXPECT_TRUE(panel->closeBtn->node().activeSelf());
    EXPECT_EQ(panel->playNextText->text(), "晒一晒");
    EXPECT_EQ(panel->rankTxt->text(), "12");
    EXPECT_TRUE(panel->mingTxt->node().activeSelf());
    EXPECT_FALSE(panel->jiaGo->activeSelf());
    EXPECT_FALSE(panel->TipsGo->activeSelf());
    panel->nextBtn->press();
    EXPECT_TRUE(pressed.empty()) << "next shares the take instead";
    EXPECT_FALSE(panel->againBtn->node().activeSelf()) << "the buttons leave the snapshot";
    world.frames(2);
    EXPECT_TRUE(panel->againBtn->node().activeSelf());
}

TEST_F(ResultPanleTest, ATakeThatEarnedNothingHasNoRankWhateverTheServerSays) {
    ResultData& result = ResultData::Instance();
    result.resultTypeInt = 1;
    result.rankInt = 3;
    result.scoreInt = 0;
    result.leve = 0;
    open();
    EXPECT_EQ(panel->rankTxt->text(), "未排名");
    EXPECT_FALSE(panel->mingTxt->node().activeSelf());
}

TEST_F(ResultPanleTest, ATakeNotPassedHasNoRankWhateverTheServerSays) {
    // The only take of the class is first of one; a failed take is no first place.
    ResultData& result = ResultData::Instance();
    result.resultTypeInt = 0;
    result.passed = false;
    result.rankInt = 1;
    result.scoreInt = 40;
    result.leve = 8;
    open();
    EXPECT_FALSE(panel->nextBtn->node().activeSelf());
    EXPECT_EQ(panel->rankTxt->text(), "未排名");
    EXPECT_FALSE(panel->mingTxt->node().activeSelf());
    EXPECT_FALSE(panel->leveImage->enabled()) << "no rosette";
}

TEST_F(ResultPanleTest, ButtonsRunTheirActionsWhileTheOwnerLives) {
    ResultData& result = ResultData::Instance();
    result.passed = true;
    auto owned = std::make_unique<Trackable>();
    result.playAgainButtonCallback = bind(owned.get(), [this] { pressed.push_back("again"); });
    result.playNextButtonCallback = bind(&practice, [this] { pressed.push_back("next"); });
    result.getHelpButtonCallback = bind(&practice, [this] { pressed.push_back("help"); });
    result.onClosePanelCallback =
        ResultData::chain(bind(&practice, [this] { pressed.push_back("close 1"); }),
                          bind(&practice, [this] { pressed.push_back("close 2"); }));
    open();
    world.seconds(1.5f); // help comes in with the level
    panel->againBtn->press();
    panel->nextBtn->press();
    panel->helpBtn->press();
    owned.reset();
    panel->againBtn->press();
    panel->ClickSend();
    EXPECT_EQ(pressed, (std::vector<std::string>{"again", "next", "help"})) << "a gone practice is not called";
    panel->Clicclose();
    EXPECT_EQ(pressed.back(), "close 2");
    EXPECT_FALSE(panel->node().activeSelf()) << "close takes the panel away";
}

TEST_F(ResultPanleTest, ATakeNotPassedOnItsOwnOffersTheWayHomeOnce) {
    ResultData& result = ResultData::Instance();
    result.resultTypeInt = 2;
    result.passed = false;
    result.leaveOffered = true;
    result.scoreInt = 0;
    result.leve = 8;
    result.playNextButtonCallback = bind(&practice, [this] { pressed.push_back("next"); });
    open();
    EXPECT_FALSE(panel->nextBtn->node().activeSelf()) << "no way on for a take not passed";
    EXPECT_TRUE(panel->leaveBtn->node().activeSelf());
    EXPECT_EQ(panel->againBtn->node().transform().localPosition().x, -168) << "again moves aside for it";
    EXPECT_FALSE(result.leaveOffered) << "the offer holds for this card only";
    panel->leaveBtn->press();
    EXPECT_EQ(pressed, (std::vector<std::string>{"next"})) << "home is the practice's own way out";
    panel->node().setActive(false);
    open();
    EXPECT_FALSE(panel->leaveBtn->node().activeSelf()) << "the next card was not offered it";
}

TEST_F(ResultPanleTest, ThePlayWaitsUnderTheCardAndIsBackBeforeAnyActionRuns) {
    // A practice's score strip and controls, tagged as its play, and its backdrop, which is not.
    Node& practiceRoot = world.scene().addRoot("Practice");
    Node& strip = practiceRoot.addChild("Strip");
    strip.setTag(PlayMarks::kTag);
    Node& hiddenBefore = practiceRoot.addChild("Countdown");
    hiddenBefore.setTag(PlayMarks::kTag);
    hiddenBefore.setActive(false);
    Node& backdrop = practiceRoot.addChild("Backdrop");
    bool stripShownForAgain = false;
    ResultData::Instance().playAgainButtonCallback =
        bind(&practice, [&] { stripShownForAgain = strip.activeSelf(); });
    open();
    EXPECT_FALSE(strip.activeSelf()) << "the play waits under the card";
    EXPECT_TRUE(backdrop.activeSelf()) << "the scenery stays";
    panel->Clicagain();
    EXPECT_TRUE(stripShownForAgain) << "a replay finds its play back";
    EXPECT_FALSE(hiddenBefore.activeSelf()) << "what was hidden before the card stays hidden";
    // Opened again and closed: closing gives the play back too.
    panel->node().setActive(false);
    open();
    EXPECT_FALSE(strip.activeSelf());
    panel->node().setActive(false);
    EXPECT_TRUE(strip.activeSelf());
}

TEST_F(ResultPanleTest, TheAgainCountdownCountsTenThenPlaysAgainUnlessStopped) {
    ResultData::Instance().playAgainButtonCallback = bind(&practice, [this] { pressed.push_back("again"); });
    open();
    panel->ShowPlayAgainCountdown();
    world.seconds(3.05f);
    EXPECT_EQ(panel->playAgainText->text(), "再弹一次 (10)");
    world.seconds(5.5f);
    EXPECT_EQ(panel->playAgainText->text(), "再弹一次 (5)");
    world.seconds(5);
    EXPECT_EQ(pressed, (std::vector<std::string>{"again"}));

    pressed.clear();
    panel->ShowPlayNextCountdown();
    world.seconds(4);
    panel->StopAllAnimation();
    world.seconds(12);
    EXPECT_TRUE(pressed.empty());
}

} // namespace
} // namespace pellomar
