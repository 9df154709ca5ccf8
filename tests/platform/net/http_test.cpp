/*
 * Runs HttpClient against loopback servers and checks what a request reports: its state, status,
 * headers, body, progress and the file it saved. In the fixture's tests a request goes out through
 * the client, and its handlers run on the test's thread while pump drains the queue; fetch wraps
 * that into one blocking call. Reachability and the last storage fault are reached without a
 * client, so they outlast a single transfer and the tests set or clear them with care. The
 * redirect table needs no network, and the shutdown tests build their own queue and client because
 * they destroy the client early.
 */
#include "platform/net/http.h"

#include "loopback_server.h"
#include "platform/base/main_queue.h"
#include "platform/io/storage.h"

#include <algorithm>
#include <vector>
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

namespace pellomar {
namespace {

using namespace std::chrono_literals;

/// A main thread of our own: the client's notices arrive only while `pump` drains the queue.
class Http : public ::testing::Test {
protected:
    // Reachability is static and shared by all tests of the process. It is set before and after
    // each test because PinnedAddressAndReachability leaves it at NotReachable, which would make
    // later transfers fail without being sent.
    void SetUp() override { HttpClient::setReachability(Reachability::ViaLocalArea); }
    void TearDown() override { HttpClient::setReachability(Reachability::ViaLocalArea); }

    // Drains the queue about once a millisecond until done() holds, and gives up with false once
    // the limit has passed. The limit is looked at only between drains, so a slow handler can
    // overrun it. The last drain runs even when done() held from the start, and delivers notices
    // that came in since the previous one.
    template <class Pred>
    bool pump(Pred done, std::chrono::milliseconds limit = 10s) {
        auto until = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            queue.drain();
            std::this_thread::sleep_for(1ms);
        }
        queue.drain();
        return true;
    }

    /// Sends and waits for the end; counts the done calls.
    HttpResponse fetch(const std::shared_ptr<HttpRequest>& request) {
        int calls = 0;
        HttpResponse got;
        client.send(request, detached([&calls, &got](const HttpResponse& r) {
                        ++calls;
                        got = r;
                    }));
        EXPECT_TRUE(pump([&] { return calls > 0; }, 15s)) << request->url();
        // Drained once more so that a second done call already waiting in the queue is counted;
        // the check below demands exactly one.
        queue.drain();
        EXPECT_EQ(calls, 1);
        return got;
    }

    // Members are destroyed in reverse order, so the client goes before the queue it refers to.
    // Keep the queue declared first.
    MainQueue queue;
    HttpClient client{queue};
    testing::LoopbackServer server;
};

TEST_F(Http, MethodsAndBodies) {
    // build fills in the request, and each text of expect must occur somewhere in what the server
    // echoes. The texts are looked for one by one, so their order does not matter.
    struct Case {
        HttpMethod method;
        std::function<void(HttpRequest&)> build;
        std::vector<std::string> expect;
    };
    // The four bytes are the 4 that ends the expected "file avatar_file" line. The multipart case
    // captures this vector by reference, so it has to live as long as the loop over the cases.
    std::vector<std::byte> jpeg = {std::byte(0xFF), std::byte(0xD8), std::byte(0xFF), std::byte(0xE0)};
    Case cases[] = {
        {HttpMethod::Get,
         [](HttpRequest& r) { r.header("X-Token", "a").header("x-token", "b").addHeader("X-Extra", "1"); },
         {"GET\n", "x-token: b\n", "X-Extra: 1\n"}},
        {HttpMethod::Post,
         [](HttpRequest& r) { r.field("app", "pellomar").field("logs", "a&b=c d"); },
         {"POST\n", "param app=pellomar\n", "param logs=a&b=c d\n",
          "Content-Type: application/x-www-form-urlencoded\n"}},
        {HttpMethod::Post,
         [&](HttpRequest& r) { r.field("level", "5").part("avatar_file", jpeg, "avatar.jpg", "image/jpeg"); },
         {"file avatar_file avatar.jpg image/jpeg 4\n", "file level   1 5\n"}},
        {HttpMethod::Put,
         [](HttpRequest& r) { r.body("{\"a\":1}", "application/json"); },
         {"PUT\n", "body {\"a\":1}\n", "Content-Type: application/json\n"}},
        {HttpMethod::Patch, [](HttpRequest& r) { r.body("x"); }, {"PATCH\n", "body x\n"}},
        {HttpMethod::Delete, [](HttpRequest&) {}, {"DELETE\n"}},
    };
    for (auto& c : cases) {
        auto request = HttpRequest::create(c.method, server.url("/echo"));
        c.build(*request);
        HttpResponse r = fetch(request);
        EXPECT_TRUE(r.ok()) << r.error;
        for (auto& line : c.expect) EXPECT_NE(r.body.find(line), std::string::npos) << line << " in\n" << r.body;
    }

    // A HEAD answer announces a length but brings no body, so contentLength has to come from the
    // header and not from counting the bytes received.
    auto head = HttpRequest::create(HttpMethod::Head, server.url("/bytes?n=12345"));
    HttpResponse r = fetch(head);
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.contentLength, 12345);
    EXPECT_EQ(r.header("Content-Length"), "12345");
    EXPECT_TRUE(r.body.empty());
}

