// The colouring game as plain data and plain functions: the material, palette colours in HTML notation, the
// picture's pixel under the finger, the brush's tip offset and the name a painting is saved under.
#pragma once

#include "game_kit/base/game_result.h"
#include "platform/base/color.h"

#include <glm/vec2.hpp>

#include <optional>
#include <string>
#include <vector>

namespace pellomar::FillColor {

enum class FillColorGameStatus { PrePare = 0, Playing = 1, Pause = 2, End = 3 };
enum class FillColorGameOverStatus { None = 0, Passed = 1 };

struct Material {
    std::string mainImg;
    std::string bgMusic;
    /// Upper-cased, in display order; the first is on the brush at the start.
    std::vector<std::string> colors;
};
/// The first material of `game_group`.`game_data`; false, with the reason, when there is none or its palette holds
/// no colour that can be read: the game has nothing to paint with.
bool ParseJson(const std::string& jsonText, Material& out, std::string& error);

/// "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA", any case; none for anything else.
std::optional<Color> Exchange16ColorStringToColor(const std::string& text);
/// "RRGGBBAA".
std::string ExChangeColorTo16ColorString(Color c);

/// The picture's pixel under a screen point, from the screen points of the picture's lower-left and upper-right
/// corners; none outside the picture.
std::optional<glm::ivec2> OnCaculateVector(glm::vec2 pointer, glm::vec2 origin, glm::vec2 end, glm::ivec2 texture);

/// The brush tip's offset from its pivot: cos and sin of the tilt, the tilt taken as radians, times half the width.
glm::vec2 brushTipOffset(float brushRotate, float brushWidth);

/// The painting's file: the year, the lesson and the moment it was saved, so that no painting replaces another.
std::string paintSaveName(int year, const std::string& lessonId, long long savedAtMs);

/// The card of a finished painting from the areas filled: a picture left blank is not a painting, and earns neither
/// stars nor praise.
GameVerdict paintingVerdict(int fills);

} // namespace pellomar::FillColor
