// Results the server has not taken yet. A child's score or game result goes out through the outbox: a post that
// gets no readable answer (the server failed, stalled, cut the reply off or sent something that is not the API's) is
// kept, in memory and in the data folder, and sent again, one at a time and for the same learner only, after the next
// request that reaches the server and so at the next start. A post the server answered is done and never sent again.
//
//   ResultOutbox::Instance().Send(APIRequest::kHttpMethodPOST, "mini/upload_data/", fields, 10,
//                                 bind(this, &Game::onPosted));
//
// The request is the one the caller would have sent itself: same method, path, fields and time-out, and its first
// try is an ordinary `APIRequest` call whose reply reaches the callback. Later tries have no callback.
//
// A server may have taken a result whose answer never came back (the app was closed, the reply was cut off). Every
// post therefore gets a key of its own when it is kept, stored with it, and sent as the `Idempotency-Key` header on
// every try, so that the server can answer a copy with its first answer and keep the result once.
#pragma once

#include "bridge/api/api_request.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pellomar {

class ResultOutbox {
public:
    static ResultOutbox& Instance();

    /// Sends a result now and keeps it until the server has answered it.
    void Send(int method, const std::string& path, const ApiParams& params, double timeout,
              APIRequest::APIResponseCallback callback = {});
    /// Sends the oldest kept result of the signed-in learner, when none is under way.
    void Retry();
    /// Told of every reply of the API: one the server itself gave (not a failure, nor a page from something between)
    /// means it is there again, and kept results go.
    void heard(bool transportOk, const std::string& text);

    /// How a reply leaves a post: answered (done), not answered (kept), or refused because the session was gone
    /// (kept until the same learner signs in again).
    enum class Verdict { Answered, Unanswered, SignedOut };
    static Verdict judge(bool transportOk, const std::string& text);

    /// Results kept, of every learner; results of the signed-in learner.
    std::size_t size();
    std::size_t waiting();
    /// The file the outbox keeps; by default `outbox.json` in the data folder. Empty keeps results in memory only.
    void useFile(const std::string& path);
    /// Forgets what is kept in memory and reads the file again on next use (a new start, for tests).
    void reload();

    /// At most this many results are kept; past it the oldest goes, with an error line.
    static constexpr std::size_t kMostKept = 200;
    /// A failed retry waits this long (seconds on the app's real clock) before the next one.
    static constexpr double kRetryPause = 5;
    /// The header that carries a post's key.
    static constexpr const char* kKeyHeader = "Idempotency-Key";
    /// The keys of the kept results, oldest first (for tests and the soak run).
    std::vector<std::string> keys();

private:
    struct Post {
        std::int64_t id = 0;
        int method = 0;
        std::string path;
        ApiParams params;
        double timeout = 30;
        std::string uid;
        /// The same on every try of this result, and never used by another.
        std::string key;
    };

    void load();
    void save();
    void finish(std::uint64_t generation, std::int64_t id, bool transportOk, const std::string& text, bool retried);
    void send(const Post& post, APIRequest::APIResponseCallback done, std::shared_ptr<HttpReqFailHandle> failure);
    std::vector<Post>::iterator find(std::int64_t id);

    std::vector<Post> posts_;
    std::int64_t nextId_ = 1;
    /// The post a retry is sending; the first tries of new posts are not counted here.
    std::optional<std::int64_t> retrying_;
    /// Posts whose first try is still under way, which a retry leaves alone.
    std::vector<std::int64_t> firstTries_;
    double pauseUntil_ = 0;
    /// Counts reloads: an answer to a try sent before the last one belongs to a run that has ended.
    std::uint64_t generation_ = 0;
    bool loaded_ = false;
    bool fileSet_ = false;
    std::string file_;
    bool saveFailedSaid_ = false;
};

} // namespace pellomar
