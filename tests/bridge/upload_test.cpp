/*
 * Runs recordings through the whole upload chain: a token request, the host's upload to the
 * storage, then a record posted to the server. The manager works through a queue, so the tests
 * wait until current() is empty before they look at what the server holds. Faults at the storage
 * route lead into the retry and the skipping of a file.
 */
#include "bridge/host/native_bridge_helper.h"
#include "bridge/upload/qiniu_upload_manager.h"
#include "bridge_fixture.h"
#include "standins/server/routes.h"

namespace pellomar::testing {
namespace {

class UploadTest : public BridgeTest {
protected:
    std::string recording(const std::string& name, const std::string& content) {
        const auto path = root / "work" / name;
        // The stream is a temporary that closes at the end of this statement, so the content is
        // written out before the path is returned.
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }
    std::vector<server::Json> records() {
        // Reads the posts back from the server's data folder through a second set of routes, so it
        // sees what has been stored there.
        server::Routes routes(root / "samples", root / "data");
        return routes.posts().read("/v1/upload/record");
    }
};

TEST_F(UploadTest, ARecordingIsUploadedAfterOneFailureAndRegisteredWithoutItsTokenInAnyLog) {
    // Recording starts before the sign-in, so that the token reply and all later lines are
    // covered.
    LogRecorder log;
    signIn();
    server->injectFault("/storage/upload", server::FaultKind::Fail, 1);
    const std::string take = recording("take.mp3", "ID3 a little tune");
    QiNiuUploadManager::UpLoadRecordFile(take, {{"instrument_type", "1"}, {"qvt_url", "http://x/twinkle.qvt"}});
    ASSERT_TRUE(until([&] { return !QiNiuUploadManager::current() && !records().empty(); }));

    EXPECT_EQ(server->hits("/storage/upload"), 2) << "the second try reaches the storage";
    EXPECT_EQ(server->hits("/v1/upload/token"), 1) << "the retry keeps its key and token";
    const auto posted = records();
    ASSERT_EQ(posted.size(), 1u);
    const std::string key = posted[0]["fields"]["record_url"];
    EXPECT_EQ(posted[0]["fields"]["uid"], "10001");
    EXPECT_EQ(posted[0]["fields"]["qvt_url"], "http://x/twinkle.qvt");
    // record_url is the storage key, so the stored file can be opened by it and compared with the
    // recording.
    std::ifstream stored(root / "data/storage" / key);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(stored), {}), "ID3 a little tune");

    // The upload token was in the token reply, the host call and the record's query: none of them shows it.
    for (auto& call : host->calls())
        if (call.method == "uploadVideo") EXPECT_EQ(call.args.substr(call.args.size() - 3), "***");
    EXPECT_EQ(host->count("uploadVideo"), 2);
    // Shows that the query reached the log, so the masking check after it has something to look
    // at.
    EXPECT_TRUE(log.contains("record_Token=")) << "the record's query was logged";
    EXPECT_TRUE(log.maskedAfter("record_Token="));
    EXPECT_TRUE(log.maskedAfter("\"token\":\""));
}

TEST_F(UploadTest, FilesGoOneAfterAnotherAndTwoFailuresSkipAFile) {
    signIn();
    // A file gets two tries. Both failures fall on the first file, so the second meets a working
    // storage, and each file asks for its own token.
    server->injectFault("/storage/upload", server::FaultKind::Fail, 2);
    QiNiuUploadManager::UpLoadRecordFile(recording("one.mp3", "one"), {{"n", "1"}});
    QiNiuUploadManager::UpLoadRecordFile(recording("two.mp3", "two"), {{"n", "2"}});
    ASSERT_TRUE(until([&] { return !QiNiuUploadManager::current(); }));
    frames(5);
    const auto posted = records();
    ASSERT_EQ(posted.size(), 1u) << "the first file failed twice and was skipped";
    EXPECT_EQ(posted[0]["fields"]["n"], "2");
    EXPECT_EQ(server->hits("/v1/upload/token"), 2);
}

TEST_F(UploadTest, AnotherUploadsResultIsNotTakenAsOwn) {
    signIn();
    // The first file's host upload never finishes on its own.
    host->failCall("uploadVideo", -1);
    QiNiuUploadManager::UpLoadRecordFile(recording("mine.mp3", "mine"), {});
    ASSERT_TRUE(until([&] { return host->count("uploadVideo") == 1; }));
    // A result for another key and a text without a result must both leave the queue alone: no
    // record is posted and the file still waits.
    host->inject("NativeBridgeHelper", "onQiniuUploadComplete", "1,work-10001-someoneelse.mp3");
    host->inject("NativeBridgeHelper", "onQiniuUploadComplete", "garbage");
    frames(10);
    EXPECT_TRUE(records().empty());
    ASSERT_TRUE(QiNiuUploadManager::current());
    EXPECT_EQ(QiNiuUploadManager::current()->uploadDatasQueue.size(), 1u);
    // The manager is not a member of the fixture, so its waiting file is cleared before the test
    // ends.
    QiNiuUploadManager::current()->Clear();
    frames(2);
}

TEST_F(UploadTest, UploadResultsAreRead) {
    // A result is a number, optionally followed by a comma and a key. Without a key it counts for
    // k1, the last upload; "1,k2" does not. The value is judged separately: "x1" has none and
    // still counts for k1.
    NativeBridgeHelper::lastUploadKey = "k1";
    struct Case {
        const char* text;
        std::optional<int> value;
        bool forK1;
    } cases[] = {
        {"1", 1, true}, {"0,k1", 0, true}, {"1,k2", 1, false}, {"", std::nullopt, true}, {"x1", std::nullopt, true}};
    for (auto& c : cases) {
        const UploadResult r = parseUploadResult(c.text);
        EXPECT_EQ(r.value, c.value) << c.text;
        EXPECT_EQ(r.isFor("k1"), c.forK1) << c.text;
    }
}

} // namespace
} // namespace pellomar::testing
