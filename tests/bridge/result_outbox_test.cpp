#include "bridge/api/result_outbox.h"

#include "bridge_fixture.h"

namespace pellomar::testing {
namespace {

class ResultOutboxTest : public BridgeTest {
protected:
    ResultOutboxTest() {
        outbox().useFile(file());
        server->onPost([this](const std::string& path, const std::string&) {
            std::lock_guard lock(mutex);
            if (path.find("mini/upload_data/") != std::string::npos) ++taken;
        });
    }
    ~ResultOutboxTest() override {
        server->onPost(nullptr);
        outbox().useFile("");
    }

    static ResultOutbox& outbox() { return ResultOutbox::Instance(); }
    std::string file() const { return (root / "work/outbox.json").string(); }
    int takenCount() {
        std::lock_guard lock(mutex);
        return taken;
    }
    /// The server's thread counts under the same lock, also a post that arrives late from the case before.
    void resetTaken() {
        std::lock_guard lock(mutex);
        taken = 0;
    }

    /// Posts a game result and waits for the first try to end; true when that try got through.
    bool postResult(const std::string& gameId = "7") {
        int calls = 0;
        bool ok = false;
        outbox().Send(APIRequest::kHttpMethodPOST, "mini/upload_data/",
                      ApiParams{{"score", "90"}, {"completed_status", "0"}, {"game_id", gameId}}, 10,
                      detached([&calls, &ok](APIRequest&, bool success, const std::string&) {
                          ++calls;
                          ok = success;
                      }));
        EXPECT_TRUE(until([&] { return calls > 0; }));
        frames(5);
        EXPECT_EQ(calls, 1) << "the caller hears of its first try once";
        return ok;
    }

    /// Any request that reaches the server, as the app makes all the time.
    void anotherRequest() {
        bool done = false;
        APIRequest::Create()->Send(APIRequest::kHttpMethodGET, "user/info", nullptr,
                                   detached([&done](APIRequest&, bool, const std::string&) { done = true; }));
        ASSERT_TRUE(until([&] { return done; }));
    }

    std::mutex mutex;
    int taken = 0;
};

TEST_F(ResultOutboxTest, AResultTheServerDidNotTakeGoesAgainAndIsTakenOnce) {
    // A 500 or a cut-off reply is resent twice by the request itself; a proxy's page comes as a success. A reply cut
    // off on its way back leaves a server that did take the result: every later try carries the result's key, so
    // the server answers it as before and takes it no more.
    struct Case {
        const char* name;
        server::FaultKind kind;
        int tries;
        bool reachesTheRoute;
    } cases[] = {{"500", server::FaultKind::Fail, 3, false},
                 {"cut off", server::FaultKind::Cut, 3, true},
                 {"proxy page", server::FaultKind::Garbled, 1, false}};
    signIn();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetTaken();
        server->injectFault("/v1/mini/upload_data/", c.kind, c.tries);
        postResult();
        EXPECT_EQ(takenCount(), c.reachesTheRoute ? 1 : 0) << "the request's own resends are copies";
        EXPECT_EQ(outbox().waiting(), 1u) << "kept";
        anotherRequest();
        ASSERT_TRUE(until([&] { return outbox().size() == 0; })) << "sent again and answered";
        EXPECT_EQ(takenCount(), 1);
        anotherRequest();
        frames(20);
        EXPECT_EQ(takenCount(), 1) << "not again once answered";
    }
    EXPECT_EQ(toasts.size(), 2u) << "a failed first try tells the child once; the retries are quiet";
}

TEST_F(ResultOutboxTest, AResultIsTakenOnceWhereverTheAppIsClosedDuringItsSend) {
    // The app closed before the post reached the server, while the server was on it, after the server kept it but
    // before the answer came back, and after the answer. A new start sends what is kept; the server keeps each
    // result once.
    struct Case {
        const char* name;
        std::optional<server::FaultKind> fault;
        int tries;
    } cases[] = {{"before the server", server::FaultKind::Fail, 3},
                 {"while the server works", server::FaultKind::Stall, 1},
                 {"after the server kept it", server::FaultKind::Cut, 3},
                 {"after the answer", std::nullopt, 0}};
    signIn();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetTaken();
        if (c.fault) server->injectFault("/v1/mini/upload_data/", *c.fault, c.tries, 1);
        bool answered = false;
        outbox().Send(APIRequest::kHttpMethodPOST, "mini/upload_data/",
                      ApiParams{{"score", "90"}, {"completed_status", "0"}, {"game_id", "7"}}, 10,
                      detached([&answered](APIRequest&, bool, const std::string&) { answered = true; }));
        if (c.fault == server::FaultKind::Stall) frames(2); // under way, not answered
        else ASSERT_TRUE(until([&] { return answered; }));
        const std::vector<std::string> keptKeys = outbox().keys();
        outbox().reload(); // closed here, started again on the same data folder
        EXPECT_EQ(outbox().keys(), keptKeys) << "a kept result keeps its key across the restart";
        anotherRequest();
        ASSERT_TRUE(until([&] { return outbox().size() == 0 && takenCount() >= 1; }));
        std::this_thread::sleep_for(std::chrono::milliseconds(1500)); // a stalled first try lands by now
        frames(5);
        EXPECT_EQ(takenCount(), 1);
        server->clearFaults();
    }
}