TEST_F(Http, StatusesRedirectsAndHeadersOnTheMainThread) {
    auto main = std::this_thread::get_id();
    auto request = HttpRequest::create(HttpMethod::Get, server.url("/missing"));
    bool sawHeaders = false;
    request->onHeaders(detached([&](const HttpResponse& r) {
        EXPECT_EQ(std::this_thread::get_id(), main);
        EXPECT_EQ(r.status, 404);
        sawHeaders = true;
    }));
    HttpResponse r = fetch(request);
    // Finished means that an answer came through whole, whatever its status; ok() is what turns a
    // 404 into a failure. Callers that only look at the state would take this page for a success.
    EXPECT_EQ(r.state, HttpState::Finished);
    EXPECT_EQ(r.status, 404);
    EXPECT_EQ(r.statusMessage, "Not Found");
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.body, "<html>not here</html>");
    EXPECT_TRUE(sawHeaders);

    r = fetch(HttpRequest::create(HttpMethod::Get, server.url("/to-echo")));
    EXPECT_TRUE(r.ok());
    // The response's url is where the redirect ended, not the address that was asked for.
    EXPECT_EQ(r.url, server.url("/echo"));
}

TEST_F(Http, UploadsTellHowMuchIsSent) {
    auto request = HttpRequest::create(HttpMethod::Post, server.url("/echo"));
    // 2 << 20 is 2,097,152 bytes, so a twentieth is about 104,858. Steps of that size give some 20
    // calls, and the bound of 25 below leaves room for a few extra.
    request->body(std::string(2 << 20, 'x'));
    std::vector<std::int64_t> sent;
    std::int64_t whole = 0;
    request->onUploadProgress(detached([&](std::int64_t now, std::int64_t total) {
        sent.push_back(now);
        whole = total;
    }));
    HttpResponse r = fetch(request);
    EXPECT_TRUE(r.ok());
    ASSERT_GE(sent.size(), 2u);
    EXPECT_LE(sent.size(), 25u) << "about every twentieth part, not every packet";
    EXPECT_TRUE(std::is_sorted(sent.begin(), sent.end()));
    EXPECT_EQ(whole, 2 << 20);
    // The last notice has to report the whole body, or a progress bar would stop short of its end.
    EXPECT_EQ(sent.back(), whole);
}

TEST_F(Http, FileAddressesOnlyWhenAskedFor) {
    // The process id in the name keeps test programs that run at the same time from using one
    // another's file.
    auto path = std::filesystem::temp_directory_path() / ("pellomar-file-" + std::to_string(::getpid()));
    std::ofstream(path) << "local bytes";
    HttpResponse direct = fetch(HttpRequest::create(HttpMethod::Get, "file://" + path.string()));
    EXPECT_EQ(direct.state, HttpState::Finished);
    EXPECT_EQ(direct.body, "local bytes");

    // The same kind of address that the caller may ask for directly must fail when a server's
    // redirect leads to it; otherwise a remote answer could make the client read local files.
    HttpResponse redirected = fetch(HttpRequest::create(HttpMethod::Get, server.url("/to-file")));
    EXPECT_EQ(redirected.state, HttpState::Error);
    EXPECT_TRUE(redirected.body.empty());

    HttpResponse other = fetch(HttpRequest::create(HttpMethod::Get, "ftp://127.0.0.1/x"));
    EXPECT_EQ(other.state, HttpState::Error);
    std::filesystem::remove(path);
}

