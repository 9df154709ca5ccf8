// The small callback types that several subsystems pass around.
#pragma once

#include "platform/base/callback.h"

#include <string>

namespace pellomar {
class Text;
} // namespace pellomar

namespace pellomar::DelegateModel {

using VoidCallback = Callback<void()>;
using BoolCallback = Callback<void(bool b)>;
using IntCallback = Callback<void(int i)>;
using StringCallback = Callback<void(const std::string& s)>;
using TextCallback = Callback<void(Text& tex)>;

} // namespace pellomar::DelegateModel
