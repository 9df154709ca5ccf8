// Uploads: the storage service that recordings and works go to (with a token handed out by the API), the records
// that register them, pictures for the material store, and the posts of results and statistics.
#include "standins/server/routes.h"

#include <fstream>
#include <sstream>

namespace pellomar::server {

namespace {
/// Storage keys are made here, but a client could send anything: keep only plain names.
bool isPlainName(const std::string& name) {
    // A leading dot is refused, so "." and ".." never pass. The length limit counts bytes: a name
    // of 128 is accepted, one of 129 is not.
    if (name.empty() || name.size() > 128 || name.front() == '.') return false;
    // A slash fails this test, so an accepted name is one path component and stays directly inside
    // the storage folder it is joined to. The cast matters because std::isalnum is undefined for
    // negative char values, which bytes of UTF-8 text can be.
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.') return false;
    return true;
}

// Draws two separate random values: one makes the key unique, the other is the token that entitles
// a client to write that key. Prefix "work", uid "7" and ".mp4" give "work-7-", twelve random
// characters, then ".mp4". Callers get only the token back and read the key from uploadTokens(),
// where it has just been stored.
std::string issueUploadToken(Routes& routes, const std::string& prefix, const std::string& uid,
                             const std::string& extension) {
    const std::string key = prefix + "-" + uid + "-" + randomToken().substr(0, 12) + extension;
    const std::string token = randomToken();
    routes.uploadTokens()[token] = key;
    return token;
}

// A POST adds nothing here and just gets the ok answer; any other method has its request added to
// posts() first.
Reply keepPost(Routes& routes, const Request& request, const std::string& uid) {
    // GET records are kept too: the app registers uploads with a query string.
    if (request.method != "POST") routes.posts().add(request, uid);
    return ok();
}
} // namespace

// The handlers keep a reference to routes, so it must outlive them. They change uploadTokens() and
// works() without locking, relying on the server to run one route at a time.
void addUploadRoutes(Routes& routes) {
    routes.apiUser("upload/token", [&routes](const Request&, const std::string& uid) {
        const std::string token = issueUploadToken(routes, "record", uid, ".mp3");
        return ok({{"key", routes.uploadTokens()[token]}, {"token", token}});
    });
    // The record must name a bare storage key: a full address fails the check because of its colon
    // and slashes, and so does a missing parameter.
    routes.apiUser("upload/record", [&routes](const Request& request, const std::string& uid) {
        if (!isPlainName(request.param("record_url"))) return failure(1, "缺少录音地址");
        return keepPost(routes, request, uid);
    });
    // The video works: a token for the recording of a played piece or a stage take, and a work record made with
    // its token (the multi-video scene and the challenge uploads).
    routes.apiUser("students/play_score_upload_toke", [&routes](const Request&, const std::string& uid) {
        // The client has to send this key and token back together to /storage/upload, which
        // compares the pair.
        const std::string token = issueUploadToken(routes, "work", uid, ".mp4");
        const std::string key = routes.uploadTokens()[token];
        return ok({{"key", key},
                   {"token", token},
                   {"share_content", "快来看看我的表演吧！"},
                   {"share_cover_url", routes.fileUrl("share/cover.png")},
                   {"share_url", routes.origin() + "storage/" + key + "?from=share&uid=" + uid},
                   {"title", "我的音乐作品"}});
    });
    routes.apiUser("product/create", [&routes](const Request& request, const std::string& uid) {
        // The request is added before the work is made, whatever its method. The work itself is
        // listed at once, although its video has yet to arrive under the key.
        routes.posts().add(request, uid);
        const std::string token = issueUploadToken(routes, "product", uid, ".mp4");
        const std::string key = routes.uploadTokens()[token];
        Json work = {{"key", key},
                     {"title", request.param("title").empty() ? "舞台秀" : request.param("title")},
                     {"material_id", request.param("material_id")},
                     {"video_type", request.param("video_type")},
                     {"cover", routes.fileUrl("share/cover.png")},
                     {"url", routes.origin() + "storage/" + key}};
        // Stored as a copy, because the answer below still reads the title from work, including
        // the default one.
        routes.works().push_back(work);
        return ok({{"key", key},
                   {"token", token},
                   {"share_content", "快来看看我的舞台秀吧！"},
                   {"share_cover_url", routes.fileUrl("share/cover.png")},
                   {"share_url", routes.origin() + "storage/" + key + "?from=share&uid=" + uid},
                   {"title", work["title"]}});
    });
    // The child's works, newest first, a page at a time; uploads that never arrived are left out.
    auto worksPage = [&routes](const Request& request, bool hot) {
        constexpr int kPageSize = 6;
        // std::atoi gives 0 for an empty or non-numeric page, and the maximum turns that, like a
        // negative page, into page 1.
        const int page = std::max(1, std::atoi(request.param("page").c_str()));
        Json list = Json::array();
        std::vector<Json> kept;
        // New works are appended, so walking backwards gives the newest first. A work counts only
        // once a file with its key is in the storage folder, so it appears after its upload
        // without any further call.
        for (auto it = routes.works().rbegin(); it != routes.works().rend(); ++it)
            if (std::filesystem::is_regular_file(routes.data() / "storage" / (*it)["key"].get<std::string>()))
                kept.push_back(*it);
        // The samples follow the stored works and count towards the total. A missing or malformed
        // sample file parses to a discarded value, which is not an array, so the list simply goes
        // without them.
        if (hot) {
            std::ifstream in(routes.samples() / "recording" / "hot_works.json");
            const Json sample = Json::parse(in, nullptr, false);
            if (sample.is_array())
                for (const Json& w : sample) kept.push_back(w);
        }
        // With 14 works, page 2 starts at index 6 and lists 6 to 11, and has_more is true as 12 <
        // 14. Page 3 starts at 12, lists two and ends it. A page past the end gives an empty list.
        const std::size_t from = static_cast<std::size_t>(page - 1) * kPageSize;
        for (std::size_t i = from; i < kept.size() && i < from + kPageSize; ++i) list.push_back(kept[i]);
        return ok({{"list", list},
                   {"page", page},
                   {"total", kept.size()},
                   {"has_more", from + kPageSize < kept.size()}});
    };
    // worksPage is captured by value because it is a local of this function and the handlers run
    // after it has returned.
    routes.apiUser("product/index",
                   [worksPage](const Request& request, const std::string&) { return worksPage(request, false); });
    routes.apiUser("product/hot", [worksPage](const Request& request, const std::string&) { return worksPage(request, true); });
    routes.apiUser("upload_material/", [&routes](const Request& request, const std::string& uid) {
        // Points into request.files, so it is valid only during this call. The loop does not stop
        // at a match: with several "material" parts the last one is used.
        const UploadedFile* picture = nullptr;
        for (auto& f : request.files)
            if (f.field == "material") picture = &f;
        if (!picture || picture->content.empty()) return failure(1, "没有图片");
        const std::string name = "material-" + uid + "-" + randomToken().substr(0, 12) + ".jpg";
        std::filesystem::create_directories(routes.data() / "storage");
        std::ofstream(routes.data() / "storage" / name, std::ios::binary) << picture->content;
        return ok(routes.origin() + "storage/" + name);
    });
    routes.apiUser("exam/user_score/",
                   [&routes](const Request& r, const std::string& uid) { return keepPost(routes, r, uid); });
    routes.apiUser("data_statistics", [&routes](const Request& request, const std::string& uid) {
        // Other methods are answered ok with nothing written. A POST must carry a JSON object,
        // which is appended as one line; dump() without an indent escapes line breaks inside
        // strings, so each record stays on its own line.
        if (request.method == "POST") {
            const Json body = Json::parse(request.body, nullptr, false);
            if (body.is_discarded() || !body.is_object()) return failure(1, "数据格式错误");
            std::filesystem::create_directories(routes.data() / "posted");
            Json line = {{"path", request.path}, {"user", uid}, {"body", body}};
            std::ofstream(routes.data() / "posted" / "data_statistics.jsonl", std::ios::app) << line.dump() << '\n';
        }
        return ok();
    });

    // The cloud storage: a multipart post of `key`, `token` and `file`. The token must be one handed out for that key;
    // it stays good for another try.
    routes.post("/storage/upload", [&routes](const Request& request) {
        const std::string key = request.param("key"), token = request.param("token");
        // Uses find and not [], which would add an entry for every unknown token sent.
        auto issued = routes.uploadTokens().find(token);
        if (token.empty() || issued == routes.uploadTokens().end() || issued->second != key || !isPlainName(key))
            return Reply{401, R"({"error":"bad token"})"};
        const UploadedFile* file = nullptr;
        for (auto& f : request.files)
            if (f.field == "file") file = &f;
        if (!file) return Reply{400, R"({"error":"no file"})"};
        std::filesystem::create_directories(routes.data() / "storage");
        // Opening without the append flag empties an existing file, so another try with the same
        // token replaces the earlier content.
        std::ofstream(routes.data() / "storage" / key, std::ios::binary) << file->content;
        return Reply{200, Json{{"key", key}, {"size", file->content.size()}}.dump()};
    });
    routes.get("/storage/*", [&routes](const Request& request) {
        // "/storage/work-7.mp4" leaves "work-7.mp4". Anything deeper still holds a slash and is
        // answered 404 by the name check.
        const std::string name = request.path.substr(std::string("/storage/").size());
        if (!isPlainName(name)) return Reply{404, "not found", "text/plain"};
        std::ifstream in(routes.data() / "storage" / name, std::ios::binary);
        if (!in) return Reply{404, "not found", "text/plain"};
        std::ostringstream body;
        body << in.rdbuf();
        return Reply{200, body.str(), "application/octet-stream"};
    });
}

} // namespace pellomar::server
