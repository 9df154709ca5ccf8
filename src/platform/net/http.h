// HTTP: requests run on one network thread; every notice (headers, progress, fragments, the end) comes back on the
// main thread. Certificates are always checked. "file:" addresses are read when a caller asks for one directly, never
// when a server redirects to one; see `redirectStep` for what follows a redirect.
//
//   auto request = HttpRequest::create(HttpMethod::Post, url);
//   request->field("app", "pellomar").timeout(5);
//   request->send(bind(this, [this](const HttpResponse& r) { ... }));
#pragma once

#include "platform/base/callback.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pellomar {

class MainQueue;

enum class HttpMethod { Get, Head, Post, Put, Delete, Patch };
std::string_view methodName(HttpMethod method);

/// Where a request is. The last four are ends.
enum class HttpState { Initial, Queued, Processing, Finished, Error, Aborted, ConnectionTimedOut, TimedOut };
std::string_view stateName(HttpState state);

/// Whether the device has a network, as the app sees it. Tests and developer screens switch it.
enum class Reachability { NotReachable, ViaCarrier, ViaLocalArea };

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpResponse {
    HttpState state = HttpState::Initial;
    /// The HTTP status, 0 without a response, and the reason phrase of its status line ("Not Found").
    int status = 0;
    std::string statusMessage;
    /// Names in lower case, in the order received (of the last response after redirects).
    HttpHeaders headers;
    /// The body, unless it was streamed to a file or to a fragment handler.
    std::string body;
    /// A readable reason for an error or time-out; empty otherwise.
    std::string error;
    /// Body bytes received, and the length the server announced (-1 when it announced none).
    std::int64_t received = 0;
    std::int64_t contentLength = -1;
    /// The address finally fetched, after redirects.
    std::string url;
    /// For `resumeInto`: the bytes the file already held that this answer went on from (0 when it started again).
    std::int64_t resumedFrom = 0;
    /// The `errno` of a failed write of the body to its file (a full or read-only disk); 0 otherwise.
    int writeError = 0;
    /// The body ran past the length `atMost` allows, and the transfer was stopped.
    bool overLimit = false;

    /// Finished with a 2xx status.
    bool ok() const { return state == HttpState::Finished && status >= 200 && status < 300; }
    /// The first header of that name (any case), or empty.
    std::string header(std::string_view name) const;
};

/// What becomes of a request that a server redirects from `from` to `to`. Whatever says who asks (the caller's
/// headers, a body) goes only to the origin (scheme, host and port) it was addressed to; nothing goes from https on
/// to http, nor to any other scheme.
enum class RedirectStep {
    Follow,      ///< the same request again, at the same origin
    FollowAsGet, ///< at the same origin, as a GET without the body (303, and a POST's 301 and 302)
    FollowBare,  ///< to another origin, as a GET (a HEAD stays one) without the body or any header but the plain ones
    Stay,        ///< not followed: the redirect is the answer (a body that 307 or 308 would send to another origin)
    Refuse,      ///< not followed, and the request fails
};
RedirectStep redirectStep(const std::string& from, const std::string& to, HttpMethod method, int status);

class HttpClient;

class HttpRequest : public std::enable_shared_from_this<HttpRequest> {
public:
    static std::shared_ptr<HttpRequest> create(HttpMethod method, std::string url);

    HttpMethod method() const { return method_; }
    const std::string& url() const { return url_; }

    /// Sets a header, replacing one of the same name (any case).
    HttpRequest& header(std::string name, std::string value);
    /// Adds a header, keeping others of the same name.
    HttpRequest& addHeader(std::string name, std::string value);
    /// A form field: sent URL-encoded, or as a multipart part once any binary part is added.
    HttpRequest& field(std::string name, std::string value);
    /// A binary multipart part.
    HttpRequest& part(std::string name, std::vector<std::byte> data, std::string fileName, std::string contentType);
    /// A raw body.
    HttpRequest& body(std::string data, std::string contentType = "application/octet-stream");
    /// Seconds for the whole transfer (0: no limit beyond the stall guard) and for connecting.
    HttpRequest& timeout(double seconds);
    HttpRequest& connectTimeout(double seconds);
    /// Seconds after which a transfer that moves fewer than `kStallBytesPerSecond` a second has stalled and ends as
    /// timed out (a server that drips its answer is as good as gone); at least one.
    HttpRequest& stallAfter(double seconds);
    static constexpr long kStallBytesPerSecond = 64;
    static constexpr double kStallSeconds = 15;
    /// Gives a file all the time a slow line takes to bring it: no limit on the whole transfer; it ends as timed out
    /// only when it cannot connect within `seconds`, or then stalls for `seconds` (see `stallAfter`). Downloads and
    /// the sound and picture loaders use it, so that a file that is still arriving is never cut short.
    HttpRequest& whileArriving(double seconds = kArrivalSeconds);
    static constexpr double kArrivalSeconds = 30;
    /// Streams the body into a file as it arrives (appending or from empty); the body is not kept in memory.
    HttpRequest& saveTo(std::string path, bool append = false);
    /// Streams the body into a file that may hold the start of it already: the rest is asked for with Range (and
    /// If-Range with a validator, the ETag or Last-Modified that came with that start, so that a file that changed
    /// comes whole), and appended only when the server answers 206 from exactly the file's end; a 200 writes the
    /// file from empty, and any other answer leaves it as it was. An empty or missing file is written from empty.
    HttpRequest& resumeInto(std::string path, std::string validator);
    /// The whole body may be at most this long, the part a resumed file held included: one that announces more or
    /// runs past it ends the transfer as an error, with `overLimit` set.
    HttpRequest& atMost(std::int64_t bytes);
    /// A body streamed to a file stops, as a write that found no room (`ENOSPC`), before the disk it is written to
    /// has fewer than `bytes` free: the settings, records and log that the app goes on writing keep their room.
    /// Every file transfer keeps `kStorageMargin` free unless told otherwise; a negative value keeps nothing.
    HttpRequest& keepFree(std::int64_t bytes);
    /// Streams the body to the main thread in fragments of about `fragmentBytes`; the body is not kept in memory.
    HttpRequest& stream(std::size_t fragmentBytes, Callback<void(std::span<const std::byte>)> onFragment);
    /// Progress of the body: bytes so far and the announced length (-1 when unknown).
    HttpRequest& onProgress(Callback<void(std::int64_t received, std::int64_t total)> progress);
    /// Progress of what is sent: bytes so far and the whole body, about every twentieth part.
    HttpRequest& onUploadProgress(Callback<void(std::int64_t sent, std::int64_t total)> progress);
    /// The status line and headers, once they have arrived.
    HttpRequest& onHeaders(Callback<void(const HttpResponse&)> headers);
    /// Pins the address of a host name for this request (as HTTP DNS does); certificates are still checked
    /// against the host name.
    HttpRequest& resolve(std::string host, std::string address);

