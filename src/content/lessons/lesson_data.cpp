/*
 * Builds the request paths for lesson videos and completions, choosing by whether a material's
 * kind is listed apart.
 */
#include "content/lessons/lesson_data.h"

namespace pellomar {

namespace {
bool listedApart(MaterialType type) {
    return type == MaterialType::WanYiWan2 || type == MaterialType::ZuoYe2 || type == MaterialType::LaiPaiLian2;
}
} // namespace

void LessonData::GetLessonMaterialtype(const std::string& lessonId, MaterialType type, std::string& url) {
    if (!listedApart(type)) return;
    url = "lessons/get_video_material?lesson_id=" + lessonId +
          "&material_new_types=" + std::to_string(static_cast<int>(type));
}

// Kinds listed apart are recorded by `materialId`; the others record the whole lesson through the
// member `lessonId` and ignore the argument.
std::string LessonData::GetLessonCompletePort(const std::string& materialId, MaterialType type) const {
    if (listedApart(type)) return "students/play_score/" + materialId;
    return "students/complete_lesson/" + lessonId;
}

} // namespace pellomar
