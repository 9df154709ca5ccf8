/*
 * Checks how server logs are matched, read and counted, from single strings up to a live server.
 * The first two tests need no files: one compares asked paths with routes, the other parses single
 * log lines. The fixture then gives each later test its own temporary folder, where one test
 * writes logs by hand and the last has a running server write them. Both read the files back
 * through ServerLogs, which joins the matching and the parsing into hit counts and kept records.
 */
#include "standins/server/server_log.h"

#include "standins/server/sample_server.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <fstream>

using namespace pellomar::server;

namespace {

TEST(ServerLog, APathNamesARouteExactlyOrUnderItsVersionFolder) {
    // Each row gives an asked path, a route and whether the first names the second. In the second
    // row, dropping the folder 0123456789 from the asked path leaves exactly the route, so it
    // matches.
    struct Case {
        const char* asked;
        const char* route;
        bool names;
    } cases[] = {
        {"/v2/students/study_time", "/v2/students/study_time", true},
        {"/files/lessons/a/0123456789/b.zip", "/files/lessons/a/b.zip", true},
        {"/files/lessons/a/b123456789/b.zip", "/files/lessons/a/b.zip", true},
        {"/files/app/2612291309-e4b8f4d5/AssetBundles/ab-version.xen", "/files/app/AssetBundles/ab-version.xen", true},
        // Another file in the same folder, a folder that is no version, two folders, a route outside the tree.
        {"/files/lessons/a/0123456789/c.zip", "/files/lessons/a/b.zip", false},
        {"/files/lessons/a/other/b.zip", "/files/lessons/a/b.zip", false},
        {"/files/lessons/a/01/23/b.zip", "/files/lessons/a/b.zip", false},
        {"/v2/x/0123/y", "/v2/x/y", false},
        {"/files/lessons/a/b.zip/0123", "/files/lessons/a/b.zip", false},
        {"/files/lessons/a", "/files/lessons/a/b.zip", false},
    };
    for (const Case& c : cases) EXPECT_EQ(namesRoute(c.asked, c.route), c.names) << c.asked << " for " << c.route;
}

TEST(ServerLog, ReadsTheServersOwnLinesAndAFrontServersAndSkipsTheRest) {
    auto answered = readLogLine(R"({"method":"GET","path":"/files/a/0123456789/b.png","status":206})");
    ASSERT_TRUE(answered);
    // The path stays as it was asked, version folder included; readLogLine gives only the parts,
    // and matching to a route is left to namesRoute.
    EXPECT_EQ(answered->status, 206);
    EXPECT_TRUE(answered->upstream.empty());
    auto own = readLogLine(R"({"method":"GET","path":"/files/x.png","status":200,"upstream":"-"})");
    ASSERT_TRUE(own);
    EXPECT_TRUE(own->upstream.empty()) << "a front server writes - where it passed nothing on";
    auto passed = readLogLine(R"({"method":"POST","path":"/v2/x","status":200,"upstream":"127.0.0.1:4000"})");
    ASSERT_TRUE(passed);
    EXPECT_EQ(passed->upstream, "127.0.0.1:4000");
    // The record is JSON held inside a JSON string, so one parse of the line removes the escapes
    // and leaves text that can be parsed again.
    auto kept = readLogLine(R"({"kept":"/v2/x","record":"{\"fields\":{}}"})");
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->record, R"({"fields":{}})");
    // Valid JSON is not enough: an array, an object without a path and one with a number for its
    // path all give no result.
    for (const char* text : {"", "not json", "[1,2]", R"({"status":200})", R"({"path":7,"status":"x"})"})
        EXPECT_FALSE(readLogLine(text)) << text;
}

class ServerLogFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep tests that run at the same time out of each other's
        // folders.
        root =
            std::filesystem::temp_directory_path() / ("pellomar-server-log-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process id can come round again, so leftovers under the same name are cleared first;
        // old log lines would change the counts.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    std::filesystem::path root;
};

TEST_F(ServerLogFiles, ARequestAFrontServerPassedOnCountsOnceWhereItWasAnswered) {
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // ServerLogs opens the file.
    std::ofstream(root / "front.log")
        << R"({"method":"GET","path":"/files/a/0123456789/b.png","status":200,"upstream":""})"
        << "\n"
        << R"({"method":"POST","path":"/v2/x","status":200,"upstream":"127.0.0.1:9"})"
        << "\n"
        << "a line cut off by a cras";
    std::ofstream(root / "api.log") << R"({"kept":"/v2/x","record":"{}"})"
                                    << "\n"
                                    << R"({"method":"POST","path":"/v2/x","status":200})"
                                    << "\n";
    // A file that does not exist adds nothing and does not spoil the counts from the others.
    ServerLogs logs({root / "front.log", root / "api.log", root / "missing.log"});
    EXPECT_EQ(logs.hits("/files/a/b.png"), 1);
    // Three lines mention /v2/x: the front server's has an upstream and is left out, the kept line
    // is no request, and the answered one in api.log makes the count 1.
    EXPECT_EQ(logs.hits("/v2/x"), 1);
    EXPECT_EQ(logs.hits("/v2/y"), 0);
    ASSERT_EQ(logs.kept().size(), 1u);
    EXPECT_EQ(logs.kept()[0].path, "/v2/x");
}

TEST_F(ServerLogFiles, TheSampleServerLogsWhatItAnsweredAndKept) {
    std::filesystem::create_directories(root / "samples/users");
    std::ofstream(root / "samples/users/sample.json") << R"({"uid": 10001, "zone": "86", "telphone": "138"})";
    ServerSettings settings{root / "samples", root / "data"};
    settings.log = root / "server.log";
    SampleServer server(settings);
    ASSERT_TRUE(server.start());
    httplib::Client client("127.0.0.1", server.port());
    auto login = client.Post("/v1/user/login", httplib::Params{{"zone", "86"}, {"phone", "138"}});
    ASSERT_TRUE(login);
    // Logout sends this token with the uid in its headers, so login has to come first.
    const std::string token = nlohmann::json::parse(login->body)["data"]["token"];
    // Only the arrival of a response is checked here, so a 404 passes.
    ASSERT_TRUE(client.Get("/files/nothing.png"));
    ASSERT_TRUE(client.Post("/v1/user/logout", httplib::Headers{{"uid", "10001"}, {"token", token}},
                            httplib::Params{{"reason", "done"}}));
    ServerLogs logs({settings.log});
    EXPECT_EQ(logs.hits("/v1/user/login"), 1);
    EXPECT_EQ(logs.hits("/files/nothing.png"), 1) << "a request is logged whatever its answer";
    auto kept = logs.kept();
    // Three requests were made but only logout left a record; the login form was not kept.
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].path, "/v1/user/logout");
    EXPECT_EQ(nlohmann::json::parse(kept[0].record)["fields"]["reason"], "done");
    std::ifstream in(settings.log);
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    // Requests go out one after another, so line one is the login and line two the missing
    // picture.
    EXPECT_EQ(readLogLine(second)->status, 404);
}

} // namespace
