/*
 * Runs a real SampleServer on the loopback address over a throwaway folder and checks what an HTTP
 * client gets from it. The fixture gives a test its own samples and data folders, a started server
 * and a client; signIn supplies the token that user routes want beside the uid. Tests add sample
 * files, inject faults, or build the server again over the same folders to see what lasts. Kept
 * posts are read back through a separate Routes object on the same data folder, so they are
 * checked as stored rather than as the server remembers them. The range and date helpers are
 * tested directly, with no server.
 */
#include "standins/server/sample_server.h"

#include "standins/server/routes.h"
#include "standins/server/static_files.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <mutex>
#include <thread>

using namespace pellomar::server;

namespace {

// Start order matters here: the sample files are written before the server starts, and the port is
// asked for only after that. A test that replaces the server must also replace the client, or make
// one of its own, since the client holds the old port.
class SampleServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name together keep test programs that run at the same time
        // out of each other's folders.
        root =
            std::filesystem::temp_directory_path() / ("pellomar-server-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed may have left a folder of the same name; its kept posts and
        // sessions would upset the counts below.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "samples/lessons");
        std::ofstream(root / "samples/lessons/one.json") << R"({"title": "Twinkle"})";
        // This lies beside the samples folder, not in it. The path tests look for its one word in
        // replies to prove that nothing above samples was served.
        std::ofstream(root / "secret.txt") << "outside";
        std::filesystem::create_directories(root / "samples/users");
        // signIn sends this zone and phone, and the tests send this uid in their headers, so the
        // three values have to change together.
        std::ofstream(root / "samples/users/sample.json") << R"({"uid": 10001, "zone": "86", "telphone": "138"})";
        server = std::make_unique<SampleServer>(ServerSettings{root / "samples", root / "data"});
        ASSERT_TRUE(server->start());
        client = std::make_unique<httplib::Client>("127.0.0.1", server->port());
    }
    void TearDown() override {
        // The client goes first, then the server, and the folder last, so that nothing still uses
        // the files when they are removed.
        client.reset();
        server.reset();
        std::filesystem::remove_all(root);
    }
    // Signs in as the sample user and returns the session's token. A user route needs it in the
    // token header together with the uid header; posting to logout or calling signInElsewhere ends
    // it.
    std::string signIn() {
        auto res = client->Post("/v1/user/login", httplib::Params{{"zone", "86"}, {"phone", "138"}});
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

    auto anonymous = client->Get("/v1/user/info");
    ASSERT_TRUE(anonymous);
    // The raw text is searched, not the parsed JSON, so the space after the colon and the comma
    // after the number are part of what is checked.
    EXPECT_NE(anonymous->body.find("\"error\": 40001,"), std::string::npos) << "the exact signed-out form";

    // The uid is a real one and only the token is wrong, so knowing a user's number is not enough
    // to be let in.
    auto wrong = client->Get("/v1/user/info", httplib::Headers{{"uid", "10001"}, {"token", "forged"}});
    EXPECT_NE(wrong->body.find("40001"), std::string::npos);

    auto res = client->Get("/v1/user/info", httplib::Headers{{"uid", "10001"}, {"token", token}});
    ASSERT_TRUE(res);
    EXPECT_EQ(Json::parse(res->body)["error"], 0);
    EXPECT_EQ(Json::parse(res->body)["data"]["uid"], 10001);
}

TEST_F(SampleServerTest, AGameCardCarriesItsMaterialAsAParameter) {
    std::filesystem::create_directories(root / "samples/games/choice");
    std::ofstream(root / "samples/games/choice/card.json")
        << R"({"title": "Pick", "game_type": 63, "scene": "LoadResourceScene", "params": "redirect=GameShowScene",
              "material": "material.json"})";
    // The ampersand and the {files} mark are both here on purpose: the first would end the
    // parameter early if written as it is, the second has to become a full address.
    std::ofstream(root / "samples/games/choice/material.json")
        << R"({"data": {"game_type": "63", "q": "Tom & Jerry", "pic": "{files}cat.png"}})";
    // This card names a material by a path that climbs out of its own folder, so the whole card is
    // dropped from the shelf, not just its material.
    std::filesystem::create_directories(root / "samples/games/stray");
    std::ofstream(root / "samples/games/stray/card.json") << R"({"title": "Stray", "material": "../../secret.txt"})";

    auto res = client->Get("/v1/home/shelves");
    ASSERT_TRUE(res);
    const Json games = Json::parse(res->body)["data"]["games"];
    ASSERT_EQ(games.size(), 1u) << "a card whose material is not beside it is left out";
    const std::string params = games[0]["params"];
    const std::string prefix = "redirect=GameShowScene&jsonData=";
    ASSERT_EQ(params.rfind(prefix, 0), 0u) << params;
    EXPECT_EQ(params.find('&', prefix.size()), std::string::npos) << "an & would split the parameter";
    // The rest of the parameter is parsed as JSON with no URL decoding first. The ampersand must
    // therefore be written in a way that JSON itself turns back, which the next check confirms.
    const Json material = Json::parse(params.substr(prefix.size()));
    EXPECT_EQ(material["data"]["q"], "Tom & Jerry");
    // The {files} mark becomes this server's address, then /files/ and the card's own folder, so a
    // material can name its pictures without knowing where it is served.
    EXPECT_EQ(material["data"]["pic"],
              "http://127.0.0.1:" + std::to_string(server->port()) + "/files/games/choice/cat.png");
    // The material's file name is used up in building params and must not be sent on in the card.
    EXPECT_FALSE(games[0].contains("material"));
}

