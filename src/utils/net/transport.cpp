/*
 * Serves TCP connections and a UDP socket on one background thread and passes what they receive to
 * the main thread. A connect or accept handler starts a read chain that re-arms itself; each read
 * is cut into payloads and queued under a lock. `S_Dispatch` swaps the queues out, runs the
 * callbacks without holding those locks, and then reports state changes. Sends bypass the loop and
 * write to the descriptor on the calling thread. The dispatcher has to exist before a connection
 * is listed, because creating it runs `S_Close`, which empties the list.
 */
#include "utils/net/transport.h"

#include "platform/base/log.h"
#include "platform/scene/engine.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "utils/log/log.h"
#include "utils/net/c_bytes.h"
#include "utils/text/string_extend.h"

#include <asio.hpp>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <future>
#include <thread>

namespace pellomar {

namespace {

using asio::ip::tcp;
using asio::ip::udp;

/// The background thread that serves every socket's connects, reads and accepts.
class IoLoop {
public:
    static IoLoop& get() {
        static IoLoop loop;
        return loop;
    }
    asio::io_context& context() { return context_; }

private:
    // The work guard keeps `run()` from returning while no operation is pending. `context_` is
    // declared first because the guard is built from it and the thread runs it.
    IoLoop() : guard_(asio::make_work_guard(context_)) {
        thread_ = std::thread([this] {
            // An exception that escapes a handler comes out of `run()`; the loop logs it and
            // enters `run()` again, so one failing handler does not end the service for the other
            // sockets. A normal return means the context was stopped.
            for (;;) {
                try {
                    context_.run();
                    return;
                } catch (const std::exception& failure) { logError("transport loop: {}", failure.what()); }
            }
        });
    }
    // `stop()` makes `run()` return even with reads still pending. The join must come before the
    // members are destroyed, since the thread uses `context_` until then.
    ~IoLoop() {
        guard_.reset();
        context_.stop();
        if (thread_.joinable()) thread_.join();
    }
    asio::io_context context_;
    asio::executor_work_guard<asio::io_context::executor_type> guard_;
    std::thread thread_;
};

// Guards `connectionList`, which the calling thread, the accept handler on the loop thread and the
// dispatcher all change.
std::mutex& listLock() {
    static std::mutex lock;
    return lock;
}
std::vector<TcpConnection>& connectionList() {
    static std::vector<TcpConnection> list;
    return list;
}

// Size of one read, not a limit on a frame: a longer frame is gathered over several reads in
// `oldData`.
constexpr size_t kReceiveBuffer = 64 * 1024;

/// Writes all bytes to a socket that asio may keep in non-blocking mode, waiting while its send buffer is full.
bool sendAll(int fd, std::span<const uint8_t> bytes) {
    // One `send` may take only a part. If 65536 of 100000 bytes go out, the next call starts at
    // offset 65536 with 34464 left. An empty span returns true without a call.
    size_t sent = 0;
    while (sent < bytes.size()) {
        // `MSG_NOSIGNAL` turns a write to a closed peer into an error return; without it SIGPIPE
        // would by default end the process.
        ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
            pollfd wait{fd, POLLOUT, 0};
            // The 2000 ms apply to each wait, not to the whole write, so a slow peer that keeps
            // taking a little can hold the caller longer. A timeout (0) and a poll error (-1) both
            // end the write.
            if (::poll(&wait, 1, 2000) <= 0) return false;
            continue;
        }
        return false;
    }
    return true;
}

} // namespace

// Keeps the asio types out of the header. The buffer and timer must outlive pending operations,
// which holds because the handlers capture the owning shared pointer.
struct CTcpConnectT2L4::Impl {
    explicit Impl(asio::io_context& context) : socket(context), timer(context) {}
    tcp::socket socket;
    asio::steady_timer timer;
    std::vector<uint8_t> buffer = std::vector<uint8_t>(kReceiveBuffer);
};

