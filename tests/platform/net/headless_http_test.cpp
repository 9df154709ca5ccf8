// On the headless engine a frame waits for the transfers in flight, so a reply arrives on the same frame in every
// run, however slow the server.
#include "loopback_server.h"
#include "platform/net/http.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <thread>

namespace pellomar {
namespace {

TEST(HeadlessHttp, TheNextFrameHasTheReply) {
    testing::LoopbackServer server;
    {
        testing::TestWorld world;
        for (int run = 0; run < 3; ++run) {
            auto request = HttpRequest::create(HttpMethod::Get, server.url("/delay?ms=300"));
            bool done = false;
            std::thread::id thread;
            request->send(detached([&](const HttpResponse& r) {
                EXPECT_TRUE(r.ok());
                done = true;
                thread = std::this_thread::get_id();
            }));
            world.frames(1);
            EXPECT_TRUE(done) << "the frame waited for the reply";
            EXPECT_EQ(thread, std::this_thread::get_id());
        }
        HttpClient::shutdownGlobal();
    }
}

} // namespace
} // namespace pellomar
