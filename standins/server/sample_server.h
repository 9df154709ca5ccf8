// The sample server: a real HTTP server on loopback that hands out samples/ and answers the app's API routes.
// Embedded in the app by default (on a free port), or run alone as `pellomar-server` for `--server`.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace pellomar::server {

enum class FaultKind {
    Fail,    // answers 500
    Stall,   // waits `seconds` before answering
    Cut,     // sends half the body, then closes the connection
    Garbled, // answers 200 with a proxy's error page in place of the body
    Retyped, // answers with some members of a JSON body given another type
    Drip,    // sends the headers, then the body a byte a second, and spaces after it, until the client gives up
    // answers with every member of a JSON body's `data` given another type
    Unreadable,
    Endless,      // answers 200 and a body without a length that never ends, as fast as it is taken
    Oversized,    // answers 200, announces a body of 3,000,000,000 bytes and sends it without end
    Empty,        // answers 200 with no body at all
    Truncated,    // answers 200 with the first half of the body, whole as far as HTTP goes
    ErrorBody,    // answers 200 with a JSON body that says the server failed ("error" 500, "data" null)
    NullData,     // answers a JSON body whose "data" is null, "error" 0
    Unauthorized, // answers 401
    Forbidden,    // answers 403
    Unavailable,  // answers 503 with a "Retry-After"
    RedirectLoop, // redirects to itself
    RedirectAway, // redirects to a host where nobody listens
    RedirectFile, // redirects to a "file:" address of this machine
};

/// "fail", "stall", "cut", "garbled", "retyped", "drip", "unreadable", "endless", "oversized", "empty",
/// "truncated", "errorbody", "nulldata", "401", "403", "503", "redirectloop", "redirectaway", "redirectfile".
const char* faultName(FaultKind kind);
/// The kind of that name, or nothing.
std::optional<FaultKind> faultOfName(std::string_view name);
/// Every kind, in the order above.
std::span<const FaultKind> allFaultKinds();

struct ServerSettings {
    /// The folder of sample lessons, games and scores.
    std::filesystem::path samples;
    /// Where posted data, uploads and accounts are kept.
    std::filesystem::path data;
    /// 0 picks a free port.
    int port = 0;
    /// Largest request body accepted.
    std::size_t maxBody = 64u << 20;
    /// The published content tree that /files/ and /web/static/web/ are served from; empty: the samples themselves.
    std::filesystem::path content;
    /// The address clients reach this server by ("https://api.example.org/"), written into every address it hands
    /// out. Empty: the address the request came by, as a front server forwards it (X-Forwarded-Host and
    /// X-Forwarded-Proto) or as the client named it (Host).
    std::string publicUrl;
    /// Where the content tree is reached, when not at the public address ("https://cdn.example.org/").
    std::string contentUrl;
    /// A log of every request answered and every post kept, one JSON object a line, written as it happens:
    /// {"method":"GET","path":"/files/a.png","status":200} and {"kept":"/v2/x","record":"{...}"}; a request that asked
    /// for a range also has "range" (its Range header) and "bytes" (the length of the body answered). Empty: none.
    std::filesystem::path log;
    /// Whether the start-up advert is offered to a signed-in learner.
    bool advert = true;
    /// Each keyed post (a result sent under an `Idempotency-Key`) waits a random share of this many seconds before its
    /// route runs and the rest after it, as on a slow line: an app closed meanwhile may or may not have had its result
    /// taken. 0: no wait.
    double postLatency = 0;
    /// Content files (answers of 200 or 206 under /files/) are sent no faster than this, so that an app can be closed
    /// in the middle of one. 0: as fast as the connection takes them.
    double bytesPerSecond = 0;
};

class SampleServer {
public:
    explicit SampleServer(ServerSettings settings);
    ~SampleServer();
    SampleServer(const SampleServer&) = delete;

    /// Binds 127.0.0.1 and serves on a thread of its own; false when the port cannot be had.
    bool start();
    void stop();
    int port() const;
    /// "http://127.0.0.1:PORT/".
    std::string baseUrl() const;
    /// The address of a path as a client of this server should use it: the published name of a content file, at
    /// the public or content address when set.
    std::string addressOf(const std::string& path) const;

    /// The next `count` requests whose path starts with `pathPrefix` meet the fault (count < 0: all of them).
    void injectFault(std::string pathPrefix, FaultKind kind, int count = 1, double seconds = 10);
    void clearFaults();
    /// From now on each request meets one of the faults by chance, `rate` of them (0 turns this off), drawn from
    /// `seed`; a stall lasts up to `maxStallSeconds`. Injected faults come first.
    void randomFaults(double rate, std::uint64_t seed, double maxStallSeconds = 12);
    /// From now on `rate` of the JSON replies that met no other fault have members of the wrong type (0: none).
    void retypedReplies(double rate);
    /// How many requests met a fault, injected or by chance.
    int faultsMet() const;
    /// How many met each kind of fault, by `faultName`; kinds not met are left out.
    std::map<std::string, int> faultCounts() const;

    /// From now on a shelf of the home screen ("lessons", "games", "practice") also sends this card (JSON text; an
    /// "{origin}" in it stands for the server's address), after the samples' own; false when the text is no object.
    bool addShelfCard(const std::string& shelf, const std::string& card);

    /// Signs the user in as from another phone: the app's session stops working.
    void signInElsewhere(const std::string& uid);

    /// How many requests reached a path (exactly, or the name its file is published by), for tests and scenarios.
    int hits(const std::string& path) const;
    /// Every path that was asked for, with its count.
    std::map<std::string, int> allHits() const;
    /// Called with the path and the kept record (JSON: path, user, fields, files) of every post, on the server's
    /// thread; set it while nothing is being posted.
    void onPost(std::function<void(const std::string& path, const std::string& record)> listener);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace pellomar::server
