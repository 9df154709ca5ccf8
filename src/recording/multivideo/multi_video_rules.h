// The plain rules of the multi-video record scene: which window group a stage uses, how its plan points are spaced,
// how long an alone take runs, the compose request of several takes, and the pages of the works list.
#pragma once

#include "platform/data/json.h"

#include <glm/vec2.hpp>

#include <set>
#include <string>
#include <vector>

namespace pellomar {

/// The windows of a stage: "Center/" + group + "/Record" + n for n = 1 … count.
struct WindowGroup {
    std::string name;
    int count = 1;
    /// The record type the group stands for; one that names no group is read as a single take.
    int recordType = 0;
};
WindowGroup windowGroupFor(int recordType);

/// The first window to record, kept within the stage's windows.
int firstWindow(int initVideoIndex, int windowCount);

/// The grid spacing of the plan points for a number of windows.
glm::vec2 planPointSpacing(int count);

/// The length of an alone take in whole seconds, at least one: the count-down of the take ends only on a whole
/// second.
int aloneTakeSeconds(float recordDuration);

/// The paths a compose joins: the non-empty takes, in window order.
std::vector<std::string> takesToCompose(const std::vector<std::string>& takes);
/// The compose request of several takes, keys in this order: `input_paths` and `output_path`; empty when there is
/// no take.
std::string composeRequest(const std::vector<std::string>& takes, const std::string& outputPath);

/// The pages of a list as they come back from the server: a page taken before is ignored, so that asking again
/// adds nothing twice and every new page adds its items.
class PagedList {
public:
    /// Takes the items of a page (an array); false when that page was taken before.
    bool take(int page, const JsonNode& items);
    const std::vector<JsonNode>& items() const { return items_; }
    /// Whether items beyond those taken remain, out of `total`.
    bool wantsMore(int total) const { return static_cast<int>(items_.size()) < total; }
    /// The page after the last one taken.
    int nextPage() const { return pages_.empty() ? 0 : *pages_.rbegin() + 1; }

private:
    std::set<int> pages_;
    std::vector<JsonNode> items_;
};

} // namespace pellomar