TEST_F(Http, ABodyTheDiskCannotTakeIsAFailureThatNamesTheDisk) {
    // A device that is always full: the write fails once the first buffer of the body reaches it.
    auto request = HttpRequest::create(HttpMethod::Get, server.url("/bytes?n=200000"));
    // Opening /dev/full succeeds and writing to it gives ENOSPC, so the failure arises in the
    // middle of a transfer and not when the file is opened.
    request->saveTo("/dev/full");
    HttpResponse full = fetch(request);
    EXPECT_EQ(full.state, HttpState::Error);
    EXPECT_EQ(full.writeError, ENOSPC);
    // The fault is kept outside the response and is still there after the transfer has ended. That
    // is why the smaller transfer below has to succeed before None can be expected.
    EXPECT_EQ(lastStorageFault(), StorageFault::Full);
    // The next body that is kept clears it.
    auto path = std::filesystem::temp_directory_path() / ("pellomar-disk-" + std::to_string(::getpid()));
    auto kept = HttpRequest::create(HttpMethod::Get, server.url("/bytes?n=10"));
    kept->saveTo(path.string());
    EXPECT_TRUE(fetch(kept).ok());
    EXPECT_EQ(lastStorageFault(), StorageFault::None);
    std::filesystem::remove(path);
}

TEST_F(Http, ABodyToAFileStopsBeforeItsDiskRunsOutOfRoom) {
    // A server that sends without end, onto a disk asked to keep more room than it has (a gigabyte beyond it, so
    // that what other programs free meanwhile does not change the outcome): nothing of the body is written.
    const auto folder = std::filesystem::temp_directory_path();
    const auto path = folder / ("pellomar-room-" + std::to_string(::getpid()));
    const auto available = static_cast<std::int64_t>(std::filesystem::space(folder).available);
    auto request = HttpRequest::create(HttpMethod::Get, server.url("/endless"));
    // The room to keep is what is free now plus 2^30 bytes, so the condition is already broken
    // before the first byte. The endless route makes sure that only this check, and not the end of
    // the body, can finish the transfer.
    request->saveTo(path.string()).keepFree(available + (std::int64_t(1) << 30));
    HttpResponse r = fetch(request);
    EXPECT_EQ(r.state, HttpState::Error);
    EXPECT_EQ(r.writeError, ENOSPC);
    EXPECT_EQ(lastStorageFault(), StorageFault::Full);
    EXPECT_EQ(r.received, 0) << "stopped before its first bytes";
    // remove() returns false for a path that does not exist, so this works whether or not the
    // refused transfer created the file.
    std::filesystem::remove(path);

    // The same disk with the room every file transfer keeps takes a body, and a transfer that keeps nothing too.
    for (std::int64_t kept : {kStorageMargin, std::int64_t(-1)}) {
        auto small = HttpRequest::create(HttpMethod::Get, server.url("/bytes?n=3000000"));
        small->saveTo(path.string()).keepFree(kept);
        EXPECT_TRUE(fetch(small).ok()) << kept;
        // Both turns save to the same path. Exactly 3,000,000 bytes after the second one also
        // shows that the file was replaced; appending would have given 6,000,000.
        EXPECT_EQ(std::filesystem::file_size(path), 3'000'000u);
    }
    std::filesystem::remove(path);
}

TEST_F(Http, ABodyOverItsLimitStopsAtOnce) {
    // Without a length the transfer stops where the body runs past the limit; with a length too long for it, at once.
    const auto path = std::filesystem::temp_directory_path() / ("pellomar-limit-" + std::to_string(::getpid()));
    // The announced 3,000,000,000 is also more than a signed 32-bit number holds (2,147,483,647),
    // so a length squeezed into one would not compare correctly with the limit.
    for (const char* address : {"/endless", "/endless?announce=3000000000"}) {
        auto request = HttpRequest::create(HttpMethod::Get, server.url(address));
        request->saveTo(path.string()).atMost(5'000'000);
        HttpResponse r = fetch(request);
        EXPECT_EQ(r.state, HttpState::Error) << address;
        EXPECT_TRUE(r.overLimit) << address;
        // Neither the count nor the file may pass the limit, not even by the rest of the block
        // that crossed it.
        EXPECT_LE(r.received, 5'000'000) << address;
        EXPECT_LE(std::filesystem::file_size(path), 5'000'000u) << address;
    }
    std::filesystem::remove(path);
}

