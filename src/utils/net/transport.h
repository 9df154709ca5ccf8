// A small message transport: TCP connections that exchange T2L4 frames, as a client or behind a listener, and one UDP
// socket for bare datagrams. Sockets are served on a background thread; whole messages are queued and handed to the
// callbacks on the main thread, once a frame, by the dispatcher `CSocketMessageHandle`.
#pragma once

#include "platform/base/callback.h"
#include "platform/scene/behaviour.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pellomar {

class CTcpConnectT2L4;
using TcpConnection = std::shared_ptr<CTcpConnectT2L4>;

class CTcpConnectT2L4 : public std::enable_shared_from_this<CTcpConnectT2L4> {
public:
    static constexpr std::string_view tag = "CTcpConnectT2L4";

    enum class E_ConnectState { e01_wait = 1, e02_Success = 2, e03_Fail = 3 };

    /// What an outgoing connection is made with; the caller sets the two callbacks.
    struct CParameter {
        CParameter(std::string ip, uint16_t port, bool IsIPV6 = false)
            : ip(std::move(ip)), IsIPV6(IsIPV6), port(port) {}
        std::string ip;
        bool IsIPV6;
        uint16_t port;
        /// How long a connect may take before it counts as failed, in milliseconds.
        int32_t waitTimeout = 2000;
        /// Told the outcome on the main thread: the connection when it is up, null when it failed or was lost.
        Callback<void(TcpConnection)> d_ConnectResultCallBack;
        /// Receives each payload on the main thread.
        Callback<void(std::vector<uint8_t>)> d_TcpMessageHandleEvent;
    };

    /// Starts a connection attempt; the outcome arrives through the parameter's result callback.
    static TcpConnection S_BeginConnect(const CParameter& parameter);
    /// Listens on every local address at `zPort`; accepted connections report through `listenerParameter`'s
    /// callbacks when they are set. Returns false when the port cannot be taken.
    static bool S_StartupTcpListener(uint16_t zPort);
    static void S_CloseListener();
    /// The port the listener took (useful when it was started on port 0).
    static uint16_t S_ListenerPort();
    /// The callbacks of accepted connections.
    static CParameter& listenerParameter();
    /// For builds inside a web page: an empty address becomes the page's host; this app has no page, so the
    /// fallback address (this machine) is used.
    std::string O_WebIp();
    static constexpr std::string_view kWebFallbackIp = "127.0.0.1";
    static bool OSSupportsIPv4();
    static bool OSSupportsIPv6();

    ~CTcpConnectT2L4();

    bool S_SendMessageObs(uint8_t moduleType, uint8_t msgType, std::string_view msg);
    bool S_SendMessageObs(uint8_t moduleType, uint8_t msgType, std::span<const uint8_t> bytes);
    bool S_SendMessage(std::string_view msg);
    /// Sends bytes unchanged when they already are a frame, else a frame holding them.
    bool S_SendMessage(std::span<const uint8_t> bytes);
    /// Writes a ready frame; false when the connection is not up or the write failed.
    bool _S_SendMessage(std::span<const uint8_t> frame);
    void S_Close();

    bool connected() const { return connected_.load(); }
    E_ConnectState connectState() const { return connectState_.load(); }
    E_ConnectState listenerState = E_ConnectState::e01_wait;
    const std::string& RemoteIp() const { return remoteIp_; }
    uint16_t RemotePort() const { return remotePort_; }
    /// The parameters of an outgoing connection; those of the listener for an accepted one.
    CParameter parameter;

    struct Impl;

private:
    explicit CTcpConnectT2L4(CParameter parameter);
    friend class CSocketMessageHandle;
    friend struct TransportAccess;

    void startReading();
    void onRead(size_t count);
    void fail();
    /// Hands queued payloads to the callback and reports state changes, on the main thread.
    void dispatch();
    void refreshState();

    const Callback<void(TcpConnection)>& resultCallback() const {
        return (accepted_ ? listenerParameter() : parameter).d_ConnectResultCallBack;
    }

    std::unique_ptr<Impl> impl_;
    bool accepted_ = false;
    std::atomic<E_ConnectState> connectState_{E_ConnectState::e01_wait};
    std::atomic<bool> connected_{false};
    std::string remoteIp_;
    uint16_t remotePort_ = 0;
    std::vector<uint8_t> oldData;
    std::mutex queueLock_;
    std::vector<std::vector<uint8_t>> o_TempMessageQueue;
    std::mutex sendLock_;
};

/// One UDP socket; datagrams carry no frame.
class CUdpConnectT2L0 {
public:
    static constexpr std::string_view tag = "C_UdpConnectT2L0";
    struct EndPoint {
        std::string address;
        uint16_t port = 0;
    };

    /// Binds `listenerPort`, or the next free port after it, and starts receiving.
    explicit CUdpConnectT2L0(uint16_t listenerPort);
    ~CUdpConnectT2L0();

    static CUdpConnectT2L0* instance;
    static Callback<void(std::vector<uint8_t>, EndPoint)> d_UdpMessageHandleEvent;

    void S_SendMessageObs(uint8_t moduleType, uint8_t msgType, std::string_view msg, const EndPoint& ipAddress);
    void S_SendMessageObs(uint8_t moduleType, uint8_t msgType, std::span<const uint8_t> data,
                          const EndPoint& ipAddress);
    /// `ipAddress` is "address:port".
    void S_SendMessage(std::string_view msg, std::string_view ipAddress);
    void S_SendMessage(std::string_view msg, std::string_view ip, int port);
    void S_SendMessage(std::string_view msg, const EndPoint& ipAddress);
    void S_SendMessage(std::span<const uint8_t> bytes, const EndPoint& ipAddress);
    void _S_SendMessage(std::span<const uint8_t> data, const EndPoint& ipAddress);
    void S_CloseListener();

    uint16_t port() const { return port_; }

    /// Hands queued datagrams to the callback, on the main thread.
    static void dispatch();

    struct Impl;

private:
    // Shared with the receive handlers, which may still run on the network thread after this object is gone.
    std::shared_ptr<Impl> impl_;
    uint16_t port_ = 0;
};

/// The dispatcher: a component on the kept node "C_SocketConnect" that hands messages over every frame.
class CSocketMessageHandle : public Behaviour {
public:
    static constexpr std::string_view tag = "C_102_SocketMessageHandle";
    /// Creates the dispatcher node once (when an engine runs), starting from a clean state.
    static CSocketMessageHandle* GetInstance();
    static CSocketMessageHandle* instance;
    /// Closes every connection, the listener and the UDP socket, and empties every queue.
    static void S_Close();
    /// One dispatch pass: queued payloads to their callbacks, state changes reported once.
    static void S_Dispatch();
    /// The live connections.
    static std::vector<TcpConnection> connections();

protected:
    void onFrame() override;
    void onDestroyed() override;
};

} // namespace pellomar
