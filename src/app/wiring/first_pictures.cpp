/*
 * Gathers the addresses shelf by shelf, then reads across the shelves.
 */
#include "app/wiring/first_pictures.h"

#include "platform/data/json.h"

#include <algorithm>

namespace pellomar::app {

std::vector<std::string> firstCardPictures(const JsonNode& reply, std::size_t limit) {
    std::vector<std::vector<std::string>> shelves;
    std::size_t longest = 0;
    for (const auto& shelf : reply["data"].items()) {
        if (!shelf.isArray()) continue;
        std::vector<std::string> urls;
        // An empty address keeps its place, so later cards stay in their round; it is skipped
        // below.
        for (const auto& card : shelf.items()) urls.push_back(card["picture_url"].asString());
        longest = std::max(longest, urls.size());
        shelves.push_back(std::move(urls));
    }
    std::vector<std::string> out;
    // Shelves [a, b] and [c, a] with limit 3 give a, c, b.
    for (std::size_t at = 0; at < longest && out.size() < limit; ++at)
        for (const auto& shelf : shelves) {
            // The limit can be reached in the middle of a round.
            if (out.size() == limit) break;
            if (at >= shelf.size() || shelf[at].empty()) continue;
            if (std::find(out.begin(), out.end(), shelf[at]) == out.end()) out.push_back(shelf[at]);
        }
    return out;
}

} // namespace pellomar::app
