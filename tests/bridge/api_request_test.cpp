/*
 * Exercises APIRequest over real connections to the fixture's sample server, and to small local
 * servers where the reply or the request headers matter. Callbacks write into a Reply or a similar
 * record, and until() runs the test on until the record shows a call or the time is up. The tests
 * cover resends, time-outs, downloads, credentials, logging and pinned addresses. The later ones
 * send through ApiSender wired to the same client. Server address, edition, host headers and
 * reachability are shared state, so tests that change them must mind what the next one finds.
 */
#include "bridge/api/api_request.h"

#include "bridge/api/api_client_sender.h"
#include "bridge/api/http_dns_tool.h"
#include "bridge_fixture.h"
#include "core/events/event_manager.h"
#include "core/state/application_data.h"
#include "platform/data/json.h"
#include "support/endless_server.h"
#include "utils/io/file_sources.h"

#include <httplib.h>

namespace pellomar::testing {
namespace {

// What a callback delivered. Calls are counted, not just flagged, so that a second callback for
// one request shows up.
struct Reply {
    int calls = 0;
    bool ok = false;
    std::string text;
};

// The callback keeps a reference, so the Reply must live until the request has answered or can no
// longer do so.
APIRequest::APIResponseCallback recordInto(Reply& reply) {
    return detached([&reply](APIRequest&, bool ok, const std::string& text) {
        ++reply.calls;
        reply.ok = ok;
        reply.text = text;
    });
}

class ApiRequestTest : public BridgeTest {};

TEST_F(ApiRequestTest, ARequestThatFailsThreeTimesCallsBackOnceAndToasts) {
    signIn();
    // Three faults use up the first send and both resends, so no try gets through.
    server->injectFault("/v1/user/info", server::FaultKind::Fail, 3);
    Reply reply;
    auto request = APIRequest::Create();
    request->Send(APIRequest::kHttpMethodGET, "user/info", nullptr, recordInto(reply));
    ASSERT_TRUE(until([&] { return reply.calls > 0; }));
    // Further frames give a second callback or a late resend the chance to appear before the
    // counts are checked.
    frames(20);
    EXPECT_EQ(reply.calls, 1);
    EXPECT_FALSE(reply.ok);
    EXPECT_EQ(server->hits("/v1/user/info"), 3) << "two resends, no more";
    EXPECT_EQ(toasts, std::vector<std::string>{"1:数据请求失败，请检查网络"});
}

TEST_F(ApiRequestTest, AReplyWithoutEndFailsAtTheReplyBoundAsAFailedRequest) {
    testing::EndlessServer endless("application/json");
    Reply reply;
    APIRequest::Create(endless.url("/v2/"))
        ->Send(APIRequest::kHttpMethodGET, "home/shelves", nullptr, recordInto(reply));
    // A longer wait than elsewhere, as three tries each have to receive data up to the bound.
    ASSERT_TRUE(until([&] { return reply.calls > 0; }, 60));
    frames(10);
    EXPECT_EQ(reply.calls, 1);
    EXPECT_FALSE(reply.ok);
    EXPECT_EQ(toasts, std::vector<std::string>{"1:数据请求失败，请检查网络"});
    // Three tries, each stopped at the bound; what the line's buffers held may come on top of each.
    EXPECT_LT(endless.sent(), 3 * (APIRequest::kMaxReplyBytes + APIRequest::kMaxReplyBytes / 2));
}

TEST_F(ApiRequestTest, AFailureFollowedBySuccessCallsBackOnceWithSuccess) {
    signIn();
    // The single fault is spent on the first send, so the resend meets a working server. The
    // caller sees only the success, and no toast appears.
    server->injectFault("/v1/user/info", server::FaultKind::Fail, 1);
    Reply reply;
    APIRequest::Create()->Send(APIRequest::kHttpMethodGET, "user/info", nullptr, recordInto(reply));
    ASSERT_TRUE(until([&] { return reply.calls > 0; }));
    frames(10);
    EXPECT_EQ(reply.calls, 1);
    EXPECT_TRUE(reply.ok);
    EXPECT_NE(reply.text.find("\"uid\":10001"), std::string::npos);
    EXPECT_TRUE(toasts.empty());
}

TEST_F(ApiRequestTest, WithoutANetworkItAnswersAtOnceAndSendsNothing) {
    // Reachability belongs to the client as a whole and not to this request, so it is set back
    // below before the test ends.
    HttpClient::setReachability(Reachability::NotReachable);
    Reply reply;
    APIRequest::Create()->Send(APIRequest::kHttpMethodGET, "user/info", nullptr, recordInto(reply));
    // The callback runs inside Send itself, so callers must be ready for an answer before Send
    // returns.
    EXPECT_EQ(reply.calls, 1) << "before any frame";
    EXPECT_FALSE(reply.ok);
    EXPECT_EQ(reply.text, "未连接网络");
    HttpClient::setReachability(Reachability::ViaLocalArea);
    EXPECT_EQ(server->hits("/v1/user/info"), 0);
}

TEST_F(ApiRequestTest, BasesFollowTheEditionAndTheTestSwitch) {
    struct Case {
        Appersion edition;
        const char* tail;
    } cases[] = {{Appersion::SchoolEdition, "/v2/"},        {Appersion::Davov_odiza, "/v1/"},
                 {Appersion::ChannelVersion, "/v1/"},       {Appersion::Organization, "/v9/"},
                 {Appersion::Organization_Live_PC, "/v9/"}, {Appersion::OrganizationNursery, "/v8/"}};
    const Appersion before = ApplicationData::Instance().appType;
    for (auto& c : cases) {
        ApplicationData::Instance().appType = c.edition;
        // The base URL already ends in a slash, so the tail's leading one is skipped: "/v2/" adds
        // "v2/".
        EXPECT_EQ(APIRequest::Create()->_baseURL, server->baseUrl() + (c.tail + 1)) << c.tail;
    }
    // The test server wins over the edition's base, and a base handed to Create wins over both.
    APIRequest::bUseTestServer = true;
    APIRequest::testUrl = "http://test.invalid/v1/";
    EXPECT_EQ(APIRequest::Create()->_baseURL, "http://test.invalid/v1/");
    EXPECT_EQ(APIRequest::Create("http://other.invalid/x/")->_baseURL, "http://other.invalid/x/");
    APIRequest::bUseTestServer = false;
    // The edition is global, and later tests build their paths from it.
    ApplicationData::Instance().appType = before;
}

TEST_F(ApiRequestTest, QueryValuesAreEscapedAndJoinAnExistingQuery) {
    EXPECT_EQ(APIRequest::ParamsUrlFromDict({{"a", "1"}, {"b", "2"}}), "?a=1&b=2");
    EXPECT_EQ(APIRequest::ParamsUrlFromDict({}), "");
    // A path that already has a query is joined with "&" instead of a second "?". The space, "&"
    // and "=" inside the value are escaped, or "b=2" would be read as a parameter of its own.
    EXPECT_EQ(APIRequest::withQuery("x?k=v", {{"a", "1 & b=2"}}), "x?k=v&a=1%20%26%20b%3D2");
    // Names are escaped as well as values, byte by byte in UTF-8: one Chinese character becomes
    // three escapes.
    EXPECT_EQ(APIRequest::withQuery("x", {{"名", "乐"}}), "x?%E5%90%8D=%E4%B9%90");
}

// The two files differ only in the space after "error":. The reply without it leaves the learner
// signed in, and so does the exact form when the request itself fails. Only a delivered reply in
// the exact form signs out.
TEST_F(ApiRequestTest, TheSignedOutCodeSignsOutOnlyInItsExactForm) {
    std::filesystem::create_directories(root / "samples/replies");
    std::ofstream(root / "samples/replies/exact.json") << R"({"error": 40001, "msg": "请重新登录"})";
    std::ofstream(root / "samples/replies/tight.json") << R"({"error":40001, "msg": "请重新登录"})";
    struct Case {
        const char* path;
        bool fail;
        bool signsOut;
    } cases[] = {{"files/replies/tight.json", false, false},
                 {"files/replies/exact.json", true, false},
                 {"files/replies/exact.json", false, true}};
    for (auto& c : cases) {
        signIn();
        ValueList seen;
        // Handlers registered earlier are dropped, so that the event goes to the recorder below.
        EventManager::Instance().UnRegister("RefreshLoginStatus");
        EventManager::Instance().Register("RefreshLoginStatus", detached([&seen](const ValueList& p) { seen = p; }));
        // Three faults, one for each try; with fewer, a resend would deliver the file after all.
        if (c.fail) server->injectFault("/files/replies/", server::FaultKind::Fail, 3);
        Reply reply;
        APIRequest::Create(server->baseUrl())->Send(APIRequest::kHttpMethodGET, c.path, nullptr, recordInto(reply));
        ASSERT_TRUE(until([&] { return reply.calls > 0; })) << c.path;
        EXPECT_EQ(UserHelper::Instance().isLogin(), !c.signsOut) << c.path;
        // Signing out does not make the request fail: the caller is still told ok for the exact
        // form.
        EXPECT_EQ(reply.ok, !c.fail) << c.path;
        if (c.signsOut) {
            // The event carries the server's message first and then the code as a number.
            ASSERT_EQ(seen.size(), 2u);
            EXPECT_EQ(seen[0].asText(), "请重新登录");
            EXPECT_EQ(seen[1].asInt(), 40001);
        }
        // The handler refers to seen, which ends with this round of the loop, so it must not stay
        // registered.
        EventManager::Instance().UnRegister("RefreshLoginStatus");
    }
}

/// A server of someone else's, which shows what it was sent.
class EchoServer {
public:
    EchoServer() {
        http.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
            // This runs on the server's thread while the test reads from its own, hence the lock
            // here and in the readers.
            std::lock_guard lock(mutex);
            headers = req.headers;
            target = req.target;
            res.set_content("{}", "application/json");
        });
        // The port is bound before the thread starts, so origin() is right as soon as the
        // constructor returns, and connections made before the thread listens can wait in the
        // queue.
        port = http.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { http.listen_after_bind(); });
    }
    ~EchoServer() {
        // stop() makes listen_after_bind return; without it the join would never end.
        http.stop();
        thread.join();
    }
    std::string header(const std::string& name) {
        std::lock_guard lock(mutex);
        auto it = headers.find(name);
        // A header that was not sent reads as "(none)", which keeps it apart from one sent empty.
        return it == headers.end() ? "(none)" : it->second;
    }
    /// The target of the last request; written on the server's thread.
    std::string lastTarget() {
        std::lock_guard lock(mutex);
        return target;
    }
    std::string origin() const { return "http://127.0.0.1:" + std::to_string(port) + "/"; }

    httplib::Server http;
    int port = 0;
    std::thread thread;
    std::mutex mutex;
    httplib::Headers headers;
    std::string target;
};

