// What a route file of the sample server sees. Each subject (accounts, lessons, games...) is one file under routes/
// with one `addXxxRoutes(Routes&)`, listed once in routes.cpp.
#pragma once

#include "standins/server/content_tree.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pellomar::server {

using Json = nlohmann::ordered_json;

struct UploadedFile {
    std::string field, filename, contentType, content;
};

struct Request {
    std::string method;
    std::string path;
    /// Query and form fields, in the order sent.
    std::vector<std::pair<std::string, std::string>> params;
    std::map<std::string, std::string> headers; // lower-case names
    std::string body;
    std::vector<UploadedFile> files;

    /// A parameter, or "" when absent.
    std::string param(const std::string& name) const;
    bool has(const std::string& name) const;
    std::string header(const std::string& name) const;
};

struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json; charset=utf-8";
    /// Headers beyond the content type and length.
    std::vector<std::pair<std::string, std::string>> headers = {};
};

/// `{"error":0,"msg":"","data":...}`
Reply ok(Json data = Json::object());
/// `{"error":code,"msg":text,"data":{}}`
Reply failure(int code, const std::string& message);
/// The reply for a request whose session is no longer valid. The app recognises it by the exact text
/// `"error": 40001,` (one blank after the colon), so it is written by hand.
Reply signedOut();

/// Accounts and their sessions, kept in the data folder.
class Accounts {
public:
    explicit Accounts(std::filesystem::path file);
    /// The signed-in user's id for the request's `uid` and `token` headers, or none.
    std::optional<std::string> userOf(const Request& request) const;
    /// Signs a user in (creating the account on first use); returns the new token. An earlier session of the
    /// same user stops working, as when the account signs in on another phone.
    std::string signIn(const std::string& uid);
    void signOut(const std::string& uid);

private:
    void save() const;
    std::filesystem::path file_;
    std::map<std::string, std::string> tokens_;
};

/// Everything posted to the server, one JSON line per post, by route, in the data folder. Fields that carry a
/// credential are kept masked.
class PostLog {
public:
    explicit PostLog(std::filesystem::path folder);
    void add(const Request& request, const std::optional<std::string>& user);
    /// The posts to a path, oldest first.
    std::vector<Json> read(const std::string& path) const;
    /// Told of every post as it is kept (path, the kept line), on the server's thread.
    std::function<void(const std::string&, const std::string&)> listener;

private:
    std::filesystem::path folder_;
};

/// The points each learner has earned. The app posts with a passed game or a completed lesson the points its
/// author set on it ("integral"); they are earned by the first pass of that game or lesson, never again, and kept
/// in the data folder. A post that claims more than `kMostPoints`, or no whole number, earns none.
class PointsLedger {
public:
    explicit PointsLedger(std::filesystem::path file);
    /// Gives `uid` the posted `points` for `what` (a game of a lesson, a lesson) unless it earned them before;
    /// returns the points earned now.
    int award(const std::string& uid, const std::string& what, const std::string& points);
    int total(const std::string& uid) const;
    static constexpr int kMostPoints = 100;

private:
    void save() const;
    std::filesystem::path file_;
    /// By learner: what earned points, and how many.
    std::map<std::string, std::map<std::string, int>> earned_;
};

/// The first answer to each keyed post. A client that lost an answer (it was closed, or the reply was cut off) sends
/// the post again under the same `Idempotency-Key`; the copy gets the first answer and is not taken again. Keys belong
/// to a user and a path, and are kept in the data folder, so that they outlive a restart of the server.
class KeptReplies {
public:
    explicit KeptReplies(std::filesystem::path file);
    /// The key of a request: user, path and header together; none when the request carries no usable key.
    static std::optional<std::string> keyOf(const Request& request, const std::string& uid);
    std::optional<Reply> find(const std::string& key) const;
    void keep(const std::string& key, const Reply& reply);

    /// Keys longer than this, or with characters outside printable ASCII, are not honoured.
    static constexpr std::size_t kLongestKey = 128;

private:
    std::filesystem::path file_;
    std::map<std::string, Reply> replies_;
};

using Handler = std::function<Reply(const Request&)>;

class Routes {
public:
    /// Descriptions are read from `samples`; files are served from the published `content` tree, or from the
    /// samples themselves when there is none.
    Routes(std::filesystem::path samples, std::filesystem::path data, std::filesystem::path content = {});

