/*
 * Drives the sign-in watch and the host messages of the bridge against a test server, a recording
 * host and a recorded UI. A sign-in elsewhere is faked on the server; the next check then pauses
 * the current scene through its registered pause step and shows a dialog, whose answer either
 * signs in again or leaves the scene. Results arrive over later frames, so the tests wait with
 * until() or frames() before they look. The last two tests need no dialog and look at how message
 * texts and page addresses are handled.
 */
#include "bridge/host/native_bridge_helper.h"
#include "bridge_fixture.h"
#include "core/events/event_manager.h"
#include "core/lua/panel_manager.h"
#include "core/scenes/zq_scene_manager.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"

namespace pellomar::testing {
namespace {

/// A UI manager that keeps what it was asked to show.
struct FakeUi {
    // The lists only grow, in call order, so a test that waits for a new entry has to empty them
    // first.
    std::vector<std::string> shown, closed, toasts, hidden;
    Value dialog;

    void install() {
        // Wraps a C++ function as a script callable with an empty result, since the panel manager
        // is given its UI as a table of script values.
        auto fn = [](std::function<void(std::span<const Value>)> body, const char* name) {
            return Value(scriptCallable(
                [body](std::span<const Value> args) {
                    body(args);
                    return Value();
                },
                name));
        };
        // The callbacks hold this object's address, so it must stay in place for as long as the
        // panel manager can call them.
        PanelManager::Instance().Init(Value(ValueEntries{
            {"ShowPanel", fn(
                              [this](std::span<const Value> a) {
                                  shown.push_back(a[0].asText());
                                  // The third argument is the dialog's content list: entries 2 and
                                  // 3 are the button texts and entry 4 is the answer handler.
                                  if (a[0].asText() == "DialogPanel") dialog = a.size() > 2 ? a[2] : Value();
                              },
                              "ShowPanel")},
            {"ClosePanel", fn([this](std::span<const Value> a) { closed.push_back(a[0].asText()); }, "ClosePanel")},
            {"HideView", fn([this](std::span<const Value> a) { hidden.push_back(a[0].asText()); }, "HideView")},
            {"ShowToast",
             fn([this](std::span<const Value> a) { toasts.push_back(a[0]["data"].asText()); }, "ShowToast")},
            {"HideToast", fn([](std::span<const Value>) {}, "HideToast")},
            {"PopStackLayer", fn([](std::span<const Value>) {}, "PopStackLayer")},
            {"ClearAllStackLayer", fn([](std::span<const Value>) {}, "ClearAllStackLayer")},
        }));
    }
    /// Presses a button of the shown dialog: 1 the first, 2 the second.
    void choose(int index) {
        // The handler takes the button number as its one argument. A dialog must have been shown
        // before this is called.
        const Value& handler = dialog.asList().at(4);
        const Value argument(index);
        handler.asFunction()->invoke(std::span<const Value>(&argument, 1));
    }
};

// Installs the recorded UI before the scene manager starts. The managers are shared instances
// rather than members, so this set-up is repeated for each test.
class SignInWatchTest : public BridgeTest {
protected:
    SignInWatchTest() {
        ui.install();
        ApplicationData::Instance().appType = Appersion::Davov_odiza;
        ZqSceneManager::Instance()->Init();
    }

    /// A scene on top of the stack with a player that the watch must pause.
    void openPlayingScene() {
        // A scene below to go back to.
        world.engine().scenes().addBuilder("MenuScene", [](Scene& scene) {
            scene.addRoot("Canvas");
            return true;
        });
        // Each scene is waited for before the next step: the practice scene has to land on top of
        // the menu, or leaving would have no scene to return to.
        ZqSceneManager::Instance()->Open("MenuScene", "");
        ASSERT_TRUE(until([] { return current() == "MenuScene"; }));
        world.engine().scenes().addBuilder("PracticeScene", [](Scene& scene) {
            scene.addRoot("Canvas");
            return true;
        });
        PauseSteps::add("PracticeScene", [this](PauseContext& context) {
            // Turns true only when the step is handed the scene's real root, so the flag checks
            // the context as well as the call.
            paused = context.sceneRoot && context.sceneRoot->name() == "Canvas";
        });
        ZqSceneManager::Instance()->Open("PracticeScene", "");
        ASSERT_TRUE(until([] { return current() == "PracticeScene"; }));
    }
    // Gives an empty name when there is no current scene, so the waiting loops can ask at any
    // time.
    static std::string current() {
        Scene* top = ZqSceneManager::Instance()->GetCurrentScene();
        return top ? top->name() : std::string();
    }

