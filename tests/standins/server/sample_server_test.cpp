#include "standins/server/routes.h"
#include "standins/server/sample_server.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <fstream>

using namespace pellomar::server;

namespace {

class SampleServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = std::filesystem::temp_directory_path() /
               ("pellomar-server-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "samples/lessons");
        std::ofstream(root / "samples/lessons/one.json") << R"({"title": "Twinkle"})";
        std::ofstream(root / "secret.txt") << "outside";
        server = std::make_unique<SampleServer>(ServerSettings{root / "samples", root / "data"});
        ASSERT_TRUE(server->start());
        client = std::make_unique<httplib::Client>("127.0.0.1", server->port());
    }
    void TearDown() override {
        client.reset();
        server.reset();
        std::filesystem::remove_all(root);
    }
    std::string signIn() {
        auto res = client->Post("/api/user/login", httplib::Params{{"account", "sample"}});
        EXPECT_TRUE(res);
        return Json::parse(res->body)["data"]["token"];
    }

    std::filesystem::path root;
    std::unique_ptr<SampleServer> server;
    std::unique_ptr<httplib::Client> client;
};

TEST_F(SampleServerTest, SignInGivesATokenThatUserRoutesCheck) {
    const std::string token = signIn();
    EXPECT_FALSE(token.empty());

    auto anonymous = client->Get("/api/user/info");
    ASSERT_TRUE(anonymous);
    EXPECT_NE(anonymous->body.find("\"error\": 40001,"), std::string::npos) << "the exact signed-out form";

    auto wrong = client->Get("/api/user/info", httplib::Headers{{"uid", "sample"}, {"token", "forged"}});
    EXPECT_NE(wrong->body.find("40001"), std::string::npos);

    auto res = client->Get("/api/user/info", httplib::Headers{{"uid", "sample"}, {"token", token}});
    ASSERT_TRUE(res);
    EXPECT_EQ(Json::parse(res->body)["error"], 0);
    EXPECT_EQ(Json::parse(res->body)["data"]["uid"], "sample");
}

TEST_F(SampleServerTest, ServesSamplesAndNothingOutsideThem) {
    auto res = client->Get("/files/lessons/one.json");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(Json::parse(res->body)["title"], "Twinkle");
    for (const char* path : {"/files/../secret.txt", "/files/lessons/../../secret.txt", "/files/%2e%2e/secret.txt",
                             "/files//etc/passwd", "/files/lessons/missing.json"}) {
        auto bad = client->Get(path);
        ASSERT_TRUE(bad) << path;
        EXPECT_EQ(bad->status, 404) << path;
        EXPECT_EQ(bad->body.find("outside"), std::string::npos) << path;
    }
}

TEST_F(SampleServerTest, InjectedFaultsFailAndCutThenPass) {
    server->injectFault("/files/lessons/", FaultKind::Fail, 1);
    auto failed = client->Get("/files/lessons/one.json");
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->status, 500);

    server->injectFault("/files/lessons/", FaultKind::Cut, 1);
    auto cut = client->Get("/files/lessons/one.json");
    EXPECT_TRUE(!cut || cut->body.size() < std::string(R"({"title": "Twinkle"})").size());

    auto fine = client->Get("/files/lessons/one.json");
    ASSERT_TRUE(fine);
    EXPECT_EQ(fine->status, 200);
    EXPECT_EQ(server->hits("/files/lessons/one.json"), 3);
}

TEST_F(SampleServerTest, PostsToUserRoutesAreKept) {
    const std::string token = signIn();
    auto res = client->Post("/api/user/logout", httplib::Headers{{"uid", "sample"}, {"token", token}},
                            httplib::Params{{"reason", "done"}});
    ASSERT_TRUE(res);
    Routes routes(root / "samples", root / "data");
    auto posts = routes.posts().read("/api/user/logout");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0]["fields"]["reason"], "done");
    EXPECT_EQ(posts[0]["user"], "sample");
    // Signed out: the old token no longer works.
    auto after = client->Get("/api/user/info", httplib::Headers{{"uid", "sample"}, {"token", token}});
    EXPECT_NE(after->body.find("40001"), std::string::npos);
}

} // namespace
