// What the drum and the djembe practices do alike at the end of a run: the post of a run outside a lesson, the
// result panel and the play record.
#pragma once

#include "game_kit/results/lesson_run_end.h"

#include <optional>

namespace pellomar {

/// A run in a stand-alone scene: the result is an in-class one with the scene's practice as its score; it is posted
/// to the practice with the scene's lesson when the scene names both (and the run has a resource), and the panel
/// opens with the reply, or after the short wait without a post.
void endInClassRun(LessonRunEnd& runEnd, int resourceId, const GradedTake& take,
                   const ResultData::ButtonCallback& showPanel);

/// Hides the tips and opens the one result panel.
void showScoreResultPanel();

/// The play record of a scored run, while someone is signed in: its place, score, level and beats. `musicOn` when the
/// practice says whether its music played; `clearStatuses` empties the beats' statuses afterwards.
void collectScorePlayData(std::optional<bool> musicOn, bool clearStatuses);

} // namespace pellomar
