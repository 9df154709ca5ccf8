/*
 * Turns the facts at the end of a lesson into values for the caller to act on: a request, a number
 * of seconds, a panel name, a file to delete. Nothing here sends, shows or deletes, and no state
 * is kept between calls.
 */
#include "lesson/screen/lesson_reports.h"

#include "bridge/api/api_request.h"
#include "platform/data/json.h"

#include <filesystem>

namespace pellomar {

namespace {
constexpr long long kLongestVisit = 10800;
constexpr long long kLongVisitCounts = 3600;
constexpr int kDefaultEdition = 0;
} // namespace

bool isScoreMaterial(int lessonKind) { return lessonKind >= 11 && lessonKind <= 13; }

CompletionRequest lessonEndRequest(const LessonEndFacts& f) {
    CompletionRequest request;
    request.post = f.organisation;
    if (isScoreMaterial(f.lessonKind)) {
        request.path = "students/play_score/" + f.materialId;
        request.params = {{"lesson_id", f.lessonId},
                          {"pass_cut", "0"},
                          {"integral", std::to_string(f.needIntegral)},
                          {"show_integral_time", std::to_string(f.showIntegralTimes)}};
        return request;
    }
    request.path = "students/complete_lesson/" + f.lessonId;
    // Outside an organisation the lesson id goes again as a parameter with two fixed values;
    // inside one only class_id is sent, or no parameters when the class id is empty.
    if (!f.organisation) request.params = {{"intercection_id", f.lessonId}, {"is_last", "1"}, {"is_integral", "1"}};
    else if (!f.classId.empty()) request.params = {{"class_id", f.classId}};
    return request;
}

long long studySeconds(long long nowMs, long long startMs, long long awayMs) {
    const long long elapsed = (nowMs - startMs) / 1000;
    const long long away = awayMs / 1000;
    // Time away counts only when shorter than the visit: 100 seconds with 120 away stays 100. The
    // limit then applies to what is left: 10800 stays, 10801 becomes 3600. A start later than now
    // gives a negative, returned as 0.
    long long study = away < elapsed ? elapsed - away : elapsed;
    if (study > kLongestVisit) study = kLongVisitCounts;
    return study < 0 ? 0 : study;
}

std::pair<std::string, bool> completionPanel(int appType, int lessonKind) {
    if (appType != kDefaultEdition) return {"LiveLessonCompletePanel", false};
    switch (lessonKind) {
    case 1:
    case 2:
    case 5:
    case 7:
    case 9:
    case 11:
    case 12:
    case 13: return {"LessonCompleteNewPanel2", true};
    default: return {"LessonCompleteNewPanel", false};
    }
}

bool replySucceeded(bool transportOk, const std::string& responseText) {
    if (!transportOk) return false;
    return replySucceeded(JsonNode::parse(responseText));
}

std::string videoFileToForget(const std::string& videoPath, const std::string& lessonsFolder) {
    namespace fs = std::filesystem;
    if (videoPath.empty() || lessonsFolder.empty() || videoPath.starts_with("http")) return {};
    std::error_code error;
    // Both paths are resolved first, which removes links and ".." steps, so the comparison below
    // is between real places.
    const fs::path file = fs::weakly_canonical(fs::path(videoPath), error);
    if (error) return {};
    const fs::path folder = fs::weakly_canonical(fs::path(lessonsFolder), error);
    if (error) return {};
    const auto rel = file.lexically_relative(folder);
    // A relative path starting with ".." leads out of the folder, "." is the folder itself, and an
    // empty one means the two cannot be related; none of them names a file to delete.
    if (rel.empty() || rel.native().starts_with("..") || rel == ".") return {};
    if (!fs::is_regular_file(file, error)) return {};
    return file.string();
}

} // namespace pellomar
