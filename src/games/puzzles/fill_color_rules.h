// The colouring game as plain data and plain functions: the material, palette colours in HTML notation, the
// picture's pixel under the finger, the brush's tip offset and the name a painting is saved under.
#pragma once

#include "game_kit/base/game_result.h"
#include "platform/base/color.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <optional>
#include <span>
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

/// The areas of a line picture a child colours: each region of unpainted (opaque white) pixels, four-connected, of at
/// least `kSmallestArea` of the picture (a bird's beak is more), given by one of its pixels. A speck left white where
/// two lines meet is no area: no finger finds it.
inline constexpr float kSmallestArea = 1.f / 1000;
std::vector<glm::ivec2> paintableAreas(std::span<const std::uint8_t> rgba, int width, int height);
/// How many of `areas` show a colour now, not the white they had.
int colouredAreas(std::span<const std::uint8_t> rgba, int width, const std::vector<glm::ivec2>& areas);

/// How a finished painting ends: the status it reports and its card, from the areas coloured of those the picture
/// has. A painting is at least half of its areas coloured: it passes, with stars for the share coloured and praise.
/// A picture left blank, or finished with most of it still white, does not pass (status 2) and is praised for
/// nothing; the card says how much is still to colour. A picture without areas to tell counts as one area.
struct PaintingEnd {
    int status = 0;
    GameVerdict verdict;
};
inline constexpr int kUnfinishedStatus = 2;
PaintingEnd paintingEnd(int coloured, int areas);

} // namespace pellomar::FillColor
