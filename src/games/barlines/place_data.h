// The questions of the picture bar-line games: a score picture without bar lines and the areas over it where a bar
// line may go, each marked right or wrong. Read from the material's JSON as plain records.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace pellomar {

class JsonNode;

/// One answer area of a question picture, in fractions of the picture: x from its left edge, y from its bottom edge.
struct TargetArea {
    float y = 0;
    float x = 0;
    /// 1 where a bar line belongs; 0 a decoy. Other values give no bar line but count as right.
    int isCorrect = 0;
    float width = 0;
    float height = 0;
    /// While playing: 0 free, 1 a bar line lies on it.
    int status_EX = 0;
};

/// The body of one question.
struct DataEntity {
    std::string music_img;
    std::string beat_img_url;
    std::string topic_voice;
    std::string topic_request;
    std::vector<TargetArea> target_area;

    const std::string& getMusic_img() const { return music_img; }
    const std::string& getTopic_voice() const { return topic_voice; }
};

/// One question.
struct PlaceData {
    int score = 0;
    DataEntity data;
    int source = 0;
    int tag = 0;
    bool online = false;
    int type = 0;
    std::string question_id;
};

/// The areas of a `target_area` list. An area whose numbers are not finite, whose size is not positive or that lies
/// outside the picture is left out (and logged), so that nothing divides by it or places a hint off the picture.
std::vector<TargetArea> parseRargetData(const JsonNode& areas);
/// One question element: its `question_id` and `material_data`[0]. The beat picture is read only when asked.
PlaceData readPlaceData(const JsonNode& question, bool withBeat);
/// Every question of a list, in order; nothing when the list is not a list or holds no question.
std::optional<std::vector<PlaceData>> readPlaceQuestions(const JsonNode& list, bool withBeat);

/// The number of bar lines a question asks for: its areas whose `isCorrect` is exactly 1.
int barLineCount(const DataEntity& question);

} // namespace pellomar