// The friend through which `Listener`, which lives in an unnamed namespace, reaches the private
// constructor and fields of a connection.
struct TransportAccess {
    static TcpConnection make(CTcpConnectT2L4::CParameter parameter) {
        // Plain `new`, because the constructor is private and `std::make_shared` could not call
        // it.
        return TcpConnection(new CTcpConnectT2L4(std::move(parameter)));
    }
    static tcp::socket& socket(const TcpConnection& c) { return c->impl_->socket; }
    /// An accepted client: up at once, reporting through the listener's callbacks.
    static void accepted(const TcpConnection& c) {
        // With the error overload a peer that has already gone gives a default endpoint with port
        // 0 instead of an exception.
        asio::error_code ignored;
        auto peer = c->impl_->socket.remote_endpoint(ignored);
        c->remoteIp_ = peer.address().to_string();
        c->remotePort_ = peer.port();
        // The order matters to the main thread: `refreshState` reads `connectState_` first, so
        // once it sees Success it must find `accepted_` set, to pick the listener's callback, and
        // `connected_` true, or it would turn the state into Fail.
        c->accepted_ = true;
        c->connected_ = true;
        c->connectState_ = CTcpConnectT2L4::E_ConnectState::e02_Success;
        c->startReading();
    }
};

namespace {
// The one listening socket with the callbacks that its accepted clients share. `acceptor` is null
// while nothing listens; `port` keeps its last value after a close.
struct Listener {
    std::unique_ptr<tcp::acceptor> acceptor;
    CTcpConnectT2L4::CParameter parameter{"", 0};
    uint16_t port = 0;

    // Keeps one accept pending; each success arms the next, and an error ends the chain.
    void accept() {
        // A posted accept may run after `S_CloseListener` has already reset the acceptor.
        if (!acceptor) return;
        // The connection object exists before its client does, because the accept fills its
        // socket. Capturing it in the handler keeps it alive meanwhile.
        auto connection = TransportAccess::make(CTcpConnectT2L4::CParameter("", 0));
        acceptor->async_accept(TransportAccess::socket(connection), [this, connection](const asio::error_code& error) {
            if (error) {
                // Closing the acceptor completes the pending accept with `operation_aborted`,
                // which is an ordinary shutdown and not worth a log line.
                if (error != asio::error::operation_aborted)
                    Log::i(CTcpConnectT2L4::tag, "端口出错uuuuuuuuuuuuuuuuu：" + error.message());
                return;
            }
            {
                std::lock_guard guard(listLock());
                // Listed only once a client is there. Until `accepted` sets Success the state is
                // `e01_wait`, for which a dispatch pass reports nothing.
                connectionList().push_back(connection);
            }
            TransportAccess::accepted(connection);
            accept();
        });
    }
};
Listener& listener() {
    // The loop is made first so that it outlives the listener's acceptor at exit.
    IoLoop::get();
    static Listener shared;
    return shared;
}
} // namespace

CTcpConnectT2L4::CTcpConnectT2L4(CParameter parameter)
    : parameter(std::move(parameter)), impl_(std::make_unique<Impl>(IoLoop::get().context())) {}

// Defined here because destroying the `unique_ptr` needs the complete `Impl`.
CTcpConnectT2L4::~CTcpConnectT2L4() = default;

