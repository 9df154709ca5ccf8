/*
 * Runs HTTP and file transfers with libcurl on one network thread, while requests and their
 * handlers stay on the main thread. HttpClient::send turns a request into a Transfer, hands it
 * over under a lock and wakes the thread; run starts it, and curl's callbacks collect headers and
 * body. What they learn goes back as closures on the main queue, which update the request and call
 * its handlers unless it is already done. Redirects are followed hop by hop here, so that private
 * headers and bodies stay with their origin.
 */
#include "platform/net/http.h"

#include "platform/base/log.h"
#include "platform/base/main_queue.h"
#include "platform/data/text.h"
#include "platform/io/storage.h"
#include "platform/scene/engine.h"

#include <curl/curl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

namespace pellomar {

namespace {

// A body kept in memory may reach 64 MiB; bodies saved to a file or streamed in fragments are not
// held to this.
constexpr std::size_t kMaxMemoryBody = std::size_t(64) << 20;
/// Fragments waiting for the main thread beyond this pause the transfer, so a slow frame never makes memory grow.
constexpr std::int64_t kMaxQueuedBytes = std::int64_t(2) << 20;
constexpr std::int64_t kProgressEvery = 256 << 10;
constexpr int kMaxRedirects = 10;
/// How often a body streamed to a file looks at the room left on its disk.
constexpr std::int64_t kRoomCheckEvery = std::int64_t(1) << 20;

// Only s is lowered, so the prefix must be given in lower case.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && lowerAscii(s.substr(0, prefix.size())) == prefix;
}

/// The host name and port of an address, for pinning.
std::pair<std::string, int> hostAndPort(const std::string& url) {
    CURLU* u = curl_url();
    std::pair<std::string, int> out{"", 0};
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char* host = nullptr;
        char* port = nullptr;
        if (curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK) out.first = host;
        if (curl_url_get(u, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK) out.second = std::atoi(port);
        curl_free(host);
        curl_free(port);
    }
    curl_url_cleanup(u);
    return out;
}

/// Scheme, host and port: what a redirect must keep for the request's headers and body to go along.
struct Origin {
    std::string scheme, host;
    int port = 0;
    bool operator==(const Origin&) const = default;
};

// Scheme and host are lowered and the scheme's default port is filled in, so an https address with
// an explicit port 443 equals the same one without it. An address that does not parse gives an
// empty origin, which redirectStep refuses as a target for its lack of a scheme.
Origin originOf(const std::string& url) {
    CURLU* u = curl_url();
    Origin out;
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char* scheme = nullptr;
        char* host = nullptr;
        char* port = nullptr;
        if (curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK) out.scheme = lowerAscii(scheme);
        if (curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK) out.host = lowerAscii(host);
        if (curl_url_get(u, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK) out.port = std::atoi(port);
        curl_free(scheme);
        curl_free(host);
        curl_free(port);
    }
    curl_url_cleanup(u);
    return out;
}

// Other 3xx answers, such as 304, are not redirects here and reach the caller as they are.
bool isRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

/// Headers that say nothing of who asks, and so may follow a redirect to another origin.
bool travelsAnywhere(std::string_view name) {
    static constexpr std::string_view kPlain[] = {"range", "if-range", "accept", "accept-language", "accept-encoding"};
    const std::string key = lowerAscii(name);
    return std::find(std::begin(kPlain), std::end(kPlain), key) != std::end(kPlain);
}

} // namespace

std::string_view methodName(HttpMethod method) {
    switch (method) {
    case HttpMethod::Get: return "GET";
    case HttpMethod::Head: return "HEAD";
    case HttpMethod::Post: return "POST";
    case HttpMethod::Put: return "PUT";
    case HttpMethod::Delete: return "DELETE";
    case HttpMethod::Patch: return "PATCH";
    }
    return "GET";
}

std::string_view stateName(HttpState state) {
    switch (state) {
    case HttpState::Initial: return "Initial";
    case HttpState::Queued: return "Queued";
    case HttpState::Processing: return "Processing";
    case HttpState::Finished: return "Finished";
    case HttpState::Error: return "Error";
    case HttpState::Aborted: return "Aborted";
    case HttpState::ConnectionTimedOut: return "ConnectionTimedOut";
    case HttpState::TimedOut: return "TimedOut";
    }
    return "Initial";
}

// Compares with the stored names as they stand, since onHeaderLine lowers them on arrival. The
// first of several equal names wins, and a missing header looks the same as an empty one.
std::string HttpResponse::header(std::string_view name) const {
    std::string key = lowerAscii(name);
    for (auto& [k, v] : headers)
        if (k == key) return v;
    return {};
}

// --- the request -----------------------------------------------------------------------------------------------------

HttpRequest::HttpRequest(HttpMethod method, std::string url)
    : method_(method), url_(std::move(url)), keepFree_(kStorageMargin) {}

// Hands out a shared_ptr from the start because send and abort call shared_from_this, which needs
// one to own the request.
std::shared_ptr<HttpRequest> HttpRequest::create(HttpMethod method, std::string url) {
    return std::shared_ptr<HttpRequest>(new HttpRequest(method, std::move(url)));
}

// Drops each earlier header of that name, whatever its case, before adding the new one; addHeader
// leaves them, for names that may repeat.
HttpRequest& HttpRequest::header(std::string name, std::string value) {
    std::string key = lowerAscii(name);
    std::erase_if(headers_, [&](auto& h) { return lowerAscii(h.first) == key; });
    headers_.emplace_back(std::move(name), std::move(value));
    return *this;
}

HttpRequest& HttpRequest::addHeader(std::string name, std::string value) {
    headers_.emplace_back(std::move(name), std::move(value));
    return *this;
}

HttpRequest& HttpRequest::field(std::string name, std::string value) {
    parts_.push_back({std::move(name), std::move(value), {}, {}, {}, false});
    return *this;
}

// One binary part makes setMethodAndBody send the whole form as multipart, the plain fields with
// it.
HttpRequest& HttpRequest::part(std::string name, std::vector<std::byte> data, std::string fileName,
                               std::string contentType) {
    parts_.push_back({std::move(name), {}, std::move(data), std::move(fileName), std::move(contentType), true});
    hasBinaryPart_ = true;
    return *this;
}

// A raw body takes precedence: fields and parts added to the same request are then not sent.
HttpRequest& HttpRequest::body(std::string data, std::string contentType) {
    rawBody_ = std::move(data);
    rawType_ = std::move(contentType);
    hasRawBody_ = true;
    return *this;
}

HttpRequest& HttpRequest::timeout(double seconds) {
    timeout_ = std::max(0.0, seconds);
    return *this;
}

