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

SpotEnd allFoundEnd(const SpotRun& run, std::optional<int> shown, const std::string& words) {
    const TriedRun tries{run.items, run.found, run.misses + run.tips};
    std::string named;
    if (run.misses > 0) named += "，点错了" + std::to_string(run.misses) + "次";
    if (run.tips > 0) named += "，用了" + std::to_string(run.tips) + "次提示";
    SpotEnd end;
    if (!knewAnswers(tries)) {
        end.status = kGuessedStatus;
        end.verdict = GameVerdict::of(false, 0, 1, shown, "都找到了" + named);
        return end;
    }
    const std::string bang = "！";
    const bool ends = words.size() >= bang.size() && words.compare(words.size() - bang.size(), bang.size(), bang) == 0;
    end.verdict = triedVerdict(tries, shown, !named.empty() && ends ? words.substr(0, words.size() - bang.size()) + named
                                                                     : words + named);
    return end;
}

} // namespace pellomar::FindDifferences
