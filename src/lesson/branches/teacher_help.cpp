/*
 * Copies the course teacher's contact details into a script value and opens the help panel with
 * it.
 */
#include "lesson/branches/teacher_help.h"

#include "content/lessons/lesson_data.h"
#include "core/lua/panel_manager.h"
#include "platform/script/value.h"

#include <utility>

namespace pellomar {

void showTeacherHelp(Node* parent) {
    // Returns without remembering the request, so a press made before the panels are ready has to
    // be repeated.
    if (!PanelManager::Instance().ready()) return;
    const UserData& teacher = LessonData::Instance().courseData.teacherUserData;
    ValueEntries data{{"nickname", Value(teacher.nickname)},
                      {"wechat_id", Value(teacher.wechat_id)},
                      {"avatar_url", Value(teacher.avatar_url)}};
    PanelManager::Instance().ShowPanel("GetHelpPanel", parent, Value(std::move(data)));
}

} // namespace pellomar