TEST_F(SampleServerTest, TheShelvesFollowTheSampleFoldersFromOneAnswerToTheNext) {
    // Asks the server afresh at each call, so every check below sees the folders as they are at
    // that moment. The server is not restarted in between.
    auto games = [&] {
        auto res = client->Get("/v1/home/shelves");
        EXPECT_TRUE(res);
        return res ? Json::parse(res->body)["data"]["games"] : Json();
    };
    std::filesystem::create_directories(root / "samples/games/drum");
    std::ofstream(root / "samples/games/drum/card.json") << R"({"title": "Drum"})";
    ASSERT_EQ(games().size(), 1u);
    EXPECT_EQ(games()[0]["title"], "Drum") << "asked again, the same";
    std::filesystem::create_directories(root / "samples/games/flute");
    std::ofstream(root / "samples/games/flute/card.json") << R"({"title": "Flute"})";
    ASSERT_EQ(games().size(), 2u) << "a new sample shows up by itself";
    std::ofstream(root / "samples/games/drum/card.json") << R"({"title": "Big drum"})";
    // With two games present, index 0 still has to be the drum, so this line also relies on drum
    // being listed before flute.
    EXPECT_EQ(games()[0]["title"], "Big drum") << "and a changed one changes";
    std::filesystem::remove_all(root / "samples/games/flute");
    EXPECT_EQ(games().size(), 1u);
}

TEST_F(SampleServerTest, ServesSamplesAndNothingOutsideThem) {
    auto res = client->Get("/files/lessons/one.json");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(Json::parse(res->body)["title"], "Twinkle");
    // These try plain climbing, climbing from inside a real folder, dots written as percent codes,
    // and a doubled slash that leaves an absolute path once the route's prefix is taken off. The
    // last is simply a missing file, and it gets the same 404, so a reply does not tell the cases
    // apart.
    for (const char* path : {"/files/../secret.txt", "/files/lessons/../../secret.txt", "/files/%2e%2e/secret.txt",
                             "/files//etc/passwd", "/files/lessons/missing.json"}) {
        auto bad = client->Get(path);
        ASSERT_TRUE(bad) << path;
        EXPECT_EQ(bad->status, 404) << path;
        EXPECT_EQ(bad->body.find("outside"), std::string::npos) << path;
    }
}

TEST_F(SampleServerTest, ServesTheHelpPagesAsWebPages) {
    std::filesystem::create_directories(root / "samples/web");
    std::ofstream(root / "samples/web/tuner.html") << "<html>tune</html>";
    // The query belongs to the page's own script; it must not become part of the file name that is
    // looked up.
    auto res = client->Get("/web/static/web/tuner.html?instrument_type=1&t=42");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->body, "<html>tune</html>");
    EXPECT_EQ(res->get_header_value("Content-Type"), "text/html; charset=utf-8");
    // The first path leads to a file that does exist under samples, so its 404 shows that this
    // route is held to the web folder and not merely to samples.
    for (const char* path : {"/web/static/web/../lessons/one.json", "/web/static/web/missing.html"}) {
        auto bad = client->Get(path);
        ASSERT_TRUE(bad) << path;
        EXPECT_EQ(bad->status, 404) << path;
    }
}

TEST_F(SampleServerTest, InjectedFaultsFailAndCutThenPass) {
    // The fault applies to paths that begin with the given text, and the last number is how many
    // requests it spoils. With 1, the next request uses it up, so the following one is free for
    // the next fault.
    server->injectFault("/files/lessons/", FaultKind::Fail, 1);
    auto failed = client->Get("/files/lessons/one.json");
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->status, 500);

    server->injectFault("/files/lessons/", FaultKind::Cut, 1);
    auto cut = client->Get("/files/lessons/one.json");
    // A cut answer can reach the client as a failed request or as a body that is too short; either
    // counts.
    EXPECT_TRUE(!cut || cut->body.size() < std::string(R"({"title": "Twinkle"})").size());

    auto fine = client->Get("/files/lessons/one.json");
    ASSERT_TRUE(fine);
    EXPECT_EQ(fine->status, 200);
    // Spoiled requests are counted too: one failed, one cut and one good make 3.
    EXPECT_EQ(server->hits("/files/lessons/one.json"), 3);
}

// What a client saw of one request: the status, or -1 when the answer was cut off.
std::vector<int> outcomes(httplib::Client& client, int count) {
    // The result has one entry for each request, in the order sent, so two runs can be compared
    // entry by entry.
    std::vector<int> seen;
    for (int i = 0; i < count; ++i) {
        auto res = client.Get("/files/lessons/one.json");
        // The order of these checks matters. A garbled page can come with status 200, so its text
        // is looked for before the length is judged, and 502 here is only this function's label
        // for it. A stall that ends in a full answer counts as 200.
        if (!res) seen.push_back(-1);
        else if (res->status != 200) seen.push_back(res->status);
        else if (res->body.find("Bad Gateway") != std::string::npos) seen.push_back(502);
        else if (res->body.size() < std::string(R"({"title": "Twinkle"})").size()) seen.push_back(-1);
        else seen.push_back(200);
    }
    return seen;
}

TEST_F(SampleServerTest, RandomFaultsComeByChanceFromASeedAndAStopEndsAStall) {
    // Half the requests should meet a fault, drawn from seed 7. The stall value of 0.2 has to stay
    // well under the client's read timeout of 5 seconds, or stalls would be noted as -1 instead of
    // 200.
    server->randomFaults(0.5, 7, 0.2);
    client->set_read_timeout(5);
    const std::vector<int> first = outcomes(*client, 40);
    const int met = server->faultsMet();
    // Forty requests at one half give about 20 faults. The bounds of 8 and 32 are wide, so they
    // check that chance is at work without tying the test to an exact count.
    EXPECT_GT(met, 8);
    EXPECT_LT(met, 32);
    // Every kind shows: a failure, a garbled page, a cut-off body, and stalls that answered in the end.
    for (int kind : {500, 502, -1, 200}) EXPECT_NE(std::count(first.begin(), first.end(), kind), 0) << kind;

    // Setting the seed again starts the sequence over. The lists match only because the same
    // number of requests is sent in the same order after each seeding.
    server->randomFaults(0.5, 7, 0.2);
    EXPECT_EQ(outcomes(*client, 40), first) << "the same seed gives the same faults";

    // A chance of 0 turns the random faults off, so ten plain answers must follow.
    server->randomFaults(0, 0);
    const std::vector<int> calm = outcomes(*client, 10);
    EXPECT_EQ(std::count(calm.begin(), calm.end(), 200), 10);

    // The stall is far longer than the limit checked below, so stop() can pass only by ending the
    // stall, not by waiting for it.
    server->injectFault("/files/", FaultKind::Stall, 1, 60);
    std::thread asking([&] { client->Get("/files/lessons/one.json"); });
    // This gives the request time to arrive and begin stalling; stopping earlier would find
    // nothing to interrupt.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const auto before = std::chrono::steady_clock::now();
    server->stop();
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));
    // The join comes after the stop because the thread is blocked until its request ends. It also
    // has to come before the test returns, since the thread uses the client that TearDown
    // destroys.
    asking.join();
}

