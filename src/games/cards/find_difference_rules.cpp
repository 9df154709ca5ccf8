#include "games/cards/find_difference_rules.h"

#include "game_kit/base/first_material.h"
#include "platform/data/json.h"

namespace pellomar::FindDifferences {

Variant DifferenceData::variant() const {
    if (type == "0") return Variant::Audio;
    if (type == "1") return Variant::Picture;
    return Variant::Neither;
}

bool GetDifferenceData(const std::string& jsonText, DifferenceData& out, std::string& error) {
    out = {};
    const JsonNode root = JsonNode::parse(jsonText);
    const JsonNode* first = firstMaterial(root, error);
    if (!first) return false;
    const JsonNode& material = *first;
    out.type = material["type"].asString();
    out.imgLeft = material["imgLeft"].asString();
    out.imgRight = material["imgRight"].asString();
    out.audioLeft = material["audioLeft"].asString();
    out.audioRight = material["audioRight"].asString();
    out.audioTopic = material["audioTopic"].asString();
    out.answer = material["answer"].asInt();
    out.tips_num = material["tips_num"].asInt();
    out.count_down = material["count_down"].asFloat();
    const JsonNode& areas = material["area"];
    for (std::size_t k = 0; k < areas.size(); ++k) {
        const JsonNode& a = areas[k];
        out.area.push_back({a["x"].asFloat(), a["y"].asFloat(), a["width"].asFloat(), a["height"].asFloat(),
                            a["isCorrect"].asFloat()});
    }
    const JsonNode& options = material["options"];
    for (std::size_t i = 0; i < options.size(); ++i) out.options.push_back(optionLabel(options[i]));
    return true;
}

std::string optionLabel(const JsonNode& option) {
    if (option.isText()) return option.asString();
    return option.dump();
}

glm::vec2 fitPicture(glm::vec2 texture, glm::vec2 box) {
    if (texture.x <= 0 || texture.y <= 0 || box.x <= 0 || box.y <= 0) return {0, 0};
    const float ratio = texture.x / texture.y;
    if (ratio >= box.x / box.y) return {box.x, box.x / ratio};
    return {box.y * ratio, box.y};
}

int scoreAfterMiss(int score) { return score > 100 ? score - 100 : 0; }

std::string ResultCall::text() const {
    JsonNode record = JsonNode::object();
    record.set("status", status);
    record.set("score", score);
    record.set("countDown", countDown);
    return record.dump();
}

} // namespace pellomar::FindDifferences
