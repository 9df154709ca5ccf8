#include "content/update/verified_download.h"

#include "platform/data/digest.h"
#include "platform/io/files.h"
#include "standins/server/sample_server.h"
#include "standins/server/server_log.h"
#include "support/test_world.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

namespace pellomar {
namespace {

namespace fs = std::filesystem;

class DownloadFixture : public ::testing::Test {
protected:
    explicit DownloadFixture(EngineSettings settings = {.headless = true}) : world(settings) {}
    void SetUp() override {
        root = fs::temp_directory_path() / ("verified_download_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "samples/app");
        target = (root / "device/big.ab").string();
        for (int i = 0; body.size() < 300000; ++i) body += std::to_string(i * 7919) + ",";
        ASSERT_TRUE(writeFileAtomic((root / "samples/app/big.ab").string(), body));
        server::ServerSettings settings{root / "samples", root / "data"};
        settings.log = root / "server.log";
        server = std::make_unique<server::SampleServer>(settings);
        ASSERT_TRUE(server->start());
        expected = {int64_t(body.size()), md5OfFile((root / "samples/app/big.ab").string()).value_or("")};
    }
    void TearDown() override {
        server.reset();
        fs::remove_all(root);
    }
    /// The statuses the server answered the archive with, in order.
    std::vector<int> statuses() {
        std::vector<int> all;
        std::ifstream in(root / "server.log");
        for (std::string text; std::getline(in, text);)
            if (auto line = server::readLogLine(text); line && line->path == "/files/app/big.ab")
                all.push_back(line->status);
        return all;
    }
    std::optional<bool> fetch(const std::string& url) {
        std::optional<bool> outcome;
        auto download = downloadVerified(url, target, expected, 10, [&](bool ok, const std::string&) { outcome = ok; });
        world.until([&] { return outcome.has_value(); }, 20);
        return outcome;
    }

    testing::TestWorld world;
    fs::path root;
    std::string body;
    std::unique_ptr<server::SampleServer> server;
    ExpectedFile expected;
    std::string target;
};

class VerifiedDownloadTest : public DownloadFixture {};

/// On the real clock, as in the app: a frame does not wait for the transfers in flight, so their headers are taken
/// while the body still comes.
class VerifiedDownloadLiveTest : public DownloadFixture {
protected:
    VerifiedDownloadLiveTest() : DownloadFixture({.headless = false}) {}
};

TEST_F(VerifiedDownloadTest, ABrokenTransferGoesOnFromWhereItStopped) {
    server->injectFault("/files/app/big.ab", server::FaultKind::Cut, 1);
    EXPECT_EQ(fetch(server->baseUrl() + "files/app/big.ab"), true);
    EXPECT_EQ(readTextFile(target), body);
    EXPECT_EQ(statuses(), (std::vector<int>{200, 206})) << "the rest only, asked with its range";
    EXPECT_FALSE(fs::exists(target + ".temp"));
    EXPECT_FALSE(fs::exists(resumeRecordOf(target + ".temp")));
}

TEST_F(VerifiedDownloadTest, APartLeftByAnEarlierRunIsBuiltOnOnlyForTheSameAddressAndFile) {
    const std::string url = server->baseUrl() + "files/app/big.ab";
    // The transfer breaks every time: the part and its record stay for the next start.
    server->injectFault("/files/app/big.ab", server::FaultKind::Cut, kResumeAttempts + 1);
    EXPECT_EQ(fetch(url), false);
    ASSERT_TRUE(fs::exists(target + ".temp"));
    ASSERT_TRUE(fs::exists(resumeRecordOf(target + ".temp")));
    const auto left = fs::file_size(target + ".temp");
    EXPECT_GT(left, 0u);
    EXPECT_LT(left, body.size());

    // The next start goes on from the part.
    const auto before = statuses().size();
    EXPECT_EQ(fetch(url), true);
    EXPECT_EQ(readTextFile(target), body);
    EXPECT_EQ(statuses().back(), 206);
    EXPECT_EQ(statuses().size(), before + 1);

    // A part of another address, or of a file that changed since, is not built on.
    fs::remove(target);
    ASSERT_TRUE(writeFileAtomic(target + ".temp", body.substr(0, 1000)));
    ASSERT_TRUE(writeFileAtomic(resumeRecordOf(target + ".temp"), "\"stale\"\n" + url));
    EXPECT_EQ(fetch(url), true);
    EXPECT_EQ(statuses().back(), 200) << "If-Range with a validator the file no longer has: the whole file";
    ASSERT_TRUE(writeFileAtomic(target + ".temp", "garbage"));
    ASSERT_TRUE(writeFileAtomic(resumeRecordOf(target + ".temp"), "\"x\"\nhttp://elsewhere/big.ab"));
    fs::remove(target);
    EXPECT_EQ(fetch(url), true);
    EXPECT_EQ(readTextFile(target), body);
}

// A run killed after the last byte came and before the part was checked leaves the whole file under its part's name:
// its range then starts past the file's end (416), and the part is checked as it stands, not fetched again.
TEST_F(VerifiedDownloadTest, APartThatWasWholeWhenTheAppClosedIsCheckedWithoutFetchingItAgain) {
    const std::string url = server->baseUrl() + "files/app/big.ab";
    server->injectFault("/files/app/big.ab", server::FaultKind::Cut, kResumeAttempts + 1);
    ASSERT_EQ(fetch(url), false);
    const auto record = readTextFile(resumeRecordOf(target + ".temp"));
    ASSERT_TRUE(record);
    std::string wrong = body;
    wrong[wrong.size() / 2] ^= 1;
    const struct {
        const char* name;
        std::string part;
        std::vector<int> answers;
    } cases[] = {
        {"the whole file", body, {416}},
        {"its length, other bytes", wrong, {416, 200}}, // asked for once more past the caches
        {"longer than the file", body + "tail", {416, 200}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(target);
        ASSERT_TRUE(writeFileAtomic(target + ".temp", c.part));
        ASSERT_TRUE(writeFileAtomic(resumeRecordOf(target + ".temp"), *record));
        const auto before = statuses().size();
        EXPECT_EQ(fetch(url), true);
        EXPECT_EQ(readTextFile(target), body);
        const auto all = statuses();
        EXPECT_EQ(std::vector<int>(all.begin() + long(before), all.end()), c.answers);
        EXPECT_FALSE(fs::exists(target + ".temp"));
        EXPECT_FALSE(fs::exists(resumeRecordOf(target + ".temp")));
    }
}

TEST_F(VerifiedDownloadTest, AStaleCachedCopyIsAskedForOnceMorePastTheCaches) {
    // A cache that answers the plain address with an old copy, and the file itself when the address is new to it.
    httplib::Server cache;
    const std::string fresh = body;
    cache.Get("/big.ab", [fresh](const httplib::Request& request, httplib::Response& response) {
        response.set_content(request.has_param("md5") ? fresh : std::string("an old archive"),
                             "application/octet-stream");
    });
    const int port = cache.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { cache.listen_after_bind(); });
    while (!cache.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(fetch("http://127.0.0.1:" + std::to_string(port) + "/big.ab"), true);
    EXPECT_EQ(readTextFile(target), body);
    cache.stop();
    serving.join();

    // Wrong bytes from the file itself as well: the download fails and leaves nothing under the target's name.
    fs::remove(target);
    expected.md5 = "00000000000000000000000000000000";
    EXPECT_EQ(fetch(server->baseUrl() + "files/app/big.ab"), false);
    EXPECT_FALSE(fs::exists(target));
    EXPECT_FALSE(fs::exists(target + ".temp"));
}

TEST_F(VerifiedDownloadTest, AServerThatSendsMoreThanTheFileIsStoppedAndLeavesNothing) {
    // Each answer is stopped by the server only once it has sent far more than the file, as a server that never ends
    // its body would be by the time-out, with the disk full of it.
    constexpr std::size_t kMostSent = std::size_t(64) << 20;
    struct Case {
        const char* name;
        bool announced; // the length is named in the headers, else the body comes in chunks
    } cases[] = {{"without end", false}, {"announcing a huge length", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        httplib::Server endless;
        auto sent = std::make_shared<std::atomic<std::size_t>>(0);
        const std::string chunk(65536, 'x');
        endless.Get("/big.ab", [&](const httplib::Request&, httplib::Response& response) {
            auto provide = [sent, chunk](std::size_t, httplib::DataSink& sink) {
                if (*sent >= kMostSent) return false;
                *sent += chunk.size();
                return sink.write(chunk.data(), chunk.size());
            };
            if (c.announced)
                response.set_content_provider(kMostSent, "application/octet-stream",
                                              [provide](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                                  return provide(offset, sink);
                                              });
            else response.set_chunked_content_provider("application/octet-stream", provide);
        });
        const int port = endless.bind_to_any_port("127.0.0.1");
        std::thread serving([&] { endless.listen_after_bind(); });
        while (!endless.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        fs::remove(target);
        EXPECT_EQ(fetch("http://127.0.0.1:" + std::to_string(port) + "/big.ab"), false);
        EXPECT_FALSE(fs::exists(target));
        EXPECT_FALSE(fs::exists(target + ".temp"));
        // Asked once more past the caches, each answer stopped soon after the file's length.
        EXPECT_LT(sent->load(), 2 * (body.size() + (std::size_t(4) << 20)));
        endless.stop();
        serving.join();
    }
}

/// A file server of one kind, for what a resumed download meets in the world.
class OddServer {
public:
    enum class Kind {
        Ranges,        // answers a range with 206 and its ETag, as a static server does
        IgnoresRanges, // always the whole file with 200
        OtherFile,     // a 206 from the right byte, but with another file's ETag
        OtherLength,   // a 206 from the right byte, of a file of another length
    };

    OddServer(std::string body, Kind kind) : body_(std::move(body)), kind_(kind) {
        // A server that does not take ranges answers as if none had been asked for.
        server_.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response&) {
            if (kind_ == Kind::IgnoresRanges) const_cast<httplib::Request&>(request).ranges.clear();
            return httplib::Server::HandlerResponse::Unhandled;
        });
        server_.Get("/big.ab",
                    [this](const httplib::Request& request, httplib::Response& response) { serve(request, response); });
        server_.set_keep_alive_max_count(1);
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~OddServer() {
        release();
        server_.stop();
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/big.ab"; }
    /// The first answer sends this many bytes and then waits, as a transfer does when the app is closed under it.
    void holdFirstAfter(std::size_t bytes) {
        std::lock_guard lock(mutex_);
        holdAfter_ = bytes;
    }
    void release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        wake_.notify_all();
    }
    /// The Range header of every request, in order ("" for none), and whether it was asked past the caches.
    std::vector<std::string> ranges() {
        std::lock_guard lock(mutex_);
        return ranges_;
    }

private:
    // The server cuts the range out of what the provider gives (and names it in Content-Range), so the provider
    // offers the whole file it stands for: the real one, or under a part's request another of its kind.
    void serve(const httplib::Request& request, httplib::Response& response) {
        std::size_t hold = 0;
        {
            std::lock_guard lock(mutex_);
            // A request past the caches is one the download made after it found wrong bytes.
            ranges_.push_back(request.get_header_value("Range") + (request.has_param("md5") ? " past caches" : ""));
            hold = std::exchange(holdAfter_, 0);
        }
        const bool part = !request.ranges.empty();
        if (part) response.status = 206;
        response.set_header("Accept-Ranges", "bytes");
        auto file = std::make_shared<std::string>(body_);
        if (part && kind_ == Kind::OtherFile) *file = std::string(body_.size(), 'x');
        if (part && kind_ == Kind::OtherLength) *file += "0123456789";
        response.set_header("ETag", part && kind_ == Kind::OtherFile ? "\"v2\"" : "\"v1\"");
        response.set_content_provider(
            file->size(), "application/octet-stream",
            [this, file, hold](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                if (hold > 0 && offset >= hold) {
                    std::unique_lock lock(mutex_);
                    wake_.wait(lock, [this] { return released_; });
                    return false; // the connection ends here, as under a closed app
                }
                const std::size_t end = hold > 0 ? std::min(offset + length, hold) : offset + length;
                sink.write(file->data() + offset, end - offset);
                return true;
            });
    }

    std::string body_;
    Kind kind_;
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::size_t holdAfter_ = 0;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool released_ = false;
    std::vector<std::string> ranges_;
};

/// Kills the app in the middle of a transfer: what the disk holds at that moment (the part written so far and its
/// record) is what the next start finds. Gives the part's length.
std::size_t killMidTransfer(testing::TestWorld& world, OddServer& server, const std::string& target,
                            const ExpectedFile& expected) {
    server.holdFirstAfter(100000);
    bool ended = false;
    // The transfer's time-out is far off: a record written when it breaks must not stand in for one written at once.
    auto download =
        downloadVerified(server.url(), target, expected, 60, [&](bool, const std::string&) { ended = true; });
    const std::string temp = target + ".temp";
    std::error_code ec;
    EXPECT_TRUE(
        world.until([&] { return fs::file_size(temp, ec) >= 32768 && !ec && fs::exists(resumeRecordOf(temp)); }, 8))
        << "the part is recorded while it still comes";
    const auto part = readTextFile(temp);
    const auto record = readTextFile(resumeRecordOf(temp));
    // Closed rather than killed, the app keeps the part and its record too.
    download->abort();
    server.release();
    world.until([&] { return ended; }, 20);
    EXPECT_TRUE(fs::exists(temp) && fs::exists(resumeRecordOf(temp)));
    if (!part || !record) return 0;
    EXPECT_TRUE(writeFileAtomic(temp, *part));
    EXPECT_TRUE(writeFileAtomic(resumeRecordOf(temp), *record));
    return part->size();
}

TEST_F(VerifiedDownloadLiveTest, AnAppKilledInTheMiddleOfATransferGoesOnFromThereOrStartsAgainFromZero) {
    struct Case {
        const char* name;
        OddServer::Kind kind;
        bool fromZero; // after the part was asked for
    } cases[] = {
        {"ranges", OddServer::Kind::Ranges, false},
        {"ignores ranges", OddServer::Kind::IgnoresRanges, false},
        {"another file", OddServer::Kind::OtherFile, true},
        {"another length", OddServer::Kind::OtherLength, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(target);
        OddServer odd(body, c.kind);
        const std::size_t left = killMidTransfer(world, odd, target, expected);
        ASSERT_GT(left, 0u);
        std::vector<std::string> ranges{"bytes=" + std::to_string(left) + "-"};
        if (c.fromZero) ranges.push_back("");
        const auto before = odd.ranges().size();
        std::optional<bool> outcome;
        auto download =
            downloadVerified(odd.url(), target, expected, 10, [&](bool ok, const std::string&) { outcome = ok; });
        world.until([&] { return outcome.has_value(); }, 20);
        EXPECT_EQ(outcome, true);
        EXPECT_EQ(readTextFile(target), body);
        const auto all = odd.ranges();
        EXPECT_EQ(std::vector<std::string>(all.begin() + long(before), all.end()), ranges);
        EXPECT_FALSE(fs::exists(target + ".temp"));
        EXPECT_FALSE(fs::exists(resumeRecordOf(target + ".temp")));
    }
}

} // namespace
} // namespace pellomar
