/*
 * Checks HTTP downloads and file helpers against a real server on loopback and a temporary folder.
 * Callbacks arrive while the test world runs frames, so requests are followed by `frameUntil` on
 * something the callback sets. A file download works through a `.temp` file next to its target,
 * and tests put leftovers there to see what is resumed, replaced or kept. Folder, world, log and
 * server are made anew for each test.
 */
#include "utils/io/downloads.h"

#include "log_capture.h"
#include "loop_helpers.h"
#include "support/test_world.h"
#include "utils/io/c_path.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

namespace pellomar {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

/// A small HTTP server on loopback with fixed answers.
class LocalServer {
public:
    // httplib cuts a content to the Range a request asks for, so /ok can serve the resumed
    // downloads without code of its own. The handlers are set before the server's thread starts.
    LocalServer() {
        server.Get("/ok",
                   [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
        server.Get("/partial", [](const httplib::Request&, httplib::Response& res) {
            res.status = 206;
            res.set_content("part", "text/plain");
        });
        server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        server.Get("/range", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            range_ = req.get_header_value("Range");
            res.set_content("short", "application/octet-stream");
        });
        server.set_keep_alive_max_count(1); // each answer closes its connection, so stopping never waits
        // The port is picked while binding, before the thread starts, so `url` is right as soon as
        // the constructor returns.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LocalServer() {
        // Stopping makes the listening call return; the thread has to be joined before its object
        // is destroyed, or the program is terminated.
        server.stop();
        thread.join();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
    httplib::Server server;
    std::thread thread;
    int port = 0;
    /// The Range header of the last request for /range; written on the server's thread.
    std::string range() {
        std::lock_guard lock(mutex);
        return range_;
    }

private:
    std::mutex mutex;
    std::string range_;
};

using testing::frameUntil;

class DownloadsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time apart; the removal clears
        // what an earlier one with the same id may have left.
        folder = fs::temp_directory_path() / ("pellomar-dl-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        C_Path::setDataPath(folder.string());
    }
    void TearDown() override { fs::remove_all(folder); }
    std::string read(const fs::path& path) {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
    fs::path folder;
    testing::TestWorld world;
    testing::CapturedLog log;
    // Declared last, so it is destroyed first and its thread has ended while the log and the world
    // still exist.
    LocalServer server;
};

TEST_F(DownloadsTest, SimpleGetsSucceedOn200And206Only) {
    struct Sink : Trackable {
        std::vector<std::pair<bool, std::string>> results;
    } sink;
    auto done = bind(&sink, [&sink](bool ok, std::optional<std::string> text, std::optional<std::vector<uint8_t>>) {
        sink.results.emplace_back(ok, text.value_or("<none>"));
    });
    HttpReq::Send(server.url("/ok"), false, done);
    HttpReq::Send(server.url("/partial"), false, done);
    HttpReq::Send(server.url("/missing"), false, done);
    ASSERT_TRUE(frameUntil(world, [&] { return sink.results.size() == 3; }));
    // The three answers may arrive in any order. Sorted, the failure comes first, then `hello`,
    // then `part`.
    std::sort(sink.results.begin(), sink.results.end());
    // The server sends a body with its 404, but a failed request passes on no text.
    EXPECT_EQ(sink.results[0], std::make_pair(false, std::string("<none>")));
    EXPECT_EQ(sink.results[1], std::make_pair(true, std::string("hello")));
    EXPECT_EQ(sink.results[2], std::make_pair(true, std::string("part")));
    auto* first = HttpReq::dispatcher();
    HttpReq::Clear();
    world.frames(1);
    // After Clear a dispatcher is there again when asked for, so requests can go on.
    EXPECT_NE(HttpReq::dispatcher(), nullptr);
    (void)first;

    Node& node = world.scene().addRoot("Loader");
    auto& loader = node.add<CDownFile>();
    std::optional<std::vector<uint8_t>> body;
    bool called = false;
    loader.I_HttGet(server.url("/missing"), 5, bind(&sink, [&](std::optional<std::vector<uint8_t>> b) {
                        body = b;
                        called = true;
                    }));
    ASSERT_TRUE(frameUntil(world, [&] { return called; }));
    ASSERT_TRUE(body);
    // Unlike HttpReq::Send, I_HttGet passes on the body of a 404 too, so getting a body does not
    // mean success.
    EXPECT_EQ(std::string(body->begin(), body->end()), "not here");
}

TEST_F(DownloadsTest, AResumedDownloadGoesOnFromWhatItsTemporaryFileHolds) {
    Node& node = world.scene().addRoot("Runner");
    auto& runner = node.add<Behaviour>();
    struct Sink : Trackable {
    } sink;
    const fs::path target = folder / "resumed.txt";
    struct Case {
        const char* held;
        int64_t start;
        const char* why;
    };
    // All three ask to start at 3. `hel` holds exactly 3 bytes, so `lo` is fetched and appended; 7
    // bytes or none do not match the start, and the whole `hello` takes their place.
    for (const Case& c : {Case{"hel", 3, "the rest is appended to the start"},
                          Case{"xxxxxxx", 3, "a start the file does not hold asks for the whole"},
                          Case{"", 3, "no start at all asks for the whole"}}) {
        fs::remove(target);
        // The unnamed stream closes at the end of this statement, so the bytes are written before
        // the loader looks.
        std::ofstream(target.string() + ".temp", std::ios::trunc) << c.held;
        CFileDownLoader loader(runner, server.url("/ok"), target.string(), 10);
        std::optional<bool> outcome;
        loader.d_ComplateEvent = bind(&sink, [&](bool ok) { outcome = ok; });
        loader.I_StartLoad(loader.url, loader.fileSavePath, bind(&sink, [](std::string) {}), c.start);
        ASSERT_TRUE(frameUntil(world, [&] { return outcome.has_value(); })) << c.why;
        EXPECT_TRUE(*outcome) << c.why;
        EXPECT_EQ(read(target), "hello") << c.why;
    }
}

TEST_F(DownloadsTest, FilesArriveWholeAndLeftoversDoNotLeak) {
    Node& node = world.scene().addRoot("Runner");
    auto& runner = node.add<Behaviour>();
    fs::path target = folder / "sub" / "file.bin";
    fs::create_directories(target.parent_path());
    // Longer than the 5 bytes of the answer, so a part of it left in place would show in the
    // result.
    std::ofstream(target.string() + ".temp") << "a much longer leftover of an earlier attempt";
    std::ofstream(target) << "old";
    CFileDownLoader loader(runner, server.url("/range"), target.string(), 10);
    std::optional<bool> outcome;
    std::vector<std::string> progress;
    struct Sink : Trackable {
    } sink;
    loader.d_ComplateEvent = bind(&sink, [&](bool ok) { outcome = ok; });
    loader.d_ProgressEvent = bind(&sink, [&](std::string text) { progress.push_back(text); });
    loader.S_StartLoad();
    ASSERT_TRUE(frameUntil(world, [&] { return outcome.has_value(); }));
    EXPECT_TRUE(*outcome) << (log.entries.empty() ? "" : log.entries.back().log);
    EXPECT_EQ(read(target), "short");
    EXPECT_FALSE(fs::exists(target.string() + ".temp"));
    // S_StartLoad begins at 0 whatever the temporary file holds; resuming takes I_StartLoad with a
    // start.
    EXPECT_EQ(server.range(), "bytes=0-");

    std::ofstream(target, std::ios::trunc) << "keep";
    CFileDownLoader failing(runner, server.url("/missing"), target.string(), 10);
    outcome.reset();
    failing.d_ComplateEvent = bind(&sink, [&](bool ok) { outcome = ok; });
    failing.S_StartLoad();
    ASSERT_TRUE(frameUntil(world, [&] { return outcome.has_value(); }));
    EXPECT_FALSE(*outcome);
    EXPECT_EQ(read(target), "keep");
    // 12 x 1024 + 5 bytes is about 12.005 KB and shows as 12.0. A total of -1 shows as 0.0.
    EXPECT_EQ(CFileDownLoader::progressText(12 * 1024 + 5, 345 * 1024), "接收到的数据==12.0KB/345.0KB");
    EXPECT_EQ(CFileDownLoader::progressText(10, -1), "接收到的数据==0.0KB/0.0KB");
}

TEST_F(DownloadsTest, FileOperations) {
    std::string missing = (folder / "new.bin").string();
    EXPECT_TRUE(CFileOperation::ReadFile(missing).empty());
    // Reading a missing file creates it, so a read can change the folder.
    EXPECT_TRUE(fs::exists(missing));
    std::string exact = (folder / "exact.bin").string();
    CFileOperation::SaveFile(std::vector<uint8_t>(CFileOperation::kReadLimit, 7), exact);
    // A file of exactly the limit can still be read; one byte more throws instead of returning a
    // part.
    EXPECT_EQ(CFileOperation::ReadFile(exact).size(), CFileOperation::kReadLimit);
    CFileOperation::SaveFile(std::vector<uint8_t>(CFileOperation::kReadLimit + 1, 7), exact);
    EXPECT_THROW(CFileOperation::ReadFile(exact), std::length_error);

    std::string text = (folder / "t.txt").string();
    CFileOperation::TxtWriter("abc", text);
    EXPECT_EQ(read(text), "abc\n");
    // Writing replaces the `abc` from before, and each entry gets its own line. TxtRead2 then
    // joins the lines without their breaks.
    CFileOperation::TxtWriter(std::vector<std::string>{"a", "b"}, text);
    EXPECT_EQ(CFileOperation::TxtRead2(text), "ab");
    // A missing file counts as deleted: the result is true, and only the log tells the difference.
    EXPECT_TRUE(CFileOperation::DeleteFile((folder / "nothing").string()));
    EXPECT_EQ(log.count("删除目录出错:_文件不存在"), 1);
    std::string empty = (folder / "empty").string();
    std::ofstream(empty).close();
    EXPECT_EQ(CFileOperation::GetFileMd5(empty), "d41d8cd98f00b204e9800998ecf8427e");
    // The packer is given just a folder and names the archive itself, as `mmm.rar`; unpacking
    // returns the text with its line breaks.
    CFileOperation::S_压缩文件(text, folder.string());
    EXPECT_EQ(CFileOperation::S_解压文件((folder / "mmm.rar").string()), "a\nb\n");
}

} // namespace
} // namespace pellomar