// Lists the connection and returns at once, still in `e01_wait`; the attempt itself runs on the
// loop thread. A later `S_Dispatch` pass turns its result into the callback.
TcpConnection CTcpConnectT2L4::S_BeginConnect(const CParameter& parameter) {
    // Must come before the connection is listed: when this call builds the dispatcher it runs
    // `S_Close`, which would drop the new entry.
    CSocketMessageHandle::GetInstance();
    TcpConnection connection = TransportAccess::make(parameter);
    {
        std::lock_guard guard(listLock());
        connectionList().push_back(connection);
    }
    // Copied because the posted work runs after this call may have returned, when the referenced
    // parameter can be gone.
    std::string ip = parameter.ip;
    uint16_t port = parameter.port;
    bool v6 = parameter.IsIPV6;
    int32_t timeout = parameter.waitTimeout;
    asio::post(IoLoop::get().context(), [connection, ip, port, v6, timeout] {
        Impl& impl = *connection->impl_;
        asio::error_code error;
        // Parses numeric addresses and resolves no host names, so "localhost" fails here. An
        // address of the other family fails too, for example "::1" with `IsIPV6` false.
        auto address = asio::ip::make_address(ip, error);
        if (error || address.is_v6() != v6) {
            if (!error) error = asio::error::address_family_not_supported;
            logWarning("tcp链接失败了__________Connected=={}______{}__{}__", false, ip, port);
            connection->fail();
            return;
        }
        impl.timer.expires_after(std::chrono::milliseconds(timeout));
        // The timer and the connect race. On expiry `e` is clear and the socket is closed, which
        // makes the connect handler run with an error and call `fail()`. A cancelled wait arrives
        // with an error and does nothing.
        impl.timer.async_wait([connection](const asio::error_code& e) {
            if (!e) {
                asio::error_code ignored;
                connection->impl_->socket.close(ignored); // the pending connect ends with an error
            }
        });
        impl.socket.async_connect(tcp::endpoint(address, port), [connection, ip, port](const asio::error_code& e) {
            connection->impl_->timer.cancel();
            if (e) {
                logWarning("tcp链接失败了__________Connected=={}______{}__{}__", false, ip, port);
                connection->fail();
                return;
            }
            asio::error_code ignored;
            auto peer = connection->impl_->socket.remote_endpoint(ignored);
            connection->remoteIp_ = peer.address().to_string();
            connection->remotePort_ = peer.port();
            connection->connected_ = true;
            logInfo("tcp链接成功__________Connected=={}_______{}__{}___", true, ip, port);
            // Set after the remote address and `connected_`, so that a main-thread pass that sees
            // Success finds both in place.
            connection->connectState_ = E_ConnectState::e02_Success;
            connection->startReading();
        });
    });
    return connection;
}

// Keeps one read pending. The handler holds `self`, so the connection lives until the read
// completes even if the list has dropped it.
void CTcpConnectT2L4::startReading() {
    auto self = shared_from_this();
    impl_->socket.async_read_some(asio::buffer(impl_->buffer), [self](const asio::error_code& error, size_t count) {
        if (error == asio::error::eof || (!error && count == 0)) {
            logError("玩家>{}  离开--- 信息长度没有超过2", self->parameter.ip);
            self->fail();
            return;
        }
        if (error) {
            // `S_Close` clears `connected_` before it closes the socket, so a local close passes
            // silently and a break from outside is logged.
            if (self->connected_) Log::Ex(tag, "链接中断4992 " + error.message());
            self->fail();
            return;
        }
        self->onRead(count);
        // Armed again only after `onRead` has consumed the bytes, because the next read overwrites
        // the same buffer. A cleared `connected_` ends the chain.
        if (self->connected_) self->startReading();
    });
}

// The span covers the whole 65536-byte buffer and `count` tells how much of it is new. A frame
// with a 100000-byte payload cannot fit in one read, so its first part waits in `oldData` and the
// payload is queued on a later read.
void CTcpConnectT2L4::onRead(size_t count) {
    try {
        CBytes::S_RecvCuttingBytes(std::span<const uint8_t>(impl_->buffer), count, oldData,
                                   [this](std::vector<uint8_t> payload) {
                                       std::lock_guard guard(queueLock_);
                                       o_TempMessageQueue.push_back(std::move(payload));
                                   });
    } catch (const std::exception& failure) { logError("消息处理失败235:{}", failure.what()); }
}

// Runs on the loop thread and only records the loss. The next dispatch pass sees `e03_Fail`,
// unlists the connection and calls the result callback with null.
void CTcpConnectT2L4::fail() {
    connected_ = false;
    connectState_ = E_ConnectState::e03_Fail;
    asio::error_code ignored;
    impl_->socket.close(ignored);
}

// Clearing `connected_` at once makes further sends refuse, and lets `refreshState` turn Success
// into Fail if the connection is still listed. The socket and timer are closed on the loop thread,
// where their handlers run; `self` keeps the object alive until then.
void CTcpConnectT2L4::S_Close() {
    connected_ = false;
    auto self = shared_from_this();
    asio::post(IoLoop::get().context(), [self] {
        asio::error_code ignored;
        self->impl_->timer.cancel();
        self->impl_->socket.close(ignored);
    });
}

