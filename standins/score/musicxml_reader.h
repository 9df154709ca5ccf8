#pragma once
// Reads a partwise MusicXML document, plain or compressed (.mxl zip or gzip), into the score model.

#include "score_model.h"

#include <optional>
#include <string>
#include <string_view>

namespace pellomar::score {

struct ReadResult {
    std::optional<Score> score;
    std::string error; // why there is no score
};

// Guards against input that would take unbounded time or memory.
struct ReadLimits {
    size_t maxBytes = 32u << 20;
    size_t maxMeasures = 20000;
    size_t maxNotes = 1000000;
    size_t maxParts = 64;
    int maxStaves = 8;
};

ReadResult readMusicXml(std::string_view bytes, const ReadLimits& limits = {});
ReadResult readMusicXmlFile(const std::string& path, const ReadLimits& limits = {});

} // namespace pellomar::score