TEST_F(ApiRequestTest, CredentialsGoToOwnServersOnlyAndHostHeadersComeFirst) {
    signIn();
    EchoServer echo;
    // Headers handed over by the host program. They hold a uid and a token of their own, to see
    // which of them get through.
    APIRequest::nativeHeadersDict = std::make_shared<ApiParams>(
        ApiParams{{"User-Agent", "host-agent"}, {"uid", "666"}, {"lang", "English"}, {"token", "host-secret"}});

    Reply foreign;
    // A full address in place of a path leaves the base aside, so this goes to a server that is
    // not the app's own. It gets the language but neither uid nor token.
    APIRequest::Create()->Send(APIRequest::kHttpMethodGET, echo.origin() + "page", nullptr, recordInto(foreign));
    ASSERT_TRUE(until([&] { return foreign.calls > 0; }));
    EXPECT_EQ(echo.header("uid"), "(none)");
    EXPECT_EQ(echo.header("token"), "(none)");
    EXPECT_EQ(echo.header("lang"), "English");

    // From here on the echo server counts as the app's own, and the same request now carries the
    // credentials.
    APIRequest::useServer(echo.origin());
    Reply own;
    APIRequest::Create()->Send(APIRequest::kHttpMethodGET, "user/info", nullptr, recordInto(own));
    ASSERT_TRUE(until([&] { return own.calls > 0; }));
    EXPECT_EQ(echo.header("uid"), "10001") << "the signed-in user's id wins over the host's";
    EXPECT_EQ(echo.header("token"), UserHelper::Instance().TOKEN());
    EXPECT_EQ(echo.header("lang"), "English") << "the host's device group replaces the own one";
    // The host's User-Agent is the one header of the four that is not taken over as it stands.
    EXPECT_NE(echo.header("User-Agent"), "host-agent");
    EXPECT_EQ(echo.header("locale"), "(none)");
    EXPECT_EQ(APIRequest::getLocale(), "");
    // The dictionary is static and would otherwise colour the requests of later tests.
    APIRequest::nativeHeadersDict.reset();
    HttpClient::shutdownGlobal(); // lets the echo server stop without waiting out the kept connection
}

