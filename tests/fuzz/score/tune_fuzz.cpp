// Any text in the compact tune form, which reaches the layout with well-formed scores of every odd shape.

#include "render_check.h"
#include "tune_text.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pellomar::score;
    if (size > 4096) return 0;
    std::string xml = tuneToMusicXml(std::string_view(reinterpret_cast<const char*>(data), size));
    ReadResult read = readMusicXml(xml);
    fuzzing::renderAndCheck(read);
    return 0;
}
