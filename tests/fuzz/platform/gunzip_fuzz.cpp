// Compressed downloads: any bytes unpack to something within the limit or to nothing.
#include "platform/data/digest.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pellomar;
    auto out = gunzip(std::span(reinterpret_cast<const std::byte*>(data), size), 1 << 20);
    if (out && out->size() > (1u << 20)) __builtin_trap();
    return 0;
}
