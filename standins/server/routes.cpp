/*
 * Holds the sample server's route table and the state its handlers share: sessions, posts, points
 * and the answers to keyed posts. addAllRoutes fills the table once, and find then picks the
 * handler for a request. A handler registered through user first checks the session, then looks
 * for an earlier answer under the same key, and only then logs the post, does its work and keeps
 * the answer. Accounts, points and kept answers are loaded from their files on construction and
 * written back on each change, while posts live only on disk. Nothing here locks, so requests must
 * be handled one at a time.
 */
#include "standins/server/routes.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>

namespace pellomar::server {

void addAccountRoutes(Routes& routes);
void addFileRoutes(Routes& routes);
void addUploadRoutes(Routes& routes);
void addLogRoutes(Routes& routes);
void addDnsRoutes(Routes& routes);
void addShareRoutes(Routes& routes);
void addAppCoreRoutes(Routes& routes);
void addMiniGameRoutes(Routes& routes);
void addLessonRoutes(Routes& routes);
void addScoreRoutes(Routes& routes);
void addQuestionRoutes(Routes& routes);

// The order decides only between equals: of two routes with the same path and a fitting method,
// find gives the one registered first.
void addAllRoutes(Routes& routes) {
    addAccountRoutes(routes);
    addFileRoutes(routes);
    addUploadRoutes(routes);
    addLogRoutes(routes);
    addDnsRoutes(routes);
    addAppCoreRoutes(routes);
    addMiniGameRoutes(routes);
    addLessonRoutes(routes);
    addQuestionRoutes(routes);
    addScoreRoutes(routes);
}

std::string randomToken() {
    static std::random_device device;
    std::mt19937_64 random(device());
    std::ostringstream token;
    // Two 64-bit draws written one after the other. Leading zeros are dropped, so a token has at
    // most 32 digits but no fixed length.
    token << std::hex << random() << random();
    return token.str();
}

bool isSecretField(const std::string& name) {
    std::string lower;
    // The cast matters: tolower is undefined for the negative values that bytes above 0x7f have
    // where char is signed.
    for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.find("token") != std::string::npos || lower.find("password") != std::string::npos ||
           lower.find("secret") != std::string::npos;
}

// When a name was sent more than once, the first value counts. An empty value and an absent one
// look the same here; has() tells them apart.
std::string Request::param(const std::string& name) const {
    for (auto& [k, v] : params)
        if (k == name) return v;
    return {};
}
bool Request::has(const std::string& name) const {
    for (auto& [k, v] : params)
        if (k == name) return true;
    return false;
}
std::string Request::header(const std::string& name) const {
    std::string lower;
    for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The map's keys are lower case, so the name is lowered before the lookup: "Idempotency-Key"
    // finds "idempotency-key".
    auto it = headers.find(lower);
    return it == headers.end() ? std::string() : it->second;
}

// Json keeps its members in the order they are added, so "error" comes first in the text. dump()
// without an indent writes no blanks.
Reply ok(Json data) {
    Json j = Json::object();
    j["error"] = 0;
    j["msg"] = "";
    j["data"] = std::move(data);
    return {200, j.dump()};
}

// The HTTP status stays 200; the failure shows only in the "error" member of the body.
Reply failure(int code, const std::string& message) {
    Json j = Json::object();
    j["error"] = code;
    j["msg"] = message;
    j["data"] = Json::object();
    return {200, j.dump()};
}

// dump() would write "error":40001 without the blank, which the app's text search would not find.
Reply signedOut() { return {200, R"({"error": 40001, "msg": "登录已失效，请重新登录", "data": {}})"}; }

// ---- accounts ----

Accounts::Accounts(std::filesystem::path file) : file_(std::move(file)) {
    std::ifstream in(file_);
    std::string uid, token;
    while (in >> uid >> token) tokens_[uid] = token;
}

// Both headers must be there and the token must equal the one last issued to this uid; an unknown
// uid and an old token give the same empty result.
std::optional<std::string> Accounts::userOf(const Request& request) const {
    const std::string uid = request.header("uid"), token = request.header("token");
    if (uid.empty() || token.empty()) return std::nullopt;
    auto it = tokens_.find(uid);
    if (it == tokens_.end() || it->second != token) return std::nullopt;
    return uid;
}

std::string Accounts::signIn(const std::string& uid) {
    // There is one token per uid, so this assignment is what ends the earlier session.
    tokens_[uid] = randomToken();
    save();
    return tokens_[uid];
}

void Accounts::signOut(const std::string& uid) {
    tokens_.erase(uid);
    save();
}

void Accounts::save() const {
    std::filesystem::create_directories(file_.parent_path());
    const auto temp = file_.string() + ".tmp";
    {
        // The inner block closes the stream, so that all lines are written out before the file is
        // renamed.
        std::ofstream out(temp, std::ios::trunc);
        for (auto& [uid, token] : tokens_) out << uid << ' ' << token << '\n';
    }
    // Set before the rename, so that the file already has owner-only access when it takes its
    // final name.
    std::filesystem::permissions(temp, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    std::filesystem::rename(temp, file_);
}

// ---- points ----

PointsLedger::PointsLedger(std::filesystem::path file) : file_(std::move(file)) {
    std::ifstream in(file_);
    std::string uid, what;
    int points = 0;
    while (in >> uid >> what >> points) earned_[uid][what] = points;
}

// Checks the posted text, then records it once per learner and name. A first award of "8" returns
// 8; a later "10" for the same name returns 0 and the 8 stays.
int PointsLedger::award(const std::string& uid, const std::string& what, const std::string& points) {
    // The empty check comes first because all_of is true for no characters and stoi would throw.
    // At most three digits means stoi cannot overflow; signs and fractions such as "-5" or "1.5"
    // fail the digit test.
    if (points.empty() || points.size() > 3 || !std::all_of(points.begin(), points.end(), ::isdigit)) return 0;
    const int n = std::stoi(points);
    // Names with blanks would break the file's lines; the routes' own never hold one.
    if (n <= 0 || n > kMostPoints || what.empty() || what.find_first_of(" \t\r\n") != std::string::npos) return 0;
    // emplace leaves an existing entry alone and reports false, so a repeat neither changes the
    // points nor rewrites the file.
    if (!earned_[uid].emplace(what, n).second) return 0;
    save();
    return n;
}

int PointsLedger::total(const std::string& uid) const {
    // Looked up with find, since operator[] would add an empty entry for an unknown learner.
    const auto it = earned_.find(uid);
    if (it == earned_.end()) return 0;
    int sum = 0;
    for (const auto& [what, points] : it->second) sum += points;
    return sum;
}

void PointsLedger::save() const {
    std::filesystem::create_directories(file_.parent_path());
    const auto temp = file_.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        for (const auto& [uid, earned] : earned_)
            for (const auto& [what, points] : earned) out << uid << ' ' << what << ' ' << points << '\n';
    }
    std::filesystem::rename(temp, file_);
}

// ---- posts ----

namespace {
// Turns a route into one flat file name: "/v1/user/login" becomes "_v1_user_login.jsonl". add and
// read must both go through it to meet at the same file.
std::string fileNameFor(const std::string& path) {
    std::string name;
    for (char c : path) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name + ".jsonl";
}
} // namespace

PostLog::PostLog(std::filesystem::path folder) : folder_(std::move(folder)) {}

void PostLog::add(const Request& request, const std::optional<std::string>& user) {
    Json line = Json::object();
    line["path"] = request.path;
    line["user"] = user ? Json(*user) : Json(nullptr);
    Json fields = Json::object();
    // Masked here, before the line is built, so neither the file nor the listener gets the value.
    for (auto& [k, v] : request.params) fields[k] = isSecretField(k) ? "***" : v;
    line["fields"] = std::move(fields);
    Json files = Json::array();
    for (auto& f : request.files)
        files.push_back({{"field", f.field}, {"name", f.filename}, {"size", f.content.size()}});
    line["files"] = std::move(files);
    // The key a client sent the post under: a copy of a post it was already answered for shows by it.
    if (const std::string key = request.header("idempotency-key"); !key.empty()) line["key"] = key;
    std::filesystem::create_directories(folder_);
    const std::string text = line.dump();
    // The temporary stream closes at the end of this statement, so the line is written before the
    // listener hears of it.
    std::ofstream(folder_ / fileNameFor(request.path), std::ios::app) << text << '\n';
    if (listener) listener(request.path, text);
}

// A path nothing was posted to gives an empty list, for the missing file yields no lines. Lines
// that do not parse are skipped.
std::vector<Json> PostLog::read(const std::string& path) const {
    std::vector<Json> out;
    std::ifstream in(folder_ / fileNameFor(path));
    for (std::string line; std::getline(in, line);) {
        Json j = Json::parse(line, nullptr, false);
        if (!j.is_discarded()) out.push_back(std::move(j));
    }
    return out;
}

// ---- answers to keyed posts ----

KeptReplies::KeptReplies(std::filesystem::path file) : file_(std::move(file)) {
    std::ifstream in(file_);
    for (std::string line; std::getline(in, line);) {
        Json j = Json::parse(line, nullptr, false);
        // The object test must come before j["key"], which throws on an array or a number. On an
        // object without the member it yields null, which is no string, and the line is skipped.
        if (j.is_discarded() || !j.is_object() || !j["key"].is_string()) continue;
        Reply reply;
        reply.status = j.value("status", 200);
        reply.body = j.value("body", "");
        reply.contentType = j.value("type", reply.contentType);
        // The file is only ever appended to, so if a key stands in it twice, the later line wins.
        replies_[j["key"].get<std::string>()] = std::move(reply);
    }
}

std::optional<std::string> KeptReplies::keyOf(const Request& request, const std::string& uid) {
    const std::string key = request.header("idempotency-key");
    if (key.empty() || key.size() > kLongestKey) return std::nullopt;
    // Blanks are refused too (0x20 is below 0x21), as are line breaks, so the header part cannot
    // contain the separator used below. Bytes above 0x7f fail one of the two tests whether char is
    // signed or not.
    for (const char c : key)
        if (c < 0x21 || c > 0x7e) return std::nullopt;
    return uid + "\n" + request.path + "\n" + key;
}

std::optional<Reply> KeptReplies::find(const std::string& key) const {
    auto it = replies_.find(key);
    if (it == replies_.end()) return std::nullopt;
    return it->second;
}

void KeptReplies::keep(const std::string& key, const Reply& reply) {
    replies_[key] = reply;
    std::filesystem::create_directories(file_.parent_path());
    const Json line = {{"key", key}, {"status", reply.status}, {"type", reply.contentType}, {"body", reply.body}};
    std::ofstream(file_, std::ios::app) << line.dump() << '\n';
}

// ---- the route table ----

Routes::Routes(std::filesystem::path samples, std::filesystem::path data, std::filesystem::path content)
    : samples_(std::move(samples)), data_(std::move(data)), accounts_(data_ / "accounts.txt"), posts_(data_ / "posted"),
      points_(data_ / "points.txt"), replies_(data_ / "keyed-replies.jsonl"), content_(std::move(content)) {}

// No slash is added between the parts: the content base must end with one.
std::string Routes::fileUrl(const std::string& relative) const {
    return contentBase() + content_.published("files/" + relative);
}

// Copies the text in one pass, replacing marks as it meets them; what it puts in is not searched
// again. With "{origin}files/a/v.mp4?x=1", the path handed to fileUrl is "a/v.mp4" and "?x=1"
// follows unchanged, while "{origin}storage" only has its mark replaced by the origin.
std::string Routes::withAddresses(std::string text) const {
    static constexpr std::string_view kMark = "{origin}", kFiles = "files/";
    std::string out;
    out.reserve(text.size());
    std::size_t from = 0;
    for (std::size_t at = text.find(kMark); at != std::string::npos; at = text.find(kMark, from)) {
        out.append(text, from, at - from);
        from = at + kMark.size();
        if (text.compare(from, kFiles.size(), kFiles) != 0) {
            out += origin_;
            continue;
        }
        // The path runs to the end of its JSON string.
        std::size_t end = from + kFiles.size();
        // A backslash ends the path as well, since it starts an escape when the JSON text is
        // itself held inside a JSON string.
        while (end < text.size() && text[end] != '"' && text[end] != '\\' && text[end] != '?' && text[end] != ' ')
            ++end;
        out += fileUrl(text.substr(from + kFiles.size(), end - from - kFiles.size()));
        from = end;
    }
    out.append(text, from, std::string::npos);
    return out;
}

void Routes::get(std::string path, Handler handler) { routes_.push_back({"GET", std::move(path), std::move(handler)}); }
void Routes::post(std::string path, Handler handler) {
    routes_.push_back({"POST", std::move(path), std::move(handler)});
}
void Routes::any(std::string path, Handler handler) { routes_.push_back({"*", std::move(path), std::move(handler)}); }

void Routes::user(std::string path, std::function<Reply(const Request&, const std::string&)> handler) {
    // The handler holds this, so the Routes object must stay where it is for as long as its routes
    // are used.
    any(std::move(path), [this, handler = std::move(handler)](const Request& request) {
        // The session comes first because the uid is part of the key: one user's key never finds
        // another's answer.
        auto uid = accounts_.userOf(request);
        if (!uid) return signedOut();
        // A result sent again under its key is answered as it was the first time, whatever the method: the app
        // sends some results as a query.
        const auto key = KeptReplies::keyOf(request, *uid);
        if (key)
            if (auto first = replies_.find(*key)) return *first;
        // Logged before the handler runs, so a post whose handler throws is still on record,
        // though no answer is kept for it.
        if (request.method == "POST") posts_.add(request, uid);
        Reply reply = handler(request, *uid);
        // Whatever the handler returned is kept, failures included, so a retry under the same key
        // gets that failure again.
        if (key) replies_.keep(*key, reply);
        return reply;
    });
}

// Each base ends with a slash, so the path must not start with one. The handler is copied for each
// base; state that it changes and all editions share must be captured by reference or pointer.
void Routes::api(const std::string& path, Handler handler) {
    for (auto& base : kApiBases) any(base + path, handler);
}

void Routes::apiUser(const std::string& path, std::function<Reply(const Request&, const std::string&)> handler) {
    for (auto& base : kApiBases) user(base + path, handler);
}

const Handler* Routes::find(const std::string& method, const std::string& path) const {
    const Route* best = nullptr;
    for (auto& r : routes_) {
        if (r.method != "*" && r.method != method) continue;
        const bool prefix = !r.path.empty() && r.path.back() == '*';
        const bool hit =
            prefix ? path.compare(0, r.path.size() - 1, r.path, 0, r.path.size() - 1) == 0 : path == r.path;
        if (!hit) continue;
        if (!prefix) return &r.handler; // exact routes win
        if (!best || r.path.size() > best->path.size()) best = &r;
    }
    return best ? &best->handler : nullptr;
}

std::optional<std::filesystem::path> Routes::sample(const std::string& relative) const {
    if (relative.empty() || relative.find('\0') != std::string::npos) return std::nullopt;
    const std::filesystem::path rel(relative);
    if (rel.is_absolute()) return std::nullopt;
    // Any ".." part is refused, even in a path such as "a/../b" that would stay inside the folder.
    for (auto& part : rel)
        if (part == "..") return std::nullopt;
    std::error_code ec;
    const auto root = std::filesystem::weakly_canonical(samples_, ec);
    // Resolves symbolic links as well, so a link that leads out of the samples fails the
    // comparison below.
    const auto full = std::filesystem::weakly_canonical(samples_ / rel, ec);
    if (ec) return std::nullopt;
    // Compares whole path parts, not characters: "/data/samples2" does not count as lying within
    // "/data/samples". Only when every part of the root was matched does r reach its end.
    auto [r, f] = std::mismatch(root.begin(), root.end(), full.begin(), full.end());
    if (r != root.end()) return std::nullopt;
    if (std::filesystem::is_regular_file(full)) return full;
    return std::nullopt;
}

// Parses without exceptions and gives null for a missing or a broken file alike, so callers test
// is_object() before they use the result.
Json Routes::sampleJson(const std::string& relative) const {
    auto path = sample(relative);
    if (!path) return nullptr;
    std::ifstream in(*path);
    Json j = Json::parse(in, nullptr, false);
    return j.is_discarded() ? Json(nullptr) : j;
}

} // namespace pellomar::server
