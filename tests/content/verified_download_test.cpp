#include "content/update/verified_download.h"

#include "platform/data/digest.h"
#include "platform/io/files.h"
#include "standins/server/sample_server.h"
#include "standins/server/server_log.h"
#include "support/test_world.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

namespace pellomar {
namespace {

namespace fs = std::filesystem;

class VerifiedDownloadTest : public ::testing::Test {
protected:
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

} // namespace
} // namespace pellomar