HttpRequest& HttpRequest::stallAfter(double seconds) {
    // curl takes whole seconds and reads 0 as no stall check. prepare cuts the fraction off, so
    // 2.7 becomes 2, and the floor of 1 keeps a small value from switching the check off.
    stallAfter_ = std::max(1.0, seconds);
    return *this;
}

// For long downloads: no limit on the whole time, but one on connecting and one on how long the
// flow may stay too slow.
HttpRequest& HttpRequest::whileArriving(double seconds) {
    return timeout(0).connectTimeout(seconds).stallAfter(seconds);
}

HttpRequest& HttpRequest::connectTimeout(double seconds) {
    connectTimeout_ = std::max(0.0, seconds);
    return *this;
}

HttpRequest& HttpRequest::saveTo(std::string path, bool append) {
    savePath_ = std::move(path);
    appendSave_ = append;
    return *this;
}

HttpRequest& HttpRequest::atMost(std::int64_t bytes) {
    // A negative limit becomes 0, an empty body at most; left as it was it would mean no limit.
    atMost_ = std::max<std::int64_t>(bytes, 0);
    return *this;
}

// A negative value turns the look at the disk off in roomFor.
HttpRequest& HttpRequest::keepFree(std::int64_t bytes) {
    keepFree_ = bytes;
    return *this;
}

// Asks only for what the file still lacks: with 1500 bytes there it sends "Range: bytes=1500-".
// With If-Range a server whose copy has changed answers 200 with the whole body, and decideResume
// then empties the file first. A missing or empty file gives a plain download.
HttpRequest& HttpRequest::resumeInto(std::string path, std::string validator) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    savePath_ = std::move(path);
    appendSave_ = false;
    resumeFrom_ = -1;
    if (ec || size == 0) return *this;
    resumeFrom_ = static_cast<std::int64_t>(size);
    header("Range", "bytes=" + std::to_string(size) + "-");
    if (!validator.empty()) header("If-Range", std::move(validator));
    return *this;
}

HttpRequest& HttpRequest::stream(std::size_t fragmentBytes, Callback<void(std::span<const std::byte>)> onFragment) {
    // At least 1, because 0 is how a transfer marks that its body is not streamed.
    fragmentBytes_ = std::max<std::size_t>(fragmentBytes, 1);
    onFragment_ = std::move(onFragment);
    return *this;
}

HttpRequest& HttpRequest::onProgress(Callback<void(std::int64_t, std::int64_t)> progress) {
    onProgress_ = std::move(progress);
    return *this;
}

HttpRequest& HttpRequest::onUploadProgress(Callback<void(std::int64_t, std::int64_t)> progress) {
    onUploadProgress_ = std::move(progress);
    return *this;
}

HttpRequest& HttpRequest::onHeaders(Callback<void(const HttpResponse&)> headers) {
    onHeaders_ = std::move(headers);
    return *this;
}

// Ignored unless host is the one in the request's own address. The port is the address's, since
// curl matches its resolve entries by host and port together.
HttpRequest& HttpRequest::resolve(std::string host, std::string address) {
    auto [h, port] = hostAndPort(url_);
    if (lowerAscii(h) == lowerAscii(host))
        resolve_.push_back(host + ":" + std::to_string(port ? port : 80) + ":" + address);
    return *this;
}

void HttpRequest::send(Callback<void(const HttpResponse&)> done) {
    HttpClient::global().send(shared_from_this(), std::move(done));
}

void HttpRequest::abort() {
    if (done()) return;
    // client_ is a bare pointer; the shared flag, cleared first in the client's destructor, tells
    // whether it may still be followed.
    if (client_ && clientAlive_ && *clientAlive_) {
        client_->abort(*this);
        return;
    }
    // Its client was shut down: nothing is in flight any more, and nothing will answer.
    state_ = HttpState::Aborted;
    response_.state = HttpState::Aborted;
    response_.error = "aborted";
    // Held until the function ends: the handler may own the last reference to this request, and
    // dropping it here would destroy the object whose fields are cleared below.
    auto done = std::move(onDone_);
    onDone_ = {};
    onProgress_ = {};
    onHeaders_ = {};
    onFragment_ = {};
}

// --- the network thread ----------------------------------------------------------------------------------------------

/// One transfer, as the network thread sees it. Made on the main thread, then owned by the network thread.
struct Transfer {
    std::shared_ptr<HttpRequest> request; // only touched on the main thread
    std::uint64_t id = 0;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    curl_slist* resolveList = nullptr;
    curl_mime* mime = nullptr;
    // curl keeps a pointer to the post data instead of copying it, so postFields and rawBody must
    // live, unchanged, as long as the easy handle uses them.
    std::string postFields;
    std::string rawBody;
    /// The caller's headers, for a redirect that must leave some of them behind.
    HttpHeaders requestHeaders;

    // Network thread.
    /// Where this hop goes, and how: redirects change both.
    std::string url;
    HttpMethod method = HttpMethod::Get;
    int redirects = 0;
    /// Why a redirect was not followed, when that ends the request.
    std::string refusal;

    std::string body;
    FILE* file = nullptr;
    std::string savePath;
    bool appendSave = false;
    /// A resumed file: the bytes it held, until the answer's headers decide whether it goes on from them (-1: no).
    std::int64_t resumeFrom = -1;
    std::int64_t resumedFrom = 0;
    /// The longest the whole body may be (-1: no limit).
    std::int64_t atMost = -1;
    bool overLimit = false;
    /// The room a file's disk keeps (-1: none), and the body length at which it is looked at next.
    std::int64_t keepFree = -1;
    std::int64_t nextRoomCheck = 0;
    bool discardBody = false;
    std::size_t fragmentBytes = 0;
    std::vector<std::byte> fragment;
    bool wantsProgress = false;
    std::int64_t lastProgress = 0;
    bool wantsUploadProgress = false;
    // Starts at -1 so that a first report of 0 bytes sent still counts as news.
    std::int64_t lastUploadProgress = -1;
    HttpHeaders headers;
    int status = 0;
    std::string statusMessage;
    // Set once this answer is handed to the caller; from then on followRedirect leaves it alone.
    bool headersPosted = false;
    std::int64_t received = 0;
    bool tooLarge = false;
    bool writeFailed = false;
    int writeError = 0;
    // The network thread's own note of the pause; waiting tells the main thread the same.
    bool paused = false;

