// Any bytes, cut into reads of any size, give payloads or a logged drop, and the kept tail stays bounded.
#include "utils/net/c_bytes.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> oldData;
    size_t at = 0;
    // Each read is one length byte followed by up to that many bytes of the stream.
    while (at < size) {
        size_t read = 1 + data[at] % 64;
        size_t start = at + 1;
        size_t end = start + read > size ? size : start + read;
        std::span<const uint8_t> chunk(data + start, end > start ? end - start : 0);
        pellomar::CBytes::S_RecvCuttingBytes(chunk, chunk.size(), oldData, [](std::vector<uint8_t> payload) {
            if (payload.size() > pellomar::CBytes::c_maxPayload) std::abort();
        });
        if (oldData.size() > pellomar::CBytes::c_maxPayload + 16) std::abort();
        at = end;
    }
    return 0;
}
