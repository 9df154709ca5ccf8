// Headers that nearly every file includes, precompiled once per target: the standard library's common ones, the
// vector maths, and the lowest layer's scene nodes, values and type descriptions (every layer may include those).
#pragma once
#include "platform/scene/node.h"
#include "platform/script/type.h"
#include "platform/script/value.h"

#include <glm/ext/matrix_float4x4.hpp>
#include <glm/ext/quaternion_float.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>
