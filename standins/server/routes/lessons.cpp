// The lessons: their descriptions for the lesson player, and what the player reports back (completion, study time,
// class time stamps). A lesson is a folder under samples/lessons/ with "lesson.json" (the reply's data) and
// "timeline.json" (its events, handed out as the text of "event_data"); file names in them, and in the materials of a
// lesson assembled from materials, are made addresses of the content tree. A combined lesson lists its items' folders
// under "knowledge_set". A course's teacher (name, portrait, chat id) is in samples/lessons/teachers.json.
#include "standins/server/routes.h"

namespace pellomar::server {

namespace {

bool safeId(const std::string& id) {
    if (id.empty() || id.size() > 64) return false;
    for (char c : id)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
    return true;
}

std::string fileUrl(const Routes& routes, const std::string& lesson, const Json& name) {
    if (!name.is_string() || name.get<std::string>().empty()) return "";
    const std::string n = name.get<std::string>();
    if (n.rfind("http", 0) == 0) return n;
    return routes.fileUrl("lessons/" + lesson + "/" + n);
}

/// The teacher of a course, from samples/lessons/teachers.json by course id; the portrait is a file beside it.
void addCourseTeacher(const Routes& routes, Json& course) {
    if (!course.is_object() || course.contains("user") || !course.contains("id") || !course["id"].is_string()) return;
    const Json teachers = routes.sampleJson("lessons/teachers.json");
    const std::string id = course["id"].get<std::string>();
    if (!teachers.is_object() || !teachers.contains(id) || !teachers[id].is_object()) return;
    Json user = teachers[id];
    if (user.contains("avatar_url") && user["avatar_url"].is_string() && !user["avatar_url"].get<std::string>().empty())
        user["avatar_url"] = routes.fileUrl("lessons/" + user["avatar_url"].get<std::string>());
    course["user"] = std::move(user);
}

/// One lesson's reply data, or null when there is none.
Json lessonData(const Routes& routes, const std::string& id) {
    Json data = routes.sampleJson("lessons/" + id + "/lesson.json");
    if (!data.is_object()) return nullptr;
    data["id"] = data.value("id", id);
    for (const char* key : {"video_url", "caption", "cover_url", "zip_src"})
        if (data.contains(key)) data[key] = fileUrl(routes, id, data[key]);
    Json timeline = routes.sampleJson("lessons/" + id + "/timeline.json");
    if (timeline.is_object()) {
        // Resource files named in the timeline are made addresses of this server too.
        for (Json& r : timeline["resources"])
            if (r.contains("data") && r["data"].is_object() && r["data"].contains("url") &&
                r["data"]["url"].is_string() &&
                r["data"]["url"].get<std::string>().rfind("{", 0) != 0) // quizzes and games carry JSON, not a file
                r["data"]["url"] = fileUrl(routes, id, r["data"]["url"]);
        data["event_data"] = routes.withAddresses(timeline.dump());
    }
    if (data.contains("materials") && data["materials"].is_array()) {
        // A lesson assembled from materials names its videos, pictures and voices in them.
        data["materials"] = Json::parse(routes.withAddresses(data["materials"].dump()));
        for (Json& m : data["materials"])
            if (m.is_object())
                for (const char* key : {"url", "image_url", "voice_url"})
                    if (m.contains(key) && m[key].is_string()) m[key] = fileUrl(routes, id, m[key]);
    }
    if (!data.contains("study_status")) data["study_status"] = "studying";
    if (data.contains("course")) addCourseTeacher(routes, data["course"]);
    if (data.contains("knowledge_set")) {
        Json items = Json::array();
        for (const Json& item : data["knowledge_set"]) {
            const std::string itemId = item.is_string() ? item.get<std::string>() : "";
            if (!safeId(itemId)) continue;
            Json one = lessonData(routes, itemId);
            if (!one.is_object()) continue;
            one["id"] = itemId;
            if (!one.contains("practice_materials")) one["practice_materials"] = Json::array();
            items.push_back(std::move(one));
        }
        data["knowledge_set"] = std::move(items);
        data["is_combination"] = true;
    }
    return data;
}

} // namespace

void addLessonRoutes(Routes& routes) {
    // "lessons/lesson_info?lesson_id=": the combined form, its items under "knowledge_set".
    routes.apiUser("lessons/lesson_info", [&routes](const Request& request, const std::string&) {
        const std::string id = request.param("lesson_id");
        if (!safeId(id)) return failure(404, "没有这节课");
        Json data = lessonData(routes, id);
        if (!data.is_object()) return failure(404, "没有这节课");
        if (!data.contains("is_combination")) data["is_combination"] = false;
        return ok(std::move(data));
    });
    // "lessons/<id>": one lesson.
    routes.apiUser("lessons/*", [&routes](const Request& request, const std::string&) {
        const auto at = request.path.find("/lessons/");
        std::string id = at == std::string::npos ? "" : request.path.substr(at + 9);
        if (!safeId(id)) return failure(404, "没有这节课");
        Json data = lessonData(routes, id);
        if (!data.is_object()) return failure(404, "没有这节课");
        return ok(std::move(data));
    });
    // "students/complete_lesson/<material id>": the lesson (or item) is done.
    routes.apiUser("students/complete_lesson/*", [&routes](const Request& request, const std::string& uid) {
        if (request.method != "POST") routes.posts().add(request, uid);
        const std::string lesson =
            request.param("lesson_id").empty() ? request.param("intercection_id") : request.param("lesson_id");
        // A lesson earns its points when it is first completed.
        const int earned = routes.points().award(uid, "lesson/" + lesson, request.param("integral"));
        return ok({{"lesson_id", lesson}, {"total_integral_count", routes.points().total(uid)}, {"integral", earned},
                   {"has_integral", earned > 0}});
    });
    routes.apiUser("students/study_time", [&routes](const Request& request, const std::string& uid) {
        if (request.method != "POST") routes.posts().add(request, uid);
        return ok();
    });
    // "students/practice_score": a practice of a lesson item's chain is passed; the sample chains have one practice.
    routes.apiUser("students/practice_score", [&routes](const Request& request, const std::string& uid) {
        if (request.method != "POST") routes.posts().add(request, uid);
        return ok({{"has_next", false}, {"transfer_tips", ""}, {"transfer_type", 0}, {"next_practice_id", -1}});
    });
    routes.apiUser("students/update_class_data", [&routes](const Request& request, const std::string& uid) {
        if (request.method != "POST") routes.posts().add(request, uid);
        return ok();
    });
}

} // namespace pellomar::server