TEST_F(ApiRequestTest, TokensNeverReachTheLog) {
    // Recording starts before the sign-in, so that its request and reply are searched for the
    // token and the phone number too.
    LogRecorder log;
    signIn();
    const std::string token = UserHelper::Instance().TOKEN();
    Reply reply;
    APIRequest::Create()->Send(APIRequest::kHttpMethodGET, "upload/record",
                               ApiParams{{"uid", "10001"}, {"record_url", "k.mp3"}, {"record_Token", "abc123secret"}},
                               recordInto(reply));
    ASSERT_TRUE(until([&] { return reply.calls > 0; }));
    EXPECT_FALSE(log.contains(token)) << "the sign-in reply's token";
    EXPECT_FALSE(log.contains("13800000001")) << "the phone number of the sign-in and its reply";
    EXPECT_FALSE(log.contains("abc123secret"));
    // Shows that the request was logged at all; without this the checks above would also pass on
    // an empty log.
    EXPECT_TRUE(log.contains("record_Token=***"));
}

// Text values keep their quotes and bare numbers lose only their digits, so the masked text keeps
// its shape. A value ends at its closing quote, comma, "&" or line end, and what follows stays
// readable. Names such as record_Token are masked too, not just token itself.
TEST_F(ApiRequestTest, MaskingCoversJsonQueriesAndHeaders) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {R"({"data":{"token":"s3cr3t","key":"k"}})", R"({"data":{"token":"***","key":"k"}})"},
        {R"({"token": "s3cr3t"})", R"({"token": "***"})"},
        {"x?uid=1&record_Token=s3cr3t&b=2", "x?uid=1&record_Token=***&b=2"},
        {"token: s3cr3t\nuid: 1", "token: ***\nuid: 1"},
        {"nothing secret here", "nothing secret here"},
        {R"({"data":{"uid":1,"telphone":"13800000001"}})", R"({"data":{"uid":1,"telphone":"***"}})"},
        {R"({"telphone": 13800000001, "zone":"86"})", R"({"telphone": ***, "zone":"86"})"},
        {"app_report_log?phone=13800000001&log_url=k", "app_report_log?phone=***&log_url=k"},
        {"account=13800000001&app=Pellomar", "account=***&app=Pellomar"},
    };
    for (auto& c : cases) EXPECT_EQ(maskCredentials(c.in), c.out) << c.in;
}

