// The reading of a lesson reply, shared by the resource-loading scene and both lesson players: which key of the
// reply's `data` fills which field of the lesson and course records.
#pragma once

#include "platform/data/json.h"

#include <string>

namespace pellomar {

class LessonData;
struct CourseData;
enum class CourseLevel;

/// What a single-lesson reply names besides the records: the files to fetch and the archive switch.
struct LessonReply {
    std::string videoUrl, caption, eventData, zipSrc, courseId, name, profileVideo;
    bool useZip = false;
};

/// The single-lesson form: every key of the reply into `lesson` and its course; the video and caption become
/// local paths in the lesson's folder. `data` is the reply's `data`.
LessonReply readLessonReply(const JsonNode& data, const std::string& lessonId, const std::string& replyText,
                            LessonData& lesson);
/// The lesson fields that the media-block and combined forms share: names, order, share texts, cover, timeline,
/// neighbours, and the course id with its teacher.
void readLessonBasics(const JsonNode& data, const std::string& lessonId, LessonData& lesson);
/// The teacher's six voices, when the course's user has a voice record.
void readTeacherVoices(const JsonNode& course, CourseData& courseData);
/// The course's teacher from the course's `user`: the chat id and its code picture (cleared when the course names
/// none, so a course without a teacher shows no help button), the name and portrait when the course has a user, and
/// the voices.
void readCourseTeacher(const JsonNode& course, CourseData& courseData);
/// The template level for "template", tutorial for "tutorial", advanced for anything else.
CourseLevel courseLevel(const std::string& text);

} // namespace pellomar