    // Shared between the threads.
    std::shared_ptr<std::atomic<std::int64_t>> queued = std::make_shared<std::atomic<std::int64_t>>(0);
    std::shared_ptr<std::atomic<bool>> ioHeld = std::make_shared<std::atomic<bool>>(false);
    /// Set while the transfer waits for the main thread to drain its fragments.
    std::shared_ptr<std::atomic<bool>> waiting = std::make_shared<std::atomic<bool>>(false);

    ~Transfer() {
        if (file) std::fclose(file);
        // The handle goes before the lists and the form, which it points to.
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headerList);
        curl_slist_free_all(resolveList);
        curl_mime_free(mime);
    }
};

struct HttpClient::Impl {
    MainQueue& queue;
    std::function<void()> beginIo, endIo;
    CURLM* multi = nullptr;
    std::thread thread;

    // Guards incoming, aborts, resumeCheck and stopping, the fields through which other threads
    // give the network thread work.
    std::mutex lock;
    std::vector<std::unique_ptr<Transfer>> incoming;
    std::vector<std::uint64_t> aborts;
    bool resumeCheck = false;
    bool stopping = false;

    std::map<std::uint64_t, std::unique_ptr<Transfer>> running; // network thread only
    std::vector<std::unique_ptr<Transfer>> unfinished;          // handed back when the thread ends
    /// Every request sent and not known to be done (main thread): at shutdown their handlers are let go.
    std::vector<std::weak_ptr<HttpRequest>> sent;
    // Raised in send before the transfer is handed over, and lowered where a transfer ends:
    // finished, aborted, dropped before its start, or failed on opening its file.
    std::atomic<int> activeCount{0};
    /// Tested by notices still queued when the client goes (both on the main thread).
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    std::map<std::string, std::string> pins; // main thread
    std::uint64_t nextId = 1;

    Impl(MainQueue& q, std::function<void()> b, std::function<void()> e)
        : queue(q), beginIo(std::move(b)), endIo(std::move(e)) {}

    // The exchange makes holding and releasing idempotent: beginIo runs only when the flag goes
    // from false to true, endIo only on the way back. A transfer that pauses, goes on and then
    // finishes therefore keeps the two calls balanced.
    void holdIo(Transfer& t) {
        if (!t.ioHeld->exchange(true) && beginIo) beginIo();
    }
    void releaseIo(const std::shared_ptr<std::atomic<bool>>& held) {
        if (held->exchange(false) && endIo) endIo();
    }

    // curl_multi_wakeup is made to be called from other threads; it ends the poll in run, so new
    // work need not wait for the timeout.
    void wake() {
        if (multi) curl_multi_wakeup(multi);
    }

    void run();
    /// Hands the transfer's reference to its request back to the main thread.
    void letGo(Transfer& t) {
        // An aborted transfer may hold the last reference. Moving it into an empty closure lets
        // the main thread destroy the request, with whatever its handlers own.
        if (t.request) queue.post([request = std::move(t.request)] {});
    }
    // Setting a new transfer up (main thread).
    std::unique_ptr<Transfer> prepare(const std::shared_ptr<HttpRequest>& request, bool isFile);
    static void setMethodAndBody(Transfer& t, const HttpRequest& r);
    static void setHeaders(Transfer& t, const HttpRequest& r);
    void setResolves(Transfer& t, const HttpRequest& r, bool isFile);

    void start(std::unique_ptr<Transfer> t);
    void finish(Transfer& t, CURLcode code);
    /// Sends the transfer on to where a redirect points, or leaves `code` as its end. True while it goes on.
    bool followRedirect(Transfer& t, CURLcode& code);
    void postHeaders(Transfer& t);
    static void decideResume(Transfer& t);
    /// Whether the disk of a body streamed to a file has room for `n` more bytes and the room it keeps.
    static bool roomFor(Transfer& t, std::size_t n);
    void postProgress(Transfer& t);
    static int onTransferInfo(void* self, curl_off_t, curl_off_t, curl_off_t ultotal, curl_off_t ulnow);
    void postFragment(Transfer& t);

    static std::size_t onWrite(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t onHeaderLine(char* data, std::size_t size, std::size_t count, void* self);
    static thread_local Impl* current;
};

/// The network thread's client, for the write callbacks.
thread_local HttpClient::Impl* HttpClient::Impl::current = nullptr;

namespace {
std::atomic<Reachability> deviceReach{Reachability::ViaLocalArea};
} // namespace

HttpClient::HttpClient(MainQueue& queue, std::function<void()> beginIo, std::function<void()> endIo)
    : impl_(std::make_unique<Impl>(queue, std::move(beginIo), std::move(endIo))) {
    // A static local runs its initialiser once per process, so a second client does not initialise
    // curl again.
    static const bool initialised = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    (void)initialised;
    impl_->multi = curl_multi_init();
    // Transfers beyond these limits are queued inside curl, so send never has to turn one away for
    // being too many.
    curl_multi_setopt(impl_->multi, CURLMOPT_MAX_TOTAL_CONNECTIONS, static_cast<long>(kMaxParallel));
    curl_multi_setopt(impl_->multi, CURLMOPT_MAX_HOST_CONNECTIONS, static_cast<long>(kMaxPerHost));
    // Started last: the thread uses the multi handle from its first round.
    impl_->thread = std::thread([impl = impl_.get()] { impl->run(); });
}

HttpClient::~HttpClient() {
    *impl_->alive = false;
    {
        std::lock_guard guard(impl_->lock);
        impl_->stopping = true;
    }
    impl_->wake();
    impl_->thread.join();
    // After the join no other thread touches these lists, so they are read without the lock.
    // Transfers that never started still hold the engine's I/O count and must give it back.
    for (auto& t : impl_->incoming) impl_->releaseIo(t->ioHeld);
    // Requests still under way end here, unanswered. Their handlers are let go, so that a handler which holds its
    // own request (or the object that owns it) does not keep both alive for ever.
    auto release = [](Transfer& t) {
        if (!t.request) return;
        t.request->onDone_ = {};
        t.request->onFragment_ = {};
        t.request->onProgress_ = {};
        t.request->onUploadProgress_ = {};
        t.request->onHeaders_ = {};
    };
    for (auto& t : impl_->incoming) release(*t);
    for (auto& t : impl_->unfinished) release(*t);
    // Also those whose answer is still waiting in the main queue, which may never run now.
    for (auto& weak : impl_->sent)
        if (auto request = weak.lock(); request && !request->done()) {
            request->onDone_ = {};
            request->onFragment_ = {};
            request->onProgress_ = {};
            request->onUploadProgress_ = {};
            request->onHeaders_ = {};
        }
    curl_multi_cleanup(impl_->multi);
}

// Each round takes the pending work under the lock, then acts on it without, so that the main
// thread is not held up by opening files or by curl. After that it drives the transfers, collects
// the ended ones, and sleeps in the poll until there is traffic, a wake-up or the timeout.
void HttpClient::Impl::run() {
    current = this;
    while (true) {
        std::vector<std::unique_ptr<Transfer>> starting;
        std::vector<std::uint64_t> stopping;
        bool resume = false;
        {
            std::lock_guard guard(lock);
            if (this->stopping) break;
            starting.swap(incoming);
            stopping.swap(aborts);
            resume = std::exchange(resumeCheck, false);
        }
        for (auto& t : starting) start(std::move(t));
        for (std::uint64_t id : stopping) {
            auto it = running.find(id);
            // Expected: abort records the id also for a transfer it dropped before the start, and
            // one may have finished before its abort was read.
            if (it == running.end()) continue;
            // A handle must leave the multi handle before the Transfer's destructor cleans it up.
            curl_multi_remove_handle(multi, it->second->easy);
            releaseIo(it->second->ioHeld);
            letGo(*it->second);
            running.erase(it);
            --activeCount;
        }
        if (resume)
            for (auto& [id, t] : running)
                if (t->paused && *t->queued < kMaxQueuedBytes / 2) {
                    t->paused = false;
                    t->waiting->store(false);
                    curl_easy_pause(t->easy, CURLPAUSE_CONT);
                }

        int still = 0;
        curl_multi_perform(multi, &still);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
            // Copied first, because curl_multi_remove_handle makes the message invalid.
            CURLcode code = msg->data.result;
            curl_multi_remove_handle(multi, msg->easy_handle);
            // A followed redirect keeps its Transfer in running and its place in activeCount; only
            // the handle was taken out and added again.
            if (t && followRedirect(*t, code)) continue;
            if (t) {
                finish(*t, code);
                running.erase(t->id);
                --activeCount;
            }
        }
        // With nothing under way only a new request, an abort, a resume or the stop can give this thread work, and
        // each of them wakes the poll.
        curl_multi_poll(multi, nullptr, 0, running.empty() ? 60000 : 200, nullptr);
    }
    // What is still under way goes back to the client, which lets its handlers go on the main thread.
    for (auto& [id, t] : running) {
        curl_multi_remove_handle(multi, t->easy);
        releaseIo(t->ioHeld);
        unfinished.push_back(std::move(t));
    }
    running.clear();
}

