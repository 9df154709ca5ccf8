// The mini-game framework's reports: a challenge's score per material (with the medal it may earn), the game
// show's level results, homework submissions and their statistics.
#include "standins/server/routes.h"

#include <cstdlib>

namespace pellomar::server {

namespace {
/// The place of a score among the scores posted to the same route (one material's, one practice's): one more than
/// those above it. A score of nothing has no place, 0.
int placeOf(Routes& routes, const Request& request) {
    const int score = std::atoi(request.param("score").c_str());
    if (score <= 0) return 0;
    int above = 0;
    for (const Json& post : routes.posts().read(request.path)) {
        const auto fields = post.find("fields");
        if (fields == post.end() || !fields->is_object()) continue;
        const auto posted = fields->find("score");
        if (posted != fields->end() && posted->is_string() && std::atoi(posted->get<std::string>().c_str()) > score)
            ++above;
    }
    return above + 1;
}
} // namespace

void addMiniGameRoutes(Routes& routes) {
    // "students/play_score/<material id>": the score of one material; a passed one earns the medal of the
    // challenge the first time; the sample has no medals.
    routes.apiUser("students/play_score/*", [&routes](const Request& request, const std::string& uid) {
        // The app sends the score as a query; it is kept like a post.
        if (request.method != "POST") routes.posts().add(request, uid);
        const bool passed = request.param("completed") == "0";
        // A game of a lesson earns its points on its first pass.
        const std::string material = request.path.substr(request.path.rfind('/') + 1);
        const int earned =
            passed ? routes.points().award(uid, "game/" + request.param("lesson_id") + "/" + material,
                                           request.param("integral"))
                   : 0;
        // The score's place among the class's, and a coupon the sample never gives.
        return ok({{"medal_url", ""}, {"medal_stat", false}, {"passed", passed}, {"ranking", placeOf(routes, request)},
                   {"has_coupon", false}, {"coupon", nullptr}, {"integral", earned},
                   {"total_integral_count", routes.points().total(uid)}, {"has_integral", earned > 0}});
    });
    // "students/practice_score_new": a practice's score in a lesson or a practice list, with its rank among the
    // class's; the sample gives no coupons.
    routes.apiUser("students/practice_score_new", [&routes](const Request& request, const std::string& uid) {
        if (request.param("score").empty()) return failure(1, "缺少score");
        if (request.method != "POST") routes.posts().add(request, uid);
        return ok({{"ranking", placeOf(routes, request)}, {"has_coupon", false}, {"coupon", nullptr}});
    });
    routes.apiUser("mini/upload_data/", [](const Request& request, const std::string&) {
        if (request.param("game_id").empty()) return failure(1, "缺少game_id");
        return ok();
    });
    // Homework: a video must be one that reached the storage, named by its key.
    routes.apiUser("students/job_submit", [&routes](const Request& request, const std::string& uid) {
        const std::string video = request.param("video_url");
        if (video.empty()) return failure(1, "没有视频");
        if (video.find('/') != std::string::npos || video.find("..") != std::string::npos ||
            !std::filesystem::is_regular_file(routes.data() / "storage" / video))
            return failure(2, "视频还没有上传");
        if (request.method != "POST") routes.posts().add(request, uid);
        return ok(Json::object());
    });
    // The question bank's answers: one a game, with the game and the bank it belongs to.
    for (const char* path : {"new_question/submit/", "new_question/sing_submit/"})
        routes.apiUser(path, [](const Request& request, const std::string&) {
            if (request.param("game_id").empty()) return failure(1, "缺少game_id");
            return ok();
        });
    // "courses/basic_literacy/": the order a child sorted a literacy lesson's pictures into, as a query; kept like a
    // post.
    routes.apiUser("courses/basic_literacy/", [&routes](const Request& request, const std::string& uid) {
        if (request.param("choose_list").empty()) return failure(1, "缺少choose_list");
        if (request.method != "POST") routes.posts().add(request, uid);
        return ok();
    });
    routes.post(kLogBase + "app/app_up_log", [](const Request&) { return ok(); });
}

} // namespace pellomar::server