    FakeUi ui;
    bool paused = false;
};

TEST_F(SignInWatchTest, ASignInElsewherePausesTheSceneAndLeavingSignsOut) {
    signIn();
    openPlayingScene();
    ValueList home;
    // The handler writes into a local list, so it has to be unregistered before that list goes
    // away.
    EventManager::Instance().Register("ChangeViewFromHomePanel", detached([&home](const ValueList& p) { home = p; }));

    NativeBridgeHelper::Instance().init();
    server->signInElsewhere("10001");
    // No check is called by hand here: the watch started by init() has to make one within these 61
    // seconds.
    world.seconds(61);
    ASSERT_TRUE(until([&] { return !ui.dialog.isNil(); }));
    EXPECT_TRUE(paused);
    EXPECT_EQ(ui.dialog.asList().at(2).asText(), "重新登录");
    EXPECT_EQ(ui.dialog.asList().at(3).asText(), "退出");
    EXPECT_FALSE(UserHelper::Instance().isLogin()) << "the server's code already signed the user out";

    // Button 2 leaves: the dialog closes, home is sent to QuestionGoodsPanel and the scene below
    // comes back.
    ui.choose(2);
    frames(3);
    EXPECT_FALSE(UserHelper::Instance().isLogin());
    EXPECT_EQ(ui.closed, std::vector<std::string>{"DialogPanel"});
    ASSERT_EQ(home.size(), 1u);
    EXPECT_EQ(home[0].asText(), "QuestionGoodsPanel");
    EXPECT_TRUE(until([] { return current() == "MenuScene"; })) << "leaving goes back a scene";
    EventManager::Instance().UnRegister("ChangeViewFromHomePanel");
}

TEST_F(SignInWatchTest, SigningInAgainRestoresTheSessionAndStaysInTheScene) {
    signIn();
    openPlayingScene();
    server->signInElsewhere("10001");
    NativeBridgeHelper::Instance().CheckSignInStatus();
    ASSERT_TRUE(until([&] { return !ui.dialog.isNil(); }));

    ui.choose(1);
    ASSERT_TRUE(until([&] { return UserHelper::Instance().isLogin(); }));
    EXPECT_EQ(UserHelper::Instance().profile().telphone, "13800000001");
    EXPECT_NE(std::find(ui.toasts.begin(), ui.toasts.end(), "登录成功!"), ui.toasts.end());
    EXPECT_EQ(ui.closed, std::vector<std::string>{"DialogPanel"});

    // The new session is good: the next check finds nothing wrong.
    ui.dialog = Value();
    NativeBridgeHelper::Instance().CheckSignInStatus();
    frames(20);
    // The dialog was emptied before this check, so it could only be filled again by a new
    // complaint.
    EXPECT_TRUE(ui.dialog.isNil());
    EXPECT_TRUE(UserHelper::Instance().isLogin());
    EXPECT_EQ(current(), "PracticeScene");
}

TEST_F(SignInWatchTest, SigningInAgainToAYesThatNamesNobodySignsNobodyIn) {
    openPlayingScene();
    // Neither reply names a user, so both have to end as a failed login without the success toast.
    for (const auto kind : {server::FaultKind::NullData, server::FaultKind::Unreadable}) {
        SCOPED_TRACE(server::faultName(kind));
        signIn();
        server->signInElsewhere("10001");
        NativeBridgeHelper::Instance().CheckSignInStatus();
        ASSERT_TRUE(until([&] { return !ui.dialog.isNil(); }));
        ui.toasts.clear();
        // Set only now, after the first sign-in, so that the single faulty reply goes to the login
        // that the dialog starts.
        server->injectFault("/v1/user/login", kind, 1);
        ui.choose(1);
        ASSERT_TRUE(until([&] { return !ui.toasts.empty(); }, 5));
        frames(5);
        EXPECT_FALSE(UserHelper::Instance().isLogin());
        EXPECT_EQ(std::find(ui.toasts.begin(), ui.toasts.end(), "登录成功!"), ui.toasts.end());
        EXPECT_NE(std::find(ui.toasts.begin(), ui.toasts.end(), "登录失败"), ui.toasts.end());
        // A dialog left from this round would let the next round's wait pass at once.
        ui.dialog = Value();
    }
}

TEST_F(SignInWatchTest, AScenesBusyWithDownloadsShowsTheDialogWhenItIsReady) {
    signIn();
    std::function<void(std::function<void()>)> later;
    world.engine().scenes().addBuilder("Busy", [](Scene& scene) {
        scene.addRoot("UIRoot");
        return true;
    });
    // With deferred set, showing the dialog is left to the scene, which keeps the function and
    // calls it when it is ready.
    PauseSteps::add("Busy", [&later](PauseContext& context) {
        context.deferred = true;
        later = context.showDialog;
    });
    ZqSceneManager::Instance()->Open("Busy", "");
    ASSERT_TRUE(until([] { return current() == "Busy"; }));
    server->signInElsewhere("10001");
    NativeBridgeHelper::Instance().CheckSignInStatus();
    ASSERT_TRUE(until([&] { return static_cast<bool>(later); }));
    frames(5);
    EXPECT_TRUE(ui.dialog.isNil());
    bool resumed = false;
    // The dialog must appear inside this call, with no frame in between. The function passed in is
    // how the scene hears, after the answer, that it may go on.
    later([&resumed] { resumed = true; });
    ASSERT_FALSE(ui.dialog.isNil());
    ui.choose(1);
    ASSERT_TRUE(until([&] { return resumed; }));
}

TEST_F(SignInWatchTest, HostMessagesAreReadSafely) {
    NativeBridgeHelper& bridge = NativeBridgeHelper::Instance();
    std::vector<int> progress;
    EventManager::Instance().Register(ZqEventType::OnDownloadAppProgress, detached([&progress](const ValueList& p) {
                                          progress.push_back(static_cast<int>(p[0].asInt()));
                                      }));
    for (const char* text : {"101", "-1", "", "abc", "100", "99999999999999999999"})
        host->inject("NativeBridgeHelper", "onDownloadApkProgress", text);
    host->inject("NativeBridgeHelper", "onGetMessageCount", "7x");
    host->inject("NativeBridgeHelper", "onGetMessageCount", "7");
    host->inject("NativeBridgeHelper", "onMessageClick", "4");
    host->inject("NativeBridgeHelper", "onMessageClick", "4-http://a-b");
    host->inject("NativeBridgeHelper", "onMessageClick", "4-http://a");
    host->inject("NativeBridgeHelper", "noSuchMessage", "x");
    host->inject("NobodyHere", "onShared", "0");
    frames(3);
    // Six texts leave three events: a single 0 arrives before the 100, and the 20-digit number,
    // too large for any built-in integer, comes out as the last 0.
    EXPECT_EQ(progress, (std::vector<int>{0, 100, 0})) << "non-numbers read as 0, out of range ignored";
    EXPECT_EQ(bridge.messageCount, 7);
    // Just one of the three clicks opens a page. Their texts hold no dash, two dashes and one
    // dash, where the dash parts the number from the address.
    EXPECT_EQ(host->count("nativeBridge_openURL"), 1);
    EventManager::Instance().UnRegister(std::string(eventKey(ZqEventType::OnDownloadAppProgress)));

    host->inject("NativeBridgeHelper", "setEmChatConnectConflictFlag", "True");
    frames(2);
    // The fallback of -1 differs from the expected 0, so this also fails when the message stores
    // nothing at all.
    EXPECT_EQ(prefs::GetInt("connect_conflict_flag", -1), 0) << "only the exact word counts";
}

TEST_F(SignInWatchTest, OpeningAPageAddsACacheBreakerUnlessItIsARoute) {
    // An empty address must not reach the host.
    NativeBridgeHelper::OpenURL("");
    EXPECT_EQ(host->count("nativeBridge_openURL"), 0);
    NativeBridgeHelper::OpenURL("http://x/#/a?b=1");
    NativeBridgeHelper::OpenURL("http://x/p?b=1");
    NativeBridgeHelper::OpenURL("http://x/p");
    auto calls = host->calls();
    std::vector<std::string> urls;
    for (auto& c : calls)
        if (c.method == "nativeBridge_openURL") urls.push_back(c.args);
    ASSERT_EQ(urls.size(), 3u);
    EXPECT_EQ(urls[0], "http://x/#/a?b=1");
    // rfind with position 0 asks whether the text starts this way, which leaves the value after t=
    // open. The parameter is joined with & when the address already has a query and with ? when it
    // has none.
    EXPECT_EQ(urls[1].rfind("http://x/p?b=1&t=", 0), 0u);
    EXPECT_EQ(urls[2].rfind("http://x/p?t=", 0), 0u);
}

} // namespace
} // namespace pellomar::testing
