/*
 * Feeds JSON replies to readCourseTeacher and readLessonBasics and checks which teacher fields
 * land in the lesson data. The first test reads several replies into one CourseData, which shows
 * what a later reply replaces, clears or leaves alone; the second finds the teacher nested inside
 * a lesson's course.
 */
#include "content/lessons/lesson_data.h"
#include "content/router/lesson_reply.h"
#include "platform/data/json.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

TEST(LessonReplyTest, TheCoursesTeacherComesFromTheCoursesUser) {
    CourseData course;
    readCourseTeacher(JsonNode::parse(R"({"id": "sing-along", "user": {"nickname": "林老师",
        "avatar_url": "http://127.0.0.1/lin.svg", "wechat_id": "pellomar_lin", "wechat_qrcode_url": "http://127.0.0.1/qr.png",
        "voice": {"voice_a_url": "a.mp3", "voice_f_url": "f.mp3"}}})"),
                      course);
    // A reference, so each later read into course shows through it without fetching the teacher
    // again.
    const UserData& teacher = course.teacherUserData;
    EXPECT_EQ(teacher.nickname, "林老师");
    EXPECT_EQ(teacher.avatar_url, "http://127.0.0.1/lin.svg");
    EXPECT_EQ(teacher.wechat_id, "pellomar_lin");
    EXPECT_EQ(teacher.wechat_qrcode_url, "http://127.0.0.1/qr.png");
    EXPECT_EQ(teacher.voiceUrl_A, "a.mp3");
    EXPECT_EQ(teacher.voiceUrl_F, "f.mp3");

    // A null voice leaves the voices; a course that names no teacher to ask leaves no way to ask one.
    readCourseTeacher(JsonNode::parse(R"({"id": "other", "user": {"nickname": "王老师", "voice": null}})"), course);
    EXPECT_EQ(teacher.nickname, "王老师");
    // Text keys absent from the second user object come out empty, so the first teacher's picture
    // and contact don't linger under the new nickname.
    EXPECT_EQ(teacher.avatar_url, "");
    EXPECT_EQ(teacher.wechat_id, "");
    EXPECT_EQ(teacher.voiceUrl_A, "a.mp3");
    // Fills wechat_id again first: it was already empty, so without this the last check would pass
    // even if a reply without a user changed nothing.
    readCourseTeacher(JsonNode::parse(R"({"id": "sing-along", "user": {"wechat_id": "pellomar_lin"}})"), course);
    readCourseTeacher(JsonNode::parse(R"({"id": "none"})"), course);
    EXPECT_EQ(teacher.wechat_id, "");
}

TEST(LessonReplyTest, TheLessonsBasicsCarryItsCoursesTeacher) {
    LessonData lesson;
    readLessonBasics(JsonNode::parse(R"({"name": "小星星", "course": {"id": "sing-along",
        "user": {"nickname": "林老师", "wechat_id": "pellomar_lin"}}})"),
                     "twinkle", lesson);
    EXPECT_EQ(lesson.courseData.teacherUserData.wechat_id, "pellomar_lin");
    EXPECT_EQ(lesson.courseData.teacherUserData.nickname, "林老师");
}

} // namespace
} // namespace pellomar
