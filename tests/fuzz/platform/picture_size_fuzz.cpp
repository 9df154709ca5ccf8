// Pictures from a server: any bytes give a size their header or SVG root declares, or none, reading nothing past
// the bytes given.
#include "platform/render/texture.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pellomar;
    const std::span bytes(reinterpret_cast<const std::byte*>(data), size);
    float w = 0, h = 0;
    (void)svgSize(bytes, w, h);
    long pw = 0, ph = 0;
    (void)headerSize(bytes, pw, ph);
    return 0;
}
