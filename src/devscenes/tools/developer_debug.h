// A developer's typed commands, reached from the scripts: "debug=1" lets every log line through, "debug=0" (or any
// other value) only errors; "test02" is recognised and does nothing.
#pragma once

#include "platform/scene/object.h"

#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;

/// What a command asks for.
struct DeveloperCommand {
    enum class Kind { Unknown, Debug, Test02 };
    Kind kind = Kind::Unknown;
    /// For `Debug`: every level (true) or errors only.
    bool allLevels = false;
};
/// Lower-cased and split at "=" and " ", empty parts dropped; parts after the second are ignored.
DeveloperCommand parseDeveloperCommand(const std::string& cmd);

class DeveloperDebug : public Object {
public:
    static void describe(Type<DeveloperDebug>& type);
    /// Runs a command; true when it was recognised. Never throws.
    static bool SetCmd(const std::string& cmd);
};

} // namespace pellomar
