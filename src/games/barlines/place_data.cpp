/*
 * Turns question JSON into plain records, from the outside in: readPlaceQuestions checks the list,
 * readPlaceData takes one question, and parseRargetData converts its areas. An unusable area is
 * logged and skipped while the rest of its question is kept, so a question may end up with no
 * areas.
 */
#include "games/barlines/place_data.h"

#include "platform/data/json.h"
#include "utils/log/log.h"

#include <cmath>

namespace pellomar {

namespace {

constexpr const char* kTag = "PlaceBarLines";
// Areas may touch the picture's edge; a hair beyond it is rounding in the material, not a fault.
constexpr float kEdgeSlack = 0.001f;

bool usable(const TargetArea& a) {
    for (float v : {a.x, a.y, a.width, a.height})
        if (!std::isfinite(v)) return false;
    // The far edges are checked as sums: x 0.9 with width 0.1005 reaches 1.0005 and passes, while
    // width 0.11 reaches 1.01 and is left out.
    return a.width > 0 && a.height > 0 && a.x >= -kEdgeSlack && a.y >= -kEdgeSlack &&
           a.x + a.width <= 1 + kEdgeSlack && a.y + a.height <= 1 + kEdgeSlack;
}

} // namespace

std::vector<TargetArea> parseRargetData(const JsonNode& areas) {
    std::vector<TargetArea> out;
    if (!areas.isArray()) return out;
    for (std::size_t i = 0; i < areas.size(); ++i) {
        const JsonNode& a = areas[i];
        // Designated initialisers must follow the order of declaration, which is why y comes
        // before x.
        TargetArea area{.y = a["y"].asFloat(),
                        .x = a["x"].asFloat(),
                        .isCorrect = a["isCorrect"].asInt(),
                        .width = a["width"].asFloat(),
                        .height = a["height"].asFloat()};
        if (!usable(area)) {
            Log::E(kTag, "target area " + std::to_string(i) + " left out: " + a.dump(), false);
            continue;
        }
        out.push_back(area);
    }
    return out;
}

PlaceData readPlaceData(const JsonNode& question, bool withBeat) {
    PlaceData place;
    place.question_id = question["question_id"].asString();
    const JsonNode& body = question["material_data"][0];
    place.data.music_img = body["music_img"].asString();
    if (withBeat) place.data.beat_img_url = body["beat"].asString();
    place.data.topic_voice = body["topic_voice"].asString();
    place.data.target_area = parseRargetData(body["target_area"]);
    return place;
}

std::optional<std::vector<PlaceData>> readPlaceQuestions(const JsonNode& list, bool withBeat) {
    // An empty list counts as no list, so a returned vector holds at least one question.
    if (!list.isArray() || list.size() == 0) return std::nullopt;
    std::vector<PlaceData> out;
    out.reserve(list.size());
    for (const JsonNode& question : list.items()) out.push_back(readPlaceData(question, withBeat));
    return out;
}

int barLineCount(const DataEntity& question) {
    int n = 0;
    for (const TargetArea& a : question.target_area)
        if (a.isCorrect == 1) ++n;
    return n;
}

} // namespace pellomar
