#include "games/keys/keys_rules.h"

#include "platform/data/json.h"

#include <cmath>

namespace pellomar {

std::vector<RegisterSound> readRegisterSounds(const JsonNode& gameData) {
    std::vector<RegisterSound> out;
    const JsonNode& groups = gameData["material_data"][0];
    if (!groups.isArray()) return out;
    for (const JsonNode& group : groups.items()) {
        const JsonNode& first = group["audios"][0];
        out.push_back({first["audio"].asString(), first["audio_level"].asInt()});
    }
    return out;
}

int registerPercentage(int dragNum, int wrongNum) {
    if (dragNum <= 0) return 0;
    const double share = (1.0 - static_cast<double>(wrongNum) / dragNum) * 100.0;
    return static_cast<int>(std::nearbyint(share));
}

std::string registerResultJson(const RegisterResult& r) {
    JsonNode out = JsonNode::object();
    out.set("status", JsonNode(0));
    out.set("score", JsonNode(r.score));
    out.set("total_time", JsonNode(r.totalTime));
    out.set("percentage", JsonNode(registerPercentage(r.dragNum, r.wrongNum)));
    out.set("game_type", JsonNode(75));
    out.set("dragNum", JsonNode(r.dragNum));
    out.set("wrongNum", JsonNode(r.wrongNum));
    return out.dump();
}

} // namespace pellomar