TEST_F(ApiRequestTest, ALongReplyIsLoggedByItsFirstLinesAndItsLength) {
    std::string list;
    // Many short lines: the excerpt must stop after a few of them, well before a limit on bytes
    // alone would cut it.
    for (int i = 0; i < 1400; ++i) list += "\tart/picture_" + std::to_string(i) + ".svg\n";
    const std::string logged = logExcerpt("head\n" + list);
    EXPECT_LT(logged.size(), 300u);
    EXPECT_TRUE(logged.starts_with("head\n\tart/picture_0.svg\n")) << logged;
    // The length given is that of the whole reply: 5 bytes for "head" and its line end, plus the
    // list.
    EXPECT_TRUE(logged.ends_with(" ... (" + std::to_string(5 + list.size()) + " bytes in all)")) << logged;

    const std::string line(3000, 'x');
    // With no line end to stop at, at least the first 1024 bytes are kept.
    EXPECT_EQ(logExcerpt(line).substr(0, 1024), line.substr(0, 1024)) << "one long line is cut too";
    // Cut before a character that would be split, never inside it.
    const std::string wide = std::string(1023, 'a') + "乐乐";
    // The first wide character takes up bytes 1024 to 1026, across the limit, so the cut falls
    // before it at 1023. The total is 1023 + 2 * 3 = 1029 bytes.
    EXPECT_EQ(logExcerpt(wide), std::string(1023, 'a') + " ... (1029 bytes in all)");
    // A short reply comes back unchanged, without the note on its length.
    EXPECT_EQ(logExcerpt("short\nreply"), "short\nreply");
}

TEST_F(ApiRequestTest, ACancelledRequestIsNotSentAgain) {
    signIn();
    // The server holds the reply back for a second, so the request cannot finish before it is
    // cancelled.
    server->injectFault("/v1/user/info", server::FaultKind::Stall, 1, 1.0);
    Reply reply;
    auto request = APIRequest::Create();
    request->Send(APIRequest::kHttpMethodGET, "user/info", nullptr, recordInto(reply));
    request->Cancel(); // a headless frame would wait for the transfer, so before any frame
    ASSERT_TRUE(until([&] { return reply.calls > 0; }));
    EXPECT_FALSE(reply.ok);
    EXPECT_EQ(reply.text, "Aborted");
    // Outlasts the one-second stall, so that a late reply or a resend would have come in by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    frames(10);
    // Zero or one: the cancel may come before the request reaches the server or after it. Two
    // would mean a resend.
    EXPECT_LE(server->hits("/v1/user/info"), 1);
    EXPECT_EQ(reply.calls, 1);
    EXPECT_TRUE(toasts.empty());
}

