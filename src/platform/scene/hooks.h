// Which hooks a component type overrides, found at compile time, so that idle components cost nothing per frame.
#pragma once

#include <cstdint>

namespace pellomar {

enum class Hook : std::uint8_t { PhysicsStep, Frame, AfterFrame, GuiEvent, EndOfFrame, Count };
constexpr int kFrameHookCount = static_cast<int>(Hook::Count);

using HookMask = std::uint32_t;
constexpr HookMask hookBit(Hook h) { return HookMask(1) << static_cast<int>(h); }

} // namespace pellomar