// The file is opened on the network thread, before curl sees the handle. A resumed download opens
// for appending, so the bytes already there survive until the answer decides about them. A file
// that cannot be opened ends the request without any network traffic.
void HttpClient::Impl::start(std::unique_ptr<Transfer> t) {
    if (!t->savePath.empty()) {
        t->file = std::fopen(t->savePath.c_str(), t->appendSave || t->resumeFrom > 0 ? "ab" : "wb");
        if (!t->file) {
            t->writeFailed = true;
            t->writeError = errno;
            finish(*t, CURLE_WRITE_ERROR);
            --activeCount;
            return;
        }
    }
    // The pointer stays good when the unique_ptr moves into running, as the Transfer itself does
    // not move. run gets it back from the message's handle.
    curl_easy_setopt(t->easy, CURLOPT_PRIVATE, t.get());
    curl_multi_add_handle(multi, t->easy);
    running.emplace(t->id, std::move(t));
}

// Called once per header line. "HTTP/1.1 404 Not Found" has its space at 8, so the status is the
// three characters from 9 and the message starts at 13. Each status line empties the list, so what
// remains at the end belongs to the last answer. The data has no closing NUL, hence the copy
// before atoi.
std::size_t HttpClient::Impl::onHeaderLine(char* data, std::size_t size, std::size_t count, void* p) {
    auto& t = *static_cast<Transfer*>(p);
    std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) {
        t.headers.clear(); // a new response: after a redirect or an interim answer
        auto space = line.find(' ');
        t.status = space == std::string_view::npos ? 0 : std::atoi(std::string(line.substr(space + 1, 3)).c_str());
        t.statusMessage =
            space == std::string_view::npos || line.size() < space + 5 ? "" : std::string(trim(line.substr(space + 5)));
    } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
        t.headers.emplace_back(lowerAscii(trim(line.substr(0, colon))), std::string(trim(line.substr(colon + 1))));
    }
    return size * count;
}