bool CTcpConnectT2L4::S_SendMessageObs(uint8_t moduleType, uint8_t msgType, std::string_view msg) {
    return _S_SendMessage(CBytes::S_MessageSerialize(moduleType, msgType, msg));
}
bool CTcpConnectT2L4::S_SendMessageObs(uint8_t moduleType, uint8_t msgType, std::span<const uint8_t> bytes) {
    return _S_SendMessage(CBytes::S_MessageSerialize(moduleType, msgType, bytes));
}
bool CTcpConnectT2L4::S_SendMessage(std::string_view msg) { return _S_SendMessage(CBytes::S_MessageSerialize(msg)); }
bool CTcpConnectT2L4::S_SendMessage(std::span<const uint8_t> bytes) {
    if (CBytes::S_L3BytesIsSerialize(bytes)) return _S_SendMessage(bytes);
    const std::span<const uint8_t> parts[1] = {bytes};
    return _S_SendMessage(CBytes::S_MessageSerialize(std::span<const std::span<const uint8_t>>(parts)));
}

// Writes on the calling thread and may block while the peer's window is full.
bool CTcpConnectT2L4::_S_SendMessage(std::span<const uint8_t> frame) {
    // Only logs: a frame above 65535 bytes is still sent whole.
    if (frame.size() > 65535) Log::EF(tag, "数据太长...被限制了.........");
    if (!connected_) {
        // Marks the connection failed, so the next dispatch pass drops it and reports null. This
        // also holds for one still connecting: wait for the result callback before sending.
        connectState_ = E_ConnectState::e03_Fail;
        return false;
    }
    // Held for the whole frame, since `sendAll` may need several writes and frames from two
    // threads would otherwise mix.
    std::lock_guard guard(sendLock_);
    if (!sendAll(impl_->socket.native_handle(), frame)) {
        Log::Ex(tag, "发送消息错误");
        return false;
    }
    return true;
}

void CTcpConnectT2L4::dispatch() {
    std::vector<std::vector<uint8_t>> payloads;
    {
        std::lock_guard guard(queueLock_);
        // The swap keeps the lock short and the callbacks outside it, so a callback may call
        // `CSocketMessageHandle::S_Close`, which takes the same lock.
        payloads.swap(o_TempMessageQueue);
    }
    const CParameter& callbacks = accepted_ ? listenerParameter() : parameter;
    for (auto& payload : payloads) {
        // Read before the payload is moved into the callback, for the error text. Missing bytes
        // count as 0: a payload {7} gives 7 and 0.
        int first = payload.size() > 0 ? payload[0] : 0, second = payload.size() > 1 ? payload[1] : 0;
        try {
            callbacks.d_TcpMessageHandleEvent(std::move(payload));
        } catch (const std::exception& failure) {
            Log::EF(CSocketMessageHandle::tag, "tcp处理消息错误:___{0}-{1}__{2}__{3}_", first, second, failure.what(),
                    Log::S_GetInfo(failure));
        }
    }
}

// `connectState_` is the current state and `listenerState` the one last reported; comparing them
// makes each success reach the callback once.
void CTcpConnectT2L4::refreshState() {
    E_ConnectState state = connectState_;
    if (state == E_ConnectState::e01_wait) {
        listenerState = E_ConnectState::e01_wait;
    } else if (state == E_ConnectState::e02_Success) {
        if (!connected_) {
            connectState_ = E_ConnectState::e03_Fail;
        } else if (listenerState != E_ConnectState::e02_Success) {
            // Recorded before the callback runs, so that a callback that throws is not called
            // again on the next pass.
            listenerState = E_ConnectState::e02_Success;
            (accepted_ ? listenerParameter() : parameter).d_ConnectResultCallBack(shared_from_this());
        }
    }
}

bool CTcpConnectT2L4::S_StartupTcpListener(uint16_t zPort) {
    CSocketMessageHandle::GetInstance();
    Listener& shared = listener();
    try {
        // The constructor opens, binds and listens, and throws on failure. `shared` is changed
        // only after that, so a failed start leaves an earlier listener as it was.
        auto acceptor = std::make_unique<tcp::acceptor>(IoLoop::get().context(), tcp::endpoint(tcp::v4(), zPort));
        shared.port = acceptor->local_endpoint().port();
        shared.acceptor = std::move(acceptor);
    } catch (const std::exception& failure) {
        Log::i(tag, std::string("端口出错uuuuuuuuuuuuuuuuu：") + failure.what());
        return false;
    }
    asio::post(IoLoop::get().context(), [] { listener().accept(); });
    return true;
}

