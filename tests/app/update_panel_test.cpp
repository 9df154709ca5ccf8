/*
 * Drives an UpdatePanel by activation, button presses and events, and reads back its label and
 * nodes. The fixture builds the nodes by hand, and OnDownloadAppProgress events then take the
 * label from download to install.
 */
#include "app/update/update_panel.h"

#include "core/events/event_manager.h"
#include "core/state/application_data.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

class UpdatePanelTest : public ::testing::Test {
protected:
    UpdatePanelTest() {
        Node& root = world.scene().addRoot("UpdatePanel");
        // Kept inactive until a test turns it on, by when closeButton and progressBarObj are set.
        root.setActive(false);
        close = &root.addChild("Close");
        bar = &root.addChild("Bar");
        panel = &root.add<UpdatePanel>();
        panel->closeButton.reset(close);
        panel->progressBarObj.reset(bar);
    }
    testing::TestWorld world;
    UpdatePanel* panel;
    Node *close, *bar;
};

TEST_F(UpdatePanelTest, AForcedUpdateCannotBeClosed) {
    ApplicationData::Instance().force_update = true;
    panel->node().setActive(true);
    EXPECT_FALSE(close->activeSelf());
    // The flag is global, so this also clears it for later tests.
    ApplicationData::Instance().force_update = false;
    panel->ShowUpdatePanel();
    EXPECT_TRUE(close->activeSelf());
}

TEST_F(UpdatePanelTest, ProgressToTheInstall) {
    panel->node().setActive(true);
    panel->OnUpdateButtonClick();
    panel->OnUpdateButtonClick(); // one handler, however often pressed
    EXPECT_EQ(panel->progressLabel(), "正在后台下载...");
    // A progress of -1 carries no percentage, so the label stays.
    EventManager::Instance().Send("OnDownloadAppProgress", {Value(-1)});
    EXPECT_EQ(panel->progressLabel(), "正在后台下载...");
    EventManager::Instance().Send("OnDownloadAppProgress", {Value(42)});
    EXPECT_EQ(panel->progressLabel(), "下载进度:42%");
    EventManager::Instance().Send("OnDownloadAppProgress", {Value(100)});
    EXPECT_EQ(panel->progressLabel(), "下载完成");
    // The install label follows the finished one only after a short while.
    world.seconds(0.2f);
    EXPECT_EQ(panel->progressLabel(), "正在启动安装...");
    EXPECT_FALSE(bar->activeSelf());
    // A handler left behind would be called for a panel that is gone.
    destroyNow(panel->node());
    EXPECT_FALSE(EventManager::Instance().hasRegister("OnDownloadAppProgress"));
}

} // namespace
} // namespace pellomar