// Takes one piece of the body and sends it to the file, the fragment buffer or memory. Returning n
// accepts the piece; returning 0 makes curl end the transfer with a write error, and the flag set
// just before tells finish which message to give. The limits come before the storing, so a refused
// piece is neither kept nor counted.
std::size_t HttpClient::Impl::onWrite(char* data, std::size_t size, std::size_t count, void* p) {
    auto& t = *static_cast<Transfer*>(p);
    Impl& impl = *current;
    std::size_t n = size * count;
    // The page of a redirect is nobody's body.
    if (!t.headersPosted && t.redirects < kMaxRedirects && isRedirect(t.status) &&
        std::any_of(t.headers.begin(), t.headers.end(), [](auto& h) { return h.first == "location"; }))
        return n;
    if (!t.headersPosted) {
        // Headers are posted with the first body bytes, so the caller hears of them before any
        // fragment or progress. A resumed file must also be decided here, before a byte is written
        // to it.
        impl.postHeaders(t);
        if (t.resumeFrom > 0) decideResume(t);
    }
    // The rest is read and dropped, so the request still ends normally, with its status, and the
    // file stays as it was.
    if (t.discardBody) return n;
    if (t.atMost >= 0 && t.status < 300) {
        curl_off_t length = -1;
        curl_easy_getinfo(t.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        // In a resumed download the announced length covers only the rest: 600 bytes held and 500
        // announced make 1100, over a limit of 1000, so it stops at the first piece. An unknown
        // length is -1 and the bytes so far count instead. Error pages, from status 300 up, are
        // not measured.
        const std::int64_t whole =
            t.resumedFrom + std::max(t.received + static_cast<std::int64_t>(n), static_cast<std::int64_t>(length));
        if (whole > t.atMost) {
            t.overLimit = true;
            return 0;
        }
    }
    if (t.fragmentBytes > 0 && *t.queued > kMaxQueuedBytes) {
        // The main thread is behind: wait for it rather than buffer without bound.
        t.paused = true;
        t.waiting->store(true);
        // A paused transfer waits for the main thread, so it must not make a frame wait for it in
        // turn; the fragment notice takes the hold again.
        impl.releaseIo(t.ioHeld);
        // curl delivers this same piece again after the pause, which is why nothing of it has been
        // stored or counted yet.
        return CURL_WRITEFUNC_PAUSE;
    }
    if (t.file) {
        if (!roomFor(t, n)) {
            t.writeFailed = true;
            // No call has failed yet, so errno says nothing; the shortage is put down by hand for
            // the storage fault and the message.
            t.writeError = ENOSPC;
            return 0;
        }
        if (std::fwrite(data, 1, n, t.file) != n) {
            t.writeFailed = true;
            t.writeError = errno;
            return 0;
        }
    } else if (t.fragmentBytes > 0) {
        const auto* bytes = reinterpret_cast<const std::byte*>(data);
        t.fragment.insert(t.fragment.end(), bytes, bytes + n);
        // Pieces are added whole, so a fragment may be somewhat longer than was asked for; the
        // last one, posted by finish, may be shorter.
        if (t.fragment.size() >= t.fragmentBytes) impl.postFragment(t);
    } else {
        // A body announced longer than it may be is stopped at its first bytes, not once it has taken the room.
        curl_off_t length = -1;
        if (t.body.empty()) curl_easy_getinfo(t.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        if (t.body.size() + n > kMaxMemoryBody || length > static_cast<curl_off_t>(kMaxMemoryBody)) {
            t.tooLarge = true;
            return 0;
        }
        t.body.append(data, n);
    }
    t.received += static_cast<std::int64_t>(n);
    if (t.wantsProgress) {
        // A twentieth of a body of known length, at most kProgressEvery: a file smaller than that moves its
        // progress while it comes too.
        curl_off_t length = -1;
        curl_easy_getinfo(t.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        const std::int64_t step =
            length > 0 ? std::clamp<std::int64_t>(static_cast<std::int64_t>(length) / 20, 1, kProgressEvery)
                       : kProgressEvery;
        // A body of 1,000,000 bytes reports about every 50,000. For 100 MiB a twentieth would be 5
        // MiB, so the step is held at 256 KiB, as it is when the length is unknown.
        if (t.received - t.lastProgress >= step) impl.postProgress(t);
    }
    return n;
}

// Looks at the disk at the first piece and then about once per MiB, as asking for each piece would
// be costly. With 4 MiB to keep and a piece of 16 KiB, 5 MiB and 16 KiB must be available; the
// next look comes 1 MiB after that piece.
bool HttpClient::Impl::roomFor(Transfer& t, std::size_t n) {
    const std::int64_t upTo = t.received + static_cast<std::int64_t>(n);
    if (t.keepFree < 0 || upTo < t.nextRoomCheck) return true;
    t.nextRoomCheck = upTo + kRoomCheckEvery;
    struct statvfs disk {};
    // A disk that cannot be asked does not stop the download; a write that fails will still tell.
    if (::fstatvfs(::fileno(t.file), &disk) != 0) return true;
    const auto available = static_cast<std::int64_t>(disk.f_bavail) * static_cast<std::int64_t>(disk.f_frsize);
    // Room for what comes before the next look, and what the disk keeps beyond it.
    return available >= t.keepFree + static_cast<std::int64_t>(n) + kRoomCheckEvery;
}

// Settles, once the headers are in, what becomes of a file that already holds bytes: go on, start
// over, or leave it. It needs the file open, and runs from onWrite at the first body bytes or from
// finish when there were none.
void HttpClient::Impl::decideResume(Transfer& t) {
    // Only a part that starts exactly where the file ends goes on from it.
    std::string range;
    for (auto& [name, value] : t.headers)
        if (name == "content-range") range = value;
    // With 500 bytes held, "bytes 500-999/1000" fits. The closing hyphen matters: without it a
    // part starting at 5000 would fit as well.
    const std::string expected = "bytes " + std::to_string(t.resumeFrom) + "-";
    if (t.status == 206 && range.compare(0, expected.size(), expected) == 0) {
        t.resumedFrom = t.resumeFrom;
    } else if (t.status == 200) {
        // The whole body is coming, so the old bytes go. The file was opened for appending, so
        // writing goes on at its new end, 0, without a seek.
        if (std::fflush(t.file) != 0 || ::ftruncate(::fileno(t.file), 0) != 0) {
            t.writeFailed = true;
            t.writeError = errno;
        }
    } else {
        // An error page, or a part of something else: what the file holds stays.
        t.discardBody = true;
    }
    // Marks the question as settled, so finish does not decide it a second time.
    t.resumeFrom = -1;
}

// Copies the status and headers, because the Transfer still needs them for decideResume and for
// the final response. The closure fills the request's response before onHeaders_ runs, and does
// nothing for a request aborted in between.
void HttpClient::Impl::postHeaders(Transfer& t) {
    t.headersPosted = true;
    HttpResponse r;
    r.status = t.status;
    r.statusMessage = t.statusMessage;
    r.headers = t.headers;
    curl_off_t length = -1;
    curl_easy_getinfo(t.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    r.contentLength = length;
    queue.post([request = t.request, r = std::move(r)]() mutable {
        if (request->done()) return;
        request->state_ = HttpState::Processing;
        request->response_.status = r.status;
        request->response_.statusMessage = r.statusMessage;
        request->response_.headers = r.headers;
        request->response_.contentLength = r.contentLength;
        request->onHeaders_(request->response_);
    });
}

// curl calls this often, so a report goes out only after a twentieth more has been sent: for 1000
// bytes at 0, then in steps of at least 50, and at 1000. A repeated count is dropped, also at the
// end. Returning 0 lets the transfer go on; another value would make curl break it off.
int HttpClient::Impl::onTransferInfo(void* p, curl_off_t, curl_off_t, curl_off_t ultotal, curl_off_t ulnow) {
    auto& t = *static_cast<Transfer*>(p);
    if (!current || ultotal <= 0) return 0;
    const curl_off_t step = std::max<curl_off_t>(ultotal / 20, 1);
    if (ulnow != ultotal && t.lastUploadProgress >= 0 && ulnow - t.lastUploadProgress < step) return 0;
    if (ulnow == t.lastUploadProgress) return 0;
    t.lastUploadProgress = ulnow;
    current->queue.post(
        [request = t.request, sent = static_cast<std::int64_t>(ulnow), total = static_cast<std::int64_t>(ultotal)] {
            if (!request->done() && request->onUploadProgress_) request->onUploadProgress_(sent, total);
        });
    return 0;
}

// The count is of the bytes this transfer brought, without those a resumed file already held, and
// the total is -1 when the server announced no length.
void HttpClient::Impl::postProgress(Transfer& t) {
    t.lastProgress = t.received;
    curl_off_t length = -1;
    curl_easy_getinfo(t.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    queue.post([request = t.request, got = t.received, total = static_cast<std::int64_t>(length)] {
        if (request->done()) return;
        request->response_.received = got;
        request->onProgress_(got, total);
    });
}

// Moves the gathered bytes to the main thread and keeps count of those not yet handled. With
// fragments of exactly 512 KiB, five waiting make 2.5 MiB and pause the transfer; it is taken up
// again after the fourth is handled, when 512 KiB are left.
void HttpClient::Impl::postFragment(Transfer& t) {
    if (t.fragment.empty()) return;
    auto size = static_cast<std::int64_t>(t.fragment.size());
    *t.queued += size;
    // The counter and flags are captured as shared pointers because the Transfer may be destroyed
    // before this runs. this is a bare pointer, followed only after alive says that the client
    // still stands.
    queue.post([this, alive = alive, request = t.request, data = std::move(t.fragment), size, queued = t.queued,
                held = t.ioHeld, waiting = t.waiting] {
        if (!request->done()) request->onFragment_(std::span<const std::byte>(data));
        // Only a transfer that paused for us is taken up again: a finished one must not hold the frame.
        if ((*queued -= size) < kMaxQueuedBytes / 2 && !request->done() && *alive && waiting->load()) {
            // Let a paused transfer go on; a headless frame waits for it again.
            if (!held->exchange(true) && beginIo) beginIo();
            {
                std::lock_guard guard(lock);
                resumeCheck = true;
            }
            wake();
        }
    });
    // A moved-from vector has no promised contents, so it is emptied outright before the next
    // bytes are added.
    t.fragment = {};
}

// Decides by origin and method alone. On one origin a POST becomes a GET after 301, 302 or 303,
// while a PUT after 302 keeps its method and body. To another origin a GET goes on with few
// headers, but a POST answered with 307 stays, and the caller gets the 307 itself. From https to
// http nothing goes on.
RedirectStep redirectStep(const std::string& from, const std::string& to, HttpMethod method, int status) {
    const Origin a = originOf(from), b = originOf(to);
    if (b.scheme != "http" && b.scheme != "https") return RedirectStep::Refuse;
    if (a.scheme == "https" && b.scheme == "http") return RedirectStep::Refuse;
    const bool keepsMethod = status == 307 || status == 308;
    const bool sendsBody = method != HttpMethod::Get && method != HttpMethod::Head;
    if (a == b) {
        if (sendsBody && (status == 303 || (!keepsMethod && method == HttpMethod::Post)))
            return RedirectStep::FollowAsGet;
        return RedirectStep::Follow;
    }
    // Sent elsewhere as a bare GET, a body would be a different request.
    if (sendsBody && keepsMethod) return RedirectStep::Stay;
    return RedirectStep::FollowBare;
}

// Runs after the handle has left the multi handle, since its options are changed for the next hop.
// False leaves the transfer to finish, with code changed if the redirect was refused. After ten
// hops the next redirect is treated as the final answer, and onWrite then passes its page on as a
// body.
bool HttpClient::Impl::followRedirect(Transfer& t, CURLcode& code) {
    if (code != CURLE_OK || !isRedirect(t.status) || t.redirects >= kMaxRedirects || t.headersPosted) return false;
    char* location = nullptr;
    if (curl_easy_getinfo(t.easy, CURLINFO_REDIRECT_URL, &location) != CURLE_OK || !location) return false;
    // Copied at once, as the string belongs to the handle and lasts no longer than its next
    // transfer.
    const std::string next = location;
    const RedirectStep step = redirectStep(t.url, next, t.method, t.status);
    if (step == RedirectStep::Stay) return false;
    if (step == RedirectStep::Refuse) {
        code = CURLE_UNSUPPORTED_PROTOCOL;
        t.refusal = "refused a redirect from " + t.url + " to " + next;
        return false;
    }
    CURL* e = t.easy;
    if (step == RedirectStep::FollowAsGet || (step == RedirectStep::FollowBare && t.method != HttpMethod::Head)) {
        // PUT, DELETE and PATCH were set by name, and that name would override the GET asked for
        // on the next line.
        curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, nullptr);
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        t.method = HttpMethod::Get;
    }
    if (step == RedirectStep::FollowBare) {
        curl_slist_free_all(t.headerList);
        // Built anew rather than trimmed: the old list also carries the Content-Type of a body
        // that is no longer sent.
        t.headerList = curl_slist_append(nullptr, "Expect:");
        for (auto& [name, value] : t.requestHeaders)
            if (travelsAnywhere(name) && value.find_first_of("\r\n") == std::string::npos)
                t.headerList = curl_slist_append(t.headerList, (name + ": " + value).c_str());
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headerList);
        t.requestHeaders.erase(std::remove_if(t.requestHeaders.begin(), t.requestHeaders.end(),
                                              [](auto& h) { return !travelsAnywhere(h.first); }),
                               t.requestHeaders.end());
    }
    ++t.redirects;
    t.url = next;
    // What the redirect's own answer left must not pass for the next hop's, for instance when that
    // one fails before any answer comes.
    t.status = 0;
    t.statusMessage.clear();
    t.headers.clear();
    t.body.clear();
    t.received = 0;
    curl_easy_setopt(e, CURLOPT_URL, t.url.c_str());
    curl_multi_add_handle(multi, e);
    return true;
}

// Ends a transfer in a fixed order: settle and close the file, note the storage fault, post
// headers not yet sent, post the last fragment, and then post the final response. It moves the
// request away, so the Transfer is good only for destruction afterwards.
void HttpClient::Impl::finish(Transfer& t, CURLcode code) {
    // An answer without a body decides a resumed file too.
    if (t.resumeFrom > 0 && t.file && code == CURLE_OK) decideResume(t);
    if (t.file) {
        // Buffered bytes meet a full disk only here.
        if (std::fclose(t.file) != 0 && !t.writeFailed) {
            t.writeFailed = true;
            t.writeError = errno;
        }
        t.file = nullptr;
    }
    // A download saved without trouble clears the last fault; requests that write no file leave it
    // as it was.
    if (!t.savePath.empty())
        noteStorageFault(t.writeFailed ? storageFaultOfWrite(t.savePath, t.writeError) : StorageFault::None);
    // An answer without body bytes, to a HEAD for instance, never reached onWrite, so its headers
    // are posted here.
    if (code == CURLE_OK && !t.headersPosted && t.easy) postHeaders(t);
    if (t.fragmentBytes > 0) postFragment(t);
    HttpResponse r;
    r.status = t.status;
    r.statusMessage = std::move(t.statusMessage);
    r.headers = std::move(t.headers);
    r.body = std::move(t.body);
    r.received = t.received;
    r.resumedFrom = t.resumedFrom;
    r.writeError = t.writeFailed ? t.writeError : 0;
    r.overLimit = t.overLimit;
    curl_off_t length = -1;
    if (t.easy) {
        curl_easy_getinfo(t.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        long code2 = 0;
        if (curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &code2) == CURLE_OK && code2)
            r.status = static_cast<int>(code2);
        char* effective = nullptr;
        if (curl_easy_getinfo(t.easy, CURLINFO_EFFECTIVE_URL, &effective) == CURLE_OK && effective) r.url = effective;
    }
    r.contentLength = length;
    if (code == CURLE_OK) {
        r.state = HttpState::Finished;
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        curl_off_t connected = 0;
        if (t.easy) curl_easy_getinfo(t.easy, CURLINFO_CONNECT_TIME_T, &connected);
        // The connect time stays 0 until a connection is made, which tells a server that never
        // answered the call from one that was too slow afterwards.
        r.state = connected > 0 ? HttpState::TimedOut : HttpState::ConnectionTimedOut;
        r.error = curl_easy_strerror(code);
    } else {
        r.state = HttpState::Error;
        r.error = t.tooLarge      ? "the response is too large to keep in memory"
                  : t.overLimit   ? "the response is longer than the " + std::to_string(t.atMost) + " bytes allowed"
                  : t.writeFailed ? "cannot write " + t.savePath + ": " + std::strerror(t.writeError)
                  : !t.refusal.empty() ? t.refusal
                                       : curl_easy_strerror(code);
    }
    // The last reference goes to the main thread: a request (and the owners its callbacks watch) is only ever
    // destroyed there.
    queue.post([request = std::move(t.request), r = std::move(r)]() mutable {
        if (request->done()) return; // aborted meanwhile
        request->state_ = r.state;
        request->response_ = std::move(r);
        request->onDone_(request->response_);
    });
    // Released after the final notice is queued, so whoever waits for the I/O to end finds the
    // answer already in the queue.
    releaseIo(t.ioHeld);
}

// --- main-thread side ------------------------------------------------------------------------------------------------

std::unique_ptr<Transfer> HttpClient::Impl::prepare(const std::shared_ptr<HttpRequest>& request, bool isFile) {
    const HttpRequest& r = *request;
    auto t = std::make_unique<Transfer>();
    t->request = request;
    t->id = r.id_;
    t->easy = curl_easy_init();
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, r.url_.c_str());
    // The protocol is fixed by the kind of address first asked for, so an http request cannot end
    // up reading a local file.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, isFile ? "file" : "http,https");
    // Redirects are followed here, not by curl, which would take every header and a 307's body to any host.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    t->url = r.url_;
    t->method = r.method_;
    t->requestHeaders = r.headers_;
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Pellomar");
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Impl::onWrite);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Impl::onHeaderLine);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(r.connectTimeout_ * 1000));
    // Without this option curl sets no limit on the whole time, which is what a timeout of 0 asks
    // for.
    if (r.timeout_ > 0) curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(r.timeout_ * 1000));
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, HttpRequest::kStallBytesPerSecond);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, static_cast<long>(r.stallAfter_));
    setMethodAndBody(*t, r);
    setHeaders(*t, r);
    setResolves(*t, r, isFile);

    t->savePath = r.savePath_;
    t->appendSave = r.appendSave_;
    t->resumeFrom = r.resumeFrom_;
    t->atMost = r.atMost_;
    t->keepFree = r.keepFree_;
    // A save path wins over streaming: with both set, the body goes to the file and no fragments
    // are made.
    t->fragmentBytes = r.savePath_.empty() ? r.fragmentBytes_ : 0;
    t->wantsProgress = static_cast<bool>(r.onProgress_);
    t->wantsUploadProgress = static_cast<bool>(r.onUploadProgress_);
    if (t->wantsUploadProgress) {
        curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &Impl::onTransferInfo);
        curl_easy_setopt(e, CURLOPT_XFERINFODATA, t.get());
    }
    return t;
}

