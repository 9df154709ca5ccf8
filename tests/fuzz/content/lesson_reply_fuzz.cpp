// The lesson reply of the API, turned into the list of files to fetch: any text gives a list whose every path lies in
// the lesson's folder, an error or the no-video answer, and the list reads back.
#include "content/lessons/check_lesson_files.h"
#include "platform/data/json.h"
#include "platform/io/files.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {
std::string dataFolderOnce() {
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "pellomar-fuzz-lesson-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        pellomar::setFolders({pellomar::folders().packaged, pattern, pattern + "/cache"});
        std::atexit([] { std::filesystem::remove_all(pellomar::folders().writable); });
        return pattern;
    }();
    return folder;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pellomar;
    const std::string folder = dataFolderOnce();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string list = CheckLessonFiles::Instance().DealLessonData(text, "L1");
    if (list.empty() || list == CheckLessonFiles::kNoVideo) return 0;
    const JsonNode read = JsonNode::parse(list);
    if (read.isMissing()) __builtin_trap();
    for (const auto& path : read["_savePathArr"].items())
        if (path.asString().rfind(folder, 0) != 0) __builtin_trap();
    return 0;
}
