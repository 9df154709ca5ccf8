#include "lesson/register_types.h"

#include "lesson/overlay/item_operate.h"
#include "lesson/panels/lesson_result_panel.h"
#include "platform/scene/engine.h"
#include "platform/script/template.h"
#include "platform/script/type.h"

namespace pellomar::lesson {

void registerTypes(Registry& registry) {
    registry.add<ItemOperate>("ItemOperate");
    // The lesson screens' parts join the kit.
    TemplateLibrary::global().addKit("lesson/kit.lua");
    registry.add<LessonEndPanel>("LessonEndPanel");
    registry.add<LessonResultPanel, LessonEndPanel>("LessonResultPanel");
    registry.add<LessonSharePanel, LessonEndPanel>("LessonSharePanel");
}

void addScenes(Engine& engine) {}

} // namespace pellomar::lesson
