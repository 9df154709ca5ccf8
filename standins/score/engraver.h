#pragma once
// Lays out the tracks of a timeline and writes the render records: widths, offsets and times of every item, staff
// positions, stems, head shifts, accidentals, beams, tuplets, numbered-notation readings, chords, lyrics and spans.

#include "arena.h"
#include "engines/native/ruvarozizi.h"
#include "timeline.h"

#include <map>
#include <optional>
#include <vector>

namespace pellomar::score {

struct RenderRequest {
    float spaceHeight = 30;
    float baseNoteWidth = 48;
    int type = 1;
    std::vector<int> tracks;                // the tracks to render, each a valid index
    std::optional<std::vector<int>> voices; // the extra voices (1 to 3) to keep; all when absent
    float lineWidth = 0;                    // break into lines of this width when above 0
    bool noTail = false;              // the last line is not counted as a line of its own when it holds only a tail
    std::map<int, int> drumPositions; // percussion pitch to staff position
    QVTParse_Internal::GenGroupCallbackInternal group = nullptr;
};

// One render result: the score record first, so that a pointer to the result is a pointer to the record.
struct RenderResult {
    QVTParse_Internal::MusicScoreRender score{};
    Arena arena;
};

std::unique_ptr<RenderResult> engrave(const Timeline& timeline, const RenderRequest& request);

// The parse summary of a timeline, in the given arena.
QVTParse_Internal::QvtInfor* summarize(const Timeline& timeline, Arena& arena);

// Beam groups of one measure by the usual rule, as group sizes in quarter beats (null when the rule has none).
std::vector<int> standardGroups(const std::vector<int>& num, const std::vector<int>& den, int beats, int beatType);

} // namespace pellomar::score