// Closes on the loop thread and waits for it. Never call it from a loop handler: the wait would
// block the very thread that must run the close. The wait also keeps `closed`, captured by
// reference, alive. Accepted connections stay open.
void CTcpConnectT2L4::S_CloseListener() {
    Listener& shared = listener();
    if (!shared.acceptor) return;
    std::promise<void> closed;
    auto done = closed.get_future();
    asio::post(IoLoop::get().context(), [&shared, &closed] {
        asio::error_code ignored;
        shared.acceptor->close(ignored);
        shared.acceptor.reset();
        closed.set_value();
    });
    done.wait();
}

uint16_t CTcpConnectT2L4::S_ListenerPort() { return listener().port; }
CTcpConnectT2L4::CParameter& CTcpConnectT2L4::listenerParameter() { return listener().parameter; }

std::string CTcpConnectT2L4::O_WebIp() {
    if (parameter.ip.empty()) parameter.ip = std::string(kWebFallbackIp);
    return parameter.ip;
}

// Opening a socket shows that the system knows the address family, not that any network is
// reachable over it.
bool CTcpConnectT2L4::OSSupportsIPv4() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd >= 0) ::close(fd);
    return fd >= 0;
}
bool CTcpConnectT2L4::OSSupportsIPv6() {
    int fd = ::socket(AF_INET6, SOCK_STREAM, 0);
    if (fd >= 0) ::close(fd);
    return fd >= 0;
}

// ---- UDP ----

CUdpConnectT2L0* CUdpConnectT2L0::instance = nullptr;
Callback<void(std::vector<uint8_t>, CUdpConnectT2L0::EndPoint)> CUdpConnectT2L0::d_UdpMessageHandleEvent;

namespace {
std::mutex& udpLock() {
    static std::mutex lock;
    return lock;
}
std::vector<std::vector<uint8_t>>& udpQueue() {
    static std::vector<std::vector<uint8_t>> queue;
    return queue;
}
// Runs parallel to `udpQueue`: entry n is the sender of datagram n. Both are pushed, swapped and
// cleared under `udpLock`, or the pairs would shift.
std::vector<CUdpConnectT2L0::EndPoint>& udpQueueAddress() {
    static std::vector<CUdpConnectT2L0::EndPoint> queue;
    return queue;
}
} // namespace

struct CUdpConnectT2L0::Impl {
    explicit Impl(asio::io_context& context) : socket(context) {}
    udp::socket socket;
    udp::endpoint sender;
    // Larger than any UDP payload over IPv4 (at most 65507 bytes), so a datagram is not cut short.
    std::vector<uint8_t> buffer = std::vector<uint8_t>(65536);
    std::atomic<bool> o_isReceiveMsg{false};
};

namespace {
// Keeps one receive pending, because `sender` and `buffer` are shared by successive receives. The
// handler owns `impl`, not the connection object, which may be gone.
void receiveDatagrams(const std::shared_ptr<CUdpConnectT2L0::Impl>& impl) {
    if (!impl->o_isReceiveMsg) return;
    impl->socket.async_receive_from(
        asio::buffer(impl->buffer), impl->sender, [impl](const asio::error_code& error, size_t count) {
            if (error) {
                // Other errors re-arm the receive. Closing clears the flag first and then aborts
                // the operation, so the chain ends there.
                if (impl->o_isReceiveMsg && error != asio::error::operation_aborted) receiveDatagrams(impl);
                return;
            }
            {
                std::lock_guard guard(udpLock());
                udpQueue().emplace_back(impl->buffer.begin(),
                                        impl->buffer.begin() + static_cast<std::ptrdiff_t>(count));
                udpQueueAddress().push_back({impl->sender.address().to_string(), impl->sender.port()});
            }
            receiveDatagrams(impl);
        });
}
} // namespace

