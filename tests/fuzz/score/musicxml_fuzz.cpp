// Any bytes as a score file: plain or compressed MusicXML, well formed or not.

#include "render_check.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pellomar::score;
    ReadLimits limits;
    limits.maxMeasures = 2000;
    limits.maxNotes = 20000;
    fuzzing::renderAndCheck(readMusicXml(std::string_view(reinterpret_cast<const char*>(data), size), limits));
    return 0;
}
