/*
 * Supplies the logic behind the shared result record: level texts, button actions, panel type and
 * the JSON summary. Numbers out of range fall back to a valid choice instead of failing.
 */
#include "content/records/result_data.h"

#include "platform/data/json.h"

#include <algorithm>

namespace pellomar {

std::string_view resultLevelName(int index) {
    // Clamped while still signed, since a negative index cast to size_t would become huge: -1
    // gives "A+", 12 gives "F".
    return kResultLevels[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(kResultLevels.size()) - 1))];
}

ResultData::ButtonCallback ResultData::chain(ButtonCallback first, ButtonCallback then) {
    // With one side empty the other is returned unchanged; with both empty the result is empty
    // too.
    if (!first) return then;
    if (!then) return first;
    return detached([first, then] {
        first();
        then();
    });
}

std::string ResultDataClass::toJson() const {
    JsonNode results = JsonNode::array();
    for (int r : resultArr) results.add(r);
    JsonNode out = JsonNode::object();
    out.set("total_time", total_time);
    out.set("game_type", game_type);
    out.set("max_rate", max_rate);
    out.set("resultArr", std::move(results));
    out.set("percentage", percentage);
    return out.dump();
}

ResultData::ButtonCallback ResultData::buttonAt(int index) const {
    switch (index) {
    case 0: return shareButtonCallBack;
    case 1: return playBackMusicButtonCallBack;
    case 2: return playAgainButtonCallback;
    default: return playNextButtonCallback;
    }
}

ResultPanelType ResultData::type() const {
    // Checked before the cast, so 6 or -1 gives ScoredPractice. A type added after Challenge needs
    // this bound moved.
    if (resultTypeInt < 0 || resultTypeInt > static_cast<int>(ResultPanelType::Challenge)) return ResultPanelType::ScoredPractice;
    return static_cast<ResultPanelType>(resultTypeInt);
}

} // namespace pellomar
