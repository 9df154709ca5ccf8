#include "bridge/api/result_outbox.h"

#include "core/state/user_helper.h"
#include "platform/base/log.h"
#include "platform/data/json.h"
#include "platform/io/files.h"
#include "platform/scene/time.h"

#include <algorithm>
#include <cstdio>
#include <random>

namespace pellomar {

namespace {
constexpr const char* kFileName = "outbox.json";
/// The server's code for a session that is no longer valid.
constexpr int kSignedOut = 40001;

/// 128 random bits in hexadecimal. Not the app's seeded random source: two runs with one seed must not share keys, or
/// a server would drop the second run's results as copies of the first's.
std::string freshKey() {
    static std::random_device device;
    std::string key;
    for (int i = 0; i < 4; ++i) {
        char part[9];
        std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(device()));
        key += part;
    }
    return key;
}

bool usableKey(const std::string& key) {
    return key.size() == 32 && key.find_first_not_of("0123456789abcdef") == std::string::npos;
}
} // namespace

ResultOutbox& ResultOutbox::Instance() {
    static ResultOutbox outbox;
    return outbox;
}

ResultOutbox::Verdict ResultOutbox::judge(bool transportOk, const std::string& text) {
    if (!transportOk) return Verdict::Unanswered;
    const JsonNode reply = JsonNode::parse(text);
    // A page from something between the app and the server is no answer: only the API's own objects count.
    if (!reply.isObject() || !reply["error"].exists()) return Verdict::Unanswered;
    return reply["error"].asInt() == kSignedOut ? Verdict::SignedOut : Verdict::Answered;
}

void ResultOutbox::useFile(const std::string& path) {
    file_ = path;
    fileSet_ = true;
    reload();
}

void ResultOutbox::reload() {
    posts_.clear();
    firstTries_.clear();
    retrying_.reset();
    pauseUntil_ = 0;
    loaded_ = false;
    ++generation_;
}

void ResultOutbox::load() {
    if (loaded_) return;
    loaded_ = true;
    if (!fileSet_) {
        const std::string& folder = folders().writable;
        file_ = folder.empty() ? std::string() : folder + "/" + kFileName;
    }
    if (file_.empty()) return;
    const auto text = readTextFile(file_);
    if (!text) return;
    const JsonNode root = JsonNode::parse(*text);
    bool rekeyed = false;
    for (const JsonNode& item : root["posts"].items()) {
        Post post;
        post.id = item["id"].asLong();
        post.method = item["method"].asInt();
        post.path = item["path"].asString();
        post.timeout = item["timeout"].asDouble();
        post.uid = item["uid"].asString();
        post.key = item["key"].asString();
        for (const JsonNode& pair : item["params"].items())
            if (pair.isArray() && pair.size() == 2) post.params.emplace_back(pair[0].asString(), pair[1].asString());
        // Only a relative API path is ever kept: nothing read back can send the learner's fields elsewhere.
        if (post.path.empty() || post.path.starts_with("http") || post.path.find("://") != std::string::npos) continue;
        if (post.timeout <= 0) post.timeout = 30;
        // Kept by an older build, or damaged: a key of its own from now on.
        if (!usableKey(post.key)) {
            post.key = freshKey();
            rekeyed = true;
        }
        nextId_ = std::max(nextId_, post.id + 1);
        posts_.push_back(std::move(post));
    }
    if (!posts_.empty()) logInfo("outbox: {} result(s) not yet taken by the server", posts_.size());
    if (rekeyed) save();
}

void ResultOutbox::save() {
    if (file_.empty()) return;
    JsonNode list = JsonNode::array();
    for (const Post& post : posts_) {
        JsonNode params = JsonNode::array();
        for (const auto& [name, value] : post.params) params.add(JsonNode::array().add(name).add(value));
        JsonNode item = JsonNode::object();
        item.set("id", post.id).set("method", post.method).set("path", post.path).set("timeout", post.timeout);
        item.set("uid", post.uid).set("key", post.key).set("params", std::move(params));
        list.add(std::move(item));
    }
    JsonNode root = JsonNode::object();
    root.set("posts", std::move(list));
    if (writeFileAtomic(file_, root.dump())) {
        saveFailedSaid_ = false;
    } else if (!saveFailedSaid_) {
        // Kept in memory all the same: they go out while the app runs.
        saveFailedSaid_ = true;
        logError("outbox: cannot write {}; unsent results are kept until the app closes", file_);
    }
}