TEST_F(Http, ABodyKeptInMemoryThatAnnouncesMoreThanItMayBeStopsAtItsFirstBytes) {
    // No atMost and no saveTo here, so the limit that stops this transfer is the client's own for
    // bodies in memory. The mebibyte allowed below is for what had arrived by the time it stopped.
    HttpResponse r = fetch(HttpRequest::create(HttpMethod::Get, server.url("/endless?announce=3000000000")));
    EXPECT_EQ(r.state, HttpState::Error);
    EXPECT_TRUE(r.body.empty());
    EXPECT_LT(r.received, std::int64_t(1) << 20);
}

TEST_F(Http, StreamsToAFileWithProgress) {
    auto path = std::filesystem::temp_directory_path() / ("pellomar-dl-" + std::to_string(::getpid()));
    std::ofstream(path) << "an older and much longer file that must not leave its tail behind";
    constexpr std::int64_t kSize = 3'000'000;
    auto request = HttpRequest::create(HttpMethod::Get, server.url("/bytes?n=" + std::to_string(kSize)));
    std::int64_t lastGot = 0, lastTotal = 0;
    int progressCalls = 0;
    request->saveTo(path.string()).onProgress(detached([&](std::int64_t got, std::int64_t total) {
        // Progress may repeat a value but never go back.
        EXPECT_GE(got, lastGot);
        lastGot = got, lastTotal = total, ++progressCalls;
    }));
    HttpResponse r = fetch(request);
    ASSERT_TRUE(r.ok()) << r.error;
    // A body saved to a file is not kept in memory as well; received is what tells its size.
    EXPECT_TRUE(r.body.empty());
    EXPECT_EQ(r.received, kSize);
    EXPECT_GT(progressCalls, 2);
    EXPECT_EQ(lastTotal, kSize);
    ASSERT_EQ(static_cast<std::int64_t>(std::filesystem::file_size(path)), kSize);
    std::ifstream in(path, std::ios::binary);
    in.seekg(1'000'000);
    // The byte at offset n of this route is n % 251, so the one at 1,000,000 is 16 (251 * 3984 =
    // 999,984). As 251 shares no factor with power-of-two block sizes, a block written at the
    // wrong place would show.
    EXPECT_EQ(in.get(), 1'000'000 % 251);
    std::filesystem::remove(path);
}

// A loader shows a file's progress as it comes: a file smaller than the usual step of progress moves it too.
TEST_F(Http, ASmallFileStreamedToAFileMovesItsProgress) {
    auto path = std::filesystem::temp_directory_path() / ("pellomar-small-" + std::to_string(::getpid()));
    constexpr std::int64_t kSize = 150'000;
    auto request = HttpRequest::create(HttpMethod::Get, server.url("/bytes?n=" + std::to_string(kSize)));
    std::vector<std::int64_t> seen;
    std::int64_t lastTotal = 0;
    request->saveTo(path.string()).onProgress(detached([&](std::int64_t got, std::int64_t total) {
        seen.push_back(got);
        lastTotal = total;
    }));
    HttpResponse r = fetch(request);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(lastTotal, kSize);
    // With one call at the end seen would hold only 150,000. Two calls, the first below the full
    // size, show that progress moved while the body was still coming.
    ASSERT_GE(seen.size(), 2u) << "progress only at the end";
    EXPECT_LT(seen.front(), kSize) << "the first progress comes before the file is whole";
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    std::filesystem::remove(path);
}