TEST_F(SampleServerTest, RetypedRepliesChangeMemberTypesAndEveryKindIsCounted) {
    server->injectFault("/v1/asset_boudle_info", FaultKind::Retyped, 1);
    auto plain = [&] { return Json::parse(client->Get("/v1/asset_boudle_info")->body); };
    // The single fault is spent on this first request, so the next call gives the true reply to
    // compare with.
    const Json retyped = plain();
    const Json right = plain();
    ASSERT_TRUE(right["data"].is_object());
    ASSERT_TRUE(retyped["data"].is_object()) << "the data member itself keeps its type";
    int changed = 0;
    // A member counts as changed if it is gone or if its value differs. One such member is enough
    // here; the Unreadable kind, tested below, must change them all.
    for (auto& [key, value] : right["data"].items())
        if (!retyped["data"].contains(key) || retyped["data"][key] != value) ++changed;
    EXPECT_GT(changed, 0) << retyped.dump();

    server->injectFault("/files/", FaultKind::Garbled, 2);
    client->Get("/files/lessons/one.json");
    client->Get("/files/lessons/one.json");
    // Random faults are held at 0 while retypedReplies has a rate of its own, set to 1. The next
    // JSON reply is therefore sure to be altered, and by nothing else.
    server->randomFaults(0, 3);
    server->retypedReplies(1);
    EXPECT_NE(Json::parse(client->Get("/v1/asset_boudle_info")->body), right);
    std::ofstream(root / "samples/lessons/words.txt") << "hello";
    EXPECT_EQ(client->Get("/files/lessons/words.txt")->body, "hello") << "only JSON replies";
    // One injected and one drawn by rate make two retyped replies, beside the two garbled ones.
    // The text file is not counted, since it was left as it was. Kinds that never occurred have no
    // entry, as the whole map is compared.
    EXPECT_EQ(server->faultCounts(), (std::map<std::string, int>{{"garbled", 2}, {"retyped", 2}}));
    EXPECT_EQ(server->faultsMet(), 4);
}

TEST_F(SampleServerTest, AnUnreadableReplyRetypesEveryMemberOfItsData) {
    const Json right = Json::parse(client->Get("/v1/asset_boudle_info")->body);
    ASSERT_TRUE(right["data"].is_object());
    // Without this check an empty data object would let the loop below pass without comparing
    // anything.
    ASSERT_FALSE(right["data"].empty());
    server->injectFault("/v1/asset_boudle_info", FaultKind::Unreadable, 1);
    const Json unreadable = Json::parse(client->Get("/v1/asset_boudle_info")->body);
    EXPECT_EQ(unreadable["error"], right["error"]) << "it still says it succeeded";
    ASSERT_TRUE(unreadable["data"].is_object());
    for (auto& [key, value] : right["data"].items()) {
        ASSERT_TRUE(unreadable["data"].contains(key)) << key;
        // The JSON types are compared, not the values: a number replaced by another number of the
        // same type would not do.
        EXPECT_NE(unreadable["data"][key].type(), value.type()) << key << ": " << unreadable.dump();
    }
    EXPECT_EQ(Json::parse(client->Get("/v1/asset_boudle_info")->body), right) << "once";
    EXPECT_EQ(server->faultCounts(), (std::map<std::string, int>{{"unreadable", 1}}));
}

TEST_F(SampleServerTest, PostsToUserRoutesAreKept) {
    const std::string token = signIn();
    std::vector<std::string> told;
    std::mutex toldMutex; // the listener runs on the server's thread
    // The listener is set before the post is sent, so it cannot miss it. It receives the path and
    // the record as text, and the two are joined into one string for the comparison below.
    server->onPost([&told, &toldMutex](const std::string& path, const std::string& record) {
        std::lock_guard lock(toldMutex);
        told.push_back(path + " " + record);
    });
    auto res = client->Post("/v1/user/logout", httplib::Headers{{"uid", "10001"}, {"token", token}},
                            httplib::Params{{"reason", "done"}});
    ASSERT_TRUE(res);
    // A second Routes object on the same folders reads the post from storage. This works only if
    // the record has been written by the time the client has its answer.
    Routes routes(root / "samples", root / "data");
    auto posts = routes.posts().read("/v1/user/logout");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0]["fields"]["reason"], "done");
    EXPECT_EQ(posts[0]["user"], "10001");
    // The list is copied under the lock, and the checks then use the copy without holding it.
    const std::vector<std::string> heard = [&] {
        std::lock_guard lock(toldMutex);
        return told;
    }();
    ASSERT_EQ(heard.size(), 1u) << "the listener hears of the post as it is kept";
    // The listener's text must equal the stored record written out again, so both come from the
    // same content and not from two separate descriptions of the post.
    EXPECT_EQ(heard[0], "/v1/user/logout " + posts[0].dump());
    // Signed out: the old token no longer works.
    auto after = client->Get("/v1/user/info", httplib::Headers{{"uid", "10001"}, {"token", token}});
    EXPECT_NE(after->body.find("40001"), std::string::npos);
}

