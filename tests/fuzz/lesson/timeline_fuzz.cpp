// Lesson timelines ("main.json"): any text reads to events and resources without a fault.
#include "lesson/timeline/bit_parse.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pellomar;
    ZIR::ResourceMap resources;
    (void)BITParse::ParseEvents(std::string_view(reinterpret_cast<const char*>(data), size), resources, false);
    return 0;
}