CUdpConnectT2L0::CUdpConnectT2L0(uint16_t listenerPort) : impl_(std::make_shared<Impl>(IoLoop::get().context())) {
    // Comes before `instance` is set, because building the dispatcher runs `S_Close`, which would
    // act on this half-made object.
    CSocketMessageHandle::GetInstance();
    instance = this;
    uint32_t port = listenerPort;
    // Walks upward from the wanted port while it is in use. If 65534 and 65535 are both taken, the
    // port becomes 0 and the system picks a free one. Any other error stops with `port_` 0 and
    // nothing received.
    for (;;) {
        asio::error_code error;
        impl_->socket.close(error);
        impl_->socket.open(udp::v4(), error);
        if (!error) impl_->socket.bind(udp::endpoint(udp::v4(), static_cast<uint16_t>(port)), error);
        if (!error) break;
        if (error != asio::error::address_in_use || port == 0) {
            Log::E(tag, "Udp发送出错256:" + error.message());
            return;
        }
        port = port >= 65535 ? 0 : port + 1;
        Log::wF(tag, "端口__{0}_被占用，端口++", port);
    }
    asio::error_code ignored;
    port_ = impl_->socket.local_endpoint(ignored).port();
    Log::iF(tag, CString_Extend::S_SetLogColor("udp监听端口__{0}", "00ff88"), port_);
    // Set before the first receive is posted, which returns at once when the flag is false.
    impl_->o_isReceiveMsg = true;
    asio::post(IoLoop::get().context(), [impl = impl_] { receiveDatagrams(impl); });
}

CUdpConnectT2L0::~CUdpConnectT2L0() {
    S_CloseListener();
    // A newer object may have taken over `instance`, and that pointer must stay.
    if (instance == this) instance = nullptr;
}

void CUdpConnectT2L0::S_SendMessageObs(uint8_t moduleType, uint8_t msgType, std::string_view msg,
                                       const EndPoint& ipAddress) {
    S_SendMessageObs(moduleType, msgType,
                     std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(msg.data()), msg.size()), ipAddress);
}
void CUdpConnectT2L0::S_SendMessageObs(uint8_t moduleType, uint8_t msgType, std::span<const uint8_t> data,
                                       const EndPoint& ipAddress) {
    // The two type bytes stand directly before the data: module 3, type 7 and data {1, 2} go out
    // as 03 07 01 02.
    std::vector<uint8_t> datagram{moduleType, msgType};
    datagram.insert(datagram.end(), data.begin(), data.end());
    _S_SendMessage(datagram, ipAddress);
}
void CUdpConnectT2L0::S_SendMessage(std::string_view msg, std::string_view ipAddress) {
    // Splits at the last colon. Without one the whole text is the address and the port is 0; port
    // text that is no number also gives 0.
    auto colon = ipAddress.rfind(':');
    int port = 0;
    if (colon != std::string_view::npos) port = std::atoi(std::string(ipAddress.substr(colon + 1)).c_str());
    S_SendMessage(msg, ipAddress.substr(0, colon), port);
}
void CUdpConnectT2L0::S_SendMessage(std::string_view msg, std::string_view ip, int port) {
    S_SendMessage(msg, EndPoint{std::string(ip), static_cast<uint16_t>(port)});
}
void CUdpConnectT2L0::S_SendMessage(std::string_view msg, const EndPoint& ipAddress) {
    _S_SendMessage(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(msg.data()), msg.size()), ipAddress);
}
void CUdpConnectT2L0::S_SendMessage(std::span<const uint8_t> bytes, const EndPoint& ipAddress) {
    _S_SendMessage(bytes, ipAddress);
}
void CUdpConnectT2L0::_S_SendMessage(std::span<const uint8_t> data, const EndPoint& ipAddress) {
    asio::error_code error;
    auto address = asio::ip::make_address(ipAddress.address, error);
    if (error) {
        Log::E(tag, "Udp发送出错256:" + error.message());
        return;
    }
    // Sent on the descriptor itself: the socket object belongs to the receiving thread.
    udp::endpoint to(address, ipAddress.port);
    if (::sendto(impl_->socket.native_handle(), data.data(), data.size(), MSG_NOSIGNAL, to.data(),
                 static_cast<socklen_t>(to.size())) < 0)
        Log::E(tag, std::string("Udp发送出错256:") + std::strerror(errno));
}

