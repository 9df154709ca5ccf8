// The plain colours notation is drawn in: ink, results, extra voices and measure numbers.
#pragma once

#include "platform/base/color.h"

namespace pellomar::mncolor {

inline constexpr Color black{0, 0, 0, 1};
inline constexpr Color white{1, 1, 1, 1};
inline constexpr Color clear{0, 0, 0, 0};
inline constexpr Color red{1, 0, 0, 1};
inline constexpr Color green{0, 1, 0, 1};
inline constexpr Color blue{0, 0, 1, 1};
inline constexpr Color magenta{1, 0, 1, 1};
inline constexpr Color cyan{0, 1, 1, 1};
inline constexpr Color gray{0.5f, 0.5f, 0.5f, 1};

} // namespace pellomar::mncolor
