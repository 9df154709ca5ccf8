/*
 * Geometry of the vertical stave as free functions that keep no state: each result comes from the
 * arguments alone. Taps are resolved in two steps, lineAt for the row and then beatAt for the beat
 * within it. followX and maxCellOffset work in negative content positions, because a wide line
 * moves left as the score advances, while playTimeAt turns a place in the line back into score
 * time.
 */
#include "notation/vertical/vertical_rules.h"

#include <algorithm>
#include <cmath>

namespace pellomar::vertical {

namespace {
// A judge line further right than this share of the view scrolls a wide line on.
constexpr float kFollowShare = 0.8f;
} // namespace

int lineAt(const Array<LineRender>& lines, float y) {
    int at = -1;
    for (int i = 0; i < lines.count(); ++i) {
        // Stopping at the first line below y relies on the lines being in order of offsetY.
        if (lines[static_cast<std::size_t>(i)].offsetY > y) break;
        at = i;
    }
    return at;
}

int beatAt(const LineRender& line, const Array<BeatRender>& beats, float x) {
    int at = -1;
    const int last = std::min(line.beatEndIndex, beats.count() - 1);
    for (int i = std::max(0, line.beatStartIndex); i <= last; ++i) {
        if (beats[static_cast<std::size_t>(i)].beatOffsetWidth > x) break;
        at = i;
    }
    return at;
}

bool lineVisible(const LineRender& line, float top, float viewHeight) {
    return top < line.offsetY + line.lineHeight && line.offsetY < top + viewHeight;
}

float lineTopScroll(const LineRender& line, float viewHeight, float contentHeight) {
    // A list shorter than its view still lifts its lines by the room left below them.
    return std::min(std::abs(viewHeight - contentHeight), line.offsetY + 1);
}

float judgeY(const LineRender& line, float stringHeight) {
    return line.bottomHeight + line.lyricsHeight - line.lineHeight + stringHeight / 2;
}

float maxCellOffset(float lineWidth, float viewWidth, float margin) { return -(lineWidth - viewWidth + 2 * margin); }

float followX(float x, float current, float lineWidth, float viewWidth, float margin) {
    const float d = x - std::abs(current);
    if (d > kFollowShare * viewWidth)
        return std::max(current - kFollowShare * viewWidth, maxCellOffset(lineWidth, viewWidth, margin));
    // The clamp needs a lower bound of at most 0, so the line and its two margins must fill the
    // view.
    if (d <= 0) return std::clamp(-(x - 2 * margin), maxCellOffset(lineWidth, viewWidth, margin), 0.f);
    return current;
}

bool dragScrollsRow(bool rowScrolls, glm::vec2 delta) { return rowScrolls && std::abs(delta.x) > std::abs(delta.y); }

float playTimeAt(const BeatRender& beat, float speed, float x, float margin) {
    if (speed <= 0) return beat.beatOffsetTime;
    return beat.beatOffsetTime + (std::abs(x - margin) - beat.beatOffsetWidth) / speed;
}

} // namespace pellomar::vertical
