// Asset archives and their manifest: any bytes open as an archive or not at all, and its dependencies, paths and
// sub-objects stay answerable.
#include "platform/archive/asset_archive.h"
#include "platform/io/files.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>

namespace {
const std::string& archiveFile() {
    static const std::string file = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "pellomar-fuzz-archive-XXXXXX").string();
        const int fd = ::mkstemp(pattern.data());
        if (fd < 0) std::abort();
        ::close(fd);
        return pattern;
    }();
    return file;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pellomar;
    // The file is made before the clean-up is registered, so that its name is still there when the clean-up runs.
    static const int cleanUp = (archiveFile(), std::atexit([] { ::unlink(archiveFile().c_str()); }));
    (void)cleanUp;
    if (!writeFileAtomic(archiveFile(), std::span(reinterpret_cast<const std::byte*>(data), size))) return 0;
    auto archive = AssetArchive::open("fuzz.ab", archiveFile());
    if (!archive) return 0;
    (void)archive->dependencies();
    int asked = 0;
    for (const auto& path : archive->paths()) {
        if (++asked > 64) break;
        (void)archive->contains(path);
        (void)archive->subObjects(path);
    }
    return 0;
}
