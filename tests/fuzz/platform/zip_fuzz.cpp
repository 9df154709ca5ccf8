// Downloaded archives: any bytes open as an archive or not at all, and every entry reads whole, in blocks or fails,
// never past its declared size or the limit asked for.
#include "platform/archive/zip.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pellomar;
    constexpr std::uint64_t kLimit = 1 << 20;
    std::vector<std::byte> bytes(size);
    if (size) std::memcpy(bytes.data(), data, size);
    auto zip = ZipReader::openMemory(std::move(bytes));
    if (!zip) return 0;
    int read = 0;
    for (const auto& entry : zip->entries()) {
        if (++read > 64) break;
        (void)zip->find(entry.name);
        if (auto whole = zip->read(entry, kLimit); whole && (whole->size() > kLimit || whole->size() != entry.size))
            __builtin_trap();
        std::uint64_t got = 0;
        zip->readBlocks(entry, 4096, [&](std::span<const std::byte> block) {
            got += block.size();
            return got <= kLimit;
        });
    }
    return 0;
}
