/*
 * Follows the transfer panel from one practice to the next. Set-up loads the panel from its
 * template, registers counting callbacks and shows a quiz. Tests then hand it server replies
 * directly and watch its texts, buttons and callbacks. Several of them wait in real time, because
 * the panel's delays and count-down run on the clock.
 */
#include "lesson/panels/transfer_panel.h"

#include "bridge/api/api_request.h"
#include "platform/net/http.h"
#include "platform/render/text.h"
#include "platform/scene/time.h"
#include "screen_fixture.h"

#include <memory>
#include <string>
#include <vector>

namespace pellomar {
namespace {

using namespace ZIR;

class TransferPanelTest : public testing::LessonScreenTest {
protected:
    void SetUp() override {
        LessonScreenTest::SetUp();
        // Set before the panel can post anything, so that a post fails at once without reaching a
        // server.
        HttpClient::setReachability(Reachability::NotReachable);
        Node& page = TemplateLibrary::global().instantiate("lesson/panels/transfer_panel.lua", canvasNode);
        panel = page.at("TransferPanel").get<TransferPanel>();
        ASSERT_NE(panel, nullptr);
        panel->node().setActive(true);
        frames(2);
        // The order is back, finished, loaded. The counters are what the tests read.
        panel->regsiterCallback(bind(&owner, [this] { ++backs; }), bind(&owner, [this] { ++finished; }),
                                bind(&owner, [this] { ++loaded; }));
        // A null resource is recorded as -1, so an opening without a practice still leaves a
        // trace.
        panel->setPracticeBranchCallback(bind(&owner, [this](BITResourcePtr r) { opened.push_back(r ? r->id : -1); }));
        panel->setUpdateRes(bind(&owner, [this](int id, int index) { updates.emplace_back(id, index); }));
        auto quiz = std::make_shared<ZIR::BITResource>();
        quiz->id = 5;
        quiz->type = ResourceType_Quiz;
        // Shown before each test body, so the list of opened practices already starts with 5.
        panel->showResouce(InstrumentType::ukulele, quiz, false);
    }
    // Calls the result handler as a finished request would, which lets a test choose the reply
    // despite the missing network.
    void reply(const std::string& text, bool ok = true) {
        auto request = APIRequest::Create();
        panel->onPushResultCallback(*request, ok, text);
    }
    // Steps whole frames until the time has passed, so it may run slightly over; expected delays
    // need some room.
    void waitSeconds(double s) {
        const double until = Time::now() + s;
        while (Time::now() < until) frames(1);
    }
    std::string desc() const { return panel->descText->text(); }
    bool buttonsShown() const { return panel->leftObj->activeSelf() && panel->rightObj->activeSelf(); }