void CUdpConnectT2L0::S_CloseListener() {
    // The exchange lets the first call close and later ones return at once, so the destructor may
    // follow an explicit close. The wait below rules out calling this from the loop thread.
    if (!impl_->o_isReceiveMsg.exchange(false)) return;
    std::promise<void> closed;
    auto done = closed.get_future();
    asio::post(IoLoop::get().context(), [impl = impl_, &closed] {
        asio::error_code ignored;
        impl->socket.close(ignored);
        closed.set_value();
    });
    done.wait();
}

void CUdpConnectT2L0::dispatch() {
    std::vector<std::vector<uint8_t>> payloads;
    std::vector<EndPoint> senders;
    {
        std::lock_guard guard(udpLock());
        payloads.swap(udpQueue());
        senders.swap(udpQueueAddress());
    }
    for (size_t n = 0; n < payloads.size(); ++n) {
        try {
            // Passed without a move, because the catch below still reads the first two bytes.
            d_UdpMessageHandleEvent(payloads[n], senders[n]);
        } catch (const std::exception& failure) {
            Log::EF(CSocketMessageHandle::tag, "Udp处理消息错误:___{0}-{1}__{2}__{3}_",
                    payloads[n].size() > 0 ? payloads[n][0] : 0, payloads[n].size() > 1 ? payloads[n][1] : 0,
                    failure.what(), Log::S_GetInfo(failure));
        }
    }
}

// ---- dispatcher ----

CSocketMessageHandle* CSocketMessageHandle::instance = nullptr;

// Returns null while no engine exists; then nothing runs `S_Dispatch` each frame, and queued
// payloads wait until someone calls it.
CSocketMessageHandle* CSocketMessageHandle::GetInstance() {
    if (instance || !Engine::exists()) return instance;
    S_Close();
    Node& node = engine().scenes().keptScene().addRoot("C_SocketConnect");
    node.keepAcrossScenes();
    instance = &node.add<CSocketMessageHandle>();
    return instance;
}

void CSocketMessageHandle::onFrame() { S_Dispatch(); }

void CSocketMessageHandle::onDestroyed() {
    if (instance == this) instance = nullptr;
}

// Returns a copy, so a pass can walk it without the lock while callbacks start or drop
// connections.
std::vector<TcpConnection> CSocketMessageHandle::connections() {
    std::lock_guard guard(listLock());
    return connectionList();
}

// The closed connections also leave the list, so later passes do not report them with a null
// callback.
void CSocketMessageHandle::S_Close() {
    if (CUdpConnectT2L0::instance) CUdpConnectT2L0::instance->S_CloseListener();
    for (const TcpConnection& connection : connections()) {
        connection->S_Close();
        std::lock_guard guard(connection->queueLock_);
        connection->o_TempMessageQueue.clear();
    }
    CTcpConnectT2L4::S_CloseListener();
    {
        std::lock_guard guard(listLock());
        connectionList().clear();
    }
    std::lock_guard guard(udpLock());
    udpQueue().clear();
    udpQueueAddress().clear();
}

// Payloads go before state, so what arrived ahead of a loss is delivered before the null report.
// The inner try keeps a throwing result callback from stopping the remaining connections.
void CSocketMessageHandle::S_Dispatch() {
    try {
        for (const TcpConnection& connection : connections()) {
            connection->dispatch();
            try {
                connection->refreshState();
                if (connection->connectState() == CTcpConnectT2L4::E_ConnectState::e03_Fail &&
                    connection->listenerState != CTcpConnectT2L4::E_ConnectState::e03_Fail) {
                    // Recorded and unlisted before the callback, so a loss is reported once even
                    // if the callback throws. The list lock is released first, because a callback
                    // may reconnect through `S_BeginConnect`, which takes it.
                    connection->listenerState = CTcpConnectT2L4::E_ConnectState::e03_Fail;
                    {
                        std::lock_guard guard(listLock());
                        auto& list = connectionList();
                        list.erase(std::remove(list.begin(), list.end(), connection), list.end());
                    }
                    connection->resultCallback()(nullptr);
                }
            } catch (const std::exception& failure) {
                Log::EF(tag, "tcp状态刷新 出错:___{0}-{1}__", failure.what(), Log::S_GetInfo(failure));
            }
        }
        CUdpConnectT2L0::dispatch();
    } catch (const std::exception& failure) { logError("错误......{}...{}", failure.what(), Log::S_GetInfo(failure)); }
}

} // namespace pellomar
