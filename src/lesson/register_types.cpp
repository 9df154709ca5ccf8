#include "lesson/register_types.h"

#include "lesson/overlay/item_operate.h"
#include "platform/scene/engine.h"
#include "platform/script/type.h"

namespace pellomar::lesson {

void registerTypes(Registry& registry) { registry.add<ItemOperate>("ItemOperate"); }

void addScenes(Engine& engine) {}

} // namespace pellomar::lesson
