// Subtitle files of lessons: any text reads to cues that each start before they end, or to none.
#include "platform/video/video_player.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pellomar;
    for (const auto& cue : parseSubtitles(std::string_view(reinterpret_cast<const char*>(data), size)))
        if (cue.startMs > cue.endMs || cue.startMs < 0) __builtin_trap();
    return 0;
}
