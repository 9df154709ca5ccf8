// The outbox of unsent results read back after a crash, a full disk or tampering: any bytes load to results that can
// be counted and kept again, never to a fault.
#include "bridge/api/result_outbox.h"
#include "platform/io/files.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>

namespace {
const std::string& folder() {
    static const std::string made = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "pellomar-fuzz-outbox-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        return pattern;
    }();
    return made;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pellomar;
    // The folder is made before the clean-up is registered, so that it is still there when the clean-up runs.
    static const int cleanUp = (folder(), std::atexit([] { std::filesystem::remove_all(folder()); }));
    (void)cleanUp;
    const std::string path = folder() + "/outbox.json";
    if (!writeFileAtomic(path, std::span(reinterpret_cast<const std::byte*>(data), size))) return 0;
    ResultOutbox& outbox = ResultOutbox::Instance();
    outbox.useFile(path);
    outbox.reload();
    const std::size_t kept = outbox.size();
    if (kept > ResultOutbox::kMostKept) __builtin_trap();
    (void)outbox.waiting();
    return 0;
}
