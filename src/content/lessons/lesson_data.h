// The lesson being played: written by the lesson players and the game hosts from the lesson reply, read by the
// games and the reports they post.
#pragma once

#include "utils/engine/singletons.h"

#include <string>

namespace pellomar {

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

    std::string getCurrentLessonId() const { return type != 0 ? currentLessonId : lessonId; }
    std::string getCourserId() const { return courseId; }
    std::string getClassId() const { return org_classId; }
};

} // namespace pellomar
