/*
 * Puts a game-over panel through set-up, its share link, upload progress and the end of an upload.
 * A probe subclass counts the set-up calls and builds no panel of its own, so the progress test
 * hangs the nodes it needs on by hand. The fixture makes a scene with one game that does nothing,
 * and the panels are built on that game or on none. What the user would be told is read back from
 * the trace.
 */
#include "bridge/host/native_bridge_helper.h"
#include "game_kit/base/little_game_base.h"
#include "game_kit/panels/my_game_over_base.h"
#include "game_kit/register_types.h"
#include "platform/render/text.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "platform/ui/controls/slider.h"
#include "support/layer_world.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

class StillGame : public LittleGameBase {
public:
    void InitData(const JsonNode&) override {}
    void BranchPlay() override {}
    void BranchBack() override {}
    void BranchPause() override {}
};

class ProbeOver : public PWN::MyGameOverBase {
public:
    // InitInfo() runs here, once the object is a ProbeOver, so the virtual InitPanel() and
    // InitEvent() reach the counting overrides and the counters are already 0.
    explicit ProbeOver(LittleGameBase* game) : MyGameOverBase(game) { InitInfo(); }
    void Init(const ValueList&) override {}
    void InitPanel() override { ++panels; }
    void InitEvent() override { ++events; }
    using MyGameOverBase::shareLink;
    int panels = 0, events = 0;
};

class GameOverTest : public ::testing::Test {
protected:
    GameOverTest() {
        auto& registry = Registry::global();
        pellomar::testing::registerLayers<pellomar::testing::Layer::GameKit>(registry);
        game = &world.scene().addRoot("game").add<StillGame>();
    }
    testing::TestWorld world;
    StillGame* game;
};

TEST_F(GameOverTest, SetsUpOnceAndNotAtAllWithoutAGame) {
    ProbeOver over(game);
    // The constructor has already run InitInfo(), so this is the second call and both counts must
    // stay at 1.
    over.InitInfo();
    EXPECT_EQ(over.panels, 1);
    EXPECT_EQ(over.events, 1);
    ProbeOver orphan(nullptr);
    EXPECT_EQ(orphan.panels, 0);
    EXPECT_FALSE(orphan.initialised());
}

TEST_F(GameOverTest, TheShareLinkCarriesTheExtraFieldsInOrder) {
    ProbeOver over(game);
    over.SetShareVideoBaseUrl("");
    EXPECT_EQ(over.shareVideoBaseUrl, PWN::MyGameOverBase::defaultShareVideoBaseUrl) << "an empty base is refused";
    over.SetShareVideoBaseUrl("X/");
    // The link is base, key, the encoded address as `url`, the extra fields in the order given,
    // then "#/" and the last argument. A space becomes %20 and not a plus, and each Chinese
    // character becomes its three UTF-8 bytes.
    EXPECT_EQ(over.shareLink("http://s/v?a=1", {{"userName", "小明"}, {"songName", "Twinkle Star"}}, "P", "R"),
              "X/P?url=http%3A%2F%2Fs%2Fv%3Fa%3D1&userName=%E5%B0%8F%E6%98%8E&songName=Twinkle%20Star#/R");
}

TEST_F(GameOverTest, ProgressShowsThePercentThenHidesAtTheEnd) {
    ProbeOver over(game);
    // The panel as its template makes it (the template itself is checked with every other one).
    Node& panel = game->node().addChild("UploadingProgress");
    over.uploadingProgressObj.reset(&panel);
    over.uploadingText.reset(&panel.addChild("ProgressText").add<Text>());
    over.progressSlider.reset(&panel.addChild("Slider").add<Slider>());
    panel.setActive(false);
    over.OnQiniuUploadProgress("0.5");
    EXPECT_TRUE(panel.activeSelf()) << "progress shows the panel";
    EXPECT_FLOAT_EQ(over.progressSlider->value(), 0.5f);
    EXPECT_EQ(over.uploadingText->text(), "正在合成...50%");
    // 0.35 has no exact binary form, so the percent must not be cut down to 34 on the way to the
    // text.
    over.OnQiniuUploadProgress("0.35");
    EXPECT_EQ(over.uploadingText->text(), "正在合成...35%");
    // Text that is no number leaves the last progress standing.
    over.OnQiniuUploadProgress("garbage");
    EXPECT_EQ(over.uploadingText->text(), "正在合成...35%");
    over.OnQiniuUploadProgress("1");
    EXPECT_FALSE(over.uploadingProgressObj->activeSelf());
}

} // namespace
} // namespace pellomar

#include "platform/program/trace.h"

namespace pellomar {
namespace {

TEST_F(GameOverTest, AnUploadEndsOnlyWithItsOwnResult) {
    Trace::keep();
    auto toasts = [] { return Trace::entries("toast"); };
    ProbeOver over(game);
    over.OnVideoUploadCompleteCallback("1,somebody-elses-key");
    EXPECT_TRUE(toasts().empty()) << "another upload's end is not this one's";
    // An end that names no key is taken as this panel's own, unlike the one above whose key does
    // not match.
    over.OnVideoUploadCompleteCallback("1");
    ASSERT_EQ(toasts().size(), 1u);
    EXPECT_EQ(toasts()[0].text, "分享失败！！！") << "finished, but no share data came with the token";
    over.OnVideoUploadCompleteCallback("0");
    EXPECT_EQ(toasts().size(), 2u);
    Trace::close();
}

} // namespace
} // namespace pellomar
