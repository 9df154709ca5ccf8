// The lesson being loaded or played, and the course it belongs to: written by the resource-loading scene from the
// lesson reply, refilled in part by the lesson players, read by the games and by the reports they post.
#pragma once

#include "core/state/application_data.h"
#include "core/state/user_helper.h"
#include "platform/data/json.h"
#include "utils/engine/singletons.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pellomar {

enum class CourseLevel { template_ = -1, tutorial = 0, advanced = 1 };

/// The course the current lesson belongs to, from the lesson reply.
struct CourseData {
    std::string courseId;
    std::string courseName;
    /// Readers compare it with "one".
    std::string type;
    CourseLevel level = CourseLevel::tutorial;
    int course_typeInt = 0;
    bool is_tutorial = false;
    std::string share_url, share_content;
    int completed_lessons_count = 0;
    int lessons_count = 0;
    bool diploma = false;
    bool allcompleted = false;
    std::int64_t started_at = 0;
    std::int64_t graduated_at = 0;
    std::string certificate_no;
    std::string currentClassId;
    /// Result voices: time ran out, failed, passed; read only when there are more than two.
    std::vector<std::string> game_audio_list = std::vector<std::string>(3);
    std::string course_complete_guide_video;
    std::string clockin_guide_video;
    UserData teacherUserData;
};

class LessonData : public Singleton<LessonData> {
public:
    static constexpr const char* kDefaultHint = "恭喜，能力提升至  <color=red>Lv.1</color>\n累计学习 "
                                                "50天\n<size=10>\n</size>累计学习时长 320小时\n不积跬步，无以至千里";

    /// The `materials` of the last lesson reply.
    JsonNode materialsJsonNode;
    /// The whole last lesson reply; when set, the lesson player reads it instead of asking again.
    std::string responseTextStr;
    /// The lesson whose folder is in use; "0" for content outside a lesson; empty after a failed reply.
    std::string lessonId;
    std::string lessonName;
    std::string instrument_type;
    bool completed = false;
    /// The local path of the lesson video, not its address.
    std::string video_url;
    std::string caption_url;
    /// The lesson timeline as JSON text; the same text is the lesson folder's "main.json".
    std::string event_data;
    std::string previous_lesson_id;
    /// Empty or "0" when there is none.
    std::string next_lesson_id;
    std::string teacher_avatar;
    std::string share_title, sub_share_title, share_slogan;
    int order = 0;
    std::string cover_url;
    std::string profile_video;
    std::string hint_upgrade = kDefaultHint;
    int hint_level = 0;
    bool is_level_updated = false;
    /// Set by openers that know the course before the reply; the reply's course holds otherwise.
    std::string courseId;
    CourseData courseData;
    /// 0 for a single lesson, 1 for a combined one.
    int type = 0;
    std::vector<std::string> ids;
    bool is_next_combine = false;
    /// The part now playing of a combined lesson.
    std::string currentLessonId;
    std::string org_classId;

    std::string getCurrentLessonId() const { return type != 0 ? currentLessonId : lessonId; }
    std::string getCourserId() const { return courseId.empty() ? courseData.courseId : courseId; }
    std::string getClassId() const { return org_classId; }

    /// For the lesson kinds whose videos are listed apart (11 to 13), the path that lists them; others leave `url`.
    static void GetLessonMaterialtype(const std::string& lessonId, MaterialType type, std::string& url);
    /// The path that records a completed material or lesson.
    std::string GetLessonCompletePort(const std::string& materialId, MaterialType type) const;
};

} // namespace pellomar