TEST_F(Http, StreamsFragmentsToTheMainThread) {
    auto request = HttpRequest::create(HttpMethod::Get, server.url("/bytes?n=2000000"));
    std::int64_t total = 0;
    int fragments = 0;
    bool inOrder = true;
    request->stream(512 * 1024, detached([&](std::span<const std::byte> data) {
                        // Before it is increased, total is the offset of the fragment's first
                        // byte, which must therefore be total % 251. If the first fragment has
                        // 524,288 bytes, the second has to begin with 200. A lost, doubled or
                        // swapped fragment breaks this.
                        if (!data.empty() && static_cast<int>(data[0]) != static_cast<int>(total % 251))
                            inOrder = false;
                        total += static_cast<std::int64_t>(data.size());
                        ++fragments;
                    }));
    HttpResponse r = fetch(request);
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(total, 2'000'000);
    EXPECT_TRUE(inOrder);
    // 2,000,000 / 524,288 is about 3.8, so full fragments make four, the last one shorter. The
    // range allows for other cuts but not for one notice per packet.
    EXPECT_GE(fragments, 3);
    EXPECT_LE(fragments, 6);
}

TEST_F(Http, AbortEndsOnceAsAborted) {
    auto request = HttpRequest::create(HttpMethod::Get, server.url("/stall"));
    int calls = 0;
    HttpState end{};
    bool started = false;
    request->onHeaders(detached([&](const HttpResponse&) { started = true; }));
    client.send(request, detached([&](const HttpResponse& r) {
                    ++calls;
                    end = r.state;
                }));
    // Waiting for the headers makes sure that the abort meets a transfer under way and not one
    // still to be started.
    ASSERT_TRUE(pump([&] { return started; }));
    request->abort();
    // The second abort has to be harmless: it must not bring a second done call.
    request->abort();
    // The state changes within abort() itself, before the queue is drained; the done call follows
    // later through the queue.
    EXPECT_EQ(request->state(), HttpState::Aborted);
    ASSERT_TRUE(pump([&] { return calls > 0 && client.active() == 0; }));
    // Gives a late second notice time to reach the queue, so that the count of one below means
    // something.
    std::this_thread::sleep_for(50ms);
    queue.drain();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(end, HttpState::Aborted);
}

TEST_F(Http, StalledAndLyingServersEndInTimeOutOrError) {
    auto started = std::chrono::steady_clock::now();
    auto silent = HttpRequest::create(HttpMethod::Get, server.url("/silent"));
    silent->timeout(0.4);
    HttpResponse r = fetch(silent);
    EXPECT_EQ(r.state, HttpState::TimedOut) << stateName(r.state) << " " << r.error;
    EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);

    auto stalled = HttpRequest::create(HttpMethod::Get, server.url("/stall"));
    stalled->timeout(0.4);
    r = fetch(stalled);
    EXPECT_EQ(r.state, HttpState::TimedOut);
    // A time-out keeps what had already been received, here the status, so a TimedOut response may
    // still carry a 200. Look at the state or at ok(), not at the status alone.
    EXPECT_EQ(r.status, 200) << "the headers had arrived";

    // An answer that never ends, too slowly to be worth waiting for: no time-out was asked for, and still it ends.
    auto drip = HttpRequest::create(HttpMethod::Get, server.url("/drip"));
    drip->stallAfter(1);
    r = fetch(drip);
    EXPECT_EQ(r.state, HttpState::TimedOut) << stateName(r.state) << " " << r.error;
    EXPECT_GT(r.received, 0);

    r = fetch(HttpRequest::create(HttpMethod::Get, server.url("/lie")));
    EXPECT_EQ(r.state, HttpState::Error);
    EXPECT_FALSE(r.ok());
    EXPECT_FALSE(r.error.empty());

    // Nobody listens on the port any more.
    int port = 0;
    {
        // The server lives just long enough to be given a free port. Once it is gone a connection
        // there is refused, so no status line comes and the status stays 0.
        testing::LoopbackServer gone;
        port = gone.port();
    }
    r = fetch(HttpRequest::create(HttpMethod::Get, "http://127.0.0.1:" + std::to_string(port) + "/"));
    EXPECT_EQ(r.state, HttpState::Error);
    EXPECT_EQ(r.status, 0);
}