// A body is sent in one of three shapes, tried in this order: the raw body, a multipart form when
// a binary part exists, or a URL-encoded form. GET and HEAD send none, so fields set on them are
// left out.
void HttpClient::Impl::setMethodAndBody(Transfer& t, const HttpRequest& r) {
    CURL* e = t.easy;
    switch (r.method_) {
    case HttpMethod::Get: curl_easy_setopt(e, CURLOPT_HTTPGET, 1L); break;
    case HttpMethod::Head: curl_easy_setopt(e, CURLOPT_NOBODY, 1L); break;
    case HttpMethod::Post: curl_easy_setopt(e, CURLOPT_POST, 1L); break;
    default: curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, std::string(methodName(r.method_)).c_str()); break;
    }
    const bool sendsBody = r.method_ != HttpMethod::Get && r.method_ != HttpMethod::Head;
    if (sendsBody) {
        if (r.hasRawBody_) {
            t.rawBody = r.rawBody_;
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.rawBody.data());
            // The size is given explicitly, so a body with NUL bytes in it is sent whole.
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.rawBody.size()));
            t.headerList = curl_slist_append(t.headerList, ("Content-Type: " + r.rawType_).c_str());
        } else if (r.hasBinaryPart_) {
            t.mime = curl_mime_init(e);
            for (auto& p : r.parts_) {
                curl_mimepart* part = curl_mime_addpart(t.mime);
                curl_mime_name(part, p.name.c_str());
                if (p.binary) {
                    curl_mime_data(part, reinterpret_cast<const char*>(p.data.data()), p.data.size());
                    curl_mime_filename(part, p.fileName.c_str());
                    curl_mime_type(part, p.contentType.c_str());
                } else {
                    curl_mime_data(part, p.value.data(), p.value.size());
                }
            }
            curl_easy_setopt(e, CURLOPT_MIMEPOST, t.mime);
        } else {
            for (auto& p : r.parts_) {
                // Escaping keeps separators in the data apart from those of the form: the field "a
                // b" with the value "1&2" becomes a%20b=1%262.
                char* name = curl_easy_escape(e, p.name.data(), static_cast<int>(p.name.size()));
                char* value = curl_easy_escape(e, p.value.data(), static_cast<int>(p.value.size()));
                if (!t.postFields.empty()) t.postFields += '&';
                t.postFields += std::string(name) + "=" + value;
                curl_free(name);
                curl_free(value);
            }
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.postFields.c_str());
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.postFields.size()));
        }
    }
}

