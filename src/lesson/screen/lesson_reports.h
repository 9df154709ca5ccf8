// What the lesson screen reports when a lesson ends or the learner leaves, as plain rules: the completion request
// of each kind of lesson, the seconds of study, the completion panel, and the tidying of a video that would not play.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace pellomar {

using ReportParams = std::vector<std::pair<std::string, std::string>>;

/// Score materials post their end as a score.
bool isScoreMaterial(int lessonKind);

struct CompletionRequest {
    std::string path;
    ReportParams params;
    bool post = false;
};

struct LessonEndFacts {
    int lessonKind = 0;
    bool organisation = false;
    std::string lessonId, materialId, classId;
    int needIntegral = 0;
    int showIntegralTimes = 0;
};

/// The request that reports the end of a lesson.
CompletionRequest lessonEndRequest(const LessonEndFacts& facts);

/// Seconds of study for a visit: the whole visit less the time away, and an hour in place of a visit over three.
long long studySeconds(long long nowMs, long long startMs, long long awayMs);

/// The completion panel for the edition and the lesson kind, and whether it carries the score entries.
std::pair<std::string, bool> completionPanel(int appType, int lessonKind);

/// Whether a reply says success: it parses and its "error" is 0.
bool replySucceeded(bool transportOk, const std::string& responseText);

/// The file to delete after a video failed to play, so that it is fetched again: only a file inside the lessons
/// folder; empty for anything else.
std::string videoFileToForget(const std::string& videoPath, const std::string& lessonsFolder);

} // namespace pellomar