    Trackable owner;
    TransferPanel* panel = nullptr;
    int backs = 0, finished = 0, loaded = 0;
    std::vector<int> opened;
    std::vector<std::pair<int, int>> updates;
};

TEST_F(TransferPanelTest, ShowingAPracticeOpensItThroughThePlayer) {
    EXPECT_EQ(opened, std::vector<int>{5});
    EXPECT_EQ(panel->curBITRes->id, 5);
}

TEST_F(TransferPanelTest, TheLoadingScreenSaysSoAndHidesAfterItsDelay) {
    panel->showLoadingOnly(InstrumentType::guitar, "", 2);
    EXPECT_EQ(desc(), "正在加载内容...");
    EXPECT_FALSE(panel->leftObj->activeSelf());
    EXPECT_FALSE(panel->closeObj->activeSelf());
    waitSeconds(1);
    // A second call cancels the pending hide; without a delay the screen stays.
    panel->showLoadingOnly(InstrumentType::guitar, "正在加载两只老虎", 0);
    // Together with the second before, this goes beyond the two seconds of the first call. A hide
    // that was still pending would have fired by now and raised the loaded count.
    waitSeconds(2);
    EXPECT_TRUE(panel->node().activeSelf());
    EXPECT_EQ(loaded, 0);
    panel->showLoadingOnly(InstrumentType::guitar, "", 1);
    waitSeconds(1.2);
    EXPECT_FALSE(panel->node().activeSelf());
    EXPECT_EQ(loaded, 1);
}

TEST_F(TransferPanelTest, AFailedPostIsNotAllDoneAndGoOnSendsTheResultAgain) {
    // Without a network the reply comes at once and fails.
    panel->stringPracticeBack(R"({"answers":[]})");
    frames(2);
    EXPECT_TRUE(panel->postFailed);
    EXPECT_EQ(desc(), TransferPanel::kFailedText);
    EXPECT_TRUE(buttonsShown());
    // Longer than the three-second count-down of a successful transfer, so an end of the chain set
    // off by mistake would show up here.
    waitSeconds(4);
    EXPECT_EQ(finished, 0);
    // After a failure this button posts the kept result again; the new post fails too, and the
    // chain still does not finish.
    panel->onRightClick();
    frames(2);
    EXPECT_TRUE(panel->postFailed);
    EXPECT_EQ(finished, 0);
    // A reply with an error is no success either.
    reply(R"({"error":1,"msg":"busy"})");
    EXPECT_TRUE(panel->postFailed);
    panel->onBackClick();
    EXPECT_EQ(backs, 1);
}

TEST_F(TransferPanelTest, TheNextPracticeOfTheReplyIsSetUpByGoOn) {
    reply(R"({"error":0,"data":{"has_next":true,"transfer_type":0,"next_practice":{"id":9,"name":"调音","type":"tuner"},
             "next_practice_id":-1,"next_index":0}})");
    // The reply carries the next practice in full, so no update of resources is asked for.
    EXPECT_TRUE(updates.empty());
    EXPECT_EQ(desc(), TransferPanel::kNextTip);
    EXPECT_TRUE(buttonsShown());
    // The count-down begins at 3 and is written into the button's label.
    EXPECT_EQ(panel->rightText->text(), "继续学习 (3)");
    panel->onRightClick();
    EXPECT_EQ(opened, (std::vector<int>{5, 9}));
    EXPECT_EQ(panel->curBITRes->id, 9);
    // The waiting practice has become the current one and its slot is emptied, so it cannot be
    // opened a second time from there.
    EXPECT_FALSE(panel->nexBITRes);
}

TEST_F(TransferPanelTest, WithoutANextPracticeTheSameOneRunsAgainAndAMissingIdReadsZero) {
    reply(R"({"error":0,"data":{"has_next":true}})");
    // Neither the practice id nor the index is in the reply; both read as 0 and the update is
    // still requested.
    EXPECT_EQ(updates, (std::vector<std::pair<int, int>>{{0, 0}}));
    panel->onRightClick();
    // With no next practice to take over, the current quiz is opened again instead of ending the
    // chain.
    EXPECT_EQ(opened, (std::vector<int>{5, 5}));
    EXPECT_EQ(finished, 0);
}

TEST_F(TransferPanelTest, TheLastPracticeEndsTheChainAfterTheCountDown) {
    reply(R"({"error":0,"data":{"has_next":false,"transfer_type":0}})");
    EXPECT_EQ(desc(), TransferPanel::kLastTip);
    // Just past the three seconds of the count-down, after which the panel finishes and hides
    // without a click.
    waitSeconds(3.2);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(panel->node().activeSelf());
}

TEST_F(TransferPanelTest, AnAutomaticTransferAndOneWithoutButtonsGoOnByThemselves) {
    reply(R"({"error":0,"data":{"has_next":false,"transfer_type":2,"transfer_tips":"真棒"}})");
    EXPECT_EQ(desc(), "真棒");
    // Transfer type 2 shows the reply's own tip and no buttons, so going on cannot depend on a
    // click.
    EXPECT_FALSE(buttonsShown());
    waitSeconds(3);
    EXPECT_EQ(finished, 1);
    // The score practice's next without buttons, for a count-down transfer.
    panel->hasNext = false;
    // Type 0 normally offers buttons; the last argument takes them away, and the panel must then
    // go on by itself. The count rises from 1 to 2.
    panel->showTransfer(0, "好", "", false);
    EXPECT_FALSE(buttonsShown());
    waitSeconds(3);
    EXPECT_EQ(finished, 2);
}

} // namespace
} // namespace pellomar