TEST_F(Http, TwentyTransfersAtOnce) {
    std::vector<std::shared_ptr<HttpRequest>> requests;
    int finished = 0;
    auto started = std::chrono::steady_clock::now();
    for (int i = 0; i < 20; ++i) {
        requests.push_back(HttpRequest::create(HttpMethod::Get, server.url("/delay?ms=400")));
        // Only good answers count, so a single failed transfer keeps finished below 20 and shows
        // as a pump that ran out of time.
        client.send(requests.back(), detached([&](const HttpResponse& r) { finished += r.ok(); }));
    }
    // Nothing has been drained yet, so active() has to count a transfer from the moment it is
    // sent.
    EXPECT_EQ(client.active(), 20);
    ASSERT_TRUE(pump([&] { return finished == 20; }, 20s));
    // Two at a time would need 10 rounds of 0.4 s, which is already 4 s, so passing takes at least
    // three side by side.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 4s) << "one after another would take 8 s";
}

// A server that gives each connection a worker and keeps idle ones open leaves a connection it has not taken up
// unanswered for seconds: one host never gets more connections than such servers commonly have workers.
TEST_F(Http, OneHostGetsAtMostItsShareOfConnections) {
    int finished = 0;
    for (int i = 0; i < HttpClient::kMaxParallel; ++i)
        client.send(HttpRequest::create(HttpMethod::Get, server.url("/delay?ms=200")),
                    detached([&](const HttpResponse& r) { finished += r.ok(); }));
    ASSERT_TRUE(pump([&] { return finished == HttpClient::kMaxParallel; }, 20s));
    // The number comes from the server's side, so it tells how many requests really were there
    // together and not how many the client believed it had opened.
    EXPECT_LE(server.mostDelayedAtOnce(), HttpClient::kMaxPerHost);
    EXPECT_GT(server.mostDelayedAtOnce(), 1) << "transfers to one host still run side by side";
}

TEST_F(Http, PinnedAddressAndReachability) {
    // Names under .test are reserved and do not exist in the public DNS, so the first fetch fails
    // and the later ones can succeed only through the address given to the client or to the
    // request.
    std::string url = "http://lessons.pellomar.test:" + std::to_string(server.port()) + "/echo";
    HttpResponse r = fetch(HttpRequest::create(HttpMethod::Get, url));
    EXPECT_EQ(r.state, HttpState::Error) << "the name does not resolve";

    client.pin("lessons.pellomar.test", "127.0.0.1");
    r = fetch(HttpRequest::create(HttpMethod::Get, url));
    EXPECT_TRUE(r.ok()) << r.error;
    // Pinning changes only where the connection goes: the Host header still carries the name,
    // which a server with several sites needs.
    EXPECT_NE(r.body.find("Host: lessons.pellomar.test"), std::string::npos);
    // Without this the request's own resolve() below would prove nothing, as the client's pin
    // would still answer for the name.
    client.unpin("lessons.pellomar.test");

    auto perRequest = HttpRequest::create(HttpMethod::Get, url);
    perRequest->resolve("lessons.pellomar.test", "127.0.0.1");
    EXPECT_TRUE(fetch(perRequest).ok());

    HttpClient::setReachability(Reachability::NotReachable);
    int before = server.hits();
    r = fetch(HttpRequest::create(HttpMethod::Get, server.url("/echo")));
    EXPECT_EQ(r.state, HttpState::Error);
    EXPECT_EQ(server.hits(), before) << "nothing is sent without a network";
}

TEST_F(Http, CertificatesAreChecked) {
    testing::LoopbackServer tls(true);
    HttpResponse r = fetch(HttpRequest::create(HttpMethod::Get, tls.url("/echo")));
    EXPECT_EQ(r.state, HttpState::Error);
    // No hit means that the refusal came during the TLS handshake, before a path or a header was
    // sent.
    EXPECT_EQ(tls.hits(), 0) << "a self-signed certificate is refused before any request";
}

