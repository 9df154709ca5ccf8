// Song scores handed to the score screens, and what those screens report back: "score/<id>" describes a song of
// samples/scores/<id>/score.json (its score file made an address of this server); "score/playresult" keeps the
// result of a free run and answers with a rank, and so does "score/play_result" of the stave page; "challenge/work"
// keeps a challenge take and hands out the upload key and token of its video.
#include "standins/server/routes.h"

#include <algorithm>

namespace pellomar::server {

namespace {

bool safeId(const std::string& id) {
    if (id.empty() || id.size() > 64) return false;
    for (char c : id)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
    return true;
}

} // namespace

void addScoreRoutes(Routes& routes) {
    // A take of the score practice: the grade is kept, and the storage key and token for its recording come back.
    routes.apiUser("play_score", [&routes](const Request& request, const std::string& uid) {
        if (request.param("score_level").empty() || request.param("score").empty()) return failure(1, "缺少成绩");
        const std::string key = "score-" + uid + "-" + randomToken().substr(0, 12) + ".mp3";
        const std::string token = randomToken();
        routes.uploadTokens()[token] = key;
        return ok({{"qiniu_key", key}, {"qiniu_token", token}});
    });
    // Why a score did not suit: the reasons a child (or a parent) can pick, and the feedback given.
    routes.apiUser("get_feedback", [](const Request&, const std::string&) {
        return ok(Json::array({"曲谱有错误", "曲子太难了", "识别不准确", "声音不好听"}));
    });
    routes.apiUser("set_feedback", [](const Request& request, const std::string&) {
        if (request.param("choose").empty() && request.param("content").empty()) return failure(1, "还未提出意见");
        return ok();
    });
    // The score service answers under a base of its own in the app's settings; here it shares the API's.
    routes.api("score/playresult", [&routes](const Request& request) {
        routes.posts().add(request, std::nullopt);
        if (request.param("score").empty() || request.param("level").empty())
            return Reply{400, Json{{"errorcode", 1}, {"error", "bad"}, {"message", "缺少成绩"}}.dump()};
        return Reply{200, Json{{"errorcode", 0}, {"error", ""}, {"message", ""}, {"data", {{"totrank", 12}}}}.dump()};
    });
    routes.api("score/play_result", [&routes](const Request& request) {
        routes.posts().add(request, std::nullopt);
        if (request.param("score").empty() || request.param("level").empty())
            return Reply{400, Json{{"errorcode", 1}, {"error", "bad"}, {"message", "缺少成绩"}}.dump()};
        return Reply{200, Json{{"errorcode", 0}, {"error", ""}, {"message", ""}, {"data", {{"totrank", 7}}}}.dump()};
    });
    routes.api("challenge/work", [&routes](const Request& request) {
        routes.posts().add(request, std::nullopt);
        if (request.param("mid").empty() || request.param("score").empty())
            return Reply{200, Json{{"result", 0}, {"message", "缺少成绩"}}.dump()};
        const std::string key = "challenge/" + request.param("cid") + "/" + request.param("mid") + ".mp4";
        return Reply{200, Json{{"result", 1}, {"message", ""}, {"data", {{"key", key}, {"token", "upload-" + request.param("cid")}}}}.dump()};
    });
    // A song's guide for the song path: its chords, chord games and segments (samples/scores/<id>/guide.json), with
    // the song's score, and the segments' own scores, made addresses of this server.
    routes.api("score/guide", [&routes](const Request& request) {
        const std::string id = request.param("score_id");
        Json guide = safeId(id) ? routes.sampleJson("scores/" + id + "/guide.json") : Json();
        Json score = safeId(id) ? routes.sampleJson("scores/" + id + "/score.json") : Json();
        if (!guide.is_object() || !score.is_object()) return failure(1, "没有这首曲子的练习");
        if (score.contains("qvtsrc") && score["qvtsrc"].is_string())
            score["qvtsrc"] = routes.fileUrl("scores/" + id + "/" + score["qvtsrc"].get<std::string>());
        if (guide.contains("parts") && guide["parts"].is_array())
            for (Json& part : guide["parts"])
                if (part.is_object() && part.contains("qvtsrc") && part["qvtsrc"].is_string())
                    part["qvtsrc"] = routes.fileUrl("scores/" + id + "/" + part["qvtsrc"].get<std::string>());
        guide["score"] = score;
        return ok(guide);
    });
    // The ranking of a song: 45 players, a page at a time after "last_id".
    routes.api("score/get_rank", [](const Request& request) {
        constexpr int kPlayers = 45;
        const std::string last = request.param("last_id");
        int from = 0;
        if (!last.empty() && last.size() < 4 && std::all_of(last.begin(), last.end(), ::isdigit)) from = std::stoi(last);
        int count = 20;
        if (const std::string c = request.param("count"); !c.empty() && c.size() < 4 &&
                                                         std::all_of(c.begin(), c.end(), ::isdigit))
            count = std::clamp(std::stoi(c), 0, 20);
        static const char* kNames[] = {"小明", "小红", "乐乐", "豆豆", "果果", "天天", "朵朵", "糖糖", "欢欢"};
        static const char* kLevels[] = {"A+", "A", "A", "B+", "B"};
        Json rows = Json::array();
        for (int i = from; i < std::min(from + count, kPlayers); ++i)
            rows.push_back({{"rank", i + 1}, {"score", 100 - i}, {"uid", 1000 + i}, {"level", i / 10},
                            {"plevel", kLevels[std::min(i / 10, 4)]}, {"vip_level", 0},
                            {"nickname", std::string(kNames[i % 9]) + std::to_string(i + 1)}, {"share_url", ""},
                            {"avatar", ""}});
        Json data{{"rank", rows}, {"last_id", std::to_string(from + static_cast<int>(rows.size()))},
                  {"limit_number", kPlayers}, {"my_score", 88}, {"my_rank", 13}};
        return Reply{200, Json{{"error", 0}, {"desc", "ok"}, {"data", data}}.dump()};
    });
    // A song in or out of the favourites: the reply says which it is now.
    routes.api("favor/click/", [&routes](const Request& request) {
        const std::string id = request.param("score_id");
        if (!safeId(id)) return failure(1, "没有这首曲子");
        bool& on = routes.favourites()[id];
        on = !on;
        return ok({{"collected", on ? 1 : 0}});
    });
    // The djembe scene's three displays, in the order of its mode cards: a name and a line that says what it shows.
    routes.api("score/score_button_official", [](const Request&) {
        Json data = Json::array();
        data.push_back({{"title", "小手模式"}, {"desc", "看小手拍鼓"}});
        data.push_back({{"title", "进阶模式"}, {"desc", "音符和小手"}});
        data.push_back({{"title", "标准模式"}, {"desc", "手鼓乐谱"}});
        return ok(data);
    });
    routes.api("score/*", [&routes](const Request& request) {
        const std::string id = request.path.substr(request.path.rfind('/') + 1);
        Json score = safeId(id) ? routes.sampleJson("scores/" + id + "/score.json") : Json();
        if (!score.is_object()) return Reply{200, Json{{"errcode", 1}, {"errmsg", "没有这首曲子"}}.dump()};
        for (const char* key : {"qvtsrc", "original_url", "accompaniment_url", "thumb"})
            if (score.contains(key) && score[key].is_string() && !score[key].get<std::string>().empty())
                score[key] = routes.fileUrl("scores/" + id + "/" + score[key].get<std::string>());
        return Reply{200, Json{{"errcode", 0}, {"data", {{"score", score}}}}.dump()};
    });
}

} // namespace pellomar::server