TEST_F(SampleServerTest, AScoreIsRankedAmongTheScoresPostedForItsMaterial) {
    const std::string token = signIn();
    const httplib::Headers user{{"uid", "10001"}, {"token", token}};
    // Asking for a rank also records the run, so each answer depends on the calls before it and
    // the order below cannot be changed. An unusable reply gives -1, which matches no expected
    // rank.
    auto rankOf = [&](const std::string& score) {
        auto res = client->Get("/v1/students/play_score/77?score=" + score + "&completed=0", user);
        EXPECT_TRUE(res);
        const Json reply = Json::parse(res ? res->body : "{}", nullptr, false);
        return reply.is_object() ? reply["data"].value("ranking", -1) : -1;
    };
    EXPECT_EQ(rankOf("60"), 1) << "the only run is first";
    EXPECT_EQ(rankOf("90"), 1);
    // With 60 and 90 already posted, 70 falls between them and is second.
    EXPECT_EQ(rankOf("70"), 2);
    EXPECT_EQ(rankOf("0"), 0) << "nothing earned, no place";
}

TEST_F(SampleServerTest, AGameOrLessonEarnsThePointsPostedWithItsFirstPassOnly) {
    const std::string token = signIn();
    const httplib::Headers user{{"uid", "10001"}, {"token", token}};
    // Holds a request, the points that this one request should add, and the user's running total
    // after it.
    struct Case {
        const char* query;
        int earned, total;
    };
    // The rows build on each other: 3 from the first win, 2 from the other lesson and 5 for the
    // completed lesson make 10. The lost run comes first to show that it does not use up the first
    // pass. Amounts that are too large, negative or not wholly a number earn nothing at all, and
    // are not cut down to something allowed.
    const Case cases[] = {
        {"students/play_score/106?lesson_id=walk&completed=4&integral=3", 0, 0}, // lost: nothing
        {"students/play_score/106?lesson_id=walk&completed=0&integral=3", 3, 3}, // the first win
        {"students/play_score/106?lesson_id=walk&completed=0&integral=3", 0, 3}, // won again: once only
        {"students/play_score/106?lesson_id=lamb&completed=0&integral=2", 2, 5}, // the same id in another lesson
        {"students/play_score/107?lesson_id=walk&completed=0&integral=9999", 0, 5}, // more than a game gives
        {"students/play_score/108?lesson_id=walk&completed=0&integral=-4", 0, 5},
        {"students/play_score/109?lesson_id=walk&completed=0&integral=12%20apples", 0, 5},
        {"students/complete_lesson/walk?lesson_id=walk&integral=5", 5, 10},
        {"students/complete_lesson/walk?lesson_id=walk&integral=5", 0, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        auto res = client->Get(std::string("/v2/") + c.query, user);
        ASSERT_TRUE(res);
        const Json reply = Json::parse(res->body, nullptr, false);
        ASSERT_TRUE(reply.is_object() && reply["data"].is_object()) << res->body;
        EXPECT_EQ(reply["data"].value("integral", -1), c.earned);
        EXPECT_EQ(reply["data"].value("total_integral_count", -1), c.total);
        // The fallback is the opposite of what is expected, so a reply that lacks this member
        // fails in both cases.
        EXPECT_EQ(reply["data"].value("has_integral", !c.earned), c.earned > 0);
    }
    // What was earned outlives a restart of the server.
    server.reset();
    server = std::make_unique<SampleServer>(ServerSettings{root / "samples", root / "data"});
    ASSERT_TRUE(server->start());
    client = std::make_unique<httplib::Client>("127.0.0.1", server->port());
    // The token from before the restart is used again, so the session has to last as well as the
    // points. The win is a repeat, and the total stays at 10.
    auto res = client->Get("/v2/students/play_score/106?lesson_id=walk&completed=0&integral=3", user);
    ASSERT_TRUE(res);
    EXPECT_EQ(Json::parse(res->body)["data"].value("total_integral_count", -1), 10);
}

TEST_F(SampleServerTest, AKeyedPostSentAgainGetsTheFirstAnswerAndIsKeptOnce) {
    const std::string token = signIn();
    // Posts one result and returns the body of the reply. An empty key means that the header is
    // not sent at all, which is different from sending it empty.
    auto post = [&](const std::string& key, const std::string& game) {
        httplib::Headers headers{{"uid", "10001"}, {"token", token}};
        if (!key.empty()) headers.emplace("Idempotency-Key", key);
        auto res = client->Post("/v1/mini/upload_data/", headers,
                                httplib::Params{{"score", "90"}, {"completed_status", "0"}, {"game_id", game}});
        EXPECT_TRUE(res);
        return res ? res->body : std::string();
    };
    const std::string first = post("0123456789abcdef0123456789abcdef", "7");
    // The game differs from the first post on purpose: the key alone decides that this is a copy,
    // and the new fields are ignored.
    EXPECT_EQ(post("0123456789abcdef0123456789abcdef", "8"), first) << "a copy gets the first answer";
    post("fedcba9876543210fedcba9876543210", "7"); // another result
    post("", "7");                                 // no key: taken every time
    post("", "7");
    post(std::string(200, 'a'), "7"); // a key too long to honour
    post(std::string(200, 'a'), "7");
    // The server is started again: it still knows the keys it answered.
    server.reset();
    server = std::make_unique<SampleServer>(ServerSettings{root / "samples", root / "data"});
    ASSERT_TRUE(server->start());
    client = std::make_unique<httplib::Client>("127.0.0.1", server->port());
    // The key's first answer must have been stored with the data, because the server that gave it
    // is gone.
    EXPECT_EQ(post("0123456789abcdef0123456789abcdef", "7"), first);
    Routes routes(root / "samples", root / "data");
    const auto posts = routes.posts().read("/v1/mini/upload_data/");
    // The first post, the one under another key, two without a key and two with the overlong key
    // make 6. The copies sent under the first key, before and after the restart, add none.
    ASSERT_EQ(posts.size(), 6u);
    EXPECT_EQ(posts[0]["fields"]["game_id"], "7") << "the first of the copies is the one kept";
    EXPECT_EQ(posts[0]["key"], "0123456789abcdef0123456789abcdef") << "the record names the key it came under";
    // Records are kept in the order of arrival: index 0 is the first post, 1 the other key, and 2
    // the first one sent without a key.
    EXPECT_FALSE(posts[2].contains("key")) << "a post without a key";
}

TEST_F(SampleServerTest, AResultSentAgainAfterALostAnswerIsKeptOnceOnEveryRoute) {
    const std::string token = signIn();
    // The routes that record a result, as the app sends them: most as a query.
    const std::pair<const char*, const char*> routes[] = {
        {"/v1/students/play_score/77", "score=90&completed=0"},
        {"/v1/students/complete_lesson/77", "lesson_id=5"},
        {"/v1/students/practice_score", "score=80"},
        {"/v1/students/practice_score_new", "score=80"},
        {"/v1/students/study_time", "time=30"},
        {"/v1/students/update_class_data", "lesson_id=5"},
        {"/v1/courses/basic_literacy/", "choose_list=1,2"},
        {"/v1/exam/user_score/", "score=3"},
        {"/v1/upload/record", "record_url=take.mp3"},
    };
    // The nine routes are gone through by GET and then again by POST, in the same data folder, so
    // the second round finds the first round's records still there.
    for (const char* method : {"GET", "POST"})
        for (auto& [path, query] : routes) {
            // The key depends only on the method, so nine routes receive the same one. Each must
            // still keep its own record, which means that a key is matched together with its route
            // and not across the whole server.
            const std::string key = std::string(method) + "-0123456789abcdef";
            auto send = [&](bool keyed) {
                httplib::Headers headers{{"uid", "10001"}, {"token", token}};
                if (keyed) headers.emplace("Idempotency-Key", key);
                const std::string at = std::string(path) + "?" + query;
                // The POST carries its values in the query as well and has an empty body, so both
                // methods give the route the same fields.
                auto res = std::string(method) == "GET" ? client->Get(at, headers)
                                                        : client->Post(at, headers, "", "text/plain");
                EXPECT_TRUE(res) << method << " " << path;
                return res ? res->body : std::string();
            };
            // Sent, the answer lost to a kill, and sent again after each of two restarts.
            const std::string first = send(true);
            EXPECT_EQ(send(true), first) << method << " " << path;
            EXPECT_EQ(send(true), first) << method << " " << path;
            // A send without a key is recorded as a result of its own, even though its fields
            // equal those just sent.
            send(false);
            Routes kept(root / "samples", root / "data");
            const auto posts = kept.posts().read(path);
            // One round leaves two records on a route: one for the three keyed sends and one for
            // the send without a key. After GET that makes 2, and after POST on top of it 4.
            ASSERT_EQ(posts.size(), std::string(method) == "GET" ? 2u : 4u) << method << " " << path;
            EXPECT_EQ(
                std::count_if(posts.begin(), posts.end(), [&](const Json& p) { return p.value("key", "") == key; }), 1)
                << method << " " << path << ": the keyed result once";
        }
}

TEST_F(SampleServerTest, ASlowServerStillAnswersAnEmptyFile) {
    // Opening the stream is enough to create the file; nothing is written, so its size is 0.
    std::ofstream(root / "samples/lessons/empty.txt").flush();
    std::ofstream(root / "samples/lessons/some.txt") << std::string(100, 'x');
    ServerSettings settings{root / "samples", root / "data"};
    // At this rate the 100-byte file should take about a tenth of a second, well inside the
    // 5-second read timeout, so a timeout means that an answer never ended.
    settings.bytesPerSecond = 1000;
    server = std::make_unique<SampleServer>(settings);
    ASSERT_TRUE(server->start());
    // The fixture's own client still holds the port of the server just replaced, so this test
    // makes its own.
    httplib::Client slow("127.0.0.1", server->port());
    slow.set_read_timeout(5, 0);
    // The empty file is the edge case: there are no bytes to pace, yet the reply has to be
    // completed.
    for (const char* name : {"empty.txt", "some.txt"}) {
        auto res = slow.Get(std::string("/files/lessons/") + name);
        ASSERT_TRUE(res) << name;
        EXPECT_EQ(res->status, 200) << name;
    }
    EXPECT_EQ(slow.Get("/files/lessons/some.txt")->body.size(), 100u);
}

TEST_F(SampleServerTest, EveryEditionBaseAnswersAndASecondSignInEndsTheFirstSession) {
    const std::string token = signIn();
    const httplib::Headers session{{"uid", "10001"}, {"token", token}};
    // One session is used for all four bases, so a token given out under /v1/ has to hold under
    // the others too.
    for (const char* base : {"/v1/", "/v2/", "/v8/", "/v9/"}) {
        auto res = client->Get(std::string(base) + "user/check_login", session);
        ASSERT_TRUE(res) << base;
        EXPECT_EQ(Json::parse(res->body)["error"], 0) << base;
    }
    // A phone that no sample user has gets an error number different from 40001, so a client can
    // tell a failed sign-in from an ended session.
    EXPECT_EQ(Json::parse(client->Post("/v1/user/login", httplib::Params{{"phone", "999"}})->body)["error"], 10002);

    // Stands for the same user signing in on another device: the uid stays valid, but the token
    // given out earlier no longer counts.
    server->signInElsewhere("10001");
    auto kicked = client->Get("/v1/user/check_login", session);
    EXPECT_NE(kicked->body.find("\"error\": 40001,"), std::string::npos);
}

TEST_F(SampleServerTest, AnUploadNeedsTheTokenHandedOutForItsKey) {
    const std::string session = signIn();
    const httplib::Headers headers{{"uid", "10001"}, {"token", session}};
    // The grant is a pair: a key that names where the upload goes and a token that belongs to that
    // key. Both are needed below.
    Json grant = Json::parse(client->Get("/v1/upload/token", headers)->body)["data"];
    const std::string key = grant["key"], token = grant["token"];

    auto upload = [&](const std::string& k, const std::string& t) {
        httplib::MultipartFormDataItems items{
            {"key", k, "", ""}, {"token", t, "", ""}, {"file", "RIFF....", "a.mp3", "audio/mpeg"}};
        return client->Post("/storage/upload", items);
    };
    EXPECT_EQ(upload(key, "forged")->status, 401);
    // The token is real but the key is not the one it was given for, so a grant cannot be used to
    // write to a path of the sender's choice.
    EXPECT_EQ(upload("../../secret.txt", token)->status, 401);
    // The two refused tries before this must not have used up the grant.
    EXPECT_EQ(upload(key, token)->status, 200);
    EXPECT_EQ(client->Get("/storage/" + key)->body, "RIFF....");

    // Reports the finished upload by GET, and is kept among the posts all the same. The odd
    // capital in record_Token is part of the parameter's name and is checked in that form below.
    auto record = client->Get("/v1/upload/record?uid=10001&record_url=" + key + "&record_Token=" + token, headers);
    EXPECT_EQ(Json::parse(record->body)["error"], 0);
    Routes routes(root / "samples", root / "data");
    auto posts = routes.posts().read("/v1/upload/record");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0]["fields"]["record_url"], key);
    EXPECT_EQ(posts[0]["fields"]["record_Token"], "***") << "credentials are not kept";
}