TEST_F(ApiRequestTest, DownloadsKeepToTheirTmpRules) {
    std::filesystem::create_directories(root / "samples/media");
    std::ofstream(root / "samples/media/song.txt") << "do re mi";
    const std::string final = (root / "work/song.txt").string();
    std::string url = server->baseUrl() + "files/media/song.txt";

    struct Done {
        int calls = 0;
        bool ok = false;
        int code = 0;
        std::string path;
        std::vector<float> progress;
    };
    // Captures url by reference, so assigning a new address further down changes what the next
    // call fetches. The record is shared with the callbacks, which may outlive this call.
    auto download = [&](const std::string& path, bool force) {
        auto done = std::make_shared<Done>();
        APIRequest::Create()->DownloadFile(url, path,
                                           detached([done](APIRequest&, float p) { done->progress.push_back(p); }),
                                           detached([done](APIRequest&, bool ok, int code, const std::string& saved) {
                                               ++done->calls;
                                               done->ok = ok;
                                               done->code = code;
                                               done->path = saved;
                                           }),
                                           force);
        EXPECT_TRUE(until([&] { return done->calls > 0; }));
        return done;
    };

    // The caller saves under a ".tmp" name and renames the file once it is complete; the request
    // itself leaves the name alone.
    auto fresh = download(final + ".tmp", false);
    EXPECT_TRUE(fresh->ok);
    EXPECT_EQ(fresh->code, 200);
    EXPECT_EQ(fresh->progress.back(), 1.0f);
    for (float p : fresh->progress) EXPECT_GE(p, 0.0f);
    std::filesystem::rename(final + ".tmp", final);

    // Only song.txt exists now, not song.txt.tmp. The request looks for the name without ".tmp",
    // finds it and reports success with no progress, since nothing was transferred. The path it
    // hands back is still the one asked for.
    auto present = download(final + ".tmp", false);
    EXPECT_TRUE(present->ok);
    EXPECT_EQ(present->path, final + ".tmp") << "the finished file counts";
    EXPECT_TRUE(present->progress.empty());

    // The old content is longer than "do re mi", so writing over it without emptying the file
    // first, or adding to it, would show in the text read back.
    std::ofstream(final + ".part") << "left over from an earlier try, longer than the file";
    auto forced = download(final + ".part", true);
    EXPECT_TRUE(forced->ok);
    std::ifstream in(final + ".part");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "do re mi") << "a forced download starts afresh";

    // The same name from another address: what is stored is out of date, for a ".tmp" save path and a direct one.
    std::filesystem::create_directories(root / "samples/media/v2");
    std::ofstream(root / "samples/media/v2/song.txt") << "fa so la ti";
    const std::string stored = url;
    url = server->baseUrl() + "files/media/v2/song.txt";
    auto republished = download(final + ".tmp", false);
    EXPECT_TRUE(republished->ok);
    EXPECT_FALSE(republished->progress.empty()) << "fetched, not taken from the disk";
    std::filesystem::rename(final + ".tmp", final);
    // The file now stands for the address it was last fetched from and no longer for the earlier
    // one. That record has outlived the rename from ".tmp".
    EXPECT_TRUE(holdsSource(final, url));
    EXPECT_FALSE(holdsSource(final, stored));
    auto direct = download(final, false);
    EXPECT_TRUE(direct->progress.empty()) << "now it stands for the new address";
    // Back to the first address: the file on disk came from the second, so it is fetched once more
    // and replaced.
    url = stored;
    auto back = download(final, false);
    EXPECT_FALSE(back->progress.empty());
    std::ifstream again(final);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(again), {}), "do re mi");

    // One fault is enough to fail a download. Were it resent as Send does, the second try would
    // have reached the server's ordinary answer.
    server->injectFault("/files/media/", server::FaultKind::Fail, 1);
    auto failed = download((root / "work/other.txt.tmp").string(), false);
    EXPECT_FALSE(failed->ok);
    EXPECT_EQ(failed->code, 500);
    EXPECT_FALSE(std::filesystem::exists(root / "work/other.txt.tmp")) << "an error page is not written";

    // Nor is a transfer cut off, under a ".tmp" name or straight under the file's own: there it would pass for it.
    for (const char* name : {"cut.txt.tmp", "cut.txt"}) {
        // The transfer breaks off partway, so the body is shorter than announced; the partial file
        // must go under either name.
        server->injectFault("/files/media/", server::FaultKind::Cut, 1);
        auto cut = download((root / "work" / name).string(), false);
        EXPECT_FALSE(cut->ok) << name;
        EXPECT_FALSE(std::filesystem::exists(root / "work" / name)) << name;
    }
}

