// Server replies and game data: any bytes parse to a node or to nothing, and what parses writes back and re-reads.
#include "platform/data/json.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pellomar;
    const JsonNode n = JsonNode::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (n.isMissing()) return 0;
    (void)n["data"]["items"][0]["id"].asInt();
    (void)n[3].asBool();
    const JsonNode again = JsonNode::parse(n.dump());
    if (again.isMissing()) __builtin_trap();
    return 0;
}