TEST_F(SampleServerTest, ResolverLogServiceAndBodyLimit) {
    // Only the names this server is reached by resolve; the app resolves any other as usual.
    EXPECT_EQ(client->Get("/d?dn=api.example.org")->body, "");
    EXPECT_EQ(client->Get("/d?dn=127.0.0.1")->body, "127.0.0.1");
    // The forwarded host counts as a name this server is reached by, and it is compared without
    // its port: localhost:8080 makes localhost resolve.
    EXPECT_EQ(client->Get("/d?dn=localhost", httplib::Headers{{"X-Forwarded-Host", "localhost:8080"}})->body,
              "127.0.0.1");
    EXPECT_EQ(
        Json::parse(client->Post("/v3/app/app_log", httplib::Params{{"app", "a"}, {"logs", "boom"}, {"level", "5"}})
                        ->body)["error"],
        0);
    // The same request without its log text is refused with error 1, still inside an ordinary JSON
    // reply.
    EXPECT_EQ(Json::parse(client->Post("/v3/app/app_log", httplib::Params{{"app", "a"}})->body)["error"], 1);

    server.reset();
    ServerSettings small{root / "samples", root / "data"};
    // The limit is 1024 bytes and the body below has 4096. The refusal must arrive as a readable
    // 413 and not as a broken connection, which is why the result itself is asserted first.
    small.maxBody = 1024;
    server = std::make_unique<SampleServer>(small);
    ASSERT_TRUE(server->start());
    client = std::make_unique<httplib::Client>("127.0.0.1", server->port());
    auto big = client->Post("/v3/app/app_log", std::string(4096, 'x'), "text/plain");
    ASSERT_TRUE(big);
    EXPECT_EQ(big->status, 413);
}