std::vector<ResultOutbox::Post>::iterator ResultOutbox::find(std::int64_t id) {
    return std::find_if(posts_.begin(), posts_.end(), [id](const Post& p) { return p.id == id; });
}

std::vector<std::string> ResultOutbox::keys() {
    load();
    std::vector<std::string> out;
    for (const Post& post : posts_) out.push_back(post.key);
    return out;
}

std::size_t ResultOutbox::size() {
    load();
    return posts_.size();
}

std::size_t ResultOutbox::waiting() {
    load();
    const UserHelper& user = UserHelper::Instance();
    if (!user.isLogin()) return 0;
    const std::string uid = user.UID();
    return static_cast<std::size_t>(
        std::count_if(posts_.begin(), posts_.end(), [&](const Post& p) { return p.uid == uid; }));
}

void ResultOutbox::Send(int method, const std::string& path, const ApiParams& params, double timeout,
                        APIRequest::APIResponseCallback callback) {
    load();
    Post post{nextId_++, method, path, params, timeout, UserHelper::Instance().UID(), freshKey()};
    const std::int64_t id = post.id;
    // Kept before it goes, so that an app closed while it is under way sends it at the next start.
    posts_.push_back(post);
    if (posts_.size() > kMostKept) {
        const Post& oldest = posts_.front();
        logError("outbox: more than {} results unsent; the oldest ({}) is dropped", kMostKept, oldest.path);
        if (retrying_ == oldest.id) retrying_.reset();
        posts_.erase(posts_.begin());
    }
    save();
    firstTries_.push_back(id);
    const std::uint64_t generation = generation_;
    send(post,
         detached([generation, id, callback](APIRequest& sent, bool ok, const std::string& text) {
             ResultOutbox::Instance().finish(generation, id, ok, text, false);
             if (callback) callback(sent, ok, text);
         }),
         nullptr);
}

void ResultOutbox::send(const Post& post, APIRequest::APIResponseCallback done,
                        std::shared_ptr<HttpReqFailHandle> failure) {
    auto request = APIRequest::Create();
    request->SetTimeOut(post.timeout);
    request->extraHeaders.emplace_back(kKeyHeader, post.key);
    request->Send(post.method, post.path, post.params, std::move(done), "", std::move(failure));
}

void ResultOutbox::finish(std::uint64_t generation, std::int64_t id, bool transportOk, const std::string& text,
                          bool retried) {
    if (generation != generation_) return;
    if (retried) {
        if (retrying_ == id) retrying_.reset();
    } else {
        std::erase(firstTries_, id);
    }
    auto post = find(id);
    if (post == posts_.end()) return;
    switch (judge(transportOk, text)) {
    case Verdict::Answered:
        posts_.erase(post);
        save();
        if (retried) Retry(); // the server is there: the next one
        return;
    case Verdict::SignedOut: logInfo("outbox: {} waits for its learner to sign in again", post->path); return;
    case Verdict::Unanswered:
        if (retried) pauseUntil_ = Time::sinceStart() + kRetryPause;
        logInfo("outbox: {} not taken by the server; kept", post->path);
        return;
    }
}

void ResultOutbox::heard(bool transportOk, const std::string& text) {
    if (!transportOk) return;
    load();
    if (posts_.empty() || retrying_) return;
    if (judge(transportOk, text) == Verdict::Answered) Retry();
}

void ResultOutbox::Retry() {
    load();
    if (retrying_ || posts_.empty() || Time::sinceStart() < pauseUntil_) return;
    const UserHelper& user = UserHelper::Instance();
    if (!user.isLogin()) return;
    const std::string uid = user.UID();
    auto post = std::find_if(posts_.begin(), posts_.end(), [&](const Post& p) {
        return p.uid == uid && std::find(firstTries_.begin(), firstTries_.end(), p.id) == firstTries_.end();
    });
    if (post == posts_.end()) return;
    const std::int64_t id = post->id;
    retrying_ = id;
    logInfo("outbox: sending {} again", post->path);
    // A retry the child did not ask for fails quietly and waits for the next chance.
    auto quiet = std::make_shared<HttpReqFailHandle>();
    quiet->silent = true;
    const std::uint64_t generation = generation_;
    send(*post, detached([generation, id](APIRequest&, bool ok, const std::string& text) {
             ResultOutbox::Instance().finish(generation, id, ok, text, true);
         }),
         quiet);
}

} // namespace pellomar