    /// `path` is exact ("/api/lesson/info") or ends with "*" to match a prefix.
    void get(std::string path, Handler handler);
    void post(std::string path, Handler handler);
    /// Answers both methods.
    void any(std::string path, Handler handler);
    /// Like `any`, but refuses a request without a valid session with `signedOut()`, and keeps what was posted. A
    /// request of any method sent again under a key it was answered with before gets that answer and is neither kept
    /// nor handled again.
    void user(std::string path, std::function<Reply(const Request&, const std::string& uid)> handler);
    /// An API route, answered under the API base of every edition ("user/login" is "/v1/user/login", ...).
    void api(const std::string& path, Handler handler);
    void apiUser(const std::string& path, std::function<Reply(const Request&, const std::string& uid)> handler);

    const std::filesystem::path& samples() const { return samples_; }
    const std::filesystem::path& data() const { return data_; }
    Accounts& accounts() { return accounts_; }
    PostLog& posts() { return posts_; }
    PointsLedger& points() { return points_; }
    /// Upload tokens handed out, with the storage key each allows.
    std::map<std::string, std::string>& uploadTokens() { return uploadTokens_; }
    /// The video works made through "product/create", oldest first.
    std::vector<Json>& works() { return works_; }
    /// The address the current request reached this server by ("http://HOST:PORT/"), for replies that point back
    /// at the API: its public address when one is set, else the one the client or a front server named.
    const std::string& origin() const { return origin_; }
    void setOrigin(std::string origin) { origin_ = std::move(origin); }
    /// Where the content tree is reached ("http://cdn.example/"); the origin when no content address is set.
    std::string contentBase() const { return contentBase_.empty() ? origin_ : contentBase_; }
    void setContentBase(std::string base) { contentBase_ = std::move(base); }
    /// The address of a content file by its plain path below "files/" ("lessons/a/v.mp4"), under the name it is
    /// published by.
    std::string fileUrl(const std::string& relative) const;
    /// The text with every "{origin}files/PATH" made the content address of PATH and every other "{origin}" the
    /// origin.
    std::string withAddresses(std::string text) const;
    const ContentTree& content() const { return content_; }

    /// A sample file's path, or none when the name would leave the samples folder or does not exist.
    std::optional<std::filesystem::path> sample(const std::string& relative) const;
    /// A sample JSON file, or null when absent or broken.
    /// The songs a user keeps as favourites, by score id.
    std::map<std::string, bool>& favourites() { return favourites_; }
    /// Cards a shelf of the home screen sends after those of the sample folders, by shelf name.
    std::map<std::string, std::vector<Json>>& extraCards() { return extraCards_; }
    /// Whether a start-up advert is handed out (the sample one), or none.
    bool& offersAdvert() { return offersAdvert_; }
    Json sampleJson(const std::string& relative) const;

    /// The handler for a request, or null.
    const Handler* find(const std::string& method, const std::string& path) const;

    /// Work that makes a costly answer before anyone asks for it (the shelves), so that the first request finds it
    /// made. The server runs it once as it starts, as it runs a route: one at a time, the origin set.
    void ahead(std::function<void()> work) { ahead_.push_back(std::move(work)); }
    const std::vector<std::function<void()>>& aheadWork() const { return ahead_; }

private:
    struct Route {
        std::string method, path;
        Handler handler;
    };
    std::vector<Route> routes_;
    std::vector<std::function<void()>> ahead_;
    bool offersAdvert_ = true;
    std::filesystem::path samples_, data_;
    Accounts accounts_;
    PostLog posts_;
    PointsLedger points_;
    KeptReplies replies_;
    std::map<std::string, std::string> uploadTokens_;
    std::map<std::string, bool> favourites_;
    std::map<std::string, std::vector<Json>> extraCards_;
    std::vector<Json> works_;
    ContentTree content_;
    std::string origin_, contentBase_;
};

/// A fresh random token in hexadecimal.
std::string randomToken();
/// True when a field name holds a credential ("token", "record_Token", "upload_token"...).
bool isSecretField(const std::string& name);

/// The path of each edition's API base: default, school, nursery organisation, organisation.
inline const std::vector<std::string> kApiBases = {"/v1/", "/v2/", "/v8/", "/v9/"};
/// The path of the log service's API base.
inline const std::string kLogBase = "/v3/";

/// Every route file's registration, in routes.cpp.
void addAllRoutes(Routes& routes);

} // namespace pellomar::server