TEST_F(SampleServerTest, TheMapServiceTurnsAFixIntoAnAddressForAGoodKeyOnly) {
    // Only the length matters for the cases below: a good key has 32 characters.
    const std::string key(32, '0');
    struct Case {
        std::string query;
        int status;
    } cases[] = {
        {"?ak=" + key + "&location=39.900000,116.400000&output=json", 0},
        {"?location=39.9,116.4&output=json", 101},
        {"?ak=" + std::string(31, '0') + "&location=39.9,116.4", 101},
        {"?ak=" + std::string(31, '0') + "%2F&location=39.9,116.4", 101},
        {"?ak=" + key + "&location=39.9", 2},
        {"?ak=" + key + "&location=39.9,", 2},
        {"?ak=" + key + "&location=north,116.4", 2},
        {"?ak=" + key + "&location=39.9,116.4east", 2},
    };
    // A 31-character key gives 101. So does the one ending in %2F, although it decodes to 32
    // characters, because a slash may not be part of a key. Status 2 means that the place could
    // not be read: the second number is missing or empty, or there are letters where a number
    // should be or after it.
    for (const Case& c : cases) {
        auto res = client->Get("/map/geocoder/v2/" + c.query);
        ASSERT_TRUE(res) << c.query;
        const Json reply = Json::parse(res->body);
        EXPECT_EQ(reply["status"], c.status) << c.query;
        EXPECT_EQ(reply.contains("result"), c.status == 0) << c.query;
    }
    // Latitude comes first in the query. Both values can be held exactly in binary, so they can be
    // compared for equality after the trip through text and JSON.
    const Json found = Json::parse(client->Get("/map/geocoder/v2/?ak=" + key + "&location=31.5,121.25")->body);
    EXPECT_EQ(found["result"]["location"]["lat"], 31.5);
    EXPECT_EQ(found["result"]["location"]["lng"], 121.25);
    EXPECT_EQ(found["result"]["addressComponent"]["district"], "东城区");
    // The service's own log is read whole and searched for the key, since a request written down
    // as it came would contain it.
    std::ifstream kept(root / "data/logs/geocoder.jsonl");
    const std::string lines((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    EXPECT_EQ(lines.find(key), std::string::npos) << "the key is never kept";
}

TEST_F(SampleServerTest, AddressesFollowThePublicAddressOrWhatTheFrontServerForwarded) {
    std::filesystem::create_directories(root / "samples/app");
    std::ofstream(root / "samples/app/asset_index.json") << R"({"is_open_update": true})";
    // Returns the address that the reply puts before its bundles, which shows which host and
    // scheme the server took itself to have for a request with these headers.
    auto prefix = [&](const httplib::Headers& headers) {
        auto res = client->Get("/v2/asset_boudle_info", headers);
        EXPECT_TRUE(res);
        return res ? Json::parse(res->body)["data"]["assetbundle_url_prefix"].get<std::string>() : "";
    };
    const std::string own = "http://127.0.0.1:" + std::to_string(server->port()) + "/";
    // With no headers given, the client fills in Host from the address it connects to, so the
    // reply names the loopback address and the port.
    EXPECT_EQ(prefix({}), own + "files/app/AssetBundles/");
    EXPECT_EQ(prefix({{"Host", "front.local:8088"}}), "http://front.local:8088/files/app/AssetBundles/");
    // The forwarded host is used in place of the Host header that the client sends anyway, and the
    // forwarded scheme turns http into https.
    EXPECT_EQ(prefix({{"X-Forwarded-Host", "cdn.local"}, {"X-Forwarded-Proto", "https"}}),
              "https://cdn.local/files/app/AssetBundles/");
    // The slash, the quote and the at sign cannot be in a host name. The server then falls back on
    // the Host header, as if nothing had been forwarded.
    EXPECT_EQ(prefix({{"X-Forwarded-Host", "evil.local/\"@x"}}), own + "files/app/AssetBundles/")
        << "a forwarded host that is no plain host name is not written into addresses";

    server.reset();
    ServerSettings settings{root / "samples", root / "data"};
    // One setting ends in a slash and the other does not; the addresses built from them must have
    // exactly one slash at the join in both cases.
    settings.publicUrl = "https://api.example.org";
    settings.contentUrl = "https://cdn.example.org/";
    server = std::make_unique<SampleServer>(settings);
    ASSERT_TRUE(server->start());
    client = std::make_unique<httplib::Client>("127.0.0.1", server->port());
    // A configured address wins over the Host header. Files take the content address, while the
    // upload storage below takes the public one.
    EXPECT_EQ(prefix({{"Host", "front.local"}}), "https://cdn.example.org/files/app/AssetBundles/");
    auto token = client->Get("/v1/uploads/token/");
    ASSERT_TRUE(token);
    EXPECT_EQ(Json::parse(token->body)["data"]["download_base_url"], "https://api.example.org/storage");
}

TEST_F(SampleServerTest, ServesThePublishedTreeUnderItsVersionedNames) {
    const auto tree = root / "tree";
    std::filesystem::create_directories(tree / "files/lessons/one");
    std::filesystem::create_directories(tree / "files/app/v7/AssetBundles");
    std::ofstream(tree / "files/lessons/one/star.0123456789.svg") << "<svg/>";
    std::ofstream(tree / "files/app/v7/AssetBundles/ab-version.xen") << "7";
    // The index maps plain names to published ones in two ways: names gives single files, and
    // folders swaps a leading folder and leaves the rest of the path alone.
    std::ofstream(tree / "index.json")
        << R"({"names": {"files/lessons/one/star.svg": "files/lessons/one/star.0123456789.svg"},
              "folders": {"files/app/AssetBundles/": "files/app/v7/AssetBundles/"}})";
    std::filesystem::create_directories(root / "samples/lessons/one");
    // The sample names its cover plainly, and the name is relative to the lesson's folder. The
    // server has to join it to that folder before it can find it in the index.
    std::ofstream(root / "samples/lessons/one/lesson.json") << R"({"cover_url": "star.svg"})";
    std::filesystem::create_directories(root / "samples/app");
    std::ofstream(root / "samples/app/asset_index.json") << "{}";

    server.reset();
    ServerSettings settings{root / "samples", root / "data"};
    settings.content = tree;
    server = std::make_unique<SampleServer>(settings);
    ASSERT_TRUE(server->start());
    client = std::make_unique<httplib::Client>("127.0.0.1", server->port());
    const std::string own = "http://127.0.0.1:" + std::to_string(server->port()) + "/";
    EXPECT_EQ(Json::parse(client->Get("/v2/asset_boudle_info")->body)["data"]["assetbundle_url_prefix"],
              own + "files/app/v7/AssetBundles/");
    // signIn uses the fixture's client, so it can be called only after the client has been made
    // anew for the new server.
    const httplib::Headers session{{"uid", "10001"}, {"token", signIn()}};
    EXPECT_EQ(Json::parse(client->Get("/v2/lessons/one", session)->body)["data"]["cover_url"],
              own + "files/lessons/one/star.0123456789.svg");
    EXPECT_EQ(client->Get("/files/app/v7/AssetBundles/ab-version.xen")->body, "7");
    EXPECT_EQ(client->Get("/files/lessons/one/star.0123456789.svg")->body, "<svg/>");
    // So far only the versioned address has been asked for, once. This line must stay before the
    // request for the plain name below, which could add to the count.
    EXPECT_EQ(server->hits("/files/lessons/one/star.svg"), 1) << "a file's hits count under its plain name too";
    // A plain address (a developer's page keeps one in its settings) reaches the file published under it.
    EXPECT_EQ(client->Get("/files/lessons/one/star.svg")->body, "<svg/>") << "a plain name is its published file";
    EXPECT_EQ(client->Get("/files/lessons/one/none.svg")->status, 404) << "a name nothing is published under";
    // The folder entry applies to a file that is not listed by itself: files/app/AssetBundles/ is
    // swapped for the v7 folder and ab-version.xen is kept.
    EXPECT_EQ(server->addressOf("files/app/AssetBundles/ab-version.xen"),
              own + "files/app/v7/AssetBundles/ab-version.xen");

    server->injectFault("/files/app/AssetBundles/ab-version.xen", FaultKind::Fail, 1);
    EXPECT_EQ(client->Get("/files/app/v7/AssetBundles/ab-version.xen")->status, 500)
        << "a fault for a plain name meets its published file";
}