void HttpClient::Impl::setHeaders(Transfer& t, const HttpRequest& r) {
    t.headerList = curl_slist_append(t.headerList, "Expect:"); // no 100-continue round trip
    for (auto& [name, value] : r.headers_) {
        // In curl's list "Name;" sends a header with an empty value, whereas "Name:" would remove
        // the header, as "Expect:" does above.
        std::string line = name + (value.empty() ? ";" : ": " + value);
        if (line.find_first_of("\r\n") != std::string::npos) continue; // a header never smuggles another
        t.headerList = curl_slist_append(t.headerList, line.c_str());
    }
    curl_easy_setopt(t.easy, CURLOPT_HTTPHEADER, t.headerList);
}

// Tells curl which address to use for a host without asking DNS. The request's own entries come
// first, then the client's pin for the host; the list is kept in the Transfer because curl does
// not copy it.
void HttpClient::Impl::setResolves(Transfer& t, const HttpRequest& r, bool isFile) {
    std::vector<std::string> resolves = r.resolve_;
    if (!isFile) {
        auto [host, port] = hostAndPort(r.url_);
        if (auto it = pins.find(lowerAscii(host)); it != pins.end())
            resolves.push_back(host + ":" + std::to_string(port) + ":" + it->second);
    }
    for (auto& line : resolves) t.resolveList = curl_slist_append(t.resolveList, line.c_str());
    if (t.resolveList) curl_easy_setopt(t.easy, CURLOPT_RESOLVE, t.resolveList);
}

