// Find the differences as plain data and plain functions: the game data (the lesson form's first material), the
// shown size of a picture, where a difference lies on it, the points after a miss, the status a run ends with, an
// option's label and the result record.
#pragma once

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace pellomar {
class JsonNode;
}

namespace pellomar::FindDifferences {

/// One difference, in fractions of the shown picture's width and height from its bottom-left corner, y upwards.
struct Area {
    float x = 0, y = 0, width = 0, height = 0, isCorrect = 0;
};

enum class Variant { Audio, Picture, Neither };

struct DifferenceData {
    std::vector<Area> area;
    std::string type, imgLeft, imgRight, audioTopic, audioRight, audioLeft;
    int answer = 0;
    int tips_num = 0;
    /// The options' labels, in order.
    std::vector<std::string> options;
    float count_down = 0;

    Variant variant() const;
};

/// The first material of the lesson form: `game_group`.`game_data`[0].`material_data`[0]; false with the reason when
/// the text has none. A material whose count-down is not above 0 is read as it is; the game then never times out.
bool GetDifferenceData(const std::string& jsonText, DifferenceData& out, std::string& error);

/// An option's label: a string's text, any other value's JSON.
std::string optionLabel(const JsonNode& option);

/// The shown size of a picture of `texture` pixels, fitted into `box` with its own width-to-height ratio.
glm::vec2 fitPicture(glm::vec2 texture, glm::vec2 box);

/// Points after a tap that misses: 100 fewer, never below 0.
int scoreAfterMiss(int score);

/// A run that ends by the clock: 1, the time ran out, whether differences were left or not.
constexpr int kTimeOutStatus = 1;
constexpr int kFoundAllStatus = 0;

/// The result record as its JSON text: `status`, `score`, `countDown`.
struct ResultCall {
    int status = 1;
    float score = 0;
    float countDown = 0;
    std::string text() const;
};

} // namespace pellomar::FindDifferences