TEST_F(ApiRequestTest, ADownloadLargerThanAnyFileOrThanItsSizeStopsAtOnceAndLeavesNothing) {
    std::filesystem::create_directories(root / "samples/media");
    std::ofstream(root / "samples/media/song.txt") << "do re mi";
    const std::string url = server->baseUrl() + "files/media/song.txt";
    const std::string path = (root / "work/song.txt.tmp").string();
    struct Case {
        server::FaultKind fault;
        std::int64_t expected; // the size the caller was told, 0 for none
    };
    // A body announced longer than any file can be, and one that goes on past the size the caller was told.
    for (const Case c : {Case{server::FaultKind::Oversized, 0}, Case{server::FaultKind::Endless, 8}}) {
        server->injectFault("/files/media/", c.fault, 1);
        // ok starts as true, so the check below passes only if the callback really reported a
        // failure.
        bool called = false, ok = true;
        auto request = APIRequest::Create();
        // 8 is the length of "do re mi". With 0 there is no size to hold the body to, and the
        // general limit on a file has to stop it.
        request->expectedLength = c.expected;
        request->DownloadFile(url, path, {}, detached([&](APIRequest&, bool success, int, const std::string&) {
                                  called = true;
                                  ok = success;
                              }));
        ASSERT_TRUE(until([&] { return called; })) << server::faultName(c.fault);
        EXPECT_FALSE(ok) << server::faultName(c.fault);
        EXPECT_FALSE(std::filesystem::exists(path)) << server::faultName(c.fault);
    }
}

// 320 KiB at 64 KiB a second take about 5 seconds, well over the time-out of 2. The slow transfer
// must still succeed, so the time-out has to measure the silence between data and not the whole
// transfer.
TEST_F(ApiRequestTest, ADownloadIsTimedOutOnlyWhenItStopsComing) {
    // A file that takes about five seconds on a slow line, fetched with a time-out of two.
    std::filesystem::create_directories(root / "samples/media");
    std::ofstream(root / "samples/media/film.bin") << std::string(320 * 1024, 'f');
    // The fixture's server is replaced by one with a limited speed. The old one is gone before the
    // new one starts on the same folders, and the client must then be pointed at the new address.
    server.reset();
    server = std::make_unique<server::SampleServer>(
        server::ServerSettings{.samples = root / "samples", .data = root / "data", .bytesPerSecond = 64 * 1024});
    ASSERT_TRUE(server->start());
    APIRequest::useServer(server->baseUrl());
    const std::string url = server->baseUrl() + "files/media/film.bin";

    struct Case {
        const char* what;
        bool stalls;
    };
    for (const Case c : {Case{"slow but coming", false}, Case{"stopped coming", true}}) {
        SCOPED_TRACE(c.what);
        const std::string path = (root / "work" / (std::string(c.what) + ".tmp")).string();
        // A stall of 20 seconds lasts longer than the 15 the test waits, so a callback in time can
        // only come from the client's own time-out.
        if (c.stalls) server->injectFault("/files/media/", server::FaultKind::Stall, 1, 20);
        bool called = false, ok = false;
        int code = 0;
        const auto started = std::chrono::steady_clock::now();
        auto request = APIRequest::Create();
        request->SetTimeOut(2);
        request->DownloadFile(url, path, {}, detached([&](APIRequest&, bool success, int status, const std::string&) {
                                  called = true;
                                  ok = success;
                                  code = status;
                              }));
        ASSERT_TRUE(until([&] { return called; }, 15));
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        EXPECT_EQ(ok, !c.stalls);
        if (c.stalls) {
            // No finished answer came, so the code is -1 and not an HTTP status.
            EXPECT_EQ(code, -1);
            EXPECT_LT(took, 10) << "ended by its time-out, not by the server";
            EXPECT_FALSE(std::filesystem::exists(path));
        } else {
            // Guards the test itself: a fast transfer would prove nothing about the time-out.
            EXPECT_GT(took, 3) << "the line was slow";
            EXPECT_EQ(std::filesystem::file_size(path), 320u * 1024);
        }
    }
}

