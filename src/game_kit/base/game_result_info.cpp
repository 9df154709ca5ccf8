/*
 * Sets a result record's challenge defaults and writes a live class's answer record as JSON text.
 */
#include "game_kit/base/game_result_info.h"

#include "game_kit/base/little_game_mode.h"
#include "platform/data/json.h"

namespace pellomar {

GameResultInfo::GameResultInfo() {
    // The in-class initialisers have run by now, so a challenge overrides their values.
    if (challengeRunning) {
        isShowDefaultPanel = false;
        isCanNext = true;
        isDoReMi = true;
    }
}

std::string LiveGameData::toJson() const {
    auto texts = [](const std::vector<std::string>& list) {
        JsonNode out = JsonNode::array();
        // An empty list still becomes an array, so both list keys are in the text.
        for (const auto& t : list) out.add(t);
        return out;
    };
    JsonNode out = JsonNode::object();
    out.set("timeCost", timeCost);
    out.set("userOptions", texts(userOptions));
    out.set("percentOfPass", percentOfPass);
    out.set("options", texts(options));
    out.set("name", name);
    out.set("stem", stem);
    out.set("count", count);
    return out.dump();
}

} // namespace pellomar
