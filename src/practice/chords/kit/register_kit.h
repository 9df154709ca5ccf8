#pragma once

namespace pellomar {
class Registry;
/// The chord kit's components.
void registerChordKitTypes(Registry& registry);
} // namespace pellomar