// Main thread only. It resets the request, gives it a fresh id and passes a prepared Transfer to
// the network thread. A request that is done may be sent again; one in flight is logged and left
// alone, and the new handler is dropped.
void HttpClient::send(std::shared_ptr<HttpRequest> request, Callback<void(const HttpResponse&)> done) {
    Impl& m = *impl_;
    HttpRequest& r = *request;
    if (r.state_ != HttpState::Initial && !r.done()) {
        logError("http: {} was sent twice while in flight", r.url_);
        return;
    }
    r.onDone_ = std::move(done);
    r.client_ = this;
    // Finished and destroyed requests are swept out once 64 have gathered, so the list does not
    // grow with each request the app ever sends.
    if (m.sent.size() >= 64)
        std::erase_if(m.sent, [](const std::weak_ptr<HttpRequest>& w) {
            auto alive = w.lock();
            return !alive || alive->done();
        });
    m.sent.push_back(request);
    r.clientAlive_ = m.alive;
    r.id_ = m.nextId++;
    r.state_ = HttpState::Queued;
    r.response_ = {};

    // Even an error known at once is posted, so the handler does not run inside send, before the
    // caller has finished its own work.
    auto fail = [&](std::string why) {
        HttpResponse resp;
        resp.state = HttpState::Error;
        resp.error = std::move(why);
        resp.url = r.url_;
        m.queue.post([request, resp = std::move(resp)]() mutable {
            if (request->done()) return;
            request->state_ = resp.state;
            request->response_ = std::move(resp);
            request->onDone_(request->response_);
        });
    };

    const bool isFile = startsWithNoCase(r.url_, "file:");
    if (!isFile && !startsWithNoCase(r.url_, "http://") && !startsWithNoCase(r.url_, "https://"))
        return fail("unsupported address: " + r.url_);
    if (!isFile && deviceReach.load() == Reachability::NotReachable) return fail("the network is not reachable");

    std::unique_ptr<Transfer> t = m.prepare(request, isFile);
    // Counted and held before the handover, because the network thread may finish the transfer,
    // and count it down again, at any moment after it.
    ++m.activeCount;
    m.holdIo(*t);
    {
        std::lock_guard guard(m.lock);
        m.incoming.push_back(std::move(t));
    }
    m.wake();
}

// Takes effect on the request at once: with the state set, notices already queued see done() and
// leave it alone. The network thread drops the transfer later, and the handler is called from the
// queue rather than from in here.
void HttpClient::abort(HttpRequest& request) {
    if (request.done()) return;
    request.state_ = HttpState::Aborted;
    request.response_.state = HttpState::Aborted;
    request.response_.error = "aborted";
    {
        std::lock_guard guard(impl_->lock);
        // Still waiting to start: drop it here.
        auto& in = impl_->incoming;
        for (auto it = in.begin(); it != in.end(); ++it)
            if ((*it)->id == request.id_) {
                impl_->releaseIo((*it)->ioHeld);
                in.erase(it);
                --impl_->activeCount;
                break;
            }
        impl_->aborts.push_back(request.id_);
    }
    impl_->wake();
    impl_->queue.post([request = request.shared_from_this()] { request->onDone_(request->response_); });
}

// Host names are lowered here, in unpin and in setResolves, so a pin holds whatever case the
// address uses. It applies to requests sent afterwards, as send reads the pins when it prepares
// the transfer.
void HttpClient::pin(std::string host, std::string address) { impl_->pins[lowerAscii(host)] = std::move(address); }
void HttpClient::unpin(const std::string& host) { impl_->pins.erase(lowerAscii(host)); }

Reachability HttpClient::reachability() { return deviceReach.load(); }
// One value for the whole process, read by send: while it is NotReachable, http and https requests
// fail without being tried, and file addresses still work.
void HttpClient::setReachability(Reachability reachability) { deviceReach.store(reachability); }

int HttpClient::active() const { return impl_->activeCount.load(); }

// --- the app's client ------------------------------------------------------------------------------------------------

namespace {
std::unique_ptr<HttpClient> globalClient;
Ref<Trackable> globalEngine;
} // namespace

// Made on first use and tied to the engine that exists then. When the engine is another one, the
// old client is shut down first, since its queue belongs to the former engine.
HttpClient& HttpClient::global() {
    if (!Engine::exists()) throw ScriptError("HTTP needs the engine");
    if (!globalClient || globalEngine.get() != &engine()) {
        globalClient.reset();
        globalEngine = Ref<Trackable>(&engine());
        globalClient = std::make_unique<HttpClient>(
            engine().queue(), [] { engine().beginIo(); }, [] { engine().endIo(); });
        // The network thread must stop before the engine's queue goes away.
        engine().onQuit.add(detached([] { HttpClient::shutdownGlobal(); }));
        engine().onShutdown.add(detached([] { HttpClient::shutdownGlobal(); }));
    }
    return *globalClient;
}

// Runs the client's destructor, which waits for the network thread to end. Both engine hooks lead
// here, and the second finds nothing left to do.
void HttpClient::shutdownGlobal() { globalClient.reset(); }

Reachability reachability() { return HttpClient::reachability(); }

} // namespace pellomar