// Success needs an object whose "error" is 0, as a number or as text. A missing code must not be
// read as 0, and neither must a page of HTML, an empty reply, cut-off JSON or a bare array.
TEST(ApiReplies, OnlyTheServersOwnYesSucceeds) {
    struct Case {
        const char* text;
        bool yes;
    } cases[] = {
        {R"({"error":0,"msg":"","data":{}})", true},
        {R"({"error":"0","data":null})", true},
        {R"({"error":500,"msg":"服务器繁忙","data":null})", false},
        {R"({"msg":"","data":{}})", false}, // no code at all
        {"<html><body><h1>502 Bad Gateway</h1></body></html>", false},
        {"", false},
        {R"({"error":0,"data":{"a":)", false}, // cut off
        {"[0]", false},
    };
    for (const Case& c : cases) EXPECT_EQ(replySucceeded(JsonNode::parse(c.text)), c.yes) << c.text;
}

TEST_F(ApiRequestTest, ContentSizeProbe) {
    std::filesystem::create_directories(root / "samples/media");
    std::ofstream(root / "samples/media/song.txt") << "do re mi";
    Reply size, missing;
    // The size arrives as text in the ordinary reply callback: "8" for the eight bytes of the
    // file, and "0" along with ok = false when it cannot be had.
    APIRequest::Create()->RequestContentSize(server->baseUrl() + "files/media/song.txt", recordInto(size));
    APIRequest::Create()->RequestContentSize("http://127.0.0.1:1/nothing", recordInto(missing));
    ASSERT_TRUE(until([&] { return size.calls > 0 && missing.calls > 0; }));
    EXPECT_TRUE(size.ok);
    EXPECT_EQ(size.text, "8");
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.text, "0");
}

TEST_F(ApiRequestTest, HttpDnsPinsAddressesFromSuccessfulAnswersOnly) {
    HttpDNSTool& dns = HttpDNSTool::Instance();
    // The tool is a single shared object, so answers and times from earlier tests are cleared
    // first.
    dns.cachedDomainIp.clear();
    dns.testedDomainTime.clear();
    // Neither an error status nor a body that is no address may be pinned, though both arrive as
    // completed requests. The third answer, a 200 with a plain address, is the first to count.
    dns.onAnswer("a.example", true, 500, "10.0.0.1", "q");
    EXPECT_FALSE(dns.getIp("a.example")) << "an error page is no address";
    dns.onAnswer("a.example", true, 200, "<html>oops</html>", "q");
    EXPECT_FALSE(dns.getIp("a.example"));
    dns.onAnswer("a.example", true, 200, "10.0.0.1", "q");
    EXPECT_EQ(dns.getIp("a.example").value_or(""), "10.0.0.1");

    // -1 stands for a failed ping. Of the others the shortest time wins: 10 beats 20, and the 30
    // that arrives last does not displace it.
    dns.onPing("a.example", "10.0.0.2", -1);
    dns.onPing("a.example", "10.0.0.3", 20);
    dns.onPing("a.example", "10.0.0.4", 10);
    dns.onPing("a.example", "10.0.0.1", 30);
    EXPECT_EQ(dns.getIp("a.example").value_or(""), "10.0.0.4") << "a first failed ping blocks nothing";

    // Only the host is left, in lower case, so that spellings of one name share one cache entry;
    // scheme, port, path and query are dropped.
    EXPECT_EQ(HttpDNSTool::getHostName("https://API.Example.org:8443/v1/x?y=1"), "api.example.org");

    // With the switch on, the request keeps its name and reaches the pinned address.
    signIn();
    // Names under .test are reserved and have no public address, so the request below can succeed
    // only through this pinned one.
    dns.cachedDomainIp["pellomar.test"] = "127.0.0.1";
    APIRequest::useServer("http://pellomar.test:" + std::to_string(server->port()) + "/");
    prefs::SetInt("BUSEHTTPDNS", 1);
    Reply reply;
    APIRequest::Create()->Send(APIRequest::kHttpMethodGET, "user/info", nullptr, recordInto(reply));
    ASSERT_TRUE(until([&] { return reply.calls > 0; }));
    EXPECT_TRUE(reply.ok) << reply.text;
    // The setting is stored in the preferences and would otherwise still be on for later requests.
    prefs::SetInt("BUSEHTTPDNS", 0);
    APIRequest::Create();
}

/// The app core's sends, wired to the API client as the program wires them at start-up.
class ApiSenderTest : public ApiRequestTest {
protected:
    // wired() is shared by the whole program, so the destructor clears it again; otherwise later
    // tests would send through the client unawares.
    ApiSenderTest() { ApiSender::wired() = sendThroughApiClient; }
    ~ApiSenderTest() override { ApiSender::wired() = nullptr; }

