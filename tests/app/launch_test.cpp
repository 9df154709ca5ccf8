#include "app/launch/app_launch_scene.h"
#include "app/main/main_ui_scene.h"
#include "core/net/api_sender.h"
#include "core/scenes/zq_scene_manager.h"
#include "platform/net/http.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

/// A start-up scene with the parts the script looks for, and an asset update the test answers by hand.
class LaunchTest : public ::testing::Test {
protected:
    LaunchTest() {
        auto& s = AppLaunchScene::services();
        // Cleared first, so that a service this fixture does not set is not left over from an
        // earlier test.
        s = {};
        s.updateAssets = [this](bool force, auto progress, auto done) {
            updates.push_back(force);
            // Kept rather than called: the update stays open until the test answers it. A second
            // update replaces the callback, so `finish` answers the latest one.
            finish = done;
            progress(0.5f, "");
        };
        s.checkStartAdvert = [this] { ++adverts; };
        // Posts are answered on the spot with `crashReply`, which a test can change before
        // `start`.
        ApiSender::wired() = [this](const ApiCall& call, ApiReply reply) {
            posts.push_back(call.path);
            reply(true, crashReply);
        };
        world.engine().scenes().addBuilder("AppLaunchScene", [this](Scene& scene) {
            Node& root = scene.addRoot("AppLaunch");
            for (const char* part : {"Panel/RetryButton", "Panel/Repair", "Panel/DescText", "Panel/ProgressBar"}) {
                Node* at = &root;
                std::string path = part;
                // Walks the path name by name and adds what is missing: "Panel/RetryButton" makes
                // both nodes, and "Panel/Repair" then finds Panel and adds one child.
                for (std::size_t start = 0; start <= path.size();) {
                    auto slash = path.find('/', start);
                    std::string name =
                        path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
                    at = at->find(name) ? at->find(name) : &at->addChild(name);
                    if (slash == std::string::npos) break;
                    start = slash + 1;
                }
            }
            // Added after its nodes, so that the script finds them when it looks.
            launch = &root.add<AppLaunchScene>();
            return true;
        });
        world.engine().scenes().addBuilder("MainUIScene", [](Scene& s) {
            s.addRoot("Main");
            return true;
        });
    }
    // The services and the sender hold lambdas that capture this fixture, so they must be dropped
    // before it is gone. Reachability is restored for the tests that follow an offline one.
    ~LaunchTest() override {
        AppLaunchScene::services() = {};
        ApiSender::wired() = nullptr;
        HttpClient::setReachability(Reachability::ViaLocalArea);
    }
    void start() {
        world.engine().scenes().load("AppLaunchScene");
        world.frames(3);
    }
    // The path must be one of those built above, since the node found is used without a check.
    bool visible(const char* path) { return launch->node().find(path)->activeSelf(); }
    std::string scene() { return world.engine().scenes().active()->name(); }

    testing::TestWorld world;
    AppLaunchScene* launch = nullptr;
    // The `force` flag of each update asked for, in order.
    std::vector<bool> updates;
    std::function<void(bool)> finish;
    int adverts = 0;
    std::vector<std::string> posts;
    std::string crashReply = R"({"error":0,"msg":"ok"})";
};

TEST_F(LaunchTest, AFailedUpdateOffersRepairAndRepairWorks) {
    start();
    ASSERT_EQ(updates, std::vector<bool>{false});
    EXPECT_EQ(adverts, 1);
    finish(false);
    EXPECT_EQ(launch->statusText(), "加载资源失败，请点击修复客户端");
    EXPECT_TRUE(visible("Panel/Repair"));
    // Repair asks for a second update, this time with `force` true.
    launch->repair();
    EXPECT_EQ(updates, (std::vector<bool>{false, true}));
    EXPECT_EQ(launch->statusText(), "正在加载资源....");
    finish(true);
    world.frames(3);
    EXPECT_EQ(scene(), "MainUIScene");
}

TEST_F(LaunchTest, OfflineWaitsAndGoesOnWhenTheNetworkReturns) {
    // Set before the start, so that the scene finds no network from its first frame.
    HttpClient::setReachability(Reachability::NotReachable);
    start();
    EXPECT_EQ(launch->statusText(), "网络未连接，请检查网络");
    world.seconds(2);
    EXPECT_TRUE(updates.empty());
    HttpClient::setReachability(Reachability::ViaLocalArea);
    // The scene has to notice the network by itself within 0.6 seconds; nothing here tells it.
    world.seconds(0.6f);
    EXPECT_EQ(updates.size(), 1u);
    EXPECT_EQ(adverts, 0); // the advert and the header refresh belong to a start with network only
    EXPECT_FALSE(launch->needNetWorkCheck);
}

// The first two errors offer another try, the third one repair.
TEST_F(LaunchTest, RetriesThenRepair) {
    start();
    launch->onErr(1, "");
    EXPECT_TRUE(visible("Panel/RetryButton"));
    launch->retry();
    launch->onErr(1, "");
    EXPECT_TRUE(visible("Panel/RetryButton"));
    launch->retry();
    launch->onErr(1, "");
    EXPECT_TRUE(visible("Panel/Repair"));
    EXPECT_EQ(launch->statusText(), "加载资源失败，请点击修复客户端");
}

TEST_F(LaunchTest, AStoredCrashLogIsPostedAndThenDeleted) {
    int deleted = 0;
    // Set after the constructor, which clears the services, and before the start, which reads the
    // log.
    AppLaunchScene::services().crashLog = [] { return std::string("crash at 0x0"); };
    AppLaunchScene::services().deleteCrashLog = [&] { ++deleted; };
    start();
    EXPECT_EQ(posts, std::vector<std::string>{"app/app_log"});
    EXPECT_EQ(deleted, 1);
}

TEST_F(LaunchTest, ACrashLogTheServerRefusesStaysWithTheHost) {
    int deleted = 0;
    // The post itself still succeeds; the error number in the reply alone must keep the log from
    // being deleted.
    crashReply = R"({"error":3,"msg":"no"})";
    AppLaunchScene::services().crashLog = [] { return std::string("crash"); };
    AppLaunchScene::services().deleteCrashLog = [&] { ++deleted; };
    start();
    EXPECT_EQ(deleted, 0);
}

// Of the three calls, the two finishes set the share channel, even to an empty one, but only the
// first has a channel to keep. The wake-up leaves both lists alone.
TEST(InstallAttribution, TheChannelBecomesTheShareChannelAndOnlyAChannelIsKept) {
    std::vector<std::string> channels, kept;
    auto& s = MainUIScene::services();
    s.setShareChannel = [&](const std::string& c) { channels.push_back(c); };
    s.setInstallAttributionData = [&](const std::string& c, const std::string& d) { kept.push_back(c + "|" + d); };
    MainUIScene::OnInstallAttributionFinish("spring-fair", R"({"teacher":"7"})");
    MainUIScene::OnInstallAttributionFinish("", "");
    MainUIScene::OnInstallAttributionWakeup("other", "{}");
    EXPECT_EQ(channels, (std::vector<std::string>{"spring-fair", ""}));
    EXPECT_EQ(kept, (std::vector<std::string>{R"(spring-fair|{"teacher":"7"})"}));
    // Both lambdas refer to local lists and would dangle once the test returns.
    s.setShareChannel = nullptr;
    s.setInstallAttributionData = nullptr;
}

} // namespace
} // namespace pellomar