TEST(StaticFiles, RangesAsHttpReadsThem) {
    using Kind = RangeAsk::Kind;
    // A header and a file size, with the kind of answer expected. The range counts from 0 and
    // includes its last byte, and it is compared only when the kind is Part.
    struct Case {
        const char* header;
        std::int64_t size;
        Kind kind;
        ByteRange range;
    };
    // For 100 bytes, "90-200" is cut to 90-99, "-10" means the last ten, also 90-99, and "-500"
    // covers the whole file but is still a Part. A start at or past the end, a suffix of 0 or an
    // empty file cannot be satisfied. A header that is malformed, reversed, too big for the number
    // type or asks for several ranges is ignored, and the whole file is sent.
    const Case cases[] = {
        {"", 100, Kind::Whole, {}},
        {"bytes=0-9", 100, Kind::Part, {0, 9}},
        {"bytes = 0-", 100, Kind::Part, {0, 99}},
        {"bytes=90-200", 100, Kind::Part, {90, 99}},
        {"bytes=-10", 100, Kind::Part, {90, 99}},
        {"bytes=-500", 100, Kind::Part, {0, 99}},
        {"bytes=100-", 100, Kind::Unsatisfiable, {}},
        {"bytes=-0", 100, Kind::Unsatisfiable, {}},
        {"bytes=0-", 0, Kind::Unsatisfiable, {}},
        {"bytes=5-2", 100, Kind::Whole, {}},
        {"bytes=0-1,5-6", 100, Kind::Whole, {}},
        {"items=0-9", 100, Kind::Whole, {}},
        {"bytes=a-9", 100, Kind::Whole, {}},
        {"bytes=99999999999999999999-", 100, Kind::Whole, {}},
        {"bytes=--6", 100, Kind::Whole, {}},
        {"bytes=+5-9", 100, Kind::Whole, {}},
    };
    for (const Case& c : cases) {
        const RangeAsk ask = readRange(c.header, c.size);
        EXPECT_EQ(ask.kind, c.kind) << c.header;
        if (c.kind == Kind::Part) EXPECT_EQ(ask.range, c.range) << c.header;
    }
    // The two functions undo each other for this form of date. The older form with a full weekday
    // name and a two-digit year is not read and gives nothing, not a guessed date.
    EXPECT_EQ(httpDate(784111777), "Sun, 06 Nov 1994 08:49:37 GMT");
    EXPECT_EQ(readHttpDate("Sun, 06 Nov 1994 08:49:37 GMT"), 784111777);
    EXPECT_EQ(readHttpDate("Sunday, 06-Nov-94 08:49:37 GMT"), std::nullopt);
}

