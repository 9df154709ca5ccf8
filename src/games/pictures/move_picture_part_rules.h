// The moving-picture practice (type 84) is a list of parts: a video, a demonstration, a follow run, a slow run, a
// guide sound or the whole piece. When a part ends, its "next" rules and the points of its run say which part comes
// next. This is that choice, as a plain rule; the practice carries it out.
#pragma once

#include <span>
#include <vector>

namespace pellomar::pictures {

/// Part modes of the material.
enum class PartMode { None = 0, Video = 1, Demonstration = 2, Follow = 3, Slow = 4, GuideSound = 5, WholePiece = 6 };

/// One "next" rule of a part: from this many points ("precent", as the material spells it) on, go to part `index`
/// (-1: the practice ends).
struct NextRule {
    int precent = 0;
    int index = 0;
};

/// What the choice needs of a part.
struct MovePart {
    int mode = 0;
    /// The segment the part plays; -1 the whole piece, -2 when the part has no "data".
    int partIndex = -2;
    std::vector<NextRule> next;
    /// The part's own "index": where a part without rules goes after the one before it.
    int index = 0;
};

enum class PartStepKind {
    /// Nothing to do: the part starts or ends by itself (a video, a guide sound).
    Wait,
    /// The same part once more.
    Again,
    /// Part `part` is prepared; `start` says whether the run starts at once (a video or a guide sound starts itself).
    Go,
    /// The practice ends and reports.
    End,
    /// The last part ended without a rule: the practice reports the whole run (mode 6 of the report).
    EndOfList,
};

struct PartStep {
    PartStepKind kind = PartStepKind::Wait;
    int part = -1;
    bool start = false;
    bool operator==(const PartStep&) const = default;
};

/// The step after part `current` ended with `points` (0 when a video or a guide sound ended). A part that the rules
/// would leave standing (points below every rule, a follow run that scored nothing) is played again, a whole-piece
/// part ends the practice, and an index outside the list ends it as well.
PartStep nextPartStep(std::span<const MovePart> parts, int current, float points);

} // namespace pellomar::pictures
