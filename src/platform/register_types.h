// Each folder of src/ describes its types to scripts, templates and host messages in one `registerTypes`, called
// from app/ at start-up; nothing registers from a static initialiser.
#pragma once

namespace pellomar {
class Registry;
namespace platform {
void registerTypes(Registry& registry);
}
} // namespace pellomar