TEST_F(SampleServerTest, FilesAnswerRangesAndValidatorsAsAStaticServerDoes) {
    std::string bytes;
    // The letters repeat every 26 bytes, so a slice taken at a wrong offset usually reads
    // differently: bytes 10-19 are "klmnopqrst" and bytes 990-999 are "cdefghijkl".
    for (int i = 0; i < 1000; ++i) bytes += static_cast<char>('a' + i % 26);
    std::ofstream(root / "samples/lessons/big.bin", std::ios::binary) << bytes;
    auto whole = client->Get("/files/lessons/big.bin");
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->status, 200);
    EXPECT_EQ(whole->body, bytes);
    // The tag and the date come from the server's own reply and are sent back in the cases below,
    // so the test does not depend on how they are formed.
    const std::string etag = whole->get_header_value("ETag"), modified = whole->get_header_value("Last-Modified");
    ASSERT_FALSE(etag.empty());
    ASSERT_FALSE(modified.empty());
    EXPECT_EQ(whole->get_header_value("Accept-Ranges"), "bytes");

    struct Case {
        httplib::Headers headers;
        int status;
        std::string body, contentRange;
    };
    const Case cases[] = {
        {{{"Range", "bytes=10-19"}}, 206, bytes.substr(10, 10), "bytes 10-19/1000"},
        {{{"Range", "bytes=990-"}, {"If-Range", etag}}, 206, bytes.substr(990), "bytes 990-999/1000"},
        {{{"Range", "bytes=990-"}, {"If-Range", modified}}, 206, bytes.substr(990), "bytes 990-999/1000"},
        {{{"Range", "bytes=990-"}, {"If-Range", "\"other\""}}, 200, bytes, ""},
        {{{"Range", "bytes=990-"}, {"If-Range", "W/" + etag}}, 200, bytes, ""},
        {{{"Range", "bytes=2000-"}}, 416, "", "bytes */1000"},
        {{{"If-None-Match", etag}}, 304, "", ""},
        {{{"If-None-Match", "\"x\", W/" + etag}}, 304, "", ""},
        {{{"If-None-Match", "\"x\""}}, 200, bytes, ""},
        {{{"If-Modified-Since", modified}}, 304, "", ""},
        {{{"If-Modified-Since", "Sun, 06 Nov 1994 08:49:37 GMT"}}, 200, bytes, ""},
    };
    for (const Case& c : cases) {
        auto res = client->Get("/files/lessons/big.bin", c.headers);
        ASSERT_TRUE(res);
        const std::string what = c.headers.begin()->second;
        EXPECT_EQ(res->status, c.status) << what;
        EXPECT_EQ(res->body, c.body) << what;
        EXPECT_EQ(res->get_header_value("Content-Range"), c.contentRange) << what;
        // The tag is expected on 304 and 416 as well, so a client always learns which version the
        // answer speaks of.
        EXPECT_EQ(res->get_header_value("ETag"), etag) << what;
    }
    // HEAD has to report the full length while sending no body.
    auto head = client->Head("/files/lessons/big.bin");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->get_header_value("Content-Length"), "1000");
    EXPECT_TRUE(head->body.empty());

    // A file that changed has another tag, so a range taken of the old one is answered with the whole new file.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Four more bytes are written, so the size changes along with the time, and the whole new file
    // has 1004 bytes.
    std::ofstream(root / "samples/lessons/big.bin", std::ios::binary) << bytes << "tail";
    auto changed = client->Get("/files/lessons/big.bin", httplib::Headers{{"Range", "bytes=990-"}, {"If-Range", etag}});
    ASSERT_TRUE(changed);
    // A 206 here would let a client join the end of the new file to the beginning of the old one.
    EXPECT_EQ(changed->status, 200);
    EXPECT_EQ(changed->body.size(), 1004u);
}

} // namespace
