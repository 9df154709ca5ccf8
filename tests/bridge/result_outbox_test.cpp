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

TEST_F(ResultOutboxTest, AResultTheServerDidNotTakeGoesAgainAfterTheNextRequestAndOnlyOnce) {
    // A 500 or a cut-off reply is resent twice by the request itself; a proxy's page comes as a success. A reply cut
    // off on its way back leaves a server that did take the result: only the app's own later tries are counted then.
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
        taken = 0;
        server->injectFault("/v1/mini/upload_data/", c.kind, c.tries);
        postResult();
        const int before = takenCount();
        if (!c.reachesTheRoute) EXPECT_EQ(before, 0);
        EXPECT_EQ(outbox().waiting(), 1u) << "kept";
        anotherRequest();
        ASSERT_TRUE(until([&] { return outbox().size() == 0; })) << "sent again and taken";
        EXPECT_EQ(takenCount(), before + 1);
        anotherRequest();
        frames(20);
        EXPECT_EQ(takenCount(), before + 1) << "not again once answered";
    }
    EXPECT_EQ(toasts.size(), 2u) << "a failed first try tells the child once; the retries are quiet";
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