TEST(HttpRedirects, WhatSaysWhoAsksStaysWithItsOrigin) {
    using enum RedirectStep;
    struct Case {
        const char* from;
        const char* to;
        HttpMethod method;
        int status;
        RedirectStep step;
    };
    const Case cases[] = {
        {"http://api.test/a", "http://api.test/b", HttpMethod::Get, 302, Follow},
        {"http://api.test/a", "http://api.test:80/b", HttpMethod::Post, 307, Follow},
        {"http://api.test/a", "http://api.test/b", HttpMethod::Post, 302, FollowAsGet},
        {"http://api.test/a", "http://api.test/b", HttpMethod::Put, 303, FollowAsGet},
        {"https://api.test/a", "https://API.test:443/b", HttpMethod::Post, 308, Follow},
        {"http://api.test/a", "http://cdn.test/b", HttpMethod::Get, 301, FollowBare},
        {"http://api.test/a", "http://api.test:8080/b", HttpMethod::Post, 302, FollowBare},
        {"http://api.test/a", "https://api.test/b", HttpMethod::Get, 301, FollowBare},
        {"http://api.test/a", "http://cdn.test/b", HttpMethod::Post, 307, Stay},
        {"http://api.test/a", "http://cdn.test/b", HttpMethod::Patch, 308, Stay},
        {"https://api.test/a", "http://api.test/b", HttpMethod::Get, 302, Refuse},
        {"https://api.test/a", "http://cdn.test/b", HttpMethod::Post, 307, Refuse},
        {"http://api.test/a", "file:///etc/hostname", HttpMethod::Get, 302, Refuse},
        {"http://api.test/a", "ftp://api.test/b", HttpMethod::Get, 302, Refuse},
    };
    for (auto& c : cases)
        EXPECT_EQ(redirectStep(c.from, c.to, c.method, c.status), c.step)
            << c.from << " -> " << c.to << " " << methodName(c.method) << " " << c.status;
}

TEST_F(Http, ARedirectToAnotherOriginCarriesNoCredentialsNorBody) {
    testing::LoopbackServer other;
    auto via = [&](const char* code, const std::string& to) {
        std::string escaped;
        // The target travels inside the query of /redirect, so its own ? and = are escaped to keep
        // them from being read as part of that query: /bytes?n=1000 becomes /bytes%3Fn%3D1000.
        for (char c : to) escaped += c == '?' ? "%3F" : c == '=' ? "%3D" : std::string(1, c);
        return server.url(std::string("/redirect?code=") + code + "&to=" + escaped);
    };
    auto signedIn = [](HttpRequest& r) {
        r.header("X-Uid", "42").header("X-Token", "secret").header("Range", "bytes=0-");
    };

    // Another host and port: followed as a bare GET, the session left behind.
    for (auto method : {HttpMethod::Get, HttpMethod::Post}) {
        // The codes differ on purpose: a GET may follow even a 307 to another origin, while a POST
        // gets there only with a code that lets it turn into a GET, such as 302.
        auto request = HttpRequest::create(method, via(method == HttpMethod::Get ? "307" : "302", other.url("/echo")));
        signedIn(*request);
        if (method == HttpMethod::Post) request->field("score", "97");
        HttpResponse r = fetch(request);
        EXPECT_TRUE(r.ok()) << r.error;
        EXPECT_EQ(r.url, other.url("/echo"));
        EXPECT_TRUE(r.body.starts_with("GET\n")) << r.body;
        EXPECT_EQ(r.body.find("X-Token"), std::string::npos) << r.body;
        EXPECT_EQ(r.body.find("X-Uid"), std::string::npos) << r.body;
        EXPECT_EQ(r.body.find("score"), std::string::npos) << r.body;
    }

    // A POST's 307 elsewhere is not followed at all.
    const int before = other.hits();
    auto post = HttpRequest::create(HttpMethod::Post, via("307", other.url("/echo")));
    signedIn(*post);
    post->field("score", "97");
    HttpResponse r = fetch(post);
    // The caller is handed the redirect itself as the final answer: Finished, with status 307 and
    // not ok. The unchanged hit count shows that the body went nowhere else.
    EXPECT_EQ(r.state, HttpState::Finished);
    EXPECT_EQ(r.status, 307);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(other.hits(), before);

    // The same origin gets the whole request again.
    auto same = HttpRequest::create(HttpMethod::Post, via("307", "/echo"));
    signedIn(*same);
    same->field("score", "97");
    r = fetch(same);
    EXPECT_TRUE(r.ok());
    EXPECT_NE(r.body.find("POST\n"), std::string::npos) << r.body;
    EXPECT_NE(r.body.find("X-Token: secret"), std::string::npos) << r.body;
    EXPECT_NE(r.body.find("param score=97"), std::string::npos) << r.body;

    // A redirect's own page never reaches a file the body streams into.
    auto path = std::filesystem::temp_directory_path() / ("pellomar-redirected-" + std::to_string(::getpid()));
    auto saved = HttpRequest::create(HttpMethod::Get, via("302", other.url("/bytes?n=1000")));
    saved->saveTo(path.string());
    r = fetch(saved);
    EXPECT_TRUE(r.ok()) << r.status << " " << r.error;
    // Exactly 1000 bytes: any part of the redirect's page in the file would make it longer.
    EXPECT_EQ(std::filesystem::file_size(path), 1000u);
    std::filesystem::remove(path);
}