    /// Starts it; `done` is called once, on the main thread, with the end state (also for an abort).
    void send(Callback<void(const HttpResponse&)> done = {});
    /// Stops it; the end state is `Aborted`. Nothing happens once it has ended.
    void abort();

    HttpState state() const { return state_; }
    bool done() const { return state_ >= HttpState::Finished; }
    const HttpResponse& response() const { return response_; }

private:
    friend class HttpClient;
    HttpRequest(HttpMethod method, std::string url);

    struct Part {
        std::string name;
        std::string value;
        std::vector<std::byte> data;
        std::string fileName, contentType;
        bool binary = false;
    };

    HttpMethod method_;
    std::string url_;
    HttpHeaders headers_;
    std::vector<Part> parts_;
    bool hasBinaryPart_ = false;
    std::string rawBody_;
    std::string rawType_;
    bool hasRawBody_ = false;
    double timeout_ = 0;
    double connectTimeout_ = 15;
    double stallAfter_ = kStallSeconds;
    std::string savePath_;
    bool appendSave_ = false;
    std::int64_t resumeFrom_ = -1;
    std::int64_t atMost_ = -1;
    std::int64_t keepFree_;
    std::size_t fragmentBytes_ = 0;
    Callback<void(std::span<const std::byte>)> onFragment_;
    Callback<void(std::int64_t, std::int64_t)> onProgress_;
    Callback<void(std::int64_t, std::int64_t)> onUploadProgress_;
    Callback<void(const HttpResponse&)> onHeaders_;
    Callback<void(const HttpResponse&)> onDone_;
    std::vector<std::string> resolve_;

    HttpState state_ = HttpState::Initial;
    HttpResponse response_;
    HttpClient* client_ = nullptr;
    /// False once that client is gone: aborting then only marks the request.
    std::shared_ptr<bool> clientAlive_;
    std::uint64_t id_ = 0;
};

/// The network thread and its transfers.
class HttpClient {
public:
    /// Notices go through `queue`; `beginIo` and `endIo` bracket work that a headless frame should wait for.
    HttpClient(MainQueue& queue, std::function<void()> beginIo = {}, std::function<void()> endIo = {});
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;

    /// The client of the app, on the engine's queue; made on first use, stopped when the engine quits. Code that
    /// destroys an engine without running it (tests) calls `shutdownGlobal` first.
    static HttpClient& global();
    static void shutdownGlobal();

    /// Starts a request on this client; see `HttpRequest::send`.
    void send(std::shared_ptr<HttpRequest> request, Callback<void(const HttpResponse&)> done = {});
    void abort(HttpRequest& request);

    /// Pins a host name to an address for every request (port 80 and 443, or the one given as "host:port").
    void pin(std::string host, std::string address);
    void unpin(const std::string& host);

    /// The device's network state (one for the process).
    static Reachability reachability();
    static void setReachability(Reachability reachability);

    /// Transfers running or waiting.
    int active() const;
    /// At most this many transfers run at once; more wait their turn.
    static constexpr int kMaxParallel = 24;
    /// At most this many connections to one host. A server that gives each connection a worker of its own, and keeps
    /// an idle one open for a few seconds, would otherwise leave the transfers on the connections it has not taken up
    /// waiting for those seconds: eight is the fewest workers such servers commonly start with.
    static constexpr int kMaxPerHost = 8;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// The app's network state.
Reachability reachability();

} // namespace pellomar
