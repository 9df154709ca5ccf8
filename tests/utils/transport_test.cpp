/*
 * Runs the TCP and UDP transports and the log stream against real loopback sockets. Outcomes
 * arrive through callbacks or on another thread, so the tests wait with frameUntil on a TestWorld
 * before they look at what was recorded. Listener parameters, the open connections, the UDP
 * handler and the CLogCat instance are static state shared between tests, which is why tests close
 * or reset what they used before they end.
 */
#include "utils/net/transport.h"

#include "log_capture.h"
#include "loop_helpers.h"
#include "platform/base/log.h"
#include "support/test_world.h"
#include "utils/io/c_path.h"
#include "utils/log/log_cat.h"
#include "utils/net/c_bytes.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace pellomar {
namespace {

using Bytes = std::vector<uint8_t>;
using Clock = std::chrono::steady_clock;

using testing::frameUntil;

// Records what one side of a connection is told. A null entry in results stands for a failed
// connect or a lost connection, so one probe can show both the success and the later loss in
// order.
struct Probe : Trackable {
    std::vector<TcpConnection> results;
    std::vector<Bytes> payloads;
    CTcpConnectT2L4::CParameter parameter(uint16_t port) {
        CTcpConnectT2L4::CParameter p("127.0.0.1", port);
        // Both lambdas capture this, so they go on filling the probe that made the parameter and
        // not a copy of it.
        p.d_ConnectResultCallBack = bind(this, [this](TcpConnection c) { results.push_back(c); });
        p.d_TcpMessageHandleEvent = bind(this, [this](Bytes b) { payloads.push_back(std::move(b)); });
        return p;
    }
};

TEST(TransportTest, ClientAndListenerExchangeFramesAndReportLossOnce) {
    testing::TestWorld world;
    testing::CapturedLog log;
    Probe server, client;
    CTcpConnectT2L4::listenerParameter() = server.parameter(0);
    // Port 0 lets the system pick a free port, which S_ListenerPort then reports to the client.
    // The server's callbacks are set first, so they are in place before a connection can be
    // accepted.
    ASSERT_TRUE(CTcpConnectT2L4::S_StartupTcpListener(0));
    CTcpConnectT2L4::S_BeginConnect(client.parameter(CTcpConnectT2L4::S_ListenerPort()));
    ASSERT_TRUE(frameUntil(world, [&] { return client.results.size() == 1 && server.results.size() == 1; }));
    ASSERT_TRUE(client.results[0]);
    TcpConnection accepted = server.results[0];
    EXPECT_TRUE(accepted->S_SendMessageObs(2, 2, std::string_view()));
    ASSERT_TRUE(frameUntil(world, [&] { return !client.payloads.empty(); }));
    // The two numbers become the first two payload bytes and the empty text adds nothing. The
    // plain S_SendMessage below puts no such bytes in front of its text.
    EXPECT_EQ(client.payloads[0], (Bytes{2, 2}));

    EXPECT_TRUE(client.results[0]->S_SendMessage(std::string_view("hello")));
    ASSERT_TRUE(frameUntil(world, [&] { return !server.payloads.empty(); }));
    EXPECT_EQ(server.payloads[0], (Bytes{'h', 'e', 'l', 'l', 'o'}));

    accepted->S_Close();
    ASSERT_TRUE(frameUntil(world, [&] { return client.results.size() == 2; }));
    EXPECT_EQ(client.results[1], nullptr);
    // Five more frames give a second loss report the chance to show up; the count must stay at
    // two, one for the connect and one for the loss.
    world.frames(5);
    EXPECT_EQ(client.results.size(), 2u);
    // The old handle is still held here, but sending through it after the loss returns false.
    EXPECT_FALSE(client.results[0]->S_SendMessage(std::string_view("late")));
    CSocketMessageHandle::S_Close();
}

TEST(TransportTest, AFailedConnectIsReportedAsNull) {
    testing::TestWorld world;
    Probe client;
    CTcpConnectT2L4::S_BeginConnect(client.parameter(testing::closedPort()));
    ASSERT_TRUE(frameUntil(world, [&] { return !client.results.empty(); }));
    EXPECT_EQ(client.results[0], nullptr);
    // A failed attempt must leave no entry behind in the connection list.
    EXPECT_TRUE(CSocketMessageHandle::connections().empty());
}

TEST(TransportTest, UdpTakesTheNextFreePortAndSendsBareDatagrams) {
    testing::TestWorld world;
    testing::CapturedLog log;
    uint16_t taken = 0;
    // This socket stays open until the checks are done. It keeps the port occupied, so the
    // constructor below has to move on to taken + 1 and log one message about it.
    int fd = testing::boundSocket(SOCK_DGRAM, taken);

    struct Inbox : Trackable {
        std::vector<Bytes> got;
    } inbox;
    CUdpConnectT2L0::d_UdpMessageHandleEvent =
        bind(&inbox, [&inbox](Bytes b, CUdpConnectT2L0::EndPoint) { inbox.got.push_back(std::move(b)); });
    CUdpConnectT2L0 udp(taken);
    EXPECT_EQ(udp.port(), taken + 1);
    EXPECT_EQ(log.count("被占用"), 1);
    udp.S_SendMessage("hi", "127.0.0.1:" + std::to_string(udp.port()));
    ASSERT_TRUE(frameUntil(world, [&] { return !inbox.got.empty(); }));
    // The datagram holds just the two characters, with no length or type bytes around them.
    EXPECT_EQ(inbox.got[0], (Bytes{0x68, 0x69}));
    ::close(fd);
    // The handler is static and would otherwise stay set for later tests after inbox is gone.
    CUdpConnectT2L0::d_UdpMessageHandleEvent = nullptr;
}

/// A log server on loopback that answers with a handshake request, one byte at a time.
class TrickleServer {
public:
    // Binds to port 0 and reads the chosen port back with getsockname, so port is valid once the
    // constructor returns. The thread starts last, in the body, when the listener is ready and the
    // members declared after thread_ have been constructed.
    TrickleServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 1);
        socklen_t size = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
        port = ntohs(address.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    // On Linux the shutdown wakes a thread still blocked in accept, while one already serving sees
    // stop_ after its receive timeout. The join must come before the members go, since serve uses
    // them.
    ~TrickleServer() {
        stop_ = true;
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        thread_.join();
    }
    // Returns a copy taken under the lock, so the test can walk it while serve keeps adding
    // payloads.
    std::vector<Bytes> payloads() {
        std::lock_guard guard(lock_);
        return payloads_;
    }
    uint16_t port = 0;

private:
    void serve() {
        int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0) return;
        // 50000 microseconds, or 50 ms. Without a timeout recv could block for good and neither
        // stop_ nor the deadline would be looked at; a timeout gives n < 0 and simply goes round
        // again.
        timeval wait{0, 50000};
        ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        // Lives outside the loop so that bytes of an unfinished frame are carried over to the next
        // recv.
        Bytes oldData;
        bool asked = false;
        auto deadline = Clock::now() + std::chrono::seconds(8);
        while (!stop_ && Clock::now() < deadline) {
            uint8_t buffer[4096];
            ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n == 0) break;
            if (n > 0)
                CBytes::S_RecvCuttingBytes(std::span<const uint8_t>(buffer, static_cast<size_t>(n)),
                                           static_cast<size_t>(n), oldData, [this](Bytes payload) {
                                               std::lock_guard guard(lock_);
                                               payloads_.push_back(std::move(payload));
                                           });
            // payloads() takes the lock itself, so it must be called after the receive callback
            // has released it; std::mutex cannot be locked twice by one thread.
            if (!asked && !payloads().empty()) {
                asked = true;
                for (uint8_t byte : CBytes::S_MessageSerialize(2, 2, std::string_view())) {
                    ::send(client, &byte, 1, MSG_NOSIGNAL);
                    // The pause makes it likely that the client receives the frame in many pieces
                    // and has to join them.
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                }
            }
        }
        ::close(client);
    }
    int listener_ = -1;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::mutex lock_;
    std::vector<Bytes> payloads_;
};