TEST_F(Http, HeadersNeverCarryLineBreaks) {
    auto request = HttpRequest::create(HttpMethod::Get, server.url("/echo"));
    // Sent as it stands, the value would end its header line and begin a second one. The name
    // after the break must not appear in the echo at all, so joining the two parts into one value
    // would fail as well, and the header beside it must still be sent.
    request->header("X-Name", "a\r\nX-Injected: 1").header("X-Fine", "ok");
    HttpResponse r = fetch(request);
    EXPECT_EQ(r.body.find("X-Injected"), std::string::npos);
    EXPECT_NE(r.body.find("X-Fine: ok"), std::string::npos);
}

} // namespace
} // namespace pellomar

namespace pellomar {
namespace {

// Sends a request whose handler holds the request, waits, and lets the client go (draining the queue or not, as an
// app that quits before its next frame does). Whether the request and its handler were let go.
bool letGoAtShutdown(const std::string& route, int waitMs, bool drain) {
    HttpClient::setReachability(Reachability::ViaLocalArea);
    testing::LoopbackServer server;
    // Watches the request without owning it, so expired() is true only when the client, the queue
    // and the handler have all let go.
    std::weak_ptr<HttpRequest> left;
    {
        MainQueue queue;
        auto client = std::make_unique<HttpClient>(queue);
        auto request = HttpRequest::create(HttpMethod::Get, server.url(route));
        left = request;
        // The handler owns the request it is sent with. If the request or the client kept the
        // handler after the end, the two would hold each other and never be freed.
        client->send(request, detached([request](const HttpResponse&) {}));
        request.reset();
        // The wait chooses the case: 100 ms on /silent leaves the request without an answer, 300
        // ms on /echo leaves an answer that was not handed over yet.
        std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
        client.reset();
        // The client goes first, as it refers to the queue. Without the drain, the notices still
        // waiting are destroyed with the queue, and what they hold has to be freed then.
        if (drain) queue.drain();
    }
    server.release();
    return left.expired();
}

// A request still waiting for its answer when the client goes away: a handler that holds the request must not keep
// both alive for ever.
TEST(HttpShutdown, ARequestUnderWayIsLetGoWithItsHandlers) { EXPECT_TRUE(letGoAtShutdown("/silent", 100, true)); }

// An answer that came but was never handed over, because the app quit first, lets its handlers go too.
TEST(HttpShutdown, AnAnswerNeverDeliveredIsLetGo) { EXPECT_TRUE(letGoAtShutdown("/echo", 300, false)); }

TEST(HttpClientGone, AbortingARequestWhoseClientWasShutDownOnlyMarksIt) {
    HttpClient::setReachability(Reachability::ViaLocalArea);
    testing::LoopbackServer server;
    MainQueue queue;
    auto request = HttpRequest::create(HttpMethod::Get, server.url("/delay?ms=300"));
    {
        // The client is destroyed at the end of this scope, long before the 300 ms answer is due,
        // while the request lives on outside it.
        HttpClient client(queue);
        client.send(request, detached([](const HttpResponse&) {}));
    }
    request->abort();
    EXPECT_EQ(request->state(), HttpState::Aborted);
    // Whatever the client or the abort left in the queue runs now, and has to manage without the
    // client.
    queue.drain();
}

} // namespace
} // namespace pellomar
