// The lesson being played: written by the lesson players and the game hosts from the lesson reply, read by the
// games and the reports they post.
#pragma once

#include "core/state/user_helper.h"
#include "utils/engine/singletons.h"

#include <string>
#include <vector>

namespace pellomar {

enum class CourseLevel { template_ = -1, tutorial = 0, advanced = 1 };

/// The course the current lesson belongs to, from the lesson reply.
struct CourseData {
    std::string courseId;
    std::string courseName;
    std::string type;
    CourseLevel level = CourseLevel::tutorial;
    bool is_tutorial = false;
    std::string share_url, share_content;
    int completed_lessons_count = 0;
    int lessons_count = 0;
    bool diploma = false;
    bool allcompleted = false;
    std::string started_at, graduated_at;
    std::string currentClassId;
    /// Course sounds and the result voices.
    std::vector<std::string> game_audio_list;
    std::string course_complete_guide_video;
    UserData teacherUserData;
};

class LessonData : public Singleton<LessonData> {
public:
    std::string caption_url;
    /// 0 for a single lesson, non-zero for a combined one.
    int type = 0;
    std::string lessonId;
    std::string currentLessonId;
    int order = 0;
    std::string share_title, share_slogan, sub_share_title;
    std::string lessonName;
    std::string event_data;
    std::string previous_lesson_id;
    /// Empty or "0" when there is none.
    std::string next_lesson_id;
    bool completed = false;
    std::string cover_url;
    std::string org_classId;
    std::string teacher_avatar;
    std::string courseId;
    std::string video_url;
    bool is_next_combine = false;
    /// A lesson reply the opener fetched before the player opened; empty otherwise.
    std::string responseTextStr;
    CourseData courseData;

    std::string getCurrentLessonId() const { return type != 0 ? currentLessonId : lessonId; }
    std::string getCourserId() const { return courseId.empty() ? courseData.courseId : courseId; }
    std::string getClassId() const { return org_classId; }
};

} // namespace pellomar
