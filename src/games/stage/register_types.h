// The stage games: film a child's performance over an accompaniment or beside a demo video.
#pragma once

namespace pellomar {
class Registry;
namespace stage {
void registerTypes(Registry& registry);
} // namespace stage
} // namespace pellomar
