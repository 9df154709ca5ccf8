// A headless engine, the sample server on a free port with the API bases pointed at it, and a signed-in learner.
#pragma once

#include "bridge/api/api_request.h"
#include "bridge/register_types.h"
#include "core/register_types.h"
#include "core/state/application_data.h"
#include "core/state/prefs.h"
#include "core/state/user_helper.h"
#include "platform/base/log.h"
#include "platform/net/http.h"
#include "platform/script/scene_types.h"
#include "platform/script/type.h"
#include "standins/host/standin_host.h"
#include "standins/server/sample_server.h"
#include "support/layer_world.h"
#include "support/test_world.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pellomar::testing {

/// Every line of the log while it lives.
class LogRecorder {
public:
    LogRecorder() {
        // The sink keeps a pointer to this recorder. Lines are stored under the lock, as logging
        // can happen on another thread than the one reading them.
        id_ = addLogSink([this](LogLevel, std::string_view line) {
            std::lock_guard lock(mutex_);
            lines_.emplace_back(line);
        });
    }
    // Removing the sink here, before the members are destroyed, keeps a later log line from
    // reaching a dead recorder.
    ~LogRecorder() { removeLogSink(id_); }
    /// Whether every place where `name` occurs is followed by the mask.
    bool maskedAfter(std::string_view name) const {
        std::lock_guard lock(mutex_);
        // A name that never occurs counts as masked, so a test that needs it logged must check
        // that with contains(). A name at the very end of a line counts as unmasked.
        for (auto& l : lines_)
            for (auto at = l.find(name); at != std::string::npos; at = l.find(name, at + 1))
                if (l.compare(at + name.size(), 3, "***") != 0) return false;
        return true;
    }
    bool contains(std::string_view text) const {
        std::lock_guard lock(mutex_);
        // The text must lie within one line; it is not matched across two.
        for (auto& l : lines_)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }

private:
    int id_ = 0;
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

// Builds the whole surroundings anew for each test and takes them down in its destructor. A
// derived fixture's destructor runs first, so it can still run frames and use the server.
class BridgeTest : public ::testing::Test {
protected:
    BridgeTest() {
        pellomar::testing::registerLayers<pellomar::testing::Layer::Bridge>();
        prefs::resetForTests();
        HttpClient::setReachability(Reachability::ViaLocalArea);
        // The process id and test name keep tests that run side by side out of each other's
        // folders. Leftovers under the same name are removed first.
        root =
            std::filesystem::temp_directory_path() / ("pellomar-bridge-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "samples/users");
        std::filesystem::create_directories(root / "work");
        // Written before the server is created on this folder. The stream is a temporary, so the
        // file is closed by the end of the statement. The uid, zone and phone must match those in
        // signIn().
        std::ofstream(root / "samples/users/sample.json")
            << R"({"uid": 10001, "zone": "86", "telphone": "13800000001", "nickname": "小乐"})";
        server = std::make_unique<server::SampleServer>(server::ServerSettings{root / "samples", root / "data"});
        EXPECT_TRUE(server->start());
        APIRequest::useServer(server->baseUrl());
        host = std::make_unique<standin::StandinHost>(standin::HostSettings{
            server->baseUrl(), (root / "album").string(), (root / "host").string(), "", "pellomar"});
        // Only a raw pointer is handed over; the fixture remains the owner and clears it before
        // destroying the host.
        setHostApp(host.get());
        // These settings are static or shared, so a value left by an earlier test would otherwise
        // carry over.
        APIRequest::nativeHeadersDict.reset();
        APIRequest::bUseTestServer = false;
        ApplicationData::Instance().appType = Appersion::Davov_odiza;
        // Toasts are recorded as "type:text" instead of shown, so type 1 with "x" is stored as
        // "1:x".
        HttpReqFailHandle::d_toastEvent = [this](int type, const std::string& text, Node*, float) {
            toasts.push_back(std::to_string(type) + ":" + text);
        };
    }
    ~BridgeTest() override {
        // The toast handler goes first because it points to this fixture, so logging out adds no
        // toasts. The frames then let pending work finish while server and host still exist. The
        // folder is deleted last, once nothing here uses it.
        HttpReqFailHandle::d_toastEvent = nullptr;
        if (UserHelper::Instance().isLogin()) UserHelper::Instance().LogOut();
        frames(3);
        // Closing the client's connections lets the server stop at once.
        HttpClient::shutdownGlobal();
        setHostApp(nullptr);
        host.reset();
        server.reset();
        std::filesystem::remove_all(root);
    }

    /// Signs the sample learner in on the server and in the app.
    void signIn() {
        bool done = false;
        APIRequest::Create()->Send(APIRequest::kHttpMethodPOST, "user/login",
                                   ApiParams{{"zone", "86"}, {"phone", "13800000001"}},
                                   detached([&done](APIRequest&, bool ok, const std::string& text) {
                                       ASSERT_TRUE(ok) << text;
                                       // The token is cut out by plain search: the 9 skipped
                                       // characters are the quoted name, the colon and the opening
                                       // quote, so the reply must have no space after the colon. A
                                       // failed assertion in this lambda leaves only the lambda;
                                       // `done` then stays false and the wait below fails too.
                                       const auto start = text.find("\"token\":\"") + 9;
                                       UserData user;
                                       user.uid = 10001;
                                       user.zone = "86";
                                       user.telphone = "13800000001";
                                       user.token = text.substr(start, text.find('"', start) - start);
                                       UserHelper::Instance().SetLoginData(user, false);
                                       done = true;
                                   }));
        // A failure here returns from signIn() alone, and the calling test goes on.
        ASSERT_TRUE(until([&] { return done; }));
    }

    /// Runs frames until the condition holds; false after a few seconds of wall time.
    bool until(const std::function<bool()>& condition, double seconds = 8) { return world.until(condition, seconds); }
    void frames(int n) {
        // The pause after each frame gives the server and network threads real time to work, so
        // frames(20) lasts at least 40 ms.
        for (int i = 0; i < n; ++i) {
            world.frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    TestWorld world;
    std::filesystem::path root;
    std::unique_ptr<server::SampleServer> server;
    std::unique_ptr<standin::StandinHost> host;
    std::vector<std::string> toasts;
};

} // namespace pellomar::testing
