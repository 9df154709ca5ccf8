/*
 * Copies a lesson reply into the lesson record, key by key, and returns separately what the caller
 * still has to fetch. readLessonReply runs readLessonBasics, which runs readCourseTeacher and then
 * readTeacherVoices, so the other reply forms can enter the chain lower down. Many fields are
 * overwritten on each reading, but some keep the record's old value when the reply lacks their
 * key.
 */
#include "content/router/lesson_reply.h"

#include "content/lessons/lesson_data.h"
#include "content/lessons/lesson_util.h"
#include "platform/base/log.h"

namespace pellomar {

CourseLevel courseLevel(const std::string& text) {
    // The match is exact and case-sensitive: "Tutorial" gives advanced.
    if (text == "template") return CourseLevel::template_;
    if (text == "tutorial") return CourseLevel::tutorial;
    return CourseLevel::advanced;
}

void readTeacherVoices(const JsonNode& course, CourseData& courseData) {
    const JsonNode& voice = course["user"]["voice"];
    // Without a voice record the six addresses already held stay as they are; with one, all six
    // are overwritten.
    if (!voice.exists()) return;
    UserData& t = courseData.teacherUserData;
    t.voiceUrl_A = voice["voice_a_url"].asString();
    t.voiceUrl_B = voice["voice_b_url"].asString();
    t.voiceUrl_C = voice["voice_c_url"].asString();
    t.voiceUrl_D = voice["voice_d_url"].asString();
    t.voiceUrl_E = voice["voice_e_url"].asString();
    t.voiceUrl_F = voice["voice_f_url"].asString();
}

void readCourseTeacher(const JsonNode& course, CourseData& courseData) {
    const JsonNode& user = course["user"];
    UserData& t = courseData.teacherUserData;
    // Set outside the test below, so a course without a user clears the previous teacher's id and
    // picture, while the name and portrait are left alone.
    t.wechat_id = user["wechat_id"].asString();
    t.wechat_qrcode_url = user["wechat_qrcode_url"].asString();
    if (user.isObject()) {
        t.nickname = user["nickname"].asString();
        t.avatar_url = user["avatar_url"].asString();
    }
    readTeacherVoices(course, courseData);
}

void readLessonBasics(const JsonNode& data, const std::string& lessonId, LessonData& lesson) {
    lesson.lessonId = lessonId;
    lesson.lessonName = data["name"].asString();
    lesson.order = data["order"].asInt();
    lesson.share_title = data["share_title"].asString();
    lesson.share_slogan = data["share_slogan"].asString();
    lesson.sub_share_title = data["sub_share_title"].asString();
    lesson.cover_url = data["cover_url"].asString();
    lesson.event_data = data["event_data"].asString();
    lesson.previous_lesson_id = data["previous_lesson_id"].asString();
    lesson.next_lesson_id = data["next_lesson_id"].asString();
    // The id inside `course` fills the record; readLessonReply hands back the reply's own
    // `course_id` separately.
    lesson.courseData.courseId = data["course"]["id"].asString();
    readCourseTeacher(data["course"], lesson.courseData);
}

// The returned addresses are the ones the reply gave; `lesson` gets local paths made from them,
// which may name no file until the downloads are in.
LessonReply readLessonReply(const JsonNode& data, const std::string& lessonId, const std::string& replyText,
                            LessonData& lesson) {
    LessonReply r;
    r.videoUrl = data["video_url"].asString();
    r.caption = data["caption"].asString();
    r.eventData = data["event_data"].asString();
    r.zipSrc = data["zip_src"].asString();
    r.useZip = data["is_use_zip"].asBool();
    r.courseId = data["course_id"].asString();
    r.name = data["name"].asString();
    r.profileVideo = data["profile_video"].asString();

    readLessonBasics(data, lessonId, lesson);
    lesson.responseTextStr = replyText;
    lesson.currentLessonId = lessonId;
    lesson.video_url = LessonUtil::URLtoLessonPath(r.videoUrl, lessonId, true);
    if (!r.caption.empty()) lesson.caption_url = LessonUtil::URLtoLessonPath(r.caption, lessonId, false);
    lesson.materialsJsonNode = data["materials"];
    lesson.completed = data["study_status"].asString() == "completed";
    lesson.is_next_combine = data["is_next_combine"].asBool();
    lesson.profile_video = r.profileVideo;
    const std::string guide = data["course_complete_guide_video"].asString();
    // A reply without a guide video keeps the one the course already has.
    if (!guide.empty()) lesson.courseData.course_complete_guide_video = guide;
    if (data["game_audio_list"].isArray()) {
        // An array, even an empty one, replaces the list, and a missing key leaves it alone.
        // Clearing first keeps a second reading from doubling the entries.
        lesson.courseData.game_audio_list.clear();
        for (const auto& v : data["game_audio_list"].items()) lesson.courseData.game_audio_list.push_back(v.asString());
    }

    const JsonNode& course = data["course"];
    CourseData& c = lesson.courseData;
    c.courseName = course["name"].asString();
    c.type = course["type"].asString();
    c.completed_lessons_count = course["completed_lessons_count"].asInt();
    c.lessons_count = course["lessons_count"].asInt();
    c.diploma = course["diploma"].asBool();
    const std::string status = course["study_status"].asString();
    logInfo("course study_status {}", status);
    // The exact word is needed: another status, or none, gives false.
    c.allcompleted = status == "completed";
    c.level = courseLevel(course["level"].asString());
    c.is_tutorial = course["is_tutorial"].asBool();
    c.share_url = course["share_url"].asString();
    c.share_content = course["share_content"].asString();
    c.started_at = course["started_at"].asLong();
    c.graduated_at = course["graduated_at"].asLong();
    return r;
}

} // namespace pellomar