TEST_F(ResultOutboxTest, EveryResultHasAKeyOfItsOwn) {
    signIn();
    server->injectFault("/v1/mini/upload_data/", server::FaultKind::Fail, 6);
    postResult("7");
    postResult("7"); // the same fields twice: two results all the same
    const auto keys = outbox().keys();
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_NE(keys[0], keys[1]);
    for (const auto& key : keys) EXPECT_EQ(key.size(), 32u);
    anotherRequest();
    ASSERT_TRUE(until([&] { return takenCount() == 2; })) << "two results, both taken";
}

TEST_F(ResultOutboxTest, KeptResultsSurviveARestartAndGoAtTheNextStart) {
    signIn();
    server->injectFault("/v1/mini/upload_data/", server::FaultKind::Fail, 6);
    EXPECT_FALSE(postResult("7"));
    EXPECT_FALSE(postResult("8"));
    ASSERT_TRUE(std::filesystem::exists(file()));
    outbox().reload(); // as a new start of the app on the same data folder
    EXPECT_EQ(outbox().size(), 2u);
    anotherRequest();
    ASSERT_TRUE(until([&] { return takenCount() == 2; })) << "one after the other";
    frames(10);
    EXPECT_EQ(outbox().size(), 0u);
    outbox().reload();
    EXPECT_EQ(outbox().size(), 0u) << "the file forgets what was taken";
}

TEST_F(ResultOutboxTest, AnAnsweredPostIsDoneEvenWhenTheServerSaysNo) {
    signIn();
    EXPECT_TRUE(postResult("")); // the server refuses a result without a game
    EXPECT_TRUE(postResult("7"));
    EXPECT_EQ(outbox().size(), 0u);
    EXPECT_EQ(takenCount(), 2);
    anotherRequest();
    frames(10);
    EXPECT_EQ(takenCount(), 2) << "a refused result is not sent again";
    EXPECT_EQ(ResultOutbox::judge(true, R"({"error": 40001, "msg": "x"})"), ResultOutbox::Verdict::SignedOut);
    EXPECT_EQ(ResultOutbox::judge(true, "<html>502 Bad Gateway</html>"), ResultOutbox::Verdict::Unanswered);
    EXPECT_EQ(ResultOutbox::judge(false, R"({"error": 0})"), ResultOutbox::Verdict::Unanswered);
    EXPECT_EQ(ResultOutbox::judge(true, R"({"error": 2, "msg": "no"})"), ResultOutbox::Verdict::Answered);
}

TEST_F(ResultOutboxTest, AKeptResultWaitsForItsOwnLearner) {
    signIn();
    server->injectFault("/v1/mini/upload_data/", server::FaultKind::Fail, 3);
    postResult();
    UserHelper::Instance().LogOut();
    EXPECT_EQ(outbox().waiting(), 0u);
    outbox().Retry();
    frames(20);
    EXPECT_EQ(takenCount(), 0) << "nobody is signed in";
    EXPECT_EQ(outbox().size(), 1u);
    signIn();
    ASSERT_TRUE(until([&] { return takenCount() == 1; })) << "the sign-in reached the server; the result follows";
}

TEST_F(ResultOutboxTest, AFolderThatCannotBeWrittenKeepsResultsInMemory) {
    outbox().useFile((root / "missing/folder/outbox.json").string());
    signIn();
    server->injectFault("/v1/mini/upload_data/", server::FaultKind::Fail, 3);
    postResult();
    EXPECT_EQ(outbox().size(), 1u);
    anotherRequest();
    ASSERT_TRUE(until([&] { return takenCount() == 1; }));
}

TEST_F(ResultOutboxTest, AKeptFileCannotSendResultsToAnotherServer) {
    std::ofstream(file()) << R"({"posts": [{"id": 1, "method": 2, "path": "http://elsewhere.invalid/x", "uid": "10001"},
                                            {"id": 2, "method": 2, "path": "mini/upload_data/", "uid": "10001",
                                             "params": [["game_id", "7"], ["score", "1"]]}]})";
    outbox().reload();
    EXPECT_EQ(outbox().size(), 1u);
    signIn();
    ASSERT_TRUE(until([&] { return takenCount() == 1; }));
}

} // namespace
} // namespace pellomar::testing