    // Hides the free function of the same name: ApiSender's callbacks get only the outcome and the
    // text, not the request. The Reply must outlive the send here too.
    ApiReply recordInto(Reply& reply) {
        return detached([&reply](bool ok, const std::string& text) {
            ++reply.calls;
            reply.ok = ok;
            reply.text = text;
        });
    }
};

TEST_F(ApiSenderTest, ACoreSendCarriesTheCommonHeadersToTheEditionsServer) {
    signIn();
    EchoServer echo;
    APIRequest::useServer(echo.origin());
    Reply reply;
    // The empty base stands for the edition's server, here the echo server with "v1/" added. The
    // field joins the path as an escaped query, so "1 2" arrives as 1%202.
    ApiSender::send(HttpMethod::Get, "", "home/shelves", {{"a", "1 2"}}, recordInto(reply));
    ASSERT_TRUE(until([&] { return reply.calls > 0; }));
    EXPECT_TRUE(reply.ok);
    EXPECT_EQ(echo.lastTarget(), "/v1/home/shelves?a=1%202");
    EXPECT_EQ(echo.header("uid"), "10001");
    EXPECT_EQ(echo.header("token"), UserHelper::Instance().TOKEN());
    EXPECT_EQ(echo.header("build"), "1");
    EXPECT_NE(echo.header("device-width"), "(none)");
    // Closes the kept connection, so that the echo server can stop without waiting for it.
    HttpClient::shutdownGlobal();
}

// Core sends go through the same path as APIRequest: the same two resends, one callback, one toast
// and the same signing out.
TEST_F(ApiSenderTest, ACoreSendMeetsTheClientsFailureHandling) {
    signIn();
    server->injectFault("/v1/user/info", server::FaultKind::Fail, 3);
    Reply failed;
    ApiSender::send(HttpMethod::Get, "", "user/info", {}, recordInto(failed));
    ASSERT_TRUE(until([&] { return failed.calls > 0; }));
    frames(20);
    EXPECT_EQ(failed.calls, 1);
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(server->hits("/v1/user/info"), 3) << "two resends";
    EXPECT_EQ(toasts, std::vector<std::string>{"1:数据请求失败，请检查网络"});

    // A session the server no longer knows signs the learner out, as for any request.
    std::filesystem::create_directories(root / "samples/replies");
    std::ofstream(root / "samples/replies/gone.json") << R"({"error": 40001, "msg": "请重新登录"})";
    Reply gone;
    // With a base given, the path is taken below that address and not below the edition's.
    ApiSender::send(HttpMethod::Get, server->baseUrl(), "files/replies/gone.json", {}, recordInto(gone));
    ASSERT_TRUE(until([&] { return gone.calls > 0; }));
    // As with a direct request, the reply was delivered, so ok is true although the learner is now
    // signed out.
    EXPECT_TRUE(gone.ok);
    EXPECT_FALSE(UserHelper::Instance().isLogin());
}

TEST_F(ApiSenderTest, AQuietSendGivesUpAtOnceWithoutAToast) {
    // Three faults are laid out but a quiet send uses just one. The rest would fail any resend,
    // and each would add to the hits counted below.
    server->injectFault("/v1/location", server::FaultKind::Fail, 3);
    Reply reply;
    ApiSender::send({.method = HttpMethod::Post, .path = "location", .fields = {{"lat", "1"}}, .quiet = true},
                    recordInto(reply));
    ASSERT_TRUE(until([&] { return reply.calls > 0; }));
    frames(20);
    EXPECT_EQ(reply.calls, 1);
    EXPECT_FALSE(reply.ok);
    EXPECT_EQ(server->hits("/v1/location"), 1);
    EXPECT_TRUE(toasts.empty());
}

TEST_F(ApiSenderTest, WithoutTheClientASendFailsAtOnce) {
    // Undoes what the fixture wired, leaving the core without anything to send through.
    ApiSender::wired() = nullptr;
    Reply reply;
    ApiSender::send(HttpMethod::Get, "", "user/info", {}, recordInto(reply));
    // Checked before any frame: the failure is reported inside send(), and the callback is not
    // simply dropped.
    EXPECT_EQ(reply.calls, 1);
    EXPECT_FALSE(reply.ok);
    // A few frames, so that a request queued in spite of the failure would reach the server and be
    // counted.
    frames(3);
    EXPECT_EQ(server->hits("/v1/user/info"), 0);
}

} // namespace
} // namespace pellomar::testing