TEST(LogCatStreamTest, StreamsToARealListenerThatAnswersByteByByte) {
    auto folder = std::filesystem::temp_directory_path() / ("pellomar-stream-" + std::to_string(::getpid()));
    C_Path::setDataPath(folder.string());
    testing::TestWorld world;
    TrickleServer server;
    CLogCat* cat = CLogCat::GetInstance();
    cat->Init(false, false, false);
    // Logged before any connection exists; the test expects it to be delivered once the stream is
    // up.
    Log::E("Stream", "before the connection", false);
    cat->S_StartUp("127.0.0.1", false, server.port);

    auto count = [&](uint8_t module, uint8_t type, std::string_view text) {
        int n = 0;
        // The size test comes first because the two index reads and begin() + 2 need at least two
        // bytes.
        for (const Bytes& p : server.payloads())
            n += p.size() >= 2 && p[0] == module && p[1] == type &&
                 std::string(p.begin() + 2, p.end()).find(text) != std::string::npos;
        return n;
    };
    // The handshake, then the second handshake that answers the server's byte-by-byte request.
    ASSERT_TRUE(frameUntil(world, [&] { return count(2, 2, cat->deviceInfo()) >= 2; }));
    ASSERT_TRUE(frameUntil(world, [&] { return count(6, 0, "before the connection") == 1; }));
    Log::E("Stream", "after the connection", false);
    ASSERT_TRUE(frameUntil(world, [&] { return count(6, 0, "after the connection") == 1; }));
    cat->S_Clear();
    CSocketMessageHandle::S_Close();
    std::filesystem::remove_all(folder);
}

TEST(LogCatStreamTest, ReconnectsOnlyAfterAPause) {
    testing::TestWorld world;
    testing::CapturedLog quiet;
    uint16_t port = testing::closedPort();
    std::atomic<int> attempts = 0; // counted on the transport's thread
    int sink = addLogSink([&](LogLevel, std::string_view text) {
        if (text.find("tcp链接失败了") != std::string_view::npos) ++attempts;
    });
    CLogCat* cat = CLogCat::GetInstance();
    cat->S_StartUp("127.0.0.1", false, port);
    ASSERT_TRUE(frameUntil(world, [&] { return attempts == 1; }));
    // One second is shorter than the pause, so the count must still be one. The next wait adds the
    // full pause and makes the second attempt due.
    world.seconds(1);
    EXPECT_EQ(attempts, 1);
    world.seconds(static_cast<float>(CLogCat::kReconnectPause));
    ASSERT_TRUE(frameUntil(world, [&] { return attempts == 2; }));
    // The sink refers to the local attempts, so it is removed before that variable goes away.
    removeLogSink(sink);
    cat->S_Clear();
    CSocketMessageHandle::S_Close();
}

} // namespace
} // namespace pellomar
