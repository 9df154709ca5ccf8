/*
 * Plain calculations and one small collection that settle the choices of a multi-video recording.
 * The free functions keep no state, and out-of-range input is mostly pulled back to a usable
 * value. composeRequest filters its list through takesToCompose before building JSON, while
 * PagedList remembers page numbers apart from the items they brought.
 */
#include "recording/multivideo/multi_video_rules.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace pellomar {

namespace {

constexpr std::array<const char*, 4> kGroups = {"OneVideo", "TwoVideo", "ThreeVideo", "FourVideo"};

} // namespace

// Type 2 gives "ThreeVideo" with 3 windows; types −1 and 4 both become type 0, "OneVideo" with 1.
WindowGroup windowGroupFor(int recordType) {
    // A type outside the table is a single take: a group without a name has no windows to choose.
    if (recordType < 0 || recordType >= static_cast<int>(kGroups.size())) recordType = 0;
    return {kGroups[static_cast<std::size_t>(recordType)], recordType + 1, recordType};
}

// The inner max keeps the upper bound at 1 or more, because std::clamp is undefined when its
// bounds cross.
int firstWindow(int initVideoIndex, int windowCount) { return std::clamp(initVideoIndex, 1, std::max(1, windowCount)); }

glm::vec2 planPointSpacing(int count) {
    if (count == 3) return {35, 26};
    if (count == 2) return {99, 26};
    return {15, 26};
}

int aloneTakeSeconds(float recordDuration) {
    // Rounding NaN or infinity to an integer has no dependable result, so both are caught first.
    if (!std::isfinite(recordDuration)) return 1;
    // Halves round away from zero: 2.5 gives 3, while 0.2 rounds to 0 and is raised to 1.
    return std::max(1, static_cast<int>(std::lround(recordDuration)));
}

std::vector<std::string> takesToCompose(const std::vector<std::string>& takes) {
    std::vector<std::string> out;
    for (const std::string& t : takes)
        if (!t.empty()) out.push_back(t);
    return out;
}

std::string composeRequest(const std::vector<std::string>& takes, const std::string& outputPath) {
    const std::vector<std::string> inputs = takesToCompose(takes);
    if (inputs.empty()) return {};
    nlohmann::ordered_json request;
    request["input_paths"] = inputs;
    request["output_path"] = outputPath;
    return request.dump();
}

bool PagedList::take(int page, const JsonNode& items) {
    // The insert both tests and records the page number, so a repeat returns before touching the
    // items.
    if (!pages_.insert(page).second) return false;
    if (items.isArray())
        for (const JsonNode& item : items.items()) items_.push_back(item);
    return true;
}

} // namespace pellomar
